/*
 * Plays the core's shutdown for tests and collects the warnings it may cause. Releases() pairs
 * each service name with its release function, so the published names and the order used by
 * Begin() come from one list. A test calls Begin(), does its work and calls End(); a
 * CReaskedWarnings alive meanwhile listens through Qt's message handler.
 */
#include "CoreShutdown.h"

#include "CAutoTopUpModel.h"
#include "CChatModel.h"
#include "CMenuManager.h"
#include "CNetworkAccessManager.h"
#include "COptionsDialogManager.h"
#include "CPlayerLists.h"
#include "CPlayerModel.h"
#include "CPlayerTaggingModel.h"
#include "CSoundManager.h"
#include "CSoundPlayer.h"
#include "CTranslation.h"
#include "CUserInfo.h"
#include "Singleton.h"

#include <QList>
#include <QPair>

namespace CoreShutdown {
namespace {
const QList<QPair<QString, void (*)()>>& Releases()
{
    static const QList<QPair<QString, void (*)()>> s_lstReleases = {
        {QStringLiteral("CNetworkAccessManager"), &CNetworkAccessManager::DestroyInstance},
        {QStringLiteral("CMenuManager"), &CMenuManager::DestroyInstance},
        {QStringLiteral("COptionsDialogManager"), &COptionsDialogManager::DestroyInstance},
        {QStringLiteral("CTranslation"), &CTranslation::DestroyInstance},
        {QStringLiteral("CAutoTopUpModel"), &CAutoTopUpModel::DestroyInstance},
        {QStringLiteral("CChatModel"), &CChatModel::DestroyInstance},
        {QStringLiteral("CPlayerLists"), &CPlayerLists::DestroyInstance},
        {QStringLiteral("CPlayerTaggingModel"), &CPlayerTaggingModel::DestroyInstance},
        {QStringLiteral("CUserInfo"), &CUserInfo::DestroyInstance},
        {QStringLiteral("CSoundManager"), &CSoundManager::DestroyInstance},
        {QStringLiteral("CPlayerModel"), &CPlayerModel::DestroyInstances},
        {QStringLiteral("CSoundPlayer"), &CSoundPlayer::DestroyInstances},
    };
    return s_lstReleases;
}

CReaskedWarnings* g_pActive = nullptr;
} // namespace

QStringList ReleasedBeforeThePlugins()
{
    QStringList names;
    for (const auto& release : Releases())
        names << release.first;
    return names;
}

void Begin(const QStringList& released)
{
    Singletons::BeginShutdown();
    // Walks the fixed list, not the argument, so the caller's order does not matter:
    // {"CSoundPlayer", "CTranslation"} still releases CTranslation first. Unknown names are
    // ignored.
    for (const auto& release : Releases())
        if (released.contains(release.first))
            release.second();
}

void End()
{
    Singletons::EndShutdown();
}

CReaskedWarnings::CReaskedWarnings()
{
    // Qt's handler is a plain function without user data, so Handle finds its object through this
    // pointer. Hence only one collector may be alive at a time, and the pointer is set before the
    // handler is installed.
    g_pActive = this;
    m_pPrevious = qInstallMessageHandler(&CReaskedWarnings::Handle);
}

CReaskedWarnings::~CReaskedWarnings()
{
    qInstallMessageHandler(m_pPrevious);
    g_pActive = nullptr;
}

void CReaskedWarnings::Handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!g_pActive)
        return;
    if (message.contains(QLatin1String("it stays released")) ||
        message.contains(QLatin1String("Unexpected nullptr parameter")))
        g_pActive->m_lstLines << message;
    // Collected or not, the message goes on to the earlier handler, so the normal log output stays
    // complete.
    if (g_pActive->m_pPrevious)
        g_pActive->m_pPrevious(type, context, message);
}
} // namespace CoreShutdown
