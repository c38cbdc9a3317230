/*
 * Holds a fixed set of scene items for the table's cards and offers setters that change one card,
 * the burn count or the winning display, beside a reload that takes everything from the model.
 */
#pragma once

#include "CScenePixmapItem.h"
#include "CTableCustomView.h"
#include "CTableElement.h"

// The community cards, the burn cards with their background, and the deck.
class CTableCards : public CTableElement
{
    Q_OBJECT

public:
    static constexpr int CardCount = 5;
    static constexpr int BurnCount = 3;

    CTableCards(QObject* parent, CTableCustomView* view);

    void UpdateItem() override;
    void ReloadTableCards();
    void SetTableCard(quint8 index, quint8 card);
    void SetBurnCardCount(quint8 count);
    void UpdateWinningCard(quint8 index, quint8 card);
    void UpdateWinningCards();

    // The index goes straight to the array, so callers must keep it between 0 and CardCount - 1.
    CScenePixmapItem& Card(int index) { return m_Cards[index]; }
    CScenePixmapItem& BurnCard(int index) { return m_BurnCards[index]; }
    CScenePixmapItem& BurnBackground() { return m_BurnBackground; }
    CScenePixmapItem& Deck() { return m_Deck; }

private slots:
    void slot_CardThemeChanged();

private:
    CScenePixmapItem m_Cards[CardCount];
    CScenePixmapItem m_BurnCards[BurnCount];
    CScenePixmapItem m_BurnBackground;
    CScenePixmapItem m_Deck;
};
