#pragma once

#include <QString>
#include <QtGlobal>

// The cached main information of one game, as the list readers fill it and
// the lists read it back. Codes are single Latin-1 bytes; the game type is
// four bytes, NUL-padded when shorter and not NUL-terminated when full.
// Every record begins with the same head, which the caches handle alike.
struct _LL_MAIN_INFO_HEAD
{
    quint32 ulID = 0; // 0 never names a game
    quint32 ulTimestamp = 0;
    QString strName;
    char szGameType[4] = {0, 0, 0, 0};
    char cLimit = 0;
    char cMoneyType = 0;
};

struct _LL_TABLE_MAIN_INFO : _LL_MAIN_INFO_HEAD
{
    quint32 ulSmallBlind = 0;
    quint32 ulStakesLow = 0;
    quint32 ulStakesHigh = 0;
    quint8 ucMaxPlayers = 0;
};

struct _LL_TOURN_MAIN_INFO : _LL_MAIN_INFO_HEAD
{
    quint32 ulBuyIn = 0;
    quint32 ulFee = 0;
    quint64 ullConfigBits = 0;
};

struct _LL_SNG_MAIN_INFO : _LL_MAIN_INFO_HEAD
{
    quint32 ulBuyIn = 0;
    quint32 ulFee = 0;
    quint8 ucMaxPlayers = 0;
    quint64 ullConfigBits = 0;
};
