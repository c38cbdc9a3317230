/*
 * Binds the widgets of the login form by name, passes their signals on to the slots of the base
 * class and reports what happens in the password field. One table of names and kinds drives both
 * directions: SetWidget connects what it finds under each name, and slot_SetProperty uses the same
 * names to decide who handles a property. An edit of the password is noticed in two ways, by the
 * event filter for keys and by textEdited for other input, and both end in
 * signal_PasswordKeyPress.
 */
#include "CLoginDialogViewController.h"

#include "CTitleBar.h"
#include "CDynamicWidget.h"
#include "CoreResources.h"
#include "Pathes.h"
#include "Themes.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
constexpr int FieldLength = 32;

using W = CFormWidgets;
constexpr W::SEntry Widgets[] = {
    {"LB_HeaderText", W::Label},       {"LB_Username", W::Label},         {"LB_Password", W::Label},
    {"LB_Signup", W::Label},           {"LB_ForgotPassword", W::Label},   {"LB_ErrorText", W::Label},
    {"PB_Login", W::Button},           {"PB_Cancel", W::Button},          {"PB_ForgotPassword", W::Button},
    {"PB_Signup", W::Button},          {"CB_RememberPassword", W::CheckBox}, {"CB_AutoLogOff", W::CheckBox},
    {"LE_Username", W::LineEdit},      {"LE_Password", W::LineEdit},
};
} // namespace

CLoginDialogViewController::CLoginDialogViewController(QObject* parent)
    : CUiViewController(parent, nullptr, Qt::Dialog | Qt::WindowCloseButtonHint, Qt::NonModal), m_Widgets(Widgets)
{
    CoreResources::Init();
    CreateWidget(Themes::General(), QStringLiteral("logindialog"),
                 Pathes::ToCommonRes(QStringLiteral("res/ui/logindialog.ui")));
    // A virtual call in a constructor reaches this class's version, so the table must already be
    // in m_Widgets; the initializer list sees to that.
    SetWidget(nullptr);
}

CLoginDialogViewController::~CLoginDialogViewController() = default;

void CLoginDialogViewController::Init()
{
    CUiViewController::Init();
    UseCustomWindow(new CTitleBar(Themes::General(), QString()));
}

// Can run again for another form. Qt::UniqueConnection drops a connection that already exists, so
// a widget bound twice still reports each click or change once.
void CLoginDialogViewController::SetWidget(QWidget* form)
{
    m_Widgets.Bind(form);
    for (const W::SEntry& entry : Widgets) {
        const QString name = QLatin1String(entry.name);
        QWidget* pWidget = m_Widgets.Get(name);
        if (!pWidget)
            continue;

        if (auto* pButton = qobject_cast<QPushButton*>(pWidget)) {
            // Cancel only closes the window; the close request does the rest.
            if (name == QLatin1String("PB_Cancel"))
                connect(pButton, &QPushButton::clicked, GetDynamicWidget(), &QWidget::close, Qt::UniqueConnection);
            else
                connect(pButton, &QPushButton::clicked, this, &CUiViewController::slot_PushButtonClicked,
                        Qt::UniqueConnection);
        } else if (auto* pBox = qobject_cast<QCheckBox*>(pWidget)) {
            // Labels match none of these casts and stay unconnected.
            connect(pBox, &QCheckBox::stateChanged, this, &CUiViewController::slot_CheckBoxChangedState,
                    Qt::UniqueConnection);
        } else if (auto* pEdit = qobject_cast<QLineEdit*>(pWidget)) {
            // The limit also cuts text set by code, so whatever the controller puts into a field
            // shows at most 32 characters.
            pEdit->setMaxLength(FieldLength);
            // textChanged fires for text set by code as well as for typing, so this slot alone
            // cannot tell whether the player edited the password. The signal_PasswordKeyPress path
            // makes that distinction.
            connect(pEdit, &QLineEdit::textChanged, this, &CUiViewController::slot_LineEditChanged,
                    Qt::UniqueConnection);
            connect(pEdit, &QLineEdit::returnPressed, this, &CUiViewController::slot_LineEditEnterPressed,
                    Qt::UniqueConnection);
        }
    }

    QLineEdit* pPassword = GetLineEdit(form, QStringLiteral("LE_Password"));
    // The old field loses the filter only when another one takes its place. The QPointer reads
    // null once a field is deleted, so a dead one is not touched.
    if (pPassword != m_pPassword && m_pPassword)
        m_pPassword->removeEventFilter(this);
    m_pPassword = pPassword;
    if (m_pPassword) {
        m_pPassword->setEchoMode(QLineEdit::Password);
        // A typed character is reported twice, first by the filter and then by textEdited once the
        // text has changed. Whoever listens to signal_PasswordKeyPress has to bear the repeat.
        m_pPassword->installEventFilter(this);
        // Text that arrives without a key (a middle-click paste, a drop, an
        // input method) edits the password as much as typing does.
        connect(m_pPassword, &QLineEdit::textEdited, this, &CLoginDialogViewController::signal_PasswordKeyPress,
                Qt::UniqueConnection);
    }
    // Reasons come from the server; a theme's form must not make them markup.
    if (QLabel* pError = GetLabel(form, QStringLiteral("LB_ErrorText"))) {
        pError->setTextFormat(Qt::PlainText);
        pError->setTextInteractionFlags(Qt::NoTextInteraction);
    }
}

// Goes from the special cases to plain text, and the order matters: Ctrl+V must match Paste before
// the Control test below rejects it. Ctrl+C matches no shortcut in the list and fails that test,
// "a" passes as printable, and Enter fails because its text is a control character.
bool CLoginDialogViewController::IsEditingKey(const QKeyEvent* event)
{
    if (!event)
        return false;
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete: return true;
    default: break;
    }
    // Asked through matches() because the key bindings of these actions differ between platforms.
    for (QKeySequence::StandardKey edit :
         {QKeySequence::Paste, QKeySequence::Cut, QKeySequence::DeleteStartOfWord, QKeySequence::DeleteEndOfWord,
          QKeySequence::DeleteEndOfLine, QKeySequence::DeleteCompleteLine}) {
        if (event->matches(edit))
            return true;
    }
    const QString text = event->text();
    if (text.isEmpty() || (event->modifiers() & Qt::ControlModifier))
        return false;
    for (const QChar c : text) {
        if (!c.isPrint())
            return false;
    }
    return true;
}

// A filter runs before the field itself, so at signal_PasswordKeyPress the field still holds the
// text from before the key. A receiver can therefore clear it and the new character lands in an
// empty field.
bool CLoginDialogViewController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pPassword.data()) {
        switch (event->type()) {
        case QEvent::KeyPress:
            if (IsEditingKey(static_cast<QKeyEvent*>(event)))
                emit signal_PasswordKeyPress();
            break;
        case QEvent::FocusOut: emit signal_PasswordFocusOut(); break;
        case QEvent::FocusIn: emit signal_PasswordFocusIn(); break;
        default: break;
        }
    }
    // Never consumed: the field still handles the event.
    return CUiViewController::eventFilter(watched, event);
}

// A name from the table ends here even if the form has no such widget; only other names go on to
// the base class.
void CLoginDialogViewController::slot_SetProperty(QString identifier, const char* name, QVariant value)
{
    if (m_Widgets.IsEntry(identifier)) {
        SetProperty(m_Widgets.Get(identifier), name, value);
        return;
    }
    CUiViewController::slot_SetProperty(identifier, name, value);
}
