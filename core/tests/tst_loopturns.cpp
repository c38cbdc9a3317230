#include "LoopTurns.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

class tst_LoopTurns : public QObject
{
    Q_OBJECT

private slots:
    void longTurnIsWrittenOnce();
};

namespace {
QList<QPair<double, double>> Lines(const QString& path)
{
    QFile file(path);
    QList<QPair<double, double>> lines;
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() == 2)
            lines.append({parts[0].toDouble(), parts[1].toDouble()});
    }
    return lines;
}
} // namespace

// A turn that keeps the loop 80 ms shows as a line of at least 80 ms; the
// lines after it, of idle turns only, are short again: the longest is reset
// with each line, so a benchmark can take the lines of its own window.
void tst_LoopTurns::longTurnIsWrittenOnce()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("turns"));
    QVERIFY(LoopTurns::Start(path));
    QVERIFY(LoopTurns::Start(path));
    QTimer ticks;
    ticks.start(50);
    QTimer::singleShot(200, [] { QThread::msleep(80); });
    QTRY_VERIFY_WITH_TIMEOUT(Lines(path).size() >= 3, 6000);
    const auto lines = Lines(path);
    QVERIFY2(lines.at(0).second >= 80.0, qPrintable(QString::number(lines.at(0).second)));
    QVERIFY2(lines.at(2).second < 80.0, qPrintable(QString::number(lines.at(2).second)));
    QVERIFY(lines.at(1).first > lines.at(0).first);
}

QTEST_GUILESS_MAIN(tst_LoopTurns)
#include "tst_loopturns.moc"
