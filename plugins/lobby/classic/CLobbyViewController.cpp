/*
 * Puts the lobby window together from a form and keeps it current. SetWidget() is the centre: it
 * binds the held pointers to the given form, makes, moves or drops the panels, and then runs the
 * update slots, which also run alone when a model signals a change. Button clicks leave as object
 * names for the controller, while selection and sort signals are passed through between the
 * controller and the selection panel. Two timers alternate the cashier pages and the announcement
 * with the jackpot, and both swaps wait while a popup menu is open.
 */
#include "CLobbyViewController.h"

#include "CBeamWidgetController.h"
#include "CBrands.h"
#include "CCartoonAvatars.h"
#include "CCasinoInfo.h"
#include "CConfig.h"
#include "CCssStyle.h"
#include "CDynamicWidget.h"
#include "CGameSelectionController.h"
#include "CLobbyDataController.h"
#include "CLobbyPromoWindow.h"
#include "CLobbyTitleBar.h"
#include "CMenuManager.h"
#include "CPlayerModel.h"
#include "CPlayerWaitingListController.h"
#include "CPokerLobbyInterface.h"
#include "CScreenPositionHelper.h"
#include "CSettings.h"
#include "CThemeContainer.h"
#include "CTickerLabel.h"
#include "CUserAreaModel.h"
#include "CUserInfo.h"
#include "CWebSessionHandler.h"
#include "CWebView.h"
#include "LobbyLog.h"
#include "Pathes.h"
#include "Tags.h"
#include "Themes.h"

#include <QApplication>
#include <QBitmap>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include <utility>

namespace {
// Buttons whose click reaches the controller by object name.
const char* const LobbyViewButtons[] = {"PB_CasinoLogo", "PB_LoginLogout", "PB_Login",        "PB_Logout",
                                        "PB_Cashier",    "PB_RefreshCashier", "PB_GoToTable", "PB_TermsOfUse",
                                        "PB_AboutUs",    "PB_SpecialButton1", "PB_SpecialButton2",
                                        "PB_SpecialButton3", "PB_SpecialButton4", "PB_BuddyList", "PB_LiveSupport",
                                        "PB_Filter"};
// Labels that carry server or player text: never read as markup.
const char* const LobbyPlainLabels[] = {"LB_Nickname",     "LB_PlayerCount",   "LB_TableCount",
                                        "LB_TournamentCount", "LB_CurrentTime", "LB_CurrentDate",
                                        "LB_CasinoGMT",    "LB_BadBeatJackpotValue"};
// The jackpot's digit places, lowest first: cents, then units upward.
const char* const JackpotDigitNames[] = {"_C2", "_C1", "_D1", "_D2", "_D3", "_D4", "_D5", "_D6", "_D7"};
// Has to equal the number of entries in JackpotDigitNames, which is indexed up to this bound.
constexpr int JackpotDigits = 9;
// Marks this view's web session requests. The answer signal carries the number back, and
// slot_ProcessWebSessionID() ignores answers with another one.
constexpr quint32 GameSelectionRequester = 10;
const QSize LobbyDefaultSize(980, 640);

// The factory sits in a function-local static, so it exists from the first call on, even if one is
// registered before this file's globals are built. It is empty until set, which
// MakeSelectionPanel() tests.
CLobbyViewController::QuickSelectionFactory& QuickSelectionMaker()
{
    static CLobbyViewController::QuickSelectionFactory factory;
    return factory;
}

// Null without a lobby interface; the update slots then act as if no link and no text were given.
CLobbyDataController* LobbyData()
{
    CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance();
    return pLobby ? pLobby->GetDataController() : nullptr;
}

// A panel whose window died with the old form's frame is no panel.
bool LobbyPanelAlive(CUiController* panel)
{
    // The controller can outlive its view, and the view its window, so both are tested. A null
    // panel counts as dead too.
    CUiViewController* pView = panel ? panel->GetView() : nullptr;
    return pView && pView->GetDynamicWidget();
}

void ShowIf(QWidget* widget, bool visible)
{
    if (widget)
        widget->setVisible(visible);
}

// The picture scaled to the label, masked by the general theme's mask
// picture when the theme has one.
QPixmap MaskedPicture(QPixmap picture, const QSize& size, const QString& maskName)
{
    // Only the mask is scaled in here. The picture has to come in at the given size already,
    // because setMask() needs both to match. A null picture goes back unchanged.
    if (picture.isNull())
        return picture;
    CThemeContainer* pGeneral = Themes::General();
    const QString maskPath =
        pGeneral ? pGeneral->GetThemeDir() + QStringLiteral("/pics/lobby/") + maskName : QString();
    if (!maskPath.isEmpty() && QFile::exists(maskPath)) {
        QPixmap mask(maskPath);
        if (!mask.isNull())
            picture.setMask(mask.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation).mask());
    }
    return picture;
}
} // namespace

// Takes effect when the next panel is made in MakeSelectionPanel(); a panel already shown stays.
// To serve the first form, the factory has to be set before the view is built.
void CLobbyViewController::SetQuickSelectionFactory(QuickSelectionFactory factory)
{
    QuickSelectionMaker() = std::move(factory);
}

CLobbyViewController::CLobbyViewController(QObject* parent) : CUiViewController(parent, nullptr)
{
    CreateWidget(Themes::General(), QStringLiteral("lobbymain"),
                 Pathes::ToCommonRes(QStringLiteral("res/ui/lobbymain.ui")));

    CCasinoInfo* pCasino = CCasinoInfo::GetInstance();
    connect(pCasino, &CCasinoInfo::signal_BadBeatJackpotChanged, this, &CLobbyViewController::slot_UpdateBadBeatJackpot);
    connect(pCasino, &CCasinoInfo::signal_BadBeatJackpotCurrencyChanged, this,
            &CLobbyViewController::slot_UpdateBadBeatJackpot);
    // The announcement's HTML carries its style inline, so a style change has to build it again.
    connect(this, &CUiViewController::signal_CssChanged, this, &CLobbyViewController::slot_UpdateAnnouncement);
    if (CLobbyDataController* pData = LobbyData()) {
        connect(pData, &CLobbyDataController::signal_AnnouncementTextChanged, this,
                &CLobbyViewController::slot_UpdateAnnouncement);
        connect(pData, &CLobbyDataController::signal_LinkAnnouncementChanged, this,
                &CLobbyViewController::slot_UpdateAnnouncement);
        connect(pData, &CLobbyDataController::signal_LinkPromoLobbyChanged, this,
                &CLobbyViewController::slot_UpdatePromoLobby);
        connect(pData, &CLobbyDataController::signal_LinkPromoSelectionChanged, this,
                &CLobbyViewController::slot_UpdatePromoSelection);
    }

    // A first pass without a form: it gives the flags and held pointers a start state, and the
    // refresh of the web views, which needs a form, is skipped.
    SetWidget(nullptr);
    // The frame first: Qt styles a styled widget again, with all its
    // children, whenever its parent changes, so the form is filled and
    // styled inside it.
    if (CDynamicWidget* pEmpty = GetDynamicWidget())
        m_pPromoWindow = new CLobbyPromoWindow(pEmpty, CPromoWindow::Fit::Later);
    Init();

    CDynamicWidget* pWindow = GetDynamicWidget();
    // Without a size from the theme the window opens at its form's size,
    // not at the least size its labels need.
    if (pWindow && !pWindow->GetDefaultSize().isValid())
        pWindow->resize(LobbyDefaultSize);
    // The window's own layout holds the menu bar, so it stays when a theme
    // switch brings a new form; the promotion window keeps the content at
    // its top-left, so the bar stays at the window's top.
    m_pMenuBar = CMenuManager::GetInstance()->GetMenuBar();
    if (pWindow && pWindow->layout() && m_pMenuBar) {
        pWindow->layout()->setMenuBar(m_pMenuBar);
        m_pMenuBar->show();
    }

    if (pWindow && m_pPromoWindow) {
        // This is the fit put off by Fit::Later above; by now the form is in and the window's size
        // is settled. The promotion window then takes over the screen placement of the window it
        // encloses.
        m_pPromoWindow->FitContent();
        CScreenPositionHelper* pPlace = pWindow->GetScreenPositionHelper();
        m_pPromoWindow->GetScreenPosition()->SetScreenPosition(pPlace->GetAlignment(), pPlace->GetReference());
        UseCustomWindow(new CLobbyTitleBar(), QStringLiteral("uilobby"), m_pPromoWindow, false);
    }

    connect(CWebSessionHandler::GetInstance(), &CWebSessionHandler::signal_ProcessWebSession, this,
            &CLobbyViewController::slot_ProcessWebSessionID);

    const CConfig* pConfig = CConfig::GetInstance();
    // A bound keeps the products within the timers' range.
    m_CashierSwapTimer.setInterval(qBound(0, pConfig->GetCashierSwapTime(), 24 * 3600) * 1000);
    connect(&m_CashierSwapTimer, &QTimer::timeout, this, &CLobbyViewController::slot_SwapCashierInfo);
    m_CashierSwapTimer.start();
    // The config gives seconds and QTimer takes milliseconds. The upper bound of 86,400 seconds
    // makes 86,400,000, well below the int limit of 2,147,483,647, and a negative setting becomes
    // 0.
    m_AdvertisementSwapTimer.setInterval(qBound(0, pConfig->GetTopAdvertisementSwapTime(), 24 * 3600) * 1000);
    connect(&m_AdvertisementSwapTimer, &QTimer::timeout, this, &CLobbyViewController::slot_SwapAdvertisement);
    m_AdvertisementSwapTimer.start();

    connect(CSettings::GetInstance(), &CSettings::signal_AvatarDisplayModeChanged, this,
            &CLobbyViewController::slot_AvatarDisplayModeChanged);
    if (CUserAreaModel* pUserArea = CUserAreaModel::GetInstance())
        connect(pUserArea, &CUserAreaModel::avatarImageChanged, this, &CLobbyViewController::slot_AvatarImageChanged);

    // Has to come after the advertisement timer's start: this slot ends in UpdateAdvertisement(),
    // which stops that timer again when there are no two contents to alternate.
    slot_UpdateAnnouncement();
    slot_UpdatePromoLobby();
    slot_UpdatePromoSelection();
}

CLobbyViewController::~CLobbyViewController()
{
    // The menu bar comes from CMenuManager and is only lent to this window. As a child it would be
    // deleted along with the window, so it is hidden and taken out first. A bar that has moved to
    // another parent by now is left alone.
    if (m_pMenuBar && GetDynamicWidget() && m_pMenuBar->parentWidget() == GetDynamicWidget()) {
        m_pMenuBar->hide();
        m_pMenuBar->setParent(nullptr);
    }
    // The form goes inside its frame, so the frame has nothing to hand back
    // (handing it out would show and hide a whole window tree).
    if (m_pPromoWindow) {
        delete GetDynamicWidget();
        delete m_pPromoWindow.data();
    }
}

// Null once the window is gone, and also while it holds no form.
QWidget* CLobbyViewController::CurrentForm() const
{
    CDynamicWidget* pWindow = GetDynamicWidget();
    return pWindow ? pWindow->GetCurrentWidget() : nullptr;
}

QWidget* CLobbyViewController::GetInfoWidget() const
{
    return m_pTrnLobbyWidgetArea.data();
}

bool CLobbyViewController::UsesQuickSelection() const
{
    CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance();
    return pLobby && pLobby->GetLobbyType() == CPokerLobbyInterface::LT_Quick;
}

void CLobbyViewController::MakeSelectionPanel(QFrame* host)
{
    // Both the lobby type and a registered factory are needed, and the factory may still return
    // null; otherwise the ordinary panel below is made. A quick panel gets none of the wiring that
    // follows.
    if (UsesQuickSelection() && QuickSelectionMaker()) {
        m_pQuickSelection = QuickSelectionMaker()(this);
        if (m_pQuickSelection) {
            m_pQuickSelection->IncludeIntoWidget(host);
            m_pQuickSelection->ShowWindow(true);
            return;
        }
    }
    auto* pSelection = new CGameSelectionController(this, true, host);
    m_pGameSelection = pSelection;
    // The view is a relay here: the controller's signals go on to the panel, and the panel's
    // choices go out as the view's own signals. The controller therefore needs no pointer to a
    // panel that the next form replaces.
    connect(this, &CLobbyViewController::signal_SetCurrentGameButtonCombination, pSelection,
            &CGameSelectionController::slot_SetCurrentGameButtonCombination);
    connect(this, &CLobbyViewController::signal_SetCurrentSortingCombination, pSelection,
            &CGameSelectionController::slot_SetCurrentSortingCombination);
    connect(pSelection, &CGameSelectionController::signal_GameSelectionChanged, this,
            &CLobbyViewController::signal_GameSelectionChanged);
    connect(pSelection, &CGameSelectionController::signal_SortingChanged, this,
            &CLobbyViewController::signal_SortingChanged);
    // A game link makes a round trip. The panel's signal leads to slot_OpenGameWebURL(), which
    // asks for a web session; the answer arrives in slot_ProcessWebSessionID() and returns to the
    // panel through signal_ProcessGameSelectionWebSession.
    connect(pSelection, &CGameSelectionController::signal_OpenGameWebURL, this,
            &CLobbyViewController::slot_OpenGameWebURL);
    connect(this, &CLobbyViewController::signal_ProcessGameSelectionWebSession, pSelection,
            &CGameSelectionController::slot_OpenGameWebURL);
    connect(this, &CLobbyViewController::signal_SetGameSelectionButtonConfig, pSelection,
            &CGameSelectionController::slot_SetButtonConfig);
    pSelection->IncludeIntoWidget(host);
    pSelection->ShowWindow(true);
}

// Binds the view to a form, or to none at the start. It can run again at any theme switch:
// pointers are fetched anew, unique connections keep a button from firing twice, and the panels
// are fitted to the frames found.
void CLobbyViewController::SetWidget(QWidget* form)
{
    // Cleared here and decided again by slot_UpdateAnnouncement() further down, which this method
    // calls just when there is a form.
    m_bHasAnnouncement = false;

    // 1. The selection panel: a new one for every form.
    m_pGameSelectionFrame = GetFrame(form, QStringLiteral("F_GameSelection"));
    // deleteLater() lets an old panel finish a signal it may still be sending. The pointer is
    // cleared at once, so nothing reaches the panel in the meantime.
    if (m_pGameSelection)
        m_pGameSelection->deleteLater();
    m_pGameSelection.clear();
    if (m_pQuickSelection)
        m_pQuickSelection->deleteLater();
    m_pQuickSelection.clear();
    if (m_pGameSelectionFrame)
        MakeSelectionPanel(m_pGameSelectionFrame);

    // 2. Buttons, the logo.
    for (const char* name : LobbyViewButtons) {
        if (QPushButton* pButton = GetPushButton(form, QLatin1String(name)))
            connect(pButton, &QPushButton::clicked, this, &CUiViewController::slot_PushButtonClicked,
                    Qt::UniqueConnection);
    }
    if (QPushButton* pLogoButton = GetPushButton(form, QStringLiteral("PB_CasinoLogo")))
        pLogoButton->setFlat(true);
    // The controller's slot_FilterChanged() sets a checked state, which a QPushButton ignores
    // unless it is checkable.
    if (QPushButton* pFilter = GetPushButton(form, QStringLiteral("PB_Filter")))
        pFilter->setCheckable(true);
    m_pLogo = GetLabel(form, QStringLiteral("LB_Logo"));
    if (m_pLogo) {
        if (CBrands* pBrands = CBrands::GetInstance())
            m_pLogo->setPixmap(pBrands->GetLogoLobby(1.0, 1.0));
        // A QLabel has no clicked signal, so eventFilter() watches for the mouse release instead.
        // The avatar labels and cashier pages below are handled the same way.
        m_pLogo->installEventFilter(this);
    }
    for (const char* name : LobbyPlainLabels) {
        if (QLabel* pLabel = GetLabel(form, QLatin1String(name)))
            pLabel->setTextFormat(Qt::PlainText);
    }

    // 3. Avatars.
    m_pCartoonAvatarFrame = GetFrame(form, QStringLiteral("F_CartoonAvatarImage"));
    m_pCustomAvatarFrame = GetFrame(form, QStringLiteral("F_CustomAvatarImage"));
    m_pCartoonAvatar = GetLabel(form, QStringLiteral("LB_CartoonAvatarImage"));
    m_pCustomAvatar = GetLabel(form, QStringLiteral("LB_CustomAvatarImage"));
    m_pNoCustomAvatar = GetLabel(form, QStringLiteral("LB_NoCustomAvatarImage"));
    for (QLabel* pLabel : {m_pCartoonAvatar, m_pCustomAvatar, m_pNoCustomAvatar}) {
        if (!pLabel)
            continue;
        pLabel->setScaledContents(true);
        pLabel->installEventFilter(this);
    }
    if (QPushButton* pNext = GetPushButton(form, QStringLiteral("PB_CartoonAvatarNext")))
        connect(pNext, &QPushButton::clicked, this, &CLobbyViewController::slot_CartoonAvatarNextClicked,
                Qt::UniqueConnection);
    if (QPushButton* pPrev = GetPushButton(form, QStringLiteral("PB_CartoonAvatarPrev")))
        connect(pPrev, &QPushButton::clicked, this, &CLobbyViewController::slot_CartoonAvatarPrevClicked,
                Qt::UniqueConnection);

    // 4. The selection info area starts hidden.
    m_pSelectionInfo = GetFrame(form, QStringLiteral("F_SelectionInfo"));
    ShowIf(m_pSelectionInfo, false);
    m_pPromoSelection = GetFrame(form, QStringLiteral("F_PromoSelection"));
    m_pPromoLobby = GetFrame(form, QStringLiteral("F_PromoLobby"));

    // 5. Cashier pages.
    m_pCashierRealMoney = GetFrame(form, QStringLiteral("F_CashierRealMoney"));
    m_pCashierPlayMoney = GetFrame(form, QStringLiteral("F_CashierPlayMoney"));
    for (QFrame* pPage : {m_pCashierRealMoney, m_pCashierPlayMoney}) {
        if (pPage)
            pPage->installEventFilter(this);
    }
    // The new form starts from the remembered page; the swap at the end of this method then
    // applies the config to it.
    ShowIf(m_pCashierRealMoney, m_bShowRealMoney);
    ShowIf(m_pCashierPlayMoney, !m_bShowRealMoney);

    // 6. The player and waiting-list panel survives form changes. It is
    // hidden until a table is selected and drops every list before that, so
    // a new one is made when first needed (WaitingListPanel), not with the
    // window before the login.
    m_pPlayersWaitingList = GetFrame(form, QStringLiteral("F_PlayersWaitingList"));
    if (m_pPlayersWaitingList) {
        // Its window died with the old form's frame: a new panel.
        if (m_pPlayerWaitingList && !LobbyPanelAlive(m_pPlayerWaitingList))
            delete m_pPlayerWaitingList.data();
        // Deleting a dead panel has already nulled the guarded pointer, so only a live one is
        // moved here. WaitingListPanel() makes the replacement for a dead one.
        if (m_pPlayerWaitingList)
            IncludeWaitingListPanel();
        m_pPlayersWaitingList->hide();
    }

    // 7. Tournament information.
    m_pTournamentInfo = GetFrame(form, QStringLiteral("F_TournamentInfo"));
    // Dropped before the lookup, so a form without the frame leaves no pointer to the old form's
    // text field. The two text slots test for null.
    m_pTournamentInfoText = nullptr;
    if (m_pTournamentInfo) {
        m_pTournamentInfoText = GetTextEdit(form, QStringLiteral("TE_TournamentInfo"));
        if (m_pTournamentInfoText)
            m_pTournamentInfoText->setReadOnly(true);
        m_pTournamentInfo->hide();
    }

    // 8. The beam panel.
    m_pBeamFrame = GetFrame(form, QStringLiteral("F_BeamWidget"));
    // Unlike the waiting list, this panel is made together with the form, and it is thrown away
    // when the form has no frame for it.
    if (m_pBeamFrame) {
        if (m_pBeamWidget && !LobbyPanelAlive(m_pBeamWidget))
            delete m_pBeamWidget.data();
        if (!m_pBeamWidget)
            m_pBeamWidget = new CBeamWidgetController(this, m_pBeamFrame);
        m_pBeamWidget->IncludeIntoWidget(m_pBeamFrame);
        m_pBeamWidget->ShowWindow(true);
        m_pBeamFrame->hide();
    } else if (m_pBeamWidget) {
        m_pBeamWidget->deleteLater();
        m_pBeamWidget.clear();
    }

    // 9. The ticker.
    QFrame* pTickerFrame = GetFrame(form, QStringLiteral("F_TickerText"));
    // A ticker that went down with its old frame reads as null here and is made again, while a
    // live one is kept. The current text is set by hand because the connection brings just later
    // texts.
    if (pTickerFrame && !m_pTickerLabel) {
        auto* pTicker = new CTickerLabel(pTickerFrame);
        pTicker->setObjectName(QStringLiteral("LB_TickerText"));
        if (CDynamicWidget* pWindow = GetDynamicWidget())
            connect(pWindow, &CDynamicWidget::signal_CssChanged, pTicker, &CTickerLabel::slot_CssChanged);
        if (CLobbyDataController* pData = LobbyData()) {
            connect(pData, &CLobbyDataController::signal_TickerTextChanged, pTicker, &CTickerLabel::slot_SetText);
            pTicker->SetText(pData->GetTickerText());
        }
        if (!pTickerFrame->layout())
            new QVBoxLayout(pTickerFrame);
        pTickerFrame->layout()->addWidget(pTicker);
        m_pTickerLabel = pTicker;
    } else if (!pTickerFrame && m_pTickerLabel) {
        m_pTickerLabel->deleteLater();
        m_pTickerLabel.clear();
    }

    // 10. Jackpot and announcement.
    m_pBadBeatJackpot = GetFrame(form, QStringLiteral("F_BadBeatJackpot"));
    // The click filter goes in only when there is a link, so without one a click on the jackpot
    // opens nothing.
    if (m_pBadBeatJackpot && CCasinoInfo::GetInstance()->HasBadBeatJackpotLink())
        m_pBadBeatJackpot->installEventFilter(this);
    m_pAnnouncements = GetFrame(form, QStringLiteral("F_Announcements"));
    // A provisional state from the flag alone; UpdateAdvertisement() below takes into account
    // which contents there are.
    ShowIf(m_pAnnouncements, m_bShowAnnouncement);
    ShowIf(m_pBadBeatJackpot, !m_bShowAnnouncement);

    m_pCasinoPlayers = GetFrame(form, QStringLiteral("F_CasinoPlayers"));
    m_pCasinoTables = GetFrame(form, QStringLiteral("F_CasinoTables"));
    m_pTrnLobbyWidgetArea = GetFrame(form, QStringLiteral("F_TrnLobbyWidgetArea"));

    // A new form: its web views come back with the contents they show.
    if (form) {
        slot_UpdateAnnouncement();
        slot_UpdatePromoLobby();
        slot_UpdatePromoSelection();
    }
    // Comes after the announcement slot because it reads m_bHasAnnouncement. The calls from here
    // on are made without a form too.
    UpdateAdvertisement();
    slot_AvatarDisplayModeChanged();
    slot_AvatarImageChanged();
    slot_UpdateBadBeatJackpot();
    // Flips the cashier page once for each form and so puts the config's rules into effect on it.
    // With the play balance off in a casino that also has real money, the real-money page shows
    // whatever was seen before.
    slot_SwapCashierInfo();
}

// Makes the panel at the first need and hands out the same one after that. The result is null when
// the form has no frame and no panel was made earlier, so callers test it.
CPlayerWaitingListController* CLobbyViewController::WaitingListPanel()
{
    if (!m_pPlayerWaitingList && m_pPlayersWaitingList) {
        m_pPlayerWaitingList = new CPlayerWaitingListController(this);
        m_pPlayerWaitingList->IncludeIntoWidget(m_pPlayersWaitingList);
        // Shown in its frame without ShowWindow(), which would activate the
        // lobby window over a dialog open now (the login window among them).
        CUiViewController* pView = m_pPlayerWaitingList->GetView();
        if (QWidget* pPanel = pView ? pView->GetDynamicWidget() : nullptr)
            pPanel->show();
    }
    return m_pPlayerWaitingList;
}

// Expects a live panel, which SetWidget() has checked before the call.
void CLobbyViewController::IncludeWaitingListPanel()
{
    m_pPlayerWaitingList->IncludeIntoWidget(m_pPlayersWaitingList);
    m_pPlayerWaitingList->ShowWindow(true);
}

// The type picks the visible area: 0 none, so the promotion returns; 1 the players and waiting
// list of a table; 2 the tournament text; 3 the beam panel. The frames are switched together, so
// at most one of the three shows. The id is used for types 1 and 3.
void CLobbyViewController::slot_ShowInfoArea(int type, quint32 id)
{
    ShowIf(m_pSelectionInfo, type != 0);
    ShowIf(m_pPromoSelection, type == 0);
    ShowIf(m_pPlayersWaitingList, type == 1);
    ShowIf(m_pTournamentInfo, type == 2);
    ShowIf(m_pBeamFrame, type == 3);
    if (type == 1) {
        if (CPlayerWaitingListController* pPanel = WaitingListPanel())
            pPanel->SetCurrentSelectedTable(id);
    }
    if (type == 3 && m_pBeamWidget)
        m_pBeamWidget->SetID(id);
}

// A panel not made yet is left unmade, since it has no list to refresh.
void CLobbyViewController::slot_RefreshWaitingList()
{
    if (m_pPlayerWaitingList)
        m_pPlayerWaitingList->UpdateElements();
}

void CLobbyViewController::slot_SetProperty(QString identifier, const char* name, QVariant value)
{
    QWidget* pForm = CurrentForm();
    // Text for the tournament field takes the slot that wraps it in HTML with the theme's style;
    // set as a plain property it would come without that style.
    if (identifier == QLatin1String("TE_TournamentInfo") && qstrcmp(name, "text") == 0) {
        if (m_pTournamentInfoText)
            slot_SetTournamentInfoText(value.toString());
        return;
    }
    // A figure such as 1,234,567 has two thousands separators, so one write sets both labels.
    if (identifier == QLatin1String("LB_BadBeatJackpot_TS")) {
        SetProperty(GetWidget(pForm, identifier), name, value);
        SetProperty(GetWidget(pForm, QStringLiteral("LB_BadBeatJackpot_TS2")), name, value);
        return;
    }
    // A widget the form lacks is no error: forms hold what they show.
    SetProperty(GetWidget(pForm, identifier), name, value);
}

void CLobbyViewController::slot_SetTournamentInfoText(QString text)
{
    if (!m_pTournamentInfoText)
        return;
    CDynamicWidget* pWindow = GetDynamicWidget();
    CCssStyle* pStyle = pWindow ? pWindow->GetCurrentCss() : nullptr;
    const QString css = pStyle ? pStyle->GetHtmlCss(QStringLiteral("TE_LobbyTournamentInfoHtml")) : QString();
    // The text goes in as HTML, so tags in it take effect, and the theme's rules travel in the
    // head. Without a style the rules are just empty.
    m_pTournamentInfoText->setHtml(QStringLiteral("<html><head><style>") + css +
                                   QStringLiteral("</style></head><body><center>") + text +
                                   QStringLiteral("</center></body></html>"));
}

// For a complete HTML text: nothing is wrapped around it, unlike in slot_SetTournamentInfoText().
void CLobbyViewController::slot_SetTournamentInfoHtml(QString html)
{
    if (m_pTournamentInfoText)
        m_pTournamentInfoText->setHtml(html);
}

void CLobbyViewController::slot_ForwardEvent(CEvent e)
{
    const quint32 tag = e.Tag2();
    // Three tags concern the waiting list, and other events are dropped. One that comes before a
    // table was selected makes the panel, so its contents are not lost.
    if (tag != KvTag("PWLS") && tag != KvTag("JWLR") && tag != KvTag("LWLR"))
        return;
    if (CPlayerWaitingListController* pPanel = WaitingListPanel())
        pPanel->ProcessEvent(e);
}

// True means the caller puts its swap off. The flag tells SwapAfterMenu() which swap is due, and
// the filter on the menu reports its closing. If both swaps wait for the same menu, the second one
// just sets its flag.
bool CLobbyViewController::SwapWaitsForMenu(bool& pending)
{
    // The player's open "My Account" closed by itself at a swap on the X11
    // desktop (the announcement is a page in a window of its own).
    QWidget* pMenu = QApplication::activePopupWidget();
    if (!pMenu)
        return false;
    pending = true;
    if (m_pSwapMenu != pMenu) {
        // One popup is watched at a time, so the filter moves from the old one to the one open
        // now.
        if (m_pSwapMenu)
            m_pSwapMenu->removeEventFilter(this);
        m_pSwapMenu = pMenu;
        pMenu->installEventFilter(this);
    }
    return true;
}

// std::exchange clears the flag before the slot runs, because the slot sets it again if another
// menu is open; clearing it afterwards would lose that swap. Several swaps missed under one menu
// come down to one.
void CLobbyViewController::SwapAfterMenu()
{
    // Each swap checks again: the player may have gone on to the next menu.
    if (std::exchange(m_bCashierSwapPending, false))
        slot_SwapCashierInfo();
    if (std::exchange(m_bAdvertisementSwapPending, false))
        slot_SwapAdvertisement();
}

void CLobbyViewController::slot_SwapCashierInfo()
{
    // With a page missing there is nothing to alternate, so the timer stops at its next tick
    // instead of running on.
    if (!m_pCashierRealMoney || !m_pCashierPlayMoney) {
        m_CashierSwapTimer.stop();
        return;
    }
    if (SwapWaitsForMenu(m_bCashierSwapPending))
        return;
    // A click restarts the full interval.
    m_CashierSwapTimer.start();
    // The flip comes first and the config may overrule it. With real money showing and the play
    // balance on, play money is next; with the balance off, the flip to false is turned back to
    // true. The play-money-only test comes last, so it wins over the other.
    m_bShowRealMoney = !m_bShowRealMoney;
    if (!CConfig::GetInstance()->GetShowPlaymoneyBalance())
        m_bShowRealMoney = true;
    if (CCasinoInfo::GetInstance()->IsPlaymoneyOnly())
        m_bShowRealMoney = false;
    m_pCashierRealMoney->setVisible(m_bShowRealMoney);
    m_pCashierPlayMoney->setVisible(!m_bShowRealMoney);
}

void CLobbyViewController::slot_SwapAdvertisement()
{
    // The flag is not flipped while a menu is open, so the later swap goes on from what is on the
    // screen.
    if (SwapWaitsForMenu(m_bAdvertisementSwapPending))
        return;
    m_bShowAnnouncement = !m_bShowAnnouncement;
    UpdateAdvertisement();
}

void CLobbyViewController::UpdateAdvertisement()
{
    const bool jackpot = CConfig::GetInstance()->GetDisplayBadBeatJackpot();
    const bool announcement = m_bHasAnnouncement;
    // Taking turns needs both contents. With the jackpot alone the flag ends false, with the
    // announcement alone true. With neither it is set true and then false, and both frames are
    // hidden below.
    if (jackpot && announcement) {
        if (!m_AdvertisementSwapTimer.isActive())
            m_AdvertisementSwapTimer.start();
    } else {
        m_AdvertisementSwapTimer.stop();
        if (!jackpot)
            m_bShowAnnouncement = true;
        if (!announcement)
            m_bShowAnnouncement = false;
    }
    // Frames under one parent take turns. Under different parents the flag no longer matters: both
    // can be visible at once and the timer is not needed.
    const bool shared = m_pAnnouncements && m_pBadBeatJackpot &&
                        m_pAnnouncements->parentWidget() == m_pBadBeatJackpot->parentWidget();
    if (!shared)
        m_AdvertisementSwapTimer.stop();
    ShowIf(m_pAnnouncements, announcement && (m_bShowAnnouncement || !shared));
    ShowIf(m_pBadBeatJackpot, jackpot && (!m_bShowAnnouncement || !shared));
}

void CLobbyViewController::slot_UpdateAnnouncement()
{
    CLobbyDataController* pData = LobbyData();
    const QString link = pData ? pData->GetLinkAnnouncement() : QString();
    // A link goes before a text, and a text of nothing but white space counts as none.
    if (!link.isEmpty()) {
        m_bHasAnnouncement = true;
        SetWebViewUrl(m_pAnnouncementView, m_pAnnouncements, QUrl(link));
    } else {
        const QString text = pData ? pData->GetAnnouncementText().trimmed() : QString();
        if (text.isEmpty()) {
            m_bHasAnnouncement = false;
        } else {
            m_bHasAnnouncement = true;
            // The empty address gets the view made without a page to load, and setHtml() then
            // fills it. There is still no view if the form has no frame for it.
            SetWebViewUrl(m_pAnnouncementView, m_pAnnouncements, QUrl());
            if (m_pAnnouncementView) {
                CDynamicWidget* pWindow = GetDynamicWidget();
                CCssStyle* pStyle = pWindow ? pWindow->GetCurrentCss() : nullptr;
                const QString css =
                    pStyle ? pStyle->GetPropertiesByIdentifier(QStringLiteral("WV_Announcements"), QString(), false,
                                                                false)
                           : QString();
                // The server's text is shown as typed: escaped first, then
                // its line feeds become line breaks.
                QString body = text.toHtmlEscaped();
                body.replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
                // The style lands inside a single-quoted attribute, and toHtmlEscaped() leaves
                // single quotes alone, so a font name in such quotes would end the attribute
                // early. They are replaced after the escaping; done before it, the ampersand of
                // the replacement would itself be escaped.
                QString style = css.toHtmlEscaped();
                style.replace(QLatin1Char('\''), QStringLiteral("&#39;"));
                m_pAnnouncementView->setHtml(QStringLiteral("<p style='") + style +
                                                 QStringLiteral("'>") + body + QStringLiteral("</p>"),
                                             QUrl());
            }
        }
    }
    UpdateAdvertisement();
}

void CLobbyViewController::slot_UpdatePromoLobby()
{
    CLobbyDataController* pData = LobbyData();
    const QString link = pData ? pData->GetLinkPromoLobby() : QString();
    // An empty link hides the frame, and the call below still hands the empty address to a view
    // made earlier, so that it does not keep the old one.
    ShowIf(m_pPromoLobby, !link.isEmpty());
    SetWebViewUrl(m_pPromoLobbyView, m_pPromoLobby, QUrl(link));
}

void CLobbyViewController::slot_UpdatePromoSelection()
{
    CLobbyDataController* pData = LobbyData();
    const QString link = pData ? pData->GetLinkPromoSelection() : QString();
    ShowIf(m_pPromoSelection, !link.isEmpty());
    SetWebViewUrl(m_pPromoSelectionView, m_pPromoSelection, QUrl(link));
}

// Loads an address into the view and makes the view in the frame at first use. The pointer is
// passed by reference so that the new view lands in the caller's member.
void CLobbyViewController::SetWebViewUrl(QPointer<CWebView>& view, QFrame* frame, const QUrl& url)
{
    if (!frame && !view)
        return;
    // Only web pages: a link of another scheme (a file, a script) is no page
    // the lobby shows.
    if (!url.isEmpty() && !CWebSessionHandler::IsShowableLink(url.toString())) {
        qCWarning(lcLobby) << "lobby window: a page that is no web page is not shown";
        return;
    }
    if (!view) {
        if (!frame)
            return;
        // Made without a parent: adding it to the frame's layout puts it under the frame. It is
        // deleted with that frame, and the guarded pointer then reads null, so the next form gets
        // a new view.
        view = new CWebView();
        // F_PromoLobby becomes WV_PromoLobby, since mid(1) drops the F and keeps the rest. The
        // name WV_Announcements, whose style slot_UpdateAnnouncement() looks up, comes about in
        // the same way.
        view->setObjectName(QStringLiteral("WV") + frame->objectName().mid(1));
        if (!frame->layout())
            new QVBoxLayout(frame);
        frame->layout()->addWidget(view);
        connect(view.data(), &CWebView::loadFinished, this, &CLobbyViewController::slot_WebViewFinished);
    }
    // An address already set is not loaded again, so repeated updates do not make the page start
    // over.
    if (view->url() != url)
        view->setUrl(url);
}

void CLobbyViewController::slot_WebViewFinished(bool ok)
{
    // The web views share this slot, and sender() tells which one has finished. A failed load or
    // an empty address hides the view but not its frame.
    auto* pView = qobject_cast<CWebView*>(sender());
    if (!pView)
        return;
    pView->setVisible(ok && pView->url().isValid() && !pView->url().isEmpty());
}

void CLobbyViewController::slot_OpenGameWebURL(QString link)
{
    CWebSessionHandler::GetInstance()->RequestWebSessionForLink(link, GameSelectionRequester);
}

void CLobbyViewController::slot_ProcessWebSessionID(QString url, quint32 identifier)
{
    if (identifier == GameSelectionRequester)
        emit signal_ProcessGameSelectionWebSession(url);
}

void CLobbyViewController::slot_UpdateBadBeatJackpot()
{
    QWidget* pForm = CurrentForm();
    if (!pForm)
        return;
    const CCasinoInfo* pCasino = CCasinoInfo::GetInstance();
    const QString currency = pCasino->GetBadBeatJackpotCurrency();
    SetProperty(GetLabel(pForm, QStringLiteral("LB_BadBeatJackpot_Currency")), "text", currency);
    ShowIf(GetFrame(pForm, QStringLiteral("F_BadBeatJackpot_Currency")), !currency.trimmed().isEmpty());

    // Nine places show at most 9,999,999.99: a larger jackpot shows that,
    // not its lower digits with the top one dropped.
    quint64 value = pCasino->GetBadBeatJackpotValue();
    // Ends at 1,000,000,000, the first number that needs a tenth place.
    quint64 limit = 1;
    for (int i = 0; i < JackpotDigits; ++i)
        limit *= 10;
    if (value >= limit)
        value = limit - 1;
    // Counts the decimal digits: 1,234,567 cents gives 7, and 0 gives 0.
    int digits = 0;
    for (quint64 rest = value; rest > 0; rest /= 10)
        ++digits;
    quint64 rest = value;
    // Empty places until the room's jackpot has come.
    const bool known = pCasino->IsJackpotKnown();
    // Takes off the lowest digit at each turn: 1,234,567 puts 7 in _C2, 6 in _C1, 5 in _D1 and so
    // on up to 1 in _D5, while _D6 and _D7 get 0.
    for (int i = 0; i < JackpotDigits; ++i) {
        const int digit = int(rest % 10);
        rest /= 10;
        SetProperty(GetLabel(pForm, QStringLiteral("LB_BadBeatJackpot") + QLatin1String(JackpotDigitNames[i])), "text",
                    known ? QString::number(digit) : QString());
    }
    // Cents and the top places do not show together. 99,999.99 has seven digits and keeps its
    // cents; from 100,000.00 on, with eight, they give way to _D6, _D7 and the second separator.
    const bool cents = digits < 8;
    for (const char* name : {"F_BadBeatJackpot_C1", "F_BadBeatJackpot_C2", "F_BadBeatJackpot_DS"})
        ShowIf(GetFrame(pForm, QLatin1String(name)), cents);
    for (const char* name : {"F_BadBeatJackpot_D6", "F_BadBeatJackpot_TS2", "F_BadBeatJackpot_D7"})
        ShowIf(GetFrame(pForm, QLatin1String(name)), !cents);
}

void CLobbyViewController::slot_AvatarDisplayModeChanged()
{
    CSettings* pSettings = CSettings::GetInstance();
    // A change that this view sent itself is not applied again.
    if (pSettings->m_pSender == this)
        return;
    const int mode = pSettings->GetAvatarDisplayMode();
    // Mode 1 shows the cartoon avatar and mode 2 the custom one; another value hides both.
    ShowIf(m_pCartoonAvatarFrame, mode == 1);
    ShowIf(m_pCustomAvatarFrame, mode == 2);
}

void CLobbyViewController::slot_AvatarImageChanged()
{
    // Both numbers stay 0 when logged out or without a player model. A custom number of 0 means
    // there is no picture of one's own, while a cartoon number of 0 is still passed to
    // GetPreview().
    quint16 cartoon = 0;
    quint32 custom = 0;
    CUserInfo* pUser = CUserInfo::GetInstance();
    if (pUser->IsLoggedIn()) {
        if (CPlayerModel* pModel = pUser->GetPlayerModel()) {
            cartoon = pModel->GetCartoonAvatar();
            custom = pModel->GetCustomAvatar();
        }
    }
    if (m_pCustomAvatar) {
        if (custom != 0) {
            ShowIf(m_pNoCustomAvatar, false);
            m_pCustomAvatar->show();
            const QSize size = m_pCustomAvatar->size();
            const QString path = Pathes::CustomAvatar(custom);
            // Stays null when the file is not there. Setting a null pixmap empties the label, so
            // the picture of a former avatar does not linger.
            QPixmap picture;
            if (!path.isEmpty() && QFile::exists(path)) {
                picture = QPixmap(path).scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
                picture = MaskedPicture(picture, size, QStringLiteral("customavatarmask.png"));
            }
            m_pCustomAvatar->setPixmap(picture);
        } else if (m_pNoCustomAvatar) {
            m_pNoCustomAvatar->show();
            m_pCustomAvatar->hide();
        } else {
            m_pCustomAvatar->hide();
        }
    }
    if (m_pCartoonAvatar) {
        const QSize size = m_pCartoonAvatar->size();
        QPixmap picture;
        if (CCartoonAvatars* pAvatars = CCartoonAvatars::GetInstance())
            picture = pAvatars->GetPreview(cartoon, size);
        m_pCartoonAvatar->setPixmap(MaskedPicture(picture, size, QStringLiteral("cartoonavatarmask.png")));
    }
}

// Only asks the model for the change; the new picture arrives through avatarImageChanged in
// slot_AvatarImageChanged().
void CLobbyViewController::slot_CartoonAvatarNextClicked()
{
    if (CUserAreaModel* pUserArea = CUserAreaModel::GetInstance())
        pUserArea->changeAvatarNext();
}

void CLobbyViewController::slot_CartoonAvatarPrevClicked()
{
    if (CUserAreaModel* pUserArea = CUserAreaModel::GetInstance())
        pUserArea->changeAvatarPrev();
}

// Receives the events of the watched popup and of the labels and frames registered in SetWidget().
// A click handled here is not swallowed: the base class still gets the event and decides on the
// result.
bool CLobbyViewController::eventFilter(QObject* object, QEvent* event)
{
    // The pointer is cleared before the swaps run, so that SwapWaitsForMenu() can take up the next
    // menu. With this object as the timer's context, the call is dropped if the view is destroyed
    // first.
    if (object == m_pSwapMenu && event->type() == QEvent::Hide) {
        m_pSwapMenu->removeEventFilter(this);
        m_pSwapMenu = nullptr;
        // After the menu's own closing is done.
        QTimer::singleShot(0, this, [this]() { SwapAfterMenu(); });
    }
    if (event->type() != QEvent::MouseButtonRelease)
        return CUiViewController::eventFilter(object, event);
    // Looked up by name: the held pointers may already belong to a newer form.
    const QString name = object->objectName();
    if (name == QLatin1String("LB_CustomAvatarImage") || name == QLatin1String("LB_NoCustomAvatarImage")) {
        if (CUserAreaModel* pUserArea = CUserAreaModel::GetInstance())
            pUserArea->customAvatarClicked();
    } else if (name == QLatin1String("LB_CartoonAvatarImage")) {
        slot_CartoonAvatarNextClicked();
    } else if (name == QLatin1String("F_CashierPlayMoney") || name == QLatin1String("F_CashierRealMoney")) {
        // A click acts like an early tick of the timer, and the page it brings up stays for a full
        // interval.
        slot_SwapCashierInfo();
    } else if (name == QLatin1String("LB_Logo")) {
        if (CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance())
            pLobby->OpenWebPage(WebLinks::Website, false);
    } else if (name == QLatin1String("F_BadBeatJackpot")) {
        if (CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance())
            pLobby->OpenWebPage(CCasinoInfo::GetInstance()->GetBadBeatJackpotLink(), false);
    }
    return CUiViewController::eventFilter(object, event);
}
