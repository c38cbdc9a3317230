// The transient parts of the player box (last action, chat bubble,
// countdown, odds) and the chips of the seat's bet.
#include "CPlayerBox.h"

#include "CCartoonAvatars.h"
#include "CChatBox.h"
#include "CChips.h"
#include "CCustomScene.h"
#include "CDealer.h"
#include "CGameModel.h"
#include "CSceneContainerItem.h"
#include "CTableCustomView.h"
#include "CTableSounds.h"
#include "GlobalsMoney.h"
#include "PlayerBoxRules.h"

using namespace PlayerBoxRules;

// Puts events and model data of a seat on its items. Actions and chat lines are pushed in: they
// fill their items, are shown through ShowContainers() and start a timer with a timeout slot that
// hides them, except in a replay, where the timer is stopped and they stay. Countdown, odds and
// bet are read afresh from the game model at each call, so these updates can be repeated freely. A
// bet runs from UpdatePlayerBet(), which has it split into parts, to SetPlayerBets(), which sets
// the chips, the amount and the tooltip.
void CPlayerBox::SetPlayerAction(GameDefines::MoveType move, const QString& text)
{
    const SMoveLook look = MoveLook(int(move));
    // A move with bHide takes the last action off at once; it makes no sound and leaves a running
    // avatar animation alone.
    if (look.bHide) {
        m_ActionTimer.stop();
        SetActionVisible(false);
        return;
    }
    QWidget* widget = SoundWidget();
    CDealer::GetInstance()->PlayActionSpeech(CDealer::ActionSpeech(look.iSpeech), widget);
    CTableSounds::GetInstance()->PlaySound(CTableSounds::TableSounds(look.iSound), widget);
    m_Action.SetAliasParam(QStringLiteral("action"), look.strAction);
    m_ActionText.SetText(text);
    SetActionVisible(true);
    // In a replay the action stays until the next call replaces or hides it, so a timer still
    // running must be stopped. On a live table start() also restarts a running timer, which gives
    // a second action its full time.
    if (IsReplay())
        m_ActionTimer.stop();
    else
        m_ActionTimer.start();
    QString animation = look.strAnimation;
    CGameModel* model = GetGameModel();
    // The move alone does not tell an all-in: a bet counts as one when the model has no money left
    // for the seat. The model must therefore hold the money after the bet before this is called.
    if (animation == QLatin1String("bet") && model && model->GetPlayerMoney(m_ucSeat) == 0)
        animation = QStringLiteral("allin");
    if (animation.isEmpty() || !model)
        return;
    // The pictures depend on m_ucCartoonSeat, which slot_TableConfigChanged() sets. Whether
    // animations may run at all is checked in StartCartoonAvatarAnimation().
    const CCartoonAvatars::SAvatarAnimation* found = CCartoonAvatars::GetInstance()->GetAvatarAnimation(
        model->GetPlayerCartoonAvatar(m_ucSeat), animation, m_ucCartoonSeat);
    if (found)
        StartCartoonAvatarAnimation(found->iDuration, found->lstFrames);
}

void CPlayerBox::slot_PlayerActionTimeout()
{
    // Stopping here keeps the timer from firing again, whether or not it is single-shot.
    m_ActionTimer.stop();
    SetActionVisible(false);
}

// Switches both containers of the place, the common one and that of the own seat, without asking
// whose seat it is. For place "player3" and suffix ".action" these are "container.player3.action"
// and "container.player3.me.action"; an alias the scene does not have is skipped.
void CPlayerBox::ShowContainers(const QString& suffix, bool visible)
{
    CTableCustomView* view = GetView();
    CCustomScene* scene = view ? view->GetScene() : nullptr;
    if (!scene)
        return;
    const QString place = QStringLiteral("container.") + PlaceName();
    for (const QString& alias : {QString(place + suffix), QString(place + QStringLiteral(".me") + suffix)}) {
        if (CSceneContainerItem* container = scene->GetSceneContainerItem(alias))
            container->setVisible(visible);
    }
}

void CPlayerBox::SetActionVisible(bool visible)
{
    ShowContainers(QStringLiteral(".action"), visible);
}

void CPlayerBox::SetPlayerChat(const QString& text)
{
    // What the chat box shows of the line, never its link markup.
    const QString shown = CChatBox::ShownPlayerLine(text);
    // A line with nothing to show leaves an earlier bubble and its timer as they are.
    if (shown.isEmpty())
        return;
    m_ChatText.SetText(shown);
    SetChatVisible(true);
    if (IsReplay())
        m_ChatTimer.stop();
    else
        m_ChatTimer.start();
}

void CPlayerBox::slot_PlayerChatTimeout()
{
    m_ChatTimer.stop();
    SetChatVisible(false);
}

void CPlayerBox::SetChatVisible(bool visible)
{
    ShowContainers(QStringLiteral(".chat"), visible);
}

void CPlayerBox::UpdatePlayerTime()
{
    CGameModel* model = GetGameModel();
    int left = 0;
    int most = 0;
    // Only the seat whose turn it is gets a time. For every other seat left stays 0, and the code
    // below clears what its last turn showed.
    if (model && model->GetCurrentPlayer() == m_ucSeat) {
        left = model->GetCurrentPlayerTime() & 0xFF;
        most = model->GetCurrentPlayerMaxTime() & 0xFF;
    }
    CTableCustomView* view = GetView();
    // The digits appear only near the end, while the ring shows for the whole time. With the limit
    // 9, a time of 12 shows the ring alone and 9 shows the ring and the number.
    const int hideAbove = view ? view->m_Settings.iHideActionTimeBiggerThan : 9;
    m_CountdownBackground.setVisible(left != 0);
    m_CountdownStep.setVisible(left != 0);
    m_CountdownText.setVisible(left != 0 && left <= hideAbove);
    // The even values make the seat blink as the time runs down: 8 is active, 7 is not, 6 is
    // again. Zero is kept out although it is even, so the end of a turn always clears the alias.
    const bool even = left != 0 && left % 2 == 0;
    const QString active = even ? QStringLiteral("active") : QString();
    for (CSceneElement* item : {static_cast<CSceneElement*>(&m_SeatedBackground),
                                static_cast<CSceneElement*>(&m_SeatedBackgroundTop),
                                static_cast<CSceneElement*>(&m_CountdownBackground)})
        item->SetAliasParam(QStringLiteral("active"), active);
    // The aliases are already reset above, so only the hue is left to hide; RingStep() is never
    // asked for a time of 0.
    if (left == 0) {
        m_SeatedHue.setVisible(false);
        return;
    }
    m_SeatedHue.setVisible(even);
    m_CountdownStep.SetAliasParam(QStringLiteral("step"), QString::number(RingStep(left, most)));
    m_CountdownText.SetText(QString::number(left));
}

void CPlayerBox::UpdateNoBadBeat()
{
    CGameModel* model = GetGameModel();
    if (!model)
        return;
    // A chance of -1 means there are no odds for that pot. Other values are hundredths: 4567 is
    // shown as "45.67". The background follows the main pot only.
    const int main = model->GetWinningChance(0, m_ucSeat);
    const int side = model->GetWinningChance(1, m_ucSeat);
    m_BadBeatMainBackground.setVisible(main != -1);
    m_MainPot.setVisible(main != -1);
    m_SidePot.setVisible(side != -1);
    const QString odds = QStringLiteral("#odds#");
    if (main != -1)
        m_MainPot.SetPlaceholder(odds, QString::number(float(main) / 100.0f, 'f', 2));
    if (side != -1)
        m_SidePot.SetPlaceholder(odds, QString::number(float(side) / 100.0f, 'f', 2));
    const bool beaten = model->IsPlayerBadBeated(m_ucSeat);
    m_BadBeatText.setVisible(beaten);
    m_BadBeatBackground.setVisible(beaten);
}

void CPlayerBox::UpdatePlayerBet()
{
    CGameModel* model = GetGameModel();
    // A seat without a bet still goes through SetPlayerBets(), because in a hand history it may
    // have won money to show; otherwise the call clears the old chips.
    if (!model || model->GetPlayerBet(m_ucSeat) == 0) {
        SetPlayerBets(0, nullptr);
        return;
    }
    // The bets of the whole table are collected as the levels by which SplitBet() divides this
    // seat's bet.
    QList<quint32> levels;
    const int n = model->GetCurrentBetsCount();
    for (int i = 0; i < n; ++i)
        levels << model->GetCurrentBet(quint8(i));
    SBetParts split = SplitBet(model->GetPlayerBet(m_ucSeat), levels);
    SetPlayerBets(split.ucCount, split.parts);
}

void CPlayerBox::slot_ChipThemeChanged()
{
    UpdatePlayerBet();
}

void CPlayerBox::SetPlayerBets(unsigned char count, unsigned int* parts)
{
    CGameModel* model = GetGameModel();
    CTableCustomView* view = GetView();
    if (!model || !view)
        return;
    // Without parts the count must be 0, or the sum below would read through a null pointer.
    if (!parts)
        count = 0;
    const quint32 won = model->GetPlayerWonMoney(m_ucSeat);
    quint32 sum = 0;
    for (int i = 0; i < count; ++i)
        sum += parts[i];
    const GlobalDefines::MoneyType type = model->IsBadBeatJackpot() ? model->GetJackpotMoneyType() : model->GetMoneyType();
    CCustomScene* scene = view->GetScene();
    const double scale = view->m_Settings.dChipScale;
    const double x = (scene ? scene->GetScaleFactorX() : 1.0) * scale;
    const double y = (scene ? scene->GetScaleFactorY() : 1.0) * scale;
    const CChips* chips = CChips::GetInstance();
    QRect rect;
    QPixmap picture;
    quint32 amount = 0;
    // Won money goes before the bet and is drawn as a pot. With 500 won and parts of 100 and 200,
    // a hand history shows 500 and a live table 300, the sum of the parts.
    if (won != 0) {
        amount = model->IsHandHistory() ? won : sum;
        // The limit keeps the setting within a quint8: 300 becomes 255 rather than wrapping to 44.
        picture = chips->GetPot(x, y, amount, quint8(qBound(0, view->m_Settings.iPotStacksCount, 255)), type, rect);
    } else if (sum != 0) {
        amount = sum;
        picture = chips->GetPlayerBet(x, y, count, parts, quint8(qBound(0, view->m_Settings.iBetStacksCount, 255)),
                                      type, rect);
    }
    // With neither won money nor a bet, the picture, text and tooltip are all empty here, which is
    // how old chips are removed.
    m_BetChips.SetPixmap(picture, rect);
    const QString text = amount != 0 ? Globals::MoneyToString(type, amount, true) : QString();
    m_BetValue.SetText(text);
    m_BetChips.setToolTip(text);
}
