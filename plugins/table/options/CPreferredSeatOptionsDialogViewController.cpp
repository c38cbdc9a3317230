/*
 * Shows the table picture of the preferred seat page with as many seat buttons as the controller
 * asks for. The count comes in through slot_SetProperty and is kept in m_ucSeatCount, from which
 * UpdateSeatLayout sets visibility, button places and the background. The same layout runs again
 * when a form is set, so count and form may arrive in either order. Places come from a fixed table
 * with one row per listed seat count.
 */
#include "CPreferredSeatOptionsDialogViewController.h"

#include <QWidget>

namespace {
using V = CDialogFormView;
constexpr V::SEntry PreferredSeatWidgets[] = {
    {"PB_Seat1", V::Button},       {"PB_Seat2", V::Button},          {"PB_Seat3", V::Button},
    {"PB_Seat4", V::Button},       {"PB_Seat5", V::Button},          {"PB_Seat6", V::Button},
    {"PB_Seat7", V::Button},       {"PB_Seat8", V::Button},          {"PB_Seat9", V::Button},
    {"PB_Seat10", V::Button},      {"PB_10Players", V::Button},      {"PB_9Players", V::Button},
    {"PB_8Players", V::Button},    {"PB_7Players", V::Button},       {"PB_6Players", V::Button},
    {"PB_5Players", V::Button},    {"PB_4Players", V::Button},       {"PB_3Players", V::Button},
    {"PB_2Players", V::Button},    {"LB_Description", V::Label},     {"F_BackgroundBig", V::Frame},
    {"F_BackgroundSmall", V::Frame},
};

struct SSeatButtonRow
{
    // The row is found by this value and not by its index, so the rows need not cover consecutive
    // counts.
    quint8 seats;
    // Pairs of x and y, one per seat. A row with fewer than ten seats leaves the rest at zero, and
    // SeatPosition must not read those.
    short xy[10][2];
};
// Where each seat button sits in the table picture, clockwise from the top.
constexpr SSeatButtonRow SeatRows[] = {
    {2, {{178, 4}, {178, 188}}},
    {4, {{178, 4}, {341, 84}, {178, 188}, {15, 84}}},
    {5, {{274, 7}, {341, 120}, {178, 188}, {15, 120}, {82, 7}}},
    {6, {{178, 4}, {322, 26}, {322, 135}, {178, 188}, {34, 135}, {34, 26}}},
    {7, {{258, 4}, {344, 61}, {306, 151}, {178, 188}, {50, 151}, {12, 61}, {98, 4}}},
    {8, {{258, 4}, {352, 40}, {345, 132}, {236, 166}, {120, 166}, {11, 132}, {4, 40}, {98, 4}}},
    {9, {{248, 4}, {335, 26}, {352, 112}, {280, 164}, {178, 188}, {76, 164}, {4, 112}, {21, 26}, {108, 4}}},
    {10,
     {{178, 4}, {269, 10}, {342, 40}, {352, 112}, {280, 164}, {178, 188}, {76, 164}, {4, 112}, {14, 40}, {87, 10}}},
};

QString SeatButtonName(int seat)
{
    // Seats count from 0 here and widget names from 1: seat 0 is "PB_Seat1".
    return QStringLiteral("PB_Seat") + QString::number(seat + 1);
}
} // namespace

CPreferredSeatOptionsDialogViewController::CPreferredSeatOptionsDialogViewController(QObject* parent)
    : CTableOptionsView(parent, QStringLiteral("preferredseatoptions"), PreferredSeatWidgets)
{
    UpdateSeatLayout();
}

CPreferredSeatOptionsDialogViewController::~CPreferredSeatOptionsDialogViewController() = default;

bool CPreferredSeatOptionsDialogViewController::SeatPosition(quint8 seatCount, int seat, QPoint* position)
{
    // Keeps the index inside the filled part of a row: with 4 seats, seat 1 gives (341, 84), but
    // seat 4 is refused.
    if (seat < 0 || seat >= seatCount)
        return false;
    for (const SSeatButtonRow& row : SeatRows) {
        if (row.seats == seatCount) {
            // The output may be null when a caller only wants to know whether there is a place; it
            // stays untouched when the result is false.
            if (position)
                *position = QPoint(row.xy[seat][0], row.xy[seat][1]);
            return true;
        }
    }
    return false;
}

void CPreferredSeatOptionsDialogViewController::SetWidget(QWidget* form)
{
    CTableOptionsView::SetWidget(form);
    // The new form's buttons know nothing of a count received earlier, so the layout is applied to
    // them now.
    UpdateSeatLayout();
}

void CPreferredSeatOptionsDialogViewController::slot_SetProperty(QString identifier, const char* name, QVariant value)
{
    // Caught before the base class, which would take the identifier for a widget name.
    if (identifier == QLatin1String("seatcount")) {
        m_ucSeatCount = quint8(value.toUInt());
        UpdateSeatLayout();
        return;
    }
    CTableOptionsView::slot_SetProperty(identifier, name, value);
}

void CPreferredSeatOptionsDialogViewController::UpdateSeatLayout()
{
    for (int k = 0; k < 10; ++k) {
        QWidget* pSeat = Widget(SeatButtonName(k));
        // A form without one of the seat buttons still gets the others laid out.
        if (!pSeat)
            continue;
        // With 6 seats, buttons 1 to 6 show and 7 to 10 are hidden.
        pSeat->setVisible(k < m_ucSeatCount);
        QPoint position;
        // Without a listed place the button stays where it is.
        if (SeatPosition(m_ucSeatCount, k, &position))
            pSeat->move(position);
    }
    if (QWidget* pBig = Widget(QStringLiteral("F_BackgroundBig")))
        pBig->setVisible(m_ucSeatCount > 7);
    if (QWidget* pSmall = Widget(QStringLiteral("F_BackgroundSmall")))
        pSmall->setVisible(m_ucSeatCount < 8);
}
