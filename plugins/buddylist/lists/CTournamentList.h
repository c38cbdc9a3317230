#pragma once

#include "CBuddyRowList.h"

class CTournamentItem;

// The tournaments in which a buddy takes part ("Buddy_TournamentList").
class CTournamentList : public CBuddyRowList
{
public:
    CTournamentList();

    void AddTournament(CTournamentItem* tournament);
    // The tournament id of the index's row, 0 for an index without a row.
    unsigned int GetTournamentID(const QModelIndex& index) const;
};
