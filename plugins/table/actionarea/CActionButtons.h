/*
 * Holds the state and child items of the action area and declares how records flow through them. A
 * record arrives through SetButtons, and its kind of area, its six types and amounts and its
 * slider limits have members here, so later calls and slots can work from stored values rather
 * than ask the sender again. The player's choice leaves through the two signals. Child controls
 * are watched through QPointer, while backgrounds, texts and holders are plain members that live
 * exactly as long as this object.
 */
#pragma once

#include "CCheckBox.h"
#include "CMessageBox.h"
#include "CScenePixmapItem.h"
#include "CSceneTextItem.h"
#include "CSceneWidgetItem.h"
#include "CTableCustomView.h"
#include "CTableElement.h"
#include "GameDefines.h"

#include <QLineEdit>
#include <QPointer>
#include <QSlider>
#include <QString>

class CButton;

// The seated player's action area: four action buttons, the time bank, the
// bet slider with its amount field and presets, the wait-for-big-blind box,
// the waiting-list panel, fold to any bet and the six pre-action boxes. It
// shows what the engine's records offer and reports the player's choice.
class CActionButtons : public CTableElement
{
    Q_OBJECT

public:
    // Sizes the type and amount arrays. The six pre-action boxes need all the places; the four
    // action buttons need fewer.
    static constexpr int Positions = 6;

    CActionButtons(QObject* parent, CTableCustomView* view);
    ~CActionButtons() override;

    // Takes its own copy of the record, so the argument keeps its values even if m_LastRecord is
    // overwritten while it is being shown.
    void SetButtons(GameDefines::ActionButtonsStruct buttons);
    void FoldAnyBetChanged(bool checked, bool visible);
    void SetSelectedCardCount(unsigned char count);
    // Shows the last record again after the layout changed.
    void UpdateItem() override;

    void SetActionButtons(const GameDefines::ActionButtonsStruct& buttons);
    void SetWaitForBBButtons(const GameDefines::ActionButtonsStruct& buttons);
    void SetPreActionButtons(const GameDefines::ActionButtonsStruct& buttons);

    void SetActionVisible(bool visible);
    void SetActionSliderVisible(bool visible);
    void SetPreActionVisible(bool visible);
    void SetWaitForBBVisible(bool visible);
    void SetWaitingListVisible(bool visible);
    void SetFoldAnyBetVisible(bool visible);

    // The two flags stand side by side and are both bool, so swapping them at a call still
    // compiles. The amount is unsigned and can't carry a negative value.
    void UpdateSliderValue(unsigned int amount, bool keepText, bool force);
    bool CheckForFreeCheck();
    void UpdatePreActionButtons();

    // For the owner's tests and tools.
    CButton* ActionButton(int position) const; // 1 to 4
    CButton* PresetButton(int index) const;    // 0 to 2
    // The pointer is only lent. It is null when the button doesn't exist or has been deleted, so
    // callers have to test it.
    CButton* TimeBankButton() const { return m_pTimeBank; }
    CButton* MinButton() const { return m_pMin; }
    CButton* MaxButton() const { return m_pMax; }
    CButton* MinusButton() const { return m_pMinus; }
    CButton* PlusButton() const { return m_pPlus; }
    CCheckBox* PreActionBox(int box) const; // 1 to 6
    CCheckBox* WaitForBBBox() const { return m_pWaitForBB; }
    CCheckBox* FoldAnyBetBox() const { return m_pFoldAnyBet; }
    QSlider* Slider() const { return m_pSlider; }
    QLineEdit* AmountField() const { return m_pAmount; }
    CSceneTextItem& WaitForBBText() { return m_WaitForBBText; }
    CSceneTextItem& WaitingListText() { return m_WaitingListText; }
    bool IsContainerVisible(const QString& name) const;
    // Positions count from 1 and the array from 0: position 1 reads m_ulTypes[0] and position 6
    // reads m_ulTypes[5]. Nothing checks the range, so the caller must stay within 1 to 6;
    // ButtonAmount has the same rule.
    quint32 ButtonType(int position) const { return m_ulTypes[position - 1]; }
    quint32 ButtonAmount(int position) const { return m_ulAmounts[position - 1]; }
    QString TypedText() const { return m_strTypedText; }
    quint8 SelectedPreAction() const { return m_ucSelectedPreAction; }
    CMessageBox* PendingWarning() const { return m_pFreeCheckWarning; }

signals:
    void signal_ActionButtonClicked(GameDefines::ActionAreaType areaType, GameDefines::ActionButtonType buttonType,
                                    quint32 value);
    void signal_FoldAnyBetClicked();

private slots:
    void slot_ButtonClicked();
    void slot_CheckBoxClicked();
    void slot_SliderValueChanged();
    void slot_LineEditChanged();
    void slot_LineEditEnterPressed();
    void slot_FreeCheckWarningClicked(CMessageBox::EButtonID buttonID);
    void slot_FreeCheckWarningGone();

private:
    // The line under the box: what waiting for the big blind does, or not.
    void SetWaitForBBText(bool active);
    CButton* MakeButton(const QString& type);
    CCheckBox* MakeCheckBox(const QString& type);
    void SetContainerVisible(const QString& name, bool visible);
    // Shows a record by its area, as the engine's records are shown.
    void Dispatch(const GameDefines::ActionButtonsStruct& buttons);
    void EmitPosition(int position);
    QString Money(quint32 amount) const;
    quint32 Step() const;
    QWidget* DialogParent() const;

    // A QPointer doesn't own its control. It turns null when the control is deleted elsewhere, for
    // instance by its parent, so test it before each use.
    QPointer<CButton> m_pActions[4];
    QPointer<CButton> m_pPresets[3];
    QPointer<CButton> m_pTimeBank;
    QPointer<CButton> m_pMin;
    QPointer<CButton> m_pMax;
    QPointer<CButton> m_pMinus;
    QPointer<CButton> m_pPlus;
    CScenePixmapItem m_SliderBackground;
    QPointer<QSlider> m_pSlider;
    CSceneWidgetItem m_SliderHolder;
    QPointer<QLineEdit> m_pAmount;
    CSceneWidgetItem m_AmountHolder;
    CScenePixmapItem m_PreActionBackground;
    QPointer<CCheckBox> m_pPreActions[6];
    CScenePixmapItem m_WaitForBBBackground;
    QPointer<CCheckBox> m_pWaitForBB;
    CSceneTextItem m_WaitForBBText;
    CScenePixmapItem m_WaitingListBackground;
    CSceneTextItem m_WaitingListText;
    // A full copy, so the area can be shown again after a layout change without the sender's
    // record still existing.
    GameDefines::ActionButtonsStruct m_LastRecord;
    GameDefines::ActionAreaType m_eArea = GameDefines::AAT_NONE;
    CScenePixmapItem m_FoldAnyBetBackground;
    QPointer<CCheckBox> m_pFoldAnyBet;
    // Both arrays start as zeros, so reading a position before the first record gives 0 and not a
    // random value.
    quint32 m_ulTypes[Positions] = {};
    quint32 m_ulAmounts[Positions] = {};
    bool m_bPostFlop = false;
    quint32 m_ulSmallBlind = 0;
    quint32 m_ulBigBlind = 0;
    quint32 m_ulPresetReference = 0;
    quint32 m_ulSliderMin = 0;
    quint32 m_ulSliderMax = 0;
    GlobalDefines::MoneyType m_eMoneyType = GlobalDefines::MONEYTYPE_UNKNOWN;
    QString m_strTypedText;
    // Starts at 0, which is no box number, since the boxes count from 1 to 6.
    quint8 m_ucSelectedPreAction = 0;
    quint8 m_ucNeededCards = 0;
    quint8 m_ucSelectedCards = 0;
    bool m_bUpdating = false;
    QPointer<CMessageBox> m_pFreeCheckWarning;
};
