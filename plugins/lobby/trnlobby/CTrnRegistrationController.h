#pragma once

#include "CEvent.h"
#include "CUiController.h"
#include "TrnRegistrationPackets.h"

#include <QByteArray>
#include <QPointer>
#include <QString>

class CTranslationItem;
class CTrnRegistrationView;
class QWidget;

// The registration dialog of one tournament: "IRTO" offers the ways to pay,
// the player picks one and "CRFT" completes the registration. The dialog
// reads every registration answer of its tournament ("IRTO" ... "URTF"),
// shows its message and tells its lobby of a change by two signals, visible
// or not. The lobbies ask for the offer and for the unregistration.
class CTrnRegistrationController : public CUiController
{
    Q_OBJECT

public:
    CTrnRegistrationController(unsigned int tournamentID, QObject* parent, QWidget* parentWidget);
    ~CTrnRegistrationController() override;

    void Init();
    // The registration answers by their tag, whatever the event's group and
    // target; false for any other tag and an answer that does not fit.
    bool ProcessEvents(const CEvent& event);

    bool ProcessTournamentPreRegistration(const QByteArray& data);
    bool ProcessTournamentPreRegistrationError(const QByteArray& data);
    bool ProcessTournamentCompleteRegistration(const QByteArray& data);
    bool ProcessTournamentCompleteRegistrationError(const QByteArray& data);
    bool ProcessTournamentUnRegistration(const QByteArray& data);
    bool ProcessTournamentUnRegistrationError(const QByteArray& data);

    void UpdateRegInfo();
    void RequestCompleteRegistration(unsigned char paymentKind);

    CTrnRegistrationView* GetView() const;
    quint32 GetID() const { return m_ulID; }
    bool IsRegInfoReceived() const { return m_bRegInfoReceived; }
    const TrnRegistrationPackets::SOffer& GetOffer() const { return m_Offer; }
    quint32 GetBuyInTotal() const { return m_mvBuyInTotal; }
    quint32 GetAccountTotal() const { return m_mvAccountTotal; }
    // The text a "CRTF" refused for points shows, from the last offer.
    CTranslationItem PointsRuleText() const;

signals:
    void signal_PlayerRegistered();
    void signal_PlayerUnRegistered();

public slots:
    void UpdateElements() override;
    void slot_PushButtonClicked(QString identifier) override;
    void slot_LineEditChanged(QString identifier, QString text) override;

private:
    // The dialog's window while it shows, otherwise the parent widget.
    QWidget* BoxParent() const;
    void ShowRefusal(TrnRegistrationPackets::ERefusalKind kind, const TrnRegistrationPackets::SRefusal& refusal);

    QPointer<CTrnRegistrationView> m_pView;
    quint32 m_ulID = 0;
    QPointer<QWidget> m_pParentWidget;
    bool m_bRegInfoReceived = false;
    QString m_strPassword;

    // The last offer; zero and empty until the first arrives, so that a
    // refusal that comes first reads defined values.
    TrnRegistrationPackets::SOffer m_Offer;
    quint32 m_mvBuyInTotal = 0;
    quint32 m_mvAccountTotal = 0;
    bool m_bShowCash = false;
    bool m_bShowPoints = false;
    bool m_bShowRewardPoints = false;
    bool m_bShowVoucher = false;
    bool m_bShowFree = false;
    bool m_bCashEnabled = false;
    bool m_bPointsEnabled = false;
    bool m_bRewardPointsEnabled = false;
    bool m_bVoucherEnabled = false;
};
