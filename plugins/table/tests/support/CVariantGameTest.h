#pragma once

#include "CTableFixture.h"
#include "GlobalDefines.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QStringList>

#include <memory>

// The base of the game class tests: one installation from the first test
// function to the last, and for each test function a fresh six-seat dollar
// table with the given players (seat, nickname) seated in the hand, the best
// hand shown, and the engine of the game type.
class CVariantGameTest : public QObject
{
    Q_OBJECT

protected:
    CVariantGameTest(GlobalDefines::GameType type, const QList<QPair<int, QString>>& players);
    ~CVariantGameTest() override;

    template <typename Game> Game* Engine() const { return static_cast<Game*>(m_pTable->Engine()); }
    // A seat's seven card slots from cards as in CardNotation ("Ah Kd"), the
    // rest empty.
    void SetPlayerCards(quint8 seat, const QString& cards);
    // The board's five places, the rest empty.
    void SetBoard(const QString& cards);
    // A board deal packet: its cards at the start of the card bytes.
    QByteArray Board(quint16 type, const QString& cards, quint32 moveId = 78) const;
    // The chat lines in English, each after its chat type.
    QStringList ChatTexts() const;

    std::unique_ptr<CTableFixture> m_pTable;

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

private:
    const GlobalDefines::GameType m_Type;
    const QList<QPair<int, QString>> m_lstPlayers;
    std::unique_ptr<CTableTestEnvironment> m_pEnvironment;
};
