#pragma once

#include "CTableOptionsPage.h"

#include "CPlayerTagsEditController.h"

// The options page of the ten player tags; only a logged-in player has one.
class CPlayerTagsEditPage : public CTableOptionsPage<CPlayerTagsEditController>
{
    Q_OBJECT

public:
    explicit CPlayerTagsEditPage(QObject* parent);
    ~CPlayerTagsEditPage() override;

    QString Name() const override;
    QString PageIcon() const override;

protected:
    bool MayCreate() const override;
};
