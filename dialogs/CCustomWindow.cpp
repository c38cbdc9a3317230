/*
 * Puts a frameless window with styled borders and an optional title bar around a content widget.
 * UpdateSize() is the centre: content, title bar, window and style sheet changes all end there,
 * and its argument says whether the content or the window sets the size. Mouse events move or
 * stretch a rubber band, and the window takes the band's geometry on release. Once a position key
 * is set, each move or resize stores the geometry in the settings.
 */
#include "CCustomWindow.h"

#include "CSettings.h"
#include "CThemeContainer.h"
#include "CThemeReloader.h"
#include "CTitleBar.h"
#include "GlobalsStyle.h"

#include <QCloseEvent>
#include <QGraphicsOpacityEffect>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QPropertyAnimation>

namespace {
constexpr int FadeInMs = 350;
} // namespace

CCustomWindow::CCustomWindow(QWidget* central, CTitleBar* titleBar, CThemeContainer* container,
                             QString const& styleSheetName, bool opaque)
    : QWidget(nullptr), m_pCentralWidget(central), m_pContainer(container),
      m_strStyleSheetName(styleSheetName.isEmpty() ? QStringLiteral("css/customwindow.css") : styleSheetName),
      m_ScreenPosition(this, Qt::AlignCenter, nullptr), m_bOpaque(opaque)
{
    // Read before the content is made non-modal below: the frame takes over the modality, as it is
    // the window the user sees.
    const Qt::WindowModality modality = central ? central->windowModality() : Qt::NonModal;
    if (central) {
        central->setWindowModality(Qt::NonModal);
        // The frame takes the content's place under its parent. This must come before
        // setWindowFlags(), since setParent() drops the window type and would leave the frame an
        // ordinary child.
        setParent(central->parentWidget());
    }
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::CustomizeWindowHint | Qt::NoDropShadowWindowHint);
    setWindowModality(modality);
    setAttribute(Qt::WA_DeleteOnClose);
    if (!m_bOpaque) {
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_NoSystemBackground);
    }

    if (m_pContainer)
        connect(m_pContainer, &CThemeContainer::signal_ThemeChanged, this, &CCustomWindow::slot_ReloadCss);
    connect(CThemeReloader::GetInstance(), &CThemeReloader::signal_ReloadCss, this, &CCustomWindow::slot_ReloadCss);

    m_pTitleBar = titleBar;
    // Content that is deleted takes the frame with it; the destructor covers the opposite order.
    if (central)
        connect(central, &QObject::destroyed, this, &QObject::deleteLater);
    if (m_pTitleBar) {
        m_pTitleBar->SetCentralWidget(central);
        m_pTitleBar->CreateLayout();
    }

    m_pBackground = new QWidget(this);
    m_pBackground->setObjectName(QStringLiteral("W_CustomWindow"));
    auto makeFrame = [this](const char* name) {
        QFrame* pFrame = new QFrame(this);
        pFrame->setObjectName(QLatin1String(name));
        // Border sizes come from the style sheet; unstyled, a border has none.
        pFrame->resize(0, 0);
        return pFrame;
    };
    m_pTopLeft = makeFrame("F_CustomBorderTopLeft");
    m_pTop = makeFrame("F_CustomBorderTop");
    m_pTopRight = makeFrame("F_CustomBorderTopRight");
    m_pRight = makeFrame("F_CustomBorderRight");
    m_pBottomRight = makeFrame("F_CustomBorderBottomRight");
    m_pBottom = makeFrame("F_CustomBorderBottom");
    m_pBottomLeft = makeFrame("F_CustomBorderBottomLeft");
    m_pLeft = makeFrame("F_CustomBorderLeft");

    SetWindowTitle(central ? central->windowTitle() : QString());

    if (central) {
        central->installEventFilter(this);
        // Remembered because slot_ReloadCss() below runs UpdateSize(false), which fits the content
        // to the window's still arbitrary size. The wanted size is put back afterwards and the
        // window is then built around it.
        m_ContentSize = central->size();
        central->setParent(this);
        central->move(0, 0);
    }
    if (m_pTitleBar) {
        m_pTitleBar->setParent(this);
        m_pTitleBar->installEventFilter(this);
    }

    slot_ReloadCss();
    if (central)
        central->resize(m_ContentSize);
    UpdateSize(true);

    m_bPressed = false;
    m_bCursorSet = false;
    setAttribute(Qt::WA_MouseTracking);
    setAttribute(Qt::WA_Hover);
    UpdateRubberBandStatus();
    m_UpdateTimer.setSingleShot(true);
    m_UpdateTimer.setInterval(0);
    // slot_ReloadCss() above has already started this timer. It can only fire from the event loop,
    // and by then it is single-shot and connected.
    connect(&m_UpdateTimer, &QTimer::timeout, this, &CCustomWindow::slot_Update);
}

CCustomWindow::~CCustomWindow()
{
    m_ScreenPosition.SetWidget(nullptr);
    if (m_pCentralWidget) {
        // The content outlives its frame.
        m_pCentralWidget->removeEventFilter(this);
        // Without a parent the content is not deleted along with the frame's children.
        m_pCentralWidget->setParent(nullptr);
    }
    // The band is a top-level widget without a parent, so nothing else here deletes it.
    delete m_pRubberBand.data();
}

void CCustomWindow::SetWindowTitle(QString const& title)
{
    setWindowTitle(title);
    if (m_pTitleBar)
        m_pTitleBar->SetWindowTitle(title);
}

int CCustomWindow::TitleHeight() const
{
    return m_pTitleBar ? m_pTitleBar->height() : 0;
}

// Lays out borders, title bar and content. With followContent the window becomes content plus
// chrome, otherwise the content gets what the window leaves. With borders of 4 and a title of 30
// the chrome is 8 x 38, so content of 800 x 600 gives a window of 808 x 638, and the other way
// round.
void CCustomWindow::UpdateSize(bool followContent)
{
    // The resizes below send Resize events that lead back here through event() and eventFilter();
    // without the guard they would recurse.
    if (m_bInUpdate)
        return;
    m_bInUpdate = true;

    const int H = TitleHeight();
    const int L = m_pLeft ? m_pLeft->width() : 0;
    const int R = m_pRight ? m_pRight->width() : 0;
    const int T = m_pTop ? m_pTop->height() : 0;
    const int B = m_pBottom ? m_pBottom->height() : 0;
    m_PressPos.SetSizes(H, T, R, B, L);
    m_HoverPos.SetSizes(H, T, R, B, L);

    QWidget* pCentral = m_pCentralWidget;
    QSize central = pCentral ? pCentral->size() : QSize(0, 0);
    QSize window = size();
    const QSize chrome(L + R, T + H + B);
    bool fixedHeight = false;
    bool fixedWidth = false;
    if (pCentral) {
        // Equal minimum and maximum or a Fixed policy pins that side, and the window is pinned to
        // match further down.
        fixedHeight = pCentral->minimumHeight() == pCentral->maximumHeight() ||
                      pCentral->sizePolicy().verticalPolicy() == QSizePolicy::Fixed;
        fixedWidth = pCentral->minimumWidth() == pCentral->maximumWidth() ||
                     pCentral->sizePolicy().horizontalPolicy() == QSizePolicy::Fixed;
    }
    if (followContent)
        window = central + chrome;
    else
        central = window - chrome;

    // The content's minimums win over the window's size. A window 300 wide with chrome of 8 leaves
    // 292; if the content needs 400, it gets 400 and the window grows to 408.
    if (pCentral) {
        central.setWidth(qMax(central.width(), pCentral->minimumWidth()));
        central.setWidth(qMax(central.width(), pCentral->minimumSizeHint().width()));
        central.setHeight(qMax(central.height(), pCentral->minimumHeight()));
        central.setHeight(qMax(central.height(), pCentral->minimumSizeHint().height()));
    }
    // A window smaller than its chrome would give a negative size when there is no content to set
    // a minimum.
    central = central.expandedTo(QSize(0, 0));
    window = central + chrome;

    if (fixedHeight)
        setFixedHeight(window.height());
    if (fixedWidth)
        setFixedWidth(window.width());
    if (size() != window)
        resize(window);
    if (pCentral && pCentral->size() != central)
        pCentral->resize(central);

    // Three columns (L, W, R) and four rows (T, H, C, B). The side borders span title and content,
    // hence H + C. With borders of 4 and a title of 30, the title bar starts at (4, 4) and the
    // content at (4, 34).
    const int W = central.width();
    const int C = central.height();
    if (m_pTopLeft)
        m_pTopLeft->setGeometry(0, 0, L, T);
    if (m_pTop)
        m_pTop->setGeometry(L, 0, W, T);
    if (m_pTopRight)
        m_pTopRight->setGeometry(L + W, 0, R, T);
    if (m_pLeft)
        m_pLeft->setGeometry(0, T, L, H + C);
    if (m_pTitleBar)
        m_pTitleBar->setGeometry(L, T, W, H);
    if (pCentral)
        pCentral->setGeometry(L, T + H, W, C);
    if (m_pRight)
        m_pRight->setGeometry(L + W, T, R, H + C);
    if (m_pBottomLeft)
        m_pBottomLeft->setGeometry(0, T + H + C, L, B);
    if (m_pBottom)
        m_pBottom->setGeometry(L, T + H + C, W, B);
    if (m_pBottomRight)
        m_pBottomRight->setGeometry(L + W, T + H + C, R, B);
    if (m_pBackground)
        m_pBackground->setGeometry(0, 0, width(), height());

    // Cleared before the title bar updates, so that if it changes its size there, the event filter
    // can lay the window out again.
    m_bInUpdate = false;
    if (m_pTitleBar)
        m_pTitleBar->Update();
}

void CCustomWindow::UpdateRubberBandStatus()
{
    // Created again only if the last one is gone. Having no parent, it is placed in global
    // coordinates, which the drag code relies on.
    if (!m_pRubberBand)
        m_pRubberBand = new QRubberBand(QRubberBand::Rectangle, nullptr);
}

void CCustomWindow::SetWinPos(QString const& key)
{
    m_strPositionKey = key;
    LoadPos();
    // The restored window size decides here, so the content is fitted to it.
    UpdateSize(false);
}

void CCustomWindow::LoadPos()
{
    if (m_strPositionKey.isEmpty())
        return;
    // Stored as the Base64 text of saveGeometry(). An empty or unreadable value leaves the window
    // where it is and keeps m_ScreenPosition attached.
    const QByteArray geometry = QByteArray::fromBase64(CSettings::GetInstance()->GetWinPosByKey(m_strPositionKey));
    if (!geometry.isEmpty() && restoreGeometry(geometry))
        m_ScreenPosition.SetWidget(nullptr);
}

void CCustomWindow::SavePos()
{
    // No key, no storing: the moves and resizes before SetWinPos() leave the settings untouched.
    if (m_strPositionKey.isEmpty())
        return;
    CSettings::GetInstance()->SetWinPosByKey(m_strPositionKey, saveGeometry().toBase64(), this, true);
}

bool CCustomWindow::IsMoveable() const
{
    return !isMaximized();
}

bool CCustomWindow::IsResizeable() const
{
    if (!m_pCentralWidget || isMaximized())
        return false;
    // One free side is enough: a minimum of 400 x 300 with a maximum of 400 x 600 still counts as
    // resizeable.
    return m_pCentralWidget->minimumSize() != m_pCentralWidget->maximumSize();
}

bool CCustomWindow::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::Leave:
    case QEvent::HoverMove:
        // A handled event stops here and does not reach QWidget's own mouse handlers.
        if (HandleWidgetEvent(event))
            return true;
        break;
    // Runs before the base class delivers resizeEvent(), so a size raised to the content's minimum
    // is already in place when SavePos() stores it.
    case QEvent::Resize: UpdateSize(false); break;
    default: break;
    }
    return QWidget::event(event);
}

bool CCustomWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pCentralWidget && event->type() == QEvent::ShowToParent && m_bFirstShowPending) {
        // Cleared first, so hiding and showing the content later does not fade the window in
        // again.
        m_bFirstShowPending = false;
        UpdateSize(true);
        FadeIn();
    } else if ((event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest) &&
               (watched == m_pCentralWidget || watched == m_pTitleBar)) {
        // The content or title bar changed by itself, so the window follows. Resizes made by
        // UpdateSize() also arrive here and are stopped by its guard.
        UpdateSize(true);
    }
    return QWidget::eventFilter(watched, event);
}

void CCustomWindow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    SavePos();
}

void CCustomWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    SavePos();
    if (m_pTitleBar)
        m_pTitleBar->Update();
}

void CCustomWindow::closeEvent(QCloseEvent* event)
{
    if (m_pCentralWidget) {
        // The content decides; when it goes, the frame follows it.
        event->ignore();
        // The content may refuse to close, and then the frame stays open too.
        m_pCentralWidget->close();
        return;
    }
    QWidget::closeEvent(event);
}

void CCustomWindow::slot_ReloadCss()
{
    const QString path =
        m_pContainer ? m_pContainer->GetThemeDir() + QLatin1Char('/') + m_strStyleSheetName : m_strStyleSheetName;
    QString sheet;
    // A sheet that cannot be read clears the old one, so the previous theme's borders do not
    // linger.
    if (!Globals::GetCssContents(path, sheet))
        sheet.clear();
    setStyleSheet(sheet);
    UpdateSize(false);
    // Measures once more on the next turn of the event loop, for border sizes that settle after
    // this call. Several reloads in one turn restart the timer and end in a single update.
    m_UpdateTimer.start();
}

void CCustomWindow::slot_Update()
{
    UpdateSize(false);
}

void CCustomWindow::slot_ShowAnimationFinished()
{
    // Deletes the effect, so the window is no longer painted through it once fully visible.
    setGraphicsEffect(nullptr);
}

void CCustomWindow::FadeIn()
{
    if (m_bOpaque || CSettings::GetInstance()->GetAnimationOff())
        return;
    QGraphicsOpacityEffect* pEffect = new QGraphicsOpacityEffect(this);
    pEffect->setOpacity(0.0);
    setGraphicsEffect(pEffect);
    QPropertyAnimation* pAnimation = new QPropertyAnimation(pEffect, "opacity", this);
    pAnimation->setDuration(FadeInMs);
    pAnimation->setStartValue(0.0);
    pAnimation->setEndValue(1.0);
    // Starts slowly: halfway, after 175 ms, the opacity is only about 0.13.
    pAnimation->setEasingCurve(QEasingCurve::InCirc);
    connect(pAnimation, &QPropertyAnimation::finished, this, &CCustomWindow::slot_ShowAnimationFinished);
    pAnimation->start(QAbstractAnimation::DeleteWhenStopped);
}

bool CCustomWindow::HandleWidgetEvent(QEvent* event)
{
    // Embedded in another widget, the frame leaves all mouse handling to the base class.
    if (!isWindow())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: return HandleMousePressEvent(static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonRelease: return HandleMouseReleaseEvent(static_cast<QMouseEvent*>(event));
    case QEvent::MouseMove: return HandleMouseMoveEvent(static_cast<QMouseEvent*>(event));
    case QEvent::Leave: return HandleLeaveEvent(event);
    case QEvent::HoverMove: return HandleHoverMoveEvent(static_cast<QHoverEvent*>(event));
    default: return false;
    }
}

// Fixes the grip for the whole drag: m_PressPos is computed here and not during the moves, so the
// drag keeps its edge wherever the pointer goes.
bool CCustomWindow::HandleMousePressEvent(QMouseEvent* event)
{
    if (isMaximized() || event->button() != Qt::LeftButton)
        return false;
    m_bPressed = true;
    const QRect frame = frameGeometry();
    m_PressPos.Recalculate(event->globalPos(), frame);
    m_DragOffset = event->globalPos() - frame.topLeft();
    UpdateRubberBandStatus();
    if (m_PressPos.m_bOnBorder) {
        // With content of fixed size the band stays hidden, so the release changes nothing.
        if (IsResizeable()) {
            m_pRubberBand->setGeometry(frame);
            m_pRubberBand->show();
        }
    } else if (m_PressPos.m_bInside && m_pTitleBar && m_pTitleBar->isVisible() && m_pTitleBar->height() > 0) {
        // A visible title bar means a press on the inside starts no drag. Without one, the window
        // can be dragged by its inside.
        m_bPressed = false;
    } else {
        m_pRubberBand->setGeometry(frame);
        m_pRubberBand->show();
    }
    return true;
}

bool CCustomWindow::HandleMouseMoveEvent(QMouseEvent* event)
{
    if (isMaximized())
        return false;
    if (m_bPressed) {
        // Only the band follows the pointer here; the window and its content are not laid out on
        // every move.
        if (IsResizeable() && m_PressPos.m_bOnBorder)
            ResizeWidget(event->globalPos());
        else
            MoveWidget(event->globalPos());
        return true;
    }
    if (!IsResizeable())
        return false;
    UpdateCursorShape(event->globalPos());
    return true;
}

bool CCustomWindow::HandleMouseReleaseEvent(QMouseEvent* event)
{
    if (isMaximized() || event->button() != Qt::LeftButton)
        return false;
    m_bPressed = false;
    m_PressPos.Reset();
    if (m_pRubberBand && m_pRubberBand->isVisible()) {
        m_pRubberBand->hide();
        // The band began as frameGeometry(), while setGeometry() excludes the frame; the two agree
        // because the window is frameless. Only a visible band counts, so a plain click without
        // one leaves the window alone.
        setGeometry(m_pRubberBand->geometry());
    }
    return true;
}

bool CCustomWindow::HandleHoverMoveEvent(QHoverEvent* event)
{
    if (isMaximized() || !IsResizeable())
        return false;
    // Hover positions are local to the widget, but the frame rectangle they are compared with is
    // global.
    UpdateCursorShape(mapToGlobal(event->pos()));
    return true;
}

bool CCustomWindow::HandleLeaveEvent(QEvent*)
{
    // During a drag the pointer may leave the window, and the resize cursor has to stay.
    if (isMaximized() || m_bPressed)
        return false;
    unsetCursor();
    return true;
}

void CCustomWindow::UpdateCursorShape(QPoint const& globalPos)
{
    if (isFullScreen() || isMaximized()) {
        if (m_bCursorSet) {
            unsetCursor();
            m_bCursorSet = false;
        }
        return;
    }
    m_HoverPos.Recalculate(globalPos, frameGeometry());
    // Corners are tested before sides, so a corner gets its diagonal cursor whatever the side
    // flags say.
    if (m_HoverPos.m_bTopLeft || m_HoverPos.m_bBottomRight) {
        setCursor(Qt::SizeFDiagCursor);
    } else if (m_HoverPos.m_bTopRight || m_HoverPos.m_bBottomLeft) {
        setCursor(Qt::SizeBDiagCursor);
    } else if (m_HoverPos.m_bLeft || m_HoverPos.m_bRight) {
        setCursor(Qt::SizeHorCursor);
    } else if (m_HoverPos.m_bTop || m_HoverPos.m_bBottom) {
        setCursor(Qt::SizeVerCursor);
    } else {
        // Takes back only a cursor that was set here, not on every move across the inside.
        if (m_bCursorSet)
            unsetCursor();
        m_bCursorSet = false;
        return;
    }
    m_bCursorSet = true;
}

void CCustomWindow::ResizeWidget(QPoint const& globalPos)
{
    if (!m_pRubberBand)
        return;
    // The band as the last move left it, not as the drag began; a refused edge goes back to this.
    const QRect old = m_pRubberBand->geometry();
    QRect rect = old;
    const CCustomWindowCursorPos& p = m_PressPos;
    bool movedLeft = false, movedRight = false, movedTop = false, movedBottom = false;
    if (p.m_bTopLeft) {
        rect.setLeft(globalPos.x());
        rect.setTop(globalPos.y());
        movedLeft = movedTop = true;
    } else if (p.m_bBottomLeft) {
        rect.setLeft(globalPos.x());
        rect.setBottom(globalPos.y());
        movedLeft = movedBottom = true;
    } else if (p.m_bTopRight) {
        rect.setRight(globalPos.x());
        rect.setTop(globalPos.y());
        movedRight = movedTop = true;
    } else if (p.m_bBottomRight) {
        rect.setRight(globalPos.x());
        rect.setBottom(globalPos.y());
        movedRight = movedBottom = true;
    } else if (p.m_bLeft) {
        rect.setLeft(globalPos.x());
        movedLeft = true;
    } else if (p.m_bRight) {
        rect.setRight(globalPos.x());
        movedRight = true;
    } else if (p.m_bTop) {
        rect.setTop(globalPos.y());
        movedTop = true;
    } else if (p.m_bBottom) {
        rect.setBottom(globalPos.y());
        movedBottom = true;
    }
    // The pointer crossed the opposite edge: the whole step is dropped and the band stays.
    if (rect.right() < rect.left() || rect.bottom() < rect.top())
        return;

    const int L = m_pLeft ? m_pLeft->width() : 0;
    const int R = m_pRight ? m_pRight->width() : 0;
    const int T = m_pTop ? m_pTop->height() : 0;
    const int B = m_pBottom ? m_pBottom->height() : 0;
    // Counts the explicit minimum only. If the content's minimumSizeHint() is larger, UpdateSize()
    // widens the window after the release.
    const int minWidth = L + R + (m_pCentralWidget ? m_pCentralWidget->minimumWidth() : 0);
    const int minHeight = T + B + (m_pCentralWidget ? m_pCentralWidget->minimumHeight() : 0) + TitleHeight();
    // Only the dragged edge goes back, so the opposite one never shifts. With a minimum of 300 and
    // a band from 180 to 499 (320 wide), a pointer at 250 would leave 250, so the left edge
    // returns to 180. Width and height are checked apart, so a corner drag can still change the
    // other side.
    if (rect.width() < minWidth) {
        if (movedLeft)
            rect.setLeft(old.left());
        if (movedRight)
            rect.setRight(old.right());
    }
    if (rect.height() < minHeight) {
        if (movedTop)
            rect.setTop(old.top());
        if (movedBottom)
            rect.setBottom(old.bottom());
    }
    m_pRubberBand->setGeometry(rect);
}

void CCustomWindow::MoveWidget(QPoint const& globalPos)
{
    if (!m_pRubberBand)
        return;
    // Keeps the pressed point under the pointer: a frame at (100, 50) pressed at (130, 60) has the
    // offset (30, 10), so a pointer at (230, 160) puts the band at (200, 150).
    m_pRubberBand->move(globalPos - m_DragOffset);
}
