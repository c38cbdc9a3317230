/*
 * Binds a themed form to a fixed table of widget names and kinds, so a dialog can address its
 * widgets by name whichever theme supplied them. A derived constructor passes its table and calls
 * CreateForm; each form that reaches SetWidget is searched for the table's names, and the widgets
 * found are connected to the base view's slots. The bound list runs parallel to the table, which
 * is what lets a name be turned into a widget through its index. Property commands take the same
 * route and fall back to the base for names outside the table.
 */
#include "CDialogFormView.h"

#include "CTitleBar.h"
#include "CWidgetPlaceLog.h"
#include "Pathes.h"
#include "Themes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

// Kept outside the namespaces below because Q_INIT_RESOURCE declares an external function and does
// not work inside a namespace.
static void InitTableDialogForms()
{
    Q_INIT_RESOURCE(brannoc_dialogforms);
}

namespace {
QWidget* LookUpFormWidget(QWidget* form, const CDialogFormView::SEntry& entry)
{
    const QString name = QLatin1String(entry.name);
    switch (entry.kind) {
    case CDialogFormView::Label: return CUiViewController::GetLabel(form, name);
    case CDialogFormView::Button: return CUiViewController::GetPushButton(form, name);
    case CDialogFormView::CheckBox: return CUiViewController::GetCheckBox(form, name);
    case CDialogFormView::GroupBox: return CUiViewController::GetGroupBox(form, name);
    case CDialogFormView::Frame: return CUiViewController::GetFrame(form, name);
    case CDialogFormView::Radio: return CUiViewController::GetRadioButton(form, name);
    case CDialogFormView::Combo: return CUiViewController::GetComboBox(form, name);
    case CDialogFormView::LineEdit: return CUiViewController::GetLineEdit(form, name);
    }
    return nullptr;
}
} // namespace

CDialogFormView::CDialogFormView(QObject* parent, QWidget* parentWidget, Qt::WindowFlags flags,
                                 Qt::WindowModality modality, const SEntry* entries, int count, bool plainLabels)
    : CUiViewController(parent, parentWidget, flags, modality),
      m_pEntries(entries),
      m_iCount(count),
      m_bPlainLabels(plainLabels)
{
    // A function-local static runs its initializer once per process, at the first dialog built.
    // That is early enough for the compiled-in forms, since derived constructors call CreateForm
    // after this one.
    static const bool done = (InitTableDialogForms(), true);
    Q_UNUSED(done)
}

CDialogFormView::~CDialogFormView() = default;

void CDialogFormView::CreateForm(const QString& component, const QString& builtInForm)
{
    CreateWidget(Themes::General(), component, Pathes::ToCommonRes(builtInForm, false));
    // Leaves one null entry per table row, so lookups give null until a form is bound. Called from
    // a derived constructor, this reaches that class's own SetWidget override, which must
    // therefore accept a null form.
    SetWidget(nullptr);
}

void CDialogFormView::Init()
{
    CUiViewController::Init();
    UseCustomWindow(new CTitleBar(Themes::General(), QString()), QString());
}

int CDialogFormView::IndexOf(const QString& name) const
{
    for (int i = 0; i < m_iCount; ++i) {
        if (name == QLatin1String(m_pEntries[i].name))
            return i;
    }
    return -1;
}

bool CDialogFormView::Holds(const QString& name) const
{
    return IndexOf(name) >= 0;
}

QWidget* CDialogFormView::Widget(const QString& name) const
{
    const int index = IndexOf(name);
    // The size check covers lookups made before the first SetWidget, when the list is still empty.
    // A null result can mean an unknown name or a widget the form lacks; Holds tells the two
    // apart.
    return index >= 0 && index < m_lstWidgets.size() ? m_lstWidgets.at(index).data() : nullptr;
}

void CDialogFormView::SetWidget(QWidget* form)
{
    m_lstWidgets.clear();
    // Missing widgets are stored as null instead of being skipped: if row 2 is absent, row 3 must
    // still sit at index 3 for IndexOf to work.
    for (int i = 0; i < m_iCount; ++i)
        m_lstWidgets << QPointer<QWidget>(form ? LookUpFormWidget(form, m_pEntries[i]) : nullptr);
    for (int i = 0; i < m_iCount; ++i) {
        QWidget* pWidget = m_lstWidgets.at(i);
        if (!pWidget)
            continue;
        // Where the player clicks and types, for the scripts that try the
        // dialogs in the running client.
        if (m_pEntries[i].kind == Button || m_pEntries[i].kind == CheckBox || m_pEntries[i].kind == LineEdit
            || m_pEntries[i].kind == Radio)
            CWidgetPlaceLog::Watch(pWidget, QLatin1String(m_pEntries[i].name));
        switch (m_pEntries[i].kind) {
        case Button:
            // The cast relies on LookUpFormWidget having used the getter for this same kind.
            // UniqueConnection keeps one click from being relayed twice when the same form is
            // bound again.
            connect(static_cast<QPushButton*>(pWidget), &QPushButton::clicked, this,
                    &CUiViewController::slot_PushButtonClicked, Qt::UniqueConnection);
            break;
        case CheckBox:
            connect(static_cast<QCheckBox*>(pWidget), &QCheckBox::stateChanged, this,
                    &CUiViewController::slot_CheckBoxChangedState, Qt::UniqueConnection);
            break;
        case GroupBox:
            connect(static_cast<QGroupBox*>(pWidget), &QGroupBox::toggled, this,
                    &CUiViewController::slot_GroupBoxToggled, Qt::UniqueConnection);
            break;
        case Radio:
            connect(static_cast<QRadioButton*>(pWidget), &QRadioButton::toggled, this,
                    &CUiViewController::slot_RadioButtonToggled, Qt::UniqueConnection);
            break;
        case Combo:
            connect(static_cast<QComboBox*>(pWidget), QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                    &CUiViewController::slot_ComboBoxIndexChanged, Qt::UniqueConnection);
            break;
        case LineEdit:
            connect(static_cast<QLineEdit*>(pWidget), &QLineEdit::textChanged, this,
                    &CUiViewController::slot_LineEditChanged, Qt::UniqueConnection);
            break;
        case Label:
            if (m_bPlainLabels)
                static_cast<QLabel*>(pWidget)->setTextFormat(Qt::PlainText);
            break;
        case Frame: break;
        }
    }
}

void CDialogFormView::slot_SetProperty(QString identifier, const char* name, QVariant value)
{
    // A name from the table whose widget is missing ends here without effect and is not passed on
    // to the base.
    if (Holds(identifier)) {
        if (QWidget* pWidget = Widget(identifier))
            SetProperty(pWidget, name, value);
        return;
    }
    CUiViewController::slot_SetProperty(identifier, name, value);
}
