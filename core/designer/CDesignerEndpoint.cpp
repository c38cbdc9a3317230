#include "CDesignerEndpoint.h"

#include "CDesignerWindow.h"
#include "LogCategories.h"
#include "Tags.h"

#include <QWidget>

CDesignerEndpoint::CDesignerEndpoint() = default;

void CDesignerEndpoint::ReceiveEvent(CEvent e)
{
    if (e.Tag1() != KvTag("DESI") || e.Tag2() != KvTag("ADDW"))
        return;
    auto* pPage = qobject_cast<QWidget*>(e.object.data());
    if (!pPage)
        return;
    QString name;
    CDesignerWindow* pWindow = CDesignerWindow::Instance();
    // Pages are made only for a local request; one that claims to come from
    // the server, or has already found a home, is not taken.
    if (e.IsFromServer() || pPage->parent() || !pWindow ||
        !CPluginInterfaceFunctions::ReadDesignerPageName(e.data, name) || name.isEmpty()) {
        if (!pPage->parent())
            pPage->deleteLater();
        qCInfo(lcEvent) << "designer page not taken";
        return;
    }
    pWindow->AddPage(name, pPage);
}
