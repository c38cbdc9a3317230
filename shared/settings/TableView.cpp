#include "TableView.h"

#include "CSettings.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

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

QVector<int> TableView::FitCaptions(QVector<int> widths, QVector<int> needs, int first)
{
    const int n = widths.size();
    if (needs.size() != n)
        return widths;
    if (first >= n || (first >= 0 && widths.at(first) < 0))
        first = -1;
    int total = 0;
    int needed = 0;
    for (int i = 0; i < n; ++i) {
        if (widths.at(i) < 0)
            continue;
        needs[i] = qMax(0, needs.at(i));
        total += widths.at(i);
        needed += needs.at(i);
    }
    // A row too narrow for every need: the first column's text comes first
    // (two names cut to the same letters cannot be told apart), leaving each
    // other column up to an equal part of half the row; the others show the
    // short ones whole, each getting at most an equal part of what the
    // longer ones leave.
    if (needed > total) {
        int left = total;
        if (first >= 0) {
            int others = 0;
            for (int i = 0; i < n; ++i)
                others += widths.at(i) >= 0 && i != first ? 1 : 0;
            int kept = 0;
            for (int i = 0; others > 0 && i < n; ++i) {
                if (widths.at(i) >= 0 && i != first)
                    kept += qMin(needs.at(i), total / (2 * others));
            }
            needs[first] = qMin(needs.at(first), total - kept);
            left -= needs.at(first);
        }
        QVector<int> sorted;
        for (int i = 0; i < n; ++i) {
            if (widths.at(i) >= 0 && i != first)
                sorted << needs.at(i);
        }
        std::sort(sorted.begin(), sorted.end());
        int cap = left;
        for (int k = 0; k < sorted.size(); ++k) {
            cap = left / int(sorted.size() - k);
            if (sorted.at(k) > cap)
                break;
            left -= sorted.at(k);
            cap = sorted.at(k);
        }
        for (int i = 0; i < n; ++i) {
            if (i != first)
                needs[i] = qMin(needs.at(i), cap);
        }
    }
    for (int i = 0; i < n; ++i) {
        int missing = widths.at(i) >= 0 ? needs.at(i) - widths.at(i) : 0;
        if (missing <= 0)
            continue;
        widths[i] = needs.at(i);
        // The pixels come from the columns with the most to spare.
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
