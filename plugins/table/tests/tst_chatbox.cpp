#include "CChat.h"
#include "CChatBox.h"
#include "CChatDataModel.h"
#include "CChatModel.h"
#include "CEventBatch.h"
#include "CHandEvaluator.h"
#include "CTableDialogController.h"
#include "CTableDialogViewController.h"
#include "CTableFixture.h"
#include "CThemeContainer.h"
#include "CThemeContainerElement.h"
#include "Themes.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>

#include <sys/stat.h>

#include <cmath>
#include <memory>

using namespace GameDefines;

namespace {
// What a line became: its plain text with "[picture]" for each picture (named
// by its file, without folder), and the links it carries.
struct SShown
{
    QString text;
    QStringList pictures;
    QStringList links;
};

SShown Shown(const CChatBox& box)
{
    SShown shown;
    for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next()) {
        if (block != box.document()->begin())
            shown.text += QLatin1Char('\n');
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (format.isImageFormat()) {
                const QString name = format.toImageFormat().name();
                // Every picture shown is one the box holds, not a broken one.
                const QImage picture =
                    box.document()->resource(QTextDocument::ImageResource, QUrl(name)).value<QImage>();
                // A card's rank and suit in one picture: both files, joined.
                QStringList files;
                for (const QString& file : name.split(QLatin1Char('+')))
                    files << file.mid(file.lastIndexOf(QLatin1Char('/')) + 1);
                shown.pictures << (picture.isNull() ? QStringLiteral("broken ") : QString()) +
                                      files.join(QLatin1Char('+'));
                shown.text += QStringLiteral("[picture]").repeated(fragment.length());
                continue;
            }
            if (format.isAnchor())
                shown.links << format.anchorHref() + QLatin1Char('|') + fragment.text();
            shown.text += fragment.text();
        }
    }
    return shown;
}

QString ShippedSmileyFile()
{
    CThemeContainerElement* theme = Themes::Emoticons()->GetElement();
    if (!theme)
        return QString();
    const QString info = theme->GetInfoPath();
    return info.left(info.lastIndexOf(QLatin1Char('/')) + 1) + QStringLiteral("smiley.xml");
}

bool WriteFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

void SetSuitWords(bool on)
{
    CChatModel::SSettings settings = CChatModel::GetInstance()->GetSettings();
    settings.bCardSignsAsText = on;
    CChatModel::GetInstance()->SetSettings(settings);
}
} // namespace

// The chat box: card signs and smileys as pictures, everything else as typed.
class TestChatBox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void dealerCardsShowAsPictures_data();
    void dealerCardsShowAsPictures();
    void everyCardOfTheDeckHasItsPictures();
    void cardsStayWholeAcrossLines_data();
    void cardsStayWholeAcrossLines();
    void tablesShareTheDecodedPictures();
    void linesShowAsTyped_data();
    void linesShowAsTyped();
    void linesKeepTheirPlaceAndFollowTheEnd();
    void burstIsLaidOutOnce();
    void topLineShowsWhole_data();
    void topLineShowsWhole();
    void cutLinesLeaveTheKeptOnes_data();
    void cutLinesLeaveTheKeptOnes();
    void oddSmileyFileIsRefusedSafely();
    void longLinesAreCutForDisplay_data();
    void longLinesAreCutForDisplay();
    void noLineStartsALayoutCycle_data();
    void noLineStartsALayoutCycle();

private:
    std::unique_ptr<CTableTestEnvironment> m_pEnv;
};

void TestChatBox::initTestCase()
{
    m_pEnv.reset(new CTableTestEnvironment);
    QVERIFY(m_pEnv->IsValid());
}

void TestChatBox::cleanupTestCase()
{
    CChatDataModel::DestroyInstances();
    m_pEnv.reset();
}

void TestChatBox::init()
{
    const QString shipped = ShippedSmileyFile();
    QVERIFY2(QFile::exists(shipped), qPrintable(shipped));
    CChatModel::GetInstance()->LoadSmileyConfig(shipped);
    QVERIFY(CChatModel::GetInstance()->GetSmileyMappings().contains(QStringLiteral("#scardA#")));
}

void TestChatBox::cleanup()
{
    SetSuitWords(false);
    CChatDataModel::DestroyInstances();
}

void TestChatBox::dealerCardsShowAsPictures_data()
{
    QTest::addColumn<bool>("suitWords");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("pictures");

    const QString dealt = QStringLiteral("Dealer: Dealing down cards. Dealt to [ ");
    QTest::newRow("suit signs") << false << dealt + "[picture], [picture] ]"
                                << QStringList{"ranka.svg+hearts.svg", "rankk.svg+diamonds.svg"};
    QTest::newRow("suit words") << true << dealt + "[picture] hearts , [picture] diamonds  ]"
                                << QStringList{"ranka.svg", "rankk.svg"};
}

// The engine's own line, through the table's docked chat as the room sends it.
void TestChatBox::dealerCardsShowAsPictures()
{
    QFETCH(bool, suitWords);
    QFETCH(QString, text);
    QFETCH(QStringList, pictures);

    SetSuitWords(suitWords);
    CTableFixture table;
    QWidget host;
    table.Dialog()->SetParentWidget(&host);
    CChat* chat = table.Dialog()->GetViewController()->GetDockedChat();
    QVERIFY(chat && chat->GetChatBox());
    CTranslationItem line;
    line.SetText(QStringLiteral("Dealing down cards. Dealt to [ #cards# ]"));
    line.SetPlaceholder(QStringLiteral("#cards#"), QVariant(QStringLiteral("#scardA##h#, #scardK##d#")));
    chat->NewChatMessage(CT_DEALER_NORMAL, QString(), line);

    const SShown shown = Shown(*chat->GetChatBox());
    QCOMPARE(shown.text, text);
    QCOMPARE(shown.pictures, pictures);
    // The pictures stand as tall as the line's text.
    const QImage ace = chat->GetChatBox()
                           ->document()
                           ->resource(QTextDocument::ImageResource, QUrl(CChatModel::GetInstance()
                                                                             ->GetSmileyMappings()
                                                                             .value(QStringLiteral("#scardA#"))
                                                                             .strImagePath))
                           .value<QImage>();
    QVERIFY(!ace.isNull());
    QVERIFY(ace.height() >= 8 && ace.height() <= 64);
}

// Every table's dealer shows the same cards: a picture is decoded once for
// all the chats, not once in each.
void TestChatBox::tablesShareTheDecodedPictures()
{
    const QString ace = CChatModel::GetInstance()->GetSmileyMappings().value(QStringLiteral("#scardA#")).strImagePath;
    QVERIFY(!ace.isEmpty());
    const auto shownAce = [&ace](const CChatBox& box) {
        return box.document()->resource(QTextDocument::ImageResource, QUrl(ace)).value<QImage>();
    };
    CChatBox first;
    CChatBox second;
    for (CChatBox* pBox : {&first, &second})
        pBox->AddChatMessage(QString(), QStringLiteral("#scardA##h#"), QTextCharFormat(), true);
    QVERIFY(!shownAce(first).isNull());
    QCOMPARE(shownAce(second).cacheKey(), shownAce(first).cacheKey());
}

void TestChatBox::everyCardOfTheDeckHasItsPictures()
{
    QString line;
    for (unsigned char card = 0; card < 52; ++card)
        line += CHandEvaluator::GetChatCardShort(card) + QLatin1Char(' ');
    CChatBox box;
    box.AddChatMessage(QString(), line, QTextCharFormat(), true);
    const SShown shown = Shown(box);
    // Each card one picture of its rank and suit.
    QCOMPARE(shown.text, QStringLiteral("[picture] ").repeated(52));
    QCOMPARE(shown.pictures.size(), 52);
    QCOMPARE(shown.pictures.filter(QStringLiteral("broken")), QStringList());
    QCOMPARE(QSet<QString>(shown.pictures.cbegin(), shown.pictures.cend()).size(), 52);
    QSet<QString> parts;
    for (const QString& card : qAsConst(shown.pictures)) {
        QCOMPARE(card.count(QLatin1Char('+')), 1);
        for (const QString& part : card.split(QLatin1Char('+')))
            parts << part;
    }
    QCOMPARE(parts.size(), 17);
}

void TestChatBox::cardsStayWholeAcrossLines_data()
{
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pointSize");
    QTest::newRow("a stud hand") << "" << "Dealer: Kestrova shows [ #scard6##d#, #scard9##c#, #scardT##h#, "
                                          "#scardQ##s# ] and has a pair of sixes [ #scard6##d#, #scard6##s# ]"
                                 << 9;
    QTest::newRow("cards without spaces, large type") << "" << "#scardA##h##scardK##d##scard2##c##scard7##s#"
                                                                   "#scardJ##h##scard8##d#" << 15;
    QTest::newRow("a player's cards among smileys") << "bob" << "had :) #scardA##s##scardA##h# :( and #scard5##c#!"
                                                    << 9;
}

// A card reads as its value and its suit side by side: a line that must
// break keeps the two on the same line, at every width of the box.
void TestChatBox::cardsStayWholeAcrossLines()
{
    QFETCH(QString, sender);
    QFETCH(QString, text);
    QFETCH(int, pointSize);
    QSet<QString> values;
    const QHash<QString, CChatModel::SSmiley> smileys = CChatModel::GetInstance()->GetSmileyMappings();
    for (auto it = smileys.cbegin(); it != smileys.cend(); ++it) {
        if (it.key().startsWith(QLatin1String("#scard")))
            values << it.value().strImagePath;
    }
    QVERIFY(!values.isEmpty());
    CChatBox box;
    QFont font = box.font();
    font.setPointSize(pointSize);
    box.setFont(font);
    box.resize(400, 300);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.AddChatMessage(sender, text, QTextCharFormat(), false);
    QCoreApplication::processEvents();
    int broken = 0;
    int cards = 0;
    for (int width = 40; width <= 400; width += 3) {
        box.resize(width, 300);
        QCoreApplication::processEvents();
        const QTextBlock block = box.document()->lastBlock();
        const QTextLayout* layout = block.layout();
        QVERIFY(layout && layout->lineCount() > 0);
        // The pictures of the line in order, with their place in the block.
        QList<QPair<int, QString>> pictures;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().isImageFormat()) {
                for (int k = 0; k < fragment.length(); ++k)
                    pictures << qMakePair(fragment.position() - block.position() + k,
                                          fragment.charFormat().toImageFormat().name());
            }
        }
        for (int i = 0; i < pictures.size(); ++i) {
            if (values.contains(pictures.at(i).second) || pictures.at(i).second.startsWith(QLatin1String("card:")))
                ++cards;
            // A rank's picture with a picture right after it: the card's
            // suit.
            if (!values.contains(pictures.at(i).second) || i + 1 == pictures.size()
                || pictures.at(i + 1).first != pictures.at(i).first + 1)
                continue;
            const int value = layout->lineForTextPosition(pictures.at(i).first).lineNumber();
            const int suit = layout->lineForTextPosition(pictures.at(i + 1).first).lineNumber();
            if (value != suit) {
                ++broken;
                qWarning("width %d: the card at %d split over lines %d and %d", width, pictures.at(i).first,
                         value, suit);
            }
        }
    }
    QVERIFY(cards > 0);
    QCOMPARE(broken, 0);
}

void TestChatBox::linesShowAsTyped_data()
{
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("linksAllowed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("links");
    QTest::addColumn<QStringList>("pictures");

    const QStringList none;
    QTest::newRow("markup of a player") << "bob" << "<b>big</b> <img src=\"/etc/hosts\"> &amp; <table>" << false
                                        << "bob: <b>big</b> <img src=\"/etc/hosts\"> &amp; <table>" << none << none;
    QTest::newRow("player's link goes whole")
        << "bob" << "see <a href=\"https://x.example\">here</a> now" << false << "bob: see  now" << none << none;
    QTest::newRow("room's link") << "" << "see <a href=\"https://x.example\"><b>here</b></a> now" << true
                                 << "see here now" << QStringList{"https://x.example|here"} << none;
    // Only a whole link of the room's own line is one: an address in a line
    // may be a nickname's.
    QTest::newRow("room's bare address stays text")
        << "" << "http://ev.il wins the pot, see https://x.example" << true
        << "http://ev.il wins the pot, see https://x.example" << none << none;
    QTest::newRow("room's link to a local file shows its text only")
        << "" << "<a href=\"file:///etc/hosts\">hosts</a>" << true << "hosts" << none << none;
    QTest::newRow("second opening before the close")
        << "" << "<a href x <a href='https://y.example'>y</a>" << true << "<a href x y"
        << QStringList{"https://y.example|y"} << none;
    QTest::newRow("unclosed link is text") << "bob" << "<a href=\"https://x.example\">x" << false
                                           << "bob: <a href=\"https://x.example\">x" << none << none;
    QTest::newRow("smileys of a player") << "bob" << "nice :) #scardA##s#" << false << "bob: nice [picture] [picture]"
                                         << none << QStringList{"smile.svg", "ranka.svg+spades.svg"};
    // Only a rank right before a suit is a card.
    QTest::newRow("a rank before a smiley") << "bob" << "#scardA#:) #scardK# #s#" << false
                                            << "bob: [picture][picture] [picture] [picture]" << none
                                            << QStringList{"ranka.svg", "smile.svg", "rankk.svg", "spades.svg"};
    QTest::newRow("two ranks, then a suit") << "" << "#scardA##scardK##h##scardQ#" << true
                                            << "[picture][picture][picture]" << none
                                            << QStringList{"ranka.svg", "rankk.svg+hearts.svg", "rankq.svg"};
    QTest::newRow("placeholders not in the set stay") << "bob" << "#scardX# #x# #cardZ#" << false
                                                       << "bob: #scardX# #x# #cardZ#" << none << none;
    QTest::newRow("short card names") << "" << "#cardA# #cardT# #card7#" << true << "A T 7" << none << none;
}

void TestChatBox::linesShowAsTyped()
{
    QFETCH(QString, sender);
    QFETCH(QString, text);
    QFETCH(bool, linksAllowed);
    QFETCH(QString, shown);
    QFETCH(QStringList, links);
    QFETCH(QStringList, pictures);

    CChatBox box;
    box.AddChatMessage(sender, text, QTextCharFormat(), linksAllowed);
    const SShown result = Shown(box);
    QCOMPARE(result.text, shown);
    QCOMPARE(result.links, links);
    QCOMPARE(result.pictures, pictures);
    // A new smiley set draws the kept line again, the same way.
    emit CChatModel::GetInstance()->signal_SmileysChanged();
    QCOMPARE(Shown(box).text, shown);
    QCOMPARE(box.GetLines().size(), 1);
}

void TestChatBox::linesKeepTheirPlaceAndFollowTheEnd()
{
    CChatBox box;
    box.resize(200, 80);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    for (int i = 0; i < 40; ++i)
        box.AddChatMessage(QStringLiteral("a"), QString::number(i), QTextCharFormat(), false);
    QVERIFY(box.verticalScrollBar()->maximum() > 0);
    QCOMPARE(box.verticalScrollBar()->value(), box.verticalScrollBar()->maximum());
    box.verticalScrollBar()->setValue(3);
    box.AddChatMessage(QStringLiteral("a"), QStringLiteral("late"), QTextCharFormat(), false);
    QCOMPARE(box.verticalScrollBar()->value(), 3);
    QVERIFY(box.toPlainText().startsWith(QStringLiteral("a: 0\na: 1\n")));
    box.Clear();
    QVERIFY(box.toPlainText().isEmpty() && box.GetLines().isEmpty());
    box.AddChatMessage(QString(), QStringLiteral("first"), QTextCharFormat(), false);
    QCOMPARE(box.toPlainText(), QStringLiteral("first"));
}

// A busy table's lines, the oldest cut as new ones come (a full chat under a
// flood), are laid out once when the pass of events that brought them is
// over, not twice a line; then the box shows the newest line at its end, or
// stays where its reader is, and a drawing of it shows its lines.
void TestChatBox::burstIsLaidOutOnce()
{
    CChatBox box;
    box.resize(240, 72);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QSignalSpy layouts(box.document()->documentLayout(), &QAbstractTextDocumentLayout::update);
    const auto burst = [&box](int from, int to) {
        for (int i = from; i < to; ++i) {
            box.AddChatMessage(QStringLiteral("Alice"), QStringLiteral("flood line %1").arg(i), QTextCharFormat(),
                               false);
            if (box.GetLines().size() > 100 && !box.CutFirstBlocks(1))
                return false;
        }
        return true;
    };
    // Dark pixels in the text area: the box's lines as drawn (a box drawn
    // while it held its layout showed none).
    const auto ink = [&box] {
        const QImage shot = box.grab().toImage();
        const QRect area = box.viewport()->geometry().intersected(shot.rect());
        int dark = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                dark += qGray(shot.pixel(x, y)) < 128;
        return dark;
    };
    QCOMPARE(ink(), 0);
    {
        const CEventBatch::Scope pass;
        QVERIFY(burst(0, 300));
        QVERIFY(box.IsLayoutHeld());
    }
    QVERIFY(!box.IsLayoutHeld());
    // Once for the lines added, once for the lines cut, and for the fit of
    // whole lines and the scroll after them; a layout per line made it
    // hundreds.
    QVERIFY2(layouts.count() <= 6, qPrintable(QStringLiteral("laid out %1 times").arg(layouts.count())));
    QCOMPARE(box.GetLines().size(), 100);
    QCOMPARE(box.GetBlockCount(), 100);
    QVERIFY(box.toPlainText().startsWith(QStringLiteral("Alice: flood line 200\n")));
    QVERIFY(box.toPlainText().endsWith(QStringLiteral("Alice: flood line 299")));
    QScrollBar* bar = box.verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), bar->maximum());
    const QRectF last = box.document()->documentLayout()->blockBoundingRect(box.document()->lastBlock());
    QVERIFY(last.height() > 0 && last.bottom() - bar->value() <= box.viewport()->height());
    QVERIFY(ink() > 0);

    // Pass after pass, as under a flood: drawn between two passes, it shows lines.
    for (int pass = 0; pass < 3; ++pass) {
        {
            const CEventBatch::Scope batch;
            QVERIFY(burst(300 + pass * 50, 350 + pass * 50));
        }
        QVERIFY2(ink() > 0, qPrintable(QStringLiteral("pass %1 drawn blank").arg(pass)));
        QCOMPARE(bar->value(), bar->maximum());
    }

    // A reader further up stays there through the next pass.
    bar->setValue(5);
    {
        const CEventBatch::Scope pass;
        QVERIFY(burst(450, 470));
    }
    QCOMPARE(bar->value(), 5);

    // An event loop turned inside a pass (a modal box) lays the box out
    // before it draws, and the pass's end finds nothing left to do.
    box.ScrollToEnd();
    {
        const CEventBatch::Scope pass;
        QVERIFY(burst(470, 480));
        QTRY_VERIFY(!box.IsLayoutHeld());
        QVERIFY(ink() > 0);
        QVERIFY(burst(480, 490));
        // Cleared in the middle of a pass, the box starts again from its lines.
        box.Clear();
        QVERIFY(!box.IsLayoutHeld());
        QVERIFY(burst(490, 492));
    }
    QVERIFY(!box.IsLayoutHeld());
    QCOMPARE(box.toPlainText(), QStringLiteral("Alice: flood line 490\nAlice: flood line 491"));
}

// At its end the box shows whole lines: the top edge of its text area lies
// on a line's top, whatever the box's height, and so after a resize.
void TestChatBox::topLineShowsWhole_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("resizedTo");
    QTest::addColumn<int>("lines");
    QTest::newRow("docked chat's height") << 72 << 72 << 30;
    QTest::newRow("one line's room") << 30 << 30 << 5;
    QTest::newRow("taller box") << 131 << 131 << 60;
    QTest::newRow("resized smaller") << 131 << 77 << 60;
    QTest::newRow("resized larger") << 72 << 163 << 60;
    QTest::newRow("fewer lines than room") << 163 << 163 << 2;
}

void TestChatBox::topLineShowsWhole()
{
    QFETCH(int, height);
    QFETCH(int, resizedTo);
    QFETCH(int, lines);
    CChatBox box;
    box.resize(240, height);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    for (int i = 0; i < lines; ++i)
        box.AddChatMessage(QStringLiteral("Bob"), QStringLiteral("line %1").arg(i), QTextCharFormat(), false);
    box.resize(240, resizedTo);
    QCoreApplication::processEvents();
    QScrollBar* bar = box.verticalScrollBar();
    QCOMPARE(bar->value(), bar->maximum());
    // The line at the text area's top edge, in document coordinates.
    const int top = bar->value();
    QTextBlock block = box.document()->begin();
    while (block.isValid() && box.document()->documentLayout()->blockBoundingRect(block).bottom() <= top)
        block = block.next();
    QVERIFY(block.isValid());
    const qreal lineTop = box.document()->documentLayout()->blockBoundingRect(block).top();
    if (bar->maximum() == 0)
        QCOMPARE(lineTop, box.document()->documentMargin());
    else
        QVERIFY2(std::abs(lineTop - top) < 1.0,
                 qPrintable(QStringLiteral("the top line starts at %1, the shown text at %2").arg(lineTop).arg(top)));
    // The last line still shows whole above the bottom edge.
    const QRectF last = box.document()->documentLayout()->blockBoundingRect(box.document()->lastBlock());
    QVERIFY(last.bottom() - top <= box.viewport()->height());
}

void TestChatBox::cutLinesLeaveTheKeptOnes_data()
{
    QTest::addColumn<int>("blocks");
    QTest::addColumn<bool>("cut");
    QTest::addColumn<QString>("left");

    const QString all = QStringLiteral("one\ntwo\nthree\nfour [picture]");
    QTest::newRow("nothing") << 0 << true << all;
    QTest::newRow("first line") << 1 << true << QStringLiteral("two\nthree\nfour [picture]");
    QTest::newRow("a line with a break is two blocks") << 3 << true << QStringLiteral("four [picture]");
    QTest::newRow("everything") << 4 << true << QString();
    QTest::newRow("half a line") << 2 << false << all;
    QTest::newRow("more than there is") << 5 << false << all;
}

// The oldest game's lines leave the box and its kept lines together, so a
// redraw for a new smiley set does not bring them back.
void TestChatBox::cutLinesLeaveTheKeptOnes()
{
    QFETCH(int, blocks);
    QFETCH(bool, cut);
    QFETCH(QString, left);

    CChatBox box;
    box.AddChatMessage(QString(), QStringLiteral("one"), QTextCharFormat(), false);
    box.AddChatMessage(QString(), QStringLiteral("two\nthree"), QTextCharFormat(), false);
    box.AddChatMessage(QString(), QStringLiteral("four #scardQ##c#"), QTextCharFormat(), false);
    QCOMPARE(box.GetBlockCount(), 4);
    QCOMPARE(box.CutFirstBlocks(blocks), cut);
    QCOMPARE(Shown(box).text, left);
    emit CChatModel::GetInstance()->signal_SmileysChanged();
    QCOMPARE(Shown(box).text, left);
}

// A theme's smiley file is outside input: entries that cannot be shown stay
// text, and none of them blocks, floods or breaks the box.
void TestChatBox::oddSmileyFileIsRefusedSafely()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QImage small(16, 16, QImage::Format_ARGB32);
    small.fill(Qt::red);
    QVERIFY(small.save(dir.filePath(QStringLiteral("good.png"))));
    // Qt itself would decode it: only the box's own limit refuses it.
    QImage wide(CChatBox::MaxPictureSide + 1, 4, QImage::Format_ARGB32);
    wide.fill(Qt::blue);
    QVERIFY(wide.save(dir.filePath(QStringLiteral("wide.png"))));
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("huge.svg")),
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100000\" height=\"100000\"/>"));
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("flat.svg")),
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"0\" height=\"0\"/>"));
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("garbage.png")), QByteArray(4096, '\x5a')));
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("garbage.gif")), QByteArray("GIF89a") + QByteArray(64, '\x01')));
    QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("pipe.png"))).constData(), 0600), 0);
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.png")));
    const QByteArray longPlaceholder = QByteArray("L").repeated(100000);
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("smiley.xml")),
                      "<smileyconfig version=\"1.0\">"
                      "<smiley src=\"./good.png\"><placeholder text=\"(ok)\"/><placeholder text=\"\"/>"
                      "<placeholder text=\"" + longPlaceholder + "\"/></smiley>"
                      "<smiley src=\"./huge.svg\"><placeholder text=\"(huge)\"/></smiley>"
                      "<smiley src=\"./flat.svg\"><placeholder text=\"(flat)\"/></smiley>"
                      "<smiley src=\"./wide.png\"><placeholder text=\"(wide)\"/></smiley>"
                      "<smiley src=\"./garbage.png\"><placeholder text=\"(junk)\"/></smiley>"
                      "<smiley src=\"./garbage.gif\" animate=\"true\"><placeholder text=\"(moving)\"/></smiley>"
                      "<smiley src=\"./pipe.png\"><placeholder text=\"(pipe)\"/></smiley>"
                      "<smiley src=\"./folder.png\"><placeholder text=\"(folder)\"/></smiley>"
                      "</smileyconfig>"));
    CChatModel::GetInstance()->LoadSmileyConfig(dir.filePath(QStringLiteral("smiley.xml")));
    const QHash<QString, CChatModel::SSmiley> set = CChatModel::GetInstance()->GetSmileyMappings();
    // Neither a pipe nor a folder is a picture file.
    QVERIFY(set.contains(QStringLiteral("(ok)")) && !set.contains(QStringLiteral("(pipe)")) &&
            !set.contains(QStringLiteral("(folder)")));

    CChatBox box;
    const QString line = QStringLiteral("(ok) (huge) (flat) (wide) (junk) (moving) (pipe) (folder) ") +
                         QString::fromLatin1(longPlaceholder.left(1000));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("huge\\.svg")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("flat\\.svg")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("wide\\.png")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("garbage\\.png")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("garbage\\.gif")));
    box.AddChatMessage(QString(), line, QTextCharFormat(), false);
    box.AddChatMessage(QString(), line, QTextCharFormat(), false);
    const SShown shown = Shown(box);
    QCOMPARE(shown.pictures, (QStringList{"good.png", "good.png"}));
    const QString rest = line.mid(4);
    QCOMPARE(shown.text, QStringLiteral("[picture]") + rest + QStringLiteral("\n[picture]") + rest);
}

void TestChatBox::longLinesAreCutForDisplay_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("linksAllowed");
    QTest::addColumn<QString>("shown");

    const int limit = CChatBox::MaxShownLineLength;
    const QString ellipsis(QChar(0x2026));
    const QString x(limit, QLatin1Char('x'));
    QTest::newRow("at the limit, whole") << x << false << x;
    QTest::newRow("longest line the wire carries") << QString(65535, QLatin1Char('x')) << false << x + ellipsis;
    const QString starts = QStringLiteral("<a href ").repeated(8000);
    QTest::newRow("8,000 link starts of the room") << starts << true << starts.left(limit) + ellipsis;
    QTest::newRow("8,000 link starts of a player") << starts << false << starts.left(limit) + ellipsis;
    // A room link whose end lies past the cut stays text.
    QTest::newRow("link cut in two")
        << QString(limit - 10, QLatin1Char('x')) + QStringLiteral("<a href='https://x.example'>x</a>") << true
        << QString(limit - 10, QLatin1Char('x')) + QStringLiteral("<a href='h") + ellipsis;
    // Never half a character.
    const QString face = QStringLiteral("\U0001F600");
    QTest::newRow("surrogate pair at the cut")
        << QString(limit - 1, QLatin1Char('x')) + face + QStringLiteral("tail") << false
        << QString(limit - 1, QLatin1Char('x')) + ellipsis;
}

// A line longer than the box shows is cut before it is laid out; the kept
// line stays whole and is cut the same way when drawn again.
void TestChatBox::longLinesAreCutForDisplay()
{
    QFETCH(QString, text);
    QFETCH(bool, linksAllowed);
    QFETCH(QString, shown);
    CChatBox box;
    box.AddChatMessage(QString(), text, QTextCharFormat(), linksAllowed);
    QCOMPARE(Shown(box).text, shown);
    QCOMPARE(box.GetLines().size(), 1);
    QCOMPARE(box.GetLines().at(0).strText, text);
    emit CChatModel::GetInstance()->signal_SmileysChanged();
    QCOMPARE(Shown(box).text, shown);
}

namespace {
// Counts the resizes of the box's text area.
class CResizeCounter : public QObject
{
public:
    int iResizes = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            ++iResizes;
        return false;
    }
};
} // namespace

void TestChatBox::noLineStartsALayoutCycle_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("pointSize");

    const QString cards = QStringLiteral("#scardA##s# #scardK##h# ");
    QTest::newRow("3,608 characters, cut with an ellipsis") << QString(3608, QLatin1Char('x')) << 1 << 240 << 72 << 9;
    QTest::newRow("3,608 characters of words") << QStringLiteral("word ").repeated(722) << 1 << 240 << 72 << 9;
    QTest::newRow("long line in a narrow box") << QString(3608, QLatin1Char('x')) << 1 << 60 << 50 << 12;
    QTest::newRow("299 characters") << QString(299, QLatin1Char('y')) << 3 << 240 << 72 << 9;
    QTest::newRow("short line under card pictures") << cards.repeated(3) + QStringLiteral("hello table") << 12 << 240
                                                    << 72 << 9;
    QTest::newRow("pictures and text, large type") << cards + QStringLiteral("hello table") << 20 << 180 << 61 << 15;
    QTest::newRow("pictures and text, small type") << cards + QStringLiteral("hello table") << 20 << 300 << 47 << 7;
    QTest::newRow("a line that brings the scroll bar") << QStringLiteral("ab ").repeated(40) << 1 << 200 << 60 << 9;
    QTest::newRow("lines that just fill the box") << QStringLiteral("hello") << 4 << 200 << 70 << 9;
    QTest::newRow("ellipsis among pictures") << cards + QString(2100, QLatin1Char('z')) << 3 << 150 << 90 << 11;
}

// Whatever the line, its length, the box's size and type, the box settles:
// fitting whole lines never sets off another fit through a resize.
void TestChatBox::noLineStartsALayoutCycle()
{
    QFETCH(QString, line);
    QFETCH(int, lines);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, pointSize);

    for (int step = 0; step < 3; ++step) {
        CChatBox box;
        QFont font = box.font();
        font.setPointSize(pointSize);
        box.setFont(font);
        box.resize(width, height);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        CResizeCounter counter;
        box.viewport()->installEventFilter(&counter);
        for (int i = 0; i < lines; ++i)
            box.AddChatMessage(QStringLiteral("Bob"), line, QTextCharFormat(), false);
        // Also when the box is resized, a step at a time, with the lines in it.
        box.resize(width + step * 13, height + step * 7);
        for (int turn = 0; turn < 10; ++turn)
            QCoreApplication::processEvents();
        const int settled = counter.iResizes;
        for (int turn = 0; turn < 20; ++turn)
            QCoreApplication::processEvents();
        QVERIFY2(counter.iResizes == settled,
                 qPrintable(QStringLiteral("step %1: %2 more resizes after the box settled")
                                .arg(step)
                                .arg(counter.iResizes - settled)));
        QScrollBar* bar = box.verticalScrollBar();
        QCOMPARE(bar->value(), bar->maximum());
    }
}

QTEST_MAIN(TestChatBox)
#include "tst_chatbox.moc"
