#pragma once

#include "GameDefines.h"
#include "GlobalDefines.h"

#include <QList>
#include <QString>

// The player box's arithmetic and tables, apart from the scene so that each
// rule reads (and is tested) on its own.
namespace PlayerBoxRules {

enum ESeatState { SS_None = 0, SS_Open = 1, SS_Taken = 2, SS_Reserved = 3 };

// The seat state of a seat's player-state flags.
int SeatState(quint32 flags);

// What a move shows, says and sounds. `hide` moves only take the badge down.
struct SMoveLook
{
    bool bHide = false;
    QString strAction;
    QString strAnimation;
    int iSpeech = 0; // CDealer::ActionSpeech
    int iSound = 0;  // CTableSounds::TableSounds
};
SMoveLook MoveLook(int moveType);

// The bet split into the steps of the phase's last levels; at most four parts.
struct SBetParts
{
    unsigned char ucCount = 0;
    unsigned int parts[4] = {0, 0, 0, 0};
};
SBetParts SplitBet(quint32 bet, const QList<quint32>& levels);
// How many of n levels the split uses: 0 for none, else 1 to 4 in turn.
int UsedBetLevels(int n);

// Countdown ring step 1 to 10 of the seconds left against the maximum.
int RingStep(int secondsLeft, int maxSeconds);

// The draws' counts joined with "-", up to the first 255.
QString ExchangedCards(const QList<quint8>& counts);

// The mode used: the setting when allowed, else the first allowed, else none.
int AvatarDisplayMode(int setting, const QList<int>& allowed);

// "2cards" to "7cards" for the card display type; empty for any other.
QString DisplayType(int cardDisplayType);

// The face effect of a card slot: selected wins over marked.
QString FaceEffect(bool replay, bool liveInHand, quint32 effectFlags);

// The stack's shorter forms, in the order a box too narrow tries them: the
// amount without groups, then whole units only (grouped, then not). Never
// the full text itself, never twice the same.
QStringList ShorterMoneyTexts(GlobalDefines::MoneyType type, quint32 amount);

} // namespace PlayerBoxRules
