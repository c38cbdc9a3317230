#pragma once

#include "CTableOptionsView.h"

#include <QPoint>

// The preferred seat page's form: the table-size buttons and a small table
// picture with one button per seat, which this view places for the seat
// count the controller sends as the command "seatcount".
class CPreferredSeatOptionsDialogViewController : public CTableOptionsView
{
    Q_OBJECT

public:
    explicit CPreferredSeatOptionsDialogViewController(QObject* parent);
    ~CPreferredSeatOptionsDialogViewController() override;

    quint8 GetSeatCount() const { return m_ucSeatCount; }
    // The top-left corner of seat button k (0-based) at a table of that many
    // seats; false for a count or seat without a place.
    static bool SeatPosition(quint8 seatCount, int seat, QPoint* position);

public slots:
    void slot_SetProperty(QString identifier, const char* name, QVariant value) override;

protected:
    void SetWidget(QWidget* form) override;

private:
    void UpdateSeatLayout();

    quint8 m_ucSeatCount = 0;
};
