/*
 * Exercises the choice of the application font, from the raw inputs to the family that
 * QApplication ends up with. The data-driven tests take the steps apart: turning a player's family
 * or a JSON configuration into a candidate list, applying a list, and registering the font files
 * of a folder. The last test runs the whole path through SetDefaultFont, with the setting and the
 * configuration in place. The application font is global state shared by all rows, so it is put
 * back before each one.
 */
#include "ApplicationFont.h"
#include "CConfig.h"
#include "CSettings.h"
#include "Pathes.h"
#include "TranslationFixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {
// The tests count on both families being installed, and on the file below naming its family
// exactly like this.
const QString gSans = QStringLiteral("DejaVu Sans");
const QString gSerif = QStringLiteral("DejaVu Serif");
const QString gSystemSans = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
} // namespace

class TestApplicationFont : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void candidates_data();
    void candidates();
    void lastKnownCandidateWins_data();
    void lastKnownCandidateWins();
    void onlyRegularFilesAreOffered();
    void settingBeforeConfiguration_data();
    void settingBeforeConfiguration();

private:
    QFont m_fontAtStart;
};

void TestApplicationFont::init()
{
    // QtTest calls init before every data row. The object outlives the rows, so the start font is
    // kept here and a font applied by one row can't leak into the next.
    if (m_fontAtStart.family().isEmpty())
        m_fontAtStart = QApplication::font();
    QApplication::setFont(m_fontAtStart);
}

void TestApplicationFont::candidates_data()
{
    QTest::addColumn<QString>("player");
    QTest::addColumn<QString>("configured");
    QTest::addColumn<QStringList>("expected");

    const QString both =
        QStringLiteral(R"({"mac": {"1": {"font": "Alpha"}, "2": {"font": "Beta"}}, "win": {"1": {"font": "W"}}})");
    // A player's own family shuts out the configuration: the list is Gamma alone, although Alpha
    // and Beta are configured.
    QTest::newRow("player's family alone") << QStringLiteral("Gamma") << both << QStringList{QStringLiteral("Gamma")};
    QTest::newRow("configured in number order") << QString() << both
                                                << QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta")};
    // Entries are looked up by number, not by their place in the text. Here 1 and 2 are found, 3
    // is missing, and so D under 4 is never reached.
    QTest::newRow("stops at the first gap")
        << QString() << QStringLiteral(R"({"mac": {"4": {"font": "D"}, "2": {"font": "B"}, "1": {"font": "A"}}})")
        << QStringList{QStringLiteral("A"), QStringLiteral("B")};
    // An entry that exists but has no font ends the list just like a gap, so B is not offered
    // although entry 2 is complete.
    QTest::newRow("entry 1 without font") << QString()
                                          << QStringLiteral(R"({"mac": {"1": {"size": 3}, "2": {"font": "B"}}})")
                                          << QStringList();
    QTest::newRow("entry without font ends the list")
        << QString() << QStringLiteral(R"({"mac": {"1": {"font": "A"}, "2": {}, "3": {"font": "C"}}})")
        << QStringList{QStringLiteral("A")};
    QTest::newRow("no mac member") << QString() << QStringLiteral(R"({"win": {"1": {"font": "A"}}})")
                                   << QStringList();
    QTest::newRow("mac is not an object") << QString() << QStringLiteral(R"({"mac": "Alpha"})") << QStringList();
    QTest::newRow("entry is not an object") << QString() << QStringLiteral(R"({"mac": {"1": "Alpha"}})")
                                            << QStringList();
    QTest::newRow("not JSON") << QString() << QStringLiteral("{\"mac\": {") << QStringList();
    // A repeated member voids the configuration as a whole: neither A nor B is picked.
    QTest::newRow("a member named twice")
        << QString() << QStringLiteral(R"({"mac": {"1": {"font": "A"}}, "mac": {"1": {"font": "B"}}})")
        << QStringList();
    QTest::newRow("array document") << QString() << QStringLiteral(R"([{"mac": {"1": {"font": "A"}}}])")
                                    << QStringList();
    QTest::newRow("nothing configured") << QString() << QString() << QStringList();

    // Builds 120 consecutive entries, so that the cap and not a gap must end the list: F99 is the
    // last one expected.
    QString many = QStringLiteral("{\"mac\": {");
    QStringList first99;
    for (int i = 1; i <= 120; ++i) {
        // The first arg fills both places of %1, giving "7": {"font": "F7"} for 7. The last entry
        // gets no comma, since a trailing one would make the JSON invalid and the result empty.
        many += QStringLiteral("\"%1\": {\"font\": \"F%1\"}%2").arg(i).arg(i < 120 ? QStringLiteral(",") : QString());
        if (i <= 99)
            first99 << QStringLiteral("F%1").arg(i);
    }
    many += QStringLiteral("}}");
    QTest::newRow("at most 99 entries") << QString() << many << first99;
}

void TestApplicationFont::candidates()
{
    QFETCH(QString, player);
    QFETCH(QString, configured);
    QFETCH(QStringList, expected);
    QCOMPARE(ApplicationFont::Candidates(player, configured), expected);
}

void TestApplicationFont::lastKnownCandidateWins_data()
{
    QTest::addColumn<QStringList>("candidates");
    QTest::addColumn<QString>("applied");

    QTest::newRow("both known: the last") << QStringList{gSerif, gSans} << gSans;
    // An unknown name after a known one doesn't undo it; the last name that is known counts.
    QTest::newRow("unknown after a known one") << QStringList{gSerif, QStringLiteral("No Such Face")} << gSerif;
    QTest::newRow("names compare with case") << QStringList{QStringLiteral("dejavu sans")} << QString();
    QTest::newRow("none known") << QStringList{QStringLiteral("No Such Face")} << QString();
    QTest::newRow("no candidates") << QStringList() << QString();
}

void TestApplicationFont::lastKnownCandidateWins()
{
    QFETCH(QStringList, candidates);
    QFETCH(QString, applied);
    QFont font = QApplication::font();
    font.setPointSize(17);
    QApplication::setFont(font);
    // Read after the size was set and before Apply, as the family that must survive when no
    // candidate is known.
    const QString before = QApplication::font().family();

    QCOMPARE(ApplicationFont::Apply(candidates), applied);
    QCOMPARE(QApplication::font().family(), applied.isEmpty() ? before : applied);
    // Only the family changes.
    QCOMPARE(QApplication::font().pointSize(), 17);
}

void TestApplicationFont::onlyRegularFilesAreOffered()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QFile::copy(gSystemSans, dir.filePath(QStringLiteral("face.ttf"))));
    QFile garbage(dir.filePath(QStringLiteral("broken.ttf")));
    QVERIFY(garbage.open(QIODevice::WriteOnly));
    // A regular file with a font's suffix but no font in it: it passes the file check and must add
    // no family.
    garbage.write(QByteArray(4096, '\x5a'));
    garbage.close();
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.ttf")));
    // A pipe named like a font: opening it would block the start for good.
    QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("pipe.ttf"))).constData(), 0600), 0);

    // Of the four entries only the copied font yields a family, and the call has to return despite
    // the pipe.
    QCOMPARE(ApplicationFont::RegisterFonts(dir.path()), QStringList{gSans});
    QCOMPARE(ApplicationFont::RegisterFonts(dir.filePath(QStringLiteral("missing"))), QStringList());
}

void TestApplicationFont::settingBeforeConfiguration_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("configured");
    QTest::addColumn<QString>("family"); // empty: unchanged

    const QString serifThenSans =
        QStringLiteral(R"({"mac": {"1": {"font": "DejaVu Serif"}, "2": {"font": "DejaVu Sans"}}})");
    QTest::newRow("setting wins") << gSerif << QStringLiteral(R"({"mac": {"1": {"font": "DejaVu Sans"}}})")
                                  << gSerif;
    // A setting that isn't empty settles the matter even if its family is unknown. Both configured
    // families are known here, yet neither is used.
    QTest::newRow("unknown setting, no fallback") << QStringLiteral("No Such Face") << serifThenSans << QString();
    QTest::newRow("configuration: the last known") << QString() << serifThenSans << gSans;
    QTest::newRow("nothing set") << QString() << QString() << QString();
}

void TestApplicationFont::settingBeforeConfiguration()
{
    QFETCH(QString, setting);
    QFETCH(QString, configured);
    QFETCH(QString, family);
    CTranslationFixture fixture;
    QVERIFY(fixture.Prepare({{2, QStringLiteral("en"), QStringLiteral("English")}}, {},
                            {QStringLiteral("defaultfontfamily=") + configured}));
    QVERIFY(fixture.Start(2));
    CSettings::GetInstance()->SetFontFamily(setting, nullptr, false);
    QFont font = QApplication::font();
    // A marker that no row asks for. QFont::family returns the requested name even if no such font
    // exists, so an untouched font can be told from one set to the desktop's default.
    font.setFamily(QStringLiteral("Unset Face"));
    QApplication::setFont(font);

    ApplicationFont::SetDefaultFont();
    QCOMPARE(QApplication::font().family(), family.isEmpty() ? QStringLiteral("Unset Face") : family);
    fixture.Finish();
}

QTEST_MAIN(TestApplicationFont)
#include "tst_applicationfont.moc"
