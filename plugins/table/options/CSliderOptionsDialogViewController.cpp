/*
 * Lists the widgets of the bet slider's options form and fills its combo boxes on request. The
 * constructor hands the form's name and the widget table to the base, which creates the form. A
 * later request to fill a box is answered here for the form's own widgets and passed to the
 * general view for other identifiers.
 */
#include "CSliderOptionsDialogViewController.h"

#include <QComboBox>

namespace {
using V = CDialogFormView;
constexpr V::SEntry SliderOptionsWidgets[] = {
    {"CO_PreFlopType1", V::Combo},    {"CO_PreFlopType2", V::Combo},    {"CO_PreFlopType3", V::Combo},
    {"CO_PostFlopType1", V::Combo},   {"CO_PostFlopType2", V::Combo},   {"CO_PostFlopType3", V::Combo},
    {"CO_PreFlopValue1", V::Combo},   {"CO_PreFlopValue2", V::Combo},   {"CO_PreFlopValue3", V::Combo},
    {"CO_PostFlopValue1", V::Combo},  {"CO_PostFlopValue2", V::Combo},  {"CO_PostFlopValue3", V::Combo},
    {"RB_StepBigBlinds", V::Radio},   {"RB_StepSmallBlinds", V::Radio}, {"LB_Button1", V::Label},
    {"LB_Button2", V::Label},         {"LB_Button3", V::Label},         {"LB_PreFlop", V::Label},
    {"LB_PostFlop", V::Label},        {"GB_SliderSteps", V::GroupBox},  {"GB_ButtonConfig", V::GroupBox},
};
// 12 combo boxes, 2 radio buttons, 5 labels and 2 group boxes: a widget added to or taken from the
// table has to be counted here too.
static_assert(sizeof SliderOptionsWidgets / sizeof SliderOptionsWidgets[0] == 21, "the form's widgets");
} // namespace

CSliderOptionsDialogViewController::CSliderOptionsDialogViewController(QObject* parent)
    : CTableOptionsView(parent, QStringLiteral("slideroptions"), SliderOptionsWidgets)
{
}

CSliderOptionsDialogViewController::~CSliderOptionsDialogViewController() = default;

void CSliderOptionsDialogViewController::slot_SetComboBoxEntries(QString identifier, QList<QString> values,
                                                                  int selectedItem)
{
    if (!Holds(identifier)) {
        CUiViewController::slot_SetComboBoxEntries(identifier, values, selectedItem);
        return;
    }
    // Filled with the box's signals blocked: filling is no choice of the player's.
    SetComboBoxEntries(qobject_cast<QComboBox*>(Widget(identifier)), values, selectedItem);
}
