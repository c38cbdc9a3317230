/*
 * Turns the module's traffic into text and bytes that tests can compare. The builders make server
 * payloads and events, CModule::Run() feeds events to the plug-in while a spy listens, and
 * Describe() renders what came out, so expected and actual values are plain string lists.
 * CModule::Load() has to succeed before Run(), which relies on the plug-in pointer it sets.
 * Shown() and CountOf() search the application's live widgets and keep no state.
 */
#pragma once

// The buddy-list module as the core loads it: copied into a test
// installation's plug-in folder, accepted by the core's plug-in manager and
// then driven only through the plug-in interface. Every event it sends is
// recorded; the windows are found on screen by their component names.
#include "CDynamicWidget.h"
#include "CEvent.h"
#include "CPacketLayerWrapper.h"
#include "CPluginInterface.h"
#include "CPluginManager.h"
#include "CTestInstallation.h"
#include "CTestStores.h"
#include "CTranslationItem.h"
#include "SignalHelpers.h"
#include "TestPacket.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPluginLoader>
#include <QPointer>
#include <QSignalSpy>

#include <memory>

namespace BuddyModule {

// One recorded event: a packet as "GROUP module target hex", the login
// dialog as "LGND", anything else as "TAG1/TAG2".
inline QString Describe(const CEvent& e)
{
    // Tested before the general case, which would render the same event as "P2ME/LGND".
    if (e.Tag1Text() == QLatin1String("P2ME") && e.Tag2Text() == QLatin1String("LGND"))
        return QStringLiteral("LGND");
    if (e.Tag1Text() != QLatin1String("P2ME") || e.Tag2Text() != QLatin1String("RSRV"))
        return e.Tag1Text() + QLatin1Char('/') + e.Tag2Text();
    CPacketLayerWrapper packet(e.data);
    QStringList parts;
    while (packet.GetNext())
        parts << QStringLiteral("%1 %2 %3 %4")
                     .arg(packet.GetGroup())
                     .arg(packet.GetModuleID())
                     .arg(packet.GetTargetID())
                     .arg(QString::fromLatin1(packet.GetPayloadData().toHex()));
    // The packets read before the error stay in the text, so a failed comparison shows how far the
    // data was good.
    if (packet.HasError())
        parts << QStringLiteral("malformed");
    return parts.join(QLatin1Char(';'));
}

inline QStringList Described(const QSignalSpy& spy)
{
    QStringList out;
    for (const QList<QVariant>& arguments : spy)
        out << Describe(arguments.at(0).value<CEvent>());
    return out;
}

// "BLST 0 0 <hex>" for a request payload built independently of the module.
inline QString Request(quint8 module, const QByteArray& payload)
{
    // Has to match Describe() character for character: module 0 with the payload "bob" gives "BLST
    // 0 0 626f62".
    return QStringLiteral("BLST %1 0 %2").arg(module).arg(QString::fromLatin1(payload.toHex()));
}

inline CEvent ServerEvent(const QByteArray& data)
{
    CEvent e("BLST", "", 0, 0, data);
    // The second tag is taken from the payload's own first four bytes, so a payload cut below four
    // bytes also gets a shortened tag.
    e.SetTag2(QString::fromLatin1(data.left(4)));
    e.origin = EEventOrigin::Server;
    return e;
}

inline CEvent InternalEvent(const char* tag, const QByteArray& data = QByteArray(), QObject* object = nullptr)
{
    // Comparing with a QByteArray compares the characters, not the pointers. "OPEN" goes out with
    // 0, any other tag with 3, the plug-in's ModuleID.
    return CEvent("BLST", tag, tag == QByteArray("OPEN") ? 0 : 3, 0, data, object);
}

// One buddy record of "BLST".
inline QByteArray Record(const QByteArray& nick, quint8 online, quint8 blocked = 0, quint8 rating = 0,
                         quint32 avatar = 0)
{
    return Bytes().U32(0xAABBCCDD).Latin1(nick, 12).U8(online).U8(blocked).U32(0x11223344).U8(rating).U32(avatar);
}

// A negative count announces the real number of records; any other value lets a test announce more
// or fewer than follow.
inline QByteArray ListReply(const QList<QByteArray>& records, const char* status = "OKAY", int count = -1)
{
    Bytes b;
    b.Tag("BLST").Tag(status).U8(quint8(count < 0 ? records.size() : count));
    for (const QByteArray& r : records)
        b.Raw(r);
    return b;
}

inline QByteArray BuddyReply(const char* tag, const QByteArray& nick, const char* status)
{
    return Bytes().Tag(tag).Latin1(nick, 12).Tag(status);
}

// The shown window of a component, or null.
inline CDynamicWidget* Shown(const char* component)
{
    for (QWidget* pWidget : QApplication::allWidgets()) {
        auto* pWindow = qobject_cast<CDynamicWidget*>(pWidget);
        if (pWindow && pWindow->GetComponentName() == QLatin1String(component) && pWindow->isVisible())
            return pWindow;
    }
    return nullptr;
}

// Counts hidden windows too, unlike Shown(), so zero means they are destroyed and not merely
// closed.
inline int CountOf(const char* component)
{
    int n = 0;
    for (QWidget* pWidget : QApplication::allWidgets()) {
        auto* pWindow = qobject_cast<CDynamicWidget*>(pWidget);
        if (pWindow && pWindow->GetComponentName() == QLatin1String(component))
            ++n;
    }
    return n;
}

inline QString Text(const QString& key, const QString& area, const QString& placeholder = QString(),
                    const QVariant& value = QVariant())
{
    CTranslationItem item;
    item.SetTranslationKey(key, area);
    if (!placeholder.isEmpty())
        item.SetPlaceholder(placeholder, value);
    return item.GetTranslatedText();
}

class CModule
{
public:
    bool Load()
    {
        m_pInstall = TestStores::OpenEnglishInstallation();
        if (!m_pInstall)
            return false;
        const QFileDevice::Permissions owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                               QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                               QFileDevice::ExeOther;
        m_strPath = m_pInstall->Plugins() + QStringLiteral("/fendrel") + CPluginManager::ModuleSuffix();
        // The copy's permissions are set after copying because QFile::copy() brings along those of
        // the source file. Copying fails if the target already exists.
        if (!QFile::setPermissions(m_pInstall->Plugins(), owner) ||
            !QFile::copy(QStringLiteral(KV_BUDDYLIST_MODULE), m_strPath) || !QFile::setPermissions(m_strPath, owner))
            return false;
        m_pManager.reset(new CPluginManager);
        if (!m_pManager->FindPlugins())
            return false;
        // Qt keeps one root object per plug-in library, so this temporary loader answers the
        // object any other loader of the path gets, and its destruction does not unload the
        // library.
        m_pPlugin = qobject_cast<CPluginInterface*>(QPluginLoader(m_strPath).instance());
        return m_pPlugin != nullptr;
    }

    CPluginInterface* Plugin() const { return m_pPlugin; }
    CPluginManager* Manager() const { return m_pManager.get(); }
    QString Path() const { return m_strPath; }

    // Runs the events through the module and answers what it sent.
    QStringList Run(const QList<CEvent>& events)
    {
        // The spy lives for this call only, so events sent before it are not in the answer.
        QSignalSpy sent(m_pPlugin, &CPluginInterfaceFunctions::signal_SendEvent);
        for (const CEvent& e : events)
            m_pPlugin->ReceiveEvent(e);
        // Lets queued work run first, so that events sent from the event loop are recorded as
        // well.
        SpinEventLoop();
        return Described(sent);
    }

private:
    // Members are destroyed in reverse order, so the manager goes before the installation whose
    // folder holds the module.
    std::unique_ptr<CTestInstallation> m_pInstall;
    std::unique_ptr<CPluginManager> m_pManager;
    QPointer<CPluginInterface> m_pPlugin;
    QString m_strPath;
};

} // namespace BuddyModule
