/*
 * Routes the making of a player menu through one replaceable function pointer, which starts as the
 * table's own maker and, once swapped, serves every later call.
 */
#include "PlayerMenuSeam.h"

#include "CPlayerBox.h"
#include "CPlayerMenu.h"

namespace {

CTableElement* TableMenu(CPlayerBox* box, CTableCustomView* view, quint8 seat, CPlayerModel* model)
{
    auto* pMenu = new CPlayerMenu(box, view, seat);
    pMenu->SetPlayerModel(model);
    QObject::connect(pMenu, &CPlayerMenu::signal_MoreClicked, box, &CPlayerBox::slot_PlayerAreaClicked);
    return pMenu;
}

PlayerMenuSeam::Maker s_Maker = &TableMenu;

} // namespace

namespace PlayerMenuSeam {

void SetMaker(Maker maker)
{
    // Null never reaches the pointer, so Make can call it unchecked.
    s_Maker = maker ? maker : &TableMenu;
}

CTableElement* Make(CPlayerBox* box, CTableCustomView* view, quint8 seat, CPlayerModel* model)
{
    return s_Maker(box, view, seat, model);
}

} // namespace PlayerMenuSeam
