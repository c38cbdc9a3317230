#pragma once

#include "CTableOptionsPage.h"

#include "CChatOptionsController.h"

// The options page of the chat filter and the card suits as words.
class CChatOptionsPage : public CTableOptionsPage<CChatOptionsController>
{
    Q_OBJECT

public:
    explicit CChatOptionsPage(QObject* parent);
    ~CChatOptionsPage() override;

    QString Name() const override;
    QString PageIcon() const override;
};
