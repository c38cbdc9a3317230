#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <cstddef>
#include <cstring>
#include <deque>

// The hands played at one table, newest last, at most MaxGames of them.
class CHandHistoryModel : public QObject
{
    Q_OBJECT

public:
    static constexpr int MaxGames = 50;
    static constexpr int SeatRecordCount = 10;

    // One seat of a stored hand (84 bytes). Integers little-endian; zero
    // where not written; records from the seat count on are all zero.
    struct SHandHistorySeat
    {
        char nickname[20]; // Latin-1, zero-padded; occupied seats only
        quint32 money;
        quint32 wonMoney;
        quint16 playerState;      // the server's 16 state bits
        quint16 cartoonAvatar;    // occupied seats only
        quint8 cards[7];          // 255 none
        quint8 exchangeCounts[3]; // cards exchanged in draws 1 to 3
        quint8 reserved1[2];
        quint32 winningChances[9]; // per pot, hundredths of a percent, 0xFFFFFFFF none
        quint8 badBeated;
        quint8 reserved2[3];
    };

    // One stored hand (928 bytes), the layout of the hand-history store.
    struct SHandHistoryGame
    {
        quint32 tableId;
        char tableName[20]; // Latin-1, zero-padded, no terminator at 20 characters
        quint32 tournamentId;
        quint8 limitType; // the server's letters
        quint8 tableType;
        quint8 moneyType;
        char gameCode[4]; // "HOLD" ...
        quint8 tableRotation;
        quint8 seatCount;
        quint8 dealerSeat;
        quint8 reserved1[2];
        quint32 stakesLow;
        quint32 stakesHigh;
        quint32 smallBlind;
        quint32 bigBlind;
        quint32 gameId;
        quint32 tableConfigBits;
        quint32 nbbCutoff;
        quint32 maxBetCap;
        quint32 currentBetCap;
        quint32 rake;
        quint8 tableCards[5]; // 255 none
        quint8 reserved2[3];
        SHandHistorySeat seats[SeatRecordCount];
    };

    // One held hand: the record, the engine's text of the hand and the local
    // start time (0 for a hand reloaded from the store).
    struct SHandHistoryInfo
    {
        SHandHistoryGame record;
        QString text;
        quint32 startTime = 0; // local start, UTC seconds
        bool ownHand = false;  // handed to the saver
    };

    // A move from a reference hand.
    enum ENavType { NT_None = 0, NT_First = 1, NT_Previous = 2, NT_Next = 3, NT_Last = 4 };

    // Stored rows newer than this are reloaded when a table's model is made.
    static constexpr unsigned int ReloadSeconds = 600;
    // A stored row's hand text longer than this is not taken back.
    static constexpr int MaxStoredTextLength = 1 << 20;
    // The Base64 text of one record.
    static constexpr int StoredDataLength = 1240;
    static constexpr const char* StoredVersion = "1";

    // The model of a table, made on first use (which reloads the table's
    // stored hands of the last ten minutes).
    static CHandHistoryModel* GetInstance(quint32 tableId);
    static bool IsExisting(quint32 tableId);
    static bool IsExisting(CHandHistoryModel* model);
    // Deletion waits for the event loop: a listener of signal_GamesChanged
    // may be the one that drops the model.
    static void DestroyInstance(quint32 tableId);
    static void DestroyInstance(CHandHistoryModel* model);
    static void DestroyInstances();
    // Whether the table has a held hand; makes no model.
    static bool HasGames(quint32 tableId);

    // A record with every byte zero; inline, so the record's reader needs
    // no model.
    static SHandHistoryGame EmptyGame()
    {
        SHandHistoryGame game;
        std::memset(&game, 0, sizeof game);
        return game;
    }

    // The stored rows of the logged-in user at a table (0: every table) of
    // the last ten minutes, newest game id first, each column as a text.
    static QList<QHash<QString, QVariant>> LoadHandHistory(quint32 tableId);
    // A stored row as a held hand; false (with one log line) for a row whose
    // version, data or text is not one this system writes.
    static bool HandFromRow(const QHash<QString, QVariant>& row, SHandHistoryInfo& hand);

    ~CHandHistoryModel() override;

    // Appends one hand and drops the oldest beyond MaxGames. Own hands go to
    // the hand-history saver, which keeps them while the user wants that.
    void AppendHistory(const SHandHistoryGame& record, const QString& text, unsigned int startTime, bool ownHand);

    quint32 GetTableID() const { return m_ulTableID; }
    // Oldest first. A held hand keeps its address until it is dropped.
    const std::deque<SHandHistoryInfo>& GetGames() const { return m_lstGames; }
    bool IsEmpty() const { return m_lstGames.empty(); }
    int GetCount() const { return int(m_lstGames.size()); }

    // The hand that `move` reaches from the hand with `gameId` (the newest
    // when none has it); null while no hand is held.
    const SHandHistoryInfo* GetHandHistoryInfo(quint32 gameId, ENavType move) const;
    // The position of the hand with `gameId` (-1 when not held) and the count.
    void GetNavigationValues(quint32 gameId, int& index, int& count) const;
    int FindGameIDHistoryNumber(quint32 gameId) const;

signals:
    void signal_GamesChanged();

private:
    explicit CHandHistoryModel(quint32 tableId);
    void LoadOldHandHistories();

    quint32 m_ulTableID = 0;
    std::deque<SHandHistoryInfo> m_lstGames;
};

// The stored layout is fixed: a change here breaks every saved hand.
static_assert(sizeof(CHandHistoryModel::SHandHistorySeat) == 84, "hand-history seat record is 84 bytes");
static_assert(offsetof(CHandHistoryModel::SHandHistorySeat, money) == 20, "seat money at 20");
static_assert(offsetof(CHandHistoryModel::SHandHistorySeat, playerState) == 28, "seat state at 28");
static_assert(offsetof(CHandHistoryModel::SHandHistorySeat, cards) == 32, "seat cards at 32");
static_assert(offsetof(CHandHistoryModel::SHandHistorySeat, exchangeCounts) == 39, "seat exchange counts at 39");
static_assert(offsetof(CHandHistoryModel::SHandHistorySeat, winningChances) == 44, "seat winning chances at 44");
static_assert(offsetof(CHandHistoryModel::SHandHistorySeat, badBeated) == 80, "seat bad-beat flag at 80");
static_assert(sizeof(CHandHistoryModel::SHandHistoryGame) == 928, "hand-history record is 928 bytes");
static_assert(offsetof(CHandHistoryModel::SHandHistoryGame, gameCode) == 31, "game code at 31");
static_assert(offsetof(CHandHistoryModel::SHandHistoryGame, stakesLow) == 40, "stakes at 40");
static_assert(offsetof(CHandHistoryModel::SHandHistoryGame, tableCards) == 80, "table cards at 80");
static_assert(offsetof(CHandHistoryModel::SHandHistoryGame, seats) == 88, "seat records at 88");
