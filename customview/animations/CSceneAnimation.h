#pragma once

#include "sarnet_global.h"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QPropertyAnimation>

class CCustomScene;
class CSceneElement;
class QAbstractAnimation;
class QGraphicsItem;

// Scene animations draw at most one step in FrameMs: every step repaints a
// part of the table, and Qt's animation timer brings one each 16 ms, so two
// dozen tables repainted twice as often as the eye follows. A step is drawn
// when `animation` is not running (set by hand), at its start and end, and
// once FrameMs passed since the step drawn last (`lastDrawnMs`, kept by the
// caller); the others are left out.
namespace SceneFrames {
constexpr int FrameMs = 33;
SARNET_EXPORT bool IsStepDue(const QAbstractAnimation& animation, int& lastDrawnMs);
} // namespace SceneFrames

// An animation of one scene element, recomputed by the element's scene on
// every layout pass. Every end of a run, however it comes, is reported once
// by signal_Finished(), with the element back at its place.
class SARNET_EXPORT CSceneAnimation : public QObject
{
    Q_OBJECT

public:
    CSceneAnimation();
    ~CSceneAnimation() override;

    void SetElementToAnimate(CSceneElement* element);
    CSceneElement* GetElementToAnimateOrginal() const { return m_pElement; }
    QGraphicsItem* GetElementToAnimate() const { return m_pItem; }
    bool WasVisible() const { return m_bWasVisible; }
    // The scene the animation is registered with; null once it is gone.
    CCustomScene* GetScene() const;

    virtual void Update() = 0;
    virtual bool IsRunning() = 0;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual void Finished() = 0;
    // Told by the scene when `element` leaves it (it ends, or moves to
    // another view): every reference to it is dropped, so a new element
    // born at the same address is never taken for it.
    virtual void ForgetElement(CSceneElement* element);

signals:
    void signal_Finished();

public slots:
    void slot_Start();
    void slot_Stop();
    void slot_AnimationFinished();

protected:
    // True while `element` is registered with the live scene: elements leave
    // it when they end, so a dead element is never touched.
    bool IsLive(CSceneElement* element) const;

    bool m_bWasVisible = false;
    CSceneElement* m_pElement = nullptr;
    QGraphicsItem* m_pItem = nullptr;

private:
    QPointer<CCustomScene> m_pScene;
};

// Flies an element's centre in a straight line from the centre of a start
// element to the centre of an end element (or back).
class SARNET_EXPORT CSceneMoveAnimation : public CSceneAnimation
{
    Q_OBJECT
    Q_PROPERTY(QPointF pos READ GetPos WRITE SetPos)

public:
    enum AnimationType
    {
        AT_StartToEnd = 0,
        AT_EndToStart = 1
    };

    CSceneMoveAnimation();
    ~CSceneMoveAnimation() override;

    void SetElementStart(CSceneElement* element);
    void SetElementEnd(CSceneElement* element);
    void SetAnimationType(AnimationType type);
    AnimationType GetAnimationType() const { return m_eType; }
    void SetDuration(unsigned int ms);
    QGraphicsItem* GetElementStart() const { return m_pStartItem; }
    QGraphicsItem* GetElementEnd() const { return m_pEndItem; }
    CSceneElement* GetElementStartOrginal() const { return m_pStart; }
    CSceneElement* GetElementEndOrginal() const { return m_pEnd; }
    QPropertyAnimation* GetPositionAnimation() { return &m_Animation; }
    int GetDuration() const { return m_Animation.duration(); }

    QPointF GetPos() const;
    void SetPos(QPointF pos);

    void Update() override;
    bool IsRunning() override;
    void Start() override;
    void Stop() override;
    void Finished() override;
    void ForgetElement(CSceneElement* element) override;

private:
    // The position at which the animated item's centre lies on `element`'s centre.
    QPoint CentreOn(CSceneElement* element) const;

    AnimationType m_eType = AT_StartToEnd;
    QPropertyAnimation m_Animation;
    CSceneElement* m_pStart = nullptr;
    QGraphicsItem* m_pStartItem = nullptr;
    CSceneElement* m_pEnd = nullptr;
    QGraphicsItem* m_pEndItem = nullptr;
    // Counts the runs, so the end of an earlier run is not taken for the
    // end of the current one.
    int m_iRun = 0;
    int m_iLastDrawnMs = 0;
};
