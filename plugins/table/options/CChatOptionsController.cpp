/*
 * Loads the chat settings into a working copy, shows them in the form and writes them back on
 * Apply. The constructor creates the view, Init fills the copy, and UpdateElements then sets the
 * widgets from it, so that order must hold. The slots change only the copy and raise m_bChanged,
 * without which Apply does nothing.
 */
#include "CChatOptionsController.h"

#include "CChatOptionsViewController.h"
#include "CConfig.h"
#include "CTableOptionsPage.h"

namespace {
struct SChatOptionText
{
    const char* name;
    const char* key;
};
// The names must match the widget entries in CChatOptionsViewController and the identifiers
// compared in the slots.
constexpr SChatOptionText ChatOptionTexts[] = {
    {"CB_DisableObserverChat", "OPTIONS_DISABLEOBSERVERCHAT"},
    {"CB_DisablePlayerChat", "PLAYER_CHAT_DISABLE_LBL"},
    {"RB_DealerChatAll", "DEALER_CHAT_VERBOSE_LBL"},
    {"RB_DealerChatNormal", "DEALER_CHAT_STANDARD_LBL"},
    {"RB_DealerChatOff", "DEALER_CHAT_DISABLE_LBL"},
    {"RB_DealerChatSummary", "DEALER_CHAT_SUMMARIZED_LBL"},
    {"CB_SignAsText", "CARD_SIGN_AS_TEXT"},
};

struct SDealerLevel
{
    const char* name;
    qint32 level;
};
// Read in both directions: UpdateElements looks up the button for a level, slot_RadioButtonToggled
// the level for a button.
constexpr SDealerLevel DealerLevels[] = {
    {"RB_DealerChatAll", CChatModel::DCM_All},
    {"RB_DealerChatNormal", CChatModel::DCM_Normal},
    {"RB_DealerChatOff", CChatModel::DCM_Off},
    {"RB_DealerChatSummary", CChatModel::DCM_Summary},
};
} // namespace

CChatOptionsController::CChatOptionsController(QObject* parent) : CUiController(parent)
{
    m_pView = new CChatOptionsViewController(this);
    Init();
    UpdateElements();
}

CChatOptionsController::~CChatOptionsController() = default;

void CChatOptionsController::Init()
{
    m_pView->Init();
    SetView(m_pView);
    for (const SChatOptionText& text : ChatOptionTexts)
        SetTranslationKey(QLatin1String(text.name), QLatin1String(text.key), QStringLiteral("CHATOPTIONS"));
    LoadOptions();
}

void CChatOptionsController::LoadOptions()
{
    // The model reads a stored level it does not know as the default.
    m_Options = CChatModel::GetInstance()->GetSettings();
    // One stored mode becomes two boxes: PCM_AllHidden ticks both, PCM_ObserversHidden only the
    // observer box, PCM_All neither.
    m_bPlayerChatOff = m_Options.iPlayerChatMode == CChatModel::PCM_AllHidden;
    m_bObserverChatOff = m_Options.iPlayerChatMode == CChatModel::PCM_AllHidden ||
                         m_Options.iPlayerChatMode == CChatModel::PCM_ObserversHidden;
}

void CChatOptionsController::UpdateElements()
{
    SetChecked(QStringLiteral("CB_DisablePlayerChat"), m_bPlayerChatOff);
    SetChecked(QStringLiteral("CB_DisableObserverChat"), m_bObserverChatOff);
    SetVisible(QStringLiteral("CB_DisableObserverChat"), CConfig::GetInstance()->GetOptionObserverChatSelectable());
    for (const SDealerLevel& level : DealerLevels) {
        if (m_Options.iDealerChatMode == level.level)
            SetChecked(QLatin1String(level.name), true);
    }
    SetChecked(QStringLiteral("CB_SignAsText"), m_Options.bCardSignsAsText);
}

void CChatOptionsController::slot_CheckBoxChangedState(QString identifier, int state)
{
    // A partly checked box counts as on. The two chat boxes change just their flags;
    // iPlayerChatMode in m_Options keeps its loaded value until Apply, so GetWorkingCopy shows the
    // old mode before then.
    const bool on = state != Qt::Unchecked;
    if (identifier == QLatin1String("CB_DisableObserverChat"))
        m_bObserverChatOff = on;
    else if (identifier == QLatin1String("CB_DisablePlayerChat"))
        m_bPlayerChatOff = on;
    else if (identifier == QLatin1String("CB_SignAsText"))
        m_Options.bCardSignsAsText = on;
    else
        CUiController::slot_CheckBoxChangedState(identifier, state);
    m_bChanged = true;
}

void CChatOptionsController::slot_RadioButtonToggled(QString identifier, bool checked)
{
    // The button switched on at the same time brings its own call.
    if (!checked)
        return;
    bool known = false;
    for (const SDealerLevel& level : DealerLevels) {
        if (identifier == QLatin1String(level.name)) {
            m_Options.iDealerChatMode = level.level;
            known = true;
        }
    }
    if (!known)
        CUiController::slot_RadioButtonToggled(identifier, true);
    m_bChanged = true;
}

void CChatOptionsController::Apply()
{
    if (!m_bChanged)
        return;
    // The player box wins. With it ticked and the observer box clear, PCM_AllHidden is stored, and
    // the next load ticks both boxes.
    if (m_bPlayerChatOff)
        m_Options.iPlayerChatMode = CChatModel::PCM_AllHidden;
    else if (m_bObserverChatOff)
        m_Options.iPlayerChatMode = CChatModel::PCM_ObserversHidden;
    else
        m_Options.iPlayerChatMode = CChatModel::PCM_All;
    CChatModel::GetInstance()->SetSettings(m_Options);
    // A second Apply writes nothing until another widget changes.
    m_bChanged = false;
}
