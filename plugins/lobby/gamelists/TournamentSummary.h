#pragma once

#include "CTranslationItem.h"

#include <QString>
#include <QtGlobal>

// The summary of a tournament the information area shows: its name and id,
// limit and game, and by its status its start and registration times. The
// widget list and the QML list make it here.
namespace TournamentSummary {

struct SFacts
{
    QString name;
    quint32 id = 0;
    QString limitKey;
    QString gameKey;
    quint8 status = 0;
    quint32 startTime = 0;
    quint32 registrationStart = 0;
};

// The name goes in as text; without a casino clock the times stay empty.
CTranslationItem Make(const SFacts& facts);

} // namespace TournamentSummary
