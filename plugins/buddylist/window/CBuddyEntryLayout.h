#pragma once

#include <QLayout>
#include <QRect>
#include <QSize>

#include <vector>

// The buddy-list window's column of entries: each entry at its own height,
// one under the other, across the whole width. One entry's change (a button
// swapped, the entry opened) moves only the entries from there down whose
// place changed; the others keep their geometry untouched, so a reply to
// one of a thousand buddies does not lay out the other 999.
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

private:
    struct SEntry
    {
        QLayoutItem* item = nullptr;
        // Measured: the height it takes (0 when it is hidden).
        int height = 0;
        bool shown = false;
        // Where it stands now.
        QRect placed;
    };
    // Reads every entry's (cached) size and notes the range whose height
    // changed since the last measure.
    void Measure() const;

    mutable std::vector<SEntry> m_vecEntries;
    mutable bool m_bMeasure = true;
    mutable int m_iFirstChanged = 0;
    mutable int m_iLastChanged = -1;
    mutable QSize m_Hint;
    mutable int m_iMinimumWidth = 0;
    QRect m_PlacedIn;
};
