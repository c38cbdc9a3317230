/*
 * Ties a fixed table of widget names to the widgets of the registration form. SetWidget() looks up
 * the table's entries in the given form, stores the results in the table's order, then connects
 * the buttons and the password line and prepares the note. Widget() finds a widget by the position
 * of its name in that table, so the list and the table have to stay in step. Property changes for
 * the table's names use the same lookup; other names go to the base class.
 */
#include "CTrnRegistrationView.h"

#include "CTitleBar.h"
#include "CWidgetPlaceLog.h"
#include "LobbyForms.h"
#include "Pathes.h"
#include "Themes.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

namespace {
// The kind selects the typed getter for the lookup, and SetWidget() uses it to pick out the
// buttons.
enum ERegWidgetKind { RegLabel, RegTextEdit, RegFrame, RegButton, RegLineEdit, RegGroupBox };
struct SRegFormEntry
{
    const char* name;
    ERegWidgetKind kind;
};
// The position here is also the position in m_lstWidgets. An entry needs the kind that fits its
// widget, because the kind alone chooses the getter.
constexpr SRegFormEntry RegFormWidgets[] = {
    {"LB_Info", RegLabel},          {"TE_Notes", RegTextEdit},        {"F_Cash", RegFrame},
    {"LB_Cash", RegLabel},          {"PB_Cash", RegButton},           {"F_Points", RegFrame},
    {"LB_Points", RegLabel},        {"PB_Points", RegButton},         {"F_RewardPoints", RegFrame},
    {"LB_RewardPoints", RegLabel},  {"PB_RewardPoints", RegButton},   {"F_Voucher", RegFrame},
    {"LB_Voucher", RegLabel},       {"PB_Voucher", RegButton},        {"F_Free", RegFrame},
    {"LB_Free", RegLabel},          {"PB_Free", RegButton},           {"F_Password", RegFrame},
    {"LB_Password", RegLabel},      {"LE_Password", RegLineEdit},     {"GB_Options", RegGroupBox},
    {"PB_OK", RegButton},           {"PB_Cancel", RegButton},         {"PB_Cashier", RegButton},
};
constexpr int RegFormWidgetCount = int(sizeof RegFormWidgets / sizeof RegFormWidgets[0]);

// Compares the names one by one, case included; -1 stands for a name outside the table.
int RegFormIndex(const QString& name)
{
    for (int i = 0; i < RegFormWidgetCount; ++i) {
        if (name == QLatin1String(RegFormWidgets[i].name))
            return i;
    }
    return -1;
}

QWidget* RegFormLook(QWidget* form, const SRegFormEntry& entry)
{
    const QString name = QLatin1String(entry.name);
    switch (entry.kind) {
    case RegLabel: return CUiViewController::GetLabel(form, name);
    case RegTextEdit: return CUiViewController::GetTextEdit(form, name);
    case RegFrame: return CUiViewController::GetFrame(form, name);
    case RegButton: return CUiViewController::GetPushButton(form, name);
    case RegLineEdit: return CUiViewController::GetLineEdit(form, name);
    case RegGroupBox: return CUiViewController::GetGroupBox(form, name);
    }
    // Reached only by a value outside the enum, as each enumerator returns above.
    return nullptr;
}
} // namespace

QVariant CTrnNoteDocument::loadResource(int type, const QUrl& name)
{
    // The invalid variant tells the document that the resource is not available, so the note is
    // laid out without it.
    Q_UNUSED(type)
    Q_UNUSED(name)
    return QVariant();
}

CTrnRegistrationView::CTrnRegistrationView(QObject* parent, QWidget* parentWidget)
    : CUiViewController(parent, parentWidget, Qt::Dialog | Qt::WindowCloseButtonHint, Qt::WindowModal)
{
    LobbyForms::Init();
    CreateWidget(Themes::General(), QStringLiteral("tournamentregistration"),
                 Pathes::ToCommonRes(QStringLiteral("res/ui/tournamentregistration.ui"), false));
    // Without a form the list gets one null per table entry, so Widget() answers null until a form
    // is bound.
    SetWidget(nullptr);
}

CTrnRegistrationView::~CTrnRegistrationView() = default;

void CTrnRegistrationView::Init()
{
    CUiViewController::Init();
    UseCustomWindow(new CTitleBar(Themes::General(), QString()), QString(), nullptr, false);
}

QStringList CTrnRegistrationView::WidgetNames()
{
    QStringList names;
    for (const SRegFormEntry& entry : RegFormWidgets)
        names << QLatin1String(entry.name);
    return names;
}

QWidget* CTrnRegistrationView::Widget(const QString& name) const
{
    const int index = RegFormIndex(name);
    // Null comes back for an unknown name, for a list not filled yet, and for a widget the form
    // lacked or that has been deleted since, as QPointer then clears itself.
    return index >= 0 && index < m_lstWidgets.size() ? m_lstWidgets.at(index).data() : nullptr;
}

void CTrnRegistrationView::SetWidget(QWidget* form)
{
    // Missing widgets are stored as null below, not left out; otherwise the later entries would
    // move up and a name would give the wrong widget.
    m_lstWidgets.clear();
    for (const SRegFormEntry& entry : RegFormWidgets)
        m_lstWidgets << QPointer<QWidget>(form ? RegFormLook(form, entry) : nullptr);
    for (const SRegFormEntry& entry : RegFormWidgets) {
        if (entry.kind != RegButton)
            continue;
        if (auto* pButton = qobject_cast<QPushButton*>(Widget(QLatin1String(entry.name)))) {
            // Binding the same form again must not add a second connection, or one click would
            // call the slot twice.
            connect(pButton, &QPushButton::clicked, this, &CUiViewController::slot_PushButtonClicked,
                    Qt::UniqueConnection);
            CWidgetPlaceLog::Watch(pButton, QLatin1String(entry.name));
        }
    }
    if (auto* pPassword = qobject_cast<QLineEdit*>(Widget(QStringLiteral("LE_Password")))) {
        connect(pPassword, &QLineEdit::textChanged, this, &CUiViewController::slot_LineEditChanged,
                Qt::UniqueConnection);
        // No form, the theme's included, shows the typed password.
        pPassword->setEchoMode(QLineEdit::Password);
        // Its place only, for the check that types into it.
        CWidgetPlaceLog::Watch(pPassword, QStringLiteral("LE_Password"));
    }
    if (auto* pNotes = qobject_cast<QTextEdit*>(Widget(QStringLiteral("TE_Notes")))) {
        pNotes->setReadOnly(true);
        pNotes->setFocusPolicy(Qt::NoFocus);
        pNotes->setFrameShape(QFrame::NoFrame);
        pNotes->setContextMenuPolicy(Qt::NoContextMenu);
        // Has to follow setReadOnly(), which sets interaction flags of its own. With none left,
        // text cannot be selected and links cannot be clicked.
        pNotes->setTextInteractionFlags(Qt::NoTextInteraction);
        pNotes->setUndoRedoEnabled(false);
        // A repeated binding keeps the document already in place. A new one has the editor as its
        // parent and is deleted with it.
        if (!qobject_cast<CTrnNoteDocument*>(pNotes->document()))
            pNotes->setDocument(new CTrnNoteDocument(pNotes));
    }
    // Captions and amounts are never markup.
    for (const SRegFormEntry& entry : RegFormWidgets) {
        if (auto* pLabel = qobject_cast<QLabel*>(Widget(QLatin1String(entry.name))))
            pLabel->setTextFormat(Qt::PlainText);
    }
}

void CTrnRegistrationView::slot_SetProperty(QString identifier, const char* name, QVariant value)
{
    // A name of the table ends here even when its widget is missing, so the base class is asked
    // only about names the table does not know.
    if (RegFormIndex(identifier) >= 0) {
        if (QWidget* pWidget = Widget(identifier))
            SetProperty(pWidget, name, value);
        return;
    }
    CUiViewController::slot_SetProperty(identifier, name, value);
}
