#pragma once

#include <QList>
#include <QtGlobal>

class COptionsPage;
class CPluginInterfaceFunctions;
class QByteArray;
class QObject;
class QWidget;

// What the floors below the table window ask of the floors above them. The
// engine and the parts that draw a table know no window, plug-in or dialog
// by its class; the one file that knows them all (plugin/TableComposition.cpp)
// answers here.
namespace TableComposition {

// Asked by the engine.

// Asked by the parts that draw a table.

// Asked by the window and the designer page. The plug-in object answers;
// while it is gone (before the loader made it, after it went, in tests
// without it) nothing is asked.

// The table plug-in's object by the core's plug-in functions (packets,
// events, web pages and the login through the core); null before the
// loader made it and after it is gone.
CPluginInterfaceFunctions* Plugin();
// A plain connect to the table, no seat asked for: the window's way back
// after a lost connection.
void RequestConnectToTable(quint32 tableId);
// "RQTD" through the plug-in object; false while there is none.
bool RequestDisconnectFromTable(quint32 tableId, const char* reason);
// The "RQTD" packet, for a window that sends it on its own.
QByteArray DisconnectRequest(quint32 tableId, const char* reason);
// The plug-in's one auto top-up dialog, made when none is alive, shown.
void OpenAutoTopUpDlg();

// Asked by the plug-in object: the parts of the core's windows it hands out.

// The developer page of the designer window, without a parent.
QWidget* CreateDesignerPage();
// The table's pages of the core's options dialog, in their order, `parent`
// their owner.
QList<COptionsPage*> CreateOptionPages(QObject* parent);

} // namespace TableComposition
