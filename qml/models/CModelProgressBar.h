/*
 * Pairs a numeric value with a separate label for its caption. Neither follows the other, so a
 * caller changing the value must also set the text.
 */
#pragma once

#include "CModelLabel.h"
#include "CModelValueItem.h"

class DERVEL_EXPORT CModelProgressBar : public CModelValueItem
{
    Q_OBJECT
    Q_PROPERTY(CModelLabel* progress READ GetProgress CONSTANT)

public:
    explicit CModelProgressBar(QObject* parent = nullptr);
    ~CModelProgressBar() override;

    const QString& GetStringType() const override;

    CModelLabel* GetProgress() { return &m_Progress; }

private:
    CModelLabel m_Progress;
};
