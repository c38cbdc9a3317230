/*
 * Gives the tournament list its headers and creates the model in the constructor, so tournaments
 * can be added right away.
 */
#include "CTournamentList.h"

#include "CTournamentItem.h"

CTournamentList::CTournamentList()
    : CBuddyRowList(QStringLiteral("Buddy_TournamentList"),
                    {QStringLiteral("TOURNAMENTNAME"), QStringLiteral("GAME"), QStringLiteral("BUYIN"),
                     QStringLiteral("PLAYERS"), QStringLiteral("STATUS")})
{
    CreateModel();
}

void CTournamentList::AddTournament(CTournamentItem* tournament)
{
    if (tournament)
        AddRow(tournament->GetId(), tournament);
}

unsigned int CTournamentList::GetTournamentID(const QModelIndex& index) const
{
    // Casting a null row gives null, so one test covers both cases.
    auto* row = dynamic_cast<CTournamentItem*>(RowAt(index));
    return row ? row->GetId() : 0;
}
