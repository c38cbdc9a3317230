#pragma once

#include "CTranslationItem.h"
#include "GameDefines.h"
#include "GlobalDefines.h"

#include <QObject>
#include <QString>

// The session statistics of one table: the hands I was dealt into, my bets,
// folds and wins. The engine feeds the hand in progress; UpdateStats() adds
// it to the totals and rebuilds the statistics text.
class CStatisticsModel : public QObject
{
    Q_OBJECT

public:
    // Unsigned 32-bit counters, in this order.
    struct SStats
    {
        quint32 time = 0; // UTC seconds: the hand's start; in the totals the first hand's
        quint32 hands = 0;
        quint32 wins = 0;
        quint32 winsShowdown = 0;
        quint32 winsNoShowdown = 0;
        quint32 foldsPreFlop = 0; // game state 11
        quint32 foldsFlop = 0;    // 12
        quint32 foldsTurn = 0;    // 13
        quint32 foldsRiver = 0;   // 14
        quint32 notFolded = 0;
        quint32 bet = 0;
        quint32 won = 0;
        quint32 buyinChips = 0; // counted, not shown
    };

    explicit CStatisticsModel(QObject* parent = nullptr);

    void SetMoneyType(GlobalDefines::MoneyType type) { m_eMoneyType = type; }
    GlobalDefines::MoneyType GetMoneyType() const { return m_eMoneyType; }

    // Starts a hand: one hand, not folded, stamped with the computer's clock.
    void AddHand();
    void AddBet(quint32 amount);
    // Takes back a returned bet; never below nothing.
    void RemoveBet(quint32 amount);
    // Rounds 1 to 4 count a fold of their own; every fold ends "not folded",
    // which never goes below nothing.
    void AddFold(GameDefines::GameState state);
    void AddWin(quint32 amount, bool showdown);
    void AddBuyinChips(quint32 amount);
    // Adds the hand to the totals, rebuilds the text and announces it.
    void UpdateStats();

    QString GetStatisticsText();
    const CTranslationItem& GetStatisticsItem() const { return m_Text; }

    const SStats& GetTotals() const { return m_Totals; }
    const SStats& GetCurrentHand() const { return m_Hand; }

    // Totals and the hand in progress together.
    quint32 GetHands() const { return m_Totals.hands + m_Hand.hands; }
    quint64 GetHandBet() const { return m_Hand.bet; }
    quint64 GetTotalBet() const { return quint64(m_Totals.bet) + m_Hand.bet; }
    quint32 GetFolds() const;
    quint32 GetWins() const { return m_Totals.wins + m_Hand.wins; }
    quint32 GetShowdownWins() const { return m_Totals.winsShowdown + m_Hand.winsShowdown; }
    quint64 GetTotalWon() const { return quint64(m_Totals.won) + m_Hand.won; }

    // part * 100 / whole in unsigned 32-bit arithmetic, truncated; 0 for a
    // whole of 0.
    static quint32 GetPercent(quint32 part, quint32 whole);

signals:
    void signal_StatsChanged();

private:
    void AddTempStats();
    void BuildText();

    GlobalDefines::MoneyType m_eMoneyType = GlobalDefines::MONEYTYPE_PLAY;
    SStats m_Totals;
    SStats m_Hand;
    bool m_bStartTimeSet = false;
    CTranslationItem m_Text;
    // The text as last read, and the translations' generation it was read
    // at; 0 once the figures changed since.
    QString m_strShownText;
    quint32 m_uShownGeneration = 0;
};
