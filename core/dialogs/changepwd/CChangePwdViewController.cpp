/*
 * Binds the change-password form's widgets by name and wires them to the base class's slots. The
 * constructor creates the widget and then runs the binding once without a form, and each later
 * SetWidget repeats it for the form it is given. Clicks and typed text leave through the slots of
 * CUiViewController, while property changes come in through slot_SetProperty and are applied to
 * the bound widgets.
 */
#include "CChangePwdViewController.h"

#include "CTitleBar.h"
#include "CoreResources.h"
#include "Pathes.h"
#include "Themes.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>

namespace {
using W = CFormWidgets;
constexpr W::SEntry ChangePwdWidgets[] = {
    {"LB_Description", W::Label},         {"LB_Answer", W::Label},
    {"LB_NewPassword", W::Label},         {"LB_ConfirmPassword", W::Label},
    {"GB_SecurityQuestion", W::GroupBox}, {"TB_SecurityQuestion", W::TextBrowser},
    {"GB_Password", W::GroupBox},         {"LE_Answer", W::LineEdit},
    {"LE_NewPassword", W::LineEdit},      {"LE_ConfirmPassword", W::LineEdit},
    {"PB_ChangePassword", W::Button},
};
} // namespace

CChangePwdViewController::CChangePwdViewController(QObject* parent)
    : CUiViewController(parent, nullptr, Qt::WindowFlags(), Qt::NonModal), m_Widgets(ChangePwdWidgets)
{
    CoreResources::Init();
    CreateWidget(Themes::General(), QStringLiteral("changepwd"),
                 Pathes::ToCommonRes(QStringLiteral("res/ui/changepwd.ui")));
    SetWidget(nullptr);
}

CChangePwdViewController::~CChangePwdViewController() = default;

void CChangePwdViewController::Init()
{
    CUiViewController::Init();
    UseCustomWindow(new CTitleBar(Themes::General(), QString()));
}

// Each lookup goes through qobject_cast, so a widget that is absent or of another class is skipped
// and the rest still work. Binding can run again on widgets already wired, and
// Qt::UniqueConnection then keeps one click from being reported twice.
void CChangePwdViewController::SetWidget(QWidget* form)
{
    m_Widgets.Bind(form);
    if (auto* pButton = qobject_cast<QPushButton*>(m_Widgets.Get(QStringLiteral("PB_ChangePassword"))))
        connect(pButton, &QPushButton::clicked, this, &CUiViewController::slot_PushButtonClicked, Qt::UniqueConnection);
    // textChanged also fires when the program sets the text, so a field emptied by code is
    // reported just like typing.
    for (const char* name : {"LE_Answer", "LE_NewPassword", "LE_ConfirmPassword"}) {
        if (auto* pEdit = qobject_cast<QLineEdit*>(m_Widgets.Get(QLatin1String(name))))
            connect(pEdit, &QLineEdit::textChanged, this, &CUiViewController::slot_LineEditChanged,
                    Qt::UniqueConnection);
    }
    // A theme's form cannot show the new password.
    for (const char* name : {"LE_NewPassword", "LE_ConfirmPassword"}) {
        if (auto* pEdit = qobject_cast<QLineEdit*>(m_Widgets.Get(QLatin1String(name))))
            pEdit->setEchoMode(QLineEdit::Password);
    }
    // The question is the server's text: shown as it stands, nothing in it
    // followed as a link.
    if (auto* pQuestion = qobject_cast<QTextBrowser*>(m_Widgets.Get(QStringLiteral("TB_SecurityQuestion")))) {
        pQuestion->setOpenLinks(false);
        pQuestion->setOpenExternalLinks(false);
        pQuestion->setAcceptRichText(false);
        // The question can still be selected and copied, but leaving out the link flags means
        // neither mouse nor keyboard can activate a link.
        pQuestion->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    }
}

void CChangePwdViewController::slot_SetProperty(QString identifier, const char* name, QVariant value)
{
    // The button is kept out of this shortcut although it is in the table: its properties take the
    // base class's path, as do those of unknown names.
    if (identifier != QLatin1String("PB_ChangePassword") && m_Widgets.IsEntry(identifier)) {
        SetProperty(m_Widgets.Get(identifier), name, value);
        return;
    }
    CUiViewController::slot_SetProperty(identifier, name, value);
}
