#pragma once

#include "CSceneObject.h"
#include "CSceneWidgetItem.h"
#include "CTableCustomView.h"
#include "CTableElement.h"
#include "GameDefines.h"

#include <QPropertyAnimation>
#include <QTimer>

// The bad-beat jackpot: its amount in the table's top bar, and the timed
// show of a jackpot hit (logo in and out, the total as the first pot, the
// shares flying to the winners).
class CJackpot : public CTableElement
{
    Q_OBJECT

public:
    CJackpot(QObject* parent, CTableCustomView* view);
    ~CJackpot() override;

    void UpdateItem() override;
    void UpdateJackpotGroup();
    void StartJackpotAnimation(const GameDefines::JackpotStruct& jackpot);
    void StopAnimations();

    quint32 GetState() const { return m_ulState; }
    quint32 GetTotal() const { return m_ulTotal; }
    // How long the running step of the show lasts; 0 when none runs.
    int GetStepMs() const;
    CScenePixmapObject& Logo() { return m_Logo; }
    CScenePixmapObject& Background() { return m_Background; }
    CSceneWidgetItem& Amount() { return m_Amount; }

signals:
    void signal_ChipsToPlayer(GameDefines::ChipMoveStruct values);
    void signal_ChangePot(quint8 potindex, quint32 value);
    void signal_ChangePlayerBet(quint8 playerindex, quint32 value);
    void signal_ChangeAnimChips(quint8, quint32);
    void signal_ChangeRake(quint32);
    // A release over the background asked for the jackpot's web page; the
    // element has the plug-in object open it, so a listener only takes note.
    void signal_OpenWebPage(const QString& url);

public slots:
    void slot_NextState();
    void slot_Clicked(Qt::MouseButton button, QPoint screenpos, bool down);

private:
    void NextState();

    CScenePixmapObject m_Logo;
    CScenePixmapObject m_Background;
    CSceneWidgetItem m_Amount;
    QPropertyAnimation m_FadeIn;
    QPropertyAnimation m_FadeOut;
    QTimer m_WaitForStart;
    QTimer m_ShowLogo;
    QTimer m_ShowJackpot;
    QTimer m_MoveJackpot;
    QTimer m_ShowWinners;
    quint32 m_ulState = 0;
    GameDefines::JackpotStruct m_Jackpot;
    quint32 m_ulTotal = 0;
};
