/*
 * Shows the cards on the table by giving scene items picture paths from CCards and switching their
 * visibility. ReloadTableCards copies the whole state from the model; it runs on layout updates
 * and card theme changes, while SetTableCard and SetBurnCardCount change single parts in between.
 * Each card set ends in UpdateWinningCard, which picks the normal, winning or not winning picture
 * and the matching effect parameter.
 */
#include "CTableCards.h"

#include "CCards.h"
#include "CGameModel.h"
#include "CTableCustomView.h"

namespace {
const QString s_strTableCardEffect = QStringLiteral("cardeffect");
} // namespace

CTableCards::CTableCards(QObject* parent, CTableCustomView* view) : CTableElement(parent, view)
{
    for (int i = 0; i < CardCount; ++i) {
        // Item names count from 1 while the array counts from 0, so index 0 is table.card1 and
        // index 4 is table.card5.
        m_Cards[i].Init(view, QStringLiteral("table.card%1[cardeffect].front").arg(i + 1));
        m_Cards[i].SetAliasParam(s_strTableCardEffect, QString());
    }
    for (int i = 0; i < BurnCount; ++i)
        m_BurnCards[i].Init(view, QStringLiteral("table.burncard%1").arg(i + 1));
    m_BurnBackground.Init(view, QStringLiteral("table.burncardbg"));
    m_Deck.Init(view, QStringLiteral("table.cardstack"));
    connect(CCards::GetInstance(), &CCards::signal_ThemeChanged, this, &CTableCards::slot_CardThemeChanged);
}

void CTableCards::UpdateItem()
{
    ReloadTableCards();
    CTableCustomView* view = GetView();
    m_Deck.setVisible(view && view->m_Settings.bShowCardStack);
    CGameModel* model = GetGameModel();
    m_BurnBackground.setVisible(model && model->GetTableConfigBits().testFlag(GameDefines::TC_BURN_CARDS));
}

void CTableCards::ReloadTableCards()
{
    CGameModel* model = GetGameModel();
    const QString back = CCards::GetInstance()->GetCardBackPath(CCards::CT_Normal);
    for (int i = 0; i < BurnCount; ++i) {
        if (model) {
            m_BurnCards[i].SetPixmapPath(back, 1.0);
            // A count of 2 shows indexes 0 and 1 and hides index 2.
            m_BurnCards[i].setVisible(model->GetBurnCardCount() >= i + 1);
        } else {
            m_BurnCards[i].setVisible(false);
        }
    }
    if (model) {
        for (quint8 i = 0; i < CardCount; ++i)
            SetTableCard(i, model->GetTableCard(i));
    }
    m_Deck.SetPixmapPath(CCards::GetInstance()->GetCardStackPath(), 1.0);
}

void CTableCards::SetTableCard(quint8 index, quint8 card)
{
    // The engine's places are 0 to 4; anything further names no card.
    if (!GetGameModel() || index >= CardCount)
        return;
    // Values 0 to 51 are cards; a larger one empties the place by hiding its item, which keeps its
    // old picture path.
    if (card > 51) {
        m_Cards[index].setVisible(false);
    } else {
        m_Cards[index].SetPixmapPath(CCards::GetInstance()->GetCardPath(card, CCards::CT_Normal), 1.0);
        m_Cards[index].setVisible(true);
    }
    // Runs last because it may replace the normal picture just set with the winning or not winning
    // one.
    UpdateWinningCard(index, card);
}

void CTableCards::SetBurnCardCount(quint8 count)
{
    for (int i = 0; i < BurnCount; ++i)
        m_BurnCards[i].setVisible(count >= i + 1);
}

void CTableCards::UpdateWinningCard(quint8 index, quint8 card)
{
    CGameModel* model = GetGameModel();
    if (!model || index >= CardCount)
        return;
    bool active = false;
    // One sitting player whose winning display is on is enough; the loop stops at the first one
    // found.
    for (quint8 seat = 0; seat < CGameModel::MaxSeats && !active; ++seat)
        active = model->IsPlayerSitting(seat) && model->UsePlayerWinningCardDisplay(seat);
    CScenePixmapItem& item = m_Cards[index];
    CCards* cards = CCards::GetInstance();
    // No picture is asked for a place without a card; only its effect follows.
    const bool hasCard = card <= 51;
    if (!active) {
        if (hasCard)
            item.SetPixmapPath(cards->GetCardPath(card, CCards::CT_Normal), 1.0);
        item.SetAliasParam(s_strTableCardEffect, QString());
    } else if (model->IsTableCardWinning(index)) {
        if (hasCard)
            item.SetPixmapPath(cards->GetWinningCardPath(card, CCards::CT_Normal), 1.0);
        item.SetAliasParam(s_strTableCardEffect, QStringLiteral("winning"));
    } else {
        if (hasCard)
            item.SetPixmapPath(cards->GetNotWinningCardPath(card, CCards::CT_Normal), 1.0);
        item.SetAliasParam(s_strTableCardEffect, QStringLiteral("notwinning"));
    }
}

// Refreshes pictures and effects from the model's current cards but calls no setVisible, so
// showing and hiding a place stay with SetTableCard.
void CTableCards::UpdateWinningCards()
{
    CGameModel* model = GetGameModel();
    if (!model)
        return;
    for (quint8 i = 0; i < CardCount; ++i)
        UpdateWinningCard(i, model->GetTableCard(i));
}

void CTableCards::slot_CardThemeChanged()
{
    ReloadTableCards();
}
