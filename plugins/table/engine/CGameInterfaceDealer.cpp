// The dealer's lines in the chat and the hand history, and the table message
// of the game state.

#include "CGameInterface.h"
#include "CGameModel.h"
#include "DealerTexts.h"

using namespace GameDefines;

// The item and the history text come by value, because the name is filled into both before one
// goes to the model and the other to the chat.
void CGameInterface::AddDealerLine(ChatType type, quint8 seat, CTranslationItem item, QString history)
{
    if (m_pGameModel) {
        DealerTexts::FillName(*m_pGameModel, seat, &item, &history);
        m_pGameModel->AddHandHistoryText(history);
    }
    if (Dialog())
        Dialog()->emit_AddChatMessage(type, QString(), item);
}

void CGameInterface::CreateDealerChatMessage(ChatMessageType type, quint8 seat, quint32* values)
{
    // The hook runs even without a model; only the standard text needs one. BuildChatMessage
    // returning false means this type has no line here.
    if (CreateCustomDealerChatMessage(type, seat, values) || !m_pGameModel)
        return;
    CTranslationItem item;
    QString history;
    if (DealerTexts::BuildChatMessage(*m_pGameModel, type, values, &item, &history))
        AddDealerLine(CT_DEALER_SUMMARY, seat, item, history);
}

void CGameInterface::CreateDealerMessageForMove(MoveType move, quint8 seat, quint32* data)
{
    if (CreateCustomDealerMessageForMove(move, seat, data) || !m_pGameModel)
        return;
    CTranslationItem item;
    QString history;
    // Move lines go out as CT_DEALER_DETAIL, the other dealer lines as CT_DEALER_SUMMARY, so the
    // chat can tell them apart.
    if (DealerTexts::BuildMoveMessage(*m_pGameModel, move, data, &item, &history))
        AddDealerLine(CT_DEALER_DETAIL, seat, item, history);
}

void CGameInterface::CreateTableMessageForGameState(GameState state)
{
    // Cleared first, so the hook starts from an empty message and a state without a key leaves no
    // old text standing.
    if (m_pGameModel)
        m_pGameModel->SetTableMessage(QString());
    if (!CreateCustomTableMessageForGameState(state) && m_pGameModel) {
        const QString key = DealerTexts::TableMessageKey(state);
        if (!key.isEmpty())
            m_pGameModel->SetTableMessage(key, QStringLiteral("PKRT"));
    }
    // Also when nothing changed: the scene shows whatever the model holds.
    if (Dialog())
        Dialog()->emit_TableMessageChanged();
}
