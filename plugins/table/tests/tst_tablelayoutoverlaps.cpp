#include "CActionButtons.h"
#include "CButton.h"
#include "CCheckBox.h"
#include "CCustomViewData.h"
#include "CScenePixmapItem.h"
#include "CSceneTextItem.h"
#include "CSettings.h"
#include "CTableCustomView.h"
#include "CGameModel.h"
#include "CTableFixture.h"
#include "GlobalsMoney.h"
#include "PlayerBoxRules.h"
#include "TableSceneFixture.h"

#include <QTest>

#include <memory>
#include <vector>

// The shipped layouts at their design sizes and every seat count: the total
// pot, the top bar, each seat with its display, card places, last action, chat bubble,
// dealer button and menu arrow, each seat's bet, the dealer button at rest,
// the action area with its slider row and time bank, the chat with its tabs
// and players menu, the option
// menu, all nine pots with the hand's text, the board with the burnt cards
// and the deck, and the carpet's logo and game type lie apart from one
// another, measured on the items the built scene places.
namespace {

// A part of the table and the places of its items in the scene.
struct SPart
{
    QString name;
    QList<QPair<QString, QRectF>> items;
};

// Card displays and their card counts, as the player box shows them.
const QList<QPair<QString, int>> CardDisplays = {
    {QStringLiteral("2cards"), 2}, {QStringLiteral("3cards"), 3}, {QStringLiteral("4cards"), 4},
    {QStringLiteral("5cards"), 5}, {QStringLiteral("7cards"), 7}};

} // namespace

class TestTableLayoutOverlaps : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void partsApart_data();
    void partsApart();
    void longTextsShowWhole_data();
    void longTextsShowWhole();
    void stacksShowWhole_data();
    void stacksShowWhole();
    void countdownBesideTheTexts_data();
    void countdownBesideTheTexts();
    void rowsBelowTheSeatApart_data();
    void rowsBelowTheSeatApart();

private:
    // Places a layout picture (or text) in the scene; fails the test when
    // the layout has no such item, so that a renamed alias is not taken for
    // room.
    template <typename Item> bool Place(STableScene& table, SPart& part, const QString& alias);

    std::unique_ptr<CTableTestEnvironment> m_pEnv;
    std::vector<std::unique_ptr<CSceneGraphicsItem>> m_lstItems;
};

void TestTableLayoutOverlaps::initTestCase()
{
    m_pEnv.reset(new CTableTestEnvironment);
    QVERIFY(m_pEnv->IsValid());
    CSettings::GetInstance()->SetThemePokerTable(1, nullptr, false);
    CTableCustomView::InitResources();
}

void TestTableLayoutOverlaps::cleanupTestCase()
{
    m_lstItems.clear();
    m_pEnv.reset();
}

template <typename Item>
bool TestTableLayoutOverlaps::Place(STableScene& table, SPart& part, const QString& alias)
{
    m_lstItems.emplace_back(new Item);
    CSceneGraphicsItem& item = *m_lstItems.back();
    item.Init(table.view.get(), alias);
    item.Update();
    const QRectF rect = item.sceneBoundingRect();
    if (!item.GetBaseData() || rect.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("no layout item ") + alias), __FILE__, __LINE__);
        return false;
    }
    part.items.append({alias, rect});
    return true;
}

void TestTableLayoutOverlaps::partsApart_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("seats");
    QTest::addColumn<bool>("large");
    for (int seats = 2; seats <= CGameModel::MaxSeats; ++seats) {
        QTest::addRow("large, %d seats", seats) << QSize(1280, 840) << seats << true;
        QTest::addRow("small, %d seats", seats) << QSize(800, 525) << seats << false;
    }
}

void TestTableLayoutOverlaps::partsApart()
{
    QFETCH(QSize, size);
    QFETCH(int, seats);
    QFETCH(bool, large);

    STableScene table(seats, size, true);
    QCOMPARE(table.view->GetCurrentCustomViewData()->GetSize().width(), large ? 1280 : 800);
    QList<SPart> parts;

    SPart pot{QStringLiteral("total pot"), {}};
    QVERIFY(Place<CScenePixmapItem>(table, pot, QStringLiteral("totalpot.background")));
    parts << pot;
    SPart bar{QStringLiteral("top bar"), {}};
    QVERIFY(Place<CScenePixmapItem>(table, bar, QStringLiteral("topbar.bg")));
    parts << bar;
    // What lies on the top bar: the hand numbers and the icons, and the
    // bad-beat jackpot's display between them.
    SPart barControls{QStringLiteral("top bar controls"), {}};
    for (const char* alias : {"gameinfo.currentheader", "gameinfo.currentvalue", "gameinfo.previousheader",
                              "gameinfo.previousvalue"})
        QVERIFY(Place<CSceneTextItem>(table, barControls, QLatin1String(alias)));
    for (const char* alias : {"optionsicons.sound.on", "optionsicons.options", "resizeicons.tablescascade",
                              "resizeicons.tablestile", "resizeicons.originalsize"})
        QVERIFY(Place<CScenePixmapItem>(table, barControls, QLatin1String(alias)));
    parts << barControls;
    SPart jackpot{QStringLiteral("bad-beat jackpot"), {}};
    QVERIFY(Place<CScenePixmapItem>(table, jackpot, QStringLiteral("jackpot.badbeatjackpot.background")));
    parts << jackpot;

    for (int place = 1; place <= seats; ++place) {
        const QString player = QStringLiteral("player%1").arg(place);
        SPart seat{player, {}};
        QVERIFY(Place<CScenePixmapItem>(table, seat, player + QStringLiteral(".seat")));
        QVERIFY(Place<CScenePixmapItem>(table, seat, player + QStringLiteral(".seated.background")));
        // Every card place, where it lies dealt and where it rises when picked.
        for (const auto& display : CardDisplays) {
            for (int card = 1; card <= display.second; ++card) {
                const QString stem = QStringLiteral("%1.%2.card%3").arg(player, display.first).arg(card);
                QVERIFY(Place<CScenePixmapItem>(table, seat, stem + QStringLiteral(".back")));
                QVERIFY(Place<CScenePixmapItem>(table, seat, stem + QStringLiteral(".selected.front")));
            }
        }
        // What shows at the seat for a while: the last action, the chat
        // bubble, the dealer button and the arrow of the player menu.
        QVERIFY(Place<CScenePixmapItem>(table, seat, player + QStringLiteral(".action")));
        QVERIFY(Place<CScenePixmapItem>(table, seat, player + QStringLiteral(".chat.bg")));
        QVERIFY(Place<CScenePixmapItem>(table, seat, player + QStringLiteral(".dealerchip")));
        QVERIFY(Place<CScenePixmapItem>(table, seat, player + QStringLiteral(".menu.arrow.open")));
        parts << seat;
        // The seat's bet lies on the felt in front of it, clear of all else.
        SPart bet{player + QStringLiteral(" bet"), {}};
        QVERIFY(Place<CScenePixmapItem>(table, bet, player + QStringLiteral(".bet.chips")));
        QVERIFY(Place<CSceneTextItem>(table, bet, player + QStringLiteral(".bet.value")));
        parts << bet;
    }

    // The dealer button's resting place between hands.
    SPart dealer{QStringLiteral("dealer button at rest"), {}};
    QVERIFY(Place<CScenePixmapItem>(table, dealer, QStringLiteral("dealer.dealerchip")));
    parts << dealer;

    // The action area's controls as its element shows them.
    CActionButtons area(nullptr, table.view.get());
    SPart actions{QStringLiteral("action area"), {}};
    // A box is its glyph and its text.
    const auto control = [&actions](CSceneControl* pControl) {
        QVERIFY(pControl && pControl->Picture().GetBaseData() && pControl->Text().GetBaseData());
        for (CSceneElement* pItem : {static_cast<CSceneElement*>(&pControl->Picture()),
                                     static_cast<CSceneElement*>(&pControl->Text())})
            actions.items.append({pItem->GetAlias(), pItem->GetGraphicsItem()->sceneBoundingRect()});
    };
    for (int i = 1; i <= 4; ++i)
        control(area.ActionButton(i));
    for (int i = 1; i <= 6; ++i)
        control(area.PreActionBox(i));
    control(area.FoldAnyBetBox());
    control(area.TimeBankButton());
    // The bet slider's row above the buttons.
    QVERIFY(Place<CScenePixmapItem>(table, actions, QStringLiteral("actionarea.slider.background")));
    parts << actions;

    SPart chat{QStringLiteral("chat"), {}};
    if (large) {
        // The tab row, the send button, the notes area's player button and
        // every entry of the players menu that opens over the panel.
        for (const char* alias : {"chatdialog.bg", "button.chatdialog.undock.normal", "button.chatdialog.send.normal",
                                  "button.chatdialog.chat.normal", "button.chatdialog.notes.normal",
                                  "button.chatdialog.stats.normal", "button.chatdialog.trninfo.normal",
                                  "button.chatdialog.notesplayer.normal"})
            QVERIFY(Place<CScenePixmapItem>(table, chat, QLatin1String(alias)));
        for (int entry = 1; entry <= 10; ++entry)
            QVERIFY(Place<CScenePixmapItem>(table, chat, QStringLiteral("button.notesmenu.player%1.normal").arg(entry)));
        // All of it on the panel.
        const QRectF panel = chat.items.first().second;
        for (const auto& item : chat.items)
            QVERIFY2(panel.contains(item.second), qPrintable(item.first + QStringLiteral(" leaves the chat panel")));
    } else {
        QVERIFY(Place<CScenePixmapItem>(table, chat, QStringLiteral("button.chatdialog.showchat.normal")));
    }
    parts << chat;

    SPart menu{QStringLiteral("option menu"), {}};
    QVERIFY(Place<CScenePixmapItem>(table, menu, QStringLiteral("button.checkboxes.normal")));
    parts << menu;
    // The options panel opens over the middle of the felt: for a while over
    // the pots and the board, never over a seat, a bet or a control.
    SPart panel{QStringLiteral("options panel"), {}};
    QVERIFY(Place<CScenePixmapItem>(table, panel, QStringLiteral("checkboxes.background")));
    parts << panel;

    // All nine pots and the rake, as a table with the most side pots shows them.
    SPart pots{QStringLiteral("pots and hand"), {}};
    for (const QString& index : {QStringLiteral("rake"), QStringLiteral("pot1"), QStringLiteral("pot2"),
                                 QStringLiteral("pot3"), QStringLiteral("pot4"), QStringLiteral("pot5"),
                                 QStringLiteral("pot6"), QStringLiteral("pot7"), QStringLiteral("pot8"),
                                 QStringLiteral("pot9")}) {
        QVERIFY(Place<CScenePixmapItem>(table, pots, index + QStringLiteral(".chips")));
        QVERIFY(Place<CSceneTextItem>(table, pots, index + QStringLiteral(".value")));
    }
    QVERIFY(Place<CSceneTextItem>(table, pots, QStringLiteral("table.myhandstrengthmessage")));
    parts << pots;
    // The draws left, said only in the draw games, which deal no board.
    SPart dealerMessage{QStringLiteral("dealer message"), {}};
    QVERIFY(Place<CSceneTextItem>(table, dealerMessage, QStringLiteral("table.dealermessage")));
    parts << dealerMessage;

    // The board: its five cards, the burnt cards beside it and the deck.
    SPart board{QStringLiteral("board"), {}};
    for (int card = 1; card <= 5; ++card)
        QVERIFY(Place<CScenePixmapItem>(table, board, QStringLiteral("table.card%1.front").arg(card)));
    QVERIFY(Place<CScenePixmapItem>(table, board, QStringLiteral("table.burncardbg")));
    for (int card = 1; card <= 3; ++card)
        QVERIFY(Place<CScenePixmapItem>(table, board, QStringLiteral("table.burncard%1").arg(card)));
    QVERIFY(Place<CScenePixmapItem>(table, board, QStringLiteral("table.cardstack")));
    parts << board;

    // Printed on the felt, clear of the board's cards.
    SPart carpet{QStringLiteral("carpet print"), {}};
    QVERIFY(Place<CScenePixmapItem>(table, carpet, QStringLiteral("table.logo")));
    if (large)
        QVERIFY(Place<CScenePixmapItem>(table, carpet, QStringLiteral("table.gametype.holdem")));
    parts << carpet;

    // Everything on the view, and no two parts on each other; every fault
    // of the layout is listed, not only the first.
    const QRectF view = table.view->GetScene()->sceneRect();
    const QStringList underPanel{pots.name, board.name, carpet.name};
    QStringList faults;
    for (int a = 0; a < parts.size(); ++a) {
        for (const auto& item : parts[a].items)
            if (!view.contains(item.second))
                faults << item.first + QStringLiteral(" leaves the view");
        for (int b = a + 1; b < parts.size(); ++b) {
            if ((parts[a].name == panel.name && underPanel.contains(parts[b].name)) ||
                (parts[b].name == panel.name && underPanel.contains(parts[a].name)))
                continue;
            const auto pair = [&](const SPart& one, const SPart& other) {
                return (parts[a].name == one.name && parts[b].name == other.name) ||
                       (parts[b].name == one.name && parts[a].name == other.name);
            };
            if (pair(dealerMessage, board) || pair(dealerMessage, panel) || pair(barControls, bar) ||
                pair(jackpot, bar))
                continue;
            for (const auto& one : parts[a].items) {
                for (const auto& other : parts[b].items) {
                    if (one.second.intersects(other.second))
                        faults << QStringLiteral("%1 (%2) on %3 (%4)")
                                      .arg(one.first, parts[a].name, other.first, parts[b].name);
                }
            }
        }
    }
    faults.removeDuplicates();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// The longest texts a seat or the felt shows, laid out in both sets on a
// plain and a mirrored seat: each shows whole, not elided or clipped. The
// longest names (twelve letters) may be elided; eleven must fit.
void TestTableLayoutOverlaps::longTextsShowWhole_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("alias");
    QTest::addColumn<QString>("text");
    const QList<QPair<QString, QString>> texts = {
        {QStringLiteral("player1.action.text"), QStringLiteral("Big + Small Blind")},
        {QStringLiteral("player1.action.text"), QStringLiteral("Change Cards")},
        {QStringLiteral("player3.action.text"), QStringLiteral("Stand Pat")},
        {QStringLiteral("player3.action.text"), QStringLiteral("Raise 1,000,000")},
        {QStringLiteral("player1.playername"), QStringLiteral("Bartholomew")},
        {QStringLiteral("player3.playername"), QStringLiteral("Maximiliane")},
        {QStringLiteral("player1.playermoney"), QStringLiteral("1,000,000.00")},
        {QStringLiteral("totalpot.cap.header"), QStringLiteral("Cap:")},
        {QStringLiteral("totalpot.cap.value"), QStringLiteral("\u20ac500(\u20ac500)")},
        {QStringLiteral("table.dealermessage"), QStringLiteral("3 draws remaining")},
        {QStringLiteral("player1.nobadbeat.mainpot"), QStringLiteral("Main pot: 100.00%")},
        {QStringLiteral("player3.nobadbeat.sidepot"), QStringLiteral("Side pot: 100.00%")},
        {QStringLiteral("player1.exchangedcards.text"), QStringLiteral("5-5-5")}};
    QTest::addColumn<bool>("wraps");
    for (const auto& text : texts) {
        QTest::addRow("large, %s", qPrintable(text.second)) << QSize(1280, 840) << text.first << text.second << false;
        QTest::addRow("small, %s", qPrintable(text.second)) << QSize(800, 525) << text.first << text.second << false;
    }
    // The hand's strength may take two lines, as the table shows it.
    for (const char* strength : {"A full house, queens full of sevens", "Two pairs, aces and kings"}) {
        for (const QSize& size : {QSize(1280, 840), QSize(800, 525)})
            QTest::addRow("%s, %s", size.width() > 800 ? "large" : "small", strength)
                << size << QStringLiteral("table.myhandstrengthmessage") << QString::fromLatin1(strength) << true;
    }
}

void TestTableLayoutOverlaps::longTextsShowWhole()
{
    QFETCH(QSize, size);
    QFETCH(QString, alias);
    QFETCH(QString, text);
    QFETCH(bool, wraps);
    STableScene table(6, size, true);
    // At its design size, on screen, as a player sees it.
    table.view->show();
    QVERIFY(QTest::qWaitForWindowExposed(table.view.get()));
    table.view->slot_ViewGotResizedTimer();
    QCOMPARE(table.view->GetScene()->GetScaleFactorY(), 1.0);
    CSceneTextItem item;
    item.Init(table.view.get(), alias);
    QVERIFY(item.GetBaseData());
    item.SetIsWordWrapAllowed(wraps);
    item.SetText(text);
    item.Update();
    table.view->grab();
    QVERIFY(!item.IsRecalculationNeeded());
    QCOMPARE(item.GetDisplayText(), text);
    QVERIFY(item.toolTip().isEmpty());
    // Smaller type is allowed; text beyond its rectangle is not.
    QFontMetricsF metrics(item.GetWorkingFont());
    if (wraps) {
        const QRectF box = item.boundingRect();
        const QRectF needed = metrics.boundingRect(box, int(Qt::AlignCenter | Qt::TextWordWrap), text);
        QVERIFY2(needed.height() <= box.height() && needed.width() <= box.width(),
                 qPrintable(QStringLiteral("%1 x %2 px of text in %3 x %4 px")
                                .arg(needed.width()).arg(needed.height()).arg(box.width()).arg(box.height())));
        return;
    }
    QVERIFY2(metrics.horizontalAdvance(text) <= item.boundingRect().width(),
             qPrintable(QStringLiteral("%1 px of text in %2 px").arg(metrics.horizontalAdvance(text)).arg(
                 item.boundingRect().width())));
}

// The largest stacks on a plain and a mirrored seat in both sets: the box
// shows the amount uncut, in a shorter form when it must, the whole amount
// then in its tool tip.
void TestTableLayoutOverlaps::stacksShowWhole_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("alias");
    QTest::addColumn<int>("type");
    QTest::addColumn<quint32>("amount");
    const QList<QPair<int, quint32>> stacks = {{GlobalDefines::MONEYTYPE_EURO, 4294967295u},
                                                {GlobalDefines::MONEYTYPE_EURO, 1071057815u},
                                                {GlobalDefines::MONEYTYPE_EURO, 179987490u},
                                                {GlobalDefines::MONEYTYPE_DOLLAR, 999999999u},
                                                {GlobalDefines::MONEYTYPE_PLAY, 99999999u},
                                                {GlobalDefines::MONEYTYPE_PLAY, 4294967295u}};
    for (const auto& stack : stacks) {
        for (const char* alias : {"player1.playermoney", "player3.playermoney"}) {
            for (const QSize& size : {QSize(1280, 840), QSize(800, 525)})
                QTest::addRow("%s, %s, %c %u", size.width() > 800 ? "large" : "small", alias, char(stack.first),
                              stack.second)
                    << size << QString::fromLatin1(alias) << stack.first << stack.second;
        }
    }
}

void TestTableLayoutOverlaps::stacksShowWhole()
{
    QFETCH(QSize, size);
    QFETCH(QString, alias);
    QFETCH(int, type);
    QFETCH(quint32, amount);
    const auto money = GlobalDefines::MoneyType(type);
    STableScene table(6, size, true);
    table.view->show();
    QVERIFY(QTest::qWaitForWindowExposed(table.view.get()));
    table.view->slot_ViewGotResizedTimer();
    CSceneTextItem item;
    item.Init(table.view.get(), alias);
    QVERIFY(item.GetBaseData());
    // As the player box gives them.
    const QString whole = Globals::MoneyToString(money, amount, true);
    const QStringList shorter = PlayerBoxRules::ShorterMoneyTexts(money, amount);
    item.SetShorterTexts(shorter);
    item.SetText(whole);
    item.Update();
    table.view->grab();
    QVERIFY(!item.IsRecalculationNeeded());
    const QString shown = item.GetDisplayText();
    QVERIFY2(shown == whole || shorter.contains(shown), qPrintable(shown));
    if (shown != whole)
        QVERIFY2(item.toolTip().contains(whole), qPrintable(item.toolTip()));
    QFontMetricsF metrics(item.GetWorkingFont());
    QVERIFY2(metrics.horizontalAdvance(shown) <= item.boundingRect().width(),
             qPrintable(QStringLiteral("\"%1\": %2 px of text in %3 px")
                            .arg(shown)
                            .arg(metrics.horizontalAdvance(shown))
                            .arg(item.boundingRect().width())));
}

// The countdown ring of the seat to act lies beside its name and stack, on
// a plain and a mirrored seat, in both sets.
void TestTableLayoutOverlaps::countdownBesideTheTexts_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("place");
    for (const char* place : {"player1", "player3"}) {
        QTest::addRow("large, %s", place) << QSize(1280, 840) << QString::fromLatin1(place);
        QTest::addRow("small, %s", place) << QSize(800, 525) << QString::fromLatin1(place);
    }
}

void TestTableLayoutOverlaps::countdownBesideTheTexts()
{
    QFETCH(QSize, size);
    QFETCH(QString, place);
    STableScene table(6, size, true);
    SPart seat{place, {}};
    QVERIFY(Place<CScenePixmapItem>(table, seat, place + QStringLiteral(".countdown.bg")));
    for (const char* text : {".playername", ".playermoney", ".allin", ".sittingout"})
        QVERIFY(Place<CSceneTextItem>(table, seat, place + QLatin1String(text)));
    const QRectF ring = seat.items.first().second;
    for (const auto& text : seat.items.mid(1))
        QVERIFY2(!ring.intersects(text.second), qPrintable(text.first + QStringLiteral(" under the countdown")));
}

// What a seat shows below its display at the end of a hand (the odds of the
// main and the side pot, the bad beat) lies on the view, each row clear of
// the others, at every seat of every seat count in both sets.
void TestTableLayoutOverlaps::rowsBelowTheSeatApart_data()
{
    partsApart_data();
}

void TestTableLayoutOverlaps::rowsBelowTheSeatApart()
{
    QFETCH(QSize, size);
    QFETCH(int, seats);
    STableScene table(seats, size, true);
    const QRectF view = table.view->GetScene()->sceneRect();
    QStringList faults;
    for (int place = 1; place <= seats; ++place) {
        const QString player = QStringLiteral("player%1").arg(place);
        SPart rows{player, {}};
        for (const char* alias : {".nobadbeat.mainpot", ".nobadbeat.sidepot", ".nobadbeat.badbeattext"})
            QVERIFY(Place<CSceneTextItem>(table, rows, player + QLatin1String(alias)));
        for (int a = 0; a < rows.items.size(); ++a) {
            if (!view.contains(rows.items[a].second))
                faults << rows.items[a].first + QStringLiteral(" leaves the view");
            for (int b = a + 1; b < rows.items.size(); ++b) {
                if (rows.items[a].second.intersects(rows.items[b].second))
                    faults << rows.items[a].first + QStringLiteral(" on ") + rows.items[b].first;
            }
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestTableLayoutOverlaps)
#include "tst_tablelayoutoverlaps.moc"
