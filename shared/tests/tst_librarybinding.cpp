#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTest>

// Our shared libraries call their own (non-inline) functions directly: no
// symbol lookup at load or first call for them, a few thousand fewer before
// the login window. A relocation of a library against a function it defines
// itself means the link option went missing.
class TestLibraryBinding : public QObject
{
    Q_OBJECT

private slots:
    void ownFunctionsAreBoundInside_data();
    void ownFunctionsAreBoundInside();

private:
    static QByteArray Run(const QString& program, const QStringList& arguments);
};

QByteArray TestLibraryBinding::Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QByteArray();
    return process.readAllStandardOutput();
}

void TestLibraryBinding::ownFunctionsAreBoundInside_data()
{
    QTest::addColumn<QString>("path");
    const QStringList libraries = QStringLiteral(KV_OWN_LIBRARIES).split(QLatin1Char(':'), Qt::SkipEmptyParts);
    QVERIFY(!libraries.isEmpty());
    for (const QString& path : libraries)
        QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path;
}

void TestLibraryBinding::ownFunctionsAreBoundInside()
{
#if !KV_BINDS_OWN_FUNCTIONS
    QSKIP("the linker cannot bind a library's own functions inside it");
#endif
    QFETCH(QString, path);
    QVERIFY2(QFileInfo::exists(path), qPrintable(path));

    // The library's own strong functions ("T"; inline and template ones are
    // weak and stay shared across the process on purpose).
    const QByteArray symbols = Run(QStringLiteral(KV_NM), {QStringLiteral("-D"), QStringLiteral("--defined-only"), path});
    QSet<QByteArray> own;
    for (const QByteArray& line : symbols.split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() == 3 && fields.at(1) == "T")
            own.insert(fields.at(2));
    }
    QVERIFY2(!own.isEmpty(), "no functions listed");

    const QByteArray relocations = Run(QStringLiteral(KV_READELF), {QStringLiteral("-rW"), path});
    QVERIFY(!relocations.isEmpty());
    QStringList bound;
    int symbolic = 0;
    for (const QByteArray& line : relocations.split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 5 || !fields.at(2).startsWith("R_X86_64_"))
            continue;
        const QByteArray type = fields.at(2);
        if (type != "R_X86_64_JUMP_SLOT" && type != "R_X86_64_GLOB_DAT" && type != "R_X86_64_64")
            continue;
        ++symbolic;
        QByteArray name = fields.at(4);
        name.truncate(name.indexOf('@') < 0 ? name.size() : name.indexOf('@'));
        if (own.contains(name) && bound.size() < 5)
            bound << QString::fromLatin1(type + ' ' + name);
    }
    // Every library here uses Qt: a listing without symbol relocations was misread.
    QVERIFY(symbolic > 0);
    QVERIFY2(bound.isEmpty(), qPrintable(bound.join(QLatin1String(", "))));
}

QTEST_APPLESS_MAIN(TestLibraryBinding)
#include "tst_librarybinding.moc"
