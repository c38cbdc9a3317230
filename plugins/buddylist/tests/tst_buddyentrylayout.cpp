// The window's column of entries: where it puts them, against a plain
// vertical box given their heights or less, and that one entry's change
// places only the entries whose place changed.
#include "CBuddyEntryLayout.h"

#include <QApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <QWidgetItem>

#include <functional>
#include <memory>

namespace {
// An entry of a given height: a fixed-height child in a box of its own, so
// its size hint follows the child as an entry's follows its form.
QWidget* MakeEntry(QWidget* parent, int height)
{
    auto* pEntry = new QWidget(parent);
    auto* pBox = new QVBoxLayout(pEntry);
    pBox->setContentsMargins(0, 0, 0, 0);
    pBox->setSpacing(0);
    auto* pInner = new QWidget(pEntry);
    pInner->setObjectName(QStringLiteral("inner"));
    pInner->setFixedHeight(height);
    pBox->addWidget(pInner);
    return pEntry;
}

// A part that would be `hint` tall and gives way down to `minimum`, as an
// open entry's list view does.
class CShrinkable : public QWidget
{
public:
    CShrinkable(QWidget* parent, int hint, int minimum) : QWidget(parent), m_iHint(hint)
    {
        setMinimumHeight(minimum);
    }
    QSize sizeHint() const override { return QSize(100, m_iHint); }

private:
    int m_iHint;
};

QWidget* MakeShrinkableEntry(QWidget* parent, int hint, int minimum)
{
    auto* pEntry = new QWidget(parent);
    auto* pBox = new QVBoxLayout(pEntry);
    pBox->setContentsMargins(0, 0, 0, 0);
    pBox->setSpacing(0);
    pBox->addWidget(new CShrinkable(pEntry, hint, minimum));
    return pEntry;
}

void SetHeight(QWidget* entry, int height)
{
    entry->findChild<QWidget*>(QStringLiteral("inner"))->setFixedHeight(height);
}

void SetWidth(QWidget* entry, int width)
{
    entry->findChild<QWidget*>(QStringLiteral("inner"))->setMinimumWidth(width);
}

// Counts the placements the layout makes of its widget and the times it
// reads its size.
class CCountingItem : public QWidgetItemV2
{
public:
    explicit CCountingItem(QWidget* widget) : QWidgetItemV2(widget) {}
    void setGeometry(const QRect& rect) override
    {
        ++placed;
        QWidgetItemV2::setGeometry(rect);
    }
    QSize sizeHint() const override
    {
        ++measured;
        return QWidgetItemV2::sizeHint();
    }
    // Qt's layout pass over the column invalidates every item.
    void invalidate() override
    {
        ++invalidated;
        QWidgetItemV2::invalidate();
    }
    int placed = 0;
    mutable int measured = 0;
    int invalidated = 0;
};

void Settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}
// The column and a plain box beside it, laid out alike, each filled with its
// own entries by the same hand.
struct SColumnAndBox
{
    QWidget list;
    QWidget reference;
    CBuddyEntryLayout* pLayout = new CBuddyEntryLayout(&list);
    QVBoxLayout* pBox = new QVBoxLayout(&reference);
    QList<QWidget*> entries;
    QList<QWidget*> references;

    // `make(parent, i)` makes the i-th entry of each of the two.
    template <typename Make>
    void Fill(int spacing, int margin, int count, Make make)
    {
        for (QLayout* pEach : {static_cast<QLayout*>(pLayout), static_cast<QLayout*>(pBox)}) {
            pEach->setSpacing(spacing);
            pEach->setContentsMargins(margin, margin, margin, margin);
            for (int i = 0; i < count; ++i) {
                QWidget* pEntry = make(pEach->parentWidget(), i);
                pEach->addWidget(pEntry);
                (pEach == pLayout ? entries : references) << pEntry;
            }
        }
    }
};
} // namespace

class TestBuddyEntryLayout : public QObject
{
    Q_OBJECT

private slots:
    void placesLikeABox_data();
    void placesLikeABox();
    void squeezesLikeABox_data();
    void squeezesLikeABox();
    void placesAgainAnEntryResizedByAnother();
    void oneChangePlacesOnlyWhatMoved();
    void sizeFollowsEachChange();
    void entriesComeAndGo();
};

void TestBuddyEntryLayout::placesLikeABox_data()
{
    QTest::addColumn<QList<int>>("heights"); // negative: hidden
    QTest::addColumn<int>("spacing");
    QTest::addColumn<int>("margin");

    QTest::newRow("none") << QList<int>() << 0 << 0;
    QTest::newRow("one") << QList<int>{34} << 0 << 0;
    QTest::newRow("various, no gaps") << QList<int>{34, 120, 34, 1, 60} << 0 << 0;
    QTest::newRow("spacing and margins") << QList<int>{34, 120, 34} << 3 << 5;
    QTest::newRow("hidden ones take no room") << QList<int>{-34, 34, -50, 20, -10} << 4 << 2;
}

void TestBuddyEntryLayout::placesLikeABox()
{
    QFETCH(QList<int>, heights);
    QFETCH(int, spacing);
    QFETCH(int, margin);

    SColumnAndBox both;
    both.Fill(spacing, margin, heights.size(), [&](QWidget* parent, int i) {
        QWidget* pEntry = MakeEntry(parent, qAbs(heights.at(i)));
        if (heights.at(i) < 0)
            pEntry->hide();
        return pEntry;
    });
    QWidget& list = both.list;
    QWidget& reference = both.reference;
    CBuddyEntryLayout* pLayout = both.pLayout;
    QVBoxLayout* pBox = both.pBox;
    const QList<QWidget*>& entries = both.entries;
    const QList<QWidget*>& references = both.references;
    QCOMPARE(pLayout->sizeHint(), pBox->sizeHint());
    QCOMPARE(pLayout->minimumSize().width(), pBox->minimumSize().width());
    QCOMPARE(pLayout->minimumSize().height(), pBox->minimumSize().height());

    // Given exactly their heights, the box and the column agree.
    list.resize(240, pBox->sizeHint().height());
    reference.resize(240, pBox->sizeHint().height());
    list.show();
    reference.show();
    Settle();
    for (int i = 0; i < heights.size(); ++i) {
        QCOMPARE(entries.at(i)->isHidden(), heights.at(i) < 0);
        if (heights.at(i) >= 0)
            QCOMPARE(entries.at(i)->geometry(), references.at(i)->geometry());
    }

    // Taller: the entries stay as they are, the room is left below.
    QList<QRect> before;
    for (QWidget* pEntry : entries)
        before << pEntry->geometry();
    list.resize(240, pBox->sizeHint().height() + 200);
    Settle();
    for (int i = 0; i < entries.size(); ++i)
        QCOMPARE(entries.at(i)->geometry(), before.at(i));
    // Narrower: every entry follows the width.
    list.resize(180, pBox->sizeHint().height());
    Settle();
    for (int i = 0; i < entries.size(); ++i) {
        if (heights.at(i) >= 0)
            QCOMPARE(entries.at(i)->geometry(), before.at(i).adjusted(0, 0, -60, 0));
    }
}

void TestBuddyEntryLayout::squeezesLikeABox_data()
{
    QTest::addColumn<QList<int>>("hints");
    QTest::addColumn<QList<int>>("minimums");
    QTest::addColumn<int>("spacing");

    // An open entry between closed ones: it alone gives way.
    QTest::newRow("one open among closed") << QList<int>{34, 250, 34} << QList<int>{34, 110, 34} << 0;
    // Shares run out at different heights; the rest is shared again.
    QTest::newRow("several give way unevenly")
        << QList<int>{100, 60, 34, 80, 41} << QList<int>{20, 55, 34, 10, 3} << 2;
}

void TestBuddyEntryLayout::squeezesLikeABox()
{
    QFETCH(QList<int>, hints);
    QFETCH(QList<int>, minimums);
    QFETCH(int, spacing);

    SColumnAndBox both;
    both.Fill(spacing, 1, hints.size(),
              [&](QWidget* parent, int i) { return MakeShrinkableEntry(parent, hints.at(i), minimums.at(i)); });
    QCOMPARE(both.pLayout->sizeHint(), both.pBox->sizeHint());
    // Shorter than its entries' minimums, the list scrolls.
    QCOMPARE(both.pLayout->minimumSize(), both.pBox->minimumSize());

    const int shortest = both.pBox->minimumSize().height();
    const int tallest = both.pBox->sizeHint().height();
    both.list.show();
    both.reference.show();
    // Down to the minimum and back to the full heights.
    for (int height : {tallest, tallest - 1, (shortest + tallest) / 2, shortest + 3, shortest, tallest - 7, tallest}) {
        both.list.resize(240, height);
        both.reference.resize(240, height);
        Settle();
        for (int i = 0; i < hints.size(); ++i) {
            QVERIFY2(both.entries.at(i)->geometry() == both.references.at(i)->geometry(),
                     qPrintable(QStringLiteral("height %1, entry %2").arg(height).arg(i)));
        }
    }
}

void TestBuddyEntryLayout::placesAgainAnEntryResizedByAnother()
{
    SColumnAndBox both;
    both.Fill(0, 0, 3, [](QWidget* parent, int i) { return MakeEntry(parent, 30 + 10 * i); });
    both.list.resize(240, 200);
    both.list.show();
    Settle();
    QCOMPARE(both.entries.at(1)->geometry(), QRect(0, 30, 240, 40));

    // A form arriving at its own size resizes its entry behind the column's
    // back; the column's next pass puts it back, though nothing moved.
    both.entries.at(1)->resize(100, 25);
    SetWidth(both.entries.at(2), 50);
    Settle();
    QCOMPARE(both.entries.at(1)->geometry(), QRect(0, 30, 240, 40));
    QCOMPARE(both.entries.at(2)->geometry(), QRect(0, 70, 240, 50));
}

void TestBuddyEntryLayout::oneChangePlacesOnlyWhatMoved()
{
    QWidget list;
    auto* pLayout = new CBuddyEntryLayout(&list);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->setSpacing(0);
    QList<QWidget*> entries;
    QList<CCountingItem*> items;
    for (int i = 0; i < 20; ++i) {
        QWidget* pEntry = MakeEntry(&list, 30);
        auto* pItem = new CCountingItem(pEntry);
        pLayout->addItem(pItem);
        entries << pEntry;
        items << pItem;
    }
    list.resize(200, pLayout->sizeHint().height());
    list.show();
    Settle();
    for (int i = 0; i < entries.size(); ++i)
        QCOMPARE(entries.at(i)->geometry(), QRect(0, 30 * i, 200, 30));
    const auto reset = [&]() {
        for (CCountingItem* pItem : items) {
            pItem->placed = 0;
            pItem->measured = 0;
            pItem->invalidated = 0;
        }
    };
    // The entries whose counter moved since the last reset.
    const auto counted = [&](int CCountingItem::*counter) {
        QList<int> which;
        for (int i = 0; i < items.size(); ++i) {
            if (items.at(i)->*counter)
                which << i;
        }
        return which;
    };
    const auto placed = [&]() { return counted(&CCountingItem::placed); };
    const auto measured = [&]() { return counted(&CCountingItem::measured); };

    // A change inside one entry that keeps its height places nobody; said
    // to be that entry's, it reads no other entry's size, and the column is
    // not laid out again (that pass visits every entry). Nor does it say
    // that entries were placed: the window looks for entries come in sight
    // then.
    QSignalSpy placedSignal(pLayout, &CBuddyEntryLayout::signal_Placed);
    reset();
    pLayout->BeginChange(entries.at(7));
    auto* pExtra = new QWidget(entries.at(7));
    entries.at(7)->layout()->addWidget(pExtra);
    pExtra->setFixedHeight(0);
    pExtra->show();
    pLayout->EndChange();
    Settle();
    QCOMPARE(placed(), QList<int>());
    QCOMPARE(measured(), QList<int>{7});
    QCOMPARE(counted(&CCountingItem::invalidated), QList<int>());
    QCOMPARE(placedSignal.count(), 0);

    // Its own child shown taller: it and the entries below move.
    reset();
    pLayout->BeginChange(entries.at(5));
    auto* pTall = new QWidget(entries.at(5));
    pTall->setFixedHeight(15);
    entries.at(5)->layout()->addWidget(pTall);
    pTall->show();
    pLayout->EndChange();
    Settle();
    QCOMPARE(measured(), QList<int>{5});
    QCOMPARE(placed().first(), 5);
    QVERIFY(placedSignal.count() > 0);
    QCOMPARE(entries.at(5)->geometry(), QRect(0, 150, 200, 45));
    QCOMPARE(entries.at(6)->geometry(), QRect(0, 195, 200, 30));
    QCOMPARE(pLayout->sizeHint().height(), 20 * 30 + 15);
    pLayout->BeginChange(entries.at(5));
    delete pTall;
    pLayout->EndChange();
    Settle();
    QCOMPARE(entries.at(6)->geometry(), QRect(0, 180, 200, 30));

    // Taller: it and the entries below move, those above stay.
    reset();
    SetHeight(entries.at(7), 50);
    Settle();
    QList<int> below;
    for (int i = 7; i < 20; ++i)
        below << i;
    QCOMPARE(placed(), below);
    QCOMPARE(pLayout->sizeHint().height(), 20 * 30 + 20);
    QCOMPARE(entries.at(6)->geometry(), QRect(0, 180, 200, 30));
    QCOMPARE(entries.at(7)->geometry(), QRect(0, 210, 200, 50));
    QCOMPARE(entries.at(8)->geometry(), QRect(0, 260, 200, 30));
    QCOMPARE(entries.at(19)->geometry(), QRect(0, 590, 200, 30));

    // Two entries that change by opposite amounts: what lies beyond both
    // stays put.
    reset();
    SetHeight(entries.at(10), 40);
    SetHeight(entries.at(12), 20);
    Settle();
    QCOMPARE(placed(), (QList<int>{10, 11, 12}));
    QCOMPARE(pLayout->sizeHint().height(), 20 * 30 + 20);
    QCOMPARE(entries.at(10)->geometry(), QRect(0, 320, 200, 40));
    QCOMPARE(entries.at(11)->geometry(), QRect(0, 360, 200, 30));
    QCOMPARE(entries.at(12)->geometry(), QRect(0, 390, 200, 20));
    QCOMPARE(entries.at(13)->geometry(), QRect(0, 410, 200, 30));

    // Hidden, it gives its room to those below.
    reset();
    entries.at(3)->hide();
    Settle();
    QCOMPARE(placed().first(), 4);
    QCOMPARE(entries.at(4)->geometry(), QRect(0, 90, 200, 30));
}

// Sizes kept up entry by entry, each change said to be its entry's, agree
// with a plain box's after every kind of change: the widest entry narrowing,
// widening, growing, hiding and showing again.
void TestBuddyEntryLayout::sizeFollowsEachChange()
{
    const QList<int> widths{50, 80, 60, 80};
    SColumnAndBox both;
    both.Fill(2, 1, widths.size(), [&](QWidget* parent, int i) {
        QWidget* pEntry = MakeEntry(parent, 10 + i);
        SetWidth(pEntry, widths.at(i));
        return pEntry;
    });
    QWidget& list = both.list;
    QWidget& reference = both.reference;
    CBuddyEntryLayout* pLayout = both.pLayout;
    QVBoxLayout* pBox = both.pBox;
    const QList<QWidget*>& entries = both.entries;
    const QList<QWidget*>& references = both.references;
    list.resize(300, 300);
    reference.resize(300, 300);
    list.show();
    reference.show();
    Settle();
    QCOMPARE(pLayout->sizeHint(), pBox->sizeHint());

    // A child shown in an entry, of the given size.
    const auto addChild = [](QWidget* entry, int width, int height) {
        auto* pChild = new QWidget(entry);
        pChild->setObjectName(QStringLiteral("child"));
        pChild->setMinimumWidth(width);
        pChild->setFixedHeight(height);
        entry->layout()->addWidget(pChild);
        pChild->show();
    };
    const auto inner = [](QWidget* entry) { return entry->findChild<QWidget*>(QStringLiteral("inner")); };
    const struct
    {
        const char* step;
        std::function<void(QWidget*)> change;
        int entry;
    } steps[] = {
        {"one of two widest narrows", [&](QWidget* e) { inner(e)->hide(); }, 1},
        {"the widest narrows", [&](QWidget* e) { inner(e)->hide(); }, 3},
        {"one widens past all", [&](QWidget* e) { addChild(e, 120, 5); }, 0},
        {"one grows taller", [&](QWidget* e) { addChild(e, 10, 44); }, 2},
        {"the widest hides", [](QWidget* e) { e->hide(); }, 0},
        {"it shows again", [](QWidget* e) { e->show(); }, 0},
        {"it narrows below the rest",
         [&](QWidget* e) {
             e->findChild<QWidget*>(QStringLiteral("child"))->hide();
             inner(e)->hide();
         },
         0},
    };
    for (const auto& step : steps) {
        pLayout->BeginChange(entries.at(step.entry));
        step.change(entries.at(step.entry));
        pLayout->EndChange();
        step.change(references.at(step.entry));
        Settle();
        QVERIFY2(pLayout->sizeHint() == pBox->sizeHint(), step.step);
        QVERIFY2(pLayout->minimumSize().width() == pBox->minimumSize().width(), step.step);
    }
}

void TestBuddyEntryLayout::entriesComeAndGo()
{
    QWidget list;
    auto* pLayout = new CBuddyEntryLayout(&list);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->setSpacing(0);
    QList<QPointer<QWidget>> entries;
    for (int i = 0; i < 5; ++i) {
        entries << MakeEntry(&list, 10 + i);
        pLayout->addWidget(entries.last());
    }
    list.resize(100, 300);
    list.show();
    Settle();
    QCOMPARE(entries.at(4)->geometry(), QRect(0, 10 + 11 + 12 + 13, 100, 14));

    // One deleted: its item goes, those below move up.
    delete entries.at(1).data();
    Settle();
    QCOMPARE(pLayout->count(), 4);
    QCOMPARE(entries.at(2)->geometry(), QRect(0, 10, 100, 12));
    QCOMPARE(entries.at(4)->geometry(), QRect(0, 10 + 12 + 13, 100, 14));

    // One added at the end goes below the last.
    QWidget* pNew = MakeEntry(&list, 7);
    pLayout->addWidget(pNew);
    Settle();
    QCOMPARE(pNew->geometry(), QRect(0, 10 + 12 + 13 + 14, 100, 7));
    QCOMPARE(pLayout->indexOf(pNew), 4);

    // Taken out, the item is the caller's; the rest close up.
    QLayoutItem* pTaken = pLayout->takeAt(0);
    QVERIFY(pTaken && pTaken->widget() == entries.at(0).data());
    delete pTaken;
    Settle();
    QCOMPARE(entries.at(2)->geometry(), QRect(0, 0, 100, 12));
    QVERIFY(!pLayout->itemAt(4) && !pLayout->itemAt(-1) && !pLayout->takeAt(9));

    // The layout goes before its entries: they stay, unplaced.
    delete pLayout;
    QVERIFY(entries.at(2));
    QCOMPARE(entries.at(2)->geometry(), QRect(0, 0, 100, 12));
}

QTEST_MAIN(TestBuddyEntryLayout)
#include "tst_buddyentrylayout.moc"
