#pragma once

#include <QtGlobal>

#include <initializer_list>

class QByteArray;

// The frame of a list stream: "LDEL" opens a list of one record kind,
// "LEND" closes it. Both the widget lists and the QML lists read it here.
namespace ListFraming {

// The packet's first tag, or 0 for a packet too short to hold one.
quint32 PayloadTag(const QByteArray& payload);
// "LDEL" or "LEND" when the packet frames a list of one of the record
// kinds, else 0.
quint32 FrameOf(const QByteArray& payload, std::initializer_list<quint32> recordTags);

} // namespace ListFraming
