/*
 * Builds two nested drop menus, the option menu and its sub-menu, and wires their toggles,
 * entries, backgrounds and timers to the slots below. A click on an option ends in OptionClicked,
 * which reads the seat's present flag from the game model and emits the opposite value;
 * UpdateGameplayOption later writes the check marks from that same model. Hover changes of entries
 * and backgrounds all meet in slot_HoverEvent, which passes the pointer's whereabouts to both
 * menus and delays the opening of the sub-menu. Opening or closing the option menu goes through
 * SetCheckboxesMenuVisible, which closes the sub-menu first.
 */
#include "CCheckBoxes.h"

#include "CButton.h"
#include "CCheckBox.h"
#include "CConfig.h"
#include "CGameModel.h"
#include "TableComposition.h"
#include "TableControls.h"
#include "TableElementHelpers.h"

using namespace GameDefines;

namespace {
const QString s_strCheckBoxMenu = QStringLiteral("container.checkboxes.menu");
const QString s_strSubMenu = QStringLiteral("container.checkboxes.dealmeout.menu");
} // namespace

// The hide delay is handed to m_Menu once, here. slot_TimerCheckboxesAutoHide asks the
// configuration again on expiry, so a setting changed to 0 later still keeps the menu open.
CCheckBoxes::CCheckBoxes(QObject* parent, CTableCustomView* view)
    : CTableElement(parent, view), m_Menu(s_strCheckBoxMenu, CConfig::GetInstance()->GetHideTableCheckboxesTimeout()),
      m_SubMenu(s_strSubMenu, SubMenuHideMs)
{
    using TableControls::Make;
    const QString core = QStringLiteral("CORE");
    const QString pkrt = QStringLiteral("PKRT");
    const auto hover = &CCheckBoxes::slot_HoverEvent;
    m_pAutoMuck = Make<CCheckBox>(this, QStringLiteral("automuck"), QStringLiteral("AUTO_MUCK"), core,
                                  &CCheckBoxes::slot_AutoMuckClicked, hover);
    // Away takes the place of deal me out next hand at tournaments.
    m_pAway = Make<CCheckBox>(this, QStringLiteral("dealmeoutnexthand"), QStringLiteral("AWAY_POSTANDFOLD"), pkrt,
                              &CCheckBoxes::slot_AwayClicked, hover);
    m_pDealMeOutNextHand = Make<CCheckBox>(this, QStringLiteral("dealmeoutnexthand"), QStringLiteral("DEAL_ME_OUT"),
                                           core, &CCheckBoxes::slot_DealMeOutNextHandClicked, hover);
    m_pDealMeOutNextBigBlind =
        Make<CCheckBox>(this, QStringLiteral("dealmeoutnextbigblind"), QStringLiteral("DEALMEOUTBB"), core,
                        &CCheckBoxes::slot_DealMeOutNextBigBlindClicked, hover);
    m_pMenuToggle = Make<CButton>(this, QStringLiteral("checkboxes"), QString(), QString(),
                                  &CCheckBoxes::slot_ButtonCheckboxes, hover);
    m_pMenuToggle->SetCheckable(true);
    m_pSubMenuToggle = Make<CButton>(this, QStringLiteral("dealmeoutmenu"), QString(), QString(),
                                     &CCheckBoxes::slot_ButtonDealMeOutMenuClicked, hover);
    m_pSubMenuToggle->SetCheckable(true);
    m_pDealMeOutOnAllTables =
        Make<CButton>(this, QStringLiteral("dealmeoutonalltables"), QStringLiteral("DEALMEOUTONALLTABLES"), pkrt,
                      &CCheckBoxes::slot_ButtonDealMeOutOnAllTablesClicked, hover);
    m_pImBackOnAllTables = Make<CButton>(this, QStringLiteral("imbackonalltables"), QStringLiteral("IMBACKONALLTABLES"),
                                         pkrt, &CCheckBoxes::slot_ButtonImBackOnAllTablesClicked, hover);

    // The backgrounds report hover as well as the controls, because IsPointerInMenu and
    // IsPointerInSubMenu count them as part of their menu.
    for (CScenePixmapObject* background : {&m_MenuBackground, &m_SubMenuBackground}) {
        background->Init(view, background == &m_MenuBackground ? QStringLiteral("checkboxes.background")
                                                               : QStringLiteral("dealmeout.menu.background"));
        background->setAcceptHoverEvents(true);
        connect(background, &CScenePixmapObject::signal_HoverEvent, this, &CCheckBoxes::slot_HoverEvent);
    }
    m_Menu.SetToggle(m_pMenuToggle, &m_MenuBackground);
    // The sub-menu's toggle is not listed here but among the sub-menu's entries. A pointer in the
    // sub-menu still counts for the option menu, since slot_HoverEvent combines both.
    m_Menu.AddEntries({m_pMenuToggle, m_pAutoMuck, m_pAway, m_pDealMeOutNextHand, m_pDealMeOutNextBigBlind});
    m_SubMenu.SetToggle(m_pSubMenuToggle, &m_SubMenuBackground);
    m_SubMenu.AddEntries({m_pSubMenuToggle, m_pDealMeOutOnAllTables, m_pImBackOnAllTables});

    connect(&m_Menu.AutoHideTimer(), &QTimer::timeout, this, &CCheckBoxes::slot_TimerCheckboxesAutoHide);
    m_SubMenuAutoShow.setSingleShot(true);
    m_SubMenuAutoShow.setInterval(SubMenuShowMs);
    connect(&m_SubMenuAutoShow, &QTimer::timeout, this, &CCheckBoxes::slot_TimerDealMeOutMenuAutoShow);
    connect(&m_SubMenu.AutoHideTimer(), &QTimer::timeout, this, &CCheckBoxes::slot_TimerDealMeOutMenuAutoHide);

    SetCheckboxesMenuVisible(true);
    // Open for the first seconds, whatever the pointer does meanwhile.
    m_FirstAutoHide.setSingleShot(true);
    m_FirstAutoHide.setInterval(FirstAutoHideMs);
    connect(&m_FirstAutoHide, &QTimer::timeout, this, &CCheckBoxes::slot_TimerCheckboxesAutoHide);
    m_FirstAutoHide.start();
}

CCheckBoxes::~CCheckBoxes() = default;

void CCheckBoxes::UpdateItem()
{
    UpdateGameplayOption();
}

// Brings visibility and marks in line with the model. Without a model, without an own seat or in a
// hand history the toggle is hidden and both menus are closed.
void CCheckBoxes::UpdateGameplayOption()
{
    CGameModel* model = GetGameModel();
    const bool shown = model && model->GetMyPlayer() != CGameModel::NoSeat && !model->IsHandHistory();
    if (!shown) {
        m_pMenuToggle->SetVisible(false);
        SetCheckboxesMenuVisible(false);
        return;
    }
    // A tournament ID of 0 means no tournament: Away is hidden and the two deal-me-out boxes are
    // shown. Any other ID gives the reverse, so Away and the next-hand box, which share a control
    // name, are not shown together.
    const bool tournament = model->GetTournamentID() != 0;
    m_pMenuToggle->SetVisible(true);
    m_pAway->SetVisible(tournament);
    m_pDealMeOutNextHand->SetVisible(!tournament);
    m_pDealMeOutNextBigBlind->SetVisible(!tournament);
    m_pAutoMuck->SetVisible(true);
    const quint8 me = model->GetMyPlayer();
    // The marks are written for the hidden boxes too, so a box that becomes visible later already
    // carries the right state.
    m_pAutoMuck->SetChecked(model->HasPlayerState(me, PS_AUTO_MUCK));
    m_pAway->SetChecked(model->HasPlayerState(me, PS_AWAY));
    m_pDealMeOutNextHand->SetChecked(model->HasPlayerState(me, PS_DEAL_ME_OUT));
    m_pDealMeOutNextBigBlind->SetChecked(model->HasPlayerState(me, PS_SIT_OUT_NEXT_BB));
}

void CCheckBoxes::OptionClicked(ActionButtonType option, PlayerState flag)
{
    CGameModel* model = GetGameModel();
    if (!model || model->GetMyPlayer() == CGameModel::NoSeat)
        return;
    // The new value comes from the model and not from the box's own mark: with the flag set 0 is
    // sent, otherwise 1. A second click before the model has changed therefore sends the same
    // value again.
    emit signal_GameplayOptionClicked(option, model->HasPlayerState(model->GetMyPlayer(), flag) ? 0 : 1);
}

void CCheckBoxes::slot_AutoMuckClicked()
{
    OptionClicked(ABT_AUTO_MUCK, PS_AUTO_MUCK);
}

void CCheckBoxes::slot_AwayClicked()
{
    OptionClicked(ABT_AWAY, PS_AWAY);
}

void CCheckBoxes::slot_DealMeOutNextHandClicked()
{
    OptionClicked(ABT_DEAL_ME_OUT, PS_DEAL_ME_OUT);
}

void CCheckBoxes::slot_DealMeOutNextBigBlindClicked()
{
    OptionClicked(ABT_DEAL_ME_OUT_BB, PS_SIT_OUT_NEXT_BB);
}

bool CCheckBoxes::IsMenuOpen() const
{
    return m_Menu.IsOpen();
}

bool CCheckBoxes::IsSubMenuOpen() const
{
    return m_SubMenu.IsOpen();
}

void CCheckBoxes::SetCheckboxesMenuVisible(bool visible)
{
    // The sub-menu is closed in both directions, so the option menu also opens with it closed.
    SetDealMeOutMenuVisible(false);
    m_Menu.SetVisible(visible);
}

void CCheckBoxes::SetDealMeOutMenuVisible(bool visible)
{
    // A pending delayed opening is cancelled first; otherwise a sub-menu closed within those 100
    // ms would open again by itself.
    m_SubMenuAutoShow.stop();
    m_SubMenu.SetVisible(visible);
}

void CCheckBoxes::slot_ButtonCheckboxes()
{
    // Follows the toggle's checked state as it stands when the click arrives, which is why both
    // toggles are made checkable in the constructor.
    SetCheckboxesMenuVisible(m_pMenuToggle->IsChecked());
}

void CCheckBoxes::slot_ButtonDealMeOutMenuClicked()
{
    SetDealMeOutMenuVisible(m_pSubMenuToggle->IsChecked());
}

void CCheckBoxes::slot_ButtonDealMeOutOnAllTablesClicked()
{
    TableComposition::DoDealMeOutOnAllTables();
}

void CCheckBoxes::slot_ButtonImBackOnAllTablesClicked()
{
    TableComposition::DoImBackOnAllTables();
}

bool CCheckBoxes::IsPointerInMenu() const
{
    return m_Menu.IsPointerIn() || m_MenuBackground.IsHovered();
}

bool CCheckBoxes::IsPointerInSubMenu() const
{
    return m_SubMenu.IsPointerIn() || m_SubMenuBackground.IsHovered();
}

void CCheckBoxes::slot_HoverEvent()
{
    // Items shown or hidden report hover changes the pointer did not make.
    if (m_Menu.IsSwitching() || m_SubMenu.IsSwitching())
        return;
    const bool inMenu = IsPointerInMenu();
    const bool inSubMenu = IsPointerInSubMenu();
    // A pointer in the sub-menu also holds for the option menu, so moving from one to the other
    // does not count as leaving.
    m_Menu.FollowPointer(inMenu || inSubMenu);
    if (IsSubMenuOpen()) {
        m_SubMenu.FollowPointer(inSubMenu);
    } else if (inSubMenu) {
        // Starting a running QTimer restarts it, so each further hover change inside the closed
        // sub-menu's area begins the 100 ms anew.
        m_SubMenuAutoShow.start();
    } else {
        m_SubMenuAutoShow.stop();
    }
}

void CCheckBoxes::slot_TimerCheckboxesAutoHide()
{
    // A setting of 0 turns automatic hiding off. This covers the first opening too, because
    // m_FirstAutoHide ends in this slot as well.
    if (CConfig::GetInstance()->GetHideTableCheckboxesTimeout() != 0)
        SetCheckboxesMenuVisible(false);
}

void CCheckBoxes::slot_TimerDealMeOutMenuAutoShow()
{
    SetDealMeOutMenuVisible(true);
}

void CCheckBoxes::slot_TimerDealMeOutMenuAutoHide()
{
    SetDealMeOutMenuVisible(false);
}
