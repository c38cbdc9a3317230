#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcBuddyList)
// What the window shows (entries and counts), for the end-to-end check
// (off unless asked for with QT_LOGGING_RULES).
Q_DECLARE_LOGGING_CATEGORY(lcBuddyListShown)
