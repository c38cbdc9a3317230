#pragma once

#include "ListSelectionStruct.h"
#include "Singleton.h"

#include <QObject>

class QWidget;

// What the QML lobby's game lists ask of the game selection: the list kind
// shown and the row actions (open, seat, waiting list, beam). The game-type
// column itself builds on this model.
class CGameSelectionModel : public QObject
{
    Q_OBJECT
    KV_DECLARE_SINGLETON(CGameSelectionModel)
    Q_PROPERTY(int listtype READ listtype NOTIFY listtypeChanged)

public:
    ~CGameSelectionModel() override;

    int listtype() const;
    // Shows and streams a list (kinds 1 to 4); other kinds are ignored.
    bool SelectList(const ListSelectionStruct& selection);
    // The first game whose default filter is a list, as the game buttons
    // configure it; false when none is.
    bool SelectFirstList();

    Q_INVOKABLE void seatMe(uint tableId);
    Q_INVOKABLE void openTable(uint tableId);
    Q_INVOKABLE void openBeam(uint beamId);
    Q_INVOKABLE void joinWaitinglist(uint tableId);
    Q_INVOKABLE void leaveWaitinglist(uint tableId);
    Q_INVOKABLE void joinBeam(uint beamId);

signals:
    void listtypeChanged();

private:
    CGameSelectionModel();
    static QWidget* LobbyWidget();
};
