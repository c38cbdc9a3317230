#pragma once

#include "CPokerLobbyInterface.h"
#include "CUserInfo.h"
#include "LobbyTestSetup.h"
#include "SignalHelpers.h"

#include <QApplication>

#include <memory>

// The lobby plug-in object on an English installation, made and started as
// the core's loader does, and taken down between tests with the windows it
// left, logged out.
class CLobbyFixture
{
public:
    // In initTestCase: false when the installation could not be made.
    bool Open()
    {
        QApplication::setQuitOnLastWindowClosed(false);
        m_pInstall = LobbyTestSetup::OpenEnglishInstallation();
        return m_pInstall != nullptr;
    }

    // A fresh plug-in object; the login state stays as the test set it.
    CPokerLobbyInterface& Start()
    {
        m_pLobby.reset(new CPokerLobbyInterface);
        m_pLobby->Init();
        return *m_pLobby;
    }

    CPokerLobbyInterface* Lobby() const { return m_pLobby.get(); }

    // In cleanup.
    void Stop()
    {
        if (m_pLobby) {
            m_pLobby->Shutdown();
            m_pLobby.reset();
        }
        if (CUserInfo::GetInstance()->IsLoggedIn())
            CUserInfo::GetInstance()->SetLoggedIn(QString());
        for (QWidget* pWidget : QApplication::topLevelWidgets()) {
            if (qobject_cast<CDynamicWidget*>(pWidget))
                pWidget->deleteLater();
        }
        SpinEventLoop();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // In cleanupTestCase.
    void Close()
    {
        Stop();
        TestStores::CloseAll();
        m_pInstall.reset();
    }

private:
    std::unique_ptr<CTestInstallation> m_pInstall;
    std::unique_ptr<CPokerLobbyInterface> m_pLobby;
};
