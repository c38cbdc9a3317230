/*
 * Runs animations on scene elements and puts each element back when its run ends. The base class
 * handles registration with the scene, the saved visibility and the finish signal; the move
 * animation supplies a QPropertyAnimation that drives its own pos property. A start goes from
 * slot_Start to Start and Update, then each tick calls SetPos, and the end passes through Finished
 * before signal_Finished. Pointers to elements are used only after IsLive confirms them, and code
 * that goes on after the signal first checks that the animation still exists.
 */
#include "CSceneAnimation.h"

#include "CCustomScene.h"
#include "CSceneContainerItem.h"
#include "CSceneElement.h"

#include <QGraphicsItem>

bool SceneFrames::IsStepDue(const QAbstractAnimation& animation, int& lastDrawnMs)
{
    const int now = animation.currentTime();
    const int total = animation.totalDuration();
    // With the last drawn step at 100 ms, ticks at 116 and 132 are left out and one at 148 is
    // drawn. The difference is taken as an absolute value, so time running backwards counts too,
    // and a negative total, meaning endless, skips the end test.
    const bool due = animation.state() != QAbstractAnimation::Running || now == 0 ||
                     (total >= 0 && now >= total) || qAbs(qint64(now) - lastDrawnMs) >= FrameMs;
    if (due)
        lastDrawnMs = now;
    return due;
}

CSceneAnimation::CSceneAnimation() = default;

CSceneAnimation::~CSceneAnimation()
{
    // The scene must not keep a pointer to a deleted animation. If the scene went first, the
    // QPointer is already null.
    if (m_pScene)
        m_pScene->UnRegisterAnimation(this);
}

void CSceneAnimation::SetElementToAnimate(CSceneElement* element)
{
    // Leaves the old scene before the pointers change, as the new element may belong to another
    // one. A null element leaves the animation without a scene.
    if (m_pScene)
        m_pScene->UnRegisterAnimation(this);
    m_pElement = element;
    m_pItem = element ? element->GetGraphicsItem() : nullptr;
    m_pScene = element ? element->GetScene() : nullptr;
    if (m_pScene)
        m_pScene->RegisterAnimation(this);
}

void CSceneAnimation::ForgetElement(CSceneElement* element)
{
    if (!element || element != m_pElement)
        return;
    m_pElement = nullptr;
    m_pItem = nullptr;
}

bool CSceneAnimation::IsLive(CSceneElement* element) const
{
    return element && m_pScene && m_pScene->IsRegistered(element);
}

void CSceneAnimation::slot_Start()
{
    if (IsRunning()) {
        // The interrupted run is closed first. Finished also restores the visibility, so the
        // reading below does not mistake the item shown by that run for its normal state.
        Stop();
        Finished();
        // A listener may end the animation on hearing of the interrupted run.
        QPointer<CSceneAnimation> pSelf(this);
        emit signal_Finished();
        if (!pSelf)
            return;
    }
    if (!IsLive(m_pElement))
        return;
    m_pElement->UpdatePosition();
    // Must be read before Start, which shows the item; Finished later sets this value again.
    m_bWasVisible = m_pItem->isVisible();
    Start();
}

void CSceneAnimation::slot_Stop()
{
    if (!IsRunning())
        return;
    // Stopping Qt's animation short of its end does not emit its finished signal, so the closing
    // steps are made here. The signal comes last because a listener may delete this object.
    Stop();
    Finished();
    emit signal_Finished();
}

void CSceneAnimation::slot_AnimationFinished()
{
    Finished();
    emit signal_Finished();
}

CSceneMoveAnimation::CSceneMoveAnimation() : m_Animation(this, QByteArrayLiteral("pos"))
{
    // The end is handled on the next turn of the event loop: a listener may
    // delete the animation, which must not happen inside the position
    // animation's own signal.
    connect(&m_Animation, &QAbstractAnimation::finished, this, [this] {
        const int run = m_iRun;
        QMetaObject::invokeMethod(
            this,
            [this, run] {
                if (run == m_iRun && !IsRunning())
                    slot_AnimationFinished();
            },
            Qt::QueuedConnection);
    });
}

CSceneMoveAnimation::~CSceneMoveAnimation()
{
    // Stopped while this object is still whole, since a running animation writes to its pos
    // property.
    m_Animation.stop();
}

void CSceneMoveAnimation::SetElementStart(CSceneElement* element)
{
    if (element == m_pStart)
        return;
    QPointer<CSceneMoveAnimation> pSelf(this);
    // Ending the run emits signal_Finished, and a listener may delete this object, hence the check
    // before members are touched. SetElementEnd, SetAnimationType and SetDuration follow the same
    // pattern.
    slot_Stop();
    if (!pSelf)
        return;
    m_pStart = element;
    m_pStartItem = element ? element->GetGraphicsItem() : nullptr;
    Update();
}

void CSceneMoveAnimation::SetElementEnd(CSceneElement* element)
{
    if (element == m_pEnd)
        return;
    QPointer<CSceneMoveAnimation> pSelf(this);
    slot_Stop();
    if (!pSelf)
        return;
    m_pEnd = element;
    m_pEndItem = element ? element->GetGraphicsItem() : nullptr;
    Update();
}

void CSceneMoveAnimation::SetAnimationType(AnimationType type)
{
    QPointer<CSceneMoveAnimation> pSelf(this);
    slot_Stop();
    if (pSelf)
        m_eType = type;
}

void CSceneMoveAnimation::SetDuration(unsigned int ms)
{
    QPointer<CSceneMoveAnimation> pSelf(this);
    slot_Stop();
    // Larger values are capped, because a cast of 3000000000 to int would turn negative, which Qt
    // refuses as a duration.
    if (pSelf)
        m_Animation.setDuration(int(qMin(ms, unsigned(INT_MAX))));
}

QPointF CSceneMoveAnimation::GetPos() const
{
    return IsLive(m_pElement) ? m_pItem->pos() : QPointF();
}

void CSceneMoveAnimation::SetPos(QPointF pos)
{
    // Skipping ticks does not lose the final position, as the step at the end is always due.
    if (!SceneFrames::IsStepDue(m_Animation, m_iLastDrawnMs))
        return;
    if (IsLive(m_pElement)) {
        m_pElement->GeometryChanging();
        m_pItem->setPos(pos);
        m_pElement->ExtentChanged();
    }
}

QPoint CSceneMoveAnimation::CentreOn(CSceneElement* element) const
{
    if (!IsLive(element))
        return QPoint();
    // A container's rectangle is brought up to date first, since the centre is worked out from it.
    if (auto* pContainer = dynamic_cast<CSceneContainerItem*>(element))
        pContainer->UpdateBoundingRect();
    const QGraphicsItem* pOther = element->GetGraphicsItem();
    const QRectF other = pOther->boundingRect();
    const QPointF otherCentre = pOther->scenePos() + other.topLeft() + QPointF(other.width() / 2, other.height() / 2);
    const QRectF own = m_pItem->boundingRect();
    const QPointF ownCentre = m_pItem->scenePos() + own.topLeft() + QPointF(own.width() / 2, own.height() / 2);
    // The gap between the centres is added to the item's own position. With the item at x 10, its
    // centre at 30 and the other centre at 130, the result is 130 - 30 + 10 = 110. Halfway there,
    // at x 60 with its centre at 80, it is again 110, so Update can run during a flight. This fits
    // parents that only shift their children, without scaling or turning them.
    return QPoint(qRound(otherCentre.x() - ownCentre.x() + qRound(m_pItem->pos().x())),
                  qRound(otherCentre.y() - ownCentre.y() + qRound(m_pItem->pos().y())));
}

void CSceneMoveAnimation::Update()
{
    if (!IsLive(m_pElement))
        return;
    // An end that is missing or no longer live counts as position (0, 0).
    const QPoint start = CentreOn(m_pStart);
    const QPoint end = CentreOn(m_pEnd);
    if (m_eType == AT_StartToEnd) {
        m_Animation.setStartValue(QPointF(start));
        m_Animation.setEndValue(QPointF(end));
    } else if (m_eType == AT_EndToStart) {
        m_Animation.setStartValue(QPointF(end));
        m_Animation.setEndValue(QPointF(start));
    }
}

bool CSceneMoveAnimation::IsRunning()
{
    return m_Animation.state() == QAbstractAnimation::Running;
}

void CSceneMoveAnimation::Start()
{
    if (!IsLive(m_pElement))
        return;
    m_pItem->show();
    // Both ends are put in place before Update measures their centres.
    if (IsLive(m_pEnd))
        m_pEnd->UpdatePosition();
    if (IsLive(m_pStart))
        m_pStart->UpdatePosition();
    Update();
    // Raised before start(), because a run of zero length can finish inside that call and must
    // carry its own number.
    ++m_iRun;
    m_Animation.start();
}

void CSceneMoveAnimation::ForgetElement(CSceneElement* element)
{
    if (!element)
        return;
    // Each role is tested separately, as one element may be start, end and animated element at
    // once.
    if (element == m_pStart) {
        m_pStart = nullptr;
        m_pStartItem = nullptr;
    }
    if (element == m_pEnd) {
        m_pEnd = nullptr;
        m_pEndItem = nullptr;
    }
    // A run of a forgotten element goes on touching nothing and still
    // reports its end.
    CSceneAnimation::ForgetElement(element);
}

void CSceneMoveAnimation::Stop()
{
    m_Animation.stop();
}

void CSceneMoveAnimation::Finished()
{
    // For an element that has left the scene nothing is restored, but the caller still emits
    // signal_Finished.
    if (!IsLive(m_pElement))
        return;
    m_pItem->setVisible(m_bWasVisible);
    m_pElement->UpdatePosition();
}

CCustomScene* CSceneAnimation::GetScene() const
{
    return m_pScene;
}
