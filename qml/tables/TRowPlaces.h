#pragma once

#include <QHash>

#include <algorithm>
#include <vector>

// The row numbers of a list that grows only at its end, by a key per row,
// without renumbering the later rows on each removal. A row keeps the place
// it was appended at; its row number is that place less the places removed
// before it, which are kept sorted. Once these outnumber a quarter of the
// rows the places are renumbered: a look-up then searches a short list, and
// the renumbering is paid for by the removals before it.
template <class Key> class TRowPlaces
{
public:
    void Append(const Key& key) { m_hPlaces.insert(key, m_iNextPlace++); }

    bool Contains(const Key& key) const { return m_hPlaces.contains(key); }

    // -1 for a key not listed.
    int RowOf(const Key& key) const
    {
        const auto place = m_hPlaces.constFind(key);
        if (place == m_hPlaces.constEnd())
            return -1;
        const auto before = std::lower_bound(m_vRemoved.cbegin(), m_vRemoved.cend(), place.value());
        return place.value() - int(before - m_vRemoved.cbegin());
    }

    // Forgets the key of a row that left the list. rows and keyAt(row) give
    // the rows left, for a renumbering.
    template <class KeyAt> void Remove(const Key& key, int rows, KeyAt keyAt)
    {
        const auto place = m_hPlaces.find(key);
        if (place == m_hPlaces.end())
            return;
        m_vRemoved.insert(std::lower_bound(m_vRemoved.begin(), m_vRemoved.end(), place.value()), place.value());
        m_hPlaces.erase(place);
        if (int(m_vRemoved.size()) <= 16 + rows / 4)
            return;
        for (int row = 0; row < rows; ++row)
            m_hPlaces[keyAt(row)] = row;
        m_iNextPlace = rows;
        m_vRemoved.clear();
    }

    void Clear()
    {
        m_hPlaces.clear();
        m_vRemoved.clear();
        m_iNextPlace = 0;
    }

private:
    QHash<Key, int> m_hPlaces;
    std::vector<int> m_vRemoved;
    int m_iNextPlace = 0;
};
