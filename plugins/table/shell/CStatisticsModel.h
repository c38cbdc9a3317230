#pragma once

#include "GameDefines.h"
#include "GlobalDefines.h"

#include <QObject>
#include <QString>

// The session statistics of one table: the hands I was dealt into, my bets,
// folds and wins, closed hand by hand.
class CStatisticsModel : public QObject
{
    Q_OBJECT

public:
    explicit CStatisticsModel(QObject* parent = nullptr);

    void SetMoneyType(GlobalDefines::MoneyType type) { m_eMoneyType = type; }
    GlobalDefines::MoneyType GetMoneyType() const { return m_eMoneyType; }

    void AddHand();
    void AddBet(unsigned int amount);
    // Takes back a returned bet; never below nothing.
    void RemoveBet(unsigned int amount);
    // Counts only folds in the betting rounds 1 to 4.
    void AddFold(GameDefines::GameState state);
    void AddWin(unsigned int amount, bool showdown);
    // Closes the hand and announces the new figures.
    void UpdateStats();

    // The statistics text of the chat's statistics area; its wording comes
    // with the statistics display, until then it is empty.
    QString GetStatisticsText() const { return QString(); }

    quint32 GetHands() const { return m_ulHands; }
    quint64 GetTotalBet() const { return m_ullTotalBet; }
    quint64 GetHandBet() const { return m_ullHandBet; }
    quint32 GetFolds() const { return m_ulFolds; }
    quint32 GetWins() const { return m_ulWins; }
    quint32 GetShowdownWins() const { return m_ulShowdownWins; }
    quint64 GetTotalWon() const { return m_ullTotalWon; }

signals:
    void signal_StatsChanged();

private:
    GlobalDefines::MoneyType m_eMoneyType = GlobalDefines::MONEYTYPE_PLAY;
    quint32 m_ulHands = 0;
    quint64 m_ullHandBet = 0;
    quint64 m_ullTotalBet = 0;
    quint32 m_ulFolds = 0;
    quint32 m_ulWins = 0;
    quint32 m_ulShowdownWins = 0;
    quint64 m_ullTotalWon = 0;
};
