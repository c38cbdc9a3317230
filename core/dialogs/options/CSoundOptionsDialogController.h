#pragma once

#include "CUiController.h"

#include <QPointer>

class CSoundOptionsDialogViewController;

// The values of the sound options page. Edits stay here until Apply writes
// them to the settings, which the sound manager reads when it plays.
class CSoundOptionsDialogController : public CUiController
{
    Q_OBJECT

public:
    explicit CSoundOptionsDialogController(QObject* parent = nullptr);
    ~CSoundOptionsDialogController() override;

    bool Apply();

    unsigned char GetVolume() const { return m_ucVolume; }
    bool GetSoundsEnabled() const { return m_bSoundsEnabled; }

    // The sample played by PB_Sample.
    static QString SamplePath();

protected slots:
    void UpdateElements() override;
    void ChangeTranslation() override;

public slots:
    void slot_PushButtonClicked(QString identifier) override;
    void slot_CheckBoxChangedState(QString identifier, int state) override;
    void slot_SliderValueChanged(QString identifier, quint32 value) override;
    void slot_SettingsChanged();

private:
    void Init();
    void LoadSettings();
    bool SaveSettings();
    void CheckSubOptions();

    QPointer<CSoundOptionsDialogViewController> m_pSoundView;
    bool m_bSoundsEnabled = true;
    bool m_bDealerSpeech = true;
    bool m_bSoundEffects = true;
    bool m_bAlertSounds = true;
    bool m_bWinningSounds = false;
    unsigned char m_ucVolume = 70;
};
