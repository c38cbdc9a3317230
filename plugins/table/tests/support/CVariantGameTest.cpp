/*
 * Sets up and tears down what a game class test runs on. The environment is created once and
 * outlives the tables, while init() builds a new table for each test function, so no cards or
 * records carry over. The helpers write cards straight into the model or build packets and chat
 * texts through DealTestPackets.
 */
#include "CVariantGameTest.h"

#include "CGameModel.h"
#include "CSettings.h"
#include "DealTestPackets.h"

#include <QTest>

CVariantGameTest::CVariantGameTest(GlobalDefines::GameType type, const QList<QPair<int, QString>>& players)
    : m_Type(type), m_lstPlayers(players)
{}

CVariantGameTest::~CVariantGameTest() = default;

void CVariantGameTest::initTestCase()
{
    m_pEnvironment.reset(new CTableTestEnvironment);
    QVERIFY(m_pEnvironment->IsValid());
}

void CVariantGameTest::cleanupTestCase()
{
    m_pEnvironment.reset();
}

void CVariantGameTest::init()
{
    m_pTable.reset(new CTableFixture(CTableFixture::DefaultTableID, 6));
    CGameModel* m = m_pTable->Model();
    m->SetMoneyType(GlobalDefines::MONEYTYPE_DOLLAR);
    for (const auto& player : m_lstPlayers)
        m_pTable->SeatPlayer(quint8(player.first), player.second, 1000,
                             GameDefines::PS_OCCUPIED | GameDefines::PS_IN_HAND);
    // The seats and the game state are complete before the engine is created on this model.
    m->SetGameState(GameDefines::GS_POSTING);
    QVERIFY(m_pTable->CreateEngine(m_Type));
    CSettings::GetInstance()->SetShowBestHand(true, nullptr, false);
    // Drops what the set-up caused, so a test sees its own lines only.
    m_pTable->Recorder().Clear();
}

void CVariantGameTest::cleanup()
{
    m_pTable.reset();
}

void CVariantGameTest::SetPlayerCards(quint8 seat, const QString& cards)
{
    const QVector<quint8> list = DealTestPackets::CardsOf(cards);
    // Writes all seven slots, so earlier cards vanish: "Ah Kd" fills slots 0 and 1 and sets 2 to 6
    // to 255. Cards past the seventh are ignored.
    for (int i = 0; i < 7; ++i)
        m_pTable->Model()->SetPlayerCard(seat, quint8(i), i < list.size() ? list[i] : 255);
}

void CVariantGameTest::SetBoard(const QString& cards)
{
    const QVector<quint8> board = DealTestPackets::CardsOf(cards);
    for (int i = 0; i < 5; ++i)
        m_pTable->Model()->SetTableCard(quint8(i), i < board.size() ? board[i] : 255);
}

QByteArray CVariantGameTest::Board(quint16 type, const QString& cards, quint32 moveId) const
{
    return DealTestPackets::Deal(*m_pTable, type, 0, 255, {{0, cards}}, moveId);
}

QStringList CVariantGameTest::ChatTexts() const
{
    return DealTestPackets::ChatTexts(m_pTable->Recorder());
}
