#pragma once

#include "sarnet_global.h"

#include <QColor>
#include <QGraphicsEffect>
#include <QImage>
#include <QPropertyAnimation>

class CSceneElement;

// The factory of the element effects. An effect text is ";"-separated:
// keyword, duration in milliseconds, the keyword's parameters.
class SARNET_EXPORT CCustomEffect
{
public:
    CCustomEffect() = delete;
    // Null for a null element, an empty text or a text no effect accepts.
    static QGraphicsEffect* CreateEffect(CSceneElement* element, const QString& text);
};

// Shows or hides the item by scaling its captured picture into a growing or
// shrinking part of its box.
class SARNET_EXPORT CCustomStretchEffect : public QGraphicsEffect
{
    Q_OBJECT
    Q_PROPERTY(int step READ GetStep WRITE SetStep)

public:
    enum EffectDirection
    {
        ED_FromTop = 0,
        ED_FromRight = 1,
        ED_FromBottom = 2,
        ED_FromLeft = 3,
        ED_ToTop = 4,
        ED_ToRight = 5,
        ED_ToBottom = 6,
        ED_ToLeft = 7
    };

    CCustomStretchEffect(CSceneElement* element, EffectDirection direction, unsigned int duration);
    ~CCustomStretchEffect() override;

    static QGraphicsEffect* CreateEffect(CSceneElement* element, const QString& text);
    // The direction of a text, compared in lower case; false when unknown.
    static bool ParseDirection(const QString& text, EffectDirection& direction);

    int GetStep() const { return m_iStep; }
    void SetStep(int step);
    EffectDirection GetDirection() const { return m_eDirection; }
    QPropertyAnimation* GetAnimation() { return &m_Animation; }

    // Destination and source rectangles for the progress `pw` x `ph`; both
    // start as the whole item.
    virtual void GetRects(double pw, double ph, double& dx, double& dy, double& dw, double& dh, double& sx,
                          double& sy, double& sw, double& sh);

public slots:
    void slot_AnimationFinished();

protected:
    void draw(QPainter* painter) override;

    EffectDirection m_eDirection;
    int m_iStep = 0;
    QPropertyAnimation m_Animation;
    int m_iLastDrawnMs = 0;
    CSceneElement* m_pElement;
    QImage m_Image;
};

// Slides an unscaled slice of the item in or out.
class SARNET_EXPORT CCustomScrollEffect : public CCustomStretchEffect
{
    Q_OBJECT

public:
    using CCustomStretchEffect::CCustomStretchEffect;
    static QGraphicsEffect* CreateEffect(CSceneElement* element, const QString& text);
    void GetRects(double pw, double ph, double& dx, double& dy, double& dw, double& dh, double& sx, double& sy,
                  double& sw, double& sh) override;
};

// Reveals or covers the item in place.
class SARNET_EXPORT CCustomRollEffect : public CCustomStretchEffect
{
    Q_OBJECT

public:
    using CCustomStretchEffect::CCustomStretchEffect;
    static QGraphicsEffect* CreateEffect(CSceneElement* element, const QString& text);
    void GetRects(double pw, double ph, double& dx, double& dy, double& dw, double& dh, double& sx, double& sy,
                  double& sw, double& sh) override;
};

class SARNET_EXPORT CCustomBlurEffect : public QGraphicsBlurEffect
{
    Q_OBJECT

public:
    CCustomBlurEffect(CSceneElement* element, unsigned int duration, double radius);
    static QGraphicsEffect* CreateEffect(CSceneElement* element, const QString& text);

public slots:
    void slot_AnimationFinished();

private:
    CSceneElement* m_pElement;
};

class SARNET_EXPORT CCustomOpacityEffect : public QGraphicsOpacityEffect
{
    Q_OBJECT

public:
    CCustomOpacityEffect(CSceneElement* element, unsigned int duration, double opacity);
    static QGraphicsEffect* CreateEffect(CSceneElement* element, const QString& text);

public slots:
    void slot_AnimationFinished();

private:
    CSceneElement* m_pElement;
};

class SARNET_EXPORT CCustomColorizeEffect : public QGraphicsColorizeEffect
{
    Q_OBJECT

public:
    CCustomColorizeEffect(CSceneElement* element, unsigned int duration, QColor colour, double strength);
    static QGraphicsEffect* CreateEffect(CSceneElement* element, const QString& text);

public slots:
    void slot_AnimationFinished();

private:
    CSceneElement* m_pElement;
};

class SARNET_EXPORT CCustomDropShadowEffect : public QGraphicsDropShadowEffect
{
    Q_OBJECT

public:
    CCustomDropShadowEffect(CSceneElement* element, unsigned int duration, double radius, QColor colour,
                            QPoint offset);
    static QGraphicsEffect* CreateEffect(CSceneElement* element, const QString& text);

public slots:
    void slot_AnimationFinished();

private:
    CSceneElement* m_pElement;
};
