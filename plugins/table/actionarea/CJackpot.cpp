/*
 * Steps through the show of a jackpot hit and keeps the jackpot display in line with the table's
 * configuration. NextState raises m_ulState and starts one timer or fade, whose end calls
 * slot_NextState again, until the step after the last resets everything. Other elements learn of
 * the pot and the chip moves only through signals. StartJackpotAnimation and UpdateItem both stop
 * a running show first.
 */
#include "CJackpot.h"

#include "CCasinoInfo.h"
#include "CGameModel.h"
#include "CMoneySpinnerWidget.h"
#include "CPluginInterfaceFunctions.h"
#include "TableComposition.h"
#include "TableDecorations.h"

#include <QPointer>

CJackpot::CJackpot(QObject* parent, CTableCustomView* view) : CTableElement(parent, view)
{
    m_Logo.Init(view, QStringLiteral("jackpot[jackpottype].logo"));
    m_Logo.setVisible(false);
    m_Background.Init(view, QStringLiteral("jackpot[jackpottype].background"));
    m_Background.setAcceptedMouseButtons(Qt::LeftButton);
    // Asked once, at construction; the link itself is read anew at each click.
    if (CCasinoInfo::GetInstance()->HasBadBeatJackpotLink())
        m_Background.setCursor(Qt::PointingHandCursor);
    connect(&m_Background, &CScenePixmapObject::signal_MouseButtonPressed, this, &CJackpot::slot_Clicked);
    m_Amount.Init(view, QStringLiteral("widget.jackpot[jackpottype]"));
    m_Amount.SetWidget(new CMoneySpinnerWidget(CCasinoInfo::GetInstance()->GetJackpotMoneySpinner()));

    m_FadeIn.setTargetObject(&m_Logo);
    // The property is looked up by name at run time, so a misspelling would compile and simply not
    // fade.
    m_FadeIn.setPropertyName("opacity");
    m_FadeIn.setStartValue(0.0);
    m_FadeIn.setEndValue(1.0);
    m_FadeIn.setDuration(1500);
    m_FadeOut.setTargetObject(&m_Logo);
    m_FadeOut.setPropertyName("opacity");
    m_FadeOut.setStartValue(1.0);
    m_FadeOut.setEndValue(0.0);
    m_FadeOut.setDuration(1500);
    // Stopping a fade before its end doesn't emit finished, so StopAnimations can't set off
    // another step.
    connect(&m_FadeIn, &QPropertyAnimation::finished, this, &CJackpot::slot_NextState);
    connect(&m_FadeOut, &QPropertyAnimation::finished, this, &CJackpot::slot_NextState);

    // The five timers and two fades share one slot, so m_ulState alone tells which step comes
    // next. A whole show lasts 1000 + 1500 + 4000 + 1500 + 4000 + 2000 + 2000 = 16000 ms.
    const struct
    {
        QTimer* pTimer;
        int iMs;
    } timers[] = {{&m_WaitForStart, 1000}, {&m_ShowLogo, 4000}, {&m_ShowJackpot, 4000}, {&m_MoveJackpot, 2000},
                  {&m_ShowWinners, 2000}};
    for (const auto& t : timers) {
        t.pTimer->setSingleShot(true);
        t.pTimer->setInterval(t.iMs);
        connect(t.pTimer, &QTimer::timeout, this, &CJackpot::slot_NextState);
    }
}

CJackpot::~CJackpot()
{
    // The animations must not write into the logo while members go.
    m_FadeIn.stop();
    m_FadeOut.stop();
}

void CJackpot::UpdateItem()
{
    StopAnimations();
    UpdateJackpotGroup();
}

void CJackpot::UpdateJackpotGroup()
{
    CGameModel* model = GetGameModel();
    // Without a model the table counts as having no jackpot, and background and amount are hidden.
    const bool jackpot = model && model->GetTableConfigBits().testFlag(GameDefines::TC_BAD_BEAT_JACKPOT);
    const QString type = jackpot ? QStringLiteral("badbeatjackpot") : QString();
    m_Background.setVisible(jackpot);
    m_Amount.setVisible(jackpot);
    m_Logo.SetAliasParam(QStringLiteral("jackpottype"), type);
    m_Background.SetAliasParam(QStringLiteral("jackpottype"), type);
    m_Amount.SetAliasParam(QStringLiteral("jackpottype"), type);
}

void CJackpot::StartJackpotAnimation(const GameDefines::JackpotStruct& jackpot)
{
    // Has to come before the assignments: it clears the record and total of a running show and
    // sets the state to 0, so that NextState begins at step 1.
    StopAnimations();
    m_Jackpot = jackpot;
    m_ulTotal = TableDecorations::JackpotTotal(jackpot);
    NextState();
}

void CJackpot::StopAnimations()
{
    // Done before the early return, so the logo is hidden even when no show is running.
    m_Logo.setVisible(false);
    if (m_ulState == 0)
        return;
    for (QTimer* timer : {&m_WaitForStart, &m_ShowLogo, &m_ShowJackpot, &m_MoveJackpot, &m_ShowWinners})
        timer->stop();
    m_FadeIn.stop();
    m_FadeOut.stop();
    m_ulState = 0;
    m_Jackpot = GameDefines::JackpotStruct();
    m_ulTotal = 0;
}

int CJackpot::GetStepMs() const
{
    // Only one step runs at a time, so the first active timer is the current one. The result is
    // its full length, not the time left: 1500 during a fade, for example.
    for (const QTimer* timer : {&m_WaitForStart, &m_ShowLogo, &m_ShowJackpot, &m_MoveJackpot, &m_ShowWinners}) {
        if (timer->isActive())
            return timer->interval();
    }
    for (const QPropertyAnimation* fade : {&m_FadeIn, &m_FadeOut}) {
        if (fade->state() == QAbstractAnimation::Running)
            return fade->duration();
    }
    return 0;
}

void CJackpot::slot_NextState()
{
    NextState();
}

void CJackpot::NextState()
{
    ++m_ulState;
    switch (m_ulState) {
    case 1:
        m_WaitForStart.start();
        break;
    case 2:
        // The logo is hidden between shows, and raising the opacity alone wouldn't make it appear.
        m_Logo.setVisible(true);
        m_FadeIn.start();
        break;
    case 3:
        m_ShowLogo.start();
        break;
    case 4:
        m_FadeOut.start();
        break;
    case 5:
        // Started before the signal goes out. If a listener stops the show, the timer is stopped
        // with it; started afterwards, it would run on with the state already at 0.
        m_ShowJackpot.start();
        emit signal_ChangePot(0, m_ulTotal);
        break;
    case 6: {
        m_MoveJackpot.start();
        GameDefines::ChipMoveStruct move;
        if (CGameModel* model = GetGameModel())
            move = TableDecorations::JackpotChipMove(m_Jackpot, *model);
        else
            move.pots[0] = m_ulTotal;
        emit signal_ChipsToPlayer(move);
        break;
    }
    case 7:
        m_ShowWinners.start();
        break;
    default:
        // Reached at step 8, when the winners' timer has run out; it puts the state back to 0 for
        // the next show.
        StopAnimations();
        break;
    }
}

void CJackpot::slot_Clicked(Qt::MouseButton button, QPoint screenpos, bool down)
{
    // The background accepts only the left button, so the button needs no test. Acting on the
    // release alone makes one click ask for the page once.
    Q_UNUSED(button)
    Q_UNUSED(screenpos)
    if (down)
        return;
    const QString link = CCasinoInfo::GetInstance()->GetBadBeatJackpotLink();
    emit signal_OpenWebPage(link);
    // The plug-in object asks the core to open it; an empty link opens nothing.
    if (CPluginInterfaceFunctions* plugin = TableComposition::Plugin())
        plugin->OpenWebPage(link, false);
}
