/*
 * Holds a tournament row's main information and turns it into cell texts, visibility and sort
 * answers. TakeHead copies the part of a record that both kinds share, and the header's
 * TakeMainInfo adds amounts and configuration bits around it. MainInfoTaken then shows the row,
 * while RenewMainInfo hides it again when the cache lacks the version the list names. The cell and
 * visibility steps need m_pModelItem and do nothing while it is null.
 */
#include "CTournamentKindItem.h"

#include "CListAbstractItem.h"
#include "GlobalsMoney.h"
#include "GlobalsTexts.h"
#include "ListReplyReader.h"
#include "ListRowSorting.h"
#include "TournamentListRecords.h"

#include <QSignalBlocker>

// Until a record is taken, the id's digits stand in for the name, so sorting by name has a key;
// digits need no lower-casing.
CTournamentKindItem::CTournamentKindItem(ListFilterFunction filter, quint32 id, quint32 timestamp)
    : CListItemInterface(filter), m_ulID(id), m_ulTimestamp(timestamp), m_strName(QString::number(id))
{
    m_strSortName = m_strName;
}

int CTournamentKindItem::GetLimitOrder() const
{
    return ListRowSorting::LimitOrder(m_cLimit);
}

GlobalDefines::MoneyType CTournamentKindItem::GetMoneyType() const
{
    return Globals::GetMoneyType(m_cMoneyType);
}

void CTournamentKindItem::TakeHead(const _LL_MAIN_INFO_HEAD& info)
{
    m_ulTimestamp = info.ulTimestamp;
    m_strName = ListReplyReader::WithoutBreaks(info.strName);
    m_strSortName = m_strName.toLower();
    // The tag may fill its array without a terminating zero, so the length is bounded by the
    // array's size.
    const int tagLength = int(qstrnlen(info.szGameType, sizeof info.szGameType));
    m_eGameType = Globals::GetGameType(QString::fromLatin1(info.szGameType, tagLength));
    m_cLimit = info.cLimit;
    m_cMoneyType = info.cMoneyType;
}

CTranslationItem CTournamentKindItem::BuyInText(bool voucherAllowed) const
{
    CTranslationItem text;
    // One non-zero amount is enough: a buy-in of 0 with a fee of 100 still shows both parts, not
    // "FREE".
    if (m_ulBuyIn != 0 || m_ulFee != 0) {
        text.SetText(QStringLiteral("#buyin#+#fee#"));
        text.SetPlaceholder(QStringLiteral("#buyin#"), Globals::MoneyToString(m_cMoneyType, m_ulBuyIn, true));
        text.SetPlaceholder(QStringLiteral("#fee#"), Globals::MoneyToString(m_cMoneyType, m_ulFee, true));
    } else if (voucherAllowed && (m_ullConfigurationBits & TournamentListRecords::BitVoucher)) {
        text.SetTranslationKey(QStringLiteral("VOUCHER"), QStringLiteral("TRNLOBBY"));
    } else {
        text.SetTranslationKey(QStringLiteral("FREE"), QStringLiteral("CORE"));
    }
    return text;
}

void CTournamentKindItem::FillGameText(int column)
{
    if (!m_pModelItem)
        return;
    CTranslationItem limit;
    limit.SetTranslationKey(Globals::GetLimitKey(QChar(QLatin1Char(m_cLimit)), true), QStringLiteral("CORE"));
    CTranslationItem game;
    game.SetTranslationKey(Globals::GetGameNameKey(m_eGameType), QStringLiteral("CORE"));
    m_pModelItem->SetColumnPlaceHolder(column, QStringLiteral("#L#"), limit);
    m_pModelItem->SetColumnPlaceHolder(column, QStringLiteral("#G#"), game);
}

void CTournamentKindItem::MainInfoTaken()
{
    m_bMainInfoValid = true;
    if (!m_pModelItem)
        return;
    m_pModelItem->SetVisible(true);
    m_pModelItem->DataChanged();
}

void CTournamentKindItem::RenewMainInfo(quint32 timestamp, quint32 cachedTimestamp)
{
    // Stored before the comparison, because TakeCachedMainInfo later checks the cache against this
    // value; on equal timestamps validity and visibility stay as they were.
    m_ulTimestamp = timestamp;
    if (timestamp == cachedTimestamp)
        return;
    m_bMainInfoValid = false;
    if (m_pModelItem)
        m_pModelItem->SetVisible(false);
}

namespace TournamentKindSorting {

using Row = CTournamentKindItem;

bool SortByName(void* a, void* b, Qt::SortOrder)
{
    return ListRowSorting::Compare<Row>(a, b,
                                        [](const Row& l, const Row& r) { return l.GetSortName() < r.GetSortName(); });
}

bool SortByLimit(void* a, void* b, Qt::SortOrder)
{
    return ListRowSorting::Compare<Row>(
        a, b, [](const Row& l, const Row& r) { return l.GetLimitOrder() < r.GetLimitOrder(); });
}

bool SortByIconsIn(int column, void* a, void* b)
{
    // Compare hands its function two rows only, so the column travels in the capture.
    return ListRowSorting::Compare<Row>(
        a, b, [column](const Row& l, const Row& r) { return ListRowSorting::LessByShownIcons(l, r, column); });
}

} // namespace TournamentKindSorting
