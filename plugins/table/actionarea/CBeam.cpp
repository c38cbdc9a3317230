/*
 * Plays picture sequences over up to ten seat items, one queue entry at a time. NextAnimation
 * takes the first entry into m_Current, and the timeline then passes frame numbers to
 * SetAnimationFrame, which draws them on the seats of that entry. An entry with nothing to play
 * starts m_EndTimer instead, so both kinds end in slot_AnimationFinished, which reports a beam
 * away and moves on. Settings count as absent until UpdateItem has run once, so entries started
 * earlier end without a picture.
 */
#include "CBeam.h"

#include "CGameModel.h"
#include "TableDecorations.h"

#include <QPointer>

namespace {

TableDecorations::SBeamFrames Frames(const CTableCustomView::SBeamSettings& setting)
{
    TableDecorations::SBeamFrames frames;
    frames.strPrefix = setting.strPrefix;
    frames.strSuffix = setting.strExtension;
    frames.iFirst = setting.iStartFrame;
    frames.iLast = setting.iEndFrame;
    frames.iDuration = setting.iDuration;
    frames.bValid = setting.bValid;
    return frames;
}

} // namespace

CBeam::CBeam(QObject* parent, CTableCustomView* view) : CTableElement(parent, view)
{
    for (CScenePixmapItem& item : m_Items) {
        item.Init(view, QStringLiteral("[plyindex].beam.anim"));
        item.setVisible(false);
    }
    m_TimeLine.setDuration(1000);
    m_TimeLine.setUpdateInterval(20);
    m_TimeLine.setEasingCurve(QEasingCurve::Linear);
    connect(&m_TimeLine, &QTimeLine::frameChanged, this, &CBeam::slot_TimeLineFrameChanged);
    connect(&m_TimeLine, &QTimeLine::finished, this, &CBeam::slot_AnimationFinished);
    m_EndTimer.setSingleShot(true);
    // A zero interval fires only when control is back in the event loop. A row of entries with
    // nothing to play is thus worked off one by one, without NextAnimation calling itself ever
    // deeper.
    m_EndTimer.setInterval(0);
    connect(&m_EndTimer, &QTimer::timeout, this, &CBeam::slot_AnimationFinished);
    UpdateAnimationKeys();
}

CBeam::~CBeam() = default;

bool CBeam::IsPlaying() const
{
    return m_TimeLine.state() == QTimeLine::Running || m_EndTimer.isActive();
}

const CTableCustomView::SBeamSettings* CBeam::Setting(AnimationType type) const
{
    CTableCustomView* view = GetView();
    if (!view)
        return nullptr;
    const CTableCustomView::SBeamSettings* setting = nullptr;
    switch (type) {
    case AT_BeamAway:
        setting = &view->m_Settings.BeamAnimAway;
        break;
    case AT_BeamBack:
        setting = &view->m_Settings.BeamAnimBack;
        break;
    case AT_Break:
        setting = &view->m_Settings.BeamAnimBreak;
        break;
    default:
        return nullptr;
    }
    return setting->bValid ? setting : nullptr;
}

bool CBeam::AnySettingValid() const
{
    return Setting(AT_BeamAway) || Setting(AT_BeamBack) || Setting(AT_Break);
}

void CBeam::StartBeamAway(quint8 seat)
{
    // Seat 255 stands for every seat, so waiting entries are dropped. A sequence already running
    // still plays to its end first.
    if (seat == 255)
        m_lstQueue.clear();
    m_lstQueue.append({AT_BeamAway, seat});
    NextAnimation();
}

void CBeam::StartBeamBack(quint8 seat)
{
    // Without this stop, NextAnimation would see a running timeline and return. Stopping doesn't
    // emit finished, so a beam away cut off here isn't reported.
    m_TimeLine.stop();
    m_lstQueue.clear();
    m_lstQueue.append({AT_BeamBack, seat});
    // This type has no setting, so it plays nothing. If the queue is empty afterwards, SetEndState
    // finds no end frame and hides the seat's picture.
    m_lstQueue.append({AT_Clear, seat});
    NextAnimation();
}

void CBeam::CheckForBreakAnimation()
{
    CTableCustomView* view = GetView();
    CGameModel* model = GetGameModel();
    if (m_bBeamSettings && view && !view->GetAnimationsOff() && model && model->IsBeamBreak() && m_lstQueue.isEmpty() &&
        Setting(AT_Break))
        m_lstQueue.append({AT_Break, 255});
}

void CBeam::UpdateItem()
{
    // With no type there is no end frame, so SetEndState hides the pictures of the seats m_Current
    // covers. The break check has to come after it, because SetEndState also empties the queue.
    m_Current.eType = AT_None;
    m_bBeamSettings = AnySettingValid();
    SetEndState();
    UpdateAnimationKeys();
    CheckForBreakAnimation();
    NextAnimation();
}

void CBeam::TableRotationChanged()
{
    UpdateAnimationKeys();
}

void CBeam::UpdateAnimationKeys()
{
    CGameModel* model = GetGameModel();
    if (!model)
        return;
    for (quint8 i = 0; i < 10; ++i) {
        const QString place = TableDecorations::SeatPlaceName(i, model->GetSeatCount(), model->GetTableRotation());
        // Without seats there is no place: the seat's picture is never drawn.
        if (place.isEmpty())
            m_Items[i].setVisible(false);
        else
            m_Items[i].SetAliasParam(QStringLiteral("plyindex"), place);
    }
}

void CBeam::NextAnimation()
{
    // A pending immediate end is waited for too, so a queued beam away taken
    // over by the next entry still reports its end.
    if (!GetGameModel() || IsPlaying())
        return;
    if (m_lstQueue.isEmpty()) {
        SetEndState();
        return;
    }
    m_Current = m_lstQueue.takeFirst();
    const CTableCustomView::SBeamSettings* setting = Setting(m_Current.eType);
    CTableCustomView* view = GetView();
    if (!setting || !m_bBeamSettings || !view || view->GetAnimationsOff()) {
        m_EndTimer.start();
        return;
    }
    m_TimeLine.setFrameRange(setting->iStartFrame, TableDecorations::BeamTimelineEnd(Frames(*setting)));
    // QTimeLine refuses a duration of 0 or less and would keep the previous entry's length.
    m_TimeLine.setDuration(qMax(1, setting->iDuration));
    m_TimeLine.start();
}

void CBeam::SetAnimationFrame(int frame)
{
    CGameModel* model = GetGameModel();
    if (!model)
        return;
    const CTableCustomView::SBeamSettings* setting = Setting(m_Current.eType);
    const QString path = setting ? TableDecorations::BeamFramePath(Frames(*setting), frame) : QString();
    // The seat count is capped at the size of m_Items.
    const quint8 seats = qMin<quint8>(model->GetSeatCount(), 10);
    for (quint8 i = 0; i < seats; ++i) {
        // For seat 3 only item 3 changes and the others keep their picture; 255 changes all seats
        // in use.
        if (m_Current.ucSeat != 255 && m_Current.ucSeat != i)
            continue;
        m_Items[i].setVisible(!path.isEmpty());
        if (path.isEmpty())
            m_Items[i].Reset();
        else
            m_Items[i].SetPixmapPath(path, 1.0);
    }
}

void CBeam::SetEndState()
{
    m_TimeLine.stop();
    m_lstQueue.clear();
    const CTableCustomView::SBeamSettings* setting = Setting(m_Current.eType);
    // The last frame of a sequence stays on show after it ends; -1 goes with a missing setting,
    // where the path is empty anyway.
    SetAnimationFrame(setting ? setting->iEndFrame : -1);
}

void CBeam::slot_TimeLineFrameChanged(int frame)
{
    SetAnimationFrame(frame);
}

void CBeam::slot_AnimationFinished()
{
    // An end that comes in while a sequence is running must not push the queue on.
    if (m_TimeLine.state() == QTimeLine::Running)
        return;
    if (GetGameModel()) {
        if (m_Current.eType == AT_Break) {
            CTableCustomView* view = GetView();
            if (m_lstQueue.isEmpty() && m_bBeamSettings && view && !view->GetAnimationsOff() && Setting(AT_Break))
                m_lstQueue.append({AT_Break, 255});
        } else if (m_Current.eType == AT_BeamAway) {
            // A listener may delete the beam.
            QPointer<CBeam> self(this);
            emit signal_BeamAnimationFinished(m_Current.ucSeat);
            if (!self)
                return;
        }
    }
    // Must come before NextAnimation, which treats an empty queue as the end and shows the end
    // state.
    CheckForBreakAnimation();
    NextAnimation();
}
