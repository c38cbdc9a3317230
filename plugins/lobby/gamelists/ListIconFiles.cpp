/*
 * Maps short icon names to resource paths through two separate constant tables, one for table rows
 * and one for tournament rows. Names must match exactly, case included, and an unknown name gives
 * a null QString instead of an error.
 */
#include "ListIconFiles.h"

#include <QHash>
#include <QString>

namespace ListIconFiles {

QString Table(const QString& name)
{
    // Built on the first call and kept until the program ends; the language runs this
    // initialisation once even when threads arrive together.
    static const QHash<QString, QString> paths = {
        {QStringLiteral("Beam"), QStringLiteral("res/icon/beam/beam.png")},
        {QStringLiteral("Rating1"), QStringLiteral("res/icon/rating/rating1.png")},
        {QStringLiteral("Rating2"), QStringLiteral("res/icon/rating/rating2.png")},
        {QStringLiteral("Rating3"), QStringLiteral("res/icon/rating/rating3.png")},
        {QStringLiteral("Rating4"), QStringLiteral("res/icon/rating/rating4.png")},
        {QStringLiteral("Rating5"), QStringLiteral("res/icon/rating/rating5.png")},
        {QStringLiteral("Speed"), QStringLiteral("res/icon/cashgame/speed.png")},
        {QStringLiteral("Cap"), QStringLiteral("res/icon/cashgame/capped.png")},
        {QStringLiteral("NWHA"), QStringLiteral("res/icon/cashgame/nowinhand.png")},
        {QStringLiteral("Short"), QStringLiteral("res/icon/cashgame/shortstack.png")},
        {QStringLiteral("Deep"), QStringLiteral("res/icon/cashgame/deepstack.png")},
        {QStringLiteral("NBB"), QStringLiteral("res/icon/cashgame/bbg.png")},
        {QStringLiteral("BBJP"), QStringLiteral("res/icon/cashgame/bbjp.png")},
        {QStringLiteral("Regular"), QStringLiteral("res/icon/cashgame/regular.png")},
        {QStringLiteral("Timebank"), QStringLiteral("res/icon/cashgame/timebank.png")},
    };
    // "Speed" finds its path, while "speed" and "Turbo", which only the other table holds, give a
    // null string.
    return paths.value(name);
}

QString Tournament(const QString& name)
{
    // Independent of the other table, so a name added here cannot replace a path there.
    static const QHash<QString, QString> paths = {
        {QStringLiteral("Added"), QStringLiteral("res/icon/tournament/added.png")},
        {QStringLiteral("Guaranteed"), QStringLiteral("res/icon/tournament/guaranteed.png")},
        {QStringLiteral("RebuyAddon"), QStringLiteral("res/icon/tournament/rebuyaddon.png")},
        {QStringLiteral("Satellite"), QStringLiteral("res/icon/tournament/satellite.png")},
        {QStringLiteral("Turbo"), QStringLiteral("res/icon/tournament/turbo.png")},
        {QStringLiteral("ShowPiece"), QStringLiteral("res/icon/tournament/showpiece.png")},
    };
    // value() inserts nothing for a missing name, so lookups leave the table unchanged.
    return paths.value(name);
}

} // namespace ListIconFiles
