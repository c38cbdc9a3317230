/*
 * Declares a button model that reuses the checkbox's flags, text and stored form.
 */
#pragma once

#include "CModelCheckBox.h"

class DERVEL_EXPORT CModelPushButton : public CModelCheckBox
{
    Q_OBJECT

public:
    explicit CModelPushButton(QObject* parent = nullptr);
    ~CModelPushButton() override;

    const QString& GetStringType() const override;
};
