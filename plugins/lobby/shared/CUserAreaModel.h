#pragma once

#include "Singleton.h"

#include <QByteArray>
#include <QObject>
#include <QString>

// The user area of the QML lobby: the login form with its remembered
// password, the player's nickname and balances, the avatar and VIP level,
// and the area's buttons. The classic window uses the avatar operations too.
class CUserAreaModel : public QObject
{
    Q_OBJECT
    KV_DECLARE_SINGLETON(CUserAreaModel)
    Q_PROPERTY(bool loggedIn READ loggedIn NOTIFY loggedInChanged)
    Q_PROPERTY(QString realMoneyAmount READ realMoneyAmount NOTIFY realMoneyAmountChanged)
    Q_PROPERTY(QString pokerPointsAmount READ pokerPointsAmount NOTIFY pokerPointsAmountChanged)
    Q_PROPERTY(QString playMoneyAmount READ playMoneyAmount NOTIFY playMoneyAmountChanged)
    Q_PROPERTY(QString playPointsAmount READ playPointsAmount NOTIFY playPointsAmountChanged)
    Q_PROPERTY(QString nickname READ nickname NOTIFY nicknameChanged)
    Q_PROPERTY(uint viplevel READ viplevel NOTIFY viplevelChanged)
    Q_PROPERTY(bool loginLink READ loginLink NOTIFY loginLinkChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)
    Q_PROPERTY(bool savePasswordEnabled READ savePasswordEnabled NOTIFY savePasswordEnabledChanged)
    Q_PROPERTY(QString cartoonavatarimage READ cartoonavatarimage NOTIFY avatarImageChanged)
    Q_PROPERTY(QString customavatarimage READ customavatarimage NOTIFY avatarImageChanged)
    Q_PROPERTY(bool signupenabled READ signupenabled CONSTANT)
    Q_PROPERTY(bool forgotpwdenabled READ forgotpwdenabled CONSTANT)
    Q_PROPERTY(bool pokerpointsenabled READ pokerpointsenabled CONSTANT)

public:
    static constexpr int LoginRecordSize = 71;
    static constexpr int NameSize = 32;
    static constexpr int HashSize = 32;
    // What the password field shows for a remembered password: never the
    // hash itself.
    static const QString PasswordMask;

    ~CUserAreaModel() override;

    bool loggedIn() const { return m_bLoggedIn; }
    QString realMoneyAmount() const { return m_strRealMoney; }
    QString pokerPointsAmount() const { return m_strPointsRM; }
    QString playMoneyAmount() const { return m_strPlayMoney; }
    QString playPointsAmount() const { return m_strPointsPM; }
    QString nickname() const { return m_strNickname; }
    uint viplevel() const;
    bool loginLink() const;
    QString password() const { return m_strPassword; }
    // A write from the page; no signal.
    void setPassword(const QString& text);
    bool savePasswordEnabled() const { return m_bSavePasswordEnabled; }
    QString cartoonavatarimage() const { return m_strCartoonImage; }
    QString customavatarimage() const { return m_strCustomImage; }
    bool signupenabled() const { return m_bSignUpEnabled; }
    bool forgotpwdenabled() const { return m_bForgotPwdEnabled; }
    bool pokerpointsenabled() const { return m_bPointsEnabled; }

    // The remembered hash is what a login sends, not yet given up by typing.
    bool IsStoredHashInUse() const { return m_bStoredHash; }

    // Sends the login request of this lobby: nothing while logged in or
    // without a user name.
    void RequestLogin();
    // The 71-byte "ULLG" record: every byte not written by a field is zero.
    static QByteArray BuildLoginRecord(const QString& prefixedName, const QString& hash);
    // Whether a key pressed in the password field changes its text; Tab,
    // Enter and the keys that move or select do not.
    static bool KeyEditsField(int key, int modifiers, const QString& text);

    Q_INVOKABLE void changeAvatarPrev();
    Q_INVOKABLE void changeAvatarNext();
    Q_INVOKABLE void customAvatarClicked();
    Q_INVOKABLE void openBuddyList();
    Q_INVOKABLE void loginButtonClicked();
    Q_INVOKABLE void signUpClicked();
    Q_INVOKABLE void forgotPwdClicked();
    Q_INVOKABLE void logoutButtonClicked();
    Q_INVOKABLE void depositButtonClicked();
    Q_INVOKABLE void refreshButtonClicked();
    Q_INVOKABLE void passwordFocusIn();
    Q_INVOKABLE void passwordFocusOut();
    Q_INVOKABLE void passwordKeyPressed(int key, int modifiers, const QString& text);

signals:
    void loggedInChanged();
    void realMoneyAmountChanged();
    void pokerPointsAmountChanged();
    void playMoneyAmountChanged();
    void playPointsAmountChanged();
    void nicknameChanged();
    void viplevelChanged();
    void loginLinkChanged();
    void passwordChanged();
    void savePasswordEnabledChanged();
    void avatarImageChanged();
    // The user area's log-out button: the lobby asks whether to quit.
    void signal_Logout();

private slots:
    void slot_CashierInfoChanged();
    void slot_LoginStateChange();
    void slot_UserAvatarChanged();
    void slot_PlayerModelChanged();
    void slot_StoredPasswordArrived();

private:
    CUserAreaModel();
    void setLoggedIn(bool state);
    void SaveLoginInfo();
    void LoadStoredPassword();
    void ChangeAvatar(bool next);
    void ConnectPlayerModel();

    bool m_bLoggedIn = false;
    bool m_bPointsEnabled = false;
    bool m_bSignUpEnabled = false;
    bool m_bForgotPwdEnabled = false;
    QString m_strRealMoney;
    QString m_strPointsRM;
    QString m_strPlayMoney;
    QString m_strPointsPM;
    QString m_strNickname;
    bool m_bSavePasswordEnabled = false;
    QString m_strPassword;
    QString m_strPasswordHash;
    bool m_bStoredHash = false;
    // Some key has edited the field since the model was made: a remembered
    // password arriving late from the secret store no longer counts.
    bool m_bTyped = false;
    QString m_strCartoonImage;
    QString m_strCustomImage;
};
