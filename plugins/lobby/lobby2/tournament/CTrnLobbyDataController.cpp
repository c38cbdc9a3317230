/*
 * Owns the tournament models by id and lets them live as long as registered users need them.
 * GetModel finds or makes an entry and lists the user; UnRegisterModel takes the user off and
 * deletes the entry with the last one. Beside the models it keeps a set of awaited links:
 * ExpectLink adds a pair of tournament and link kind, and slot_ProcessWebSession stores a link in
 * the model only after taking its pair out of that set.
 */
#include "CTrnLobbyDataController.h"

#include "CTrnLobbyPacketController.h"
#include "CWebSessionHandler.h"
#include "LobbyLog.h"

#include <QUrl>

CTrnLobbyDataController::CTrnLobbyDataController(QObject* parent) : QObject(parent)
{
    connect(CWebSessionHandler::GetInstance(), &CWebSessionHandler::signal_ProcessWebSession, this,
            &CTrnLobbyDataController::slot_ProcessWebSession);
}

CTrnLobbyDataController::~CTrnLobbyDataController()
{
    // Taken out of the registry first: a model going may still look ids up.
    const QHash<quint32, SModelData*> models = m_hashModels;
    m_hashModels.clear();
    qDeleteAll(models);
}

bool CTrnLobbyDataController::IsModel(quint32 id) const
{
    return m_hashModels.contains(id);
}

CTrnLobbyModel* CTrnLobbyDataController::GetModel(quint32 id, QObject* user)
{
    SModelData* pEntry = m_hashModels.value(id);
    if (!pEntry) {
        pEntry = new SModelData;
        // Registered before the id is set: the new model asks for its data
        // while it takes the id, and the answer must find it.
        m_hashModels.insert(id, pEntry);
        pEntry->trnModel.SetID(id);
        // Id 0 is no change of id: the texts of a model without one.
        if (id == 0) {
            pEntry->trnModel.Reset();
            pEntry->trnModel.UpdateAll();
        }
    }
    // A null user gets the model without being listed, so such a call alone does not keep it alive
    // once the listed users leave.
    if (user && !pEntry->listUsers.contains(user))
        pEntry->listUsers.append(user);
    return &pEntry->trnModel;
}

void CTrnLobbyDataController::UnRegisterModel(quint32 id, QObject* user)
{
    // The model of id 0 is not released here; it stays until the registry is destroyed.
    if (id == 0 || !user)
        return;
    SModelData* pEntry = m_hashModels.value(id);
    // removeOne fails for a user who was not listed, so a stranger or a second call cannot delete
    // the model.
    if (!pEntry || !pEntry->listUsers.removeOne(user))
        return;
    if (!pEntry->listUsers.isEmpty())
        return;
    // Out of the hash before the delete, so a lookup during the model's destructor finds nothing.
    m_hashModels.remove(id);
    Forget(id);
    delete pEntry;
}

QList<QObject*> CTrnLobbyDataController::GetUsers(quint32 id) const
{
    const SModelData* pEntry = m_hashModels.value(id);
    return pEntry ? pEntry->listUsers : QList<QObject*>();
}

void CTrnLobbyDataController::ExpectLink(quint32 id, quint32 linkID)
{
    if (id != 0)
        m_setWaiting.insert(WaitingKey(id, linkID));
}

bool CTrnLobbyDataController::IsLinkExpected(quint32 id, quint32 linkID) const
{
    return m_setWaiting.contains(WaitingKey(id, linkID));
}

void CTrnLobbyDataController::Forget(quint32 id)
{
    // An answer that comes after the model went must not reach a later model of the same id. The
    // key holds the id in the upper 32 bits: tournament 5 and link 14 give 21474836494.
    m_setWaiting.remove(WaitingKey(id, CTrnLobbyPacketController::PrizesLinkID));
    m_setWaiting.remove(WaitingKey(id, CTrnLobbyPacketController::LevelsLinkID));
}

void CTrnLobbyDataController::slot_ProcessWebSession(QString url, quint32 targetID)
{
    // Other requesters' answers pass by here too.
    if (targetID != CTrnLobbyPacketController::PrizesLinkID && targetID != CTrnLobbyPacketController::LevelsLinkID)
        return;
    const QStringList parts = url.split(QLatin1Char('|'), Qt::KeepEmptyParts, Qt::CaseSensitive);
    bool number = false;
    // The answer reads like 77|link. Without exactly one bar, or with an id that is no number or
    // exceeds 32 bits, number ends up false and the answer is dropped.
    const quint32 id = parts.size() == 2 ? parts.at(0).toUInt(&number, 10) : 0;
    if (!number) {
        qCWarning(lcLobby) << "dropping a tournament link of requester" << targetID
                           << ": not a tournament id and one link";
        return;
    }
    SModelData* pEntry = m_hashModels.value(id);
    // One answer a request, whatever it holds.
    if (!pEntry || !m_setWaiting.remove(WaitingKey(id, targetID))) {
        qCWarning(lcLobby) << "dropping a tournament link of requester" << targetID << "for tournament" << id
                           << ": no request of the tournament panel waits for it";
        return;
    }
    // Only pages go into the panel's web views.
    const QUrl link(parts.at(1), QUrl::TolerantMode);
    const QString scheme = link.scheme().toLower();
    if (!link.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        link.host().isEmpty()) {
        qCWarning(lcLobby) << "dropping a tournament link of requester" << targetID << "for tournament" << id
                           << ": only http and https pages are shown";
        return;
    }
    if (targetID == CTrnLobbyPacketController::PrizesLinkID)
        pEntry->trnModel.SetUrlPrizes(parts.at(1));
    else
        pEntry->trnModel.SetUrlLevels(parts.at(1));
}
