#include "PlayerMenuSeam.h"

namespace {

CTableElement* TableMenu(CPlayerBox*, CTableCustomView*, quint8, CPlayerModel*)
{
    return nullptr;
}

PlayerMenuSeam::Maker s_Maker = &TableMenu;

} // namespace

namespace PlayerMenuSeam {

void SetMaker(Maker maker)
{
    s_Maker = maker ? maker : &TableMenu;
}

CTableElement* Make(CPlayerBox* box, CTableCustomView* view, quint8 seat, CPlayerModel* model)
{
    return s_Maker(box, view, seat, model);
}

} // namespace PlayerMenuSeam
