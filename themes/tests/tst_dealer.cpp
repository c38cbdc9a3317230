#include "AssetThemes.h"
#include "CDealer.h"
#include "CSettings.h"
#include "CSoundManager.h"
#include "CSoundPlayer.h"
#include "CThemeContainer.h"
#include "Themes.h"
#include "TranslationFixture.h"

#include <QMediaPlayer>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <memory>

Q_DECLARE_METATYPE(CDealer::WinningHand)

namespace {
// Theme 2 speaks every key from its own file, except that "fold" has no file
// and "high" names one that is not there; theme 3 has no keys at all.
const int FullTheme = 2;
const int SilentTheme = 3;

QString Word(const QString& key)
{
    return QDir::cleanPath(AssetThemes::Dir("dealer", FullTheme) + QStringLiteral("/words/") + key +
                           QStringLiteral(".wav"));
}

QStringList Playlist(const char* channel)
{
    return CSoundPlayer::GetInstance(QLatin1String(channel))->GetQueue();
}

QStringList Words(const QStringList& keys)
{
    QStringList files;
    for (const QString& key : keys)
        files << Word(key);
    return files;
}

void StopChannels()
{
    CSoundPlayer::GetInstance(QLatin1String(CSoundManager::ChannelSpeech))->StopPlaying();
    CSoundPlayer::GetInstance(QLatin1String(CSoundManager::ChannelWarning))->StopPlaying();
}
} // namespace

class TestDealer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void shippedThemeHasEveryLine();
    void shippedLinePlays();
    void sentences_data();
    void sentences();
    void announcementsCutTheSentence();
    void turnWarningIsQueuedOnWarning();
    void activeWindowGate();
    void themeWithoutKeysIsSilent();

private:
    void SwitchTo(int id);
    CTranslationFixture m_Fixture;
};

void TestDealer::initTestCase()
{
    QVERIFY(m_Fixture.Prepare({{2, QStringLiteral("en"), QStringLiteral("English")}}, {},
                              {QStringLiteral("theme_dealer=1,2,3")}));
    const QString shipped = AssetThemes::Shipped("dealer", QStringLiteral("sounds/sound_bet.wav"));
    AssetThemes::Entries entries;
    auto add = [&](const QString& key) {
        if (key == QLatin1String("sound_fold")) {
            entries << qMakePair(key, QString());
        } else if (key == QLatin1String("sound_showdown_high")) {
            entries << qMakePair(key, QStringLiteral("%DIR%/words/gone.wav"));
        } else {
            QVERIFY(AssetThemes::Copy(shipped, Word(key)));
            entries << qMakePair(key, QStringLiteral("%DIR%/words/") + key + QStringLiteral(".wav"));
        }
    };
    for (int i = 1; i <= CDealer::ActionCount; ++i)
        add(CDealer::ActionSpeechKey(i));
    for (int i = 0; i < CDealer::ShowdownCount; ++i)
        add(CDealer::ShowdownKey(i));
    for (int i = 0; i < CDealer::CardWordCount; ++i)
        add(CDealer::CardKey(i));
    QVERIFY(AssetThemes::Make("dealer", FullTheme, entries));
    QVERIFY(AssetThemes::Make("dealer", SilentTheme));
    QVERIFY(m_Fixture.Start(2));
    CSettings::GetInstance()->SetThemeDealer(1, nullptr, false);
    QCOMPARE(Themes::Dealer()->GetThemeID(), 1);
    CDealer::GetInstance();
}

void TestDealer::init()
{
    CSettings* pSettings = CSettings::GetInstance();
    for (const char* key : {"soundsenabled", "alertsounds", "dealerspeech"})
        pSettings->setProperty(key, true);
    StopChannels();
}

void TestDealer::cleanupTestCase()
{
    CDealer::DestroyInstance();
    CSoundManager::DestroyInstance();
    CSoundPlayer::DestroyInstances();
    SpinEventLoop();
    m_Fixture.Finish();
}

void TestDealer::SwitchTo(int id)
{
    if (Themes::Dealer()->GetThemeID() == id)
        return;
    QSignalSpy rebuilt(CDealer::GetInstance(), &CDealer::signal_ThemeChanged);
    Themes::Dealer()->SetThemeID(id);
    QTRY_COMPARE_WITH_TIMEOUT(rebuilt.count(), 1, 10000);
}

void TestDealer::shippedThemeHasEveryLine()
{
    SwitchTo(1);
    CDealer* pDealer = CDealer::GetInstance();
    QStringList keys;
    for (int i = 1; i <= CDealer::ActionCount; ++i)
        keys << CDealer::ActionSpeechKey(i);
    for (int i = 0; i < CDealer::ShowdownCount; ++i)
        keys << CDealer::ShowdownKey(i);
    for (int i = 0; i < CDealer::CardWordCount; ++i)
        keys << CDealer::CardKey(i);
    QCOMPARE(keys.size(), 59);
    QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), 59);
    for (const QString& key : qAsConst(keys)) {
        const QString file = pDealer->GetConfigFile(key);
        QVERIFY2(file.endsWith(QStringLiteral("/sounds/") + key + QStringLiteral(".wav")), qPrintable(key));
        QVERIFY2(QFileInfo(file).size() > 1000, qPrintable(key));
    }
    QCOMPARE(pDealer->GetCardSoundFile(25, true), pDealer->GetConfigFile(QStringLiteral("sound_cards_kings")));
}

void TestDealer::shippedLinePlays()
{
    // The shipped speech must decode through the media back-end the client
    // plays it with.
    QMediaPlayer player;
    QSignalSpy status(&player, &QMediaPlayer::mediaStatusChanged);
    player.setMuted(true);
    player.setMedia(QUrl::fromLocalFile(AssetThemes::Shipped("dealer", QStringLiteral("sounds/sound_call.wav"))));
    player.play();
    QTRY_VERIFY_WITH_TIMEOUT(player.mediaStatus() == QMediaPlayer::EndOfMedia ||
                                 player.mediaStatus() == QMediaPlayer::InvalidMedia ||
                                 player.error() != QMediaPlayer::NoError,
                             10000);
    QCOMPARE(player.error(), QMediaPlayer::NoError);
    QCOMPARE(player.mediaStatus(), QMediaPlayer::EndOfMedia);
    QVERIFY(player.duration() > 0);
}

void TestDealer::sentences_data()
{
    QTest::addColumn<CDealer::WinningHand>("hand");
    QTest::addColumn<int>("card1");
    QTest::addColumn<int>("card2");
    QTest::addColumn<QStringList>("words");

    auto row = [](const char* name, CDealer::WinningHand hand, int c1, int c2, const char* words) {
        QStringList keys;
        for (const QString& word : QString::fromLatin1(words).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            keys << (word.startsWith(QLatin1String("cards_")) ? QStringLiteral("sound_") + word
                                                               : QStringLiteral("sound_showdown_") + word);
        QTest::newRow(name) << hand << c1 << c2 << keys;
    };
    row("two pairs, kings and fives", CDealer::WH_TWO_PAIR, 12, 17, "twopairs cards_kings and cards_fives wins");
    row("full house, aces full of tens", CDealer::WH_FULL_HOUSE, 39, 48, "afullhouse cards_aces fullof cards_tens wins");
    row("high card", CDealer::WH_HIGH_CARD, 10, 255, "highcard cards_jack wins");
    row("low hand", CDealer::WH_LOW, 33, 255, "highcard cards_eight wins low");
    row("pair of queens", CDealer::WH_PAIR, 50, 255, "apairof cards_queens wins");
    row("three of a kind", CDealer::WH_THREE_OF_A_KIND, 1, 255, "threeofakind cards_twos wins");
    row("four of a kind", CDealer::WH_FOUR_OF_A_KIND, 16, 255, "fourofakind cards_fours wins");
    row("royal flush ignores its cards", CDealer::WH_ROYAL_FLUSH, 12, 17, "aroyalflush wins");
    row("card 255 drops its word", CDealer::WH_TWO_PAIR, 255, 17, "twopairs and cards_fives wins");
    row("card 52 drops its word", CDealer::WH_PAIR, 52, 255, "apairof wins");
    // "high" names a file that is not there.
    row("missing file drops its word", CDealer::WH_STRAIGHT, 13, 255, "astraight cards_ace wins");
    row("flush", CDealer::WH_FLUSH, 9, 255, "aflush cards_ten wins");
    row("straight flush", CDealer::WH_STRAIGHT_FLUSH, 4, 255, "astraightflush cards_five wins");
    row("no hand", CDealer::WH_NONE, 1, 2, "");
    row("past the table", static_cast<CDealer::WinningHand>(12), 1, 2, "");
}

void TestDealer::sentences()
{
    QFETCH(CDealer::WinningHand, hand);
    QFETCH(int, card1);
    QFETCH(int, card2);
    QFETCH(QStringList, words);

    SwitchTo(FullTheme);
    CDealer::GetInstance()->PlayWinningSpeech(hand, static_cast<unsigned char>(card1),
                                              static_cast<unsigned char>(card2), nullptr);
    QCOMPARE(Playlist(CSoundManager::ChannelSpeech), Words(words));
    QCOMPARE(Playlist(CSoundManager::ChannelWarning), QStringList());
}

void TestDealer::announcementsCutTheSentence()
{
    SwitchTo(FullTheme);
    CDealer* pDealer = CDealer::GetInstance();
    for (int action = CDealer::AS_BET; action <= CDealer::AS_RAISE; ++action) {
        // The sentence follows the last announcement otherwise.
        StopChannels();
        pDealer->PlayWinningSpeech(CDealer::WH_TWO_PAIR, 12, 17, nullptr);
        QCOMPARE(Playlist(CSoundManager::ChannelSpeech).size(), 5);
        pDealer->PlayActionSpeech(static_cast<CDealer::ActionSpeech>(action), nullptr);
        // Fold has no file in this theme: the sentence is cut all the same.
        const QStringList expected =
            action == CDealer::AS_FOLD ? QStringList() : QStringList{Word(CDealer::ActionSpeechKey(action))};
        QCOMPARE(Playlist(CSoundManager::ChannelSpeech), expected);
        QCOMPARE(Playlist(CSoundManager::ChannelWarning), QStringList());
    }
    // Values without an announcement leave the channel alone.
    StopChannels();
    pDealer->PlayWinningSpeech(CDealer::WH_ROYAL_FLUSH, 0, 0, nullptr);
    pDealer->PlayActionSpeech(CDealer::AS_NONE, nullptr);
    pDealer->PlayActionSpeech(static_cast<CDealer::ActionSpeech>(16), nullptr);
    QCOMPARE(Playlist(CSoundManager::ChannelSpeech), Words({QStringLiteral("sound_showdown_aroyalflush"),
                                                             QStringLiteral("sound_showdown_wins")}));
}

void TestDealer::turnWarningIsQueuedOnWarning()
{
    SwitchTo(FullTheme);
    CDealer* pDealer = CDealer::GetInstance();
    CSettings::GetInstance()->setProperty("dealerspeech", false);
    pDealer->PlayWinningSpeech(CDealer::WH_PAIR, 0, 0, nullptr);
    QCOMPARE(Playlist(CSoundManager::ChannelSpeech), QStringList());

    pDealer->PlayActionSpeech(CDealer::AS_YOUR_TURN, nullptr);
    pDealer->PlayActionSpeech(CDealer::AS_YOUR_TURN, nullptr);
    const QString turn = Word(QStringLiteral("sound_yourturn"));
    QCOMPARE(Playlist(CSoundManager::ChannelWarning), (QStringList{turn, turn}));
    QCOMPARE(Playlist(CSoundManager::ChannelSpeech), QStringList());

    // The warning follows the alert switch instead.
    StopChannels();
    CSettings::GetInstance()->setProperty("dealerspeech", true);
    CSettings::GetInstance()->setProperty("alertsounds", false);
    pDealer->PlayActionSpeech(CDealer::AS_YOUR_TURN, nullptr);
    QCOMPARE(Playlist(CSoundManager::ChannelWarning), QStringList());
}

void TestDealer::activeWindowGate()
{
    SwitchTo(FullTheme);
    CDealer* pDealer = CDealer::GetInstance();
    QWidget front, back;
    QWidget* pFrontChild = new QWidget(new QWidget(&front));
    QWidget* pBackChild = new QWidget(&back);
    back.show();
    front.show();
    front.windowHandle()->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(&front));

    pDealer->PlayActionSpeech(CDealer::AS_CALL, pBackChild);
    pDealer->PlayWinningSpeech(CDealer::WH_PAIR, 0, 0, &back);
    pDealer->PlayActionSpeech(CDealer::AS_YOUR_TURN, pBackChild);
    QCOMPARE(Playlist(CSoundManager::ChannelSpeech), QStringList());
    QCOMPARE(Playlist(CSoundManager::ChannelWarning), QStringList());

    pDealer->PlayActionSpeech(CDealer::AS_CALL, pFrontChild);
    QCOMPARE(Playlist(CSoundManager::ChannelSpeech), QStringList{Word(QStringLiteral("sound_call"))});
    pDealer->PlayActionSpeech(CDealer::AS_CHECK, nullptr);
    QCOMPARE(Playlist(CSoundManager::ChannelSpeech), QStringList{Word(QStringLiteral("sound_check"))});

    back.windowHandle()->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(&back));
    StopChannels();
    pDealer->PlayActionSpeech(CDealer::AS_CALL, pFrontChild);
    QCOMPARE(Playlist(CSoundManager::ChannelSpeech), QStringList());
    pDealer->PlayWinningSpeech(CDealer::WH_ROYAL_FLUSH, 0, 0, pBackChild);
    QCOMPARE(Playlist(CSoundManager::ChannelSpeech).size(), 2);
}

void TestDealer::themeWithoutKeysIsSilent()
{
    SwitchTo(SilentTheme);
    CDealer* pDealer = CDealer::GetInstance();
    QCOMPARE(pDealer->GetConfigFile(QStringLiteral("sound_bet")), QString());
    QCOMPARE(pDealer->GetConfigFile(QString()), QString());
    for (int action = 0; action <= 16; ++action)
        pDealer->PlayActionSpeech(static_cast<CDealer::ActionSpeech>(action), nullptr);
    for (int hand = 0; hand <= 12; ++hand)
        pDealer->PlayWinningSpeech(static_cast<CDealer::WinningHand>(hand), 12, 17, nullptr);
    QCOMPARE(Playlist(CSoundManager::ChannelSpeech), QStringList());
    QCOMPARE(Playlist(CSoundManager::ChannelWarning), QStringList());
}

QTEST_MAIN(TestDealer)
#include "tst_dealer.moc"
