// Shows the hand-history window of a table replaying the end of a hand from
// its stored record, with the hand's text beside it, in a throw-away
// installation. scripts/screenshot-fulltable takes its pictures.
// Usage: kvhandhistorydemo --game holdem|stud --ready <file>

#include "CDynamicWidget.h"
#include "CHandHistoryModel.h"
#include "CHandHistoryWindowController.h"
#include "CHandHistoryWindowViewController.h"
#include "CSettings.h"
#include "CUserInfo.h"
#include "SampleHands.h"
#include "SignalHelpers.h"
#include "TableDemo.h"

#include <QApplication>
#include <QTest>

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

    // Hands that can happen: their winners are the evaluator's.
    const SampleHands::SHand hand = stud ? SampleHands::Stud() : SampleHands::Holdem();
    CHandHistoryModel::GetInstance(SampleHands::TableID)->AppendHistory(hand.record, hand.text, 0, false);

    CHandHistoryWindowController* window = CHandHistoryWindowController::GetInstance(SampleHands::TableID);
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
