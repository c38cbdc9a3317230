#pragma once

#include <QByteArray>
#include <QHash>
#include <QMetaType>
#include <QObject>
#include <QVariant>

#include <functional>

class CQMLListModel;

// One row of a QML game list. The row decides everything list-specific: its
// key, its role values and names, how it sorts and whether the filter shows
// it; the model and the proxy only apply these decisions.
class CQMLListItem : public QObject
{
    Q_OBJECT

public:
    // True when a sorts before b in ascending order.
    using SortFunction = std::function<bool(const CQMLListItem* a, const CQMLListItem* b)>;
    // Positive when a comes before b in the shown list, negative when b comes
    // first, 0 when it does not decide; holds in both sort directions.
    using PrimarySortFunction = std::function<int(const CQMLListItem* a, const CQMLListItem* b)>;

    // Role 256 carries the row object; the row's own roles start above it.
    static constexpr int ItemRole = Qt::UserRole;
    static constexpr int FirstRole = Qt::UserRole + 1;

    CQMLListItem() = default;
    ~CQMLListItem() override = default;

    virtual quint32 id() const = 0;
    virtual QVariant data(int role) const = 0;
    virtual QHash<int, QByteArray> roleNames() const = 0;
    virtual QHash<int, SortFunction> sortFunctions() const;
    virtual QHash<int, PrimarySortFunction> primarySortFunctions() const;
    virtual bool acceptRow();

    // Tells the model that lists the row, then the row's own listeners, that
    // the row changed; nothing while the row's signals are blocked.
    void NotifyChanged();

signals:
    // Emitted by NotifyChanged(), after the model heard of the change: a row
    // that emits it alone is not heard by its model.
    void dataChanged();

private:
    friend class CQMLListModel;
    // The model listing the row, told directly: a connection per row cost
    // more than making the row in a transfer of thousands.
    CQMLListModel* m_pListModel = nullptr;
};

Q_DECLARE_METATYPE(CQMLListItem*)
