/*
 * Lists the widgets of the player tags form and adapts the base view in three places. Name fields
 * get a length limit when a form is set, texts set by the controller are kept from coming back as
 * edits, and colour buttons take icons through a slot of their own.
 */
#include "CPlayerTagsEditViewController.h"

#include <QLineEdit>
#include <QPushButton>

namespace {
using V = CDialogFormView;
constexpr V::SEntry PlayerTagsWidgets[] = {
    {"PB_ColorTag1", V::Button},   {"PB_ColorTag2", V::Button},    {"PB_ColorTag3", V::Button},
    {"PB_ColorTag4", V::Button},   {"PB_ColorTag5", V::Button},    {"PB_ColorTag6", V::Button},
    {"PB_ColorTag7", V::Button},   {"PB_ColorTag8", V::Button},    {"PB_ColorTag9", V::Button},
    {"PB_ColorTag10", V::Button},  {"LE_Tag1", V::LineEdit},       {"LE_Tag2", V::LineEdit},
    {"LE_Tag3", V::LineEdit},      {"LE_Tag4", V::LineEdit},       {"LE_Tag5", V::LineEdit},
    {"LE_Tag6", V::LineEdit},      {"LE_Tag7", V::LineEdit},       {"LE_Tag8", V::LineEdit},
    {"LE_Tag9", V::LineEdit},      {"LE_Tag10", V::LineEdit},      {"PB_RestoreDefault", V::Button},
    {"LB_ColorHeader", V::Label},  {"LB_DescriptionHeader", V::Label},
};
// Ten colour buttons, ten name fields, one restore button and two labels make 23; adding or
// removing an entry must change this number too.
static_assert(sizeof PlayerTagsWidgets / sizeof PlayerTagsWidgets[0] == 23, "the form's widgets");
} // namespace

CPlayerTagsEditViewController::CPlayerTagsEditViewController(QObject* parent)
    : CTableOptionsView(parent, QStringLiteral("playertagsedit"), PlayerTagsWidgets)
{
}

CPlayerTagsEditViewController::~CPlayerTagsEditViewController() = default;

void CPlayerTagsEditViewController::SetWidget(QWidget* form)
{
    // The base takes the form first, since Widget below looks the fields up by name.
    CTableOptionsView::SetWidget(form);
    // A theme's form may allow longer names; the page does not.
    for (int n = 1; n <= 10; ++n) {
        // A field that is absent or of another class gives null in the cast and is skipped.
        if (auto* pEdit = qobject_cast<QLineEdit*>(Widget(QStringLiteral("LE_Tag") + QString::number(n))))
            pEdit->setMaxLength(MaxNameLength);
    }
}

void CPlayerTagsEditViewController::slot_SetProperty(QString identifier, const char* name, QVariant value)
{
    // A name the controller puts into a field is no edit of the player's.
    const bool wasBlocked = blockSignals(true);
    // Only this view's own signals are blocked, so the widget still changes while the view stays
    // silent. Otherwise showing the names could set the controller's m_bChanged without an edit.
    CTableOptionsView::slot_SetProperty(identifier, name, value);
    // Restores the earlier state instead of plain false, so a block set by a caller outlasts this
    // call.
    blockSignals(wasBlocked);
}

void CPlayerTagsEditViewController::slot_SetPushButtonIcon(QString identifier, QIcon icon)
{
    // Other buttons, such as PB_RestoreDefault, never get an icon this way.
    if (!identifier.startsWith(QLatin1String("PB_ColorTag")))
        return;
    if (auto* pButton = qobject_cast<QPushButton*>(Widget(identifier)))
        pButton->setIcon(icon);
}
