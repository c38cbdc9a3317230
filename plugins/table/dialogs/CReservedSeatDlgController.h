#pragma once

#include "CCountDown.h"
#include "CUiController.h"

#include <QByteArray>
#include <QPointer>

class CReservedSeatDlgViewController;

// The dialog of a seat kept for me at a table whose waiting list I am on
// ("SRSV"): the table, its game and stakes and the seconds the seat stays
// mine. Take opens the table and asks for the seat; Leave, or the end of
// the countdown, takes me off the waiting list ("RLWL"); Think hides the
// dialog for a while. Each offer gets exactly one answer (or none, when the
// window is closed); after it the dialog deletes itself later and ignores
// whatever else comes.
class CReservedSeatDlgController : public CUiController
{
    Q_OBJECT

public:
    explicit CReservedSeatDlgController(QObject* parent);
    ~CReservedSeatDlgController() override;

    void Init();
    // Fills the dialog from a whole record and starts the countdown; false,
    // changing nothing, for another tag or a record shorter than its layout.
    // Does not show the window.
    bool ProcessReservedSeatAvailable(const QByteArray& record);

    void ButtonTakeClicked();
    void ButtonLeaveClicked();
    void ButtonThinkClicked();

    quint32 GetTableID() const { return m_ulTableID; }
    quint8 GetReservedSeat() const { return m_ucSeat; }
    quint32 GetThinkMark() const { return m_ulThinkMark; }
    bool IsAnswered() const { return m_bAnswered; }
    const CCountDown& GetCountDown() const { return m_CountDown; }
    CReservedSeatDlgViewController* GetReservedSeatView() const;

protected slots:
    void UpdateElements() override;
    void ChangeTranslation() override;
    void WindowCloseEvent() override;

public slots:
    void slot_PushButtonClicked(QString identifier) override;
    void slot_CountDownChanged();
    void slot_CountDownFinished();

private:
    // Marks the offer answered and lets the dialog go; false when it was.
    // `how` names the answer in the log.
    bool Close(const char* how);
    void SendLeaveWaitingList();

    QPointer<CReservedSeatDlgViewController> m_pView;
    CCountDown m_CountDown;
    quint32 m_ulTableID = 0;
    quint8 m_ucSeat = 255;
    quint32 m_ulThinkMark = 0;
    bool m_bAnswered = false;
};
