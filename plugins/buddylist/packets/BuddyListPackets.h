#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The wire layouts of the buddy-list group "BLST": the requests the client
// builds and the list-level replies it reads. Every field goes through the
// project's reader and writer; a reply shorter than its layout is refused
// whole, so nothing is ever half-applied.
namespace BuddyListPackets {

constexpr int NicknameFieldSize = 12;
constexpr int TagSize = 4;
// "BLST": tag, status, count; then whole records only.
constexpr int ListStatusSize = 8;
constexpr int ListHeadSize = 9;
constexpr int ListRecordSize = 27;
constexpr int HideReplySize = 9;
constexpr int BuddyReplySize = 20;
// A per-buddy reply is routed by the nickname after its tag.
constexpr int RoutedReplyMinSize = TagSize + NicknameFieldSize;

// The nickname's Latin-1 bytes, at most 12, zero padded; one "?" for each
// character outside Latin-1 (a character beyond the 16-bit range included).
QByteArray NicknameField(const QString& nickname);
// Bytes up to the first zero byte, at most 12, as Latin-1.
QString ReadNicknameField(const QByteArray& field);

QByteArray ListRequest();
QByteArray AddRequest(const QString& nickname);
QByteArray RemoveRequest(const QString& nickname);
QByteArray HideRequest(bool hide);
// A per-buddy request of one entry: "RBT2", "RBBL" or "RBUB" and the nickname.
QByteArray EntryRequest(const char* tag, const QString& nickname);

struct SBuddyRecord
{
    QString nickname;
    bool online = false;
    bool blocked = false;
    quint8 rating = 0;
    quint32 customAvatar = 0;
};

struct SBuddyListReply
{
    QByteArray status;
    // "ERRO" and "NLGN": no list follows.
    bool noList = false;
    // The whole records present, at most as many as the count says.
    QList<SBuddyRecord> records;
    int announced = 0;
};

struct SHideReply
{
    bool hidden = false;
    QByteArray status;
};

struct SBuddyReply
{
    QString nickname;
    QByteArray status;
};

// "BTTL": the header with the two counts, then whole records only.
constexpr int TablesHeadSize = 22;
constexpr int TableRecordSize = 45;
constexpr int TournamentRecordSize = 52;
constexpr int TableNameSize = 20;
constexpr int TournamentNameSize = 30;
constexpr int GameCodeSize = 4;

struct STableRecord
{
    quint32 id = 0;
    QString name;
    QString game;
    char limit = 0;
    char money = 0;
    quint32 smallBlind = 0;
    quint32 bigBlind = 0;
    quint32 unused = 0;
    quint8 seated = 0;
    quint8 seats = 0;
};

struct STournamentRecord
{
    quint32 id = 0;
    QString name;
    QString game;
    char limit = 0;
    char money = 0;
    quint32 buyIn = 0;
    quint32 fee = 0;
    quint8 status = 0;
    quint8 players = 0;
    quint8 voucher = 0;
};

struct STablesReply
{
    QString nickname;
    QByteArray status;
    int announcedTables = 0;
    int announcedTournaments = 0;
    // The whole records present, in record order.
    QList<STableRecord> tables;
    QList<STournamentRecord> tournaments;
};

// Each reader answers false, with one logged line, for a payload that lacks
// its tag's fields; `out` is then untouched.
bool ReadBuddyList(const QByteArray& data, SBuddyListReply& out);
bool ReadHideReply(const QByteArray& data, SHideReply& out);
bool ReadBuddyReply(const QByteArray& data, SBuddyReply& out);
// False for a payload without "BTTL" and its 22-byte header. A reply cut
// short keeps its whole records and logs one line.
bool ReadTablesAndTournaments(const QByteArray& data, STablesReply& out);
bool ReadRoutedNickname(const QByteArray& data, QString& nickname);

// The nickname of the internal "ADDB" and "REMB" events: a u32 length, then
// that many bytes (fewer when the payload ends first) up to the first zero
// byte. A payload shorter than its length field names nobody.
QString ReadEventNickname(const QByteArray& data);

} // namespace BuddyListPackets
