/*
 * Keeps a working copy of the six sound settings while the sound page is open. LoadSettings fills
 * the copy, UpdateElements shows it, the check box and slider slots change it, and SaveSettings
 * writes it back on Apply. Changes made to the settings elsewhere come in through
 * slot_SettingsChanged, which reloads the copy and shows it again. The controller names itself as
 * sender when it saves, so that it can tell its own changes from those of others.
 */
#include "CSoundOptionsDialogController.h"

#include "CConfig.h"
#include "CSettings.h"
#include "CSoundManager.h"
#include "CSoundOptionsDialogViewController.h"
#include "Pathes.h"

#include <QPair>

namespace {
const QString SoundArea = QStringLiteral("CORE");
constexpr int VolumeMax = 100;

// A stored volume outside 0 to 100 is held at the nearest bound, never
// wrapped into a byte (300 must not become 44).
unsigned char Volume(qint64 value)
{
    // The qint64 parameter holds the slider's whole quint32 range, so even 4294967295 compares as
    // a large number and becomes 100, while -5 becomes 0.
    return static_cast<unsigned char>(qBound<qint64>(0, value, VolumeMax));
}

// Widget and translation key.
const QPair<const char*, const char*> SoundTexts[] = {
    {"CB_SoundsEnabled", "OPTIONS_GAME_SOUNDSENABLED"},
    {"CB_SoundEffects", "OPTIONS_SOUNDEFFECTS"},
    {"CB_DealerSpeech", "OPTIONS_SOUNDDEALER"},
    {"CB_AlertSounds", "OPTIONS_SOUNDALERT"},
    {"CB_WinningSounds", "OPTIONS_SOUNDWINNING"},
    {"LB_Volume", "MENU_VOLUME"},
    {"PB_Sample", "OPTIONS_SOUNDSAMPLE"},
};

// The four kinds of sound below the main switch.
const char* const SubOptions[] = {"CB_SoundEffects", "CB_DealerSpeech", "CB_AlertSounds", "CB_WinningSounds"};
} // namespace

CSoundOptionsDialogController::CSoundOptionsDialogController(QObject* parent) : CUiController(parent)
{
    m_pSoundView = new CSoundOptionsDialogViewController(this);
    // Must come before UpdateElements, which needs the view in place and the values loaded;
    // otherwise the page would show the member defaults.
    Init();
    CSettings* pSettings = CSettings::GetInstance();
    using S = CSettings;
    using C = CSoundOptionsDialogController;
    // One slot serves all six signals, since it rereads every setting and not just the changed
    // one. Qt drops the connections when this controller is deleted.
    connect(pSettings, &S::signal_WinningSoundsChanged, this, &C::slot_SettingsChanged);
    connect(pSettings, &S::signal_AlertSoundsChanged, this, &C::slot_SettingsChanged);
    connect(pSettings, &S::signal_DealerSpeechChanged, this, &C::slot_SettingsChanged);
    connect(pSettings, &S::signal_SoundEffectsChanged, this, &C::slot_SettingsChanged);
    connect(pSettings, &S::signal_VolumeChanged, this, &C::slot_SettingsChanged);
    connect(pSettings, &S::signal_SoundsEnabledChanged, this, &C::slot_SettingsChanged);
    UpdateElements();
}

CSoundOptionsDialogController::~CSoundOptionsDialogController() = default;

QString CSoundOptionsDialogController::SamplePath()
{
    return Pathes::ToCommonRes(QStringLiteral("res/sounds/warningbeep.mp3"), false);
}

void CSoundOptionsDialogController::Init()
{
    m_pSoundView->Init();
    SetView(m_pSoundView);
    LoadSettings();
    for (const auto& text : SoundTexts)
        SetTranslationKey(QLatin1String(text.first), QLatin1String(text.second), SoundArea);
}

void CSoundOptionsDialogController::LoadSettings()
{
    CSettings* pSettings = CSettings::GetInstance();
    m_bSoundsEnabled = pSettings->GetSoundsEnabled();
    m_ucVolume = Volume(pSettings->GetVolume());
    m_bAlertSounds = pSettings->GetAlertSounds();
    m_bDealerSpeech = pSettings->GetDealerSpeech();
    m_bSoundEffects = pSettings->GetSoundEffects();
    m_bWinningSounds = pSettings->GetWinningSounds();
}

bool CSoundOptionsDialogController::SaveSettings()
{
    CSettings* pSettings = CSettings::GetInstance();
    // Passing this as sender matters with several edits at once. If slot_SettingsChanged did not
    // recognise it, the signal for the first setting would reload the old volume into m_ucVolume,
    // and the next line would save that instead of the user's value.
    pSettings->SetSoundsEnabled(m_bSoundsEnabled, this, true);
    pSettings->SetVolume(m_ucVolume, this, true);
    pSettings->SetAlertSounds(m_bAlertSounds, this, true);
    pSettings->SetDealerSpeech(m_bDealerSpeech, this, true);
    pSettings->SetSoundEffects(m_bSoundEffects, this, true);
    pSettings->SetWinningSounds(m_bWinningSounds, this, true);
    return true;
}

bool CSoundOptionsDialogController::Apply()
{
    return SaveSettings();
}

void CSoundOptionsDialogController::UpdateElements()
{
    const QString slider = QStringLiteral("SL_Volume");
    // The range is set before the value because a slider holds its value within the current range:
    // with Qt's default maximum of 99, a volume of 100 would end up as 99.
    SetProperty(slider, "minimum", 0);
    SetProperty(slider, "maximum", VolumeMax);
    SetProperty(slider, "value", int(m_ucVolume));
    SetChecked(QStringLiteral("CB_SoundsEnabled"), m_bSoundsEnabled);
    SetChecked(QStringLiteral("CB_SoundEffects"), m_bSoundEffects);
    SetChecked(QStringLiteral("CB_DealerSpeech"), m_bDealerSpeech);
    // Hiding concerns the box alone; m_bDealerSpeech is still loaded and written back on Apply.
    SetVisible(QStringLiteral("CB_DealerSpeech"), CConfig::GetInstance()->GetOptionDealerSoundSelectable());
    SetChecked(QStringLiteral("CB_AlertSounds"), m_bAlertSounds);
    SetChecked(QStringLiteral("CB_WinningSounds"), m_bWinningSounds);
    // Comes from m_bSoundsEnabled directly, because setting a check box to the state it already
    // has emits no signal that would do it.
    CheckSubOptions();
}

// Nothing to rebuild here: the page's texts are set as translation keys in Init, and none is
// composed in code.
void CSoundOptionsDialogController::ChangeTranslation() {}

void CSoundOptionsDialogController::CheckSubOptions()
{
    // Only the enabled state follows the main switch. The four values and their check marks stay,
    // so they are saved as they are and return unchanged when sounds are switched on again.
    for (const char* name : SubOptions)
        SetEnabled(QLatin1String(name), m_bSoundsEnabled);
}

void CSoundOptionsDialogController::slot_PushButtonClicked(QString identifier)
{
    // The sample plays at the slider's volume, saved or not, and also while
    // sounds are switched off.
    if (identifier == QLatin1String("PB_Sample"))
        CSoundManager::GetInstance()->PlaySample(m_ucVolume, SamplePath());
    else
        CUiController::slot_PushButtonClicked(identifier);
}

void CSoundOptionsDialogController::slot_CheckBoxChangedState(QString identifier, int state)
{
    // Qt sends 0 for unchecked, 1 for partially checked and 2 for checked; both nonzero states
    // count as on.
    const bool on = state != 0;
    if (identifier == QLatin1String("CB_SoundsEnabled")) {
        m_bSoundsEnabled = on;
        CheckSubOptions();
    } else if (identifier == QLatin1String("CB_SoundEffects")) {
        m_bSoundEffects = on;
    } else if (identifier == QLatin1String("CB_DealerSpeech")) {
        m_bDealerSpeech = on;
    } else if (identifier == QLatin1String("CB_AlertSounds")) {
        m_bAlertSounds = on;
    } else if (identifier == QLatin1String("CB_WinningSounds")) {
        m_bWinningSounds = on;
    } else {
        CUiController::slot_CheckBoxChangedState(identifier, state);
    }
}

void CSoundOptionsDialogController::slot_SliderValueChanged(QString identifier, quint32 value)
{
    // Changes the working copy only, which is enough for PB_Sample to play at the new volume
    // before Apply.
    if (identifier == QLatin1String("SL_Volume"))
        m_ucVolume = Volume(value);
    else
        CUiController::slot_SliderValueChanged(identifier, value);
}

// For a change from elsewhere all six values are read again, so edits on the page that were not
// applied yet give way to the stored settings.
void CSoundOptionsDialogController::slot_SettingsChanged()
{
    // Its own Apply changes nothing on the page.
    if (CSettings::GetInstance()->m_pSender == this)
        return;
    LoadSettings();
    UpdateElements();
}
