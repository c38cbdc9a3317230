#pragma once

#include "CTableOptionsView.h"

// The chat options page's form: the player and observer chat boxes, the
// dealer's four levels and the card suits as words.
class CChatOptionsViewController : public CTableOptionsView
{
    Q_OBJECT

public:
    explicit CChatOptionsViewController(QObject* parent);
    ~CChatOptionsViewController() override;

public slots:
    void slot_SetProperty(QString identifier, const char* name, QVariant value) override;
};
