#pragma once

#include "orvelle_global.h"

#include <QByteArray>
#include <QString>

// The web-session request and answer records, for the core and the lobby
// alike. A page that needs the player's web session is asked for by link id
// ("RWID", answered by "WSID") or by the link itself ("RWI2", answered by
// "WSI2"). Every received field is read through CWireReader; a record that
// ends early is refused whole.
namespace WebSessionPackets {

constexpr int SessionSize = 32; // characters of a session id that are used

// How the session text of an answer is read: the core's answers carry UTF-8,
// the lobby's Latin-1.
enum class ETextEncoding { Utf8, Latin1 };

// "LGIN" with "RWID" and the id.
ORVELLE_EXPORT QByteArray BuildRequestById(quint32 linkId);
// The "RWI2" record alone: tag, the link's length and its Latin-1 bytes;
// empty when the link is empty or too long for the length field.
ORVELLE_EXPORT QByteArray BuildRequestPayloadByLink(const QString& link);
// That record as the only sub-packet of an "LGIN" packet; empty when the link
// does not fit into one packet.
ORVELLE_EXPORT QByteArray BuildRequestByLink(const QString& link);
// The bytes a link travels as, which its answer echoes.
ORVELLE_EXPORT QByteArray LinkOnWire(const QString& link);

struct SAnswer
{
    quint32 linkId = 0;  // "WSID"
    QByteArray wireLink; // "WSI2": the echoed link up to its first zero byte
    QString session;     // at most SessionSize characters
};

// "WSID": tag, u32 id, session text to the end. False for another tag or a
// record shorter than tag and id.
ORVELLE_EXPORT bool ReadAnswerById(const char* data, int length, SAnswer* pAnswer);
// "WSI2": tag, u16 N, N bytes of link, session text to the end. False for
// another tag or a record whose N runs past its end.
ORVELLE_EXPORT bool ReadAnswerByLink(const QByteArray& data, SAnswer* pAnswer,
                                     ETextEncoding encoding = ETextEncoding::Utf8);

} // namespace WebSessionPackets
