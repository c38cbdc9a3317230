/*
 * Supplies the ring-game and beam lists with their rows, icon pictures, column titles and click
 * actions. NewRow wraps an item in a CListRinggameRow, and the titles stand in the order of that
 * row's roles, which ties the two classes together. A click hands the id to a model of the lobby
 * centre, while a double click goes on to the lobby or the server. The beam table reuses all of
 * this and differs in one title, its click targets and the filter its rows ask for.
 */
#include "CListRinggameTable.h"

#include "CListRinggameModel.h"
#include "CListRinggameRow.h"
#include "CLobbyCenterModel.h"
#include "CLobbyDataController.h"
#include "CLobbyIF.h"
#include "CLobbyPacketController.h"
#include "CModelAbstractSortFilterTable.h"
#include "CModelAbstractTableHeader.h"
#include "CPokerLobbyInterface.h"
#include "ListTableSupport.h"

// The row handed to the base has neither an item nor a parent, so whatever is called on it must
// cope with a null item.
CListRinggameTable::CListRinggameTable(QObject* parent, bool resizing, bool sorting, bool filtering)
    : CListRinggameRows(new CListRinggameRow(nullptr, nullptr), QStringLiteral("ListRinggame"), resizing, sorting,
                          filtering, parent)
{}

CListRinggameTable::~CListRinggameTable() = default;

void CListRinggameTable::UpdateIcons()
{
    ListTableSupport::RegisterIcons(this, {{"res/icon/rating/rating1.png", nullptr},
                                           {"res/icon/rating/rating2.png", nullptr},
                                           {"res/icon/rating/rating3.png", nullptr},
                                           {"res/icon/rating/rating4.png", nullptr},
                                           {"res/icon/rating/rating5.png", nullptr},
                                           {"res/icon/cashgame/nowinhand.png", "ICON_NOWINHAND"},
                                           {"res/icon/cashgame/speed.png", "ICON_SPEED"},
                                           {"res/icon/cashgame/capped.png", "ICON_CAP"},
                                           {"res/icon/cashgame/deepstack.png", "ICON_DEEPSTACK"},
                                           {"res/icon/cashgame/shortstack.png", "ICON_SHORTSTACK"},
                                           {"res/icon/cashgame/bbg.png", "ICON_NOBADBEAT"},
                                           {"res/icon/cashgame/bbjp.png", "ICON_BADBEATJACKPOT"},
                                           {"res/icon/beam/beam.png", "BEAM"}});
}

// A column is found by its role minus RoleID, so the entries must keep the order of
// CListRinggameRow::Roles: RoleBlinds is 262, and 262 - 257 = 5 is the BLINDS entry. The id and
// waiting-list entries have no title and a width of -1; the ten widths between them add up to 100.
void CListRinggameTable::UpdateHeader()
{
    // Widths for the ring-game table beside the preview at the lobby's
    // first size: the room's longest games ("Hold'em No Bad Beat", "7 Card
    // Stud Hi/Lo"), stakes ("$500/$1,000") and titles ("Plrs/Flop", "Limit",
    // "Hands/h") read whole.
    ListTableSupport::SetHeaders(this, {{"", "", -1},
                                        {"TABLENAME", "CORE", 17},
                                        {"HEADER_ICONS", "LOBBY", 5},
                                        {"GAME", "CORE", 19},
                                        {"LIMIT", "CORE", 5},
                                        {"BLINDS", "CORE", 11},
                                        {"PLAYERS", "CORE", 8},
                                        {"WAITING", "CORE", 8},
                                        {"AVGPOT", "CORE", 9},
                                        {"PLAYERSPERFLOP", "CORE", 9},
                                        {"HANDSPERHOUR", "CORE", 9},
                                        {"", "", -1}});
}

CModelAbstractTableRow* CListRinggameTable::NewRow(CListRinggameItem* item)
{
    // IsBeamTable() is virtual, so this one method serves both tables. During construction of this
    // class the call would still answer false, so beam rows have to be made later.
    return new CListRinggameRow(this, item, IsBeamTable());
}

void CListRinggameTable::RowClicked(quint32 id)
{
    // Without a lobby centre the click does nothing.
    if (CLobbyCenterModel* pCentre = ListTableSupport::Centre())
        pCentre->GetTableWidgetModel()->SetID(id);
}

void CListRinggameTable::RowDoubleClicked(quint32 id)
{
    CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance();
    if (!pLobby)
        return;
    // The lobby window may be absent; the table is then opened with a null widget.
    CLobbyIF* pWindow = pLobby->GetLobbyIF();
    pLobby->OpenTable(id, pWindow ? pWindow->GetWidget() : nullptr);
}

CListBeamTable::CListBeamTable(QObject* parent) : CListRinggameTable(parent, true, true, true) {}

void CListBeamTable::UpdateHeader()
{
    // Must run first: the retitling below reads the header list by index, here 264 - 257 = 7, the
    // entry the base titles WAITING.
    CListRinggameTable::UpdateHeader();
    GetHeaders()
        .at(CListRinggameRow::GetEnumToZero(CListRinggameRow::RoleWaiting))
        ->GetTitle()
        ->SetTranslationKey(QStringLiteral("SEATCOUNT"), QStringLiteral("CORE"));
}

void CListBeamTable::RowClicked(quint32 id)
{
    if (CLobbyCenterModel* pCentre = ListTableSupport::Centre())
        pCentre->GetBeamModel()->SetID(id);
}

void CListBeamTable::RowDoubleClicked(quint32 id)
{
    // Only sends a request; unlike a ring game's double click, it needs no lobby interface and
    // opens nothing here.
    CLobbyPacketController::RequestBeamInfo(id);
}
