#pragma once

#include "morvik_global.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class CScreenPositionHelper;
class CTitleBar;

// Knows a view's centre widget and, where one exists, the frameless window
// around it. Windows keep the platform's own frame, so no frameless window is
// ever made here.
class MORVIK_EXPORT CCustomWindowHelper
{
public:
    CCustomWindowHelper();
    ~CCustomWindowHelper();
    CCustomWindowHelper(const CCustomWindowHelper&) = delete;
    CCustomWindowHelper& operator=(const CCustomWindowHelper&) = delete;

    void SetCenter(QWidget* center);
    void UseCustomWindow(CTitleBar* titleBar, CScreenPositionHelper* position, QString const& name, bool flag);
    QWidget* GetWidget() const;
    QWidget* GetCustomWindow() const;

private:
    QPointer<QWidget> m_pCustomWindow;
    QPointer<QWidget> m_pCenter;
};
