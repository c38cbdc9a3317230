#pragma once

#include "CModelBase.h"
#include "CModelList.h"
#include "CModelValueItem.h"

// A range out of an ordered list of steps: min and max hold step indices as
// values, and their enabled state says whether that end is active. The QML
// component does all placing and snapping; this only stores.
class DERVEL_EXPORT CModelRangeSlider : public CModelBase
{
    Q_OBJECT
    Q_PROPERTY(CModelList* list READ GetList CONSTANT)
    Q_PROPERTY(CModelValueItem* min READ GetMin CONSTANT)
    Q_PROPERTY(CModelValueItem* max READ GetMax CONSTANT)

public:
    explicit CModelRangeSlider(QObject* parent = nullptr);
    ~CModelRangeSlider() override;

    void ToJson(QJsonObject& json) const override;
    bool FromJson(QJsonObject& json) override;
    void Debug(QDebug& debug) const override;
    const QString& GetStringType() const override;

    CModelList* GetList() { return &m_List; }
    CModelValueItem* GetMin() { return &m_Min; }
    CModelValueItem* GetMax() { return &m_Max; }
    const CModelValueItem* GetMin() const { return &m_Min; }
    const CModelValueItem* GetMax() const { return &m_Max; }

signals:
    // QML moved an end; the program's own SetValue stays silent here.
    void signal_MinValueChanged();
    void signal_MaxValueChanged();

private:
    CModelList m_List;
    CModelValueItem m_Min;
    CModelValueItem m_Max;
};
