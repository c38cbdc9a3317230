// The process blacklist: the list records read whole through the wire
// reader, the request and report bytes, the per-file rule, the schedule of
// checks on an injected clock, and the mediator's part end to end.
#include "CManInTheMiddle.h"
#include "CMediatorFixture.h"
#include "CProcessCheckSchedule.h"
#include "CProcessChecker.h"
#include "CProcessCheckerThread.h"
#include "ProcessCheckPackets.h"
#include "SignalHelpers.h"
#include "TestPacket.h"

#include <QCryptographicHash>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>

using ProcessCheckPackets::SBlackList;

namespace {
// Builds one text field as the records carry it: a 16-bit length, then the bytes without a
// terminator. The text must stay under 65536 bytes, or the cast wraps the length and the field no
// longer matches what follows it.
QByteArray Text(const QByteArray& text)
{
    return Bytes().U16(quint16(text.size())).Raw(text);
}

// Lays out one list record: tag, id and file size, 12 bytes together, then digest, name and folder
// as length-prefixed texts. An empty text still takes its two length bytes, so a record is never
// shorter than 18 bytes.
QByteArray Record(quint32 id, quint32 size, const QByteArray& md5, const QByteArray& name, const QByteArray& folder)
{
    return Bytes().Tag("MD5E").U32(id).U32(size).Raw(Text(md5)).Raw(Text(name)).Raw(Text(folder));
}

// Wraps records into a whole list payload. The end tag decides how the reader classes it: MDEE
// closes the list, MDCO announces more, and a null end leaves the tag out, which makes a list that
// just stops. With no records the result is the 8 bytes PRCHMDEE.
QByteArray List(const QList<QByteArray>& records, const char* end = "MDEE")
{
    Bytes list;
    list.Tag("PRCH");
    for (const QByteArray& record : records)
        list.Raw(record);
    if (end)
        list.Tag(end);
    return list;
}

// The sample that the reader and mediator tests cut into prefixes. Its records are 71 and 28
// bytes, so with both outer tags it is 107 bytes long. The first record yields a name and a digest
// entry; the second has size 0 and yields a name only. The folder is built with an explicit length
// because it holds a zero byte.
const QByteArray TwoRecords = List({Record(7, 1234, "0123456789ABCDEF0123456789abcdef", "Cheat.EXE", "C:\\Tools\\Bin"),
                                    Record(8, 0, "ffff", "bot", QByteArray("x\0y", 3))});

// Flattens a list into one line, so a table row can state the whole expected result as text. The
// leading number is the end state: 0 refused, 1 stopped without an end tag, 2 to be continued, 3
// complete. Names come before digests whatever the record order was.
QString Describe(const SBlackList& list)
{
    QStringList parts{QString::number(int(list.end))};
    // The two-argument arg() fills name and folder in one pass, so a percent sign inside the name
    // cannot be taken for the folder's place marker.
    for (const auto& entry : list.names)
        parts << QStringLiteral("N%1:%2:%3").arg(entry.id).arg(entry.name, entry.folder);
    for (const auto& entry : list.md5s)
        parts << QStringLiteral("M%1:%2:%3").arg(entry.id).arg(entry.size).arg(entry.md5);
    return parts.join(QLatin1Char(' '));
}
} // namespace

// Works from the inside out: the packet functions first, then the per-file rule, the schedule and
// the thread on their own, and last the mediator that joins them. Tests with a _data partner run
// once per row of its table.
class TestProcessCheck : public QObject
{
    Q_OBJECT

private slots:
    void readList_data();
    void readList();
    void everyPrefixIsWholeOrRefused();
    void requestAndReportBytes();
    void checkFile_data();
    void checkFile();
    void scheduleOnAnInjectedClock();
    void threadRunsOneCheckPerStart();
    void repeatedListsStayBounded();

    void mediatorCollectsListsAndStartsChecks();
    void mediatorRefusesBrokenListsWhole();
    void mediatorReportsHits();

private:
    // Used by the mediator tests only. Each makes a fresh one and drops it at its end, so entries
    // collected in one test do not count in the next.
    std::unique_ptr<CMediatorFixture> m_pFixture;
};

// Each row pairs a raw payload with the line Describe() gives for it. A plain 0 means refused with
// no entries, a plain 3 means complete but with nothing worth keeping.
void TestProcessCheck::readList_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("read");

    QTest::newRow("only the end") << List({}) << "3";
    QTest::newRow("continues") << List({Record(1, 5, "aa", "n", "f")}, "MDCO") << "2 N1:n:f M1:5:aa";
    // Name, folder and digest come out in lower case, backslashes become slashes, and the folder
    // x, zero, y is cut to x. There is no M8 because the second record's size is 0.
    QTest::newRow("lower case, slashes, cut at zero")
        << TwoRecords << "3 N7:cheat.exe:c:/tools/bin N8:bot:x M7:1234:0123456789abcdef0123456789abcdef";
    QTest::newRow("size 0 keeps only the name") << List({Record(3, 0, "abc", "p", "")}) << "3 N3:p:";
    // With both texts empty there is no name entry, but the digest with its size still counts.
    QTest::newRow("no name nor folder") << List({Record(4, 9, "abc", "", "")}) << "3 M4:9:abc";
    QTest::newRow("digest without size and no name") << List({Record(5, 0, "abc", "", "")}) << "3";
    QTest::newRow("ends after a whole record") << List({Record(6, 1, "d", "a", "b")}, nullptr) << "1 N6:a:b M6:1:d";
    QTest::newRow("stops at the end tag") << List({}).append(Record(9, 1, "d", "a", "b")) << "3";
    QTest::newRow("shorter than 8 bytes") << QByteArray("PRCHMDE") << "0";
    QTest::newRow("another first tag") << QByteArray("PRCXMDEE") << "0";
    // The first record is whole and valid, yet it is dropped as well: a bad tag anywhere before
    // the end refuses the whole list.
    QTest::newRow("unknown record tag") << List({Record(1, 1, "a", "b", "c"), QByteArray("ZZZZ")}) << "0";
    QTest::newRow("trailing partial tag") << List({Record(1, 1, "a", "b", "c")}, nullptr).append("MD") << "0";
    // The digest claims 65535 bytes while three follow, so the reader has to compare the length
    // with what is left before it takes the text.
    QTest::newRow("length past the end")
        << Bytes().Tag("PRCH").Tag("MD5E").U32(1).U32(1).U16(0xFFFF).Raw("abc").Data() << "0";
}

void TestProcessCheck::readList()
{
    QFETCH(QByteArray, payload);
    QFETCH(QString, read);
    QCOMPARE(Describe(ProcessCheckPackets::ReadBlackList(payload)), read);
}

void TestProcessCheck::everyPrefixIsWholeOrRefused()
{
    // A prefix ending between records is a list of its own without an end;
    // any other prefix is refused whole: never an entry from half a record.
    // Prefix lengths that end between records, with the names read.
    const int first = Record(7, 1234, "0123456789ABCDEF0123456789abcdef", "Cheat.EXE", "C:\\Tools\\Bin").size();
    // The first boundary is 4 + 71 = 75 bytes with one name, the second 107 - 4 = 103 bytes with
    // two. Length 4, the bare opening tag, is not among them: it is under the 8-byte minimum and
    // is refused.
    const QHash<int, int> boundaries{{4 + first, 1}, {TwoRecords.size() - 4, 2}};
    for (int length = 0; length < TwoRecords.size(); ++length) {
        const SBlackList list = ProcessCheckPackets::ReadBlackList(TwoRecords.left(length));
        QVERIFY2(list.end != SBlackList::Complete, qPrintable(QString::number(length)));
        if (boundaries.contains(length)) {
            QCOMPARE(list.end, SBlackList::Open);
            QCOMPARE(list.names.size(), boundaries.value(length));
        } else {
            QCOMPARE(list.end, SBlackList::Refused);
            // At 76 bytes the first record is complete and one byte of the next has begun; its
            // entries must be gone again.
            QVERIFY(list.names.isEmpty() && list.md5s.isEmpty());
        }
    }
    const SBlackList whole = ProcessCheckPackets::ReadBlackList(TwoRecords);
    QCOMPARE(whole.end, SBlackList::Complete);
    QCOMPARE(whole.names.size(), 2);
    // One digest for two names, since the second record has size 0.
    QCOMPARE(whole.md5s.size(), 1);
    // Bytes after the end tag are not read.
    QCOMPARE(Describe(ProcessCheckPackets::ReadBlackList(TwoRecords + QByteArray("\x01\x02\x03", 3))), Describe(whole));
}

// Pins the outgoing bytes. Both sides are compared as hex so that a mismatch can be read in the
// test log.
void TestProcessCheck::requestAndReportBytes()
{
    QCOMPARE(ProcessCheckPackets::BuildRequest().toHex(),
             TestPacket("GLOB", 0, 0).Sub(Bytes().Tag("RQPC").U8(3)).Build().toHex());
    const QByteArray report = ProcessCheckPackets::BuildReport(2, 258);
    // 258 is 0x00000102 and goes out low byte first, as 02 01 00 00, after the kind byte 02. The
    // explicit length 9 keeps the zero bytes that would otherwise end the literal.
    QCOMPARE(report.toHex(), TestPacket("GLOB", 0, 0).Sub(QByteArray("PRDT\x02\x02\x01\x00\x00", 9)).Build().toHex());
}

// Expected reports read kind:id, with kind 1 for a name hit and 2 for a digest hit. When sameSize
// is true the test replaces the folder column with the temporary directory, so the empty folder in
// those rows is never used.
void TestProcessCheck::checkFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("sameSize");
    QTest::addColumn<QStringList>("reports");

    QTest::newRow("name in another folder") << "tool" << "/other" << false << QStringList{"1:10"};
    QTest::newRow("name without folder") << "tool" << "" << false << QStringList{"1:10"};
    // A listed name is a hit only outside its listed folder; the same name inside /opt/tool is
    // left alone.
    QTest::newRow("name in the listed folder") << "tool" << "/opt/tool" << false << QStringList();
    // The rule compares names exactly. List names arrive in lower case from the reader, so a file
    // name has to be lowered before it gets here.
    QTest::newRow("name differs in case") << "Tool" << "/other" << false << QStringList();
    QTest::newRow("digest of the same size") << "file" << "" << true << QStringList{"2:20"};
    QTest::newRow("name and digest") << "tool" << "" << true << QStringList{"1:10", "2:20"};
}

void TestProcessCheck::checkFile()
{
    QFETCH(QString, name);
    QFETCH(QString, folder);
    QFETCH(bool, sameSize);
    QFETCH(QStringList, reports);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray content("forbidden program");
    QFile file(dir.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    const QString md5 = QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex());

    // Both digest entries hold the right digest, but only entry 20 has the file's real size of 17
    // bytes. Entry 21 would show up as 2:21 if the size were ignored.
    CProcessChecker checker({{10, "tool", "/opt/tool"}}, {{20, quint64(content.size()), md5}, {21, 5, md5}});
    QSignalSpy hits(&checker, &CProcessChecker::signal_BlackListedProcessDetected);
    CProcessChecker::SFileData data;
    data.name = name;
    data.folder = folder;
    // Size 3 matches neither digest entry, so those rows can only hit by name.
    data.size = sameSize ? content.size() : 3;
    // The digest is read from the folder the file is in.
    if (sameSize)
        data.folder = dir.path();
    QVERIFY(checker.CheckFile(data));
    QStringList seen;
    for (const QList<QVariant>& hit : hits)
        seen << QStringLiteral("%1:%2").arg(hit.at(0).toUInt()).arg(hit.at(1).toUInt());
    QCOMPARE(seen, reports);
    // CheckFile() writes the digest back into the data it is given, and only when some entry has
    // the file's size. Other files are not hashed, and their digest stays empty.
    QCOMPARE(data.md5, sameSize ? md5 : QString());
    // The same file again in this run is not checked twice.
    QVERIFY(checker.FindFile(data));
    checker.CheckFile(data);
    QCOMPARE(hits.size(), reports.size());
}

// Moves a fake clock by hand through one period of 900000, then through a long sleep, a restart
// and a stop, so no real time passes.
void TestProcessCheck::scheduleOnAnInjectedClock()
{
    qint64 now = 5000;
    CProcessCheckSchedule schedule;
    // The clock reads the local variable by reference, so each change of now below is seen at the
    // next Tick().
    schedule.SetClock([&now] { return now; });
    QSignalSpy due(&schedule, &CProcessCheckSchedule::signal_CheckDue);

    schedule.Tick();
    QVERIFY(!schedule.IsRunning());
    schedule.Start();
    QVERIFY(schedule.IsRunning());
    QCOMPARE(schedule.NextDue(), 5000 + 900000);

    now += 899999;
    // The clock stands at 904999, one short of the due time 905000. The next step lands exactly on
    // it, which already counts as due.
    schedule.Tick();
    QCOMPARE(due.size(), 0);
    now += 1;
    schedule.Tick();
    QCOMPARE(due.size(), 1);
    // A second tick at the same moment stays silent because the first one moved the due time on by
    // a period.
    schedule.Tick();
    QCOMPARE(due.size(), 1);

    // A process asleep for hours gets one check, not one per missed period.
    now += 5 * 900000;
    schedule.Tick();
    QCOMPARE(due.size(), 2);
    // The next due time counts from the late check at 5405000, giving 6305000, and not from the
    // missed times.
    QCOMPARE(schedule.NextDue(), now + 900000);

    // A restart begins the period anew.
    now += 600000;
    schedule.Start();
    now += 600000;
    // The clock is now at 6605000, past the old due time 6305000, but the restart at 6005000 moved
    // it to 6905000. The step of 300000 below reaches that.
    schedule.Tick();
    QCOMPARE(due.size(), 2);
    now += 300000;
    schedule.Tick();
    QCOMPARE(due.size(), 3);

    schedule.Stop();
    now += 10 * 900000;
    schedule.Tick();
    QCOMPARE(due.size(), 3);
}

void TestProcessCheck::threadRunsOneCheckPerStart()
{
    CProcessCheckerThread thread;
    thread.AddBlackListEntry(CProcessChecker::SNameBlackListEntry{1, "a", "b"});
    thread.AddBlackListEntry(CProcessChecker::SMD5BlackListEntry{2, 3, "c"});
    QSignalSpy finished(&thread, &QThread::finished);
    QSignalSpy hits(&thread, &CProcessCheckerThread::signal_BlackListedProcessDetected);
    for (int run = 1; run <= 2; ++run) {
        thread.start();
        // start() does nothing on a thread that is still running, so each pass waits for its
        // finish before the next one starts.
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), run, 5000);
    }
    // Running programs are not listed on this platform: nothing to report.
    QCOMPARE(hits.size(), 0);
    // A run leaves the entries in place; the second check works on the same lists.
    QCOMPARE(thread.NameEntries().size(), 1);
    QCOMPARE(thread.MD5Entries().size(), 1);
}

void TestProcessCheck::repeatedListsStayBounded()
{
    CProcessCheckerThread thread;
    // The same list sent again (as on every login) adds nothing.
    for (int i = 0; i < 3; ++i) {
        thread.AddBlackListEntry(CProcessChecker::SNameBlackListEntry{1, "a", "b"});
        thread.AddBlackListEntry(CProcessChecker::SMD5BlackListEntry{2, 3, "c"});
    }
    QCOMPARE(thread.NameEntries().size(), 1);
    QCOMPARE(thread.MD5Entries().size(), 1);
    // An entry differing in one field is its own entry.
    thread.AddBlackListEntry(CProcessChecker::SNameBlackListEntry{1, "a", "other"});
    QCOMPARE(thread.NameEntries().size(), 2);
    // A server sending new entries without end meets a ceiling.
    for (quint32 id = 10; id < 10010; ++id)
        thread.AddBlackListEntry(CProcessChecker::SMD5BlackListEntry{id, 1, "d"});
    // One entry is already there and 10000 new ids follow, yet the count stops at 4096. The limit
    // holds for digests however many are offered.
    QCOMPARE(thread.MD5Entries().size(), 4096);
}

void TestProcessCheck::mediatorCollectsListsAndStartsChecks()
{
    m_pFixture.reset(new CMediatorFixture);
    QVERIFY(m_pFixture->IsValid());
    CManInTheMiddle* pMediator = m_pFixture->Mediator();
    CProcessCheckerThread* pThread = pMediator->GetProcessCheckerThread();
    QVERIFY(pThread);
    QSignalSpy started(pThread, &QThread::started);

    // A list ending in MDCO adds its entries but starts neither the thread nor the schedule, since
    // more is to come.
    m_pFixture->Feed(CMediatorFixture::ServerEvent("GLOB", List({Record(1, 4, "aa", "one", "")}, "MDCO")));
    QCOMPARE(pThread->NameEntries().size(), 1);
    QVERIFY(!pMediator->ProcessCheckSchedule().IsRunning());
    QCOMPARE(started.size(), 0);

    m_pFixture->Feed(CMediatorFixture::ServerEvent("GLOB", List({Record(2, 0, "", "two", "/x")})));
    QCOMPARE(pThread->NameEntries().size(), 2);
    // The second record has no size and so adds only a name. Its end tag MDEE is what starts the
    // first check and the schedule.
    QCOMPARE(pThread->MD5Entries().size(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(started.size(), 1, 5000);
    QVERIFY(pMediator->ProcessCheckSchedule().IsRunning());

    // The schedule's turn starts the next check.
    QTRY_VERIFY_WITH_TIMEOUT(pThread->isFinished(), 5000);
    // The signal is raised by hand in place of waiting out a period. The thread must have finished
    // first, or its start would be ignored and the count would stay at 1.
    emit pMediator->ProcessCheckSchedule().signal_CheckDue();
    QTRY_COMPARE_WITH_TIMEOUT(started.size(), 2, 5000);
    m_pFixture.reset();
}

void TestProcessCheck::mediatorRefusesBrokenListsWhole()
{
    m_pFixture.reset(new CMediatorFixture);
    QVERIFY(m_pFixture->IsValid());
    CManInTheMiddle* pMediator = m_pFixture->Mediator();
    for (int length = 0; length < TwoRecords.size(); ++length)
        pMediator->ProcessProcessesCheckBlackList(TwoRecords.left(length));
    // Only the prefixes ending between records count (one name, then two,
    // the first kept once); none starts the check.
    QCOMPARE(pMediator->GetProcessCheckerThread()->NameEntries().size(), 2);
    QVERIFY(!pMediator->ProcessCheckSchedule().IsRunning());
    // The id is cut after one of its four bytes, and the handler has to answer false.
    QVERIFY(!pMediator->ProcessProcessesCheckBlackList(QByteArray("PRCHMD5E\x01", 9)));
    m_pFixture.reset();
}

void TestProcessCheck::mediatorReportsHits()
{
    m_pFixture.reset(new CMediatorFixture);
    QVERIFY(m_pFixture->IsValid());
    CManInTheMiddle* pMediator = m_pFixture->Mediator();
    // The thread's report arrives from the checker thread.
    emit pMediator->GetProcessCheckerThread()->signal_BlackListedProcessDetected(1, 0x01020304);
    m_pFixture->Settle();
    // Comparing the whole list proves that one hit sends exactly one packet, with the signal's two
    // values as kind and id.
    QCOMPARE(m_pFixture->sent, QList<QByteArray>{ProcessCheckPackets::BuildReport(1, 0x01020304)});
    // Emptied so that the comparison below sees the request alone.
    m_pFixture->sent.clear();
    pMediator->RequestProcessesCheckBlackList();
    m_pFixture->Settle();
    QCOMPARE(m_pFixture->sent, QList<QByteArray>{ProcessCheckPackets::BuildRequest()});
    m_pFixture.reset();
}

// The macro also makes the application object, whose event loop the queued signals and the timed
// waits need. The moc file is included after it because the Q_OBJECT class is declared in this
// source file.
QTEST_MAIN(TestProcessCheck)
#include "tst_processcheck.moc"
