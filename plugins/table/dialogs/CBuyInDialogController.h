#pragma once

#include "BuyInRecords.h"
#include "CCountDown.h"
#include "CMessageBox.h"
#include "CTranslationItem.h"
#include "CUiController.h"
#include "GlobalDefines.h"

#include <QByteArray>
#include <QPointer>
#include <QString>

class CBuyInDialogViewController;
class CGameModel;
class CTableMainWindowController;

// The dialog of a table's seat offer ("TSOK", buy-in mode) and rebuy offer
// ("RBAV", rebuy mode): the player picks the amount to bring or to add and
// has 45 seconds on the casino clock to decide. Each offer gets exactly one
// answer: "BYNR" or "BYNC" for a seat, "MKR2" or nothing for a rebuy; after
// it the dialog is answered, deletes itself later and ignores whatever else
// comes (a late countdown end, a close, a rating box).
class CBuyInDialogController : public CUiController
{
    Q_OBJECT

public:
    enum EMode { M_None = 0, M_BuyIn = 1, M_Rebuy = 2 };
    static constexpr unsigned int CountdownSeconds = 45;

    CBuyInDialogController(CGameModel* model, CTableMainWindowController* tableWindow, QWidget* parentWidget,
                           Qt::WindowModality modality);
    ~CBuyInDialogController() override;

    void Init();
    // Fill the dialog in one mode and show it; again on an open dialog
    // refills it and restarts the countdown. A record too short for its
    // layout is dropped and changes nothing.
    void OpenBuyInDialog(const QByteArray& record);
    void OpenRebuyDialog(const QByteArray& record);
    // The "CASH" answers to the play-money request; false for another tag
    // or a short record.
    bool ProcessMorePlayMoneySucess(const QByteArray& data);
    bool ProcessMorePlayMoneyFailure(const QByteArray& data);

    // The server settled the offer itself ("BYNS", "RBYF", ...): the dialog
    // goes without an answer of its own.
    void Dismiss();

    void RequestBuyIn(unsigned int amount);
    void RequestRebuy(unsigned int amount);
    void RequestCancel();
    void RequestMorePlayMoney();

    void ButtonBuyInClicked();
    void ButtonCancelClicked();
    void ButtonMinClicked();
    void ButtonMaxClicked();

    void SetBuyInAmount(unsigned int amount);
    void ExchangeBuyInAmount();
    void SetStaticTexts();
    void UpdateDynamicItems();

    EMode GetMode() const { return m_eMode; }
    bool IsFilled() const { return m_bFilled; }
    // Answered: the offer got its one answer and the dialog is going.
    bool IsAnswered() const { return m_bAnswered; }
    bool IsErrorShown() const { return m_bErrorShown; }
    quint32 GetTableID() const { return m_ulTableID; }
    quint8 GetSeat() const { return m_ucSeat; }
    quint32 GetBalance() const { return m_ulBalance; }
    quint32 GetDefaultAmount() const { return m_ulDefaultAmount; }
    const QString& GetAmountText() const { return m_strAmount; }
    const QString& GetEquatesText() const { return m_strEquates; }
    CBuyInDialogViewController* GetBuyInView() const;
    const CCountDown& GetCountDown() const { return m_CountDown; }

signals:
    // Every message box the dialog shows, as it shows it.
    void signal_ShowMessageBox(CTranslationItem title, CTranslationItem text, CMessageBox::EMessageBoxType type);

protected slots:
    void UpdateElements() override;
    void WindowCloseEvent() override;

public slots:
    void slot_PushButtonClicked(QString identifier) override;
    void slot_LineEditChanged(QString identifier, QString text) override;
    void slot_CountDownChanged();
    void slot_CountDownFinished();
    void slot_RatingMessageBoxClicked(CMessageBox::EButtonID buttonID);

private:
    // Sets what both modes share and starts the countdown.
    void Fill(EMode mode, quint32 tableId, quint8 seat, char accountMoney, quint32 balance, char tableMoney,
              quint32 rate, quint32 minimum, quint32 maximum);
    void FinishFill();
    void ShowRatingWarning(quint8 tableRating, quint8 playerRating);
    void SetError(const char* key);
    CGameModel* Model() const;
    // The offer's one answer: cancels in buy-in mode unless accepted.
    void AnswerAndClose(bool cancel);
    CMessageBox* ShowBox(const CTranslationItem& title, const CTranslationItem& text, CMessageBox::EMessageBoxType type);
    CTranslationItem MoneyItem(const char* key, const char* area, quint32 amount) const;
    QWidget* DialogWidget() const;

    QPointer<CBuyInDialogViewController> m_pView;
    // The table window, by its object: it lives a floor above the dialog.
    QPointer<QObject> m_pTableWindow;
    QPointer<CMessageBox> m_pRatingBox;
    bool m_bFilled = false;
    EMode m_eMode = M_None;
    quint32 m_ulTableID = 0;
    GlobalDefines::MoneyType m_eAccountMoney = GlobalDefines::MONEYTYPE_UNKNOWN;
    GlobalDefines::MoneyType m_eTableMoney = GlobalDefines::MONEYTYPE_UNKNOWN;
    quint32 m_ulRate = 10000;
    quint32 m_ulBalance = 0;
    quint32 m_ulMinimum = 0;
    quint32 m_ulMaximum = 0;
    quint32 m_ulTargetTableMin = 0;
    quint32 m_ulTargetTableMax = 0;
    quint32 m_ulDefaultAmount = 0;
    quint32 m_ulChips = 0;
    quint32 m_ulAccountBalance = 0; // as received, account currency
    quint8 m_ucSeat = 255;
    bool m_bPasswordRequired = false;
    bool m_bErrorShown = false;
    bool m_bAnswered = false;
    QString m_strAmount;
    QString m_strEquates;
    QString m_strPassword;
    CCountDown m_CountDown;
};
