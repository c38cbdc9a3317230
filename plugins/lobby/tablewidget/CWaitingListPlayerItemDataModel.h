/*
 * Declares a QObject that holds the values of one list entry, each reachable as a Qt property and
 * through a getter and a setter, with its own change signal. The stream and debug operators are
 * friends, as they work on the members themselves. Reset and LoadedFromStream are virtual, so a
 * subclass can add to clearing and loading.
 */
#pragma once

#include "GlobalDefines.h"

#include <QObject>
#include <QString>

// Forward declarations are enough, since the operators are only declared here.
class QDataStream;
class QDebug;

// One entry of the selected table's seat list or waiting list: its place,
// the player's nickname (plain text, as the server sent it), money and the
// notes the user keeps on that player.
class CWaitingListPlayerItemDataModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(uchar ucPos READ GetPos WRITE SetPos NOTIFY signal_PosChanged)
    Q_PROPERTY(QString strName READ GetName WRITE SetName NOTIFY signal_NameChanged)
    Q_PROPERTY(GlobalDefines::MoneyType mtMoneyType READ GetMoneyType WRITE SetMoneyType NOTIFY
                   signal_MoneyTypeChanged)
    Q_PROPERTY(GlobalDefines::MoneyValue mvMoneyValue READ GetMoneyValue WRITE SetMoneyValue NOTIFY
                   signal_MoneyValueChanged)
    Q_PROPERTY(QString strNotes READ GetNotes WRITE SetNotes NOTIFY signal_NotesChanged)

public:
    explicit CWaitingListPlayerItemDataModel(QObject* parent = nullptr);
    ~CWaitingListPlayerItemDataModel() override;

    uchar GetPos() const { return m_ucPos; }
    // The reference lasts no longer than the entry, and its text changes with SetName; copy it to
    // keep it.
    const QString& GetName() const { return m_strName; }
    GlobalDefines::MoneyType GetMoneyType() const { return m_mtMoneyType; }
    GlobalDefines::MoneyValue GetMoneyValue() const { return m_mvMoneyValue; }
    const QString& GetNotes() const { return m_strNotes; }

    // Each setter announces only a change.
    void SetPos(uchar value);
    void SetName(const QString& value);
    void SetMoneyType(GlobalDefines::MoneyType value);
    void SetMoneyValue(GlobalDefines::MoneyValue value);
    void SetNotes(const QString& value);

    virtual void Reset();
    // Called by the reading operator once the members are filled. An override can bring derived
    // state up to date there, as no change signal tells of the load.
    virtual void LoadedFromStream();

    friend QDataStream& operator<<(QDataStream& stream, const CWaitingListPlayerItemDataModel& model);
    friend QDataStream& operator>>(QDataStream& stream, CWaitingListPlayerItemDataModel& model);
    friend QDebug operator<<(QDebug debug, const CWaitingListPlayerItemDataModel& model);

signals:
    void signal_PosChanged(uchar value);
    void signal_NameChanged(QString value);
    void signal_MoneyTypeChanged(GlobalDefines::MoneyType value);
    void signal_MoneyValueChanged(GlobalDefines::MoneyValue value);
    // Tells of this entry's copy of the notes, not of the player model's signal with the same
    // name.
    void signal_NotesChanged(QString value);

private:
    // Counts from 0 in the seat list and in the waiting list alike.
    uchar m_ucPos = 0;
    QString m_strName;
    GlobalDefines::MoneyType m_mtMoneyType = GlobalDefines::MONEYTYPE_UNKNOWN;
    GlobalDefines::MoneyValue m_mvMoneyValue = 0;
    QString m_strNotes;
};

// Without this overload a pointer to an entry would print as a plain QObject.
QDebug operator<<(QDebug debug, const CWaitingListPlayerItemDataModel* model);
