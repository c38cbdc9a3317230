/*
 * Edits a copy of the slider settings: the step unit and, for each of six buttons, a type and a
 * value. Init takes the copy from the settings model, the combo box and radio button slots change
 * it, and Apply hands it back whole. The type decides which values a button offers, so a type
 * change goes through UpdateValues, which refills or hides the value box. The entry texts come
 * from the model and are fetched again on a change of language.
 */
#include "CSliderOptionsDialogController.h"

#include "CSliderOptionsDialogViewController.h"

namespace {
// Button b's combo boxes; 0 to 2 before the flop, 3 to 5 after it.
const char* const SliderTypeBoxes[] = {"CO_PreFlopType1",  "CO_PreFlopType2",  "CO_PreFlopType3",
                                       "CO_PostFlopType1", "CO_PostFlopType2", "CO_PostFlopType3"};
// In the same order as SliderTypeBoxes, so one index serves both boxes of a button and its entries
// in m_Settings.
const char* const SliderValueBoxes[] = {"CO_PreFlopValue1",  "CO_PreFlopValue2",  "CO_PreFlopValue3",
                                        "CO_PostFlopValue1", "CO_PostFlopValue2", "CO_PostFlopValue3"};

struct SSliderText
{
    // The widget's name, then the key and area of its translation.
    const char* name;
    const char* key;
    const char* area;
};
constexpr SSliderText SliderTexts[] = {
    {"GB_SliderSteps", "SLIDERSTEPS", "SLIDERSETTINGS"},
    {"RB_StepBigBlinds", "BB", "CORE"},
    {"RB_StepSmallBlinds", "SB", "CORE"},
    {"GB_ButtonConfig", "SLIDERBUTTONCONFIG", "SLIDERSETTINGS"},
    {"LB_Button1", "BUTTON1", "SLIDERSETTINGS"},
    {"LB_Button2", "BUTTON2", "SLIDERSETTINGS"},
    {"LB_Button3", "BUTTON3", "SLIDERSETTINGS"},
    {"LB_PreFlop", "PREFLOP", "SLIDERSETTINGS"},
    {"LB_PostFlop", "POSTFLOP", "SLIDERSETTINGS"},
};

// Taking the array by reference fixes its length: a list without exactly ButtonCount names does
// not compile.
int SliderBoxIndex(const char* const (&boxes)[CSliderOptionsDialogController::ButtonCount], const QString& name)
{
    for (int b = 0; b < CSliderOptionsDialogController::ButtonCount; ++b) {
        if (name == QLatin1String(boxes[b]))
            return b;
    }
    // Not 0, because 0 is the first button.
    return -1;
}
} // namespace

CSliderOptionsDialogController::CSliderOptionsDialogController(QObject* parent) : CUiController(parent)
{
    m_pView = new CSliderOptionsDialogViewController(this);
    Init();
    UpdateElements();
}

CSliderOptionsDialogController::~CSliderOptionsDialogController() = default;

void CSliderOptionsDialogController::Init()
{
    m_pView->Init();
    SetView(m_pView);
    // Must come before ChangeTranslation, which reads types and values from this copy to fill the
    // boxes.
    m_Settings = CSliderSettingsModel::GetInstance()->GetSettings();
    for (const SSliderText& text : SliderTexts)
        SetTranslationKey(QLatin1String(text.name), QLatin1String(text.key), QLatin1String(text.area));
    ChangeTranslation();
}

void CSliderOptionsDialogController::UpdateElements()
{
    // Any step type other than big blind shows as small blinds, so exactly one of the two buttons
    // is checked.
    const bool smallBlinds = m_Settings.ucStepType != CSliderSettingsModel::ST_BigBlind;
    SetChecked(QStringLiteral("RB_StepBigBlinds"), !smallBlinds);
    SetChecked(QStringLiteral("RB_StepSmallBlinds"), smallBlinds);
}

void CSliderOptionsDialogController::ChangeTranslation()
{
    // The lists are built again as a whole, and the selections are put back from m_Settings, so a
    // new language does not lose the player's choices.
    const QStringList types = CSliderSettingsModel::GetInstance()->GetButtonTypes();
    for (int b = 0; b < ButtonCount; ++b) {
        // A stored code outside the list selects nothing.
        SetComboBoxEntries(QLatin1String(SliderTypeBoxes[b]), types, qint8(m_Settings.ucButtonType[b]));
        UpdateValues(quint8(b), m_Settings.cButtonValue[b]);
    }
}

void CSliderOptionsDialogController::UpdateValues(quint8 button, qint8 value)
{
    if (button >= ButtonCount)
        return;
    const QString box = QLatin1String(SliderValueBoxes[button]);
    // Depends on the button's type, so a new type must be in m_Settings before this method is
    // called.
    const QStringList values = CSliderSettingsModel::GetInstance()->GetButtonValues(m_Settings.ucButtonType[button]);
    // Stored before the check for an empty list, so a button whose type offers no values is
    // updated too.
    m_Settings.cButtonValue[button] = value;
    if (values.isEmpty()) {
        // A type without values has nothing to choose, so its box disappears instead of standing
        // empty.
        SetVisible(box, false);
        return;
    }
    // An index outside the list selects nothing and stays until the player picks.
    SetComboBoxEntries(box, values, value);
    // Brings the box back after an earlier type had hidden it.
    SetVisible(box, true);
}

void CSliderOptionsDialogController::slot_ComboBoxIndexChanged(QString identifier, int index)
{
    int b = SliderBoxIndex(SliderTypeBoxes, identifier);
    if (b >= 0) {
        // An index of -1, no selection, is stored as 255; ChangeTranslation casts it to qint8 and
        // gets -1 again.
        m_Settings.ucButtonType[b] = quint8(index);
        // A new type has a new list: the old value means nothing there.
        UpdateValues(quint8(b), -1);
        return;
    }
    // Only reached when the name is no type box; the value is the plain list index and needs no
    // refill.
    b = SliderBoxIndex(SliderValueBoxes, identifier);
    if (b >= 0) {
        m_Settings.cButtonValue[b] = qint8(index);
        return;
    }
    CUiController::slot_ComboBoxIndexChanged(identifier, index);
}

void CSliderOptionsDialogController::slot_RadioButtonToggled(QString identifier, bool checked)
{
    if (identifier == QLatin1String("RB_StepBigBlinds")) {
        // Switching reports one button going off and the other going on; only the one going on is
        // stored, so the order of the two reports does not matter.
        if (checked)
            m_Settings.ucStepType = CSliderSettingsModel::ST_BigBlind;
    } else if (identifier == QLatin1String("RB_StepSmallBlinds")) {
        if (checked)
            m_Settings.ucStepType = CSliderSettingsModel::ST_SmallBlind;
    } else {
        CUiController::slot_RadioButtonToggled(identifier, checked);
    }
}

void CSliderOptionsDialogController::Apply()
{
    // Until this call the model keeps its old settings, so dropping the controller drops the
    // edits.
    CSliderSettingsModel::GetInstance()->SetSettings(m_Settings);
}
