#pragma once

#include "CEvent.h"
#include "CTranslationItem.h"
#include "CUiController.h"
#include "GlobalDefines.h"

#include <QByteArray>
#include <QPointer>
#include <QTimer>

class CBeamDialogViewController;

// The beam buy-in: "SABI" fills and shows the dialog, the player chooses
// the amount per session, the sessions and the password, "CRBA" buys in and
// "SBAS" names the tables to open; "BBYC" tells the server the buy-in is
// off. One dialog for the whole lobby, held by the plug-in object.
class CBeamDialogController : public CUiController
{
    Q_OBJECT

public:
    static constexpr int BeamInfoSize = 42;
    static constexpr int BuyInAnswerSize = 18;
    static constexpr int BuyInRequestSize = 33;
    static constexpr int PasswordSize = 12;
    static constexpr int ResponseTimeoutMs = 10000;
    static constexpr quint8 TimeoutError = 7;

    CBeamDialogController(QObject* parent, QWidget* parentWidget);
    ~CBeamDialogController() override;

    void Init();
    // True for "SABI" and "SBAS", whole or not; anything else is left alone.
    bool ProcessEvent(const CEvent& event);
    bool ProcessBeamInfo(const CEvent& event);
    bool ProcessBeamBuyin(const CEvent& event);
    bool ProcessError(quint8 code, QByteArray rest);

    void UpdateExchange();
    void UpdateSessionCount();
    void UpdateBuyinButton();
    bool CheckBuyin(CTranslationItem& reason);
    void SetBuyInAmount(quint32 value);
    void SetWaitingForResponse(bool waiting);
    void RequestCancel();

    // "CRBA" for the amount and password the dialog holds.
    QByteArray BuildBuyInRequest(quint32 amount) const;

    CBeamDialogViewController* GetBeamView() const;
    quint32 GetBeamID() const { return m_ulBeamID; }
    // The designer page's made-up buy-in answer stands for one to a buy-in
    // sent: it is taken like that.
    void ExpectBuyInAnswer() { m_bBuyInSent = true; }
    quint8 GetSessionCount() const { return m_ucSessionCount; }
    quint32 GetBalance() const { return m_mvBalance; }
    bool IsWaitingForResponse() const { return m_ResponseTimer.isActive(); }
    QTimer* GetResponseTimer() { return &m_ResponseTimer; }

public slots:
    void UpdateElements() override;
    void slot_PushButtonClicked(QString identifier) override;
    void slot_LineEditChanged(QString identifier, QString text) override;
    void slot_MessageBoxClosed();
    void slot_Timeout();

protected slots:
    void WindowCloseEvent() override;

private:
    void ButtonBuyInClicked();
    void ButtonCancelClicked();
    void ButtonMinClicked();
    void ButtonMaxClicked();
    void ButtonSessionsMinusClicked();
    void ButtonSessionsPlusClicked();
    bool DifferentMoney() const { return m_mtBeamMoneyType != m_mtMainMoneyType; }
    QWidget* DialogWindow() const;
    void ShowBox(const CTranslationItem& text);
    void Send(const QByteArray& payload, bool needLogin);

    QPointer<CBeamDialogViewController> m_pView;
    bool m_bInfoReceived = false;
    // A "CRBA" went out and its "SBAS" has not come: only then does an
    // answer open tables or touch the dialog.
    bool m_bBuyInSent = false;
    quint32 m_ulBeamID = 0;
    GlobalDefines::MoneyType m_mtMainMoneyType = GlobalDefines::MONEYTYPE_UNKNOWN;
    GlobalDefines::MoneyType m_mtBeamMoneyType = GlobalDefines::MONEYTYPE_UNKNOWN;
    quint32 m_ulExchangeRate = 10000;
    quint32 m_mvMainBalance = 0; // as the account holds it
    quint32 m_mvBalance = 0;     // in the beam's currency
    quint32 m_mvMinBuyIn = 0;
    quint32 m_mvMaxBuyIn = 0;
    quint32 m_mvTableMin = 0;
    quint32 m_mvTableMax = 0;
    quint8 m_ucMaxSessions = 0;
    bool m_bPasswordRequired = false;
    QString m_strAmount;
    QString m_strEquates;
    QString m_strPassword;
    quint8 m_ucSessionCount = 0;
    GlobalDefines::LimitType m_eLimitType = GlobalDefines::LT_NO_LIMIT;
    quint32 m_mvBigBlind = 0;
    QTimer m_ResponseTimer;
};
