/*
 * Reads the leading tags of a packet to tell whether it opens or closes a list, answering 0 when
 * it cannot.
 */
#include "ListFraming.h"

#include "CWireReader.h"
#include "Tags.h"

#include <QByteArray>

#include <algorithm>

namespace ListFraming {

quint32 PayloadTag(const QByteArray& payload)
{
    CWireReader reader(payload);
    const quint32 tag = reader.ReadTag();
    return reader.IsOk() ? tag : 0;
}

quint32 FrameOf(const QByteArray& payload, std::initializer_list<quint32> recordTags)
{
    CWireReader reader(payload);
    const quint32 frame = reader.ReadTag();
    const quint32 record = reader.ReadTag();
    // Checked after both reads, so a frame tag without a record tag behind it gives 0.
    if (!reader.IsOk() || (frame != KvTag("LDEL") && frame != KvTag("LEND")))
        return 0;
    if (std::find(recordTags.begin(), recordTags.end(), record) == recordTags.end())
        return 0;
    return frame;
}

} // namespace ListFraming
