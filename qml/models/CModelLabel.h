/*
 * Declares a plain translatable text, also embedded as a member by other models.
 */
#pragma once

#include "CModelTranslationItem.h"

class DERVEL_EXPORT CModelLabel : public CModelTranslationItem
{
    Q_OBJECT

public:
    explicit CModelLabel(QObject* parent = nullptr);
    ~CModelLabel() override;

    const QString& GetStringType() const override;
};
