#pragma once

#include "CMessageBox.h"
#include "CTableList.h"
#include "CTournamentList.h"
#include "CUiController.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QTimer>

class CBuddyViewController;
class CPlayerModel;

// One buddy's entry in the buddy-list window: closed a line (avatar, online
// state, nickname, block, remove, expand), open with the rating and the
// tabs of notes, tables and tournaments. The buddy's state is read from its
// player model, the open flag from the registry; the window routes the
// buddy's own replies here by nickname.
class CBuddyController : public CUiController
{
    Q_OBJECT
    Q_PROPERTY(QString nickname READ GetNickname CONSTANT)

public:
    static constexpr int RefreshInterval = 180000;

    // `parent` is the window's container of entries. `lineHeight` above 0:
    // the closed line is made when the entry is first seen (see
    // CBuddyViewController).
    CBuddyController(QObject* parent, QString const& nick, int lineHeight = 0);
    ~CBuddyController() override;

    void Init();
    QString GetNickname() const { return m_strNickname; }
    CBuddyViewController* GetBuddyView() const;
    void UpdateBlockStatus();
    void UpdateExpandStatus();
    void RequestBlockBuddy();
    void RequestUnBlockBuddy();
    void UpdateListModels();
    void UpdateToolTips();
    // A reply routed by nickname. Answers true when its tag was one of the
    // entry's; anything but a complete reply with "OKAY" changes nothing.
    bool ProcessPacket(QByteArray const& payload);

    CTableList& GetTableList() { return m_TableList; }
    CTournamentList& GetTournamentList() { return m_TournamentList; }
    const QTimer& GetRefreshTimer() const { return m_RefreshTimer; }

signals:
    void signal_CollapseBuddyInfo();
    void signal_ExpandBuddyInfo();
    void signal_StatusOnline(bool online);
    void signal_RatingChanged(int Rating);
    void signal_PlayerBlocked(bool blocked);
    void signal_SetAvatar(QString avatar);
    // The server removed the buddy; the window deletes the entry later.
    void signal_PlayerRemoved(QString nick);

public slots:
    void slot_PushButtonClicked(QString identifier) override;
    void slot_TableViewDoubleClicked(QString identifier, quint32 itemID) override;
    void slot_RequestTablesAndTournaments();
    void slot_UpdateAvatar();
    // Shows the buddy's state (online, rating, blocked, avatar, tool tips)
    // in the form's parts made so far; again when a part is made later.
    void slot_ShowMadePart();
    void slot_MessageBoxRemoveBuddyClicked(CMessageBox::EButtonID buttonID);

protected slots:
    void UpdateElements() override;
    void ChangeTranslation() override;

private:
    CPlayerModel* PlayerModel() const;
    void SendRequest(const char* tag);
    bool ProcessBlockBuddy(QByteArray const& payload);
    bool ProcessUnBlockBuddy(QByteArray const& payload);
    bool ProcessRemoveBuddy(QByteArray const& payload);
    bool ProcessTablesAndTournaments(QByteArray const& payload);
    // What the lists show, for the end-to-end check's log.
    void LogRows() const;

    QString m_strNickname;
    CTableList m_TableList;
    CTournamentList m_TournamentList;
    // A child of the entry, so it stops and goes with it.
    QTimer m_RefreshTimer;
    QPointer<CBuddyViewController> m_pView;
};
