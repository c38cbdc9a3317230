/*
 * Checks how CTranslationItem makes its finished text from a raw text or a translation key, with
 * placeholders that are values, nested items or keys. An accepted change calls the
 * TranslationChanged hook, while the text itself is finished when it is read, so the tests vary
 * the order of setting, reading, copying and changing the language. init prepares English and a
 * few texts before each row; tests that need two languages finish that fixture and prepare it
 * anew. The last tests cover CTranslationObject, an item that is a QObject too, with its change
 * signal and its use from QML.
 */
#include "CTranslationItem.h"
#include "CTranslationObject.h"
#include "TranslationFixture.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

namespace {
// Counts the rebuilds announced through the hook.
class CCountingItem : public CTranslationItem
{
public:
    void TranslationChanged() override { ++m_iChanges; }
    // Some tests compare it before and after a step, since setting up an item already raises it.
    int m_iChanges = 0;
};

// Reads the finished text at every rebuild, as a label bound to it would.
class CReadingItem : public CTranslationItem
{
public:
    // Reading inside the hook makes the item finish its text there, in the middle of a series of
    // sets. The list gets one entry for each call.
    void TranslationChanged() override { m_lTexts << GetTranslatedText(); }
    QStringList m_lTexts;
};
} // namespace

class TestTranslationItem : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void sameKeyTwice();
    void fixedTextSpacing_data();
    void fixedTextSpacing();
    void valueAndItemReplaceEachOther();
    void nestedItems();
    void nestedItemIsACopy();
    void followsALanguageChange();
    void itemNestedIntoItself();
    void lineBreaks();
    void clearAndGetPlaceholder();
    void emptyNameRefused();
    void emptyKeyKeepsRawText();
    void valuesAreNotSearchedAgain();
    void rawTextSetLast();
    void outsideValuesEscapedInRichText();
    void placeholdersFollowTheLanguage_data();
    void placeholdersFollowTheLanguage();
    void objectFollowsTheService();
    void objectTextFromQml();
    void valueSetAgain_data();
    void valueSetAgain();
    void builtWhenRead();

private:
    CTranslationFixture m_Fixture;
};

void TestTranslationItem::init()
{
    // There is no lobby row for "greeting" or "plain", so a test that asks for them in LOBBY gets
    // the core text through the service's fallback.
    QVERIFY(m_Fixture.Prepare({{2, QStringLiteral("en"), QStringLiteral("English")}},
                              {{2, "core", "greeting", QStringLiteral("Hello #name#, you have #money#.")},
                               {2, "core", "amount", QStringLiteral("#n# chips")},
                               {2, "core", "plain", QStringLiteral("Plain")},
                               {2, "pkrt", "twolines", QStringLiteral("first #x#\nsecond")},
                               {2, "lobby", "joined", QStringLiteral("<b>#name#</b> joined #table#")},
                               {2, "pkrt", "fewer", QStringLiteral("Players < 10 & more")}}));
    QVERIFY(m_Fixture.Start(2));
}

void TestTranslationItem::cleanup()
{
    m_Fixture.Finish();
}

void TestTranslationItem::sameKeyTwice()
{
    CCountingItem item;
    QVERIFY(item.SetTranslationKey(QStringLiteral("PLAIN"), QStringLiteral("CORE")));
    QCOMPARE(item.GetTranslatedText(), QStringLiteral("Plain"));
    QCOMPARE(item.m_iChanges, 1);
    // The same key and area again give false and do not call the hook. A new area counts as a
    // change even if the text comes out the same, as with LOBBY, which falls back to the core.
    QVERIFY(!item.SetTranslationKey(QStringLiteral("PLAIN"), QStringLiteral("CORE")));
    QCOMPARE(item.m_iChanges, 1);
    QVERIFY(item.SetTranslationKey(QStringLiteral("PLAIN"), QStringLiteral("LOBBY")));
    QCOMPARE(item.GetTranslatedText(), QStringLiteral("Plain"));
    QCOMPARE(item.GetTranslationArea(), QStringLiteral("LOBBY"));
}

void TestTranslationItem::fixedTextSpacing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");

    // The result is as if the value went in first and the spaces were tidied afterwards: "Word 5
    // ." loses the space before the full stop, and so does what an empty value leaves. An invalid
    // QVariant reads as empty.
    QTest::newRow("number before full stop") << "Word #p# ." << QVariant(5) << "Word 5.";
    QTest::newRow("empty value before full stop") << "Word #p# ." << QVariant(QString()) << "Word.";
    QTest::newRow("invalid value") << "Word #p# ." << QVariant() << "Word.";
    QTest::newRow("empty value between words") << "a #p# b" << QVariant(QString()) << "a b";
    QTest::newRow("trimmed at both ends") << "  #p# x  " << QVariant(QString()) << "x";
    // The spaces are gone over once: of three in a row one pair becomes a single space, which
    // leaves two. The space before the emptied placeholder is trimmed as the end of the text.
    QTest::newRow("three spaces become two") << "a   b #p#" << QVariant(QString()) << "a  b";
    QTest::newRow("every occurrence") << "#p#+#p#" << QVariant(QStringLiteral("1")) << "1+1";
    QTest::newRow("case-sensitive") << "#P# #p#" << QVariant(QStringLiteral("v")) << "#P# v";
    QTest::newRow("text after the last") << "a #p# tail" << QVariant(QStringLiteral("1")) << "a 1 tail";
    // The closing # of the first name is used up with it and does not open another name, so both
    // are found.
    QTest::newRow("back to back") << "#p##p#" << QVariant(QStringLiteral("1")) << "11";
    QTest::newRow("name cut by the end") << "a #p" << QVariant(QStringLiteral("1")) << "a #p";
    QTest::newRow("first character alone") << "# #p# #" << QVariant(QStringLiteral("1")) << "# 1 #";
}

void TestTranslationItem::fixedTextSpacing()
{
    QFETCH(QString, text);
    QFETCH(QVariant, value);
    QFETCH(QString, expected);

    CTranslationItem item;
    QVERIFY(item.SetText(text));
    QVERIFY(item.SetPlaceholder(QStringLiteral("#p#"), value));
    QCOMPARE(item.GetTranslatedText(), expected);
    // The raw text is kept beside the finished one, placeholders and all, since later sets and
    // language changes build from it.
    QCOMPARE(item.GetText(), text);

    // Setting the text after the placeholder gives the same.
    CTranslationItem late;
    late.SetPlaceholder(QStringLiteral("#p#"), value);
    late.SetText(text);
    QCOMPARE(late.GetTranslatedText(), expected);
}

void TestTranslationItem::valueAndItemReplaceEachOther()
{
    CTranslationItem inner;
    inner.SetText(QStringLiteral("inner"));

    CTranslationItem item;
    item.SetText(QStringLiteral("[#x#]"));
    item.SetPlaceholder(QStringLiteral("#x#"), QVariant(QStringLiteral("value")));
    QCOMPARE(item.GetTranslatedText(), QStringLiteral("[value]"));
    // A name stands for a value or for an item, not for both. Setting the item removes the value,
    // and GetPlaceholders lists plain values only, so the name is missing there until a value is
    // set again.
    item.SetPlaceholder(QStringLiteral("#x#"), inner);
    QCOMPARE(item.GetTranslatedText(), QStringLiteral("[inner]"));
    QVERIFY(!item.GetPlaceholders().contains(QStringLiteral("#x#")));
    item.SetPlaceholder(QStringLiteral("#x#"), QVariant(7));
    QCOMPARE(item.GetTranslatedText(), QStringLiteral("[7]"));
    QCOMPARE(item.GetPlaceholders().value(QStringLiteral("#x#")), QVariant(7));
}

void TestTranslationItem::nestedItems()
{
    CTranslationItem money;
    money.SetTranslationKey(QStringLiteral("AMOUNT"), QStringLiteral("CORE"));
    money.SetPlaceholder(QStringLiteral("#n#"), 1500);

    CTranslationItem item;
    item.SetTranslationKey(QStringLiteral("GREETING"), QStringLiteral("LOBBY"));
    item.SetPlaceholder(QStringLiteral("#name#"), QVariant(QStringLiteral("Ann")));
    item.SetPlaceholder(QStringLiteral("#money#"), money);
    QCOMPARE(item.GetTranslatedText(), QStringLiteral("Hello Ann, you have 1500 chips."));

    // A placeholder item given by key, and a key the database lacks.
    item.SetPlaceholder(QStringLiteral("#money#"), QStringLiteral("PLAIN"), QStringLiteral("CORE"));
    QCOMPARE(item.GetTranslatedText(), QStringLiteral("Hello Ann, you have Plain."));
    // A miss is shown, not swallowed: the marker with its line break lands in the middle of the
    // sentence, before the final full stop.
    item.SetPlaceholder(QStringLiteral("#money#"), QStringLiteral("MISSING"), QStringLiteral("CORE"));
    QCOMPARE(item.GetTranslatedText(), QStringLiteral("Hello Ann, you have core/missing\nNOT IN TRANSLATION."));

    // A copy keeps the whole tree.
    CTranslationItem copy(item);
    QCOMPARE(copy.GetTranslatedText(), item.GetTranslatedText());
    CTranslationItem assigned;
    assigned = item;
    QCOMPARE(assigned.GetTranslatedText(), item.GetTranslatedText());
    QCOMPARE(assigned.GetTranslationKey(), QStringLiteral("GREETING"));
}

void TestTranslationItem::nestedItemIsACopy()
{
    CTranslationItem money;
    money.SetText(QStringLiteral("5 $"));
    CTranslationItem item;
    item.SetText(QStringLiteral("Pot: #money#"));
    item.SetPlaceholder(QStringLiteral("#money#"), money);
    // Too late for the item: it nests a copy made when the placeholder was set, and ReTranslate
    // works on that copy. A caller has to set the placeholder again to pass on a change.
    money.SetText(QStringLiteral("7 $"));
    item.ReTranslate();
    QCOMPARE(item.GetTranslatedText(), QStringLiteral("Pot: 5 $"));
    item.SetPlaceholder(QStringLiteral("#money#"), money);
    QCOMPARE(item.GetTranslatedText(), QStringLiteral("Pot: 7 $"));
}

// Texts are looked up again only after the service changed: whatever was
// built before a change follows it at the next placeholder set or
// retranslation, nested items and items nested after the change included.
void TestTranslationItem::followsALanguageChange()
{
    m_Fixture.Finish();
    QVERIFY(m_Fixture.Prepare({{2, QStringLiteral("en"), QStringLiteral("English")},
                               {3, QStringLiteral("de"), QStringLiteral("Deutsch")}},
                              {{2, "core", "plain", QStringLiteral("Plain")},
                               {3, "core", "plain", QStringLiteral("Schlicht")},
                               {2, "core", "amount", QStringLiteral("#n# chips")},
                               {3, "core", "amount", QStringLiteral("#n# Chips")}}));
    QVERIFY(m_Fixture.Start(2));

    CTranslationItem amount;
    amount.SetTranslationKey(QStringLiteral("AMOUNT"), QStringLiteral("CORE"));
    amount.SetPlaceholder(QStringLiteral("#n#"), 5);
    CTranslationItem line;
    // The line takes one placeholder of each kind: a key, a nested item with a value of its own,
    // and a plain value. Setting the last one alone must bring the others into the new language.
    line.SetText(QStringLiteral("#what#: #amount# #x#"));
    line.SetPlaceholder(QStringLiteral("#what#"), QStringLiteral("PLAIN"), QStringLiteral("CORE"));
    line.SetPlaceholder(QStringLiteral("#amount#"), amount);
    line.SetPlaceholder(QStringLiteral("#x#"), 1);
    QCOMPARE(line.GetTranslatedText(), QStringLiteral("Plain: 5 chips 1"));

    CSettings::GetInstance()->SetSelectedLanguage(3, nullptr, false);
    QCOMPARE(CTranslation::GetInstance()->GetCurrentLanguageID(), 3);
    line.SetPlaceholder(QStringLiteral("#x#"), 2);
    QCOMPARE(line.GetTranslatedText(), QStringLiteral("Schlicht: 5 Chips 2"));

    // Built in English, nested after the change.
    CTranslationItem other;
    other.SetText(QStringLiteral("[#a#]"));
    other.SetPlaceholder(QStringLiteral("#a#"), amount);
    QCOMPARE(other.GetTranslatedText(), QStringLiteral("[5 Chips]"));
    // The outer item translated its own copy of amount, so amount itself still shows the text it
    // was built with.
    QCOMPARE(amount.GetTranslatedText(), QStringLiteral("5 chips"));
    // A copy keeps the text it was built with until it is asked again.
    CTranslationItem copy(amount);
    QCOMPARE(copy.GetTranslatedText(), QStringLiteral("5 chips"));
    copy.ReTranslate();
    QCOMPARE(copy.GetTranslatedText(), QStringLiteral("5 Chips"));

    // A new service (its language chosen again) counts as a change too.
    CTranslation::DestroyInstance();
    // No service is there to hear this selection; the next GetInstance creates one that starts
    // with language 2. Items built under the old service must notice that their texts are out of
    // date.
    CSettings::GetInstance()->SetSelectedLanguage(2, nullptr, false);
    QCOMPARE(CTranslation::GetInstance()->GetCurrentLanguageID(), 2);
    line.ReTranslate();
    QCOMPARE(line.GetTranslatedText(), QStringLiteral("Plain: 5 chips 2"));
    // #b# does not occur in the text "[#a#]", so the value shows nowhere, but setting it is enough
    // to have the nested text looked up again.
    other.SetPlaceholder(QStringLiteral("#b#"), 0);
    QCOMPARE(other.GetTranslatedText(), QStringLiteral("[5 chips]"));
}

void TestTranslationItem::itemNestedIntoItself()
{
    // The item nests a copy of what it was; each time one level deeper.
    CTranslationItem item;
    item.SetText(QStringLiteral("Pot: #money#"));
    item.SetPlaceholder(QStringLiteral("#money#"), QVariant(QStringLiteral("7 $")));
    // The item is passed to its own setter, so the copy has to be taken before #money# is
    // replaced; otherwise the "7 $" at the innermost level would be lost. Retranslating must not
    // add a level.
    QVERIFY(item.SetPlaceholder(QStringLiteral("#money#"), item));
    QCOMPARE(item.GetTranslatedText(), QStringLiteral("Pot: Pot: 7 $"));
    QVERIFY(item.SetPlaceholder(QStringLiteral("#money#"), item));
    QCOMPARE(item.GetTranslatedText(), QStringLiteral("Pot: Pot: Pot: 7 $"));
    item.ReTranslate();
    QCOMPARE(item.GetTranslatedText(), QStringLiteral("Pot: Pot: Pot: 7 $"));

    CTranslationItem copy(item);
    QCOMPARE(copy.GetTranslatedText(), item.GetTranslatedText());
}

void TestTranslationItem::lineBreaks()
{
    CTranslationItem item;
    item.SetTranslationKey(QStringLiteral("TWOLINES"), QStringLiteral("PKRT"));
    item.SetPlaceholder(QStringLiteral("#x#"), QVariant(QStringLiteral("line")));
    QCOMPARE(item.GetTranslatedText(), QStringLiteral("first line\nsecond"));
    QCOMPARE(item.GetText(), QStringLiteral("first #x#\nsecond"));
    // The line break becomes markup only in the rich form. That form is read before the copies
    // below are made, so one kept inside the item would show if it leaked into them.
    QCOMPARE(item.GetRichText(), QStringLiteral("first line<br/>second"));

    // Copies and later rebuilds show the same text, never markup.
    CTranslationItem copy;
    copy = item;
    QCOMPARE(copy.GetTranslatedText(), QStringLiteral("first line\nsecond"));
    CTranslationItem fixed;
    fixed.SetText(item.GetText());
    fixed.SetPlaceholder(QStringLiteral("#x#"), QVariant(QStringLiteral("row")));
    QCOMPARE(fixed.GetTranslatedText(), QStringLiteral("first row\nsecond"));
}

void TestTranslationItem::clearAndGetPlaceholder()
{
    CCountingItem item;
    item.SetTranslationKey(QStringLiteral("GREETING"), QStringLiteral("CORE"));
    item.SetPlaceholder(QStringLiteral("#name#"), QVariant(QStringLiteral("Ann")));
    // Clear empties the item without calling the hook, so a listener that needs to know has to be
    // told by the caller.
    const int changes = item.m_iChanges;
    item.Clear();
    QCOMPARE(item.m_iChanges, changes);
    QVERIFY(item.GetTranslatedText().isEmpty());
    QVERIFY(item.GetText().isEmpty());
    QVERIFY(item.GetTranslationKey().isEmpty());
    QVERIFY(item.GetTranslationArea().isEmpty());
    QVERIFY(item.GetPlaceholders().isEmpty());

    item.SetText(QStringLiteral("a #x# b"));
    // Asking for a name that is not there adds it with an invalid value, as the index operator of
    // a map does. The invalid value then reads as empty, and the two spaces left in "a  b" become
    // one.
    QVariant& value = item.GetPlaceholder(QStringLiteral("#x#"));
    QVERIFY(!value.isValid());
    QVERIFY(item.GetPlaceholders().contains(QStringLiteral("#x#")));
    item.ReTranslate();
    QCOMPARE(item.GetTranslatedText(), QStringLiteral("a b"));
}

void TestTranslationItem::emptyNameRefused()
{
    CCountingItem item;
    item.SetText(QStringLiteral("abc"));
    const int changes = item.m_iChanges;
    CTranslationItem inner;
    // An empty name would match at each position of a text. The setters refuse it with false and
    // do not call the hook.
    QVERIFY(!item.SetPlaceholder(QString(), QVariant(1)));
    QVERIFY(!item.SetPlaceholder(QString(), inner));
    QVERIFY(!item.SetPlaceholder(QString(), QStringLiteral("PLAIN"), QStringLiteral("CORE")));
    QVERIFY(!item.SetOutsidePlaceholder(QString(), QVariant(1)));
    QCOMPARE(item.m_iChanges, changes);
    QVERIFY(item.GetPlaceholders().isEmpty());
    // Even a name slipped in through GetPlaceholder never matches everywhere.
    item.GetPlaceholder(QString()) = QStringLiteral("!");
    item.ReTranslate();
    QCOMPARE(item.GetTranslatedText(), QStringLiteral("abc"));
}

void TestTranslationItem::emptyKeyKeepsRawText()
{
    CTranslationItem item;
    item.SetTranslationKey(QStringLiteral("PLAIN"), QStringLiteral("CORE"));
    // With an empty key nothing is fetched: "Plain" stays as a raw text that no longer belongs to
    // a key.
    QVERIFY(item.SetTranslationKey(QString(), QString()));
    QCOMPARE(item.GetTranslatedText(), QStringLiteral("Plain"));
    QVERIFY(item.GetTranslationKey().isEmpty());
    // A key without an area fetches the empty text.
    QVERIFY(item.SetTranslationKey(QStringLiteral("PLAIN"), QString()));
    QCOMPARE(item.GetTranslatedText(), QString());
}

void TestTranslationItem::valuesAreNotSearchedAgain()
{
    CTranslationItem item;
    // Names are replaced in one pass over the raw text. The "#b#" that came in as the value of #a#
    // stays, whereas replacing name after name could turn it into x. #bb# must not be taken for
    // #b#.
    item.SetText(QStringLiteral("#a# / #b# / #bb#"));
    item.SetPlaceholder(QStringLiteral("#a#"), QVariant(QStringLiteral("#b#")));
    item.SetPlaceholder(QStringLiteral("#b#"), QVariant(QStringLiteral("x")));
    item.SetPlaceholder(QStringLiteral("#bb#"), QVariant(QStringLiteral("y")));
    QCOMPARE(item.GetTranslatedText(), QStringLiteral("#b# / x / y"));
}

void TestTranslationItem::rawTextSetLast()
{
    // Windows set a text's placeholders first and its raw text last, so the
    // text is built once: values, nested items, outside values and keys give
    // what they give when the text comes first.
    CTranslationItem amount;
    amount.SetTranslationKey(QStringLiteral("AMOUNT"), QStringLiteral("CORE"));
    amount.SetPlaceholder(QStringLiteral("#n#"), QVariant(40));
    // Gives either item the same parts, so the two differ only in whether SetText comes before or
    // after.
    auto fill = [&amount](CTranslationItem& item) {
        item.SetOutsidePlaceholder(QStringLiteral("#who#"), QVariant(QStringLiteral("<i>Ann</i>")));
        item.SetPlaceholder(QStringLiteral("#what#"), amount);
        item.SetPlaceholder(QStringLiteral("#head#"), QStringLiteral("PLAIN"), QStringLiteral("CORE"));
        // An empty item leaves nothing behind, and the spaces around it are tidied, so the
        // sentence ends in "40 chips." without a gap.
        item.SetPlaceholder(QStringLiteral("#gone#"), CTranslationItem());
    };
    const QString raw = QStringLiteral("#head#: #who# has #what# #gone# .\n#who#");
    CTranslationItem first;
    first.SetText(raw);
    fill(first);
    CTranslationItem last;
    fill(last);
    // Without a raw text the placeholders have nowhere to go, so the text is empty although the
    // parts are all there.
    QCOMPARE(last.GetTranslatedText(), QString());
    last.SetText(raw);
    QCOMPARE(first.GetTranslatedText(), QStringLiteral("Plain: <i>Ann</i> has 40 chips.\n<i>Ann</i>"));
    QCOMPARE(last.GetTranslatedText(), first.GetTranslatedText());
    QCOMPARE(last.GetRichText(), first.GetRichText());
}

void TestTranslationItem::outsideValuesEscapedInRichText()
{
    const QString nick = QStringLiteral("<img src=x>&\"");
    CTranslationItem table;
    // The text is the placeholder alone, so this nested item brings nothing but an outside value.
    // It must come out escaped in the outer rich text, although the outer item takes the table as
    // an ordinary placeholder.
    table.SetText(QStringLiteral("#t#"));
    table.SetOutsidePlaceholder(QStringLiteral("#t#"), QVariant(QStringLiteral("<i>T</i>")));

    CTranslationItem item;
    item.SetTranslationKey(QStringLiteral("JOINED"), QStringLiteral("LOBBY"));
    // SetOutsidePlaceholder marks the value as not written by the program. The mark changes what
    // GetRichText gives, not GetTranslatedText.
    item.SetOutsidePlaceholder(QStringLiteral("#name#"), QVariant(nick));
    item.SetPlaceholder(QStringLiteral("#table#"), table);

    // Plain-text users see the values as they are.
    QCOMPARE(item.GetTranslatedText(), QStringLiteral("<b>") + nick + QStringLiteral("</b> joined <i>T</i>"));
    // Rich text keeps the translation's own markup and escapes outside values,
    // nested ones too.
    QCOMPARE(item.GetRichText(), QStringLiteral("<b>&lt;img src=x&gt;&amp;&quot;</b> joined &lt;i&gt;T&lt;/i&gt;"));

    // Survives copies; a plain value of the same name is the program's own again.
    CTranslationItem copy(item);
    QCOMPARE(copy.GetRichText(), item.GetRichText());
    item.SetPlaceholder(QStringLiteral("#name#"), QVariant(QStringLiteral("<u>me</u>")));
    QVERIFY(item.GetRichText().startsWith(QLatin1String("<b><u>me</u></b>")));

    // A language text placed into markup is escaped in rich text as well, and
    // still follows the language.
    CTranslationItem cell;
    cell.SetText(QStringLiteral("<td>#head#</td>"));
    // The text of FEWER holds a less-than sign and an ampersand, which would upset the markup of
    // the cell if they went in as they are. The td tags come from the raw text and stay.
    cell.SetOutsidePlaceholder(QStringLiteral("#head#"), QStringLiteral("FEWER"), QStringLiteral("PKRT"));
    QCOMPARE(cell.GetTranslatedText(), QStringLiteral("<td>Players < 10 & more</td>"));
    QCOMPARE(cell.GetRichText(), QStringLiteral("<td>Players &lt; 10 &amp; more</td>"));
    CTranslationItem cellCopy(cell);
    QCOMPARE(cellCopy.GetRichText(), cell.GetRichText());
}

void TestTranslationItem::placeholdersFollowTheLanguage_data()
{
    // Decides how the language changes: through a running service that follows the settings, or by
    // destroying the service first, so that a new one starts with the new language.
    QTest::addColumn<bool>("newService");
    QTest::newRow("chosen in the options") << false;
    QTest::newRow("service made anew") << true;
}

void TestTranslationItem::placeholdersFollowTheLanguage()
{
    QFETCH(bool, newService);
    m_Fixture.Finish();
    QVERIFY(m_Fixture.Prepare(
        {{2, QStringLiteral("en"), QStringLiteral("English")}, {6, QStringLiteral("de"), QStringLiteral("Deutsch")}},
        {{2, "core", "greeting", QStringLiteral("Hello #name#, you have #money#.")},
         {6, "core", "greeting", QStringLiteral("Hallo #name#, du hast #money#.")},
         {2, "core", "plain", QStringLiteral("Plain")},
         {6, "core", "plain", QStringLiteral("Schlicht")}}));
    QVERIFY(m_Fixture.Start(2));

    CTranslationItem plain;
    plain.SetTranslationKey(QStringLiteral("PLAIN"), QStringLiteral("CORE"));
    CTranslationItem item;
    item.SetTranslationKey(QStringLiteral("GREETING"), QStringLiteral("CORE"));
    item.SetPlaceholder(QStringLiteral("#money#"), plain);
    item.SetPlaceholder(QStringLiteral("#name#"), QStringLiteral("Ann"));
    item.SetPlaceholder(QStringLiteral("#name#"), QStringLiteral("Bo"));
    QCOMPARE(item.GetTranslatedText(), QStringLiteral("Hello Bo, you have Plain."));

    if (newService) {
        CTranslation::DestroyInstance();
        CSettings::GetInstance()->SetSelectedLanguage(6, nullptr, false);
    } else {
        CSettings::GetInstance()->SetSelectedLanguage(6, nullptr, true);
    }
    QCOMPARE(CTranslation::GetInstance()->GetCurrentLanguageID(), 6);

    // A value set after the change brings the item and its nested items
    // into the new language, as does a nested item translated before it.
    CTranslationItem copy(item);
    copy.SetPlaceholder(QStringLiteral("#name#"), QStringLiteral("Cy"));
    QCOMPARE(copy.GetTranslatedText(), QStringLiteral("Hallo Cy, du hast Schlicht."));
    QCOMPARE(item.GetTranslatedText(), QStringLiteral("Hello Bo, you have Plain."));
    // plain still holds its English text when it is nested here, so the nested copy has to be
    // looked up again, not just the item around it. #name# is not set again and keeps Bo.
    item.SetPlaceholder(QStringLiteral("#money#"), plain);
    QCOMPARE(item.GetTranslatedText(), QStringLiteral("Hallo Bo, du hast Schlicht."));
    CTranslationItem fresh;
    fresh.SetText(QStringLiteral("#g# #p#"));
    fresh.SetPlaceholder(QStringLiteral("#p#"), plain);
    fresh.SetPlaceholder(QStringLiteral("#g#"), QStringLiteral("-"));
    QCOMPARE(fresh.GetTranslatedText(), QStringLiteral("- Schlicht"));
    QCOMPARE(plain.GetTranslatedText(), QStringLiteral("Plain"));
}

void TestTranslationItem::valueSetAgain_data()
{
    // How the item changed between two sets of a value that reads the same,
    // and whether the second set is a nested item of that text.
    QTest::addColumn<int>("between");
    QTest::addColumn<bool>("nested");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("rich");
    // The name carries markup, so an ordinary value and an outside one differ in the rich form and
    // only there. The escaped text shows whether the second set changed the kind of the value.
    const QString english = QStringLiteral("Hello <u>5</u>, you have 5.");
    const QString german = QStringLiteral("Hallo <u>5</u>, du hast 5.");
    const QString escaped = QStringLiteral("Hello &lt;u&gt;5&lt;/u&gt;, you have 5.");
    const QString seven = QStringLiteral("Hello <u>5</u>, you have 7.");
    QTest::newRow("nothing") << 0 << false << english << english;
    QTest::newRow("nothing, nested") << 0 << true << english << english;
    QTest::newRow("the language") << 1 << false << german << german;
    QTest::newRow("the language, nested") << 1 << true << german << german;
    // The text last read says 5 while the value behind the reference is already 7. Setting 7 then
    // equals the stored value, so a comparison of values alone would keep the stale 5.
    QTest::newRow("the value through its reference") << 2 << false << seven << seven;
    QTest::newRow("set as an outside value") << 3 << false << english << escaped;
    QTest::newRow("set as an outside value, nested") << 3 << true << english << escaped;
    QTest::newRow("a nested item of that text") << 4 << false << english << english;
    QTest::newRow("a nested item of that text, nested") << 4 << true << english << english;
}

// Setting a value as it reads already keeps the text, but never one that a
// change of language, of the value behind its reference or of its kind made
// stale; listeners hear of every set, and a copy takes the text as it is.
void TestTranslationItem::valueSetAgain()
{
    QFETCH(int, between);
    QFETCH(bool, nested);
    QFETCH(QString, text);
    QFETCH(QString, rich);
    m_Fixture.Finish();
    QVERIFY(m_Fixture.Prepare(
        {{2, QStringLiteral("en"), QStringLiteral("English")}, {6, QStringLiteral("de"), QStringLiteral("Deutsch")}},
        {{2, "core", "greeting", QStringLiteral("Hello #name#, you have #money#.")},
         {6, "core", "greeting", QStringLiteral("Hallo #name#, du hast #money#.")}}));
    QVERIFY(m_Fixture.Start(2));

    CCountingItem item;
    item.SetTranslationKey(QStringLiteral("GREETING"), QStringLiteral("CORE"));
    const QString name = QStringLiteral("<u>5</u>");
    CTranslationItem five;
    five.SetText(QStringLiteral("5"));
    item.SetPlaceholder(QStringLiteral("#name#"), name);
    if (nested)
        item.SetPlaceholder(QStringLiteral("#money#"), five);
    else
        item.SetPlaceholder(QStringLiteral("#money#"), 5);
    QCOMPARE(item.GetTranslatedText(), QStringLiteral("Hello <u>5</u>, you have 5."));
    switch (between) {
    case 1: CSettings::GetInstance()->SetSelectedLanguage(6, nullptr, true); break;
    // Writes past the setters: the hook is not called, and the item has to find out about the 7
    // when it is next set or read.
    case 2: item.GetPlaceholder(QStringLiteral("#money#")) = 7; break;
    case 4:
        // Swaps the kind while the reading stays 5: a nested item gives way to a plain value, a
        // plain value to a nested item. The set further down swaps it back.
        if (nested)
            item.SetPlaceholder(QStringLiteral("#money#"), QStringLiteral("5"));
        else
            item.SetPlaceholder(QStringLiteral("#money#"), five);
        break;
    default: break;
    }
    // Taken after the switch, so only the two sets below count. Both must call the hook, also
    // where the value reads as before and the text can be kept.
    const int changes = item.m_iChanges;
    if (between == 3)
        item.SetOutsidePlaceholder(QStringLiteral("#name#"), name);
    else
        item.SetPlaceholder(QStringLiteral("#name#"), name);
    // In the rows that are not nested, the number 5 comes back as the string "5": another type,
    // but the same reading.
    if (between == 2)
        item.SetPlaceholder(QStringLiteral("#money#"), 7);
    else if (nested)
        item.SetPlaceholder(QStringLiteral("#money#"), five);
    else
        item.SetPlaceholder(QStringLiteral("#money#"), QStringLiteral("5"));
    QCOMPARE(item.m_iChanges, changes + 2);
    QCOMPARE(item.GetTranslatedText(), text);
    QCOMPARE(item.GetRichText(), rich);

    // A copy takes the text as it stands, and follows a value changed behind
    // its reference.
    CTranslationItem copy;
    copy = item;
    QCOMPARE(copy.GetTranslatedText(), text);
    // The item has been read by now and its text is complete, so a write through the reference
    // must still reach the next copy. The greeting before the name depends on the row, hence the
    // search for the name alone.
    item.GetPlaceholder(QStringLiteral("#name#")) = QStringLiteral("Bo");
    copy = item;
    QVERIFY(copy.GetTranslatedText().contains(QLatin1String(" Bo,")));
}

// A text set part by part is finished when read: whoever reads it between
// the parts, at a rebuild or later, or through a copy, a nesting item or the
// rich form, reads what the parts set so far make.
void TestTranslationItem::builtWhenRead()
{
    // Takes the copy after two of the four parts, so it knows #a# but neither #b# nor #head#,
    // whatever happens to the item later.
    auto fill = [](CTranslationItem& item, CTranslationItem& copy) {
        item.SetText(QStringLiteral("#head#: #a# and #b#"));
        item.SetPlaceholder(QStringLiteral("#a#"), QVariant(1));
        copy = item;
        item.SetPlaceholder(QStringLiteral("#b#"), QStringLiteral("PLAIN"), QStringLiteral("CORE"));
        item.SetPlaceholder(QStringLiteral("#head#"), QVariant(QStringLiteral("H")));
    };
    CReadingItem reading;
    CTranslationItem readingCopy;
    fill(reading, readingCopy);
    // One entry for each set, beginning with the raw text. A name that is not set yet stays as
    // written, and the names are filled in the order of the calls, not of the text.
    QCOMPARE(reading.m_lTexts,
             QStringList({QStringLiteral("#head#: #a# and #b#"), QStringLiteral("#head#: 1 and #b#"),
                          QStringLiteral("#head#: 1 and Plain"), QStringLiteral("H: 1 and Plain")}));

    // Read only at the end: the same text, and a copy taken halfway keeps
    // its own, whatever the item did afterwards.
    CTranslationItem unread;
    CTranslationItem copy;
    fill(unread, copy);
    // Copied before unread has been read even once, so the copy must be able to finish the text on
    // its own.
    const CTranslationItem later(unread);
    QCOMPARE(unread.GetTranslatedText(), QStringLiteral("H: 1 and Plain"));
    QCOMPARE(later.GetTranslatedText(), unread.GetTranslatedText());
    QCOMPARE(copy.GetTranslatedText(), QStringLiteral("#head#: 1 and #b#"));
    QCOMPARE(readingCopy.GetTranslatedText(), copy.GetTranslatedText());

    // Nested before it was ever read: the outer text reads it finished.
    CTranslationItem inner;
    inner.SetTranslationKey(QStringLiteral("AMOUNT"), QStringLiteral("CORE"));
    inner.SetPlaceholder(QStringLiteral("#n#"), QVariant(7));
    CTranslationItem outer;
    outer.SetText(QStringLiteral("[#x#]"));
    outer.SetPlaceholder(QStringLiteral("#x#"), inner);
    QCOMPARE(outer.GetTranslatedText(), QStringLiteral("[7 chips]"));
    QCOMPARE(outer.GetRichText(), QStringLiteral("[7 chips]"));

    // A value changed behind its reference shows at the next read, and a
    // text read in between stays as it was read.
    CTranslationItem figures;
    figures.SetText(QStringLiteral("#n# / #m#"));
    // No setter runs here: the name is added through the reference alone and the read has to
    // notice it. #m# is unknown so far and stays as written.
    figures.GetPlaceholder(QStringLiteral("#n#")) = 3;
    QCOMPARE(figures.GetTranslatedText(), QStringLiteral("3 / #m#"));
    // Holds the string as it was handed out, to show that the later rebuild does not alter it.
    const QString before = figures.GetTranslatedText();
    figures.GetPlaceholder(QStringLiteral("#m#")) = 4;
    QCOMPARE(before, QStringLiteral("3 / #m#"));
    QCOMPARE(figures.GetTranslatedText(), QStringLiteral("3 / 4"));

    // Cleared with a build pending: empty, and the next text is built anew.
    figures.SetPlaceholder(QStringLiteral("#n#"), QVariant(5));
    figures.Clear();
    QVERIFY(figures.GetTranslatedText().isEmpty());
    figures.SetText(QStringLiteral("x"));
    QCOMPARE(figures.GetTranslatedText(), QStringLiteral("x"));
}

void TestTranslationItem::objectFollowsTheService()
{
    CTranslationObject object;
    // Attached before the key is set, so the signal for the key is the first one counted.
    QSignalSpy textChanged(&object, &CTranslationObject::signal_TextChanged);
    object.SetTranslationKey(QStringLiteral("PLAIN"), QStringLiteral("CORE"));
    QCOMPARE(textChanged.count(), 1);
    QCOMPARE(object.property("text").toString(), QStringLiteral("Plain"));

    // Emitted by hand with the language unchanged: the object announces its text again even though
    // it reads the same.
    emit CTranslation::GetInstance()->signal_TranslationChanged();
    QCOMPARE(textChanged.count(), 2);

    // Found by the name of its item part.
    QObject* pObject = &object;
    // qt_metacast returns a void pointer, and in an object with two bases the item part need not
    // lie where the QObject part does. The cast is right only if the pointer is already that of
    // the item part, which the next line checks.
    auto* pItem = static_cast<CTranslationItem*>(pObject->qt_metacast("CTranslationItem"));
    QCOMPARE(pItem, static_cast<CTranslationItem*>(&object));
    QCOMPARE(pItem->GetTranslatedText(), QStringLiteral("Plain"));
}

void TestTranslationItem::objectTextFromQml()
{
    // Declared before the engine and so destroyed after it, since the engine's root context refers
    // to this object.
    CTranslationObject object;
    object.SetTranslationKey(QStringLiteral("PLAIN"), QStringLiteral("CORE"));
    // Attached after the key is set, so it counts only what QML causes.
    QSignalSpy textChanged(&object, &CTranslationObject::signal_TextChanged);

    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("item"), &object);
    QQmlComponent component(&engine);
    // "before" reads the text through a binding, and the handler writes the property once creation
    // is complete. One document thus tests both directions: "Fixed " + "Plain".
    component.setData("import QtQml 2.0\n"
                      "QtObject {\n"
                      "  property string before: item.text\n"
                      "  Component.onCompleted: item.text = 'Fixed ' + before\n"
                      "}\n",
                      QUrl());
    // The caller owns what create returns. It is null if the QML cannot be compiled or created,
    // and the check below then prints the component's errors.
    std::unique_ptr<QObject> pRoot(component.create());
    QVERIFY2(pRoot, qPrintable(component.errorString()));
    QCOMPARE(object.GetTranslatedText(), QStringLiteral("Fixed Plain"));
    // A text written from QML is a raw text, so the key has to go; otherwise a retranslation would
    // bring "Plain" back.
    QVERIFY(object.GetTranslationKey().isEmpty());
    QVERIFY(textChanged.count() >= 1);
}

QTEST_MAIN(TestTranslationItem)
#include "tst_translationitem.moc"
