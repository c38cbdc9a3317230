/*
 * Edits a working copy of the general options. The constructor reads the stored values into
 * members, the slots change only those members, and Apply writes them all back, so a controller
 * deleted without Apply leaves the settings as they were. The values must be read before
 * UpdateElements runs, because it fills the widgets from them.
 */
#include "CGeneralOptionsDialogController.h"

#include "CCasinoTime.h"
#include "CConfig.h"
#include "CGeneralOptionsDialogViewController.h"
#include "CSettings.h"
#include "CUserInfo.h"

#include <QPair>

namespace {
const QString Area = QStringLiteral("CORE");

struct SRadio
{
    const char* name;
    CUserInfo::EAvatarDisplayMode mode;
};
// Widget and translation key.
const QPair<const char*, const char*> Texts[] = {
    {"LB_Language", "LANGUAGE"},
    {"LB_Timezone", "TIMEZONE"},
    {"CB_ShowAds", "OPTIONS_GAME_SHOWADMESSAGES"},
    {"CB_AnimationsOff", "ANIMATIONOFF"},
    {"CB_HourlyReport", "OPTIONS_DISPLAYHOURLYREPORTS"},
    {"GB_AvatarDisplayMode", "AVATAR_DISPLAY_MODE"},
    {"RB_ADM_CartoonAvatar", "CARTOON_AVATARS"},
    {"RB_ADM_CustomAvatar", "CUSTOM_AVATARS"},
    {"RB_ADM_NoAvatar", "NO_AVATARS"},
};

// Serves three uses: which buttons are visible, which one is checked at the start and which mode a
// toggle selects. A new mode needs a row here and its label in Texts.
const SRadio Radios[] = {
    {"RB_ADM_CartoonAvatar", CUserInfo::ADM_CartoonAvatars},
    {"RB_ADM_CustomAvatar", CUserInfo::ADM_CustomAvatars},
    {"RB_ADM_NoAvatar", CUserInfo::ADM_NoAvatars},
};
} // namespace

CGeneralOptionsDialogController::CGeneralOptionsDialogController(QObject* parent) : CUiController(parent)
{
    CSettings* pSettings = CSettings::GetInstance();
    CConfig* pConfig = CConfig::GetInstance();
    m_iTimezone = pSettings->GetTimezoneIndex30();
    // A negative index means that no zone is stored, so the one CCasinoTime uses is shown instead.
    // Apply writes whatever is shown, which makes this zone the stored one.
    if (m_iTimezone < 0)
        m_iTimezone = CCasinoTime::GetInstance()->GetTimezoneIndex();
    // The stored choice counts only while the configuration lets the player choose; otherwise the
    // configured value applies.
    m_bShowAds = pConfig->GetOptionAdsPopupsSelectable() ? pSettings->GetShowAds() : pConfig->GetOptionAdsPopups();
    m_bAnimationsOff = pSettings->GetAnimationOff();
    // -1 stands for no selection. InitLanguages replaces it once the sorted list exists, since a
    // row number means nothing before that.
    m_iSelectedLanguage = -1;
    m_bHourlyReport = pSettings->GetHourlyReport();
    m_iAvatarDisplayMode = pSettings->GetAvatarDisplayMode();

    m_pGeneralView = new CGeneralOptionsDialogViewController(this);
    Init();
    UpdateElements();
}

CGeneralOptionsDialogController::~CGeneralOptionsDialogController() = default;

void CGeneralOptionsDialogController::Init()
{
    m_pGeneralView->Init();
    SetView(m_pGeneralView);
    for (const auto& text : Texts)
        SetTranslationKey(QLatin1String(text.first), QLatin1String(text.second), Area);
}

void CGeneralOptionsDialogController::UpdateElements()
{
    CConfig* pConfig = CConfig::GetInstance();
    const bool adsSelectable = pConfig->GetOptionAdsPopupsSelectable();
    const bool animationsSelectable = pConfig->GetOptionAnimationsOffSelectable();
    SetVisible(QStringLiteral("CB_ShowAds"), adsSelectable);
    SetChecked(QStringLiteral("CB_ShowAds"), m_bShowAds);
    SetVisible(QStringLiteral("CB_AnimationsOff"), animationsSelectable);
    SetChecked(QStringLiteral("CB_AnimationsOff"), m_bAnimationsOff);
    // This box stays hidden, but its value is still loaded and written back by Apply, so the
    // stored setting survives. For the same reason the frame below depends on the other two boxes
    // only.
    SetVisible(QStringLiteral("CB_HourlyReport"), false);
    SetChecked(QStringLiteral("CB_HourlyReport"), m_bHourlyReport);
    SetVisible(QStringLiteral("F_CheckBoxes"), adsSelectable || animationsSelectable);

    InitLanguages();
    InitTimeZones();

    const QList<CUserInfo::EAvatarDisplayMode> modes = CUserInfo::GetInstance()->GetAvatarDisplayModes();
    // With a single mode there is nothing to choose, so the whole group disappears.
    SetVisible(QStringLiteral("GB_AvatarDisplayMode"), modes.size() > 1);
    for (const SRadio& radio : Radios)
        SetVisible(QLatin1String(radio.name), modes.contains(radio.mode));
    // A mode that matches no row checks no button, and Apply then writes the loaded value back
    // unless the player picks another.
    for (const SRadio& radio : Radios) {
        if (m_iAvatarDisplayMode == radio.mode)
            SetChecked(QLatin1String(radio.name), true);
    }
}

void CGeneralOptionsDialogController::InitLanguages()
{
    // Sorted by long name; equal names keep the service's order. Any number
    // of languages is listed.
    m_lstLanguages.clear();
    for (const CTranslation::SLang& lang : CTranslation::GetInstance()->GetLanguages()) {
        int at = 0;
        // Stops at the first name that is strictly greater, which puts an equal name behind those
        // already there. Adding B, A and a second B gives A, B, B with the two B in the order they
        // came.
        while (at < m_lstLanguages.size() && !(m_lstLanguages.at(at).strLong > lang.strLong))
            ++at;
        m_lstLanguages.insert(at, lang);
    }
    // The settings hold a language id, while the combo box works with rows, so the row is looked
    // up again after each sort. If the stored id is not listed, the previous selection stays,
    // which is -1 on the first run.
    const int stored = CSettings::GetInstance()->GetSelectedLanguage();
    QList<QString> rows;
    for (int i = 0; i < m_lstLanguages.size(); ++i) {
        // Rows are added in the order of m_lstLanguages, so a combo box index is also an index
        // into that list. Apply relies on this.
        rows << m_lstLanguages.at(i).strLong;
        if (m_lstLanguages.at(i).iID == stored)
            m_iSelectedLanguage = i;
    }
    // A row kept from a longer list could lie past the end: row 4 of a list that now has 4 entries
    // becomes -1.
    if (m_iSelectedLanguage >= m_lstLanguages.size())
        m_iSelectedLanguage = -1;
    SetComboBoxEntries(QStringLiteral("CO_Language"), rows, m_iSelectedLanguage);
}

void CGeneralOptionsDialogController::InitTimeZones()
{
    // The zone index is used directly as the row, and the slot stores the row as the index, so the
    // list must be shown in the order it is delivered.
    SetComboBoxEntries(QStringLiteral("CO_Timezone"), CCasinoTime::GetInstance()->GetTimezoneList(), m_iTimezone);
}

void CGeneralOptionsDialogController::Apply()
{
    CSettings* pSettings = CSettings::GetInstance();
    // Without a valid selection the stored language is left untouched. The check also keeps at()
    // within the list.
    if (m_iSelectedLanguage >= 0 && m_iSelectedLanguage < m_lstLanguages.size())
        pSettings->SetSelectedLanguage(m_lstLanguages.at(m_iSelectedLanguage).iID, nullptr, true);
    pSettings->SetShowAds(m_bShowAds, this, true);
    pSettings->SetAnimationsOff(m_bAnimationsOff, this, true);
    pSettings->SetHourlyReport(m_bHourlyReport, this, true);
    pSettings->SetAvatarDisplayMode(m_iAvatarDisplayMode, this, true);
    pSettings->SetTimezoneIndex30(m_iTimezone, nullptr, true);
}

// The index is stored unchecked and can be -1 when a combo box has no current entry; for the
// language, Apply tests the range.
void CGeneralOptionsDialogController::slot_ComboBoxIndexChanged(QString identifier, int index)
{
    if (identifier == QLatin1String("CO_Language"))
        m_iSelectedLanguage = index;
    else if (identifier == QLatin1String("CO_Timezone"))
        m_iTimezone = index;
    else
        CUiController::slot_ComboBoxIndexChanged(identifier, index);
}

// Qt reports 0 for unchecked and 2 for checked, so any value other than 0 counts as on.
void CGeneralOptionsDialogController::slot_CheckBoxChangedState(QString identifier, int state)
{
    if (identifier == QLatin1String("CB_ShowAds"))
        m_bShowAds = state != 0;
    else if (identifier == QLatin1String("CB_AnimationsOff"))
        m_bAnimationsOff = state != 0;
    else if (identifier == QLatin1String("CB_HourlyReport"))
        m_bHourlyReport = state != 0;
    else
        CUiController::slot_CheckBoxChangedState(identifier, state);
}

void CGeneralOptionsDialogController::slot_RadioButtonToggled(QString identifier, bool checked)
{
    for (const SRadio& radio : Radios) {
        if (identifier == QLatin1String(radio.name)) {
            // Changing the choice toggles two buttons, one off and one on. Only the one going on
            // carries the new mode; the other is ignored but still counts as handled, so it does
            // not reach the base class.
            if (checked)
                m_iAvatarDisplayMode = radio.mode;
            return;
        }
    }
    CUiController::slot_RadioButtonToggled(identifier, checked);
}
