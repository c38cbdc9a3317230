/*
 * Checks translation keys in two ways. A set of regular expressions pulls key and area out of
 * source text, and a table-driven test proves those expressions on small samples. The main test
 * then gathers uses from three places: functions called with a range of inputs, the source
 * folders, and the lobby's model tables. Each use is looked up in sets of English keys that are
 * read from the database before the tests run. Keys are folded to lower case for the lookup, and
 * all the gaps are reported together with the place that uses them.
 */
#include "CTestInstallation.h"
#include "GlobalsMoney.h"
#include "GlobalsTexts.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QRegularExpressionMatch>
#include <QRegularExpressionMatchIterator>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

// Every translation key the code names must have an English text in the
// shipped language database, so no player ever reads "NOT IN TRANSLATION".
// The sources are scanned for the calls that name a key and its area with
// text literals; keys that code works out at run time are listed below.

namespace {
struct SUse
{
    // Area as written in the source, or "*" when the call works it out at run time.
    QString area;
    QString key;
    // Shown in the failure message: a function name for computed keys, otherwise a path relative
    // to the source root.
    QString where;
};

// A text literal, bare or wrapped in one of Qt's string makers.
const QString kLiteral =
    QStringLiteral("(?:(?:QStringLiteral|QLatin1String|QString(?:::fromLatin1|::fromUtf8)?)\\s*\\(\\s*)?"
                   "\"((?:[^\"\\\\]|\\\\.)*)\"\\s*\\)?");
// Anything up to the next comma: an argument that is not the key.
const QString kOther = QStringLiteral("[^,;{}]*?");

// The calls that name a key and an area with literals; %1 is a literal, %2
// another argument. Captures 1 and 2 are key and area. A call whose area is
// worked out at run time gives the area "*": its key must have a text in
// some area.
struct SPattern
{
    QRegularExpression expression;
    // When set, the expression has no usable second capture and KeysIn puts "*" in its place.
    bool bAnyArea;
};

const QList<SPattern>& Patterns()
{
    // Built on the first call and kept for the life of the program, so the expressions are
    // compiled once and not again for each scanned file.
    static const QList<SPattern> patterns = [] {
        // The forms of one function must not overlap, or a call would be reported twice or with
        // the wrong key. In SetTranslationKey("PB_OK", "OK", "CORE") the comma after the second
        // literal makes the first form refuse, so PB_OK is not taken for a key; the third form
        // then yields OK in CORE. The optional bracket in that lookahead covers wrapped literals,
        // where the match could otherwise stop just before the closing bracket and succeed.
        const QList<QPair<QString, bool>> forms = {
            // CTranslationItem::SetTranslationKey(key, area)
            {QStringLiteral("\\bSetTranslationKey\\s*\\(\\s*%1\\s*,\\s*%1(?!\\s*\\)?\\s*,)"), false},
            {QStringLiteral("\\bSetTranslationKey\\s*\\(\\s*%1\\s*,(?!\\s*%1)"), true},
            // CUiController::SetTranslationKey(widget, key, area)
            {QStringLiteral("\\bSetTranslationKey\\s*\\(%2,\\s*%1\\s*,\\s*%1\\s*\\)"), false},
            {QStringLiteral("\\bSetTranslationKey\\s*\\(%2,\\s*%1\\s*,(?!\\s*%1)"), true},
            // CTranslation::GetTranslatedString(key, area, language)
            {QStringLiteral("\\bGetTranslatedString\\s*\\(\\s*%1\\s*,\\s*%1\\s*,"), false},
            {QStringLiteral("\\bGetTranslatedString\\s*\\(\\s*%1\\s*,(?!\\s*%1)"), true},
            // CTranslationItem::SetPlaceholder and SetOutsidePlaceholder(name, key, area)
            {QStringLiteral("\\bSet(?:Outside)?Placeholder\\s*\\(%2,\\s*%1\\s*,\\s*%1\\s*\\)"), false},
            {QStringLiteral("\\bSet(?:Outside)?Placeholder\\s*\\(%2,\\s*%1\\s*,(?!\\s*%1)"), true},
            // menu entries: CAction(key, area), CMenu(name, key, area), GetMenu(name, key, area)
            {QStringLiteral("\\bCAction\\s*\\(\\s*%1\\s*,\\s*%1"), false},
            {QStringLiteral("\\b(?:CMenu|GetMenu)\\s*\\(%2,\\s*%1\\s*,\\s*%1\\s*\\)"), false},
            // the QML lobby's pages: TranslationModel.getTranslation(key, area)
            {QStringLiteral("\\bgetTranslation\\s*\\(\\s*%1\\s*,\\s*%1\\s*\\)"), false},
        };
        QList<SPattern> list;
        for (const auto& form : forms)
            list.append(
                {QRegularExpression(
                     QString(form.first).replace(QLatin1String("%2"), kOther).replace(QLatin1String("%1"), kLiteral)),
                 form.second});
        return list;
    }();
    return patterns;
}

// Returns pairs of area and key, the reverse of the capture order. Results are grouped by pattern
// and not by position in the source, and a key used twice appears twice. The text is searched as
// it stands, so calls inside comments count too.
QList<QPair<QString, QString>> KeysIn(const QString& source)
{
    QList<QPair<QString, QString>> keys;
    for (const SPattern& pattern : Patterns()) {
        QRegularExpressionMatchIterator it = pattern.expression.globalMatch(source);
        while (it.hasNext()) {
            const QRegularExpressionMatch match = it.next();
            // In the any-area forms the second literal sits inside a negative lookahead, which
            // leaves its capture unset, so the marker has to be supplied here.
            const QString area = pattern.bAnyArea ? QStringLiteral("*") : match.captured(2);
            // An empty literal names no key, and an empty area gives nothing to look up, so both
            // are dropped.
            if (!match.captured(1).isEmpty() && !area.isEmpty())
                keys << qMakePair(area, match.captured(1));
        }
    }
    return keys;
}

// Keys that code returns or builds instead of naming them in a call, with
// their area.
QList<SUse> KeysFromTables()
{
    QList<SUse> uses;
    // An empty result is taken to mean that the value has no key. The loops below can therefore
    // run over numbers that have no text of their own.
    auto add = [&uses](const QString& key, const char* where) {
        if (!key.isEmpty())
            uses.append({QStringLiteral("CORE"), key, QString::fromLatin1(where)});
    };
    for (int game = 0; game <= 11; ++game)
        add(Globals::GetGameNameKey(GlobalDefines::GameType(game)), "Globals::GetGameNameKey");
    for (char limit : {'N', 'P', 'F'}) {
        add(Globals::GetLimitKey(GlobalDefines::LimitType(limit), false), "Globals::GetLimitKey");
        add(Globals::GetLimitKey(GlobalDefines::LimitType(limit), true), "Globals::GetLimitKey");
    }
    for (int status = -1; status <= 30; ++status)
        add(Globals::GetTournamentStatusLongKey(status), "Globals::GetTournamentStatusLongKey");
    for (int month = 1; month <= 12; ++month)
        add(Globals::GetMonthKey(month), "Globals::GetMonthKey");
    QString key;
    QString area;
    QString text;
    Globals::MoneyFromString(GlobalDefines::MONEYTYPE_PLAY, text, nullptr, &key, &area);
    // The area comes from the call itself here instead of being fixed to CORE. This entry also
    // bypasses the empty check in add, so an empty key would go on to the lookup.
    uses.append({area, key, QStringLiteral("Globals::MoneyFromString")});
    return uses;
}
} // namespace

// Qt Test runs initTestCase before the other slots and skips them if it fails, so both sets are
// filled by the time they are searched. It pairs scanner with scanner_data by name.
class TestTranslationKeys : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void scanner_data();
    void scanner();
    void everyKeyHasEnglishText();

private:
    // "area\nkey" of every English text, lower case as stored.
    QSet<QString> m_English;
    // Every English key, whatever its area.
    QSet<QString> m_EnglishKeys;
};

void TestTranslationKeys::initTestCase()
{
    const QString path = CTestInstallation::StageContents() + QStringLiteral("/Resources/language.sqlite");
    QVERIFY2(QFile::exists(path), qPrintable(path));
    {
        // The inner block ends the life of the database handle and the query before removeDatabase
        // is called, since Qt warns about a connection that is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("keys"));
        db.setDatabaseName(path);
        // Read-only, so the test cannot alter the installed database.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec(QStringLiteral("SELECT TRL_cArea, TRL_cKey FROM tbl_translations JOIN "
                                          "tbl_availablelanguages ON TRL_AVL_iID = AVL_iID WHERE AVL_cShort = 'en'")));
        while (query.next()) {
            // The line break keeps area and key apart in one string. Nothing is folded here, while
            // the lookup folds its side, so a text stored with capitals would not be found.
            m_English.insert(query.value(0).toString() + QLatin1Char('\n') + query.value(1).toString());
            m_EnglishKeys.insert(query.value(1).toString());
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("keys"));
    // A query can succeed and still return no rows, for instance when no language has the short
    // name "en".
    QVERIFY(!m_English.isEmpty());
}

void TestTranslationKeys::scanner_data()
{
    // Expected entries are written "AREA/KEY". Their order within a row does not matter, because
    // scanner sorts both lists.
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("key with literals") << "item.SetTranslationKey(\"KEY\", \"AREA\");" << QStringList{"AREA/KEY"};
    // The arguments stand on two lines here, which works because the whitespace parts of the
    // expressions also match line breaks.
    QTest::newRow("wrapped literals") << "x.SetTranslationKey(QStringLiteral(\"A_KEY\"),\n                             "
                                         "      QLatin1String(\"LOBBY\"));"
                                      << QStringList{"LOBBY/A_KEY"};
    QTest::newRow("look-up") << "p->GetTranslatedString(QStringLiteral(\"CURRENCY\"), QStringLiteral(\"CORE\"), -1)"
                             << QStringList{"CORE/CURRENCY"};
    QTest::newRow("placeholder item")
        << "item.SetPlaceholder(QStringLiteral(\"#dt#\"), QStringLiteral(\"DAYS\"), QStringLiteral(\"CORE\"));"
        << QStringList{"CORE/DAYS"};
    // The first argument may be any expression without a comma, semicolon or brace, so the call to
    // arg does not get in the way.
    QTest::newRow("placeholder with a computed name")
        << "item.SetPlaceholder(QString(\"#%1#\").arg(i), \"K\", \"PKRT\");" << QStringList{"PKRT/K"};
    QTest::newRow("escaped placeholder item")
        << "item.SetOutsidePlaceholder(QStringLiteral(\"#h#\"), QStringLiteral(\"TABLES\"), QStringLiteral(\"CORE\"));"
        << QStringList{"CORE/TABLES"};
    // With two arguments the second literal is a plain value. The placeholder forms want a comma
    // after it, so "Ann" is not reported.
    QTest::newRow("placeholder value is no key")
        << "item.SetPlaceholder(QStringLiteral(\"#name#\"), QStringLiteral(\"Ann\"));" << QStringList();
    QTest::newRow("area worked out at run time")
        << "item.SetTranslationKey(QStringLiteral(\"CARDNAME_ACESHORT\"), Area());"
        << QStringList{"*/CARDNAME_ACESHORT"};
    QTest::newRow("look-up in a computed area") << "t->GetTranslatedString(\"K2\", strArea, -1)" << QStringList{"*/K2"};
    QTest::newRow("key from a variable is not scanned")
        << "item.SetTranslationKey(strKey, QStringLiteral(\"CORE\"));" << QStringList();
    QTest::newRow("widget key with literals")
        << "SetTranslationKey(QStringLiteral(\"PB_OK\"), QStringLiteral(\"OK\"), QStringLiteral(\"CORE\"));"
        << QStringList{"CORE/OK"};
    // The second literal is the key because another argument follows it. That argument is no
    // literal, so the area becomes "*".
    QTest::newRow("widget key, area from a constant")
        << "SetTranslationKey(QStringLiteral(\"LB_Volume\"), QStringLiteral(\"MENU_VOLUME\"), Area);"
        << QStringList{"*/MENU_VOLUME"};
    QTest::newRow("widget key from a variable is not scanned")
        << "SetTranslationKey(QLatin1String(name), key, QStringLiteral(\"CORE\"));" << QStringList();
    QTest::newRow("menu entries")
        << "new CAction(\"MENU_LOGOUT\", \"CORE\", this); GetMenu(\"m\", \"MENU_OPTIONS\", \"CORE\");"
        << QStringList{"CORE/MENU_LOGOUT", "CORE/MENU_OPTIONS"};
}

void TestTranslationKeys::scanner()
{
    QFETCH(QString, source);
    QFETCH(QStringList, expected);

    QStringList found;
    for (const auto& key : KeysIn(source))
        found << key.first + QLatin1Char('/') + key.second;
    // KeysIn orders by pattern, so sorting is needed before comparing. Duplicates stay in the
    // list, so a call matched by two forms fails its row.
    found.sort();
    expected.sort();
    QCOMPARE(found, expected);
}

void TestTranslationKeys::everyKeyHasEnglishText()
{
    QList<SUse> uses = KeysFromTables();
    const QString root = QStringLiteral(KV_SOURCE_ROOT);
    for (const char* folder : {"shared", "core", "plugins", "themes", "qml"}) {
        QDirIterator it(root + QLatin1Char('/') + QLatin1String(folder),
                        {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.qml"), QStringLiteral("*.js")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // Tests name missing keys on purpose.
            if (path.contains(QLatin1String("/tests/")) || path.contains(QLatin1String("/fuzz/")) ||
                path.contains(QLatin1String("/benchmarks/")))
                continue;
            QFile file(path);
            // An unreadable file fails the test, as skipping it would hide its keys.
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
            const QString source = QString::fromUtf8(file.readAll());
            for (const auto& key : KeysIn(source))
                uses.append({key.first, key.second, path.mid(root.size() + 1)});
        }
    }

    // The data-model tables of the second-generation lobby give their
    // controls' keys as "control NAME CLASS key KEY AREA".
    const QRegularExpression tableKey(QStringLiteral("^control\\s+\\S+\\s+\\S+\\s+key\\s+(\\S+)\\s+(\\S+)"),
                                      QRegularExpression::MultilineOption);
    int tableKeys = 0;
    QDirIterator tables(root + QStringLiteral("/plugins"), {QStringLiteral("*.model")}, QDir::Files,
                        QDirIterator::Subdirectories);
    while (tables.hasNext()) {
        const QString path = tables.next();
        if (path.contains(QLatin1String("/tests/")))
            continue;
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        // The multiline option lets the expression start at each line of the table. A line
        // "control A B key OK CORE" captures OK first and CORE second, and they are swapped below
        // to fit SUse.
        QRegularExpressionMatchIterator it = tableKey.globalMatch(QString::fromUtf8(file.readAll()));
        while (it.hasNext()) {
            const QRegularExpressionMatch match = it.next();
            uses.append({match.captured(2), match.captured(1), path.mid(root.size() + 1)});
            ++tableKeys;
        }
    }
    // If the table format changed and the expression matched nothing, the lookup would pass
    // without having checked these keys.
    QVERIFY(tableKeys > 0);

    QStringList missing;
    QSet<QString> seen;
    for (const SUse& use : qAsConst(uses)) {
        const QString area = use.area.toLower();
        const QString key = use.key.toLower();
        // Recorded before the lookup, so this set tells what the scan found and not what the
        // database holds.
        seen.insert(area + QLatin1Char('/') + key);
        // A "*" use needs the key in some area. A named area is tried first and then core:
        // LOBBY/A_KEY is sought as "lobby" with "a_key", then as "core" with "a_key". Repeated
        // uses are not merged, so a missing key is listed for each place that names it.
        const bool found = area == QLatin1String("*") ? m_EnglishKeys.contains(key)
                                                      : m_English.contains(area + QLatin1Char('\n') + key) ||
                                                            m_English.contains(QStringLiteral("core\n") + key);
        if (!found)
            missing << QStringLiteral("%1/%2 (%3)").arg(area, key, use.where);
    }
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("no English text for:\n") + missing.join(QLatin1Char('\n'))));

    // The scan found the keys of the money texts and the countdown.
    QVERIFY(seen.contains(QStringLiteral("core/currency")));
    QVERIFY(seen.contains(QStringLiteral("core/hh_currency_playmoneylong")));
    QVERIFY(seen.contains(QStringLiteral("core/days")));
}

// Supplies main. The moc output is included after it because the Q_OBJECT class is declared in
// this source file and must be known before its generated code.
QTEST_MAIN(TestTranslationKeys)
#include "tst_translationkeys.moc"
