/*
 * Checks which picture file the card catalogue names for a card, an orientation and a state, and
 * what it does when a card theme lacks pictures. The fixture lays out complete and incomplete
 * themes once, and the tests then switch one shared CCards instance between them, each leaving
 * theme 1 behind for the next. A broken theme is reported in a message box that ends the process,
 * so that part runs in a second process: the program starts itself again with a mode in its
 * environment, and main() then runs the helper instead of the tests.
 */
#include "AssetThemes.h"
#include "CCards.h"
#include "CSettings.h"
#include "CThemeContainer.h"
#include "CTestStores.h"
#include "SessionLogin.h"
#include "Themes.h"
#include "TranslationFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <cstdio>

Q_DECLARE_METATYPE(CCards::ECardType)

// Faces: theme 1 shipped, theme 2 complete in png, theme 3 in svg without
// vertical/notwinning/hearts/T.svg. Backs: theme 1 shipped, theme 2 without a
// stack, theme 3 without the vertical back.
namespace {
const char* const Orientations[] = {"normal", "horizontal", "vertical"};
const char* const States[] = {"normal", "winning", "notwinning"};
// CCards numbers the cards in the order of these two tables, 13 ranks to a suit: 9 is the hearts
// T, 13 the spades A, 26 the diamonds A and 51 the clubs K.
const char* const Suits[] = {"hearts", "spades", "diamonds", "clubs"};
const char* const Ranks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "T", "J", "Q", "K"};
const char* const BrokenFace = "vertical/notwinning/hearts/T.svg";

// Writes 3 x 3 x 4 x 13 = 468 pictures, less those whose path ends with lacking. All have the same
// content, because the tests look at names and existence only. The type serves as file suffix and
// as the filetype setting.
bool MakeFaces(int id, const char* type, const QString& lacking)
{
    AssetThemes::Entries config;
    // An svg theme gets no filetype entry, so theme 3 also exercises the default.
    if (qstrcmp(type, "svg") != 0)
        config << qMakePair(QStringLiteral("filetype"), QLatin1String(type));
    if (!AssetThemes::Make("cardfaces", id, config))
        return false;
    const QString shipped = AssetThemes::Shipped("cardfaces", QStringLiteral("normal/normal/spades/A.svg"));
    QImage picture(4, 6, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (const char* orientation : Orientations)
        for (const char* state : States)
            for (const char* suit : Suits) {
                const QString folder = AssetThemes::Dir("cardfaces", id) + QStringLiteral("/%1/%2/%3/")
                                                                                .arg(QLatin1String(orientation),
                                                                                     QLatin1String(state),
                                                                                     QLatin1String(suit));
                QDir().mkpath(folder);
                for (const char* rank : Ranks) {
                    const QString file = folder + QLatin1String(rank) + QLatin1Char('.') + QLatin1String(type);
                    // Every string ends with the empty string, so without the second test an empty
                    // lacking would leave out all pictures.
                    if (file.endsWith(lacking) && !lacking.isEmpty())
                        continue;
                    // QImage picks the format from the file suffix, so the bitmap branch needs no
                    // format argument.
                    const bool ok = qstrcmp(type, "svg") == 0 ? AssetThemes::Copy(shipped, file) : picture.save(file);
                    if (!ok)
                        return false;
                }
            }
    return true;
}

// No filetype is configured, so the backs are svg even when the faces in use are png.
bool MakeBacks(int id, const QStringList& names)
{
    if (!AssetThemes::Make("cardback", id))
        return false;
    for (const QString& name : names) {
        if (!AssetThemes::Copy(AssetThemes::Shipped("cardback", QStringLiteral("pics/normal.svg")),
                               AssetThemes::Dir("cardback", id) + QStringLiteral("/pics/") + name +
                                   QStringLiteral(".svg")))
            return false;
    }
    return true;
}

const QStringList ConfigRows = {QStringLiteral("theme_cardfaces=1,2,3"), QStringLiteral("theme_cardback=1,2,3")};

// Switches a kind now, inside the caller's turn of the event loop.
void SwitchNow(CThemeContainer* pKind, int id, bool save = false)
{
    // Any kind other than the faces is taken for the card back; a third kind would need a branch
    // of its own.
    if (pKind == Themes::CardFaces())
        CSettings::GetInstance()->SetThemeCardFaces(id, nullptr, save);
    else
        CSettings::GetInstance()->SetThemeCardBack(id, nullptr, save);
    pKind->slot_ChangeTheme();
}

// The helper process: runs the catalogue on the installation of the test
// that started it (its working directory), reports the message box it
// shows and accepts it. Returns only when the process did not end itself.
int RunHelper(const QByteArray& mode)
{
    // Status 2 matches no row of the test data, so a failed start cannot pass for an expected end.
    if (!TestStores::OpenAll())
        return 2;
    // A modal box runs an event loop of its own and holds up the code that opened it. The timer
    // still fires inside that loop, so it can find the box, report it and press its button.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&]() {
        if (QMessageBox* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            std::printf("%s\n%s\n", qPrintable(pBox->windowTitle()), qPrintable(pBox->text()));
            // Accepting the box ends the process, so the text has to be out before the click.
            std::fflush(stdout);
            pBox->button(QMessageBox::Ok)->click();
        }
    });
    watch.start(10);
    if (mode == "faces" || mode == "stored") {
        // Stored for the player, as the options page stores a choice.
        SessionLogin::LogIn(QStringLiteral("demo"));
        // Both modes make the same switch, but only "stored" asks for the ID to be saved, which a
        // later helper run depends on.
        SwitchNow(Themes::CardFaces(), 3, mode == "stored");
        CSettings::GetInstance()->slot_SaveSettings(true);
        // The first call builds the catalogue, with the broken theme already set.
        CCards::GetInstance();
    } else if (mode == "backs") {
        SwitchNow(Themes::CardBack(), 3);
        CCards::GetInstance();
    } else if (mode == "login") {
        // A later start: the player's stored choice arrives with the login.
        CCards::GetInstance();
        // Marks that the catalogue came up without a report, so the error lines after it can only
        // stem from the login.
        std::printf("started\n");
        std::fflush(stdout);
        SessionLogin::LogIn(QStringLiteral("demo"));
    } else if (mode == "rebuild") {
        // Both switches happen before the event loop runs, so the second, complete theme must
        // withdraw the report of the first before any box appears.
        SwitchNow(Themes::CardFaces(), 3);
        CCards::GetInstance();
        SwitchNow(Themes::CardFaces(), 2);
    }
    // Ends the modes in which no box ends the process. A report has to appear within these three
    // seconds to be seen.
    QTimer::singleShot(3000, qApp, &QCoreApplication::quit);
    qApp->exec();
    // With no error pending the line is "survived " with a trailing space, just as the test data
    // spells it.
    std::printf("survived %s\n", qPrintable(CCards::GetInstance()->GetPendingError()));
    std::fflush(stdout);
    return 0;
}
} // namespace

class TestCards : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void shippedThemes();
    void paths_data();
    void paths();
    void facesAndBacksHaveTheirOwnFileType();
    void brokenFacesStopAtTheCard();
    void brokenThemeEndsTheProcess_data();
    void brokenThemeEndsTheProcess();

private:
    QString Helper(const QByteArray& mode, int& status);
    CTranslationFixture m_Fixture;
};

void TestCards::initTestCase()
{
    // The theme folders are made between Prepare and Start, so they are in place before the kinds
    // and the catalogue are used.
    QVERIFY(m_Fixture.Prepare({{2, QStringLiteral("en"), QStringLiteral("English")}}, {}, ConfigRows));
    QVERIFY(MakeFaces(2, "png", QString()));
    QVERIFY(MakeFaces(3, "svg", QLatin1String(BrokenFace)));
    QVERIFY(MakeBacks(2, {QStringLiteral("normal"), QStringLiteral("horizontal"), QStringLiteral("vertical")}));
    QVERIFY(MakeBacks(3, {QStringLiteral("normal"), QStringLiteral("horizontal"), QStringLiteral("stack")}));
    QVERIFY(m_Fixture.Start(2));
    CSettings::GetInstance()->SetThemeCardFaces(1, nullptr, false);
    CSettings::GetInstance()->SetThemeCardBack(1, nullptr, false);
    QSignalSpy built(Themes::CardFaces(), &CThemeContainer::signal_ThemeChanged);
    // Builds the catalogue on the shipped themes, the state that shippedThemes and paths rely on.
    CCards::GetInstance();
}

void TestCards::cleanupTestCase()
{
    CCards::DestroyInstance();
    SpinEventLoop();
    m_Fixture.Finish();
}

void TestCards::shippedThemes()
{
    CCards* pCards = CCards::GetInstance();
    QCOMPARE(pCards->GetPendingError(), QString());
    QCOMPARE(pCards->GetCardPath(13, CCards::CT_Normal),
             AssetThemes::Shipped("cardfaces", QStringLiteral("normal/normal/spades/A.svg")));
    QCOMPARE(pCards->GetCardStackPath(), AssetThemes::Shipped("cardback", QStringLiteral("pics/stack.svg")));
    for (int type = 0; type < CCards::TypeCount; ++type) {
        const auto t = static_cast<CCards::ECardType>(type);
        QVERIFY(QFileInfo::exists(pCards->GetCardBackPath(t)));
        // Goes through every card in all three states for each orientation, so a picture missing
        // from the shipped theme is named in the failure message.
        for (int card = 0; card < CCards::CardCount; ++card) {
            const auto c = static_cast<unsigned char>(card);
            for (const QString& path :
                 {pCards->GetCardPath(c, t), pCards->GetWinningCardPath(c, t), pCards->GetNotWinningCardPath(c, t)})
                QVERIFY2(QFileInfo::exists(path), qPrintable(path));
        }
    }
}

void TestCards::paths_data()
{
    // Expected paths are written short, with "faces:" or "backs:" for the folder of the shipped
    // theme; paths() expands them. An empty path means that the catalogue must give none.
    QTest::addColumn<int>("card");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("path");

    QTest::newRow("13 normal") << 13 << 0 << "normal" << "faces:normal/normal/spades/A.svg";
    // 51 = 3 * 13 + 12, the last rank of the last suit, and type 2 is the vertical orientation.
    QTest::newRow("51 vertical winning") << 51 << 2 << "winning" << "faces:vertical/winning/clubs/K.svg";
    QTest::newRow("9 horizontal not winning") << 9 << 1 << "notwinning" << "faces:horizontal/notwinning/hearts/T.svg";
    QTest::newRow("26 normal winning") << 26 << 0 << "winning" << "faces:normal/winning/diamonds/A.svg";
    // 254 stands for a card lying face down: it gets the back picture of its orientation,
    // whichever state is asked for.
    QTest::newRow("254 horizontal") << 254 << 1 << "normal" << "backs:pics/horizontal.svg";
    QTest::newRow("254 winning vertical") << 254 << 2 << "winning" << "backs:pics/vertical.svg";
    QTest::newRow("254 not winning") << 254 << 0 << "notwinning" << "backs:pics/normal.svg";
    // These three rows probe numbers that are neither a face nor 254, among them 52, the first one
    // past the clubs K.
    QTest::newRow("255") << 255 << 0 << "normal" << "";
    QTest::newRow("52") << 52 << 0 << "normal" << "";
    QTest::newRow("253 winning") << 253 << 0 << "winning" << "";
    // Type 3 is one past the last orientation. It must give an empty path for faces and backs
    // alike.
    QTest::newRow("type 3") << 13 << 3 << "normal" << "";
    QTest::newRow("type 3, face down") << 254 << 3 << "normal" << "";
    QTest::newRow("type 3, winning") << 13 << 3 << "winning" << "";
    // The card is not used when a back is asked for; -1 only fills the column.
    QTest::newRow("back of type 3") << -1 << 3 << "back" << "";
    QTest::newRow("back of type 2") << -1 << 2 << "back" << "backs:pics/vertical.svg";
}

void TestCards::paths()
{
    QFETCH(int, card);
    QFETCH(int, type);
    QFETCH(QString, state);
    QFETCH(QString, path);

    CCards* pCards = CCards::GetInstance();
    const auto c = static_cast<unsigned char>(card);
    const auto t = static_cast<CCards::ECardType>(type);
    QString result;
    if (state == QLatin1String("normal"))
        result = pCards->GetCardPath(c, t);
    else if (state == QLatin1String("winning"))
        result = pCards->GetWinningCardPath(c, t);
    else if (state == QLatin1String("notwinning"))
        result = pCards->GetNotWinningCardPath(c, t);
    else
        result = pCards->GetCardBackPath(t);
    // Both prefixes are six characters long, hence mid(6). An empty path passes through unchanged.
    if (path.startsWith(QLatin1String("faces:")))
        path = AssetThemes::Shipped("cardfaces", path.mid(6));
    else if (path.startsWith(QLatin1String("backs:")))
        path = AssetThemes::Shipped("cardback", path.mid(6));
    QCOMPARE(result, path);
}

void TestCards::facesAndBacksHaveTheirOwnFileType()
{
    CCards* pCards = CCards::GetInstance();
    QSignalSpy changed(pCards, &CCards::signal_ThemeChanged);
    // Faces go to png while the backs stay svg, so a file type shared between the two kinds would
    // show up in the paths below.
    SwitchNow(Themes::CardFaces(), 2);
    SwitchNow(Themes::CardBack(), 2);
    // Each switch rebuilds at once and signals once: two here, and four after the way back to
    // theme 1.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(pCards->GetPendingError(), QString());
    QCOMPARE(pCards->GetCardPath(13, CCards::CT_Normal),
             AssetThemes::Dir("cardfaces", 2) + QStringLiteral("/normal/normal/spades/A.png"));
    QCOMPARE(pCards->GetCardPath(254, CCards::CT_Normal),
             AssetThemes::Dir("cardback", 2) + QStringLiteral("/pics/normal.svg"));
    // No stack picture: no stack, and no error either.
    QCOMPARE(pCards->GetCardStackPath(), QString());
    SwitchNow(Themes::CardFaces(), 1);
    SwitchNow(Themes::CardBack(), 1);
    QCOMPARE(changed.count(), 4);
}

void TestCards::brokenFacesStopAtTheCard()
{
    CCards* pCards = CCards::GetInstance();
    // Starts from a complete png theme, so that pictures left over from it can be told from the
    // svg files of theme 3 by folder and suffix.
    SwitchNow(Themes::CardFaces(), 2);
    QSignalSpy changed(pCards, &CCards::signal_ThemeChanged);
    // Nothing below returns to the event loop while a report is pending.
    SwitchNow(Themes::CardFaces(), 3);
    // A failed rebuild is not announced; the error is only kept for the report.
    QCOMPARE(changed.count(), 0);
    QCOMPARE(pCards->GetPendingError(), QStringLiteral("Cardfaces are broken"));
    const QString faces3 = AssetThemes::Dir("cardfaces", 3);
    // Card 9 already points into theme 3, even for the missing file itself. Card 8 comes before
    // the gap and has been replaced as well.
    QCOMPARE(pCards->GetCardPath(9, CCards::CT_Vertical), faces3 + QStringLiteral("/vertical/normal/hearts/T.svg"));
    QCOMPARE(pCards->GetNotWinningCardPath(9, CCards::CT_Vertical), faces3 + QLatin1Char('/') + QLatin1String(BrokenFace));
    QCOMPARE(pCards->GetCardPath(8, CCards::CT_Normal), faces3 + QStringLiteral("/normal/normal/hearts/9.svg"));
    // The cards after the broken one keep the last theme's pictures.
    QCOMPARE(pCards->GetCardPath(10, CCards::CT_Normal),
             AssetThemes::Dir("cardfaces", 2) + QStringLiteral("/normal/normal/hearts/J.png"));
    // A good rebuild before the event loop shows the report cancels it.
    SwitchNow(Themes::CardFaces(), 1);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(pCards->GetPendingError(), QString());
    // Had the report not been cancelled, it would come up in this turn of the event loop and end
    // the test program.
    SpinEventLoop();
    QCOMPARE(pCards->GetCardPath(10, CCards::CT_Normal),
             AssetThemes::Shipped("cardfaces", QStringLiteral("normal/normal/hearts/J.svg")));
}

// Runs this program again in the same working directory, so that it finds the same installation.
// The status is the exit code, -1 if the helper had to be killed and -2 if it crashed. Only
// standard output is returned; error output stays separate and cannot disturb the comparison.
QString TestCards::Helper(const QByteArray& mode, int& status)
{
    QProcess helper;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KV_CARDS_HELPER"), QString::fromLatin1(mode));
    helper.setProcessEnvironment(env);
    helper.setWorkingDirectory(QDir::currentPath());
    helper.setProcessChannelMode(QProcess::SeparateChannels);
    helper.start(QCoreApplication::applicationFilePath(), QStringList());
    // Far longer than the three seconds after which a surviving helper quits, so only a hanging
    // one is killed.
    if (!helper.waitForFinished(30000)) {
        helper.kill();
        helper.waitForFinished();
        status = -1;
        return QString();
    }
    status = helper.exitStatus() == QProcess::NormalExit ? helper.exitCode() : -2;
    return QString::fromLocal8Bit(helper.readAllStandardOutput());
}

void TestCards::brokenThemeEndsTheProcess_data()
{
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("output");

    // 50000 leaves the process as its low byte, 80.
    QTest::newRow("faces") << QByteArray("faces") << 80 << "cards\nCardfaces are broken\n";
    QTest::newRow("backs") << QByteArray("backs") << 80 << "cards\nCardbacks are broken\n";
    QTest::newRow("good rebuild in the same turn") << QByteArray("rebuild") << 0 << "survived \n";
    // The container checks only info.xml, so the stored choice is taken up
    // again at the next login and ends that start too.
    QTest::newRow("stored choice") << QByteArray("stored") << 80 << "cards\nCardfaces are broken\n";
    // Depends on the row above, which left the choice in the shared installation; run alone or
    // earlier, this row would find nothing stored.
    QTest::newRow("next start, at login") << QByteArray("login") << 80 << "started\ncards\nCardfaces are broken\n";
}

void TestCards::brokenThemeEndsTheProcess()
{
    QFETCH(QByteArray, mode);
    QFETCH(int, status);
    QFETCH(QString, output);

    int exitStatus = 0;
    const QString printed = Helper(mode, exitStatus);
    // The text is compared first, since it tells more about a failure than the bare status.
    QCOMPARE(printed, output);
    QCOMPARE(exitStatus, status);
}

int main(int argc, char** argv)
{
    // Needed in both roles: the helper shows message boxes and looks for them through
    // QApplication.
    QApplication app(argc, argv);
    const QByteArray mode = qgetenv("KV_CARDS_HELPER");
    // Has to come before the tests are run, or each helper would run them too and start helpers of
    // its own.
    if (!mode.isEmpty())
        return RunHelper(mode);
    TestCards test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_cards.moc"
