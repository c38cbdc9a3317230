#pragma once

#include "rowane_global.h"

#include <QHash>
#include <QList>
#include <QRect>
#include <QString>
#include <QTableView>
#include <QVector>

class QStyleOptionHeader;

// The table of every widget list: relative column widths fitted to the
// view's width and remembered per list, the general theme's row height, and
// clicks and keys turned into the row item's id.
class ROWANE_EXPORT CTableView : public QTableView
{
    Q_OBJECT

public:
    CTableView(const QString& name, const QString& defaultWidths, bool fixedWidths, const QString& listKey,
               bool sortable, QWidget* parent = nullptr);

    void SetData(const QString& listKey, const QString& defaultWidths, QAbstractItemModel* model);
    void Recalculate();
    void Recalculate(QList<double> widths);
    void Apply();

    const QList<double>& GetDefaultWidths() const { return m_lDefaultWidths; }
    const QList<double>& GetCurrentWidths() const { return m_lCurrentWidths; }
    const QString& GetListKey() const { return m_strListKey; }
    // The header as last drawn: a caption's text (cut short or whole), the
    // box its letters take, and where the sort arrow went.
    QString GetDrawnCaption(int logical) const;
    QRect GetDrawnCaptionRect(int logical) const;
    QRect GetDrawnArrowRect() const { return m_DrawnArrow; }
    // Told by the lists' header style as it draws a header of this view.
    static void NoteCaption(const QWidget* header, const QStyleOptionHeader& label);
    static void NoteArrow(const QWidget* header, int section, const QRect& rect);

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void setModel(QAbstractItemModel* model) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

signals:
    void signal_TableViewClicked(QString identifier, quint32 itemID);
    void signal_TableViewDoubleClicked(QString identifier, quint32 itemID);

public slots:
    void slot_SectionResized(int i, int n, int o);
    void slot_TableViewClicked(QModelIndex index);
    void slot_TableViewDoubleClicked(QModelIndex index);
    void slot_ThemeChanged();

private:
    // One debug line naming the rows the view shows (see CWidgetPlaceLog).
    void WatchShownRows(QAbstractItemModel* model);
    void WatchShownCells(QAbstractItemModel* model);
    void LogShownRowsSoon();
    // The header's line: where its sections are and how the view sorts.
    QString HeaderSections() const;
    void LogHeaderSoon();
    // The widths shown: every column at least its caption's room (and the
    // sorted one its arrow's beside it) and its shown cells' while the row
    // holds them all.
    QVector<int> FittedWidths() const;
    int CaptionNeed(int logical) const;
    int CellNeed(int logical) const;
    // The fitted widths on the header, the kept ones left as they are.
    void ShowFitted();
    // The shown cells changed: fitted again a moment later, once for a burst.
    void FitSoon();
    // The id of the row at a place of the viewport, if a row is there.
    quint32 IdAt(const QPoint& place, bool* onRow) const;

    struct SDrawnCaption
    {
        QString text;
        QRect rect;
    };
    QHash<int, SDrawnCaption> m_hDrawnCaptions;
    QRect m_DrawnArrow;
    // The row under the last press, for the double click that follows it.
    quint32 m_uPressedID = 0;
    bool m_bPressedOnRow = false;

    static const int DefaultRowHeight = 20;
    static constexpr int FitDelayMs = 200;
    // The rows measured for the cells' need: up to as many from the top and
    // from the first one shown.
    static constexpr int MeasuredRows = 100;
    bool m_bShownRowsDue = false;
    bool m_bHeaderDue = false;
    bool m_bFitDue = false;

    QList<double> m_lDefaultWidths;
    QList<double> m_lCurrentWidths;
    QString m_strListKey;
    bool m_bHeaderPressed = false;
    int m_iAnchorColumn = -1;
    bool m_bApplying = false;
};
