/*
 * Declares a tab bar model that holds no tabs or current index itself.
 */
#pragma once

#include "CModelBase.h"

class DERVEL_EXPORT CModelTabBar : public CModelBase
{
    Q_OBJECT

public:
    explicit CModelTabBar(QObject* parent = nullptr);
    ~CModelTabBar() override;

    const QString& GetStringType() const override;
};
