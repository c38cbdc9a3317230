#include "CBuddyEntryLayout.h"

#include <QWidget>

#include <algorithm>

CBuddyEntryLayout::CBuddyEntryLayout(QWidget* parent) : QLayout(parent) {}

CBuddyEntryLayout::~CBuddyEntryLayout()
{
    for (SEntry& entry : m_vecEntries)
        delete entry.item;
}

void CBuddyEntryLayout::addItem(QLayoutItem* item)
{
    SEntry entry;
    entry.item = item;
    m_vecEntries.push_back(entry);
    m_iFirstChanged = std::min(m_iFirstChanged, int(m_vecEntries.size()) - 1);
    m_iLastChanged = int(m_vecEntries.size()) - 1;
    invalidate();
}

QLayoutItem* CBuddyEntryLayout::itemAt(int index) const
{
    return index >= 0 && index < int(m_vecEntries.size()) ? m_vecEntries[size_t(index)].item : nullptr;
}

QLayoutItem* CBuddyEntryLayout::takeAt(int index)
{
    if (index < 0 || index >= int(m_vecEntries.size()))
        return nullptr;
    QLayoutItem* item = m_vecEntries[size_t(index)].item;
    m_vecEntries.erase(m_vecEntries.begin() + index);
    // Everything below moves up.
    m_iFirstChanged = std::min(m_iFirstChanged, index);
    m_iLastChanged = int(m_vecEntries.size()) - 1;
    invalidate();
    return item;
}

int CBuddyEntryLayout::count() const
{
    return int(m_vecEntries.size());
}

void CBuddyEntryLayout::Measure() const
{
    if (!m_bMeasure)
        return;
    m_bMeasure = false;
    int height = 0;
    int width = 0;
    int minimumWidth = 0;
    int shown = 0;
    for (int i = 0; i < int(m_vecEntries.size()); ++i) {
        SEntry& entry = m_vecEntries[size_t(i)];
        // An item's sizes are cached until its widget changes, so this
        // look at every entry costs little.
        const bool visible = !entry.item->isEmpty();
        const QSize hint = visible ? entry.item->sizeHint() : QSize();
        if (visible != entry.shown || hint.height() != entry.height) {
            m_iFirstChanged = std::min(m_iFirstChanged, i);
            m_iLastChanged = std::max(m_iLastChanged, i);
            entry.shown = visible;
            entry.height = hint.height();
        }
        if (!visible)
            continue;
        ++shown;
        height += hint.height();
        width = std::max(width, hint.width());
        minimumWidth = std::max(minimumWidth, entry.item->minimumSize().width());
    }
    height += std::max(0, shown - 1) * std::max(0, spacing());
    m_Hint = QSize(width, height);
    m_iMinimumWidth = minimumWidth;
}

QSize CBuddyEntryLayout::sizeHint() const
{
    Measure();
    const QMargins margins = contentsMargins();
    return m_Hint + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize CBuddyEntryLayout::minimumSize() const
{
    // The list scrolls rather than squeezing its entries.
    Measure();
    const QMargins margins = contentsMargins();
    return QSize(m_iMinimumWidth, m_Hint.height()) +
           QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

Qt::Orientations CBuddyEntryLayout::expandingDirections() const
{
    return Qt::Orientations();
}

void CBuddyEntryLayout::invalidate()
{
    m_bMeasure = true;
    QLayout::invalidate();
}

void CBuddyEntryLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    Measure();
    const QRect area = contentsRect();
    // Another width or origin places every entry anew.
    const bool all = area.left() != m_PlacedIn.left() || area.top() != m_PlacedIn.top() ||
                     area.width() != m_PlacedIn.width();
    m_PlacedIn = area;
    const int count = int(m_vecEntries.size());
    int first = all ? 0 : m_iFirstChanged;
    const int last = all ? count - 1 : m_iLastChanged;
    m_iFirstChanged = count;
    m_iLastChanged = -1;
    if (first > last || first >= count)
        return;
    const int gap = std::max(0, spacing());
    // Where the first entry to look at starts: below the last shown one
    // before it, which stays where it is.
    int y = area.top();
    for (int i = first - 1; i >= 0; --i) {
        const SEntry& before = m_vecEntries[size_t(i)];
        if (before.shown) {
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
        if (i > last && place == entry.placed)
            break;
        if (place != entry.placed || all) {
            entry.item->setGeometry(place);
            entry.placed = place;
        }
        y += entry.height + gap;
    }
}
