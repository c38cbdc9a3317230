#pragma once

#include "CHandHistoryModel.h"
#include "Singleton.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

// The one writer of the user's own finished hands: each goes at once to the
// day's text file of its table and, a little later and together with the
// hands queued meanwhile, to the hand-history store. Nothing is lost to a
// full disk, a killed client or a failed commit: a file is only ever
// appended to, and a hand that could not be written is held (up to a limit)
// with the later hands of its own file, and tried again with its file's next
// hand or the next timer; the other files go on being written.
class CHandHistorySaver : public QObject
{
    Q_OBJECT
    KV_DECLARE_SINGLETON(CHandHistorySaver)

public:
    static constexpr int MaxSaveMs = 15000;
    static constexpr int SingleSaveMs = 30000;
    // Hands held for the store (and texts held for the file) beyond this
    // drop the oldest; a dropped row's text is already in its file.
    static constexpr int MaxHeldHands = 1000;
    // What ends every hand in the text file.
    static constexpr const char* HandSeparator = "\n\n\n";

    struct SQueuedHand
    {
        CHandHistoryModel::SHandHistoryInfo hand;
        QString nick; // the user who played it, taken when it was saved
    };

    ~CHandHistorySaver() override;

    // One finished own hand: written to its file now, queued for the store.
    // Nothing while the setting "savehandhistory" is off.
    void Save(const CHandHistoryModel::SHandHistoryInfo& hand);

    // Appends the hand to its text file (after any held earlier ones); false
    // when it is held or skipped.
    bool SaveTextualHandHistory(const CHandHistoryModel::SHandHistoryInfo* hand);
    // Writes every queued hand as a row in one transaction; on failure the
    // queue stays and the next timer tries again.
    bool SaveHandHistorys();
    // One row of `nick` for the hand; the caller holds the transaction.
    bool SaveHandHistory(const CHandHistoryModel::SHandHistoryInfo* hand, const QString& nick);
    // Where rows the store cannot take wait for it, in the order tried:
    // beside the store, then in the personal folder, for when the store's
    // disk or folder takes nothing at all.
    QStringList UnstoredFiles();
    // Writes the rows that wait in those files, an earlier run's included,
    // into the store, and removes each file whose rows all went in; true when
    // no row waits any more. Also done when the saver is made, at the start,
    // and at each login.
    bool WriteUnstored();

    int GetQueuedCount() const { return m_lstQueue.size(); }
    int GetHeldTextCount() const { return m_lstHeldTexts.size(); }
    const QTimer& GetMaxSaveTimer() const { return m_MaxSaveTimer; }
    const QTimer& GetSingleSaveTimer() const { return m_SingleSaveTimer; }

    // A nick or table name as a path element: the characters a path or a
    // file system refuses and control characters become "_" or go, the
    // whitespace simplified; empty when nothing usable (or "." or "..")
    // remains, which refuses the name.
    static QString SanitiseName(const QString& name);
    // <personal folder>/HandHistory/<nick>/<local start date>/<table>.txt;
    // empty when a name is refused.
    static QString TextFilePath(const QString& personalFolder, const QString& nick, const QString& tableName,
                                quint32 startTime);
    // Appends one hand's text to a file: a byte order mark only when the
    // file is empty; a tail that does not end a hand (torn by a kill, or
    // written by someone else) is kept and closed with line feeds first; a
    // short write is cut back to the size before it. False (the file as it
    // was) on failure.
    static bool AppendHandText(const QString& path, const QString& text, QString* error = nullptr);

public slots:
    void slot_MaxSaveTimer();
    void slot_SingleSaveTimer();

private slots:
    void slot_LoginStateChanged(bool loggedIn);

private:
    CHandHistorySaver();
    // Writes the held texts of one file (of every file when `path` is
    // empty), oldest first, each file up to its first failure; true when
    // none is left for `path`.
    bool WriteHeldTexts(const QString& path = QString());
    // The queued rows into the first file of UnstoredFiles() that takes
    // them; the file's path, or empty when none did.
    QString ParkQueue();
    // Once: the store takes no hands, and where they are kept (nowhere but
    // in memory when `kept` is empty).
    void TellNotStored(const QString& kept);
    static QHash<QString, QVariant> RowValues(const CHandHistoryModel::SHandHistoryInfo& hand, const QString& nick);
    bool HoldsTextFor(const QString& path) const;
    void Hold(const QString& path, const QString& text, const QString& error);

    struct SHeldText
    {
        QString path;
        QString text;
    };

    QTimer m_MaxSaveTimer;
    QTimer m_SingleSaveTimer;
    QList<SQueuedHand> m_lstQueue;
    QList<SHeldText> m_lstHeldTexts;
    // The player has been told that hands wait for their file; again only
    // once everything held has been written.
    bool m_bToldHeld = false;
    // The player has been told that the store takes no hands, and whether
    // they are kept in a file or only in memory; again only once the store
    // takes rows again.
    bool m_bToldParked = false;
    bool m_bToldNotKept = false;
    // The personal folder of the last login.
    QString m_strPersonalFolder;
    // Files of waiting rows that could not be read, each logged once.
    QSet<QString> m_setUnreadable;
};
