/*
 * Turns one table record into a list row. The constructor formats the texts once, then hangs the
 * cells on a model item that points back to this row, which is how a list finds the row again from
 * an index.
 */
#include "CTableItem.h"

#include "CBuddyListRow.h"
#include "CListAbstractItem.h"
#include "CListItemColumnInterface.h"
#include "GlobalsMoney.h"

using namespace BuddyListRow;

CTableItem::CTableItem(unsigned int id, QString name, QString game, char limit, char moneyType,
                       unsigned int smallBlind, unsigned int bigBlind, unsigned int unused, unsigned char seated,
                       unsigned char seats)
    : m_uID(id)
{
    Q_UNUSED(unused)
    m_pModelItem = new CListAbstractItem(nullptr, id, StyleIdentifier(), this);

    const CTranslationItem gameText = GameText(limit, game);
    CTranslationItem playersText;
    playersText.SetText(QStringLiteral("#cur#/#max#"));
    // Passed as int so that the counts are numbers, not characters: 3 seated of 9 reads "3/9".
    playersText.SetPlaceholder(QStringLiteral("#cur#"), int(seated));
    playersText.SetPlaceholder(QStringLiteral("#max#"), int(seats));
    CTranslationItem blindsText;
    blindsText.SetText(QStringLiteral("#SB#/#BB#"));
    blindsText.SetPlaceholder(QStringLiteral("#SB#"), Globals::MoneyToString(moneyType, smallBlind, true));
    blindsText.SetPlaceholder(QStringLiteral("#BB#"), Globals::MoneyToString(moneyType, bigBlind, true));

    // The name is the server's text: a plain value, never markup.
    m_pModelItem->AddColumn(new CListVariantItemColumn(name, nullptr, this, AlignLeft));
    // The cells have to follow the order of CTableList's headers: name, game, blinds, players.
    m_pModelItem->AddColumn(new CListTranslationItemColumn(gameText, nullptr, this, AlignLeft));
    m_pModelItem->AddColumn(new CListTranslationItemColumn(blindsText, nullptr, this, AlignLeft));
    m_pModelItem->AddColumn(new CListTranslationItemColumn(playersText, nullptr, this, AlignRight));
    m_pModelItem->SetVisible(true);
}

CTableItem::~CTableItem() = default;
