/*
 * Turns dealer actions and showdown results into sound files of the current Dealer theme and hands
 * them to the sound manager. On a theme change, slot_ThemeChanged builds the theme key of each
 * word, resolves it to a path and refills three hashes. The two play methods read paths only from
 * those hashes. Both apply the window gate first, then drop values they don't know, then emit
 * their signal, and only after that submit sound.
 */
#include "CDealer.h"

#include "CSoundManager.h"
#include "CThemeContainer.h"
#include "CThemeFileReader.h"
#include "Singleton.h"
#include "Themes.h"

#include <QApplication>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QWidget>

Q_LOGGING_CATEGORY(lcDealer, "kestrova.themes.dealer")

KV_DEFINE_SINGLETON(CDealer)

namespace {
// Order follows ActionSpeech shifted by one, because the enum starts its words at 1: AS_FOLD is 8
// and reads entry 7, "fold".
const char* const ActionWords[CDealer::ActionCount] = {
    "bet",     "call",          "check",          "dealdown",   "dealflop",
    "dealriver", "dealturn",    "fold",           "goodluck",   "increaseblinds",
    "increaselimits", "newplayer", "newplayerfromothertable", "raise", "yourturn"};

// Indexed directly by ShowdownSpeech, so a new word needs the same position here and in the enum.
const char* const ShowdownWords[CDealer::ShowdownCount] = {
    "aflush", "afullhouse",  "and",  "apairof",  "aroyalflush", "astraight",    "astraightflush", "blank", "fourofakind",
    "fullof", "high",        "highcard", "low",  "showdown",    "threeofakind", "to",             "twopairs", "wins"};

const char* const RankWords[13][2] = {
    {"ace", "aces"},     {"two", "twos"},     {"three", "threes"}, {"four", "fours"}, {"five", "fives"},
    {"six", "sixes"},    {"seven", "sevens"}, {"eight", "eights"}, {"nine", "nines"}, {"ten", "tens"},
    {"jack", "jacks"},   {"queen", "queens"}, {"king", "kings"}};

// A table window that is not in front must not talk over the one that is.
bool PassesWindowGate(QWidget* pWidget)
{
    // Without a widget there is no window to compare, so the line is let through.
    if (!pWidget)
        return true;
    // parentWidget() also leads from a window to its owner, so the comparison is made with the
    // outermost owner.
    QWidget* pOuter = pWidget;
    while (pOuter->parentWidget())
        pOuter = pOuter->parentWidget();
    return pOuter == QApplication::activeWindow();
}
} // namespace

QString CDealer::ActionSpeechKey(int action)
{
    if (action < 1 || action > ActionCount)
        return QString();
    return QStringLiteral("sound_") + QLatin1String(ActionWords[action - 1]);
}

QString CDealer::ShowdownKey(int word)
{
    if (word < 0 || word >= ShowdownCount)
        return QString();
    return QStringLiteral("sound_showdown_") + QLatin1String(ShowdownWords[word]);
}

QString CDealer::CardKey(int word)
{
    if (word < 0 || word >= CardWordCount)
        return QString();
    // Word 25 gives row 12, column 1, hence sound_cards_kings.
    return QStringLiteral("sound_cards_") + QLatin1String(RankWords[word / 2][word % 2]);
}

CDealer::CDealer() : QObject(nullptr)
{
    connect(Themes::Dealer(), &CThemeContainer::signal_ThemeChanged, this, &CDealer::slot_ThemeChanged);
    slot_ThemeChanged();
}

QString CDealer::GetConfigFile(const QString& key)
{
    if (key.isEmpty())
        return QString();
    const QString strFile = Themes::Dealer()->GetConfig(key);
    // A configured path that is not a regular file ends as the same empty string as a missing
    // entry.
    if (!CThemeFileReader::IsRegularFile(strFile))
        return QString();
    return strFile;
}

QString CDealer::GetCardSoundFile(unsigned char card, bool plural) const
{
    if (card > 51)
        return QString();
    // The suit drops out: card 25 has rank 25 % 13 = 12, the king, and its plural is word 2 * 12 +
    // 1 = 25.
    return m_hshCards.value(2 * (card % 13) + (plural ? 1 : 0));
}

void CDealer::slot_ThemeChanged()
{
    m_hshActions.clear();
    m_hshShowdown.clear();
    m_hshCards.clear();
    for (int action = 1; action <= ActionCount; ++action)
        m_hshActions.insert(action, GetConfigFile(ActionSpeechKey(action)));
    for (int word = 0; word < ShowdownCount; ++word)
        m_hshShowdown.insert(word, GetConfigFile(ShowdownKey(word)));
    for (int word = 0; word < CardWordCount; ++word)
        m_hshCards.insert(word, GetConfigFile(CardKey(word)));
    // Emitted only once all three hashes are refilled, so a directly connected listener already
    // gets the new theme's files.
    emit signal_ThemeChanged();
}

void CDealer::PlayActionSpeech(ActionSpeech action, QWidget* pWidget)
{
    if (!PassesWindowGate(pWidget))
        return;
    if (action < AS_BET || action > AS_YOUR_TURN)
        return;
    emit signal_ActionSpeech(action, ActionSpeechKey(action));
    // AS_RAISE is 14, so of the values that pass the range check only AS_YOUR_TURN goes out as a
    // warning.
    if (action <= AS_RAISE)
        CSoundManager::GetInstance()->PlaySpeech(m_hshActions.value(action), false);
    else
        CSoundManager::GetInstance()->PlayWarning(m_hshActions.value(action), true);
}

void CDealer::PlayWinningSpeech(WinningHand hand, unsigned char card1, unsigned char card2, QWidget* pWidget)
{
    if (!PassesWindowGate(pWidget))
        return;
    // A word is a showdown word (>= 0) or a card word: -1 singular of the
    // first card, -2 plural of the first, -3 plural of the second.
    enum { S1 = -1, P1 = -2, P2 = -3 };
    QList<int> words;
    // WH_PAIR with card1 = 7 becomes "apairof", "eights", "wins"; card2 matters only for hands
    // that use P2.
    switch (hand) {
    case WH_HIGH_CARD: words = {SS_HighCard, S1, SS_Wins}; break;
    case WH_PAIR: words = {SS_APairOf, P1, SS_Wins}; break;
    case WH_TWO_PAIR: words = {SS_TwoPairs, P1, SS_And, P2, SS_Wins}; break;
    case WH_THREE_OF_A_KIND: words = {SS_ThreeOfAKind, P1, SS_Wins}; break;
    case WH_STRAIGHT: words = {SS_AStraight, S1, SS_High, SS_Wins}; break;
    case WH_FLUSH: words = {SS_AFlush, S1, SS_High, SS_Wins}; break;
    case WH_FULL_HOUSE: words = {SS_AFullHouse, P1, SS_FullOf, P2, SS_Wins}; break;
    case WH_FOUR_OF_A_KIND: words = {SS_FourOfAKind, P1, SS_Wins}; break;
    case WH_STRAIGHT_FLUSH: words = {SS_AStraightFlush, S1, SS_High, SS_Wins}; break;
    case WH_ROYAL_FLUSH: words = {SS_ARoyalFlush, SS_Wins}; break;
    case WH_LOW: words = {SS_HighCard, S1, SS_Wins, SS_Low}; break;
    default: return;
    }
    emit signal_WinningSpeech(hand, card1, card2);
    // The one sign outside the process that the showdown was spoken.
    qCDebug(lcDealer) << "winning speech of hand" << int(hand) << "in" << words.size() << "words";
    CSoundManager* pManager = CSoundManager::GetInstance();
    for (int word : qAsConst(words)) {
        QString strFile;
        // The negative markers cannot clash with showdown words, which start at 0. A card above 51
        // gives an empty file while the other words are still submitted.
        if (word == S1)
            strFile = GetCardSoundFile(card1, false);
        else if (word == P1)
            strFile = GetCardSoundFile(card1, true);
        else if (word == P2)
            strFile = GetCardSoundFile(card2, true);
        else
            strFile = m_hshShowdown.value(word);
        // Empty words are submitted too; the channel skips them.
        pManager->PlaySpeech(strFile, true);
    }
}
