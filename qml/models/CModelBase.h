#pragma once

#include "dervel_global.h"

#include <QDataStream>
#include <QDebug>
#include <QJsonObject>
#include <QObject>
#include <QString>

// The state of one control on a QML page. Each writable property has a
// setter for the program (Set..., announced by signal_prop...Changed, the
// property's notify signal) and a writer for QML (propSet..., announced by
// the plain signal_...Changed the program listens to). Both stay silent
// when the value does not change, so a component that writes back what it
// has just been given causes no loop.
class DERVEL_EXPORT CModelBase : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool visible READ IsVisible WRITE propSetVisible NOTIFY signal_propVisibleChanged)
    Q_PROPERTY(bool enabled READ IsEnabled WRITE propSetEnabled NOTIFY signal_propEnableChanged)
    Q_PROPERTY(int x READ GetX WRITE propSetX NOTIFY signal_propPositionXChanged)
    Q_PROPERTY(int y READ GetY WRITE propSetY NOTIFY signal_propPositionYChanged)
    Q_PROPERTY(double width READ GetWidth WRITE propSetWidth NOTIFY signal_propWidthChanged)
    Q_PROPERTY(double height READ GetHeight WRITE propSetHeight NOTIFY signal_propHeightChanged)

public:
    explicit CModelBase(QObject* parent = nullptr);
    ~CModelBase() override;

    // The sections it writes are the same for every object of a class (a
    // stored form is checked against them).
    virtual void ToJson(QJsonObject& json) const;
    // True when json held the class's own key.
    virtual bool FromJson(QJsonObject& json);
    virtual void Debug(QDebug& debug) const;
    virtual const QString& GetStringType() const = 0;

    bool IsVisible() const { return m_bVisible; }
    bool IsEnabled() const { return m_bEnabled; }
    int GetX() const { return m_iX; }
    int GetY() const { return m_iY; }
    double GetWidth() const { return m_fWidth; }
    double GetHeight() const { return m_fHeight; }

    void SetVisible(bool visible);
    void SetEnabled(bool enabled);
    void SetX(int x);
    void SetY(int y);
    void SetWidth(double width);
    void SetHeight(double height);

    void propSetVisible(bool visible);
    void propSetEnabled(bool enabled);
    void propSetX(int x);
    void propSetY(int y);
    void propSetWidth(double width);
    void propSetHeight(double height);

    Q_INVOKABLE void clicked();

signals:
    void signal_propVisibleChanged();
    void signal_VisibleChanged();
    void signal_propEnableChanged();
    void signal_EnableChanged();
    void signal_propPositionXChanged();
    void signal_PositionXChanged();
    void signal_propPositionYChanged();
    void signal_PositionYChanged();
    void signal_propWidthChanged();
    void signal_WidthChanged();
    void signal_propHeightChanged();
    void signal_HeightChanged();
    void signal_Clicked();

protected:
    // Stores value and says whether it changed; a NaN never equals anything,
    // so it always counts as a change.
    template <typename T>
    static bool Assign(T& member, const T& value)
    {
        if (member == value)
            return false;
        member = value;
        return true;
    }

private:
    bool m_bVisible = true;
    bool m_bEnabled = true;
    int m_iX = 0;
    int m_iY = 0;
    double m_fWidth = 0.0;
    double m_fHeight = 0.0;
};

// A model's state as Qt binary JSON in one byte array; the lobbies keep it
// in their stored settings, so the form must not change.
DERVEL_EXPORT QDataStream& operator<<(QDataStream& stream, const CModelBase& model);
DERVEL_EXPORT QDataStream& operator>>(QDataStream& stream, CModelBase& model);
DERVEL_EXPORT QDebug operator<<(QDebug debug, const CModelBase& model);
// Reads one stored state without applying it: false, and json untouched,
// unless the stream held a sound state of model's own class.
DERVEL_EXPORT bool ReadModelJson(QDataStream& stream, const CModelBase& model, QJsonObject& json);

// The type name of a model class: one function-local static per class.
#define KV_MODEL_STRING_TYPE(Class)                                                                                    \
    const QString& Class::GetStringType() const                                                                        \
    {                                                                                                                  \
        static const QString type = QStringLiteral(#Class);                                                            \
        return type;                                                                                                   \
    }
