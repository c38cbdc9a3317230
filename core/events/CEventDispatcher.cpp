#include "CEventDispatcher.h"

#include "CPluginInterface.h"
#include "CWireReader.h"
#include "LogCategories.h"
#include "Tags.h"

#include <cstring>

namespace {
// The events the core keeps for itself: a group (0: any) with a payload tag
// (0: any). The rows only ever lead to the core, so their order is free.
struct SCoreRow
{
    quint32 group;
    quint32 tag;
};

constexpr SCoreRow s_coreRows[] = {
    {KvTag("P2ME"), 0}, // the plug-ins' requests to the core
    {0, KvTag("LGNI")}, // login answer
    {0, KvTag("CINA")}, // cashier information
    {0, KvTag("CIN2")},
    {0, KvTag("WSID")}, // web session answers
    {0, KvTag("WSI2")},
    {0, KvTag("PBLK")},             // player block message
    {KvTag("GLOB"), KvTag("CMSG")}, // client message
    {KvTag("GLOB"), KvTag("RATC")}, // rating change
    {0, KvTag("CBLK")},             // chat block message
    {KvTag("CASH"), KvTag("ABAL")}, // account balance
    {0, KvTag("TPRZ")},             // tournament prize
    {0, KvTag("TCAN")},             // tournament cancelled
    {0, KvTag("PWCO")},             // password change answers
    {0, KvTag("PWCF")},
    {0, KvTag("PRCH")}, // process blacklist
};

// Characters of a tag read as text: up to its first zero byte, at most four.
int TagLength(quint32 tag)
{
    for (int i = 0; i < 4; ++i) {
        if (((tag >> (8 * i)) & 0xFFu) == 0)
            return i;
    }
    return 4;
}

// The first four characters of a text as a tag; false when there are fewer,
// or when one is zero or not Latin-1 (no event tag could ever read as it).
bool TagFromText(const QString& text, quint32* pTag)
{
    if (text.size() < 4)
        return false;
    quint32 value = 0;
    for (int i = 0; i < 4; ++i) {
        const ushort c = text.at(i).unicode();
        if (c == 0 || c > 0xFF)
            return false;
        value |= quint32(c) << (8 * i);
    }
    *pTag = value;
    return true;
}

QString TagText(quint32 tag)
{
    char bytes[4];
    std::memcpy(bytes, &tag, sizeof bytes);
    return QString::fromLatin1(bytes, TagLength(tag));
}

quint64 MakeKey(quint32 group, quint32 tag)
{
    return quint64(group) | (quint64(tag) << 32);
}
quint32 KeyGroup(quint64 key)
{
    return quint32(key & 0xFFFFFFFFu);
}
quint32 KeyTag(quint64 key)
{
    return quint32(key >> 32);
}

bool ParseKey(const QString& text, quint64* pKey)
{
    quint32 group = 0;
    quint32 tag = 0;
    if (!TagFromText(text.left(4), &group))
        return false;
    if (text.size() > 4 && (text.size() != 8 || !TagFromText(text.mid(4), &tag)))
        return false;
    *pKey = MakeKey(group, tag);
    return true;
}
} // namespace

CEventDispatcher::CEventDispatcher(QObject* parent) : QObject(parent) {}

void CEventDispatcher::slot_SocketHasData(QByteArray data)
{
    m_packetLayer.SetPacket(data);
    CWireReader header(data);
    const quint32 group = header.ReadTag();
    const quint8 moduleID = header.ReadU8();
    const quint32 targetID = header.ReadU32();

    // The whole packet is split before anything of it is delivered, so a
    // packet that turns out malformed half-way is dropped whole; the packet
    // layer has logged why.
    QList<CEvent> events;
    while (m_packetLayer.GetNext()) {
        CEvent e;
        std::memcpy(e.tag1, &group, sizeof e.tag1);
        e.moduleID = moduleID;
        e.targetID = targetID;
        e.data = m_packetLayer.GetPayloadData();
        const quint32 tag = CWireReader(e.data).ReadTag();
        std::memcpy(e.tag2, &tag, sizeof e.tag2);
        e.origin = EEventOrigin::Server;
        events.append(e);
    }
    if (m_packetLayer.HasError() || !header.IsOk())
        return;
    for (const CEvent& e : qAsConst(events))
        slot_AddEvent(e);
}

void CEventDispatcher::slot_AddEvent(CEvent e)
{
    if (RefuseServerRequest(e))
        return;
    if (!CheckForLocalEvent(e))
        SendEvent(e);
}

bool CEventDispatcher::RefuseServerRequest(const CEvent& e) const
{
    if (!e.IsFromServer())
        return false;
    const quint32 group = e.Tag1();
    // "M2PE" is the core speaking to the plug-ins: the server may not pose
    // as the core any more than as a plug-in.
    if (group != KvTag("P2ME") && group != KvTag("M2PE") && !(group == KvTag("SERV") && e.Tag2() == KvTag("SEND")))
        return false;
    qCWarning(lcEvent) << "dropping a server packet" << e.Tag1Text() + QLatin1Char('/') + e.Tag2Text() << "of module"
                       << e.moduleID << ": only the client itself makes such events";
    return true;
}

bool CEventDispatcher::CheckForLocalEvent(const CEvent& e)
{
    if (e.moduleID != 0)
        return false;
    const quint32 group = e.Tag1();
    const quint32 tag = e.Tag2();
    if (group == KvTag("SERV")) {
        if (tag != KvTag("SEND"))
            return false;
        emit signal_SendPacket(e.data);
        return true;
    }
    for (const SCoreRow& row : s_coreRows) {
        if ((row.group == 0 || row.group == group) && (row.tag == 0 || row.tag == tag)) {
            emit signal_ManInTheMiddleEvent(e);
            return true;
        }
    }
    return false;
}

bool CEventDispatcher::SendEvent(const CEvent& e)
{
    const quint32 group = e.Tag1();
    quint32 tag = e.Tag2();
    const int tagLength = TagLength(tag);
    if (TagLength(group) < 4 || (tagLength > 0 && tagLength < 4))
        return false;
    if (tagLength == 0)
        tag = 0;

    if (e.moduleID != 0) {
        // A copy: delivery may run a plug-in's code that changes the list.
        const QList<CPluginInterface*> plugins = m_listPlugins;
        for (CPluginInterface* pPlugin : plugins) {
            if (pPlugin->GetModuleID() == e.moduleID)
                pPlugin->emit_ReceiveEvent(e);
        }
        return true;
    }
    // Both lists as they are now; with an empty payload tag they are one.
    const QList<CPluginInterface*> groupList = m_hashRegisteredEvents.value(MakeKey(group, 0));
    const QList<CPluginInterface*> tagList =
        tag != 0 ? m_hashRegisteredEvents.value(MakeKey(group, tag)) : QList<CPluginInterface*>();
    Deliver(groupList, e);
    Deliver(tagList, e);
    // A designer page belongs to whoever shows it; with nobody listed it
    // would belong to no one. deleteLater() may be called from this thread.
    if (groupList.isEmpty() && tagList.isEmpty() && group == KvTag("DESI") && tag == KvTag("ADDW")) {
        if (QObject* pPage = e.object.data()) {
            if (!pPage->parent())
                pPage->deleteLater();
        }
    }
    return true;
}

void CEventDispatcher::Deliver(const QList<CPluginInterface*>& plugins, const CEvent& e) const
{
    for (CPluginInterface* pPlugin : plugins)
        pPlugin->emit_ReceiveEvent(e);
}

void CEventDispatcher::slot_RegisterForEvent(CPluginInterface* pluginIF, QString tag1, QString tag2)
{
    quint32 group = 0;
    quint32 tag = 0;
    if (!pluginIF || !TagFromText(tag1.left(4), &group))
        return;
    if (!tag2.isEmpty() && !TagFromText(tag2.left(4), &tag))
        return;

    UnRegister(pluginIF, false, group, tag);
    // A whole-group registration already covers the single event.
    if (tag != 0 && m_hashRegisteredEvents.value(MakeKey(group, 0)).contains(pluginIF))
        return;
    QList<CPluginInterface*>& list = m_hashRegisteredEvents[MakeKey(group, tag)];
    list.removeAll(pluginIF);
    list.append(pluginIF);
}

void CEventDispatcher::UnRegisterForEvent(CPluginInterface* pluginIF, const QString& tag1, const QString& tag2)
{
    if (!pluginIF)
        return;
    if (tag1.isEmpty()) {
        UnRegister(pluginIF, true, 0, 0);
        return;
    }
    quint32 group = 0;
    quint32 tag = 0;
    // Texts that no key can begin or end with match nothing.
    if (!TagFromText(tag1.left(4), &group))
        return;
    if (!tag2.isEmpty() && !TagFromText(tag2.left(4), &tag))
        return;
    UnRegister(pluginIF, false, group, tag);
}

void CEventDispatcher::UnRegister(CPluginInterface* pluginIF, bool allGroups, quint32 group, quint32 tag)
{
    for (auto it = m_hashRegisteredEvents.begin(); it != m_hashRegisteredEvents.end();) {
        const quint32 keyGroup = KeyGroup(it.key());
        // The last four characters of a group key are the group itself.
        const quint32 keyLastFour = KeyTag(it.key()) != 0 ? KeyTag(it.key()) : keyGroup;
        const bool matches = allGroups || (keyGroup == group && (tag == 0 || keyLastFour == tag));
        if (matches) {
            it.value().removeAll(pluginIF);
            if (it.value().isEmpty()) {
                it = m_hashRegisteredEvents.erase(it);
                continue;
            }
        }
        ++it;
    }
}

void CEventDispatcher::slot_UnRegisterForEvent(CPluginInterface* pluginIF, QString tag1, QString tag2)
{
    UnRegisterForEvent(pluginIF, tag1, tag2);
}

void CEventDispatcher::RegisterPlugin(CPluginInterface* pluginIF)
{
    if (pluginIF)
        m_listPlugins.append(pluginIF);
}

void CEventDispatcher::UnRegisterPlugin(CPluginInterface* pluginIF)
{
    m_listPlugins.removeOne(pluginIF);
}

void CEventDispatcher::slot_RegisterPlugin(CPluginInterface* pluginIF)
{
    RegisterPlugin(pluginIF);
}

void CEventDispatcher::slot_UnRegisterPlugin(CPluginInterface* pluginIF)
{
    UnRegisterPlugin(pluginIF);
}

QStringList CEventDispatcher::RegisteredKeys() const
{
    QStringList keys;
    for (auto it = m_hashRegisteredEvents.cbegin(); it != m_hashRegisteredEvents.cend(); ++it)
        keys << TagText(KeyGroup(it.key())) + (KeyTag(it.key()) != 0 ? TagText(KeyTag(it.key())) : QString());
    keys.sort();
    return keys;
}

QList<CPluginInterface*> CEventDispatcher::RegisteredFor(const QString& key) const
{
    quint64 k = 0;
    return ParseKey(key, &k) ? m_hashRegisteredEvents.value(k) : QList<CPluginInterface*>();
}
