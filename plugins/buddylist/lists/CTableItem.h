#pragma once

#include "CListItemInterface.h"

#include <QString>

// One row of a buddy's tables, its cells built once from the record.
class CTableItem : public CListItemInterface
{
public:
    // `unused` is a field of the record that the row does not show.
    CTableItem(unsigned int id, QString name, QString game, char limit, char moneyType, unsigned int smallBlind,
               unsigned int bigBlind, unsigned int unused, unsigned char seated, unsigned char seats);
    ~CTableItem() override;

    unsigned int GetId() const { return m_uID; }

private:
    unsigned int m_uID;
};
