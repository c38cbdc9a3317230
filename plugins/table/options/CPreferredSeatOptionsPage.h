#pragma once

#include "CTableOptionsPage.h"

#include "CPreferredSeatOptionsDialogController.h"

// The options page of the own seat's place at tables of every size.
class CPreferredSeatOptionsPage : public CTableOptionsPage<CPreferredSeatOptionsDialogController>
{
    Q_OBJECT

public:
    explicit CPreferredSeatOptionsPage(QObject* parent);
    ~CPreferredSeatOptionsPage() override;

    QString Name() const override;
    QString PageIcon() const override;
};
