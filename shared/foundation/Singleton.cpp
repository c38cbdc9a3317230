#include "Singleton.h"

#include <QObject>

void InstanceDelete(QObject* pObject)
{
    if (pObject)
        pObject->deleteLater();
}
