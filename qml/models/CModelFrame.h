/*
 * Declares a model with the base state alone, distinguished by its type string.
 */
#pragma once

#include "CModelBase.h"

class DERVEL_EXPORT CModelFrame : public CModelBase
{
    Q_OBJECT

public:
    explicit CModelFrame(QObject* parent = nullptr);
    ~CModelFrame() override;

    const QString& GetStringType() const override;
};
