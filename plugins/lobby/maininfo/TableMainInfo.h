#pragma once

#include "LobbyListRecords.h"

#include <QObject>

// Tells who shows a table before its main information came (the selected
// table's panels) that it is here now.
class CTableMainInfoNotifier : public QObject
{
    Q_OBJECT

public:
    static CTableMainInfoNotifier* GetInstance();

signals:
    void signal_Stored(quint32 tableID);

private:
    CTableMainInfoNotifier() = default;
};

// The cached main information of ring-game tables, one row per table id in
// the lobby list store. Holds no state of its own.
namespace TableMainInfo {
// False for id 0 (without asking the store) and when no row is cached; the
// record is then left as it was.
bool GetTableMainInfo(quint32 tableID, _LL_TABLE_MAIN_INFO& info);
// The cached timestamp, 0 when no row is cached.
quint32 GetTimestamp(quint32 tableID);
// Replaces the table's row, or adds it.
bool UpdateTableMainInfo(const _LL_TABLE_MAIN_INFO& info);

// While one is held, look-ups answer from a read of the whole cache in the
// ids' order, which goes on as far as the ids looked up need and no further:
// a list transfer makes thousands of rows, and a query of its own for each
// row's table cost most of the transfer, while one read of a long cache held
// the window for a tenth of a second. Tables stored since the first was
// taken answer from the store again.
class CReadAhead
{
public:
    CReadAhead();
    ~CReadAhead();
    CReadAhead(const CReadAhead&) = delete;
    CReadAhead& operator=(const CReadAhead&) = delete;
};
} // namespace TableMainInfo
