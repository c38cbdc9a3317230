/*
 * Checks the style store CCssStyle with Qt Test: sheets are appended as text, then the kept text,
 * the parsed selector keys and the answers of the query methods are compared with exact strings. A
 * slot with a partner ending in _data runs once for each row of that table, reading its columns by
 * name through QFETCH; the other slots carry their own small sheets. Every test builds its own
 * style objects, so nothing passes from one slot or row to the next. Where the order of a result
 * may vary, the parts are sorted before they are compared.
 */
#include "CCssStyle.h"

#include <QTest>

namespace {
// Key under which rules without a class are stored. Tests pass it straight to the queries, so the
// text must match the key the style uses.
const QString NoClass = QStringLiteral("_NO_CLASS_");
// The same for rules without an id. A listrow rule without id is looked up by this key as well.
const QString NoId = QStringLiteral("_NO_ID_SELECTOR_");

// Blocks of generated CSS come in no fixed order: compare them as a set.
QStringList Blocks(const QString& strCss)
{
    // The closing brace stays with its block: "A{x}B{y}" gives "A{x}" and "B{y}".
    QStringList lst;
    int iStart = 0;
    for (int i = 0; i < strCss.size(); ++i) {
        if (strCss.at(i) == QLatin1Char('}')) {
            lst << strCss.mid(iStart, i + 1 - iStart);
            iStart = i + 1;
        }
    }
    // Text after the last brace becomes an entry of its own, so stray output makes a comparison
    // fail instead of vanishing.
    if (iStart < strCss.size())
        lst << strCss.mid(iStart);
    // Only whole blocks are sorted. Declarations inside a block keep their order, and a block
    // written twice stays twice in the list.
    lst.sort();
    return lst;
}

// Declarations of one block, in no fixed order.
QStringList Declarations(const QString& strCss)
{
    // Skipping empty parts drops the piece after the final semicolon: "color:red;" gives one
    // entry.
    QStringList lst = strCss.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    lst.sort();
    return lst;
}

// Sheet for workedExample. Two rules share the id LB_Title and two share the class big, so one
// query has to return several blocks; the listrow rule feeds GetFont and GetForeground.
const char* const WorkedExample = "QLabel#LB_Title { color: #ffffff; font-size: 14px }\n"
                                  "QLabel:hover#LB_Title { color: #ffcc00 }\n"
                                  "QPushButton.big { min-height: 30px }\n"
                                  "QPushButton.big:pressed { border: none }\n"
                                  "listrow#Games { color: #c0c0c0; font-weight: bold; font-size: 11px }\n";
} // namespace

// Qt Test finds the slots through the meta-object and runs them in the order declared here. A new
// test must be listed under private slots, and its table must bear the same name plus _data, or
// the rows are not found.
class TestCssStyle : public QObject
{
    Q_OBJECT

private slots:
    void appendKeepsSheetText();
    void rejectedTextEmptiesStyle_data();
    void rejectedTextEmptiesStyle();
    void selectorDecomposition_data();
    void selectorDecomposition();
    void selectorListPieces();
    void rulesMergeAcrossBlocksAndAppends();
    void parseProperties_data();
    void parseProperties();
    void listRowFormatReplacedWhole();

    void workedExample();
    void queriesNeverFallBack();
    void propertiesByIdentifier();
    void propertiesByClassFollowsSheetOrder();
    void htmlCss();
    void extractPath_data();
    void extractPath();
    void urlPaths();
    void textFormat_data();
    void textFormat();
    void textFormatOfEntry();
    void listDimensions_data();
    void listDimensions();
    void sectionMinDimensions_data();
    void sectionMinDimensions();
};

void TestCssStyle::appendKeepsSheetText()
{
    CCssStyle style;
    // The other tests append to a freshly built style without calling Init.
    QVERIFY(style.Init());
    QCOMPARE(style.GetStyleSheet(), QString());
    QVERIFY(style.Append(QString()));
    // Even an empty text adds the separator of two newlines.
    QCOMPARE(style.GetStyleSheet(), QStringLiteral("\n\n"));
    QVERIFY(style.Append(QStringLiteral("just words")));
    QCOMPARE(style.GetStyleSheet(), QStringLiteral("\n\n\n\njust words"));
    // Text without braces is accepted and kept but yields no rule, so the query for classless
    // rules finds nothing.
    QCOMPARE(style.GetPropertiesByClass({NoClass}), QString());
    QVERIFY(style.Append(QStringLiteral("QLabel{color:red}")));
    QCOMPARE(style.GetStyleSheet(), QStringLiteral("\n\n\n\njust words\n\nQLabel{color:red}"));
    // The words kept earlier do not run into the next selector: the rule is found under plain
    // QLabel.
    QCOMPARE(style.GetProperty("QLabel", "", "", "color"), QStringLiteral("red"));
}

// Each row is a text that Append must refuse as a whole.
void TestCssStyle::rejectedTextEmptiesStyle_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("close before open") << "} QLabel{color:red}";
    QTest::newRow("ends inside block") << "QLabel{color:red";
    QTest::newRow("nested block") << "QWidget{ QLabel{color:red} border:none }";
    // A piece with no characters is refused, while a piece holding just a blank is accepted, as
    // selectorListPieces shows.
    QTest::newRow("empty piece") << "QLabel,,QPushButton{color:red}";
    QTest::newRow("leading comma") << ",QLabel{color:red}";
    QTest::newRow("trailing comma") << "QLabel,{color:red}";
    // The good rule comes first to prove that a refusal also drops what was already read from the
    // same text.
    QTest::newRow("empty piece after good rule") << "QFrame{color:blue}\nA,,B{color:red}";
}

void TestCssStyle::rejectedTextEmptiesStyle()
{
    QFETCH(QString, text);
    CCssStyle style;
    // Fills both the property rules and the list row formats, so that each has something to lose.
    QVERIFY(style.Append(QStringLiteral("QFrame{border:none}listrow#Games{color:red}")));
    QVERIFY(!style.Append(text));
    // After a refusal the kept text is an empty CSS comment, not an empty string.
    QCOMPARE(style.GetStyleSheet(), QStringLiteral("/**/"));
    QCOMPARE(style.GetProperty("QFrame", "", "", "border"), QString());
    // Would be blue in the last row if the good rule before the faulty one had survived.
    QCOMPARE(style.GetProperty("QFrame", "", "", "color"), QString());
    QCOMPARE(style.GetProperty("QLabel", "", "", "color"), QString());
    QCOMPARE(style.GetPropertiesByClass({NoClass}), QString());
    QCOMPARE(style.GetForeground("Games"), QBrush());
}

// The rows expect the id to run from the # to the end, the state from its single colon up to the
// id, and the class from a dot that stands before the state. What is left is the type.
void TestCssStyle::selectorDecomposition_data()
{
    QTest::addColumn<QString>("selector");
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("state");

    QTest::newRow("type") << "QPushButton" << NoClass << NoId << "QPushButton"
                          << "";
    QTest::newRow("state") << "QPushButton:hover" << NoClass << NoId << "QPushButton"
                           << ":hover";
    QTest::newRow("all four") << "QLabel.title:hover#LB_Name"
                              << "title"
                              << "LB_Name"
                              << "QLabel"
                              << ":hover";
    // The id takes all that follows the #, so ":hover" becomes part of it and the state is empty.
    QTest::newRow("id before state") << "QLabel#LB_Name:hover" << NoClass << "LB_Name:hover"
                                     << "QLabel"
                                     << "";
    // A dot behind the state does not start a class; it stays in the state text.
    QTest::newRow("class after state") << "QLabel:hover.title" << NoClass << NoId << "QLabel"
                                       << ":hover.title";
    // The double colon of a sub-control belongs to the type; the state begins at the single colon
    // after it.
    QTest::newRow("sub-control") << "QComboBox::drop-down:hover" << NoClass << NoId << "QComboBox::drop-down"
                                 << ":hover";
    QTest::newRow("two states") << "QCheckBox:checked:hover" << NoClass << NoId << "QCheckBox"
                                << ":checked:hover";
    QTest::newRow("listrow") << "listrow#LobbyList" << NoClass << "LobbyList"
                             << "listrow"
                             << "";
    QTest::newRow("attribute") << "CListRowSize[ListId~=\"Games\"]" << NoClass << NoId
                               << "CListRowSize[ListId~=\"Games\"]"
                               << "";
    // Quotes and brackets do not shield the dot: the selector is cut inside the attribute value,
    // which leaves b"] as the class.
    QTest::newRow("dotted attribute") << "CListRowSize[ListId~=\"a.b\"]"
                                      << "b\"]" << NoId << "CListRowSize[ListId~=\"a"
                                      << "";
    // Dots and colons after the # are plain id characters.
    QTest::newRow("id with dots and colons") << "QLabel#a.b:c" << NoClass << "a.b:c"
                                             << "QLabel"
                                             << "";
    QTest::newRow("blanks trimmed") << "  QLabel . big :hover # LB_A "
                                    << "big"
                                    << "LB_A"
                                    << "QLabel"
                                    << ":hover";
    // With nothing behind it the # does not start an id.
    QTest::newRow("hash at end stays in type") << "QLabel#" << NoClass << NoId << "QLabel#"
                                               << "";
}

void TestCssStyle::selectorDecomposition()
{
    QFETCH(QString, selector);
    QFETCH(QString, cls);
    QFETCH(QString, id);
    QFETCH(QString, type);
    QFETCH(QString, state);

    CCssStyle style;
    QVERIFY(style.Append(selector + QStringLiteral(" { color: red }")));
    // Asks with empty strings in place of the placeholder keys, the way callers name a missing id
    // or class.
    QCOMPARE(style.GetProperty(type, state, id == NoId ? QString() : id, "color", cls == NoClass ? QString() : cls),
             QStringLiteral("red"));
    // The full keys are also accepted as written.
    QCOMPARE(style.GetProperty(type, state, id, "color", cls), QStringLiteral("red"));
    // The written selector leaves out the class and puts the state before the id: the "all four"
    // row gives QLabel:hover#LB_Name{color:red;}.
    QCOMPARE(style.GetPropertiesByClass({cls}),
             type + state + (id == NoId ? QString() : QStringLiteral("#") + id) + QStringLiteral("{color:red;}"));
}

void TestCssStyle::selectorListPieces()
{
    // Pieces whose type is empty are skipped; a blank piece is one of them.
    CCssStyle style;
    // Of the five pieces only A and B have a type; the blank, ".title" and "#LB_Name" store
    // nothing, yet the text is accepted.
    QVERIFY(style.Append(QStringLiteral("A, ,B,.title,#LB_Name{color:red}")));
    QCOMPARE(style.GetProperty("A", "", "", "color"), QStringLiteral("red"));
    QCOMPARE(style.GetProperty("B", "", "", "color"), QStringLiteral("red"));
    // Asking for title as well proves that the piece without a type left no rule under that class.
    QCOMPARE(style.GetPropertiesByClass({"title", NoClass}), QStringLiteral("A{color:red;}B{color:red;}"));
    QCOMPARE(style.GetPropertiesByIdentifier("LB_Name", "", true, true), QString());

    // Pieces before an empty one were stored, but Append empties the style.
    CCssStyle direct;
    // ProcessStyle is called directly because Append would wipe the partial result that is checked
    // here.
    QVERIFY(!direct.ProcessStyle(QStringLiteral("A,,B{color:red}")));
    QCOMPARE(direct.GetProperty("A", "", "", "color"), QStringLiteral("red"));
    // Reading stops at the empty piece, so B behind it is not stored.
    QCOMPARE(direct.GetProperty("B", "", "", "color"), QString());
}

// Rules with the same key merge property by property: a later value replaces the earlier one, and
// properties not named again stay.
void TestCssStyle::rulesMergeAcrossBlocksAndAppends()
{
    CCssStyle style;
    QVERIFY(style.Append(QStringLiteral("QPushButton { color: red; border: none }\nQPushButton { color: blue }")));
    QCOMPARE(style.GetProperty("QPushButton", "", "", "color"), QStringLiteral("blue"));
    // The second block names only color, so border survives from the first.
    QCOMPARE(style.GetProperty("QPushButton", "", "", "border"), QStringLiteral("none"));
    QVERIFY(style.Append(QStringLiteral("QPushButton { border: 1px solid red; margin: 2px }")));
    QCOMPARE(style.GetProperty("QPushButton", "", "", "color"), QStringLiteral("blue"));
    QCOMPARE(style.GetProperty("QPushButton", "", "", "border"), QStringLiteral("1px solid red"));
    // The property name is matched in any letter case.
    QCOMPARE(style.GetProperty("QPushButton", "", "", "MARGIN"), QStringLiteral("2px"));
}

void TestCssStyle::parseProperties_data()
{
    QTest::addColumn<QString>("block");
    // The list has to be written in sorted order, since the test sorts what it gets.
    QTest::addColumn<QStringList>("expected"); // name=value, sorted

    QTest::newRow("later wins") << "color: red; color: blue" << QStringList{"color=blue"};
    QTest::newRow("name lower-cased, value kept") << "COLOR: Red" << QStringList{"color=Red"};
    // A word without a colon serves as both name and value.
    QTest::newRow("bare word") << "bold" << QStringList{"bold=bold"};
    QTest::newRow("empty value dropped") << "color:;border:none" << QStringList{"border=none"};
    QTest::newRow("empty name dropped") << ": red" << QStringList{};
    // Only the first colon separates name and value, which keeps resource paths whole.
    QTest::newRow("value keeps later colons") << "image: url(:/res/a.png)" << QStringList{"image=url(:/res/a.png)"};
    // Quotes do not protect a semicolon. The text falls into two pieces, and the second, having no
    // colon, becomes its own name and value.
    QTest::newRow("semicolon ends value") << "font-family: \"a;b\"" << QStringList{"b\"=b\"", "font-family=\"a"};
    QTest::newRow("empty pieces") << ";;  ;color:red;;" << QStringList{"color=red"};
}

void TestCssStyle::parseProperties()
{
    QFETCH(QString, block);
    QFETCH(QStringList, expected);
    const QHash<QString, QString> hsh = CCssStyle::ParseProperties(block);
    QStringList lst;
    // A QHash has no fixed order, so the pairs are gathered as text and sorted below.
    for (auto it = hsh.cbegin(); it != hsh.cend(); ++it)
        lst << it.key() + QLatin1Char('=') + it.value();
    lst.sort();
    QCOMPARE(lst, expected);
}

// GetForeground and GetFont read one format per list id, and each later listrow rule for that id
// replaces it whatever its state or class. The property rules are kept apart from this and stay
// separate by state.
void TestCssStyle::listRowFormatReplacedWhole()
{
    CCssStyle style;
    QVERIFY(
        style.Append(QStringLiteral("listrow#Games { color: white }\nlistrow:selected#Games { font-weight: bold }")));
    // The :selected rule came last and sets only a weight, so the white of the first rule is gone
    // from the format.
    QCOMPARE(style.GetForeground("Games"), QBrush());
    QCOMPARE(style.GetFont("Games").weight(), int(QFont::Bold));
    // The same two rules remain side by side when asked for by their full keys.
    QCOMPARE(style.GetProperty("listrow", "", "Games", "color"), QStringLiteral("white"));
    QCOMPARE(style.GetProperty("listrow", ":selected", "Games", "font-weight"), QStringLiteral("bold"));

    // A class plays no part either: the format of the id is replaced whole.
    QVERIFY(style.Append(QStringLiteral("listrow.odd#Games { color: red }")));
    QCOMPARE(style.GetForeground("Games"), QBrush(Qt::red));
    // The new rule has no font-weight, so the bold of the earlier format has gone back to the
    // default.
    QCOMPARE(style.GetFont("Games").weight(), QFont().weight());

    // Any letter case of the type; a row without id is found under its key only.
    QVERIFY(style.Append(QStringLiteral("ListRow { color: #00ff00 }")));
    QCOMPARE(style.GetForeground(NoId), QBrush(QColor("#00ff00")));
    QCOMPARE(style.GetForeground(QString()), QBrush());
    QCOMPARE(style.GetFont(QStringLiteral("Unknown")), QFont());
}

void TestCssStyle::workedExample()
{
    CCssStyle style;
    QVERIFY(style.Append(QString::fromLatin1(WorkedExample)));

    QCOMPARE(style.GetProperty("QLabel", "", "LB_Title", "Color"), QStringLiteral("#ffffff"));
    // The hover rule has no font-size of its own, and none is taken from the rule without state.
    QCOMPARE(style.GetProperty("QLabel", ":hover", "LB_Title", "font-size"), QString());
    // Strips the selector and the brace to leave bare declarations, whose order is not fixed.
    QCOMPARE(Declarations(style.GetProperties("QLabel", "", "LB_Title", true).remove("QLabel{").remove("}")),
             (QStringList{"color:#ffffff", "font-size:14px"}));
    // The selector written here omits the id that was asked for.
    QVERIFY(style.GetProperties("QLabel", "", "LB_Title", true).startsWith("QLabel{"));
    QCOMPARE(Blocks(style.GetPropertiesByIdentifier("LB_Title", "", true, true)),
             Blocks("QLabel#LB_Title{color:#ffffff;font-size:14px;}QLabel:hover#LB_Title{color:#ffcc00;}"));
    // With both flags off, the declarations of both rules run together without selectors or
    // braces, so color appears twice.
    QCOMPARE(Declarations(style.GetPropertiesByIdentifier("LB_Title", "", false, false)),
             (QStringList{"color:#ffcc00", "color:#ffffff", "font-size:14px"}));
    QCOMPARE(Blocks(style.GetPropertiesByClass({"big"})),
             Blocks("QPushButton{min-height:30px;}QPushButton:pressed{border:none;}"));
    // For HTML the type is written as a class name with a leading dot, and the id is left out.
    QCOMPARE(Blocks(style.GetHtmlCss("LB_Title")),
             Blocks(".QLabel{color:#ffffff;font-size:14px;}.QLabel:hover{color:#ffcc00;}"));

    const QTextCharFormat format = style.GetTextFormat("QLabel", "", "LB_Title", "");
    QCOMPARE(format.foreground(), QBrush(Qt::white));
    QCOMPARE(format.font().pixelSize(), 14);
    // The sheet names no family, so the default one is expected.
    QCOMPARE(format.font().family(), QFont().family());

    // Starts from the default font, because the format is expected to change only the weight and
    // the size.
    QFont expectedFont;
    expectedFont.setWeight(QFont::Bold);
    expectedFont.setPixelSize(11);
    QCOMPARE(style.GetFont("Games"), expectedFont);
    QCOMPARE(style.GetForeground("Games"), QBrush(QColor("#c0c0c0")));
}

// Lookups need the exact combination of type, state, id and class; a more general rule does not
// fill in for a missing one.
void TestCssStyle::queriesNeverFallBack()
{
    CCssStyle style;
    QVERIFY(style.Append(QStringLiteral("QPushButton { color: RED }\nQPushButton.big { color: blue }\n"
                                        "QPushButton#PB_Ok { color: green }")));
    // The property name is matched without regard to case, but the value comes back as written.
    QCOMPARE(style.GetProperty("QPushButton", "", "", "COLOR", ""), QStringLiteral("RED"));
    QCOMPARE(style.GetProperty("QPushButton", "", "", "color", "big"), QStringLiteral("blue"));
    QCOMPARE(style.GetProperty("QPushButton", "", "PB_Ok", "color", ""), QStringLiteral("green"));
    // Missing state, id, class or letter case of a key: nothing.
    QCOMPARE(style.GetProperty("QPushButton", ":hover", "", "color", ""), QString());
    QCOMPARE(style.GetProperty("QPushButton", "", "PB_Other", "color", ""), QString());
    QCOMPARE(style.GetProperty("QPushButton", "", "", "color", "small"), QString());
    QCOMPARE(style.GetProperty("qpushbutton", "", "", "color", ""), QString());
    // The PB_Ok rule was stored without a class, so naming big as well finds nothing.
    QCOMPARE(style.GetProperty("QPushButton", "", "PB_Ok", "color", "big"), QString());

    QCOMPARE(style.GetProperties("", "", "", true, ""), QString());
    // A known type with an unknown state still gives an empty block when the selector is wanted,
    // whereas the unknown type QLabel below gives an empty string.
    QCOMPARE(style.GetProperties("QPushButton", ":hover", "", true, ""), QStringLiteral("QPushButton:hover{}"));
    QCOMPARE(style.GetProperties("QPushButton", ":hover", "", false, ""), QString());
    QCOMPARE(style.GetProperties("QPushButton", "", "", false, "big"), QStringLiteral("color:blue;"));
    QCOMPARE(style.GetProperties("QLabel", "", "", true, ""), QString());

    QCOMPARE(style.GetTextFormat("QPushButton", ":hover", "", ""), QTextCharFormat());
    // With no properties found the format stays entirely empty. That differs from the rows of
    // textFormat, where a family is set even if the property is ignored.
    QVERIFY(!style.GetTextFormat("QPushButton", ":hover", "", "").hasProperty(QTextFormat::FontFamily));
}

void TestCssStyle::propertiesByIdentifier()
{
    CCssStyle style;
    QVERIFY(style.Append(QStringLiteral("QLabel { color: red }\nQLabel.big#LB_A { margin: 1px }")));
    // An empty id stands for rules without id and writes no "#".
    QCOMPARE(style.GetPropertiesByIdentifier("", "", true, true), QStringLiteral("QLabel{color:red;}"));
    // The third argument decides whether type and state are written; with it off the braces
    // remain.
    QCOMPARE(style.GetPropertiesByIdentifier("", "", false, true), QStringLiteral("{color:red;}"));
    // The id is still written when the type is left out.
    QCOMPARE(style.GetPropertiesByIdentifier("LB_A", "big", false, true), QStringLiteral("#LB_A{margin:1px;}"));
    // The rule belongs to class big, so a query without a class does not see it.
    QCOMPARE(style.GetPropertiesByIdentifier("LB_A", "", true, true), QString());
    QCOMPARE(style.GetPropertiesByIdentifier("LB_B", "big", true, true), QString());
}

void TestCssStyle::propertiesByClassFollowsSheetOrder()
{
    CCssStyle style;
    QVERIFY(style.Append(QStringLiteral("QPushButton.second { color: red }\n"
                                        "QPushButton.first:pressed#PB_Ok { border: none }\n"
                                        "QLabel { color: black }")));
    // Both queries below must give the order of the sheet, not that of the list of classes. The
    // class itself is not written.
    const QString strExpected = QStringLiteral("QPushButton{color:red;}QPushButton:pressed#PB_Ok{border:none;}");
    QCOMPARE(style.GetPropertiesByClass({"second", "first"}), strExpected);
    QCOMPARE(style.GetPropertiesByClass({"first", "second"}), strExpected);
    QCOMPARE(style.GetPropertiesByClass({"never"}), QString());
    QCOMPARE(style.GetPropertiesByClass({}), QString());
    // The placeholder key selects the rules without a class, which the earlier queries did not
    // return.
    QCOMPARE(style.GetPropertiesByClass({NoClass}), QStringLiteral("QLabel{color:black;}"));
}

void TestCssStyle::htmlCss()
{
    CCssStyle style;
    QVERIFY(style.Append(QStringLiteral("p#TE_Info { color: red }\nspan.big#TE_Other { color: blue }")));
    QCOMPARE(style.GetHtmlCss("TE_Info"), QStringLiteral(".p{color:red;}"));
    // The rule for this id carries a class, and GetHtmlCss gives only classless rules.
    QCOMPARE(style.GetHtmlCss("TE_Other"), QString());
    QCOMPARE(style.GetHtmlCss("TE_None"), QString());
}

void TestCssStyle::extractPath_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("path");
    QTest::newRow("plain") << "image:url(img/a.png);"
                           << "img/a.png";
    QTest::newRow("double quotes") << "image:url(\"img/a.png\");"
                                   << "img/a.png";
    QTest::newRow("single quotes") << "image:url('img/a.png');"
                                   << "img/a.png";
    QTest::newRow("letter case") << "image:URL(/abs/a.png)"
                                 << "/abs/a.png";
    QTest::newRow("resource") << "url(:/res/a.png)"
                              << ":/res/a.png";
    QTest::newRow("no url") << "color:red"
                            << "";
    // Without the closing bracket nothing is returned, not even the part already read.
    QTest::newRow("not closed") << "url(a.png"
                                << "";
    QTest::newRow("no delimiter") << "url a.png"
                                  << "";
    // A pair of double quotes anywhere in the text wins over the brackets, so the quoted font name
    // is returned instead of a.png.
    QTest::newRow("double quote searched first") << "url(a.png) font:\"b c\""
                                                 << "b c";
    QTest::newRow("empty") << ""
                           << "";
}

void TestCssStyle::extractPath()
{
    QFETCH(QString, text);
    QFETCH(QString, path);
    QCOMPARE(CCssStyle::ExtractPath(text), path);
}

void TestCssStyle::urlPaths()
{
    CCssStyle style;
    QVERIFY(style.Append(QStringLiteral("QFrame { background-image: url(/t/pics/bg.png) }\n"
                                        "QFrame:hover { background-image: url(/t/pics/hover.png) }\n"
                                        "QLabel.big#LB_Logo { image: url(\"/t/logo.png\"); border: none }")));
    // The hover rule has a path too, but the rule without state is the one that answers.
    QCOMPARE(style.GetUrlPath("QFrame"), QStringLiteral("/t/pics/bg.png"));
    // No QFrame rule carries big, and the classless rule does not stand in for it.
    QCOMPARE(style.GetUrlPath("QFrame", "big"), QString());
    // The arguments here are id, type, property and class, in that order.
    QCOMPARE(style.GetUrlPath("LB_Logo", "QLabel", "image", "big"), QStringLiteral("/t/logo.png"));
    // The property exists, but its value "none" holds no path.
    QCOMPARE(style.GetUrlPath("LB_Logo", "QLabel", "border", "big"), QString());
}

void TestCssStyle::textFormat_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<int>("weight");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<QString>("family");

    // Read at run time, so that columns a row does not affect match the default font of the
    // machine running the test.
    const QFont def;
    const int iPt = def.pointSize();
    const int iPx = def.pixelSize();
    const int iW = def.weight();
    const QString strF = def.family();
    // QFont holds either a point size or a pixel size; the one not in use reads -1.
    QTest::newRow("pt upper case") << "font-size"
                                   << "12PT" << 12 << -1 << iW << false << strF;
    QTest::newRow("px") << "font-size"
                        << "18px" << -1 << 18 << iW << false << strF;
    // A number without a unit is ignored and the default size stays.
    QTest::newRow("plain number") << "font-size"
                                  << "12" << iPt << iPx << iW << false << strF;
    QTest::newRow("unreadable pt") << "font-size"
                                   << "bigpt" << iPt << iPx << iW << false << strF;
    // 75 is the weight the rows expect for bold, and also for 700 and above.
    QTest::newRow("weight bold") << "font-weight"
                                 << "Bold" << iPt << iPx << 75 << false << strF;
    QTest::newRow("weight 700") << "font-weight"
                                << "700" << iPt << iPx << 75 << false << strF;
    QTest::newRow("weight 900") << "font-weight"
                                << "900" << iPt << iPx << 75 << false << strF;
    // A number on Qt's own scale is taken as it is, while 400 or 600 is translated from the CSS
    // scale to the matching QFont weight.
    QTest::newRow("weight Qt scale") << "font-weight"
                                     << "63" << iPt << iPx << 63 << false << strF;
    QTest::newRow("weight css 400") << "font-weight"
                                    << "400" << iPt << iPx << int(QFont::Normal) << false << strF;
    QTest::newRow("weight css 600") << "font-weight"
                                    << "600" << iPt << iPx << int(QFont::DemiBold) << false << strF;
    QTest::newRow("weight css 100") << "font-weight"
                                    << "100" << iPt << iPx << int(QFont::Thin) << false << strF;
    QTest::newRow("weight normal") << "font-weight"
                                   << "normal" << iPt << iPx << iW << false << strF;
    // Zero and negative weights are ignored, so the default weight stays.
    QTest::newRow("weight zero") << "font-weight"
                                 << "0" << iPt << iPx << iW << false << strF;
    QTest::newRow("weight negative") << "font-weight"
                                     << "-5" << iPt << iPx << iW << false << strF;
    QTest::newRow("italic") << "font-style"
                            << "Italic" << iPt << iPx << iW << true << strF;
    // Only the word italic, in any letter case, turns italic on.
    QTest::newRow("oblique") << "font-style"
                             << "oblique" << iPt << iPx << iW << false << strF;
    // The family is the one value here whose change of letter case shows in the result.
    QTest::newRow("family lower-cased") << "font-family"
                                        << "Arial" << iPt << iPx << iW << false << "arial";
    QTest::newRow("other property") << "margin"
                                    << "12px" << iPt << iPx << iW << false << strF;
}

void TestCssStyle::textFormat()
{
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(int, pointSize);
    QFETCH(int, pixelSize);
    QFETCH(int, weight);
    QFETCH(bool, italic);
    QFETCH(QString, family);

    const QTextCharFormat format = CCssStyle::GetTextFormat({{name, value}});
    const QFont font = format.font();
    QCOMPARE(font.pointSize(), pointSize);
    QCOMPARE(font.pixelSize(), pixelSize);
    QCOMPARE(font.weight(), weight);
    QCOMPARE(font.italic(), italic);
    QCOMPARE(format.fontFamily(), family);
    // The family is set in every row, even when the property given has nothing to do with fonts.
    QVERIFY(format.hasProperty(QTextFormat::FontFamily));
    // None of the rows names a color, so the foreground must be left unset rather than set to a
    // default.
    QVERIFY(!format.hasProperty(QTextFormat::ForegroundBrush));
}

void TestCssStyle::textFormatOfEntry()
{
    const QTextCharFormat format =
        CCssStyle::GetTextFormat({{"color", "#FF0000"}, {"background-color", "Blue"}, {"font-size", "9pt"}});
    QCOMPARE(format.foreground(), QBrush(Qt::red));
    QCOMPARE(format.background(), QBrush(Qt::blue));
    QCOMPARE(format.font().pointSize(), 9);

    const QTextCharFormat unknown = CCssStyle::GetTextFormat({{"color", "nocolour"}});
    // An unknown color name still sets the foreground: a solid brush with an invalid QColor. That
    // the property is present does not prove that the color can be used.
    QVERIFY(unknown.hasProperty(QTextFormat::ForegroundBrush));
    QVERIFY(!unknown.foreground().color().isValid());
    QCOMPARE(unknown.foreground().style(), Qt::SolidPattern);
}

// Each piece of the width list becomes one QSize, all sharing the row height: height 22 with
// "120,80,0" gives 120x22, 80x22 and 0x22.
void TestCssStyle::listDimensions_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QList<QSize>>("sizes");
    // The lookup needs exactly this selector text; the last row has one more blank in it and is
    // not found.
    const QString strSel = QStringLiteral("CListRowSize[ListId~=\"Games\"]");
    QTest::newRow("three columns") << strSel + "{ qproperty-height: 22; qproperty-width: \"120,80,0\" }"
                                   << QList<QSize>{{120, 22}, {80, 22}, {0, 22}};
    // An empty piece is dropped, so the widths behind it move up by one column.
    QTest::newRow("empty piece") << strSel + "{ qproperty-height: 22; qproperty-width: \"120,,80\" }"
                                 << QList<QSize>{{120, 22}, {80, 22}};
    // A number that cannot be read counts as 0 but keeps its place.
    QTest::newRow("unreadable width") << strSel + "{ qproperty-height: x; qproperty-width: \"a,5\" }"
                                      << QList<QSize>{{0, 0}, {5, 0}};
    // Both properties are needed; with only one of them the list is empty.
    QTest::newRow("height only") << strSel + "{ qproperty-height: 22 }" << QList<QSize>{};
    QTest::newRow("width only") << strSel + "{ qproperty-width: \"120\" }" << QList<QSize>{};
    QTest::newRow("other list") << "CListRowSize[ListId~=\"Other\"]{ qproperty-height: 22; qproperty-width: 1 }"
                                << QList<QSize>{};
    QTest::newRow("blank in selector") << "CListRowSize[ListId~= \"Games\"]{ qproperty-height: 2; "
                                          "qproperty-width: 1 }"
                                       << QList<QSize>{};
}

void TestCssStyle::listDimensions()
{
    QFETCH(QString, sheet);
    QFETCH(QList<QSize>, sizes);
    CCssStyle style;
    QVERIFY(style.Append(sheet));
    QCOMPARE(style.GetListDimensions("Games"), sizes);
}

// Values are multiplied by 100 and held within the range of int.
void TestCssStyle::sectionMinDimensions_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QList<int>>("mins");
    QTest::newRow("two") << "1,2" << QList<int>{100, 200};
    // The quotes are removed, x reads as 0, the empty piece is dropped and 3 becomes 300.
    QTest::newRow("quoted, unreadable, empty") << "\"x,,3\"" << QList<int>{0, 300};
    // 99999999999 does not fit an int and reads as 0. 30000000 does fit, but times 100 it is
    // 3000000000, above INT_MAX, so it is cut to that limit.
    QTest::newRow("huge clamps") << "99999999999,30000000" << QList<int>{0, INT_MAX};
    // Times 100 this is -3000000000, below INT_MIN.
    QTest::newRow("negative clamps") << "-30000000" << QList<int>{INT_MIN};
}

void TestCssStyle::sectionMinDimensions()
{
    QFETCH(QString, value);
    QFETCH(QList<int>, mins);
    CCssStyle style;
    QVERIFY(style.Append(QStringLiteral("CListRowSize[ListId~=\"Games\"]{ qproperty-min-width: %1 }").arg(value)));
    QCOMPARE(style.GetSectionMinDimensions("Games"), mins);
    // A list without a rule gives an empty list.
    QCOMPARE(style.GetSectionMinDimensions("Other"), QList<int>());
}

// Supplies main(), which runs the slots. The include after it brings in the meta-object code of
// TestCssStyle; as the class is declared in a .cpp file, that code needs the declaration above it.
QTEST_MAIN(TestCssStyle)
#include "tst_cssstyle.moc"
