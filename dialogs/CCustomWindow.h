/*
 * Declares a top-level QWidget that combines a content widget, an optional title bar, a background
 * and eight edge and corner frames. Input enters through the event() and eventFilter() overrides,
 * with private handlers declared for press, release, move, leave and hover. The parts are held by
 * QPointer, which owns nothing and turns null when its widget is deleted. The timer, cursor
 * records and position helper are plain members that live exactly as long as the window.
 */
#pragma once

#include "CCustomWindowCursorPos.h"
#include "CScreenPositionHelper.h"
#include "morvik_global.h"

#include <QFrame>
#include <QPointer>
#include <QRubberBand>
#include <QSize>
#include <QString>
#include <QTimer>
#include <QWidget>

class CThemeContainer;
class CTitleBar;
class QHoverEvent;
class QMouseEvent;

// A frameless top-level window around a content widget: themable borders, an
// optional title bar, moving and resizing with a rubber band, a stored
// geometry and a fade-in on the first show.
class MORVIK_EXPORT CCustomWindow : public QWidget
{
    Q_OBJECT

public:
    CCustomWindow(QWidget* central, CTitleBar* titleBar, CThemeContainer* container, QString const& styleSheetName,
                  bool opaque);
    ~CCustomWindow() override;

    void SetWindowTitle(QString const& title);
    void UpdateSize(bool followContent);
    void UpdateRubberBandStatus();
    void SetWinPos(QString const& key);
    void LoadPos();
    void SavePos();
    bool IsMoveable() const;
    bool IsResizeable() const;

    QWidget* GetCentralWidget() const { return m_pCentralWidget; }
    CTitleBar* GetTitleBar() const { return m_pTitleBar; }
    // Null while no rubber band exists, so check the result before use.
    QRubberBand* GetRubberBand() const { return m_pRubberBand; }
    // Points at a member of this window: never delete it or keep it beyond the window's life.
    CScreenPositionHelper* GetScreenPositionHelper() { return &m_ScreenPosition; }
    QString GetStyleSheetName() const { return m_strStyleSheetName; }

protected:
    bool event(QEvent* event) override;
    // Sees only objects this window was installed on with installEventFilter(); returning true
    // keeps the event from the watched object.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

public slots:
    void slot_ReloadCss();
    void slot_Update();
    void slot_ShowAnimationFinished();

private:
    bool HandleWidgetEvent(QEvent* event);
    bool HandleMousePressEvent(QMouseEvent* event);
    bool HandleMouseReleaseEvent(QMouseEvent* event);
    bool HandleMouseMoveEvent(QMouseEvent* event);
    bool HandleLeaveEvent(QEvent* event);
    bool HandleHoverMoveEvent(QHoverEvent* event);
    void UpdateCursorShape(QPoint const& globalPos);
    void ResizeWidget(QPoint const& globalPos);
    void MoveWidget(QPoint const& globalPos);
    void FadeIn();
    int TitleHeight() const;

    QPointer<QWidget> m_pCentralWidget;
    QPointer<CTitleBar> m_pTitleBar;
    QPointer<QWidget> m_pBackground;
    QPointer<QFrame> m_pTopLeft;
    QPointer<QFrame> m_pTop;
    QPointer<QFrame> m_pTopRight;
    QPointer<QFrame> m_pRight;
    QPointer<QFrame> m_pBottomRight;
    QPointer<QFrame> m_pBottom;
    QPointer<QFrame> m_pBottomLeft;
    QPointer<QFrame> m_pLeft;
    QString m_strPositionKey;
    QPointer<CThemeContainer> m_pContainer;
    QString m_strStyleSheetName;
    QPointer<QRubberBand> m_pRubberBand;
    bool m_bPressed = false;
    QPoint m_DragOffset;
    // Two separate records, so recalculating one leaves the zone flags of the other untouched.
    CCustomWindowCursorPos m_PressPos;
    CCustomWindowCursorPos m_HoverPos;
    bool m_bCursorSet = false;
    QTimer m_UpdateTimer;
    // -1 by -1 is an invalid QSize, distinct from a real but empty size of 0 by 0.
    QSize m_ContentSize = QSize(-1, -1);
    bool m_bFirstShowPending = true;
    CScreenPositionHelper m_ScreenPosition;
    bool m_bInUpdate = false;
    bool m_bOpaque = false;
};
