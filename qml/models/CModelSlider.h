/*
 * Declares a slider whose value and limits all live in the value model.
 */
#pragma once

#include "CModelValueItem.h"

class DERVEL_EXPORT CModelSlider : public CModelValueItem
{
    Q_OBJECT

public:
    explicit CModelSlider(QObject* parent = nullptr);
    ~CModelSlider() override;

    const QString& GetStringType() const override;
};
