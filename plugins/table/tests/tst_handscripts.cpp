#include "CGameInterface.h"
#include "CHandHistoryModel.h"
#include "CHandWorldTest.h"
#include "HandScriptFile.h"

#include <QProcess>
#include <QTest>

using namespace GameDefines;
using namespace HandScript;

// The room's scripted hands: the room's reader deals the very packets the
// tests' builder makes, and each hand plays through its engine to the end.
class TestHandScripts : public CHandWorldTest
{
    Q_OBJECT

private slots:
    void wholeHand_data();
    void wholeHand();
    void brokenScripts_data();
    void brokenScripts();
};

namespace {
QString HandPath(const QString& name)
{
    return QStringLiteral(KV_LOCALROOM_DIR "/hands/") + name + QStringLiteral(".hand");
}

// The room's packets of a script, one hex text each; empty when it failed.
QStringList RoomPackets(const QString& path, QString* error)
{
    QProcess python;
    python.start(QStringLiteral(KV_PYTHON), {QStringLiteral(KV_LOCALROOM_DIR "/handdealer.py"), path,
                                             QString::number(CTableFixture::DefaultTableID)});
    // No ceiling of its own: on a loaded machine the interpreter alone may
    // take seconds to start, and a hung one is ended by the test's ceiling,
    // which names the function.
    if (!python.waitForFinished(-1) || python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0) {
        *error = QStringLiteral("the dealer ended with %1: %2")
                     .arg(python.exitCode())
                     .arg(QString::fromLocal8Bit(python.readAllStandardError()));
        return {};
    }
    return QString::fromLatin1(python.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
} // namespace

void TestHandScripts::wholeHand_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type");
    QTest::addColumn<quint8>("winner");
    QTest::addColumn<QString>("golden"); // the engine's golden hand history, when the script is that hand

    QTest::newRow("hold'em") << "holdem" << int(GlobalDefines::GT_HOLDEM) << quint8(2) << "holdem_hand.txt";
    QTest::newRow("omaha") << "omaha" << int(GlobalDefines::GT_OMAHA) << quint8(0) << "omaha_hand.txt";
    QTest::newRow("seven card stud") << "stud" << int(GlobalDefines::GT_SEVEN_CARD) << quint8(2) << "stud_hand.txt";
    QTest::newRow("badugi") << "badugi" << int(GlobalDefines::GT_BADUGI) << quint8(0) << "";
    QTest::newRow("2-7") << "2to7" << int(GlobalDefines::GT_2TO7) << quint8(0) << "2to7_hand.txt";
    QTest::newRow("seven card choice") << "choice" << int(GlobalDefines::GT_SEVEN_CARD_CHOICE) << quint8(2) << "";
    QTest::newRow("five card draw") << "5card" << int(GlobalDefines::GT_5CARD) << quint8(0) << "";
}

void TestHandScripts::wholeHand()
{
    QFETCH(QString, name);
    QFETCH(int, type);
    QFETCH(quint8, winner);
    QFETCH(QString, golden);

    CTableFixture t(CTableFixture::DefaultTableID, 6);
    const SScriptFile script = ReadScriptFile(HandPath(name), t);
    QVERIFY2(script.error.isEmpty(), qPrintable(script.error));
    SetUpHandTable(t, script.gameCode.constData());
    CGameModel* m = t.Model();
    QCOMPARE(int(m->GetGameType()), type);
    if (type == GlobalDefines::GT_HOLDEM)
        m->SetTableConfigBits(quint32(TC_BURN_CARDS));
    QVERIFY(StartHandEngine(t));

    QStringList built;
    for (const auto& step : script.steps) {
        const QByteArray packet = step();
        built << QString::fromLatin1(packet.toHex());
        QVERIFY2(t.Feed(packet), qPrintable(QStringLiteral("step %1 not taken").arg(built.size())));
    }

    // Chips are neither made nor lost, and the pot went to the winner.
    quint32 total = 0;
    for (quint8 seat : {0, 2, 4})
        total += m->GetPlayerMoney(seat);
    QCOMPARE(total, 4500u);
    QVERIFY(m->GetPlayerMoney(winner) > QList<quint32>({1000, 0, 2000, 0, 1500}).value(winner));
    QCOMPARE(t.Recorder().Lines(CTableRecorder::History), QStringList{QStringLiteral("history game 4711 own")});
    if (!golden.isEmpty()) {
        const CHandHistoryModel::SHandHistoryInfo& game = CHandHistoryModel::GetInstance(t.TableID())->GetGames().back();
        CompareWithGolden(game.text, QStringLiteral(KV_GOLDEN_DIR "/") + golden);
    }

    QString error;
    const QStringList dealt = RoomPackets(HandPath(name), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(dealt.size(), built.size());
    for (int i = 0; i < built.size(); ++i)
        QVERIFY2(dealt.at(i) == built.at(i), qPrintable(QStringLiteral("packet %1:\n room %2\n test %3")
                                                             .arg(i)
                                                             .arg(dealt.at(i), built.at(i))));
}

void TestHandScripts::brokenScripts_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("unknown step") << QByteArray("game HOLD holdem\nstart\nshuffle\n");
    QTest::newRow("unknown move") << QByteArray("game HOLD holdem\nmove 0 dance next 2\n");
    QTest::newRow("bad card") << QByteArray("game HOLD holdem\ndeal flop next 0 | 0: Zz\n");
    QTest::newRow("seat out of range") << QByteArray("game HOLD holdem\nmove 12 fold next -\n");
    QTest::newRow("step before the game") << QByteArray("start\n");
}

// The room refuses a broken script with its line instead of dealing it.
void TestHandScripts::brokenScripts()
{
    QFETCH(QByteArray, text);
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("broken.hand")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    QString error;
    QVERIFY(RoomPackets(file.fileName(), &error).isEmpty());
    QVERIFY2(error.contains(QStringLiteral("broken.hand:")), qPrintable(error));
}

QTEST_MAIN(TestHandScripts)
#include "tst_handscripts.moc"
