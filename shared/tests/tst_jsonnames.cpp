/*
 * Checks JsonNames::Parse against Qt's own JSON reader. Each data row holds a JSON text, the
 * outcome it must have and, for a name given twice, the quoted spelling at which the error must
 * point. The test body then either checks the refusal in detail or runs QJsonDocument::fromJson on
 * the same bytes and asks for the same document and the same error. Rows therefore never state
 * what a text parses to; Qt supplies that at run time.
 */
#include "JsonNames.h"

#include <QJsonObject>
#include <QTest>

class TestJsonNames : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
};

namespace {
enum EOutcome {
    Read,       // as QJsonDocument::fromJson reads it
    NamedTwice, // refused at the opening quote of `again`, the last one in the text
    Refused     // refused for the reason and at the place the JSON reader gives
};

// With an empty inner text this gives arrays only, so Nested(2, "") is [[]]; the depth of the
// inner text adds to the given one.
QByteArray Nested(int depth, const QByteArray& inner)
{
    return QByteArray(depth, '[') + inner + QByteArray(depth, ']');
}
} // namespace

void TestJsonNames::parse_data()
{
    QTest::addColumn<QByteArray>("json");
    // The outcome travels as an int, so the rows cast the enum and it needs no registration as a
    // metatype.
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QByteArray>("again");

    QTest::newRow("each name once") << QByteArray(R"({"a": [1], "b": {"a": 2}, "c": "a"})") << int(Read)
                                    << QByteArray();
    QTest::newRow("one name in sibling objects")
        << QByteArray(R"([{"a": [1]}, {"a": [2]}])") << int(Read) << QByteArray();
    QTest::newRow("an inner object's name again outside")
        << QByteArray(R"({"x": {"a": {"b": 1}, "b": 2}, "a": [3]})") << int(Read) << QByteArray();
    QTest::newRow("names apart by case and space")
        << QByteArray(R"({"a": 1, "A": 2, "a ": 3})") << int(Read) << QByteArray();
    QTest::newRow("quote, colon and bracket inside texts")
        << QByteArray(R"({"a\"{": 1, "v": "\"a\": [", "a": ["\"a\":"], "x\\": 2, "x": 3})") << int(Read)
        << QByteArray();
    QTest::newRow("a name as a value in an array")
        << QByteArray(R"(["a", "a", {"a": 1}])") << int(Read) << QByteArray();
    QTest::newRow("an empty object") << QByteArray("{ }") << int(Read) << QByteArray();

    QTest::newRow("twice at the top") << QByteArray(R"({"a": 1, "a": 2})") << int(NamedTwice) << QByteArray(R"("a")");
    QTest::newRow("twice with arrays at depth")
        << QByteArray(R"([{"b": [{"x": {"a": [1], "b": 0, "a": [2]}}]}])") << int(NamedTwice) << QByteArray(R"("a")");
    QTest::newRow("twice after a closed inner object")
        << QByteArray(R"({"a": {"c": {}, "d": []}, "b": 1, "a": {}})") << int(NamedTwice) << QByteArray(R"("a")");
    // Names compare by what they decode to, while `again` holds the spelling in the text, because
    // the offset is looked up in the raw bytes.
    QTest::newRow("escaped and plain") << QByteArray(R"({"a": [1], "\u0061": [2]})") << int(NamedTwice)
                                       << QByteArray(R"("\u0061")");
    QTest::newRow("escaped two ways") << QByteArray(R"({"a/\"": {}, "a\/\u0022": {}})") << int(NamedTwice)
                                      << QByteArray(R"("a\/\u0022")");
    QTest::newRow("a letter in UTF-8 and escaped")
        << QByteArray("{\"\xc3\xa9\": [], \"\\u00e9\": []}") << int(NamedTwice) << QByteArray(R"("\u00e9")");
    QTest::newRow("a surrogate pair and its UTF-8") << QByteArray("{\"\\ud83d\\ude00\": 1, \"\xf0\x9f\x98\x80\": 2}")
                                                    << int(NamedTwice) << QByteArray("\"\xf0\x9f\x98\x80\"");
    // 1022 arrays, the object and the array inside it make 1024 levels, the deepest that the
    // reader still takes.
    QTest::newRow("twice at the reader's deepest level")
        << Nested(1022, R"({"a": [], "a": []})") << int(NamedTwice) << QByteArray(R"("a")");

    // The reader takes \x as a plain x, and the two lone surrogates stay different names. The row
    // with "\x" and "x" below is the counterpart, where both decode to the same name.
    QTest::newRow("unknown escapes, as the reader takes them")
        << QByteArray(R"({"\x": 1, "\y": 2, "\ud800": 3, "\ud801": 4})") << int(Read) << QByteArray();
    QTest::newRow("one lone surrogate escaped two ways")
        << QByteArray(R"({"\ud800": [], "\uD800": []})") << int(NamedTwice) << QByteArray(R"("\uD800")");
    QTest::newRow("an unknown escape and the letter")
        << QByteArray(R"({"\x": [1], "x": [2]})") << int(NamedTwice) << QByteArray(R"("x")");
    QTest::newRow("a tab before the colon")
        << QByteArray("{\"a\": {}, \"a\"\t\r\n :{}}") << int(NamedTwice) << QByteArray(R"("a")");
    // Qt's reader drops the earlier value when the object ends, even when
    // the text goes wrong after it; an object that never ends loses nothing.
    QTest::newRow("twice, then text after the document")
        << QByteArray(R"({"a": [1], "a": [2]} x)") << int(NamedTwice) << QByteArray(R"("a")");
    QTest::newRow("twice in an object that never ends")
        << QByteArray(R"({"a": [1], "a": [2])") << int(Refused) << QByteArray();
    QTest::newRow("as deep as the reader goes") << Nested(1024, "") << int(Read) << QByteArray();
    QTest::newRow("deeper than the reader goes") << Nested(1025, "") << int(Refused) << QByteArray();
    // The depth refusal comes before the inner object is reached, so its doubled name must not be
    // reported. The nesting is also far too deep for a scan that recurses without a limit.
    QTest::newRow("deeper still, named twice inside")
        << Nested(200000, R"({"a": [], "a": []})") << int(Refused) << QByteArray();
    QTest::newRow("not ended") << QByteArray(R"({"a": [1], "b": )") << int(Refused) << QByteArray();
    QTest::newRow("a text not ended") << QByteArray(R"({"a": 1, "a)") << int(Refused) << QByteArray();
    // The text goes wrong at its first byte, so the doubled name after it does not count.
    QTest::newRow("a bracket too many") << QByteArray(R"(]{"a": 1, "a": 2})") << int(Refused) << QByteArray();
    QTest::newRow("a number") << QByteArray("5") << int(Refused) << QByteArray();
    QTest::newRow("nothing") << QByteArray() << int(Refused) << QByteArray();

    // Each member ends in a comma, so the joined text still needs a last member and the closing
    // brace. With 20000 names, comparing each with all others would take about 200 million
    // comparisons.
    QByteArrayList members;
    for (int i = 0; i < 20000; ++i)
        members << "\"k" + QByteArray::number(i) + "\": [" + QByteArray::number(i) + "],";
    const QByteArray many = "{" + members.join();
    QTest::newRow("many names") << many + "\"k\": 0}" << int(Read) << QByteArray();
    QTest::newRow("many names, the first again at the end")
        << many + "\"k0\": 0}" << int(NamedTwice) << QByteArray(R"("k0")");
}

void TestJsonNames::parse()
{
    QFETCH(QByteArray, json);
    QFETCH(int, outcome);
    QFETCH(QByteArray, again);

    JsonNames::SParseError error;
    const QJsonDocument document = JsonNames::Parse(json, &error);
    if (outcome == NamedTwice) {
        QVERIFY(document.isNull());
        QVERIFY(error.bNamedTwice);
        QVERIFY(!error.IsOk());
        // For {"a": 1, "a": 2} the last "a" with its quotes starts at byte 9, so the offset must
        // be 9, not that of the first one.
        QCOMPARE(error.offset, json.lastIndexOf(again));
        QCOMPARE(error.ErrorString(), QStringLiteral("a member named twice"));
    } else {
        // Text without a name given twice goes to Qt's reader alone.
        QJsonParseError qtError{};
        const QJsonDocument qtDocument = QJsonDocument::fromJson(json, &qtError);
        QCOMPARE(document, qtDocument);
        QCOMPARE(document.isNull(), outcome == Refused);
        QCOMPARE(error.IsOk(), outcome == Read);
        QVERIFY(!error.bNamedTwice);
        QCOMPARE(error.error, qtError.error);
        QCOMPARE(error.ErrorString(), qtError.errorString());
        // Only a refusal has a place to compare; the offset after a successful read is left open.
        if (outcome == Refused)
            QCOMPARE(error.offset, qtError.offset);
    }
    // Without a place for the reason the document is the same.
    QCOMPARE(JsonNames::Parse(json), document);
}

QTEST_GUILESS_MAIN(TestJsonNames)
#include "tst_jsonnames.moc"
