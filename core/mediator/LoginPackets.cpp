/*
 * Builds the core's small account requests and reads the answers to them. A request is one tagged
 * record wrapped by SinglePacket. A reader checks the tag, then takes the fields strictly in wire
 * order, so the skips matter as much as the reads. ReadLoginAnswer reports its outcome in the kind
 * field, while the cashier and balance readers return a bool and write their output only on
 * success.
 */
#include "LoginPackets.h"

#include "CPacketLayerWrapper.h"
#include "CWireReader.h"
#include "CWireWriter.h"
#include "Tags.h"

#include <algorithm>

namespace LoginPackets {

namespace {
QByteArray SinglePacket(const char* group, const QByteArray& payload)
{
    CPacketLayerWrapper packet(group, 0, 0);
    packet.AddPacket(payload);
    return packet.ToByteArray();
}

// A length-prefixed text whose length may claim more than the record holds:
// only what is there is read.
QString ReadCountedText(CWireReader& reader, quint16 length)
{
    // With a claimed length of 100 and 20 bytes left this reads 20, so the reader does not fail
    // and the answer is not refused as truncated.
    return reader.ReadUtf8(std::min<int>(length, reader.Remaining()));
}

// Reads on from behind the tag and the sub-code. Those 8 bytes and the 187 read here make the 195
// of SuccessSize; the two 32-byte credentials bring it to 259. A changed width or skip shifts
// every field after it.
void ReadSuccess(CWireReader& reader, bool withCredentials, SLoginAnswer& answer)
{
    // All 24 slots are read even when some are empty, because the next field starts behind the
    // last slot. Zero slots are left out of the list.
    for (int i = 0; i < TableSlots; ++i) {
        const quint32 table = reader.ReadU32();
        if (table != 0)
            answer.tables.append(table);
    }
    reader.Skip(1);
    answer.playerStatus = reader.ReadU8();
    answer.nickname = reader.ReadUtf8(12);
    // Only the bit 0x02 counts: a byte of 0x03 means blocked, 0x01 does not.
    answer.chatBlocked = (reader.ReadU8() & 0x02) != 0;
    reader.Skip(45);
    answer.sex = reader.ReadU8();
    answer.cartoonAvatar = reader.ReadU16();
    answer.customAvatar = reader.ReadU32();
    answer.hiddenFromBuddyList = reader.ReadU8() != 0;
    reader.Skip(1);
    answer.playerRating = reader.ReadU8();
    reader.Skip(4);
    answer.vipLevel = reader.ReadU8();
    reader.Skip(16);
    if (withCredentials) {
        answer.hasCredentials = true;
        answer.username = reader.ReadUtf8(32);
        answer.passwordHash = reader.ReadUtf8(32);
    }
}
} // namespace

QByteArray BuildLoginRequest(const QString& prefixedName, const QString& passwordHash, bool alreadyLoggedIn)
{
    CWireWriter record;
    // The widths add up to LoginRecordSize: 4 for the tag, 32 for the name, 33 for the hash with
    // its zero byte, and two single bytes make 71.
    record.WriteTag("ULLG")
        .WriteLatin1Fixed(prefixedName.left(LoginNameSize), LoginNameSize)
        // The hash keeps its terminating zero byte.
        .WriteLatin1Fixed(passwordHash.left(LoginHashSize), LoginHashSize + 1)
        .WriteU8(alreadyLoggedIn ? 1 : 0)
        .WriteU8(0);
    return SinglePacket("LGIN", record.Data());
}

QByteArray BuildCashierRequest()
{
    return SinglePacket("CASH", CWireWriter().WriteTag("RQC2").Data());
}

QByteArray BuildDisconnectRequest()
{
    return SinglePacket("CONN", CWireWriter().WriteTag("RQSD").Data());
}

SLoginAnswer ReadLoginAnswer(const char* payload, int length)
{
    SLoginAnswer answer;
    CWireReader reader(payload, length);
    // Another tag leaves the kind at NotLoginAnswer, which tells the caller that the payload is
    // not meant for this reader.
    if (reader.ReadTag() != KvTag("LGNI") || !reader.IsOk())
        return answer;
    const QByteArray subCode = reader.ReadBytes(4);
    if (!reader.IsOk()) {
        answer.kind = SLoginAnswer::Truncated;
        return answer;
    }
    answer.subCode = QString::fromLatin1(subCode);

    // KvTagFromBytes needs four bytes, which the IsOk test above has made sure of.
    switch (KvTagFromBytes(subCode.constData())) {
    case KvTag("LGS2"):
    case KvTag("LGS3"):
        answer.kind = SLoginAnswer::Success;
        ReadSuccess(reader, subCode == "LGS3", answer);
        break;
    case KvTag("LGNF"):
        answer.kind = SLoginAnswer::Failure;
        answer.reason = QString::fromLatin1(reader.ReadBytes(4));
        // A CMSG failure that ends before its two length bytes is still a Failure, just without
        // server text. Without the test for 2 bytes the read would fail and turn it into
        // Truncated.
        if (reader.IsOk() && answer.reason == QLatin1String("CMSG") && reader.Remaining() >= 2) {
            answer.hasServerText = true;
            // The length is read as an argument, so its two bytes are already gone when
            // ReadCountedText asks how much remains.
            answer.serverText = ReadCountedText(reader, reader.ReadU16());
        }
        break;
    case KvTag("PWDC"):
        answer.kind = SLoginAnswer::PasswordChange;
        answer.question = ReadCountedText(reader, reader.ReadU16());
        break;
    default: answer.kind = SLoginAnswer::OtherSubCode; break;
    }
    // A record that ran short may have filled some fields. The answer is reset so that none of
    // them can be used, and only the sub-code is kept.
    if (!reader.IsOk()) {
        const QString subCodeText = answer.subCode;
        answer = SLoginAnswer();
        answer.kind = SLoginAnswer::Truncated;
        answer.subCode = subCodeText;
    }
    return answer;
}

bool ReadCashierInformation(const char* payload, int length, SCashierInformation* pInfo)
{
    // The exact size matches the reads below: 4 + 12 + 1 + 4 + 4 + 5 + 4 + 4 = 38.
    if (length != CashierInformationSize)
        return false;
    CWireReader reader(payload, length);
    if (reader.ReadTag() != KvTag("CIN2"))
        return false;
    reader.Skip(12);
    SCashierInformation info;
    info.currency = char(reader.ReadU8());
    info.realMoney = reader.ReadU32();
    info.playMoney = reader.ReadU32();
    reader.Skip(5);
    info.pointsRM = reader.ReadU32();
    info.pointsPM = reader.ReadU32();
    if (!reader.IsOk())
        return false;
    *pInfo = info;
    return true;
}

bool ReadBalanceReport(const QByteArray& payload, quint32* pBalance)
{
    // Nine bytes are the tag, one skipped byte and the four of the balance. The output is written
    // only after the last check, so a refusal leaves the caller's value alone.
    if (payload.size() != BalanceReportSize)
        return false;
    CWireReader reader(payload);
    if (reader.ReadTag() != KvTag("ABAL"))
        return false;
    reader.Skip(1);
    const quint32 balance = reader.ReadU32();
    if (!reader.IsOk())
        return false;
    *pBalance = balance;
    return true;
}

} // namespace LoginPackets
