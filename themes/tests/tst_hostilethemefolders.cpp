// Hostile theme folders against the catalogues that read them: every
// picture, drawing and configuration a theme names is outside input. Each
// case is refused or cut to its named limit with at most one log line and
// bounded memory, and nothing blocks (a case that blocked would hang here
// until the test's ceiling).
#include "AssetThemes.h"
#include "CBrands.h"
#include "CCartoonAvatars.h"
#include "CChips.h"
#include "CThemeContainer.h"
#include "Themes.h"
#include "TestPictures.h"
#include "TranslationFixture.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <sys/resource.h>
#include <sys/stat.h>

namespace {
const int TestTheme = 2;

enum ECatalogue { eChips, eBrands, eAvatars };
enum EAttack { ePipe, eDevZero, eSymlinkLoop, eBomb, eHugeFile, eHugeGeometry, eLongFrameList, eManyAvatars, eDeep };

QStringList gWarnings;
QtMessageHandler gPrevious = nullptr;

// Keeps warnings and criticals for counting and does not pass them on. The rest, fatal messages
// included, goes to gPrevious, which must be set by then because it is called without a check.
void Collect(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg || type == QtCriticalMsg) {
        gWarnings.append(message);
        return;
    }
    gPrevious(type, context, message);
}

// Highest resident size the process has reached so far, in kilobytes on Linux. It never falls, so
// a difference of two readings shows growth past the earlier peak, and 0 when a case stayed below
// it.
long PeakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

bool SaveSquare(const QString& path, QColor colour)
{
    QImage image(10, 10, QImage::Format_ARGB32);
    image.fill(colour);
    QDir().mkpath(QFileInfo(path).absolutePath());
    return image.save(path);
}

// Lays the attacked picture down at `path`.
bool PlantPicture(EAttack attack, const QString& path)
{
    // Clears what an earlier row left here: mkfifo and QFile::link fail on an existing name, and
    // opening a leftover link for writing would write to its target. Removing a link leaves the
    // target alone.
    QFile::remove(path);
    QDir().mkpath(QFileInfo(path).absolutePath());
    switch (attack) {
    // Nobody writes to this pipe, so a plain blocking open for reading would wait for ever.
    case ePipe: return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    case eDevZero: return QFile::link(QStringLiteral("/dev/zero"), path);
    case eSymlinkLoop: {
        // Two links name each other, so resolving either one ends in an error instead of a file.
        // The second name needs its own removal, since the one above covers just the first.
        const QString other = path + QStringLiteral(".loop");
        QFile::remove(other);
        return QFile::link(path, other) && QFile::link(other, path);
    }
    case eBomb: return ThemeFiles::Write(path, TestPictures::PngHeaderOnly(12000, 12000));
    case eHugeFile: {
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.resize(qint64(100) * 1024 * 1024);
    }
    default: return false;
    }
}

QString ChipDir()
{
    return AssetThemes::Dir("chips", TestTheme);
}

QString AvatarDir()
{
    return AssetThemes::Dir("cartoonavatars", TestTheme);
}

// The attacked picture is chip 0, worth 100; chip 1 is a good picture worth 500 and shows that the
// rest of the theme survives. The one text in side serves as both width and height.
AssetThemes::Entries ChipConfig(const QString& attacked, const char* side = "10")
{
    return {{QStringLiteral("chip0_path"), attacked},
            {QStringLiteral("chip0_value"), QStringLiteral("100")},
            {QStringLiteral("chip1_path"), ChipDir() + QStringLiteral("/pics/good.png")},
            {QStringLiteral("chip1_value"), QStringLiteral("500")},
            {QStringLiteral("chip_width"), QLatin1String(side)},
            {QStringLiteral("chip_height"), QLatin1String(side)},
            {QStringLiteral("chip_offsety"), QStringLiteral("3")},
            {QStringLiteral("stack_hspace"), QStringLiteral("2")},
            {QStringLiteral("stack_vspace"), QStringLiteral("4")},
            {QStringLiteral("maxbetstackchips"), QStringLiteral("20")},
            {QStringLiteral("maxpotchips"), QStringLiteral("30")}};
}

// Writes the configuration, then reloads. The spy is asked straight after Reload with no event
// loop run in between, so the rebuild has to be signalled within that call, and exactly once.
bool ApplyChips(const AssetThemes::Entries& entries)
{
    if (!AssetThemes::SetConfig("chips", TestTheme, entries))
        return false;
    QSignalSpy rebuilt(CChips::GetInstance(), &CChips::signal_ThemeChanged);
    Themes::Chips()->Reload();
    return rebuilt.count() == 1;
}

QList<quint32> ChipValues()
{
    QList<quint32> values;
    for (const CChips::Chips& chip : CChips::GetInstance()->GetChipList())
        values << chip.uiValue;
    return values;
}
} // namespace

class TestHostileThemeFolders : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void hostileFolders_data();
    void hostileFolders();

private:
    void Chips(EAttack attack);
    void Brands(EAttack attack);
    void Avatars(EAttack attack);

    CTranslationFixture m_Fixture;
};

void TestHostileThemeFolders::initTestCase()
{
    QVERIFY(m_Fixture.Prepare({{2, QStringLiteral("en"), QStringLiteral("English")}}, {},
                              {QStringLiteral("theme_chips=1,2"), QStringLiteral("theme_cartoonavatars=1,2"),
                               QStringLiteral("theme_general=1"), QStringLiteral("theme_pokertable=1")}));
    QVERIFY(AssetThemes::Make("chips", TestTheme));
    QVERIFY(AssetThemes::Make("cartoonavatars", TestTheme));
    QVERIFY(SaveSquare(ChipDir() + QStringLiteral("/pics/good.png"), Qt::green));
    // The pictures the long frame list names for the second seat.
    for (int seat = 1; seat <= 11; ++seat)
        QVERIFY(SaveSquare(AvatarDir() + QStringLiteral("/a/s%1.png").arg(seat), Qt::red));
    QVERIFY(SaveSquare(AvatarDir() + QStringLiteral("/a/s2/f/2.png"), Qt::red));
    QVERIFY(SaveSquare(AvatarDir() + QStringLiteral("/a/s2/f/3.png"), Qt::red));
    QVERIFY(m_Fixture.Start(2));
    CSettings::GetInstance()->SetThemeGeneral(1, nullptr, false);
    CSettings::GetInstance()->SetThemeChips(1, nullptr, false);
    CSettings::GetInstance()->SetThemeCartoonAvatars(1, nullptr, false);
    {
        QSignalSpy rebuilt(CChips::GetInstance(), &CChips::signal_ThemeChanged);
        Themes::Chips()->SetThemeID(TestTheme);
        QTRY_COMPARE_WITH_TIMEOUT(rebuilt.count(), 1, 10000);
    }
    CCartoonAvatars::GetInstance();
    Themes::CartoonAvatars()->SetThemeID(TestTheme);
    QTRY_COMPARE_WITH_TIMEOUT(Themes::CartoonAvatars()->GetThemeID(), TestTheme, 10000);
    SpinEventLoop();
    // Installed last, so that warnings from the setup are not collected and reach the usual
    // handler.
    gPrevious = qInstallMessageHandler(Collect);
}

void TestHostileThemeFolders::cleanupTestCase()
{
    // The handler goes back first, so that warnings during the teardown are printed again. The
    // catalogues are destroyed before the fixture is finished.
    qInstallMessageHandler(gPrevious);
    CBrands::DestroyInstance();
    CChips::DestroyInstance();
    CCartoonAvatars::DestroyInstance();
    SpinEventLoop();
    m_Fixture.Finish();
}

// Runs before each row: puts both chips back on the good picture, so nothing of the previous row
// stays in the chip catalogue. The warnings are cleared after the reload, which keeps that reload
// out of the row's count.
void TestHostileThemeFolders::init()
{
    QVERIFY(ApplyChips(ChipConfig(ChipDir() + QStringLiteral("/pics/good.png"))));
    gWarnings.clear();
}

void TestHostileThemeFolders::hostileFolders_data()
{
    QTest::addColumn<int>("catalogue");
    QTest::addColumn<int>("attack");
    // What the log lines name; empty when the case is as quiet as a
    // missing file. One line, one for each refused field of a theme.
    QTest::addColumn<QString>("warning");
    QTest::addColumn<int>("lines");

    // An empty warning text forces the expected count to 0, whatever lines says; otherwise it is 1
    // unless a row asks for more.
    const auto row = [](const char* name, ECatalogue catalogue, EAttack attack, const char* warning, int lines = 1) {
        QTest::newRow(name) << int(catalogue) << int(attack) << QString::fromLatin1(warning)
                            << (*warning ? lines : 0);
    };
    row("chip picture: named pipe", eChips, ePipe, "regular files only");
    row("chip picture: /dev/zero", eChips, eDevZero, "regular files only");
    row("chip picture: symlink loop", eChips, eSymlinkLoop, "");
    row("chip picture: 12000 x 12000 in 1 KB", eChips, eBomb, "past MaxPictureSide or MaxPicturePixels");
    row("chip picture: 100 MB", eChips, eHugeFile, "MaxFileBytes");
    // Width and height are refused one by one, hence two lines.
    row("chip size of 4294967295", eChips, eHugeGeometry, "past 512", 2);
    row("brand logo: named pipe", eBrands, ePipe, "regular files only");
    row("brand logo: /dev/zero", eBrands, eDevZero, "regular files only");
    row("brand logo: 12000 x 12000 in 1 KB", eBrands, eBomb, "past MaxPictureSide or MaxPicturePixels");
    row("avatar list: ten thousand frames, a hundred avatars on one path", eAvatars, eLongFrameList,
        "animation fold cut to 256 frames");
    row("avatar list: past the avatar cap", eAvatars, eManyAvatars, "more than 1024 avatars");
    row("avatar list: 200,000 levels deep", eAvatars, eDeep, "MaxXmlDepth");
    row("avatar picture: named pipe", eAvatars, ePipe, "regular files only");
}

void TestHostileThemeFolders::hostileFolders()
{
    QFETCH(int, catalogue);
    QFETCH(int, attack);
    QFETCH(QString, warning);
    QFETCH(int, lines);

    const long before = PeakKilobytes();
    switch (ECatalogue(catalogue)) {
    case eChips: Chips(EAttack(attack)); break;
    case eBrands: Brands(EAttack(attack)); break;
    case eAvatars: Avatars(EAttack(attack)); break;
    }
    // A failed check inside Chips, Brands or Avatars returns from that method alone, so the
    // failure has to be asked for here.
    if (QTest::currentTestFailed())
        return;
    const long grown = PeakKilobytes() - before;
    // The limit is 49,152 kB. Reading the 100 MB file whole (102,400 kB) or decoding the 12000 x
    // 12000 picture at four bytes a pixel (562,500 kB) would break it.
    QVERIFY2(grown < 48 * 1024, qPrintable(QStringLiteral("peak grew by %1 kB").arg(grown)));
    // The count is exact, so a missing log line fails as well as a repeated one. The lines
    // themselves are printed on failure.
    QVERIFY2(gWarnings.size() == lines, qPrintable(gWarnings.join(QLatin1Char('\n'))));
    for (const QString& line : qAsConst(gWarnings))
        QVERIFY2(line.contains(warning), qPrintable(line));
}

void TestHostileThemeFolders::Chips(EAttack attack)
{
    const QString path = ChipDir() + QStringLiteral("/pics/attacked.png");
    QRect rect;
    if (attack == eHugeGeometry) {
        // The largest sizes at a tiny scale would make every bet and pot a
        // picture of hundreds of megabytes: refused when the theme is read.
        QVERIFY(ApplyChips(ChipConfig(ChipDir() + QStringLiteral("/pics/good.png"), "4294967295")));
        // The refused width reads as 0; it is not cut down to 512. Kept as given, 4294967295 at
        // the scale 1e-6 would still be about 4295 pixels a side.
        QCOMPARE(CChips::GetInstance()->GetChipWidth(), 0u);
        unsigned int amounts[] = {500, 500};
        QVERIFY(CChips::GetInstance()->GetPot(1e-6, 1e-6, 90000, 5, GlobalDefines::MONEYTYPE_DOLLAR, rect).isNull());
        QVERIFY(CChips::GetInstance()
                    ->GetPlayerBet(1e-6, 1e-6, 2, amounts, 2, GlobalDefines::MONEYTYPE_DOLLAR, rect)
                    .isNull());
        return;
    }
    QVERIFY(PlantPicture(attack, path));
    QVERIFY(ApplyChips(ChipConfig(path)));
    // A file that can be opened as a regular one stays a chip until it is
    // drawn; anything else is left out when the theme is read.
    const bool regular = attack == eBomb || attack == eHugeFile;
    QCOMPARE(ChipValues(), regular ? (QList<quint32>{100, 500}) : (QList<quint32>{500}));
    // Drawn: the 500 chip shows, the attacked one is no picture.
    const QPixmap pot = CChips::GetInstance()->GetPot(1.0, 1.0, 600, 5, GlobalDefines::MONEYTYPE_DOLLAR, rect);
    QVERIFY(!pot.isNull());
    // Asked again, nothing is read again.
    CChips::GetInstance()->GetPot(1.0, 1.0, 600, 5, GlobalDefines::MONEYTYPE_DOLLAR, rect);
}

void TestHostileThemeFolders::Brands(EAttack attack)
{
    const QString path = Pathes::Brand() + QStringLiteral("/hostile/logo.png");
    QVERIFY(PlantPicture(attack, path));
    QVERIFY(ThemeFiles::Write(Pathes::Brand() + QStringLiteral("/brand.xml"),
                              "<?xml version='1.0'?><branddata version='1.0'>"
                              "<logo key='hostile' src='hostile/logo.png'/></branddata>"));
    // Drops any earlier catalogue, so that the next GetInstance starts anew with the brand.xml
    // just written.
    CBrands::DestroyInstance();
    CBrands* pBrands = CBrands::GetInstance();
    QVERIFY(pBrands->GetId(QStringLiteral("hostile"), 0, 1.0, 1.0).isNull());
    QVERIFY(pBrands->GetId(QStringLiteral("hostile"), 0, 0.5, 0.5).isNull());
    CBrands::DestroyInstance();
    QFile::remove(path);
}

// Builds a configuration for the case, reads it through the live catalogue, then checks what was
// kept. The first switch sets body and plants what the case needs; the second holds the
// expectations.
void TestHostileThemeFolders::Avatars(EAttack attack)
{
    QByteArray body;
    switch (attack) {
    case eLongFrameList:
        // 24 KB: many avatars on one path, a frame list ten thousand long.
        body = "<avatars><animations><animation key='fold' duration='50' frames='";
        for (int i = 0; i < 10000; ++i)
            body += i % 2 ? "3," : "2,";
        body += "' path='f/%FRAME%.png'/></animations>";
        // Same name and same path a hundred times. The entries are not merged: the count below has
        // to be 100.
        for (int i = 0; i < 100; ++i)
            body += "<avatar name='same' path='a/s%SEAT%.png'/>";
        body += "</avatars>";
        break;
    case eManyAvatars:
        body = "<x>";
        // Five entries over the cap, each with its own name and path. The root is x instead of
        // avatars, and the entries still have to count.
        for (int i = 0; i < CCartoonAvatars::MaxAvatars + 5; ++i)
            body += "<avatar name='n" + QByteArray::number(i) + "' path='p" + QByteArray::number(i) + "/s%SEAT%.png'/>";
        body += "</x>";
        break;
    case eDeep:
        // Well formed, about 1.4 MB of text (200,000 times 3 + 4 characters), so the nesting depth
        // is what gets it refused.
        body = "<?xml version='1.0'?><avatars>" + QByteArray("<x>").repeated(200000) +
               QByteArray("</x>").repeated(200000) + "</avatars>";
        break;
    case ePipe:
        body = "<avatars><avatar name='piped' path='pipe/s%SEAT%.png' preview='pipe/preview.png'/></avatars>";
        QVERIFY(PlantPicture(ePipe, AvatarDir() + QStringLiteral("/pipe/preview.png")));
        break;
    default: QFAIL("no such avatar case");
    }
    QVERIFY(ThemeFiles::Write(AvatarDir() + QStringLiteral("/cartoonavatarsconfig.xml"), body));
    CCartoonAvatars* pAvatars = CCartoonAvatars::GetInstance();
    pAvatars->ReadConfig();
    switch (attack) {
    case eLongFrameList: {
        QCOMPARE(pAvatars->GetAvatarCount(), 100);
        // Places count from 0 and seats in paths from 1: place 1 gives a/s2.
        const CCartoonAvatars::SAvatarAnimation* pAnimation =
            pAvatars->GetAvatarAnimation(57, QStringLiteral("fold"), 1);
        QVERIFY(pAnimation);
        // 10,000 named frames come back as MaxAnimationFrames, cut from the end: the first two are
        // still 2 and 3.
        QCOMPARE(pAnimation->lstFrames.size(), CCartoonAvatars::MaxAnimationFrames);
        QCOMPARE(pAnimation->lstFrames.at(0), AvatarDir() + QStringLiteral("/a/s2/f/2.png"));
        QCOMPARE(pAnimation->lstFrames.at(1), AvatarDir() + QStringLiteral("/a/s2/f/3.png"));
        // One text per distinct frame, shared by every place and avatar.
        QCOMPARE(pAnimation->lstFrames.at(2).constData(), pAnimation->lstFrames.at(0).constData());
        // Comparing constData compares addresses, so equal text in a separate buffer would fail.
        // With 100 avatars, 11 seats and 256 frames, unshared texts would number 281,600.
        const CCartoonAvatars::SAvatarAnimation* pOther = pAvatars->GetAvatarAnimation(12, QStringLiteral("fold"), 1);
        QVERIFY(pOther);
        QCOMPARE(pOther->lstFrames.at(1).constData(), pAnimation->lstFrames.at(1).constData());
        break;
    }
    case eManyAvatars: QCOMPARE(pAvatars->GetAvatarCount(), CCartoonAvatars::MaxAvatars); break;
    // The text holds no avatar entry. Run in order, the row before left MaxAvatars entries, so 0
    // shows that a refused file also empties the earlier list.
    case eDeep: QCOMPARE(pAvatars->GetAvatarCount(), 0); break;
    case ePipe:
        QCOMPARE(pAvatars->GetAvatarCount(), 1);
        QVERIFY(pAvatars->GetPreview(0, QSize(20, 20)).isNull());
        QFile::remove(AvatarDir() + QStringLiteral("/pipe/preview.png"));
        break;
    default: break;
    }
}

QTEST_MAIN(TestHostileThemeFolders)
#include "tst_hostilethemefolders.moc"
