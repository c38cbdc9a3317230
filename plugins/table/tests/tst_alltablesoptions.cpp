#include "CTableFixture.h"
#include "CTableMainWindowController.h"
#include "CGameModel.h"

#include <QTest>

using namespace GameDefines;

// The option menu's deal me out and I am back on all tables: every open
// table with the player seated asks for its own new seat state.
class TestAllTablesOptions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_Env.IsValid()); }
    void dealOutAndBack();

private:
    CTableTestEnvironment m_Env;
};

namespace {

QString StateLine(quint32 table, quint8 seat, quint16 state)
{
    return QStringLiteral("send PKRT 2 %1 TMSG/PSTS %2")
        .arg(table)
        .arg(QString::fromLatin1(Bytes().U8(seat).U16(state).Data().toHex()));
}

} // namespace

void TestAllTablesOptions::dealOutAndBack()
{
    const PlayerStates seated = PS_SEAT | PS_OCCUPIED | PS_IN_GAME;
    CTableFixture playing(1001);
    playing.SeatPlayer(2, QStringLiteral("me"), 1000, seated);
    CTableFixture out(1002);
    out.SeatPlayer(4, QStringLiteral("me"), 1000, seated | PS_SITTING_OUT);
    CTableFixture watching(1003);
    // Each table window runs its own engine, as after its table information.
    for (CTableFixture* table : {&playing, &out, &watching}) {
        table->Model()->SetGameType(GlobalDefines::GT_HOLDEM);
        QVERIFY(table->Window()->InstallGame(table->Model()));
        table->Recorder().Clear();
    }
    playing.Model()->SetMyPlayer(2);
    out.Model()->SetMyPlayer(4);

    // Dealt out where I play; the table where I sit out already and the one
    // I only watch ask nothing.
    CTableMainWindowController::DoDealMeOutOnAllTables();
    QCOMPARE(playing.Recorder().Lines(CTableRecorder::Sent),
             QStringList{StateLine(1001, 2, quint16(seated | PS_DEAL_ME_OUT))});
    QCOMPARE(out.Recorder().Lines(CTableRecorder::Sent), QStringList());
    QCOMPARE(watching.Recorder().Lines(CTableRecorder::Sent), QStringList());

    // Back everywhere: the sitting-out table asks to come back.
    playing.Recorder().Clear();
    CTableMainWindowController::DoImBackOnAllTables();
    QCOMPARE(out.Recorder().Lines(CTableRecorder::Sent), QStringList{StateLine(1002, 4, quint16(seated))});
    QCOMPARE(playing.Recorder().Lines(CTableRecorder::Sent), QStringList());
    QCOMPARE(watching.Recorder().Lines(CTableRecorder::Sent), QStringList());
}

QTEST_MAIN(TestAllTablesOptions)
#include "tst_alltablesoptions.moc"
