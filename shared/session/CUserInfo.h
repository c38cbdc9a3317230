#pragma once

#include "CUserInfoDataModel.h"
#include "Singleton.h"
#include "orvelle_global.h"

#include <QList>
#include <QPointer>

// The logged-in user's session, one per process, shared by the executable
// and every plug-in.
class ORVELLE_EXPORT CUserInfo : public CUserInfoDataModel
{
    Q_OBJECT
    KV_DECLARE_SINGLETON(CUserInfo)

public:
    enum EAvatarDisplayMode {
        eNoAvatar = 0,
        eCartoonAvatar = 1,
        eCustomAvatar = 2,
    };
    Q_ENUM(EAvatarDisplayMode)

    // True while the player model of the logged-in player is bound.
    bool IsLoggedIn() const;
    // The bound player's nickname; empty when logged out.
    QString GetNickname() const;

    // A login binds the player first and then sets the login state, so that
    // IsLoggedIn() already answers right when the signal arrives; a logout
    // unbinds and clears the state.
    void BindPlayer(QObject* pPlayerModel, const QString& nickname);
    void UnbindPlayer();

    void EmitLoginCanceled();

    // The allowed avatar display modes, never empty; the first is the
    // initial mode.
    QList<EAvatarDisplayMode> GetAvatarDisplayModes() const { return m_lstAvatarDisplayModes; }
    // "cartoon", "custom" and "noavatar" (any case) in the order they appear;
    // an empty text allows all three, a text without them no avatar only.
    static QList<EAvatarDisplayMode> ParseAvatarDisplayModes(const QString& configValue);

signals:
    void signal_LoginCanceled();

private:
    CUserInfo();

    QPointer<QObject> m_pPlayerModel;
    QString m_strNickname;
    QList<EAvatarDisplayMode> m_lstAvatarDisplayModes;
};
