/*
 * Runs the FileFunctions helpers against real files, folders and links in a temporary folder that
 * is made afresh for each test and data row. The tests build a small tree with WriteFile and
 * QFile::link, call one helper, then look at the disk, the returned bool and the error text. They
 * cover the retries of single operations, the order of a tree walk, and removing, copying and
 * moving whole trees. Links are treated as entries of their own throughout, so what they point to
 * has to stay as it was.
 */
#include "FileFunctions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QTemporaryDir>
#include <QTest>

using namespace FileFunctions;

namespace {
// A failing elementary operation takes ten tries, so nine pauses.
const int iFailedPauses = 9;

// Counts the pauses between tries instead of sleeping them, and runs
// `atPause` (with the pause's number) in each.
class CPauseCounter
{
public:
    // Installs the counting hook and keeps the one it replaces, which the destructor puts back so
    // that later tests are not affected. The hook captures this, so the counter has to stay at its
    // address for as long as it is installed.
    explicit CPauseCounter(std::function<void(int)> atPause = {}) : m_AtPause(std::move(atPause))
    {
        m_Previous = FileFunctions::SetRetryPause([this] {
            ++m_iPauses;
            if (m_AtPause)
                m_AtPause(m_iPauses);
        });
    }
    ~CPauseCounter() { FileFunctions::SetRetryPause(std::move(m_Previous)); }
    int Pauses() const { return m_iPauses; }

private:
    std::function<void(int)> m_AtPause;
    FileFunctions::RetryPause m_Previous;
    int m_iPauses = 0;
};

// Creates missing parent folders first, so a test can name a deep path directly. An existing file
// is truncated, and a short write counts as failure.
bool WriteFile(const QString& strPath, const QByteArray& baContent)
{
    if (!QDir().mkpath(QFileInfo(strPath).absolutePath()))
        return false;
    QFile file(strPath);
    return file.open(QIODevice::WriteOnly) && file.write(baContent) == baContent.size();
}

// The marker keeps a file that cannot be opened apart from an empty one, so a comparison with
// expected content fails visibly.
QByteArray ReadFile(const QString& strPath)
{
    QFile file(strPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// exists() follows links and is false for a link whose target is gone; isSymLink() catches that
// case, so a dangling link counts as there.
bool IsThere(const QString& strPath)
{
    const QFileInfo info(strPath);
    return info.exists() || info.isSymLink();
}

// symLinkTarget gives an absolute path even where the link stores a relative one. Anything that is
// not a link yields an empty string.
QString LinkText(const QString& strPath)
{
    return QFileInfo(strPath).isSymLink() ? QFile::symLinkTarget(strPath) : QString();
}
} // namespace

// Qt Test calls init and cleanup around each test function and, for the data-driven ones, around
// each row, so no row sees files left by another.
class TestFileFunctions : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void doAction_data();
    void doAction();
    void laterTrySucceeds();
    void removeDirLeavesLinkedContent();
    void removeDirOfWhatIsNoFolder();
    void filePathsOrderAndSkips();
    void copyDirUsesPathsRelativeToTheSource();
    void copyDirCarriesLinksAsLinks();
    void copyDirOfMissingOrEmptySource();
    void moveDirMovesEverything();
    void moveDirStopsAtTheFirstFailure();
    void targetInsideSourceIsRefused_data();
    void targetInsideSourceIsRefused();
    void isMoveAbleDir();
    void copyFile();

private:
    QString Path(const QString& strRelative) const { return m_pDir->path() + QLatin1Char('/') + strRelative; }
    QScopedPointer<QTemporaryDir> m_pDir;
};

void TestFileFunctions::init()
{
    m_pDir.reset(new QTemporaryDir);
    QVERIFY(m_pDir->isValid());
}

void TestFileFunctions::cleanup()
{
    // Destroying the QTemporaryDir deletes the folder with its content.
    m_pDir.reset();
}

void TestFileFunctions::doAction_data()
{
    // A row names an action and paths relative to the temporary folder, then the expected return
    // value and whether source and target exist afterwards. An empty target marks an action on one
    // path, for which targetAfter is not checked.
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("result");
    QTest::addColumn<bool>("sourceAfter");
    QTest::addColumn<bool>("targetAfter");

    QTest::newRow("remove file") << int(FA_REMOVE) << "a.txt"
                                 << "" << true << false << false;
    // Removing what is not there counts as success, so it also has to finish without a pause.
    QTest::newRow("remove missing file") << int(FA_REMOVE) << "missing.txt"
                                         << "" << true << false << false;
    QTest::newRow("remove dangling link") << int(FA_REMOVE) << "dangling"
                                          << "" << true << false << false;
    // FA_REMOVE takes files and links only; even an empty folder needs FA_RMDIR.
    QTest::newRow("remove a folder") << int(FA_REMOVE) << "empty"
                                     << "" << false << true << false;
    QTest::newRow("rmdir empty") << int(FA_RMDIR) << "empty"
                                 << "" << true << false << false;
    QTest::newRow("rmdir not empty") << int(FA_RMDIR) << "full"
                                     << "" << false << true << false;
    QTest::newRow("mkpath existing") << int(FA_MKPATH) << "full"
                                     << "" << true << true << false;
    QTest::newRow("mkpath nested") << int(FA_MKPATH) << "x/y/z"
                                   << "" << true << true << false;
    QTest::newRow("rename") << int(FA_RENAME) << "a.txt"
                            << "b.txt" << true << false << true;
    // A rename does not replace an existing target: both files stay, and the target keeps its own
    // content.
    QTest::newRow("rename onto existing") << int(FA_RENAME) << "a.txt"
                                          << "full/f.txt" << false << true << true;
    QTest::newRow("copy") << int(FA_COPY) << "a.txt"
                          << "b.txt" << true << true << true;
}

void TestFileFunctions::doAction()
{
    QFETCH(int, action);
    QFETCH(QString, source);
    QFETCH(QString, target);
    QFETCH(bool, result);
    QFETCH(bool, sourceAfter);
    QFETCH(bool, targetAfter);
    QVERIFY(WriteFile(Path(QStringLiteral("a.txt")), "a"));
    QVERIFY(WriteFile(Path(QStringLiteral("full/f.txt")), "f"));
    QVERIFY(QDir().mkpath(Path(QStringLiteral("empty"))));
    // The link's target is never created, which makes it dangling from the start.
    QVERIFY(QFile::link(Path(QStringLiteral("nowhere")), Path(QStringLiteral("dangling"))));

    CPauseCounter pauses;
    // Path() of an empty string would name the temporary folder itself, so a missing target is
    // passed as an empty string instead.
    QCOMPARE(DoAction(FileAction(action), Path(source), target.isEmpty() ? QString() : Path(target)), result);
    // A failure is tried ten times before it is given up; a success once.
    QCOMPARE(pauses.Pauses(), result ? 0 : iFailedPauses);
    QCOMPARE(IsThere(Path(source)), sourceAfter);
    // After a success the target holds "a", the content of a.txt. The one failing row with a
    // target is the refused rename, where full/f.txt must still hold "f".
    if (!target.isEmpty()) {
        QCOMPARE(IsThere(Path(target)), targetAfter);
        if (result)
            QCOMPARE(ReadFile(Path(target)), QByteArray("a"));
        else
            QCOMPARE(ReadFile(Path(target)), QByteArray("f"));
    }
}

void TestFileFunctions::laterTrySucceeds()
{
    // The target is held (as by a scanner) until the third pause lets it go.
    QVERIFY(WriteFile(Path(QStringLiteral("a.txt")), "a"));
    QVERIFY(WriteFile(Path(QStringLiteral("held.txt")), "held"));
    CPauseCounter pauses([this](int pause) {
        if (pause == 3)
            QFile::remove(Path(QStringLiteral("held.txt")));
    });
    QVERIFY(DoAction(FA_RENAME, Path(QStringLiteral("a.txt")), Path(QStringLiteral("held.txt"))));
    // Tries one to three fail, each followed by a pause; the third pause removes held.txt and the
    // fourth try succeeds. Three pauses also show that the retrying stops at the first success.
    QCOMPARE(pauses.Pauses(), 3);
    QCOMPARE(ReadFile(Path(QStringLiteral("held.txt"))), QByteArray("a"));
    QVERIFY(!IsThere(Path(QStringLiteral("a.txt"))));
}

void TestFileFunctions::removeDirLeavesLinkedContent()
{
    QVERIFY(WriteFile(Path(QStringLiteral("outside/keep.txt")), "keep"));
    QVERIFY(WriteFile(Path(QStringLiteral("tree/a/b/deep.txt")), "d"));
    QVERIFY(WriteFile(Path(QStringLiteral("tree/.hidden")), "h"));
    QVERIFY(QDir().mkpath(Path(QStringLiteral("tree/empty"))));
    // The tree holds three kinds of link: to a folder, to a file and to nothing. Following the
    // first while deleting would empty the folder outside.
    QVERIFY(QFile::link(Path(QStringLiteral("outside")), Path(QStringLiteral("tree/a/toOutside"))));
    QVERIFY(QFile::link(Path(QStringLiteral("outside/keep.txt")), Path(QStringLiteral("tree/fileLink"))));
    QVERIFY(QFile::link(Path(QStringLiteral("gone")), Path(QStringLiteral("tree/dangling"))));

    // The preset text shows that a successful call clears the error instead of leaving an old
    // message behind.
    QString strError = QStringLiteral("stale");
    QVERIFY(RemoveDir(Path(QStringLiteral("tree")), strError));
    QVERIFY(strError.isEmpty());
    QVERIFY(!IsThere(Path(QStringLiteral("tree"))));
    QCOMPARE(ReadFile(Path(QStringLiteral("outside/keep.txt"))), QByteArray("keep"));
}

void TestFileFunctions::removeDirOfWhatIsNoFolder()
{
    QString strError = QStringLiteral("stale");
    QVERIFY(RemoveDir(Path(QStringLiteral("missing")), strError));
    QVERIFY(strError.isEmpty());

    QVERIFY(WriteFile(Path(QStringLiteral("file")), "x"));
    // A plain file under the given name is left alone, and the call still reports success.
    QVERIFY(RemoveDir(Path(QStringLiteral("file")), strError));
    QCOMPARE(ReadFile(Path(QStringLiteral("file"))), QByteArray("x"));

    // A link named as the folder is left, and so is what it points to.
    QVERIFY(WriteFile(Path(QStringLiteral("real/x.txt")), "x"));
    QVERIFY(QFile::link(Path(QStringLiteral("real")), Path(QStringLiteral("link"))));
    QVERIFY(RemoveDir(Path(QStringLiteral("link")), strError));
    QVERIFY(strError.isEmpty());
    QVERIFY(QFileInfo(Path(QStringLiteral("link"))).isSymLink());
    QCOMPARE(ReadFile(Path(QStringLiteral("real/x.txt"))), QByteArray("x"));
}

void TestFileFunctions::filePathsOrderAndSkips()
{
    QVERIFY(WriteFile(Path(QStringLiteral("t/b.txt")), ""));
    QVERIFY(WriteFile(Path(QStringLiteral("t/a.txt")), ""));
    QVERIFY(WriteFile(Path(QStringLiteral("t/.hidden")), ""));
    QVERIFY(WriteFile(Path(QStringLiteral("t/z/inner.txt")), ""));
    QVERIFY(WriteFile(Path(QStringLiteral("t/.svn/entries")), ""));
    // The expected list holds neither the .svn folder, nor its entries, nor this ordinary file
    // whose name ends in .svn.
    QVERIFY(WriteFile(Path(QStringLiteral("t/notes.svn")), ""));
    QVERIFY(QDir().mkpath(Path(QStringLiteral("t/m"))));
    // A link back up the tree is listed, not entered, so the walk ends.
    QVERIFY(QFile::link(Path(QStringLiteral("t")), Path(QStringLiteral("t/z/up"))));

    const QString T = QFileInfo(Path(QStringLiteral("t"))).absoluteFilePath();
    // Folders come before files, each group sorted by name: m and z, then what z holds, then the
    // files of t. The link "up" points to a folder and so stands before inner.txt. Hidden files
    // are included, and the empty folder m is listed too.
    const QStringList lExpected = {T + "/m",       T + "/z",     T + "/z/up", T + "/z/inner.txt",
                                   T + "/.hidden", T + "/a.txt", T + "/b.txt"};
    QCOMPARE(GetFilePaths(Path(QStringLiteral("t"))), lExpected);
    // Skipping also applies to the starting folder itself. A file or an empty path as the start
    // gives an empty list.
    QVERIFY(GetFilePaths(Path(QStringLiteral("t/.svn"))).isEmpty());
    QVERIFY(GetFilePaths(Path(QStringLiteral("t/a.txt"))).isEmpty());
    QVERIFY(GetFilePaths(QString()).isEmpty());
}

void TestFileFunctions::copyDirUsesPathsRelativeToTheSource()
{
    // The source path shows up again inside its own tree: only the leading
    // part of each path may change.
    const QString S = Path(QStringLiteral("src"));
    const QString T = Path(QStringLiteral("dst"));
    // S is absolute, so S + S is the source path repeated below itself. With S as /tmp/q/src the
    // file is /tmp/q/src/tmp/q/src/inner.txt. Replacing each occurrence of S would put it below T
    // + T; replacing only the leading one gives T + S, as checked further down.
    QVERIFY(WriteFile(S + S + QStringLiteral("/inner.txt"), "inner"));
    QVERIFY(WriteFile(S + QStringLiteral("/top.txt"), "top"));
    QVERIFY(QDir().mkpath(S + QStringLiteral("/emptyFolder")));
    QVERIFY(WriteFile(T + QStringLiteral("/top.txt"), "old"));
    QVERIFY(WriteFile(T + QStringLiteral("/other.txt"), "other"));

    QString strError = QStringLiteral("stale");
    // Both paths are deliberately untidy: "src/./" means src, and "dst/sub/.." means dst although
    // dst/sub does not exist. The prefix can only be matched once they are brought to a plain
    // form.
    QVERIFY(CopyDir(S + QStringLiteral("/./"), T + QStringLiteral("/sub/.."), strError));
    QVERIFY(strError.isEmpty());
    QCOMPARE(ReadFile(T + S + QStringLiteral("/inner.txt")), QByteArray("inner"));
    QVERIFY(!IsThere(T + T));
    // Copying merges into an existing target: a file of the same name is replaced, other files
    // stay, and an empty source folder is not created there.
    QCOMPARE(ReadFile(T + QStringLiteral("/top.txt")), QByteArray("top"));
    QCOMPARE(ReadFile(T + QStringLiteral("/other.txt")), QByteArray("other"));
    QVERIFY(!IsThere(T + QStringLiteral("/emptyFolder")));
    QCOMPARE(ReadFile(S + QStringLiteral("/top.txt")), QByteArray("top"));
}

void TestFileFunctions::copyDirCarriesLinksAsLinks()
{
    const QString S = Path(QStringLiteral("src"));
    const QString T = Path(QStringLiteral("dst"));
    QVERIFY(WriteFile(Path(QStringLiteral("outside/secret.txt")), "secret"));
    QVERIFY(WriteFile(S + QStringLiteral("/file.txt"), "file"));
    QVERIFY(QFile::link(Path(QStringLiteral("outside")), S + QStringLiteral("/toOutside")));
    // The link stores just "file.txt", which is resolved from the folder the link lies in.
    QVERIFY(QFile::link(QStringLiteral("file.txt"), S + QStringLiteral("/relative")));

    QString strError;
    QVERIFY(CopyDir(S, T, strError));
    QVERIFY(QFileInfo(T + QStringLiteral("/toOutside")).isSymLink());
    QCOMPARE(LinkText(T + QStringLiteral("/toOutside")), Path(QStringLiteral("outside")));
    // A relative link still points to its neighbour in the new place.
    QVERIFY(QFileInfo(T + QStringLiteral("/relative")).isSymLink());
    QCOMPARE(ReadFile(T + QStringLiteral("/relative")), QByteArray("file"));
    // The content check alone would also pass for a link back into the source, since both files
    // hold "file". The resolved path shows that the link leads to the copy in T.
    QCOMPARE(LinkText(T + QStringLiteral("/relative")), QFileInfo(T + QStringLiteral("/file.txt")).absoluteFilePath());
    // The three entries are file.txt and the two links. Had toOutside been followed, secret.txt
    // would be listed as well.
    QCOMPARE(GetFilePaths(T).size(), 3);
}

void TestFileFunctions::copyDirOfMissingOrEmptySource()
{
    QString strError = QStringLiteral("stale");
    // A missing source is a success with nothing to do, and the target folder is not created.
    QVERIFY(CopyDir(Path(QStringLiteral("missing")), Path(QStringLiteral("t1")), strError));
    QVERIFY(strError.isEmpty());
    QVERIFY(!IsThere(Path(QStringLiteral("t1"))));
    QVERIFY(QDir().mkpath(Path(QStringLiteral("empty"))));
    // Moving an empty folder removes the source but creates no target, as only files and links
    // bring their folders into being there.
    QVERIFY(MoveDir(Path(QStringLiteral("empty")), Path(QStringLiteral("t2")), strError));
    QVERIFY(!IsThere(Path(QStringLiteral("t2"))));
    QVERIFY(!IsThere(Path(QStringLiteral("empty"))));
}

void TestFileFunctions::moveDirMovesEverything()
{
    const QString S = Path(QStringLiteral("src"));
    const QString T = Path(QStringLiteral("dst"));
    QVERIFY(WriteFile(Path(QStringLiteral("outside/keep.txt")), "keep"));
    QVERIFY(WriteFile(S + QStringLiteral("/a/b/deep.txt"), "deep"));
    QVERIFY(WriteFile(S + QStringLiteral("/top.txt"), "top"));
    QVERIFY(QDir().mkpath(S + QStringLiteral("/emptyFolder")));
    QVERIFY(QFile::link(Path(QStringLiteral("outside")), S + QStringLiteral("/a/toOutside")));
    QVERIFY(QFile::link(Path(QStringLiteral("gone")), S + QStringLiteral("/dangling")));

    QString strError = QStringLiteral("stale");
    QVERIFY(MoveDir(S, T, strError));
    QVERIFY(strError.isEmpty());
    QVERIFY(!IsThere(S));
    QCOMPARE(ReadFile(T + QStringLiteral("/a/b/deep.txt")), QByteArray("deep"));
    QCOMPARE(ReadFile(T + QStringLiteral("/top.txt")), QByteArray("top"));
    // The empty folder disappears with the source and does not reappear in the target, so a move
    // does not keep empty folders.
    QVERIFY(!IsThere(T + QStringLiteral("/emptyFolder")));
    QCOMPARE(LinkText(T + QStringLiteral("/a/toOutside")), Path(QStringLiteral("outside")));
    QVERIFY(QFileInfo(T + QStringLiteral("/dangling")).isSymLink());
    // The folder the link pointed to keeps its content.
    QCOMPARE(ReadFile(Path(QStringLiteral("outside/keep.txt"))), QByteArray("keep"));
}

void TestFileFunctions::moveDirStopsAtTheFirstFailure()
{
    const QString S = Path(QStringLiteral("src"));
    const QString T = Path(QStringLiteral("dst"));
    // Each file's content is its own name with the slash, so a mix-up between files would show in
    // the comparisons below.
    for (const char* name : {"/a.txt", "/b.txt", "/c.txt"})
        QVERIFY(WriteFile(S + QLatin1String(name), name));
    // A folder where b.txt has to go cannot be replaced by a file.
    QVERIFY(WriteFile(T + QStringLiteral("/b.txt/blocker"), "x"));

    QString strError;
    QVERIFY(!MoveDir(S, T, strError));
    // The move clears an existing target before writing the new file, and that step fails here
    // because b.txt is a folder with content. The message carries the "copy:" prefix although
    // MoveDir was called.
    QCOMPARE(strError, QStringLiteral("copy: failed to remove: ") + T + QStringLiteral("/b.txt"));
    // The files are handled in name order, and there is no rollback: a.txt has already moved and
    // stays in the target, b.txt failed and is still in the source, and c.txt was not reached.
    QCOMPARE(ReadFile(T + QStringLiteral("/a.txt")), QByteArray("/a.txt"));
    QVERIFY(!IsThere(S + QStringLiteral("/a.txt")));
    QCOMPARE(ReadFile(S + QStringLiteral("/b.txt")), QByteArray("/b.txt"));
    QCOMPARE(ReadFile(S + QStringLiteral("/c.txt")), QByteArray("/c.txt"));
}

void TestFileFunctions::targetInsideSourceIsRefused_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("move");
    QTest::newRow("move into itself") << QStringLiteral("src") << true;
    QTest::newRow("move into a sub-folder") << QStringLiteral("src/sub/new") << true;
    QTest::newRow("copy into itself") << QStringLiteral("src/.") << false;
    // The path text "alias/new" does not start with the source path. It is refused only if the
    // link is resolved, and that has to work although "new" does not exist yet.
    QTest::newRow("move through a link to the source") << QStringLiteral("alias/new") << true;
}

void TestFileFunctions::targetInsideSourceIsRefused()
{
    QFETCH(QString, target);
    QFETCH(bool, move);
    const QString S = Path(QStringLiteral("src"));
    QVERIFY(WriteFile(S + QStringLiteral("/sub/x.txt"), "x"));
    QVERIFY(QFile::link(S, Path(QStringLiteral("alias"))));

    QString strError;
    QVERIFY(!(move ? MoveDir(S, Path(target), strError) : CopyDir(S, Path(target), strError)));
    // Only this part of the message is compared, so the same check serves both the move and the
    // copy rows.
    QVERIFY(strError.contains(QStringLiteral("target inside source: ")));
    // The check made ahead of a move has to refuse the same targets, including those of the copy
    // rows.
    QVERIFY(!IsMoveAbleDir(S, Path(target), strError));
    QCOMPARE(ReadFile(S + QStringLiteral("/sub/x.txt")), QByteArray("x"));
    // The two entries are the folder sub and sub/x.txt; a third would mean that part of the target
    // had been created inside the source.
    QCOMPARE(GetFilePaths(S).size(), 2);
}

void TestFileFunctions::isMoveAbleDir()
{
    const QString S = Path(QStringLiteral("src"));
    const QString T = Path(QStringLiteral("dst"));
    QVERIFY(WriteFile(S + QStringLiteral("/a.txt"), "a"));
    QVERIFY(WriteFile(T + QStringLiteral("/a.txt"), "old"));
    QVERIFY(QFile::link(Path(QStringLiteral("gone")), S + QStringLiteral("/dangling")));

    QString strError = QStringLiteral("stale");
    // This only asks whether a move could work: the target file still holds "old" afterwards. The
    // dangling link in the source does not make the answer false.
    QVERIFY(IsMoveAbleDir(S, T, strError));
    QVERIFY(strError.isEmpty());
    QCOMPARE(ReadFile(T + QStringLiteral("/a.txt")), QByteArray("old"));

    // A target that is no folder and cannot be opened for appending (a local
    // socket refuses every open, even to the superuser).
    QLocalServer server;
    const QString strSocket = Path(QStringLiteral("socket"));
    // Given an absolute path, the server creates its socket there on Unix. It has to stay alive
    // until the check is done, since closing it removes the socket.
    QVERIFY(server.listen(strSocket));
    QVERIFY(!IsMoveAbleDir(S, strSocket, strError));
    QCOMPARE(strError, QStringLiteral("move: not writeable: ") + strSocket);
}

void TestFileFunctions::copyFile()
{
    QVERIFY(WriteFile(Path(QStringLiteral("a.txt")), "new"));
    QVERIFY(WriteFile(Path(QStringLiteral("b.txt")), "old"));
    QString strError = QStringLiteral("left alone");
    QVERIFY(CopyFile(Path(QStringLiteral("a.txt")), Path(QStringLiteral("b.txt")), strError));
    // On success CopyFile leaves the error text untouched, unlike RemoveDir, CopyDir and MoveDir,
    // which clear it. A caller that reuses the string must therefore go by the returned bool.
    QCOMPARE(strError, QStringLiteral("left alone"));
    QCOMPARE(ReadFile(Path(QStringLiteral("b.txt"))), QByteArray("new"));

    // A missing source is an error for a single file, while CopyDir accepts a missing folder. The
    // message names both paths, source first.
    QVERIFY(!CopyFile(Path(QStringLiteral("missing.txt")), Path(QStringLiteral("c.txt")), strError));
    QCOMPARE(strError, QStringLiteral("copy: failed to copy file: ") + Path(QStringLiteral("missing.txt")) +
                           QStringLiteral(" to ") + Path(QStringLiteral("c.txt")));
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in a .cpp file and not in a header.
QTEST_GUILESS_MAIN(TestFileFunctions)
#include "tst_filefunctions.moc"
