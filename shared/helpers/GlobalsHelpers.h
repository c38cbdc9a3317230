#pragma once

#include "GlobalDefines.h"
#include "orvelle_global.h"

#include <QColor>
#include <QFlags>
#include <QPoint>
#include <QRect>
#include <QString>

class QWidget;

// Application proxy, window placement and small helpers of the Globals group.
namespace Globals {

// Installs the proxy named by the configuration's "proxysettings" (a JSON
// object with "host", "port", "user", "password" and "type") as the proxy of
// all network access; true when one was installed. On false nothing changed.
ORVELLE_EXPORT bool SetApplicationProxy();

// Moves a visible top-level window relative to `reference`'s window, else to
// its own parent's window, else inside screen `screen` (the primary one when
// out of range), held inside the available area of the reference's screen;
// a window larger than that area shrinks to it where its least size allows.
ORVELLE_EXPORT void SetToScreenPosition(
    QWidget* widget, Qt::Alignment alignment, QWidget* reference = nullptr, int screen = -1,
    QFlags<GlobalDefines::ScreenPositionOutside> outside = QFlags<GlobalDefines::ScreenPositionOutside>());

// The top-left for `window` aligned to `reference` (beside it where `outside`
// says so), kept inside `screenArea`; one wider or taller than the area
// starts at its left or top edge.
ORVELLE_EXPORT QPoint CalculateScreenPosition(
    QRect window, QRect reference, QRect screenArea, Qt::Alignment alignment,
    QFlags<GlobalDefines::ScreenPositionOutside> outside = QFlags<GlobalDefines::ScreenPositionOutside>());

// Brings a window to the front, restoring it from minimised.
ORVELLE_EXPORT void PopupWidget(QWidget* widget);

// White or black, whichever reads better on `background`.
ORVELLE_EXPORT QColor GetIdealTextColor(QColor const& background);

// Reads a yes/no text; anything not recognised gives `defaultValue`.
ORVELLE_EXPORT bool ToBool(QString const& text, bool defaultValue);

} // namespace Globals
