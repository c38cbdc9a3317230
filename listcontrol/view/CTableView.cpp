#include "CTableView.h"

#include "CListAbstractItem.h"
#include "CListModel.h"
#include "CThemeContainer.h"
#include "CWidgetPlaceLog.h"
#include "TableView.h"
#include "Themes.h"

#include <QHeaderView>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QProxyStyle>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace {
// Qt's header marks an ascending sort with its down arrow. Our lists, the
// QML ones among them, point up over the smallest value first, so the widget
// lists' headers turn the arrow round.
class CSortArrowStyle : public QProxyStyle
{
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option);
        if (element == PE_IndicatorHeaderArrow && header && header->sortIndicator != QStyleOptionHeader::None) {
            QStyleOptionHeader turned(*header);
            turned.sortIndicator = header->sortIndicator == QStyleOptionHeader::SortUp ? QStyleOptionHeader::SortDown
                                                                                       : QStyleOptionHeader::SortUp;
            QProxyStyle::drawPrimitive(element, &turned, painter, widget);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
};

// One for every list, over the application's style; it goes with the
// application.
QStyle* SortArrowStyle()
{
    static QPointer<QStyle> style;
    if (!style) {
        style = new CSortArrowStyle;
        style->setParent(QCoreApplication::instance());
    }
    return style;
}
} // namespace

CTableView::CTableView(const QString& name, const QString& defaultWidths, bool fixedWidths, const QString& listKey,
                       bool sortable, QWidget* parent)
    : QTableView(parent)
{
    setObjectName(name);
    m_bFixedWidths = fixedWidths;
    QHeaderView* header = horizontalHeader();
    header->setObjectName(name);
    if (fixedWidths) {
        header->setSectionResizeMode(QHeaderView::Fixed);
    } else {
        header->viewport()->installEventFilter(this);
        connect(header, &QHeaderView::sectionResized, this, &CTableView::slot_SectionResized);
        header->setSectionResizeMode(QHeaderView::Interactive);
    }

    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setFocusPolicy(Qt::StrongFocus);
    setContextMenuPolicy(Qt::NoContextMenu);
    header->setContextMenuPolicy(Qt::NoContextMenu);
    verticalHeader()->setContextMenuPolicy(Qt::NoContextMenu);
    horizontalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    setFrameShape(QFrame::NoFrame);

    header->setCascadingSectionResizes(true);
    header->setHighlightSections(false);
    header->setSortIndicatorShown(sortable);
    header->setStyle(SortArrowStyle());
    header->setStretchLastSection(true);
    header->setTextElideMode(Qt::ElideRight);
    header->setMinimumSectionSize(20);

    verticalHeader()->hide();
    setCornerButtonEnabled(false);
    setWordWrap(false);
    setSortingEnabled(sortable);
    setShowGrid(false);
    setAlternatingRowColors(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);

    SetData(listKey, defaultWidths, nullptr);

    connect(this, &QAbstractItemView::clicked, this, &CTableView::slot_TableViewClicked);
    connect(this, &QAbstractItemView::doubleClicked, this, &CTableView::slot_TableViewDoubleClicked);
    connect(Themes::General(), &CThemeContainer::signal_ThemeChanged, this, &CTableView::slot_ThemeChanged);
    slot_ThemeChanged();
    CWidgetPlaceLog::Watch(viewport(), name + QStringLiteral(" rows"), [this] {
        return QStringLiteral("row height %1").arg(verticalHeader()->defaultSectionSize());
    });
    CWidgetPlaceLog::Watch(header, name + QStringLiteral(" header"), [this] { return HeaderSections(); });
    if (CWidgetPlaceLog::Enabled()) {
        // Sections move and sorting changes without the header moving.
        connect(header, &QHeaderView::sectionResized, this, &CTableView::LogHeaderSoon);
        connect(header, &QHeaderView::sectionCountChanged, this, &CTableView::LogHeaderSoon);
        connect(header, &QHeaderView::sortIndicatorChanged, this, &CTableView::LogHeaderSoon);
    }
}

void CTableView::SetData(const QString& listKey, const QString& defaultWidths, QAbstractItemModel* model)
{
    QTableView::setModel(model);
    WatchShownRows(model);
    QHeaderView* header = horizontalHeader();
    if (model)
        model->sort(header->sortIndicatorSection(), header->sortIndicatorOrder());

    m_lDefaultWidths.clear();
    const QStringList pieces = defaultWidths.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& piece : pieces) {
        bool ok = false;
        const int width = piece.toInt(&ok);
        if (!ok) {
            m_lDefaultWidths.clear();
            break;
        }
        m_lDefaultWidths << width;
    }

    m_strListKey = listKey;
    QList<double> stored = TableView::Load(listKey);
    if (stored.size() != m_lDefaultWidths.size())
        stored.clear();

    int lastShown = -1;
    for (int i = m_lDefaultWidths.size() - 1; i >= 0; --i) {
        if (m_lDefaultWidths.at(i) >= 0) {
            lastShown = i;
            break;
        }
    }
    if (lastShown >= 0) {
        // The model has fewer columns than the widths text: leave it be.
        if (lastShown >= header->count())
            return;
        header->setSectionResizeMode(lastShown, QHeaderView::Fixed);
    }
    Recalculate(stored);
}

void CTableView::setModel(QAbstractItemModel* model)
{
    QTableView::setModel(model);
    Recalculate();
    updateGeometry();
    WatchShownRows(model);
}

void CTableView::WatchShownRows(QAbstractItemModel* model)
{
    if (model && CWidgetPlaceLog::Enabled()) {
        // Which rows the view shows, once per event-loop turn of changes.
        connect(model, &QAbstractItemModel::layoutChanged, this, &CTableView::LogShownRowsSoon, Qt::UniqueConnection);
        connect(model, &QAbstractItemModel::rowsInserted, this, &CTableView::LogShownRowsSoon, Qt::UniqueConnection);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &CTableView::LogShownRowsSoon, Qt::UniqueConnection);
        connect(model, &QAbstractItemModel::modelReset, this, &CTableView::LogShownRowsSoon, Qt::UniqueConnection);
        LogShownRowsSoon();
    }
}

void CTableView::LogShownRowsSoon()
{
    if (m_bShownRowsDue)
        return;
    m_bShownRowsDue = true;
    QTimer::singleShot(0, this, [this] {
        m_bShownRowsDue = false;
        QAbstractItemModel* pModel = model();
        if (!pModel)
            return;
        // The first rows are enough to find one on the screen.
        QStringList ids;
        for (int row = 0; row < qMin(pModel->rowCount(), 50); ++row) {
            CListAbstractItem* item = CListModel::ItemFromVariant(pModel->index(row, 0).data(Qt::UserRole));
            ids << (item ? QString::number(item->GetID()) : QStringLiteral("-"));
        }
        CWidgetPlaceLog::Note(QStringLiteral("%1 shows %2 rows: %3")
                                  .arg(objectName())
                                  .arg(pModel->rowCount())
                                  .arg(ids.join(QLatin1Char(' '))));
    });
}

QString CTableView::HeaderSections() const
{
    const QHeaderView* header = horizontalHeader();
    const QAbstractItemModel* pModel = model();
    QStringList sections;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (header->isSectionHidden(logical))
            continue;
        const QString text = pModel ? pModel->headerData(logical, Qt::Horizontal).toString() : QString();
        sections << QStringLiteral("[%1:%2+%3 \"%4\"]")
                        .arg(QString::number(logical), QString::number(header->sectionViewportPosition(logical)),
                             QString::number(header->sectionSize(logical)), text);
    }
    return QStringLiteral("sections %1 sorted by %2 %3")
        .arg(sections.join(QLatin1Char(' ')), QString::number(header->sortIndicatorSection()),
             QLatin1String(header->sortIndicatorOrder() == Qt::AscendingOrder ? "ascending" : "descending"));
}

void CTableView::LogHeaderSoon()
{
    if (m_bHeaderDue)
        return;
    m_bHeaderDue = true;
    QTimer::singleShot(0, this, [this] {
        m_bHeaderDue = false;
        CWidgetPlaceLog::Refresh(horizontalHeader());
    });
}

void CTableView::Recalculate(QList<double> widths)
{
    m_lCurrentWidths = TableView::Recalculate(horizontalHeader()->width(), widths, m_lDefaultWidths, m_iAnchorColumn);
    Apply();
}

void CTableView::Recalculate()
{
    QHeaderView* header = horizontalHeader();
    if (header->count() == 0)
        return;
    if (header->sectionResizeMode(0) == QHeaderView::Fixed) {
        Recalculate(QList<double>());
        return;
    }
    QList<double> widths;
    for (int i = 0; i < header->count(); ++i)
        widths << (header->isSectionHidden(i) ? -1.0 : double(header->sectionSize(i)));
    Recalculate(widths);
}

void CTableView::Apply()
{
    QHeaderView* header = horizontalHeader();
    if (m_lCurrentWidths.isEmpty() || m_lCurrentWidths.size() != header->count())
        return;
    FitCaptions();
    m_bApplying = true;
    for (int i = 0; i < m_lCurrentWidths.size(); ++i) {
        if (m_lCurrentWidths.at(i) >= 0)
            header->resizeSection(i, TableView::WholeWidth(m_lCurrentWidths.at(i)));
    }
    TableView::Store(m_strListKey, m_lCurrentWidths);
    m_bApplying = false;
}

void CTableView::FitCaptions()
{
    QHeaderView* header = horizontalHeader();
    const int n = m_lCurrentWidths.size();
    if (!m_bFixedWidths || n != header->count())
        return;
    QVector<int> widths(n, -1);
    QVector<int> needs(n, 0);
    int total = 0;
    int needed = 0;
    for (int i = 0; i < n; ++i) {
        if (m_lCurrentWidths.at(i) < 0 || header->isSectionHidden(i))
            continue;
        widths[i] = TableView::WholeWidth(m_lCurrentWidths.at(i));
        needs[i] = header->sectionSizeHint(i);
        total += widths.at(i);
        needed += needs.at(i);
    }
    // A row too narrow for every caption shows the short ones whole: each
    // caption gets at most an equal part of what the longer ones leave.
    if (needed > total) {
        QVector<int> sorted;
        for (int i = 0; i < n; ++i) {
            if (widths.at(i) >= 0)
                sorted << needs.at(i);
        }
        std::sort(sorted.begin(), sorted.end());
        int left = total;
        int cap = 0;
        for (int k = 0; k < sorted.size(); ++k) {
            cap = left / int(sorted.size() - k);
            if (sorted.at(k) > cap)
                break;
            left -= sorted.at(k);
            cap = sorted.at(k);
        }
        for (int i = 0; i < n; ++i)
            needs[i] = qMin(needs.at(i), cap);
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
    for (int i = 0; i < n; ++i) {
        if (widths.at(i) >= 0)
            m_lCurrentWidths[i] = widths.at(i);
    }
}

bool CTableView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == horizontalHeader()->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                m_bHeaderPressed = true;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            m_bHeaderPressed = false;
            if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
                Recalculate(m_lDefaultWidths);
            else
                Recalculate();
            m_iAnchorColumn = -1;
        }
    }
    return false;
}

void CTableView::slot_SectionResized(int i, int n, int o)
{
    if (m_bHeaderPressed && !m_bApplying && m_iAnchorColumn < 0)
        m_iAnchorColumn = i;
}

bool CTableView::event(QEvent* event)
{
    const bool result = QTableView::event(event);
    switch (event->type()) {
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->isAutoRepeat())
            break;
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: slot_TableViewDoubleClicked(currentIndex()); break;
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown: slot_TableViewClicked(currentIndex()); break;
        default: break;
        }
        break;
    }
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::LayoutRequest:
        if (!m_bHeaderPressed && !m_bApplying && model())
            Recalculate(m_lCurrentWidths);
        break;
    default: break;
    }
    return result;
}

void CTableView::slot_TableViewClicked(QModelIndex index)
{
    if (!index.model())
        return;
    const QVariant value = index.data(Qt::UserRole);
    if (value.isNull())
        return;
    if (CListAbstractItem* item = CListModel::ItemFromVariant(value))
        emit signal_TableViewClicked(objectName(), item->GetID());
}

void CTableView::slot_TableViewDoubleClicked(QModelIndex index)
{
    if (!index.model())
        return;
    const QVariant value = index.data(Qt::UserRole);
    if (value.isNull())
        return;
    if (CListAbstractItem* item = CListModel::ItemFromVariant(value))
        emit signal_TableViewDoubleClicked(objectName(), item->GetID());
}

void CTableView::slot_ThemeChanged()
{
    bool ok = false;
    int height = int(Themes::General()->GetConfig(QStringLiteral("tablerowheight")).toUInt(&ok));
    if (!ok || height <= 0)
        height = DefaultRowHeight;
    QHeaderView* rows = verticalHeader();
    rows->setMinimumSectionSize(height);
    rows->setMaximumSectionSize(height);
    rows->setDefaultSectionSize(height);
}
