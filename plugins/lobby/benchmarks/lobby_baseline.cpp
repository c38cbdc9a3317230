// The baseline of scripts/bench-lobby: the same table records as the local
// room sends, read from a file, filled into a plain QStandardItemModel shown
// in a QTableView. Prints the time the fill takes, the memory it adds per
// row and the longest wait between two turns of the event loop meanwhile.
//
//   lobby_baseline RECORDS.tsv
//
// A record per line, tab-separated: id, name, game, limit, money, small
// blind, big blind, seats, players, waiting.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardItemModel>
#include <QTableView>
#include <QTextStream>
#include <QTimer>

#include <cstdio>

namespace {

struct SRecord
{
    QString id, name, game, limit, money, blinds, players, waiting;
};

// Resident memory in kB, from the kernel's count of pages.
long ResidentKb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLong() * 4 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: lobby_baseline RECORDS.tsv\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "lobby_baseline: cannot read %s\n", argv[1]);
        return 2;
    }
    QList<SRecord> records;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList c = in.readLine().split(QLatin1Char('\t'));
        if (c.size() < 10)
            continue;
        records << SRecord{c[0], c[1], c[2], c[3], c[4], c[5] + QLatin1Char('/') + c[6], c[8] + QLatin1Char('/') + c[7],
                           c[9]};
    }
    file.close();

    QStandardItemModel model(0, 8);
    QTableView view;
    view.setModel(&model);
    view.resize(1000, 600);
    view.show();
    QCoreApplication::processEvents();

    QElapsedTimer sinceTick;
    qint64 longestMs = 0;
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    ticks.setInterval(5);
    QObject::connect(&ticks, &QTimer::timeout, [&] { longestMs = qMax(longestMs, sinceTick.restart()); });

    const long before = ResidentKb();
    QElapsedTimer fill;
    QTimer::singleShot(0, [&] {
        sinceTick.start();
        ticks.start();
        fill.start();
        for (const SRecord& r : qAsConst(records)) {
            QList<QStandardItem*> row;
            for (const QString* text : {&r.name, &r.game, &r.limit, &r.money, &r.blinds, &r.players, &r.waiting, &r.id})
                row << new QStandardItem(*text);
            model.appendRow(row);
        }
        const double ms = double(fill.nsecsElapsed()) / 1e6;
        // One more turn to paint what the view shows.
        QTimer::singleShot(20, [&, ms] {
            const long after = ResidentKb();
            std::printf("baseline QStandardItemModel: %d rows filled in %.1f ms; RSS %.2f kB per row; "
                        "longest event-loop gap %lld ms\n",
                        model.rowCount(), ms, records.isEmpty() ? 0.0 : double(after - before) / records.size(),
                        static_cast<long long>(longestMs));
            app.quit();
        });
    });
    return app.exec();
}
