/*
 * Builds the rich-text summary of one tournament. The status picks a template, and the
 * placeholders are then filled from the given facts, with the times worded by the casino clock.
 * The filling does not depend on the status, so a new template can use any of these placeholders
 * without further code.
 */
#include "TournamentSummary.h"

#include "CCasinoTime.h"
#include "GlobalDefines.h"

namespace TournamentSummary {

CTranslationItem Make(const SFacts& facts)
{
    // The first # of ##tid# is plain text in front of the #tid# placeholder, so id 42 shows as
    // (#42).
    const QString head = QStringLiteral("<span class='header'>#tn# (##tid#)</span>");
    CTranslationItem info;
    // Registering shows the start alone, announced adds the opening of registration, and any other
    // status shows no times at all.
    if (facts.status == GlobalDefines::TRNSTATUS_REGISTERING) {
        info.SetText(head + QStringLiteral("<br><span class='game'>#L# #G#</span><br/><br/>"
                                           "<span class='text'>#starts#<br>#stt#<br/>#stin#</span>"));
    } else if (facts.status == GlobalDefines::TRNSTATUS_ANNOUNCED) {
        info.SetText(head + QStringLiteral("<br/><span class='game'>#L# #G#</span><br/><br/>"
                                           "<span class='text'>#starts#<br>#stt#<br/>#stin#<br/><br/>"
                                           "#regstart#<br/>#rstt#<br/>#rstin#</span>"));
    } else {
        info.SetText(head + QStringLiteral("<br><span class='game'>#L# #G#</span>"));
    }
    // The server's name must not bring markup of its own into the summary.
    info.SetOutsidePlaceholder(QStringLiteral("#tn#"), facts.name);
    info.SetPlaceholder(QStringLiteral("#tid#"), facts.id);
    // Limit and game are passed as keys with the area CORE, not as finished text like the id
    // above.
    info.SetPlaceholder(QStringLiteral("#L#"), facts.limitKey, QStringLiteral("CORE"));
    info.SetPlaceholder(QStringLiteral("#G#"), facts.gameKey, QStringLiteral("CORE"));
    info.SetPlaceholder(QStringLiteral("#starts#"), QStringLiteral("TRN_HEADER_STARTS"), QStringLiteral("CORE"));
    info.SetPlaceholder(QStringLiteral("#regstart#"), QStringLiteral("TRN_HEADER_REGSTARTS"), QStringLiteral("CORE"));
    if (const CCasinoTime* pClock = CCasinoTime::GetInstance()) {
        // Each moment is given twice, as a date and time and as its difference in time.
        info.SetPlaceholder(QStringLiteral("#stt#"), pClock->GetDateTimeString(facts.startTime));
        info.SetPlaceholder(QStringLiteral("#stin#"), pClock->GetTimeDiffString(facts.startTime));
        info.SetPlaceholder(QStringLiteral("#rstt#"), pClock->GetDateTimeString(facts.registrationStart));
        info.SetPlaceholder(QStringLiteral("#rstin#"), pClock->GetTimeDiffString(facts.registrationStart));
    }
    return info;
}

} // namespace TournamentSummary
