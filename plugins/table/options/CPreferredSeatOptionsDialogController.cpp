/*
 * Lets the player pick a seat position for each table size and keeps the picks in an array until
 * Apply. The array is indexed by table state, which is 10 minus the number of seats. Init turns
 * the stored settings into positions on the table picture, clicks change the position of the size
 * on show, and Apply turns positions back into stored values. The view learns the seat count
 * through a property signal and places the seat buttons itself.
 */
#include "CPreferredSeatOptionsDialogController.h"

#include "CPreferredSeatOptionsDialogViewController.h"
#include "CSettings.h"
#include "CTranslationItem.h"
#include "PlayerDisplayHelper.h"

namespace {
void StoreSeat(CSettingsBase* settings, int seats, int value, const QObject* sender)
{
    // The settings have a separate setter for each table size; a count outside 2 to 10 stores
    // nothing.
    switch (seats) {
    case 2: settings->SetPreferredSeatIndex2(value, sender, true); break;
    case 3: settings->SetPreferredSeatIndex3(value, sender, true); break;
    case 4: settings->SetPreferredSeatIndex4(value, sender, true); break;
    case 5: settings->SetPreferredSeatIndex5(value, sender, true); break;
    case 6: settings->SetPreferredSeatIndex6(value, sender, true); break;
    case 7: settings->SetPreferredSeatIndex7(value, sender, true); break;
    case 8: settings->SetPreferredSeatIndex8(value, sender, true); break;
    case 9: settings->SetPreferredSeatIndex9(value, sender, true); break;
    case 10: settings->SetPreferredSeatIndex10(value, sender, true); break;
    default: break;
    }
}

quint8 SeatsOf(int state)
{
    // State 0 gives 10 seats, state 4 gives 6 and state 8 gives 2. Other states give 0, which
    // callers treat as no table.
    return state >= 0 && state < CPreferredSeatOptionsDialogController::SizeCount ? quint8(10 - state) : 0;
}

QString SizeButtonName(int seats)
{
    // For 6 seats this is "PB_6Players", the same name the view lists for its button.
    return QStringLiteral("PB_") + QString::number(seats) + QStringLiteral("Players");
}
} // namespace

CPreferredSeatOptionsDialogController::CPreferredSeatOptionsDialogController(QObject* parent) : CUiController(parent)
{
    // The array has no initializer in the class, so it is filled before anything can read it.
    for (quint8& position : m_ucPositions)
        position = NoSeat;
    m_pView = new CPreferredSeatOptionsDialogViewController(this);
    Init();
    UpdateElements();
}

CPreferredSeatOptionsDialogController::~CPreferredSeatOptionsDialogController() = default;

void CPreferredSeatOptionsDialogController::Init()
{
    m_eTableState = TS_2Players;
    const CSettingsBase* pSettings = CSettings::GetInstance();
    for (int state = 0; state < SizeCount; ++state) {
        // Stored values are not positions on the picture; PreferredPlace converts them for the
        // given size, and Apply converts the other way.
        m_ucPositions[state] = PlayerDisplayHelper::PreferredPlace(
            PlayerDisplayHelper::StoredPreferredSeat(pSettings, SeatsOf(state)), SeatsOf(state));
    }
    m_pView->Init();
    SetView(m_pView);
    SetTranslationKey(QStringLiteral("LB_Description"), QStringLiteral("PREFERRED_SEAT_MESSAGE"),
                      QStringLiteral("CORE"));
    CTranslationItem size;
    size.SetText(QStringLiteral("#count# #players#"));
    size.SetPlaceholder(QStringLiteral("#players#"), QStringLiteral("PLAYERS"), QStringLiteral("CORE"));
    for (int seats = 10; seats >= 2; --seats) {
        // Replaces only the number; the translated word for players set above serves all nine
        // buttons.
        size.SetPlaceholder(QStringLiteral("#count#"), seats);
        SetTranslationItem(SizeButtonName(seats), size);
    }
}

quint8 CPreferredSeatOptionsDialogController::GetSeatCount() const
{
    return SeatsOf(m_eTableState);
}

quint8 CPreferredSeatOptionsDialogController::GetWorkingPosition(int seats) const
{
    // 6 seats give state 4; 1 or 11 seats give 9 or -1, which the check below turns into NoSeat.
    const int state = 10 - seats;
    return state >= 0 && state < SizeCount ? m_ucPositions[state] : NoSeat;
}

void CPreferredSeatOptionsDialogController::UpdateElements()
{
    UpdateButtons();
    UpdateTableSeats();
}

void CPreferredSeatOptionsDialogController::UpdateButtons()
{
    // All nine buttons are written, so the one of the current state is checked and the others are
    // cleared.
    for (int seats = 10; seats >= 2; --seats)
        SetChecked(SizeButtonName(seats), m_eTableState == 10 - seats);
}

void CPreferredSeatOptionsDialogController::UpdateTableSeats()
{
    const quint8 seatCount = GetSeatCount();
    // Guards the array: the count is 0 exactly when the state is no valid index.
    const quint8 chosen = seatCount ? m_ucPositions[m_eTableState] : NoSeat;
    // Here "seatcount" is a command and no widget; the view catches it and lays out its seat
    // buttons again.
    emit signal_SetProperty(QStringLiteral("seatcount"), "seatcount", int(seatCount));
    // Position k belongs to button k + 1, so position 0 checks PB_Seat1. NoSeat is 255 and matches
    // no k, which clears all ten.
    for (int k = 0; k < 10; ++k)
        SetChecked(QStringLiteral("PB_Seat") + QString::number(k + 1), k == chosen);
}

void CPreferredSeatOptionsDialogController::SetTableState(TableState state)
{
    if (state == m_eTableState) {
        // A click on the size already shown may have switched its button off, so the check marks
        // are set again although the state stays.
        UpdateButtons();
        return;
    }
    m_eTableState = state;
    UpdateButtons();
    UpdateTableSeats();
}

void CPreferredSeatOptionsDialogController::SetPreferredSeatIndex(quint8 position)
{
    if (m_eTableState >= 0 && m_eTableState < SizeCount) {
        quint8& chosen = m_ucPositions[m_eTableState];
        // A second click on the chosen seat clears it: with position 3 stored, 3 gives NoSeat,
        // while 5 moves the choice to 5.
        chosen = chosen == position ? NoSeat : position;
    }
    // Whatever the click did to the button, exactly the chosen seat shows checked.
    UpdateTableSeats();
}

void CPreferredSeatOptionsDialogController::slot_PushButtonClicked(QString identifier)
{
    const QLatin1String seatPrefix("PB_Seat");
    if (identifier.startsWith(seatPrefix)) {
        bool ok = false;
        const int seat = identifier.mid(seatPrefix.size()).toInt(&ok);
        // "PB_Seat10" gives seat 10 and position 9. A number outside 1 to 10 falls through to the
        // size buttons and then to the base class.
        if (ok && seat >= 1 && seat <= 10) {
            SetPreferredSeatIndex(quint8(seat - 1));
            return;
        }
    }
    for (int seats = 10; seats >= 2; --seats) {
        if (identifier == SizeButtonName(seats)) {
            SetTableState(TableState(10 - seats));
            return;
        }
    }
    CUiController::slot_PushButtonClicked(identifier);
}

void CPreferredSeatOptionsDialogController::Apply()
{
    CSettingsBase* pSettings = CSettings::GetInstance();
    // All nine sizes are written, whether or not the player changed them.
    for (int state = 0; state < SizeCount; ++state) {
        const quint8 position = m_ucPositions[state];
        // NoSeat is stored as it is, since rotating 255 as if it were a position would make no
        // sense.
        const int value =
            position == NoSeat ? NoSeat : PlayerDisplayHelper::GetRotatedPlayerIndex(SeatsOf(state), position, 0);
        StoreSeat(pSettings, SeatsOf(state), value, this);
    }
}
