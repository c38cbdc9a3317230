#pragma once

#include "CEvent.h"
#include "CUiController.h"

#include <QByteArray>
#include <QPointer>
#include <QString>

class CAddBuddyController;
class CBuddyListViewController;

// The buddy-list window's logic and the list level of the "BLST" protocol:
// the list, hiding from other players' lists and adding buddies. The static
// requests and the window-less reply handlers serve the plug-in object while
// no window exists.
class CBuddyListController : public CUiController
{
    Q_OBJECT

public:
    static constexpr quint8 ListRequestModuleID = 3;

    explicit CBuddyListController(QObject* parent);
    ~CBuddyListController() override;

    void Init();
    void RequestBuddyList();
    void UpdateMyInformation();
    void UpdateHideStatus();
    void UpdateBuddiesCount();
    void RequestHideFromBuddyList(bool const& hide);
    // Each answers true when the payload carried its tag.
    bool ProcessEvents(CEvent e);
    bool ProcessBuddyList(QByteArray data);
    bool ProcessHideFromBuddyList(QByteArray data);
    bool ProcessAddBuddy(QByteArray data);

    // Sends nothing for an empty nickname.
    static void RequestAddBuddy(QString const& nickname);
    static void RequestRemoveBuddy(QString const& nickname);
    // "BADD" and "BREM" while no window exists; true when the payload was one.
    static bool AddBuddy(QByteArray data);
    static bool RemoveBuddy(QByteArray data);

    CBuddyListViewController* GetBuddyListView() const;
    CAddBuddyController* GetAddBuddyDialog() const;

signals:
    void signal_RefreshBuddyList();
    void signal_ForwardEvent(QString nickname, CEvent e);
    void signal_SetUserAvatar(QString avatar);

public slots:
    void slot_PushButtonClicked(QString identifier) override;
    void slot_CheckBoxChangedState(QString identifier, int state) override;
    void slot_RequestAddBuddy(QString nickname);
    void slot_UpdateUserAvatar();
    void slot_CustomAvatarClicked();

protected slots:
    void UpdateElements() override;

private:
    static void SendRequest(const QByteArray& payload, quint8 moduleID);
    QWidget* WindowWidget() const;

    QPointer<CBuddyListViewController> m_pView;
    QPointer<CAddBuddyController> m_pAddBuddyController;
};
