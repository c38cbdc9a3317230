/*
 * Keeps one recorder for the whole process and connects dialogs to it.
 */
#include "TrnDialogSeam.h"

#include "CUiController.h"

namespace {
TrnDialogSeam::Recorder s_Recorder = nullptr;
} // namespace

void TrnDialogSeam::SetRecorder(Recorder recorder)
{
    s_Recorder = recorder;
}

TrnDialogSeam::Recorder TrnDialogSeam::GetRecorder()
{
    return s_Recorder;
}

bool TrnDialogSeam::Attach(CUiController* dialog)
{
    const Recorder recorder = s_Recorder;
    if (!recorder)
        return false;
    // The lambda holds its own copy, so a later SetRecorder() does not change dialogs already
    // attached.
    QObject::connect(dialog, &CUiController::signal_ShowWindow, dialog,
                     [dialog, recorder](bool visible) { recorder(dialog, visible); });
    return true;
}
