/*
 * Turns the state of a game model into the two stored forms of a hand: the opening text and the
 * 928-byte record. BuildRecordBytes writes the record field by field, and BuildRecord copies those
 * bytes into the struct, so the order of the writes must follow the struct and the reader's
 * layout. IsOwnHand tells whether the local player was dealt cards. Nothing is kept between calls:
 * each result shows the model as it is at that moment.
 */
#include "CHandHistoryWriter.h"

#include "CConfig.h"
#include "CGameModel.h"
#include "CPlayerModel.h"
#include "CWireWriter.h"
#include "DealerTexts.h"
#include "GlobalsMoney.h"
#include "GlobalsTexts.h"

#include <QDateTime>

#include <cstring>

using namespace GameDefines;

namespace {

// These widths must equal the char arrays of the record structs; another value would shift the
// fields that follow.
constexpr int TableNameWidth = 20;
constexpr int NicknameWidth = 20;
constexpr int GameCodeWidth = 4;

QString Number(quint32 value)
{
    return QString::number(value);
}

} // namespace

QString CHandHistoryWriter::BuildHeader(const CGameModel& m, const QTimeZone& zone)
{
    const CConfig* pConfig = CConfig::GetInstance();
    const GlobalDefines::MoneyType money = m.GetMoneyType();
    const QString gameId = Number(m.GetGameID());

    QString text = pConfig->GetHandHistoryNetworkName() + QStringLiteral(" - ") + pConfig->GetProductname() +
                   QStringLiteral(" - Game #") + gameId + QLatin1Char('\n');
    text += QStringLiteral("***** Hand history for game #") + gameId + QStringLiteral(" *****\n");
    if (m.GetTableType() == GlobalDefines::TT_TOURNAMENT || m.GetTableType() == GlobalDefines::TT_SITANDGO) {
        text += QStringLiteral("Tournament #") + Number(m.GetTournamentID()) + QStringLiteral(" - Level ") +
                Number(m.GetTournamentCurrentLevel()) + QLatin1Char('\n');
    }

    // The second number is the stakes low value, which is the big blind on
    // blind tables.
    if (m.GetLimitType() == GlobalDefines::LT_FIXED_LIMIT) {
        text += Globals::MoneyToString(money, m.GetStakesLow(), false) + QLatin1Char('/') +
                Globals::MoneyToString(money, m.GetStakesHigh(), false);
    } else {
        text += QStringLiteral("Blinds ") + Globals::MoneyToString(money, m.GetSmallBlind(), false) +
                QLatin1Char('/') + Globals::MoneyToString(money, m.GetStakesLow(), false);
    }
    const QDateTime start = QDateTime::fromSecsSinceEpoch(m.GetLocalHandStartTime(), zone);
    text += QLatin1Char(' ') + Globals::GetUntranslatedGameName(m.GetGameType(), m.GetLimitType()) +
            QStringLiteral(" - ") + Number(m.GetSeatCount()) + QStringLiteral(" Max - ") +
            start.toString(QStringLiteral("yyyy/MM/dd - hh:mm:ss")) + QLatin1Char('\n');
    text += QStringLiteral("Table ") + DealerTexts::HistoryName(m.GetTableName()) + QLatin1Char('\n');
    // No button (255) or one the table has no seat for: no line rather than "Seat 256".
    if (m.IsValidSeat(m.GetDealerChipPlayer()))
        text += QStringLiteral("Seat ") + Number(quint32(m.GetDealerChipPlayer()) + 1) + QStringLiteral(" is the button\n");

    // Seats are gathered apart because the player count, printed before them, is known only after
    // the loop.
    QString seats;
    int players = 0;
    for (quint8 seat = 0; seat < m.GetSeatCount(); ++seat) {
        const CPlayerModel* pPlayer = m.GetPlayer(seat);
        if (!pPlayer)
            continue;
        // The break goes before each player but the first, so the finished header ends without a
        // newline.
        if (players > 0)
            seats += QLatin1Char('\n');
        const QString stack = m.HasPlayerState(seat, PS_BUSTED)
                                  ? QStringLiteral("All-in")
                                  : Globals::MoneyToHistoryString(money, m.GetPlayerMoney(seat));
        // Seats count from 0 in the model and from 1 in the text: seat 0 prints as "Seat 1".
        seats += QStringLiteral("Seat ") + Number(quint32(seat) + 1) + QStringLiteral(": ") + DealerTexts::HistoryName(pPlayer->GetNickname()) +
                 QStringLiteral(" ( ") + stack + QStringLiteral(" )");
        ++players;
    }
    text += QStringLiteral("Total number of players: ") + QString::number(players) + QLatin1Char('\n') + seats;
    return text;
}

QByteArray CHandHistoryWriter::BuildRecordBytes(const CGameModel& m)
{
    // Zeroed first, so bytes that GetGameType does not set are stored as zeros.
    char gameCode[GameCodeWidth] = {};
    Globals::GetGameType(m.GetGameType(), gameCode);

    CWireWriter w;
    w.WriteU32(m.GetTableID())
        .WriteLatin1Fixed(m.GetTableName(), TableNameWidth)
        .WriteU32(m.GetTournamentID())
        .WriteU8(quint8(m.GetLimitType()))
        .WriteU8(quint8(m.GetTableType()))
        .WriteU8(quint8(m.GetMoneyType()))
        .WriteBytes(gameCode, GameCodeWidth)
        .WriteU8(m.GetTableRotation())
        .WriteU8(m.GetSeatCount())
        .WriteU8(m.GetDealerChipPlayer())
        .WriteZeros(2)
        .WriteU32(m.GetStakesLow())
        .WriteU32(m.GetStakesHigh())
        .WriteU32(m.GetSmallBlind())
        .WriteU32(m.GetBigBlind())
        .WriteU32(m.GetGameID())
        .WriteU32(quint32(int(m.GetTableConfigBits())))
        .WriteU32(m.GetNBBCutoff())
        .WriteU32(m.GetMaxBetCap())
        .WriteU32(m.GetCurrentBetCap())
        .WriteU32(m.GetRake());
    for (quint8 i = 0; i < CGameModel::MaxTableCards; ++i)
        w.WriteU8(m.GetTableCard(i));
    w.WriteZeros(3);

    const quint8 mySeat = m.GetMyPlayer();
    for (quint8 seat = 0; seat < CHandHistoryModel::SeatRecordCount; ++seat) {
        if (seat >= m.GetSeatCount()) {
            // Unused records hold zeros rather than 255, so a card of 0 there means nothing and
            // seatCount decides which records count. A table of six seats ends in 4 * 84 = 336
            // zero bytes.
            w.WriteZeros(int(sizeof(CHandHistoryModel::SHandHistorySeat)));
            continue;
        }
        const CPlayerModel* pPlayer = m.GetPlayer(seat);
        // An empty seat within the table still gets a full record: a blank name and avatar 0, with
        // the other fields as the model gives them.
        w.WriteLatin1Fixed(pPlayer ? pPlayer->GetNickname() : QString(), NicknameWidth)
            .WriteU32(m.GetPlayerMoney(seat))
            .WriteU32(m.GetPlayerWonMoney(seat))
            .WriteU16(quint16(int(m.GetPlayerState(seat))))
            .WriteU16(pPlayer ? m.GetPlayerCartoonAvatar(seat) : 0);
        // My cards survive my fold: the engine kept them aside.
        const bool myFoldedHand = seat == mySeat && !m.HasPlayerState(seat, PS_IN_HAND);
        for (quint8 slot = 0; slot < CGameModel::MaxPlayerCards; ++slot)
            w.WriteU8(myFoldedHand ? m.GetPlayerFoldedCard(slot) : m.GetPlayerCard(seat, slot));
        for (quint8 round = 0; round < CGameModel::MaxDrawRounds; ++round)
            w.WriteU8(m.GetPlayerExchangeCardCount(seat, round));
        w.WriteZeros(2);
        for (quint8 pot = 0; pot < CGameModel::MaxPots; ++pot)
            w.WriteU32(quint32(m.GetWinningChance(pot, seat)));
        w.WriteU8(m.IsPlayerBadBeated(seat) ? 1 : 0).WriteZeros(3);
    }
    Q_ASSERT(w.Size() == int(sizeof(CHandHistoryModel::SHandHistoryGame)));
    return w.Data();
}

CHandHistoryModel::SHandHistoryGame CHandHistoryWriter::BuildRecord(const CGameModel& model)
{
    CHandHistoryModel::SHandHistoryGame record = CHandHistoryModel::EmptyGame();
    const QByteArray bytes = BuildRecordBytes(model);
    // The bytes can be copied straight over the struct because its offsets are pinned by the
    // static_asserts and a little-endian machine holds integers in the stored byte order. If the
    // result were shorter, the tail would stay zero from EmptyGame.
    std::memcpy(&record, bytes.constData(), std::min<size_t>(sizeof record, size_t(bytes.size())));
    return record;
}

bool CHandHistoryWriter::IsOwnHand(const CGameModel& m)
{
    const quint8 mySeat = m.GetMyPlayer();
    // An onlooker has no cards to ask for, and NoSeat must not reach the card lookup below as a
    // seat index.
    if (mySeat == CGameModel::NoSeat)
        return false;
    // Slot 0 is looked at in both places, because after a fold the cards may remain only among
    // those kept aside.
    return m.GetPlayerCard(mySeat, 0) != CGameModel::NoCard || m.GetPlayerFoldedCard(0) != CGameModel::NoCard;
}
