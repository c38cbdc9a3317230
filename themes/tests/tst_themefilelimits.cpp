/*
 * Plants broken, endless or oversized theme files on disk, loads them through the client's own
 * classes, and checks the fallback, the growth in peak memory and the log. For hostile files a
 * data table pairs a file kind with a defect, Plant builds that file in theme 1, and
 * ReadAndCheckFallback loads it. The remaining tests probe the reader itself: exact bounds, the
 * read budget, built-in resources and the reuse of a style sheet once read. A message handler
 * gathers the reader's lines in a global list that init() empties before each row, so every test
 * can count just its own lines.
 */
#include "CContainerData.h"
#include "CCssBuilder.h"
#include "CCssStyle.h"
#include "CCustomViewData.h"
#include "CPixmapData.h"
#include "CThemeContainerElement.h"
#include "CThemeFileReader.h"
#include "CUiBuilder.h"
#include "CWidgetData.h"
#include "GlobalsStyle.h"
#include "ThemeTestKind.h"
#include "TranslationFixture.h"

#include <QDomDocument>
#include <QFile>
#include <QTest>
#include <QWidget>

#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace ThemeFiles;

// Hostile files of every kind that a theme names: each is refused,
// with bounded memory and one log line, and the client goes on with what it
// has for an unreadable file.
namespace {

// Names the directory below which both test themes live. init() deletes that whole directory, so
// the name must not be one that real themes use.
const QString Kind = QStringLiteral("limitkind");

// Carried through the test table as int and cast back in hostileFiles(). eStyle and eLayout are
// the kinds that can include other files, and several cases branch on that.
enum EFileKind { eInfo, eConfig, eForm, eStyle, eLayout };
// eDeep11 and eDeep10 build the same nesting and differ in the XML version of the prolog.
enum EAttack { eDeep11, eDeep10, eDevZero, ePipe, eFanOut, eHuge };

// The smallest sound form, loaded as a control after a bad form has been refused.
const QByteArray Form = "<?xml version='1.0' encoding='UTF-8'?>\n"
                        "<ui version='4.0'><class>Form</class><widget class='QWidget' name='Form'/></ui>\n";

// The log lines of the theme file reader.
QStringList gLines;
// The handler that was active before Collect. Collect calls it without a null check, so it has to
// be set before other messages arrive.
QtMessageHandler gPrevious = nullptr;

// Swallows the lines of the theme reader's category and hands everything else on, so unrelated
// warnings neither disturb the line count nor get lost. The category is compared by content, after
// a check for null.
void Collect(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (context.category && qstrcmp(context.category, "kestrova.themefiles") == 0) {
        gLines.append(message);
        return;
    }
    gPrevious(type, context, message);
}

// This is the high-water mark of the whole process and does not fall when memory is freed. The
// difference of two calls therefore shows just what rose above the earlier peak. Linux reports it
// in kilobytes.
long PeakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Gives the tag without angle brackets, so that callers can open it and EndTag can cut the name
// out of it. The default branch serves layouts; style sheets have no root tag, and Deep returns
// before asking for one.
QByteArray RootTag(EFileKind kind)
{
    switch (kind) {
    case eInfo: return "themeinfo version='1.0'";
    case eConfig: return "themeconfig version='1.0'";
    case eForm: return "ui version='4.0'";
    default: return "viewdata version='1.0'";
    }
}

QByteArray EndTag(EFileKind kind)
{
    const QByteArray tag = RootTag(kind);
    // Cuts at the first space, so "ui version='4.0'" becomes "</ui>". A root tag added without an
    // attribute would break this.
    return "</" + tag.left(tag.indexOf(' ')) + ">";
}

// 200,000 levels of elements (of braces for a style sheet).
QByteArray Deep(EFileKind kind, const QByteArray& version)
{
    constexpr int Levels = 200000;
    // In a style sheet the version ends up inside a CSS comment and has no effect; the braces
    // carry the nesting.
    if (kind == eStyle)
        return "/* <?xml version='" + version + "'?> */\n" + QByteArray("a{").repeated(Levels) +
               QByteArray("}").repeated(Levels);
    // The root adds one level to the 200,000. At seven bytes a level the file is about 1.4 MB, and
    // the expected log line names the depth or the XML version, not the size.
    return "<?xml version='" + version + "'?><" + RootTag(kind) + ">" + QByteArray("<x>").repeated(Levels) +
           QByteArray("</x>").repeated(Levels) + EndTag(kind);
}

// Internal entities five levels deep, each naming the next ten times.
QByteArray EntityFanOut(EFileKind kind)
{
    QByteArray doctype = "<!DOCTYPE r [<!ENTITY e0 '<x>leaf</x>'>";
    // Each level multiplies by ten: e1 stands for 10 leaves, e2 for 100, and e5 for 100,000. A
    // file of a few hundred bytes would thus expand to about 1.1 MB of markup.
    for (int level = 1; level <= 5; ++level)
        doctype += "<!ENTITY e" + QByteArray::number(level) + " '" +
                   QByteArray("&e" + QByteArray::number(level - 1) + ";").repeated(10) + "'>";
    doctype += "]>";
    return "<?xml version='1.0'?>" + doctype + "<" + RootTag(kind) + ">&e5;" + EndTag(kind);
}

QByteArray Include(EFileKind kind, const QString& name)
{
    if (kind == eStyle)
        return "#include " + name.toUtf8() + "\n";
    return "<include src='" + name.toUtf8() + "'/>";
}

// A style sheet or layout whose own content survives a refused include.
QByteArray WithInclude(EFileKind kind, const QString& name)
{
    if (kind == eStyle)
        return "QLabel { color: red; }\n" + Include(kind, name);
    // The setting and the pixmap named "own" are what ReadAndCheckFallback looks up to see that
    // the layout's own entries outlived the include.
    return "<viewdata version='1.0'><setting key='own' value='1'/><elements><pix alias='own'/></elements>" +
           Include(kind, name) + "</viewdata>";
}

bool MakeSparse(const QString& path, qint64 size)
{
    QFile file(path);
    // Sets the length without writing any data, so the test itself never holds the 100 MB whose
    // reading it wants to rule out.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.resize(size);
}

} // namespace

// QTest runs init() and cleanup() around every data row, not just around every test function, so
// no row sees files or log lines of the one before.
class TestThemeFileLimits : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void hostileFiles_data();
    void hostileFiles();

    void limitsHoldAtTheirBounds_data();
    void limitsHoldAtTheirBounds();
    void budgetIsSharedAndSticky();
    void builtInResourcesAreRead();
    void widgetStyleSheetReadOnce();

private:
    // Lays out the attacked file of `kind` in theme 1 and returns its path.
    QString Plant(EFileKind kind, EAttack attack);
    // Reads the file as the client would and checks its fallback.
    void ReadAndCheckFallback(EFileKind kind, EAttack attack, const QString& path);

    CTranslationFixture m_Fixture;
    // Built by the info and config cases alone, and dropped in cleanup() before the next init()
    // deletes the theme files it was loaded from.
    std::unique_ptr<CThemeTestKind> m_pKind;
    // Directory of theme 1, set by init(); the tests write their files there.
    QString m_strDir;
};

void TestThemeFileLimits::initTestCase()
{
    QVERIFY(m_Fixture.Prepare({{2, QStringLiteral("en"), QStringLiteral("English")}}, {}));
    QVERIFY(m_Fixture.Start(2));
    // Installed after the fixture has started, so that Collect sees none of the messages from its
    // start-up.
    gPrevious = qInstallMessageHandler(Collect);
}

void TestThemeFileLimits::cleanupTestCase()
{
    qInstallMessageHandler(gPrevious);
    m_Fixture.Finish();
}

// Every case starts from two fresh themes and no choice made.
void TestThemeFileLimits::init()
{
    // Also succeeds when the directory does not exist yet, as on a first run.
    QVERIFY(QDir(Pathes::ThemeRoot(Kind)).removeRecursively());
    m_strDir = Pathes::Theme(Pathes::ThemeRoot(Kind), 1);
    QVERIFY(Make(Kind, 1, Info(), Config()));
    // Theme 2 stays sound throughout. Its author and its style sheet path are the marks by which
    // the info and config cases recognise it.
    QVERIFY(Make(Kind, 2, Info("<author>good</author>"),
                 Config("<component name='dialog'><size><css src='good.css'/></size></component>")));
    CSettings::GetInstance()->SetThemeDealer(0, nullptr, false);
    // Comes last, so that lines logged during the set-up do not count against the test.
    gLines.clear();
}

void TestThemeFileLimits::cleanup()
{
    m_pKind.reset();
}

void TestThemeFileLimits::hostileFiles_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("attack");
    // What the one log line must name besides the file.
    QTest::addColumn<QString>("limit");

    const QList<QPair<EFileKind, const char*>> kinds = {
        {eInfo, "info.xml"}, {eConfig, "config.xml"}, {eForm, "form"}, {eStyle, "style sheet"}, {eLayout, "layout"}};
    for (const auto& kind : kinds) {
        const bool bIncludes = kind.first == eStyle || kind.first == eLayout;
        // Builds row names such as "form: named pipe". QTest copies the name, so the temporary
        // string behind qPrintable need not outlive the call.
        auto row = [&](EAttack attack, const char* name, const char* limit) {
            QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(kind.second), QLatin1String(name))))
                << int(kind.first) << int(attack) << QString::fromLatin1(limit);
        };
        // One depth row is enough for style sheets, as the XML version means nothing to them. That
        // makes five rows for them and six for each of the other kinds, 29 in all.
        if (kind.first == eStyle) {
            row(eDeep11, "200,000 nested blocks", "braces");
        } else {
            // This parser does not take XML 1.1 at all; the nesting cap never
            // depends on the prolog, since the DOM is built by the same parser.
            row(eDeep11, "200,000 levels, XML 1.1 prolog", "Unsupported XML version");
            row(eDeep10, "200,000 levels, XML 1.0 prolog", "MaxXmlDepth");
        }
        // For style sheets and layouts the device or pipe sits behind an include, which tests the
        // path that included files take. For the other kinds it replaces the file itself.
        row(eDevZero, bIncludes ? "include of /dev/zero" : "/dev/zero", "regular files only");
        row(ePipe, bIncludes ? "include of a named pipe" : "named pipe", "regular files only");
        if (bIncludes)
            row(eFanOut, "five levels each including the next ten times", "MaxFileReads");
        else
            row(eFanOut, "five levels of entities each naming the next ten times", "entity expansion limit");
        row(eHuge, "100 MB", "MaxFileBytes");
    }
}

// Returns an empty string if any step of the set-up failed, which hostileFiles() turns into a test
// failure instead of testing a half-built case.
QString TestThemeFileLimits::Plant(EFileKind kind, EAttack attack)
{
    QString name;
    switch (kind) {
    case eInfo: name = QStringLiteral("info.xml"); break;
    case eConfig: name = QStringLiteral("config.xml"); break;
    case eForm: name = QStringLiteral("form.ui"); break;
    case eStyle: name = QStringLiteral("sheet.css"); break;
    case eLayout: name = QStringLiteral("layout.xml"); break;
    }
    const QString path = m_strDir + QLatin1Char('/') + name;
    // init() has already written a sound info.xml and config.xml here, and neither a link nor a
    // pipe can be created over an existing file. For the other kinds there is nothing to remove,
    // so the result is ignored.
    QFile::remove(path);
    const bool bIncludes = kind == eStyle || kind == eLayout;
    const QString ext = kind == eStyle ? QStringLiteral(".css") : QStringLiteral(".xml");
    // Where the link or pipe goes: "bad.css" or "bad.xml" for kinds that include, otherwise the
    // file under test.
    const QString target = bIncludes ? m_strDir + QStringLiteral("/bad") + ext : path;

    bool bOk = true;
    switch (attack) {
    case eDeep11: bOk = Write(path, Deep(kind, "1.1")); break;
    case eDeep10: bOk = Write(path, Deep(kind, "1.0")); break;
    case eDevZero: bOk = QFile::link(QStringLiteral("/dev/zero"), target); break;
    // No one ever opens the pipe for writing, so a plain blocking open for reading would wait
    // forever.
    case ePipe: bOk = ::mkfifo(QFile::encodeName(target).constData(), 0600) == 0; break;
    case eHuge: bOk = MakeSparse(path, qint64(100) * 1024 * 1024); break;
    case eFanOut:
        if (!bIncludes) {
            bOk = Write(path, EntityFanOut(kind));
            break;
        }
        // level0 includes level1 ten times, and so on down to level4, which includes level5 ten
        // times. Followed to the end, that is 1 + 10 + 100 + 1,000 + 10,000 + 100,000 = 111,111
        // reads, plus one for the file that includes level0.
        for (int level = 0; level < 5 && bOk; ++level) {
            const QString next = QStringLiteral("level%1").arg(level + 1) + ext;
            QByteArray body;
            for (int i = 0; i < 10; ++i)
                body += Include(kind, next);
            if (kind == eLayout)
                body = "<viewdata version='1.0'>" + body + "</viewdata>";
            bOk = Write(m_strDir + QStringLiteral("/level%1").arg(level) + ext, body);
        }
        // The last level is sound and includes nothing, so the number of reads is the one thing
        // wrong with this tree.
        bOk =
            bOk && Write(m_strDir + QStringLiteral("/level5") + ext,
                         kind == eStyle ? QByteArray("b { color: blue; }\n") : QByteArray("<viewdata version='1.0'/>"));
        bOk = bOk && Write(path, WithInclude(kind, QStringLiteral("level0") + ext));
        return bOk ? path : QString();
    }
    // The outer file is an ordinary, readable one; just the file it includes is bad.
    if (bIncludes && (attack == eDevZero || attack == ePipe))
        bOk = bOk && Write(path, WithInclude(kind, QStringLiteral("bad") + ext));
    return bOk ? path : QString();
}

// A failed check in here leaves this helper and not the test function, so the caller has to ask
// QTest::currentTestFailed() afterwards.
void TestThemeFileLimits::ReadAndCheckFallback(EFileKind kind, EAttack attack, const QString& path)
{
    switch (kind) {
    case eInfo: {
        // The theme is not offered; the other one is taken.
        m_pKind.reset(new CThemeTestKind(Kind, {QStringLiteral("1"), QStringLiteral("2")}));
        // Both IDs are offered, but theme 1 drops out for its unreadable info file. The selection,
        // which init() had set to 0, must then land on 2.
        QCOMPARE(m_pKind->GetLoadedThemeIDs(), QList<int>{2});
        QCOMPARE(CSettings::GetInstance()->GetThemeDealer(), 2);
        QCOMPARE(m_pKind->GetAuthor(2), QStringLiteral("good"));
        break;
    }
    case eConfig: {
        // Offered, but without components: every request gets the placeholder.
        m_pKind.reset(new CThemeTestKind(Kind, {QStringLiteral("1"), QStringLiteral("2")}));
        CThemeContainerElement* pElement = m_pKind->GetElement(1);
        // The theme counts as valid because its info.xml is intact; what fails is loading its
        // configuration.
        QVERIFY(pElement->IsThemeValid());
        QVERIFY(!pElement->LoadTheme());
        const QList<CCssBuilder> builders = m_pKind->GetCssBuilders(QStringLiteral("dialog"), 1);
        QCOMPARE(builders.size(), 1);
        // The placeholder is a single builder with an empty file path, so callers still get a list
        // they can take the first entry from.
        QVERIFY(builders.first().GetFilePath().isEmpty());
        QCOMPARE(m_pKind->GetCssBuilders(QStringLiteral("dialog"), 2).first().GetFilePath(),
                 Pathes::Theme(Pathes::ThemeRoot(Kind), 2) + QStringLiteral("/good.css"));
        break;
    }
    case eForm: {
        CUiBuilder builder(path, QSize(99999, 99999));
        // A refused form yields a null widget, not an empty one.
        QVERIFY(!builder.GetWidget());
        // A sound form beside it still loads.
        QVERIFY(Write(m_strDir + QStringLiteral("/good.ui"), Form));
        CUiBuilder good(m_strDir + QStringLiteral("/good.ui"), QSize(99999, 99999));
        QWidget* pWidget = good.GetWidget();
        QVERIFY(pWidget);
        QCOMPARE(pWidget->objectName(), QStringLiteral("Form"));
        // The test owns the widget that GetWidget() returned and has to delete it.
        delete pWidget;
        break;
    }
    case eStyle: {
        CCssBuilder builder(path, QSize(99999, 99999));
        CCssStyle* pStyle = builder.GetCssStyle();
        QVERIFY(pStyle);
        // A style object is still returned, but an empty one. This holds even where just the
        // include was refused: the sheet's own QLabel rule is expected to be gone too, unlike a
        // layout's own entries.
        QVERIFY(pStyle->GetStyleSheet().isEmpty());
        QVERIFY(pStyle->GetProperty(QStringLiteral("QLabel"), QString(), QString(), QStringLiteral("color"), QString())
                    .isEmpty());
        break;
    }
    case eLayout: {
        CCustomViewData doc({});
        const bool bAppended = doc.Append(path);
        // A refused include is skipped like a missing one; a refused file
        // itself is not appended.
        QCOMPARE(bAppended, attack == eDevZero || attack == ePipe || attack == eFanOut);
        // Containers come first, then the alias map, and both before any lookup, in the same order
        // as in widgetStyleSheetReadOnce().
        doc.CreateContainers();
        doc.CreateAliasMap();
        if (bAppended) {
            QCOMPARE(doc.GetSetting(QStringLiteral("own")), QStringLiteral("1"));
            QVERIFY(doc.GetPixmapData(QStringLiteral("own")));
        }
        if (attack == eFanOut) {
            CThemeFileReader* pReader = doc.GetRootContainer()->GetFileReader();
            QVERIFY(pReader->IsExhausted());
            // Equality, not just an upper bound: the budget is used up in full, and refused reads
            // are not added to the count.
            QCOMPARE(pReader->GetReadCount(), ThemeFileLimits::MaxFileReads);
        }
        // The document goes on taking further files.
        QVERIFY(Write(m_strDir + QStringLiteral("/more.xml"),
                      "<viewdata version='1.0'><setting key='more' value='1'/></viewdata>"));
        // A second document is needed because in the fan-out case the reader of the first is
        // exhausted, and an exhausted reader refuses every further read.
        CCustomViewData fresh({});
        QVERIFY(fresh.Append(m_strDir + QStringLiteral("/more.xml")));
        QCOMPARE(fresh.GetSetting(QStringLiteral("more")), QStringLiteral("1"));
        break;
    }
    }
}

void TestThemeFileLimits::hostileFiles()
{
    QFETCH(int, kind);
    QFETCH(int, attack);
    QFETCH(QString, limit);

    const QString path = Plant(EFileKind(kind), EAttack(attack));
    QVERIFY(!path.isEmpty());
    // Taken after Plant(), so that the memory used to build the file is already part of the peak
    // and does not count as growth.
    const long before = PeakKilobytes();
    // A read that never ends (a pipe, /dev/zero) hangs here until the test's
    // ceiling; how long a refusal takes is the benchmark's business.
    ReadAndCheckFallback(EFileKind(kind), EAttack(attack), path);
    if (QTest::currentTestFailed())
        return;
    const long grown = PeakKilobytes() - before;

    // Far below the 100 MB a read of the huge file would take.
    QVERIFY2(grown < 48 * 1024, qPrintable(QStringLiteral("peak grew by %1 kB").arg(grown)));
    // Exactly one line, even for the fan-out, where a great many includes are left unread.
    QCOMPARE(gLines.size(), 1);
    QVERIFY2(gLines.first().contains(limit), qPrintable(gLines.first()));
    // For an included file the line need not name the outer file that was planted, so the check
    // settles for the theme directory. In the other cases the full path must appear.
    const bool bIncluded = attack == eDevZero || attack == ePipe || attack == eFanOut;
    if (!(bIncluded && (kind == eStyle || kind == eLayout)))
        QVERIFY2(gLines.first().contains(path), qPrintable(gLines.first()));
    else
        QVERIFY2(gLines.first().contains(m_strDir), qPrintable(gLines.first()));
}

void TestThemeFileLimits::limitsHoldAtTheirBounds_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("limit");

    // The root counts as a level, hence levels - 1 inner elements: nested(3) gives r with one x
    // inside another.
    auto nested = [](int levels) -> QByteArray {
        return "<r>" + QByteArray("<x>").repeated(levels - 1) + QByteArray("</x>").repeated(levels - 1) + "</r>";
    };
    QTest::newRow("nesting at the cap") << nested(ThemeFileLimits::MaxXmlDepth) << true << QString();
    QTest::newRow("nesting past the cap")
        << nested(ThemeFileLimits::MaxXmlDepth + 1) << false << QStringLiteral("MaxXmlDepth");
    // The root counts here too: MaxXmlElements - 1 children plus the root meet the cap exactly,
    // and one more child in the next row exceeds it.
    QTest::newRow("elements at the cap") << "<r>" + QByteArray("<x/>").repeated(ThemeFileLimits::MaxXmlElements - 1) +
                                                "</r>"
                                         << true << QString();
    QTest::newRow("elements past the cap")
        << "<r>" + QByteArray("<x/>").repeated(ThemeFileLimits::MaxXmlElements) + "</r>" << false
        << QStringLiteral("MaxXmlElements");
    QByteArray atCap = "<r/>";
    // Pads the four bytes of the root element with spaces, which XML allows after the root. The
    // document stays well formed, so size alone decides, and the next row adds a single byte.
    atCap += QByteArray(int(ThemeFileLimits::MaxFileBytes) - atCap.size(), ' ');
    QTest::newRow("size at the cap") << atCap << true << QString();
    QTest::newRow("size past the cap") << atCap + ' ' << false << QStringLiteral("MaxFileBytes");
    // A prolog that names another encoding changes nothing.
    const QString utf16Text = QStringLiteral("<?xml version='1.0' encoding='UTF-16'?>") +
                              QString::fromLatin1(nested(ThemeFileLimits::MaxXmlDepth + 1));
    // The byte order mark announces little-endian UTF-16. The text is copied straight from memory
    // at two bytes a character, so this relies on a little-endian host.
    const QByteArray utf16 =
        "\xff\xfe" + QByteArray(reinterpret_cast<const char*>(utf16Text.utf16()), utf16Text.size() * 2);
    QTest::newRow("UTF-16 nesting past the cap") << utf16 << false << QStringLiteral("MaxXmlDepth");
}

void TestThemeFileLimits::limitsHoldAtTheirBounds()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, accepted);
    QFETCH(QString, limit);

    const QString path = m_strDir + QStringLiteral("/bound.xml");
    QVERIFY(Write(path, bytes));
    // A new reader for every row, so no row starts with a budget that others have drawn on.
    CThemeFileReader reader;
    QDomDocument doc;
    QCOMPARE(reader.ReadXml(path, doc), accepted);
    // A refused file must leave the document null, not partly filled.
    QCOMPARE(doc.isNull(), !accepted);
    if (accepted) {
        QCOMPARE(doc.documentElement().tagName(), QStringLiteral("r"));
        QVERIFY(gLines.isEmpty());
    } else {
        QCOMPARE(gLines.size(), 1);
        QVERIFY2(gLines.first().contains(limit) && gLines.first().contains(path), qPrintable(gLines.first()));
    }
}

void TestThemeFileLimits::budgetIsSharedAndSticky()
{
    const QString path = m_strDir + QStringLiteral("/small.txt");
    QVERIFY(Write(path, "x"));
    CThemeFileReader reader;
    QByteArray bytes;
    // Leaves exactly one read in the budget, which the missing file below then spends.
    for (int i = 0; i < ThemeFileLimits::MaxFileReads - 1; ++i)
        QVERIFY(reader.ReadFile(path, bytes));
    // Missing files spend the budget as well.
    QVERIFY(!reader.ReadFile(m_strDir + QStringLiteral("/missing.txt"), bytes));
    QVERIFY(gLines.isEmpty());
    // Using up the budget is not yet exhaustion. That state begins with the first read refused for
    // lack of budget, which is also the one that logs; the read after it is refused silently, so
    // the count stays at one line.
    QVERIFY(!reader.IsExhausted());
    QVERIFY(!reader.ReadFile(path, bytes));
    QVERIFY(reader.IsExhausted());
    QVERIFY(!reader.ReadFile(path, bytes));
    QCOMPARE(gLines.size(), 1);
    QVERIFY(gLines.first().contains(QStringLiteral("MaxFileReads")));
    // A new document has its own budget.
    CThemeFileReader fresh;
    QVERIFY(fresh.ReadFile(path, bytes));
    QCOMPARE(bytes, QByteArray("x"));

    // A style sheet takes its includes from the budget it is given.
    QVERIFY(Write(m_strDir + QStringLiteral("/a.css"), "a { color: red; }\n"));
    QString text;
    // The spent reader makes even a small, sound sheet fail, which shows that GetCssContents draws
    // on the reader it is given and not on one of its own.
    QVERIFY(!Globals::GetCssContents(m_strDir + QStringLiteral("/a.css"), text, reader));
    QVERIFY(text.isEmpty());
    QVERIFY(Globals::GetCssContents(m_strDir + QStringLiteral("/a.css"), text, fresh));
    QCOMPARE(text, QStringLiteral("a { color: red; }\n"));
    // One read for small.txt and one for a.css.
    QCOMPARE(fresh.GetReadCount(), 2);
}

void TestThemeFileLimits::builtInResourcesAreRead()
{
    // A built-in resource is read like a file, under the same limits.
    CThemeFileReader reader;
    QByteArray bytes;
    QVERIFY(reader.ReadFile(QStringLiteral(":/limits/resource.xml"), bytes));
    QVERIFY(bytes.contains("<viewdata"));
    QCOMPARE(bytes.size(), int(QFileInfo(QStringLiteral(":/limits/resource.xml")).size()));
    // What is read is held as long as the form or layout lives: a buffer as
    // large as the cap would stay behind it.
    QVERIFY2(bytes.capacity() <= bytes.size() + 64, qPrintable(QString::number(bytes.capacity())));
    QVERIFY(!reader.ReadFile(QStringLiteral(":/limits/missing.xml"), bytes));
    // The path names a directory in the resource tree. A missing resource is refused without a log
    // line, like a missing file, so the single line expected below belongs to the directory.
    QVERIFY(!reader.ReadFile(QStringLiteral(":/limits"), bytes));
    QCOMPARE(gLines.size(), 1);
    QVERIFY(gLines.first().contains(QStringLiteral("regular files only")));
}

void TestThemeFileLimits::widgetStyleSheetReadOnce()
{
    QVERIFY(Write(m_strDir + QStringLiteral("/w.css"), "QLabel { color: red; }\n"));
    QVERIFY(Write(m_strDir + QStringLiteral("/w.xml"),
                  "<viewdata version='1.0'><elements>"
                  "<container alias='t'><widget alias='w' stylesheet='w.css'/></container>"
                  "<container alias='c1' copyof='t'/><container alias='c2' copyof='t'/>"
                  "</elements></viewdata>"));
    // Builds a complete document from w.xml, ready for lookups. It is used twice, so that the
    // second document can show what a rebuild picks up.
    auto load = [this] {
        auto doc = std::make_unique<CCustomViewData>(QStringList{});
        doc->Append(m_strDir + QStringLiteral("/w.xml"));
        doc->CreateContainers();
        doc->CreateAliasMap();
        return doc;
    };
    auto doc = load();
    CWidgetData* pWidget = doc->GetContainerData(QStringLiteral("t"))->GetWidgetData(QStringLiteral("w"));
    QVERIFY(pWidget);
    CThemeFileReader* pReader = doc->GetRootContainer()->GetFileReader();
    // Loading w.xml has already cost reads, so the checks below count from here.
    const int readsBefore = pReader->GetReadCount();
    QCOMPARE(pWidget->GetStyleSheet(), QStringLiteral("QLabel { color: red; }\n"));
    // The style sheet costs its read at the first GetStyleSheet() call, not while the document is
    // loaded.
    QCOMPARE(pReader->GetReadCount(), readsBefore + 1);

    // Kept until the document is rebuilt: a changed file shows in a new one.
    QVERIFY(Write(m_strDir + QStringLiteral("/w.css"), "QLabel { color: blue; }\n"));
    QCOMPARE(pWidget->GetStyleSheet(), QStringLiteral("QLabel { color: red; }\n"));
    QCOMPARE(pReader->GetReadCount(), readsBefore + 1);
    // Copies read on the same budget.
    CWidgetData* pCopy = doc->GetContainerData(QStringLiteral("c2"))->GetWidgets().value(0);
    QVERIFY(pCopy);
    // The copy asks for its sheet for the first time after the file has changed, so it reads the
    // new text at the cost of one more read. The text is kept per widget and not shared between
    // the original and its copies.
    QCOMPARE(pCopy->GetStyleSheet(), QStringLiteral("QLabel { color: blue; }\n"));
    QCOMPARE(pReader->GetReadCount(), readsBefore + 2);

    // The first document still exists and holds the old text; the new one starts without it and
    // reads the file as it is now.
    auto rebuilt = load();
    QCOMPARE(rebuilt->GetContainerData(QStringLiteral("t"))->GetWidgetData(QStringLiteral("w"))->GetStyleSheet(),
             QStringLiteral("QLabel { color: blue; }\n"));
}

// The form cases create real widgets, which need the application object that this macro sets up.
// The class is declared in a source file, so its generated moc code has to be included after it.
QTEST_MAIN(TestThemeFileLimits)
#include "tst_themefilelimits.moc"
