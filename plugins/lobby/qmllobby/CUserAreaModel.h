#pragma once

#include "Singleton.h"

#include <QObject>

// The user area of the lobbies: the own avatar's choice and upload link.
// The classic window uses these operations; the QML lobby brings the rest.
class CUserAreaModel : public QObject
{
    Q_OBJECT
    KV_DECLARE_SINGLETON(CUserAreaModel)

public:
    ~CUserAreaModel() override;

    // When logged in: the next or previous cartoon avatar (wrapping), kept in
    // the own player model and asked of the server.
    Q_INVOKABLE void changeAvatarNext();
    Q_INVOKABLE void changeAvatarPrev();
    // When logged in: the custom avatar upload page.
    Q_INVOKABLE void customAvatarClicked();

signals:
    void avatarImageChanged();
    // The user area's log-out button: the lobby asks whether to quit.
    void signal_Logout();

private slots:
    void slot_UserAvatarChanged();
    void slot_PlayerModelChanged();

private:
    CUserAreaModel();
    void ChangeAvatar(bool next);
};
