#pragma once

#include <QList>
#include <QSize>

// The builder for a window size: the first whose limit is greater in both
// width and height, else the last one; -1 for an empty list.
template <typename Builder> int ChooseBySize(const QList<Builder>& builders, QSize size)
{
    for (int i = 0; i < builders.size(); ++i) {
        const QSize limit = builders.at(i).GetSize();
        if (limit.height() > size.height() && limit.width() > size.width())
            return i;
    }
    return builders.size() - 1;
}
