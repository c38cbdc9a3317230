#pragma once

#include "CUiController.h"

#include <QByteArray>
#include <QPointer>
#include <QString>

class CChangePwdViewController;

// The dialog the server demands when a password must change: the player
// answers the security question and types the new password twice. Checked
// input goes to the server as one "PWLG" record, with the new password only
// as its hash; the server's verdict comes back through
// ProcessPasswordChangeFailed and ProcessPasswordChangeSuccessful.
class CChangePwdController : public CUiController
{
    Q_OBJECT

public:
    // The checks of the typed input, in the order they run; the first that
    // fails is the one the player hears of.
    enum class EInputCheck {
        Accepted,
        SameAsCurrent,   // the new password is the current one
        NotConfirmed,    // the two new passwords differ
        TooShort,        // fewer than three characters
        NameTooLong,     // the account's name does not fit its field
        AnswerTooLong,   // the answer does not fit the record
        AnswerNotLatin1, // the answer has characters the record cannot carry
    };
    struct SInput
    {
        QString username;
        QString currentHash;
        QString newPassword;
        QString confirmedPassword;
        QString answer;
    };
    static EInputCheck CheckInput(const SInput& input);
    // The text key of a refused check; null for Accepted.
    static const char* MessageKey(EInputCheck check);

    CChangePwdController(QObject* parent, const QString& securityQuestion);
    ~CChangePwdController() override;

    void RequestPasswordChange();
    void ResetLineEdits();
    // `payload` is the whole "PWCF" record, tag included.
    void ProcessPasswordChangeFailed(const QByteArray& payload);
    void ProcessPasswordChangeSuccessful();

    CChangePwdViewController* GetChangePwdView() const;
    const QString& GetSecurityQuestion() const { return m_strSecurityQuestion; }

protected slots:
    void UpdateElements() override;

public slots:
    void slot_PushButtonClicked(QString identifier) override;
    void slot_LineEditChanged(QString identifier, QString text) override;

private:
    void ShowMessage(const CTranslationItem& text, QObject* parent);

    QPointer<CChangePwdViewController> m_pView;
    QString m_strSecurityQuestion;
    QString m_strAnswer;
    QString m_strNewPassword;
    QString m_strConfirmedPassword;
};
