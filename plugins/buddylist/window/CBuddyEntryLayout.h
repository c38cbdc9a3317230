#pragma once

#include <QHash>
#include <QLayout>
#include <QRect>
#include <QSize>

#include <vector>

// The buddy-list window's column of entries: each entry at its own height,
// one under the other, across the whole width. One entry's change (a button
// swapped, the entry opened) reads only that entry's size and moves only the
// entries from there down whose place changed; the others are not touched,
// so a reply to one of a thousand buddies does not measure or lay out the
// other 999. A column shorter than its entries squeezes them down to their
// minimum heights as the form's vertical box does; shorter still, it scrolls.
class CBuddyEntryLayout : public QLayout
{
    Q_OBJECT

public:
    explicit CBuddyEntryLayout(QWidget* parent = nullptr);
    ~CBuddyEntryLayout() override;

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    // The entries keep their heights; room to spare stays below them.
    Qt::Orientations expandingDirections() const override;
    void setGeometry(const QRect& rect) override;
    void invalidate() override;

    // What changes between these two is the given entry's alone (a reply
    // routed to it), so only its size is read again; any other change reads
    // every entry's.
    void BeginChange(QWidget* entry);
    void EndChange();

signals:
    // Entries were put in new places (not sent when a pass moved none).
    void signal_Placed();

private:
    struct SEntry
    {
        QLayoutItem* item = nullptr;
        // Measured: the height it takes (0 when it is hidden) and its widths.
        int height = 0;
        int minimumHeight = 0;
        int width = 0;
        int minimumWidth = 0;
        bool shown = false;
        // To be measured again on its own.
        bool changed = false;
        // Where it stands now.
        QRect placed;
    };
    // Reads the (cached) size of every entry, or of those changed on their
    // own, and notes the range whose height changed since the last measure.
    void Measure() const;
    // Reads one entry's size into the totals, taking out what it counted
    // there before when `counted`; false when the widest entries must be
    // found again.
    bool MeasureEntry(int index, bool counted) const;
    int IndexOf(const QObject* widget) const;
    // Whether the entry shows at the size it was measured at.
    bool KeepsItsSize(const SEntry& entry) const;
    // Places every entry in a column shorter than their heights, taking the
    // shortfall from them as a vertical box does.
    void PlaceSqueezed(const QRect& area);
    // setGeometry's work; true when it moved an entry.
    bool Place(const QRect& rect);

    mutable std::vector<SEntry> m_vecEntries;
    mutable bool m_bMeasure = true;
    // Some change not known to be one entry's: every entry is read.
    mutable bool m_bMeasureAll = true;
    mutable std::vector<int> m_vecChanged;
    static constexpr int NoEntry = -1;
    // The entry whose change is under way, or none.
    int m_iChanging = NoEntry;
    mutable QHash<const QObject*, int> m_hashIndex;
    mutable bool m_bIndexStale = false;
    mutable int m_iShown = 0;
    mutable int m_iHeights = 0;
    mutable int m_iMinimumHeights = 0;
    mutable int m_iFirstChanged = 0;
    mutable int m_iLastChanged = -1;
    mutable QSize m_Hint;
    mutable int m_iMinimumWidth = 0;
    QRect m_PlacedIn;
    // The last placing gave entries less than their heights.
    bool m_bSqueezed = false;
};
