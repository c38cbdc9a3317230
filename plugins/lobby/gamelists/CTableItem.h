#pragma once

#include "CListItemInterface.h"
#include "LobbyListRecords.h"

#include <QString>
#include <Qt>

// One row of the ring-game table list and of the beam list: the table's
// list values and its main information, the eleven cells of its row item,
// up to nine icons for its configuration bits, and the row's filter and
// sort functions (TableItemSorting), with sort keys for the numeric columns.
// The row stays hidden until its main information is known.
class CTableItem : public CListItemInterface
{
public:
    enum EColumn {
        ColName = 0,
        ColIcons,
        ColGame,
        ColBlinds,
        ColStakes,
        ColLimit,
        ColPlayers,
        ColWaiting,
        ColAvgPot,
        ColPlayersFlop,
        ColHandsHour,
        ColumnCount
    };

    // Configuration bits the row reads.
    static constexpr quint64 BitSpeed = 0x10;
    static constexpr quint64 BitNoBadBeat = 0x40;
    static constexpr quint64 BitColour2 = 0x80;
    static constexpr quint64 BitCap = 0x100;
    static constexpr quint64 BitNoWinHand = 0x200;
    static constexpr quint64 BitDeepStack = 0x400;
    static constexpr quint64 BitShortStack = 0x800;
    static constexpr quint64 BitBadBeatJackpot = 0x400000;

    CTableItem(quint32 id, quint32 timestamp, quint64 configurationBits, uchar currentPlayers, uchar waitingPlayers,
               quint32 averagePot, uchar playersPerFlop, uchar handsPerHour);
    ~CTableItem() override;

    void UpdateMainData(const _LL_TABLE_MAIN_INFO* info);
    void UpdateMainDataTimestamp(quint32 timestamp);
    void UpdateConfigurationBits(quint64 bits);
    void UpdateCurrentPlayers(uchar value);
    void UpdateWaitingPlayers(uchar value);
    void UpdateAveragePot(quint32 value);
    void UpdatePlayersPerFlop(uchar value);
    void UpdateHandsPerHour(uchar value);
    void UpdateTableName(const QString& name);
    void UpdateIcons();

    bool IsMainInfoValid() const { return m_bMainInfoValid; }

    quint32 GetID() const { return m_ulID; }
    quint32 GetTimestamp() const { return m_ulTimestamp; }
    const QString& GetTableName() const { return m_strName; }
    // The name lower-cased once, for sorting.
    const QString& GetSortName() const { return m_strSortName; }
    const QString& GetGameType() const { return m_strGameType; }
    quint32 GetSmallBlind() const { return m_ulSmallBlind; }
    quint32 GetBigBlind() const { return m_ulStakesLow; }
    quint32 GetStakeLow() const { return m_ulStakesLow; }
    quint32 GetStakeHigh() const { return m_ulStakesHigh; }
    quint32 GetAvgPot() const { return m_ulAvgPot; }
    uchar GetMaxPlayers() const { return m_ucMaxPlayers; }
    uchar GetCurrentPlayers() const { return m_ucCurrentPlayers; }
    uchar GetWaitingPlayers() const { return m_ucWaitingPlayers; }
    uchar GetPlayersPerFlop() const { return m_ucPlayersPerFlop; }
    uchar GetHandsPerHour() const { return m_ucHandsPerHour; }
    char GetMoneyType() const { return m_cMoneyType; }
    char GetLimitType() const { return m_cLimit; }
    quint64 GetConfigurationBits() const { return m_ullConfigurationBits; }
    uchar GetRating() const { return m_ucRating; }
    // 1 fixed, 2 pot, 3 anything else.
    int GetLimitOrder() const;

    QString GetIconPath(QString key) override;
    ListSortFunction CellSortFunction(int column) const override;
    ListSortKeyFunction CellSortKeyFunction(int column) const override;

    // The CSS class a row of these bits gets.
    static QString ColourClass(quint64 bits, bool ratingIcons);

protected:
    void MakeCells() override;

private:
    // The row item while its cells are made; null while they wait.
    CListAbstractItem* Cells() const;
    void Changed();
    void TakeMainData(const _LL_TABLE_MAIN_INFO& info);
    void FillMainDataCells();
    QString Money(quint32 value) const;
    QString PlayersText() const;

    quint32 m_ulID;
    quint32 m_ulTimestamp;
    // The timestamp of the main information the row shows, when it has any.
    quint32 m_ulMainInfoTimestamp = 0;
    bool m_bHasMainInfo = false;
    quint64 m_ullConfigurationBits;
    char m_cMoneyType = 'R';
    uchar m_ucRating = 0;
    QString m_strName;
    QString m_strSortName;
    QString m_strGameType;
    quint32 m_ulSmallBlind = 0;
    quint32 m_ulStakesLow = 0;
    quint32 m_ulStakesHigh = 0;
    char m_cLimit = ' ';
    uchar m_ucCurrentPlayers;
    uchar m_ucMaxPlayers = 0;
    uchar m_ucWaitingPlayers;
    quint32 m_ulAvgPot;
    uchar m_ucPlayersPerFlop;
    uchar m_ucHandsPerHour;
    bool m_bMainInfoValid = true;
    bool m_bRatingIcons = false;
};

// The table row's filter and sort functions. Each sort function answers
// whether a goes before b in ascending order, whatever order it is given,
// and is a strict weak order: a missing row goes after every row and is
// never before itself.
namespace TableItemSorting {
bool Filter(void* row);
bool SortByTableName(void* a, void* b, Qt::SortOrder order);
bool SortByIcons(void* a, void* b, Qt::SortOrder order);
bool SortByBlinds(void* a, void* b, Qt::SortOrder order);
bool SortByStakes(void* a, void* b, Qt::SortOrder order);
bool SortByLimit(void* a, void* b, Qt::SortOrder order);
bool SortByPlayers(void* a, void* b, Qt::SortOrder order);
bool SortByWaitingPlayers(void* a, void* b, Qt::SortOrder order);
bool SortByAvgPot(void* a, void* b, Qt::SortOrder order);
bool SortByPlayersFlop(void* a, void* b, Qt::SortOrder order);
bool SortByHandsHour(void* a, void* b, Qt::SortOrder order);
} // namespace TableItemSorting
