#pragma once

#include "CCustomScene.h"
#include "CGameModel.h"
#include "CSceneContainerItem.h"
#include "CTableCustomView.h"
#include "CTableDialogViewController.h"
#include "GlobalDefines.h"

#include <QGraphicsSceneHoverEvent>
#include <QTest>

#include <memory>

// One table as the view controller holds it: a settable game model and a
// real offscreen table view (800 x 600 unless told) on the current table
// theme, with the pointer's presses, releases and hovers on scene items.
// With seatLayout the view takes the layouts' entries of its seat count.
struct STableScene
{
    CGameModel model{1001};
    CTableDialogViewController controller;
    std::unique_ptr<CTableCustomView> view;

    explicit STableScene(int seats = 6, QSize size = QSize(800, 600), bool seatLayout = false)
    {
        model.SetSeatCount(quint8(seats));
        model.SetGameType(GlobalDefines::GT_HOLDEM);
        controller.SetGameModel(&model);
        view.reset(new CTableCustomView(&controller));
        if (seatLayout)
            view->SetCustomViewDataVariableElements({QStringLiteral("%1x0").arg(seats)});
        view->resize(size);
        view->slot_ViewGotResizedTimer();
    }
    CCustomScene* Scene() const { return qobject_cast<CCustomScene*>(view->scene()); }
    bool ContainerVisible(const QString& name) const { return Scene()->GetSceneContainerItem(name)->isVisible(); }
    QPoint At(const QGraphicsItem& item) const { return view->mapFromScene(item.sceneBoundingRect().center()); }
    QPoint Outside() const { return QPoint(790, 5); }
    void Press(const QGraphicsItem& item, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(view->viewport(), button, {}, At(item));
    }
    void Release(QPoint pos, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseRelease(view->viewport(), button, {}, pos);
    }
    void Release(const QGraphicsItem& item, Qt::MouseButton button = Qt::LeftButton) { Release(At(item), button); }
    void Click(const QGraphicsItem& item, Qt::MouseButton button = Qt::LeftButton)
    {
        Press(item, button);
        Release(At(item), button);
    }
    void Hover(QGraphicsItem& item, bool enter)
    {
        QGraphicsSceneHoverEvent event(enter ? QEvent::GraphicsSceneHoverEnter : QEvent::GraphicsSceneHoverLeave);
        Scene()->sendEvent(&item, &event);
    }
};
