#pragma once

#include "CEvent.h"
#include "CTableWidgetDataModel.h"
#include "CWaitingListPlayerItem.h"

#include <QByteArray>
#include <QList>
#include <QPointer>

// The table the player picked in a lobby list: selecting it asks the server
// for its players ("RPWL"), the answer "PWLS" rebuilds the seat and waiting
// lists, and the answers to the player's own join and leave requests
// ("JWLR", "LWLR") update the user's waiting lists. The model owns its
// entries; whoever holds one keeps a guarded pointer and sees it vanish.
class CTableWidgetModel : public CTableWidgetDataModel
{
    Q_OBJECT

public:
    // The most seats a table has.
    static constexpr uchar MaxSeats = 10;
    static constexpr int ReplySize = 12;

    CTableWidgetModel();
    ~CTableWidgetModel() override;

    void Reset() override;
    void ClearLists();

    // "PWLS", "JWLR" and "LWLR"; any other tag is ignored.
    void ProcessEvent(CEvent event);
    void RequestPlayerWaitingList();
    // A list's change record ("TDE5"/"TDE6"): when it moves the selected
    // table's players or waiting list, their list is asked for again, so
    // the panel and preview follow the row. Anything else changes nothing.
    void FollowRow(const QByteArray& payload);

    const QList<QPointer<CWaitingListPlayerItem>>& GetPlayingPlayers() const { return m_listPlayingPlayers; }
    const QList<QPointer<CWaitingListPlayerItem>>& GetWaitingPlayers() const { return m_listWaitingPlayers; }
    // The classic lobby's player panel tells a refusal itself, with the
    // server's code: while one is there this model keeps quiet.
    void SetRefusalTeller(QObject* teller) { m_pRefusalTeller = teller; }

public slots:
    void slot_JoinLeaveClicked() override;
    void slot_SeatMeClicked() override;
    void slot_OpenTableClicked() override;
    void slot_Reload();
    void slot_IDChanged(quint32 id);

signals:
    void signal_InfoChanged();

private:
    void ProcessPlayerWaitingList(const QByteArray& data);
    void ProcessWaitingListReply(const QByteArray& data);
    // An answer to the row's request came, taken or refused.
    void RowAnswered();

    QList<QPointer<CWaitingListPlayerItem>> m_listPlayingPlayers; // one per seat, seat 0 first
    QList<QPointer<CWaitingListPlayerItem>> m_listWaitingPlayers; // in the server's order
    QPointer<QObject> m_pRefusalTeller;
    // The last list taken for the selected table: drawn again when the
    // table's main information (name, seats, money type) comes after it.
    QByteArray m_baLastList;
    // One request a row's changes make waits for its answer: a burst of
    // changes (or a room that repeats one) asks once more after it, not
    // once per record.
    bool m_bRowAsked = false;
    bool m_bRowMovedMeanwhile = false;
};
