#pragma once

#include "CAutoTopUpModel.h"
#include "CUiController.h"

#include <QPointer>
#include <QString>

class CAutoTopUpDlgViewController;

// Where the player sets the auto top-up rules: a working copy of the model's
// rules, handed to the model on Apply. Sends nothing to the server; the
// table windows follow the model's change signal.
class CAutoTopUpDlgController : public CUiController
{
    Q_OBJECT

public:
    // The combo boxes' rows: 10 % to 100 % of the buy-in.
    static constexpr int PercentRows = 10;
    // The row shown for a lower limit outside 1 to 10 (80 %).
    static constexpr int DefaultPercentIndex = 7;

    explicit CAutoTopUpDlgController(QObject* parent = nullptr);
    ~CAutoTopUpDlgController() override;

    void LoadAutoTopUp();
    void SaveAutoTopUp();

    const CAutoTopUpModel::SAutoTopUp& GetWorkingCopy() const { return m_AutoTopUp; }
    bool IsSaved() const { return m_bSaved; }
    int GetFixedLimitPercentIndex() const { return m_iFixedLimitPercent; }
    int GetOtherLimitsPercentIndex() const { return m_iOtherLimitsPercent; }
    CAutoTopUpDlgViewController* GetAutoTopUpView() const;

protected slots:
    void UpdateElements() override;
    void ChangeTranslation() override;

public slots:
    void slot_PushButtonClicked(QString identifier) override;
    void slot_RadioButtonToggled(QString identifier, bool checked) override;
    void slot_LineEditChanged(QString identifier, QString text) override;
    void slot_CheckBoxChangedState(QString identifier, int state) override;
    void slot_ComboBoxIndexChanged(QString identifier, int index) override;
    void slot_GroupBoxToggled(QString identifier, bool on) override;
    void slot_AutoTopUpChanged();

private:
    void Init();
    void UpdateCheckBoxes();
    void UpdateRadioButtons();
    void UpdateComboBoxes();
    void UpdateLineEdits();

    QPointer<CAutoTopUpDlgViewController> m_pView;
    bool m_bSaved = false;
    int m_iFixedLimitPercent = -1;
    int m_iOtherLimitsPercent = -1;
    CAutoTopUpModel::SAutoTopUp m_AutoTopUp;
};
