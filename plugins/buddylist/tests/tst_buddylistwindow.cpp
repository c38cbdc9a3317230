// The buddy-list window through the real module: the list replies, hiding,
// adding and removing buddies, the own avatar and the add-buddy dialog.
#include "BuddyListModuleFixture.h"
#include "CPlayerLists.h"
#include "CPlayerModel.h"
#include "CSettings.h"
#include "CUserInfo.h"
#include "CLogCapture.h"
#include "Pathes.h"
#include "CThemeContainer.h"
#include "Themes.h"

#include <QCheckBox>
#include <QColor>
#include <QDir>
#include <QImage>
#include <QLayout>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace BuddyModule;

namespace {
const QString Own = QStringLiteral("me");

// Looks the part up anew on each call, because a theme change can replace the form and leave a
// kept pointer dangling. Returns null when the window is not shown or has no such part.
QWidget* Part(const char* name)
{
    CDynamicWidget* pWindow = Shown("buddylist");
    return pWindow ? pWindow->findChild<QWidget*>(QLatin1String(name)) : nullptr;
}

// The placeholder text keeps a missing label apart from an empty one, and a comparison then fails
// with a readable value instead of following a null pointer.
QString LabelText(const char* name)
{
    auto* pLabel = qobject_cast<QLabel*>(Part(name));
    return pLabel ? pLabel->text() : QStringLiteral("<missing>");
}

// The nicknames of the entries W_Buddies shows, in order.
QStringList Entries()
{
    QStringList out;
    QWidget* pBuddies = Part("W_Buddies");
    if (!pBuddies || !pBuddies->layout())
        return out;
    QLayout* pLayout = pBuddies->layout();
    for (int i = 0; i < pLayout->count(); ++i) {
        // Layout items without a widget and hidden entries are skipped, so the result holds what a
        // player could scroll to and not everything the layout contains.
        QWidget* pEntry = pLayout->itemAt(i)->widget();
        if (!pEntry || pEntry->isHidden())
            continue;
        auto* pNick = pEntry->findChild<QLabel*>(QStringLiteral("LB_Nick_C"));
        // An entry whose closed line is not made yet has no nickname label and gives this text.
        // With a list longer than the window, call ScrollThroughEntries() first.
        out << (pNick ? pNick->text() : QStringLiteral("<no nick>"));
    }
    return out;
}

// Scrolls each entry whose closed line waits into sight in turn, as a
// player reading down the list does, until every line is made.
void ScrollThroughEntries()
{
    auto* pArea = qobject_cast<QScrollArea*>(Part("SA_Buddies"));
    QWidget* pBuddies = Part("W_Buddies");
    // A failed check here leaves only this helper. The test is marked as failed, but its caller
    // goes on with the next line.
    QVERIFY(pArea && pBuddies && pBuddies->layout());
    QLayout* pLayout = pBuddies->layout();
    for (int i = 0; i < pLayout->count(); ++i) {
        QWidget* pEntry = pLayout->itemAt(i)->widget();
        if (!pEntry || pEntry->isHidden() || pEntry->findChild<QLabel*>(QStringLiteral("LB_Nick_C")))
            continue;
        pArea->ensureWidgetVisible(pEntry, 0, 0);
        // The line is made some time after the scrolling, so the check keeps the event loop
        // running until the label appears.
        QTRY_VERIFY(pEntry->findChild<QLabel*>(QStringLiteral("LB_Nick_C")));
    }
}

// Reads the shared player lists and not the window, so a test can check the stored buddies and the
// shown entries separately. A model that was deleted shows up as a text of its own.
QStringList BuddyNames()
{
    QStringList out;
    for (const QPointer<CPlayerModel>& pModel : CPlayerLists::GetInstance()->GetBuddyList())
        out << (pModel ? pModel->GetNickname() : QStringLiteral("<gone>"));
    return out;
}

QString Counts()
{
    return LabelText("LB_OnlineBuddies") + QLatin1Char('|') + LabelText("LB_OfflineBuddies");
}

// Fills the numbers into the localized texts in the order and with the separator Counts() uses, so
// that one string comparison covers both labels.
QString ExpectedCounts(int online, int offline)
{
    return Text(QStringLiteral("BL_ONLINE"), QStringLiteral("BLST"), QStringLiteral("#count#"), online) +
           QLatin1Char('|') +
           Text(QStringLiteral("BL_OFFLINE"), QStringLiteral("BLST"), QStringLiteral("#count#"), offline);
}

// alice has online byte 1, carol 2 and bob 0. Any value but zero counts as online, so this list
// stands for two online and one offline wherever the tests expect ExpectedCounts(2, 1).
QList<QByteArray> ThreeRecords()
{
    return {Record("alice", 1, 0, 3), Record("bob", 0, 1, 0), Record("carol", 2, 0, 5, 4242)};
}

// The texts of the message box on screen, or empty.
QString BoxText()
{
    CDynamicWidget* pBox = Shown("messagebox");
    if (!pBox)
        return QString();
    auto* pText = pBox->findChild<QLabel*>(QStringLiteral("LB_MBText"));
    return pText ? pText->text() : QString();
}

// A box left on screen by one test would otherwise be read by BoxText() in the next one.
void CloseBoxes()
{
    for (QWidget* pWidget : QApplication::topLevelWidgets()) {
        auto* pWindow = qobject_cast<CDynamicWidget*>(pWidget);
        if (pWindow && pWindow->GetComponentName() == QLatin1String("messagebox"))
            pWindow->hide();
    }
}
} // namespace

// One loaded module serves the whole run, while init() and cleanup() start and shut down the
// plug-in around each test or data row. Shutdown() therefore has to bear being called again on a
// plug-in already shut down: some tests call it themselves, and cleanupTestCase() calls it once
// more.
class TestBuddyListWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void listReplies_data();
    void listReplies();
    void errorReplyEmptiesTheListOnly();
    void closedLinesMadeWhenSeen();
    void everyPrefixOfAList();
    void twoListsLeaveTheSecond();
    void hideReplies_data();
    void hideReplies();
    void addReplies_data();
    void addReplies();
    void addAndRemoveWithoutWindow();
    void buddyListedTwiceIsOneEntry();
    void removeReplies_data();
    void removeReplies();
    void containerDeletedUnderTheWindow();
    void eventsDeliveredWhileEntriesAreMade_data();
    void eventsDeliveredWhileEntriesAreMade();
    void ownAvatar_data();
    void ownAvatar();
    void addBuddyDialog_data();
    void addBuddyDialog();
    void addButtonTwiceShowsOneDialog();

private:
    QStringList Open();
    QStringList Send(const QList<QByteArray>& replies);

    CModule m_Module;
    // Fetched from m_Module after it has loaded. It stays null when loading fails, which is why
    // cleanupTestCase() tests it.
    CPluginInterface* m_pPlugin = nullptr;
};

void TestBuddyListWindow::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
    CEvent::RegisterMetaType();
    QVERIFY(m_Module.Load());
    m_pPlugin = m_Module.Plugin();
}

void TestBuddyListWindow::cleanupTestCase()
{
    if (m_pPlugin)
        m_pPlugin->Shutdown();
    SpinEventLoop();
}

void TestBuddyListWindow::init()
{
    // These objects outlive the plug-in's shutdown, so the login, the hidden flag, the avatar and
    // the buddy list are put back here before Init(). Otherwise a row would start with what the
    // one before it left.
    CUserInfo::GetInstance()->SetLoggedIn(Own);
    CUserInfo::GetInstance()->SetHiddenFromBuddyList(false);
    CUserInfo::GetInstance()->GetPlayerModel()->SetCustomAvatar(0);
    CPlayerLists::GetInstance()->ResetBuddyList();
    m_pPlugin->Init();
}

void TestBuddyListWindow::cleanup()
{
    CloseBoxes();
    m_pPlugin->Shutdown();
    SpinEventLoop();
    // The widgets are deleted through the event loop, so these checks wait for them. A leftover
    // entry would be counted by the next test.
    QTRY_COMPARE(CountOf("buddylist"), 0);
    QTRY_COMPARE(CountOf("buddy"), 0);
    QTRY_COMPARE(CountOf("addbuddy"), 0);
    // Models are shared by nickname, so a buddy flag left on bob would still be set when a later
    // test looks at bob. The flags are cleared here because init() empties the list, after which
    // the models can no longer be reached through it.
    for (const QPointer<CPlayerModel>& pModel : CPlayerLists::GetInstance()->GetBuddyList())
        if (pModel)
            pModel->SetBuddy(false);
}

QStringList TestBuddyListWindow::Open()
{
    return m_Module.Run({InternalEvent("OPEN")});
}

// Hands the replies over in one run and returns a description of what the plug-in sent meanwhile.
// Replies that are to arrive together belong in one call.
QStringList TestBuddyListWindow::Send(const QList<QByteArray>& replies)
{
    QList<CEvent> events;
    for (const QByteArray& reply : replies)
        events << ServerEvent(reply);
    return m_Module.Run(events);
}

void TestBuddyListWindow::listReplies_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("online");
    QTest::addColumn<int>("offline");

    QTest::newRow("no records") << ListReply({}) << QStringList() << 0 << 0;
    QTest::newRow("three records, online byte 2 counts")
        << ListReply(ThreeRecords()) << QStringList{"alice", "bob", "carol"} << 2 << 1;
    QList<QByteArray> many;
    QStringList names;
    // 255 is the highest number the one-byte count can state. The online byte is set for 0, 3, 6
    // and so on up to 252, which makes 85 online and 170 offline.
    for (int i = 0; i < 255; ++i) {
        const QByteArray nick = "p" + QByteArray::number(i);
        many << Record(nick, quint8(i % 3 == 0));
        names << QString::fromLatin1(nick);
    }
    QTest::newRow("255 records") << ListReply(many) << names << 85 << 170;
    // The count claims nine records where three follow. Reading has to stop at the end of the data
    // and still keep the three.
    QTest::newRow("count above the records present takes the whole ones")
        << ListReply(ThreeRecords(), "OKAY", 9) << QStringList{"alice", "bob", "carol"} << 2 << 1;
    QTest::newRow("count below the records present") << ListReply(ThreeRecords(), "OKAY", 1) << QStringList{"alice"}
                                                     << 1 << 0;
    // Two records are announced, but only 20 of bob's 27 bytes are there, so bob is neither listed
    // nor counted.
    QTest::newRow("half a record after the count")
        << ListReply({Record("alice", 1), Record("bob", 0).left(20)}, "OKAY", 2) << QStringList{"alice"} << 1 << 0;
    // Twelve characters leave no room for a closing zero byte, so the reader has to stop at the
    // width of the field.
    QTest::newRow("nickname filling its field")
        << ListReply({Record("abcdefghijkl", 1)}) << QStringList{"abcdefghijkl"} << 1 << 0;
    QTest::newRow("markup in a nickname stays text")
        << ListReply({Record("<b>x</b>", 0)}) << QStringList{"<b>x</b>"} << 0 << 1;
}

void TestBuddyListWindow::listReplies()
{
    QFETCH(QByteArray, reply);
    QFETCH(QStringList, entries);
    QFETCH(int, online);
    QFETCH(int, offline);

    // Opening the window is what asks for the list. LGND stands before the request here and is
    // expected before the other requests too.
    QCOMPARE(Open(), (QStringList{"LGND", Request(3, "RBLS")}));
    QCOMPARE(LabelText("LB_UserName"), Own);
    // The list itself asks nothing more; each new entry asks twice where its
    // buddy plays.
    const QStringList sent = Send({reply});
    // The LGND items are taken out so that the requests can be compared in order, and are counted
    // separately below: one for each request. A list with only alice gives two RBT2 requests and
    // two LGND.
    QStringList packets = sent;
    packets.removeAll(QStringLiteral("LGND"));
    QStringList asked;
    for (const QString& nick : entries)
        asked << Request(0, "RBT2" + nick.toLatin1().leftJustified(12, '\0', true))
              << Request(0, "RBT2" + nick.toLatin1().leftJustified(12, '\0', true));
    QCOMPARE(packets, asked);
    QCOMPARE(sent.count(QStringLiteral("LGND")), asked.size());
    // Entries() reads the nickname labels, and in a long list those out of sight do not exist
    // until they are scrolled to.
    ScrollThroughEntries();
    QCOMPARE(Entries(), entries);
    QCOMPARE(BuddyNames(), entries);
    QCOMPARE(Counts(), ExpectedCounts(online, offline));
    for (const QString& nick : entries)
        QVERIFY(CPlayerModel::GetInstance(nick)->GetBuddy());
    // The nickname label never reads markup.
    if (CDynamicWidget* pWindow = Shown("buddylist"))
        for (QLabel* pNick : pWindow->findChildren<QLabel*>(QStringLiteral("LB_Nick_C")))
            QCOMPARE(pNick->textFormat(), Qt::PlainText);
}

// A long list makes the closed lines of the entries in sight; the others
// hold a line's height until they are scrolled to, and then show their
// buddy's state as a line made at once does.
void TestBuddyListWindow::closedLinesMadeWhenSeen()
{
    Open();
    QList<QByteArray> records;
    // The remainders give each entry a state that can be worked out from its number. Entry 198 is
    // offline and shows PB_UnBlock_C, since 198 divides by 2 and by 3; entry 199 is online and
    // shows PB_Block_C.
    for (int i = 0; i < 200; ++i)
        records << Record("p" + QByteArray::number(i), quint8(i % 2), quint8(i % 3 == 0), quint8(i % 6));
    Send({ListReply(records)});
    SpinEventLoop();
    auto* pArea = qobject_cast<QScrollArea*>(Part("SA_Buddies"));
    QWidget* pBuddies = Part("W_Buddies");
    QVERIFY(pArea && pBuddies && pBuddies->layout());
    QLayout* pLayout = pBuddies->layout();
    QCOMPARE(pLayout->count(), 200);
    // Holds on to the present layout, so it is good only until the theme changes. After that the
    // lambda named entry takes its place.
    const auto line = [pLayout](int i) { return pLayout->itemAt(i)->widget(); };
    // The nickname label exists only once the closed line is made, so finding it serves as the
    // test for that.
    const auto made = [](QWidget* entry) { return entry->findChild<QLabel*>(QStringLiteral("LB_Nick_C")) != nullptr; };
    QVERIFY(made(line(0)));
    QVERIFY(!made(line(100)));
    QVERIFY(!made(line(199)));
    // Each waiting entry holds the height of a made one, so the list's
    // length and the scroll bar's range do not move when lines are made.
    QCOMPARE(line(199)->height(), line(0)->height());
    // Taken while most lines still wait, to be compared after the last ones are made.
    const int columnHeight = pBuddies->height();

    // Jumps straight to the end and does not pass over the middle entries, so entry 100 has to be
    // still waiting afterwards.
    pArea->verticalScrollBar()->setValue(pArea->verticalScrollBar()->maximum());
    QTRY_VERIFY(made(line(199)));
    QVERIFY(!made(line(100)));
    for (int i : {198, 199}) {
        QWidget* pEntry = line(i);
        // Asks isHidden() and not isVisible(), since the latter also depends on the parents being
        // shown. Only whether the part itself was hidden matters here.
        const auto shows = [pEntry](const char* name) {
            QWidget* pPart = pEntry->findChild<QWidget*>(QLatin1String(name));
            return pPart && !pPart->isHidden();
        };
        auto* pNick = pEntry->findChild<QLabel*>(QStringLiteral("LB_Nick_C"));
        QCOMPARE(pNick->text(), QStringLiteral("p%1").arg(i));
        QCOMPARE(pNick->textFormat(), Qt::PlainText);
        QCOMPARE(shows("LB_StatusOnline_C"), i % 2 == 1);
        QCOMPARE(shows("LB_StatusOffline_C"), i % 2 == 0);
        QCOMPARE(shows("PB_Block_C"), i % 3 != 0);
        QCOMPARE(shows("PB_UnBlock_C"), i % 3 == 0);
        QCOMPARE(shows("LB_NoAvatar_C"), true);
        // The search also finds hidden children, so this holds for entry 198 too, where the button
        // is not shown. A line made late must have its tooltips like any other.
        QVERIFY(!pEntry->findChild<QWidget*>(QStringLiteral("PB_Block_C"))->toolTip().isEmpty());
    }
    QCOMPARE(line(199)->height(), line(0)->height());
    QCOMPARE(pBuddies->height(), columnHeight);

    // In another theme the lines made keep theirs, the others still wait,
    // and a line made there wears that theme.
    const auto nickColour = [](QWidget* entry) {
        auto* pNick = entry->findChild<QLabel*>(QStringLiteral("LB_Nick_C"));
        // An invalid colour equals neither expected one, so the waiting comparisons simply try
        // again while the line is not made.
        if (!pNick)
            return QColor();
        // Style sheet colours reach the palette only when a widget is polished. Without this a
        // label not yet painted could report its former colour.
        pNick->ensurePolished();
        return pNick->palette().color(QPalette::WindowText);
    };
    // A theme's own window form comes with entries of its own: the window
    // and its parts are looked up again.
    const auto entry = [](int i) -> QWidget* {
        QWidget* pColumn = Part("W_Buddies");
        // Called again and again while the form is being replaced, so the column, its layout or
        // the item may be absent for a moment; the result is then null.
        QLayoutItem* pItem = pColumn && pColumn->layout() ? pColumn->layout()->itemAt(i) : nullptr;
        return pItem ? pItem->widget() : nullptr;
    };
    const auto entryColour = [&](int i) { return entry(i) ? nickColour(entry(i)) : QColor(); };
    const int before = Themes::General()->GetThemeID();
    // From here on pBuddies, pLayout and the lambda line may refer to a form that is gone and must
    // not be used. pArea is looked up again below.
    CSettings::GetInstance()->SetThemeGeneral(2, nullptr, false);
    const QColor night(QStringLiteral("#e9e4d8"));
    QTRY_COMPARE(entryColour(0), night);
    QVERIFY(entry(100) && !made(entry(100)));
    pArea = qobject_cast<QScrollArea*>(Part("SA_Buddies"));
    QVERIFY(pArea);
    // Entry 100 was not made in the first theme, so its line comes into being under the new one
    // and has to take its colour from there.
    pArea->ensureWidgetVisible(entry(100), 0, 0);
    QTRY_VERIFY(made(entry(100)));
    QCOMPARE(entryColour(100), night);
    QCOMPARE(entry(100)->height(), entry(0)->height());
    // The settings are shared with the tests that follow, so the former theme is put back, and the
    // wait makes sure it has taken effect before the test ends.
    CSettings::GetInstance()->SetThemeGeneral(before, nullptr, false);
    QTRY_COMPARE(entryColour(0), QColor(QStringLiteral("#e8edf0")));
}

void TestBuddyListWindow::errorReplyEmptiesTheListOnly()
{
    Open();
    Send({ListReply(ThreeRecords())});
    for (const char* status : {"ERRO", "NLGN"}) {
        // Fills the list again for each status, so that NLGN also meets a full list and not the
        // one ERRO has just emptied.
        Send({ListReply(ThreeRecords())});
        Send({Bytes().Tag("BLST").Tag(status)});
        QCOMPARE(BuddyNames(), QStringList());
        // The window keeps what it showed until its next rebuild.
        QCOMPARE(Entries(), (QStringList{"alice", "bob", "carol"}));
        QCOMPARE(Counts(), ExpectedCounts(2, 1));
    }
}

void TestBuddyListWindow::everyPrefixOfAList()
{
    Open();
    const QByteArray whole = ListReply(ThreeRecords());
    const QStringList all{"alice", "bob", "carol"};
    // The whole reply is 9 + 3 * 27 = 90 bytes. The loop cuts it at every length from 0 to 90 and
    // then adds one to three bytes behind it, which must change nothing.
    for (int n = 0; n <= whole.size() + 3; ++n) {
        // Each round starts from a list with zed alone. A refused reply leaves zed in place, while
        // an accepted one without a whole record leaves the list empty.
        Send({ListReply({Record("zed", 1)})});
        const QByteArray data = n <= whole.size() ? whole.left(n) : whole + QByteArray(n - whole.size(), '\x7f');
        // The capture starts after zed's list has been handled, so only messages about the cut
        // reply are counted.
        CLogCapture log;
        Send({data});
        QStringList expected{"zed"};
        // The two tags and the count take 9 bytes, and below that the reply is refused. From there
        // each 27 bytes add a buddy: 62 bytes give (62 - 9) / 27 = 1, so alice alone, and 63 give
        // 2.
        if (n >= 9)
            expected = all.mid(0, qMin(3, (n - 9) / 27));
        QVERIFY2(Entries() == expected, qPrintable(QString::number(n)));
        QVERIFY2(BuddyNames() == expected, qPrintable(QString::number(n)));
        // A refused or short list says so once in the log.
        QCOMPARE(log.Count(QStringLiteral("buddy")) > 0, n < whole.size());
    }
}

void TestBuddyListWindow::twoListsLeaveTheSecond()
{
    Open();
    // alice is online in the first list and offline in the second. The expected 0 online and 2
    // offline show that nothing of the first list is kept, not even for a buddy named in both.
    Send({ListReply({Record("alice", 1), Record("bob", 0)}), ListReply({Record("carol", 0), Record("alice", 0)})});
    QCOMPARE(Entries(), (QStringList{"carol", "alice"}));
    QCOMPARE(BuddyNames(), (QStringList{"carol", "alice"}));
    QCOMPARE(Counts(), ExpectedCounts(0, 2));
}

void TestBuddyListWindow::hideReplies_data()
{
    QTest::addColumn<bool>("tick");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("hidden");

    QTest::newRow("accepted") << true << Bytes().Tag("BHID").U8(1).Tag("OKAY").Data() << true;
    QTest::newRow("refused puts the box back") << true << Bytes().Tag("BHID").U8(1).Tag("NOPE").Data() << false;
    // The status is cut to three of its four bytes and has to count as a refusal, although what is
    // there begins like an acceptance.
    QTest::newRow("short answer puts the box back") << true << Bytes().Tag("BHID").U8(1).Tag("OKA").Data() << false;
    QTest::newRow("accepted showing again") << false << Bytes().Tag("BHID").U8(0).Tag("OKAY").Data() << false;
    // The box asked to hide, but the accepted reply carries 0. The flag in the reply decides, so
    // the user stays visible and the box is cleared.
    QTest::newRow("server's flag wins") << true << Bytes().Tag("BHID").U8(0).Tag("OKAY").Data() << false;
}

void TestBuddyListWindow::hideReplies()
{
    QFETCH(bool, tick);
    QFETCH(QByteArray, reply);
    QFETCH(bool, hidden);

    // Starts from the opposite state, so that the one click below always ends in the state the row
    // asks for.
    CUserInfo::GetInstance()->SetHiddenFromBuddyList(!tick);
    Open();
    auto* pBox = qobject_cast<QCheckBox*>(Part("CB_HideMe"));
    QVERIFY(pBox);
    QCOMPARE(pBox->isChecked(), !tick);
    // Created after Open(), so the request for the list is not among the recorded events.
    QSignalSpy sent(m_pPlugin, &CPluginInterfaceFunctions::signal_SendEvent);
    pBox->click();
    SpinEventLoop();
    QCOMPARE(Described(sent), (QStringList{"LGND", Request(0, QByteArray("RBHD") + char(tick ? 1 : 0))}));
    // The box shows the new state at once, before any answer has come. The reply sent next either
    // confirms it or puts it back.
    QCOMPARE(pBox->isChecked(), tick);
    QCOMPARE(Send({reply}), QStringList());
    // The stored flag and the box must agree after the answer. In the refused row the box was
    // ticked by the click and both end up false.
    QCOMPARE(CUserInfo::GetInstance()->GetHiddenFromBuddyList(), hidden);
    QCOMPARE(pBox->isChecked(), hidden);
}

void TestBuddyListWindow::addReplies_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QString>("boxKey");

    // With the window open an accepted addition does not enter the buddy directly; the plug-in
    // fetches the whole list anew.
    QTest::newRow("done asks for the list again")
        << BuddyReply("BADD", "bob", "OKAY") << QStringList{"LGND", Request(3, "RBLS")} << "";
    // The nickname carries markup, which has to appear in the message as it stands.
    QTest::newRow("already a buddy") << BuddyReply("BADD", "<i>bob</i>", "BUDE") << QStringList() << "ERROR_ADDBUDDYON";
    // The nickname is the placeholder itself. It is put in once and must then stay in the text as
    // it is.
    QTest::newRow("another status") << BuddyReply("BADD", "#name#", "NOPE") << QStringList() << "ERROR_ADDBUDDY";
    // A whole reply is 4 + 12 + 4 = 20 bytes. With 19 the status lacks its last byte, and the
    // reply causes neither a request nor a message.
    QTest::newRow("short answer") << BuddyReply("BADD", "bob", "OKAY").left(19) << QStringList() << "";
}

void TestBuddyListWindow::addReplies()
{
    QFETCH(QByteArray, reply);
    QFETCH(QStringList, sent);
    QFETCH(QString, boxKey);

    Open();
    QCOMPARE(Send({reply}), sent);
    if (boxKey.isEmpty()) {
        QCOMPARE(BoxText(), QString());
        return;
    }
    // The nickname field is bytes 4 to 15 of the reply, padded with zero bytes; the text ends at
    // the first of them.
    const QString nick = QString::fromLatin1(reply.mid(4, 12)).section(QChar(0), 0, 0);
    QTRY_VERIFY(!BoxText().isEmpty());
    QCOMPARE(BoxText(), Text(boxKey, QStringLiteral("BLST")).replace(QLatin1String("#name#"), nick));
    QVERIFY(BoxText().contains(nick));
    QCOMPARE(BuddyNames(), QStringList());
}

void TestBuddyListWindow::addAndRemoveWithoutWindow()
{
    QCOMPARE(CountOf("buddylist"), 0);
    // Appended without asking and without looking: twice is twice.
    Send({BuddyReply("BADD", "bob", "OKAY"), BuddyReply("BADD", "bob", "OKAY"), BuddyReply("BADD", "eve", "NOPE"),
          BuddyReply("BADD", "amy", "OKAY").left(19), Bytes().Tag("BHID").U8(1).Tag("OKAY").Data(),
          ListReply({Record("zed", 1)})});
    // Only the two accepted additions leave a trace. The refused eve, the cut reply for amy, the
    // answer about hiding and even the whole list with zed have no effect while there is no
    // window.
    QCOMPARE(BuddyNames(), (QStringList{"bob", "bob"}));
    QVERIFY(CPlayerModel::GetInstance(QStringLiteral("bob"))->GetBuddy());
    QVERIFY(!CUserInfo::GetInstance()->GetHiddenFromBuddyList());
    QCOMPARE(CountOf("buddylist"), 0);
    QCOMPARE(BoxText(), QString());

    Send({BuddyReply("BREM", "bob", "NOPE")});
    QCOMPARE(BuddyNames(), (QStringList{"bob", "bob"}));
    // One accepted removal takes out both entries for bob and clears the flag on the model they
    // share.
    Send({BuddyReply("BREM", "bob", "OKAY")});
    QCOMPARE(BuddyNames(), QStringList());
    QVERIFY(!CPlayerModel::GetInstance(QStringLiteral("bob"))->GetBuddy());
}

// The entries come with a list reply or a rebuilt form; a rebuild takes the
// old form's entries with it and lists a buddy appended twice once.
void TestBuddyListWindow::buddyListedTwiceIsOneEntry()
{
    Send({BuddyReply("BADD", "bob", "OKAY"), BuddyReply("BADD", "bob", "OKAY"), BuddyReply("BADD", "amy", "OKAY")});
    Open();
    // The buddies are stored already, but opening alone makes no entries, since no list reply has
    // arrived and no form was rebuilt.
    QCOMPARE(Entries(), QStringList());
    // The guarded pointer turns null when the old form is deleted, so a new form that happens to
    // get the same address is not mistaken for the old one.
    QPointer<QWidget> pOldForm = Part("W_Buddies");
    // Called directly to have the form rebuilt without choosing another theme.
    Themes::General()->slot_ChangeTheme();
    QTRY_VERIFY(Part("W_Buddies") && Part("W_Buddies") != pOldForm);
    // bob keeps the place of his first appearance, ahead of amy.
    QTRY_COMPARE(Entries(), (QStringList{"bob", "amy"}));
    // Counts the entry widgets wherever they are, so it also waits for those of the old form to be
    // gone.
    QTRY_COMPARE(CountOf("buddy"), 2);

    Send({ListReply(ThreeRecords())});
    pOldForm = Part("W_Buddies");
    Themes::General()->slot_ChangeTheme();
    QTRY_VERIFY(Part("W_Buddies") && Part("W_Buddies") != pOldForm);
    QTRY_COMPARE(Entries(), (QStringList{"alice", "bob", "carol"}));
    QTRY_COMPARE(CountOf("buddy"), 3);
    QCOMPARE(Counts(), ExpectedCounts(2, 1));
}

void TestBuddyListWindow::removeReplies_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("buddies");

    const QStringList all{"alice", "bob", "carol"};
    QTest::newRow("done") << BuddyReply("BREM", "bob", "OKAY") << QStringList{"alice", "carol"}
                          << QStringList{"alice", "carol"};
    QTest::newRow("refused") << BuddyReply("BREM", "bob", "NOPE") << all << all;
    // Nicknames are compared with their letter case, so BOB does not remove bob.
    QTest::newRow("other letter case") << BuddyReply("BREM", "BOB", "OKAY") << all << all;
    QTest::newRow("not listed") << BuddyReply("BREM", "dave", "OKAY") << all << all;
    QTest::newRow("short") << BuddyReply("BREM", "bob", "OKAY").left(19) << all << all;
    // Only three bytes follow the tag, too few for the 12-byte nickname that replies about a
    // single buddy are sorted by, so it must reach no entry.
    QTest::newRow("routed reply without its nickname") << Bytes().Tag("BBLK").Raw("bob").Data() << all << all;
    // Complete and accepted, but it carries another tag, so it must not be taken for a removal.
    QTest::newRow("other per-buddy reply") << BuddyReply("BBLK", "bob", "OKAY") << all << all;
}

void TestBuddyListWindow::removeReplies()
{
    QFETCH(QByteArray, reply);
    QFETCH(QStringList, entries);
    QFETCH(QStringList, buddies);

    Open();
    Send({ListReply(ThreeRecords())});
    // The base for the last check. When bob is removed, two of the three entries remain and before
    // - (3 - 2) widgets are expected; in the other rows the number stays as it was.
    const int before = CountOf("buddy");
    QCOMPARE(Send({reply}), QStringList());
    QCOMPARE(Entries(), entries);
    QCOMPARE(BuddyNames(), buddies);
    // The counts wait for the next list or rebuild.
    QCOMPARE(Counts(), ExpectedCounts(2, 1));
    // The removed entry went on the event loop, not inside its own handler.
    QTRY_COMPARE(CountOf("buddy"), before - (3 - entries.size()));
}

void TestBuddyListWindow::containerDeletedUnderTheWindow()
{
    Open();
    Send({ListReply(ThreeRecords())});
    // Guarded, so that it becomes null with the deletion below instead of dangling.
    QPointer<QWidget> pBuddies = Part("W_Buddies");
    QVERIFY(pBuddies);
    // The entries go with their container, as they do with a rebuilt form.
    delete pBuddies.data();
    QTRY_COMPARE(CountOf("buddy"), 0);
    // Both replies now arrive at a window without a container. The list has nowhere to put dave,
    // and the removal must not touch the entry alice had.
    Send({ListReply({Record("dave", 1)}), BuddyReply("BREM", "alice", "OKAY")});
    QCOMPARE(CountOf("buddy"), 0);
    // Shuts down while the container is missing, to show that closing the window does not depend
    // on it.
    m_pPlugin->Shutdown();
    SpinEventLoop();
    QTRY_COMPARE(CountOf("buddylist"), 0);
}

// Making the entries delivers what the event loop has queued, so a packet
// queued before the list's own is handled while its entries are made.
void TestBuddyListWindow::eventsDeliveredWhileEntriesAreMade_data()
{
    QTest::addColumn<QByteArray>("queued");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QStringList>("entries");

    QTest::newRow("a second list: made again from it")
        << ListReply({Record("carol", 0), Record("alice", 0)}) << false << QStringList{"carol", "alice"};
    // All three entries are wanted when the removal comes in between. alice has to be gone at the
    // end, whether or not her entry was made by then.
    QTest::newRow("a buddy removed: its entry goes")
        << BuddyReply("BREM", "alice", "OKAY") << false << QStringList{"bob", "carol"};
    QTest::newRow("the window closed") << QByteArray() << true << QStringList();
}

void TestBuddyListWindow::eventsDeliveredWhileEntriesAreMade()
{
    QFETCH(QByteArray, queued);
    QFETCH(bool, closes);
    QFETCH(QStringList, entries);

    Open();
    // Queued first, so it waits in the event loop when the list is sent. The lambda keeps its own
    // copies of queued and closes because it runs later, and the plug-in as context drops the call
    // if it is deleted before.
    QMetaObject::invokeMethod(
        m_pPlugin,
        [this, queued, closes] {
            if (closes)
                m_pPlugin->Shutdown();
            else
                m_pPlugin->ReceiveEvent(ServerEvent(queued));
        },
        Qt::QueuedConnection);
    Send({ListReply(ThreeRecords())});
    QTRY_COMPARE(CountOf("buddy"), entries.size());
    // With the window closed there is no column to look at; that the entries and the window are
    // gone is all there is to check.
    if (closes) {
        QTRY_COMPARE(CountOf("buddylist"), 0);
        return;
    }
    QCOMPARE(Entries(), entries);
    QCOMPARE(BuddyNames(), entries);
    // Every entry left in the column is one shown.
    QWidget* pBuddies = Part("W_Buddies");
    QVERIFY(pBuddies && pBuddies->isVisible());
    // Entries() skips hidden widgets, so a discarded entry could still sit in the layout
    // unnoticed. Comparing the layout's own count rules that out once the deletions have run.
    QTRY_COMPARE(pBuddies->layout()->count(), entries.size());
}

void TestBuddyListWindow::ownAvatar_data()
{
    QTest::addColumn<quint32>("avatar");
    QTest::addColumn<QString>("file"); // "picture", "garbage" or none
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QStringList>("click");

    const QStringList upload{QStringLiteral("P2ME/WLID")};
    QTest::newRow("none offers the upload") << 0u << "" << false << upload;
    // The rows with an avatar use different numbers, 77 to 79, so a file written for one row is
    // not found by another. Here a number is set without a file: the placeholder shows, but a
    // click does not offer the upload.
    QTest::newRow("set but missing") << 77u << "" << false << QStringList();
    QTest::newRow("set, not a picture") << 78u << "garbage" << false << QStringList();
    QTest::newRow("set and loaded") << 79u << "picture" << true << QStringList();
}

void TestBuddyListWindow::ownAvatar()
{
    QFETCH(quint32, avatar);
    QFETCH(QString, file);
    QFETCH(bool, shown);
    QFETCH(QStringList, click);

    // The file has to be in place before the avatar number is set and the window opens, as the
    // test expects the picture to be shown right after opening.
    if (!file.isEmpty()) {
        const QString path = Pathes::CustomAvatar(avatar);
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        if (file == QLatin1String("picture")) {
            QImage picture(32, 32, QImage::Format_RGB32);
            picture.fill(Qt::darkCyan);
            QVERIFY(picture.save(path, "PNG"));
        } else {
            // Leaving the block closes the file, so its bytes are written out before the window
            // opens. They form no picture, and the placeholder has to be shown instead.
            QFile garbage(path);
            QVERIFY(garbage.open(QIODevice::WriteOnly));
            garbage.write(QByteArray(64, '\x5a'));
        }
    }
    CUserInfo::GetInstance()->GetPlayerModel()->SetCustomAvatar(avatar);
    Open();
    QWidget* pAvatar = Part("LB_Avatar");
    QWidget* pNoAvatar = Part("LB_NoAvatar");
    QVERIFY(pAvatar && pNoAvatar);
    QCOMPARE(pAvatar->isVisible(), shown);
    QCOMPARE(pNoAvatar->isVisible(), !shown);

    QSignalSpy sent(m_pPlugin, &CPluginInterfaceFunctions::signal_SendEvent);
    // Only one of the two parts is visible at a time, and the click goes to that one.
    QTest::mouseClick(shown ? pAvatar : pNoAvatar, Qt::LeftButton);
    SpinEventLoop();
    QCOMPARE(Described(sent), click);
}

void TestBuddyListWindow::addBuddyDialog_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("how"); // "ok", "return", "cancel"
    QTest::addColumn<QStringList>("sent");

    QTest::newRow("OK") << "bob" << "ok" << QStringList{"LGND", Request(0, "RBAD" + QByteArray("bob").leftJustified(12, '\0'))};
    QTest::newRow("Return") << "bob" << "return"
                            << QStringList{"LGND", Request(0, "RBAD" + QByteArray("bob").leftJustified(12, '\0'))};
    // The blanks belong to the nickname as sent: five characters are padded to 12 bytes and not
    // trimmed.
    QTest::newRow("blanks as typed") << " bob " << "ok"
                                     << QStringList{"LGND", Request(0, "RBAD" + QByteArray(" bob ").leftJustified(12, '\0'))};
    // Return does not go through the disabled OK button, so the empty field needs a check of its
    // own on this path.
    QTest::newRow("Return in an empty field sends nothing") << "" << "return" << QStringList();
    QTest::newRow("Cancel") << "bob" << "cancel" << QStringList();
}

void TestBuddyListWindow::addBuddyDialog()
{
    QFETCH(QString, typed);
    QFETCH(QString, how);
    QFETCH(QStringList, sent);

    Open();
    auto* pAdd = qobject_cast<QPushButton*>(Part("PB_AddBuddy"));
    QVERIFY(pAdd);
    pAdd->click();
    // Guarded, because the dialog deletes itself after closing and the last check waits for
    // exactly that.
    QPointer<CDynamicWidget> pDialog = Shown("addbuddy");
    QVERIFY(pDialog);
    auto* pEdit = pDialog->findChild<QLineEdit*>(QStringLiteral("LE_NickName"));
    auto* pOK = pDialog->findChild<QPushButton*>(QStringLiteral("PB_OK"));
    auto* pCancel = pDialog->findChild<QPushButton*>(QStringLiteral("PB_Cancel"));
    QVERIFY(pEdit && pOK && pCancel);
    QVERIFY(!pOK->isEnabled());
    // The OK button follows the field at once in both directions: enabled by one character,
    // disabled again when the field is emptied.
    pEdit->setText(QStringLiteral("x"));
    QVERIFY(pOK->isEnabled());
    pEdit->clear();
    QVERIFY(!pOK->isEnabled());
    pEdit->setText(typed);
    QCOMPARE(pOK->isEnabled(), !typed.isEmpty());

    QSignalSpy spy(m_pPlugin, &CPluginInterfaceFunctions::signal_SendEvent);
    if (how == QLatin1String("ok"))
        pOK->click();
    else if (how == QLatin1String("cancel"))
        pCancel->click();
    else
        QTest::keyClick(pEdit, Qt::Key_Return);
    SpinEventLoop();
    QCOMPARE(Described(spy), sent);
    // The dialog goes in every row, also after Return in an empty field, where nothing was sent.
    QTRY_VERIFY(!pDialog);
}

void TestBuddyListWindow::addButtonTwiceShowsOneDialog()
{
    Open();
    auto* pAdd = qobject_cast<QPushButton*>(Part("PB_AddBuddy"));
    QVERIFY(pAdd);
    pAdd->click();
    pAdd->click();
    SpinEventLoop();
    // The second click must not build another dialog, not even a hidden one, so the widgets are
    // counted and not just looked up.
    QCOMPARE(CountOf("addbuddy"), 1);
    QVERIFY(Shown("addbuddy"));
    // The window's shutdown takes the dialog with it, asking nothing.
    QSignalSpy spy(m_pPlugin, &CPluginInterfaceFunctions::signal_SendEvent);
    // The dialog is still open here. cleanup() shuts the plug-in down a second time afterwards.
    m_pPlugin->Shutdown();
    SpinEventLoop();
    QTRY_COMPARE(CountOf("addbuddy"), 0);
    QCOMPARE(Described(spy), QStringList());
}

QTEST_MAIN(TestBuddyListWindow)
#include "tst_buddylistwindow.moc"
