/*
 * Checks how the brand catalogue reads brand.xml and which logo it serves for a key, a theme ID
 * and a scale. Most tests write a small brand file into the test installation, drop the CBrands
 * singleton and let a new instance read the file. Qt Test runs the slots in the order of their
 * declaration, and that order matters: shippedBrand looks at the delivered brand before its file
 * is overwritten, and its last step draws the pictures that the later tests refer to.
 */
#include "AssetThemes.h"
#include "CBrands.h"
#include "CThemeContainer.h"
#include "Themes.h"
#include "TranslationFixture.h"

#include <QTest>

namespace {
QString BrandFile()
{
    return Pathes::Brand() + QStringLiteral("/brand.xml");
}

// A 40 x 20 drawing and a 10 x 10 bitmap in the brand folder.
bool MakePictures()
{
    // The two pictures differ in size so that a test can tell from the size of a pixmap which file
    // was served.
    const QByteArray svg = "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'>"
                           "<rect width='40' height='20' fill='#0a0'/></svg>";
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::blue);
    return QDir().mkpath(Pathes::Brand() + QStringLiteral("/t")) &&
           ThemeFiles::Write(Pathes::Brand() + QStringLiteral("/t/logo.svg"), svg) &&
           image.save(Pathes::Brand() + QStringLiteral("/t/logo.png"));
}

// The return value says only whether the file could be written; the verdict of ReadBrands goes to
// result, so a test can expect a refusal. The old instance has to go first, because a living one
// keeps serving what it has read.
bool Read(const QByteArray& logos, bool& result, const QByteArray& root = "<branddata version='1.0'>")
{
    if (!ThemeFiles::Write(BrandFile(), "<?xml version='1.0'?>" + root + logos + "</branddata>"))
        return false;
    CBrands::DestroyInstance();
    result = CBrands::GetInstance()->ReadBrands();
    return true;
}
} // namespace

class TestBrands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void shippedBrand();
    void entries_data();
    void entries();
    void factors();
    void readOnceUntilMadeAgain();

private:
    CTranslationFixture m_Fixture;
};

void TestBrands::initTestCase()
{
    QVERIFY(m_Fixture.Prepare({{2, QStringLiteral("en"), QStringLiteral("English")}}, {},
                              {QStringLiteral("theme_general=1,2"), QStringLiteral("theme_pokertable=1")}));
    QVERIFY(m_Fixture.Start(2));
    // The logo getters take no theme ID, so the current General theme is pinned to 1 to make their
    // answers predictable.
    CSettings::GetInstance()->SetThemeGeneral(1, nullptr, false);
}

void TestBrands::cleanupTestCase()
{
    CBrands::DestroyInstance();
    SpinEventLoop();
    m_Fixture.Finish();
}

void TestBrands::shippedBrand()
{
    CBrands* pBrands = CBrands::GetInstance();
    QVERIFY(pBrands->ReadBrands());
    using Getter = QPixmap (CBrands::*)(double, double);
    // The getters share one signature, so one loop covers them through member pointers. A getter
    // added to CBrands has to be listed here by hand.
    for (Getter getter : {&CBrands::GetLogoTablePreview, &CBrands::GetLogoTableConnect, &CBrands::GetLogoLobby,
                          &CBrands::GetLogoTournamentLobby, &CBrands::GetLogoUpdater, &CBrands::GetLogoTableBig,
                          &CBrands::GetLogoTableSmall, &CBrands::GetLogoTableTopBig, &CBrands::GetLogoTableTopSmall})
        QVERIFY(!(pBrands->*getter)(1.0, 1.0).isNull());
    // The Night theme has a lobby logo of its own.
    QVERIFY(pBrands->GetPath(QStringLiteral("lobby"), 2) != pBrands->GetPath(QStringLiteral("lobby"), 1));
    // A theme without a lobby logo of its own shares the path that theme 1 gets.
    QCOMPARE(pBrands->GetPath(QStringLiteral("lobby"), 7), pBrands->GetPath(QStringLiteral("lobby"), 1));
    QVERIFY(QFileInfo(pBrands->GetPath(QStringLiteral("tablepreview"), 1)).isFile());
    // Half size: the small table logos carry factor 0.5.
    QCOMPARE(pBrands->GetLogoTableSmall(1.0, 1.0).width() * 2, pBrands->GetLogoTableBig(1.0, 1.0).width());
    QVERIFY(MakePictures());
}

void TestBrands::entries_data()
{
    // The logos column holds the children of the root element and root its opening tag; complete
    // is the expected result of ReadBrands. The found and missing lists are checked in either
    // case, since a failed read may still leave usable entries.
    QTest::addColumn<QByteArray>("logos");
    QTest::addColumn<QByteArray>("root");
    QTest::addColumn<bool>("complete");
    // "key:theme" asked, and whether a picture answers.
    QTest::addColumn<QStringList>("found");
    QTest::addColumn<QStringList>("missing");

    const QByteArray root = "<branddata version='1.0'>";
    // The list names single IDs and not a range: 4 lies between 3 and 5 and still gets nothing.
    // Nor does ID 0 match a list that leaves it out.
    QTest::newRow("themes 3,5 asked 4") << QByteArray("<logo key='lobby' src='t/logo.svg' themes='3,5'/>") << root
                                        << true << QStringList{"lobby:5", "lobby:3"} << QStringList{"lobby:4", "lobby:0"};
    // Empty and unreadable pieces are dropped without failing the read. They must not turn into ID
    // 0, which is why k:0 is expected to be missing.
    QTest::newRow("empty and bad pieces") << QByteArray("<logo key='k' src='t/logo.png' themes=',2,,x,7'/>") << root
                                          << true << QStringList{"k:2", "k:7"} << QStringList{"k:0", "k:3"};
    // ID 9 has an entry of its own beside the general one. Both pictures exist, so the row proves
    // that 9 is answered, not by which entry.
    QTest::newRow("no themes serves all") << QByteArray("<logo key='k' src='t/logo.png'/>"
                                                        "<logo key='k' src='t/logo.svg' themes='9'/>")
                                          << root << true << QStringList{"k:0", "k:4", "k:65535", "k:9"}
                                          << QStringList{"other:0"};
    // 65538 - 65536 = 2, so the entry serves theme 2.
    QTest::newRow("ids wrap at 16 bits") << QByteArray("<logo key='k' src='t/logo.png' themes='65538'/>") << root
                                         << true << QStringList{"k:2"} << QStringList{"k:0"};
    // In this row and the next two the entry itself is good, but the root is refused, so the read
    // fails and nothing is served.
    QTest::newRow("no version") << QByteArray("<logo key='k' src='t/logo.png'/>") << QByteArray("<branddata>")
                                << false << QStringList() << QStringList{"k:0"};
    QTest::newRow("other version") << QByteArray("<logo key='k' src='t/logo.png'/>")
                                   << QByteArray("<branddata version='1.1'>") << false << QStringList()
                                   << QStringList{"k:0"};
    QTest::newRow("other root") << QByteArray("<logo key='k' src='t/logo.png'/>")
                                << QByteArray("<brand version='1.0'>") << false << QStringList() << QStringList{"k:0"};
    // A foreign child ends the reading with a failure. The entries before it stay usable, while d
    // is never reached although it is valid.
    QTest::newRow("stops at another child") << QByteArray("<logo key='a' src='t/logo.png'/>"
                                                          "<logo key='b' src='t/logo.png'/>"
                                                          "<icon key='c' src='t/logo.png'/>"
                                                          "<logo key='d' src='t/logo.png'/>")
                                            << root << false << QStringList{"a:0", "b:0"} << QStringList{"c:0", "d:0"};
    // Unlike a foreign child, a faulty logo entry is only passed over: reading goes on to c and
    // succeeds. The ask ":0" looks up the empty key, under which the entry without a key must not
    // be filed.
    QTest::newRow("missing picture, key or src skipped")
        << QByteArray("<logo key='a' src='t/none.png'/><logo src='t/logo.png'/><logo key='b'/>"
                      "<logo key='c' src='t/logo.png'/>")
        << root << true << QStringList{"c:0"} << QStringList{"a:0", "b:0", ":0"};
}

void TestBrands::entries()
{
    QFETCH(QByteArray, logos);
    QFETCH(QByteArray, root);
    QFETCH(bool, complete);
    QFETCH(QStringList, found);
    QFETCH(QStringList, missing);

    bool result = false;
    QVERIFY(Read(logos, result, root));
    QCOMPARE(result, complete);
    CBrands* pBrands = CBrands::GetInstance();
    for (const QString& ask : found) {
        // Splits an ask such as "k:65535" at the colon into key and theme ID. For ":0" the key
        // comes out empty.
        const QString key = ask.section(QLatin1Char(':'), 0, 0);
        const auto id = static_cast<unsigned short>(ask.section(QLatin1Char(':'), 1).toUInt());
        QVERIFY2(QFileInfo(pBrands->GetPath(key, id)).isFile(), qPrintable(ask));
        QVERIFY2(!pBrands->GetId(key, id, 1.0, 1.0).isNull(), qPrintable(ask));
    }
    for (const QString& ask : missing) {
        const QString key = ask.section(QLatin1Char(':'), 0, 0);
        const auto id = static_cast<unsigned short>(ask.section(QLatin1Char(':'), 1).toUInt());
        QVERIFY2(pBrands->GetPath(key, id).isEmpty(), qPrintable(ask));
        QVERIFY2(pBrands->GetId(key, id, 1.0, 1.0).isNull(), qPrintable(ask));
    }
}

void TestBrands::factors()
{
    bool result = false;
    QVERIFY(Read("<logo key='half' src='t/logo.svg' factor='0.5'/>"
                 "<logo key='nan' src='t/logo.svg' factor='abc'/>"
                 "<logo key='bitmap' src='t/logo.png'/>"
                 "<logo key='zero' src='t/logo.svg' factor='0'/>"
                 "<logo key='minus' src='t/logo.png' factor='-1'/>",
                 result));
    // An odd factor does not make the read fail; it shows only in the size of the picture.
    QVERIFY(result);
    CBrands* pBrands = CBrands::GetInstance();
    // 40 x 20 at scale 2.0 and factor 0.5 gives 40 x 20 again. The unreadable factor in the next
    // check counts as 1, so the same drawing comes out as 80 x 40.
    QCOMPARE(pBrands->GetId(QStringLiteral("half"), 0, 2.0, 2.0).size(), QSize(40, 20));
    QCOMPARE(pBrands->GetId(QStringLiteral("nan"), 0, 2.0, 2.0).size(), QSize(80, 40));
    QCOMPARE(pBrands->GetId(QStringLiteral("bitmap"), 0, 1.0, 1.0).size(), QSize(10, 10));
    // The two scales work separately: the width is 10 * 3 = 30 and the height stays 10.
    QCOMPARE(pBrands->GetId(QStringLiteral("bitmap"), 0, 3.0, 1.0).size(), QSize(30, 10));
    QVERIFY(pBrands->GetId(QStringLiteral("zero"), 0, 1.0, 1.0).isNull());
    // A negative factor shows nothing, not the bitmap at its own size.
    QVERIFY(pBrands->GetId(QStringLiteral("minus"), 0, 1.0, 1.0).isNull());
    // The getters ask with the theme of their kind; General is theme 1.
    QVERIFY(pBrands->GetLogoLobby(1.0, 1.0).isNull());
}

void TestBrands::readOnceUntilMadeAgain()
{
    bool result = false;
    QVERIFY(Read("<logo key='lobby' src='t/logo.png'/>", result));
    CBrands* pBrands = CBrands::GetInstance();
    QCOMPARE(pBrands->GetLogoLobby(1.0, 1.0).size(), QSize(10, 10));
    // The living instance must not notice the new file: the lobby logo stays the 10 x 10 bitmap
    // until the instance is made again, and only then becomes the 40 x 20 drawing.
    QVERIFY(ThemeFiles::Write(BrandFile(), "<branddata version='1.0'><logo key='lobby' src='t/logo.svg'/></branddata>"));
    QCOMPARE(pBrands->GetLogoLobby(1.0, 1.0).size(), QSize(10, 10));
    CBrands::DestroyInstance();
    QVERIFY(!CBrands::IsExisting());
    // Nobody calls ReadBrands on the new instance here; it has to load the file by itself.
    QCOMPARE(CBrands::GetInstance()->GetLogoLobby(1.0, 1.0).size(), QSize(40, 20));
    // A brand file that is not a regular file is refused, not read.
    QVERIFY(QFile::remove(BrandFile()));
    // Reading this device never reaches an end, so a reader that tried would hang the test.
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), BrandFile()));
    // This instance has just served the drawing. After the refused read it must not go on showing
    // it, hence the null logo below.
    QVERIFY(!CBrands::GetInstance()->ReadBrands());
    QVERIFY(CBrands::GetInstance()->GetLogoLobby(1.0, 1.0).isNull());
}

QTEST_MAIN(TestBrands)
#include "tst_brands.moc"
