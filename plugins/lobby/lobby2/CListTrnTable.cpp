/*
 * Turns tournament items into table rows and sets up the table that shows them. A row writes its
 * role values once when it is built and writes the date again when the item signals a new start
 * time. Sorting by date or players compares the items' own values, not the texts in the roles. The
 * table's headers follow the order of the row's roles.
 */
#include "CListTrnTable.h"

#include "CCasinoTime.h"
#include "ListTableSupport.h"

CListTrnRow::CListTrnRow(QObject* parent, CListTrnItem* item) : CListTrnRowBase(parent, item)
{
    // A row without an item stays empty. The date and player updates below use m_pItem without a
    // test, so they must not run for such a row.
    if (!item)
        return;
    using D = CLobbyListTrnItemDataModel;
    connect(item, &D::signal_RegStartTimeChanged, this, &CListTrnRow::slot_RegStartTimeChanged);
    connect(item, &D::signal_StartTimeChanged, this, &CListTrnRow::slot_StartTimeChanged);
    UpdateID();
    UpdateName();
    UpdateIcons();
    UpdateDate();
    UpdateGame();
    UpdatePlayers();
    UpdateBuyIn();
    UpdateStatus();
}

CListTrnRow::~CListTrnRow() = default;

QHash<int, QByteArray> CListTrnRow::GetRoleNames() const
{
    return {{RoleID, "id"},     {RoleDate, "date"},   {RoleName, "name"},       {RoleIcons, "icons"},
            {RoleGame, "game"}, {RoleBuyIn, "buyin"}, {RolePlayers, "players"}, {RoleStatus, "status"}};
}

// The keys are column numbers counted from RoleID: RoleDate is 258, so its key is 258 - 257 = 1,
// and RolePlayers gets 6. The roles must therefore stay in column order. QHash::insert replaces an
// entry with the same key, so the two functions added here win over shared ones.
QHash<int, TableModel::SortFunction> CListTrnRow::sortFunctions() const
{
    using I = CListTrnItem;
    QHash<int, TableModel::SortFunction> functions = SharedSortFunctions();
    // The start time itself: the order does not follow the shown text.
    functions.insert(GetEnumToZero(RoleDate),
                     ByItem([](const I& l, const I& r) { return l.GetStartTime() < r.GetStartTime(); }));
    // Compared as numbers, 9 players come before 10; as text, "10" would come first.
    functions.insert(GetEnumToZero(RolePlayers),
                     ByItem([](const I& l, const I& r) { return l.GetCurrentPlayers() < r.GetCurrentPlayers(); }));
    return functions;
}

QHash<int, TableModel::PrimarySortFunction> CListTrnRow::primarySortFunctions() const
{
    // Under the status column, and always undecided.
    return {{GetEnumToZero(RoleStatus), [](CModelAbstractTableRow*, CModelAbstractTableRow*) -> qint32 { return 0; }}};
}

void CListTrnRow::UpdateDate()
{
    SetRoleValue(RoleDate, CCasinoTime::GetInstance()->GetDateTimeString(m_pItem->GetStartTime()).GetTranslatedText());
}

void CListTrnRow::UpdatePlayers()
{
    SetRoleValue(RolePlayers, QString::number(m_pItem->GetCurrentPlayers()));
}

CListTrnTable::CListTrnTable(QObject* parent, bool resizing, bool sorting, bool filtering)
    : CListTrnRows(QStringLiteral("ListTrn"), resizing, sorting, filtering, parent)
{}

CListTrnTable::~CListTrnTable() = default;

void CListTrnTable::UpdateIcons()
{
    ListTableSupport::RegisterIcons(this, {{"res/icon/tournament/added.png", "ICON_ADDED"},
                                           {"res/icon/tournament/guaranteed.png", "ICON_GUARANTEED"},
                                           {"res/icon/tournament/rebuyaddon.png", "ICON_REBUYADDON"},
                                           {"res/icon/tournament/satellite.png", "ICON_SATELLITE"},
                                           {"res/icon/tournament/turbo.png", "ICON_TURBO"},
                                           {"res/icon/tournament/showpiece.png", "ICON_SHOWPIECE"}});
}

// The headers stand in role order, so the first, with no title and a width of -1, belongs to
// RoleID. The other seven widths add up to 100 (18 + 21 + 5 + 17 + 15 + 8 + 16).
void CListTrnTable::UpdateHeader()
{
    // Widths for the table beside the tournament panel at the lobby's first
    // size: a start ("December 07 06:00"), a game ("FL 7 Card Choice"), a
    // play-money buy-in with its fee ("10,000+1,000") and a state ("Late
    // registration") read whole.
    ListTableSupport::SetHeaders(this, {{"", "", -1},
                                        {"DATE", "CORE", 18},
                                        {"TOURNAMENTNAME", "CORE", 21},
                                        {"HEADER_ICONS", "LOBBY", 5},
                                        {"GAME", "CORE", 17},
                                        {"BUYIN", "CORE", 15},
                                        {"PLAYERS", "CORE", 8},
                                        {"STATUS", "CORE", 16}});
}
