#pragma once

#include <QList>
#include <QMetaMethod>
#include <QObject>
#include <QStringList>
#include <QVariantList>

#include <functional>

class CTableDialogController;
class CTableMainWindowController;

// Records, in the order they happen, everything a table engine does to the
// outside of its game model: every signal of the table dialog controller,
// every packet the table window sends, every hand handed to the table's hand
// history, and the dealer's speech and table sounds. Each record also has a
// canonical text line, so a test can compare a whole hand as a list of
// strings (see CTableFixture.h for the formats).
class CTableRecorder : public QObject
{
    Q_OBJECT

public:
    // Hook: a game-type hook called by the engine (CRecordingGame). Box: a
    // message box the table window is asked to show.
    enum Kind { Signal, Sent, History, Speech, Sound, Hook, Box };

    struct SRecord
    {
        Kind kind = Signal;
        QString name;      // signal name without "signal_", packet tag, ...
        QVariantList args; // the signal's arguments as they were emitted
        QString line;      // canonical text
    };

    // Listens to the window's dialog controller and packets, the table's hand
    // history, the dealer voice and the table sounds.
    explicit CTableRecorder(CTableMainWindowController* window, QObject* parent = nullptr);

    const QList<SRecord>& Records() const { return m_lstRecords; }
    // Every canonical line, in order.
    QStringList Lines() const;
    // The lines of one kind, in order.
    QStringList Lines(Kind kind) const;
    // The lines of dialog controller signals of the given names only, in
    // order (e.g. {"UpdatePot", "ChipsToPot"}).
    QStringList SignalLines(const QStringList& names) const;
    // How many dialog controller signals of that name were recorded.
    int Count(const QString& signalName) const;
    // The arguments of the signals of that name, in order.
    QList<QVariantList> Arguments(const QString& signalName) const;
    // The payloads (whole packets) sent, in order.
    QList<QByteArray> SentPackets() const;
    void Clear() { m_lstRecords.clear(); }
    // Adds a record of one's own (the recording game's hook calls).
    void Record(Kind kind, const QString& name, const QVariantList& args, const QString& line);

    // The canonical text of a signal argument; public for tests that build
    // expected lines.
    static QString FormatValue(const QVariant& value);

private:
    QList<SRecord> m_lstRecords;
    quint32 m_ulTableID = 0;
};

// Calls `sink` for every signal that `sender`'s own class (not QObject)
// declares, with the signal and its arguments, synchronously.
class CSignalTap : public QObject
{
public:
    using Sink = std::function<void(const QMetaMethod&, const QVariantList&)>;
    CSignalTap(QObject* sender, Sink sink, QObject* parent = nullptr);

    int qt_metacall(QMetaObject::Call call, int id, void** args) override;

private:
    QList<QMetaMethod> m_lstSignals;
    Sink m_Sink;
};
