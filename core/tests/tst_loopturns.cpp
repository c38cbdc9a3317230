#include "LoopTurns.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <ctime>

class tst_LoopTurns : public QObject
{
    Q_OBJECT

private slots:
    void longTurnIsWrittenOnce();
};

namespace {
struct Line
{
    double at;
    double wallMs;
    double cpuMs;
};

QList<Line> Lines(const QString& path)
{
    QFile file(path);
    QList<Line> lines;
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() == 3)
            lines.append({parts[0].toDouble(), parts[1].toDouble(), parts[2].toDouble()});
    }
    return lines;
}

double CpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1000.0 + double(ts.tv_nsec) / 1e6;
}

// Works `ms` of the thread's own CPU time, however busy the machine is.
void Spin(double ms)
{
    const double start = CpuMs();
    volatile quint64 sum = 0;
    while (CpuMs() - start < ms)
        sum = sum + 1;
}
} // namespace

// A turn that keeps the loop 80 ms shows as a line of at least 80 ms; the
// lines after it, of idle turns only, are short again: the longest is reset
// with each line, so a benchmark can take the lines of its own window. A
// turn that sleeps counts in wall time only, one that works in both.
void tst_LoopTurns::longTurnIsWrittenOnce()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("turns"));
    QVERIFY(LoopTurns::Start(path));
    QVERIFY(LoopTurns::Start(path));
    QTimer ticks;
    ticks.start(50);
    QTimer::singleShot(200, [] { QThread::msleep(80); });
    QTimer::singleShot(1300, [] { Spin(60); });
    QTRY_VERIFY_WITH_TIMEOUT(Lines(path).size() >= 3, 6000);
    const auto lines = Lines(path);
    QVERIFY2(lines.at(0).wallMs >= 80.0, qPrintable(QString::number(lines.at(0).wallMs)));
    QVERIFY2(lines.at(0).cpuMs < 40.0, qPrintable(QString::number(lines.at(0).cpuMs)));
    QVERIFY2(lines.at(1).wallMs >= 60.0, qPrintable(QString::number(lines.at(1).wallMs)));
    QVERIFY2(lines.at(1).cpuMs >= 60.0, qPrintable(QString::number(lines.at(1).cpuMs)));
    QVERIFY2(lines.at(2).cpuMs < 30.0, qPrintable(QString::number(lines.at(2).cpuMs)));
    QVERIFY(lines.at(1).at > lines.at(0).at);
}

QTEST_GUILESS_MAIN(tst_LoopTurns)
#include "tst_loopturns.moc"
