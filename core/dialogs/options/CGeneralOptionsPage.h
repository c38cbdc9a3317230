#pragma once

#include "COptionsPage.h"

#include <QPointer>

#include "CGeneralOptionsDialogController.h"

// The options page of language, time zone, ads, animations and avatars.
class CGeneralOptionsPage : public COptionsPage
{
    Q_OBJECT

public:
    explicit CGeneralOptionsPage(QObject* parent = nullptr);
    ~CGeneralOptionsPage() override;

    QString Name() const override;
    QString Category() const override;
    QString CategoryIcon() const override;
    QString PageIcon() const override;
    QWidget* CreatePage() override;
    void Apply() override;
    void Finish() override;

    CGeneralOptionsDialogController* GetController() const { return m_pController; }

private:
    QPointer<CGeneralOptionsDialogController> m_pController;
};
