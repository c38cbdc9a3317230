#include "TableView.h"

#include "CSettings.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// The most each of these needs may have of the room so that the short ones
// read whole: an equal part of what the longer ones leave.
int ShortOnesWholeCap(QVector<int> needs, int room)
{
    std::sort(needs.begin(), needs.end());
    int cap = room;
    for (int k = 0; k < needs.size(); ++k) {
        cap = room / int(needs.size() - k);
        if (needs.at(k) > cap)
            break;
        room -= needs.at(k);
        cap = needs.at(k);
    }
    return cap;
}
} // namespace

int TableView::WholeWidth(double width)
{
    if (std::isnan(width))
        return 0;
    // Casting a value outside the int range is undefined; clamp first.
    return int(qBound(double(std::numeric_limits<int>::min()), std::trunc(width),
                      double(std::numeric_limits<int>::max())));
}

void TableView::Store(const QString& key, const QList<double>& widths)
{
    if (key.isEmpty())
        return;
    // Whole numbers that Load reads back: one odd width must not cost the
    // list all of its stored widths.
    QStringList parts;
    for (double width : widths)
        parts << QString::number(WholeWidth(width));
    CSettings::GetInstance()->SetHeaderSizesByKey(key, parts.join(QLatin1Char(',')), nullptr, true);
}

QList<double> TableView::Load(const QString& key)
{
    if (key.isEmpty())
        return {};
    const QString text = CSettings::GetInstance()->GetHeaderSizesByKey(key);
    QList<double> widths;
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int width = part.toInt(&ok);
        if (!ok)
            return {};
        widths << width;
    }
    return widths;
}

QList<double> TableView::Recalculate(double totalWidth, QList<double> widths, QList<double> defaults, int anchorColumn)
{
    const auto allFinite = [](const QList<double>& values) {
        return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
    };
    // Widths that are not numbers or are infinite cannot be fitted; the
    // result must be safe to turn into whole pixels.
    if (!std::isfinite(totalWidth) || totalWidth < 0 || defaults.isEmpty() || !allFinite(defaults))
        return {};
    if (widths.isEmpty() || widths.size() != defaults.size() || !allFinite(widths))
        widths = defaults;
    const int n = widths.size();

    double sum = 0;
    int lastVisible = -1;
    for (int i = 0; i < n; ++i) {
        if (widths.at(i) >= 0) {
            sum += widths.at(i);
            lastVisible = i;
        }
    }
    if (!std::isfinite(sum) || sum <= 0 || lastVisible < 0)
        return {};
    const int anchor = (anchorColumn >= 0 && anchorColumn < lastVisible) ? anchorColumn : -1;

    QList<double> result;
    result.reserve(n);
    if (anchor < 0) {
        const double factor = totalWidth / sum;
        if (!std::isfinite(factor))
            return {};
        double remaining = totalWidth;
        for (double width : widths) {
            double fitted = width;
            if (width >= 0 && factor != 1.0)
                fitted = std::floor(width * factor);
            if (fitted >= 0)
                remaining -= fitted;
            result << fitted;
        }
        // Hand the rounding loss out one unit at a time from the left.
        for (int i = 0; remaining > 0; i = (i + 1) % n) {
            if (result.at(i) >= 0) {
                result[i] += 1;
                remaining -= 1;
            }
        }
    } else {
        const double difference = sum - totalWidth;
        bool taken = false;
        for (int i = 0; i < n; ++i) {
            double fitted = widths.at(i);
            if (!taken && i > anchor && fitted >= 0) {
                fitted -= difference;
                taken = true;
            }
            result << fitted;
        }
    }

    // Raise narrow columns to a minimum, paid for by the next visible ones.
    const double minimum = qMin(std::floor(totalWidth / n), 20.0);
    const int start = anchor < 0 ? 0 : anchor;
    double carry = 0;
    int stop = start;
    int i = start;
    // Settles within a few rounds for any real width; the bound guards odd input.
    for (int steps = 0; steps < n * 64; ++steps) {
        if (widths.at(i) >= 0) {
            if (carry > 0) {
                result[i] -= carry;
                carry = 0;
            }
            if (result.at(i) < minimum) {
                carry = minimum - result.at(i);
                result[i] = minimum;
                stop = i;
            }
        }
        i = (i + 1) % n;
        if (i == stop)
            break;
    }
    return result;
}

void TableView::SetSortingColumn(const QString& key, int column)
{
    if (!key.isEmpty())
        CSettings::GetInstance()->SetHeaderSortingColumnByKey(key, column, nullptr, true);
}

int TableView::GetSortingColumn(const QString& key)
{
    return key.isEmpty() ? 0 : CSettings::GetInstance()->GetHeaderSortingColumnByKey(key);
}

void TableView::SetSortingOrder(const QString& key, bool order)
{
    if (!key.isEmpty())
        CSettings::GetInstance()->SetHeaderSortingOrderByKey(key, order, nullptr, true);
}

bool TableView::GetSortingOrder(const QString& key)
{
    return key.isEmpty() ? false : CSettings::GetInstance()->GetHeaderSortingOrderByKey(key);
}

QVector<int> TableView::FitCaptions(QVector<int> widths, QVector<int> needs, int giver)
{
    const int n = widths.size();
    if (needs.size() != n)
        return widths;
    int total = 0;
    int needed = 0;
    for (int i = 0; i < n; ++i) {
        if (widths.at(i) < 0)
            continue;
        needs[i] = qMax(0, needs.at(i));
        total += widths.at(i);
        needed += needs.at(i);
    }
    // A row too narrow for every caption shows the short ones whole: each
    // caption gets at most an equal part of what the longer ones leave.
    if (needed > total) {
        QVector<int> shown;
        for (int i = 0; i < n; ++i) {
            if (widths.at(i) >= 0)
                shown << needs.at(i);
        }
        const int cap = ShortOnesWholeCap(shown, total);
        for (int i = 0; i < n; ++i)
            needs[i] = qMin(needs.at(i), cap);
    }
    for (int i = 0; i < n; ++i) {
        int missing = widths.at(i) >= 0 ? needs.at(i) - widths.at(i) : 0;
        if (missing <= 0)
            continue;
        widths[i] = needs.at(i);
        // The pixels come from the giver first, then from the columns with
        // the most to spare.
        if (giver >= 0 && giver < n && giver != i && widths.at(giver) > needs.at(giver)) {
            const int taken = qMin(missing, widths.at(giver) - needs.at(giver));
            widths[giver] -= taken;
            missing -= taken;
        }
        while (missing > 0) {
            int roomiest = -1;
            for (int j = 0; j < n; ++j) {
                if (widths.at(j) >= 0 &&
                    (roomiest < 0 || widths.at(j) - needs.at(j) > widths.at(roomiest) - needs.at(roomiest)))
                    roomiest = j;
            }
            const int spare = roomiest >= 0 ? widths.at(roomiest) - needs.at(roomiest) : 0;
            if (spare <= 0)
                break;
            const int taken = qMin(missing, qMax(1, spare / 2));
            widths[roomiest] -= taken;
            missing -= taken;
        }
    }
    return widths;
}

QVector<int> TableView::FitTexts(const QVector<int>& widths, const QVector<int>& titles, QVector<int> cells,
                                 const QVector<int>& first, int giver, bool keepShown)
{
    const QVector<int> titled = FitCaptions(widths, titles, giver);
    const int n = widths.size();
    if (titles.size() != n || cells.size() != n)
        return titled;
    int total = 0;
    int titlesNeed = 0;
    int needed = 0;
    for (int i = 0; i < n; ++i) {
        if (widths.at(i) < 0)
            continue;
        const int title = qMax(0, titles.at(i));
        cells[i] = qMax(title, cells.at(i));
        total += widths.at(i);
        titlesNeed += title;
        needed += cells.at(i);
    }
    if (needed <= total)
        return FitCaptions(titled, cells, -1);
    if (titlesNeed >= total)
        return titled;
    // The room the titles leave, to the cells' texts beyond their titles:
    // the first columns' in their order (two names cut to the same letters
    // cannot be told apart), then the others' short ones whole, each getting
    // at most an equal part of what the longer ones leave.
    // With keepShown, each column first keeps what it shows of its texts
    // after the titles' fit, and only the room beyond its texts moves.
    QVector<int> kept(n, 0);
    int left = total;
    for (int i = 0; i < n; ++i) {
        if (widths.at(i) < 0)
            continue;
        kept[i] = keepShown ? qMax(qMax(0, titles.at(i)), qMin(titled.at(i), cells.at(i))) : qMax(0, titles.at(i));
        left -= kept.at(i);
    }
    QVector<int> extra(n, 0);
    for (int i = 0; i < n; ++i)
        extra[i] = widths.at(i) < 0 ? 0 : cells.at(i) - kept.at(i);
    QVector<bool> ahead(n, false);
    QVector<int> granted(n, 0);
    for (int i : first) {
        if (i < 0 || i >= n || widths.at(i) < 0 || ahead.at(i))
            continue;
        ahead[i] = true;
        granted[i] = qMin(extra.at(i), left);
        left -= granted.at(i);
    }
    QVector<int> others;
    for (int i = 0; i < n; ++i) {
        if (widths.at(i) >= 0 && !ahead.at(i) && extra.at(i) > 0)
            others << extra.at(i);
    }
    const int cap = ShortOnesWholeCap(others, left);
    QVector<int> targets(n, -1);
    for (int i = 0; i < n; ++i) {
        if (widths.at(i) >= 0)
            targets[i] = kept.at(i) + (ahead.at(i) ? granted.at(i) : qMin(extra.at(i), cap));
    }
    return FitCaptions(titled, targets, -1);
}
