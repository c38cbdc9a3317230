#pragma once

#include "rowane_global.h"

#include <QList>
#include <QString>
#include <QTableView>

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

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void setModel(QAbstractItemModel* model) override;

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
    void LogShownRowsSoon();
    // The header's line: where its sections are and how the view sorts.
    QString HeaderSections() const;
    void LogHeaderSoon();
    // Columns the player cannot widen get at least their caption's room.
    void FitCaptions();

    static const int DefaultRowHeight = 20;
    bool m_bShownRowsDue = false;
    bool m_bHeaderDue = false;

    QList<double> m_lDefaultWidths;
    QList<double> m_lCurrentWidths;
    QString m_strListKey;
    bool m_bHeaderPressed = false;
    int m_iAnchorColumn = -1;
    bool m_bApplying = false;
    bool m_bFixedWidths = false;
};
