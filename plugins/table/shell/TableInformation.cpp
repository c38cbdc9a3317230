/*
 * Reads a table information packet into plain values in the order they lie on the wire, checking
 * the four-letter tags between its parts. Parse fills a local record, has ReadPlayer fill each
 * player entry in it, and copies the whole to the caller only after the last check has passed.
 * Each count that sizes a loop or a list is first held against a limit of CGameModel, so
 * BuildModel can later walk the lists without checks of its own.
 */
#include "TableInformation.h"

#include "CWireReader.h"
#include "EngineLog.h"
#include "Tags.h"

namespace TableInformation {

namespace {

QString Text(CWireReader& reader, int width)
{
    return reader.ReadLatin1(width);
}

// Gives false every time, so that a failed check can log its reason and leave Parse in one
// statement.
bool Refuse(const char* why)
{
    qCWarning(lcTableEngine) << "table information refused:" << why;
    return false;
}

// On false the player may be half filled; that is harmless only because it belongs to Parse's
// local record.
bool ReadPlayer(CWireReader& reader, SPlayer& player)
{
    if (reader.ReadTag() != KvTag("PLYR"))
        return false;
    player.strNickname = Text(reader, 12);
    player.strInfoText = Text(reader, 40);
    player.ucSex = reader.ReadU8();
    player.usCartoonAvatar = reader.ReadU16();
    reader.Skip(1);
    player.ulMoney = reader.ReadU32();
    player.usState = reader.ReadU16();
    player.usDefaultCartoonAvatar = reader.ReadU16();
    reader.Skip(2);
    player.ulBet = reader.ReadU32();
    const quint8 cardCount = reader.ReadU8();
    // The count comes from the packet, so it is tested before it decides how many bytes to read;
    // exactly MaxPlayerCards still passes.
    if (cardCount > CGameModel::MaxPlayerCards)
        return false;
    player.cards = reader.ReadBytes(cardCount);
    return reader.IsOk();
}

} // namespace

bool Parse(const QByteArray& packet, STable& out)
{
    // Read into a record of its own: a refused packet leaves the caller's as it was.
    STable t;
    CWireReader reader(packet);
    if (reader.ReadTag() != KvTag("TMSG"))
        return Refuse("no table wrapper");
    t.ulTableID = reader.ReadU32();
    if (reader.ReadTag() != KvTag("TBIN"))
        return Refuse("not a table information");
    t.strTableName = Text(reader, 20);
    t.cLimitType = char(reader.ReadU8());
    t.cTableType = char(reader.ReadU8());
    t.cMoneyType = char(reader.ReadU8());
    t.gameCode = reader.ReadBytes(4);
    t.usGameState = reader.ReadU16();
    t.ucSeatCount = reader.ReadU8();
    t.ucCurrentPlayer = reader.ReadU8();
    t.ucCurrentPlayerTime = reader.ReadU8();
    t.ucDealerChipPlayer = reader.ReadU8();
    t.ulStakesLow = reader.ReadU32();
    t.ulStakesHigh = reader.ReadU32();
    t.ulSmallBlind = reader.ReadU32();
    t.ulBigBlind = reader.ReadU32();
    t.ulGameID = reader.ReadU32();
    t.ulMoveID = reader.ReadU32();
    for (quint8& time : t.aMoveTimes)
        time = reader.ReadU8();
    reader.Skip(1);
    t.ucMaxBets = reader.ReadU8();
    reader.Skip(3);
    const quint8 betCount = reader.ReadU8();
    // One check for the whole head: the tests below must not judge counts that come from a failed
    // read.
    if (!reader.IsOk())
        return Refuse("head cut short");
    // This is the table's own number of seats. The player records further down carry a separate
    // count, which may be larger.
    if (t.ucSeatCount == 0 || t.ucSeatCount > CGameModel::MaxSeats)
        return Refuse("seat count out of range");
    if (betCount > CGameModel::MaxCurrentBets)
        return Refuse("too many current bets");
    t.currentBets.clear();
    for (int i = 0; i < betCount; ++i)
        t.currentBets << reader.ReadU32();

    if (reader.ReadTag() != KvTag("TCDS"))
        return Refuse("no table cards");
    const quint8 tableCardCount = reader.ReadU8();
    if (tableCardCount > CGameModel::MaxTableCards)
        return Refuse("too many table cards");
    t.tableCards = reader.ReadBytes(tableCardCount);

    if (reader.ReadTag() != KvTag("PLYS"))
        return Refuse("no players");
    const quint8 recordCount = reader.ReadU8();
    if (recordCount > CGameModel::MaxSeats)
        return Refuse("too many player records");
    // The records carry no seat number: BuildModel takes the position in this list as the seat, so
    // the order must be kept.
    t.players.resize(recordCount);
    for (SPlayer& player : t.players)
        if (!ReadPlayer(reader, player))
            return Refuse("bad player record");

    if (reader.ReadTag() != KvTag("POTS"))
        return Refuse("no pots");
    const quint8 potCount = reader.ReadU8();
    if (potCount > CGameModel::MaxPots)
        return Refuse("too many pots");
    t.potAmounts.clear();
    t.potRakes.clear();
    for (int i = 0; i < potCount; ++i) {
        // Amount and rake alternate in the packet and go into two lists of equal length, which
        // BuildModel reads with one index.
        t.potAmounts << reader.ReadU32();
        t.potRakes << reader.ReadU32();
    }

    if (reader.ReadTag() != KvTag("PICS"))
        return Refuse("no custom pictures");
    // No count precedes the avatars: there is one for each of MaxSeats seats, even at a smaller
    // table. Stopping at ucSeatCount would shift everything read after them.
    for (quint32& avatar : t.aCustomAvatars)
        avatar = reader.ReadU32();
    if (reader.ReadTag() != KvTag("RATS"))
        return Refuse("no ratings");
    for (quint8& rating : t.aRatings)
        rating = reader.ReadU8();

    t.ulConfigBits = reader.ReadU32();
    t.ulBadBeatCutoff = reader.ReadU32();
    t.ulMaxBetCap = reader.ReadU32();
    t.ulCurrentBetCap = reader.ReadU32();
    const quint8 roundCount = reader.ReadU8();
    if (!reader.IsOk())
        return Refuse("extras cut short");
    if (roundCount > CGameModel::MaxDrawRounds)
        return Refuse("too many exchange rounds");
    t.exchangeRounds.clear();
    // Each round is one byte per seat, MaxSeats bytes long, so that a seat number can index it
    // directly.
    for (int i = 0; i < roundCount; ++i)
        t.exchangeRounds << reader.ReadBytes(CGameModel::MaxSeats);
    reader.Skip(8);
    for (quint8& level : t.aVipLevels)
        level = reader.ReadU8();
    for (quint32& bounty : t.aBounties)
        bounty = reader.ReadU32();
    // Covers the rounds, levels and bounties just read; it has to stay ahead of the copy, or a
    // packet cut short would reach the caller.
    if (!reader.IsOk())
        return Refuse("cut short");
    out = t;
    return true;
}

} // namespace TableInformation
