#pragma once

#include "CControlledOptionsPage.h"

#include "CGeneralOptionsDialogController.h"

// The options page of language, time zone, ads, animations and avatars.
class CGeneralOptionsPage : public CControlledOptionsPage<CGeneralOptionsDialogController>
{
    Q_OBJECT

public:
    explicit CGeneralOptionsPage(QObject* parent = nullptr);
    ~CGeneralOptionsPage() override;

    QString Name() const override;
    QString Category() const override;
    QString CategoryIcon() const override;
    QString PageIcon() const override;
};
