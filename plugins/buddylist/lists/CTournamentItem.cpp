/*
 * Turns one tournament record into a list row. The constructor prepares the game, buy-in and
 * status texts, then adds the cells to a model item that points back to this row. The price cell
 * is the only one with a choice to make, which BuyInText does.
 */
#include "CTournamentItem.h"

#include "CBuddyListRow.h"
#include "CListAbstractItem.h"
#include "CListItemColumnInterface.h"
#include "GlobalsMoney.h"
#include "GlobalsTexts.h"

using namespace BuddyListRow;

namespace {
// An amount goes before the voucher: 1000 and 100 show both amounts whatever the voucher says, 0
// and 0 with voucher 1 show the voucher text, and all three at 0 show the free text.
CTranslationItem BuyInText(char moneyType, unsigned int buyIn, unsigned int fee, unsigned char voucher)
{
    CTranslationItem text;
    // Both parts tested on their own: a sum of two amounts from the wire
    // could wrap to 0 and show a paid tournament as free.
    if (buyIn != 0 || fee != 0) {
        text.SetText(QStringLiteral("#buyin#+#fee#"));
        text.SetPlaceholder(QStringLiteral("#buyin#"), Globals::MoneyToString(moneyType, buyIn, true));
        text.SetPlaceholder(QStringLiteral("#fee#"), Globals::MoneyToString(moneyType, fee, true));
    } else if (voucher != 0) {
        text.SetTranslationKey(QStringLiteral("VOUCHER"), QStringLiteral("TRNLOBBY"));
    } else {
        text.SetTranslationKey(QStringLiteral("FREE"), QStringLiteral("CORE"));
    }
    return text;
}
} // namespace

CTournamentItem::CTournamentItem(unsigned int id, QString name, QString game, char limit, char moneyType,
                                 unsigned int buyIn, unsigned int fee, unsigned char voucher, unsigned short players,
                                 unsigned char status, unsigned short unused)
    : m_uID(id)
{
    Q_UNUSED(unused)
    m_pModelItem = new CListAbstractItem(nullptr, id, StyleIdentifier(), this);

    const CTranslationItem gameText = GameText(limit, game);
    const CTranslationItem buyInText = BuyInText(moneyType, buyIn, fee, voucher);
    CTranslationItem statusText;
    statusText.SetTranslationKey(Globals::GetTournamentStatusLongKey(status), QStringLiteral("CORE"));

    // The cells have to follow the order of CTournamentList's headers: name, game, buy-in,
    // players, status.
    m_pModelItem->AddColumn(new CListVariantItemColumn(name, nullptr, this, AlignLeft));
    m_pModelItem->AddColumn(new CListTranslationItemColumn(gameText, nullptr, this, AlignLeft));
    m_pModelItem->AddColumn(new CListTranslationItemColumn(buyInText, nullptr, this, AlignLeft));
    // Handed over as a number, not as text.
    m_pModelItem->AddColumn(new CListVariantItemColumn(uint(players), nullptr, this, AlignLeft));
    m_pModelItem->AddColumn(new CListTranslationItemColumn(statusText, nullptr, this, AlignLeft));
    m_pModelItem->SetVisible(true);
}

CTournamentItem::~CTournamentItem() = default;
