#pragma once

#include "CUiController.h"

#include <QPointer>

class CPreferredSeatOptionsDialogViewController;

// The place of the player's own seat at tables of 2 to 10 seats, as a
// working copy of the nine settings until Apply.
class CPreferredSeatOptionsDialogController : public CUiController
{
    Q_OBJECT

public:
    // The table size the page shows: 10 seats minus the state.
    enum TableState : qint32 {
        TS_10Players = 0,
        TS_9Players = 1,
        TS_8Players = 2,
        TS_7Players = 3,
        TS_6Players = 4,
        TS_5Players = 5,
        TS_4Players = 6,
        TS_3Players = 7,
        TS_2Players = 8
    };
    static constexpr quint8 NoSeat = 255;
    static constexpr int SizeCount = 9;

    explicit CPreferredSeatOptionsDialogController(QObject* parent);
    ~CPreferredSeatOptionsDialogController() override;

    void Apply();
    quint8 GetSeatCount() const;
    TableState GetTableState() const { return m_eTableState; }
    void SetTableState(TableState state);
    // Chooses the position for the selected size, or clears it when it is
    // the chosen one already.
    void SetPreferredSeatIndex(quint8 position);
    // The working position of a table size (2 to 10 seats); NoSeat for none.
    quint8 GetWorkingPosition(int seats) const;

protected slots:
    void UpdateElements() override;

public slots:
    void slot_PushButtonClicked(QString identifier) override;

private:
    void Init();
    void UpdateButtons();
    void UpdateTableSeats();

    // Indexed by table state: 10 seats first.
    quint8 m_ucPositions[SizeCount];
    QPointer<CPreferredSeatOptionsDialogViewController> m_pView;
    TableState m_eTableState = TS_2Players;
};
