#pragma once

#include "CEvent.h"

#include <QString>

class QWidget;

// What the plug-in object knows of whichever lobby window the lobby type
// chose: it shows it, feeds it events and connections and asks for its
// widgets, never more.
class CLobbyIF
{
public:
    virtual ~CLobbyIF() = default;

    virtual void Show(QWidget* parent) = 0;
    // True when the window handled the event.
    virtual bool ProcessEvents(CEvent event) = 0;
    // count: server connections made so far, 1 for the first.
    virtual void ConnectionEstablished(quint16 count) = 0;
    virtual void LoginFailed(QString reason) = 0;
    // The window's top-level widget, the parent of its dialogs; null while
    // the window has no view.
    virtual QWidget* GetWidget() = 0;
    virtual QWidget* GetInfoWidget() = 0;
};
