/*
 * Moves one line of text leftward through the widget and starts it again at the right edge once it
 * has left. A timer shifts m_iPosition, which is then wrapped and applied to the inner label.
 * Entering with the mouse stops the timer, and a drag changes the same position by hand; leaving
 * starts it again.
 */
#include "CTickerLabel.h"

#include <QMouseEvent>
#include <QResizeEvent>

#include <cmath>

namespace {
constexpr int TickerStepMs = 100;
// 3 pixels every 100 ms make about 30 pixels a second.
constexpr int TickerStepPixels = 3;

// Halves round upward, as the drag's start and each step are taken.
QPoint TickerRoundedPos(const QPointF& pos)
{
    // floor keeps the direction the same below zero: 2.5 becomes 3 and -2.5 becomes -2.
    return QPoint(int(std::floor(pos.x() + 0.5)), int(std::floor(pos.y() + 0.5)));
}
} // namespace

CTickerLabel::CTickerLabel(QWidget* parent) : QWidget(parent)
{
    m_pLabel = new QLabel(this);
    // Server text: never read as markup.
    m_pLabel->setTextFormat(Qt::PlainText);
    m_pLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_pLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(&m_Timer, &QTimer::timeout, this, &CTickerLabel::slot_RefreshLabel);
    m_Timer.setInterval(TickerStepMs);
    // Runs only while shown (showEvent): a hidden lobby's ticker would
    // still wake the client ten times a second.
    slot_CssChanged();
}

CTickerLabel::~CTickerLabel() = default;

void CTickerLabel::SetText(QString text)
{
    m_pLabel->setText(text);
    m_pLabel->adjustSize();
    // The position is kept, so new text runs on from where the old one was.
    UpdateText();
}

void CTickerLabel::slot_SetText(QString text)
{
    SetText(text);
}

void CTickerLabel::slot_CssChanged()
{
    m_pLabel->setStyleSheet(styleSheet());
    m_pLabel->adjustSize();
    UpdateText();
}

void CTickerLabel::slot_RefreshLabel()
{
    m_iPosition -= TickerStepPixels;
    CheckCurrentPosition();
    UpdateLabelPos();
}

void CTickerLabel::CheckCurrentPosition()
{
    // With a widget 200 wide and a label 80 wide, reaching -80 jumps to 200, and a drag to 201
    // jumps to -80.
    if (m_iPosition <= -m_pLabel->width())
        m_iPosition = width();
    else if (m_iPosition > width())
        m_iPosition = -m_pLabel->width();
}

void CTickerLabel::UpdateLabelPos()
{
    m_pLabel->move(m_iPosition, (height() - m_pLabel->height()) / 2);
}

void CTickerLabel::UpdateText()
{
    CheckCurrentPosition();
    UpdateLabelPos();
    // sizeHint follows the label's height, so the layout must ask again.
    updateGeometry();
}

QSize CTickerLabel::sizeHint() const
{
    // The layout, not the text, decides the width.
    return QSize(20, m_pLabel->height());
}

void CTickerLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_Timer.stop();
        m_LastMousePos = TickerRoundedPos(event->localPos());
    }
    QWidget::mousePressEvent(event);
}

void CTickerLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_LastMousePos = QPoint();
    QWidget::mouseReleaseEvent(event);
}

void CTickerLabel::mouseMoveEvent(QMouseEvent* event)
{
    // A running timer means no drag is under way, and m_LastMousePos would be stale.
    if (m_Timer.isActive())
        return;
    const QPoint pos = TickerRoundedPos(event->localPos());
    m_iPosition += pos.x() - m_LastMousePos.x();
    m_LastMousePos = pos;
    CheckCurrentPosition();
    UpdateLabelPos();
}

void CTickerLabel::enterEvent(QEvent* event)
{
    m_Timer.stop();
    QWidget::enterEvent(event);
}

void CTickerLabel::leaveEvent(QEvent* event)
{
    // A hidden widget can still get a leave event, which must not restart the timer.
    if (isVisible())
        m_Timer.start();
    QWidget::leaveEvent(event);
}

void CTickerLabel::showEvent(QShowEvent* event)
{
    // Under the mouse it stands, as it did when it was hidden.
    if (!underMouse())
        m_Timer.start();
    QWidget::showEvent(event);
}

void CTickerLabel::hideEvent(QHideEvent* event)
{
    m_Timer.stop();
    QWidget::hideEvent(event);
}

void CTickerLabel::resizeEvent(QResizeEvent* event)
{
    UpdateText();
    QWidget::resizeEvent(event);
}
