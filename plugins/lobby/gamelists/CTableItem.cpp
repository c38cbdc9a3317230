/*
 * Keeps a ring-game table's values in members and mirrors them into the cells of a row item, which
 * MakeCells builds late. List values come through the constructor and the single setters; main
 * information comes from the TableMainInfo cache or UpdateMainData, both by way of TakeMainData. A
 * setter for a shown value stores it, then writes its cell if Cells() returns an item, or else
 * calls Changed(), since MakeCells reads the members afresh. The filter and the numeric sorts read
 * members too, so they work without cells.
 */
#include "CTableItem.h"

#include "CConfig.h"
#include "CFilterModel.h"
#include "CListAbstractItem.h"
#include "CListItemColumnInterface.h"
#include "CLobbyPacketController.h"
#include "GlobalsMoney.h"
#include "GlobalsTexts.h"
#include "ListIconFiles.h"
#include "ListRowSorting.h"
#include "ListRowTexts.h"
#include "LobbyListIcons.h"
#include "TableMainInfo.h"

#include <QHash>
#include <QRegularExpression>
#include <QSignalBlocker>

#include <utility>

namespace {
using ListRowTexts::FixedText;

const int AlignLeft = Qt::AlignLeft | Qt::AlignVCenter;
const int AlignRight = Qt::AlignRight | Qt::AlignVCenter;

// The icon slots of the icons cell, in position order.
const char* const IconSlots[] = {"#Rating#", "#Speed#", "#Cap#",  "#Deep#", "#Short#",
                                 "#NBB#",    "#NWHA#",  "#BBJP#", "#Beam#"};

template <typename Less> bool Compare(void* a, void* b, Less less)
{
    return ListRowSorting::Compare<CTableItem>(a, b, less);
}

// The numeric columns' sort keys: what their sort functions compare, the
// first field above the second, so a key orders rows as the function does.
const CTableItem& Row(void* row)
{
    return ListRowSorting::RowOf<CTableItem>(row);
}

// Packs two numbers into one key so that a single comparison orders by high and then by low. The
// low number must fit in lowBits, or it would spill into the high one: quint32 pairs use 32, uchar
// pairs use 8. With 6 of 9 players the key is 6 << 8 | 9 = 1545, below 7 of 8 at 1800.
quint64 Pair(quint64 high, quint64 low, int lowBits)
{
    return high << lowBits | low;
}

quint64 BlindsKey(void* row)
{
    return Pair(Row(row).GetStakeLow(), Row(row).GetSmallBlind(), 32);
}

quint64 StakesKey(void* row)
{
    return Pair(Row(row).GetStakeHigh(), Row(row).GetStakeLow(), 32);
}

quint64 LimitKey(void* row)
{
    return quint64(Row(row).GetLimitOrder());
}

quint64 PlayersKey(void* row)
{
    return Pair(Row(row).GetCurrentPlayers(), Row(row).GetMaxPlayers(), 8);
}

quint64 WaitingPlayersKey(void* row)
{
    return Pair(Row(row).GetWaitingPlayers(), Row(row).GetCurrentPlayers(), 8);
}

quint64 AvgPotKey(void* row)
{
    return Row(row).GetAvgPot();
}

quint64 PlayersFlopKey(void* row)
{
    return Row(row).GetPlayersPerFlop();
}

quint64 HandsHourKey(void* row)
{
    return Row(row).GetHandsPerHour();
}
} // namespace

QString CTableItem::ColourClass(quint64 bits, bool ratingIcons)
{
    // The first match wins: bits 0xC0 hold both BitNoBadBeat and BitColour2 and give TableColor3.
    // BitColour2 alone counts only while rating icons are shown; otherwise the row falls to
    // TableColor1.
    if (bits & BitNoBadBeat)
        return QStringLiteral("TableColor3");
    if ((bits & BitColour2) && ratingIcons)
        return QStringLiteral("TableColor2");
    return QStringLiteral("TableColor1");
}

CTableItem::CTableItem(quint32 id, quint32 timestamp, quint64 configurationBits, uchar currentPlayers,
                       uchar waitingPlayers, quint32 averagePot, uchar playersPerFlop, uchar handsPerHour)
    : CListItemInterface(&TableItemSorting::Filter), m_ulID(id), m_ulTimestamp(timestamp),
      m_ullConfigurationBits(configurationBits), m_strName(QString::number(id)), m_ucCurrentPlayers(currentPlayers),
      m_ucWaitingPlayers(waitingPlayers), m_ulAvgPot(averagePot), m_ucPlayersPerFlop(playersPerFlop),
      m_ucHandsPerHour(handsPerHour)
{
    // Read before the row item is made, since ColourClass needs it. The value is kept for the life
    // of the row, and UpdateIcons uses the same one.
    m_bRatingIcons = CConfig::GetInstance()->GetTableRatingIconShown();
    m_strSortName = m_strName.toLower();
    m_pModelItem = new CListAbstractItem(nullptr, id, ColourClass(configurationBits, m_bRatingIcons), this);

    _LL_TABLE_MAIN_INFO cached;
    const bool isCached = TableMainInfo::GetTableMainInfo(id, cached);
    if (isCached) {
        TakeMainData(cached);
        // An outdated record is still shown. With 40 in the cache and 42 from the list the row is
        // visible, but IsMainInfoValid() answers false until UpdateMainData brings a record.
        m_bMainInfoValid = cached.ulTimestamp == timestamp;
    } else {
        m_bMainInfoValid = false;
    }
    m_ucRating = uchar(m_ullConfigurationBits & 0x7);
    m_pModelItem->DeferCells();
    m_pModelItem->SetVisible(isCached);
}

ListSortFunction CTableItem::CellSortFunction(int column) const
{
    // Has to name the same function that MakeCells gives the column. ColGame falls to the default,
    // as its column is made without a sort function too.
    switch (column) {
    case ColName: return &TableItemSorting::SortByTableName;
    case ColIcons: return &TableItemSorting::SortByIcons;
    case ColBlinds: return &TableItemSorting::SortByBlinds;
    case ColStakes: return &TableItemSorting::SortByStakes;
    case ColLimit: return &TableItemSorting::SortByLimit;
    case ColPlayers: return &TableItemSorting::SortByPlayers;
    case ColWaiting: return &TableItemSorting::SortByWaitingPlayers;
    case ColAvgPot: return &TableItemSorting::SortByAvgPot;
    case ColPlayersFlop: return &TableItemSorting::SortByPlayersFlop;
    case ColHandsHour: return &TableItemSorting::SortByHandsHour;
    default: return nullptr;
    }
}

ListSortKeyFunction CTableItem::CellSortKeyFunction(int column) const
{
    // A key has to order rows exactly as the column's sort function does, so change both together.
    // Name, icons and game have no numeric key and give null.
    switch (column) {
    case ColBlinds: return &BlindsKey;
    case ColStakes: return &StakesKey;
    case ColLimit: return &LimitKey;
    case ColPlayers: return &PlayersKey;
    case ColWaiting: return &WaitingPlayersKey;
    case ColAvgPot: return &AvgPotKey;
    case ColPlayersFlop: return &PlayersFlopKey;
    case ColHandsHour: return &HandsHourKey;
    default: return nullptr;
    }
}

CListAbstractItem* CTableItem::Cells() const
{
    // Null stands for two cases alike, no row item or cells not made yet, so callers need one test
    // before writing a cell.
    return m_pModelItem && m_pModelItem->HasCells() ? m_pModelItem : nullptr;
}

void CTableItem::Changed()
{
    // Cells still to be made take the value when they are; the list hears
    // of the change all the same.
    if (m_pModelItem)
        m_pModelItem->DataChanged();
}

void CTableItem::MakeCells()
{
    CTranslationItem name = FixedText(QStringLiteral("#name#"));
    name.SetPlaceholder(QStringLiteral("#name#"), m_strName);
    name.SetPlaceholder(QStringLiteral("#RI#"), QString());
    CListAbstractItem* item = m_pModelItem;
    // Keeps the row item silent while it is filled, so half-built cells are not announced to the
    // list. The block lasts to the end of the method.
    const QSignalBlocker blocker(item);
    // Columns are added in the order of EColumn, because every later write addresses a cell by
    // that number. A new column needs the same place in both, and a case in the two switches above
    // if it sorts by a number.
    item->AddColumn(new CListTranslationItemColumn(name, &TableItemSorting::SortByTableName, this, AlignLeft));
    item->AddColumn(new CListVariantItemColumn(QString(), &TableItemSorting::SortByIcons, this, AlignLeft));
    item->AddColumn(new CListTranslationItemColumn(CTranslationItem(), nullptr, this, AlignLeft));
    // No slash stands between the two placeholders: FillMainDataCells puts it into #SB#, so a
    // table without a small blind shows the big blind alone.
    item->AddColumn(new CListTranslationItemColumn(FixedText(QStringLiteral("#SB##BB#")),
                                                   &TableItemSorting::SortByBlinds, this, AlignLeft));
    item->AddColumn(new CListTranslationItemColumn(FixedText(QStringLiteral("#SL#/#SH#")),
                                                   &TableItemSorting::SortByStakes, this, AlignLeft));
    item->AddColumn(
        new CListTranslationItemColumn(CTranslationItem(), &TableItemSorting::SortByLimit, this, AlignRight));
    item->AddColumn(new CListVariantItemColumn(PlayersText(), &TableItemSorting::SortByPlayers, this, AlignRight));
    item->AddColumn(
        new CListVariantItemColumn(int(m_ucWaitingPlayers), &TableItemSorting::SortByWaitingPlayers, this, AlignRight));
    item->AddColumn(new CListVariantItemColumn(Money(m_ulAvgPot), &TableItemSorting::SortByAvgPot, this, AlignRight));
    item->AddColumn(new CListVariantItemColumn(QString(QString::number(m_ucPlayersPerFlop) + QLatin1Char('%')),
                                               &TableItemSorting::SortByPlayersFlop, this, AlignRight));
    item->AddColumn(
        new CListVariantItemColumn(int(m_ucHandsPerHour), &TableItemSorting::SortByHandsHour, this, AlignRight));
    for (int column = 0; column < ColumnCount; ++column) {
        if (const ListSortKeyFunction key = CellSortKeyFunction(column))
            item->GetColumn(column)->SetSortKeyFunction(key);
    }
    // Positions 0 to 8 are reserved with empty icon keys; UpdateIcons then finds each slot by
    // name, so the position is settled here alone.
    int position = 0;
    for (const char* slot : IconSlots)
        item->InsertColumnIcon(ColIcons, position++, QLatin1String(slot), QString(), CTranslationItem());
    if (m_bHasMainInfo)
        FillMainDataCells();
    UpdateIcons();
}

CTableItem::~CTableItem() = default;

QString CTableItem::PlayersText() const
{
    // Digits only, the same in every language: a plain text, so a change of
    // the count does not build a translated text again.
    return QString::number(m_ucCurrentPlayers) + QLatin1Char('/') + QString::number(m_ucMaxPlayers);
}

QString CTableItem::Money(quint32 value) const
{
    // Depends on m_cMoneyType, which is 'R' until TakeMainData sets it. An amount formatted
    // earlier has to be formatted again after that, as FillMainDataCells does with the average
    // pot.
    return Globals::MoneyToString(m_cMoneyType, value, true);
}

void CTableItem::TakeMainData(const _LL_TABLE_MAIN_INFO& info)
{
    // Touches members only, no cells, so the constructor can use it before any exist.
    // m_ulTimestamp is not set here: the constructor still has to compare the list's timestamp
    // with the record's.
    m_bHasMainInfo = true;
    m_ulMainInfoTimestamp = info.ulTimestamp;
    m_cMoneyType = info.cMoneyType;
    m_strName = info.strName;
    m_strSortName = m_strName.toLower();
    // qstrnlen stops at the first zero or at the size of the array, so a text that fills the array
    // with no terminator is not read past its end.
    m_strGameType = QString::fromLatin1(info.szGameType, int(qstrnlen(info.szGameType, sizeof info.szGameType)));
    m_ulSmallBlind = info.ulSmallBlind;
    m_ulStakesLow = info.ulStakesLow;
    m_ulStakesHigh = info.ulStakesHigh;
    m_cLimit = info.cLimit;
    m_ucMaxPlayers = info.ucMaxPlayers;
}

void CTableItem::FillMainDataCells()
{
    CListAbstractItem* item = Cells();
    if (!item)
        return;
    item->SetColumnPlaceHolder(ColName, QStringLiteral("#name#"), m_strName);
    item->SetColumnKey(ColGame, Globals::GetGameNameKey(m_strGameType), QStringLiteral("CORE"));
    // A small blind of 50 and a big blind of 100 give the two amounts with a slash between; a
    // small blind of 0 empties the placeholder and the slash goes with it.
    item->SetColumnPlaceHolder(ColBlinds, QStringLiteral("#SB#"),
                               m_ulSmallBlind == 0 ? QString() : Money(m_ulSmallBlind) + QLatin1Char('/'));
    item->SetColumnPlaceHolder(ColBlinds, QStringLiteral("#BB#"), Money(m_ulStakesLow));
    item->SetColumnPlaceHolder(ColStakes, QStringLiteral("#SL#"), Money(m_ulStakesLow));
    item->SetColumnPlaceHolder(ColStakes, QStringLiteral("#SH#"), Money(m_ulStakesHigh));
    item->SetColumnKey(ColLimit, Globals::GetLimitKey(QChar(QLatin1Char(m_cLimit)), true), QStringLiteral("CORE"));
    item->SetColumnVariant(ColPlayers, PlayersText());
    item->SetColumnVariant(ColAvgPot, Money(m_ulAvgPot));
}

void CTableItem::UpdateMainData(const _LL_TABLE_MAIN_INFO* info)
{
    if (!info || !m_pModelItem)
        return;
    {
        // One change announced for the whole record, not one per cell.
        const QSignalBlocker blocker(m_pModelItem);
        m_ulTimestamp = info->ulTimestamp;
        TakeMainData(*info);
        FillMainDataCells();
        m_bMainInfoValid = true;
        m_pModelItem->SetVisible(true);
    }
    // Must stand after the inner block: QSignalBlocker lets the item's signals through again only
    // when it is destroyed, and a change announced sooner would be lost.
    m_pModelItem->DataChanged();
}

void CTableItem::UpdateMainDataTimestamp(quint32 timestamp)
{
    // The flag is only lowered in this method. If the row shows version 5 and the list says 7, it
    // turns false and stays so until UpdateMainData takes a record.
    m_ulTimestamp = timestamp;
    // Compared with the main information the row shows, not asked of the
    // store on every change.
    if (!m_bHasMainInfo || timestamp != m_ulMainInfoTimestamp)
        m_bMainInfoValid = false;
}

void CTableItem::UpdateTableName(const QString& name)
{
    m_strName = name;
    m_strSortName = name.toLower();
    if (CListAbstractItem* item = Cells())
        item->SetColumnPlaceHolder(ColName, QStringLiteral("#name#"), name);
    else
        Changed();
}

void CTableItem::UpdateConfigurationBits(quint64 bits)
{
    m_ullConfigurationBits = bits;
    UpdateIcons();
}

void CTableItem::UpdateCurrentPlayers(uchar value)
{
    m_ucCurrentPlayers = value;
    if (CListAbstractItem* item = Cells())
        item->SetColumnVariant(ColPlayers, PlayersText());
    else
        Changed();
}

void CTableItem::UpdateWaitingPlayers(uchar value)
{
    m_ucWaitingPlayers = value;
    if (CListAbstractItem* item = Cells())
        item->SetColumnVariant(ColWaiting, int(value));
    else
        Changed();
}

void CTableItem::UpdateAveragePot(quint32 value)
{
    m_ulAvgPot = value;
    if (CListAbstractItem* item = Cells())
        item->SetColumnVariant(ColAvgPot, Money(value));
    else
        Changed();
}

void CTableItem::UpdatePlayersPerFlop(uchar value)
{
    m_ucPlayersPerFlop = value;
    if (CListAbstractItem* item = Cells())
        item->SetColumnVariant(ColPlayersFlop, QString(QString::number(value) + QLatin1Char('%')));
    else
        Changed();
}

void CTableItem::UpdateHandsPerHour(uchar value)
{
    m_ucHandsPerHour = value;
    if (CListAbstractItem* item = Cells())
        item->SetColumnVariant(ColHandsHour, int(value));
    else
        Changed();
}

void CTableItem::UpdateIcons()
{
    // Comes before the test for cells, so GetRating() is right even while they wait. The low three
    // bits give 0 to 7: bits 0x13 give rating 3 and, through 0x10, the speed icon.
    m_ucRating = uchar(m_ullConfigurationBits & 0x7);
    CListAbstractItem* item = Cells();
    if (!item) {
        Changed();
        return;
    }
    struct SIconState
    {
        const char* slot;
        bool on;
        QString key;
        const char* toolTipKey;
        const char* toolTipArea;
    };
    const quint64 bits = m_ullConfigurationBits;
    // The order here is free, as each entry is matched to its slot by name, but the names must be
    // those of IconSlots. A rating of 0 has no icon, and #Beam# depends on the id instead of the
    // bits.
    const SIconState icons[] = {
        {"#Rating#", m_ucRating != 0 && m_bRatingIcons, QStringLiteral("Rating") + QString::number(m_ucRating), nullptr,
         nullptr},
        {"#NWHA#", (bits & BitNoWinHand) != 0, QStringLiteral("NWHA"), "ICON_NOWINHAND", "LOBBY"},
        {"#Speed#", (bits & BitSpeed) != 0, QStringLiteral("Speed"), "ICON_SPEED", "LOBBY"},
        {"#Cap#", (bits & BitCap) != 0, QStringLiteral("Cap"), "ICON_CAP", "LOBBY"},
        {"#Deep#", (bits & BitDeepStack) != 0, QStringLiteral("Deep"), "ICON_DEEPSTACK", "LOBBY"},
        {"#Short#", (bits & BitShortStack) != 0, QStringLiteral("Short"), "ICON_SHORTSTACK", "LOBBY"},
        {"#NBB#", (bits & BitNoBadBeat) != 0, QStringLiteral("NBB"), "ICON_NOBADBEAT", "LOBBY"},
        {"#BBJP#", (bits & BitBadBeatJackpot) != 0, QStringLiteral("BBJP"), "ICON_BADBEATJACKPOT", "LOBBY"},
        {"#Beam#", CLobbyPacketController::IsBeamID(m_ulID), QStringLiteral("Beam"), "BEAM", "CORE"},
    };
    for (const SIconState& icon : icons) {
        CTranslationItem toolTip;
        if (icon.on && icon.toolTipKey)
            toolTip.SetTranslationKey(QLatin1String(icon.toolTipKey), QLatin1String(icon.toolTipArea));
        // Every slot is written, also those that are off: an empty key and an empty tool tip clear
        // an icon left from earlier bits.
        item->SetColumnIcon(ColIcons, QLatin1String(icon.slot), icon.on ? icon.key : QString(), toolTip);
    }
}

int CTableItem::GetLimitOrder() const
{
    return ListRowSorting::LimitOrder(m_cLimit);
}

QString CTableItem::GetIconPath(QString key)
{
    const QString path = ListIconFiles::Table(key);
    return path.isEmpty() ? QString() : LobbyListIcons::Path(path);
}

namespace TableItemSorting {

bool Filter(void* row)
{
    if (!row)
        return true;
    const CTableItem& table = ListRowSorting::RowOf<CTableItem>(row);
    // Only the low 32 configuration bits are handed over. Every bit named in the class lies within
    // them, the highest being BitBadBeatJackpot at 0x400000.
    return CFilterModel::GetInstance()->CheckRinggame(table.GetCurrentPlayers(), table.GetMaxPlayers(),
                                                      table.GetStakeLow(), Globals::GetMoneyType(table.GetMoneyType()),
                                                      quint32(table.GetConfigurationBits() & 0xFFFFFFFFu),
                                                      table.GetLimitType());
}

bool SortByTableName(void* a, void* b, Qt::SortOrder)
{
    // The lower-cased name makes the order blind to case and spares a conversion on each
    // comparison. The direction is not used here or in the sorts below.
    return Compare(a, b, [](const CTableItem& l, const CTableItem& r) { return l.GetSortName() < r.GetSortName(); });
}

bool SortByIcons(void* a, void* b, Qt::SortOrder)
{
    return Compare(a, b, [](const CTableItem& l, const CTableItem& r) {
        return ListRowSorting::LessByShownIcons(l, r, CTableItem::ColIcons);
    });
}

bool SortByBlinds(void* a, void* b, Qt::SortOrder)
{
    return Compare(a, b, [](const CTableItem& l, const CTableItem& r) {
        if (l.GetStakeLow() != r.GetStakeLow())
            return l.GetStakeLow() < r.GetStakeLow();
        return l.GetSmallBlind() < r.GetSmallBlind();
    });
}

bool SortByStakes(void* a, void* b, Qt::SortOrder)
{
    return Compare(a, b, [](const CTableItem& l, const CTableItem& r) {
        if (l.GetStakeHigh() != r.GetStakeHigh())
            return l.GetStakeHigh() < r.GetStakeHigh();
        return l.GetStakeLow() < r.GetStakeLow();
    });
}

bool SortByLimit(void* a, void* b, Qt::SortOrder)
{
    return Compare(a, b,
                   [](const CTableItem& l, const CTableItem& r) { return l.GetLimitOrder() < r.GetLimitOrder(); });
}

bool SortByPlayers(void* a, void* b, Qt::SortOrder)
{
    return Compare(a, b, [](const CTableItem& l, const CTableItem& r) {
        if (l.GetCurrentPlayers() != r.GetCurrentPlayers())
            return l.GetCurrentPlayers() < r.GetCurrentPlayers();
        return l.GetMaxPlayers() < r.GetMaxPlayers();
    });
}

bool SortByWaitingPlayers(void* a, void* b, Qt::SortOrder)
{
    return Compare(a, b, [](const CTableItem& l, const CTableItem& r) {
        if (l.GetWaitingPlayers() != r.GetWaitingPlayers())
            return l.GetWaitingPlayers() < r.GetWaitingPlayers();
        return l.GetCurrentPlayers() < r.GetCurrentPlayers();
    });
}

bool SortByAvgPot(void* a, void* b, Qt::SortOrder)
{
    // Compares the raw amount, not the text of the cell, so 900 goes before 1000, where text would
    // put it after.
    return Compare(a, b, [](const CTableItem& l, const CTableItem& r) { return l.GetAvgPot() < r.GetAvgPot(); });
}

bool SortByPlayersFlop(void* a, void* b, Qt::SortOrder)
{
    return Compare(
        a, b, [](const CTableItem& l, const CTableItem& r) { return l.GetPlayersPerFlop() < r.GetPlayersPerFlop(); });
}

bool SortByHandsHour(void* a, void* b, Qt::SortOrder)
{
    return Compare(a, b,
                   [](const CTableItem& l, const CTableItem& r) { return l.GetHandsPerHour() < r.GetHandsPerHour(); });
}

} // namespace TableItemSorting
