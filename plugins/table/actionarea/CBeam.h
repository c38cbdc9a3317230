#pragma once

#include "CScenePixmapItem.h"
#include "CTableCustomView.h"
#include "CTableElement.h"

#include <QList>
#include <QTimeLine>
#include <QTimer>

// The frame sequences of a beam table over the seats: players beamed away
// and back, and a looping break while the table waits for players.
class CBeam : public CTableElement
{
    Q_OBJECT

public:
    enum AnimationType : quint8 { AT_None = 0, AT_Clear = 1, AT_BeamAway = 2, AT_BeamBack = 3, AT_Break = 4 };

    struct SAnimation
    {
        AnimationType eType = AT_None;
        quint8 ucSeat = 255; // 255: every seat
    };

    CBeam(QObject* parent, CTableCustomView* view);
    ~CBeam() override;

    void StartBeamAway(quint8 seat);
    void StartBeamBack(quint8 seat);
    void CheckForBreakAnimation();
    void UpdateItem() override;
    void TableRotationChanged() override;

    // For tests and tools.
    const QList<SAnimation>& Queue() const { return m_lstQueue; }
    SAnimation Current() const { return m_Current; }
    bool IsPlaying() const;
    CScenePixmapItem& SeatItem(int seat) { return m_Items[seat]; }
    const QTimeLine& TimeLine() const { return m_TimeLine; }

signals:
    void signal_BeamAnimationFinished(quint8 playerindex);

private slots:
    void slot_TimeLineFrameChanged(int frame);
    void slot_AnimationFinished();

private:
    // The valid sequence of a type, or null.
    const CTableCustomView::SBeamSettings* Setting(AnimationType type) const;
    bool AnySettingValid() const;
    void UpdateAnimationKeys();
    void NextAnimation();
    void SetAnimationFrame(int frame);
    void SetEndState();

    QList<SAnimation> m_lstQueue;
    SAnimation m_Current;
    CScenePixmapItem m_Items[10];
    QTimeLine m_TimeLine;
    QTimer m_EndTimer;
    bool m_bBeamSettings = false;
};
