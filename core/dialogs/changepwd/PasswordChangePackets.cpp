#include "PasswordChangePackets.h"

#include "CPacketLayerWrapper.h"
#include "CSSLFunctions.h"
#include "CWireReader.h"
#include "CWireWriter.h"

namespace PasswordChangePackets {

namespace {
// A sub-packet carries its payload behind a 16-bit length.
constexpr int SubPacketLengthSize = 2;
} // namespace

int MaxAnswerBytes()
{
    // The client sends every packet in one frame and never compresses.
    return CSSLFunctions::MaxR4Payload - CPacketLayerWrapper::HeaderSize - SubPacketLengthSize - RecordHeaderSize;
}

bool IsLatin1(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() > 0xff)
            return false;
    }
    return true;
}

QByteArray BuildRequest(const QString& username, const QString& currentHash, const QString& newHash,
                        const QString& answer)
{
    const QByteArray answerBytes = answer.toLatin1();
    CWireWriter record;
    record.WriteTag("PWLG")
        .WriteLatin1Fixed(username, NameSize)
        .WriteLatin1Fixed(currentHash, HashSize)
        .WriteLatin1Fixed(newHash, HashSize)
        .WriteU16(quint16(answerBytes.size()))
        .WriteBytes(answerBytes);
    CPacketLayerWrapper packet("LGIN", 0, 0);
    if (!packet.AddPacket(record.Data()))
        return QByteArray();
    return packet.ToByteArray();
}

ERefusal ReadRefusal(const QByteArray& payload)
{
    CWireReader reader(payload);
    reader.Skip(4);
    const QByteArray code = reader.ReadBytes(4);
    // A record that ends before its code names no reason.
    if (!reader.IsOk())
        return ERefusal::Other;
    return code == "QBAD" ? ERefusal::WrongAnswer : ERefusal::Other;
}

} // namespace PasswordChangePackets
