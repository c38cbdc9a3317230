#pragma once

// The lobby's built-in forms (res/ui/playerwaitinglist.ui, beamdlg.ui,
// beamwidget.ui), compiled into the plug-in; made known once, on first use.
namespace LobbyForms {
void Init();
}
