/*
 * Builds the action area's controls, fills them from engine records and reports the player's
 * clicks. A record enters through SetButtons, and Dispatch passes it to the setter for its area,
 * which stores types and amounts in m_ulTypes and m_ulAmounts, indexed by position minus one, next
 * to the labels. Slider, text field, presets and step buttons all meet in UpdateSliderValue, which
 * changes the entry of position 4. Clicks leave through signal_ActionButtonClicked with what is
 * stored at that moment. m_bUpdating marks the time a record is being applied, so that its amounts
 * do not count as the player's choice.
 */
#include "CActionButtons.h"

#include "ActionAreaRules.h"
#include "CButton.h"
#include "CCheckBox.h"
#include "CCustomScene.h"
#include "CSceneContainerItem.h"
#include "CSettings.h"
#include "CSliderSettingsModel.h"
#include "CTableCustomView.h"
#include "GlobalsMoney.h"
#include "TableElementHelpers.h"

#include <QLineEdit>
#include <QSlider>

using namespace GameDefines;

namespace {

const QString s_strPkrt = QStringLiteral("PKRT");
const QString s_strMoney = QStringLiteral("#money#");

// Positions count from 1, and the caller has to stay within 1 to 6, as the array is indexed
// without a check. AmountAt follows the same rule.
ActionButtonType TypeAt(const ActionButtonsStruct& b, int position)
{
    const ActionButtonType types[] = {b.type1, b.type2, b.type3, b.type4, b.type5, b.type6};
    return types[position - 1];
}

quint32 AmountAt(const ActionButtonsStruct& b, int position)
{
    const quint32 amounts[] = {b.value1, b.value2, b.value3, b.value4, b.value5, b.value6};
    return amounts[position - 1];
}

} // namespace

CActionButtons::CActionButtons(QObject* parent, CTableCustomView* view) : CTableElement(parent, view)
{
    for (int i = 0; i < 4; ++i)
        m_pActions[i] = MakeButton(QStringLiteral("actionbutton%1").arg(i + 1));
    for (int i = 0; i < 3; ++i)
        m_pPresets[i] = MakeButton(QStringLiteral("customsliderbutton%1").arg(i + 1));
    m_pTimeBank = MakeButton(QStringLiteral("timebank"));
    m_pTimeBank->SetTranslationKey(QStringLiteral("BUTTONS_TIMEBANK"), s_strPkrt);
    m_pMin = MakeButton(QStringLiteral("slidermin"));
    m_pMin->SetTranslationKey(QStringLiteral("MIN"), QStringLiteral("CORE"));
    m_pMax = MakeButton(QStringLiteral("slidermax"));
    m_pMax->SetTranslationKey(QStringLiteral("MAX"), QStringLiteral("CORE"));
    m_pMinus = MakeButton(QStringLiteral("sliderminus"));
    m_pPlus = MakeButton(QStringLiteral("sliderplus"));

    // The widget items own the slider and the field.
    m_pSlider = new QSlider(Qt::Horizontal);
    m_pSlider->setObjectName(QStringLiteral("SL_RaiseSlider"));
    m_SliderHolder.Init(view, QStringLiteral("widget.slider"));
    m_SliderHolder.SetWidget(m_pSlider);
    connect(m_pSlider.data(), &QSlider::valueChanged, this, &CActionButtons::slot_SliderValueChanged);
    m_pAmount = new QLineEdit;
    m_pAmount->setObjectName(QStringLiteral("LE_RaiseSliderValue"));
    m_AmountHolder.Init(view, QStringLiteral("widget.slidervalue"));
    m_AmountHolder.SetWidget(m_pAmount);
    connect(m_pAmount.data(), &QLineEdit::textChanged, this, &CActionButtons::slot_LineEditChanged);
    connect(m_pAmount.data(), &QLineEdit::returnPressed, this, &CActionButtons::slot_LineEditEnterPressed);

    // SetContainerVisible finds the scene through this item, so it is set up before the
    // SetFoldAnyBetVisible call that ends the constructor.
    m_SliderBackground.Init(view, QStringLiteral("actionarea.slider.background"));
    m_PreActionBackground.Init(view, QStringLiteral("actionarea.preaction.background"));
    for (int i = 0; i < 6; ++i)
        m_pPreActions[i] = MakeCheckBox(QStringLiteral("preaction%1").arg(i + 1));
    m_WaitForBBBackground.Init(view, QStringLiteral("actionarea.waitforbb.background"));
    m_pWaitForBB = MakeCheckBox(QStringLiteral("waitforbb"));
    m_pWaitForBB->SetTranslationKey(QStringLiteral("BUTTONS_WAITFORBB"), s_strPkrt);
    m_WaitForBBText.Init(view, QStringLiteral("actionarea.waitforbb.text"));
    m_WaitingListBackground.Init(view, QStringLiteral("actionarea.waitinglist.background"));
    m_WaitingListText.Init(view, QStringLiteral("actionarea.waitinglist.text"));
    m_WaitingListText.SetTranslationKey(QStringLiteral("PLACEONWAITINGLIST"), s_strPkrt);
    m_WaitingListText.setVisible(false);
    m_FoldAnyBetBackground.Init(view, QStringLiteral("actionarea.foldanybet.background"));
    m_pFoldAnyBet = MakeCheckBox(QStringLiteral("foldanybet"));
    m_pFoldAnyBet->SetTranslationKey(QStringLiteral("FOLDTOANYBET"), s_strPkrt);
    SetFoldAnyBetVisible(false);
}

CActionButtons::~CActionButtons()
{
    // An open warning must not answer into a gone element.
    if (m_pFreeCheckWarning)
        disconnect(m_pFreeCheckWarning, nullptr, this, nullptr);
}

// The buttons share one slot, which tells them apart by sender(), so a new button also needs a
// branch in slot_ButtonClicked.
CButton* CActionButtons::MakeButton(const QString& type)
{
    CButton* button = new CButton(this, GetView());
    button->SetButtonType(type);
    connect(button, &CButton::signal_Clicked, this, &CActionButtons::slot_ButtonClicked);
    return button;
}

CCheckBox* CActionButtons::MakeCheckBox(const QString& type)
{
    CCheckBox* box = new CCheckBox(this, GetView());
    box->SetCheckBoxType(type);
    connect(box, &CCheckBox::signal_Clicked, this, &CActionButtons::slot_CheckBoxClicked);
    return box;
}

// Action buttons and pre-action boxes are counted from 1, presets from 0. A number out of range
// gives null instead of reading past the array.
CButton* CActionButtons::ActionButton(int position) const
{
    return position >= 1 && position <= 4 ? m_pActions[position - 1].data() : nullptr;
}

CButton* CActionButtons::PresetButton(int index) const
{
    return index >= 0 && index < 3 ? m_pPresets[index].data() : nullptr;
}

CCheckBox* CActionButtons::PreActionBox(int box) const
{
    return box >= 1 && box <= 6 ? m_pPreActions[box - 1].data() : nullptr;
}

QString CActionButtons::Money(quint32 amount) const
{
    return Globals::MoneyToString(m_eMoneyType, amount, true);
}

// The blinds must be stored before this is called, which is why SetActionButtons takes them over
// before it sets up the slider.
quint32 CActionButtons::Step() const
{
    return CSliderSettingsModel::GetInstance()->GetStep(m_ulSmallBlind, m_ulBigBlind);
}

QWidget* CActionButtons::DialogParent() const
{
    CTableCustomView* view = GetView();
    return view ? qobject_cast<QWidget*>(view->parent()) : nullptr;
}

// Does nothing without a view, a scene or a container of that name, so a layout may leave a
// container out.
void CActionButtons::SetContainerVisible(const QString& name, bool visible)
{
    CTableCustomView* view = GetView();
    CCustomScene* scene = view ? m_SliderBackground.GetScene() : nullptr;
    if (!scene)
        return;
    if (CSceneContainerItem* container = scene->GetSceneContainerItem(name))
        container->setVisible(visible);
}

bool CActionButtons::IsContainerVisible(const QString& name) const
{
    CCustomScene* scene = m_SliderBackground.GetScene();
    CSceneContainerItem* container = scene ? scene->GetSceneContainerItem(name) : nullptr;
    return container && container->isVisible();
}

// Hiding takes the time bank and the slider along, but showing does not bring them back:
// SetActionButtons decides on both from the record before it calls this with true.
void CActionButtons::SetActionVisible(bool visible)
{
    SetContainerVisible(QStringLiteral("container.actionarea.action"), visible);
    SetContainerVisible(QStringLiteral("container.actionarea.action.left"), visible);
    SetContainerVisible(QStringLiteral("container.actionarea.action.right"), visible);
    if (!visible) {
        m_pTimeBank->SetVisible(false);
        SetActionSliderVisible(false);
    }
}

void CActionButtons::SetActionSliderVisible(bool visible)
{
    SetContainerVisible(QStringLiteral("container.actionarea.action.slider"), visible);
}

void CActionButtons::SetPreActionVisible(bool visible)
{
    SetContainerVisible(QStringLiteral("container.actionarea.preaction"), visible);
}

void CActionButtons::SetWaitForBBVisible(bool visible)
{
    SetContainerVisible(QStringLiteral("container.actionarea.waitforbb"), visible);
}

void CActionButtons::SetWaitingListVisible(bool visible)
{
    SetContainerVisible(QStringLiteral("container.actionarea.waitinglist"), visible);
}

void CActionButtons::SetFoldAnyBetVisible(bool visible)
{
    SetContainerVisible(QStringLiteral("container.actionarea.foldanybet"), visible);
}

void CActionButtons::SetButtons(ActionButtonsStruct buttons)
{
    // While this is set, UpdateSliderValue keeps the type and label of button 4, because the
    // amounts come from the record and not from the player.
    m_bUpdating = true;
    m_LastRecord = buttons;
    m_eArea = buttons.area;
    Dispatch(buttons);
    m_bUpdating = false;
}

// An area without a case changes nothing on screen. The fold-any-bet container is left alone in
// every case; after construction it is shown or hidden through FoldAnyBetChanged.
void CActionButtons::Dispatch(const ActionButtonsStruct& buttons)
{
    switch (buttons.area) {
    case AAT_NONE:
        SetActionVisible(false);
        SetWaitForBBVisible(false);
        SetPreActionVisible(false);
        SetWaitingListVisible(false);
        break;
    case AAT_ACTION:
        SetActionButtons(buttons);
        break;
    case AAT_WAIT_FOR_BB:
        SetWaitForBBButtons(buttons);
        break;
    case AAT_PRE_ACTION:
        SetPreActionButtons(buttons);
        break;
    default:
        break;
    }
}

void CActionButtons::UpdateItem()
{
    // Re-applied by its area, as SetButtons shows it, so a layout change
    // shows a pre-action or wait-for-big-blind record again instead of the
    // action row.
    m_bUpdating = true;
    Dispatch(m_LastRecord);
    m_bUpdating = false;
}

void CActionButtons::FoldAnyBetChanged(bool checked, bool visible)
{
    m_pFoldAnyBet->SetChecked(checked);
    SetFoldAnyBetVisible(visible);
}

void CActionButtons::SetActionButtons(const ActionButtonsStruct& buttons)
{
    SetWaitForBBVisible(false);
    SetPreActionVisible(false);
    for (int i = 0; i < 4; ++i)
        m_ulAmounts[i] = 0;
    m_strTypedText.clear();
    m_WaitingListText.setVisible(false);
    SetWaitingListVisible(false);

    // Money type, blinds, slider limits and card counts have to be stored before the loop and the
    // slider part, since Money(), Step() and UpdateSliderValue read them from the members and are
    // not given the record.
    m_bPostFlop = buttons.afterFirstRound;
    m_ulSmallBlind = buttons.smallBlind;
    m_ulBigBlind = buttons.bigBlind;
    // Keeps the engine's amount for position 4 for the presets, as m_ulAmounts[3] follows the
    // slider from here on.
    m_ulPresetReference = buttons.value4;
    m_ulSliderMin = buttons.sliderMin;
    m_ulSliderMax = buttons.sliderMax;
    m_eMoneyType = buttons.moneyType;
    m_ucNeededCards = buttons.neededSelectedCards;
    m_ucSelectedCards = buttons.selectedCards;

    for (int position = 1; position <= 4; ++position) {
        const ActionButtonType type = TypeAt(buttons, position);
        const quint32 amount = AmountAt(buttons, position);
        m_ulTypes[position - 1] = type;
        m_ulAmounts[position - 1] = amount;
        CButton* button = m_pActions[position - 1];
        ActionAreaRules::SButtonLabel label;
        if (!ActionAreaRules::ActionButtonLabel(position, type, buttons.limitType, &label)) {
            // Clearing the type matters beyond the hidden button: CheckForFreeCheck,
            // SetSelectedCardCount and UpdateSliderValue decide by the stored types.
            m_ulTypes[position - 1] = ABT_NONE;
            button->SetVisible(false);
            continue;
        }
        button->SetTranslationKey(label.strKey, s_strPkrt);
        if (label.bMoney)
            button->SetTranslationPlaceholder(s_strMoney, Money(amount));
        if (type == ABT_LEAVE_WAITINGLIST) {
            // The place in the list, a plain number.
            m_WaitingListText.SetPlaceholder(QStringLiteral("#place#"), QString::number(amount));
            m_WaitingListText.setVisible(true);
            SetWaitingListVisible(true);
        }
        button->SetVisible(true);
    }

    SetActionSliderVisible(buttons.sliderVisible);
    if (buttons.sliderVisible) {
        // setRange can push the slider's value into the new limits. Unblocked, that would arrive
        // in slot_SliderValueChanged as if the player had moved it.
        const QSignalBlocker blocker(m_pSlider);
        m_pSlider->setRange(ActionAreaRules::SliderPosition(m_ulSliderMin),
                            ActionAreaRules::SliderPosition(m_ulSliderMax));
        const int step = ActionAreaRules::SliderPosition(Step());
        m_pSlider->setSingleStep(step);
        m_pSlider->setPageStep(step);
    }
    if (buttons.sliderVisible) {
        // The loop has already put value4 into m_ulAmounts[3], so without force the early return
        // would leave the slider and the text field on the previous record's amount.
        UpdateSliderValue(buttons.value4, false, true);
        CSliderSettingsModel* presets = CSliderSettingsModel::GetInstance();
        for (quint8 i = 0; i < 3; ++i) {
            CButton* preset = m_pPresets[i];
            preset->SetTranslationText(presets->GetButtonText(i, m_bPostFlop));
            preset->SetEnabled(presets->IsButtonEnabled(i, m_bPostFlop, m_ulBigBlind, m_ulPresetReference,
                                                        m_ulAmounts[2], m_ulSliderMin, m_ulSliderMax));
            const bool shown = presets->IsButtonVisible(i, m_bPostFlop, m_ulBigBlind, m_ulPresetReference,
                                                        m_ulAmounts[2], m_ulSliderMin, m_ulSliderMax);
            preset->SetVisible(shown);
            qCDebug(lcTableScene) << "quick-bet button" << i + 1 << (m_bPostFlop ? "after" : "before") << "the flop:"
                                  << presets->GetButtonText(i, m_bPostFlop) << (shown ? "shown" : "hidden");
        }
    }

    if (buttons.timeBankSeconds != 0) {
        // Index 4 is position 5 for EmitPosition. Pre-action box 5 uses the same entry, which
        // works because showing the pre-action boxes hides the time bank.
        m_ulTypes[4] = ABT_TIMEBANK;
        m_ulAmounts[4] = buttons.timeBankSeconds;
        m_pTimeBank->SetTranslationPlaceholder(QStringLiteral("#s#"), QString::number(buttons.timeBankSeconds));
        m_pTimeBank->SetVisible(true);
    } else {
        m_pTimeBank->SetVisible(false);
    }

    SetSelectedCardCount(m_ucSelectedCards);
    SetActionVisible(true);
}

void CActionButtons::SetWaitForBBButtons(const ActionButtonsStruct& buttons)
{
    SetActionVisible(false);
    SetPreActionVisible(false);
    SetWaitingListVisible(false);
    if (buttons.type1 != ABT_WAIT_FOR_BB_OPTION)
        return;
    // value1 is a flag here, not an amount: anything but 0 ticks the box.
    const bool active = buttons.value1 != 0;
    m_pWaitForBB->SetChecked(active);
    SetWaitForBBText(active);
    SetWaitForBBVisible(true);
}

void CActionButtons::SetWaitForBBText(bool active)
{
    m_WaitForBBText.SetTranslationKey(active ? QStringLiteral("WAITFORBB_ACTIVATED")
                                             : QStringLiteral("WAITFORBB_DEACTIVATED"),
                                      QStringLiteral("CORE"));
}

void CActionButtons::SetPreActionButtons(const ActionButtonsStruct& buttons)
{
    SetWaitForBBVisible(false);
    SetActionVisible(false);
    SetWaitingListVisible(false);
    m_eMoneyType = buttons.moneyType;
    for (int box = 1; box <= 6; ++box) {
        const ActionButtonType type = TypeAt(buttons, box);
        const quint32 amount = AmountAt(buttons, box);
        m_ulTypes[box - 1] = type;
        m_ulAmounts[box - 1] = amount;
        CCheckBox* check = m_pPreActions[box - 1];
        ActionAreaRules::SButtonLabel label;
        if (!ActionAreaRules::PreActionLabel(box, type, &label)) {
            m_ulTypes[box - 1] = ABT_NONE;
            check->SetVisible(false);
            continue;
        }
        check->SetTranslationKey(label.strKey, s_strPkrt);
        if (label.bMoney)
            check->SetTranslationPlaceholder(s_strMoney, Money(amount));
        check->SetVisible(true);
    }
    // Only 0 to 6 name a box.
    m_ucSelectedPreAction = buttons.checkedIndex <= 6 ? quint8(buttons.checkedIndex) : 0;
    UpdatePreActionButtons();
    SetPreActionVisible(true);
}

void CActionButtons::UpdatePreActionButtons()
{
    // The number is compared with each box, so at most one ends up ticked: 3 ticks the third box
    // and clears the other five, 0 clears all six.
    for (int box = 1; box <= 6; ++box)
        m_pPreActions[box - 1]->SetChecked(m_ucSelectedPreAction == box);
}

void CActionButtons::SetSelectedCardCount(unsigned char count)
{
    CButton* third = m_pActions[2];
    third->SetEnabled(true);
    if (m_ucNeededCards == 0 || m_ucNeededCards == 255)
        return;
    m_ucSelectedCards = count;
    // Judged by the type now stored at position 3: with ABT_SHOW_CARDS and 2 cards needed, a count
    // of 1 disables the button and 2 enables it, while other types stay enabled.
    third->SetEnabled(ActionAreaRules::IsThirdButtonEnabled(ActionButtonType(m_ulTypes[2]), m_ucNeededCards, count));
}

// While a record stands, this is where the amount of position 4 changes. keepText is for amounts
// typed into the field, whose text must not be rewritten while the player is still typing. force
// refreshes the controls even when the amount is the one already stored.
void CActionButtons::UpdateSliderValue(unsigned int amount, bool keepText, bool force)
{
    if (amount == m_ulAmounts[3] && !force)
        return;
    amount = ActionAreaRules::ClampBetAmount(amount, m_ulSliderMin, m_ulSliderMax);
    // Say position 3 offers ABT_BET at 100 and position 4 ABT_BET_POT at 300. Moving to 150 makes
    // position 4 an ABT_BET of 150 with button 3's label. Going back to 300 leaves it ABT_BET, as
    // the two types are now equal and the pot offer returns only when a record is applied again.
    if (!m_bUpdating && amount != m_ulAmounts[3] && m_ulTypes[2] != m_ulTypes[3]) {
        // Moved away from the engine's offer: position 4 becomes the
        // position-3 action at the chosen amount.
        m_ulTypes[3] = m_ulTypes[2];
        m_pActions[3]->SetTranslationKey(m_pActions[2]->GetTranslationItem().GetTranslationKey(), s_strPkrt);
    }
    m_ulAmounts[3] = amount;
    {
        // For 3000000000 the slider can hold only 2147483647. Unblocked, its signal would bring
        // that lower number back through slot_SliderValueChanged and overwrite the amount just
        // stored.
        const QSignalBlocker blocker(m_pSlider);
        m_pSlider->setValue(ActionAreaRules::SliderPosition(amount));
    }
    const QString text = Money(amount);
    m_pActions[3]->SetTranslationPlaceholder(s_strMoney, text);
    if (!keepText) {
        // Set by hand because the blocked setText does not reach slot_LineEditChanged, and Enter
        // parses this member rather than the field.
        m_strTypedText = text;
        const QSignalBlocker blocker(m_pAmount);
        m_pAmount->setText(text);
    }
}

// True means the question is open and the fold has to wait; false tells slot_ButtonClicked to send
// it at once.
bool CActionButtons::CheckForFreeCheck()
{
    if (!ActionAreaRules::NeedsFreeCheckWarning(ActionButtonType(m_ulTypes[0]), ActionButtonType(m_ulTypes[1]),
                                                CSettings::GetInstance()->GetShowFreeCheckWarning()))
        return false;
    if (m_pFreeCheckWarning)
        return true; // already asking
    m_pFreeCheckWarning = CMessageBox::YesNo(nullptr, QStringLiteral("MENU_INFO"), QStringLiteral("CORE"),
                                             QStringLiteral("FREE_TO_CHECK"), s_strPkrt,
                                             Qt::AlignHCenter | Qt::AlignVCenter, DialogParent(), Qt::WindowModal);
    // If no box could be opened, the fold goes out unasked instead of being lost.
    if (!m_pFreeCheckWarning)
        return false;
    connect(m_pFreeCheckWarning.data(), &CMessageBox::signal_ButtonClicked, this,
            &CActionButtons::slot_FreeCheckWarningClicked);
    // A box closed without an answer counts as "no": the check goes out.
    connect(m_pFreeCheckWarning.data(), &QObject::destroyed, this, &CActionButtons::slot_FreeCheckWarningGone);
    return true;
}

void CActionButtons::slot_FreeCheckWarningClicked(CMessageBox::EButtonID buttonID)
{
    if (!m_pFreeCheckWarning)
        return;
    // Disconnecting first keeps the box's later destruction from reaching
    // slot_FreeCheckWarningGone, which would send a check on top of this answer.
    disconnect(m_pFreeCheckWarning.data(), nullptr, this, nullptr);
    m_pFreeCheckWarning.clear();
    // Yes confirms the fold at position 1; any other button sends the check at position 2.
    EmitPosition(buttonID == CMessageBox::BUTTON_YES ? 1 : 2);
}

void CActionButtons::slot_FreeCheckWarningGone()
{
    // Reached only when the box went without an answer.
    m_pFreeCheckWarning.clear();
    EmitPosition(2);
}

// Positions run from 1 to 5 here, 5 being the time bank. Type and amount are read at the moment of
// the call, so position 4 reports whatever UpdateSliderValue last left there.
void CActionButtons::EmitPosition(int position)
{
    emit signal_ActionButtonClicked(m_eArea, ActionButtonType(m_ulTypes[position - 1]), m_ulAmounts[position - 1]);
}

void CActionButtons::slot_ButtonClicked()
{
    QObject* source = sender();
    if (source == m_pActions[0]) {
        if (!CheckForFreeCheck())
            EmitPosition(1);
        return;
    }
    for (int i = 1; i < 4; ++i) {
        if (source == m_pActions[i]) {
            EmitPosition(i + 1);
            return;
        }
    }
    if (source == m_pTimeBank) {
        // A receiver of the signal may delete this element, so the guard is checked before the
        // button is touched again.
        QPointer<CActionButtons> self(this);
        EmitPosition(5);
        if (self)
            m_pTimeBank->SetVisible(false);
        return;
    }
    // A preset only sets the amount, clamped to the slider limits by UpdateSliderValue; nothing is
    // sent until button 4 is clicked.
    for (quint8 i = 0; i < 3; ++i) {
        if (source == m_pPresets[i]) {
            UpdateSliderValue(CSliderSettingsModel::GetInstance()->GetButtonValue(i, m_bPostFlop, m_ulBigBlind,
                                                                                   m_ulPresetReference, m_ulAmounts[2]),
                              false, false);
            return;
        }
    }
    // Both steps start from the slider's position and rely on the clamp in UpdateSliderValue: from
    // 60 with step 50 and minimum 20, StepDown gives 10 and the amount becomes 20.
    const quint32 current = ActionAreaRules::SliderAmount(m_pSlider->value());
    if (source == m_pMinus)
        UpdateSliderValue(ActionAreaRules::StepDown(current, Step(), m_ulSliderMin), false, false);
    else if (source == m_pPlus)
        UpdateSliderValue(ActionAreaRules::StepUp(current, Step()), false, false);
    else if (source == m_pMax)
        UpdateSliderValue(m_ulSliderMax, false, false);
    else if (source == m_pMin)
        UpdateSliderValue(m_ulSliderMin, false, false);
}

void CActionButtons::slot_CheckBoxClicked()
{
    QObject* source = sender();
    for (int box = 1; box <= 6; ++box) {
        if (source != m_pPreActions[box - 1])
            continue;
        // The box has already changed its state when the click arrives, so ticked here means newly
        // chosen.
        if (m_pPreActions[box - 1]->IsChecked()) {
            m_ucSelectedPreAction = quint8(box);
            UpdatePreActionButtons();
            emit signal_ActionButtonClicked(AAT_PRE_ACTION, ActionButtonType(m_ulTypes[box - 1]),
                                            m_ulAmounts[box - 1]);
        } else {
            m_ucSelectedPreAction = 0;
            UpdatePreActionButtons();
            emit signal_ActionButtonClicked(AAT_PRE_ACTION, ABT_PRE_NONE, 0);
        }
        return;
    }
    if (source == m_pWaitForBB) {
        // The text says what the box now says, not what it said before the
        // click; the room's answer confirms it.
        const bool checked = m_pWaitForBB->IsChecked();
        SetWaitForBBText(checked);
        // The amount carries the state, 1 for ticked and 0 for not, matching how
        // SetWaitForBBButtons reads value1.
        emit signal_ActionButtonClicked(AAT_WAIT_FOR_BB, ABT_WAIT_FOR_BB_OPTION, checked ? 1 : 0);
        return;
    }
    if (source == m_pFoldAnyBet)
        emit signal_FoldAnyBetClicked();
}

// The slider's signals are blocked around this class's own setRange and setValue calls, so this
// answers moves from elsewhere, such as dragging.
void CActionButtons::slot_SliderValueChanged()
{
    const quint32 value = ActionAreaRules::SliderAmount(m_pSlider->value());
    if (value != m_ulAmounts[3])
        UpdateSliderValue(value, false, false);
}

void CActionButtons::slot_LineEditChanged()
{
    // Kept even when it is no readable amount, because Enter judges the text the player sees.
    m_strTypedText = m_pAmount->text();
    QString text = m_strTypedText;
    unsigned int amount = 0;
    // Half-typed text that does not parse leaves the slider and button 4 on the last valid amount.
    if (!Globals::MoneyFromString(m_eMoneyType, text, &amount, nullptr, nullptr))
        return;
    if (amount != m_ulAmounts[3])
        UpdateSliderValue(amount, true, false);
}

void CActionButtons::slot_LineEditEnterPressed()
{
    QString text = m_strTypedText;
    unsigned int amount = 0;
    if (!Globals::MoneyFromString(m_eMoneyType, text, &amount, nullptr, nullptr))
        return;
    // Equal means the typed amount passed the clamp unchanged. With limits of 100 to 500, typing
    // 900 left 500 in m_ulAmounts[3] and 900 in the field, so the two differ and the player is
    // told the limits instead of betting 500 unawares.
    if (amount == m_ulAmounts[3]) {
        m_pActions[3]->Click();
        return;
    }
    CTranslationItem title;
    CTranslationItem message;
    message.SetTranslationKey(QStringLiteral("RAISESLIDER_PLEASEENTERNUMBERBETWEEN"), s_strPkrt);
    message.SetPlaceholder(QStringLiteral("#money1#"), Money(m_ulSliderMin));
    message.SetPlaceholder(QStringLiteral("#money2#"), Money(m_ulSliderMax));
    CMessageBox::OK(nullptr, title, message, Qt::AlignHCenter | Qt::AlignVCenter, DialogParent(), Qt::WindowModal);
}
