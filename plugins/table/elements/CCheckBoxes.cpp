#include "CCheckBoxes.h"

#include "CButton.h"
#include "CCheckBox.h"
#include "CConfig.h"
#include "CGameModel.h"
#include "TableComposition.h"
#include "TableElementHelpers.h"

#include <QScopedValueRollback>

using namespace GameDefines;

namespace {
const QString s_strCheckBoxMenu = QStringLiteral("container.checkboxes.menu");
const QString s_strSubMenu = QStringLiteral("container.checkboxes.dealmeout.menu");
} // namespace

CCheckBoxes::CCheckBoxes(QObject* parent, CTableCustomView* view) : CTableElement(parent, view)
{
    const QString core = QStringLiteral("CORE");
    const QString pkrt = QStringLiteral("PKRT");
    m_pAutoMuck = MakeBox(QStringLiteral("automuck"), QStringLiteral("AUTO_MUCK"), core,
                          &CCheckBoxes::slot_AutoMuckClicked);
    // Away takes the place of deal me out next hand at tournaments.
    m_pAway = MakeBox(QStringLiteral("dealmeoutnexthand"), QStringLiteral("AWAY_POSTANDFOLD"), pkrt,
                      &CCheckBoxes::slot_AwayClicked);
    m_pDealMeOutNextHand = MakeBox(QStringLiteral("dealmeoutnexthand"), QStringLiteral("DEAL_ME_OUT"), core,
                                   &CCheckBoxes::slot_DealMeOutNextHandClicked);
    m_pDealMeOutNextBigBlind = MakeBox(QStringLiteral("dealmeoutnextbigblind"), QStringLiteral("DEALMEOUTBB"), core,
                                       &CCheckBoxes::slot_DealMeOutNextBigBlindClicked);
    m_pMenuToggle = MakeButton(QStringLiteral("checkboxes"), QString(), QString(), &CCheckBoxes::slot_ButtonCheckboxes);
    m_pMenuToggle->SetCheckable(true);
    m_pSubMenuToggle = MakeButton(QStringLiteral("dealmeoutmenu"), QString(), QString(),
                                  &CCheckBoxes::slot_ButtonDealMeOutMenuClicked);
    m_pSubMenuToggle->SetCheckable(true);
    m_pDealMeOutOnAllTables = MakeButton(QStringLiteral("dealmeoutonalltables"), QStringLiteral("DEALMEOUTONALLTABLES"),
                                         pkrt, &CCheckBoxes::slot_ButtonDealMeOutOnAllTablesClicked);
    m_pImBackOnAllTables = MakeButton(QStringLiteral("imbackonalltables"), QStringLiteral("IMBACKONALLTABLES"), pkrt,
                                      &CCheckBoxes::slot_ButtonImBackOnAllTablesClicked);

    for (CScenePixmapObject* background : {&m_MenuBackground, &m_SubMenuBackground}) {
        background->Init(view, background == &m_MenuBackground ? QStringLiteral("checkboxes.background")
                                                               : QStringLiteral("dealmeout.menu.background"));
        background->setAcceptHoverEvents(true);
        connect(background, &CScenePixmapObject::signal_HoverEvent, this, &CCheckBoxes::slot_HoverEvent);
    }

    m_MenuAutoHide.setSingleShot(true);
    m_MenuAutoHide.setInterval(CConfig::GetInstance()->GetHideTableCheckboxesTimeout());
    connect(&m_MenuAutoHide, &QTimer::timeout, this, &CCheckBoxes::slot_TimerCheckboxesAutoHide);
    m_SubMenuAutoShow.setSingleShot(true);
    m_SubMenuAutoShow.setInterval(SubMenuShowMs);
    connect(&m_SubMenuAutoShow, &QTimer::timeout, this, &CCheckBoxes::slot_TimerDealMeOutMenuAutoShow);
    m_SubMenuAutoHide.setSingleShot(true);
    m_SubMenuAutoHide.setInterval(SubMenuHideMs);
    connect(&m_SubMenuAutoHide, &QTimer::timeout, this, &CCheckBoxes::slot_TimerDealMeOutMenuAutoHide);

    SetCheckboxesMenuVisible(true);
    // Open for the first seconds, whatever the pointer does meanwhile.
    m_FirstAutoHide.setSingleShot(true);
    m_FirstAutoHide.setInterval(FirstAutoHideMs);
    connect(&m_FirstAutoHide, &QTimer::timeout, this, &CCheckBoxes::slot_TimerCheckboxesAutoHide);
    m_FirstAutoHide.start();
}

CCheckBoxes::~CCheckBoxes() = default;

CCheckBox* CCheckBoxes::MakeBox(const QString& type, const QString& key, const QString& area,
                                void (CCheckBoxes::*slot)())
{
    auto* box = new CCheckBox(this, GetView());
    box->SetCheckBoxType(type);
    box->SetTranslationKey(key, area);
    connect(box, &CSceneControl::signal_HoverEvent, this, &CCheckBoxes::slot_HoverEvent);
    connect(box, &CSceneControl::signal_Clicked, this, slot);
    return box;
}

CButton* CCheckBoxes::MakeButton(const QString& type, const QString& key, const QString& area,
                                 void (CCheckBoxes::*slot)())
{
    auto* button = new CButton(this, GetView());
    button->SetButtonType(type);
    if (key.isEmpty())
        button->SetTranslationText(QString());
    else
        button->SetTranslationKey(key, area);
    connect(button, &CSceneControl::signal_HoverEvent, this, &CCheckBoxes::slot_HoverEvent);
    connect(button, &CSceneControl::signal_Clicked, this, slot);
    return button;
}

void CCheckBoxes::UpdateItem()
{
    UpdateGameplayOption();
}

void CCheckBoxes::UpdateGameplayOption()
{
    CGameModel* model = GetGameModel();
    const bool shown = model && model->GetMyPlayer() != CGameModel::NoSeat && !model->IsHandHistory();
    if (!shown) {
        m_pMenuToggle->SetVisible(false);
        SetCheckboxesMenuVisible(false);
        return;
    }
    const bool tournament = model->GetTournamentID() != 0;
    m_pMenuToggle->SetVisible(true);
    m_pAway->SetVisible(tournament);
    m_pDealMeOutNextHand->SetVisible(!tournament);
    m_pDealMeOutNextBigBlind->SetVisible(!tournament);
    m_pAutoMuck->SetVisible(true);
    const quint8 me = model->GetMyPlayer();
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
    return m_pMenuToggle->IsChecked();
}

bool CCheckBoxes::IsSubMenuOpen() const
{
    return m_pSubMenuToggle->IsChecked();
}

void CCheckBoxes::SetCheckboxesMenuVisible(bool visible)
{
    SetDealMeOutMenuVisible(false);
    m_MenuAutoHide.stop();
    {
        // Items shown or hidden report hover changes the pointer did not make.
        const QScopedValueRollback<bool> switching(m_bSwitching, true);
        TableElementHelpers::SetContainerVisible(m_MenuBackground, s_strCheckBoxMenu, visible);
    }
    m_pMenuToggle->SetChecked(visible);
}

void CCheckBoxes::SetDealMeOutMenuVisible(bool visible)
{
    m_SubMenuAutoShow.stop();
    m_SubMenuAutoHide.stop();
    {
        const QScopedValueRollback<bool> switching(m_bSwitching, true);
        TableElementHelpers::SetContainerVisible(m_SubMenuBackground, s_strSubMenu, visible);
    }
    m_pSubMenuToggle->SetChecked(visible);
}

void CCheckBoxes::slot_ButtonCheckboxes()
{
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
    return m_pMenuToggle->IsHovered() || m_pAutoMuck->IsHovered() || m_pAway->IsHovered() ||
           m_pDealMeOutNextHand->IsHovered() || m_pDealMeOutNextBigBlind->IsHovered() || m_MenuBackground.IsHovered();
}

bool CCheckBoxes::IsPointerInSubMenu() const
{
    return m_pSubMenuToggle->IsHovered() || m_pDealMeOutOnAllTables->IsHovered() ||
           m_pImBackOnAllTables->IsHovered() || m_SubMenuBackground.IsHovered();
}

void CCheckBoxes::slot_HoverEvent()
{
    if (m_bSwitching)
        return;
    const bool inMenu = IsPointerInMenu();
    const bool inSubMenu = IsPointerInSubMenu();
    if (IsMenuOpen()) {
        if (inMenu || inSubMenu)
            m_MenuAutoHide.stop();
        else
            m_MenuAutoHide.start();
    }
    if (IsSubMenuOpen()) {
        if (inSubMenu)
            m_SubMenuAutoHide.stop();
        else
            m_SubMenuAutoHide.start();
    } else if (inSubMenu) {
        m_SubMenuAutoShow.start();
    } else {
        m_SubMenuAutoShow.stop();
    }
}

void CCheckBoxes::slot_TimerCheckboxesAutoHide()
{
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
