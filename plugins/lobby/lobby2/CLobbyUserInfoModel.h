#pragma once

#include "CLobbyUserInfoDataModel.h"
#include "GlobalDefines.h"

// The user part of the second-generation lobby's top bar: login and sign-up
// for a visitor; nickname, buddy list, balances, points and cashier for a
// player, whose cashier information it has the core refresh while logged in.
class CLobbyUserInfoModel : public CLobbyUserInfoDataModel
{
    Q_OBJECT

public:
    explicit CLobbyUserInfoModel(QObject* parent = nullptr);
    ~CLobbyUserInfoModel() override;

protected slots:
    void slot_BuddyListClicked() override;
    void slot_CashierClicked() override;
    void slot_LoginClicked() override;
    void slot_SignUpClicked() override;

private slots:
    void slot_LoginStateChanged(bool loggedIn);
    void slot_PlayMoneyChanged(GlobalDefines::MoneyValue value);
    void slot_RealMoneyChanged(GlobalDefines::MoneyValue value);
    void slot_PointsRMChanged(GlobalDefines::MoneyValue value);
    void slot_PointsPMChanged(GlobalDefines::MoneyValue value);
    void slot_ReloadCashier();
};
