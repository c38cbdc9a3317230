/*
 * Converts an event's two four-byte tags between characters, text and 32-bit values. The
 * constructor and the setters all store through CopyTag, so a tag is zero-padded, cut at four
 * bytes and, when full, has no terminator.
 */
#include "CEvent.h"

#include "Tags.h"

#include <cstring>

namespace {
void CopyTag(char (&dst)[4], const char* src)
{
    std::memset(dst, 0, sizeof dst);
    // A null source leaves the tag all zero.
    if (src)
        std::memcpy(dst, src, qstrnlen(src, 4));
}

void CopyTag(char (&dst)[4], const QString& src)
{
    // Latin-1 gives one byte per QChar, so four characters fill the tag exactly.
    const QByteArray latin1 = src.toLatin1();
    std::memset(dst, 0, sizeof dst);
    std::memcpy(dst, latin1.constData(), size_t(qMin(latin1.size(), 4)));
}

QString TagText(const char (&tag)[4])
{
    // The length is bounded at four because a full tag has no zero byte to end on.
    return QString::fromLatin1(tag, int(qstrnlen(tag, 4)));
}
} // namespace

CEvent::CEvent(const char* group, const char* request, quint8 module, quint32 target, const QByteArray& payload,
               QObject* pObject)
    : moduleID(module), targetID(target), data(payload), object(pObject)
{
    CopyTag(tag1, group);
    CopyTag(tag2, request);
}

quint32 CEvent::Tag1() const
{
    return KvTagFromBytes(tag1);
}
quint32 CEvent::Tag2() const
{
    return KvTagFromBytes(tag2);
}
QString CEvent::Tag1Text() const
{
    return TagText(tag1);
}
QString CEvent::Tag2Text() const
{
    return TagText(tag2);
}
void CEvent::SetTag1(const char* tag)
{
    CopyTag(tag1, tag);
}
void CEvent::SetTag2(const char* tag)
{
    CopyTag(tag2, tag);
}
void CEvent::SetTag1(const QString& tag)
{
    CopyTag(tag1, tag);
}
void CEvent::SetTag2(const QString& tag)
{
    CopyTag(tag2, tag);
}

void CEvent::RegisterMetaType()
{
    qRegisterMetaType<CEvent>("CEvent");
}
