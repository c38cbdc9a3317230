/*
 * Declares a checkbox variant with no link to other buttons, so exclusivity is not enforced here.
 */
#pragma once

#include "CModelCheckBox.h"

class DERVEL_EXPORT CModelRadioButton : public CModelCheckBox
{
    Q_OBJECT

public:
    explicit CModelRadioButton(QObject* parent = nullptr);
    ~CModelRadioButton() override;

    const QString& GetStringType() const override;
};
