#pragma once

#include "GlobalDefines.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

// The lobby filters' read-only configuration: the default filter record of
// each list kind (built-in defaults overridden by "filterringgames",
// "filtertournaments", "filtersitandgos"), the small-filter presets
// ("filterringgamess" and its siblings) and the blinds and buy-in level
// tables with their texts. Built once, on first use.
namespace FilterConfig {

// The records are a stored format: kept and written byte for byte, flags
// one byte each, numbers 32-bit signed little-endian, padding kept as is.
#pragma pack(push, 1)
struct RinggameFilterData
{
    quint8 active;
    quint8 headsup;
    quint8 seater6;
    quint8 seater10;
    quint8 useMin;
    quint8 pad1[3];
    qint32 minValue;
    quint8 useMax;
    quint8 pad2[3];
    qint32 maxValue;
    quint8 dollar;
    quint8 euro;
    quint8 playmoney;
    quint8 hideFull;
    quint8 hideEmpty;
    quint8 hideCap;
    quint8 hideNBB;
    quint8 pad3;
};

// The head both tournament kinds' records share: games and buy-in range.
struct TournamentFilterHead
{
    quint8 active;
    quint8 holdem;
    quint8 omaha;
    quint8 omahaHiLo;
    quint8 sevenCardStud;
    quint8 otherGames;
    quint8 useMin;
    quint8 pad1;
    qint32 minValue;
    quint8 useMax;
    quint8 pad2[3];
    qint32 maxValue;
};

struct TournamentFilterData : TournamentFilterHead
{
    quint8 dollar;
    quint8 euro;
    quint8 playmoney;
    quint8 hideAnnounced;
    quint8 hideFinished;
    quint8 pad3[3];
};

struct SNGFilterData : TournamentFilterHead
{
    quint8 player2to4;
    quint8 player6;
    quint8 player8to10;
    quint8 player10p;
    quint8 dollar;
    quint8 euro;
    quint8 playmoney;
    quint8 hideRunning;
};
#pragma pack(pop)

constexpr int RecordSize = 28;
static_assert(sizeof(TournamentFilterHead) == 20, "the tournament records' shared head");
static_assert(sizeof(RinggameFilterData) == RecordSize, "ring-game filter record");
static_assert(sizeof(TournamentFilterData) == RecordSize, "tournament filter record");
static_assert(sizeof(SNGFilterData) == RecordSize, "sit-and-go filter record");

constexpr int PresetCount = 5;
struct SmallFilterData
{
    qint32 count = 0;
    struct
    {
        qint32 min = -1;
        qint32 max = -1;
    } presets[PresetCount];
};

struct BlindsEntry
{
    quint32 smallBlind;
    quint32 bigBlind;
    QString text;
};

struct BuyInEntry
{
    quint32 value;
    QString text;
};

constexpr int BlindsLevels = 18;
constexpr int BuyInLevels = 11;

void Init();
const RinggameFilterData& GetRinggameFilter();
const TournamentFilterData& GetTournamentFilter();
const SNGFilterData& GetSNGFilter();
// Never filled: all zero.
const RinggameFilterData& GetBeamFilter();
const SmallFilterData& GetSmallFilterRinggame();
const SmallFilterData& GetSmallFilterTournament();
const SmallFilterData& GetSmallFilterSNG();
const SmallFilterData& GetSmallFilterBeam();
const BlindsEntry* GetBlindsEntries();
const BuyInEntry* GetBuyInEntries();
const QStringList& GetBlindsEntriesList();
const QStringList& GetBuyInEntriesList();
// What a stake level's amounts are divided by to compare with a table of
// that money: the levels are the installation's money (chips in one of play
// money only, else cents), so only play chips beside real money are scaled.
quint32 StakeDivisor(GlobalDefines::MoneyType money);

// The preset 0 to 4 whose bounds equal the range; -1 when neither bound is
// used, -2 when no preset matches.
int FindMatchingSmallFilter(const SmallFilterData& data, bool useMin, int minValue, bool useMax, int maxValue);
// Presets from a list of up to four level thresholds.
void ParseSmallFilterSettings(const QString& text, SmallFilterData* data);

// Applies a "key:value,..." text to a record (the defaults' syntax).
void ParseRinggameFilter(const QString& text, RinggameFilterData* data);
void ParseTournamentFilter(const QString& text, TournamentFilterData* data);
void ParseSNGFilter(const QString& text, SNGFilterData* data);

// A level index as used: clamped into its table, whatever a record holds.
int ClampBlindsLevel(int index);
int ClampBuyInLevel(int index);

} // namespace FilterConfig
