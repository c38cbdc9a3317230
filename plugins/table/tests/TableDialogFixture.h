#pragma once

// What the tests of a table window's offer dialogs (buy-in, tournament
// rebuy) share: the real plug-in, a table window with "alice" in seat 1 and
// the player "me" in seat 3 logged in, a casino clock the test steps, and
// the dialog an offer opened, found by the names of its form's widgets.

#include "CCasinoTime.h"
#include "CDynamicWidget.h"
#include "CEvent.h"
#include "CGameModel.h"
#include "CPokerTableInterface.h"
#include "CTableFixture.h"
#include "CTableMainWindowController.h"
#include "CUiViewController.h"
#include "CUserInfo.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QTest>

#include <memory>

template <class DialogT>
class CTableDialogTest : public QObject
{
public:
    using Window = CTableMainWindowController;
    using Dialog = DialogT;
    // The window's getter of the dialog under test.
    using DialogGetter = Dialog* (Window::*)() const;

protected:
    explicit CTableDialogTest(DialogGetter getter) : m_getter(getter) {}

    // initTestCase(): a clock that stands still, the test environment.
    void StartEnvironment()
    {
        CCasinoTime::SetSystemClock({[] { return qint64(1700000000); }, [] { return 0; }});
        m_pEnv.reset(new CTableTestEnvironment);
        QVERIFY(m_pEnv->IsValid());
        qRegisterMetaType<typename Window::EDialogRequest>("CTableMainWindowController::EDialogRequest");
        CEvent::RegisterMetaType();
    }

    // init(): a new plug-in and table of Hold'em no limit in the given
    // money; setUp() gives the game model what the test's table needs more
    // before the table information is in, after which offers are taken.
    template <class SetUp>
    void SeatAtTable(GlobalDefines::MoneyType money, SetUp setUp)
    {
        CCasinoTime* pClock = CCasinoTime::GetInstance();
        pClock->SetTicking(false);
        pClock->SetTimeUTCServer(1000);
        m_pPlugin.reset(new CPokerTableInterface);
        m_pTable.reset(new CTableFixture);
        CGameModel* m = m_pTable->Model();
        m->SetGameType(GlobalDefines::GT_HOLDEM);
        m->SetMoneyType(money);
        m->SetLimitType(GlobalDefines::LT_NO_LIMIT);
        setUp(m);
        m_pTable->SeatPlayer(1, QStringLiteral("alice"), 1000, GameDefines::PS_OCCUPIED);
        m_pTable->SeatPlayer(3, QStringLiteral("me"), 300, GameDefines::PS_OCCUPIED);
        QVERIFY(m_pTable->Window()->InstallGame(m));
        m->SetMyPlayer(3);
        CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("me"));
    }

    // cleanup(): logged out, table and plug-in gone, and the dialog with them.
    void LeaveTable()
    {
        CUserInfo::GetInstance()->SetLoggedIn(QString());
        m_pTable.reset();
        m_pPlugin.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(m_pDialog.isNull());
    }

    // The offer to the window; the dialog it opened, if any, with nothing
    // recorded as sent yet.
    Dialog* Open(const QByteArray& offer)
    {
        Window* pWindow = m_pTable->Window();
        pWindow->ProcessPacket(offer);
        m_pDialog = (pWindow->*m_getter)();
        m_pTable->Recorder().Clear();
        return m_pDialog;
    }

    template <typename T>
    T* Widget(const char* name) const
    {
        CDynamicWidget* pWindow = DialogWidget();
        return pWindow ? pWindow->findChild<T*>(QLatin1String(name)) : nullptr;
    }

    bool Visible(const char* name) const
    {
        QWidget* pWidget = Widget<QWidget>(name);
        return pWidget && !pWidget->isHidden();
    }

    QWidget* DialogWindow() const
    {
        CDynamicWidget* pWidget = DialogWidget();
        return pWidget ? pWidget->window() : nullptr;
    }

    void Step(int seconds)
    {
        for (int i = 0; i < seconds; ++i)
            CCasinoTime::GetInstance()->IncreaseCurrentTime();
    }

    bool DialogGone()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return m_pDialog.isNull();
    }

    std::unique_ptr<CTableTestEnvironment> m_pEnv;
    std::unique_ptr<CPokerTableInterface> m_pPlugin;
    std::unique_ptr<CTableFixture> m_pTable;
    QPointer<Dialog> m_pDialog;

private:
    CDynamicWidget* DialogWidget() const
    {
        CUiViewController* pView = m_pDialog ? m_pDialog->GetView() : nullptr;
        return pView ? pView->GetDynamicWidget() : nullptr;
    }

    DialogGetter m_getter;
};
