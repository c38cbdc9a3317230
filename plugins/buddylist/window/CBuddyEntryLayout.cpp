/*
 * Stacks entries of different heights in one column and keeps running totals, so that one entry's
 * change costs little. Invalidation only marks what is out of date: at most one entry between
 * BeginChange and EndChange, otherwise all of them. The next size query or placing runs Measure,
 * which brings the totals up to date and widens the range of changed indexes. Place then walks
 * down from the first changed index, stops at the first entry past the range that already stands
 * right, and leaves the range empty. Const size queries measure too, which is why the measured
 * state is mutable.
 */
#include "CBuddyEntryLayout.h"

#include <QWidget>

#include <algorithm>

CBuddyEntryLayout::CBuddyEntryLayout(QWidget* parent) : QLayout(parent) {}

CBuddyEntryLayout::~CBuddyEntryLayout()
{
    // The layout owns its items but not the widgets in them. An item handed out by takeAt is no
    // longer listed here and belongs to its caller.
    for (SEntry& entry : m_vecEntries)
        delete entry.item;
}

void CBuddyEntryLayout::addItem(QLayoutItem* item)
{
    SEntry entry;
    entry.item = item;
    m_vecEntries.push_back(entry);
    if (QWidget* pWidget = item->widget()) {
        // A stale index is left alone, since IndexOf rebuilds it whole with this item included.
        // Items without a widget are not indexed.
        if (!m_bIndexStale)
            m_hashIndex.insert(pWidget, int(m_vecEntries.size()) - 1);
    }
    // The new entry is the last one, so the range reaches to the end; min keeps an earlier change
    // that is not placed yet.
    m_iFirstChanged = std::min(m_iFirstChanged, int(m_vecEntries.size()) - 1);
    m_iLastChanged = int(m_vecEntries.size()) - 1;
    m_bMeasureAll = true;
    invalidate();
}

QLayoutItem* CBuddyEntryLayout::itemAt(int index) const
{
    // Qt walks a layout by counting up until it gets null, so an index past the end has to give
    // null.
    return index >= 0 && index < int(m_vecEntries.size()) ? m_vecEntries[size_t(index)].item : nullptr;
}

QLayoutItem* CBuddyEntryLayout::takeAt(int index)
{
    if (index < 0 || index >= int(m_vecEntries.size()))
        return nullptr;
    QLayoutItem* item = m_vecEntries[size_t(index)].item;
    m_vecEntries.erase(m_vecEntries.begin() + index);
    // Indexes above the removed one are now one too high. The hash is rebuilt at the next lookup
    // only, so taking many entries in a row costs one rebuild.
    m_bIndexStale = true;
    // The number stored by BeginChange may now mean another entry, so it is dropped and later
    // changes count as unknown.
    m_iChanging = NoEntry;
    // Everything below moves up.
    m_iFirstChanged = std::min(m_iFirstChanged, index);
    m_iLastChanged = int(m_vecEntries.size()) - 1;
    // The full measure also discards m_vecChanged, whose indexes may no longer fit, and sums the
    // totals without the taken entry.
    m_bMeasureAll = true;
    invalidate();
    return item;
}

int CBuddyEntryLayout::count() const
{
    return int(m_vecEntries.size());
}

// Looks the widget up in the hash, rebuilding it first if an entry was taken out. The result is
// -1, the same value as NoEntry, when the widget is not in the column.
int CBuddyEntryLayout::IndexOf(const QObject* widget) const
{
    if (m_bIndexStale) {
        m_hashIndex.clear();
        for (int i = 0; i < int(m_vecEntries.size()); ++i) {
            if (QWidget* pWidget = m_vecEntries[size_t(i)].item->widget())
                m_hashIndex.insert(pWidget, i);
        }
        m_bIndexStale = false;
    }
    return m_hashIndex.value(widget, -1);
}

// A widget that is not in the column yields NoEntry, so what follows makes every entry be
// measured.
void CBuddyEntryLayout::BeginChange(QWidget* entry)
{
    m_iChanging = IndexOf(entry);
}

void CBuddyEntryLayout::EndChange()
{
    m_iChanging = NoEntry;
}

bool CBuddyEntryLayout::KeepsItsSize(const SEntry& entry) const
{
    const bool visible = !entry.item->isEmpty();
    if (visible != entry.shown)
        return false;
    // Hidden then and now: it takes no room, whatever its hint says.
    if (!visible)
        return true;
    const QSize hint = entry.item->sizeHint();
    const QSize minimum = entry.item->minimumSize();
    // The minimum is capped by the hint as in MeasureEntry; otherwise an entry whose minimum
    // exceeds its hint would look changed every time.
    return hint.height() == entry.height && hint.width() == entry.width && minimum.width() == entry.minimumWidth &&
           std::min(minimum.height(), hint.height()) == entry.minimumHeight;
}

void CBuddyEntryLayout::invalidate()
{
    // When a full measure is already due, noting a single entry gains nothing.
    if (m_iChanging >= 0 && m_iChanging < int(m_vecEntries.size()) && !m_bMeasureAll) {
        SEntry& entry = m_vecEntries[size_t(m_iChanging)];
        // An entry that keeps its size (a button swapped) moves nothing: the
        // column is not laid out again, which would visit every entry.
        if (!entry.changed && KeepsItsSize(entry))
            return;
        // The flag keeps an entry from being listed twice when it changes again before the next
        // measure.
        if (!entry.changed) {
            entry.changed = true;
            m_vecChanged.push_back(m_iChanging);
        }
    } else {
        // Not known to be one entry's change.
        m_bMeasureAll = true;
    }
    m_bMeasure = true;
    QLayout::invalidate();
}

// `counted` tells whether the totals still hold the entry's old numbers. Measure passes false
// after zeroing them, when subtracting would push them below zero.
bool CBuddyEntryLayout::MeasureEntry(int index, bool counted) const
{
    SEntry& entry = m_vecEntries[size_t(index)];
    entry.changed = false;
    // An item's sizes are cached until its widget changes.
    const bool visible = !entry.item->isEmpty();
    const QSize hint = visible ? entry.item->sizeHint() : QSize();
    const QSize minimum = visible ? entry.item->minimumSize() : QSize(0, 0);
    const int minimumWidth = minimum.width();
    // A box never gives an entry less than its hint and its minimum allow.
    const int minimumHeight = std::min(minimum.height(), hint.height());
    // An entry resized by another hand (its form coming in at the form's own
    // size) goes back to its place.
    const bool moved = visible && entry.shown && entry.item->geometry() != entry.placed;
    if (visible != entry.shown || hint.height() != entry.height || moved) {
        m_iFirstChanged = std::min(m_iFirstChanged, index);
        m_iLastChanged = std::max(m_iLastChanged, index);
    }
    // A maximum cannot be reduced by subtraction as a sum can. With widths 200 and 180, the first
    // shrinking to 150 must bring the hint down to 180, which takes a look at all entries; false
    // asks for that.
    const bool wasWidest =
        counted && entry.shown && (entry.width == m_Hint.width() || entry.minimumWidth == m_iMinimumWidth);
    if (counted && entry.shown) {
        --m_iShown;
        m_iHeights -= entry.height;
        m_iMinimumHeights -= entry.minimumHeight;
    }
    entry.shown = visible;
    entry.height = visible ? hint.height() : 0;
    entry.minimumHeight = visible ? minimumHeight : 0;
    entry.width = visible ? hint.width() : 0;
    entry.minimumWidth = minimumWidth;
    if (!visible)
        return !wasWidest;
    ++m_iShown;
    m_iHeights += entry.height;
    m_iMinimumHeights += entry.minimumHeight;
    if (wasWidest && (entry.width < m_Hint.width() || minimumWidth < m_iMinimumWidth))
        return false;
    m_Hint.setWidth(std::max(m_Hint.width(), entry.width));
    m_iMinimumWidth = std::max(m_iMinimumWidth, minimumWidth);
    return true;
}

void CBuddyEntryLayout::Measure() const
{
    if (!m_bMeasure)
        return;
    m_bMeasure = false;
    bool widths = true;
    if (m_bMeasureAll) {
        m_bMeasureAll = false;
        m_vecChanged.clear();
        m_iShown = 0;
        m_iHeights = 0;
        m_iMinimumHeights = 0;
        m_Hint = QSize(0, 0);
        m_iMinimumWidth = 0;
        for (int i = 0; i < int(m_vecEntries.size()); ++i)
            MeasureEntry(i, false);
    } else {
        const std::vector<int> changed = std::move(m_vecChanged);
        // A moved-from vector has no promised content, hence the clear.
        m_vecChanged.clear();
        // MeasureEntry stands left of the && so that it still runs for the remaining entries once
        // one has returned false.
        for (int index : changed)
            widths = MeasureEntry(index, true) && widths;
    }
    if (!widths) {
        // The widest entry narrowed or went: find the widest again.
        int width = 0;
        int minimumWidth = 0;
        for (const SEntry& entry : m_vecEntries) {
            if (!entry.shown)
                continue;
            width = std::max(width, entry.width);
            minimumWidth = std::max(minimumWidth, entry.minimumWidth);
        }
        m_Hint.setWidth(width);
        m_iMinimumWidth = minimumWidth;
    }
    // Gaps lie between shown entries only: three of height 40 with spacing 4 make 120 + 2 * 4 =
    // 128. Margins are left out, because Place compares this with the contents rectangle; a
    // negative spacing counts as 0.
    m_Hint.setHeight(m_iHeights + std::max(0, m_iShown - 1) * std::max(0, spacing()));
}

QSize CBuddyEntryLayout::sizeHint() const
{
    Measure();
    const QMargins margins = contentsMargins();
    return m_Hint + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize CBuddyEntryLayout::minimumSize() const
{
    // Squeezed to their minimum heights, below that the list scrolls.
    Measure();
    const QMargins margins = contentsMargins();
    const int height = m_iMinimumHeights + std::max(0, m_iShown - 1) * std::max(0, spacing());
    return QSize(m_iMinimumWidth, height) +
           QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

Qt::Orientations CBuddyEntryLayout::expandingDirections() const
{
    return Qt::Orientations();
}

void CBuddyEntryLayout::setGeometry(const QRect& rect)
{
    // The signal goes out last, when the places are set and the range is reset.
    if (Place(rect))
        emit signal_Placed();
}

bool CBuddyEntryLayout::Place(const QRect& rect)
{
    // The base class stores the rectangle that contentsRect reads below. Measure has to follow
    // before the hint height and the changed range are used.
    QLayout::setGeometry(rect);
    Measure();
    const QRect area = contentsRect();
    // Another width or origin places every entry anew.
    const bool squeezed = area.height() < m_Hint.height();
    // After a squeezed pass the entries may stand lower than their heights, so the first pass with
    // enough room sets all of them again.
    const bool all = area.left() != m_PlacedIn.left() || area.top() != m_PlacedIn.top() ||
                     area.width() != m_PlacedIn.width() || squeezed || m_bSqueezed;
    m_PlacedIn = area;
    m_bSqueezed = squeezed;
    const int count = int(m_vecEntries.size());
    if (squeezed) {
        m_iFirstChanged = count;
        m_iLastChanged = -1;
        PlaceSqueezed(area);
        return true;
    }
    int first = all ? 0 : m_iFirstChanged;
    const int last = all ? count - 1 : m_iLastChanged;
    // Count and -1 form an empty range that the next min and max widen correctly.
    m_iFirstChanged = count;
    m_iLastChanged = -1;
    if (first > last || first >= count)
        return false;
    const int gap = std::max(0, spacing());
    // Where the first entry to look at starts: below the last shown one
    // before it, which stays where it is.
    int y = area.top();
    bool moved = false;
    for (int i = first - 1; i >= 0; --i) {
        const SEntry& before = m_vecEntries[size_t(i)];
        if (before.shown) {
            // QRect::bottom() is top + height - 1: an entry at 0 with height 40 ends at 39, and
            // with a gap of 4 the next one starts at 44.
            y = before.placed.bottom() + 1 + gap;
            break;
        }
    }
    for (int i = first; i < count; ++i) {
        SEntry& entry = m_vecEntries[size_t(i)];
        if (!entry.shown)
            continue;
        const int width = std::min(area.width(), entry.item->maximumSize().width());
        const QRect place(area.left(), y, width, entry.height);
        // Past the changed range, the first entry that stays put means all
        // below it stay put too.
        const bool there = place == entry.placed && entry.item->geometry() == place;
        // Inside the range an entry that stands right proves nothing, as one further down may have
        // changed.
        if (i > last && there)
            break;
        if (!there || all) {
            entry.item->setGeometry(place);
            entry.placed = place;
            moved = true;
        }
        y += entry.height + gap;
    }
    return moved;
}

void CBuddyEntryLayout::PlaceSqueezed(const QRect& area)
{
    const int gap = std::max(0, spacing());
    // As a vertical box shares out a shortfall: equal parts from each entry
    // that can still give, an entry that reaches its minimum stays there and
    // the rest is shared again among the others.
    std::vector<int> shown;
    std::vector<int> heights;
    std::vector<bool> done;
    int left = 0;
    for (int i = 0; i < int(m_vecEntries.size()); ++i) {
        const SEntry& entry = m_vecEntries[size_t(i)];
        if (!entry.shown)
            continue;
        shown.push_back(i);
        heights.push_back(entry.height);
        // An entry with nothing to give starts out done. `left` counts the others and is the
        // divisor below.
        done.push_back(entry.minimumHeight >= entry.height);
        if (!done.back())
            ++left;
    }
    // The shortfall is the sum of the heights less the room that remains after the gaps.
    int overdraft = m_iHeights - std::max(0, area.height() - std::max(0, m_iShown - 1) * gap);
    bool finished = left == 0;
    // Another round is needed only when an entry was fixed at its minimum, so the loop ends. If
    // all get fixed, the column runs past the area's bottom.
    while (!finished) {
        finished = true;
        // Fixed point with 8 fraction bits, rounded, as the box does it.
        const qint64 over = qint64(overdraft) * 256;
        qint64 taken = 0;
        for (size_t i = 0; i < heights.size(); ++i) {
            if (done[i])
                continue;
            const SEntry& entry = m_vecEntries[size_t(shown[i])];
            taken += over / left;
            const int part = int(taken % 256 < 128 ? taken / 256 : 1 + taken / 256);
            heights[i] = entry.height - part;
            taken -= qint64(part) * 256;
            // Two entries of 40 with minimums 38 and 10, in 70 without gaps, owe 10. The first
            // would fall to 35, so it is fixed at 38 and pays 2; the next round takes the other 8
            // from the second, leaving 32. Rounds start from entry.height again, so parts from a
            // broken-off round do not add up.
            if (heights[i] < entry.minimumHeight) {
                done[i] = true;
                heights[i] = entry.minimumHeight;
                finished = false;
                overdraft -= entry.height - entry.minimumHeight;
                --left;
                break;
            }
        }
    }
    int y = area.top();
    for (size_t i = 0; i < shown.size(); ++i) {
        SEntry& entry = m_vecEntries[size_t(shown[i])];
        const int width = std::min(area.width(), entry.item->maximumSize().width());
        const QRect place(area.left(), y, width, heights[i]);
        entry.item->setGeometry(place);
        entry.placed = place;
        y += heights[i] + gap;
    }
}
