// The one place that knows every floor of the table plug-in: it answers what
// the engine and the table's parts ask of the window and the plug-in.
#include "TableComposition.h"

#include "CChatOptionsPage.h"
#include "CGeneralTableOptionsPage.h"
#include "CPlayerTagsEditPage.h"
#include "CPokerTableDesignerPage.h"
#include "CPokerTableInterface.h"
#include "CPreferredSeatOptionsPage.h"
#include "CSliderOptionsPage.h"

#include <QByteArray>

namespace TableComposition {

CPluginInterfaceFunctions* Plugin()
{
    return CPokerTableInterface::GetInstance();
}

void RequestConnectToTable(quint32 tableId)
{
    if (CPokerTableInterface* pPlugin = CPokerTableInterface::GetInstance())
        pPlugin->RequestConnectToTable(tableId, CPokerTableInterface::TCT_Standard, CPokerTableInterface::NoSeat);
}

bool RequestDisconnectFromTable(quint32 tableId, const char* reason)
{
    CPokerTableInterface* pPlugin = CPokerTableInterface::GetInstance();
    if (!pPlugin)
        return false;
    pPlugin->RequestDisconnectFromTable(tableId, reason);
    return true;
}

QByteArray DisconnectRequest(quint32 tableId, const char* reason)
{
    return CPokerTableInterface::DisconnectRequest(tableId, reason);
}

void OpenAutoTopUpDlg()
{
    if (CPokerTableInterface* pPlugin = CPokerTableInterface::GetInstance())
        pPlugin->OpenAutoTopUpDlg();
}

QWidget* CreateDesignerPage()
{
    return new CPokerTableDesignerPage;
}

QList<COptionsPage*> CreateOptionPages(QObject* parent)
{
    return {new CGeneralTableOptionsPage(parent), new CSliderOptionsPage(parent), new CChatOptionsPage(parent),
            new CPlayerTagsEditPage(parent), new CPreferredSeatOptionsPage(parent)};
}

} // namespace TableComposition
