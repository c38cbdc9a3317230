/*
 * Drives the sound options page through its real controls and compares it with the settings: what
 * it shows on opening, what Apply writes, how it follows changes from elsewhere, and whether the
 * sample is heard to its end. Every test starts from the settings that init writes, opens the page
 * with OpenPage and reaches the controls by object name. Edits stay in the controls until Apply,
 * and signal spies on the settings singleton count what gets written. Settings, players and the
 * sound manager are shared by the whole process, so values are rewritten before each test and the
 * players are destroyed after it.
 */
#include "CConfig.h"
#include "CSecretStore.h"
#include "CSettings.h"
#include "CSoundManager.h"
#include "CSoundOptionsDialogController.h"
#include "CSoundOptionsPage.h"
#include "CSoundPlayer.h"
#include "CTestInstallation.h"
#include "CTestStores.h"
#include "CTranslation.h"
#include "DialogTestSupport.h"
#include "OptionsTestSetup.h"
#include "SignalHelpers.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QMediaPlayer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include <memory>

namespace {
// The search covers the whole widget tree and gives null unless both the object name and the type
// T match, so the strings used here must follow the names in the page.
template <typename T> T* Child(QWidget* window, const char* name)
{
    return window->findChild<T*>(QLatin1String(name));
}

const char* const SubOptions[] = {"CB_SoundEffects", "CB_DealerSpeech", "CB_AlertSounds", "CB_WinningSounds"};
} // namespace

class TestSoundOptions : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls these three by name: initTestCase once before the first test, init and cleanup
    // around every test function and every data row. The five rows of storedVolumeIsClamped thus
    // get a new page each.
    void initTestCase();
    void init();
    void cleanup();

    void controlsShowTheSettings();
    void storedVolumeIsClamped_data();
    void storedVolumeIsClamped();
    void mainSwitchDisablesTheKinds();
    void dealerSpeechHiddenStillWritten();
    void applyWritesOnlyWhatChanged();
    void changeElsewhereReloadsThePage();
    void samplePlaysAtTheSliderVolume();

private:
    QWidget* OpenPage();

    // Created once and kept until the test object goes, since the stores opened in initTestCase
    // serve all tests.
    std::unique_ptr<CTestInstallation> m_pInstall;
    std::unique_ptr<CSoundOptionsPage> m_pPage;
};

void TestSoundOptions::initTestCase()
{
    m_pInstall.reset(new CTestInstallation);
    // A failed check here leaves initTestCase early, and Qt Test then runs none of the tests.
    QVERIFY(m_pInstall->IsValid());
    CSecretStore::GetInstance()->SetBackend(CSecretStore::eMemory);
    QVERIFY(TestStores::OpenAll());
    // The tests compare texts such as "Volume:" and "Winning sounds" literally, so the language
    // has to be fixed.
    CSettings::GetInstance()->SetSelectedLanguage(OptionsTestSetup::English, nullptr, false);
    CTranslation::GetInstance();
}

// Mixes ticked and unticked kinds, so that a box tied to the wrong setting can show up. The page
// object is made here but its widget only in OpenPage, which lets a test alter settings in
// between.
void TestSoundOptions::init()
{
    CSettings* pSettings = CSettings::GetInstance();
    pSettings->SetSoundsEnabled(true, nullptr, false);
    pSettings->SetSoundEffects(true, nullptr, false);
    pSettings->SetAlertSounds(false, nullptr, false);
    pSettings->SetWinningSounds(true, nullptr, false);
    pSettings->SetDealerSpeech(false, nullptr, false);
    pSettings->SetVolume(70, nullptr, false);
    m_pPage.reset(new CSoundOptionsPage);
}

void TestSoundOptions::cleanup()
{
    // The page goes first, while the players and the sound manager still exist. Events still
    // pending are handled here instead of in the next test.
    m_pPage.reset();
    CSoundPlayer::DestroyInstances();
    CSoundManager::DestroyInstance();
    SpinEventLoop();
}

QWidget* TestSoundOptions::OpenPage()
{
    QWidget* pWidget = m_pPage->CreatePage();
    // A child of a window that is not shown reports isVisible() as false, so the visibility checks
    // depend on this call.
    if (pWidget)
        pWidget->show();
    return pWidget;
}

void TestSoundOptions::controlsShowTheSettings()
{
    QWidget* pWindow = OpenPage();
    QVERIFY(pWindow);
    QSlider* pSlider = Child<QSlider>(pWindow, "SL_Volume");
    QCOMPARE(pSlider->minimum(), 0);
    QCOMPARE(pSlider->maximum(), 100);
    QCOMPARE(pSlider->value(), 70);
    QVERIFY(Child<QCheckBox>(pWindow, "CB_SoundsEnabled")->isChecked());
    QVERIFY(Child<QCheckBox>(pWindow, "CB_SoundEffects")->isChecked());
    QVERIFY(!Child<QCheckBox>(pWindow, "CB_AlertSounds")->isChecked());
    QVERIFY(Child<QCheckBox>(pWindow, "CB_WinningSounds")->isChecked());
    QVERIFY(!Child<QCheckBox>(pWindow, "CB_DealerSpeech")->isChecked());
    QCOMPARE(Child<QLabel>(pWindow, "LB_Volume")->text(), QStringLiteral("Volume:"));
    QCOMPARE(Child<QCheckBox>(pWindow, "CB_WinningSounds")->text(), QStringLiteral("Winning sounds"));
    QCOMPARE(m_pPage->Name(), QStringLiteral("Sounds"));
    QCOMPARE(m_pPage->Category(), QStringLiteral("General"));
    // A wrong icon path raises no error but gives a null pixmap, so each icon is actually loaded.
    for (const QString& icon : {m_pPage->CategoryIcon(), m_pPage->PageIcon()})
        QVERIFY2(!QPixmap(icon).isNull(), qPrintable(icon));
}

void TestSoundOptions::storedVolumeIsClamped_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("shown");
    QTest::newRow("in range") << 42 << 42;
    QTest::newRow("above, would wrap to 44") << 300 << 100;
    // 101 fits into a byte, so this row fails if only wrapping is prevented and the upper bound is
    // not applied.
    QTest::newRow("just above") << 101 << 100;
    QTest::newRow("below") << -5 << 0;
    // The low byte of this number is 1, so a wrapped value would show as 1 and not as 0.
    QTest::newRow("far below") << -2147483647 << 0;
}

// A stored volume outside 0 to 100 shows at the nearest bound and is written
// back so, never wrapped into a byte.
void TestSoundOptions::storedVolumeIsClamped()
{
    QFETCH(int, stored);
    QFETCH(int, shown);
    CSettings::GetInstance()->SetVolume(stored, nullptr, false);
    QWidget* pWindow = OpenPage();
    QCOMPARE(Child<QSlider>(pWindow, "SL_Volume")->value(), shown);
    QCOMPARE(int(m_pPage->GetController()->GetVolume()), shown);
    m_pPage->Apply();
    QCOMPARE(CSettings::GetInstance()->GetVolume(), shown);
}

// Unticking the main switch disables the four kinds at once, keeps their
// ticks and changes no setting before Apply.
void TestSoundOptions::mainSwitchDisablesTheKinds()
{
    QWidget* pWindow = OpenPage();
    QSignalSpy changes(CSettings::GetInstance(), &CSettings::signal_SoundsEnabledChanged);
    QCheckBox* pMain = Child<QCheckBox>(pWindow, "CB_SoundsEnabled");
    pMain->setChecked(false);
    for (const char* name : SubOptions)
        QVERIFY2(!Child<QCheckBox>(pWindow, name)->isEnabled(), name);
    QVERIFY(Child<QCheckBox>(pWindow, "CB_SoundEffects")->isChecked());
    QVERIFY(pMain->isEnabled());
    QVERIFY(Child<QSlider>(pWindow, "SL_Volume")->isEnabled());
    QVERIFY(Child<QPushButton>(pWindow, "PB_Sample")->isEnabled());
    QCOMPARE(changes.count(), 0);
    QVERIFY(CSettings::GetInstance()->GetSoundsEnabled());

    pMain->setChecked(true);
    for (const char* name : SubOptions)
        QVERIFY2(Child<QCheckBox>(pWindow, name)->isEnabled(), name);
    // Unticked, ticked and unticked again is one net change from the stored value, so Apply emits
    // one signal. The effects setting stays true because a disabled box keeps its tick.
    pMain->setChecked(false);
    m_pPage->Apply();
    QCOMPARE(changes.count(), 1);
    QVERIFY(!CSettings::GetInstance()->GetSoundsEnabled());
    QVERIFY(CSettings::GetInstance()->GetSoundEffects());
}

void TestSoundOptions::dealerSpeechHiddenStillWritten()
{
    QVERIFY(DialogTestSupport::SetConfig(QStringLiteral("optiondealersoundselectable"), QStringLiteral("false")));
    // The opposite of what init stores: a page that lost the value of its hidden box would write
    // false and fail below.
    CSettings::GetInstance()->SetDealerSpeech(true, nullptr, false);
    QWidget* pWindow = OpenPage();
    QVERIFY(!Child<QCheckBox>(pWindow, "CB_DealerSpeech")->isVisible());
    QVERIFY(Child<QCheckBox>(pWindow, "CB_AlertSounds")->isVisible());
    QVERIFY(Child<QCheckBox>(pWindow, "CB_DealerSpeech")->isChecked());
    // The page still holds the value it read and writes it back.
    QSignalSpy changes(CSettings::GetInstance(), &CSettings::signal_DealerSpeechChanged);
    m_pPage->Apply();
    QCOMPARE(changes.count(), 0);
    QVERIFY(CSettings::GetInstance()->GetDealerSpeech());
    // The configuration outlives this test and init does not reset it, so the flag is put back for
    // the tests that follow.
    QVERIFY(DialogTestSupport::SetConfig(QStringLiteral("optiondealersoundselectable"), QStringLiteral("true")));
}

// Apply with nothing changed emits nothing; a changed volume emits once and
// the page does not reload itself from its own change.
void TestSoundOptions::applyWritesOnlyWhatChanged()
{
    QWidget* pWindow = OpenPage();
    CSettings* pSettings = CSettings::GetInstance();
    QSignalSpy volume(pSettings, &CSettings::signal_VolumeChanged);
    QSignalSpy winning(pSettings, &CSettings::signal_WinningSoundsChanged);
    m_pPage->Apply();
    QCOMPARE(volume.count() + winning.count(), 0);

    QSlider* pSlider = Child<QSlider>(pWindow, "SL_Volume");
    pSlider->setValue(25);
    // An unsaved edit elsewhere on the page survives the page's own Apply.
    Child<QCheckBox>(pWindow, "CB_AlertSounds")->setChecked(true);
    // If the page reloaded in the middle of Apply, a box not yet written would fall back to its
    // stored value and the alert edit would be lost.
    m_pPage->Apply();
    QCOMPARE(volume.count(), 1);
    QCOMPARE(pSettings->GetVolume(), 25);
    QVERIFY(pSettings->GetAlertSounds());
    QCOMPARE(pSlider->value(), 25);
}

// A change of a sound setting made elsewhere shows on the open page and
// replaces unsaved edits.
void TestSoundOptions::changeElsewhereReloadsThePage()
{
    QWidget* pWindow = OpenPage();
    QSlider* pSlider = Child<QSlider>(pWindow, "SL_Volume");
    pSlider->setValue(10);
    Child<QCheckBox>(pWindow, "CB_SoundEffects")->setChecked(false);
    // Only the volume changes, yet the effects box must return to its stored tick as well: the
    // reload covers the whole page, not just the control concerned.
    CSettings::GetInstance()->SetVolume(90, nullptr, false);
    QCOMPARE(pSlider->value(), 90);
    QVERIFY(Child<QCheckBox>(pWindow, "CB_SoundEffects")->isChecked());
    CSettings::GetInstance()->SetSoundsEnabled(false, nullptr, false);
    QVERIFY(!Child<QCheckBox>(pWindow, "CB_SoundsEnabled")->isChecked());
    QVERIFY(!Child<QCheckBox>(pWindow, "CB_AlertSounds")->isEnabled());
}

// The sample plays through the media back-end at the slider's volume, not
// the stored one, and also while sounds are switched off.
void TestSoundOptions::samplePlaysAtTheSliderVolume()
{
    const QString sample = CSoundOptionsDialogController::SamplePath();
    QVERIFY2(QFileInfo(sample).isFile(), qPrintable(sample));
    CSettings::GetInstance()->SetSoundsEnabled(false, nullptr, false);
    QWidget* pWindow = OpenPage();
    Child<QSlider>(pWindow, "SL_Volume")->setValue(15);

    // Fetched before the click, so that the spy and the position handler already watch the
    // channel's player when the sample starts.
    CSoundPlayer* pChannel = CSoundPlayer::GetInstance(QString::fromLatin1(CSoundManager::ChannelSample));
    QMediaPlayer* pPlayer = pChannel->GetMediaPlayer();
    QSignalSpy statuses(pPlayer, &QMediaPlayer::mediaStatusChanged);
    // Holds the furthest position reached, as the player may go back to zero when playback ends.
    qint64 lastPosition = 0;
    connect(pPlayer, &QMediaPlayer::positionChanged, this,
            [&lastPosition](qint64 position) { lastPosition = qMax(lastPosition, position); });
    QTest::mouseClick(Child<QPushButton>(pWindow, "PB_Sample"), Qt::LeftButton);

    QCOMPARE(pPlayer->volume(), 15);
    QCOMPARE(CSettings::GetInstance()->GetVolume(), 70);
    QCOMPARE(pChannel->GetQueue().value(0), QFileInfo(sample).absoluteFilePath());
    QCOMPARE(pPlayer->state(), QMediaPlayer::PlayingState);
    // Runs the event loop while waiting, for at most 10 seconds, so playback can proceed.
    QTRY_COMPARE_WITH_TIMEOUT(pPlayer->state(), QMediaPlayer::StoppedState, 10000);
    QCOMPARE(pPlayer->error(), QMediaPlayer::NoError);
    // A stopped player alone proves little, since a sample that fails to load stops too. End of
    // media must have been reported, and at least 100 ms played.
    QList<QMediaPlayer::MediaStatus> seen;
    for (const QList<QVariant>& args : qAsConst(statuses))
        seen << args.at(0).value<QMediaPlayer::MediaStatus>();
    QVERIFY(seen.contains(QMediaPlayer::EndOfMedia));
    QVERIFY(!seen.contains(QMediaPlayer::InvalidMedia));
    QVERIFY2(lastPosition >= 100, qPrintable(QString::number(lastPosition)));
}

QTEST_MAIN(TestSoundOptions)
#include "tst_soundoptions.moc"
