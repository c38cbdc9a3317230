#pragma once

#include "CLobbyMainController.h"

#include <QMetaObject>

// The widget lobby window (lobby types 1 and 2): header, cashier and VIP
// figures in step with the session, the stored game-type, filter and sort
// choices, and every push button of the window.
class CLobbyController : public CLobbyMainController
{
    Q_OBJECT

public:
    explicit CLobbyController(QObject* parent = nullptr);
    ~CLobbyController() override;

    void CreateView() override;
    void Init() override;
    void UpdateElements() override;
    void ConnectionEstablished(quint16 count) override;
    QWidget* GetInfoWidget() override;

    int GetGameIndex() const { return m_iGameIndex; }
    int GetFilterIndex() const { return m_iFilterIndex; }

    // The stored game-type and filter buttons, put right where the
    // configured buttons no longer have them.
    static void StoredSelection(int& gameIndex, int& filterIndex);

signals:
    void signal_SetCurrentGameButtonCombination(int gameIndex, int filterIndex);
    void signal_SetCurrentSortingCombination(int column, bool order);

public slots:
    void slot_PushButtonClicked(QString identifier) override;
    void slot_GameSelectionChanged(int gameIndex, int filterIndex);
    void slot_SortingChanged(int column, bool order);
    void slot_CashierInfoChanged();
    void slot_LoginStateChange();
    void slot_LoginStateChanged() override;
    void slot_VipLevelChanged();
    void slot_TimeZoneChanged();
    void slot_FilterChanged();

protected:
    void ChangeTranslation() override;

private:
    int m_iGameIndex = -1;
    int m_iFilterIndex = -1;
    bool m_bLoggedIn = false;
    // One connection to the bound player model's VIP level, not one per
    // login.
    QMetaObject::Connection m_VipConnection;
};
