#pragma once

#include "CDynamicWidget.h"
#include "COptionsPage.h"
#include "CUiViewController.h"

#include <QPointer>

// An options page whose widget is the view of one dialog controller: every
// CreatePage() starts a new controller from the stored settings, Apply()
// hands on to it and Finish() ends it without writing.
template <typename TController> class CControlledOptionsPage : public COptionsPage
{
public:
    explicit CControlledOptionsPage(QObject* parent = nullptr) : COptionsPage(parent) {}
    ~CControlledOptionsPage() override { delete m_pController.data(); }

    QWidget* CreatePage() override
    {
        delete m_pController.data();
        m_pController = new TController(this);
        CUiViewController* pView = m_pController->GetView();
        return pView ? pView->GetDynamicWidget() : nullptr;
    }
    void Apply() override
    {
        if (m_pController)
            m_pController->Apply();
    }
    void Finish() override { delete m_pController.data(); }

    TController* GetController() const { return m_pController; }

private:
    QPointer<TController> m_pController;
};
