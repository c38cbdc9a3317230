#include "CGameListModelFactory.h"

#include "CGameListTables.h"
#include "CListModel.h"
#include "ListSelectionStruct.h"

CGameListModelFactory* CGameListModelFactory::GetInstance(unsigned char kind)
{
    switch (kind) {
    case LobbyGameList::LISTTYPE_RINGGAMES:
    case LobbyGameList::LISTTYPE_BEAMS: return new CGameListTables(LobbyGameList::ListType(kind));
    default:
        // The sit-and-go and tournament lists come with their rows.
        return nullptr;
    }
}

CGameListModelFactory::CGameListModelFactory()
{
    m_UpdateTimer.setInterval(UpdateIntervalMs);
    connect(&m_UpdateTimer, &QTimer::timeout, this, &CGameListModelFactory::slot_UpdateTimer);
    m_UpdateTimer.start();
}

CGameListModelFactory::~CGameListModelFactory()
{
    if (m_pModel)
        m_pModel->deleteLater();
}

void CGameListModelFactory::SetListType(bool) {}

CTranslationItem CGameListModelFactory::GetInfoString(unsigned int)
{
    return CTranslationItem();
}

void CGameListModelFactory::UpdateTimer() {}

void CGameListModelFactory::slot_UpdateTimer()
{
    UpdateTimer();
}
