#pragma once

#include "orvelle_global.h"

#include <QVariant>

class QWidget;

namespace MenuParameters {
// The live widget a "widgetpointer" menu parameter names: a guarded pointer,
// or a bare address that is one of the application's widgets; else null.
// Menu owners in other modules store either form, and a bare address may
// outlive its widget, so it is never dereferenced on trust.
ORVELLE_EXPORT QWidget* LiveWidget(const QVariant& value);
} // namespace MenuParameters
