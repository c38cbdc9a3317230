#include "CScreenPositionHelper.h"

#include "GlobalsHelpers.h"

#include <QEvent>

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

void CScreenPositionHelper::UpdateScreenPosition()
{
    // SetToScreenPosition itself skips null, full-screen and hidden widgets.
    if (m_pWidget)
        Globals::SetToScreenPosition(m_pWidget, m_Alignment, m_pReference, -1);
}

bool CScreenPositionHelper::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShowToParent && watched == m_pWidget)
        UpdateScreenPosition();
    return QObject::eventFilter(watched, event);
}
