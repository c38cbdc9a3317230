// Shows the hand-history window of a table replaying the end of a hand from
// its stored record, with the hand's text beside it, in a throw-away
// installation. scripts/screenshot-handhistory takes its pictures.
// Usage: kvhandhistorydemo --game holdem|stud --ready <file>

#include "CDynamicWidget.h"
#include "CHandHistoryModel.h"
#include "CHandHistoryWindowController.h"
#include "CHandHistoryWindowViewController.h"
#include "CSettings.h"
#include "CUserInfo.h"
#include "SignalHelpers.h"
#include "TableDemo.h"

#include <QApplication>
#include <QTest>

#include <cstring>

namespace {

constexpr quint32 TableID = 4711;

struct SSeatHand
{
    const char* name;
    quint32 money;
    quint32 won;
    quint8 cards[7];
};

CHandHistoryModel::SHandHistoryGame Record(bool stud, const QList<SSeatHand>& seats)
{
    CHandHistoryModel::SHandHistoryGame r = CHandHistoryModel::EmptyGame();
    r.tableId = TableID;
    const char* name = stud ? "Stud Harbour" : "Holdem Harbour";
    std::memcpy(r.tableName, name, std::strlen(name));
    r.limitType = stud ? 'F' : 'N';
    r.tableType = 'R';
    r.moneyType = 'P';
    std::memcpy(r.gameCode, stud ? "7CNM" : "HOLD", 4);
    r.seatCount = 6;
    r.dealerSeat = stud ? 255 : 2;
    r.stakesLow = stud ? 200 : 100;
    r.stakesHigh = stud ? 400 : 200;
    r.smallBlind = stud ? 20 : 50;
    r.bigBlind = stud ? 50 : 100;
    r.gameId = stud ? 2202417 : 2202416;
    r.rake = 60;
    const quint8 board[5] = {13, 23, 38, 1, 9};
    for (int i = 0; i < 5; ++i)
        r.tableCards[i] = stud ? 255 : board[i];
    // Open seats as the engine writes them: no cards, no draws, no chances.
    for (int seat = 0; seat < 6; ++seat) {
        std::memset(r.seats[seat].cards, 255, 7);
        std::memset(r.seats[seat].exchangeCounts, 255, 3);
        for (quint32& chance : r.seats[seat].winningChances)
            chance = 0xFFFFFFFF;
    }
    for (int seat = 0; seat < seats.size(); ++seat) {
        CHandHistoryModel::SHandHistorySeat& s = r.seats[seat];
        std::memcpy(s.nickname, seats[seat].name, std::strlen(seats[seat].name));
        s.money = seats[seat].money;
        s.wonMoney = seats[seat].won;
        s.playerState = 0x0003 | 0x0080;
        std::memcpy(s.cards, seats[seat].cards, 7);
    }
    return r;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const bool stud = TableDemo::Argument(QStringLiteral("--game")) == QLatin1String("stud");
    const QString ready = TableDemo::ReadyFile();
    const auto install = TableDemo::OpenInstallation();
    if (!install)
        return 1;
    CSettings::GetInstance()->SetThemePokerTable(1, nullptr, false);
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("Rowan"));
    SpinEventLoop();

    QString text;
    CHandHistoryModel::SHandHistoryGame record;
    if (stud) {
        record = Record(true, {{"Rowan", 9400, 0, {0, 14, 27, 41, 5, 18, 255}},
                               {"Marigold", 12650, 3150, {12, 25, 38, 51, 11, 24, 37}},
                               {"Caroline", 6800, 0, {2, 16, 30, 44, 255, 255, 255}}});
        text = QStringLiteral("Game #2202417: Seven card stud 2/4\nTable Stud Harbour\n"
                              "Marigold shows [ Kh Ks Kd Kc Qh ] four of a kind, kings\n"
                              "Marigold wins 3,150 from the main pot\n");
    } else {
        record = Record(false, {{"Rowan", 10400, 0, {0, 12, 255, 255, 255, 255, 255}},
                                {"Marigold", 8650, 0, {26, 39, 255, 255, 255, 255, 255}},
                                {"Bartholomew", 15900, 2450, {14, 36, 255, 255, 255, 255, 255}},
                                {"Caroline", 6100, 0, {4, 17, 255, 255, 255, 255, 255}}});
        text = QStringLiteral("Game #2202416: Hold'em NL 0.50/1\nTable Holdem Harbour\nSeat 3 is the button\n"
                              "*** FLOP *** [ As Js Kd ]\n*** TURN *** [ 2h ]\n*** RIVER *** [ 10h ]\n"
                              "Bartholomew shows [ 2s Jd ] two pairs, jacks and twos\n"
                              "Bartholomew wins 2,450 from the main pot\n");
    }
    CHandHistoryModel::GetInstance(TableID)->AppendHistory(record, text, 0, false);

    CHandHistoryWindowController* window = CHandHistoryWindowController::GetInstance(TableID);
    window->ShowGameID(0);
    CDynamicWidget* widget = window->GetWindowView()->GetDynamicWidget();
    if (!widget || !QTest::qWaitForWindowExposed(widget->window(), 5000))
        return TableDemo::Fail(QStringLiteral("the window did not show"));
    widget->window()->move(0, 0);
    widget->window()->resize(780, 720);
    SpinEventLoop(10);
    QTest::qWait(800);
    SpinEventLoop(5);
    return TableDemo::Run(ready);
}
