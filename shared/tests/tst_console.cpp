/*
 * Exercises a console log that is reached through static calls, together with the object that
 * announces new entries. The log and the instance are separate process-wide state: GetInstance
 * makes the object when it is asked for, while entries are kept with or without it. That is why
 * init empties the log, and cleanup both destroys the instance and empties the log, so that one
 * test's entries do not show up in the next. Where signals are counted, the spy is attached before
 * the messages are added, since it records only what is emitted after it connects.
 */
#include "CConsole.h"
#include "SignalHelpers.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

class TestConsole : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void entryCarriesItsFields();
    void keepsTheLatestThousand();
    void clearSendsNothing();
    void logOutlivesTheConsole();
    void messageWithoutConsoleIsKept();
};

void TestConsole::init()
{
    CConsole::Clear();
}

void TestConsole::cleanup()
{
    CConsole::DestroyInstance();
    // Destroying the instance leaves the entries in place, so the log has to be emptied
    // separately.
    CConsole::Clear();
}

void TestConsole::entryCarriesItsFields()
{
    QSignalSpy spy(CConsole::GetInstance(), &CConsole::signal_MessageAdded);
    // The two readings enclose both calls, so the entry's time can be checked as a range instead
    // of an exact value.
    const QDateTime before = QDateTime::currentDateTime();
    CConsole::AddMessage(QStringLiteral("qml: hello"), CConsole::MC_Script, CConsole::ML_Warning,
                         QStringLiteral("qrc:/page.qml"), 17);
    CConsole::AddMessage(QStringLiteral("plain"));
    const QDateTime after = QDateTime::currentDateTime();

    const QList<CConsole::SConsoleMessage> messages = CConsole::GetMessages();
    QCOMPARE(messages.size(), 2);
    const CConsole::SConsoleMessage& first = messages.at(0);
    QCOMPARE(first.text, QStringLiteral("qml: hello"));
    QCOMPARE(first.source, QStringLiteral("qrc:/page.qml"));
    // Compared as plain numbers, which ties MC_Script to 1 and ML_Warning to 2. Renumbering the
    // enums fails here even if the names stay.
    QCOMPARE(int(first.category), 1);
    QCOMPARE(int(first.level), 2);
    QCOMPARE(first.line, 17);
    QVERIFY(first.time >= before && first.time <= after);
    QCOMPARE(first.time.timeSpec(), Qt::LocalTime);

    const CConsole::SConsoleMessage& second = messages.at(1);
    // The call with text alone falls back to category 0, level 0 and line -1, a value no real line
    // has.
    QCOMPARE(int(second.category), 0);
    QCOMPARE(int(second.level), 0);
    QCOMPARE(second.line, -1);

    QCOMPARE(spy.count(), 2);
    const auto sent = spy.at(0).at(0).value<CConsole::SConsoleMessage>();
    QCOMPARE(sent.text, first.text);
    QCOMPARE(sent.line, 17);
}

void TestConsole::keepsTheLatestThousand()
{
    QSignalSpy spy(CConsole::GetInstance(), &CConsole::signal_MessageAdded);
    for (int i = 1; i <= 1000; ++i)
        CConsole::AddMessage(QString::number(i));
    // Exactly 1000 entries fit: message 1 is still there and only the 1001st pushes it out.
    QCOMPARE(CConsole::GetMessages().size(), 1000);
    QCOMPARE(CConsole::GetMessages().first().text, QStringLiteral("1"));

    CConsole::AddMessage(QStringLiteral("1001"));
    QList<CConsole::SConsoleMessage> messages = CConsole::GetMessages();
    QCOMPARE(messages.size(), 1000);
    QCOMPARE(messages.first().text, QStringLiteral("2"));
    QCOMPARE(messages.last().text, QStringLiteral("1001"));

    for (int i = 1002; i <= 1500; ++i)
        CConsole::AddMessage(QString::number(i));
    messages = CConsole::GetMessages();
    QCOMPARE(messages.size(), 1000);
    // 1500 added less 1000 kept means the oldest 500 are gone, so the log starts at 501.
    QCOMPARE(messages.first().text, QStringLiteral("501"));
    QCOMPARE(messages.last().text, QStringLiteral("1500"));
    // Every entry is announced, also those that push others out.
    QCOMPARE(spy.count(), 1500);
}

void TestConsole::clearSendsNothing()
{
    QSignalSpy spy(CConsole::GetInstance(), &CConsole::signal_MessageAdded);
    CConsole::AddMessage(QStringLiteral("a"));
    CConsole::Clear();
    QVERIFY(CConsole::GetMessages().isEmpty());
    QCOMPARE(spy.count(), 1);
}

void TestConsole::logOutlivesTheConsole()
{
    // A QPointer turns null when its object is destroyed, so the deletion can be seen without
    // touching the old object.
    QPointer<CConsole> pConsole(CConsole::GetInstance());
    CConsole::AddMessage(QStringLiteral("before"));
    CConsole::DestroyInstance();
    // Deleted at once, not on a later turn of the event loop.
    QVERIFY(pConsole.isNull());
    QVERIFY(!CConsole::IsExisting());

    // This is a new instance. Its spy counts only "after", although the log still holds the entry
    // from before.
    QSignalSpy spy(CConsole::GetInstance(), &CConsole::signal_MessageAdded);
    CConsole::AddMessage(QStringLiteral("after"));
    const QList<CConsole::SConsoleMessage> messages = CConsole::GetMessages();
    QCOMPARE(messages.size(), 2);
    QCOMPARE(messages.at(0).text, QStringLiteral("before"));
    QCOMPARE(messages.at(1).text, QStringLiteral("after"));
    QCOMPARE(spy.count(), 1);
}

void TestConsole::messageWithoutConsoleIsKept()
{
    // Holds because cleanup destroyed the previous test's instance and init uses only the static
    // Clear.
    QVERIFY(!CConsole::IsExisting());
    CConsole::AddMessage(QStringLiteral("early"), CConsole::MC_Script, CConsole::ML_Error, QString(), 3);
    // Adding does not make the console; the core decides when it exists.
    QVERIFY(!CConsole::IsExisting());
    QCOMPARE(CConsole::GetMessages().size(), 1);
    QCOMPARE(CConsole::GetMessages().first().text, QStringLiteral("early"));
}

QTEST_GUILESS_MAIN(TestConsole)
#include "tst_console.moc"
