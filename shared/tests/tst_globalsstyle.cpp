/*
 * Checks how style sheets are read and joined, how bytes reach a file, and how MD5 sums and marked
 * pieces of data are found. Qt Test runs init() before a test function or data row, so the tests
 * that touch the disk start in an empty temporary folder. Slots ending in "_data" fill a table,
 * and the slot of the same name fetches one row of it by column name. Input files are laid down
 * and results read back with small helpers here, so a fault in the tested writer or reader can't
 * hide itself. Failure cases also check that output arguments keep their old value.
 */
#include "GlobalsStyle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {
// Makes the parent folder first, so names such as "sub/base.css" work. The result of mkpath()
// needs no check, because open() fails without the folder. WriteOnly truncates, so nothing of an
// older, longer content remains.
bool WriteText(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// The text "<missing>" stands for a file that can't be opened. It keeps a missing file apart from
// an empty one, which matters where a test expects an empty result.
QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Returns 0 when stat() fails, so a caller has to rule out 0 before it compares two results.
// Otherwise two failures would look like the same file.
ino_t Inode(const QString& path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}
} // namespace

class TestGlobalsStyle : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cssContents_data();
    void cssContents();
    void replaceStylePath_data();
    void replaceStylePath();
    void getContents();
    void writeToFile_data();
    void writeToFile();
    void writeSameContentLeavesFileAlone();
    void writeReportsShortWrite();
    void writeFailsWithoutFolder();
    void md5();
    void getBetween_data();
    void getBetween();

private:
    // Owns the folder on disk: replacing or destroying the object removes the folder with its
    // content.
    std::unique_ptr<QTemporaryDir> m_pDir;
    QString m_strDir; // with a trailing "/"
};

// Gives the next test function or data row a folder of its own. The new folder is made before
// reset() deletes the old one, so files of an earlier row can't show up in a later one.
void TestGlobalsStyle::init()
{
    m_pDir.reset(new QTemporaryDir);
    QVERIFY(m_pDir->isValid());
    m_strDir = m_pDir->path() + QLatin1Char('/');
}

// Tables the joined text for a set of small files. In rows with ok set to false the expected text
// is left empty and isn't compared.
void TestGlobalsStyle::cssContents_data()
{
    // Files as name/content pairs; the first one is read. "%DIR%" stands for
    // the folder of the first file.
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("expected");

    // The include line is replaced by the content of the named file, and each kept line ends with
    // a line feed, even the last one, which has none in the input.
    QTest::newRow("include") << QStringList{"main.css", "#include 'base.css';\nQPushButton { color: red; }", "base.css",
                                            "QLabel { color: blue; }"}
                             << true << "QLabel { color: blue; }\nQPushButton { color: red; }\n";
    // A relative path is completed with the folder of the file that holds it, not of the file read
    // first: "./img/a.png" in sub/base.css becomes "%DIR%sub/./img/a.png". The "./" stays in the
    // result.
    QTest::newRow("include in a sub-folder, paths of its own folder")
        << QStringList{"main.css", "  #include \"sub/base.css\";  \nA { b: url(./x.png); }", "sub/base.css",
                       "L { image: url(./img/a.png); }"}
        << true << "L { image: url(%DIR%sub/./img/a.png); }\nA { b: url(%DIR%./x.png); }\n";
    // The name may stand in braces or bare, besides the two kinds of quotes used above. The
    // innermost file comes out first: C, then B.
    QTest::newRow("include of an include")
        << QStringList{"a.css", "#include {b.css}", "b.css", "#include c.css\nB { }", "c.css", "C { }"} << true
        << "C { }\nB { }\n";
    // Including a file twice is no loop. The content simply appears twice, so a check for loops
    // must not refuse files that were already finished.
    QTest::newRow("same file included twice")
        << QStringList{"a.css", "#include b.css\n#include b.css", "b.css", "B { }"} << true << "B { }\nB { }\n";
    // The folder is added once up to a semicolon: "./y.png" follows "../x.png" in the same
    // declaration and stays as it is, while "./z.png" comes after the semicolon and is completed.
    QTest::newRow("first relative path of each declaration")
        << QStringList{"a.css", "A { border-image: url(../x.png) url(./y.png); b: url(./z.png); }"} << true
        << "A { border-image: url(%DIR%../x.png) url(./y.png); b: url(%DIR%./z.png); }\n";
    QTest::newRow("blank lines and white space dropped")
        << QStringList{"a.css", "\n\t  A { }   \n\n\n  B { }\n"} << true << "A { }\nB { }\n";
    // A file without any content is a success with an empty text, not a failure.
    QTest::newRow("only empty lines") << QStringList{"a.css", "\n  \n\t\n"} << true << "";
    QTest::newRow("utf-8") << QStringList{"a.css", "A { content: \"\xc3\xa4\xe2\x82\xac\"; }"} << true
                           << QString::fromUtf8("A { content: \"\xc3\xa4\xe2\x82\xac\"; }\n");
    // The comment spans line ends, so it can't be removed line by line. The two blanks left before
    // the brace are the ones that stood on either side of it.
    QTest::newRow("comment over three lines") << QStringList{"a.css", "A { color: red; /* one\ntwo\nthree */ }\nB { }"}
                                              << true << "A { color: red;  }\nB { }\n";
    QTest::newRow("two comments, shortest match")
        << QStringList{"a.css", "/* a */ A { } /* b */\nB { }"} << true << " A { } \nB { }\n";
    QTest::newRow("comment in an include")
        << QStringList{"a.css", "#include b.css", "b.css", "/* x */B { }"} << true << "B { }\n";
    // An open comment fails the whole read instead of silently dropping the rest of the sheet.
    QTest::newRow("unclosed comment") << QStringList{"a.css", "A { }\n/* open\nB { }"} << false << "";
    QTest::newRow("stray comment end") << QStringList{"a.css", "A { } */"} << false << "";
    // From here on braces are checked: a block needs a selector, can't hold another block, and has
    // to be closed exactly once. Several blocks on one line are fine.
    QTest::newRow("block without selector") << QStringList{"a.css", "{ color: red; }"} << false << "";
    QTest::newRow("nested block") << QStringList{"a.css", "A { B { } }"} << false << "";
    QTest::newRow("closing brace too many") << QStringList{"a.css", "A { } }"} << false << "";
    QTest::newRow("unclosed block") << QStringList{"a.css", "A {"} << false << "";
    QTest::newRow("two blocks") << QStringList{"a.css", "A { } B { }"} << true << "A { } B { }\n";
    // A failure in an included file fails the file that includes it, even though the remaining "A
    // { }" is valid by itself.
    QTest::newRow("missing include") << QStringList{"a.css", "#include gone.css\nA { }"} << false << "";
    QTest::newRow("broken include") << QStringList{"a.css", "#include b.css\nA { }", "b.css", "B {"} << false << "";
    QTest::newRow("includes itself") << QStringList{"a.css", "A { }\n#include a.css"} << false << "";
    // The loop closes through "sub/../a.css", another spelling of the first path. Comparing the
    // paths as they are spelled would miss it.
    QTest::newRow("includes itself through another")
        << QStringList{"a.css", "#include b.css", "b.css", "#include sub/c.css", "sub/c.css", "#include ../a.css"}
        << false << "";
    // The empty name makes the test write no file and ask for "nothing.css" instead.
    QTest::newRow("missing file") << QStringList{"", ""} << false << "";
}

void TestGlobalsStyle::cssContents()
{
    QFETCH(QStringList, files);
    QFETCH(bool, ok);
    QFETCH(QString, expected);

    // Steps over name/content pairs. The i + 1 in the condition keeps at(i + 1) inside the list.
    for (int i = 0; i + 1 < files.size(); i += 2) {
        if (!files.at(i).isEmpty())
            QVERIFY(WriteText(m_strDir + files.at(i), files.at(i + 1).toUtf8()));
    }
    const QString path = m_strDir + (files.first().isEmpty() ? QStringLiteral("nothing.css") : files.first());
    // A known start value shows whether a failed call has changed the output.
    QString out = QStringLiteral("untouched");
    QCOMPARE(Globals::GetCssContents(path, out), ok);
    // The placeholder is filled in only here, because init() makes a new folder for the row.
    // m_strDir ends with "/", so "%DIR%sub/" turns into a proper path.
    if (ok)
        QCOMPARE(out, QString(expected).replace(QLatin1String("%DIR%"), m_strDir));
    else
        QCOMPARE(out, QStringLiteral("untouched"));
}

// Works on plain text without any file, so the folders needn't exist.
void TestGlobalsStyle::replaceStylePath_data()
{
    QTest::addColumn<QString>("css");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("expected");

    QTest::newRow("example") << "background-image: url(./img/a.png);"
                             << "themes/x/"
                             << "background-image: url(themes/x/./img/a.png);";
    // The folder is put in front and the path isn't resolved: "t/" and "../a.png" give
    // "t/../a.png".
    QTest::newRow("parent folder") << "image: url(../a.png);"
                                   << "t/"
                                   << "image: url(t/../a.png);";
    // A path beginning with ":/" is a Qt resource and not relative, so it has to stay unchanged.
    QTest::newRow("no relative path") << "color: red; image: url(:/a.png);"
                                      << "t/"
                                      << "color: red; image: url(:/a.png);";
    QTest::newRow("one per declaration") << "a: url(./1) url(./2); b: url(./3);"
                                         << "t/"
                                         << "a: url(t/./1) url(./2); b: url(t/./3);";
    // The end of the text ends a declaration as a semicolon does, so the first path is still
    // completed and the second left alone.
    QTest::newRow("no semicolon after it") << "a: url(./1) url(./2)"
                                           << "t/"
                                           << "a: url(t/./1) url(./2)";
    // The inserted folder looks like a relative path itself. The search has to go on behind it, or
    // the same place would be completed again and again.
    QTest::newRow("folder holding a relative mark") << "a: url(./1); b: url(./2);"
                                                    << "./"
                                                    << "a: url(././1); b: url(././2);";
    QTest::newRow("empty folder") << "a: url(./1);"
                                  << ""
                                  << "a: url(./1);";
}

void TestGlobalsStyle::replaceStylePath()
{
    QFETCH(QString, css);
    QFETCH(QString, folder);
    QFETCH(QString, expected);
    QCOMPARE(Globals::ReplaceStylePath(css, folder), expected);
}

// Zero, control and non-UTF-8 bytes have to come back unchanged, which rules out reading the file
// as text.
void TestGlobalsStyle::getContents()
{
    // The length is given because the first byte is zero; without it the array would be empty.
    const QByteArray bytes("\x00\x01 bytes \xff", 10);
    QVERIFY(WriteText(m_strDir + QStringLiteral("f.bin"), bytes));
    QByteArray out("old");
    QVERIFY(Globals::GetContents(m_strDir + QStringLiteral("f.bin"), out));
    QCOMPARE(out, bytes);

    out = "old";
    QVERIFY(!Globals::GetContents(m_strDir + QStringLiteral("none.bin"), out));
    QCOMPARE(out, QByteArray("old"));
}

// A from of -1 means the start and a length of -1 means up to the end, both counted on the seven
// bytes "abcdefg".
void TestGlobalsStyle::writeToFile_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("length");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("piece") << 2 << 3 << QByteArray("cde");
    QTest::newRow("whole") << -1 << -1 << QByteArray("abcdefg");
    QTest::newRow("from only") << 2 << -1 << QByteArray("cdefg");
    QTest::newRow("length only") << -1 << 3 << QByteArray("abc");
    // Only what is there gets written: from 5 leaves "fg", although 10 bytes are asked for.
    QTest::newRow("length beyond the end") << 5 << 10 << QByteArray("fg");
    // Nothing is left to write, yet the call succeeds and leaves an empty file. ReadBytes() would
    // return "<missing>" if no file had been made.
    QTest::newRow("from beyond the end") << 10 << -1 << QByteArray("");
    QTest::newRow("zero length") << 0 << 0 << QByteArray("");
}

void TestGlobalsStyle::writeToFile()
{
    QFETCH(int, from);
    QFETCH(int, length);
    QFETCH(QByteArray, expected);

    // Missing folders are made.
    const QString path = m_strDir + QStringLiteral("new/deeper/out.bin");
    QVERIFY(Globals::WriteToFile(path, QByteArray("abcdefg"), from, length));
    QCOMPARE(ReadBytes(path), expected);
    // A longer old content is replaced, not overwritten in place.
    QVERIFY(WriteText(path, QByteArray(20, 'x')));
    QVERIFY(Globals::WriteToFile(path, QByteArray("abcdefg"), from, length));
    QCOMPARE(ReadBytes(path), expected);
}

// Two signs are compared because they catch different things: a new inode shows that the file was
// replaced by another one, a new modification time that it was written in place.
void TestGlobalsStyle::writeSameContentLeavesFileAlone()
{
    const QString path = m_strDir + QStringLiteral("same.bin");
    QVERIFY(Globals::WriteToFile(path, QByteArray("abcdefg"), 2, 3));
    const ino_t first = Inode(path);
    QVERIFY(first != 0);
    const QDateTime modified = QFileInfo(path).lastModified();

    QVERIFY(Globals::WriteToFile(path, QByteArray("abcdefg"), 2, 3));
    QCOMPARE(Inode(path), first);
    QCOMPARE(QFileInfo(path).lastModified(), modified);
    QCOMPARE(ReadBytes(path), QByteArray("cde"));

    // Different bytes of the same length do reach the file.
    QVERIFY(Globals::WriteToFile(path, QByteArray("xyz")));
    QCOMPARE(ReadBytes(path), QByteArray("xyz"));
}

void TestGlobalsStyle::writeReportsShortWrite()
{
    const QString path = m_strDir + QStringLiteral("full/out.bin");
    QVERIFY(WriteText(path, QByteArray("old content")));
    // Taken before the failing call, so that a leftover file shows up as an extra name.
    const QStringList before = QDir(m_strDir + QStringLiteral("full")).entryList(QDir::Files);

    // A file-size limit makes the disk "full" after 4 bytes.
    struct rlimit saved;
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process. When it is ignored, a write beyond the limit fails with
    // an error that WriteToFile() can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = saved;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again afterwards.
    limited.rlim_cur = 4;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    // The result is kept and checked later, because a failing QVERIFY returns at once and would
    // leave the limit in force for the rest of the program.
    const bool result = Globals::WriteToFile(path, QByteArray(4096, 'n'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // The handler comes back after the limit is lifted, so no write can raise the signal in
    // between.
    std::signal(SIGXFSZ, previousHandler);

    QVERIFY(!result);
    QCOMPARE(ReadBytes(path), QByteArray("old content"));
    // No half-written copy is left beside it.
    QCOMPARE(QDir(m_strDir + QStringLiteral("full")).entryList(QDir::Files), before);
}

// Covers a failure before any byte is written. The file that stands in the way must keep its
// content.
void TestGlobalsStyle::writeFailsWithoutFolder()
{
    // The folder part is a file, so it cannot be made.
    QVERIFY(WriteText(m_strDir + QStringLiteral("plain"), "x"));
    QVERIFY(!Globals::WriteToFile(m_strDir + QStringLiteral("plain/sub/out.bin"), QByteArray("abc")));
    QCOMPARE(ReadBytes(m_strDir + QStringLiteral("plain")), QByteArray("x"));
}

void TestGlobalsStyle::md5()
{
    // The sum is written as 32 lower case hex digits, and empty data has a sum of its own.
    QCOMPARE(Globals::GetMD5(QByteArray()), QStringLiteral("d41d8cd98f00b204e9800998ecf8427e"));
    QCOMPARE(Globals::GetMD5(QByteArray("abc")), QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
    QCOMPARE(Globals::GetMD5(QByteArray("The quick brown fox jumps over the lazy dog")),
             QStringLiteral("9e107d9d372bb6826bd81d3542a419d6"));

    // A file that can't be read gives an empty string, while an empty file gives the sum of no
    // bytes, so a caller can tell the two apart.
    QCOMPARE(Globals::GetFileMD5(m_strDir + QStringLiteral("missing")), QString());
    QVERIFY(WriteText(m_strDir + QStringLiteral("empty"), QByteArray()));
    QCOMPARE(Globals::GetFileMD5(m_strDir + QStringLiteral("empty")),
             QStringLiteral("d41d8cd98f00b204e9800998ecf8427e"));
    QVERIFY(WriteText(m_strDir + QStringLiteral("abc"), QByteArray("abc")));
    QCOMPARE(Globals::GetFileMD5(m_strDir + QStringLiteral("abc")), QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
    // A folder is treated like an unreadable file.
    QCOMPARE(Globals::GetFileMD5(m_strDir), QString());
}

// The column next is the position just behind the end marker, ready to be passed as from in a
// following search.
void TestGlobalsStyle::getBetween_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("from");
    QTest::addColumn<QByteArray>("begin");
    QTest::addColumn<QByteArray>("end");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<int>("next");

    // "[" is at 1 and "]" at 4, so the piece is "ab" and next is 5.
    QTest::newRow("example") << QByteArray("x[ab]y") << 0 << QByteArray("[") << QByteArray("]") << true
                             << QByteArray("ab") << 5;
    QTest::newRow("second marker missing")
        << QByteArray("x[aby") << 0 << QByteArray("[") << QByteArray("]") << false << QByteArray() << 0;
    QTest::newRow("first marker missing")
        << QByteArray("xab]y") << 0 << QByteArray("[") << QByteArray("]") << false << QByteArray() << 0;
    // Starting at 1 skips the "[" at 0. The next one is at 3 and its "]" at 5, which gives "b" and
    // 6.
    QTest::newRow("search from a later position")
        << QByteArray("[a][b]") << 1 << QByteArray("[") << QByteArray("]") << true << QByteArray("b") << 6;
    QTest::newRow("marker at the very start")
        << QByteArray("[ab]") << 0 << QByteArray("[") << QByteArray("]") << true << QByteArray("ab") << 4;
    QTest::newRow("nothing between") << QByteArray("x[]") << 0 << QByteArray("[") << QByteArray("]") << true
                                     << QByteArray() << 3;
    // The "]" at 0 lies before the begin marker and must not count; the one at 5 ends the piece.
    QTest::newRow("end searched after begin")
        << QByteArray("]x[ab]") << 0 << QByteArray("[") << QByteArray("]") << true << QByteArray("ab") << 6;
    // The full marker lengths count: "<<" fills 1 and 2, ">>" fills 4 and 5, so next is 6.
    QTest::newRow("longer markers") << QByteArray("a<<x>>b") << 0 << QByteArray("<<") << QByteArray(">>") << true
                                    << QByteArray("x") << 6;
    QTest::newRow("from past the end") << QByteArray("x[ab]y") << 9 << QByteArray("[") << QByteArray("]") << false
                                       << QByteArray() << 0;
}

void TestGlobalsStyle::getBetween()
{
    QFETCH(QByteArray, data);
    QFETCH(int, from);
    QFETCH(QByteArray, begin);
    QFETCH(QByteArray, end);
    QFETCH(bool, ok);
    QFETCH(QByteArray, out);
    QFETCH(int, next);

    QByteArray actual("unchanged");
    // A negative number can't be a real position, so any change by a failed call is noticed.
    int actualNext = -7;
    QCOMPARE(Globals::GetBetween(data, from, begin, end, actual, actualNext), ok);
    if (ok) {
        QCOMPARE(actual, out);
        QCOMPARE(actualNext, next);
    } else {
        QCOMPARE(actual, QByteArray("unchanged"));
        QCOMPARE(actualNext, -7);
    }
}

// Needs no GUI, as only core classes are used. The moc file is included below because the Q_OBJECT
// class is declared in a source file.
QTEST_GUILESS_MAIN(TestGlobalsStyle)
#include "tst_globalsstyle.moc"
