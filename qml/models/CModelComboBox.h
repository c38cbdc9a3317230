/*
 * Adds an owned entry list to the checkbox model; ToJson is not overridden, so stored forms leave
 * the entries out.
 */
#pragma once

#include "CModelCheckBox.h"
#include "CModelList.h"

class DERVEL_EXPORT CModelComboBox : public CModelCheckBox
{
    Q_OBJECT
    Q_PROPERTY(CModelList* list READ GetList CONSTANT)

public:
    explicit CModelComboBox(QObject* parent = nullptr);
    ~CModelComboBox() override;

    const QString& GetStringType() const override;

    CModelList* GetList() { return &m_List; }

private:
    CModelList m_List;
};
