/*
 * Runs the login dialog: it checks the name and password, sends the login request with the
 * password's hash, and shows why an attempt failed. A password is either typed or stands for a
 * remembered hash, and m_bStoredHashInUse tells which. Login marks the attempt as pending; a
 * refusal, a lost connection or the answer timer ends it and lets the player try again. The login
 * button is enabled only while connected with nothing pending. Settings are loaded in Init, loaded
 * again if the stored hash arrives late, and written back by the destructor.
 */
#include "CLoginDialogController.h"

#include "CConfig.h"
#include "CLoginDialogViewController.h"
#include "CSettings.h"
#include "CUserInfo.h"
#include "CoreRequests.h"
#include "DialogTexts.h"
#include "PasswordHash.h"

#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcLoginDialog, "kestrova.dialogs.login")

using DialogTexts::Item;
const QString Area = QStringLiteral("LOGINDIALOG");
const QString Username = QStringLiteral("LE_Username");
const QString Password = QStringLiteral("LE_Password");
const QString ErrorText = QStringLiteral("LB_ErrorText");
const QString Remember = QStringLiteral("CB_RememberPassword");
const QString AutoLogOff = QStringLiteral("CB_AutoLogOff");
const QString LoginButton = QStringLiteral("PB_Login");

// What the dialog says about input it does not send.
struct SRefusedInput
{
    CLoginDialogController::EInputCheck check;
    const char* key;
};
// Every refusal of CheckInput needs a row here: Login looks the message up in this table, and a
// check without a row would stop the login with no word to the player.
constexpr SRefusedInput InputMessages[] = {
    {CLoginDialogController::EInputCheck::NameAndPasswordMissing, "LOGIN_MISSING_NAME_PASSWORD"},
    {CLoginDialogController::EInputCheck::NameMissing, "LOGIN_MISSING_NAME"},
    {CLoginDialogController::EInputCheck::PasswordMissing, "LOGIN_MISSING_PASSWORD"},
    {CLoginDialogController::EInputCheck::NameNotLatin1, "LOGIN_NAME_CHARACTERS"},
};

// Tests UTF-16 units: U+00FF still passes, U+0141 does not. Characters beyond U+FFFF fail too,
// since their surrogates lie far above 0xff. An empty text passes.
bool IsLatin1(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() > 0xff)
            return false;
    }
    return true;
}

// The dialog's fixed texts.
constexpr DialogTexts::SText Texts[] = {
    {"LB_HeaderText", "LOGIN_HEADERTEXT", "LOGINDIALOG"},
    {"LB_Username", "LOGIN_USERID", "LOGINDIALOG"},
    {"LB_Password", "LOGIN_PASSWORD", "LOGINDIALOG"},
    {"LB_Signup", "LOGIN_SIGNUP_TEXT", "LOGINDIALOG"},
    {"LB_ForgotPassword", "LOGIN_FORGOT_PASSWORD_TEXT", "LOGINDIALOG"},
    {"PB_Login", "LOGIN_LOGIN", "LOGINDIALOG"},
    {"PB_Cancel", "CANCEL", "LOGINDIALOG"},
    {"PB_ForgotPassword", "LOGIN_FORGOT_PASSWORD_BUTTON", "LOGINDIALOG"},
    {"PB_Signup", "LOGIN_SIGNUP_BUTTON", "LOGINDIALOG"},
    {"CB_RememberPassword", "LOGIN_REMEMBER_PASSWORD", "LOGINDIALOG"},
    {"CB_AutoLogOff", "OPTIONS_AUTOLOGOFF", "LOGINDIALOG"},
};

// The server's reasons for a refused login and the texts they show.
struct SReason
{
    // Four characters and the terminating null, which the comparison with a QByteArray relies on.
    const char code[5];
    const char* key;
    const char* area;
};
constexpr SReason Reasons[] = {
    {"WRNG", "USERORPWD_WRONG", "LOGINDIALOG"},
    {"ALGN", "ALREADY_LOGGIN", "LOGINDIALOG"},
    {"TMLA", "LOGIN_TOOMANYATTEMPTS", "LOGINDIALOG"},
    {"CBLK", "GCP_CLIENT_BLOCKED", "CORE"},
};
constexpr char ServerMessageCode[] = "CMSG";
constexpr int CodeLength = 4;


// Picks the text by the first four bytes, so "WRNG" followed by more bytes still matches its row.
// A code of three bytes becomes an empty tag, matches nothing and ends at UKNW_ERR, as an unlisted
// code does.
CTranslationItem ReasonText(const QByteArray& code)
{
    // Only a whole code is compared; a short one is no code at all.
    const QByteArray tag = code.size() >= CodeLength ? code.left(CodeLength) : QByteArray();
    if (tag == ServerMessageCode) {
        CTranslationItem item;
        item.SetText(QStringLiteral("error message from server"));
        return item;
    }
    for (const SReason& reason : Reasons) {
        if (tag == reason.code) {
            CTranslationItem item = Item(reason.key, reason.area);
            if (tag == "CBLK")
                item.SetPlaceholder(QStringLiteral("#error#"), Item("RECUNRECOG_LOGININFO", "LOGINDIALOG"));
            return item;
        }
    }
    return Item("UKNW_ERR", "CORE");
}
} // namespace

const QString CLoginDialogController::PasswordMask = QStringLiteral("************");

// The first problem found decides the message. A stored hash counts as a password: an empty name
// with an empty field gives NameMissing if a hash is stored, otherwise NameAndPasswordMissing. The
// characters of the name are judged before a missing password is.
CLoginDialogController::EInputCheck CLoginDialogController::CheckInput(const QString& username,
                                                                       const QString& typedPassword, bool storedHash)
{
    const bool noPassword = typedPassword.isEmpty() && !storedHash;
    if (username.isEmpty())
        return noPassword ? EInputCheck::NameAndPasswordMissing : EInputCheck::NameMissing;
    // The wire carries the name in Latin-1: any other character would reach
    // the room as "?", and so name another account.
    if (!IsLatin1(username))
        return EInputCheck::NameNotLatin1;
    if (noPassword)
        return EInputCheck::PasswordMissing;
    return EInputCheck::Accepted;
}

// The order matters: Init needs the view and loads the settings, and UpdateElements then shows
// what was loaded. The timer is single-shot, so one request can time out only once.
CLoginDialogController::CLoginDialogController(QObject* parent) : CUiController(parent)
{
    m_AnswerWait.setSingleShot(true);
    m_AnswerWait.setInterval(DefaultAnswerWaitMs);
    connect(&m_AnswerWait, &QTimer::timeout, this, &CLoginDialogController::slot_AnswerWaitOver);
    m_pLoginView = new CLoginDialogViewController(this);
    Init();
    UpdateElements();
    // The remembered hash comes from the desktop's secret store, which may
    // answer after the dialog is open.
    connect(CSettings::GetInstance(), &CSettings::signal_LastUserPwdChanged, this,
            &CLoginDialogController::slot_StoredPasswordArrived);
}

CLoginDialogController::~CLoginDialogController()
{
    SaveSettings();
}

CLoginDialogViewController* CLoginDialogController::GetLoginView() const
{
    return m_pLoginView;
}

void CLoginDialogController::Init()
{
    m_pLoginView->Init();
    SetView(m_pLoginView);
    connect(m_pLoginView, &CLoginDialogViewController::signal_PasswordFocusIn, this,
            &CLoginDialogController::slot_PasswordFocusIn);
    connect(m_pLoginView, &CLoginDialogViewController::signal_PasswordFocusOut, this,
            &CLoginDialogController::slot_PasswordFocusOut);
    connect(m_pLoginView, &CLoginDialogViewController::signal_PasswordKeyPress, this,
            &CLoginDialogController::slot_PasswordKeyPress);
    LoadSettings();

    const QString product = CConfig::GetInstance()->GetProductname();
    CTranslationItem title = Item("LOGIN_WINDOWTEXT", "LOGINDIALOG");
    title.SetPlaceholder(QStringLiteral("#pn#"), product);
    SetWindowTitleItem(title);
    DialogTexts::SetKeys(this, Texts);
    SetTranslationPlaceholder(QStringLiteral("LB_HeaderText"), QStringLiteral("#pn#"), product);
    SetTranslationText(ErrorText, QString());
}

// Settles which stored values the dialog starts with. If the product disables remembering, or the
// option is off, the hash is dropped. With remembering alone on, the hash is kept, even when it is
// still empty because the store has not answered. With both options on, automatic log-off is
// turned off, and remembering survives only if name and hash are both present; a name without a
// hash leaves both off.
void CLoginDialogController::LoadSettings()
{
    CSettings* pSettings = CSettings::GetInstance();
    m_bRememberPassword = pSettings->GetRememberPassword();
    m_bAutoLogOff = pSettings->GetAutoLogoff();
    m_strUsername = pSettings->GetLastUserName();
    m_strPasswordHash = pSettings->GetLastUserPwd();

    bool keepHash = false;
    if (!CConfig::GetInstance()->GetEnableRememberPassword()) {
        m_bRememberPassword = false;
    } else if (m_bRememberPassword) {
        if (!m_bAutoLogOff) {
            keepHash = true;
        } else {
            // Both on cannot be: remembering wins when there is something to
            // remember.
            m_bAutoLogOff = false;
            m_bRememberPassword = !m_strUsername.isEmpty() && !m_strPasswordHash.isEmpty();
            keepHash = m_bRememberPassword;
        }
    }
    if (!keepHash) {
        m_strPasswordHash.clear();
        m_strTypedPassword.clear();
    }
    if (!m_strPasswordHash.isEmpty())
        m_bStoredHashInUse = true;
}

// Writes the dialog's state back. With remembering off, the hash stays empty and is still written,
// so that it replaces one stored earlier. The typed password itself is not stored, only its MD5
// hex form.
void CLoginDialogController::SaveSettings()
{
    if (!CConfig::GetInstance()->GetEnableRememberPassword())
        m_bRememberPassword = false;
    CSettings* pSettings = CSettings::GetInstance();
    pSettings->SetRememberPassword(m_bRememberPassword, this, true);
    pSettings->SetAutoLogoff(m_bAutoLogOff, this, true);
    pSettings->SetLastUserName(m_strUsername, this, true);

    QString hash;
    if (m_bRememberPassword) {
        if (!m_strPasswordHash.isEmpty())
            hash = m_strPasswordHash;
        else if (!m_strTypedPassword.isEmpty())
            hash = PasswordHash::Md5Hex(m_strTypedPassword);
    }
    pSettings->SetLastUserPwd(hash, this, true);
}

// Ending the pending state first stops the answer timer, so it cannot later replace the server's
// reason with the no-answer text.
void CLoginDialogController::ProcessLoginFailed(const QByteArray& code)
{
    SetLoginPending(false);
    ShowError(ReasonText(code));
    // The name stays for the next try; only the password is typed again.
    m_strTypedPassword.clear();
    SetSimpleText(Password, m_strTypedPassword);
}

void CLoginDialogController::ProcessConnectionLost()
{
    EndLoginWait("LOGIN_CONNECTION_LOST",
                 "the connection went during the login, the player may try again once connected");
}

// Shared end of an attempt that got no answer. The pending flag lets only the first cause through:
// once a lost connection has ended the wait, a timeout finds nothing pending and leaves the
// message as it is.
void CLoginDialogController::EndLoginWait(const char* key, const char* why)
{
    if (!m_bLoginPending)
        return;
    qCInfo(lcLoginDialog) << why;
    SetLoginPending(false);
    ShowError(Item(key, "LOGINDIALOG"));
}

// Reconnecting while a request is still pending leaves the button disabled; SetLoginPending
// enables it when the attempt ends.
void CLoginDialogController::SetConnected(bool connected)
{
    m_bOffline = !connected;
    SetEnabled(LoginButton, !m_bLoginPending && !m_bOffline);
}

// The text is set first because visibility is derived from it: an item that comes out empty hides
// the label.
void CLoginDialogController::ShowError(const CTranslationItem& text)
{
    SetTranslationItem(ErrorText, text);
    SetVisible(ErrorText, !IsTranslationEmpty(ErrorText));
}

// Flag, timer and button change together here, so other methods should not set m_bLoginPending on
// their own. When an attempt ends offline, the button stays disabled until SetConnected(true).
void CLoginDialogController::SetLoginPending(bool pending)
{
    m_bLoginPending = pending;
    if (pending)
        m_AnswerWait.start();
    else
        m_AnswerWait.stop();
    // One request at a time: a second click would log in twice.
    SetEnabled(LoginButton, !pending && !m_bOffline);
}

void CLoginDialogController::slot_AnswerWaitOver()
{
    EndLoginWait("LOGIN_NOANSWER", "no answer to the login request, the player may try again");
}

void CLoginDialogController::ResetLineEdits()
{
    m_strUsername.clear();
    m_strTypedPassword.clear();
    SetSimpleText(Username, m_strUsername);
    SetSimpleText(Password, m_strTypedPassword);
}

// Writes the whole state into the widgets, for a fresh form as well as after a late hash. A stored
// hash shows as the fixed mask, so the field reveals neither the hash nor the password's length.
void CLoginDialogController::UpdateElements()
{
    SetVisible(ErrorText, !IsTranslationEmpty(ErrorText));
    SetVisible(Remember, CConfig::GetInstance()->GetEnableRememberPassword());
    SetChecked(Remember, m_bRememberPassword);
    SetChecked(AutoLogOff, m_bAutoLogOff);
    SetSimpleText(Username, m_strUsername);
    SetSimpleText(Password, m_bStoredHashInUse ? PasswordMask : m_strTypedPassword);
    SetEnabled(LoginButton, !m_bLoginPending && !m_bOffline);
}

void CLoginDialogController::WindowCloseEvent()
{
    // Whatever waits for a login is dropped with the dialog, the login
    // request in flight too.
    if (!CUserInfo::GetInstance()->IsLoggedIn()) {
        // The pending state is cleared before the signal, so a receiver finds the dialog idle and
        // the timer can no longer fire.
        if (m_bLoginPending) {
            SetLoginPending(false);
            emit signal_LoginAbandoned();
        }
        CUserInfo::GetInstance()->EmitLoginCanceled();
    }
    CUiController::WindowCloseEvent();
}

// Reached by the button and by Enter in either field. Enter does not depend on the button being
// enabled, so the pending and offline conditions are tested here again.
void CLoginDialogController::Login()
{
    // Without a connection the request would go nowhere.
    if (m_bLoginPending || m_bOffline)
        return;
    const EInputCheck check = CheckInput(m_strUsername, m_strTypedPassword, m_bStoredHashInUse);
    if (check != EInputCheck::Accepted) {
        for (const SRefusedInput& message : InputMessages) {
            if (message.check == check)
                ShowError(Item(message.key, "LOGINDIALOG"));
        }
        return;
    }
    // A stored hash is sent as it is; hashing it again would give a different value. Typed text is
    // hashed first, so the request does not carry the password itself.
    if (!m_bStoredHashInUse)
        m_strPasswordHash = PasswordHash::Md5Hex(m_strTypedPassword);
    // The old reason goes; the attempt shows until its answer.
    ShowError(Item("LOGIN_INPROGRESS", "LOGINDIALOG"));
    // Set before the request goes out, so that a failure reported during the call already finds an
    // attempt to end.
    SetLoginPending(true);
    CoreRequests::RequestLogin(m_strUsername, m_strPasswordHash);
}

void CLoginDialogController::slot_PushButtonClicked(QString identifier)
{
    if (identifier == QLatin1String("PB_Login"))
        Login();
    else if (identifier == QLatin1String("PB_ForgotPassword"))
        CoreRequests::OpenLink(CConfig::GetInstance()->GetLinkForgotPwd(), QString());
    else if (identifier == QLatin1String("PB_Signup"))
        CoreRequests::OpenLink(CConfig::GetInstance()->GetLinkSignUp(), QString());
    else if (identifier != QLatin1String("PB_Cancel"))
        CUiController::slot_PushButtonClicked(identifier);
}

void CLoginDialogController::slot_LineEditChanged(QString identifier, QString text)
{
    if (identifier == Username)
        m_strUsername = text;
    else if (identifier == Password)
        m_strTypedPassword = text;
    else
        CUiController::slot_LineEditChanged(identifier, text);
}

void CLoginDialogController::slot_LineEditEnterPressed(QString identifier)
{
    if (identifier == Username || identifier == Password)
        Login();
    else
        CUiController::slot_LineEditEnterPressed(identifier);
}

// The two options exclude each other: ticking one unticks the other, while unticking leaves the
// other alone. The flag is cleared before the box, so if the box reports its change back, the
// handler merely stores false again.
void CLoginDialogController::slot_CheckBoxChangedState(QString identifier, int state)
{
    const bool checked = state != 0;
    if (identifier == Remember) {
        m_bRememberPassword = checked;
        if (checked && m_bAutoLogOff) {
            m_bAutoLogOff = false;
            SetChecked(AutoLogOff, false);
        }
    } else if (identifier == AutoLogOff) {
        m_bAutoLogOff = checked;
        if (checked && m_bRememberPassword) {
            m_bRememberPassword = false;
            SetChecked(Remember, false);
        }
    } else {
        CUiController::slot_CheckBoxChangedState(identifier, state);
    }
}

// Only the mask is taken away; the hash remains in use. Entering and leaving the field without a
// key press brings the mask back, and Login still sends the hash.
void CLoginDialogController::slot_PasswordFocusIn()
{
    if (m_bStoredHashInUse)
        SetSimpleText(Password, QString());
}

void CLoginDialogController::slot_PasswordFocusOut()
{
    if (m_bStoredHashInUse)
        SetSimpleText(Password, PasswordMask);
}

// The first key press switches from the stored hash to typed input for good, unless LoadSettings
// finds a hash again. Later presses return at once and leave the typed text alone.
void CLoginDialogController::slot_PasswordKeyPress()
{
    if (!m_bStoredHashInUse)
        return;
    m_bStoredHashInUse = false;
    // The mask stands for the remembered hash, never for typed characters.
    if (m_strTypedPassword == PasswordMask)
        SetSimpleText(Password, QString());
}

void CLoginDialogController::slot_StoredPasswordArrived()
{
    CSettings* pSettings = CSettings::GetInstance();
    // Only the stored value coming in counts, and only while the player has
    // neither typed a password nor changed the remembered name.
    if (pSettings->m_pSender != pSettings || m_bStoredHashInUse || !m_strTypedPassword.isEmpty() ||
        !m_strPasswordHash.isEmpty() || m_strUsername != pSettings->GetLastUserName())
        return;
    // Going through LoadSettings again applies the same rules as at opening: if remembering is
    // off, the hash that came in is dropped. UpdateElements then shows the mask if the hash was
    // kept.
    LoadSettings();
    UpdateElements();
}
