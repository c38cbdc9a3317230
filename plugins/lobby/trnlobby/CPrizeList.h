#pragma once

#include "CListItemInterface.h"
#include "CListModelInterface.h"

#include <QString>

// One row of the prize structure: the places ("1:", "4 - 6:") and the prize.
class CPrizeItem : public CListItemInterface
{
public:
    CPrizeItem(unsigned int id, unsigned short firstPlace, unsigned short lastPlace, int amount, char moneyType,
               QString text);
    ~CPrizeItem() override;

    static QString PlacesText(unsigned short firstPlace, unsigned short lastPlace);
    // Above 0 the amount (and the text), 0 the text alone, below 0 the text
    // and the amount in parentheses.
    static QString PrizeText(int amount, char moneyType, const QString& text);
};

// The prize structure's rows ("PrizeStructureList"): places and prize.
class CPrizeList : public CListModelInterface
{
public:
    CPrizeList();
    ~CPrizeList() override;

    void CreateModel() override;
    void AddPrize(unsigned int id, CPrizeItem* item);
};
