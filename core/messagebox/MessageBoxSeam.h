#pragma once

#include "CMessageBox.h"

// How a message box shows itself: by default its themed window, made at once
// by the box's controller. Tests and the fuzz targets put a recorder here
// instead: the box object is still made and answers nothing until its owner
// deletes it, the decision to show is seen, and no widget is made.
namespace MessageBoxSeam {

using Shower = void (*)(CMessageBox* box, CMessageBox::EMessageBoxType type, const CTranslationItem& title,
                        const CTranslationItem& text, Qt::WindowModality modality);

// Null puts the themed window back.
void SetShower(Shower shower);
Shower GetShower();

} // namespace MessageBoxSeam
