// Shows a themed scene on screen: containers, plain, outlined and elided
// texts, pictures and an embedded widget, from a small theme made in a
// throw-away installation. scripts/screenshot-scene takes its pictures.
// Usage: kvscenedemo [--effects] --ready <file>
//   --effects  the frame-rate overlay on and a scroll effect stopped halfway
//   --ready    a file written once the scene is on screen and settled

#include "CCustomEffect.h"
#include "CCustomScene.h"
#include "CCustomView.h"
#include "CSceneContainerItem.h"
#include "CScenePixmapItem.h"
#include "CSceneTextItem.h"
#include "CSceneWidgetItem.h"
#include "CSettings.h"
#include "CTestInstallation.h"
#include "CTestStores.h"
#include "CTranslation.h"
#include "SignalHelpers.h"
#include "ThemeTestKind.h"

#include <QApplication>
#include <QFile>
#include <QGraphicsItem>
#include <QLineEdit>
#include <QTest>
#include <QTextStream>

#include <memory>

namespace {

// The viewBox repeats the size, so one unit in the body is one pixel of the picture at its natural
// size. A body drawn for 60 by 84 must therefore be passed with just these numbers.
QByteArray Svg(const QByteArray& body, int width, int height)
{
    const QByteArray w = QByteArray::number(width);
    const QByteArray h = QByteArray::number(height);
    return "<svg xmlns='http://www.w3.org/2000/svg' width='" + w + "' height='" + h + "' viewBox='0 0 " + w + " " +
           h + "'>" + body + "</svg>\n";
}

// The natural size of 60 by 84 equals the w and h the layout gives the board's cards. The seat's
// two cards have no size in the layout, so a change here has to be weighed against both uses.
QByteArray Card(const QByteArray& colour, const QByteArray& mark)
{
    return Svg("<rect x='1' y='1' width='58' height='82' rx='6' fill='#fdfdf8' stroke='#333' stroke-width='2'/>"
               "<rect x='8' y='8' width='44' height='68' rx='4' fill='" +
                   colour + "'/><circle cx='30' cy='42' r='12' fill='" + mark + "'/>",
               60, 84);
}

// The aliases are the link to main: each Init there names one of them, and the src values must be
// names in main's file list. The text of 'seat.note' is longer than its box to show the elision,
// and 'board.hint' has a width of 0 to show a box sized to its text.
const char* const Layout = R"(<?xml version='1.0'?>
<viewdata version='1.0' w='1000' h='640' keepaspectratio='yes' background-color='#0b3d1f'>
  <elements>
    <pix alias='felt' x='60' y='110' w='880' h='440' src='felt.svg' z-index='1'/>
    <container alias='header' x='0' y='0' w='1000' h='80' z-index='2'>
      <pix alias='band' x='0' y='0' w='1000' h='80' src='band.svg' z-index='2'/>
      <txt alias='title' x='30' y='12' w='600' h='56' color='#ffd75e' outline-color='#b5651d'
           font-family='Arial' font-weight='bold' font-size='40px' vertical-align='center' z-index='3'/>
      <txt alias='caption' x='640' y='20' w='330' h='40' color='#e0e0e0' font-family='Arial' font-size='20px'
           vertical-align='center' text-align='right' z-index='3'/>
    </container>
    <container alias='seat' x='-180' y='-130' w='360' h='200' halign='center' valign='center' z-index='3'>
      <pix alias='seat.bg' x='0' y='0' w='360' h='200' src='seat.svg' z-index='4'/>
      <txt alias='seat.name' x='20' y='14' w='320' h='34' color='#ffffff' font-family='Arial' font-weight='bold'
           font-size='26px' text-align='center' vertical-align='center' z-index='5'/>
      <txt alias='seat.note' x='20' y='52' w='320' h='26' color='#c8f0c8' font-family='Arial' font-size='18px'
           text-align='center' vertical-align='center' elidemode='right' z-index='5'/>
      <pix alias='seat.card1' x='112' y='90' src='card1.svg' z-index='5'/>
      <pix alias='seat.card2' x='188' y='90' src='card2.svg' z-index='5'/>
    </container>
    <container alias='board' x='250' y='400' w='500' h='120' z-index='4'>
      <pix alias='board.card1' x='0' y='0' w='60' h='84' src='card1.svg' z-index='6'/>
      <pix alias='board.card2' x='80' y='0' w='60' h='84' src='card2.svg' z-index='6'/>
      <pix alias='board.card3' x='160' y='0' w='60' h='84' src='card3.svg' z-index='6'/>
      <txt alias='board.pot' x='240' y='20' w='260' h='44' color='#ffffff' outline-color='#202020'
           font-family='Arial' font-size='30px' vertical-align='center' z-index='6'/>
      <txt alias='board.hint' x='0' y='92' w='0' h='24' color='#ffe9a8' font-family='Arial' font-size='18px'
           z-index='6'/>
    </container>
    <widget alias='chat' x='700' y='580' w='280' h='44' z-index='7'
            stylesheet='QLineEdit { background: #f4f1e6; color: #202020; border: 2px solid #806020; border-radius: 6px; font: 16px Arial; padding: 4px; }'/>
  </elements>
</viewdata>
)";

// Serves both the theme's files and the ready file; a partly accepted write counts as a failure.
bool Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Returns the exit code 1, so that main can report and leave in one statement. The temporary
// stream flushes when the statement ends, before the return.
int Fail(const QString& message)
{
    QTextStream(stderr) << "kvscenedemo: " << message << '\n';
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const bool effects = args.contains(QStringLiteral("--effects"));
    const int readyAt = args.indexOf(QStringLiteral("--ready"));
    // indexOf gives -1 without the option. If the option is the last argument, no name follows it
    // and the path stays empty, which later means that no file is written. A relative name is
    // resolved here, against the folder the program was started in.
    const QString ready = readyAt >= 0 && readyAt + 1 < args.size() ? QFileInfo(args.at(readyAt + 1)).absoluteFilePath()
                                                                   : QString();

    // Declared before the theme, the view and the items, so it is destroyed after them when main
    // returns.
    CTestInstallation install;
    if (!install.IsValid() || !TestStores::OpenAll())
        return Fail(QStringLiteral("could not prepare an installation from ") + CTestInstallation::StageContents());
    CSettings::GetInstance()->SetSelectedLanguage(2, nullptr, false);
    CTranslation::GetInstance();

    const QString kind = QStringLiteral("scenedemo");
    // The component name must equal the name the view is created with below, and the customview
    // source must be the layout file written next. The files go into the folder of this same kind
    // and ID 1, so Make has to come before them.
    if (!ThemeFiles::Make(kind, 1, ThemeFiles::Info(),
                          ThemeFiles::Config("<component name='demoview' width='1000' height='640'>"
                                             "<any><customview src='layout.xml'/></any></component>")))
        return Fail(QStringLiteral("could not write the demo theme"));
    const QString dir = Pathes::Theme(Pathes::ThemeRoot(kind), 1) + QLatin1Char('/');
    // The picture sizes repeat the w and h of the layout: 880 by 440 for the felt, 1000 by 80 for
    // the band, 360 by 200 for the seat. A size changed in one place should be changed in the
    // other.
    const QList<QPair<QString, QByteArray>> files = {
        {"layout.xml", Layout},
        {"felt.svg", Svg("<ellipse cx='440' cy='220' rx='436' ry='216' fill='#1f7a3a' stroke='#5a3a1a' "
                         "stroke-width='8'/>",
                         880, 440)},
        {"band.svg", Svg("<rect width='1000' height='80' fill='#102018'/><rect y='76' width='1000' height='4' "
                         "fill='#c9a227'/>",
                         1000, 80)},
        {"seat.svg", Svg("<rect x='2' y='2' width='356' height='196' rx='18' fill='#1b1b2b' stroke='#c9a227' "
                         "stroke-width='4'/>",
                         360, 200)},
        {"card1.svg", Card("#b22222", "#ffffff")},
        {"card2.svg", Card("#1e3a8a", "#ffffff")},
        {"card3.svg", Card("#2e7d32", "#ffffff")},
    };
    // The whole theme is on disk before the view is constructed, and one failed file ends the
    // program.
    for (const auto& file : files) {
        if (!Write(dir + file.first, file.second))
            return Fail(QStringLiteral("could not write ") + file.first);
    }
    CSettings::GetInstance()->SetThemeDealer(1, nullptr, false);
    CSettings::GetInstance()->SetShowFps(effects, nullptr, false);
    CThemeTestKind theme(kind, {QStringLiteral("1")});
    SpinEventLoop();

    // Created after the theme it points to, so it is destroyed before it.
    CCustomView view(&theme, QStringLiteral("demoview"));
    view.setWindowTitle(QStringLiteral("Scene demo"));
    view.move(0, 0);

    // Owns the elements. It is declared after the view, so on leaving main the elements are
    // deleted while the view they were initialised with still exists.
    std::vector<std::unique_ptr<CSceneElement>> items;
    // Init ties the item to the view and its alias before the text is set. The vector then takes
    // ownership, so the returned pointer must not be deleted by the caller.
    auto text = [&](const char* alias, const QString& value) {
        auto* pItem = new CSceneTextItem();
        pItem->Init(&view, QLatin1String(alias));
        pItem->SetText(value);
        items.emplace_back(pItem);
        return pItem;
    };
    auto picture = [&](const char* alias) {
        auto* pItem = new CScenePixmapItem();
        pItem->Init(&view, QLatin1String(alias));
        items.emplace_back(pItem);
        return pItem;
    };
    for (const char* alias : {"felt", "band", "seat.bg", "seat.card1", "seat.card2", "board.card1", "board.card2",
                              "board.card3"})
        picture(alias);
    text("title", QStringLiteral("Scene renderer"));
    text("caption", QStringLiteral("plain, outlined and elided texts"));
    text("seat.name", QStringLiteral("Player <b>One</b>"));
    text("seat.note", QStringLiteral("A note far too long for its box, so it ends with an ellipsis"));
    text("board.pot", QStringLiteral("Pot: 1,250"));
    text("board.hint", QStringLiteral("sized to its text"));
    auto* pChat = new CSceneWidgetItem();
    pChat->Init(&view, QStringLiteral("chat"));
    auto* pEdit = new QLineEdit(QStringLiteral("An embedded line edit"));
    pChat->SetWidget(pEdit);
    items.emplace_back(pChat);

    view.show();
    // Waits at most 5000 ms for the window to appear; without it there would be nothing to take a
    // picture of, so the program ends with 1.
    if (!QTest::qWaitForWindowExposed(&view, 5000))
        return Fail(QStringLiteral("the view did not show"));
    view.slot_ViewGotResizedTimer();
    SpinEventLoop(10);

    if (effects) {
        // The seat scrolls in from the left, stopped halfway for the picture.
        CSceneContainerItem* pSeat = view.GetScene()->GetSceneContainerItem(QStringLiteral("seat"));
        // 600000 ms are ten minutes, so the scroll cannot run out while the steps below stop it at
        // the wanted point.
        pSeat->SetCustomShowEffect(QStringLiteral("scroll;600000;fromleft"));
        // The item is hidden first because show() on an item that is already visible changes
        // nothing, and a show effect would have no cause to start.
        pSeat->hide();
        pSeat->show();
        auto* pEffect = qobject_cast<CCustomStretchEffect*>(pSeat->graphicsEffect());
        if (!pEffect)
            return Fail(QStringLiteral("no scroll effect"));
        // The effect starts its animation from a zero timer, so the event loop has to turn first:
        // pausing an animation that is still stopped does nothing.
        SpinEventLoop(3);
        pEffect->GetAnimation()->pause();
        // Half of 600000 ms, which puts the step at 500 of 1000. For a seat 360 wide, the right
        // 180 pixels of its picture then stand in the left half of its place.
        pEffect->GetAnimation()->setCurrentTime(300000);
        // The overlay reports after a few samples of repaints.
        QTest::qWait(1200);
    }
    SpinEventLoop(10);
    view.viewport()->update();
    SpinEventLoop(5);

    // Written last, after the final update and its event loop turns, so whoever waits for the file
    // finds the scene already drawn.
    if (!ready.isEmpty() && !Write(ready, "ready\n"))
        return Fail(QStringLiteral("could not write ") + ready);
    // The window stays up after the ready file is written, until it is closed or the process is
    // ended from outside.
    return app.exec();
}
