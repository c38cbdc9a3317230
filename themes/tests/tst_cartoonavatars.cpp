/*
 * Drives CCartoonAvatars through theme directories written for the test: pictures and a
 * configuration go to disk, ReadConfig() parses them, and lookups by avatar ID and seat are
 * compared with the expected paths, names and frames. The first case runs on theme 1; for the
 * others init() selects theme 2 and writes the three-avatar configuration anew, so a case may
 * overwrite the file or leave another theme selected. The cases share the singleton, and init()
 * does not go back to theme 1, so shippedAvatars() has to stay first.
 */
#include "AssetThemes.h"
#include "CCartoonAvatars.h"
#include "CThemeContainer.h"
#include "Themes.h"
#include "TranslationFixture.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>

// Theme 2 holds a configuration the cases rewrite; theme 3 has none.
namespace {
const int TestTheme = 2;
const int EmptyTheme = 3;

QString Dir()
{
    return AssetThemes::Dir("cartoonavatars", TestTheme);
}

// Saves a small picture below the theme directory. The directories are made first because
// QImage::save() does not create them. The 8 x 6 size matters to previews(), which expects it back
// when no size is asked for.
bool Picture(const QString& rel)
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::red);
    QDir().mkpath(QFileInfo(Dir() + QLatin1Char('/') + rel).absolutePath());
    return image.save(Dir() + QLatin1Char('/') + rel);
}

bool WriteConfig(const QByteArray& body)
{
    return ThemeFiles::Write(Dir() + QStringLiteral("/cartoonavatarsconfig.xml"), body);
}

// Builds avatars n0, n1 and so on under a root named x, while ThreeAvatars has the root avatars:
// both have to be read, so the root's name must not matter.
QByteArray Avatars(int count)
{
    QByteArray body = "<x>";
    for (int i = 0; i < count; ++i)
        body += "<avatar name='n" + QByteArray::number(i) + "' path='p" + QByteArray::number(i) + "/s%SEAT%.png'/>";
    return body + "</x>";
}

// Three avatars: A with a preview, B without, and one without attributes.
// The animations come first, with unusable ones among them.
const QByteArray ThreeAvatars =
    "<?xml version='1.0'?><avatars>"
    "<animations>"
    "<animation key='fold' duration='500' frames='2,x,-1,3' path='f/%FRAME%.png'/>"
    "<animation key='win' duration='300' frames='0,1' path='w%FRAME%.png'/>"
    "<animation key='nokey' duration='300' frames='0' path='w%FRAME%.png'/>"
    "<animation key='' duration='300' frames='0' path='w%FRAME%.png'/>"
    "<animation key='zero' duration='0' frames='0' path='w%FRAME%.png'/>"
    "<animation key='noframes' duration='100' frames='x,-2' path='w%FRAME%.png'/>"
    "<other key='lose' duration='100' frames='0' path='w%FRAME%.png'/>"
    "</animations>"
    "<ignored/>"
    "<avatar name='A' path='a/s%SEAT%.png' preview='a/prev.png'/>"
    "<avatar name='B' path='b/s%SEAT%.png'/>"
    "<avatar/>"
    "</avatars>";
} // namespace

// QTest runs the slots in the order declared here and calls init() ahead of every data row, not
// once per case.
class TestCartoonAvatars : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void shippedAvatars();
    void lookups_data();
    void lookups();
    void animations_data();
    void animations();
    void previews();
    void nextAndPrevious_data();
    void nextAndPrevious();
    void noFileEmptiesQuietly_data();
    void noFileEmptiesQuietly();

private:
    CTranslationFixture m_Fixture;
};

void TestCartoonAvatars::initTestCase()
{
    QVERIFY(m_Fixture.Prepare({{2, QStringLiteral("en"), QStringLiteral("English")}}, {},
                              {QStringLiteral("theme_cartoonavatars=1,2,3")}));
    QVERIFY(AssetThemes::Make("cartoonavatars", TestTheme));
    QVERIFY(AssetThemes::Make("cartoonavatars", EmptyTheme));
    // Seat pictures of A; frames: seat 1 (index 0) has frame 2 only, seat 2
    // both, seat 3 none; B's seat 1 has win frames beside its picture.
    for (int seat = 1; seat <= 11; ++seat)
        QVERIFY(Picture(QStringLiteral("a/s%1.png").arg(seat)));
    QVERIFY(Picture(QStringLiteral("a/prev.png")));
    // A seat's frames lie in a directory named after its picture without the suffix: a/s1.png
    // leads to a/s1/, and f/%FRAME%.png with frame 2 adds f/2.png.
    QVERIFY(Picture(QStringLiteral("a/s1/f/2.png")));
    QVERIFY(Picture(QStringLiteral("a/s2/f/2.png")));
    QVERIFY(Picture(QStringLiteral("a/s2/f/3.png")));
    QVERIFY(Picture(QStringLiteral("a/s2/w0.png")));
    QVERIFY(QDir().mkpath(Dir() + QStringLiteral("/a/s3/f")));
    QVERIFY(Picture(QStringLiteral("b/s1.png")));
    QVERIFY(Picture(QStringLiteral("b/s1/w1.png")));
    QVERIFY(m_Fixture.Start(2));
    // Theme 1 is selected before the instance is created, as shippedAvatars() reads it without a
    // switch of its own.
    CSettings::GetInstance()->SetThemeCartoonAvatars(1, nullptr, false);
    CCartoonAvatars::GetInstance();
}

void TestCartoonAvatars::init()
{
    if (QByteArray(QTest::currentTestFunction()) == "shippedAvatars")
        return;
    // noFileEmptiesQuietly() ends on theme 3, so its next row comes through here again. The new ID
    // may appear late, hence the wait; the loop is then spun so that leftovers of the switch are
    // not counted by the spy below.
    if (Themes::CartoonAvatars()->GetThemeID() != TestTheme) {
        Themes::CartoonAvatars()->SetThemeID(TestTheme);
        QTRY_COMPARE_WITH_TIMEOUT(Themes::CartoonAvatars()->GetThemeID(), TestTheme, 10000);
        SpinEventLoop();
    }
    QVERIFY(WriteConfig(ThreeAvatars));
    QSignalSpy read(CCartoonAvatars::GetInstance(), &CCartoonAvatars::signal_ThemeChanged);
    // The signal has to come within the call, as no event loop runs before the count is taken.
    CCartoonAvatars::GetInstance()->ReadConfig();
    QCOMPARE(read.count(), 1);
}

void TestCartoonAvatars::cleanupTestCase()
{
    CCartoonAvatars::DestroyInstance();
    SpinEventLoop();
    m_Fixture.Finish();
}

void TestCartoonAvatars::shippedAvatars()
{
    CCartoonAvatars* pAvatars = CCartoonAvatars::GetInstance();
    QCOMPARE(pAvatars->GetAvatarCount(), 3);
    for (unsigned short id = 0; id < 3; ++id) {
        QVERIFY(!pAvatars->GetAvatarName(id).isEmpty());
        QVERIFY(!pAvatars->GetPreview(id, QSize(48, 48)).isNull());
        for (unsigned char seat = 0; seat < CCartoonAvatars::SeatCount; ++seat) {
            QVERIFY(QFileInfo(pAvatars->GetAvatarPath(id, seat)).isFile());
            for (const char* key : {"fold", "win", "lose", "allin"}) {
                // ID 0 never animates; ID 3 is the first avatar again.
                const auto* pAnimation = pAvatars->GetAvatarAnimation(id == 0 ? 3 : id, QLatin1String(key), seat);
                QVERIFY2(pAnimation, key);
                QVERIFY(pAnimation->iDuration > 0);
                QVERIFY(pAnimation->lstFrames.size() >= 2);
            }
        }
    }
}

void TestCartoonAvatars::lookups_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("seat");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");

    // IDs wrap by the count: 4 % 3 = 1 is B. Seats count from 0 but files from 1, so seat 2 gives
    // s3. That picture was not created: the path is built without a look at the disk.
    QTest::newRow("id 4 of 3 is the second") << 4 << 2 << "b/s3.png" << "B";
    QTest::newRow("id 0, seat 0") << 0 << 0 << "a/s1.png" << "A";
    QTest::newRow("seat 10") << 3 << 10 << "a/s11.png" << "A";
    QTest::newRow("seat 11 reads 0") << 0 << 11 << "a/s1.png" << "A";
    QTest::newRow("seat 255 reads 0") << 1 << 255 << "b/s1.png" << "B";
    QTest::newRow("avatar without attributes") << 2 << 4 << "" << "";
    QTest::newRow("largest id") << 65535 << 1 << "a/s2.png" << "A";
}

void TestCartoonAvatars::lookups()
{
    QFETCH(int, id);
    QFETCH(int, seat);
    QFETCH(QString, path);
    QFETCH(QString, name);

    CCartoonAvatars* pAvatars = CCartoonAvatars::GetInstance();
    const auto i = static_cast<unsigned short>(id);
    const auto s = static_cast<unsigned char>(seat);
    // An empty path has to stay empty; with the directory put in front it would look like a real
    // location.
    QCOMPARE(pAvatars->GetAvatarPath(i, s), path.isEmpty() ? path : Dir() + QLatin1Char('/') + path);
    QCOMPARE(pAvatars->GetAvatarSeatConfig(i, s)->strPath, pAvatars->GetAvatarPath(i, s));
    QCOMPARE(pAvatars->GetAvatarName(i), name);
    QVERIFY(pAvatars->GetAvatarConfig(i));
}

void TestCartoonAvatars::animations_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("seat");
    QTest::addColumn<int>("duration");
    QTest::addColumn<QStringList>("frames");

    // Frames "2,x,-1,3": 2 and 3, each kept only where its file is.
    QTest::newRow("id 3 is the first, both frames") << 3 << "fold" << 1 << 500
                                                    << QStringList{"a/s2/f/2.png", "a/s2/f/3.png"};
    QTest::newRow("a missing frame is left out") << 3 << "fold" << 0 << 500 << QStringList{"a/s1/f/2.png"};
    QTest::newRow("seat 11 reads 0") << 3 << "fold" << 11 << 500 << QStringList{"a/s1/f/2.png"};
    // ID 0 and ID 3 both name avatar A, as 3 % 3 = 0, yet ID 0 gives no animation. The check has
    // to be on the ID as passed, before it is reduced.
    QTest::newRow("id 0 never animates") << 0 << "fold" << 1 << 0 << QStringList();
    // Seat 2 reads a/s3/f, which is empty: the result is null, not an animation with an empty
    // list.
    QTest::newRow("no frame files: none") << 3 << "fold" << 2 << 0 << QStringList();
    QTest::newRow("second avatar's own frames") << 1 << "win" << 0 << 300 << QStringList{"b/s1/w1.png"};
    QTest::newRow("frames beside the picture") << 3 << "win" << 1 << 300 << QStringList{"a/s2/w0.png"};
    // a/s2/w0.png exists and would serve as frame 0, so the duration of 0 alone must drop this
    // entry.
    QTest::newRow("unusable entries are dropped") << 3 << "zero" << 1 << 0 << QStringList();
    QTest::newRow("no frames left") << 3 << "noframes" << 1 << 0 << QStringList();
    QTest::newRow("only animation children count") << 1 << "lose" << 0 << 0 << QStringList();
    QTest::newRow("avatar without path") << 2 << "fold" << 1 << 0 << QStringList();
}

void TestCartoonAvatars::animations()
{
    QFETCH(int, id);
    QFETCH(QString, key);
    QFETCH(int, seat);
    QFETCH(int, duration);
    QFETCH(QStringList, frames);

    const CCartoonAvatars::SAvatarAnimation* pAnimation = CCartoonAvatars::GetInstance()->GetAvatarAnimation(
        static_cast<unsigned short>(id), key, static_cast<unsigned char>(seat));
    if (frames.isEmpty()) {
        QVERIFY(!pAnimation);
        return;
    }
    QVERIFY(pAnimation);
    QCOMPARE(pAnimation->iDuration, duration);
    for (QString& frame : frames)
        frame = Dir() + QLatin1Char('/') + frame;
    QCOMPARE(pAnimation->lstFrames, frames);
}

void TestCartoonAvatars::previews()
{
    CCartoonAvatars* pAvatars = CCartoonAvatars::GetInstance();
    QCOMPARE(pAvatars->GetAvatarPreview(0), Dir() + QStringLiteral("/a/prev.png"));
    // Without a preview, the picture of seat number 1.
    QCOMPARE(pAvatars->GetAvatarPreview(1), Dir() + QStringLiteral("/b/s1.png"));
    QCOMPARE(pAvatars->GetAvatarPreview(2), QString());
    // 16 x 12 has the same proportions as the 8 x 6 picture, so this exact size is expected
    // whether or not scaling keeps the ratio.
    QCOMPARE(pAvatars->GetPreview(0, QSize(16, 12)).size(), QSize(16, 12));
    // ID 4 is B again. A default QSize is invalid and means no scaling, so the picture's own 8 x 6
    // comes back.
    QCOMPARE(pAvatars->GetPreview(4, QSize()).size(), QSize(8, 6));
    QVERIFY(pAvatars->GetPreview(2, QSize(16, 12)).isNull());
}

void TestCartoonAvatars::nextAndPrevious_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("next");
    QTest::addColumn<int>("previous");

    QTest::newRow("5: the last wraps") << 5 << 4 << 0 << 3;
    QTest::newRow("5: the first wraps back") << 5 << 0 << 1 << 4;
    QTest::newRow("5: middle") << 5 << 2 << 3 << 1;
    // Stepping does not reduce the ID first: 9 is past the last, so next is 0, while previous just
    // takes one off and gives 8, not 3.
    QTest::newRow("5: past the end") << 5 << 9 << 0 << 8;
    QTest::newRow("1 avatar") << 1 << 0 << 0 << 0;
    QTest::newRow("1 avatar, other id") << 1 << 3 << 0 << 0;
    // Avatars past the cap are left out: stepping stays among those read.
    const int cap = CCartoonAvatars::MaxAvatars;
    QTest::newRow("past the cap: the first wraps back to the last read") << cap + 1 << 0 << 1 << cap - 1;
    QTest::newRow("past the cap: the last read wraps") << cap + 1 << cap - 1 << 0 << cap - 2;
}

void TestCartoonAvatars::nextAndPrevious()
{
    QFETCH(int, count);
    QFETCH(int, id);
    QFETCH(int, next);
    QFETCH(int, previous);

    // Bare avatars keep a file of many within the theme file limits.
    QVERIFY(WriteConfig(count > 1000 ? "<x>" + QByteArray("<avatar/>").repeated(count) + "</x>" : Avatars(count)));
    CCartoonAvatars* pAvatars = CCartoonAvatars::GetInstance();
    // The expected message has to be registered before the read that logs it, and QTest fails the
    // case if it does not arrive. Its text spells out 1024, so a change of MaxAvatars has to be
    // made here too.
    if (count > CCartoonAvatars::MaxAvatars)
        QTest::ignoreMessage(QtWarningMsg, "cartoon avatars: more than 1024 avatars; the rest left out");
    pAvatars->ReadConfig();
    QCOMPARE(pAvatars->GetAvatarCount(), qMin(count, CCartoonAvatars::MaxAvatars));
    QCOMPARE(int(pAvatars->GetNextAvatarID(static_cast<unsigned short>(id))), next);
    QCOMPARE(int(pAvatars->GetPrevAvatarID(static_cast<unsigned short>(id))), previous);
}

void TestCartoonAvatars::noFileEmptiesQuietly_data()
{
    QTest::addColumn<QByteArray>("file");
    // A null array asks for the file to be removed; noFileEmptiesQuietly() tells it from contents
    // by isNull().
    QTest::newRow("no file") << QByteArray();
    // The avatar tag is readable but never closed, so this row shows that nothing read before the
    // error is kept.
    QTest::newRow("malformed") << QByteArray("<x><avatar name='A' path='a/s%SEAT%.png'>");
    // The length is given because the data starts with a zero byte, where a plain C string would
    // end.
    QTest::newRow("garbage") << QByteArray("\x00\xff\x01<<<", 6);
    QTest::newRow("nesting past the limit") << QByteArray("<a>").repeated(300) + QByteArray("</a>").repeated(300);
}

void TestCartoonAvatars::noFileEmptiesQuietly()
{
    QFETCH(QByteArray, file);

    if (file.isNull())
        QVERIFY(QFile::remove(Dir() + QStringLiteral("/cartoonavatarsconfig.xml")));
    else
        QVERIFY(WriteConfig(file));
    CCartoonAvatars* pAvatars = CCartoonAvatars::GetInstance();
    QSignalSpy read(pAvatars, &CCartoonAvatars::signal_ThemeChanged);
    pAvatars->ReadConfig();
    // The three avatars read by init() vanish here, but a failed read announces nothing.
    QCOMPARE(read.count(), 0);
    QCOMPARE(pAvatars->GetAvatarCount(), 0);
    // With a count of 0 there is nothing to wrap by, so the lookups have to answer with empty or
    // null before taking a remainder.
    QCOMPARE(pAvatars->GetAvatarPath(1, 1), QString());
    QVERIFY(!pAvatars->GetAvatarSeatConfig(1, 1));
    QVERIFY(!pAvatars->GetAvatarConfig(1));
    QVERIFY(!pAvatars->GetAvatarAnimation(1, QStringLiteral("fold"), 1));
    QCOMPARE(pAvatars->GetAvatarPreview(1), QString());
    QCOMPARE(pAvatars->GetAvatarName(1), QString());
    QVERIFY(pAvatars->GetPreview(1, QSize(10, 10)).isNull());
    QCOMPARE(int(pAvatars->GetNextAvatarID(1)), 0);
    QCOMPARE(int(pAvatars->GetPrevAvatarID(0)), 0);

    // Switching to a theme without the file: empty, and no signal either.
    pAvatars->ReadConfig();
    QVERIFY(WriteConfig(ThreeAvatars));
    pAvatars->ReadConfig();
    QCOMPARE(pAvatars->GetAvatarCount(), 3);
    read.clear();
    Themes::CartoonAvatars()->SetThemeID(EmptyTheme);
    QTRY_COMPARE_WITH_TIMEOUT(Themes::CartoonAvatars()->GetThemeID(), EmptyTheme, 10000);
    // A late signal would arrive through the event loop, so it is spun before the absence of one
    // is checked.
    SpinEventLoop();
    QCOMPARE(read.count(), 0);
    QCOMPARE(pAvatars->GetAvatarCount(), 0);
}

QTEST_MAIN(TestCartoonAvatars)
#include "tst_cartoonavatars.moc"
