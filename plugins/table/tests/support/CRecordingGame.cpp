/*
 * Turns the engine's hook calls into lines a test can read back. A hook formats its name and
 * arguments and passes them to Note(), which files the line with the table recorder the fixture
 * shares with the window. Only GameStateChanged() goes on to the base class; the other recording
 * hooks replace its work.
 */
#include "CRecordingGame.h"

#include "CTableRecorder.h"
#include "EnginePackets.h"

CRecordingGame::CRecordingGame(QObject* parent, CTableDialogController* controller, CGameModel* model,
                               CTableRecorder* recorder, quint8 maxPlayerCards)
    : CGameFactory(parent, controller, model), m_pRecorder(recorder)
{
    SetGameCards(maxPlayerCards);
}

void CRecordingGame::Note(const QString& line)
{
    // The text before the first bracket is the record's name: "PlayerCardsChanged(2)" is filed as
    // "PlayerCardsChanged" with the line "hook PlayerCardsChanged(2)".
    const QString name = line.section(QLatin1Char('('), 0, 0);
    m_pRecorder->Record(CTableRecorder::Hook, name, {}, QStringLiteral("hook ") + line);
}

void CRecordingGame::GameStateChanged()
{
    Note(QStringLiteral("GameStateChanged()"));
    CGameFactory::GameStateChanged();
}

void CRecordingGame::PlayerCardsChanged(quint8 seat)
{
    Note(QStringLiteral("PlayerCardsChanged(%1)").arg(seat));
}

void CRecordingGame::PlayerExchangedCards(quint8 seat, quint8 count)
{
    Note(QStringLiteral("PlayerExchangedCards(%1, %2)").arg(seat).arg(count));
}

GameDefines::CardDisplayType CRecordingGame::GetDefaultCardDisplayType()
{
    return GameDefines::CDT_FIVE_CARDS;
}

void CRecordingGame::TableInfoReceivedCustom()
{
    Note(QStringLiteral("TableInfoReceivedCustom()"));
}

bool CRecordingGame::CreateCustomDealerChatMessage(GameDefines::ChatMessageType type, quint8 seat, quint32* values)
{
    QStringList list;
    // A null array gives an empty list, so the line then ends in ", )" instead of in figures.
    for (int i = 0; values && i < DealerValueCount; ++i)
        list << QString::number(values[i]);
    Note(QStringLiteral("DealerChat(%1, %2, %3)").arg(int(type)).arg(seat).arg(list.join(QLatin1Char(' '))));
    return m_bDealerChatResult;
}

bool CRecordingGame::ProcessCustomDealCards(const QByteArray& packet)
{
    CWireReader reader(packet);
    // The deal type is the 16-bit field that follows the packet's first 20 bytes.
    reader.Skip(20);
    Note(QStringLiteral("CustomDealCards(%1)").arg(reader.ReadU16()));
    return m_bCustomDealResult;
}

bool CRecordingGame::CreateCustomTableMessageForGameState(GameDefines::GameState state)
{
    Note(QStringLiteral("TableMessage(%1)").arg(int(state)));
    return false;
}

bool CRecordingGame::PlayCustomWinningDealerSpeech(quint8 seat, quint8* cards, bool high)
{
    Q_UNUSED(cards)
    Note(QStringLiteral("WinningSpeech(%1, %2)").arg(seat).arg(high ? "high" : "low"));
    return false;
}

void CRecordingGame::UpdateWinningCards()
{
    Note(QStringLiteral("UpdateWinningCards()"));
}
