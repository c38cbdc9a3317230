#pragma once

#include "CListItemInterface.h"

#include <QString>

// One row of a buddy's tournaments, its cells built once from the record.
class CTournamentItem : public CListItemInterface
{
public:
    // `unused` is not shown by the row (the entry passes 0).
    CTournamentItem(unsigned int id, QString name, QString game, char limit, char moneyType, unsigned int buyIn,
                    unsigned int fee, unsigned char voucher, unsigned short players, unsigned char status,
                    unsigned short unused);
    ~CTournamentItem() override;

    unsigned int GetId() const { return m_uID; }

private:
    unsigned int m_uID;
};
