/*
 * Builds the elements of a table scene and keeps them in step with the game model. RefreshTable()
 * makes, parks or drops elements to suit the model and then updates them, while the slots pass
 * single changes on to the elements concerned. Elements sit in guarded pointers that are tested
 * before use, so a change for an element that is not there does nothing. The chat is either docked
 * in the scene or a window of its own, and the destruction of one form schedules the other. The
 * last part places the chat window beside the table and notes where the user moves it.
 */
#include "CTableDialogViewController.h"

#include "CActionButtons.h"
#include "CButton.h"
#include "CCheckBox.h"
#include "CBackground.h"
#include "CBeam.h"
#include "CChat.h"
#include "CChatController.h"
#include "CChatDataModel.h"
#include "CCustomScene.h"
#include "CDynamicWidget.h"
#include "CSceneContainerItem.h"
#include "CUiViewController.h"
#include "CGameModel.h"
#include "CJackpot.h"
#include "CPokerTableConfig.h"
#include "CRake.h"
#include "CSeatMarkers.h"
#include "CTableCards.h"
#include "CTableCustomView.h"
#include "CTableMainWindowController.h"
#include "TableElementHelpers.h"

#include "CPlayerBox.h"
#include "CButtons.h"
#include "CCheckBoxes.h"
#include "CDealCards.h"
#include "CGameInfo.h"
#include "CMoveChips.h"
#include "CPotStack.h"
#include "CTournInfo.h"
#include "CDeckCut.h"
#include "CIcons.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLayout>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QWidget>

#include <type_traits>

using namespace GameDefines;

namespace {
// The seat value for nobody. It fails the seat < MaxSeats tests, so GetPlayerBox() answers it with
// null.
constexpr quint8 SceneNoSeat = 255;
// The deck cut starts anew when the model's cut position says so.
constexpr quint8 DeckCutStart = 253;
} // namespace

CTableDialogViewController::CTableDialogViewController(QObject* parent)
    : QObject(parent)
{
    // The sub-theme's element id is part of the variable element list, so a change of sub-theme
    // needs a full refresh and not just a redraw.
    connect(CPokerTableConfig::GetInstance(), &CPokerTableConfig::signal_SubThemeChanged, this,
            &CTableDialogViewController::slot_SubThemeChanged);
}

CTableDialogViewController::~CTableDialogViewController()
{
    // The chat forms go with us: no swap to the other form.
    if (m_pChat)
        disconnect(m_pChat, nullptr, this, nullptr);
    if (m_pChatWindow)
        disconnect(m_pChatWindow, nullptr, this, nullptr);
}

bool CTableDialogViewController::Init()
{
    // The view has to exist before the refresh, which returns at once without one.
    GetView();
    RefreshTable();
    return true;
}

// Names the layout variants the view is to use: the seats without cards, the seats with their
// cards, and the sub-theme's own element if it has one. A model with 6 seats and 4 cards gives 6x0
// and 6x4; without a model it is 9x0 and 9x2.
QStringList CTableDialogViewController::VariableElements(const CGameModel* model, const QString& subThemeElement)
{
    const int seats = model ? model->GetSeatCount() : 9;
    const int cards = model ? model->GetMaxPlayerCards() : 2;
    QStringList elements{QStringLiteral("%1x0").arg(seats), QStringLiteral("%1x%2").arg(seats).arg(cards)};
    if (!subThemeElement.isEmpty())
        elements << subThemeElement;
    return elements;
}

// Calls the function for the boxes in use; parked boxes are not visited. Each pointer is tested
// just before its call, so a box deleted by an earlier call is passed over.
template <typename F> void CTableDialogViewController::ForEachBox(F&& call) const
{
    for (const QPointer<CPlayerBox>& box : m_apPlayerBoxes) {
        if (box)
            call(box.data());
    }
}

// An element leaves its place at once, so no later slot or signal reaches
// it, and goes on the next turn of the event loop (it may be inside one of
// its own signals).
template <typename T> void CTableDialogViewController::Drop(QPointer<T>& element)
{
    // The pointer is cleared before Leave() runs, so code set off by Leave() already finds the
    // place empty. The compile-time test lets this work for types that are no CTableElement and so
    // need no Leave(). An empty pointer is left as it is.
    if (T* pElement = element.data()) {
        element.clear();
        if constexpr (std::is_base_of_v<CTableElement, T>)
            pElement->Leave();
        pElement->deleteLater();
    }
}

// Takes a seat's box out of use but keeps it, so RefreshTable() can bring it back with Unpark()
// instead of building a new one. One box at most is parked per seat: an earlier one is dropped
// first. The seat is used as an index unchecked and must be below MaxSeats.
void CTableDialogViewController::ParkBox(quint8 seat)
{
    CPlayerBox* box = m_apPlayerBoxes[seat].data();
    if (!box)
        return;
    m_apPlayerBoxes[seat].clear();
    Drop(m_apParkedBoxes[seat]);
    box->Park();
    m_apParkedBoxes[seat] = box;
}

// Works in two passes: the first makes, unparks, parks or drops elements, the second updates those
// that are there. Repeated calls are fine, since an element is made only while its pointer is
// empty. Without a view nothing happens, and for a view neither placed nor visible only the
// variable element list is worked out.
void CTableDialogViewController::RefreshTable()
{
    CTableCustomView* view = m_pView.data();
    if (!view)
        return;
    CGameModel* model = m_pGameModel;
    const CPokerTableConfig::SSubTheme* subTheme = CPokerTableConfig::GetInstance()->GetSubTheme(-1);
    // A missing sub-theme becomes an empty id, which VariableElements() leaves out of the list.
    m_lstVariableElements = VariableElements(model, subTheme ? subTheme->strElementId : QString());
    // A scene nobody can see yet (its window has not placed it) is built when
    // it is placed: until then there is nothing to draw, sound or ask.
    const bool placed = m_pParentWidget || view->isVisible();
    // The boxes of seats the table no longer has leave before the new layout
    // comes: it would rebind their fifty items each for nothing.
    for (quint8 seat = model ? model->GetSeatCount() : 0; placed && seat < MaxSeats; ++seat)
        ParkBox(seat);
    // The boxes that stay take their new places with the new layout, not
    // after it.
    if (placed && m_lstVariableElements != m_lstAppliedVariableElements)
        ForEachBox([](auto* box) { box->PlaceForNextLayout(); });
    // Comes before the elements are made, so new ones start out with the layout for the present
    // seat and card counts. If the view is not placed or visible the list stays pending, and a
    // later refresh applies it.
    ApplyVariableElements();
    if (!placed)
        return;

    using V = CTableDialogViewController;
    if (!m_pBackground)
        m_pBackground = new CBackground(this, view);
    // The connections are made together with the element. Outside this block each refresh would
    // add another set, and one click would be passed on several times.
    if (!m_pButtons) {
        m_pButtons = new CButtons(this, view);
        connect(m_pButtons, &CButtons::signal_LeaveTable, this, &V::signal_LeaveTable);
        connect(m_pButtons, &CButtons::signal_ToLobby, this, &V::signal_ToLobby);
        connect(m_pButtons, &CButtons::signal_ToTrnLobby, this, &V::signal_ToTrnLobby);
    }
    if (!m_pTableCards)
        m_pTableCards = new CTableCards(this, view);
    if (!m_pRake)
        m_pRake = new CRake(this, view);
    // The pot stacks do not depend on the model: all of them are made here, and updated here too
    // instead of in the second pass.
    for (quint8 pot = 0; pot < MaxPots; ++pot) {
        if (!m_apPotStacks[pot])
            m_apPotStacks[pot] = new CPotStack(this, view, pot);
        m_apPotStacks[pot]->UpdateItem();
    }
    // For a seat the table has, a parked box returns or a new one is made; any box beyond the seat
    // count is parked. Going from 9 seats to 6 parks the boxes 6, 7 and 8, and going back to 9
    // unparks them. Only a new box is connected, so a parked one has to keep its connections.
    for (quint8 seat = 0; seat < MaxSeats; ++seat) {
        if (model && seat < model->GetSeatCount()) {
            if (!m_apPlayerBoxes[seat] && m_apParkedBoxes[seat]) {
                m_apPlayerBoxes[seat] = m_apParkedBoxes[seat];
                m_apParkedBoxes[seat].clear();
                m_apPlayerBoxes[seat]->Unpark();
            } else if (!m_apPlayerBoxes[seat]) {
                m_apPlayerBoxes[seat] = new CPlayerBox(this, view, seat);
                connect(m_apPlayerBoxes[seat], &CPlayerBox::signal_PlayerBoxClicked, this, &V::signal_PlayerAreaClicked);
                connect(m_apPlayerBoxes[seat], &CPlayerBox::signal_PlayerCardClicked, this, &V::signal_PlayerCardClicked);
            }
        } else {
            ParkBox(seat);
        }
    }
    const GlobalDefines::GameType type = model ? model->GetGameType() : GlobalDefines::GameType(0);
    // The three seven card games have no dealer chip. When the table changes to one of them, or
    // loses its model, a chip already on the table is dropped.
    const bool stud = type == GlobalDefines::GT_SEVEN_CARD || type == GlobalDefines::GT_SEVEN_CARD_HILO ||
                      type == GlobalDefines::GT_SEVEN_CARD_CHOICE;
    if (model && !stud) {
        if (!m_pDealerChip)
            m_pDealerChip = new CDealerChip(this, view);
    } else {
        Drop(m_pDealerChip);
    }

    // A replay has the icons too: its default-size icon sizes the
    // hand-history window (the icons hide what only a live table does).
    if (model && !m_pIcons)
        m_pIcons = new CIcons(this, view);
    // This whole block is skipped for a replay or a missing model: nothing in it is made then, and
    // what was made earlier is left alone.
    if (model && !model->IsHandHistory()) {
        // The chat starts out docked. Both forms are tested, so a refresh does not pull an open
        // chat window back into the table.
        if (!m_pChatWindow && !m_pChat)
            slot_ShowViewChat();
        if (model->IsBeamTable()) {
            if (!m_pBeam) {
                m_pBeam = new CBeam(this, view);
                connect(m_pBeam, &CBeam::signal_BeamAnimationFinished, this, &V::signal_BeamAnimationFinished);
            }
        } else {
            Drop(m_pBeam);
        }
        if (!m_pGameInfo)
            m_pGameInfo = new CGameInfo(this, view);
        if (!m_pTournInfo)
            m_pTournInfo = new CTournInfo(this, view);
        if (!m_pCurrentPlayerLight)
            m_pCurrentPlayerLight = new CCurrentPlayerLight(this, view);
        // The cards that the dealing reports come back through these signals, and the element
        // slots further down set them on the player box or the table cards concerned.
        if (!m_pDealCards) {
            m_pDealCards = new CDealCards(this, view);
            connect(m_pDealCards, &CDealCards::signal_ChangePlayerCard, this, &V::slot_ChangePlayerCard);
            connect(m_pDealCards, &CDealCards::signal_ChangeTableCard, this, &V::slot_ChangeTableCard);
            connect(m_pDealCards, &CDealCards::signal_ChangeBurnCardCount, this, &V::slot_ChangeBurnCardCount);
            connect(m_pDealCards, &CDealCards::signal_UpdatePlayerWinningCards, this,
                    &V::slot_UpdatePlayerWinningCards);
            connect(m_pDealCards, &CDealCards::signal_UpdateTableWinningCards, this, &V::slot_UpdateTableWinningCards);
        }
        if (!m_pActionButtons) {
            m_pActionButtons = new CActionButtons(this, view);
            connect(m_pActionButtons, &CActionButtons::signal_ActionButtonClicked, this, &V::signal_ActionButtonClicked);
            connect(m_pActionButtons, &CActionButtons::signal_FoldAnyBetClicked, this, &V::signal_FoldAnyBetClicked);
        }
        if (!m_pMoveChips) {
            m_pMoveChips = new CMoveChips(this, view);
            connect(m_pMoveChips, &CMoveChips::signal_ChangePlayerBet, this, &V::slot_ChangePlayerBet);
            connect(m_pMoveChips, &CMoveChips::signal_ChangePlayerMoney, this, &V::slot_ChangePlayerMoney);
            connect(m_pMoveChips, &CMoveChips::signal_ChangePot, this, &V::slot_ChangePot);
            connect(m_pMoveChips, &CMoveChips::signal_ChangeRake, this, &V::slot_ChangeRake);
        }
        // The jackpot works together with the chip mover: slot_ChipsToPlayer() and
        // slot_ChangeAnimChips() hand its values to m_pMoveChips. For bets, pots and the rake both
        // elements use the same slots.
        if (!m_pJackpot) {
            m_pJackpot = new CJackpot(this, view);
            connect(m_pJackpot, &CJackpot::signal_ChipsToPlayer, this, &V::slot_ChipsToPlayer);
            connect(m_pJackpot, &CJackpot::signal_ChangePlayerBet, this, &V::slot_ChangePlayerBet);
            connect(m_pJackpot, &CJackpot::signal_ChangePot, this, &V::slot_ChangePot);
            connect(m_pJackpot, &CJackpot::signal_ChangeAnimChips, this, &V::slot_ChangeAnimChips);
            connect(m_pJackpot, &CJackpot::signal_ChangeRake, this, &V::slot_ChangeRake);
        }
    }

    // Each refresh below may run code that drops an element again; the
    // guarded pointers are read afresh every time.
    if (m_pBackground)
        m_pBackground->UpdateItem();
    if (m_pDealCards)
        m_pDealCards->UpdateItem();
    if (m_pCheckBoxes)
        m_pCheckBoxes->UpdateItem();
    if (m_pButtons)
        m_pButtons->UpdateItem();
    if (m_pGameInfo)
        m_pGameInfo->UpdateItem();
    if (m_pTournInfo)
        m_pTournInfo->UpdateItem();
    if (m_pMoveChips)
        m_pMoveChips->UpdateItem();
    if (m_pBeam)
        m_pBeam->UpdateItem();
    ForEachBox([](auto* box) { box->UpdateItem(); });
    if (m_pJackpot)
        m_pJackpot->UpdateItem();
    if (m_pDealerChip)
        m_pDealerChip->UpdateItem();
    if (m_pCurrentPlayerLight)
        m_pCurrentPlayerLight->UpdateItem();
    if (m_pIcons)
        m_pIcons->UpdateItem();
    if (m_pTableCards)
        m_pTableCards->UpdateItem();
    if (m_pRake)
        m_pRake->UpdateItem();
    if (m_pActionButtons)
        m_pActionButtons->UpdateItem();
    if (m_pChat)
        m_pChat->UpdateItem();
    if (m_pChatWindow)
        m_pChatWindow->UpdateElements();
    // An open deck cut panel is not updated in place: the slot drops it and builds a new one at
    // each refresh.
    slot_UpdateDeckCut();
}

// The view reads and lays out its documents anew for every list it gets:
// it gets a new list only, and only once it is placed or shown.
void CTableDialogViewController::ApplyVariableElements()
{
    CTableCustomView* view = m_pView.data();
    if (!view || m_lstVariableElements == m_lstAppliedVariableElements || (!m_pParentWidget && !view->isVisible()))
        return;
    // Noted before the view is called: a refresh set off from inside that call then finds both
    // lists equal and does not load the layout a second time.
    m_lstAppliedVariableElements = m_lstVariableElements;
    // RefreshTable() updates these right after: one update each, not two.
    const QList<CTableElement*> refreshed = RefreshedElements();
    for (CTableElement* pElement : refreshed)
        pElement->SetLayoutChangeHandled(true);
    view->SetCustomViewDataVariableElements(m_lstVariableElements);
    for (const QPointer<CTableElement>& pElement : QList<QPointer<CTableElement>>(refreshed.cbegin(), refreshed.cend())) {
        if (pElement)
            pElement->SetLayoutChangeHandled(false);
    }
}

// Lists the table elements that RefreshTable() updates after a new layout. Parked boxes are not in
// it, nor are the chat window and the deck cut panel.
QList<CTableElement*> CTableDialogViewController::RefreshedElements() const
{
    QList<CTableElement*> elements{m_pBackground, m_pDealCards, m_pCheckBoxes, m_pButtons, m_pGameInfo,
                                   m_pTournInfo, m_pMoveChips, m_pBeam, m_pJackpot, m_pDealerChip,
                                   m_pCurrentPlayerLight, m_pIcons, m_pTableCards, m_pRake, m_pActionButtons,
                                   m_pChat};
    // A box's update updates its menu too.
    for (const QPointer<CPlayerBox>& box : m_apPlayerBoxes) {
        if (box)
            elements << box << box->GetPlayerMenu();
    }
    for (const QPointer<CPotStack>& pot : m_apPotStacks)
        elements << pot;
    // Empty pointers have entered the list as null. ApplyVariableElements() calls its entries
    // without a test when it sets the flag, so the nulls must go.
    elements.removeAll(nullptr);
    return elements;
}

// Puts the view into the given widget, or takes it out of its window when the widget is null.
// Elements and model stay with the controller either way, so the same scene can be placed again
// later.
void CTableDialogViewController::SetParentWidget(QWidget* widget)
{
    GetView();
    // Placed there already: the scene shows what it has.
    if (widget && widget == m_pParentWidget)
        return;
    // For a view that is neither placed nor visible, this refresh only prepares the variable
    // element list. The elements are then built by the second refresh, after the view has been
    // shown in its new place.
    RefreshTable();
    if (widget == m_pParentWidget || !m_pView)
        return;
    // From here on RefreshTable() takes the view as placed, even if the widget around it is still
    // hidden.
    m_pParentWidget = widget;
    if (!widget) {
        // Qt hides a widget when its parent changes, so the view disappears from the window
        // without being deleted.
        m_pView->setParent(nullptr);
        return;
    }
    QLayout* layout = widget->layout();
    if (!layout)
        layout = new QHBoxLayout(widget);
    // The layout makes the view a child of its widget. When that widget is destroyed the view goes
    // with it, and the guarded pointer becomes null.
    layout->addWidget(m_pView);
    m_pView->show();
    RefreshTable();
}

QWidget* CTableDialogViewController::GetParentWidget() const
{
    return m_pParentWidget.data();
}

CTableCustomView* CTableDialogViewController::GetView()
{
    // Made on first use: a view controller that only holds a model for
    // elements of its own (as the element tests use it) makes no view.
    if (!m_bViewMade) {
        // Set once and not reset: if the window takes the view down with it, GetView() returns
        // null from then on and makes no second view.
        m_bViewMade = true;
        m_pView = new CTableCustomView(this);
        // The view lives among the window's widgets, not this object's
        // children: it goes on the next turn after its controller. It
        // follows this object's rotation signal itself.
        connect(this, &QObject::destroyed, m_pView.data(), &QObject::deleteLater);
    }
    return m_pView.data();
}

// Switches the table to another model, or to none when it is null. The order matters: first the
// chat forms, then the refresh for all other elements, and last the parts tied to the own seat,
// which are touched only if that seat differs from the one last shown.
void CTableDialogViewController::SetGameModel(CGameModel* model)
{
    m_pGameModel = model;
    // The chat forms keep a plain pointer: they get the new model before the
    // table window lets the old one go.
    if (m_pChat)
        m_pChat->SetGameModel(model);
    if (m_pChatWindow)
        m_pChatWindow->SetGameModel(model);
    RefreshTable();
    // A table information's model comes with the own seat set: the parts
    // that follow the own seat hear of it here, the boxes were just drawn.
    if (model && model->GetMyPlayer() != m_ucShownMyPlayer)
        ApplyMyPlayer();
}

CBackground* CTableDialogViewController::GetBackground() const
{
    return m_pBackground.data();
}

// The range test lets the slots pass on a seat just as a signal brought it. SceneNoSeat, an index
// past the array, and a seat whose box is parked or not yet made all give null.
CPlayerBox* CTableDialogViewController::GetPlayerBox(quint8 seat) const
{
    return seat < MaxSeats ? m_apPlayerBoxes[seat].data() : nullptr;
}

CPotStack* CTableDialogViewController::GetPotStack(quint8 pot) const
{
    return pot < MaxPots ? m_apPotStacks[pot].data() : nullptr;
}

CDealerChip* CTableDialogViewController::GetDealerChip() const
{
    return m_pDealerChip.data();
}

CBeam* CTableDialogViewController::GetBeam() const
{
    return m_pBeam.data();
}

CActionButtons* CTableDialogViewController::GetActionButtons() const
{
    return m_pActionButtons.data();
}

CChat* CTableDialogViewController::GetDockedChat() const
{
    return m_pChat.data();
}

CChatController* CTableDialogViewController::GetChatWindow() const
{
    return m_pChatWindow.data();
}

// Names the elements that exist at this moment, in a fixed order, with seats and pots numbered
// from 0, as in playerbox0. Parked boxes, player menus and the button for the chat window are not
// among them.
QStringList CTableDialogViewController::GetElementNames() const
{
    QStringList names;
    auto add = [&names](const QObject* element, const QString& name) {
        if (element)
            names << name;
    };
    add(m_pBackground, QStringLiteral("background"));
    add(m_pDealCards, QStringLiteral("dealcards"));
    add(m_pCheckBoxes, QStringLiteral("checkboxes"));
    add(m_pButtons, QStringLiteral("buttons"));
    add(m_pGameInfo, QStringLiteral("gameinfo"));
    add(m_pTournInfo, QStringLiteral("tourninfo"));
    add(m_pMoveChips, QStringLiteral("movechips"));
    add(m_pBeam, QStringLiteral("beam"));
    for (int seat = 0; seat < MaxSeats; ++seat)
        add(m_apPlayerBoxes[seat], QStringLiteral("playerbox%1").arg(seat));
    add(m_pJackpot, QStringLiteral("jackpot"));
    add(m_pDealerChip, QStringLiteral("dealerchip"));
    add(m_pCurrentPlayerLight, QStringLiteral("currentplayerlight"));
    add(m_pIcons, QStringLiteral("icons"));
    add(m_pTableCards, QStringLiteral("tablecards"));
    add(m_pRake, QStringLiteral("rake"));
    add(m_pActionButtons, QStringLiteral("actionbuttons"));
    add(m_pChat, QStringLiteral("chat"));
    add(m_pChatWindow, QStringLiteral("chatwindow"));
    for (int pot = 0; pot < MaxPots; ++pot)
        add(m_apPotStacks[pot], QStringLiteral("potstack%1").arg(pot));
    add(m_pDeckCut, QStringLiteral("deckcut"));
    return names;
}

// --- engine slots ---

void CTableDialogViewController::slot_GameIDChanged(quint32 gameid)
{
    if (m_pBeam)
        m_pBeam->StartBeamBack(SceneNoSeat);
    if (m_pGameInfo)
        m_pGameInfo->UpdateGameInfo();
    if (m_pButtons)
        m_pButtons->UpdateButtons();
    ForEachBox([](auto* box) { box->UpdateNoBadBeat(); });
    // The rake display belongs to one hand and starts again at zero. During the hand
    // slot_ChangeRake() sets it from the chip moves and the jackpot.
    if (m_pRake)
        m_pRake->SetRake(0);
    if (m_pChatWindow)
        m_pChatWindow->SetNewGameID(gameid);
    if (m_pChat)
        m_pChat->SetNewGameID(gameid);
    // FormlessChat() gives the chat data only while neither form exists, so the new hand reaches
    // the chat once: through the window, the docked form or the data itself.
    if (CChatDataModel* chat = FormlessChat())
        chat->StartGame(gameid);
    if (m_pBeam)
        m_pBeam->CheckForBreakAnimation();
}

void CTableDialogViewController::slot_TournamentInfoChanged(quint32)
{
    if (m_pTournInfo)
        m_pTournInfo->UpdateTournInfo();
    if (m_pCheckBoxes)
        m_pCheckBoxes->UpdateGameplayOption();
    if (m_pButtons)
        m_pButtons->UpdateButtons();
    if (m_pChatWindow)
        m_pChatWindow->UpdateTournamentInfoText();
    if (m_pChat)
        m_pChat->UpdateTournamentInfoText();
}

void CTableDialogViewController::slot_TournamentClockChanged()
{
    if (m_pTournInfo)
        m_pTournInfo->UpdateTournClock();
}

void CTableDialogViewController::slot_PlayerToolTipChanged(quint8 playerindex)
{
    if (CPlayerBox* box = GetPlayerBox(playerindex))
        box->UpdateToolTip();
}

void CTableDialogViewController::slot_DealerChanged()
{
    if (m_pDealerChip)
        m_pDealerChip->ReloadDealerChip();
}

void CTableDialogViewController::slot_PlayerAction(quint8 playerindex, MoveType movetype, QString text)
{
    if (CPlayerBox* box = GetPlayerBox(playerindex))
        box->SetPlayerAction(movetype, text);
}

void CTableDialogViewController::slot_PlayerMoneyChanged(quint8 playerindex)
{
    if (CPlayerBox* box = GetPlayerBox(playerindex))
        box->UpdatePlayerMoney();
}

void CTableDialogViewController::slot_PlayerStateChanged(quint8 playerindex)
{
    if (!m_pGameModel)
        return;
    if (CPlayerBox* box = GetPlayerBox(playerindex)) {
        box->UpdatePlayerState();
        // The gameplay options follow the user's own state, so a change at another seat leaves the
        // check boxes alone.
        if (playerindex == m_pGameModel->GetMyPlayer() && m_pCheckBoxes)
            m_pCheckBoxes->UpdateGameplayOption();
    }
    if (m_pChat)
        m_pChat->UpdatePlayers();
    if (m_pChatWindow)
        m_pChatWindow->UpdatePlayers();
    if (m_pBeam)
        m_pBeam->CheckForBreakAnimation();
}

void CTableDialogViewController::slot_StartBeamAway(quint8 playerindex)
{
    if (m_pBeam)
        m_pBeam->StartBeamAway(playerindex);
}

void CTableDialogViewController::slot_UpdatePlayerBet(quint8 playerindex)
{
    if (CPlayerBox* box = GetPlayerBox(playerindex))
        box->UpdatePlayerBet();
    // The total pot is drawn by the background and is updated even if the seat has no box.
    if (m_pBackground)
        m_pBackground->UpdateTotalPot();
}

void CTableDialogViewController::slot_UpdatePot(quint8 potindex)
{
    if (CPotStack* pot = GetPotStack(potindex))
        pot->UpdatePot();
    if (m_pBackground)
        m_pBackground->UpdateTotalPot();
}

void CTableDialogViewController::slot_MoveCardsToPlayer(DealCardStruct cards)
{
    if (m_pDealCards)
        m_pDealCards->MoveCardsToPlayer(cards);
}

void CTableDialogViewController::slot_MoveCardsToDealer(DealCardStruct cards)
{
    if (m_pDealCards)
        m_pDealCards->MoveCardsToDealer(cards);
}

void CTableDialogViewController::slot_MoveCardsToTable(DealCardStruct cards)
{
    if (m_pDealCards)
        m_pDealCards->MoveCardsToTable(cards);
}

void CTableDialogViewController::slot_MoveCardsToBurn(DealCardStruct cards)
{
    if (m_pDealCards)
        m_pDealCards->MoveCardsToBurn(cards);
}

void CTableDialogViewController::slot_UpdateDeckCut()
{
    if (!m_pGameModel)
        return;
    // A new cut replaces the old panel; any other position only takes an
    // open panel down and puts a fresh one up in its place.
    if (m_pGameModel->GetDeckCutPosition() != DeckCutStart && !m_pDeckCut)
        return;
    // Drop() puts off the deletion, so a panel whose own button click led here is not deleted in
    // the middle of its signal.
    Drop(m_pDeckCut);
    m_pDeckCut = new CDeckCut(this, m_pView);
    connect(m_pDeckCut, &CDeckCut::signal_ActionButtonClicked, this,
            &CTableDialogViewController::signal_ActionButtonClicked);
    m_pDeckCut->UpdateItem();
}

void CTableDialogViewController::slot_GameFinished()
{
    if (m_pBeam)
        m_pBeam->StartBeamAway(SceneNoSeat);
}

void CTableDialogViewController::slot_ChipsToPlayer(ChipMoveStruct values)
{
    if (m_pMoveChips)
        m_pMoveChips->MoveChipsToPlayer(values);
}

void CTableDialogViewController::slot_ChipsToPot(ChipMoveStruct values)
{
    if (m_pMoveChips)
        m_pMoveChips->MoveChipsToPot(values);
}

void CTableDialogViewController::slot_Jackpot(JackpotStruct values)
{
    if (m_pJackpot)
        m_pJackpot->StartJackpotAnimation(values);
}

void CTableDialogViewController::slot_UpdatePlayerCards(quint8 playerindex)
{
    // The deal is stopped before the box reloads, so that no card it still reports through
    // slot_ChangePlayerCard() lands on top of the reloaded ones.
    if (m_pDealCards)
        m_pDealCards->StopAnimation();
    if (CPlayerBox* box = GetPlayerBox(playerindex))
        box->ReloadPlayerCards();
}

void CTableDialogViewController::slot_UpdatePlayerCard(quint8 playerindex, quint8 cardnr)
{
    if (!m_pGameModel)
        return;
    if (m_pDealCards)
        m_pDealCards->StopAnimation();
    if (CPlayerBox* box = GetPlayerBox(playerindex))
        box->SetPlayerCard(cardnr, PlayerCardShown(*m_pGameModel, playerindex, cardnr),
                           m_pGameModel->GetPlayerCardEffectFlags(playerindex, cardnr));
}

// Picks the card value a box is to show. The folded card is taken only for the own seat, once it
// is out of the hand, at a live table, and while the dealer chip lies at some seat. With the own
// seat 3 folded and the chip at seat 5, GetPlayerFoldedCard() answers; once the chip's seat is
// 255, GetPlayerCard() does.
quint8 CTableDialogViewController::PlayerCardShown(const CGameModel& model, quint8 playerindex, quint8 cardnr)
{
    // The user's folded cards stay in view while the hand runs.
    const bool ownFolded = playerindex == model.GetMyPlayer() && !model.HasPlayerState(playerindex, PS_IN_HAND) &&
                           !model.IsHandHistory() && model.GetDealerChipPlayer() != SceneNoSeat;
    return ownFolded ? model.GetPlayerFoldedCard(cardnr) : model.GetPlayerCard(playerindex, cardnr);
}

void CTableDialogViewController::slot_UpdatePlayerCardSelectionMode(quint8 playerindex)
{
    if (CPlayerBox* box = GetPlayerBox(playerindex))
        box->UpdatePlayerCardSelectionMode();
}

void CTableDialogViewController::slot_UpdateTableCards()
{
    if (m_pDealCards)
        m_pDealCards->StopAnimation();
    if (m_pTableCards)
        m_pTableCards->ReloadTableCards();
    // Which cards win depends on the table cards as well, so the boxes check their marks after the
    // table has been reloaded.
    ForEachBox([](auto* box) { box->UpdateWinningCards(); });
}

void CTableDialogViewController::slot_CurrentPlayerChanged()
{
    // The signal does not say whose turn has ended, so all boxes are updated and not just that of
    // the new current player.
    ForEachBox([](auto* box) { box->UpdatePlayerTime(); });
    if (m_pCurrentPlayerLight)
        m_pCurrentPlayerLight->ReloadCurrentPlayerLight();
}

void CTableDialogViewController::slot_SetActionButtons(ActionButtonsStruct buttons)
{
    if (m_pActionButtons)
        m_pActionButtons->SetButtons(buttons);
}

void CTableDialogViewController::slot_FoldAnyBetChanged(bool state, bool visible)
{
    if (m_pActionButtons)
        m_pActionButtons->FoldAnyBetChanged(state, visible);
}

void CTableDialogViewController::slot_SelectedCardCountChanged(quint8 cardcount)
{
    if (m_pActionButtons)
        m_pActionButtons->SetSelectedCardCount(cardcount);
}

void CTableDialogViewController::slot_CurrentPlayerTimeChanged()
{
    if (m_pDeckCut)
        m_pDeckCut->UpdateRemainingTime();
    if (!m_pGameModel)
        return;
    const quint8 current = m_pGameModel->GetCurrentPlayer();
    // With nobody to act, all boxes are updated, so one that still shows a time gets the chance to
    // take it down. Otherwise a tick of the clock touches only the current player's box.
    if (current == SceneNoSeat) {
        ForEachBox([](auto* box) { box->UpdatePlayerTime(); });
        return;
    }
    if (CPlayerBox* box = GetPlayerBox(current))
        box->UpdatePlayerTime();
}

void CTableDialogViewController::slot_MyPlayerChanged()
{
    if (!m_pGameModel)
        return;
    ForEachBox([](auto* box) { box->UpdateItem(); });
    ApplyMyPlayer();
}

// Brings the parts that follow the own seat up to date, and notes that seat for the comparison in
// SetGameModel(). The check boxes exist only while the user has a seat: they are dropped at 255
// and made on demand otherwise. A model must be set, which both callers test beforehand.
void CTableDialogViewController::ApplyMyPlayer()
{
    m_ucShownMyPlayer = m_pGameModel->GetMyPlayer();
    if (m_pGameModel->GetMyPlayer() == SceneNoSeat) {
        Drop(m_pCheckBoxes);
    } else {
        if (!m_pCheckBoxes) {
            m_pCheckBoxes = new CCheckBoxes(this, m_pView);
            connect(m_pCheckBoxes, &CCheckBoxes::signal_GameplayOptionClicked, this,
                    &CTableDialogViewController::signal_GameplayOptionClicked);
        }
        m_pCheckBoxes->UpdateItem();
    }
    if (m_pCheckBoxes)
        m_pCheckBoxes->UpdateGameplayOption();
    if (m_pButtons)
        m_pButtons->UpdateButtons();
    if (m_pChatWindow)
        m_pChatWindow->UpdateStatsText();
    if (m_pChat)
        m_pChat->UpdateStatsText();
}

void CTableDialogViewController::slot_TableMessageChanged()
{
    if (m_pBackground)
        m_pBackground->UpdateTableMessage();
}

void CTableDialogViewController::slot_DealerMessageChanged()
{
    if (m_pBackground)
        m_pBackground->UpdateDealerMessage();
}

void CTableDialogViewController::slot_MyHandStrengthMessageChanged()
{
    if (m_pBackground)
        m_pBackground->UpdateMyHandStrength();
    ForEachBox([](auto* box) { box->UpdateWinningCards(); });
    if (m_pTableCards)
        m_pTableCards->UpdateWinningCards();
}

void CTableDialogViewController::slot_ExchangeCardCountChanged(quint8 playerindex)
{
    if (CPlayerBox* box = GetPlayerBox(playerindex))
        box->UpdateExchangedCards();
}

void CTableDialogViewController::slot_CardDisplayTypeChanged()
{
    ForEachBox([](auto* box) { box->UpdateCardDisplayType(); });
}

void CTableDialogViewController::slot_WinningChancesChanged()
{
    ForEachBox([](auto* box) { box->UpdateNoBadBeat(); });
}

void CTableDialogViewController::slot_BadBeatOccurred()
{
    ForEachBox([](auto* box) { box->UpdateNoBadBeat(); });
}

void CTableDialogViewController::slot_AddChatMessage(ChatType type, QString nick, CTranslationItem text)
{
    if (m_pChatWindow)
        m_pChatWindow->NewChatMessage(type, nick, text);
    if (m_pChat)
        m_pChat->NewChatMessage(type, nick, text);
    if (CChatDataModel* chat = FormlessChat())
        chat->NewChatMessage(type, nick, text);
}

CChatDataModel* CTableDialogViewController::FormlessChat() const
{
    // Between the two forms (one gone, the other made on the next turn of
    // the event loop) the table's chat data keeps what arrives; the form
    // that comes draws it. A replay has no chat, and a closed table's chat
    // is not made again.
    if (m_pChat || m_pChatWindow || !m_pGameModel || m_pGameModel->IsHandHistory())
        return nullptr;
    const quint32 table = m_pGameModel->GetTableID();
    if (!CTableMainWindowController::IsExisting(table))
        return nullptr;
    return CChatDataModel::GetInstance(table);
}

void CTableDialogViewController::slot_EditNotesForPlayer(QString nick)
{
    if (m_pChatWindow)
        m_pChatWindow->SetNotesPlayer(nick);
    if (m_pChat)
        m_pChat->SetNotesPlayer(nick);
}

void CTableDialogViewController::slot_AllInChatBlocked(bool chatblocked)
{
    if (m_pChatWindow)
        m_pChatWindow->SetAllInChatBlockStateChanged(chatblocked);
    if (m_pChat)
        m_pChat->SetAllInChatBlockStateChanged(chatblocked);
    if (CChatDataModel* chat = FormlessChat())
        chat->SetAllInChatBlock(chatblocked);
}

void CTableDialogViewController::slot_StatsTextChanged(QString statsText)
{
    if (m_pChatWindow)
        m_pChatWindow->SetStatsText(statsText);
    if (m_pChat)
        m_pChat->SetStatsText(statsText);
}

// --- element slots ---

void CTableDialogViewController::slot_ChangePlayerCard(quint8 playerindex, quint8 cardnr, quint8 value,
                                                       CardEffectFlags cardeffect)
{
    if (CPlayerBox* box = GetPlayerBox(playerindex))
        box->SetPlayerCard(cardnr, value, cardeffect);
}

void CTableDialogViewController::slot_ChangeTableCard(quint8 cardnr, quint8 value)
{
    if (m_pTableCards)
        m_pTableCards->SetTableCard(cardnr, value);
}

void CTableDialogViewController::slot_ChangeBurnCardCount(quint8 count)
{
    if (m_pTableCards)
        m_pTableCards->SetBurnCardCount(count);
}

void CTableDialogViewController::slot_UpdatePlayerWinningCards()
{
    ForEachBox([](auto* box) { box->UpdateWinningCards(); });
}

void CTableDialogViewController::slot_UpdateTableWinningCards()
{
    if (m_pTableCards)
        m_pTableCards->UpdateWinningCards();
}

void CTableDialogViewController::slot_ChangePot(quint8 potindex, quint32 value)
{
    if (CPotStack* pot = GetPotStack(potindex))
        pot->SetPot(value);
}

void CTableDialogViewController::slot_ChangePlayerBet(quint8 playerindex, quint32 value)
{
    if (CPlayerBox* box = GetPlayerBox(playerindex)) {
        // SetPlayerBets() takes an array of part amounts, so the single sum goes in as an array of
        // one. The array is local and valid only during the call.
        unsigned int parts[1] = {value};
        box->SetPlayerBets(1, parts);
    }
}

void CTableDialogViewController::slot_ChangePlayerMoney(quint8 playerindex, quint32 value)
{
    if (CPlayerBox* box = GetPlayerBox(playerindex))
        box->SetPlayerMoney(value);
}

void CTableDialogViewController::slot_ChangeAnimChips(quint8 playerindex, quint32 value)
{
    // The seat is tested here because the index goes straight to CMoveChips, without
    // GetPlayerBox() to turn away one that is out of range.
    if (m_pMoveChips && playerindex < MaxSeats)
        m_pMoveChips->SetAnimationChips(playerindex, value);
}

void CTableDialogViewController::slot_ChangeRake(quint32 value)
{
    if (m_pRake)
        m_pRake->SetRake(value);
}

// The range test must come before the cast to quint8, which would turn 256 into 0 and show the
// text at the wrong seat.
void CTableDialogViewController::slot_NewPlayerChat(quint32 playerindex, QString text)
{
    // The seat comes as 32 bits: anything past the boxes is no seat.
    if (CPlayerBox* box = playerindex < MaxSeats ? GetPlayerBox(quint8(playerindex)) : nullptr)
        box->SetPlayerChat(text);
}

// Brings the docked chat back after its window has gone. The swap waits for the next turn of the
// event loop, when the destruction that led here is finished. The timer is bound to this object
// and does not fire once it is gone.
void CTableDialogViewController::slot_ChatUiControllerDestroyed()
{
    Drop(m_pChatWindowButton);
    QTimer::singleShot(0, this, &CTableDialogViewController::slot_ShowViewChat);
}

// The counterpart for the docked chat: its end opens the window. If slot_ShowUiChat() dropped the
// docked chat itself, the call scheduled here finds the window already made and changes nothing.
void CTableDialogViewController::slot_ChatViewControllerDestroyed()
{
    QTimer::singleShot(0, this, &CTableDialogViewController::slot_ShowUiChat);
}

void CTableDialogViewController::slot_SubThemeChanged()
{
    RefreshTable();
}

// --- the chat's two forms ---

void CTableDialogViewController::slot_ShowViewChat()
{
    if (!m_pGameModel)
        return;
    // The window goes before the docked form is made, so the two do not hold the chat at the same
    // time. Both calls do nothing when there is no window, as at the table's first refresh.
    Drop(m_pChatWindow);
    Drop(m_pChatWindowButton);
    if (m_pChat)
        return;
    // Both forms fetch the chat data by the table's id, which lets the conversation carry over
    // when one form replaces the other.
    m_pChat = new CChat(this, m_pView, CChatDataModel::GetInstance(m_pGameModel->GetTableID()));
    m_pChat->UpdateItem();
    connect(m_pChat, &QObject::destroyed, this, &CTableDialogViewController::slot_ChatViewControllerDestroyed);
    connect(m_pChat, &CChat::signal_NewPlayerChat, this, &CTableDialogViewController::slot_NewPlayerChat);
}

// Moves the chat out of the table into a window of its own, then gives the user the means to close
// it. The placing comes last, because it measures both the window and the new button.
void CTableDialogViewController::slot_ShowUiChat()
{
    if (!m_pGameModel)
        return;
    Drop(m_pChat);
    if (m_pChatWindow)
        return;
    m_pChatWindow = new CChatController(this, m_pGameModel, CChatDataModel::GetInstance(m_pGameModel->GetTableID()));
    // An invalid timer means that this window has not been placed yet. PlaceChatWindow() then
    // takes its present size as the full size, and moves are not yet taken for the user's.
    m_ChatWindowPlacedAt.invalidate();
    CTranslationItem title;
    // The placeholders are filled in by the translation item: a table named Oak with the id 12
    // gets the title Oak (12).
    title.SetText(QStringLiteral("#name# (#tid#)"));
    title.SetPlaceholder(QStringLiteral("#name#"), m_pGameModel->GetTableName());
    title.SetPlaceholder(QStringLiteral("#tid#"), m_pGameModel->GetTableID());
    m_pChatWindow->SetWindowTitleItem(title);
    connect(m_pChatWindow, &QObject::destroyed, this, &CTableDialogViewController::slot_ChatUiControllerDestroyed);
    connect(m_pChatWindow, &CChatController::signal_NewPlayerChat, this,
            &CTableDialogViewController::slot_NewPlayerChat);
    // The table's top-level window is passed, not the widget that holds the view. A table that is
    // not placed anywhere passes null.
    m_pChatWindow->SetParentWidget(m_pParentWidget ? m_pParentWidget->window() : nullptr);
    m_pChatWindow->ShowWindow(true);
    // The table keeps its Chat button, now to close the window; Escape in
    // the window closes it too (a desktop without a window manager has no
    // other way).
    Drop(m_pChatWindowButton);
    m_pChatWindowButton = new CButton(this, m_pView);
    m_pChatWindowButton->SetCheckable(true);
    m_pChatWindowButton->SetButtonType(QStringLiteral("chatdialog.showchat"));
    m_pChatWindowButton->SetTranslationKey(QStringLiteral("CHAT"), QStringLiteral("CORE"));
    m_pChatWindowButton->SetChecked(true);
    m_pChatWindowButton->SetVisible(true);
    connect(m_pChatWindowButton, &CButton::signal_Clicked, this, &CTableDialogViewController::slot_CloseChatWindow);
    if (QWidget* pWindow = ChatWindowWidget()) {
        auto* pEscape = new QShortcut(QKeySequence(Qt::Key_Escape), pWindow);
        // With the window as its context, Escape works whichever widget inside the chat window has
        // the focus.
        pEscape->setContext(Qt::WindowShortcut);
        connect(pEscape, &QShortcut::activated, this, &CTableDialogViewController::slot_CloseChatWindow);
        // The filter sits on the top-level window, since that is what receives the Move events
        // when the user drags it. eventFilter() compares with the same window.
        pWindow->window()->installEventFilter(this);
    }
    PlaceChatWindow();
}

CButton* CTableDialogViewController::GetChatWindowButton() const
{
    return m_pChatWindowButton.data();
}

void CTableDialogViewController::slot_CloseChatWindow()
{
    // As the window's own close button would.
    if (QWidget* pWidget = ChatWindowWidget())
        pWidget->close();
}

// Follows the chain from controller to view to widget and gives null as soon as one link is
// missing, so callers have to test the result. The widget need not be the top-level window;
// callers go on to window() for that.
QWidget* CTableDialogViewController::ChatWindowWidget() const
{
    CUiViewController* pView = m_pChatWindow ? m_pChatWindow->GetView() : nullptr;
    return pView ? pView->GetDynamicWidget() : nullptr;
}

// Finds a scene container by its alias and gives its place on the screen. If the view, the scene
// or the container is missing, or the container is empty, the result is an empty rectangle, so
// callers may ask for parts the present layout does not have.
QRect CTableDialogViewController::ScreenRect(const QString& alias) const
{
    CCustomScene* pScene = m_pView ? m_pView->GetScene() : nullptr;
    const CSceneContainerItem* pContainer = pScene ? pScene->GetSceneContainerItem(alias) : nullptr;
    const QRect own = pContainer ? pContainer->GetBoundingRect() : QRect();
    if (own.isEmpty())
        return QRect();
    return ScreenRect(pContainer->mapRectToScene(QRectF(own)));
}

// Converts in two steps, from the scene to the viewport and from there to the screen. The view's
// transformation can turn the rectangle into another shape, so its bounding rectangle is used.
QRect CTableDialogViewController::ScreenRect(const QRectF& sceneRect) const
{
    if (!m_pView || sceneRect.isEmpty())
        return QRect();
    QRect rect = m_pView->mapFromScene(sceneRect).boundingRect();
    // Only the corner is mapped and the size stays. With the viewport at 100,50 on the screen, a
    // corner at 20,10 moves to 120,60.
    rect.moveTopLeft(m_pView->viewport()->mapToGlobal(rect.topLeft()));
    return rect;
}

// Gathers in screen coordinates what the placement has to consider: the table's frame, the chat
// button, the own controls and seat, the board, the parts to be read and the other seats. It is
// measured anew at each call, since the table may have been moved or resized in between. Without a
// parent window or a view the table is returned unfilled.
ChatWindowPlace::STable CTableDialogViewController::ChatWindowTable() const
{
    ChatWindowPlace::STable table;
    QWidget* pTable = m_pParentWidget ? m_pParentWidget->window() : nullptr;
    if (!pTable || !m_pView)
        return table;
    table.frame = pTable->frameGeometry();
    // The button that closes the window; before it is there, the place the
    // chat has in the picture.
    if (m_pChatWindowButton && m_pChatWindowButton->IsVisible())
        table.chatButton = ScreenRect(m_pChatWindowButton->Picture().sceneBoundingRect());
    if (!table.chatButton.isValid())
        table.chatButton = ScreenRect(QStringLiteral("container.chatdialog"));
    table.keepClear << ScreenRect(QStringLiteral("container.actionarea"));
    // Without a model or an own seat this is 255: no box is added to the parts to keep clear, and
    // the loop below then takes in every box.
    const quint8 me = m_pGameModel ? m_pGameModel->GetMyPlayer() : SceneNoSeat;
    if (const CPlayerBox* pBox = me < MaxSeats ? GetPlayerBox(me) : nullptr)
        table.keepClear << ScreenRect(QStringLiteral("container.") + pBox->PlaceName());
    // Unites the places of the five board cards into one rectangle. A card place that is missing
    // gives a null rectangle, which does not stretch the union.
    for (int card = 1; card <= 5; ++card)
        table.board |= ScreenRect(QStringLiteral("container.card.table.card") + QString::number(card));
    // Leave Table and More, and the menu More drops down (under a chat
    // window it would open unseen); the window icons; the total pot.
    for (const char* alias : {"container.buttons", "container.more.menu", "container.resizeicons",
                              "container.optionsicons", "container.totalpotdisplay"})
        table.readable << ScreenRect(QLatin1String(alias));
    for (quint8 seat = 0; seat < MaxSeats; ++seat) {
        const CPlayerBox* pBox = seat != me ? GetPlayerBox(seat) : nullptr;
        if (!pBox)
            continue;
        // Taken and empty seats go into separate lists, so the placement can tell them apart.
        // Without a model all seats count as empty.
        const bool taken = m_pGameModel && m_pGameModel->IsTakenSeat(seat);
        (taken ? table.seats : table.emptySeats) << ScreenRect(QStringLiteral("container.") + pBox->PlaceName());
    }
    return table;
}

// Moves the chat window to the place that ChatWindowPlace::Place() works out, and changes its
// height if needed. With byTurn set, the position chosen by the user is left out of the reckoning.
// Nothing happens while the window is missing or hidden, or the table has no valid frame.
void CTableDialogViewController::PlaceChatWindow(bool byTurn)
{
    QWidget* pWidget = ChatWindowWidget();
    QWidget* pWindow = pWidget ? pWidget->window() : nullptr;
    const ChatWindowPlace::STable table = ChatWindowTable();
    if (!pWindow || !pWindow->isVisible() || !table.frame.isValid())
        return;
    // Placed here once; centring it again at each show would put it back
    // over the middle of the table.
    if (auto* pDynamic = qobject_cast<CDynamicWidget*>(pWidget))
        pDynamic->GetScreenPositionHelper()->SetWidget(nullptr);
    // The screen under the middle of the table decides, so the chat stays on the table's screen
    // when there are several. If that point is on no screen, the primary one is used.
    QScreen* pScreen = QGuiApplication::screenAt(table.frame.center());
    if (!pScreen)
        pScreen = QGuiApplication::primaryScreen();
    const QRect screen = pScreen ? pScreen->availableGeometry() : QRect();
    const QRect frame = pWindow->frameGeometry();
    // The frame around the window, which the window system draws.
    const QSize decoration = frame.size() - pWindow->size();
    // The size hint is for the inside of the window, while the place is reckoned with the frame. A
    // hint of 200 with 30 of decoration asks for 230, or for ChatWindowMinHeight if that is more.
    const int minHeight = std::max(ChatWindowMinHeight, pWindow->minimumSizeHint().height() + decoration.height());
    // The size it opened with, not one it was shortened to since.
    if (!m_ChatWindowPlacedAt.isValid())
        m_ChatWindowFullSize = pWindow->size();
    // Asks for the opening height again if the window was shortened since. Opened at 400 and now
    // 330 with its frame, of which 30 is decoration, it asks for 430. A window that has been made
    // taller keeps its height.
    const QSize size(frame.width(), std::max(frame.height(), m_ChatWindowFullSize.height() + decoration.height()));
    const QRect place =
        ChatWindowPlace::Place(table, size, screen, byTurn ? std::nullopt : m_ChatWindowChosen, minHeight);
    // The move and resize below can reach eventFilter() at once. The flag keeps
    // NoteChatWindowMoved() from taking them for the user's choice, and the settling time does the
    // same for events that arrive later.
    m_bPlacingChatWindow = true;
    if (place.height() != frame.height())
        pWindow->resize(pWindow->width(), place.height() - decoration.height());
    // move() places the corner of the frame, so the place is used as it stands, whereas resize()
    // sets the inside and needed the decoration taken off. A place 330 high with 30 of decoration
    // makes the inside 300.
    pWindow->move(place.topLeft());
    m_bPlacingChatWindow = false;
    qCDebug(lcTableScene) << "table" << (m_pGameModel ? m_pGameModel->GetTableID() : 0) << "chat window at" << place
                          << "beside the table at" << table.frame;
    // Starting the timer also makes it valid, so the full size is not taken again at the next
    // placement, and a new settling time begins.
    m_ChatWindowPlacedAt.start();
    // A window manager frames a new window after it was shown: placed
    // without its title bar, the window would get it over what it spares.
    // Placed again once the frame is known, within the settling time.
    const QPointer<QWidget> pPlaced = pWindow;
    const QSize placedFrame = pWindow->frameGeometry().size();
    // Looks once more after half the settling time and places again only if the same window is
    // still shown and its frame has changed size. Each placement sets up its own check, so the
    // repeats end as soon as the frame stays the same.
    QTimer::singleShot(ChatWindowSettleMs / 2, this, [this, pPlaced, placedFrame, byTurn]() {
        if (pPlaced && pPlaced->isVisible() &&
            pPlaced == (ChatWindowWidget() ? ChatWindowWidget()->window() : nullptr) &&
            pPlaced->frameGeometry().size() != placedFrame)
            PlaceChatWindow(byTurn);
    });
}

// True before the first placement and for ChatWindowSettleMs after each one. Moves in that time
// may come from the placement or the window manager and say nothing about what the user wants.
bool CTableDialogViewController::IsChatWindowSettling() const
{
    return !m_ChatWindowPlacedAt.isValid() || m_ChatWindowPlacedAt.elapsed() < ChatWindowSettleMs;
}

// Stores the place the user gave the window as an offset from the table's corner, not as a point
// on the screen. With the table at 100,100 and the chat at 900,150 the offset is 800,50.
void CTableDialogViewController::NoteChatWindowMoved()
{
    QWidget* pWidget = ChatWindowWidget();
    const QRect frame = m_pParentWidget ? m_pParentWidget->window()->frameGeometry() : QRect();
    // Only a move of a visible window counts, made outside a placement and after the settling
    // time, and only if there is a table frame to measure from.
    if (!pWidget || !pWidget->window()->isVisible() || m_bPlacingChatWindow || IsChatWindowSettling() ||
        !frame.isValid())
        return;
    m_ChatWindowChosen = pWidget->window()->frameGeometry().topLeft() - frame.topLeft();
}

bool CTableDialogViewController::eventFilter(QObject* watched, QEvent* event)
{
    QWidget* pWidget = ChatWindowWidget();
    // The filter only watches: the event goes on to the base class and is not held back. The
    // comparison keeps moves of other objects from being noted.
    if (event->type() == QEvent::Move && pWidget && watched == pWidget->window())
        NoteChatWindowMoved();
    return QObject::eventFilter(watched, event);
}

// Tells whether the table is free of the chat window as ChatWindowPlace::Covers() judges it, and
// moves the window first if it is not. A missing or hidden window covers nothing and gives true.
bool CTableDialogViewController::KeepChatWindowOffTurn()
{
    QWidget* pWidget = ChatWindowWidget();
    QWidget* pWindow = pWidget ? pWidget->window() : nullptr;
    if (!pWindow || !pWindow->isVisible())
        return true;
    if (ChatWindowPlace::Covers(ChatWindowTable(), pWindow->frameGeometry()))
        PlaceChatWindow(true);
    // Both rectangles are measured again, because the placement may not have found a free spot or
    // the move may not have taken effect. False tells the caller that the window is still in the
    // way.
    return !ChatWindowPlace::Covers(ChatWindowTable(), pWindow->frameGeometry());
}
