/*
 * Maps a game type to a new engine object and gives the game constructors one place to set their
 * card count and display.
 */
#include "CGameFactory.h"

#include "CGame2To7.h"
#include "CGame5Card.h"
#include "CGame7CardChoice.h"
#include "CGame7CardStud.h"
#include "CGameBadugi.h"
#include "CGameHoldem.h"
#include "CGameModel.h"
#include "CGameOmaha.h"

CGameFactory::CGameFactory(QObject* parent, CTableDialogController* controller, CGameModel* model)
    : CGameInterface(parent, controller, model)
{}

void CGameFactory::SetGameCards(quint8 maxPlayerCards)
{
    if (!m_pGameModel)
        return;
    m_pGameModel->SetMaxPlayerCards(maxPlayerCards);
    // This is a virtual call. Inside a constructor it reaches the version of the class being
    // built, which is why each game calls SetGameCards again after its base has done so.
    m_pGameModel->SetCardDisplayType(GetDefaultCardDisplayType());
}

CGameInterface* CGameFactory::CreateGameInstance(GlobalDefines::GameType type, QObject* parent,
                                                 CTableDialogController* dialog, CGameModel* model)
{
    switch (type) {
    case GlobalDefines::GT_HOLDEM: return new CGameHoldem(parent, dialog, model);
    // The high and high-low forms share one class, so the type itself is not handed on here.
    case GlobalDefines::GT_OMAHA:
    case GlobalDefines::GT_OMAHA_HILO: return new CGameOmaha(parent, dialog, model);
    case GlobalDefines::GT_SEVEN_CARD:
    case GlobalDefines::GT_SEVEN_CARD_HILO: return new CGame7CardStud(parent, dialog, model);
    case GlobalDefines::GT_BADUGI: return new CGameBadugi(parent, dialog, model);
    case GlobalDefines::GT_SEVEN_CARD_CHOICE: return new CGame7CardChoice(parent, dialog, model);
    case GlobalDefines::GT_2TO7: return new CGame2To7(parent, dialog, model);
    case GlobalDefines::GT_5CARD: return new CGame5Card(parent, dialog, model);
    // Ends in the same null as a number outside the listed types.
    case GlobalDefines::GT_NOBADBEAT: break;
    }
    return nullptr;
}
