/*
 * Turns a point and a frame rectangle into flags for edges, corners, title strip and remainder.
 * SetSizes() stores the measures Recalculate() works with but leaves the flags alone, so call it
 * first and recalculate after a change.
 */
#include "CCustomWindowCursorPos.h"

CCustomWindowCursorPos::CCustomWindowCursorPos() = default;

void CCustomWindowCursorPos::Reset()
{
    m_bOnBorder = m_bLeft = m_bRight = m_bTop = m_bBottom = false;
    m_bTopLeft = m_bBottomLeft = m_bTopRight = m_bBottomRight = false;
    m_bInTitle = m_bInside = false;
}

void CCustomWindowCursorPos::SetSizes(int titleHeight, int top, int right, int bottom, int left)
{
    m_iTitleHeight = titleHeight;
    m_iTopBorder = top;
    m_iRightBorder = right;
    m_iBottomBorder = bottom;
    m_iLeftBorder = left;
}

void CCustomWindowCursorPos::Recalculate(QPoint const& point, QRect const& frame)
{
    const int x = point.x();
    const int y = point.y();
    const int x1 = frame.left();
    const int x2 = frame.right();
    const int y1 = frame.top();
    const int y2 = frame.bottom();

    // A few pixels beyond the painted border still grip, so thin borders stay usable.
    m_bLeft = x >= x1 && x <= x1 + m_iLeftBorder + 5;
    // QRect::right() is the last pixel inside. With borders of 5 and x from 0 to 99, left grips 0
    // to 10 and right 90 to 100.
    m_bRight = x >= x2 - m_iRightBorder - 4 && x <= x2 + 1;
    m_bTop = y >= y1 && y <= y1 + m_iTopBorder + 5;
    m_bBottom = y >= y2 - m_iBottomBorder - 4 && y <= y2 + 1;
    m_bTopLeft = m_bTop && m_bLeft;
    m_bTopRight = m_bTop && m_bRight;
    m_bBottomLeft = m_bBottom && m_bLeft;
    m_bBottomRight = m_bBottom && m_bRight;
    m_bOnBorder = m_bLeft || m_bRight || m_bTop || m_bBottom;
    // Borders win: with y1 = 0, a top border of 5 and a title height of 20, rows 11 to 25 remain
    // title.
    m_bInTitle = !m_bOnBorder && y >= y1 + m_iTopBorder && y <= y1 + m_iTopBorder + m_iTitleHeight;
    m_bInside = !m_bOnBorder && !m_bInTitle;
}
