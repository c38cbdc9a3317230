// The chat options page: what it shows for the stored chat options, what
// its boxes store, and an open table chat that follows the applied options.
#include "CChat.h"
#include "CChatBox.h"
#include "CChatModel.h"
#include "CChatOptionsController.h"
#include "CChatOptionsPage.h"
#include "CGameModel.h"
#include "CPokerTableInterface.h"
#include "CSettings.h"
#include "CTableDialogController.h"
#include "CTableDialogViewController.h"
#include "CTableFixture.h"
#include "CUserInfo.h"
#include "GameDefines.h"
#include "TableOptionsHost.h"

#include <QCheckBox>
#include <QPointer>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
const QString Chat = QStringLiteral("Chat");
// In the order of the dealer levels 1 to 4, so the index plus one is the level. dealerLevels_data
// builds its rows from that, so a reordering here would change what it expects.
const char* const DealerButtons[] = {"RB_DealerChatOff", "RB_DealerChatSummary", "RB_DealerChatNormal",
                                     "RB_DealerChatAll"};

// The record as the settings store holds it: what a login or another
// program left there reaches the chat model as stored input.
void StoreOptions(bool suitWords, int playerLevel, int dealerLevel)
{
    CChatModel::SSettings settings;
    settings.bCardSignsAsText = suitWords;
    settings.iPlayerChatMode = playerLevel;
    settings.iDealerChatMode = dealerLevel;
    // Called only so that the model exists before the record is written. The record then reaches
    // it as a change of the stored settings and not through the model's own setters.
    CChatModel::GetInstance();
    CSettings::GetInstance()->SetChatOptions(settings.ToBytes().toBase64(), nullptr, false);
}

// Wraps plain text in the item type that NewChatMessage takes.
CTranslationItem Line(const QString& text)
{
    CTranslationItem item;
    item.SetText(text);
    return item;
}
} // namespace

// Qt Test calls init and cleanup around each data row, so every row starts logged in, with the
// default options and a fresh plugin, while the environment lasts for the whole run. Most tests
// then store a record or change boxes, open the dialog, apply, and read the result back from the
// chat model.
class TestChatOptions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void shown_data();
    void shown();
    void boxesToLevels_data();
    void boxesToLevels();
    void dealerLevels_data();
    void dealerLevels();
    void suitsAsWords();
    void unchangedApplyWritesNothing();
    void observerChatNotSelectable();
    void openChatFollows_data();
    void openChatFollows();

private:
    CChatOptionsController* Open();
    // Looked up by object name on each call and not kept, because the dialog is opened anew for
    // each row.
    QCheckBox* Box(const char* name) const { return m_Host.Child<QCheckBox>(Chat, name); }
    QRadioButton* Radio(const char* name) const { return m_Host.Child<QRadioButton>(Chat, name); }
    QStringList CheckedDealerButtons() const;

    // Declared first and so destroyed last: the plugin and the dialog host must not outlive the
    // environment. cleanup and cleanupTestCase tear down in the same order.
    std::unique_ptr<CTableTestEnvironment> m_pEnv;
    std::unique_ptr<CPokerTableInterface> m_pPlugin;
    CTableOptionsHost m_Host;
};

void TestChatOptions::initTestCase()
{
    m_pEnv.reset(new CTableTestEnvironment);
    // When this fails, Qt Test runs none of the test functions.
    QVERIFY(m_pEnv->IsValid());
}

void TestChatOptions::init()
{
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("me"));
    // Stored before the plugin is created, so Init already meets the default record and not one
    // left from an earlier row.
    StoreOptions(false, CChatModel::PCM_All, CChatModel::DCM_Normal);
    m_pPlugin.reset(new CPokerTableInterface);
    m_pPlugin->Init();
}

void TestChatOptions::cleanup()
{
    // The dialog goes before the plugin. Qt Test calls cleanup after a failed row too, so a dialog
    // left open by an early return is also closed here.
    m_Host.Finish();
    m_pPlugin.reset();
    QVERIFY(TestStores::SetConfig(QStringLiteral("optionobserverchatselectable"), QStringLiteral("true")));
    StoreOptions(false, CChatModel::PCM_All, CChatModel::DCM_Normal);
    CChatDataModel::DestroyInstances();
    CUserInfo::GetInstance()->SetLoggedIn(QString());
}

void TestChatOptions::cleanupTestCase()
{
    m_pEnv.reset();
}

// Opens the dialog first, then searches the manager's pages for the chat page by type, so its
// position does not matter. Returns null when there is none, which is why callers wrap the call in
// QVERIFY before touching a box.
CChatOptionsController* TestChatOptions::Open()
{
    m_Host.Open();
    for (COptionsPage* pPage : COptionsDialogManager::GetInstance()->GetPages()) {
        if (auto* pChat = qobject_cast<CChatOptionsPage*>(pPage))
            return pChat->GetController();
    }
    return nullptr;
}

// Returns a list and not a single name, so that no button checked, or two at once, fails the
// comparison as well as a wrong one.
QStringList TestChatOptions::CheckedDealerButtons() const
{
    QStringList checked;
    for (const char* name : DealerButtons) {
        if (Radio(name) && Radio(name)->isChecked())
            checked << QLatin1String(name);
    }
    return checked;
}

// ---------------------------------------------------------------------------

void TestChatOptions::shown_data()
{
    // Three groups of columns: the stored record, what the page shows for it, and the levels the
    // model holds after an Apply that changed nothing on the page.
    QTest::addColumn<bool>("suitWords");
    QTest::addColumn<int>("playerLevel");
    QTest::addColumn<int>("dealerLevel");
    QTest::addColumn<bool>("playerOff");
    QTest::addColumn<bool>("observerOff");
    QTest::addColumn<QString>("dealer");
    QTest::addColumn<int>("appliedPlayer");
    QTest::addColumn<int>("appliedDealer");
    QTest::newRow("0, 3, 3") << false << 3 << 3 << false << false << "RB_DealerChatNormal" << 3 << 3;
    // Player level 1 checks both boxes: with player chat off, observer chat counts as off too.
    QTest::newRow("players off, dealer all") << true << 1 << 4 << true << true << "RB_DealerChatAll" << 1 << 4;
    QTest::newRow("observers off, summary") << false << 2 << 2 << false << true << "RB_DealerChatSummary" << 2 << 2;
    QTest::newRow("dealer off") << false << 3 << 1 << false << false << "RB_DealerChatOff" << 3 << 1;
    // Stored records the chat does not know read as the defaults.
    QTest::newRow("levels 0") << false << 0 << 0 << false << false << "RB_DealerChatNormal" << 3 << 3;
    // Both values are one past the highest level, 3 for players and 4 for the dealer.
    QTest::newRow("levels too high") << true << 4 << 5 << false << false << "RB_DealerChatNormal" << 3 << 3;
    QTest::newRow("negative levels") << false << -7 << -1 << false << false << "RB_DealerChatNormal" << 3 << 3;
    // Each level falls back on its own: the player level 2 is kept, while the dealer level 99
    // becomes 3.
    QTest::newRow("only the dealer's wrong") << false << 2 << 99 << false << true << "RB_DealerChatNormal" << 2 << 3;
}

void TestChatOptions::shown()
{
    QFETCH(bool, suitWords);
    QFETCH(int, playerLevel);
    QFETCH(int, dealerLevel);
    QFETCH(bool, playerOff);
    QFETCH(bool, observerOff);
    QFETCH(QString, dealer);
    QFETCH(int, appliedPlayer);
    QFETCH(int, appliedDealer);
    StoreOptions(suitWords, playerLevel, dealerLevel);
    QVERIFY(Open());
    QCOMPARE(Box("CB_DisablePlayerChat")->isChecked(), playerOff);
    QCOMPARE(Box("CB_DisableObserverChat")->isChecked(), observerOff);
    // While player chat is off the observer box is greyed out.
    QCOMPARE(Box("CB_DisableObserverChat")->isEnabled(), !playerOff);
    // isHidden tells greyed out from taken away, the case observerChatNotSelectable checks.
    QVERIFY(!Box("CB_DisableObserverChat")->isHidden());
    QCOMPARE(CheckedDealerButtons(), QStringList{dealer});
    QCOMPARE(Box("CB_SignAsText")->isChecked(), suitWords);
    m_Host.Apply();
    const CChatModel::SSettings stored = CChatModel::GetInstance()->GetSettings();
    QCOMPARE(stored.iPlayerChatMode, appliedPlayer);
    QCOMPARE(stored.iDealerChatMode, appliedDealer);
    QCOMPARE(stored.bCardSignsAsText, suitWords);
}

void TestChatOptions::boxesToLevels_data()
{
    // The two boxes make one level: 1 with players off, 2 with only observers off, 3 with neither
    // box checked.
    QTest::addColumn<int>("before");
    QTest::addColumn<bool>("playerOff");
    QTest::addColumn<bool>("observerOff");
    QTest::addColumn<int>("stored");
    QTest::newRow("player off") << 3 << true << false << 1;
    QTest::newRow("player off, whatever the observers") << 3 << true << true << 1;
    QTest::newRow("observers off") << 3 << false << true << 2;
    QTest::newRow("both on again") << 1 << false << false << 3;
    QTest::newRow("observers on again") << 2 << false << false << 3;
}

void TestChatOptions::boxesToLevels()
{
    QFETCH(int, before);
    QFETCH(bool, playerOff);
    QFETCH(bool, observerOff);
    QFETCH(int, stored);
    StoreOptions(false, before, CChatModel::DCM_Normal);
    QVERIFY(Open());
    // Cleared first and set last, so that the observer box is enabled when it is changed, as it
    // would be for a user. The row starting at level 1 opens with that box greyed out.
    Box("CB_DisablePlayerChat")->setChecked(false);
    Box("CB_DisableObserverChat")->setChecked(observerOff);
    Box("CB_DisablePlayerChat")->setChecked(playerOff);
    QCOMPARE(Box("CB_DisableObserverChat")->isEnabled(), !playerOff);
    m_Host.Apply();
    QCOMPARE(CChatModel::GetInstance()->GetSettings().iPlayerChatMode, stored);
}

void TestChatOptions::dealerLevels_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("level");
    for (int i = 0; i < 4; ++i)
        QTest::newRow(DealerButtons[i]) << QString::fromLatin1(DealerButtons[i]) << i + 1;
}

void TestChatOptions::dealerLevels()
{
    QFETCH(QString, button);
    QFETCH(int, level);
    // The starting level must differ from the one chosen, or Apply would have no change to signal.
    // Level 3 therefore starts from 4, and the others start from 3.
    StoreOptions(false, CChatModel::PCM_All, level == 3 ? CChatModel::DCM_All : CChatModel::DCM_Normal);
    QVERIFY(Open());
    QSignalSpy changed(CChatModel::GetInstance(), &CChatModel::signal_SettingsChanged);
    Radio(qPrintable(button))->setChecked(true);
    QCOMPARE(CheckedDealerButtons(), QStringList{button});
    // Choosing a button alone leaves the model untouched; only Apply passes the choice on.
    QCOMPARE(changed.size(), 0);
    m_Host.Apply();
    QCOMPARE(changed.size(), 1);
    QCOMPARE(CChatModel::GetInstance()->GetSettings().iDealerChatMode, level);
}

void TestChatOptions::suitsAsWords()
{
    QVERIFY(Open());
    Box("CB_SignAsText")->setChecked(true);
    m_Host.Apply();
    QVERIFY(CChatModel::GetInstance()->GetSettings().bCardSignsAsText);
    // Stored in the player's settings, where the next start reads it.
    CChatModel::SSettings read;
    // Reads the raw record past the model, undoing the Base64 step that StoreOptions does when
    // writing.
    QVERIFY(read.FromBytes(QByteArray::fromBase64(CSettings::GetInstance()->GetChatOptions())));
    QVERIFY(read.bCardSignsAsText);
}

void TestChatOptions::unchangedApplyWritesNothing()
{
    QVERIFY(Open());
    CSettings* pSettings = CSettings::GetInstance();
    // Saves what init has queued, so that the count of 0 at the end speaks for Apply alone.
    pSettings->slot_SaveSettings(true);
    QSignalSpy changed(CChatModel::GetInstance(), &CChatModel::signal_SettingsChanged);
    QSignalSpy stored(pSettings, &CSettings::signal_ChatOptionsChanged);
    // The page is applied directly, so that no other page can add to the queue. An index out of
    // range gives null here, which the next check catches.
    COptionsPage* pPage = COptionsDialogManager::GetInstance()->GetPages().value(2);
    QVERIFY(qobject_cast<CChatOptionsPage*>(pPage));
    pPage->Apply();
    QCOMPARE(changed.size(), 0);
    QCOMPARE(stored.size(), 0);
    QCOMPARE(pSettings->GetQueuedCount(), 0);
}

void TestChatOptions::observerChatNotSelectable()
{
    // Set before Open, so that the page already meets both values when it is built.
    QVERIFY(TestStores::SetConfig(QStringLiteral("optionobserverchatselectable"), QStringLiteral("false")));
    QVERIFY(TestStores::SetConfig(QStringLiteral("optionobserverchat"), QStringLiteral("false")));
    QVERIFY(Open());
    QVERIFY(Box("CB_DisableObserverChat")->isHidden());
    Radio("RB_DealerChatSummary")->setChecked(true);
    m_Host.Apply();
    // The room decides: observers' lines stay hidden.
    QCOMPARE(CChatModel::GetInstance()->GetSettings().iPlayerChatMode, int(CChatModel::PCM_ObserversHidden));
    QCOMPARE(CChatModel::GetInstance()->GetSettings().iDealerChatMode, int(CChatModel::DCM_Summary));
    QVERIFY(TestStores::SetConfig(QStringLiteral("optionobserverchat"), QStringLiteral("true")));
}

void TestChatOptions::openChatFollows_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QStringList>("lines");
    // The expected lines carry the sender's name, which the chat puts before the text passed to
    // NewChatMessage.
    const QString summary = QStringLiteral("Dealer: ann wins the pot");
    const QString normal = QStringLiteral("Dealer: bob calls");
    const QString player = QStringLiteral("bob: nice hand");
    const QString observer = QStringLiteral("cid: I am watching");
    QTest::newRow("as stored") << QString() << QString() << QStringList{summary, normal, player, observer};
    QTest::newRow("observers off") << "CB_DisableObserverChat" << QString()
                                   << QStringList{summary, normal, player};
    QTest::newRow("summary only") << QString() << "RB_DealerChatSummary" << QStringList{summary, player, observer};
    // Nothing is left: turning players off hides the observer's line as well.
    QTest::newRow("players off, dealer off") << "CB_DisablePlayerChat" << "RB_DealerChatOff" << QStringList();
}

void TestChatOptions::openChatFollows()
{
    QFETCH(QString, box);
    QFETCH(QString, radio);
    QFETCH(QStringList, lines);
    CTableFixture table;
    QWidget host;
    table.Dialog()->SetParentWidget(&host);
    // Becomes null if the chat is destroyed, so the second check after Apply proves that the same
    // open chat followed the options and was not replaced.
    QPointer<CChat> chat = table.Dialog()->GetViewController()->GetDockedChat();
    QVERIFY(chat);
    // All four lines arrive before the options change, so the test covers lines already received
    // and not just new ones.
    chat->NewChatMessage(GameDefines::CT_DEALER_SUMMARY, QString(), Line(QStringLiteral("ann wins the pot")));
    chat->NewChatMessage(GameDefines::CT_DEALER_NORMAL, QString(), Line(QStringLiteral("bob calls")));
    chat->NewChatMessage(GameDefines::CT_PLAYER, QStringLiteral("bob"), Line(QStringLiteral("nice hand")));
    chat->NewChatMessage(GameDefines::CT_OBSERVER, QStringLiteral("cid"), Line(QStringLiteral("I am watching")));
    QVERIFY(Open());
    if (!box.isEmpty())
        Box(qPrintable(box))->setChecked(true);
    if (!radio.isEmpty())
        Radio(qPrintable(radio))->setChecked(true);
    m_Host.Apply();
    QVERIFY(chat);
    const QString shown = chat->GetChatBox()->toPlainText();
    // Splitting an empty string gives a list with one empty entry, which would not equal the empty
    // list expected when every line is hidden.
    QCOMPARE(shown.isEmpty() ? QStringList() : shown.split(QLatin1Char('\n')), lines);
}

// The moc output is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_MAIN(TestChatOptions)
#include "tst_chatoptions.moc"
