/*
 * Declares a checkbox model that differs in its type string and starting state.
 */
#pragma once

#include "CModelCheckBox.h"

class DERVEL_EXPORT CModelGroupBox : public CModelCheckBox
{
    Q_OBJECT

public:
    explicit CModelGroupBox(QObject* parent = nullptr);
    ~CModelGroupBox() override;

    const QString& GetStringType() const override;
};
