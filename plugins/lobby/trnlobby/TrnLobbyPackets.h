#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class CWireReader;

// The tournament lobby's replies of group "TRNL", each read whole through
// CWireReader into a record before anything is applied: a reply that is too
// short for what it announces is refused by its Read() and changes nothing.
// The classic tournament lobby and the second-generation one share these.
namespace TrnLobbyPackets {

// Fixed-width text fields: the bytes up to the first zero byte of the field.
// The information and list replies carry UTF-8, the registration replies
// Latin-1.
QString Utf8Field(CWireReader& reader, int width);
QString Latin1Field(CWireReader& reader, int width);

// The tag at the start of a payload, 0 when it holds fewer than four bytes.
quint32 TagOf(const QByteArray& payload);
// True for "LDEL" or "LEND" directly followed by the tag second.
bool IsFraming(const QByteArray& payload, const char (&first)[5], const char (&second)[5]);

// Mask bits of "TRI2" whose fields the lobby reads.
enum EInfoBit : quint32 {
    IB_Block = 0x1,
    IB_EndTime = 0x2,
    IB_LateReg = 0x4,
    IB_TotalPlayers = 0x8,
    IB_RemainingPlayers = 0x10,
    IB_CurTables = 0x20,
    IB_Status = 0x40,
    IB_PrizePoolAndCounts = 0x80,
    IB_Level = 0x100,
    IB_SmallBlind = 0x200,
    IB_Ante = 0x400,
    IB_StakeLow = 0x800,
    IB_Skipped = 0x1000,
    IB_NextSmallBlind = 0x2000,
    IB_NextAnte = 0x4000,
    IB_NextStakeLow = 0x8000,
    IB_NextBlindsTime = 0x10000,
    IB_NextBreakTime = 0x20000,
    IB_BreakEnd = 0x40000,
    IB_SmallestStack = 0x80000,
    IB_LargestStack = 0x100000,
    IB_AvgStack = 0x200000,
    IB_Description = 0x400000,
    IB_RebuyAvailable = 0x800000,
    IB_PrizeAvailable = 0x1000000,
    IB_AddonEndTime = 0x2000000,
};

// The tournament information that "TRI2" and "TDIA" both carry, each in
// its own order (their field tables are in TrnLobbyPackets.cpp).
struct SInfoFields
{
    QString gameType;
    char limitType = 0;
    char moneyType = 0;
    quint32 startTime = 0;
    quint32 endTime = 0;
    quint32 regStartTime = 0;
    quint32 regEndTime = 0;
    quint8 seatAvailTime = 0;
    quint8 minBetweenBreak = 0;
    quint8 breakLength = 0;
    quint32 buyIn = 0;
    quint32 fee = 0;
    quint16 maxPlayers = 0;
    quint16 minPlayers = 0;
    quint16 totalPlayers = 0;
    quint16 remainingPlayers = 0;
    quint8 tournType = 0;
    bool lateRegistration = false;
    quint16 curTables = 0;
    quint8 status = 0;
    quint32 prizePool = 0;
    quint8 level = 0;
    quint32 smallBlind = 0;
    quint32 ante = 0;
    quint32 stakeLow = 0;
    quint32 nextSmallBlind = 0;
    quint32 nextAnte = 0;
    quint32 nextStakeLow = 0;
    quint32 nextBlindsTime = 0;
    quint32 nextBreakTime = 0;
    quint32 breakEnd = 0;
    quint32 smallestStack = 0;
    quint32 largestStack = 0;
    quint32 avgStack = 0;
    bool rebuyAvailable = false;
    bool prizeAvailable = false;
    quint32 addonEndTime = 0;
    quint16 rebuyCount = 0;
    quint16 addonCount = 0;
};

// "TRI2": the changed fields of the tournament information; a field is
// meaningful only when its bit is in the mask.
struct SInfoChange : SInfoFields
{
    quint32 mask = 0;
    QString description;

    bool Has(quint32 bit) const { return (mask & bit) != 0; }
    // False, with the record undefined, when the payload ends before the
    // last field its mask announces.
    static bool Read(const QByteArray& payload, SInfoChange& out);
};

// "TDIA": the whole tournament information, 184 bytes and the name.
struct SDetailedInfo : SInfoFields
{
    static constexpr int FixedSize = 184;

    bool registered = false;
    bool finished = false;
    quint32 startingStack = 0;
    quint32 addonCost = 0;
    quint32 addonChips = 0;
    quint32 rebuyCost = 0;
    quint32 rebuyChips = 0;
    quint8 tableSeatCount = 0;
    QString winner;
    quint8 lateRegLimit = 0;
    quint32 levelDuration = 0;
    QString name;

    // False under 184 bytes and when the name's length runs past the end.
    static bool Read(const QByteArray& payload, SDetailedInfo& out);
};

// "TPTB": the table of a player, at least 12 bytes.
struct SPlayerTable
{
    quint32 tableID = 0;
    static bool Read(const QByteArray& payload, SPlayerTable& out);
};

// "TPIR": a player's information, exactly 32 bytes.
struct SPlayerInfo
{
    static constexpr int Size = 32;
    quint32 chips = 0;
    quint32 rank = 0;
    QString nickname;
    static bool Read(const QByteArray& payload, SPlayerInfo& out);
};

// "IPIT": whether the player is registered, exactly 13 bytes.
struct SIsPlayerIn
{
    static constexpr int Size = 13;
    quint8 flag = 0;
    static bool Read(const QByteArray& payload, SIsPlayerIn& out);
};

// "TTST": the answer to taking a seat, exactly 16 bytes.
struct STakeSeat
{
    static constexpr int Size = 16;
    QByteArray answer;
    quint32 tableID = 0;
    // A seat to go to: the room said yes and named a table.
    bool IsOkay() const { return answer == "OKAY" && tableID != 0; }
    // The room has not started the tournament: no seat until it does.
    bool IsNotStarted() const { return answer == "NSTR"; }
    // The text key ("TRNLOBBY") of the line a panel shows for an answer
    // that gives no seat; the answer's word, letters only, for "#answer#".
    QString RefusalKey() const;
    QString AnswerWord() const;
    static bool Read(const QByteArray& payload, STakeSeat& out);
};

// Flags of "TPLY".
enum EPlayerFlag : quint8 {
    PF_Nickname = 0x1,
    PF_Chips = 0x2,
    PF_Rank = 0x4,
    PF_Listed = 0x8,
};

// "TPLY": the change of one player. The rank comes before the chips.
struct SPlayerChange
{
    quint32 playerID = 0;
    quint8 flags = 0;
    QString nickname;
    quint16 rank = 0;
    quint32 chips = 0;
    quint8 listed = 1;
    static bool Read(const QByteArray& payload, SPlayerChange& out);
};

// "TOPP": the top players by chips, in the server's order.
struct STopPlayers
{
    struct SEntry
    {
        quint32 playerID = 0;
        quint32 chips = 0;
    };
    QList<SEntry> entries;
    // The smaller of the count and the whole entries present; false only
    // without the count.
    static bool Read(const QByteArray& payload, STopPlayers& out);
};

// Flags of "TRTB".
enum ETableFlag : quint16 {
    TF_TableNr = 0x1,
    TF_Players = 0x2,
    TF_LargestStack = 0x4,
    TF_SmallestStack = 0x8,
    TF_Listed = 0x10,
    TF_Any = 0x1f,
};

// "TRTB": the change of one table; absent fields are 0 (listed 1).
struct STableChange
{
    quint32 tournamentID = 0;
    quint32 tableID = 0;
    quint16 flags = 0;
    quint16 tableNr = 0;
    quint8 players = 0;
    quint32 largestStack = 0;
    quint32 smallestStack = 0;
    quint8 listed = 1;
    static bool Read(const QByteArray& payload, STableChange& out);
};

// "TTPL": the seats of one table; only whole 21-byte seat records are read.
struct STablePlayers
{
    static constexpr int HeadSize = 13;
    static constexpr int RecordSize = 21;
    struct SSeat
    {
        quint8 seat = 0;
        quint32 playerID = 0;
        QString nickname;
        quint32 chips = 0;
    };
    quint8 seatCount = 0;
    QList<SSeat> seats;
    static bool Read(const QByteArray& payload, STablePlayers& out);
};

} // namespace TrnLobbyPackets
