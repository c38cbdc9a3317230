#pragma once

#include "CTranslationItem.h"

#include <QByteArray>
#include <QString>

// The server messages the core handles itself: the player block, the client
// message, a cancelled tournament, a tournament prize, a rating change and
// the chat block. Each record is read through CWireReader and taken only
// whole: a record that ends early or runs on is refused with one log line.
// Texts from the server go into the messages as they stand, never as markup
// and never as placeholders.
namespace ServerMessages {

struct SPlayerBlock
{
    QString reason;
};
// "PBLK": tag, u16 N, N bytes of reason.
bool ReadPlayerBlock(const char* data, int length, SPlayerBlock* pBlock);

struct SClientMessage
{
    qint8 messageClass = 0;
    quint8 displayType = 0;
    quint32 tableId = 0;
    QByteArray rawText; // the N bytes as received
    QString text;       // UTF-8 up to the first zero byte
};
// "CMSG": tag, class, display type, 5 unused bytes, u32 table id, u8 N, N
// bytes of text.
bool ReadClientMessage(const char* data, int length, SClientMessage* pMessage);
// Classes -128 and -127 are advertisements.
bool IsAdvertisement(qint8 messageClass);

// What a display type of a client message asks for.
struct SDisplay
{
    bool messageBox = false;
    bool warningSound = false;
    bool tables = false;
};
SDisplay DisplayOf(quint8 displayType);
// The data of the "PKRT"/"CMSG" event for the table windows.
QByteArray TableMessage(const SClientMessage& message);

struct STournamentCancelled
{
    quint32 tournamentId = 0;
    quint8 refundKind = 0;
    quint32 amount = 0;
};
// "TCAN": 13 bytes.
bool ReadTournamentCancelled(const QByteArray& data, STournamentCancelled* pCancelled);
CTranslationItem TournamentCancelledText(const STournamentCancelled& cancelled);

struct STournamentPrize
{
    quint32 place = 0;
    quint32 moneyWon = 0;
    char moneyType = 0;
    quint32 seatTournamentId = 0;
    bool hasVoucher = false;
    QString voucher;
};
// "TPRZ": tag, u32 unused, u32 place, u32 money, money type, u32 seat
// tournament, u8 V, V bytes of voucher name.
bool ReadTournamentPrize(const char* data, int length, STournamentPrize* pPrize);
CTranslationItem TournamentPrizeText(const STournamentPrize& prize);

// "RATC": 5 bytes.
bool ReadRatingChange(const QByteArray& data, quint8* pRating);

struct SChatBlock
{
    bool blocked = false;
    QString reason; // Latin-1, every byte of it
};
// "CBLK": tag, u8 blocked, u8 R, R bytes of reason.
bool ReadChatBlock(const QByteArray& data, SChatBlock* pBlock);
CTranslationItem ChatBlockText(const SChatBlock& block);

} // namespace ServerMessages
