#pragma once

#include "CDynamicWidget.h"
#include "CEvent.h"
#include "CPacketLayerWrapper.h"
#include "CTestInstallation.h"
#include "CTestStores.h"

#include <QApplication>
#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QSignalSpy>

#include <memory>

// What the lobby tests share: an English installation with its stores open,
// and the windows the lobby shows.
namespace LobbyTestSetup {

inline std::unique_ptr<CTestInstallation> OpenEnglishInstallation()
{
    CEvent::RegisterMetaType();
    return TestStores::OpenEnglishInstallation();
}

// The shown window of a component ("lobbymain", "messagebox"), or null; also
// a form that a frame wraps (the lobby's promotion frame).
inline CDynamicWidget* ShownWindow(const char* component)
{
    for (QWidget* pWidget : QApplication::allWidgets()) {
        auto* pWindow = qobject_cast<CDynamicWidget*>(pWidget);
        if (pWindow && pWindow->GetComponentName() == QLatin1String(component) && pWindow->isVisible())
            return pWindow;
    }
    return nullptr;
}

// The button of the message box on screen, or null.
inline QPushButton* MessageBoxButton(const char* name)
{
    CDynamicWidget* pBox = ShownWindow("messagebox");
    return pBox ? pBox->findChild<QPushButton*>(QLatin1String(name)) : nullptr;
}

// Tags of the events sent, as "TAG1/TAG2".
inline QStringList Tags(const QList<CEvent>& events)
{
    QStringList tags;
    for (const CEvent& e : events)
        tags << e.Tag1Text() + QLatin1Char('/') + e.Tag2Text();
    return tags;
}

// The events without the packets that only name a game list ("LLSL"): the
// lobby window's game selection names its list whenever it is made or told
// the selection again.
inline QList<CEvent> WithoutListSelections(const QList<CEvent>& events)
{
    QList<CEvent> out;
    for (const CEvent& e : events) {
        if (e.Tag1Text() == QLatin1String("P2ME") && e.Tag2Text() == QLatin1String("RSRV")) {
            CPacketLayerWrapper layer(e.data);
            bool onlySelections = true;
            bool any = false;
            while (layer.GetNext()) {
                any = true;
                if (!layer.GetPayloadData().startsWith("LLSL"))
                    onlySelections = false;
            }
            if (any && onlySelections)
                continue;
        }
        out << e;
    }
    return out;
}

// The events a spy on signal_SendEvent saw, in order.
inline QList<CEvent> Events(const QSignalSpy& spy)
{
    QList<CEvent> events;
    for (const QList<QVariant>& arguments : spy)
        events << arguments.at(0).value<CEvent>();
    return events;
}

// One packet a plug-in asked the core to send to the server.
struct SSentPacket
{
    QString group;
    int moduleID = 0;
    quint32 targetID = 0;
    QByteArray payload; // the one sub-packet's payload, tag included
};

// The packets among the events ("P2ME"/"RSRV"), each read back through the
// packet layer; with a tag, only those whose payload has it.
inline QList<SSentPacket> SentPackets(const QList<CEvent>& events, const QByteArray& tag = QByteArray())
{
    QList<SSentPacket> packets;
    for (const CEvent& e : events) {
        if (e.Tag1Text() != QLatin1String("P2ME") || e.Tag2Text() != QLatin1String("RSRV"))
            continue;
        CPacketLayerWrapper layer(e.data);
        while (layer.GetNext()) {
            SSentPacket packet;
            packet.group = layer.GetGroup();
            packet.moduleID = layer.GetModuleID();
            packet.targetID = layer.GetTargetID();
            packet.payload = layer.GetPayloadData();
            if (tag.isEmpty() || packet.payload.startsWith(tag))
                packets << packet;
        }
    }
    return packets;
}

// Title and text of the message box on screen; empty when none shows.
inline QStringList ShownMessageBox()
{
    CDynamicWidget* pBox = ShownWindow("messagebox");
    if (!pBox)
        return QStringList();
    QLabel* pText = pBox->findChild<QLabel*>(QStringLiteral("LB_MBText"));
    return QStringList{pBox->windowTitle(), pText ? pText->text() : QString()};
}

// How many message boxes are on screen.
inline int ShownMessageBoxes()
{
    int count = 0;
    for (QWidget* pWidget : QApplication::topLevelWidgets()) {
        auto* pWindow = qobject_cast<CDynamicWidget*>(pWidget);
        if (pWindow && pWindow->GetComponentName() == QLatin1String("messagebox") && pWindow->isVisible())
            ++count;
    }
    return count;
}

// Closes every message box on screen and lets them go.
inline void CloseMessageBoxes()
{
    for (QWidget* pWidget : QApplication::topLevelWidgets()) {
        auto* pWindow = qobject_cast<CDynamicWidget*>(pWidget);
        if (pWindow && pWindow->GetComponentName() == QLatin1String("messagebox"))
            pWindow->deleteLater();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace LobbyTestSetup
