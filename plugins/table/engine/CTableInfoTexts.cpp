/*
 * Builds two rich texts from the table state: the tournament panel and the tooltip of a seat. The
 * panel is an HTML table of placeholders, filled afterwards with translated headings and values,
 * and its optional rows depend on the table type and on a known rank. The tooltip is put together
 * from escaped lines, leaving out those that have nothing to show. Both read the model without
 * changing it and return a new item by value.
 */
#include "CTableInfoTexts.h"

#include "CGameModel.h"
#include "CPlayerModel.h"
#include "GlobalsMoney.h"

#include <QStringList>

using namespace GameDefines;

namespace {

// A winning chance the table state holds for no pot.
constexpr quint32 NoChance = 0xFFFFFFFFu;

} // namespace

CTranslationItem CTableInfoTexts::BuildTournamentInfo(const CGameModel& m)
{
    const bool multiTable = m.GetTableType() == GlobalDefines::TT_TOURNAMENT;
    // A rank of 0 counts as no rank yet and leaves out the rank and stack rows.
    const bool withRank = multiTable && m.GetTournamentPlayerRank() != 0;

    // The rows added here and the placeholders filled below hang on the same two flags. A row
    // added under one condition and filled under another would show its raw placeholder names.
    QString html = QStringLiteral("<table width=\"100%\">");
    html += QStringLiteral("<tr><td>#trnidhead# #trnidvalue#</td><td>#tidhead# #tidvalue#</td></tr>");
    if (multiTable)
        html += QStringLiteral("<tr><td>#playershead# #pleft#/#pall#</td><td>#tableshead# #tablesvalue#</td></tr>");
    if (withRank) {
        // The rank cell spans three rows, so the two rows after it have a single cell each. Adding
        // or removing a stack row means changing the rowspan too.
        html += QStringLiteral("<tr><td>#leaststackheader# #leaststackvalue#</td>"
                               "<td rowspan=\"3\" style=\"vertical-align: middle;\">#playerrankheader#\n"
                               "#playerrankvalue#</td></tr>"
                               "<tr><td>#largeststackheader# #largeststackvalue#</td></tr>"
                               "<tr><td>#averagestackheader# #averagestackvalue#</td></tr>");
    }
    html += QStringLiteral("<tr><td>#nextblindshead# #nextsb#/#nextbb#</td><td>#level#</td></tr></table>");

    CTranslationItem item;
    item.SetText(html);
    item.SetOutsidePlaceholder(QStringLiteral("#trnidhead#"), QStringLiteral("TOURNAMENT_ID"), QStringLiteral("CORE"));
    item.SetPlaceholder(QStringLiteral("#trnidvalue#"), QVariant(m.GetTournamentID()));
    item.SetOutsidePlaceholder(QStringLiteral("#tidhead#"), QStringLiteral("TABLE_ID"), QStringLiteral("CORE"));
    item.SetPlaceholder(QStringLiteral("#tidvalue#"), QVariant(m.GetTableID()));
    if (multiTable) {
        item.SetOutsidePlaceholder(QStringLiteral("#playershead#"), QStringLiteral("PLAYERS"), QStringLiteral("CORE"));
        item.SetPlaceholder(QStringLiteral("#pleft#"), QVariant(m.GetTournamentRemainingPlayers()));
        item.SetPlaceholder(QStringLiteral("#pall#"), QVariant(m.GetTournamentEnrolledPlayers()));
        // Picks the plural heading from two tables on; 1, and also 0, takes the singular.
        if (m.GetTournamentRemainingTables() >= 2)
            item.SetOutsidePlaceholder(QStringLiteral("#tableshead#"), QStringLiteral("TABLES"), QStringLiteral("CORE"));
        else
            item.SetOutsidePlaceholder(QStringLiteral("#tableshead#"), QStringLiteral("TABLE"), QStringLiteral("CORE"));
        item.SetPlaceholder(QStringLiteral("#tablesvalue#"), QVariant(m.GetTournamentRemainingTables()));
    }
    if (withRank) {
        item.SetOutsidePlaceholder(QStringLiteral("#playerrankheader#"), QStringLiteral("PLAYER_RANK"),
                                   QStringLiteral("PKRT"));
        item.SetPlaceholder(QStringLiteral("#playerrankvalue#"), QVariant(m.GetTournamentPlayerRank()));
        item.SetOutsidePlaceholder(QStringLiteral("#leaststackheader#"), QStringLiteral("LEAST_CHIPS"),
                                   QStringLiteral("PKRT"));
        item.SetPlaceholder(QStringLiteral("#leaststackvalue#"), QVariant(m.GetTournamentLeastStack()));
        item.SetOutsidePlaceholder(QStringLiteral("#largeststackheader#"), QStringLiteral("LARGEST_CHIPS"),
                                   QStringLiteral("PKRT"));
        item.SetPlaceholder(QStringLiteral("#largeststackvalue#"), QVariant(m.GetTournamentLargestStack()));
        item.SetOutsidePlaceholder(QStringLiteral("#averagestackheader#"), QStringLiteral("AVERAGE_CHIPS"),
                                   QStringLiteral("PKRT"));
        item.SetPlaceholder(QStringLiteral("#averagestackvalue#"), QVariant(m.GetTournamentAverageStack()));
    }
    item.SetOutsidePlaceholder(QStringLiteral("#nextblindshead#"), QStringLiteral("TOURN_NEXTBLINDS"),
                               QStringLiteral("PKRT"));
    item.SetPlaceholder(QStringLiteral("#nextsb#"), QVariant(m.GetNextSmallBlind()));
    item.SetPlaceholder(QStringLiteral("#nextbb#"), QVariant(m.GetNextBigBlind()));
    // A nested item: its own #level# takes the number inside the CHAT_LEVEL text, and the whole
    // item then fills the #level# of the panel. The two placeholders share a name but belong to
    // different items.
    CTranslationItem level;
    level.SetTranslationKey(QStringLiteral("CHAT_LEVEL"), QStringLiteral("CORE"));
    level.SetPlaceholder(QStringLiteral("#level#"), QVariant(m.GetTournamentCurrentLevel()));
    item.SetOutsidePlaceholder(QStringLiteral("#level#"), level);
    return item;
}

CTranslationItem CTableInfoTexts::BuildPlayerToolTip(const CGameModel& m, quint8 seat, bool hideInfoText)
{
    CTranslationItem tip;
    const CPlayerModel* pPlayer = m.GetPlayer(seat);
    // A seat without a player gives an item with no text set.
    if (!pPlayer)
        return tip;

    QString odds;
    for (quint8 pot = 0; pot < CGameModel::MaxPots; ++pot) {
        // The cast makes the comparison unsigned, so a chance held as -1 matches NoChance as well.
        const quint32 chance = quint32(m.GetWinningChance(pot, seat));
        // A chance of 0 is not skipped: it is a real value and appears as 0.00.
        if (chance == NoChance)
            continue;
        CTranslationItem line;
        // Pot 0 is the main pot; higher ones are side pots, told apart by the pot number set
        // below.
        line.SetTranslationKey(pot == 0 ? QStringLiteral("NBB_MAINPOT") : QStringLiteral("NBB_SIDEPOT"),
                               QStringLiteral("PKRT"));
        line.SetPlaceholder(QStringLiteral("#pnr#"), QVariant(pot));
        // The chance is held in hundredths: 4567 becomes 45.67, and 5000 becomes 50.00.
        line.SetPlaceholder(QStringLiteral("#odds#"), QString::number(float(chance) / 100.0f, 'f', 2));
        if (!odds.isEmpty())
            odds += QStringLiteral("<br>");
        // Escaped line by line, so that the line breaks between the pots stay markup.
        odds += line.GetTranslatedText().toHtmlEscaped();
    }

    QStringList parts;
    // The nickname appears only together with odds. The money also appears for a player sitting
    // out, so such a tooltip can start with the amount.
    if (!odds.isEmpty())
        parts << pPlayer->GetNickname().toHtmlEscaped();
    if (m.HasPlayerState(seat, PS_SITTING_OUT) || !odds.isEmpty())
        parts << Globals::MoneyToString(m.GetMoneyType(), m.GetPlayerMoney(seat), true).toHtmlEscaped();
    if (!hideInfoText)
        parts << pPlayer->GetInfoText().toHtmlEscaped();
    // Not escaped again, since its lines already are and its line breaks must survive.
    parts << odds;
    // Empty parts, such as missing odds or an empty info text, would leave blank lines in the
    // joined text. If nothing remains, the tooltip text is empty.
    parts.removeAll(QString());
    tip.SetText(parts.join(QStringLiteral("<br>")));
    return tip;
}
