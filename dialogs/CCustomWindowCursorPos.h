#pragma once

#include "morvik_global.h"

#include <QPoint>
#include <QRect>

// Sorts a pointer position into the border, corner, title and inside zones of
// a frameless window.
class MORVIK_EXPORT CCustomWindowCursorPos
{
public:
    CCustomWindowCursorPos();

    void Reset();
    void SetSizes(int titleHeight, int top, int right, int bottom, int left);
    void Recalculate(QPoint const& point, QRect const& frame);

    bool m_bOnBorder = false;
    bool m_bLeft = false;
    bool m_bRight = false;
    bool m_bTop = false;
    bool m_bBottom = false;
    bool m_bTopLeft = false;
    bool m_bBottomLeft = false;
    bool m_bTopRight = false;
    bool m_bBottomRight = false;
    bool m_bInTitle = false;
    bool m_bInside = false;
    int m_iTitleHeight = 0;
    int m_iTopBorder = 5;
    int m_iRightBorder = 5;
    int m_iBottomBorder = 5;
    int m_iLeftBorder = 5;
};
