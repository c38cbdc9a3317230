/*
 * Fills the table preview from the selected CTableWidgetModel and from CPokerTableConfig. When the
 * table reports a change, slot_TableChanged rebuilds the seat list through SetTable, which then
 * sets the pictures and places the seats, and afterwards reloads the waiting list. Signals of the
 * configuration take shorter paths: they change pictures or move the seats already there, without
 * building new ones. SetTable stores the seat count in m_ucShownSeats, and both placing and
 * clicking go by it. A click on a free seat ends in CPokerLobbyInterface::SeatMe.
 */
#include "CLobbyPokerTablePreviewModel.h"

#include "CBrands.h"
#include "CLobbyIF.h"
#include "CListWaitingTable.h"
#include "CModelAbstractSortFilterTable.h"
#include "CModelPokerTablePreviewSeat.h"
#include "CPokerLobbyInterface.h"
#include "CPokerTableConfig.h"
#include "CTableWidgetModel.h"
#include "CThemeContainer.h"
#include "CTranslationItem.h"
#include "CWaitingListPlayerItem.h"
#include "GlobalsMoney.h"
#include "Themes.h"

CLobbyPokerTablePreviewModel::CLobbyPokerTablePreviewModel(QObject* parent)
    : CLobbyPokerTablePreviewDataModel(parent)
{
    // These signals tell of later changes only, so the current background and sub-theme are
    // fetched by direct calls below.
    if (CPokerTableConfig* pConfig = CPokerTableConfig::GetInstance()) {
        connect(pConfig, &CPokerTableConfig::signal_BackgroundChanged, this,
                &CLobbyPokerTablePreviewModel::slot_BackgroundChanged);
        connect(pConfig, &CPokerTableConfig::signal_SubThemeChanged, this,
                &CLobbyPokerTablePreviewModel::slot_SelSubThemeChanged);
        connect(pConfig, &CPokerTableConfig::signal_TableConfigChanged, this,
                &CLobbyPokerTablePreviewModel::slot_TableConfigChanged);
    }
    UpdateBackground();
    UpdateSubTheme();
    m_PTP_PokerPlayers.GetPlayersButton()->SetCheckable(true);
    m_PTP_PokerPlayers.GetWaitingButton()->SetCheckable(true);
    m_PTP_PokerPlayers.GetPlayersButton()->SetChecked(true);
    // The property previewTable is CONSTANT, so QML is not told of a replacement: the table is
    // made once, here, and SetTableWidget only changes what feeds it.
    m_pPreviewTable = new CListWaitingTable(this, false, false, false);
}

CLobbyPokerTablePreviewModel::~CLobbyPokerTablePreviewModel() = default;

// Seats are not built here: they follow with the table's next signal_InfoChanged. With null, the
// methods that read the table return early from then on.
void CLobbyPokerTablePreviewModel::SetTableWidget(CTableWidgetModel* table)
{
    // Otherwise changes of the former table would go on triggering rebuilds of the seats.
    if (m_pTableWidget)
        disconnect(m_pTableWidget, nullptr, this, nullptr);
    m_pTableWidget = table;
    if (!table)
        return;
    connect(table, &CTableWidgetModel::signal_InfoChanged, this, &CLobbyPokerTablePreviewModel::slot_TableChanged);
    // The tabs say what they show before the first table is chosen too.
    SetTabTexts();
    // Qt calls slots in the order they were connected: slot_TableChanged loads the waiting list
    // first, then the filter runs over the new rows. Connected the other way round, it would
    // filter the previous ones.
    if (CModelAbstractSortFilterTable* pSorted = m_pPreviewTable ? m_pPreviewTable->GetSortedTable() : nullptr)
        connect(table, &CTableWidgetModel::signal_InfoChanged, pSorted,
                &CModelAbstractSortFilterTable::slot_FilteringChanged);
}

CModelLabel* CLobbyPokerTablePreviewModel::GetTableNameLabel() const
{
    return m_pTableWidget ? m_pTableWidget->GetNameLabel() : nullptr;
}

CModelPokerTablePreviewSeat* CLobbyPokerTablePreviewModel::GetSeat(int index) const
{
    // The cast only gets at the seat list from a const method; the list is read, not changed.
    const QList<QObject*>& seats = const_cast<CModelPokerTablePreview&>(m_PTP_PokerPlayers).GetSeatList()->GetModel();
    // Null for an index outside the list and for an entry of another class; UpdatePositions skips
    // such a seat.
    return index >= 0 && index < seats.size() ? qobject_cast<CModelPokerTablePreviewSeat*>(seats.at(index)) : nullptr;
}

void CLobbyPokerTablePreviewModel::UpdateBackground()
{
    CPokerTableConfig* pConfig = CPokerTableConfig::GetInstance();
    // Without a configuration or a record the picture set last stays.
    if (const CPokerTableConfig::SBackground* pRecord = pConfig ? pConfig->GetBackground(-1) : nullptr)
        m_PTP_PokerPlayers.GetBackground()->SetSrc(pRecord->strPreview);
}

void CLobbyPokerTablePreviewModel::UpdateSubTheme()
{
    CPokerTableConfig* pConfig = CPokerTableConfig::GetInstance();
    if (const CPokerTableConfig::SSubTheme* pRecord = pConfig ? pConfig->GetSubTheme(-1) : nullptr)
        m_PTP_PokerPlayers.GetSubTheme()->SetSrc(pRecord->strPreview);
}

// A seat is taken only if the player list has an entry for it, that player still exists and has a
// name. With four entries, seat 5 fails 5 < 4 and counts as free. SetTable applies the same rule
// to its own copy of the list; the two must agree, or a seat drawn as a button would get the place
// of a box.
bool CLobbyPokerTablePreviewModel::IsOccupied(int seat) const
{
    if (!m_pTableWidget)
        return false;
    const QList<QPointer<CWaitingListPlayerItem>>& players = m_pTableWidget->GetPlayingPlayers();
    // Only the upper end is checked: the caller must pass 0 or more.
    const CWaitingListPlayerItem* pPlayer = seat < players.size() ? players.at(seat).data() : nullptr;
    return pPlayer && !pPlayer->GetName().isEmpty();
}

void CLobbyPokerTablePreviewModel::SetTabTexts()
{
    if (!m_pTableWidget)
        return;
    m_PTP_PokerPlayers.GetPlayersButton()->SetText(m_pTableWidget->GetPlayerCountText()->GetTranslatedText());
    m_PTP_PokerPlayers.GetWaitingButton()->SetText(m_pTableWidget->GetWaitingCountText()->GetTranslatedText());
}

void CLobbyPokerTablePreviewModel::SetTable()
{
    if (!m_pTableWidget)
        return;
    // A table reporting more seats than any table has shows the ten the
    // layout knows.
    m_ucShownSeats = uchar(qMin(int(m_pTableWidget->GetSeatCount()), int(MaxSeats)));
    SetTabTexts();

    CPokerTableConfig* pConfig = CPokerTableConfig::GetInstance();
    const bool boxes = pConfig && pConfig->UsePlayerBoxes();
    CTranslationItem seatMe;
    seatMe.SetTranslationKey(QStringLiteral("QL_SEATME"), QStringLiteral("QLOB"));
    const QList<QPointer<CWaitingListPlayerItem>>& players = m_pTableWidget->GetPlayingPlayers();
    QList<QObject*> seats;
    for (int i = 0; i < m_ucShownSeats; ++i) {
        // The list may be shorter than the seat count, and its guarded pointers turn null when a
        // player object is deleted; both give a free seat.
        const CWaitingListPlayerItem* pPlayer = i < players.size() ? players.at(i).data() : nullptr;
        const bool occupied = pPlayer && !pPlayer->GetName().isEmpty();
        // The seat has no parent. It lives in the seat list until a later SetTable takes it out
        // and deletes it.
        auto* pSeat = new CModelPokerTablePreviewSeat;
        // Nicknames are the server's: the labels carry them as plain text.
        pSeat->GetPlayerName()->SetText(occupied ? pPlayer->GetName() : QString());
        const QString money =
            occupied ? Globals::MoneyToString(pPlayer->GetMoneyType(), pPlayer->GetMoneyValue(), true) : QString();
        pSeat->GetPlayerMoney()->SetText(money);
        pSeat->GetSeatButton()->SetEnabled(!occupied);
        pSeat->GetToolTip()->SetText(occupied ? pPlayer->GetName() + QLatin1Char('\n') + money
                                              : seatMe.GetTranslatedText());
        // Exactly one of box and button shows. With boxes on, a taken seat shows the box and a
        // free one the button; with boxes off, each seat shows the button, disabled where a player
        // sits.
        pSeat->GetBox()->SetVisible(boxes && occupied);
        pSeat->GetSeatButton()->SetVisible(!boxes || !occupied);
        connect(pSeat, &CModelPokerTablePreviewSeat::signal_SeatClicked, this,
                &CLobbyPokerTablePreviewModel::slot_SeatClicked);
        seats.append(pSeat);
    }
    // The view hears of the new seats first; the old ones go on the next
    // pass, so no delegate is left bound to a freed seat.
    const QList<QObject*> old = m_PTP_PokerPlayers.GetSeatList()->TakeOverModel(seats);
    for (QObject* pOld : old) {
        // Until its deferred deletion an old seat could still send a click, and its index would
        // then be applied to the new seats.
        disconnect(pOld, nullptr, this, nullptr);
        pOld->deleteLater();
    }
    SetIconPaths();
    // Runs after TakeOverModel, because GetSeat finds the seats through the list in the model.
    UpdatePositions();
}

void CLobbyPokerTablePreviewModel::SetIconPaths()
{
    // The directory is read on each call, so after a change of theme a further call is enough to
    // switch the pictures.
    const QString dir = QStringLiteral("file:///") + Themes::PokerTable()->GetThemeDir();
    m_PTP_PokerPlayers.SetBox(dir + QStringLiteral("/pics/previewwidget/box.png"));
    m_PTP_PokerPlayers.SetEmptySeat(dir + QStringLiteral("/pics/previewwidget/empty.png"));
    m_PTP_PokerPlayers.SetEmptyHovSeat(dir + QStringLiteral("/pics/previewwidget/empty_hovered.png"));
    m_PTP_PokerPlayers.SetEmptyPreSeat(dir + QStringLiteral("/pics/previewwidget/empty_pressed.png"));
    m_PTP_PokerPlayers.SetUsedSeat(dir + QStringLiteral("/pics/previewwidget/used.png"));
}

void CLobbyPokerTablePreviewModel::UpdatePositions()
{
    if (!m_pTableWidget)
        return;
    CPokerTableConfig* pConfig = CPokerTableConfig::GetInstance();
    if (!pConfig)
        return;
    const int n = m_ucShownSeats;
    const bool boxes = pConfig->UsePlayerBoxes();
    for (int i = 0; i < n; ++i) {
        CModelPokerTablePreviewSeat* pSeat = GetSeat(i);
        if (!pSeat)
            continue;
        // The layout counts seats from 1.
        const bool box = boxes && IsOccupied(i);
        // Places depend on the number of seats as well as on the seat: the first of six asks for
        // (6, 1), the first of nine for (9, 1). Box and button have their own places and sizes.
        const QPoint at = box ? pConfig->GetBoxPos(n, i + 1) : pConfig->GetSeatPos(n, i + 1);
        const QSize size = box ? pConfig->GetBoxSize() : pConfig->GetSeatSize();
        pSeat->SetX(at.x());
        pSeat->SetY(at.y());
        pSeat->SetWidth(size.width());
        pSeat->SetHeight(size.height());
    }
    // The logo belongs to no seat but is renewed with each placing, even when the table shows no
    // seats.
    if (CBrands* pBrands = CBrands::GetInstance())
        m_PTP_PokerPlayers.GetLogo()->SetSrc(
            pBrands->GetPath(QStringLiteral("tablepreview"), ushort(Themes::General()->GetThemeID())));
}

// Acts on the table's present state, not on what the button showed: IsOccupied reads the live
// player list, so a seat taken since the last rebuild is refused here.
void CLobbyPokerTablePreviewModel::slot_SeatClicked(int index)
{
    if (!m_pTableWidget)
        return;
    // Only a seat the table has, and only for a player not seated there.
    if (index < 0 || index >= m_ucShownSeats || IsOccupied(index))
        return;
    // A player who already has a place at this table cannot ask for a second one.
    if (m_pTableWidget->GetMyPlayerPos() != CTableWidgetDataModel::NoSeat)
        return;
    CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance();
    if (!pLobby)
        return;
    CLobbyIF* pActive = pLobby->GetLobbyIF();
    // The index is below m_ucShownSeats, at most 10, so it fits quint8. Without an active lobby
    // window the call gets a null widget.
    pLobby->SeatMe(m_pTableWidget->GetID(), quint8(index), pActive ? pActive->GetWidget() : nullptr);
}

void CLobbyPokerTablePreviewModel::slot_BackgroundChanged()
{
    UpdateBackground();
}

void CLobbyPokerTablePreviewModel::slot_SelSubThemeChanged()
{
    UpdateSubTheme();
}

// Keeps the seat objects and gives them new places and sizes; texts and players are left as they
// are.
void CLobbyPokerTablePreviewModel::slot_TableConfigChanged()
{
    UpdatePositions();
    SetIconPaths();
}

void CLobbyPokerTablePreviewModel::slot_TableChanged()
{
    if (!m_pTableWidget)
        return;
    // The seats are rebuilt even if only the waiting list changed, since the signal does not say
    // what did.
    SetTable();
    if (m_pPreviewTable)
        m_pPreviewTable->LoadData(m_pTableWidget->GetWaitingPlayers());
}
