/*
 * Filters requests for spoken lines and passes the accepted ones on as signals; no sound is played
 * here. Both play methods share the window test, and action lines also need a theme key.
 */
#include "CDealer.h"

#include <QWidget>

KV_DEFINE_SINGLETON(CDealer)

namespace {

bool MaySpeakFor(const QWidget* widget)
{
    return widget == nullptr || widget->window()->isActiveWindow();
}

} // namespace

CDealer::CDealer() = default;

QString CDealer::ActionSpeechKey(ActionSpeech speech)
{
    // The enum has gaps, so a cast number such as 8 matches no case and falls through to the empty
    // key, which PlayActionSpeech() drops.
    switch (speech) {
    case AS_DEAL_DOWN: return QStringLiteral("sound_dealdown");
    case AS_DEAL_FLOP: return QStringLiteral("sound_dealflop");
    case AS_DEAL_RIVER: return QStringLiteral("sound_dealriver");
    case AS_DEAL_TURN: return QStringLiteral("sound_dealturn");
    case AS_GOOD_LUCK: return QStringLiteral("sound_goodluck");
    case AS_INCREASE_BLINDS: return QStringLiteral("sound_increaseblinds");
    case AS_INCREASE_LIMITS: return QStringLiteral("sound_increaselimits");
    case AS_NEW_PLAYER: return QStringLiteral("sound_newplayer");
    case AS_NEW_PLAYER_FROM_OTHER_TABLE: return QStringLiteral("sound_newplayerfromothertable");
    case AS_YOUR_TURN: return QStringLiteral("sound_yourturn");
    }
    return QString();
}

void CDealer::PlayActionSpeech(ActionSpeech speech, QWidget* widget)
{
    const QString key = ActionSpeechKey(speech);
    if (key.isEmpty() || !MaySpeakFor(widget))
        return;
    emit signal_ActionSpeech(speech, key);
}

void CDealer::PlayWinningSpeech(WinningHand hand, unsigned char rank1, unsigned char rank2, QWidget* widget)
{
    // The hand values run without gaps from 1 to 11, so two comparisons reject 0 or 12. The ranks
    // are passed on unchecked.
    if (hand < WH_HIGH_CARD || hand > WH_LOW || !MaySpeakFor(widget))
        return;
    emit signal_WinningSpeech(hand, rank1, rank2);
}
