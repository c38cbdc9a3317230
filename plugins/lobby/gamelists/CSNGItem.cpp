/*
 * Builds and updates one sit-and-go row of the lobby list, and holds the filter and sort functions
 * for such rows. The constructor makes a model item with six cells, filled from the
 * main-information cache if it has the record and with placeholders if not. After that,
 * UpdateMainData rewrites the cells that depend on main information, while UpdateCurrentPlayers
 * and UpdateLevel change the live ones. The status is not stored but worked out from level and
 * player count, so both must be current before its text is made. The sort functions compare the
 * row's fields, not the texts in the cells.
 */
#include "CSNGItem.h"

#include "CFilterModel.h"
#include "CListAbstractItem.h"
#include "CListItemColumnInterface.h"
#include "ListRowSorting.h"
#include "ListRowTexts.h"
#include "LobbyListIcons.h"
#include "SNGMainInfo.h"
#include "TournamentListRecords.h"

#include <QSignalBlocker>

namespace {
using ListRowTexts::FixedText;

const int SngAlignLeft = Qt::AlignLeft | Qt::AlignVCenter;
const int SngAlignRight = Qt::AlignRight | Qt::AlignVCenter;

// Stands in for the name until main information arrives: id 5, main information 9 and timestamp
// 100 give "5 / 9 / 100".
QString PlaceholderName(quint32 id, quint32 mainInfoID, quint32 timestamp)
{
    return QStringLiteral("%1 / %2 / %3").arg(id).arg(mainInfoID).arg(timestamp);
}
} // namespace

// The last argument is unnamed and has no effect on the row.
CSNGItem::CSNGItem(quint32 id, quint32 timestamp, quint32 mainInfoID, uchar currentPlayers, uchar level, uchar)
    : CTournamentKindItem(&SNGItemSorting::Filter, id, timestamp), m_ulMainInfoID(mainInfoID),
      m_ucCurrentPlayers(currentPlayers), m_ucLevel(level)
{
    m_strName = PlaceholderName(id, mainInfoID, timestamp);
    m_strSortName = m_strName;
    m_pModelItem = new CListAbstractItem(nullptr, id, QStringLiteral("SagoColor1"), this);

    _LL_SNG_MAIN_INFO cached;
    // The cache is keyed by the main information's id, not by the sit-and-go's own.
    const bool isCached = SNGMainInfo::GetSNGMainInfo(mainInfoID, cached);
    TakeCachedMainInfo(isCached, cached);
    if (isCached)
        m_ucMaxPlayers = cached.ucMaxPlayers;

    using namespace SNGItemSorting;
    // The two counts stay separate placeholders, so a later update can replace one alone: "3/9"
    // becomes "4/9" without the maximum being given again.
    CTranslationItem players = FixedText(QStringLiteral("#cur#/#max#"));
    players.SetPlaceholder(QStringLiteral("#cur#"), int(m_ucCurrentPlayers));
    players.SetPlaceholder(QStringLiteral("#max#"), int(m_ucMaxPlayers));
    CListAbstractItem* item = m_pModelItem;
    // The cells are later addressed by the Col constants, so the order of these calls has to agree
    // with them.
    item->AddColumn(new CListVariantItemColumn(isCached ? cached.strName : m_strName, &SortByName, this, SngAlignLeft));
    item->AddColumn(new CListVariantItemColumn(QString(), &SortByIcons, this, SngAlignLeft));
    item->AddColumn(new CListTranslationItemColumn(FixedText(QStringLiteral("#L# #G#")), &SortByGame, this, SngAlignLeft));
    item->AddColumn(new CListTranslationItemColumn(BuyInText(false), &SortByBuyIn, this, SngAlignLeft));
    item->AddColumn(new CListTranslationItemColumn(players, &SortByPlayers, this, SngAlignRight));
    item->AddColumn(new CListTranslationItemColumn(LevelText(), &SortByStatus, this, SngAlignLeft));
    // Reserves an empty icon under the key that UpdateIcons uses to set or clear it.
    item->InsertColumnIcon(ColIcons, 0, QStringLiteral("#Turbo#"), QString(), CTranslationItem());
    if (isCached)
        FillGameText(ColGame);
    UpdateIcons();
    // Without cached main information the row holds only placeholders, so it starts hidden.
    item->SetVisible(isCached);
}

CSNGItem::~CSNGItem() = default;

CSNGItem::EState CSNGItem::GetStatus() const
{
    // Level 0 means waiting whatever the player count. At level 3, five players mean running and
    // none mean finished.
    if (m_ucLevel == 0)
        return StateWaiting;
    return m_ucCurrentPlayers != 0 ? StateRunning : StateFinished;
}

CTranslationItem CSNGItem::LevelText() const
{
    CTranslationItem text;
    switch (GetStatus()) {
    case StateWaiting: text.SetTranslationKey(QStringLiteral("WAITING"), QStringLiteral("CORE")); break;
    case StateRunning:
        text.SetTranslationKey(QStringLiteral("CHAT_LEVEL"), QStringLiteral("CORE"));
        text.SetPlaceholder(QStringLiteral("#level#"), int(m_ucLevel));
        break;
    case StateFinished: text.SetTranslationKey(QStringLiteral("FINISHED"), QStringLiteral("CORE")); break;
    }
    return text;
}

void CSNGItem::UpdateMainData(const _LL_SNG_MAIN_INFO* info)
{
    if (!info || !m_pModelItem)
        return;
    {
        // One change announced for the whole record, not one per cell.
        const QSignalBlocker blocker(m_pModelItem);
        // Has to come first: the icon, game and buy-in helpers below are not given the record and
        // work from what the row itself holds.
        TakeMainInfo(*info);
        m_ucMaxPlayers = info->ucMaxPlayers;
        UpdateIcons();
        m_pModelItem->SetColumnVariant(ColName, info->strName);
        FillGameText(ColGame);
        m_pModelItem->SetColumnItem(ColBuyIn, BuyInText(false));
        // Only the maximum is replaced; the current count comes from UpdateCurrentPlayers and
        // stays as it is.
        m_pModelItem->SetColumnPlaceHolder(ColPlayers, QStringLiteral("#max#"), int(m_ucMaxPlayers));
    }
    // Called after the blocker's scope, so signals of the model item get through again.
    MainInfoTaken();
}

void CSNGItem::UpdateMainDataTimestamp(quint32 timestamp)
{
    // Compares against the cache entry of the shared main information, hence m_ulMainInfoID and
    // not the row's id.
    RenewMainInfo(timestamp, SNGMainInfo::GetTimestamp(m_ulMainInfoID));
}

void CSNGItem::UpdateCurrentPlayers(uchar players)
{
    // Stored before UpdateLevel is called below, because the status text is worked out from this
    // count. At level 0 the text stays "waiting" even with no players.
    m_ucCurrentPlayers = players;
    if (m_pModelItem)
        m_pModelItem->SetColumnPlaceHolder(ColPlayers, QStringLiteral("#cur#"), int(players));
    // A started sit-and-go without players has finished.
    if (players == 0)
        UpdateLevel(m_ucLevel);
}

void CSNGItem::UpdateLevel(uchar level)
{
    m_ucLevel = level;
    if (m_pModelItem)
        m_pModelItem->SetColumnItem(ColStatus, LevelText());
}

void CSNGItem::UpdateIcons()
{
    if (!m_pModelItem)
        return;
    const bool turbo = (m_ullConfigurationBits & TournamentListRecords::BitTurbo) != 0;
    CTranslationItem toolTip;
    if (turbo)
        toolTip.SetTranslationKey(QStringLiteral("ICON_TURBO"), QStringLiteral("LOBBY"));
    // Without turbo the icon name and tool tip are empty, which clears an icon set by earlier main
    // information.
    m_pModelItem->SetColumnIcon(ColIcons, QStringLiteral("#Turbo#"), turbo ? QStringLiteral("Turbo") : QString(),
                                toolTip);
}

QString CSNGItem::GetIconPath(QString key)
{
    // The key here is the icon's name as set by UpdateIcons, without the hash signs of the
    // placeholder; other names give an empty path.
    if (key != QLatin1String("Turbo"))
        return QString();
    return LobbyListIcons::Path(QStringLiteral("res/icon/tournament/turbo.png"));
}

namespace SNGItemSorting {

namespace {
using Row = CSNGItem;

template <typename Less> bool Compare(void* a, void* b, Less less)
{
    return ListRowSorting::Compare<Row>(a, b, less);
}
} // namespace

bool Filter(void* row)
{
    // A missing row passes the filter.
    if (!row)
        return true;
    const Row& s = ListRowSorting::RowOf<Row>(row);
    // The status goes in as the number of its EState value, so the filter depends on how that enum
    // is numbered.
    return CFilterModel::GetInstance()->CheckSNG(s.GetGameType(), s.GetBuyIn(), s.GetMoneyType(), s.GetMaxPlayers(),
                                                 uchar(s.GetStatus()), s.GetLimitType());
}

bool SortByIcons(void* a, void* b, Qt::SortOrder)
{
    return TournamentKindSorting::SortByIconsIn(Row::ColIcons, a, b);
}

// The sort order is left unused, as the view itself reverses a descending sort. The limit decides
// only between rows of the same game type.
bool SortByGame(void* a, void* b, Qt::SortOrder)
{
    return Compare(a, b, [](const Row& l, const Row& r) {
        if (l.GetGameType() != r.GetGameType())
            return l.GetGameType() < r.GetGameType();
        return l.GetLimitOrder() < r.GetLimitOrder();
    });
}

bool SortByBuyIn(void* a, void* b, Qt::SortOrder)
{
    return Compare(a, b, [](const Row& l, const Row& r) {
        if (l.GetBuyIn() != r.GetBuyIn())
            return l.GetBuyIn() < r.GetBuyIn();
        // The fee breaks ties: a buy-in of 10 with fee 1 comes before 10 with fee 2, and both
        // before 11 with any fee.
        return l.GetFee() < r.GetFee();
    });
}

bool SortByPlayers(void* a, void* b, Qt::SortOrder)
{
    return Compare(a, b, [](const Row& l, const Row& r) {
        if (l.GetCurrentPlayers() != r.GetCurrentPlayers())
            return l.GetCurrentPlayers() < r.GetCurrentPlayers();
        // With equal player counts the smaller maximum comes first, so 3/6 sorts before 3/9, and
        // both before 4/6.
        return l.GetMaxPlayers() < r.GetMaxPlayers();
    });
}

bool SortByStatus(void* a, void* b, Qt::SortOrder order)
{
    // Waiting, running, finished in either direction: the view reverses a
    // descending sort, so the descending answer is the ascending one turned.
    return Compare(a, b, [order](const Row& l, const Row& r) {
        return order == Qt::AscendingOrder ? l.GetStatus() < r.GetStatus() : l.GetStatus() > r.GetStatus();
    });
}

} // namespace SNGItemSorting
