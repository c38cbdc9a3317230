#pragma once

#include "CFormWidgets.h"
#include "CUiViewController.h"

#include <QPointer>

class QKeyEvent;

// The login dialog's form: user name and password fields, the two check
// boxes, the buttons and the error label. Any of them may be missing from a
// theme's form. Watches the password field for focus and for keys that edit
// it, so the controller knows when a remembered password is given up.
class CLoginDialogViewController : public CUiViewController
{
    Q_OBJECT

public:
    explicit CLoginDialogViewController(QObject* parent);
    ~CLoginDialogViewController() override;

    void Init();

    bool eventFilter(QObject* watched, QEvent* event) override;

    // Keys that change the text of a line edit: printable text, Backspace,
    // Delete and the editing shortcuts (paste, cut, delete word or line).
    // Enter, Tab, Escape, arrows and modifiers alone edit nothing.
    static bool IsEditingKey(const QKeyEvent* event);

signals:
    void signal_PasswordFocusIn();
    void signal_PasswordFocusOut();
    void signal_PasswordKeyPress();

public slots:
    void slot_SetProperty(QString identifier, const char* name, QVariant value) override;

protected:
    void SetWidget(QWidget* form) override;

private:
    CFormWidgets m_Widgets;
    QPointer<QLineEdit> m_pPassword;
};
