// Shows a registering and a running tournament of the second-generation
// lobby's tournament panel, as their models give them, on a page that lists
// their boxes and texts (trnmodeltexts.qml), and saves the window's picture,
// for scripts/screenshot-qml2-trnmodel. The casino clock stands still, so
// every countdown reads the same each time.
//
//   kvtrnmodelpage PAGE.qml OUT.png
#include "CCasinoTime.h"
#include "CEvent.h"
#include "CPokerLobbyInterface.h"
#include "CTestInstallation.h"
#include "CTestStores.h"
#include "CTrnLobbyDataController.h"
#include "CTrnLobbyModel.h"
#include "CUserInfo.h"
#include "CustomQml.h"

#include <QApplication>
#include <QPixmap>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickView>
#include <QScreen>
#include <QTimer>
#include <QUrl>

namespace {
// Monday 2026-12-14 20:00 UTC.
constexpr quint32 Now = 1797278400;

// All times are offsets from Now, so the countdowns stay the same if Now is moved.
void Registering(CTrnLobbyModel& m)
{
    m.GetLB_Name()->SetText(QStringLiteral("Evening Freezeout"));
    m.SetGameType(GlobalDefines::GT_HOLDEM);
    m.SetLimitType(GlobalDefines::LT_NO_LIMIT);
    m.SetMoneyType(GlobalDefines::MONEYTYPE_DOLLAR);
    m.SetBuyIn(1000);
    m.SetFee(100);
    // 4354 seconds ahead, a countdown of 1:12:34. Registration below closes 300 seconds earlier,
    // at 1:07:34.
    m.SetStartTime(Now + 3600 + 754);
    m.SetRegStartTime(Now - 86400);
    m.SetRegEndTime(Now + 3600 + 454);
    m.SetMinBetweenBreak(55);
    m.SetMinPlayersValue(10);
    m.SetMaxPlayersValue(180);
    m.SetTotalPlayers(7);
    m.SetTableSeatCount(9);
    m.SetStartingStack(5000);
    m.SetLevelDuration(12);
    m.SetPrizePool(700);
    m.SetLateRegLimit(4);
    m.SetStatus(GlobalDefines::TRNSTATUS_REGISTERING);
    // Comes after all the values, so the model is not marked as initialised while half filled.
    m.SetInit(true);
}

void Running(CTrnLobbyModel& m)
{
    // The angle brackets show whether a text prints the name as it is or takes it for markup.
    m.GetLB_Name()->SetText(QStringLiteral("Sunday Rebuy <Deepstack>"));
    m.SetGameType(GlobalDefines::GT_OMAHA);
    m.SetLimitType(GlobalDefines::LT_POT_LIMIT);
    m.SetMoneyType(GlobalDefines::MONEYTYPE_DOLLAR);
    m.SetBuyIn(500);
    m.SetFee(50);
    m.SetRebuyAvailable(true);
    m.SetRebuyCost(500);
    m.SetRebuyChips(3000);
    m.SetAddonCost(500);
    m.SetAddonChips(5000);
    m.SetRebuyCount(23);
    m.SetAddonCount(0);
    // Started 45:10 ago. The next break is 9:50 away, which makes the 55 minutes between breaks;
    // the add-on period ends 300 seconds after that break begins.
    m.SetStartTime(Now - 2710);
    m.SetMinBetweenBreak(55);
    m.SetNextBreakTime(Now + 590);
    m.SetAddonEndTime(Now + 890);
    m.SetNextBlindsTime(Now + 130);
    m.SetLevel(5);
    m.SetLevelDuration(12);
    m.SetSmallBlind(100);
    m.SetStakeLow(200);
    m.SetAnte(25);
    m.SetNextSmallBlind(150);
    m.SetNextStakeLow(300);
    m.SetNextAnte(0);
    m.SetMinPlayersValue(10);
    m.SetMaxPlayersValue(500);
    m.SetTotalPlayers(214);
    m.SetRemainingPlayers(131);
    m.SetSmallestStack(1250);
    m.SetAvgStack(8168);
    m.SetLargestStack(31400);
    m.SetPrizePool(118500);
    m.SetTableSeatCount(6);
    m.SetStartingStack(3000);
    m.SetLateRegistrationAllowed(true);
    m.SetLateRegLimit(6);
    m.SetRegistered(true);
    m.SetStatus(GlobalDefines::TRNSTATUS_RUNNING);
    m.SetInit(true);
}
} // namespace

int main(int argc, char* argv[])
{
    // Qt requires this attribute to be set before the application object is created.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // Checked after QApplication is built, which removes Qt's own options from argc, so they don't
    // count as arguments here.
    if (argc != 3) {
        qWarning("usage: kvtrnmodelpage PAGE.qml OUT.png");
        return 2;
    }
    const QUrl page = QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1]));
    const QString out = QString::fromLocal8Bit(argv[2]);
    CCasinoTime::SSystemClock clock;
    clock.utcNow = [] { return qint64(Now); };
    // With no offset, local times on the page read as UTC whatever the machine's time zone.
    clock.utcOffsetSeconds = [] { return 0; };
    CCasinoTime::SetSystemClock(clock);
    CustomQml::RegisterTypes();
    CEvent::RegisterMetaType();
    std::unique_ptr<CTestInstallation> install = TestStores::OpenEnglishInstallation();
    if (!install) {
        qWarning("no installation to show the tournaments on");
        return 1;
    }
    CCasinoTime::GetInstance()->SetTicking(false);
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("Ann"));
    // Stays a failure until a picture has really been saved.
    int result = 1;
    {
        // The inner block makes the view, the user object and the lobby go, in that order, before
        // the stores are closed below.
        CPokerLobbyInterface lobby;
        lobby.Init();
        QObject user;
        CTrnLobbyModel* registering = lobby.GetTrnDataController()->GetModel(12346, &user);
        CTrnLobbyModel* running = lobby.GetTrnDataController()->GetModel(12347, &user);
        Registering(*registering);
        Running(*running);

        QQuickView view;
        // Both models are set before the page is loaded, so its bindings find them when first
        // evaluated.
        view.rootContext()->setContextProperty(QStringLiteral("Registering"), registering);
        view.rootContext()->setContextProperty(QStringLiteral("Running"), running);
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(1280, 800);
        view.setPosition(0, 0);
        view.setSource(page);
        if (view.status() != QQuickView::Ready) {
            qWarning() << view.errors();
            return 1;
        }
        view.show();
        // Taken once the page has come to rest, or when the ceiling is reached.
        QTimer settled;
        settled.setSingleShot(true);
        settled.setInterval(800);
        QTimer ceiling;
        ceiling.setSingleShot(true);
        // Two minutes. Frames don't restart this timer, so a page that never stops animating still
        // gets its picture.
        ceiling.setInterval(120000);
        auto take = [&] {
            const QPixmap shot = view.screen()->grabWindow(view.winId());
            // A picture that can't be grabbed or written ends in exit code 1.
            result = !shot.isNull() && shot.save(out, "PNG") ? 0 : 1;
            app.quit();
        };
        QObject::connect(&settled, &QTimer::timeout, &app, take);
        QObject::connect(&ceiling, &QTimer::timeout, &app, take);
        // Every frame starts the 800 ms again, so the picture waits for that long without a new
        // one. Naming the timer as context runs the lambda in the timer's thread; the signal may
        // come from the render thread, where a QTimer must not be started.
        QObject::connect(&view, &QQuickWindow::frameSwapped, &settled, [&] { settled.start(); });
        ceiling.start();
        app.exec();
        // The page goes before the models it shows.
        view.setSource(QUrl());
        lobby.Shutdown();
    }
    CUserInfo::GetInstance()->SetLoggedIn(QString());
    TestStores::CloseAll();
    return result;
}
