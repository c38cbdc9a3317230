#pragma once

#include "CUserInfoDataModel.h"
#include "Singleton.h"
#include "orvelle_global.h"

#include <QHash>
#include <QList>
#include <QTimer>

// The logged-in user's session, one per process, shared by the executable and
// every plug-in. Logged in means a player model is bound; the user counts as
// active while the activity timer runs.
class ORVELLE_EXPORT CUserInfo : public CUserInfoDataModel
{
    Q_OBJECT
    KV_DECLARE_SINGLETON(CUserInfo)

public:
    enum EAvatarDisplayMode {
        ADM_NoAvatars = 0,
        ADM_CartoonAvatars = 1,
        ADM_CustomAvatars = 2,
    };
    Q_ENUM(EAvatarDisplayMode)

    enum EPlayerStates {
        PS_Playmoney_NotValidated = 0,
        PS_Playmoney_Validated = 1,
        PS_Realmoney_NotValidated = 2,
        PS_Realmoney_Validated = 3,
        PS_Realmoney_Legitimated = 4,
    };
    Q_ENUM(EPlayerStates)

    // A nickname logs in: its player model is bound first, then the login
    // state follows, so IsLoggedIn() already answers inside the model signal.
    // An empty nickname logs out in the same order.
    void SetLoggedIn(const QString& nickname);
    // True exactly while a live player model is bound.
    bool IsLoggedIn() const;
    // The bound model's nickname; empty when logged out.
    QString GetNickname() const;

    void EmitLoginCanceled();

    // Follows the avatar settings of the settings object from the next turn
    // of the event loop on. The settings call it while they are being built,
    // so settings made (or made anew) after this object are followed too.
    void ConnectToSettingsLater();

    // Forces the activity state; a change is announced.
    void SetUserActivity(bool active);
    bool IsActive() const { return m_ActivityTimer.isActive(); }
    int GetActivityInterval() const { return m_ActivityTimer.interval(); }

    void AddWaitingListTable(quint32 tableID, quint8 position);
    // 0 for a table not stored.
    quint8 GetPositionOnWaitingList(quint32 tableID) const;
    void RemoveWaitingListTable(quint32 tableID);
    void AddTournament(quint32 tournamentID);
    bool IsInTournament(quint32 tournamentID) const;
    void RemoveTournament(quint32 tournamentID);

    // The words "cartoon", "custom" and "noavatar" (any case) in the order
    // written, with or without separators; an empty text offers all three, a
    // text without them no avatars only.
    static void ConvertAvatarDisplayMode(QList<EAvatarDisplayMode>& modes, const QString& text);
    // The modes the room offers, never empty; the first is the default.
    QList<EAvatarDisplayMode> GetAvatarDisplayModes() const { return m_listAvatarDisplayModes; }

    void Reset() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void signal_ActivityChanged(bool isActive);
    void signal_LoginCanceled();

private slots:
    void slot_ActivityTimeout();
    void slot_CartoonAvatarSettingChanged();
    void slot_CustomAvatarSettingChanged();
    void slot_ConnectSlots();

private:
    CUserInfo();
    // Starts the timer again from its full interval; announces a change.
    void RestartActivityTimer();

    QTimer m_ActivityTimer;
    QHash<quint32, quint8> m_hashWaitingListTables;
    QHash<quint32, quint8> m_hashTournaments;
    QList<EAvatarDisplayMode> m_listAvatarDisplayModes;
};

// Deleter of the instance: deletion waits for the event loop.
ORVELLE_EXPORT void InstanceDelete(CUserInfo* pUserInfo);
