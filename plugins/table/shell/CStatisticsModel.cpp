/*
 * Counts one table's hands, folds and wins; bets gather per hand and join the total in
 * UpdateStats().
 */
#include "CStatisticsModel.h"

#include <algorithm>

CStatisticsModel::CStatisticsModel(QObject* parent) : QObject(parent) {}

void CStatisticsModel::AddHand()
{
    ++m_ulHands;
}

void CStatisticsModel::AddBet(unsigned int amount)
{
    m_ullHandBet += amount;
}

void CStatisticsModel::RemoveBet(unsigned int amount)
{
    // With 30 bet and 50 returned, 30 is subtracted; taking off 50 would wrap the unsigned sum.
    m_ullHandBet -= std::min<quint64>(m_ullHandBet, amount);
}

void CStatisticsModel::AddFold(GameDefines::GameState state)
{
    if (state >= GameDefines::GS_ROUND_1 && state <= GameDefines::GS_ROUND_4)
        ++m_ulFolds;
}

void CStatisticsModel::AddWin(unsigned int amount, bool showdown)
{
    ++m_ulWins;
    if (showdown)
        ++m_ulShowdownWins;
    m_ullTotalWon += amount;
}

void CStatisticsModel::UpdateStats()
{
    m_ullTotalBet += m_ullHandBet;
    m_ullHandBet = 0;
    emit signal_StatsChanged();
}
