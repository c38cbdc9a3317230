/*
 * Keeps one widget aligned to a reference by filtering its events: each ShowToParent event runs
 * UpdateScreenPosition again, and so does a new alignment, reference or offset. SetWidget alone
 * moves nothing; the new widget is placed at its next show or at the next such call.
 */
#include "CScreenPositionHelper.h"

#include "GlobalsHelpers.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

CScreenPositionHelper::CScreenPositionHelper(QWidget* widget, QFlags<Qt::AlignmentFlag> alignment, QWidget* reference)
    : QObject(nullptr), m_Alignment(alignment)
{
    SetWidget(widget);
    SetScreenPosition(alignment, reference);
}

CScreenPositionHelper::~CScreenPositionHelper()
{
    if (m_pWidget)
        m_pWidget->removeEventFilter(this);
    m_pWidget.clear();
    m_pReference.clear();
}

void CScreenPositionHelper::SetWidget(QWidget* widget)
{
    if (widget == m_pWidget)
        return;
    // The old widget must lose the filter first, or it would go on sending its events here.
    if (m_pWidget)
        m_pWidget->removeEventFilter(this);
    m_pWidget = widget;
    if (m_pWidget)
        m_pWidget->installEventFilter(this);
}

void CScreenPositionHelper::SetScreenPosition(QFlags<Qt::AlignmentFlag> alignment, QWidget* reference)
{
    m_Alignment = alignment;
    m_pReference = reference;
    UpdateScreenPosition();
}

void CScreenPositionHelper::SetOffset(QPoint offset)
{
    m_Offset = offset;
    UpdateScreenPosition();
}

void CScreenPositionHelper::UpdateScreenPosition()
{
    // SetToScreenPosition itself skips null, full-screen and hidden widgets.
    if (!m_pWidget)
        return;
    Globals::SetToScreenPosition(m_pWidget, m_Alignment, m_pReference, -1);
    if (m_Offset.isNull() || m_pWidget->isFullScreen() || !m_pWidget->isWindow() || !m_pWidget->isVisible())
        return;
    // The frame is read after the alignment call, so the offset counts from the aligned place.
    const QRect frame = m_pWidget->frameGeometry();
    QScreen* pScreen = QGuiApplication::screenAt(frame.center());
    if (!pScreen)
        pScreen = QGuiApplication::primaryScreen();
    const QRect area = pScreen ? pScreen->availableGeometry() : QRect();
    // With an area from 0 to 1919 and a frame 400 wide, x = 1700 becomes 1519. A frame 2000 wide
    // gives -81, and qMax lifts it to 0, so the left and top edges win.
    QPoint to = frame.topLeft() + m_Offset;
    if (area.isValid()) {
        // Kept inside as the alignment keeps it.
        to.setX(qMax(area.left(), qMin(to.x(), area.right() - frame.width())));
        to.setY(qMax(area.top(), qMin(to.y(), area.bottom() - frame.height())));
    }
    m_pWidget->move(to);
}

bool CScreenPositionHelper::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShowToParent && watched == m_pWidget)
        UpdateScreenPosition();
    return QObject::eventFilter(watched, event);
}
