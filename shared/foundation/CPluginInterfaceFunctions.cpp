#include "CPluginInterfaceFunctions.h"

#include "CEventAfterLogin.h"
#include "CPacketLayerWrapper.h"
#include "CEventBatch.h"
#include "CReceiveBudget.h"
#include "CWireReader.h"
#include "CWireWriter.h"
#include "LogCategories.h"
#include "Tags.h"

#include <QPointer>
#include <QThread>
#include <QWidget>

#include <limits>

CPluginInterfaceFunctions::CPluginInterfaceFunctions() : QObject(nullptr)
{
    // Direct: the slot itself queues what another thread emits.
    connect(this, SIGNAL(signal_ReceiveEvent(CEvent)), this, SLOT(slot_ReceiveEvent(CEvent)), Qt::DirectConnection);
}

CPluginInterfaceFunctions::~CPluginInterfaceFunctions() = default;

void CPluginInterfaceFunctions::RegisterEvents()
{
    RegisterForEvent(QStringLiteral("M2PE"), QString());
    RegisterForEvents();
}

void CPluginInterfaceFunctions::RegisterForEvent(const QString& tag1, const QString& tag2) const
{
    if (tag1.size() < 4 || (!tag2.isEmpty() && tag2.size() < 4))
        return;
    emit signal_RegisterForEvent(tag1, tag2);
}

void CPluginInterfaceFunctions::SendPacketEvent(const char* request, const char* packet, int length, bool needLogin)
{
    if (length < 0 || (length > 0 && !packet)) {
        qCWarning(lcPacket) << "not sending a packet of invalid length" << length;
        return;
    }
    SendInternEvent(CEvent("P2ME", request, 0, 0, QByteArray(packet, length)), needLogin);
}

void CPluginInterfaceFunctions::SendBuiltPacket(const char* request, const char* group, unsigned char moduleID,
                                                unsigned int targetID, const char* payload, int length, bool needLogin)
{
    // A payload that does not fit is refused, never sent with a cut length.
    if (length < 0 || length > std::numeric_limits<unsigned short>::max() - 2) {
        qCWarning(lcPacket) << "not sending group" << group << ": payload of" << length << "bytes does not fit";
        return;
    }
    CPacketLayerWrapper packet(group, moduleID, targetID);
    if (!packet.AddPacket(payload, static_cast<unsigned short>(length))) {
        qCWarning(lcPacket) << "not sending group" << group << ": packet too large";
        return;
    }
    SendPacketEvent(request, packet.GetPacket(), packet.GetPacketSize(), needLogin);
}

void CPluginInterfaceFunctions::SendToServer(const char* packet, int length, bool needLogin)
{
    SendPacketEvent("RSRV", packet, length, needLogin);
}

void CPluginInterfaceFunctions::SendToServer(const char* group, unsigned char moduleID, unsigned int targetID,
                                             const char* payload, int length, bool needLogin)
{
    SendBuiltPacket("RSRV", group, moduleID, targetID, payload, length, needLogin);
}

void CPluginInterfaceFunctions::SendToWebServer(const char* packet, int length, bool needLogin)
{
    SendPacketEvent("RWEB", packet, length, needLogin);
}

void CPluginInterfaceFunctions::SendToWebServer(const char* group, unsigned char moduleID, unsigned int targetID,
                                                const char* payload, int length, bool needLogin)
{
    SendBuiltPacket("RWEB", group, moduleID, targetID, payload, length, needLogin);
}

void CPluginInterfaceFunctions::SendInternEvent(CEvent e, bool needLogin)
{
    if (!needLogin) {
        emit signal_SendEvent(e);
        return;
    }
    // The core ignores the request while the player is logged in.
    OpenLoginDialog();
    CEventAfterLogin* pWaiting = new CEventAfterLogin(e, this);
    connect(pWaiting, SIGNAL(signal_Event(CEvent)), this, SIGNAL(signal_SendEvent(CEvent)));
}

void CPluginInterfaceFunctions::SendInternEvent(unsigned char moduleID, unsigned int targetID, const QString& tag1,
                                                const QString& tag2, bool needLogin)
{
    CEvent e;
    e.SetTag1(tag1); // shorter tags are padded with zero bytes
    e.SetTag2(tag2);
    e.moduleID = moduleID;
    e.targetID = targetID;
    SendInternEvent(e, needLogin);
}

void CPluginInterfaceFunctions::OpenLoginDialog()
{
    SendInternEvent(CEvent("P2ME", "LGND"), false);
}

void CPluginInterfaceFunctions::RequestCashierInformation()
{
    SendInternEvent(CEvent("P2ME", "RQCI"), true);
}

void CPluginInterfaceFunctions::RequestShutDown()
{
    SendInternEvent(CEvent("P2ME", "RSHD"), false);
}

void CPluginInterfaceFunctions::OpenWebPage(WebLinks::id link, bool needLogin)
{
    SendInternEvent(CEvent("P2ME", "WLID", 0, 0, CWireWriter().WriteU32(link).Data()), needLogin);
}

void CPluginInterfaceFunctions::OpenWebPage(const QString& url, bool needLogin)
{
    if (url.isEmpty())
        return;
    SendInternEvent(CEvent("P2ME", "WLNK", 0, 0, url.toUtf8()), needLogin);
}

namespace {
// u16 byte count followed by the UTF-8 bytes; false when the text is too long
// for its count.
bool WriteCountedUtf8(CWireWriter& writer, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    if (bytes.size() > std::numeric_limits<quint16>::max())
        return false;
    writer.WriteU16(quint16(bytes.size())).WriteBytes(bytes);
    return true;
}

QString ReadCountedUtf8(CWireReader& reader)
{
    const quint16 count = reader.ReadU16();
    // All the counted bytes, zero bytes included, as the writer wrote them.
    const QByteArray bytes = reader.ReadBytes(count);
    return QString::fromUtf8(bytes.constData(), bytes.size());
}
} // namespace

void CPluginInterfaceFunctions::OpenWebPage(const QString& url, const QString& windowName, bool needLogin)
{
    // Window name first, although it is the second argument.
    CWireWriter writer;
    if (!WriteCountedUtf8(writer, windowName) || !WriteCountedUtf8(writer, url)) {
        qCWarning(lcEvent) << "web page request too long, not sent";
        return;
    }
    SendInternEvent(CEvent("P2ME", "WEBW", 0, 0, writer.Data()), needLogin);
}

void CPluginInterfaceFunctions::AddDesignerPage(const QString& name, QWidget* page)
{
    if (!page || name.isEmpty())
        return;
    CWireWriter writer;
    if (!WriteCountedUtf8(writer, name))
        return;
    SendInternEvent(CEvent("DESI", "ADDW", 0, 0, writer.Data(), page), false);
}

bool CPluginInterfaceFunctions::ReadWebPageRequest(const QByteArray& data, QString& url, QString& windowName)
{
    CWireReader reader(data);
    // Window name first, as written.
    const QString window = ReadCountedUtf8(reader);
    const QString link = ReadCountedUtf8(reader);
    if (!reader.IsOk() || !reader.AtEnd()) {
        qCWarning(lcEvent) << "dropping a web page request of" << data.size() << "bytes";
        return false;
    }
    url = link;
    windowName = window;
    return true;
}

bool CPluginInterfaceFunctions::ReadDesignerPageName(const QByteArray& data, QString& name)
{
    CWireReader reader(data);
    const QString text = ReadCountedUtf8(reader);
    if (!reader.IsOk() || !reader.AtEnd()) {
        qCWarning(lcEvent) << "dropping a designer page announcement of" << data.size() << "bytes";
        return false;
    }
    name = text;
    return true;
}

void CPluginInterfaceFunctions::ReportInitFailure(const QString& reason)
{
    m_bInitFailed = true;
    m_strInitFailure = reason;
}

void CPluginInterfaceFunctions::emit_ReceiveEvent(CEvent e)
{
    emit signal_ReceiveEvent(e);
}

void CPluginInterfaceFunctions::slot_ReceiveEvent(CEvent e)
{
    if (QThread::currentThread() == thread()) {
        Handle(e);
        return;
    }
    QMutexLocker lock(&m_mutexQueued);
    m_qQueued.enqueue({e, e.IsFromServer() ? CReceiveBudget::Instance().Take(e.data.size()) : nullptr});
    if (m_bTakePosted)
        return;
    m_bTakePosted = true;
    QMetaObject::invokeMethod(
        this, [this] { TakeQueued(); }, Qt::QueuedConnection);
}

void CPluginInterfaceFunctions::TakeQueued()
{
    {
        // What came before this pass, in one take: a lock per event made
        // the two threads contend for it all through a burst. Events taken
        // and held back go first; what came meanwhile waits behind them.
        QMutexLocker lock(&m_mutexQueued);
        if (m_qTaken.isEmpty())
            m_qTaken.swap(m_qQueued);
        // A paused plug-in is asked again by the next event or its resume.
        if (m_qTaken.isEmpty() || PausesEvents()) {
            m_bTakePosted = false;
            return;
        }
    }
    // The next take is posted before any event runs: a loop that an event
    // opens (a modal dialog) goes on with the rest, and what is held back
    // goes on in the loop's next pass over its queue, after what the
    // plug-in posted to go on with.
    QMetaObject::invokeMethod(
        this, [this] { TakeQueued(); }, Qt::QueuedConnection);
    // A handler may end the plug-in's life, or its delivery.
    const QPointer<CPluginInterfaceFunctions> self(this);
    const unsigned drops = m_uDrops;
    // The pass's events in one batch: what they ask to do once (a chat box's
    // layout) is done when they are all handled.
    const CEventBatch::Scope batch;
    while (!m_qTaken.isEmpty() && !HoldsEvents() && !PausesEvents()) {
        // Its ticket goes once it is handled, whatever became of the
        // plug-in meanwhile.
        const SQueued entry = m_qTaken.dequeue();
        Handle(entry.e);
        if (!self || m_uDrops != drops)
            return;
    }
}

void CPluginInterfaceFunctions::ResumeEvents()
{
    QMutexLocker lock(&m_mutexQueued);
    if (m_bTakePosted)
        return;
    m_bTakePosted = true;
    QMetaObject::invokeMethod(
        this, [this] { TakeQueued(); }, Qt::QueuedConnection);
}

void CPluginInterfaceFunctions::DropQueuedEvents()
{
    ++m_uDrops;
    m_qTaken.clear();
    QMutexLocker lock(&m_mutexQueued);
    m_qQueued.clear();
    // A take still posted finds nothing; one removed with the posted
    // events is posted again by the next event.
    m_bTakePosted = false;
}

void CPluginInterfaceFunctions::Handle(const CEvent& e)
{
    if (e.Tag1() == KvTag("M2PE")) {
        // Connection and login news come from the core alone.
        if (e.IsFromServer()) {
            qCWarning(lcEvent) << "dropping a server packet in the core's group M2PE";
            return;
        }
        switch (e.Tag2()) {
        case KvTag("SCOE"): {
            CWireReader reader(e.data);
            const quint16 count = reader.ReadU16();
            if (!reader.IsOk()) {
                qCWarning(lcEvent) << "dropping M2PE/SCOE with" << e.data.size() << "payload bytes";
                return;
            }
            ConnectionEstablished(count);
            return;
        }
        case KvTag("SCOC"): {
            CWireReader reader(e.data);
            const quint32 state = reader.ReadU32();
            if (!reader.IsOk()) {
                qCWarning(lcEvent) << "dropping M2PE/SCOC with" << e.data.size() << "payload bytes";
                return;
            }
            ConnectionStateChanged(static_cast<EConnectionState::type>(state));
            return;
        }
        case KvTag("LGNF"): {
            const int zero = e.data.indexOf('\0');
            LoginFailed(QString::fromUtf8(e.data.constData(), zero < 0 ? e.data.size() : zero));
            return;
        }
        default: break;
        }
    }
    ReceiveEvent(e);
}
