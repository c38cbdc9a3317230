#pragma once

#include <QtGlobal>

class CPlayerBox;
class CPlayerModel;
class CTableCustomView;
class CTableElement;

// How a player box makes the in-scene menu of another player's seat: a new
// menu, a child of the box, bound to the player's model, with its "more"
// press connected to the box's area click. Tests put their own maker here.
namespace PlayerMenuSeam {

using Maker = CTableElement* (*)(CPlayerBox* box, CTableCustomView* view, quint8 seat, CPlayerModel* model);

// The table's own menu; null puts it back.
void SetMaker(Maker maker);
CTableElement* Make(CPlayerBox* box, CTableCustomView* view, quint8 seat, CPlayerModel* model);

} // namespace PlayerMenuSeam
