/*
 * Holds a working copy of five general table settings between the settings store and the form.
 * Init creates the copy from CSettings and CConfig, UpdateElements shows it, and
 * slot_CheckBoxChangedState changes it as boxes are clicked. Nothing reaches CSettings before
 * Apply, so dropping the controller without that call discards the edits.
 */
#include "CGeneralTableOptionsDialogController.h"

#include "CConfig.h"
#include "CGeneralTableOptionsDialogViewController.h"
#include "CSettings.h"

namespace {
struct SGeneralTableText
{
    const char* name;
    const char* key;
    const char* area;
};
// Each row carries its own translation area because the big blind text comes from CORE and the
// others from PKRT. The names must match the identifiers used in UpdateElements and
// slot_CheckBoxChangedState.
constexpr SGeneralTableText GeneralTableTexts[] = {
    {"CB_FreeCheck", "OPTIONS_GAME_FREECHECKWARNING", "PKRT"},
    {"CB_DisableTablePopup", "OPTIONS_GAME_DISABLEPOPUPTABLE", "PKRT"},
    {"CB_ShowBestHand", "OPTIONS_GAME_SHOWMYBESTHAND", "PKRT"},
    {"CB_SaveHH", "SAVEHH", "PKRT"},
    {"CB_WaitForBigBlindDefault", "OPTIONS_WAITFORBB", "CORE"},
};
} // namespace

CGeneralTableOptionsDialogController::CGeneralTableOptionsDialogController(QObject* parent) : CUiController(parent)
{
    m_pView = new CGeneralTableOptionsDialogViewController(this);
    // Has to run before UpdateElements, which would otherwise show the members before they are
    // loaded and before SetView has been called.
    Init();
    UpdateElements();
}

CGeneralTableOptionsDialogController::~CGeneralTableOptionsDialogController() = default;

void CGeneralTableOptionsDialogController::Init()
{
    m_pView->Init();
    SetView(m_pView);
    const CSettings* pSettings = CSettings::GetInstance();
    const CConfig* pConfig = CConfig::GetInstance();
    m_bFreeCheckWarning = pSettings->GetShowFreeCheckWarning();
    m_bDisableTablePopup = pSettings->GetDisableTablePopup();
    m_bShowBestHand = pSettings->GetShowBestHand();
    m_bSaveHandHistory = pSettings->GetSaveHandHistory();
    // Where the room does not let the player choose, its default counts.
    m_bWaitForBigBlindDefault = pConfig->GetOptionWaitForBBDef();
    // If the configured default is true and the stored setting false, the result is true while the
    // choice is locked and false once it is selectable.
    if (pConfig->GetOptionWaitForBBDefSelectable())
        m_bWaitForBigBlindDefault = pSettings->GetWaitForBigBlindDef();
    for (const SGeneralTableText& text : GeneralTableTexts)
        SetTranslationKey(QLatin1String(text.name), QLatin1String(text.key), QLatin1String(text.area));
    ChangeTranslation();
}

void CGeneralTableOptionsDialogController::ChangeTranslation() {}

void CGeneralTableOptionsDialogController::UpdateElements()
{
    SetChecked(QStringLiteral("CB_FreeCheck"), m_bFreeCheckWarning);
    SetChecked(QStringLiteral("CB_DisableTablePopup"), m_bDisableTablePopup);
    // Hiding the box does not touch its value: m_bShowBestHand is still loaded, shown to the
    // hidden widget and written back by Apply.
    SetVisible(QStringLiteral("CB_ShowBestHand"), CConfig::GetInstance()->GetMyBestHand());
    SetChecked(QStringLiteral("CB_ShowBestHand"), m_bShowBestHand);
    SetChecked(QStringLiteral("CB_SaveHH"), m_bSaveHandHistory);
    // Kept for the stored value only; the table offers the choice itself.
    SetVisible(QStringLiteral("CB_WaitForBigBlindDefault"), false);
    SetChecked(QStringLiteral("CB_WaitForBigBlindDefault"), m_bWaitForBigBlindDefault);
}

void CGeneralTableOptionsDialogController::slot_CheckBoxChangedState(QString identifier, int state)
{
    // A partly checked box counts as checked.
    const bool value = state != Qt::Unchecked;
    // Only the member is changed here; identifiers outside these five go to the base class.
    if (identifier == QLatin1String("CB_FreeCheck"))
        m_bFreeCheckWarning = value;
    else if (identifier == QLatin1String("CB_DisableTablePopup"))
        m_bDisableTablePopup = value;
    else if (identifier == QLatin1String("CB_ShowBestHand"))
        m_bShowBestHand = value;
    else if (identifier == QLatin1String("CB_SaveHH"))
        m_bSaveHandHistory = value;
    else if (identifier == QLatin1String("CB_WaitForBigBlindDefault"))
        m_bWaitForBigBlindDefault = value;
    else
        CUiController::slot_CheckBoxChangedState(identifier, state);
}

void CGeneralTableOptionsDialogController::Apply()
{
    CSettings* pSettings = CSettings::GetInstance();
    // There is no changed flag, so all five values are written on each call, whether or not the
    // player touched them. A new option needs its line here as well as in Init, UpdateElements and
    // the check box slot.
    pSettings->SetShowFreeCheckWarning(m_bFreeCheckWarning, this, true);
    pSettings->SetDisableTablePopup(m_bDisableTablePopup, this, true);
    pSettings->SetShowBestHand(m_bShowBestHand, this, true);
    pSettings->SetSaveHandHistory(m_bSaveHandHistory, this, true);
    pSettings->SetWaitForBigBlindDef(m_bWaitForBigBlindDefault, this, true);
}
