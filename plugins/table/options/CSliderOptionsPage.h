#pragma once

#include "CTableOptionsPage.h"

#include "CSliderOptionsDialogController.h"

// The options page of the bet slider's quick-bet buttons and step.
class CSliderOptionsPage : public CTableOptionsPage<CSliderOptionsDialogController>
{
    Q_OBJECT

public:
    explicit CSliderOptionsPage(QObject* parent);
    ~CSliderOptionsPage() override;

    QString Name() const override;
    QString PageIcon() const override;
};
