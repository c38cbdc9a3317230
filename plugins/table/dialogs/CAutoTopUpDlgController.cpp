/*
 * Edits the auto top-up rules in a working copy that reaches the shared model only when Apply is
 * pressed. Loading turns the model's lower limits of 1 to 10 into combo box rows, and saving turns
 * the rows back into limits. The update methods push the copy to the widgets, and a widget that is
 * set may report back through the slots, which write into the same copy; the updates therefore
 * work from values read beforehand. A change signal from the model reloads the copy and shows it
 * again.
 */
#include "CAutoTopUpDlgController.h"

#include "CAutoTopUpDlgViewController.h"
#include "CTranslationItem.h"

namespace {
using Rules = CAutoTopUpModel::SAutoTopUp;

// Rows count from 0 and lower limits from 1, so a limit of 3 gives row 2 (30 %). A limit of 0 or
// one above 10 gives row 7, so the box has a row to show even while "out of chips" is chosen.
int PercentIndex(qint32 lowerLimit)
{
    return lowerLimit >= 1 && lowerLimit <= CAutoTopUpDlgController::PercentRows
               ? lowerLimit - 1
               : CAutoTopUpDlgController::DefaultPercentIndex;
}

// The index back as a lower limit; an index outside the rows means out of chips.
qint32 LowerLimit(int index)
{
    return index >= 0 && index < CAutoTopUpDlgController::PercentRows ? index + 1 : 0;
}
} // namespace

// UpdateElements comes last: it needs the view that Init sets and the copy that LoadAutoTopUp
// fills.
CAutoTopUpDlgController::CAutoTopUpDlgController(QObject* parent) : CUiController(parent)
{
    m_pView = new CAutoTopUpDlgViewController(this);
    Init();
    LoadAutoTopUp();
    connect(CAutoTopUpModel::GetInstance(), &CAutoTopUpModel::signal_AutoTopUpChanged, this,
            &CAutoTopUpDlgController::slot_AutoTopUpChanged);
    UpdateElements();
}

CAutoTopUpDlgController::~CAutoTopUpDlgController() = default;

CAutoTopUpDlgViewController* CAutoTopUpDlgController::GetAutoTopUpView() const
{
    return m_pView;
}

void CAutoTopUpDlgController::Init()
{
    if (!m_pView)
        return;
    m_pView->Init();
    SetView(m_pView);
    SetWindowTitleKey(QStringLiteral("AUTOTOPUP_DLG"), QStringLiteral("AUTOTOPUP"));
    static const struct
    {
        const char* widget;
        const char* key;
        const char* area;
    } Texts[] = {
        {"PB_Apply", "APPLY_BTN", "CORE"},
        {"PB_Cancel", "CANCEL", "CORE"},
        {"CB_SaveSettings", "SAVE_AUTOTOPUP", "AUTOTOPUP"},
        {"CB_ShowNotification", "AUTOTOPUP_NOTIFICATION", "AUTOTOPUP"},
        {"GB_FL_AutoTopUp", "AUTOTOPUP_FIXED", "AUTOTOPUP"},
        {"LB_FL_AddChipsTo", "AUTOTOPUP_ADDTO", "AUTOTOPUP"},
        {"RB_FL_InitBuyin", "AUTOTOPUP_INITIAL_BUYIN", "AUTOTOPUP"},
        {"RB_FL_OutOfChips", "AUTOTOPUP_OUTOFCHIPS", "AUTOTOPUP"},
        {"RB_FL_TableMin", "AUTOTOPUP_TABLEMIN", "AUTOTOPUP"},
        {"LB_FL_BigBets", "AUTOTOPUP_BIGBETS", "AUTOTOPUP"},
        {"GB_PLNL_AutoTopUp", "AUTOTOPUP_OTHERS", "AUTOTOPUP"},
        {"LB_PLNL_BigBlinds", "AUTOTOPUP_BIGBLINDS", "AUTOTOPUP"},
        {"LB_PLNL_AddChipsTo", "AUTOTOPUP_ADDTO", "AUTOTOPUP"},
        {"RB_PLNL_InitBuyin", "AUTOTOPUP_INITIAL_BUYIN", "AUTOTOPUP"},
        {"RB_PLNL_OutOfChips", "AUTOTOPUP_OUTOFCHIPS", "AUTOTOPUP"},
        {"RB_PLNL_TableMax", "AUTOTOPUP_TABLEMAX", "AUTOTOPUP"},
        {"RB_PLNL_TableMin", "AUTOTOPUP_TABLEMIN", "AUTOTOPUP"},
    };
    for (const auto& text : Texts)
        SetTranslationKey(QLatin1String(text.widget), QLatin1String(text.key), QLatin1String(text.area));
    // These four buttons get an empty text because their wording stands elsewhere: in the combo
    // box rows for the percentages, in LB_FL_BigBets and LB_PLNL_BigBlinds for the multiples.
    for (const char* name : {"RB_FL_Percent", "RB_FL_BigBets", "RB_PLNL_Percent", "RB_PLNL_BigBlinds"})
        SetTranslationText(QLatin1String(name), QString());
}

// Also run on each change signal of the model, so it replaces whatever the player has edited but
// not yet applied.
void CAutoTopUpDlgController::LoadAutoTopUp()
{
    const CAutoTopUpModel* pModel = CAutoTopUpModel::GetInstance();
    m_AutoTopUp = pModel->GetAutoTopUp();
    m_iFixedLimitPercent = PercentIndex(m_AutoTopUp.FixedLimit.iLowerLimitStep);
    m_iOtherLimitsPercent = PercentIndex(m_AutoTopUp.OtherLimits.iLowerLimitStep);
    m_bSaved = pModel->IsSaved();
}

// The radio buttons leave 1 as a mere marker for "a percentage", so the row decides: marker 1 with
// row 4 saves 5 (50 %). A limit of 0 stays 0 whatever the row, and row -1, no selection, saves 0
// as well.
void CAutoTopUpDlgController::SaveAutoTopUp()
{
    // Until now a lower limit only said "percentage or not"; the rows say which.
    if (m_AutoTopUp.FixedLimit.iLowerLimitStep != 0)
        m_AutoTopUp.FixedLimit.iLowerLimitStep = LowerLimit(m_iFixedLimitPercent);
    if (m_AutoTopUp.OtherLimits.iLowerLimitStep != 0)
        m_AutoTopUp.OtherLimits.iLowerLimitStep = LowerLimit(m_iOtherLimitsPercent);
    CAutoTopUpModel::GetInstance()->SetAutoTopUp(m_AutoTopUp, m_bSaved);
}

void CAutoTopUpDlgController::UpdateElements()
{
    UpdateCheckBoxes();
    UpdateRadioButtons();
    UpdateComboBoxes();
    UpdateLineEdits();
}

// The combo box rows are finished texts with the percentage filled in, not translation keys, so a
// new language needs them built again.
void CAutoTopUpDlgController::ChangeTranslation()
{
    UpdateComboBoxes();
}

void CAutoTopUpDlgController::UpdateCheckBoxes()
{
    // Read first: each one set comes back through the slots and may change the copy.
    const Rules rules = m_AutoTopUp;
    const bool saved = m_bSaved;
    SetChecked(QStringLiteral("CB_SaveSettings"), saved);
    SetChecked(QStringLiteral("CB_ShowNotification"), rules.bShowNotification);
    SetChecked(QStringLiteral("GB_FL_AutoTopUp"), rules.FixedLimit.bEnabled);
    SetChecked(QStringLiteral("GB_PLNL_AutoTopUp"), rules.OtherLimits.bEnabled);
}

void CAutoTopUpDlgController::UpdateRadioButtons()
{
    const Rules rules = m_AutoTopUp;
    // Only the chosen button is set; its exclusive group clears the others. Toggling a percent
    // button puts the marker 1 into the working copy, over a stored 5 for example, but row 4, kept
    // since loading, brings the 5 back on saving.
    SetChecked(rules.FixedLimit.iLowerLimitStep != 0 ? QStringLiteral("RB_FL_Percent") : QStringLiteral("RB_FL_OutOfChips"),
               true);
    SetChecked(rules.OtherLimits.iLowerLimitStep != 0 ? QStringLiteral("RB_PLNL_Percent")
                                                      : QStringLiteral("RB_PLNL_OutOfChips"),
               true);
    // Fixed limit offers no table maximum: mode 3 shows as the minimum and
    // stays 3 until the player picks another.
    static const char* const FixedTargets[] = {"RB_FL_TableMin", "RB_FL_InitBuyin", "RB_FL_BigBets", "RB_FL_TableMin"};
    static const char* const OtherTargets[] = {"RB_PLNL_TableMin", "RB_PLNL_InitBuyin", "RB_PLNL_BigBlinds",
                                               "RB_PLNL_TableMax"};
    const qint32 fixedTarget = rules.FixedLimit.iTarget;
    const qint32 otherTarget = rules.OtherLimits.iTarget;
    // A target outside 0 to 3 would index past the tables; it selects no button and stays as
    // stored.
    if (fixedTarget >= 0 && fixedTarget <= 3)
        SetChecked(QLatin1String(FixedTargets[fixedTarget]), true);
    if (otherTarget >= 0 && otherTarget <= 3)
        SetChecked(QLatin1String(OtherTargets[otherTarget]), true);
}

void CAutoTopUpDlgController::UpdateComboBoxes()
{
    CTranslationItem item;
    item.SetTranslationKey(QStringLiteral("AUTOTOPUP_IF_I_FALL_UNDER"), QStringLiteral("AUTOTOPUP"));
    QList<QString> entries;
    // Ten steps, one for each of PercentRows: row 0 is 10 % and row 9 is 100 %. A different step
    // or range needs PercentIndex and LowerLimit changed with it.
    for (int percent = 10; percent <= 100; percent += 10) {
        item.SetPlaceholder(QStringLiteral("#percent#"), percent);
        entries << item.GetTranslatedText();
    }
    // Read before either box is filled: an index change reported during the filling lands in
    // slot_ComboBoxIndexChanged and would overwrite the row still to be shown.
    const int fixed = m_iFixedLimitPercent;
    const int other = m_iOtherLimitsPercent;
    SetComboBoxEntries(QStringLiteral("CO_FL_Percent"), entries, fixed);
    SetComboBoxEntries(QStringLiteral("CO_PLNL_Percent"), entries, other);
}

void CAutoTopUpDlgController::UpdateLineEdits()
{
    const Rules rules = m_AutoTopUp;
    SetSimpleText(QStringLiteral("LE_FL_BigBets"), QString::number(quint32(rules.FixedLimit.iMultiplier)));
    SetSimpleText(QStringLiteral("LE_PLNL_BigBlinds"), QString::number(quint32(rules.OtherLimits.iMultiplier)));
}

void CAutoTopUpDlgController::slot_GroupBoxToggled(QString identifier, bool on)
{
    if (identifier == QLatin1String("GB_FL_AutoTopUp"))
        m_AutoTopUp.FixedLimit.bEnabled = on;
    else if (identifier == QLatin1String("GB_PLNL_AutoTopUp"))
        m_AutoTopUp.OtherLimits.bEnabled = on;
    else
        CUiController::slot_GroupBoxToggled(identifier, on);
}

void CAutoTopUpDlgController::slot_RadioButtonToggled(QString identifier, bool checked)
{
    // Each exclusive group reports the button it left too.
    if (!checked)
        return;
    static const struct
    {
        const char* name;
        bool fixed;
        bool lower; // the lower limit, else the target
        // For a lower limit, 0 is out of chips and 1 is a percentage of any size; for a target it
        // is the mode, numbered like the tables in UpdateRadioButtons.
        qint32 value;
    } Buttons[] = {
        {"RB_FL_OutOfChips", true, true, 0},     {"RB_PLNL_OutOfChips", false, true, 0},
        {"RB_FL_Percent", true, true, 1},        {"RB_PLNL_Percent", false, true, 1},
        {"RB_FL_InitBuyin", true, false, 1},     {"RB_PLNL_InitBuyin", false, false, 1},
        {"RB_FL_TableMin", true, false, 0},      {"RB_PLNL_TableMin", false, false, 0},
        {"RB_FL_BigBets", true, false, 2},       {"RB_PLNL_BigBlinds", false, false, 2},
        {"RB_PLNL_TableMax", false, false, 3},
    };
    for (const auto& button : Buttons) {
        if (identifier != QLatin1String(button.name))
            continue;
        // A reference, so the assignments below change the working copy itself. A stored
        // fixed-limit target of 3 becomes 0 only by way of another button: the initial buy-in sets
        // 1, and the table minimum then sets 0.
        CAutoTopUpModel::SGroup& group = button.fixed ? m_AutoTopUp.FixedLimit : m_AutoTopUp.OtherLimits;
        // A stored table maximum for fixed limit shows as the minimum; showing
        // it must not change it.
        if (button.lower)
            group.iLowerLimitStep = button.value;
        else if (!(button.fixed && button.value == 0 && group.iTarget == CAutoTopUpModel::T_TableMaximum))
            group.iTarget = button.value;
        return;
    }
    CUiController::slot_RadioButtonToggled(identifier, checked);
}

// Choosing a row leaves the lower limit alone. The radio button says whether the row counts at
// all, and SaveAutoTopUp brings the two together.
void CAutoTopUpDlgController::slot_ComboBoxIndexChanged(QString identifier, int index)
{
    if (identifier == QLatin1String("CO_FL_Percent"))
        m_iFixedLimitPercent = index;
    else if (identifier == QLatin1String("CO_PLNL_Percent"))
        m_iOtherLimitsPercent = index;
    else
        CUiController::slot_ComboBoxIndexChanged(identifier, index);
}

void CAutoTopUpDlgController::slot_LineEditChanged(QString identifier, QString text)
{
    // An empty field or no number counts as one.
    const auto multiplier = [&text] {
        // toInt gives 0 for text it cannot read and for a number too large for an int, so these
        // count as 1 just like a typed 0. The field itself keeps what was typed.
        const int value = text.toInt();
        return value == 0 ? 1 : value;
    };
    if (identifier == QLatin1String("LE_FL_BigBets"))
        m_AutoTopUp.FixedLimit.iMultiplier = multiplier();
    else if (identifier == QLatin1String("LE_PLNL_BigBlinds"))
        m_AutoTopUp.OtherLimits.iMultiplier = multiplier();
    else
        CUiController::slot_LineEditChanged(identifier, text);
}

void CAutoTopUpDlgController::slot_CheckBoxChangedState(QString identifier, int state)
{
    // A partially checked box counts as on.
    const bool on = state != Qt::Unchecked;
    if (identifier == QLatin1String("CB_SaveSettings"))
        m_bSaved = on;
    else if (identifier == QLatin1String("CB_ShowNotification"))
        m_AutoTopUp.bShowNotification = on;
    else
        CUiController::slot_CheckBoxChangedState(identifier, state);
}

void CAutoTopUpDlgController::slot_PushButtonClicked(QString identifier)
{
    if (identifier == QLatin1String("PB_Apply"))
        SaveAutoTopUp();
    else if (identifier != QLatin1String("PB_Cancel"))
        CUiController::slot_PushButtonClicked(identifier);
    // Cancel simply drops the working copy along with the dialog. deleteLater waits for the event
    // loop, so this slot and the click that led here can finish first.
    deleteLater();
}

void CAutoTopUpDlgController::slot_AutoTopUpChanged()
{
    LoadAutoTopUp();
    UpdateElements();
}
