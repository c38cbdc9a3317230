#pragma once

#include "CSliderSettingsModel.h"
#include "CUiController.h"

#include <QPointer>

class CSliderOptionsDialogViewController;

// The bet slider's six quick-bet buttons (a type and a value each) and its
// step, as a working copy of the model's record until Apply.
class CSliderOptionsDialogController : public CUiController
{
    Q_OBJECT

public:
    static constexpr int ButtonCount = 6;

    explicit CSliderOptionsDialogController(QObject* parent);
    ~CSliderOptionsDialogController() override;

    void Apply();
    // Sets a button's value index and redraws its value box.
    void UpdateValues(quint8 button, qint8 value);
    CSliderSettingsModel::SliderSettings GetWorkingCopy() const { return m_Settings; }

protected slots:
    void UpdateElements() override;
    void ChangeTranslation() override;

public slots:
    void slot_RadioButtonToggled(QString identifier, bool checked) override;
    void slot_ComboBoxIndexChanged(QString identifier, int index) override;

private:
    void Init();

    QPointer<CSliderOptionsDialogViewController> m_pView;
    CSliderSettingsModel::SliderSettings m_Settings;
};
