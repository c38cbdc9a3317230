#include "BuddyListLog.h"

Q_LOGGING_CATEGORY(lcBuddyList, "kestrova.buddylist")
