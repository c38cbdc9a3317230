#pragma once

#include "Singleton.h"
#include "lumeth_global.h"

#include <QHash>
#include <QObject>
#include <QString>

class QWidget;

// The dealer's voice: every announcement of the table mapped to a sound file
// of the current Dealer theme, played through the sound manager. Rebuilt on
// every Dealer theme change.
class LUMETH_EXPORT CDealer : public QObject
{
    Q_OBJECT
    KV_DECLARE_SINGLETON(CDealer)

public:
    // Fixed underlying types: values come from the server and may be out of range.
    enum ActionSpeech : int {
        AS_NONE = 0,
        AS_BET = 1,
        AS_CALL = 2,
        AS_CHECK = 3,
        AS_DEAL_DOWN = 4,
        AS_DEAL_FLOP = 5,
        AS_DEAL_RIVER = 6,
        AS_DEAL_TURN = 7,
        AS_FOLD = 8,
        AS_GOOD_LUCK = 9,
        AS_INCREASE_BLINDS = 10,
        AS_INCREASE_LIMITS = 11,
        AS_NEW_PLAYER = 12,
        AS_NEW_PLAYER_FROM_OTHER_TABLE = 13,
        AS_RAISE = 14,
        AS_YOUR_TURN = 15
    };
    Q_ENUM(ActionSpeech)

    enum ShowdownSpeech : int {
        SS_AFlush = 0,
        SS_AFullHouse = 1,
        SS_And = 2,
        SS_APairOf = 3,
        SS_ARoyalFlush = 4,
        SS_AStraight = 5,
        SS_AStraightFlush = 6,
        SS_Blank = 7,
        SS_FourOfAKind = 8,
        SS_FullOf = 9,
        SS_High = 10,
        SS_HighCard = 11,
        SS_Low = 12,
        SS_Showdown = 13,
        SS_ThreeOfAKind = 14,
        SS_To = 15,
        SS_TwoPairs = 16,
        SS_Wins = 17
    };

    // 2 * rank + 1 for the plural; rank 0 the ace up to 12 the king.
    enum CardSpeech { CS_Ace = 0, CS_Aces = 1, CS_King = 24, CS_Kings = 25 };

    enum WinningHand {
        WH_NONE = 0,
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

    static constexpr int ActionCount = 15;
    static constexpr int ShowdownCount = 18;
    static constexpr int CardWordCount = 26;

    // The theme keys, in table order: actions 1..15, showdown words 0..17,
    // card words 0..25.
    static QString ActionSpeechKey(int action);
    static QString ShowdownKey(int word);
    static QString CardKey(int word);

    void PlayActionSpeech(ActionSpeech action, QWidget* pWidget);
    void PlayWinningSpeech(WinningHand hand, unsigned char card1, unsigned char card2, QWidget* pWidget);

    QString GetConfigFile(const QString& key);
    QString GetCardSoundFile(unsigned char card, bool plural) const;

signals:
    void signal_ThemeChanged();
    // A line that passed the active-window gate, as it goes to the sound
    // manager; lets a table's recorder follow what the dealer says.
    void signal_ActionSpeech(CDealer::ActionSpeech speech, QString themeKey);
    void signal_WinningSpeech(CDealer::WinningHand hand, unsigned char card1, unsigned char card2);

public slots:
    void slot_ThemeChanged();

private:
    CDealer();

    QHash<int, QString> m_hshActions;
    QHash<int, QString> m_hshShowdown;
    QHash<int, QString> m_hshCards;
};
