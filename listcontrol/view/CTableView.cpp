#include "CTableView.h"

#include "CListAbstractItem.h"
#include "CListModel.h"
#include "CThemeContainer.h"
#include "CWidgetPlaceLog.h"
#include "TableView.h"
#include "Themes.h"

#include <QHeaderView>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QtMath>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace {
// The room between a right-hand sort arrow and its caption.
const int ArrowGap = 3;

// Where the widget's style (a style sheet's rule first) puts the sort arrow
// of the section that `header` draws a part of.
QRect SortArrowRect(const QStyleOptionHeader& header, const QWidget* widget)
{
    const auto* view = qobject_cast<const QHeaderView*>(widget);
    if (!view || header.section < 0 || header.section >= view->count())
        return QRect();
    QStyleOptionHeader section(header);
    section.rect = QRect(view->sectionViewportPosition(header.section), 0, view->sectionSize(header.section),
                         view->viewport()->height());
    return view->style()->subElementRect(QStyle::SE_HeaderArrow, &section, widget);
}

// An arrow at the right-hand end of a caption's room takes that end from it.
QRect CaptionBesideArrow(const QRect& label, const QRect& arrow)
{
    if (!arrow.isValid() || arrow.left() <= label.center().x() || arrow.left() > label.right() + ArrowGap)
        return label;
    QRect shortened = label;
    shortened.setRight(qMin(label.right(), arrow.left() - ArrowGap - 1));
    return shortened;
}

// Qt's header marks an ascending sort with its down arrow. Our lists, the
// QML ones among them, point up over the smallest value first, so the widget
// lists' headers turn the arrow round. The arrow takes the caption's colour
// (a style sheet gives it to the caption alone, so the arrow was drawn in
// the window's dark text on a dark header), and a caption beside it ends
// before it instead of running under it.
class CSortArrowStyle : public QProxyStyle
{
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option);
        if (element != CE_HeaderLabel || !header) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        // The arrow is drawn right after its caption.
        m_CaptionColour = header->palette.color(QPalette::ButtonText);
        QStyleOptionHeader label(*header);
        if (header->sortIndicator != QStyleOptionHeader::None)
            label.rect = CaptionBesideArrow(label.rect, SortArrowRect(*header, widget));
        CTableView::NoteCaption(widget, label);
        QProxyStyle::drawControl(element, &label, painter, widget);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option);
        if (element == PE_IndicatorHeaderArrow && header && header->sortIndicator != QStyleOptionHeader::None) {
            QStyleOptionHeader turned(*header);
            turned.sortIndicator = header->sortIndicator == QStyleOptionHeader::SortUp ? QStyleOptionHeader::SortDown
                                                                                       : QStyleOptionHeader::SortUp;
            if (m_CaptionColour.isValid()) {
                for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
                    turned.palette.setColor(role, m_CaptionColour);
            }
            CTableView::NoteArrow(widget, header->section, header->rect);
            QProxyStyle::drawPrimitive(element, &turned, painter, widget);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

private:
    mutable QColor m_CaptionColour;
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
    // Other rows come into sight, with other texts to hold.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &CTableView::FitSoon);
    setFrameShape(QFrame::NoFrame);

    header->setCascadingSectionResizes(true);
    header->setHighlightSections(false);
    header->setSortIndicatorShown(sortable);
    header->setStyle(SortArrowStyle());
    header->setStretchLastSection(true);
    header->setTextElideMode(Qt::ElideRight);
    // The sorted column's caption needs its arrow's room beside it.
    connect(header, &QHeaderView::sortIndicatorChanged, this, [this] {
        if (!m_bApplying && !m_bHeaderPressed && model())
            Recalculate(m_lCurrentWidths);
    });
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
    // A left double click on a row is answered in mouseDoubleClickEvent, which
    // then leaves Qt's signal unsent.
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
    WatchShownCells(model);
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
    WatchShownCells(model);
}

void CTableView::WatchShownCells(QAbstractItemModel* model)
{
    if (!model)
        return;
    connect(model, &QAbstractItemModel::dataChanged, this, &CTableView::FitSoon, Qt::UniqueConnection);
    connect(model, &QAbstractItemModel::layoutChanged, this, &CTableView::FitSoon, Qt::UniqueConnection);
    connect(model, &QAbstractItemModel::rowsInserted, this, &CTableView::FitSoon, Qt::UniqueConnection);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &CTableView::FitSoon, Qt::UniqueConnection);
    connect(model, &QAbstractItemModel::modelReset, this, &CTableView::FitSoon, Qt::UniqueConnection);
}

void CTableView::FitSoon()
{
    if (m_bFitDue)
        return;
    m_bFitDue = true;
    // A list that changes many times a second is measured a few times.
    QTimer::singleShot(FitDelayMs, this, [this] {
        m_bFitDue = false;
        if (!m_bHeaderPressed && !m_bApplying && model())
            ShowFitted();
    });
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
        // As last drawn: a caption cut short, and the sort arrow and whether
        // it lies clear of its caption.
        QString drawn;
        const auto caption = m_hDrawnCaptions.constFind(logical);
        if (caption != m_hDrawnCaptions.constEnd() && caption->text != text)
            drawn += QStringLiteral(" cut \"%1\"").arg(caption->text);
        if (header->isSortIndicatorShown() && header->sortIndicatorSection() == logical && m_DrawnArrow.isValid()) {
            const bool clear = caption == m_hDrawnCaptions.constEnd() || !caption->rect.intersects(m_DrawnArrow);
            drawn += QStringLiteral(" arrow %1+%2 %3")
                         .arg(QString::number(m_DrawnArrow.x()), QString::number(m_DrawnArrow.width()),
                              QLatin1String(clear ? "clear" : "over the caption"));
        }
        sections << QStringLiteral("[%1:%2+%3 \"%4\"%5]")
                        .arg(QString::number(logical), QString::number(header->sectionViewportPosition(logical)),
                             QString::number(header->sectionSize(logical)), text, drawn);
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
    // A drag gives the widths the player sees. Anything else (a click that
    // sorts, a column shown) keeps the widths the captions' fit starts from:
    // sorting by one column after another would move pixels for good.
    const bool kept = m_iAnchorColumn < 0 && m_lCurrentWidths.size() == header->count();
    QList<double> widths;
    for (int i = 0; i < header->count(); ++i) {
        if (header->isSectionHidden(i))
            widths << -1.0;
        else if (kept && m_lCurrentWidths.at(i) >= 0)
            widths << m_lCurrentWidths.at(i);
        else
            widths << double(header->sectionSize(i));
    }
    Recalculate(widths);
}

void CTableView::Apply()
{
    QHeaderView* header = horizontalHeader();
    if (m_lCurrentWidths.isEmpty() || m_lCurrentWidths.size() != header->count())
        return;
    // Shown with room for the captions and cells; kept and stored as they
    // were.
    ShowFitted();
    TableView::Store(m_strListKey, m_lCurrentWidths);
}

void CTableView::ShowFitted()
{
    QHeaderView* header = horizontalHeader();
    if (m_lCurrentWidths.isEmpty() || m_lCurrentWidths.size() != header->count())
        return;
    const QVector<int> shown = FittedWidths();
    m_bApplying = true;
    for (int i = 0; i < shown.size(); ++i) {
        if (shown.at(i) >= 0 && header->sectionSize(i) != shown.at(i))
            header->resizeSection(i, shown.at(i));
    }
    m_bApplying = false;
}

int CTableView::CellNeed(int logical) const
{
    const QAbstractItemModel* pModel = model();
    const int rows = pModel ? pModel->rowCount(rootIndex()) : 0;
    if (rows == 0)
        return 0;
    // The list's first rows and the ones the player sees: a column must not
    // give a row scrolled away the room its text had.
    int first = rowAt(0);
    int last = rowAt(viewport()->height() - 1);
    if (first < 0)
        first = 0;
    if (last < 0)
        last = rows - 1;
    last = qMin(last, first + MeasuredRows - 1);
    int need = 0;
    const auto measure = [&](int row) {
        need = qMax(need, sizeHintForIndex(pModel->index(row, logical, rootIndex())).width());
    };
    for (int row = 0; row < qMin(rows, MeasuredRows) && row < first; ++row)
        measure(row);
    for (int row = first; row <= last; ++row)
        measure(row);
    return need;
}

int CTableView::CaptionNeed(int logical) const
{
    const QHeaderView* header = horizontalHeader();
    QStyle* style = header->style();
    QStyleOptionHeader option;
    option.initFrom(header);
    option.orientation = Qt::Horizontal;
    option.state |= QStyle::State_Horizontal;
    option.section = logical;
    option.text = model()->headerData(logical, Qt::Horizontal).toString();
    option.textAlignment = Qt::Alignment(model()->headerData(logical, Qt::Horizontal, Qt::TextAlignmentRole).toInt());
    const bool sorted = header->isSortIndicatorShown() && header->sortIndicatorSection() == logical;
    if (sorted) {
        option.sortIndicator = header->sortIndicatorOrder() == Qt::AscendingOrder ? QStyleOptionHeader::SortDown
                                                                                  : QStyleOptionHeader::SortUp;
    }
    // Any width wider than a caption: what is not the caption's is the same
    // at every width. Some styles leave the arrow room by the height, which
    // a header not laid out yet does not have.
    option.rect = QRect(0, 0, 1000, qMax(header->height(), header->sizeHint().height()));
    // The header cuts at the letters' exact widths, which the whole-pixel
    // width rounds down as often as up.
    const int caption = qCeil(QFontMetricsF(header->font()).horizontalAdvance(option.text));
    const QRect label = style->subElementRect(QStyle::SE_HeaderLabel, &option, header);
    // The header cuts the caption to the label's room less its margins and,
    // beside a sort arrow, the arrow's mark.
    int margins = 2 * style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    if (sorted && (style->styleHint(QStyle::SH_Header_ArrowAlignment, nullptr, header) & Qt::AlignVCenter))
        margins += style->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header);
    if (!model()->headerData(logical, Qt::Horizontal, Qt::DecorationRole).isNull())
        margins += style->pixelMetric(QStyle::PM_SmallIconSize, nullptr, header) +
                   style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    int need = option.rect.width() - label.width() + margins + caption;
    if (sorted) {
        // And it is drawn in what the arrow leaves of the label.
        QStyleOptionHeader arrowOption(option);
        const QRect arrow = style->subElementRect(QStyle::SE_HeaderArrow, &arrowOption, header);
        const QRect beside = CaptionBesideArrow(label, arrow);
        need = qMax(need, option.rect.width() - beside.width() + caption);
    }
    return need;
}

void CTableView::NoteCaption(const QWidget* header, const QStyleOptionHeader& label)
{
    auto* view = qobject_cast<CTableView*>(header ? header->parentWidget() : nullptr);
    if (!view || view->horizontalHeader() != header)
        return;
    SDrawnCaption drawn;
    drawn.text = label.text;
    const QSize size(label.fontMetrics.horizontalAdvance(label.text), label.fontMetrics.height());
    drawn.rect = QStyle::alignedRect(label.direction, label.textAlignment, size, label.rect);
    SDrawnCaption& kept = view->m_hDrawnCaptions[label.section];
    if (kept.text == drawn.text && kept.rect == drawn.rect)
        return;
    kept = drawn;
    if (CWidgetPlaceLog::Enabled())
        view->LogHeaderSoon();
}

void CTableView::NoteArrow(const QWidget* header, int section, const QRect& rect)
{
    auto* view = qobject_cast<CTableView*>(header ? header->parentWidget() : nullptr);
    if (!view || view->horizontalHeader() != header || view->m_DrawnArrow == rect)
        return;
    view->m_DrawnArrow = rect;
    if (CWidgetPlaceLog::Enabled())
        view->LogHeaderSoon();
}

QString CTableView::GetDrawnCaption(int logical) const
{
    return m_hDrawnCaptions.value(logical).text;
}

QRect CTableView::GetDrawnCaptionRect(int logical) const
{
    return m_hDrawnCaptions.value(logical).rect;
}

QVector<int> CTableView::FittedWidths() const
{
    const QHeaderView* header = horizontalHeader();
    const int n = m_lCurrentWidths.size();
    QVector<int> widths(n, -1);
    QVector<int> needs(n, 0);
    QVector<int> cells(n, 0);
    const bool captions = model() && n == header->count();
    for (int i = 0; i < n; ++i) {
        if (m_lCurrentWidths.at(i) < 0 || (captions && header->isSectionHidden(i)))
            continue;
        widths[i] = TableView::WholeWidth(m_lCurrentWidths.at(i));
        // The header widens a section below its least size by itself.
        if (captions) {
            needs[i] = qMax(CaptionNeed(i), header->minimumSectionSize());
            cells[i] = CellNeed(i);
        }
    }
    // Where the row cannot hold every text, a column keeps what it shows at
    // the list's own widths.
    QVector<int> shown = TableView::FitTexts(widths, needs, cells, {}, -1, true);
    // Hidden sections keep their width for when they show.
    for (int i = 0; i < n; ++i) {
        if (widths.at(i) < 0 && m_lCurrentWidths.at(i) >= 0)
            shown[i] = TableView::WholeWidth(m_lCurrentWidths.at(i));
    }
    return shown;
}

bool CTableView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == horizontalHeader()->viewport()) {
        // A double click on a border is Qt's fit of the column to its
        // contents: the player's own width, as a drag is.
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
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

quint32 CTableView::IdAt(const QPoint& place, bool* onRow) const
{
    const QModelIndex index = indexAt(place);
    CListAbstractItem* item = index.isValid() ? CListModel::ItemFromVariant(index.data(Qt::UserRole)) : nullptr;
    *onRow = item != nullptr;
    return item ? item->GetID() : 0;
}

void CTableView::mousePressEvent(QMouseEvent* event)
{
    m_uPressedID = IdAt(event->pos(), &m_bPressedOnRow);
    QTableView::mousePressEvent(event);
}

void CTableView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A sorted list may move its rows between the two clicks (the room's
    // counts change every few seconds): the double click opens the row that
    // the first click hit, wherever it stands now. Qt's view saw another row
    // under the second click and took it for a new press.
    if (event->button() != Qt::LeftButton || !m_bPressedOnRow) {
        QTableView::mouseDoubleClickEvent(event);
        return;
    }
    const quint32 id = m_uPressedID;
    QAbstractItemModel* pModel = model();
    for (int row = 0; pModel && row < pModel->rowCount(); ++row) {
        const QModelIndex index = pModel->index(row, 0);
        CListAbstractItem* item = CListModel::ItemFromVariant(index.data(Qt::UserRole));
        if (item && item->GetID() == id) {
            setCurrentIndex(index);
            break;
        }
    }
    event->accept();
    emit signal_TableViewDoubleClicked(objectName(), id);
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
