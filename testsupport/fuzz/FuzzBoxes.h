#pragma once

#include "MessageBoxSeam.h"

#include <QList>
#include <QPointer>

// The message boxes a chain target's code decided to show: seen, never made
// as windows (their widgets cost more than most inputs). Their owners may
// still hold them, so they are watched, not owned.
namespace FuzzBoxes {

inline QList<QPointer<CMessageBox>>& Shown()
{
    static QList<QPointer<CMessageBox>> s_boxes;
    return s_boxes;
}

inline void Record(CMessageBox* box, CMessageBox::EMessageBoxType, const CTranslationItem&, const CTranslationItem&,
                   Qt::WindowModality)
{
    Shown() << box;
}

// Puts the recorder in place of the themed window.
inline void Install()
{
    MessageBoxSeam::SetShower(&Record);
}

// Deletes the boxes the last input left, whoever holds them.
inline void DeleteAll()
{
    for (const QPointer<CMessageBox>& pBox : qAsConst(Shown()))
        delete pBox.data();
    Shown().clear();
}

} // namespace FuzzBoxes
