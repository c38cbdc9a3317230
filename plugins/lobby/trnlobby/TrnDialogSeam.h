#pragma once

class CUiController;

// Whether the tournament lobby's registration and prize dialogs make their
// themed windows: by default they do, one per offer or prize table that
// comes. Tests and the fuzz target put a recorder here instead: the dialog
// still reads its replies, fills its texts and decides to show itself, the
// recorder sees that decision, and no widget is made.
namespace TrnDialogSeam {

using Recorder = void (*)(CUiController* dialog, bool visible);

// Null puts the themed windows back.
void SetRecorder(Recorder recorder);
Recorder GetRecorder();

// For a dialog being made: no window when a recorder is in place, and the
// dialog's show and hide go to the recorder.
bool Attach(CUiController* dialog);

} // namespace TrnDialogSeam
