#pragma once

#include <algorithm>
#include <memory>
#include <vector>

// The shown rows of a sorted view, in their order, and the place of each
// source row among them. The order is kept in blocks of up to twice
// BlockSize rows, each knowing where it starts, so that finding, showing,
// hiding or moving one row costs a block's length plus the number of blocks
// (about the square root of the list's length) instead of the whole list.
// Renumbering the source rows themselves (rows inserted into or removed from
// the middle of the source) still walks every shown row.
template <int BlockSize = 64>
class TSortedRowIndex
{
    static_assert(BlockSize >= 2, "a block holds at least two rows");

public:
    // How many rows are shown, and how many the source has.
    int size() const { return m_iSize; }
    bool empty() const { return m_iSize == 0; }
    int SourceCount() const { return int(m_vBlockOf.size()); }

    // Every one of sourceCount source rows, shown in the given order; rows
    // outside 0..sourceCount-1 or listed twice are left out.
    void Reset(int sourceCount, const std::vector<int>& shown)
    {
        m_vBlocks.clear();
        m_vBlockOf.assign(size_t(std::max(0, sourceCount)), nullptr);
        m_iSize = 0;
        for (int sourceRow : shown) {
            if (sourceRow < 0 || sourceRow >= SourceCount() || m_vBlockOf[size_t(sourceRow)])
                continue;
            if (m_vBlocks.empty() || int(m_vBlocks.back()->rows.size()) >= BlockSize) {
                m_vBlocks.push_back(std::make_unique<SBlock>());
                m_vBlocks.back()->start = m_iSize;
            }
            SBlock* block = m_vBlocks.back().get();
            block->rows.push_back(sourceRow);
            m_vBlockOf[size_t(sourceRow)] = block;
            ++m_iSize;
        }
    }

    void Clear() { Reset(0, {}); }

    // The source row shown at `position`, -1 outside the shown rows.
    int At(int position) const
    {
        if (position < 0 || position >= m_iSize)
            return -1;
        const size_t b = BlockAt(position);
        return m_vBlocks[b]->rows[size_t(position - m_vBlocks[b]->start)];
    }

    // Where a source row is shown, -1 when it is hidden or not in the source.
    int PositionOf(int sourceRow) const
    {
        if (sourceRow < 0 || sourceRow >= SourceCount())
            return -1;
        const SBlock* block = m_vBlockOf[size_t(sourceRow)];
        if (!block)
            return -1;
        const auto it = std::find(block->rows.begin(), block->rows.end(), sourceRow);
        return block->start + int(it - block->rows.begin());
    }

    bool IsShown(int sourceRow) const
    {
        return sourceRow >= 0 && sourceRow < SourceCount() && m_vBlockOf[size_t(sourceRow)];
    }

    // Shows a hidden source row at `position` (0..size()); false, changing
    // nothing, for a row already shown or out of range.
    bool Insert(int position, int sourceRow)
    {
        if (position < 0 || position > m_iSize || sourceRow < 0 || sourceRow >= SourceCount() ||
            m_vBlockOf[size_t(sourceRow)])
            return false;
        if (m_vBlocks.empty()) {
            m_vBlocks.push_back(std::make_unique<SBlock>());
            m_vBlocks.back()->start = 0;
        }
        // At a boundary the row joins the block before it, so that a row
        // appended at the end goes into the last block.
        const size_t b = position == m_iSize ? m_vBlocks.size() - 1 : BlockAt(position);
        SBlock* block = m_vBlocks[b].get();
        block->rows.insert(block->rows.begin() + (position - block->start), sourceRow);
        m_vBlockOf[size_t(sourceRow)] = block;
        ++m_iSize;
        Shift(b + 1, 1);
        if (int(block->rows.size()) > 2 * BlockSize)
            Split(b);
        return true;
    }

    // Hides the row shown at `position`; its source row, or -1 outside the
    // shown rows.
    int RemoveAt(int position)
    {
        if (position < 0 || position >= m_iSize)
            return -1;
        const size_t b = BlockAt(position);
        SBlock* block = m_vBlocks[b].get();
        const auto it = block->rows.begin() + (position - block->start);
        const int sourceRow = *it;
        block->rows.erase(it);
        m_vBlockOf[size_t(sourceRow)] = nullptr;
        --m_iSize;
        Shift(b + 1, -1);
        MergeAround(b);
        return sourceRow;
    }

    // The row shown at `from` is shown at `to` afterwards (both 0..size()-1).
    bool Move(int from, int to)
    {
        if (from < 0 || from >= m_iSize || to < 0 || to >= m_iSize)
            return false;
        if (from != to)
            Insert(to, RemoveAt(from));
        return true;
    }

    // `count` new hidden source rows before source row `first`; the source
    // rows from `first` on are numbered `count` higher.
    bool InsertSources(int first, int count)
    {
        if (first < 0 || first > SourceCount() || count <= 0)
            return false;
        if (first < SourceCount())
            Renumber(first, count);
        m_vBlockOf.insert(m_vBlockOf.begin() + first, size_t(count), nullptr);
        return true;
    }

    // Source rows `first` to `last` leave the source; the shown ones among
    // them are hidden first and those after are numbered lower.
    bool RemoveSources(int first, int last)
    {
        if (first < 0 || last < first || last >= SourceCount())
            return false;
        for (int sourceRow = first; sourceRow <= last; ++sourceRow) {
            const int position = PositionOf(sourceRow);
            if (position >= 0)
                RemoveAt(position);
        }
        m_vBlockOf.erase(m_vBlockOf.begin() + first, m_vBlockOf.begin() + last + 1);
        Renumber(last + 1, -(last - first + 1));
        return true;
    }

    // The shown source rows in their order.
    std::vector<int> ToVector() const
    {
        std::vector<int> rows;
        rows.reserve(size_t(m_iSize));
        for (const auto& block : m_vBlocks)
            rows.insert(rows.end(), block->rows.begin(), block->rows.end());
        return rows;
    }

    // For tests: how many blocks hold the rows.
    int BlockCount() const { return int(m_vBlocks.size()); }

private:
    struct SBlock
    {
        std::vector<int> rows;
        int start = 0;
    };

    // The block holding `position` (0..size()-1).
    size_t BlockAt(int position) const
    {
        const auto it = std::upper_bound(m_vBlocks.begin(), m_vBlocks.end(), position,
                                         [](int p, const std::unique_ptr<SBlock>& block) { return p < block->start; });
        return size_t(it - m_vBlocks.begin()) - 1;
    }

    void Shift(size_t from, int by)
    {
        for (size_t b = from; b < m_vBlocks.size(); ++b)
            m_vBlocks[b]->start += by;
    }

    void Split(size_t b)
    {
        SBlock* block = m_vBlocks[b].get();
        const size_t half = block->rows.size() / 2;
        auto next = std::make_unique<SBlock>();
        next->rows.assign(block->rows.begin() + long(half), block->rows.end());
        next->start = block->start + int(half);
        block->rows.resize(half);
        for (int sourceRow : next->rows)
            m_vBlockOf[size_t(sourceRow)] = next.get();
        m_vBlocks.insert(m_vBlocks.begin() + long(b) + 1, std::move(next));
    }

    // Joins block b with a neighbour while the two together fit in one
    // block, so that removals do not leave many small blocks behind.
    void MergeAround(size_t b)
    {
        if (m_vBlocks[b]->rows.empty()) {
            m_vBlocks.erase(m_vBlocks.begin() + long(b));
            return;
        }
        if (b + 1 < m_vBlocks.size() && m_vBlocks[b]->rows.size() + m_vBlocks[b + 1]->rows.size() <= size_t(BlockSize))
            Join(b);
        if (b > 0 && b < m_vBlocks.size() &&
            m_vBlocks[b - 1]->rows.size() + m_vBlocks[b]->rows.size() <= size_t(BlockSize))
            Join(b - 1);
    }

    // Moves block b+1's rows to the end of block b.
    void Join(size_t b)
    {
        SBlock* block = m_vBlocks[b].get();
        SBlock* next = m_vBlocks[b + 1].get();
        for (int sourceRow : next->rows)
            m_vBlockOf[size_t(sourceRow)] = block;
        block->rows.insert(block->rows.end(), next->rows.begin(), next->rows.end());
        m_vBlocks.erase(m_vBlocks.begin() + long(b) + 1);
    }

    // Source rows from `from` on are numbered `by` apart.
    void Renumber(int from, int by)
    {
        for (const auto& block : m_vBlocks) {
            for (int& sourceRow : block->rows) {
                if (sourceRow >= from)
                    sourceRow += by;
            }
        }
    }

    std::vector<std::unique_ptr<SBlock>> m_vBlocks;
    // Per source row the block that shows it, null while hidden.
    std::vector<SBlock*> m_vBlockOf;
    int m_iSize = 0;
};
