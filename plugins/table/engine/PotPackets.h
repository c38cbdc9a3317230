#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>

// The end-of-hand packets: pot winners "PWIN" with their "WINR" records, the
// bad-beat return "NBBR" and the jackpot hit "JCKH". Each reader takes a
// whole wrapped packet ("TMSG", table id, inner tag, payload from 12) whose
// tag the caller has checked, reads every field through CWireReader and
// answers false, with one log line, for a packet shorter than the fields its
// counts announce. Longer packets are fine: the server may append fields.
// Nothing is read into the caller's record unless the whole packet is good,
// so a refused packet changes nothing.
namespace PotPackets {

constexpr int WinnerRecordSize = 17;
constexpr int PotWinnersHeadSize = 21;
constexpr int BadBeatReturnSize = 38;
constexpr int JackpotShownHandSize = 6;
constexpr int JackpotWinnerSize = 5;

struct SWinner
{
    quint8 winType = 0; // 1 high; 2 the low half on high-low tables
    quint8 seat = 255;
    quint8 pot = 0;
    quint32 amount = 0;
    quint8 cards[5] = {255, 255, 255, 255, 255};
    quint8 kicker = 255;
};

struct SPotWinners
{
    quint32 gameId = 0;
    quint32 moveId = 0;
    QList<SWinner> winners;
};

struct SBadBeatReturn
{
    quint32 gameId = 0;
    quint32 moveId = 0;
    quint8 seat = 255;
    quint8 pot = 0;
    quint32 amount = 0;
    quint32 potAfter = 0;
    quint32 winningChance = 0; // hundredths of a percent
    quint32 cutoff = 0;
};

struct SJackpotHand
{
    quint8 seat = 255;
    quint8 cards[5] = {255, 255, 255, 255, 255};
};

struct SJackpotWinner
{
    quint8 seat = 255;
    quint32 amount = 0;
};

struct SJackpotHit
{
    quint8 hit = 0; // 1: a jackpot was hit
    char moneyType = 0;
    QList<SJackpotHand> hands;
    QList<SJackpotWinner> winners;
};

// Also refuses a packet with a winner record that does not start with
// "WINR": paying part of a hand would leave the table half-finished.
bool ReadPotWinners(const QByteArray& packet, SPotWinners* out);
bool ReadBadBeatReturn(const QByteArray& packet, SBadBeatReturn* out);
// A packet whose flag is not 1 is read as far as the flag; its lists stay
// empty.
bool ReadJackpotHit(const QByteArray& packet, SJackpotHit* out);

} // namespace PotPackets
