/*
 * Adds two caption labels to the checkbox model. They are members, so their pointers stay the same
 * for the model's lifetime, and their texts are missing from the stored form.
 */
#pragma once

#include "CModelCheckBox.h"
#include "CModelLabel.h"

class DERVEL_EXPORT CModelSwitch : public CModelCheckBox
{
    Q_OBJECT
    Q_PROPERTY(CModelLabel* labelleft READ GetLabelLeft CONSTANT)
    Q_PROPERTY(CModelLabel* labelright READ GetLabelRight CONSTANT)

public:
    explicit CModelSwitch(QObject* parent = nullptr);
    ~CModelSwitch() override;

    const QString& GetStringType() const override;

    CModelLabel* GetLabelLeft() { return &m_LabelLeft; }
    CModelLabel* GetLabelRight() { return &m_LabelRight; }

private:
    CModelLabel m_LabelLeft;
    CModelLabel m_LabelRight;
};
