#pragma once

#include "CUiViewController.h"

#include <QMenuBar>
#include <QPointer>

// The view of the widget lobby window, form "lobbymain". The lobby is the
// client's main window, so it carries the program's menu bar; the bar goes
// back to no parent when the view goes, for the next lobby window.
class CLobbyViewController : public CUiViewController
{
    Q_OBJECT

public:
    explicit CLobbyViewController(QObject* parent);
    ~CLobbyViewController() override;

    QMenuBar* GetMenuBar() const { return m_pMenuBar; }

public slots:
    void slot_SetProperty(QString identifier, const char* name, QVariant value) override;

protected:
    void SetWidget(QWidget* form) override;

private:
    QPointer<QMenuBar> m_pMenuBar;
};
