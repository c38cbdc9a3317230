#pragma once

#include <QString>

// Names of the standard menus; the first two are also the translation keys
// (area "CORE") of their titles. Each deliverable gets its own copy.
namespace MenuDefines {
static const QString str_MENU_MYACCOUNT = QStringLiteral("MENU_MYACCOUNT");
static const QString str_MENU_OPTIONS = QStringLiteral("MENU_OPTIONS");
// The menus' parameter naming the window their dialogs open over; it holds
// a QPointer<QWidget>, so a closed window is never taken for a parent.
static const QString str_PARAM_WIDGETPOINTER = QStringLiteral("widgetpointer");
static const QString str_MENU_GAMERULES = QStringLiteral("MENU_GAMERULES");
} // namespace MenuDefines
