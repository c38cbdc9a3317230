#pragma once

#include "CTranslationItem.h"
#include "GlobalDefines.h"
#include "orvelle_global.h"

#include <QChar>
#include <QString>

// Game, limit, tournament-status, month, time-zone and countdown texts. The
// key functions return translation keys of area "CORE"; the callers
// translate them.
namespace Globals {
ORVELLE_EXPORT GlobalDefines::GameType GetGameType(const QString& tag);
// Writes the four-byte tag (no terminating zero); nothing for an unknown game.
ORVELLE_EXPORT void GetGameType(GlobalDefines::GameType game, char* out);
ORVELLE_EXPORT QString GetGameNameKey(GlobalDefines::GameType game);
ORVELLE_EXPORT QString GetGameNameKey(const QString& tag);
// The English name, for texts that must not depend on the language.
ORVELLE_EXPORT QString GetUntranslatedGameName(GlobalDefines::GameType game, GlobalDefines::LimitType limit);

ORVELLE_EXPORT QString GetLimitKey(GlobalDefines::LimitType limit, bool shortForm);
ORVELLE_EXPORT QString GetLimitKey(QChar limit, bool shortForm);
ORVELLE_EXPORT GlobalDefines::LimitType GetLimitType(char c);
ORVELLE_EXPORT GlobalDefines::TableType GetTableType(char c);

ORVELLE_EXPORT QString GetTournamentStatusLongKey(int status);
ORVELLE_EXPORT QString GetMonthKey(int month);
// "GMT", sign, hours and ":30" for an offset in half hours.
ORVELLE_EXPORT QString GetTimezoneString(short halfHours);
ORVELLE_EXPORT CTranslationItem GetCountDownString(unsigned int seconds, GlobalDefines::CountdownStringType form);
} // namespace Globals
