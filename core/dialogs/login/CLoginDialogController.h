#pragma once

#include "CUiController.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QTimer>

class CLoginDialogViewController;

// The login dialog: user name and password, remember-password and auto
// log-off, and the login request. The password leaves only as its hash; a
// remembered hash stands in for the password until the player edits the
// field. The dialog never reads the server's answer: refusals come in
// through ProcessLoginFailed, and the core deletes the dialog on success.
// Its settings are written when it goes away.
class CLoginDialogController : public CUiController
{
    Q_OBJECT

public:
    // What the password field shows in place of a remembered password.
    static const QString PasswordMask;
    // How long the dialog waits for the answer to a login before it lets the
    // player try again.
    static constexpr int DefaultAnswerWaitMs = 30000;

    // Input the login request cannot carry as typed, or lacks.
    enum class EInputCheck { Accepted, NameAndPasswordMissing, NameMissing, PasswordMissing, NameNotLatin1 };
    static EInputCheck CheckInput(const QString& username, const QString& typedPassword, bool storedHash);

    explicit CLoginDialogController(QObject* parent = nullptr);
    ~CLoginDialogController() override;

    void Init();
    void LoadSettings();
    void SaveSettings();
    // Shows why the server refused the login: `code` is the four-byte reason
    // of the answer. A code shorter than four bytes is an unknown reason.
    void ProcessLoginFailed(const QByteArray& code);
    // The connection the login request went out on is gone: a login waiting
    // for its answer ends at once and says so.
    void ProcessConnectionLost();
    // While not connected the dialog sends no login: Login is off and
    // Return does nothing. On again as soon as the client is connected.
    void SetConnected(bool connected);
    bool IsConnected() const { return !m_bOffline; }
    void ResetLineEdits();

    CLoginDialogViewController* GetLoginView() const;
    const QString& GetUsername() const { return m_strUsername; }
    const QString& GetTypedPassword() const { return m_strTypedPassword; }
    const QString& GetPasswordHash() const { return m_strPasswordHash; }
    bool IsStoredHashInUse() const { return m_bStoredHashInUse; }
    bool IsRememberPassword() const { return m_bRememberPassword; }
    bool IsAutoLogOff() const { return m_bAutoLogOff; }
    // True from a login request until its answer, or until the wait is over.
    bool IsLoginPending() const { return m_bLoginPending; }
    void SetAnswerWait(int ms) { m_AnswerWait.setInterval(ms); }

signals:
    // The window was closed while a login request waited for its answer: the
    // answer is no longer wanted.
    void signal_LoginAbandoned();

protected slots:
    void UpdateElements() override;
    void WindowCloseEvent() override;

public slots:
    void slot_PushButtonClicked(QString identifier) override;
    void slot_LineEditChanged(QString identifier, QString text) override;
    void slot_LineEditEnterPressed(QString identifier) override;
    void slot_CheckBoxChangedState(QString identifier, int state) override;
    void slot_PasswordFocusIn();
    void slot_PasswordFocusOut();
    void slot_PasswordKeyPress();

private slots:
    void slot_StoredPasswordArrived();

private:
    void Login();
    void ShowError(const CTranslationItem& text);
    void SetLoginPending(bool pending);
    // Ends a login that waits for its answer, showing the text of `key`.
    void EndLoginWait(const char* key, const char* why);
    void slot_AnswerWaitOver();

    QPointer<CLoginDialogViewController> m_pLoginView;
    QString m_strUsername;
    QString m_strTypedPassword;
    QString m_strPasswordHash;
    bool m_bStoredHashInUse = false;
    bool m_bRememberPassword = false;
    bool m_bAutoLogOff = false;
    bool m_bLoginPending = false;
    bool m_bOffline = false;
    QTimer m_AnswerWait;
};
