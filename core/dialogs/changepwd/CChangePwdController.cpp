/*
 * Runs the password change dialog from typed text to the server's answer. The line edit slot keeps
 * copies of the three inputs, and the button sends them through CheckInput. Accepted input becomes
 * a packet that holds hashes in place of passwords, while a refusal is shown as a message and
 * empties the fields. The two Process methods finish the exchange: a failure leaves the dialog
 * open for another try, a success closes it.
 */
#include "CChangePwdController.h"

#include "CChangePwdViewController.h"
#include "CConfig.h"
#include "CMessageBox.h"
#include "CUserInfo.h"
#include "CoreRequests.h"
#include "DialogTexts.h"
#include "PasswordChangePackets.h"
#include "PasswordHash.h"

#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcChangePwd, "kestrova.dialogs.changepwd")

using DialogTexts::Item;
using EInputCheck = CChangePwdController::EInputCheck;
const QString Answer = QStringLiteral("LE_Answer");
const QString NewPassword = QStringLiteral("LE_NewPassword");
const QString ConfirmedPassword = QStringLiteral("LE_ConfirmPassword");
constexpr int MinPasswordLength = 3;

constexpr DialogTexts::SText PasswordTexts[] = {
    {"LB_Description", "CHPWD_SECURITYMESSAGE", "CORE"},       {"LB_NewPassword", "CHPWD_NEWPWD", "CORE"},
    {"LB_ConfirmPassword", "CHPWD_CONFIRMPWD", "CORE"},        {"LB_Answer", "ANSWER", "CORE"},
    {"GB_SecurityQuestion", "CHPWD_SECURITYQUESTION", "CORE"}, {"GB_Password", "LOGIN_PASSWORD", "CORE"},
};

struct SRefusedPassword
{
    EInputCheck check;
    const char* key;
};
// Accepted has no row here. A new refusal needs one, since RequestPasswordChange passes the key it
// finds straight on to the message.
constexpr SRefusedPassword Messages[] = {
    {EInputCheck::SameAsCurrent, "CHPWD_NEWPWDMUSTBEDIFFERENT"},
    {EInputCheck::NotConfirmed, "CHPWD_PWDNOTMATCH"},
    {EInputCheck::TooShort, "CHPWD_PWD3SIGNS"},
    {EInputCheck::NameTooLong, "CHPWD_NAMETOOLONG"},
    {EInputCheck::AnswerTooLong, "CHPWD_ANSWERTOOLONG"},
    {EInputCheck::AnswerNotLatin1, "CHPWD_ANSWERCHARACTERS"},
};

CTranslationItem Title()
{
    return Item("MENU_MYACCOUNT_CHANGEPASSWORD", "CORE");
}
} // namespace

// The first failing check decides the message, so their order is visible to the user. With "ab"
// typed and "ac" as confirmation, the result is NotConfirmed, although "ab" is also too short.
CChangePwdController::EInputCheck CChangePwdController::CheckInput(const SInput& input)
{
    // The current password is known only as a hash, so the new one is hashed for the comparison.
    // The stored hash must have the same form as the result of Md5Hex, upper-case hexadecimal, or
    // equal passwords would not be noticed.
    if (PasswordHash::Md5Hex(input.newPassword) == input.currentHash)
        return EInputCheck::SameAsCurrent;
    if (input.newPassword != input.confirmedPassword)
        return EInputCheck::NotConfirmed;
    if (input.newPassword.size() < MinPasswordLength)
        return EInputCheck::TooShort;
    // A cut name could name another account.
    if (!PasswordChangePackets::IsLatin1(input.username) || input.username.size() > PasswordChangePackets::NameSize)
        return EInputCheck::NameTooLong;
    // The length is tested before the character set, so an answer failing both is reported as too
    // long. For an answer that passes both, the character count equals the byte count, as Latin-1
    // uses one byte per character.
    if (input.answer.size() > PasswordChangePackets::MaxAnswerBytes())
        return EInputCheck::AnswerTooLong;
    if (!PasswordChangePackets::IsLatin1(input.answer))
        return EInputCheck::AnswerNotLatin1;
    return EInputCheck::Accepted;
}

// Returns null for Accepted, so a caller has to rule that out first.
const char* CChangePwdController::MessageKey(EInputCheck check)
{
    for (const SRefusedPassword& message : Messages) {
        if (message.check == check)
            return message.key;
    }
    return nullptr;
}

CChangePwdController::CChangePwdController(QObject* parent, const QString& securityQuestion)
    : CUiController(parent), m_strSecurityQuestion(securityQuestion)
{
    m_pView = new CChangePwdViewController(this);
    m_pView->Init();
    SetView(m_pView);
    UpdateElements();
}

CChangePwdController::~CChangePwdController() = default;

CChangePwdViewController* CChangePwdController::GetChangePwdView() const
{
    return m_pView;
}

void CChangePwdController::UpdateElements()
{
    SetWindowTitleItem(Title());
    DialogTexts::SetKeys(this, PasswordTexts);
    // The server's text, never read as markup.
    SetProperty(QStringLiteral("TB_SecurityQuestion"), "plainText", m_strSecurityQuestion);
}

// Works on the copies kept by slot_LineEditChanged, not on the widgets. After sending, the fields
// keep their content until a failure clears them or the dialog goes.
void CChangePwdController::RequestPasswordChange()
{
    CUserInfo* pUserInfo = CUserInfo::GetInstance();
    const SInput input{pUserInfo->GetUsername(), pUserInfo->GetPasswordHashed(), m_strNewPassword,
                       m_strConfirmedPassword, m_strAnswer};
    const EInputCheck check = CheckInput(input);
    if (check != EInputCheck::Accepted) {
        ShowMessage(Item(MessageKey(check), "CORE"), this);
        ResetLineEdits();
        return;
    }
    const QByteArray packet = PasswordChangePackets::BuildRequest(input.username, input.currentHash,
                                                                  PasswordHash::Md5Hex(m_strNewPassword), m_strAnswer);
    if (packet.isEmpty()) {
        // The checks above keep every record within a packet.
        qCWarning(lcChangePwd) << "the password change request does not fit a packet";
        return;
    }
    CoreRequests::SendToServer(packet);
}

// Clears the copies as well as the widgets, so that no earlier input can be sent with the next
// request.
void CChangePwdController::ResetLineEdits()
{
    m_strNewPassword.clear();
    m_strConfirmedPassword.clear();
    m_strAnswer.clear();
    SetSimpleText(NewPassword, m_strNewPassword);
    SetSimpleText(ConfirmedPassword, m_strConfirmedPassword);
    SetSimpleText(Answer, m_strAnswer);
}

// Only a wrong answer gets a message, with the support address filled in. The fields are emptied
// after any refusal.
void CChangePwdController::ProcessPasswordChangeFailed(const QByteArray& payload)
{
    if (PasswordChangePackets::ReadRefusal(payload) == PasswordChangePackets::ERefusal::WrongAnswer) {
        CTranslationItem text = Item("CHPWD_WRONGANSWER", "CORE");
        text.SetPlaceholder(QStringLiteral("#support#"), CConfig::GetInstance()->GetLinkMailTo());
        ShowMessage(text, this);
    }
    ResetLineEdits();
}

void CChangePwdController::ProcessPasswordChangeSuccessful()
{
    // The stored hash belongs to the old password and would no longer match the account.
    CUserInfo::GetInstance()->SetPasswordHashed(QString());
    // Outlives the dialog, which goes at once.
    ShowMessage(Item("CHPWD_SUCCESSFUL", "CORE"), nullptr);
    // Deletion waits until control is back in the event loop, so the code that called this method
    // can still finish.
    deleteLater();
}

void CChangePwdController::ShowMessage(const CTranslationItem& text, QObject* parent)
{
    CMessageBox::OK(parent, Title(), text, Qt::AlignCenter, nullptr, Qt::NonModal);
}

void CChangePwdController::slot_PushButtonClicked(QString identifier)
{
    if (identifier == QLatin1String("PB_ChangePassword"))
        RequestPasswordChange();
    else
        CUiController::slot_PushButtonClicked(identifier);
}

// Keeps the copies current with each edit. Fields this dialog does not know are left to the base
// class.
void CChangePwdController::slot_LineEditChanged(QString identifier, QString text)
{
    if (identifier == Answer)
        m_strAnswer = text;
    else if (identifier == NewPassword)
        m_strNewPassword = text;
    else if (identifier == ConfirmedPassword)
        m_strConfirmedPassword = text;
    else
        CUiController::slot_LineEditChanged(identifier, text);
}
