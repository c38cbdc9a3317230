#pragma once

#include "orvelle_global.h"

#include <QByteArray>
#include <QString>

// One packet of the server protocol: an 11-byte header (group tag, module id,
// target id, total size) followed by length-prefixed sub-packets, each payload
// beginning with its 4-character tag. Builds packets and walks received ones;
// knows nothing of frames, ciphers or the meaning of tags.
//
// Received packets are outside input: the walk checks the header's size field
// against the data and every sub-packet's length against the packet, and ends
// with HasError() set instead of reading outside the buffer.
class ORVELLE_EXPORT CPacketLayerWrapper
{
public:
    static constexpr int HeaderSize = 11;
    // Length and cursor are signed 16-bit on the wire side of the design.
    static constexpr int MaxPacketSize = 32767;
    // A sub-packet holds at least its length field and its payload tag.
    static constexpr int MinSubPacketSize = 6;

    CPacketLayerWrapper();
    CPacketLayerWrapper(const char* group, unsigned char moduleID, unsigned int targetID);
    CPacketLayerWrapper(const QString& group, unsigned char moduleID, unsigned int targetID);
    // Takes a copy of a received packet of `size` bytes.
    CPacketLayerWrapper(const char* packet, int size);
    explicit CPacketLayerWrapper(const QByteArray& packet);
    ~CPacketLayerWrapper();

    CPacketLayerWrapper(const CPacketLayerWrapper&) = delete;
    CPacketLayerWrapper& operator=(const CPacketLayerWrapper&) = delete;

    // Replaces the packet with a copy of a received one.
    void SetPacket(const char* packet, int size);
    void SetPacket(const QByteArray& packet);

    // Appends one sub-packet. False, with nothing changed, without a buffer,
    // for a payload shorter than its 4-byte tag, or when the packet would grow
    // past MaxPacketSize.
    bool AddPacket(const char* payload, unsigned short payloadLength);
    bool AddPacket(const QByteArray& payload);

    // Moves to the next sub-packet; false at the end of the walk or when the
    // packet turns out malformed (then HasError() is true).
    bool GetNext();

    unsigned short GetPayloadLength() const;
    QString GetGroup() const;
    unsigned int GetTargetID() const;
    unsigned char GetModuleID() const;
    QString GetPayloadTag() const;
    char* GetPacket();
    const char* GetPacket() const;
    char* GetPayload();
    // The current sub-packet's payload (tag included) as a copy.
    QByteArray GetPayloadData() const;
    unsigned short GetPacketSize() const;
    // The whole packet as a copy (the size field's worth of bytes).
    QByteArray ToByteArray() const;

    bool HasBuffer() const { return m_bHasBuffer; }
    // True once a walk found the packet malformed.
    bool HasError() const { return m_bError; }

private:
    void Clear();
    void SetBuilding(const QByteArray& groupLatin1, unsigned char moduleID, unsigned int targetID);
    bool CursorInside() const { return m_iCursor < m_iLength; }
    // Fails the walk with one log line.
    bool Fail(const char* reason);

    QByteArray m_baBuffer;
    int m_iLength = 0;
    int m_iCursor = 0;
    bool m_bHasBuffer = false;
    bool m_bError = false;
};
