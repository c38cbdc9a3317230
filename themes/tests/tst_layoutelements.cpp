/*
 * Checks how the pixmap, text, widget and container elements of a layout take their values from
 * XML attributes, and what becomes of missing, odd or refused ones. A case builds a short XML
 * text, Read parses it and hands the element to ReadHead, and the getters are then compared with
 * the expected values. Cases about files call SetDirectory on the element before Read. The alias
 * cases also call the static functions of CBaseData directly and hold them against a slower
 * reference. Elements are built inside each case, so the cases share no state.
 */
#include "CContainerData.h"
#include "CPixmapData.h"
#include "CTextData.h"
#include "CWidgetData.h"
#include "GlobalsStyle.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

QDomElement ParseElement(const QString& strXml)
{
    QDomDocument doc;
    if (!doc.setContent(strXml))
        return QDomElement();
    // The element keeps its document alive.
    return doc.documentElement();
}

// False has two causes: XML that does not parse, or a ReadHead that refuses the element. A mistake
// in a test's own XML therefore looks like an expected refusal. Reading into the same object twice
// is allowed and used below.
template <typename T> bool Read(T& data, const QString& strXml)
{
    QDomElement element = ParseElement(strXml);
    if (element.isNull())
        return false;
    return data.ReadHead(&element);
}

bool WriteFile(const QString& strPath, const QByteArray& data)
{
    QFile file(strPath);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

} // namespace

class TestLayoutElements : public QObject
{
    Q_OBJECT

private slots:
    void commonAttributes_data();
    void commonAttributes();
    void alignments_data();
    void alignments();
    void failedReadKeepsEarlierValues();
    void aliasParams();
    void aliasReplaced_data();
    void aliasReplaced();
    void aliasReplacedAsKeyAfterKey();
    void setAliasParamsFillsOnlyEmpty();
    void createCopyOfFillsUnset();
    void equality();

    void textAttributes_data();
    void textAttributes();
    void textDefaults();
    void textReadAgain();
    void textCopy();
    void pixmapPaths_data();
    void pixmapPaths();
    void pixmapValidity();
    void widgetStyleSheet();
    void widgetScaleContent_data();
    void widgetScaleContent();
};

void TestLayoutElements::commonAttributes_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<double>("z");

    QTest::newRow("none") << "" << true << QRect(0, 0, 0, 0) << 0.0;
    QTest::newRow("negative x") << "x='-230' y='12' w='40' h='30'" << true << QRect(-230, 12, 40, 30) << 0.0;
    // Positions and sizes are whole numbers without a unit. A unit, a fraction or a word refuses
    // the element instead of counting as 0.
    QTest::newRow("x with unit") << "x='12px'" << false << QRect() << 0.0;
    QTest::newRow("x fraction") << "x='1.5'" << false << QRect() << 0.0;
    QTest::newRow("h word") << "h='tall'" << false << QRect() << 0.0;
    // A negative width is no error: it reads back as 0 and h is still taken. A negative x is kept
    // as it is.
    QTest::newRow("negative w") << "w='-5' h='7'" << true << QRect(0, 0, 0, 7) << 0.0;
    QTest::newRow("z fraction") << "z-index='0.001'" << true << QRect(0, 0, 0, 0) << 0.001;
    QTest::newRow("z large") << "z-index='10001'" << true << QRect(0, 0, 0, 0) << 10001.0;
    QTest::newRow("z word") << "z-index='top'" << false << QRect() << 0.0;
}

void TestLayoutElements::commonAttributes()
{
    QFETCH(QString, attributes);
    QFETCH(bool, ok);
    QFETCH(QRect, rect);
    QFETCH(double, z);

    CPixmapData data(nullptr);
    QCOMPARE(Read(data, QStringLiteral("<pix alias='a' %1/>").arg(attributes)), ok);
    if (ok) {
        QCOMPARE(data.GetRect(), rect);
        QCOMPARE(data.GetZValue(), z);
    }
}

// Two pairs of attributes are told apart: vertical-align and text-align set the element's own
// alignment, valign and halign the one towards its parent. An axis that is missing stays at top or
// left.
void TestLayoutElements::alignments_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<int>("own");
    QTest::addColumn<int>("parent");

    const int iTopLeft = int(Qt::AlignTop | Qt::AlignLeft);
    QTest::newRow("none") << "" << iTopLeft << iTopLeft;
    QTest::newRow("middle upper case") << "vertical-align='MIDDLE'" << int(Qt::AlignVCenter | Qt::AlignLeft)
                                       << iTopLeft;
    QTest::newRow("centre and right") << "vertical-align='centre' text-align='Right'"
                                      << int(Qt::AlignVCenter | Qt::AlignRight) << iTopLeft;
    QTest::newRow("bottom and center") << "vertical-align='bottom' text-align='center'"
                                       << int(Qt::AlignBottom | Qt::AlignHCenter) << iTopLeft;
    QTest::newRow("other words") << "vertical-align='top' text-align='justify'" << iTopLeft << iTopLeft;
    QTest::newRow("parent") << "valign='bottom' halign='middle'" << iTopLeft << int(Qt::AlignBottom | Qt::AlignHCenter);
}

void TestLayoutElements::alignments()
{
    QFETCH(QString, attributes);
    QFETCH(int, own);
    QFETCH(int, parent);
    CTextData data(nullptr);
    QVERIFY(Read(data, QStringLiteral("<txt alias='a' %1/>").arg(attributes)));
    QCOMPARE(int(data.GetAlignment()), own);
    QCOMPARE(int(data.GetParentAlignment()), parent);
}

void TestLayoutElements::failedReadKeepsEarlierValues()
{
    CPixmapData data(nullptr);
    // The read stops at y. Alias and x were taken before it, w and showeffect were not reached, so
    // the rectangle is (5, 0, 0, 0) and a failed read leaves a half-filled element.
    QVERIFY(!Read(data, QStringLiteral("<pix alias='a' x='5' y='bad' w='9' showeffect='opacity;0;1'/>")));
    QCOMPARE(data.GetAlias(), QStringLiteral("a"));
    QCOMPARE(data.GetRect(), QRect(5, 0, 0, 0));
    QCOMPARE(data.GetShowEffect(), QString());

    // Wrong tag and missing alias fail too.
    CPixmapData other(nullptr);
    QVERIFY(!Read(other, QStringLiteral("<txt alias='a'/>")));
    // Without an alias the read fails, yet the attributes are taken. The copy cases below depend
    // on this to prepare an element that has values but no alias.
    QVERIFY(!Read(other, QStringLiteral("<pix x='1' normaleffect='colorize;0;#000000;0.85'/>")));
    QCOMPARE(other.GetNormalEffect(), QStringLiteral("colorize;0;#000000;0.85"));
    QVERIFY(!other.IsValid());
}

void TestLayoutElements::aliasParams()
{
    CPixmapData data(nullptr);
    // Of the pieces between the semicolons, =2 has no key, b has no equals sign and the last ones
    // are empty: these are dropped. c= stays as a key with an empty value. The alias x[a][c] then
    // becomes x, .1 and nothing, giving x.1.
    QVERIFY(Read(data, QStringLiteral("<pix alias='x[a][c]' aliasparam='a=1;=2;b;c=;;'/>")));
    const QHash<QString, QString> expected{{"a", "1"}, {"c", ""}};
    QCOMPARE(data.GetAliasParams(), expected);
    QCOMPARE(data.GetAliasReplaced(), QStringLiteral("x.1"));
}

// A filled placeholder brings its own dot: a[x] with x=1 gives a.1, and with an empty value it
// vanishes. Afterwards leading and doubled dots are tidied, but just when there is at least one
// parameter.
void TestLayoutElements::aliasReplaced_data()
{
    QTest::addColumn<QString>("alias");
    QTest::addColumn<QString>("params");
    QTest::addColumn<QString>("resolved");

    QTest::newRow("seat") << "container[plyindex].seat"
                          << "plyindex=player1"
                          << "container.player1.seat";
    QTest::newRow("all empty") << "container.card[plyindex][metype][cardindex]"
                               << "plyindex=;metype=;cardindex="
                               << "container.card";
    QTest::newRow("leading dots") << "[plyindex][metype].reserved.text"
                                  << "plyindex=player3;metype="
                                  << "player3.reserved.text";
    QTest::newRow("chip") << "container.chipitem[index]"
                          << "index=pot1"
                          << "container.chipitem.pot1";
    // With no parameters at all the alias comes back as written, stray dots included. The next row
    // shows that one parameter, even an unused one, is enough to start the tidying.
    QTest::newRow("no params unchanged") << ".x..y"
                                         << ""
                                         << ".x..y";
    QTest::newRow("any param cleans") << ".x..y"
                                      << "unused=1"
                                      << "x.y";
    QTest::newRow("missing param stays") << "container.card[plyindex]"
                                         << "index=1"
                                         << "container.card[plyindex]";
    QTest::newRow("case-sensitive") << "a[Index]"
                                    << "index=1"
                                    << "a[Index]";
    // The pass goes once from left to right: the first two dots become one, the third stays, and
    // the result is not looked at again.
    QTest::newRow("three dots one pass") << "a...b"
                                         << "p=1"
                                         << "a..b";
    QTest::newRow("several in a row") << "[plyindex][metype].card[cardindex]"
                                      << "plyindex=player2;metype=me;cardindex=3"
                                      << "player2.me.card.3";
    QTest::newRow("one twice") << "a[x].b[x]"
                               << "x=1"
                               << "a.1.b.1";
    QTest::newRow("known filled, unknown kept") << "[p][q].x"
                                                << "p=1"
                                                << "1[q].x";
    QTest::newRow("unclosed") << "a[x].b[x"
                              << "x=1"
                              << "a.1.b[x";
    QTest::newRow("close before open") << "a]b[x]"
                                       << "x=1"
                                       << "a]b.1";
    // A removal joins what it stood between: the brackets around it form
    // a placeholder of their own, which stays.
    QTest::newRow("nested") << "a[[x]]"
                            << "x="
                            << "a[]";
    // [x] is replaced inside the outer brackets, dot included. The outer pair now encloses .1y,
    // which is no key, so it stays.
    QTest::newRow("nested filled") << "a[[x]y]"
                                   << "x=1"
                                   << "a[.1y]";
    QTest::newRow("value with brackets") << "a[x]"
                                         << "x=[y]"
                                         << "a.[y]";
}

void TestLayoutElements::aliasReplaced()
{
    QFETCH(QString, alias);
    QFETCH(QString, params);
    QFETCH(QString, resolved);
    QHash<QString, QString> hsh;
    CBaseData::ParseAliasParams(params, hsh);
    QCOMPARE(CBaseData::GetAliasReplaced(alias, hsh), resolved);
}

// The plain rule the quick pass must keep: each parameter's placeholder
// replaced in turn, then the leading dots and the first of each pair of dots
// dropped. Every alias of up to six characters from brackets, dots and
// names, against parameters with and without dots, empty ones and brackets.
void TestLayoutElements::aliasReplacedAsKeyAfterKey()
{
    const auto keyAfterKey = [](QString alias, const QHash<QString, QString>& params) {
        // The order matters when one value holds another's placeholder: with x=[y] and y=1, the
        // alias [x] ends as 1 if x is replaced first and as [y] if y is. Both sides are given the
        // same hash, so they face the same order.
        for (auto it = params.cbegin(); it != params.cend(); ++it) {
            const QString placeholder = QLatin1Char('[') + it.key() + QLatin1Char(']');
            if (it.value().isEmpty())
                alias.remove(placeholder);
            else
                alias.replace(placeholder, QLatin1Char('.') + it.value());
        }
        while (alias.startsWith(QLatin1Char('.')))
            alias.remove(0, 1);
        return alias.replace(QStringLiteral(".."), QStringLiteral("."));
    };
    // None of these sets is empty. Without parameters GetAliasReplaced leaves the dots alone,
    // while the reference tidies them regardless, so an empty set would differ for an alias such
    // as .x..y. The key x] makes the placeholder [x]], ending in two closing brackets.
    const QList<QHash<QString, QString>> paramSets{
        {{"x", "1"}},
        {{"x", ""}, {"y", "b"}},
        {{"x", ".."}, {"y", ""}, {"xy", "2"}},
        {{"x", "a."}, {"y", ".a"}},
        {{"x", "[y]"}, {"y", "1"}},
        {{"x]", "1"}, {"y", "]"}},
    };
    // Six letters and lengths 0 to 6 make 55,987 aliases (1 + 6 + 36 + 216 + 1,296 + 7,776 +
    // 46,656), so with six sets there are 335,922 comparisons.
    const QString letters = QStringLiteral("[]x.ya");
    QStringList aliases{QString()};
    for (int length = 1; length <= 6; ++length) {
        QStringList longer;
        for (const QString& alias : qAsConst(aliases)) {
            // Extends just the aliases of the previous length; growing shorter ones again would
            // add duplicates.
            if (alias.size() != length - 1)
                continue;
            for (const QChar letter : letters)
                longer << alias + letter;
        }
        aliases << longer;
    }
    int differ = 0;
    for (const QHash<QString, QString>& params : paramSets) {
        for (const QString& alias : qAsConst(aliases)) {
            const QString expected = keyAfterKey(alias, params);
            const QString resolved = CBaseData::GetAliasReplaced(alias, params);
            // Each difference is counted but only the first five are printed: ++differ runs
            // whenever the texts differ, before its value is compared with 5.
            if (resolved != expected && ++differ <= 5)
                qWarning() << alias << params << "gave" << resolved << "not" << expected;
        }
    }
    QCOMPARE(differ, 0);
}

// A key with a value of its own keeps it, a key with an empty value takes the one offered, and a
// new key is added even when its value is empty.
void TestLayoutElements::setAliasParamsFillsOnlyEmpty()
{
    CTextData data(nullptr);
    QVERIFY(Read(data, QStringLiteral("<txt alias='t' aliasparam='own=mine;empty='/>")));
    data.SetAliasParams({{"own", "theirs"}, {"empty", "filled"}, {"new", ""}});
    const QHash<QString, QString> expected{{"own", "mine"}, {"empty", "filled"}, {"new", ""}};
    QCOMPARE(data.GetAliasParams(), expected);
    data.SetAliasParams({{"new", ""}});
    QCOMPARE(data.GetAliasParams(), expected);
}

void TestLayoutElements::createCopyOfFillsUnset()
{
    CPixmapData tmpl(nullptr);
    tmpl.SetDirectory(QStringLiteral("/themes/a/"));
    QVERIFY(Read(tmpl, QStringLiteral("<pix alias='tmpl' aliasparam='p=1' x='1' y='2' w='3' h='4' z-index='5' "
                                      "valign='bottom' hideeffect='fade' src='t.png' mask='m.png'/>")));
    CPixmapData copy(nullptr);
    QVERIFY(!copy.CreateCopyOf(static_cast<const CPixmapData*>(nullptr)));
    // Fails because the alias is missing, but x and src are taken and count as the copy's own
    // values.
    QVERIFY(!Read(copy, QStringLiteral("<pix x='10' src='own.png'/>")));
    QVERIFY(copy.CreateCopyOf(&tmpl));
    QCOMPARE(copy.GetAlias(), QStringLiteral("tmpl"));
    QCOMPARE(copy.GetRect(), QRect(10, 2, 3, 4));
    QCOMPARE(copy.GetZValue(), 5.0);
    QCOMPARE(int(copy.GetParentAlignment()), int(Qt::AlignBottom | Qt::AlignLeft));
    QCOMPARE(copy.GetHideEffect(), QStringLiteral("fade"));
    // The copy was given no directory. Its own file name is joined to the template's directory, so
    // the directory is taken over as well.
    QCOMPARE(copy.GetPixmapPath(), QStringLiteral("/themes/a/own.png"));
    QCOMPARE(copy.GetPixmapMaskPath(), QStringLiteral("/themes/a/m.png"));
    QCOMPARE(copy.GetAliasReplaced(), QStringLiteral("tmpl"));
    QCOMPARE(copy.GetAliasParams().value("p"), QStringLiteral("1"));
}

void TestLayoutElements::equality()
{
    // The parents share an alias and differ in x. Elements below them still compare equal, so the
    // parent's position takes no part in the comparison.
    CContainerData parentA(nullptr);
    CContainerData parentB(nullptr);
    QVERIFY(Read(parentA, QStringLiteral("<container alias='same'/>")));
    QVERIFY(Read(parentB, QStringLiteral("<container alias='same' x='4'/>")));

    CTextData a(&parentA);
    QVERIFY(Read(a, QStringLiteral("<txt alias='t' x='1' color='112233' font-size='12pt'/>")));
    CTextData b(&parentB, a);
    QVERIFY(a == b);
    QVERIFY(static_cast<const CBaseData&>(a) == static_cast<const CBaseData&>(b));
    // Reads b again. x is not named and stays 1, so the part held by CBaseData is still equal;
    // 12px against 12pt makes the text elements differ.
    QVERIFY(Read(b, QStringLiteral("<txt alias='t' font-size='12px'/>")));
    QVERIFY(!(a == b));
    QVERIFY(static_cast<const CBaseData&>(a) == static_cast<const CBaseData&>(b));

    CTextData orphan(nullptr, a);
    QVERIFY(!(static_cast<const CBaseData&>(a) == static_cast<const CBaseData&>(orphan)));

    CTextData nanA(nullptr);
    // The word nan is accepted as a number. NaN is not equal to itself, so an element with it
    // differs even from its own copy.
    QVERIFY(Read(nanA, QStringLiteral("<txt alias='n' z-index='nan'/>")));
    CTextData nanB(nullptr, nanA);
    QVERIFY(!(nanA == nanB));
}

void TestLayoutElements::textAttributes_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<int>("weight");

    // A font holds its size either in pixels or in points and gives -1 for the other. The defaults
    // depend on the platform, so they are asked for and not written down.
    const int iPx = QFont().pixelSize();
    const int iPt = QFont().pointSize();
    const QColor black(Qt::black);
    QTest::newRow("hex without #") << "color='FFFFFF'" << true << QColor(Qt::white) << iPx << iPt << 50;
    QTest::newRow("hex with #") << "color='#FFFFFF'" << true << QColor(Qt::white) << iPx << iPt << 50;
    // Eight digits are read as alpha, red, green, blue. The alpha 80 is dropped, which leaves
    // plain opaque red.
    QTest::newRow("alpha dropped") << "color='#80ff0000'" << true << QColor(Qt::red) << iPx << iPt << 50;
    QTest::newRow("colour name fails") << "color='red'" << false << black << iPx << iPt << 50;
    QTest::newRow("px") << "font-size='26px'" << true << black << 26 << -1 << 50;
    QTest::newRow("pt") << "font-size='12pt'" << true << black << -1 << 12 << 50;
    QTest::newRow("em counts as pixels") << "font-size='2em'" << true << black << 2 << -1 << 50;
    QTest::newRow("blanks and capitals") << "font-size=' 18PX '" << true << black << 18 << -1 << 50;
    QTest::newRow("word size fails") << "font-size='large'" << false << black << iPx << iPt << 50;
    QTest::newRow("bold lower-cased") << "font-weight='Bold'" << true << black << iPx << iPt << 75;
    // Unlike a size, a weight is not trimmed. The word with a blank is unknown and leaves the
    // normal weight 50, without refusing the element.
    QTest::newRow("bold with blank") << "font-weight='bold '" << true << black << iPx << iPt << 50;
    QTest::newRow("lighter") << "font-weight='lighter'" << true << black << iPx << iPt << 25;
    QTest::newRow("demibold") << "font-weight='demibold'" << true << black << iPx << iPt << 63;
    QTest::newRow("bolder") << "font-weight='bolder'" << true << black << iPx << iPt << 87;
    QTest::newRow("letter spacing word fails") << "letter-spacing='wide'" << false << black << iPx << iPt << 50;
}

void TestLayoutElements::textAttributes()
{
    QFETCH(QString, attributes);
    QFETCH(bool, ok);
    QFETCH(QColor, color);
    QFETCH(int, pixelSize);
    QFETCH(int, pointSize);
    QFETCH(int, weight);

    CTextData data(nullptr);
    QCOMPARE(Read(data, QStringLiteral("<txt alias='t' %1/>").arg(attributes)), ok);
    if (!ok)
        return;
    QCOMPARE(data.GetColor(), color);
    QCOMPARE(data.GetFont().pixelSize(), pixelSize);
    QCOMPARE(data.GetFont().pointSize(), pointSize);
    QCOMPARE(data.GetFont().weight(), weight);
}

void TestLayoutElements::textDefaults()
{
    CTextData data(nullptr);
    // An outline colour that cannot be read does not refuse the element; it stays invalid. A bad
    // color attribute would refuse it.
    QVERIFY(Read(data, QStringLiteral("<txt alias='t' outline-color='nocolour'/>")));
    QCOMPARE(data.GetColor(), QColor(Qt::black));
    QVERIFY(!data.GetOutlineColor().isValid());
    QCOMPARE(data.GetElideMode(), Qt::ElideRight);
    QCOMPARE(data.GetFont(), QFont());

    CTextData full(nullptr);
    // The style and decoration attributes may hold several words. letter-spacing is a factor: 1.10
    // becomes 110 percent, where 100 leaves the font's spacing as it is.
    QVERIFY(Read(full, QStringLiteral("<txt alias='t' outline-color='00ff00' font-family='DejaVu Sans' "
                                      "font-style='Oblique Italic' text-decoration='underline overline' "
                                      "letter-spacing='1.10' elidemode='none' kerning='No'/>")));
    QCOMPARE(full.GetOutlineColor(), QColor(Qt::green));
    const QFont font = full.GetFont();
    QCOMPARE(font.family(), QStringLiteral("DejaVu Sans"));
    QVERIFY(font.italic());
    QVERIFY(font.underline());
    QVERIFY(font.overline());
    QVERIFY(!font.kerning());
    QCOMPARE(font.letterSpacingType(), QFont::PercentageSpacing);
    QCOMPARE(font.letterSpacing(), 110.0);
    QCOMPARE(full.GetElideMode(), Qt::ElideNone);

    QVERIFY(Read(full, QStringLiteral("<txt alias='t' text-decoration='none' elidemode='Middle' kerning='on'/>")));
    QVERIFY(!full.GetFont().underline());
    QVERIFY(!full.GetFont().overline());
    QVERIFY(full.GetFont().kerning());
    QCOMPARE(full.GetElideMode(), Qt::ElideMiddle);
}

void TestLayoutElements::textReadAgain()
{
    CTextData data(nullptr);
    QVERIFY(Read(data, QStringLiteral("<txt alias='t' font-size='20px' color='ff0000'/>")));
    // Changing from pixels to points drops the pixel size, since a font keeps one of the two. The
    // colour is not named here and stays red.
    QVERIFY(Read(data, QStringLiteral("<txt alias='t' font-size='9pt'/>")));
    QCOMPARE(data.GetFont().pixelSize(), -1);
    QCOMPARE(data.GetFont().pointSize(), 9);
    QCOMPARE(data.GetColor(), QColor(Qt::red));
}

void TestLayoutElements::textCopy()
{
    CTextData tmpl(nullptr);
    QVERIFY(Read(tmpl, QStringLiteral("<txt alias='tmpl' color='0000ff' font-size='14px' font-weight='bold' "
                                      "elidemode='left'/>")));
    CTextData copy(nullptr);
    // normal is the weight a font has anyway, yet it must win over the template's bold. An element
    // therefore has to know that a value was set and cannot go by comparing it with the default.
    QVERIFY(!Read(copy, QStringLiteral("<txt font-size='8pt' font-weight='normal'/>")));
    QVERIFY(copy.CreateCopyOf(&tmpl));
    QCOMPARE(copy.GetColor(), QColor(Qt::blue));
    QCOMPARE(copy.GetFont().pointSize(), 8);
    QCOMPARE(copy.GetFont().pixelSize(), -1);
    QCOMPARE(copy.GetFont().weight(), 50);
    QCOMPARE(copy.GetElideMode(), Qt::ElideLeft);
    QVERIFY(!copy.CreateCopyOf(static_cast<const CTextData*>(nullptr)));
}

void TestLayoutElements::pixmapPaths_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("mask");
    QTest::newRow("none") << ""
                          << ""
                          << "";
    // The directory and the name are joined as text, so ./ stays in the path and the directory has
    // to end in a slash.
    QTest::newRow("relative") << "src='./pics/background/table.svg'"
                              << "/t/theme1/Qt/./pics/background/table.svg"
                              << "";
    QTest::newRow("resource") << "src=':/res/black.png' mask=':/res/m.png'"
                              << ":/res/black.png"
                              << ":/res/m.png";
    // An empty src is not the same as a missing one: it gives the directory itself, a missing one
    // gives an empty path.
    QTest::newRow("empty src") << "src=''"
                               << "/t/theme1/Qt/"
                               << "";
    QTest::newRow("mask") << "mask='m.png'"
                          << ""
                          << "/t/theme1/Qt/m.png";
}

void TestLayoutElements::pixmapPaths()
{
    QFETCH(QString, attributes);
    QFETCH(QString, path);
    QFETCH(QString, mask);
    CPixmapData data(nullptr);
    data.SetDirectory(QStringLiteral("/t/theme1/Qt/"));
    QVERIFY(Read(data, QStringLiteral("<pix alias='p' %1/>").arg(attributes)));
    QCOMPARE(data.GetPixmapPath(), path);
    QCOMPARE(data.GetPixmapMaskPath(), mask);
}

void TestLayoutElements::pixmapValidity()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString strDir = dir.path() + QLatin1Char('/');
    // One byte that is no picture is enough, because IsValid is expected to accept a file that
    // exists without decoding it.
    QVERIFY(WriteFile(strDir + "a.png", "x"));

    CPixmapData present(nullptr);
    present.SetDirectory(strDir);
    QVERIFY(Read(present, QStringLiteral("<pix alias='p' src='a.png'/>")));
    QVERIFY(present.IsValid());

    CPixmapData missing(nullptr);
    missing.SetDirectory(strDir);
    QVERIFY(Read(missing, QStringLiteral("<pix alias='p' src='b.png'/>")));
    QVERIFY(!missing.IsValid());

    CPixmapData empty(nullptr);
    // With an empty src the element counts as valid even though the directory does not exist.
    empty.SetDirectory(strDir + "nowhere/");
    QVERIFY(Read(empty, QStringLiteral("<pix alias='p' src=''/>")));
    QVERIFY(empty.IsValid());
}

void TestLayoutElements::widgetStyleSheet()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString strDir = dir.path() + QLatin1Char('/');
    QVERIFY(QDir().mkpath(strDir + "css"));
    QVERIFY(WriteFile(strDir + "css/table.css", "/* note */\nQLabel { color: red; }\n"));
    // The closing brace is missing. Reading the element succeeds all the same, and the style sheet
    // stays empty.
    QVERIFY(WriteFile(strDir + "css/broken.css", "QLabel { color: red;\n"));

    CWidgetData none(nullptr);
    QVERIFY(Read(none, QStringLiteral("<widget alias='w'/>")));
    QCOMPARE(none.GetStyleSheet(), QString());

    CWidgetData file(nullptr);
    file.SetDirectory(strDir);
    QVERIFY(Read(file, QStringLiteral("<widget alias='w' stylesheet='./css/table.css'/>")));
    QString strExpected;
    // The expected text comes from the same loader and path. The two checks after the comparison
    // look at the text itself: the rule is there and the CSS comment is gone.
    QVERIFY(Globals::GetCssContents(strDir + "./css/table.css", strExpected));
    QCOMPARE(file.GetStyleSheet(), strExpected);
    QVERIFY(file.GetStyleSheet().contains("QLabel"));
    QVERIFY(!file.GetStyleSheet().contains("note"));

    CWidgetData broken(nullptr);
    broken.SetDirectory(strDir);
    QVERIFY(Read(broken, QStringLiteral("<widget alias='w' stylesheet='css/broken.css'/>")));
    QCOMPARE(broken.GetStyleSheet(), QString());

    CWidgetData text(nullptr);
    text.SetDirectory(strDir);
    QVERIFY(Read(text, QStringLiteral("<widget alias='w' stylesheet='QLabel{color:blue}'/>")));
    QCOMPARE(text.GetStyleSheet(), QStringLiteral("QLabel{color:blue}"));
}

// yes, on and 1 count as true whatever their case. The values 2 and false give false and do not
// refuse the element.
void TestLayoutElements::widgetScaleContent_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<bool>("scale");
    QTest::newRow("none") << "" << false;
    QTest::newRow("Yes") << "scalecontent='Yes'" << true;
    QTest::newRow("ON") << "scalecontent='ON'" << true;
    QTest::newRow("1") << "scalecontent='1'" << true;
    QTest::newRow("2") << "scalecontent='2'" << false;
    QTest::newRow("false") << "scalecontent='false'" << false;
}

void TestLayoutElements::widgetScaleContent()
{
    QFETCH(QString, attributes);
    QFETCH(bool, scale);
    CWidgetData data(nullptr);
    QVERIFY(Read(data, QStringLiteral("<widget alias='w' %1/>").arg(attributes)));
    QCOMPARE(data.ShouldScaleContent(), scale);
}

QTEST_MAIN(TestLayoutElements)
#include "tst_layoutelements.moc"
