#pragma once

#include "Singleton.h"
#include "lumeth_global.h"

#include <QObject>
#include <QString>

class QWidget;

// The dealer's voice, one per process. It decides whether a line is spoken
// (a table's lines only while that table's window is active) and names the
// dealer theme's voice file; the sound player that plays the file from the
// active dealer theme listens to the two signals.
class LUMETH_EXPORT CDealer : public QObject
{
    Q_OBJECT
    KV_DECLARE_SINGLETON(CDealer)

public:
    // The numbers are fixed; the theme key of each is given beside it.
    enum ActionSpeech {
        AS_DEAL_DOWN = 4,                    // "sound_dealdown"
        AS_DEAL_FLOP = 5,                    // "sound_dealflop"
        AS_DEAL_RIVER = 6,                   // "sound_dealriver"
        AS_DEAL_TURN = 7,                    // "sound_dealturn"
        AS_GOOD_LUCK = 9,                    // "sound_goodluck"
        AS_INCREASE_BLINDS = 10,             // "sound_increaseblinds"
        AS_INCREASE_LIMITS = 11,             // "sound_increaselimits"
        AS_NEW_PLAYER = 12,                  // "sound_newplayer"
        AS_NEW_PLAYER_FROM_OTHER_TABLE = 13, // "sound_newplayerfromothertable"
        AS_YOUR_TURN = 15                    // "sound_yourturn"
    };
    Q_ENUM(ActionSpeech)

    // 1 high card to 10 royal flush, 11 a low hand.
    enum WinningHand {
        WH_HIGH_CARD = 1,
        WH_PAIR = 2,
        WH_TWO_PAIR = 3,
        WH_THREE_OF_A_KIND = 4,
        WH_STRAIGHT = 5,
        WH_FLUSH = 6,
        WH_FULL_HOUSE = 7,
        WH_FOUR_OF_A_KIND = 8,
        WH_STRAIGHT_FLUSH = 9,
        WH_ROYAL_FLUSH = 10,
        WH_LOW = 11
    };
    Q_ENUM(WinningHand)

    // The theme key of a speech; empty for a number without one.
    static QString ActionSpeechKey(ActionSpeech speech);

    // With a widget only while its top-level window is the active window;
    // without one always.
    void PlayActionSpeech(ActionSpeech speech, QWidget* widget);
    // Queues the sentence of a winning hand; ranks are 4-bit rank slot values
    // of the hand strength, 255 for none.
    void PlayWinningSpeech(WinningHand hand, unsigned char rank1, unsigned char rank2, QWidget* widget);

signals:
    void signal_ActionSpeech(CDealer::ActionSpeech speech, QString themeKey);
    void signal_WinningSpeech(CDealer::WinningHand hand, unsigned char rank1, unsigned char rank2);

private:
    CDealer();
};
