#include "CPokerLobbyInterface.h"

#include "CConfig.h"
#include "CLobbyController.h"
#include "CLobbyDlgController.h"
#include "CMenu.h"
#include "CMenuManager.h"
#include "CSettings.h"
#include "CWireWriter.h"
#include "MenuDefines.h"

#include <QPointer>
#include <QWidget>

#include <limits>

namespace {
CPokerLobbyInterface* s_pInstance = nullptr;

QWidget* EventWidget(const CEvent& e)
{
    return qobject_cast<QWidget*>(e.object.data());
}

const char* LobbyTypeWord(CPokerLobbyInterface::ELobbyType type)
{
    switch (type) {
    case CPokerLobbyInterface::LT_Classic:
        return "classic";
    case CPokerLobbyInterface::LT_Quick:
        return "quick";
    case CPokerLobbyInterface::LT_QML2:
        return "qml2";
    case CPokerLobbyInterface::LT_QML:
        break;
    }
    return "qml";
}
} // namespace

SLobbyControllers::SLobbyControllers() : m_pDlgController(new CLobbyDlgController(nullptr)) {}

SLobbyControllers::~SLobbyControllers()
{
    delete m_pDlgController;
}

CPokerLobbyInterface::CPokerLobbyInterface()
{
    s_pInstance = this;
    m_pControllers = new SLobbyControllers;
    ChooseLobbyType();
}

CPokerLobbyInterface::~CPokerLobbyInterface()
{
    if (s_pInstance == this)
        s_pInstance = nullptr;
}

CPokerLobbyInterface* CPokerLobbyInterface::GetInstance()
{
    return s_pInstance;
}

void CPokerLobbyInterface::ConvertLobbyType(QList<ELobbyType>& list, const QString& text)
{
    list.clear();
    if (text.isEmpty()) {
        list << LT_QML << LT_Classic << LT_Quick << LT_QML2;
        return;
    }
    struct SWord
    {
        const char* word;
        ELobbyType type;
    };
    // qml2 before qml, so the longer word wins.
    static const SWord Words[] = {{"qml2", LT_QML2}, {"qml", LT_QML}, {"quick", LT_Quick}, {"classic", LT_Classic}};
    int position = 0;
    while (position < text.size()) {
        int step = 1;
        for (const SWord& entry : Words) {
            const QLatin1String word(entry.word);
            if (text.midRef(position).startsWith(word, Qt::CaseInsensitive)) {
                list << entry.type;
                step = word.size() + 1; // the word and one separator
                break;
            }
        }
        position += step;
    }
    if (list.isEmpty())
        list << LT_QML;
}

void CPokerLobbyInterface::ChooseLobbyType()
{
    ConvertLobbyType(m_listAllowedTypes, CConfig::GetInstance()->GetPokerLobbyType());
    const QString chosen = CSettings::GetInstance()->GetPokerLobbyType().toLower();
    if (chosen.isEmpty()) {
        m_eLobbyType = m_listAllowedTypes.first();
    } else {
        QList<ELobbyType> named;
        ConvertLobbyType(named, chosen);
        m_eLobbyType = named.first();
    }
    if (!m_listAllowedTypes.contains(m_eLobbyType))
        m_eLobbyType = m_listAllowedTypes.first();
}

void CPokerLobbyInterface::SetLobbyType(ELobbyType type)
{
    if (!m_listAllowedTypes.contains(type))
        return;
    CSettings::GetInstance()->SetPokerLobbyType(QLatin1String(LobbyTypeWord(type)), this, true);
}

SLobbyControllers* CPokerLobbyInterface::Controllers()
{
    // Only after Shutdown(): a late caller gets a fresh block.
    if (!m_pControllers)
        m_pControllers = new SLobbyControllers;
    return m_pControllers;
}

CLobbyDlgController* CPokerLobbyInterface::GetDlgController()
{
    return Controllers()->m_pDlgController;
}

void CPokerLobbyInterface::CreateLobby()
{
    if (GetLobbyIF())
        return;
    // The QML lobbies are not there yet: every lobby type gets the widget
    // lobby window.
    auto* pController = new CLobbyController(this);
    pController->CreateView();
    pController->Init();
    pController->UpdateElements();
    m_pLobby = pController;
    m_pLobbyObject = pController;

    QWidget* pWidget = pController->GetWidget();
    CMenuManager* pMenus = CMenuManager::GetInstance();
    for (const QString& name : {MenuDefines::str_MENU_MYACCOUNT, MenuDefines::str_MENU_OPTIONS}) {
        if (CMenu* pMenu = pMenus->GetMenu(name))
            pMenu->AddParameter(MenuDefines::str_PARAM_WIDGETPOINTER, QVariant::fromValue(QPointer<QWidget>(pWidget)));
    }
}

CLobbyIF* CPokerLobbyInterface::GetLobbyIF() const
{
    return m_pLobbyObject ? m_pLobby : nullptr;
}

void CPokerLobbyInterface::OpenLobby()
{
    if (CLobbyIF* pLobby = GetLobbyIF())
        pLobby->Show(nullptr);
}

void CPokerLobbyInterface::CloseLobby()
{
    CLobbyIF* pLobby = GetLobbyIF();
    m_pLobby = nullptr;
    m_pLobbyObject = nullptr;
    delete pLobby;
}

void CPokerLobbyInterface::OpenTable(quint32 tableID, QWidget* parent)
{
    SendOpenTable(tableID, 1, 255, parent);
}

void CPokerLobbyInterface::SeatMe(quint32 tableID, quint8 seat, QWidget* parent)
{
    SendOpenTable(tableID, 4, seat, parent);
}

void CPokerLobbyInterface::SendOpenTable(quint32 tableID, quint8 mode, quint8 seat, QWidget* parent)
{
    const QByteArray data = CWireWriter().WriteU32(tableID).WriteU8(mode).WriteU8(seat).Data();
    SendInternEvent(CEvent("PKRT", "OPEN", 0, 0, data, parent), mode == 4);
}

void CPokerLobbyInterface::OpenBuddyList(QWidget* parent)
{
    SendInternEvent(CEvent("BLST", "OPEN", 0, 0, QByteArray(), parent), true);
}

void CPokerLobbyInterface::slot_RequestLinkSession(QString url, quint32 identifier)
{
    if (url.isEmpty())
        return;
    // One byte a character; a link too long for its count is not sent cut.
    if (url.size() > std::numeric_limits<quint16>::max())
        return;
    const QByteArray payload =
        CWireWriter().WriteTag("RWI2").WriteU16(quint16(url.size())).WriteBytes(url.toLatin1()).Data();
    SendToServer("LGIN", GetModuleID(), identifier, payload.constData(), payload.size(), false);
}

void CPokerLobbyInterface::Init() {}

void CPokerLobbyInterface::RegisterForEvents()
{
    RegisterForEvent(QStringLiteral("LOBB"), QString());
    RegisterForEvent(QStringLiteral("TRNL"), QString());
    RegisterForEvent(QStringLiteral("GLOB"), QStringLiteral("TTXT"));
    RegisterForEvent(QStringLiteral("GLOB"), QStringLiteral("PWLS"));
    RegisterForEvent(QStringLiteral("BEAM"), QString());
}

void CPokerLobbyInterface::ReceiveEvent(CEvent e)
{
    // "LOBB"/"OPEN" is a request of another plug-in; the server never asks
    // for the lobby window.
    if (e.Tag1Text() == QLatin1String("LOBB") && e.Tag2Text() == QLatin1String("OPEN")) {
        if (e.IsFromServer())
            return;
        CreateLobby();
        GetLobbyIF()->Show(EventWidget(e));
        return;
    }
    if (e.Tag1Text() == QLatin1String("GLOB") && e.Tag2Text() == QLatin1String("SAVR"))
        return;
    if (CLobbyIF* pLobby = GetLobbyIF())
        pLobby->ProcessEvents(e);
}

void CPokerLobbyInterface::ConnectionEstablished(quint16 connectionCount)
{
    CreateLobby();
    GetLobbyIF()->ConnectionEstablished(connectionCount);
    emit signal_ConnectEstablished();
}

void CPokerLobbyInterface::LoginFailed(QString reason)
{
    if (CLobbyIF* pLobby = GetLobbyIF())
        pLobby->LoginFailed(reason);
}

void CPokerLobbyInterface::Shutdown()
{
    CloseLobby();
    delete m_pControllers;
    m_pControllers = nullptr;
}
