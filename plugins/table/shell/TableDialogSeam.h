#pragma once

#include "CTableMainWindowController.h"

#include <QByteArray>

// Where the table window sends what it asks of its buy-in, rebuy and
// tournament rebuy dialogs: by default its themed dialogs, made when an
// offer comes. Tests and the fuzz targets put a recorder here instead; the
// window still decides what to ask and says so (signal_DialogRequest), and no
// dialog is made.
namespace TableDialogSeam {

using Opener = void (*)(CTableMainWindowController* window, CTableMainWindowController::EDialogRequest request,
                        const QByteArray& record);

// Null puts the themed dialogs back.
void SetOpener(Opener opener);
Opener GetOpener();

} // namespace TableDialogSeam
