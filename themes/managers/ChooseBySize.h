#pragma once

#include <QList>
#include <QSize>

// The builder for a window size: the first whose limit is greater in both
// width and height, else the last one; -1 for an empty list.
template <typename Builder> int ChooseBySize(const QList<Builder>& builders, QSize size)
{
    for (int i = 0; i < builders.size(); ++i) {
        const QSize limit = builders.at(i).GetSize();
        if (limit.height() > size.height() && limit.width() > size.width())
            return i;
    }
    return builders.size() - 1;
}

#include "CThemeContainer.h"
#include "CThemeContainerElement.h"

#include <QObject>
#include <QPointer>

// Moves a manager's watch from its current theme element to the container's
// current one; the receiver must have the slot slot_ThemeElementChanged().
inline void WatchCurrentElement(QObject* pReceiver, QPointer<CThemeContainerElement>& rpElement,
                                CThemeContainer* pContainer)
{
    if (rpElement)
        QObject::disconnect(rpElement, SIGNAL(signal_ThemeChanged()), pReceiver, SLOT(slot_ThemeElementChanged()));
    rpElement = pContainer ? pContainer->GetElement() : nullptr;
    if (rpElement)
        QObject::connect(rpElement, SIGNAL(signal_ThemeChanged()), pReceiver, SLOT(slot_ThemeElementChanged()));
}
