/*
 * Keeps a tournament's list values and shows them with the main information in seven cells, all
 * built in the constructor. The record comes from the TournamentMainInfo cache or through
 * UpdateMainData; the base class takes it in, and FillMainDataCells and UpdateIcons carry it into
 * the cells. Single setters store a value and then rewrite its own cell, if it has one. The sort
 * functions here, apart from the icons one, ask first whether just one of two rows is in late
 * registration and only then compare members.
 */
#include "CTournamentItem.h"

#include "CCasinoTime.h"
#include "CFilterModel.h"
#include "CListAbstractItem.h"
#include "CListItemColumnInterface.h"
#include "GlobalsTexts.h"
#include "ListIconFiles.h"
#include "ListRowSorting.h"
#include "ListRowTexts.h"
#include "LobbyListIcons.h"
#include "TournamentListRecords.h"
#include "TournamentMainInfo.h"
#include "TournamentSummary.h"

#include <QHash>
#include <QSignalBlocker>

namespace {
using ListRowTexts::FixedText;
using ListRowTexts::KeyText;

const int TrnAlignLeft = Qt::AlignLeft | Qt::AlignVCenter;
const int TrnAlignRight = Qt::AlignRight | Qt::AlignVCenter;

// One icon of the row: its slot's name, its icon key, the translation key of its tool tip in the
// LOBBY area, and the configuration bit that switches it on. A null key marks a slot that
// UpdateIcons passes over.
struct SIconSlot
{
    const char* name;
    const char* key;
    const char* toolTip;
    quint64 bit;
};

// The icon slots of the icons cell, in position order; the last is never
// switched on by the row.
const SIconSlot TrnIconSlots[] = {
    {"#Added#", "Added", "ICON_ADDED", TournamentListRecords::BitAdded},
    {"#Guaranteed#", "Guaranteed", "ICON_GUARANTEED", TournamentListRecords::BitGuaranteed},
    {"#RebuyAddon#", "RebuyAddon", "ICON_REBUYADDON", TournamentListRecords::BitRebuyAddon},
    {"#Satellite#", "Satellite", "ICON_SATELLITE", TournamentListRecords::BitSatellite},
    {"#Turbo#", "Turbo", "ICON_TURBO", TournamentListRecords::BitTurbo},
    {"#ShowPiece#", nullptr, nullptr, 0},
};

CTranslationItem StatusText(uchar status)
{
    return KeyText(Globals::GetTournamentStatusLongKey(status), QStringLiteral("CORE"));
}

CTranslationItem DateText(quint32 time)
{
    return CCasinoTime::GetInstance()->GetDateTimeString(time);
}
} // namespace

CTournamentItem::CTournamentItem(quint32 id, quint32 timestamp, quint32 startTime, quint32 registrationStartTime,
                                 quint32 currentPlayers, uchar status)
    : CTournamentKindItem(&TournamentItemSorting::Filter, id, timestamp), m_ulStartTime(startTime),
      m_ulRegistrationStartTime(registrationStartTime), m_ulCurrentPlayers(currentPlayers), m_ucStatus(status)
{
    m_pModelItem = new CListAbstractItem(nullptr, id, QStringLiteral("TournamentColor1"), this);

    _LL_TOURN_MAIN_INFO cached;
    const bool isCached = TournamentMainInfo::GetTournMainInfo(id, cached);
    // Runs before the cells are made, because BuyInText, FillGameText and UpdateIcons below are
    // given no record and have only the row's members to work from.
    TakeCachedMainInfo(isCached, cached);

    using namespace TournamentItemSorting;
    CListAbstractItem* item = m_pModelItem;
    item->AddColumn(new CListTranslationItemColumn(DateText(startTime), &SortByDate, this, TrnAlignLeft));
    item->AddColumn(new CListVariantItemColumn(isCached ? cached.strName : m_strName, &SortByName, this, TrnAlignLeft));
    item->AddColumn(new CListVariantItemColumn(QString(), &SortByIcons, this, TrnAlignLeft));
    item->AddColumn(new CListTranslationItemColumn(FixedText(QStringLiteral("#L# #G#")), &SortByGame, this, TrnAlignLeft));
    item->AddColumn(new CListTranslationItemColumn(BuyInText(true), &SortByBuyIn, this, TrnAlignLeft));
    item->AddColumn(new CListVariantItemColumn(currentPlayers, &SortByPlayers, this, TrnAlignRight));
    item->AddColumn(new CListTranslationItemColumn(StatusText(status), &SortByStatus, this, TrnAlignLeft));
    // Each slot gets its position here and starts empty, the last one included; UpdateIcons later
    // finds it by name.
    int position = 0;
    for (const SIconSlot& slot : TrnIconSlots)
        item->InsertColumnIcon(ColIcons, position++, QLatin1String(slot.name), QString(), CTranslationItem());
    if (isCached)
        FillGameText(ColGame);
    UpdateIcons();
    item->SetVisible(isCached);
}

CTournamentItem::~CTournamentItem() = default;

void CTournamentItem::FillMainDataCells()
{
    FillGameText(ColGame);
    m_pModelItem->SetColumnItem(ColBuyIn, BuyInText(true));
}

void CTournamentItem::UpdateMainData(const _LL_TOURN_MAIN_INFO* info)
{
    if (!info || !m_pModelItem)
        return;
    {
        // One change announced for the whole record, not one per cell.
        const QSignalBlocker blocker(m_pModelItem);
        // The record goes into the members first, as UpdateIcons and FillMainDataCells read from
        // there.
        TakeMainInfo(*info);
        UpdateIcons();
        m_pModelItem->SetColumnVariant(ColName, info->strName);
        FillMainDataCells();
    }
    // Follows the inner block, so the item's signals are let through again by the time it runs.
    MainInfoTaken();
}

void CTournamentItem::UpdateMainDataTimestamp(quint32 timestamp)
{
    RenewMainInfo(timestamp, TournamentMainInfo::GetTimestamp(m_ulID));
}

void CTournamentItem::UpdateStartTime(quint32 time)
{
    m_ulStartTime = time;
    if (m_pModelItem)
        m_pModelItem->SetColumnItem(ColDate, DateText(time));
}

void CTournamentItem::UpdateRegistrationStartTime(quint32 time)
{
    // No cell shows this time, so there is nothing to rewrite; GetInfoString passes it on.
    m_ulRegistrationStartTime = time;
}

void CTournamentItem::UpdateCurrentPlayers(quint32 players)
{
    m_ulCurrentPlayers = players;
    if (m_pModelItem)
        m_pModelItem->SetColumnVariant(ColPlayers, players);
}

void CTournamentItem::UpdateStatus(uchar status)
{
    m_ucStatus = status;
    if (m_pModelItem)
        m_pModelItem->SetColumnItem(ColStatus, StatusText(status));
}

void CTournamentItem::UpdateIcons()
{
    if (!m_pModelItem)
        return;
    for (const SIconSlot& slot : TrnIconSlots) {
        // #ShowPiece# has no key and no bit, and leaving here also keeps its null texts out of
        // QLatin1String.
        if (!slot.key)
            continue;
        const bool on = (m_ullConfigurationBits & slot.bit) != 0;
        CTranslationItem toolTip;
        if (on)
            toolTip.SetTranslationKey(QLatin1String(slot.toolTip), QStringLiteral("LOBBY"));
        // An off slot is written as well, with an empty key and tool tip, so an icon from earlier
        // bits goes away.
        m_pModelItem->SetColumnIcon(ColIcons, QLatin1String(slot.name), on ? QLatin1String(slot.key) : QString(),
                                    toolTip);
    }
}

void CTournamentItem::TimeZoneChanged()
{
    // The time itself stays the same; storing it again makes DateText build the cell's text anew
    // for the changed zone.
    UpdateStartTime(m_ulStartTime);
}

QString CTournamentItem::GetIconPath(QString key)
{
    const QString path = ListIconFiles::Tournament(key);
    return path.isEmpty() ? QString() : LobbyListIcons::Path(path);
}

bool CTournamentItem::IsLateRegistration() const
{
    return m_ucStatus == GlobalDefines::TRNSTATUS_LATE_REG;
}

int CTournamentItem::StatusOrder(uchar status)
{
    // Groups the statuses for sorting. SortByStatus puts the greater number first, so an unknown
    // status (10) leads, followed by cancelled or held ones (5), with registering (1) at the end.
    // The 0 of late registration is compared there only with another 0, because LateFirst settles
    // a late row against any other before.
    switch (status) {
    case GlobalDefines::TRNSTATUS_REGISTERING: return 1;
    case GlobalDefines::TRNSTATUS_SEATING:
    case GlobalDefines::TRNSTATUS_RUNNING:
    case GlobalDefines::TRNSTATUS_ONBREAK:
    case GlobalDefines::TRNSTATUS_SEATED:
    case GlobalDefines::TRNSTATUS_STARTINGBREAK:
    case GlobalDefines::TRNSTATUS_STARTINGADDON:
    case GlobalDefines::TRNSTATUS_ADDONPERIOD: return 2;
    case GlobalDefines::TRNSTATUS_ANNOUNCED:
    case GlobalDefines::TRNSTATUS_NOTYETANNOUNCED: return 3;
    case GlobalDefines::TRNSTATUS_COMPLETED:
    case GlobalDefines::TRNSTATUS_COMPLETING: return 4;
    case GlobalDefines::TRNSTATUS_CANCELLED:
    case GlobalDefines::TRNSTATUS_ONHOLD:
    case GlobalDefines::TRNSTATUS_CANCELLING: return 5;
    case GlobalDefines::TRNSTATUS_LATE_REG: return 0;
    default: return 10;
    }
}

int CTournamentItem::GetStatusOrder() const
{
    return StatusOrder(m_ucStatus);
}

CTranslationItem CTournamentItem::GetInfoString() const
{
    return TournamentSummary::Make({m_strName, m_ulID, Globals::GetLimitKey(QChar(QLatin1Char(m_cLimit)), true),
                                    Globals::GetGameNameKey(m_eGameType), m_ucStatus, m_ulStartTime,
                                    m_ulRegistrationStartTime});
}

namespace TournamentItemSorting {

namespace {
using Row = CTournamentItem;

// +1 when the late-registration rule puts a first, -1 when b, 0 when the
// key must decide: both late (the rule alone would answer true both ways,
// which is no order) or neither.
int LateRule(bool aLate, bool bLate, Qt::SortOrder order)
{
    if (aLate == bLate)
        return 0;
    // Equal flags returned above, so just one row is late here. Ascending, a late a gives 1 and a
    // late b gives -1; descending swaps the two. A list that reads a descending sort backwards
    // thus has late rows on top either way.
    const int aFirst = order == Qt::AscendingOrder ? 1 : -1;
    return aLate ? aFirst : -aFirst;
}

// A key behind the late-registration rule.
template <typename Less> bool LateFirst(void* a, void* b, Qt::SortOrder order, Less less)
{
    return ListRowSorting::Compare<Row>(a, b, [order, less](const Row& l, const Row& r) {
        // The rule outranks the key: with a late and b not, an ascending sort by date answers true
        // even if a starts later.
        const int rule = LateRule(l.IsLateRegistration(), r.IsLateRegistration(), order);
        if (rule != 0)
            return rule > 0;
        return less(l, r);
    });
}
} // namespace

bool Filter(void* row)
{
    if (!row)
        return true;
    const Row& t = ListRowSorting::RowOf<Row>(row);
    return CFilterModel::GetInstance()->CheckTournament(t.GetGameType(), t.GetBuyIn(), t.GetMoneyType(), t.GetStatus(),
                                                        t.GetLimitType());
}

bool SortByLateRegistration(bool aLate, bool bLate, Qt::SortOrder order)
{
    // Two equal flags give 0 and so false both ways, which leaves such rows tied.
    return LateRule(aLate, bLate, order) > 0;
}

bool SortByDate(void* a, void* b, Qt::SortOrder order)
{
    return LateFirst(a, b, order, [](const Row& l, const Row& r) { return l.GetStartTime() < r.GetStartTime(); });
}

bool SortByIcons(void* a, void* b, Qt::SortOrder)
{
    return TournamentKindSorting::SortByIconsIn(Row::ColIcons, a, b);
}

bool SortByGame(void* a, void* b, Qt::SortOrder order)
{
    // Only the limit counts as the key here; rows with the same limit and different games are
    // tied.
    return LateFirst(a, b, order, [](const Row& l, const Row& r) { return l.GetLimitOrder() < r.GetLimitOrder(); });
}

bool SortByBuyIn(void* a, void* b, Qt::SortOrder order)
{
    return LateFirst(a, b, order, [](const Row& l, const Row& r) { return l.GetBuyIn() < r.GetBuyIn(); });
}

bool SortByPlayers(void* a, void* b, Qt::SortOrder order)
{
    return LateFirst(a, b, order,
                     [](const Row& l, const Row& r) { return l.GetCurrentPlayers() < r.GetCurrentPlayers(); });
}

bool SortByStatus(void* a, void* b, Qt::SortOrder order)
{
    return LateFirst(a, b, order, [](const Row& l, const Row& r) {
        // The greater order value first, whichever the direction.
        if (l.GetStatusOrder() != r.GetStatusOrder())
            return l.GetStatusOrder() > r.GetStatusOrder();
        // Reached when both statuses share a number, such as running and on break, both 2: the
        // earlier start goes first.
        return l.GetStartTime() < r.GetStartTime();
    });
}

} // namespace TournamentItemSorting
