/*
 * Gathers steps that table scene elements share: drawing an amount as chips, switching layout
 * containers, playing a sound and naming a seat's place. The functions keep nothing between calls;
 * they fetch the scene from the item and the settings from the view each time, so a rebuilt scene
 * needs no extra care from the caller.
 */
#include "TableElementHelpers.h"

#include "CChips.h"
#include "CCustomScene.h"
#include "CGameModel.h"
#include "CSceneContainerItem.h"
#include "CScenePixmapItem.h"
#include "CTableCustomView.h"
#include "TableDecorations.h"

#include <QPixmap>
#include <QWidget>

Q_LOGGING_CATEGORY(lcTableScene, "kestrova.table.scene")

namespace TableElementHelpers {

GlobalDefines::MoneyType ChipMoneyType(const CGameModel& model)
{
    return model.IsBadBeatJackpot() ? model.GetJackpotMoneyType() : model.GetMoneyType();
}

bool SetHeapPicture(CScenePixmapItem& item, CTableCustomView* view, CGameModel* model, quint32 amount)
{
    CCustomScene* scene = item.GetScene();
    // An item outside a scene has no scale to draw at, so it is emptied as well.
    if (amount == 0 || !view || !model || !scene) {
        item.SetPixmap(QPixmap(), QRect());
        return false;
    }
    const double chipScale = view->m_Settings.dChipScale;
    const double sx = scene->GetScaleFactorX() * chipScale;
    const double sy = scene->GetScaleFactorY() * chipScale;
    // A layout may name any number; the chips take it as one byte.
    const quint8 places = quint8(qBound(0, view->m_Settings.iPotStacksCount, 255));
    QRect rect; // null: the call fills in what it drew
    const QPixmap pixmap = CChips::GetInstance()->GetPot(sx, sy, amount, places, ChipMoneyType(*model), rect);
    item.SetPixmap(pixmap, rect);
    return true;
}

void SetContainerVisible(const CSceneElement& item, const QString& alias, bool visible)
{
    if (CCustomScene* scene = item.GetScene()) {
        // An alias the current layout does not have is passed over silently.
        if (CSceneContainerItem* container = scene->GetSceneContainerItem(alias))
            container->setVisible(visible);
    }
}

bool IsContainerVisible(const CSceneElement& item, const QString& alias)
{
    CCustomScene* scene = item.GetScene();
    CSceneContainerItem* container = scene ? scene->GetSceneContainerItem(alias) : nullptr;
    return container && container->isVisible();
}

void PlayTableSound(CTableCustomView* view, CTableSounds::TableSounds sound)
{
    // The view's parent widget leads to the window. Without a view, or with a parent that is no
    // widget, PlaySound() gets null and skips its active-window test.
    QWidget* window = view ? qobject_cast<QWidget*>(view->parent()) : nullptr;
    CTableSounds::GetInstance()->PlaySound(sound, window);
}

QString SeatPlace(const CGameModel* model, quint8 seat)
{
    // Turns away seat 255 and every other number from 10 up before any rotation is applied.
    if (!model || seat >= MaxSeats)
        return QString();
    return TableDecorations::SeatPlaceName(seat, model->GetSeatCount(), model->GetTableRotation());
}

} // namespace TableElementHelpers
