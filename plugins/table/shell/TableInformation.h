#pragma once

#include "CGameModel.h"

#include <QByteArray>
#include <QString>
#include <QVector>

// The table information "TBIN" read into plain values first, so a table is
// only built from a packet that was read whole and whose counts fit the
// model.
namespace TableInformation {

struct SPlayer
{
    QString strNickname;
    QString strInfoText;
    quint8 ucSex = 0;
    quint16 usCartoonAvatar = 0;
    quint32 ulMoney = 0;
    quint16 usState = 0;
    quint16 usDefaultCartoonAvatar = 0;
    quint32 ulBet = 0;
    QByteArray cards;
};

struct STable
{
    quint32 ulTableID = 0;
    QString strTableName;
    char cLimitType = 0;
    char cTableType = 0;
    char cMoneyType = 0;
    QByteArray gameCode;
    quint16 usGameState = 0;
    quint8 ucSeatCount = 0;
    quint8 ucCurrentPlayer = CGameModel::NoSeat;
    quint8 ucCurrentPlayerTime = 0;
    quint8 ucDealerChipPlayer = CGameModel::NoSeat;
    quint32 ulStakesLow = 0;
    quint32 ulStakesHigh = 0;
    quint32 ulSmallBlind = 0;
    quint32 ulBigBlind = 0;
    quint32 ulGameID = 0;
    quint32 ulMoveID = 0;
    quint8 aMoveTimes[CGameModel::MaxMoveTimes] = {};
    quint8 ucMaxBets = 0;
    QVector<quint32> currentBets;
    QByteArray tableCards;
    QVector<SPlayer> players;
    QVector<quint32> potAmounts;
    QVector<quint32> potRakes;
    quint32 aCustomAvatars[CGameModel::MaxSeats] = {};
    quint8 aRatings[CGameModel::MaxSeats] = {};
    quint32 ulConfigBits = 0;
    quint32 ulBadBeatCutoff = 0;
    quint32 ulMaxBetCap = 0;
    quint32 ulCurrentBetCap = 0;
    QVector<QByteArray> exchangeRounds; // ten counts each, seat 0-9
    quint8 aVipLevels[CGameModel::MaxSeats] = {};
    quint32 aBounties[CGameModel::MaxSeats] = {};
};

// False, with a logged reason, for a packet that is not a whole table
// information or whose counts do not fit a table; `table` is then left as it
// was.
bool Parse(const QByteArray& packet, STable& table);

// A new model of the table; the previous game id is the caller's.
CGameModel* BuildModel(const STable& table);

} // namespace TableInformation
