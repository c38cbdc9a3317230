#pragma once

#include "CListItemTable.h"
#include "CListRinggameModel.h"

using CListRinggameRows = CListItemTable<CListRinggameModel, CListRinggameItem>;

// The ring-game list as a sortable QML table ("ListRinggame"): a row per
// complete table item, the icon pictures, the column titles, and the
// selected table for a click.
class CListRinggameTable : public CListRinggameRows
{
    Q_OBJECT

public:
    CListRinggameTable(QObject* parent, bool resizing, bool sorting, bool filtering);
    ~CListRinggameTable() override;

    void RowClicked(quint32 id) override;
    void RowDoubleClicked(quint32 id) override;
    void UpdateHeader() override;
    void UpdateIcons() override;

protected:
    CModelAbstractTableRow* NewRow(CListRinggameItem* item) override;
    virtual bool IsBeamTable() const { return false; }
};

// The beam list: the ring-game table with the seat count's title; a click
// shows the beam, a double click asks for its buy-in.
class CListBeamTable : public CListRinggameTable
{
    Q_OBJECT

public:
    explicit CListBeamTable(QObject* parent);

    void RowClicked(quint32 id) override;
    void RowDoubleClicked(quint32 id) override;
    void UpdateHeader() override;

protected:
    bool IsBeamTable() const override { return true; }
};
