#pragma once

// The buddy list's built-in forms (res/ui/buddylist.ui, buddy.ui,
// addbuddy.ui) and pictures, compiled into the plug-in; made known once, on
// first use.
namespace BuddyListForms {
void Init();
}
