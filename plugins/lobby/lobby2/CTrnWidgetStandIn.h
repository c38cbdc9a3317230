#pragma once

#include <QObject>
#include <QPointer>

// The tournament the centre's tournament panel shows. It keeps the id the
// lists hand it; the tournament models that fill the panel replace it.
class CTrnWidgetModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject* pModel READ GetModel NOTIFY signal_ModelChanged)

public:
    explicit CTrnWidgetModel(QObject* parent = nullptr) : QObject(parent) {}

    void SetID(quint32 id) { m_ulID = id; }
    quint32 GetID() const { return m_ulID; }
    QObject* GetModel() const { return nullptr; }

signals:
    void signal_ModelChanged();

private:
    quint32 m_ulID = 0;
};
