#include "CCustomWindowHelper.h"

#include "CTitleBar.h"

CCustomWindowHelper::CCustomWindowHelper() = default;

CCustomWindowHelper::~CCustomWindowHelper()
{
    delete m_pCustomWindow.data();
    m_pCustomWindow.clear();
    m_pCenter.clear();
}

void CCustomWindowHelper::SetCenter(QWidget* center)
{
    m_pCenter = center;
}

void CCustomWindowHelper::UseCustomWindow(CTitleBar* titleBar, CScreenPositionHelper*, QString const&, bool)
{
    // The native frame stays; the title bar offered for a frameless window is
    // not needed.
    delete titleBar;
}

QWidget* CCustomWindowHelper::GetWidget() const
{
    return m_pCustomWindow ? m_pCustomWindow.data() : m_pCenter.data();
}

QWidget* CCustomWindowHelper::GetCustomWindow() const
{
    return m_pCustomWindow;
}
