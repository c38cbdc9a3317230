/*
 * Reads the server's message records and builds the texts shown for them. A reader compares the
 * tag first and returns false without a log line if it differs; then it takes the fields in wire
 * order and lets Complete refuse and log a record of the wrong length. The output is written only
 * after that, so a failed read leaves the caller's object as it was. The text builders work from
 * the finished structs and nest translated parts as placeholders in a fixed frame.
 */
#include "ServerMessages.h"

#include "CWireReader.h"
#include "CWireWriter.h"
#include "GlobalDefines.h"
#include "GlobalsMoney.h"
#include "Tags.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcCore)

namespace ServerMessages {

namespace {
// A record of the right tag is taken only when every field was there and
// nothing follows.
bool Complete(const CWireReader& reader, const char* tag)
{
    if (reader.IsOk() && reader.AtEnd())
        return true;
    qCWarning(lcCore) << "dropping a" << tag << "record of" << reader.Size()
                      << (reader.IsOk() ? "bytes: longer than its fields" : "bytes: shorter than its fields");
    return false;
}

// Makes a frame or literal that is not looked up as a translation key; the translated parts are
// put into its placeholders afterwards.
CTranslationItem Fixed(const char* text)
{
    CTranslationItem item;
    item.SetText(QLatin1String(text));
    return item;
}

// The part naming what was won; false when nothing but a seat (or nothing)
// was won.
bool SetWonPart(const STournamentPrize& prize, CTranslationItem* pPart)
{
    // Only play money has wording of its own; any other money type is worded as real money.
    const bool play = prize.moneyType == GlobalDefines::MONEYTYPE_PLAY;
    // The cases with a voucher come first. If money alone were tested earlier, a prize of both
    // would be worded without its voucher.
    if (prize.moneyWon != 0 && prize.hasVoucher && play)
        pPart->SetTranslationKey(QStringLiteral("YOU_WON_PLAYMONEY_AND_VOUCHER"), QStringLiteral("CORE"));
    else if (prize.moneyWon != 0 && prize.hasVoucher)
        pPart->SetTranslationKey(QStringLiteral("YOU_WON_REALMONEY_AND_VOUCHER"), QStringLiteral("CORE"));
    else if (prize.moneyWon != 0 && play)
        pPart->SetTranslationKey(QStringLiteral("YOU_WON_PLAYMONEY"), QStringLiteral("CORE"));
    else if (prize.moneyWon != 0)
        pPart->SetTranslationKey(QStringLiteral("YOU_WON_REALMONEY"), QStringLiteral("CORE"));
    else if (prize.hasVoucher)
        pPart->SetTranslationKey(QStringLiteral("YOU_WON_VOUCHER"), QStringLiteral("CORE"));
    else
        return false;
    return true;
}
} // namespace

bool ReadPlayerBlock(const char* data, int length, SPlayerBlock* pBlock)
{
    CWireReader reader(data, length);
    if (reader.ReadTag() != KvTag("PBLK"))
        return false;
    // The length may claim more than the record holds. The read then fails and Complete refuses
    // the record, where ReadCountedText in LoginPackets would take what is there.
    const quint16 n = reader.ReadU16();
    const QString reason = reader.ReadUtf8(n);
    if (!Complete(reader, "PBLK"))
        return false;
    pBlock->reason = reason;
    return true;
}

bool ReadClientMessage(const char* data, int length, SClientMessage* pMessage)
{
    CWireReader reader(data, length);
    if (reader.ReadTag() != KvTag("CMSG"))
        return false;
    SClientMessage message;
    // The signed cast matters to IsAdvertisement: a wire byte of 0x80 becomes -128 and 0x81
    // becomes -127.
    message.messageClass = qint8(reader.ReadU8());
    message.displayType = reader.ReadU8();
    reader.Skip(5);
    message.tableId = reader.ReadU32();
    const quint8 n = reader.ReadU8();
    // The bytes are kept beside the decoded text because TableMessage sends them on untouched. The
    // fixed fields take 16 bytes, so a record with 10 text bytes must be exactly 26 long.
    message.rawText = reader.ReadBytes(n);
    if (!Complete(reader, "CMSG"))
        return false;
    // Decoded from the kept bytes with a second reader, and only once the record has proved
    // complete.
    message.text = CWireReader(message.rawText).ReadUtf8(message.rawText.size());
    *pMessage = message;
    return true;
}

bool IsAdvertisement(qint8 messageClass)
{
    return messageClass == -128 || messageClass == -127;
}

SDisplay DisplayOf(quint8 displayType)
{
    // The values fill SDisplay by position, so changing the order of its fields would change what
    // these rows mean. Types outside 1 to 6 get the defaults of SDisplay.
    switch (displayType) {
    case 1: return {false, false, true};
    case 2: return {false, true, true};
    case 3: return {true, false, false};
    case 4: return {true, true, false};
    case 5: return {true, false, true};
    case 6: return {true, true, true};
    default: return {};
    }
}

// This is not the record as received: the table id moves to the front and the five skipped bytes
// are gone, so 10 text bytes give 21 in all. The text length fits its single byte because it was
// read from one, at most 255.
QByteArray TableMessage(const SClientMessage& message)
{
    return CWireWriter()
        .WriteTag("CMSG")
        .WriteU32(message.tableId)
        .WriteU8(quint8(message.messageClass))
        .WriteU8(message.displayType)
        .WriteU8(quint8(message.rawText.size()))
        .WriteBytes(message.rawText)
        .Data();
}

bool ReadTournamentCancelled(const QByteArray& data, STournamentCancelled* pCancelled)
{
    CWireReader reader(data);
    if (reader.ReadTag() != KvTag("TCAN"))
        return false;
    STournamentCancelled cancelled;
    // The fields make a fixed record of 13 bytes with the tag. The amount is read for every refund
    // kind, though only the points and money texts use it.
    cancelled.tournamentId = reader.ReadU32();
    cancelled.refundKind = reader.ReadU8();
    cancelled.amount = reader.ReadU32();
    if (!Complete(reader, "TCAN"))
        return false;
    *pCancelled = cancelled;
    return true;
}

CTranslationItem TournamentCancelledText(const STournamentCancelled& cancelled)
{
    CTranslationItem cancelPart;
    cancelPart.SetTranslationKey(QStringLiteral("TOURN_CANCELLED"), QStringLiteral("CORE"));
    cancelPart.SetPlaceholder(QStringLiteral("#tournID#"), QString::number(cancelled.tournamentId));

    CTranslationItem refundPart;
    switch (cancelled.refundKind) {
    // Without a refund the cancellation stands alone. The common frame further down would leave
    // two empty lines behind it.
    case 0: {
        CTranslationItem text = Fixed("#cmsg#");
        text.SetPlaceholder(QStringLiteral("#cmsg#"), cancelPart);
        return text;
    }
    case 1: refundPart.SetTranslationKey(QStringLiteral("TOURN_CANCELLED_VOUCHER"), QStringLiteral("CORE")); break;
    case 2:
        refundPart.SetTranslationKey(QStringLiteral("TOURN_CANCELLED_POINTS"), QStringLiteral("CORE"));
        refundPart.SetPlaceholder(QStringLiteral("#points#"), QString::number(cancelled.amount));
        break;
    case 3:
    case 4:
    case 5: {
        // The order is tied to the case labels, since the index is the refund kind minus 3: kind 3
        // takes dollars, 4 play money and 5 euros. A new kind needs its entry at the matching
        // place.
        static const char MoneyTypes[] = {GlobalDefines::MONEYTYPE_DOLLAR, GlobalDefines::MONEYTYPE_PLAY,
                                          GlobalDefines::MONEYTYPE_EURO};
        refundPart.SetTranslationKey(QStringLiteral("TOURN_CANCELLED_MONEY"), QStringLiteral("CORE"));
        refundPart.SetPlaceholder(QStringLiteral("#money#"),
                                  Globals::MoneyToString(MoneyTypes[cancelled.refundKind - 3], cancelled.amount, true));
        break;
    }
    // An unknown kind leaves the refund part empty, and the player still learns of the
    // cancellation.
    default: break;
    }
    CTranslationItem text = Fixed("#cmsg#\n\n#rmsg#");
    text.SetPlaceholder(QStringLiteral("#cmsg#"), cancelPart);
    text.SetPlaceholder(QStringLiteral("#rmsg#"), refundPart);
    return text;
}

bool ReadTournamentPrize(const char* data, int length, STournamentPrize* pPrize)
{
    CWireReader reader(data, length);
    if (reader.ReadTag() != KvTag("TPRZ"))
        return false;
    STournamentPrize prize;
    reader.Skip(4);
    prize.place = reader.ReadU32();
    prize.moneyWon = reader.ReadU32();
    prize.moneyType = char(reader.ReadU8());
    prize.seatTournamentId = reader.ReadU32();
    // The length byte is also the only sign of a voucher: zero means none. The fields before the
    // voucher text take 22 bytes with the tag, so a voucher of 8 bytes makes a record of 30.
    const quint8 v = reader.ReadU8();
    prize.hasVoucher = v != 0;
    prize.voucher = reader.ReadUtf8(v);
    if (!Complete(reader, "TPRZ"))
        return false;
    *pPrize = prize;
    return true;
}

// Joins up to three parts: the finishing place, what was won and a tournament seat. A part that
// does not apply stays an empty item, and its placeholder is filled with nothing.
CTranslationItem TournamentPrizeText(const STournamentPrize& prize)
{
    CTranslationItem finish;
    if (prize.place == 1) {
        finish.SetTranslationKey(QStringLiteral("YOU_WON_TOURNAMENT"), QStringLiteral("CORE"));
    } else {
        finish.SetTranslationKey(QStringLiteral("YOU_FINISH_PLACE"), QStringLiteral("CORE"));
        finish.SetPlaceholder(QStringLiteral("#place#"), QString::number(prize.place));
    }
    // With no money, voucher or seat there is nothing to congratulate on, so only the finishing
    // place is shown.
    if (prize.moneyWon == 0 && !prize.hasVoucher && prize.seatTournamentId == 0) {
        CTranslationItem text = Fixed("#fp#");
        text.SetPlaceholder(QStringLiteral("#fp#"), finish);
        return text;
    }

    CTranslationItem wonPart;
    // When this is false, wonPart has no key and needs no values. That happens here only for a
    // prize that is just a seat.
    if (SetWonPart(prize, &wonPart)) {
        wonPart.SetPlaceholder(QStringLiteral("#money#"), Globals::MoneyToString(prize.moneyType, prize.moneyWon, true));
        // The voucher is text from the server, so it goes in as outside text; the amount is
        // formatted by the client itself.
        wonPart.SetOutsidePlaceholder(QStringLiteral("#voucher#"), prize.voucher);
    }
    CTranslationItem seatPart;
    // A voucher leaves no room for a seat.
    if (!prize.hasVoucher && prize.seatTournamentId != 0) {
        // The seat has one wording for use after a money prize and one for standing alone. The
        // voucher test above has already ruled out a voucher here.
        if (prize.moneyWon != 0)
            seatPart.SetTranslationKey(QStringLiteral("PLST_WINMONEYANDSEAT"), QStringLiteral("CORE"));
        else
            seatPart.SetTranslationKey(QStringLiteral("PLST_WINONLYSEAT"), QStringLiteral("CORE"));
        seatPart.SetPlaceholder(QStringLiteral("#tournID#"), QString::number(prize.seatTournamentId));
    }

    // Every part is trimmed when it is built, so the space between a won
    // part and a seat part is put in here.
    const bool both = !wonPart.GetTranslatedText().isEmpty() && !seatPart.GetTranslatedText().isEmpty();
    // Money with a seat gives two filled parts and takes the frame with the space. Money alone or
    // a seat alone takes the other one, so no stray space is left at either end of the line.
    CTranslationItem text = Fixed(both ? "#cg#\n#fp#\n#won# #seat#" : "#cg#\n#fp#\n#won##seat#");
    text.SetPlaceholder(QStringLiteral("#cg#"), QStringLiteral("CONGRATULATIONS"), QStringLiteral("CORE"));
    text.SetPlaceholder(QStringLiteral("#fp#"), finish);
    text.SetPlaceholder(QStringLiteral("#won#"), wonPart);
    text.SetPlaceholder(QStringLiteral("#seat#"), seatPart);
    return text;
}

bool ReadRatingChange(const QByteArray& data, quint8* pRating)
{
    CWireReader reader(data);
    if (reader.ReadTag() != KvTag("RATC"))
        return false;
    // The record is exactly five bytes, the tag and the rating. The value is passed on without a
    // range check.
    const quint8 rating = reader.ReadU8();
    if (!Complete(reader, "RATC"))
        return false;
    *pRating = rating;
    return true;
}

bool ReadChatBlock(const QByteArray& data, SChatBlock* pBlock)
{
    CWireReader reader(data);
    if (reader.ReadTag() != KvTag("CBLK"))
        return false;
    SChatBlock block;
    // Any value but zero means blocked.
    block.blocked = reader.ReadU8() != 0;
    const quint8 r = reader.ReadU8();
    // The reason is not cut at a zero byte: all R bytes are its text.
    const QByteArray reason = reader.ReadBytes(r);
    if (!Complete(reader, "CBLK"))
        return false;
    block.reason = QString::fromLatin1(reason);
    *pBlock = block;
    return true;
}

CTranslationItem ChatBlockText(const SChatBlock& block)
{
    // When chat is allowed again the reason is left out, even if the record carried one.
    if (!block.blocked) {
        CTranslationItem text = Fixed("#msg#");
        text.SetPlaceholder(QStringLiteral("#msg#"), QStringLiteral("ALLOWCHAT"), QStringLiteral("CORE"));
        return text;
    }
    // Line breaks rather than markup: the message box shows plain text, and
    // the server's reason must stay literal.
    CTranslationItem text = Fixed("#msg#\n\n#reason#: #reasonstr#");
    text.SetPlaceholder(QStringLiteral("#msg#"), QStringLiteral("BLOCKCHAT"), QStringLiteral("CORE"));
    text.SetPlaceholder(QStringLiteral("#reason#"), QStringLiteral("REASON"), QStringLiteral("CORE"));
    // An empty reason is replaced by a translated word, so the line never ends after the colon. A
    // given one is the server's own text and goes in as outside text.
    if (block.reason.isEmpty())
        text.SetPlaceholder(QStringLiteral("#reasonstr#"), QStringLiteral("UNKNOWN"), QStringLiteral("CORE"));
    else
        text.SetOutsidePlaceholder(QStringLiteral("#reasonstr#"), block.reason);
    return text;
}

} // namespace ServerMessages
