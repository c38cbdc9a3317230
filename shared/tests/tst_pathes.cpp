/*
 * Checks the functions that compute file and folder locations, expecting plain text appended to
 * the current working directory. Fixed locations run through a table that pairs a function name
 * with its suffix; those that take arguments have tests of their own. The last test covers the
 * resource lookup, which searches several places and remembers its answers in a global map, so
 * there the order of the calls is part of what is tested. Tests that need files create them in a
 * temporary folder or a test installation.
 */
#include "CTestInstallation.h"
#include "Pathes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Only functions without arguments fit this type, so Theme, CustomAvatar and the like cannot go
// into the table.
typedef QString (*PathFunction)();

// Lets the test rows name a function by text. The map is built on the first call and shared by the
// later ones.
const QHash<QString, PathFunction>& Functions()
{
    static const QHash<QString, PathFunction> s_hFunctions = {
        {QStringLiteral("Binary"), &Pathes::Binary},
        {QStringLiteral("Contents"), &Pathes::Contents},
        {QStringLiteral("Root"), &Pathes::Root},
        {QStringLiteral("Client"), &Pathes::Client},
        {QStringLiteral("Frameworks"), &Pathes::Frameworks},
        {QStringLiteral("Resources"), &Pathes::Resources},
        {QStringLiteral("Tmp"), &Pathes::Tmp},
        {QStringLiteral("Common"), &Pathes::Common},
        {QStringLiteral("Brand"), &Pathes::Brand},
        {QStringLiteral("CommonBrand"), &Pathes::CommonBrand},
        {QStringLiteral("Fonts"), &Pathes::Fonts},
        {QStringLiteral("ConfigDB"), &Pathes::ConfigDB},
        {QStringLiteral("LanguageDB"), &Pathes::LanguageDB},
        {QStringLiteral("SettingsDB"), &Pathes::SettingsDB},
        {QStringLiteral("PlayerInfoDB"), &Pathes::PlayerInfoDB},
        {QStringLiteral("LobbyListDB"), &Pathes::LobbyListDB},
        {QStringLiteral("HandHistoryDB"), &Pathes::HandHistoryDB},
        {QStringLiteral("MainExe"), &Pathes::MainExe},
        {QStringLiteral("Plugins"), &Pathes::Plugins},
        {QStringLiteral("StarterExe"), &Pathes::StarterExe},
        {QStringLiteral("StarterTmpExe"), &Pathes::StarterTmpExe},
        {QStringLiteral("StarterStyleCss"), &Pathes::StarterStyleCss},
        {QStringLiteral("Icon"), &Pathes::Icon},
        {QStringLiteral("RSyncDir"), &Pathes::RSyncDir},
        {QStringLiteral("RSync"), &Pathes::RSync},
        {QStringLiteral("RSyncTmpDir"), &Pathes::RSyncTmpDir},
        {QStringLiteral("RSyncTmp"), &Pathes::RSyncTmp},
        {QStringLiteral("DesignerStyleDir"), &Pathes::DesignerStyleDir},
        {QStringLiteral("Log"), &Pathes::Log},
    };
    return s_hFunctions;
}

// Makes the missing parent folders first, since opening a file for writing does not create them.
// An existing file is emptied, and the handle closes on return. False means the file could not be
// opened.
bool Touch(const QString& strPath)
{
    QDir().mkpath(QFileInfo(strPath).absolutePath());
    QFile file(strPath);
    return file.open(QIODevice::WriteOnly);
}
} // namespace

class TestPathes : public QObject
{
    Q_OBJECT

private slots:
    void locations_data();
    void locations();
    void followsTheWorkingDirectory();
    void themes_data();
    void themes();
    void customAvatar_data();
    void customAvatar();
    void uniqueFilePath_data();
    void uniqueFilePath();
    void commonResources();
};

void TestPathes::locations_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("suffix");
    // The names must match the keys of Functions() exactly, because looking up an unknown key
    // yields a null function pointer that locations() would then call.
    const QList<QPair<const char*, const char*>> lCases = {
        {"Binary", ""},
        {"Contents", "/.."},
        {"Root", "/../.."},
        {"Client", "/../Client"},
        {"Frameworks", "/../Frameworks"},
        {"Resources", "/../Resources"},
        {"Tmp", "/../Tmp"},
        {"Common", "/../Resources/common/Qt"},
        {"Brand", "/../Resources/brand/Qt"},
        {"CommonBrand", "/../Resources/brand/Qt/common/Qt"},
        {"Fonts", "/../Resources/common/Qt/fonts"},
        {"ConfigDB", "/../Resources/config.sqlite"},
        {"LanguageDB", "/../Resources/language.sqlite"},
        {"SettingsDB", "/../Tmp/settings.sqlite"},
        {"PlayerInfoDB", "/../Tmp/playerinfo.sqlite"},
        {"LobbyListDB", "/../Tmp/lobbylist.sqlite"},
        {"HandHistoryDB", "/../Tmp/handhistory.sqlite"},
        {"MainExe", "/../Client/main"},
        {"Plugins", "/../Client/Plugins"},
        {"StarterExe", "/../Client/starter"},
        {"StarterTmpExe", "/../Client/startertmp"},
        {"StarterStyleCss", "/../Resources/brand/Qt/style.css"},
        {"Icon", "/../Resources/brand/Qt/icon.icns"},
        {"RSyncDir", "/../Frameworks/rsyncbin"},
        {"RSync", "/../Frameworks/rsyncbin/rsyncqt"},
        {"RSyncTmpDir", "/../Tmp/rsyncbin"},
        {"RSyncTmp", "/../Tmp/rsyncbin/rsyncqt"},
        {"DesignerStyleDir", "/../Resources/designer"},
        {"Log", "/../Tmp/logs"},
    };
    for (const auto& entry : lCases)
        QTest::newRow(entry.first) << QString::fromLatin1(entry.first) << QString::fromLatin1(entry.second);
    // Catches an entry added to one of the two tables but not to the other.
    QCOMPARE(lCases.size(), Functions().size());
}

void TestPathes::locations()
{
    QFETCH(QString, function);
    QFETCH(QString, suffix);
    CTestInstallation install(false);
    QVERIFY(install.IsValid());
    // Plain text from the working directory, never cleaned.
    QCOMPARE(Functions().value(function)(), QDir::currentPath() + suffix);
    // The raw texts hold "/../", so both sides are cleaned before they are compared as the same
    // folder.
    QCOMPARE(QDir::cleanPath(Pathes::Client()), QDir::cleanPath(install.Client()));
}

void TestPathes::followsTheWorkingDirectory()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString strBefore = Pathes::Tmp();
    const QString strOld = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    const QString strAfter = Pathes::Tmp();
    // The old directory is restored before anything is compared: a failing QCOMPARE leaves the
    // function at once, and later tests would otherwise run inside a temporary folder that has
    // been deleted.
    QVERIFY(QDir::setCurrent(strOld));
    QCOMPARE(strAfter, QDir(dir.path()).absolutePath() + QStringLiteral("/../Tmp"));
    QVERIFY(strBefore != strAfter);
    // Back in the old directory the first answer returns, so the location is worked out on each
    // call and not kept from an earlier one.
    QCOMPARE(Pathes::Tmp(), strBefore);
    // The home folder does not depend on the working directory.
    QCOMPARE(Pathes::PersonalDir(), QDir::homePath());
}

void TestPathes::themes_data()
{
    QTest::addColumn<QString>("root");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("expected");
    // The id is appended to "theme" as a decimal number, sign included, followed by "/Qt".
    QTest::newRow("id 3") << QStringLiteral("/r/themes/general") << 3 << QStringLiteral("/r/themes/general/theme3/Qt");
    QTest::newRow("negative id") << QStringLiteral("/r") << -12 << QStringLiteral("/r/theme-12/Qt");
    // An empty root is not replaced by a default; the result simply starts with the slash.
    QTest::newRow("id 0") << QString() << 0 << QStringLiteral("/theme0/Qt");
}

void TestPathes::themes()
{
    QFETCH(QString, root);
    QFETCH(int, id);
    QFETCH(QString, expected);
    QCOMPARE(Pathes::Theme(root, id), expected);
    // Does not use the row's values, so it is repeated with the same outcome for each of them.
    QCOMPARE(Pathes::ThemeRoot(QStringLiteral("pokertable")),
             QDir::currentPath() + QStringLiteral("/../Resources/themes/pokertable"));
}

void TestPathes::customAvatar_data()
{
    QTest::addColumn<uint>("id");
    QTest::addColumn<QString>("tail");
    // The folder is the id divided by 1000 without remainder, so 0 to 999 share folder 0 and
    // 123456 goes to folder 123.
    QTest::newRow("0") << 0u << QStringLiteral("0/0.png");
    QTest::newRow("999") << 999u << QStringLiteral("0/999.png");
    QTest::newRow("1000") << 1000u << QStringLiteral("1/1000.png");
    QTest::newRow("123456") << 123456u << QStringLiteral("123/123456.png");
    // The largest 32-bit value; if the id passed through a signed int, folder and file name would
    // come out negative.
    QTest::newRow("largest") << 4294967295u << QStringLiteral("4294967/4294967295.png");
}

void TestPathes::customAvatar()
{
    QFETCH(uint, id);
    QFETCH(QString, tail);
    QCOMPARE(Pathes::CustomAvatar(id), Pathes::Tmp() + QStringLiteral("/CustomAvatars/") + tail);
}

// The expected name carries the lowest number, counted from 0, that is not yet taken in the
// folder.
void TestPathes::uniqueFilePath_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<bool>("trailingSlash");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty folder") << QStringList() << false << QStringLiteral("a_0.txt");
    QTest::newRow("two taken") << QStringList{QStringLiteral("a_0.txt"), QStringLiteral("a_1.txt")} << false
                               << QStringLiteral("a_2.txt");
    // With only a_1.txt present the answer is a_0.txt, so the number is neither the highest plus
    // one nor the count of files.
    QTest::newRow("gap is reused") << QStringList{QStringLiteral("a_1.txt")} << false << QStringLiteral("a_0.txt");
    // The trailing slash tells the test to create a folder; it blocks the name just as a file
    // does.
    QTest::newRow("folder of that name") << QStringList{QStringLiteral("a_0.txt/")} << false
                                         << QStringLiteral("a_1.txt");
    QTest::newRow("other names ignored") << QStringList{QStringLiteral("a.txt"), QStringLiteral("b_0.txt")} << true
                                         << QStringLiteral("a_0.txt");
}

void TestPathes::uniqueFilePath()
{
    QFETCH(QStringList, existing);
    QFETCH(bool, trailingSlash);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const QString& strName : existing) {
        if (strName.endsWith(QLatin1Char('/')))
            QVERIFY(QDir(dir.path()).mkpath(strName));
        else
            QVERIFY(Touch(dir.filePath(strName)));
    }
    const QString strFolder = dir.path() + (trailingSlash ? QStringLiteral("/") : QString());
    // The expected path has a single slash between folder and name, whether or not the folder was
    // passed with one.
    QCOMPARE(Pathes::UniqueFilePath(strFolder, QStringLiteral("a"), QStringLiteral("txt")),
             dir.path() + QLatin1Char('/') + expected);
}

// The first lookup of a name settles what later lookups return, so the files must be in place
// before it, and the checks cannot be reordered freely.
void TestPathes::commonResources()
{
    CTestInstallation install(false);
    QVERIFY(install.IsValid());
    const QString strCommon = Pathes::Common() + QLatin1Char('/');
    const QString strBrand = Pathes::CommonBrand() + QLatin1Char('/');
    QVERIFY(Touch(strCommon + QStringLiteral("res/ui/both.ui")));
    QVERIFY(Touch(strBrand + QStringLiteral("res/ui/both.ui")));
    QVERIFY(Touch(strCommon + QStringLiteral("res/ui/common.ui")));
    QVERIFY(Touch(strCommon + QStringLiteral("res/pathes/everywhere.txt")));

    // Present in both folders, the brand copy wins over the common one.
    QCOMPARE(Pathes::ToCommonRes(QStringLiteral("res/ui/both.ui")), strBrand + QStringLiteral("res/ui/both.ui"));
    // The second argument asks for a URL form, but a file found on disk still comes back as a
    // plain path.
    QCOMPARE(Pathes::ToCommonRes(QStringLiteral("res/ui/common.ui"), true),
             strCommon + QStringLiteral("res/ui/common.ui"));
    QCOMPARE(Pathes::ToCommonRes(QStringLiteral("res/pathes/everywhere.txt")),
             strCommon + QStringLiteral("res/pathes/everywhere.txt"));

    // Compiled in only: the URL form is remembered apart from the plain form.
    QCOMPARE(Pathes::ToCommonRes(QStringLiteral("res/pathes/onlyinqrc.txt"), true),
             QStringLiteral("qrc:/res/pathes/onlyinqrc.txt"));
    QCOMPARE(Pathes::ToCommonRes(QStringLiteral("res/pathes/onlyinqrc.txt")),
             QStringLiteral(":/res/pathes/onlyinqrc.txt"));
    // The same call gave the qrc form two checks earlier. Once the plain form has been looked up,
    // that answer is returned for both kinds of request.
    QCOMPARE(Pathes::ToCommonRes(QStringLiteral("res/pathes/onlyinqrc.txt"), true),
             QStringLiteral(":/res/pathes/onlyinqrc.txt"));

    // A miss is remembered too, also once the file appears.
    QVERIFY(Pathes::ToCommonRes(QStringLiteral("res/ui/late.ui")).isEmpty());
    QVERIFY(Touch(strCommon + QStringLiteral("res/ui/late.ui")));
    QVERIFY(Pathes::ToCommonRes(QStringLiteral("res/ui/late.ui")).isEmpty());
    // A miss is stored as an entry of its own, so contains() is true even though the answer is
    // empty.
    QVERIFY(g_mapCommonRes.contains(QStringLiteral("res/ui/late.ui")));

    // Answers stay as they were after the files go away.
    QVERIFY(QFile::remove(strBrand + QStringLiteral("res/ui/both.ui")));
    // The brand file is gone and the common copy still exists, so a fresh search would give the
    // common path; the old answer shows that the disk was not asked again.
    QCOMPARE(Pathes::ToCommonRes(QStringLiteral("res/ui/both.ui")), strBrand + QStringLiteral("res/ui/both.ui"));
}

QTEST_GUILESS_MAIN(TestPathes)
#include "tst_pathes.moc"
