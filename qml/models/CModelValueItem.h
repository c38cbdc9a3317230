/*
 * Declares the numeric model behind sliders, progress bars and both ends of a range. Each property
 * has two signals: the NOTIFY one follows a Set call from the program, the other a write from QML.
 */
#pragma once

#include "CModelBase.h"

class DERVEL_EXPORT CModelValueItem : public CModelBase
{
    Q_OBJECT
    Q_PROPERTY(double value READ GetValue WRITE propSetValue NOTIFY signal_propValueChanged)
    Q_PROPERTY(double maxValue READ GetMaxValue WRITE propSetMaxValue NOTIFY signal_propMaxValueChanged)
    Q_PROPERTY(double minValue READ GetMinValue WRITE propSetMinValue NOTIFY signal_propMinValueChanged)

public:
    explicit CModelValueItem(QObject* parent = nullptr);
    ~CModelValueItem() override;

    void ToJson(QJsonObject& json) const override;
    bool FromJson(QJsonObject& json) override;
    void Debug(QDebug& debug) const override;
    const QString& GetStringType() const override;

    double GetValue() const { return m_fValue; }
    double GetMaxValue() const { return m_fMaxValue; }
    double GetMinValue() const { return m_fMinValue; }
    void SetValue(double value);
    void SetMaxValue(double value);
    void SetMinValue(double value);
    void propSetValue(double value);
    void propSetMaxValue(double value);
    void propSetMinValue(double value);

signals:
    void signal_propValueChanged();
    void signal_ValueChanged();
    void signal_propMaxValueChanged();
    void signal_MaxValueChanged();
    void signal_propMinValueChanged();
    void signal_MinValueChanged();

private:
    double m_fValue = 0.0;
    /* Both limits start at 0.0 and do not restrict the value: CModelProgressBar sets both to 0.0
       and still holds 0.8. Code that divides by the span between them has to handle zero. */
    double m_fMaxValue = 0.0;
    double m_fMinValue = 0.0;
};
