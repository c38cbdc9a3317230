#pragma once

#include "CTableOptionsPage.h"

#include "CGeneralTableOptionsDialogController.h"

// The options page of the general table options.
class CGeneralTableOptionsPage : public CTableOptionsPage<CGeneralTableOptionsDialogController>
{
    Q_OBJECT

public:
    explicit CGeneralTableOptionsPage(QObject* parent);
    ~CGeneralTableOptionsPage() override;

    QString Name() const override;
    QString PageIcon() const override;
};
