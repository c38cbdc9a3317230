/*
 * Collects the figures of the hand in progress in one record and the finished hands in another,
 * and turns the totals into a translated text. AddHand() opens a hand, the other Add and Remove
 * calls change it, and UpdateStats() folds it into the totals, builds the text item and signals
 * the change. The finished string is cached until the figures or the loaded translations change,
 * so reading it is cheap.
 */
#include "CStatisticsModel.h"

#include "CCasinoTime.h"
#include "CTranslation.h"
#include "GlobalsMoney.h"

#include <QDateTime>

namespace {

// Straight into the item's values: each SetPlaceholder() would build the
// whole text again, and the key set last builds it once.
void SetFigure(CTranslationItem& item, const QString& name, const QVariant& value)
{
    item.GetPlaceholder(name) = value;
}

} // namespace

CStatisticsModel::CStatisticsModel(QObject* parent) : QObject(parent)
{
    m_Text.SetTranslationKey(QStringLiteral("TABLE_STATISTICS_NOTAVAILABLE"), QStringLiteral("PKRT"));
}

void CStatisticsModel::AddHand()
{
    // Figures still in m_Hand are dropped here, so UpdateStats() has to run before the next hand
    // starts.
    m_Hand = SStats();
    m_Hand.time = quint32(CCasinoTime::GetSystemTimeUTC());
    m_Hand.hands = 1;
    m_Hand.notFolded = 1;
}

void CStatisticsModel::AddBet(quint32 amount)
{
    m_Hand.bet += amount;
}

void CStatisticsModel::RemoveBet(quint32 amount)
{
    // Capped because the counter is unsigned: with 50 bet, taking back 80 leaves 0 instead of
    // wrapping to a huge number.
    m_Hand.bet -= qMin(m_Hand.bet, amount);
}

void CStatisticsModel::AddFold(GameDefines::GameState state)
{
    switch (state) {
    case GameDefines::GS_ROUND_1: ++m_Hand.foldsPreFlop; break;
    case GameDefines::GS_ROUND_2: ++m_Hand.foldsFlop; break;
    case GameDefines::GS_ROUND_3: ++m_Hand.foldsTurn; break;
    case GameDefines::GS_ROUND_4: ++m_Hand.foldsRiver; break;
    default: break;
    }
    // A second fold report, or one without a hand, must not wrap around.
    if (m_Hand.notFolded > 0)
        --m_Hand.notFolded;
}

void CStatisticsModel::AddWin(quint32 amount, bool showdown)
{
    m_Hand.won += amount;
    // Counted per call, so two calls in one hand make two wins. The two showdown counters together
    // add up to wins.
    ++m_Hand.wins;
    if (showdown)
        ++m_Hand.winsShowdown;
    else
        ++m_Hand.winsNoShowdown;
}

void CStatisticsModel::AddBuyinChips(quint32 amount)
{
    m_Hand.buyinChips += amount;
}

quint32 CStatisticsModel::GetFolds() const
{
    // Sums the four rounds only; a fold reported in another state shows up in notFolded but not
    // here.
    return m_Totals.foldsPreFlop + m_Totals.foldsFlop + m_Totals.foldsTurn + m_Totals.foldsRiver
           + m_Hand.foldsPreFlop + m_Hand.foldsFlop + m_Hand.foldsTurn + m_Hand.foldsRiver;
}

quint32 CStatisticsModel::GetPercent(quint32 part, quint32 whole)
{
    // The division truncates: 1 of 3 gives 33, and 2 of 3 gives 66, so shares that belong together
    // may not reach 100.
    return whole == 0 ? 0 : quint32(part * 100u) / whole;
}

void CStatisticsModel::AddTempStats()
{
    // Without a started hand there is nothing to add, which also makes a second UpdateStats() in a
    // row leave the totals alone.
    if (m_Hand.hands == 0)
        return;
    // The time is the one field that is not summed: the first hand added sets the session start
    // and later hands keep it.
    if (!m_bStartTimeSet) {
        m_Totals.time = m_Hand.time;
        m_bStartTimeSet = true;
    }
    m_Totals.hands += m_Hand.hands;
    m_Totals.wins += m_Hand.wins;
    m_Totals.winsShowdown += m_Hand.winsShowdown;
    m_Totals.winsNoShowdown += m_Hand.winsNoShowdown;
    m_Totals.foldsPreFlop += m_Hand.foldsPreFlop;
    m_Totals.foldsFlop += m_Hand.foldsFlop;
    m_Totals.foldsTurn += m_Hand.foldsTurn;
    m_Totals.foldsRiver += m_Hand.foldsRiver;
    m_Totals.notFolded += m_Hand.notFolded;
    m_Totals.bet += m_Hand.bet;
    m_Totals.won += m_Hand.won;
    m_Totals.buyinChips += m_Hand.buyinChips;
    // Emptied because the getters add totals and hand together; a hand left here would be counted
    // twice.
    m_Hand = SStats();
}

void CStatisticsModel::BuildText()
{
    // Marks the cached string as stale, on the early return below as well.
    m_uShownGeneration = 0;
    const SStats& t = m_Totals;
    m_Text.Clear();
    if (t.hands == 0) {
        m_Text.SetTranslationKey(QStringLiteral("TABLE_STATISTICS_NOTAVAILABLE"), QStringLiteral("PKRT"));
        return;
    }
    const QDateTime start =
        QDateTime::fromSecsSinceEpoch(t.time, Qt::OffsetFromUTC, CCasinoTime::GetSystemUtcOffset());
    SetFigure(m_Text, QStringLiteral("#d#"), start.toString(QStringLiteral("yyyy/MM/dd - hh:mm:ss")));
    SetFigure(m_Text, QStringLiteral("#h#"), t.hands);
    SetFigure(m_Text, QStringLiteral("#tb#"), Globals::MoneyToString(m_eMoneyType, t.bet, true));
    SetFigure(m_Text, QStringLiteral("#tw#"), Globals::MoneyToString(m_eMoneyType, t.won, true));
    // Compared before subtracting, since the amounts are unsigned: 500 bet and 300 won gives a
    // minus sign and the text for 200.
    const QString balance = t.won < t.bet
                                ? QLatin1Char('-') + Globals::MoneyToString(m_eMoneyType, t.bet - t.won, true)
                                : Globals::MoneyToString(m_eMoneyType, t.won - t.bet, true);
    SetFigure(m_Text, QStringLiteral("#wmb#"), balance);
    // Each count with its share: of the hands, or of the wins.
    const struct
    {
        const char* count;
        const char* percent;
        quint32 value;
        quint32 whole;
    } figures[] = {
        {"#w#", "#wp#", t.wins, t.hands},
        {"#wis#", "#wisp#", t.winsShowdown, t.wins},
        {"#wns#", "#wnsp#", t.winsNoShowdown, t.wins},
        {"#fpf#", "#fpfp#", t.foldsPreFlop, t.hands},
        {"#ff#", "#ffp#", t.foldsFlop, t.hands},
        {"#ft#", "#ftp#", t.foldsTurn, t.hands},
        {"#fr#", "#frp#", t.foldsRiver, t.hands},
        {"#fn#", "#fnp#", t.notFolded, t.hands},
    };
    for (const auto& figure : figures) {
        SetFigure(m_Text, QLatin1String(figure.count), figure.value);
        SetFigure(m_Text, QLatin1String(figure.percent), GetPercent(figure.value, figure.whole));
    }
    m_Text.SetTranslationKey(QStringLiteral("TABLE_STATISTICS_TEXT"), QStringLiteral("PKRT"));
}

void CStatisticsModel::UpdateStats()
{
    // The signal comes last, so a listener that reads the text at once gets the new figures.
    AddTempStats();
    BuildText();
    emit signal_StatsChanged();
}

QString CStatisticsModel::GetStatisticsText()
{
    // Read at every table information, by the engine and by the chat, and
    // built anew each time (some twenty figures): only new figures or
    // another language's texts change it.
    const quint32 generation = CTranslation::Generation();
    // A changed generation means other texts are loaded, so the item is translated again before
    // its string is stored.
    if (m_uShownGeneration == 0 || m_uShownGeneration != generation) {
        m_Text.ReTranslate();
        m_strShownText = m_Text.GetTranslatedText();
        m_uShownGeneration = generation;
    }
    return m_strShownText;
}
