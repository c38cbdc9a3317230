/*
 * Declares the two-flag model that the other checkable controls derive from. Its properties are
 * written through the propSet methods, yet their NOTIFY signals come from the Set methods.
 */
#pragma once

#include "CModelTranslationItem.h"

class DERVEL_EXPORT CModelCheckBox : public CModelTranslationItem
{
    Q_OBJECT
    Q_PROPERTY(bool checkable READ IsCheckable WRITE propSetCheckable NOTIFY signal_propCheckableChanged)
    Q_PROPERTY(bool checked READ IsChecked WRITE propSetChecked NOTIFY signal_propCheckedChanged)

public:
    explicit CModelCheckBox(QObject* parent = nullptr);
    ~CModelCheckBox() override;

    void ToJson(QJsonObject& json) const override;
    bool FromJson(QJsonObject& json) override;
    void Debug(QDebug& debug) const override;
    const QString& GetStringType() const override;

    bool IsCheckable() const { return m_bCheckable; }
    bool IsChecked() const { return m_bChecked; }
    void SetCheckable(bool checkable);
    void SetChecked(bool checked);
    void propSetCheckable(bool checkable);
    void propSetChecked(bool checked);

signals:
    void signal_propCheckableChanged();
    void signal_CheckableChanged();
    void signal_propCheckedChanged();
    void signal_CheckedChanged();

private:
    bool m_bCheckable = true;
    /* Independent of m_bCheckable: making the control uncheckable leaves this flag as it was, and
       a checked state can be set on an uncheckable control. */
    bool m_bChecked = false;
};
