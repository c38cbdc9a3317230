#pragma once

#include "orvelle_global.h"

#include <QObject>
#include <QString>

// The data of the logged-in user's session. Its login-state signal is the
// system-wide login notification.
class ORVELLE_EXPORT CUserInfoDataModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString strUsername READ GetUsername WRITE SetUsername NOTIFY signal_UsernameChanged)
    Q_PROPERTY(
        QString strPasswordHashed READ GetPasswordHashed WRITE SetPasswordHashed NOTIFY signal_PasswordHashedChanged)
    Q_PROPERTY(bool bLoginState READ GetLoginState NOTIFY signal_LoginStateChanged)

public:
    explicit CUserInfoDataModel(QObject* parent = nullptr);

    // The user name typed at login.
    QString GetUsername() const { return m_strUsername; }
    void SetUsername(const QString& username);
    // The password hash sent at login. A secret: never log it.
    QString GetPasswordHashed() const { return m_strPasswordHashed; }
    void SetPasswordHashed(const QString& hash);

    bool GetLoginState() const { return m_bLoginState; }
    // Emits signal_LoginStateChanged only when the state really changes.
    void SetLoginState(bool loggedIn);

signals:
    void signal_LoginStateChanged(bool loggedIn);
    void signal_UsernameChanged();
    void signal_PasswordHashedChanged();

private:
    QString m_strUsername;
    QString m_strPasswordHashed;
    bool m_bLoginState = false;
};
