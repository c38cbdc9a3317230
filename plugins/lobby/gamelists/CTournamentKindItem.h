#pragma once

#include "CListItemInterface.h"
#include "CTranslationItem.h"
#include "GlobalDefines.h"
#include "LobbyListRecords.h"

#include <QString>
#include <Qt>

class CListAbstractItem;

// What a scheduled tournament's row and a sit-and-go's row share: the id,
// the main information (name, game, limit, money type, buy-in, fee and
// configuration bits) and its validity, the game and buy-in texts, and the
// rule that a row stays hidden until its main information is known.
class CTournamentKindItem : public CListItemInterface
{
public:
    quint32 GetID() const { return m_ulID; }
    quint32 GetTimestamp() const { return m_ulTimestamp; }
    bool IsMainInfoValid() const { return m_bMainInfoValid; }
    const QString& GetName() const { return m_strName; }
    // The name lower-cased once, for sorting.
    const QString& GetSortName() const { return m_strSortName; }
    GlobalDefines::GameType GetGameType() const { return m_eGameType; }
    char GetLimitType() const { return m_cLimit; }
    // 1 fixed, 2 pot, 3 anything else.
    int GetLimitOrder() const;
    GlobalDefines::MoneyType GetMoneyType() const;
    char GetMoneyTypeCode() const { return m_cMoneyType; }
    quint32 GetBuyIn() const { return m_ulBuyIn; }
    quint32 GetFee() const { return m_ulFee; }
    quint64 GetConfigurationBits() const { return m_ullConfigurationBits; }

protected:
    CTournamentKindItem(ListFilterFunction filter, quint32 id, quint32 timestamp);

    // Takes the cached main information found for this row (if any) but
    // keeps the row's own timestamp: the row stays valid only while the
    // cache's timestamp is the row's.
    template <typename Info> void TakeCachedMainInfo(bool found, const Info& cached)
    {
        if (!found) {
            m_bMainInfoValid = false;
            return;
        }
        const quint32 ownTimestamp = m_ulTimestamp;
        TakeMainInfo(cached);
        m_ulTimestamp = ownTimestamp;
        m_bMainInfoValid = cached.ulTimestamp == ownTimestamp;
    }

    // Takes a record's main information; the name without tabs and line
    // breaks, the columns left to the caller.
    template <typename Info> void TakeMainInfo(const Info& info)
    {
        TakeHead(info);
        m_ulBuyIn = info.ulBuyIn;
        m_ulFee = info.ulFee;
        m_ullConfigurationBits = info.ullConfigBits;
    }

    // "#buyin#+#fee#" in money texts; without either, "VOUCHER" when the
    // voucher is allowed and its bit is set, otherwise "FREE".
    CTranslationItem BuyInText(bool voucherAllowed) const;
    // The "#L# #G#" text's limit and game placeholders of a column.
    void FillGameText(int column);
    // Shows the row once its main information is known, and announces it.
    void MainInfoTaken();
    // The version of the main information the list names now; unless the
    // cache holds it (cachedTimestamp), the row hides until it comes: its
    // name, buy-in or fee may have changed. The caller announces the row.
    void RenewMainInfo(quint32 timestamp, quint32 cachedTimestamp);

    quint32 m_ulID;
    quint32 m_ulTimestamp;
    bool m_bMainInfoValid = true;
    QString m_strName;
    QString m_strSortName;
    GlobalDefines::GameType m_eGameType = GlobalDefines::GameType(0);
    char m_cLimit = ' ';
    char m_cMoneyType = 0;
    quint32 m_ulBuyIn = 0;
    quint32 m_ulFee = 0;
    quint64 m_ullConfigurationBits = 0;

private:
    void TakeHead(const _LL_MAIN_INFO_HEAD& info);
};

// The sort keys both tournament kinds' rows answer alike, shared by their
// sorting namespaces: a missing row last, each a strict weak order.
namespace TournamentKindSorting {
bool SortByName(void* a, void* b, Qt::SortOrder order);
bool SortByLimit(void* a, void* b, Qt::SortOrder order);
// The shown icons of a row's icons column.
bool SortByIconsIn(int column, void* a, void* b);
} // namespace TournamentKindSorting
