#pragma once

#include <QByteArray>
#include <QString>

// The web-session request and answer records. A page that needs the player's
// web session is asked for by link id ("RWID", answered by "WSID") or by the
// link itself ("RWI2", answered by "WSI2"). Every received field is read
// through CWireReader; a record that ends early or runs on is refused whole.
namespace WebSessionPackets {

constexpr int SessionSize = 32; // characters of a session id that are used

// "LGIN" with "RWID" and the id.
QByteArray BuildRequestById(quint32 linkId);
// "LGIN" with "RWI2", the link's length and its Latin-1 bytes; empty when the
// link does not fit into one packet.
QByteArray BuildRequestByLink(const QString& link);
// The bytes a link travels as, which its answer echoes.
QByteArray LinkOnWire(const QString& link);

struct SAnswer
{
    quint32 linkId = 0;    // "WSID"
    QByteArray wireLink;   // "WSI2": the echoed link up to its first zero byte
    QString session;       // at most SessionSize characters
};

// "WSID": tag, u32 id, session text to the end. False for another tag or a
// record shorter than tag and id.
bool ReadAnswerById(const char* data, int length, SAnswer* pAnswer);
// "WSI2": tag, u16 N, N bytes of link, session text to the end. False for
// another tag or a record whose N runs past its end.
bool ReadAnswerByLink(const QByteArray& data, SAnswer* pAnswer);

} // namespace WebSessionPackets
