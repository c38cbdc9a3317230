/*
 * Lists the chat form's widgets with their kinds and mutes the view's signals while a property is
 * being set.
 */
#include "CChatOptionsViewController.h"

namespace {
using V = CDialogFormView;
// CChatOptionsController addresses the widgets by these names, so a rename must be made there too.
constexpr V::SEntry ChatOptionsWidgets[] = {
    {"CB_DisableObserverChat", V::CheckBox}, {"CB_DisablePlayerChat", V::CheckBox},
    {"RB_DealerChatAll", V::Radio},          {"RB_DealerChatNormal", V::Radio},
    {"RB_DealerChatOff", V::Radio},          {"RB_DealerChatSummary", V::Radio},
    {"CB_SignAsText", V::CheckBox},
};
} // namespace

CChatOptionsViewController::CChatOptionsViewController(QObject* parent)
    : CTableOptionsView(parent, QStringLiteral("chatoptions"), ChatOptionsWidgets)
{
}

CChatOptionsViewController::~CChatOptionsViewController() = default;

void CChatOptionsViewController::slot_SetProperty(QString identifier, const char* name, QVariant value)
{
    // What the controller shows must not come back to it as the player's change.
    const bool wasBlocked = blockSignals(true);
    CTableOptionsView::slot_SetProperty(identifier, name, value);
    // Restores the earlier state instead of plain false, so a view that was already blocked stays
    // blocked.
    blockSignals(wasBlocked);
}
