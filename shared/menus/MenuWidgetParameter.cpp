/*
 * Resolves a menu parameter to a widget by its stored type, first as a QPointer, then as a number.
 */
#include "MenuWidgetParameter.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace MenuParameters {
QWidget* LiveWidget(const QVariant& value)
{
    if (value.userType() == qMetaTypeId<QPointer<QWidget>>())
        return value.value<QPointer<QWidget>>().data();
    bool ok = false;
    const quint64 address = value.toULongLong(&ok);
    // An unset parameter or text that is no number ends here.
    if (!ok || address == 0)
        return nullptr;
    for (QWidget* pWidget : QApplication::allWidgets()) {
        if (quint64(quintptr(pWidget)) == address)
            return pWidget;
    }
    return nullptr;
}
} // namespace MenuParameters
