/*
 * Defines the two log categories; the second drops messages below warning by default.
 */
#include "BuddyListLog.h"

Q_LOGGING_CATEGORY(lcBuddyList, "kestrova.buddylist")
Q_LOGGING_CATEGORY(lcBuddyListShown, "kestrova.buddylist.shown", QtWarningMsg)
