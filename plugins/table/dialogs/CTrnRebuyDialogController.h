#pragma once

#include "BuyInRecords.h"
#include "CCountDown.h"
#include "CUiController.h"
#include "GlobalDefines.h"

#include <QByteArray>
#include <QPointer>
#include <QString>

class CGameModel;
class CTableMainWindowController;
class CTrnRebuyDialogViewController;

// The dialog of a tournament's rebuy or add-on offer ("TRAV"): the single
// option or, where the rules allow, the double one, with their price and
// chips, and the seconds left to answer on the casino clock. Each offer gets
// exactly one "TRRQ": the option taken, a refusal ("REFU") or, with no
// second left, a time-out ("TOUT"). After it the dialog is answered, deletes
// itself later and ignores whatever else comes.
class CTrnRebuyDialogController : public CUiController
{
    Q_OBJECT

public:
    enum EDlgType { DT_Rebuy = 0, DT_Addon = 1 };
    enum ESelectionType { ST_Single = 0, ST_Double = 1 };

    CTrnRebuyDialogController(CGameModel* model, CTableMainWindowController* tableWindow, QWidget* parentWidget,
                              Qt::WindowModality modality);
    ~CTrnRebuyDialogController() override;

    void Init();
    // Fills the dialog from a whole "TRAV" and shows it; again on an open
    // dialog refills it, selects single and restarts the countdown. False,
    // changing nothing, for a record shorter than its layout or an answered
    // dialog.
    bool OpenTournamentRebuyAddonDialog(const QByteArray& packet);

    void SetDialogType(EDlgType type);
    void SetSelectionType(ESelectionType type);
    void SetDoubleOption(bool offered);
    void UpdateAccountInfo();
    void UpdateSelectionType();
    // One log line on the option the player holds, for the end-to-end check.
    void LogSelection(const char* how) const;
    void UpdateDoubleOption();

    void ButtonRebuyAddonClicked();
    void ButtonCancelClicked();

    EDlgType GetDialogType() const { return m_eDlgType; }
    ESelectionType GetSelectionType() const { return m_eSelection; }
    bool HasDoubleOption() const { return m_bDoubleOption; }
    bool IsAnswered() const { return m_bAnswered; }
    const CCountDown& GetCountDown() const { return m_CountDown; }
    CTrnRebuyDialogViewController* GetTrnRebuyView() const;

protected slots:
    void UpdateElements() override;
    void WindowCloseEvent() override;

public slots:
    void slot_PushButtonClicked(QString identifier) override;
    void slot_CheckBoxChangedState(QString identifier, int state) override;
    void slot_CountDownChanged();
    void slot_CountDownFinished();

private:
    void OpenTournamentRebuyDialog(const BuyInRecords::STournamentRebuyOffer& offer);
    void OpenTournamentAddonDialog(const BuyInRecords::STournamentRebuyOffer& offer);
    // The price in the tournament's money, and what it costs the account in
    // brackets when the two differ.
    QString PriceText(quint32 price) const;
    CGameModel* Model() const;
    // The offer's one answer, then the dialog goes.
    void Answer(const char* tag);
    // "REFU" while seconds are left, else "TOUT".
    void Refuse();

    QPointer<CTrnRebuyDialogViewController> m_pView;
    // The table window, by its object: it lives a floor above the dialog.
    QPointer<QObject> m_pTableWindow;
    EDlgType m_eDlgType = DT_Rebuy;
    ESelectionType m_eSelection = ST_Single;
    GlobalDefines::MoneyType m_eAccountMoney = GlobalDefines::MONEYTYPE_UNKNOWN;
    GlobalDefines::MoneyType m_eTournamentMoney = GlobalDefines::MONEYTYPE_UNKNOWN;
    quint32 m_ulRate = 10000;
    quint32 m_ulCost = 0;
    bool m_bDoubleOption = false;
    bool m_bAnswered = false;
    CCountDown m_CountDown;
};
