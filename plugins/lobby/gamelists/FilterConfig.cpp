/*
 * Builds the filter defaults, presets and stake levels once and hands out references to them. The
 * getters pass through Inited, which runs Init; that fills the variables below with built-in
 * values, overlays the configuration's texts and then builds the level tables. Texts are applied
 * by key through byte offsets into the packed records, so the field tables here and the structs in
 * the header must change together. The parsers also work on a caller's own record.
 */
#include "FilterConfig.h"

#include "CConfig.h"
#include "CTranslationItem.h"

#include <QHash>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <utility>

namespace FilterConfig {

namespace {
bool gInited = false;
// The stake levels are play chips: the installation plays for nothing else.
bool gChipStakes = false;
SmallFilterData gSmallFilterRinggame;
// InitFilterSettings leaves this one alone, so it keeps count 0 and -1 at both ends of each
// preset.
SmallFilterData gSmallFilterBeam;
SmallFilterData gSmallFilterTournament;
SmallFilterData gSmallFilterSNG;
RinggameFilterData gRinggameFilter;
RinggameFilterData gBeamFilter;
TournamentFilterData gTournamentFilter;
SNGFilterData gSNGFilter;
BlindsEntry gBlindsEntries[BlindsLevels];
BuyInEntry gBuyInEntries[BuyInLevels];
QStringList gBlindsEntriesList;
QStringList gBuyInEntriesList;

// A record's fields by their configuration key: a flag byte or a number.
struct SField
{
    // Counted in bytes from the start of the packed record: in a ring-game record five flags and
    // three padding bytes put minValue at 8.
    int offset;
    // True for a four-byte qint32, false for a single flag byte; a wrong value here would
    // overwrite neighbouring fields or set only part of a number.
    bool number;
};
using FieldTable = QHash<QString, SField>;

const FieldTable& RinggameFields()
{
    // "min" and "max" are the flags useMin and useMax, which say whether a bound counts;
    // "minValue" and "maxValue" hold the bounds themselves.
    static const FieldTable fields = {
        {QStringLiteral("active"), {0, false}},     {QStringLiteral("headsup"), {1, false}},
        {QStringLiteral("6seater"), {2, false}},    {QStringLiteral("10seater"), {3, false}},
        {QStringLiteral("min"), {4, false}},        {QStringLiteral("minValue"), {8, true}},
        {QStringLiteral("max"), {12, false}},       {QStringLiteral("maxValue"), {16, true}},
        {QStringLiteral("dollar"), {20, false}},    {QStringLiteral("euro"), {21, false}},
        {QStringLiteral("playmoney"), {22, false}}, {QStringLiteral("hideFull"), {23, false}},
        {QStringLiteral("hideEmpty"), {24, false}}, {QStringLiteral("hideCap"), {25, false}},
        {QStringLiteral("hideNBB"), {26, false}},
    };
    return fields;
}

// The fields of the head both tournament kinds share, then those of one kind.
FieldTable TournamentKindFields(std::initializer_list<std::pair<const char*, SField>> own)
{
    // Six flags come before "min" here, so it sits at 6 and one padding byte brings minValue to 8,
    // the same offset as in the ring-game record.
    FieldTable fields = {
        {QStringLiteral("active"), {0, false}},        {QStringLiteral("holdem"), {1, false}},
        {QStringLiteral("omaha"), {2, false}},         {QStringLiteral("omahaHiLo"), {3, false}},
        {QStringLiteral("sevenCardStud"), {4, false}}, {QStringLiteral("otherGames"), {5, false}},
        {QStringLiteral("min"), {6, false}},           {QStringLiteral("minValue"), {8, true}},
        {QStringLiteral("max"), {12, false}},          {QStringLiteral("maxValue"), {16, true}},
    };
    // A kind's own offsets start at 20, the size of the shared head; a key repeated here would
    // replace the head's entry.
    for (const auto& field : own)
        fields.insert(QLatin1String(field.first), field.second);
    return fields;
}

const FieldTable& TournamentFields()
{
    static const FieldTable fields = TournamentKindFields({{"dollar", {20, false}},
                                                           {"euro", {21, false}},
                                                           {"playmoney", {22, false}},
                                                           {"hideAnnounced", {23, false}},
                                                           {"hideFinished", {24, false}}});
    return fields;
}

const FieldTable& SNGFields()
{
    // The four player flags come first, so "dollar" is at 24 here but at 20 in a tournament
    // record: each table fits its own struct only.
    static const FieldTable fields = TournamentKindFields({{"player2to4", {20, false}},
                                                           {"player6", {21, false}},
                                                           {"player8to10", {22, false}},
                                                           {"player10p", {23, false}},
                                                           {"dollar", {24, false}},
                                                           {"euro", {25, false}},
                                                           {"playmoney", {26, false}},
                                                           {"hideRunning", {27, false}}});
    return fields;
}

// Overlays a text on a record. For a tournament record "min:1,minValue:3" sets byte 6 to 1 and the
// four bytes from 8 to the number 3; fields not named keep their contents, unknown keys are
// skipped, and the later of two equal keys wins.
void ParseRecord(const QString& text, const FieldTable& fields, void* record)
{
    if (text.isEmpty())
        return;
    auto* bytes = static_cast<char*>(record);
    for (const QString& item : text.split(QLatin1Char(','))) {
        const int colon = item.indexOf(QLatin1Char(':'));
        const QString key = colon < 0 ? item : item.left(colon);
        // An item without a colon is its own value: a bare "hideFull" differs from "0" and so sets
        // the flag, while a bare number key fails to convert and stores 0.
        const QString value = colon < 0 ? item : item.mid(colon + 1);
        const auto field = fields.constFind(key);
        if (field == fields.constEnd())
            continue;
        if (field->number) {
            const qint32 number = value.toInt(); // 0 when not a number
            // Copied bytewise, since a char address inside a packed record promises no alignment
            // for a qint32.
            std::memcpy(bytes + field->offset, &number, sizeof number);
        } else {
            // Only the exact text "0" clears a flag; an empty value sets it.
            bytes[field->offset] = value == QLatin1String("0") ? 0 : 1;
        }
    }
}

// The shortest decimal form: no trailing zeros, no point for whole numbers.
QString Amount(quint32 cents)
{
    // Six significant digits show each table level exactly: 50 gives "0.5" and 50000 gives "500".
    return QString::number(double(cents) / 100.0, 'g', 6);
}

void ResetPresets(SmallFilterData* data)
{
    *data = SmallFilterData();
}

// Every game, any buy-in up to the top level.
void DefaultTournamentHead(TournamentFilterHead* head)
{
    head->active = head->holdem = head->omaha = head->omahaHiLo = head->sevenCardStud = head->otherGames = 1;
    // The last index of the 11 buy-in levels. useMax is still 0 from the caller's memset, so this
    // bound does not count until a text sets "max".
    head->maxValue = 10;
}

void InitFilterSettings()
{
    ResetPresets(&gSmallFilterRinggame);
    ResetPresets(&gSmallFilterTournament);
    ResetPresets(&gSmallFilterSNG);

    std::memset(&gRinggameFilter, 0, sizeof gRinggameFilter);
    gRinggameFilter.active = gRinggameFilter.headsup = gRinggameFilter.seater6 = gRinggameFilter.seater10 = 1;
    gRinggameFilter.maxValue = 11;
    gRinggameFilter.dollar = gRinggameFilter.euro = gRinggameFilter.playmoney = 1;

    std::memset(&gTournamentFilter, 0, sizeof gTournamentFilter);
    DefaultTournamentHead(&gTournamentFilter);
    gTournamentFilter.dollar = gTournamentFilter.euro = gTournamentFilter.playmoney = 1;

    std::memset(&gSNGFilter, 0, sizeof gSNGFilter);
    DefaultTournamentHead(&gSNGFilter);
    gSNGFilter.player2to4 = gSNGFilter.player6 = gSNGFilter.player8to10 = gSNGFilter.player10p = 1;
    gSNGFilter.dollar = gSNGFilter.euro = gSNGFilter.playmoney = 1;

    const CConfig* pConfig = CConfig::GetInstance();
    // The defaults must be in place before this point, because parsing changes named fields only:
    // "euro:0" switches off one currency and leaves the others on.
    ParseRinggameFilter(pConfig->GetFilterRinggames(), &gRinggameFilter);
    ParseTournamentFilter(pConfig->GetFilterTournaments(), &gTournamentFilter);
    ParseSNGFilter(pConfig->GetFilterSitandgos(), &gSNGFilter);
    ParseSmallFilterSettings(pConfig->GetFilterRinggamesSmall(), &gSmallFilterRinggame);
    ParseSmallFilterSettings(pConfig->GetFilterTournamentsSmall(), &gSmallFilterTournament);
    ParseSmallFilterSettings(pConfig->GetFilterSitAndGosSmall(), &gSmallFilterSNG);
}

// A stake in chips, its thousands grouped: "2,500".
QString Chips(quint32 chips)
{
    QString text = QString::number(chips);
    // Goes from right to left, so an inserted comma never shifts a position still to be visited:
    // 40000 gets one at 2, and 500 gets none because its first position is 0.
    for (int at = text.size() - 3; at > 0; at -= 3)
        text.insert(at, QLatin1Char(','));
    return text;
}

void InitBlindsEntries()
{
    // Must be read before the loop below, which picks the text form by it; StakeDivisor uses it
    // later too.
    gChipStakes = CConfig::GetInstance()->GetMoneyType() == 1;
    static const quint32 blinds[BlindsLevels][2] = {
        {1, 2},       {2, 4},       {5, 10},      {10, 20},      {20, 40},       {25, 50},
        {50, 100},    {100, 200},   {200, 400},   {300, 600},    {400, 800},     {500, 1000},
        {1000, 2000}, {2000, 4000}, {2500, 5000}, {5000, 10000}, {10000, 20000}, {20000, 40000},
    };
    gBlindsEntriesList.clear();
    for (int i = 0; i < BlindsLevels; ++i) {
        // The pair 2500 and 5000 reads "2,500 / 5,000" as chips and "25 / 50" as cents; the stored
        // numbers are the same in both cases.
        gBlindsEntries[i].smallBlind = blinds[i][0];
        gBlindsEntries[i].bigBlind = blinds[i][1];
        // An installation of play money only reads the levels as chips, up
        // to the room's highest play stakes; any other as cents.
        gBlindsEntries[i].text = gChipStakes ? Chips(blinds[i][0]) + QStringLiteral(" / ") + Chips(blinds[i][1])
                                             : Amount(blinds[i][0]) + QStringLiteral(" / ") + Amount(blinds[i][1]);
        gBlindsEntriesList.append(gBlindsEntries[i].text);
    }
}

void InitBuyInEntries()
{
    static const quint32 values[BuyInLevels] = {0, 50, 100, 300, 500, 1000, 2000, 5000, 10000, 20000, 50000};
    CTranslationItem freeText;
    freeText.SetTranslationKey(QStringLiteral("FREE"), QStringLiteral("CORE"));
    gBuyInEntriesList.clear();
    for (int i = 0; i < BuyInLevels; ++i) {
        gBuyInEntries[i].value = values[i];
        // The translation is fetched once and kept as plain text, so the table does not follow a
        // later change of language.
        gBuyInEntries[i].text = i == 0 ? freeText.GetTranslatedText() : Amount(values[i]);
        gBuyInEntriesList.append(gBuyInEntries[i].text);
    }
}

// Every getter builds the tables first.
template <typename T> const T& Inited(const T& value)
{
    // The reference is bound before Init runs, yet shows the finished values, because Init fills
    // the same objects in place.
    Init();
    return value;
}
} // namespace

void Init()
{
    if (gInited)
        return;
    // Set before the building starts, so a getter reached during it returns at once instead of
    // starting Init again.
    gInited = true;
    InitFilterSettings();
    InitBlindsEntries();
    InitBuyInEntries();
}

const RinggameFilterData& GetRinggameFilter()
{
    return Inited(gRinggameFilter);
}

const TournamentFilterData& GetTournamentFilter()
{
    return Inited(gTournamentFilter);
}

const SNGFilterData& GetSNGFilter()
{
    return Inited(gSNGFilter);
}

const RinggameFilterData& GetBeamFilter()
{
    return Inited(gBeamFilter);
}

const SmallFilterData& GetSmallFilterRinggame()
{
    return Inited(gSmallFilterRinggame);
}

const SmallFilterData& GetSmallFilterTournament()
{
    return Inited(gSmallFilterTournament);
}

const SmallFilterData& GetSmallFilterSNG()
{
    return Inited(gSmallFilterSNG);
}

const SmallFilterData& GetSmallFilterBeam()
{
    return Inited(gSmallFilterBeam);
}

const BlindsEntry* GetBlindsEntries()
{
    // Inited returns a reference to the whole array, which decays to a pointer to the first of
    // BlindsLevels entries.
    return Inited(gBlindsEntries);
}

const BuyInEntry* GetBuyInEntries()
{
    return Inited(gBuyInEntries);
}

const QStringList& GetBlindsEntriesList()
{
    return Inited(gBlindsEntriesList);
}

quint32 StakeDivisor(GlobalDefines::MoneyType money)
{
    // gChipStakes is known only after Init, and this may be the first call into the namespace.
    Init();
    // Beside real money a level of 200 stands for 2 play chips, hence 100; where only play money
    // exists it already means 200 chips.
    return money == GlobalDefines::MONEYTYPE_PLAY && !gChipStakes ? 100 : 1;
}

const QStringList& GetBuyInEntriesList()
{
    return Inited(gBuyInEntriesList);
}

int FindMatchingSmallFilter(const SmallFilterData& data, bool useMin, int minValue, bool useMax, int maxValue)
{
    if (!useMin && !useMax)
        return -1;
    for (int k = 0; k < PresetCount; ++k) {
        // An unused bound matches only an open end. With thresholds 3 and 6, the range 4 to 6
        // gives preset 1, and a lower bound of 7 alone gives preset 2.
        const bool lower = useMin ? data.presets[k].min == minValue : data.presets[k].min == -1;
        const bool upper = useMax ? data.presets[k].max == maxValue : data.presets[k].max == -1;
        if (lower && upper)
            return k;
    }
    return -2;
}

void ParseSmallFilterSettings(const QString& text, SmallFilterData* data)
{
    if (text.isEmpty() || !data)
        return;
    QList<int> thresholds;
    for (const QString& item : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int value = item.toInt(&ok);
        if (!ok)
            continue;
        thresholds.append(value);
        // Four thresholds already make five presets, all that the array holds; further items are
        // ignored, and skipped non-numbers do not count towards the four.
        if (thresholds.size() == PresetCount - 1)
            break;
    }
    const int n = thresholds.size();
    for (int k = 0; k <= n; ++k) {
        const int lower = k == 0 ? -1 : thresholds.at(k - 1);
        const int upper = k == n ? -1 : thresholds.at(k);
        // One above the previous threshold, so neighbouring presets never share a level: "2,5,8"
        // gives up to 2, 3 to 5, 6 to 8 and from 9 on.
        data->presets[k].min = lower == -1 ? -1 : lower + 1;
        data->presets[k].max = upper;
    }
    // Presets past the count are not touched, so a record to be parsed again has to be reset
    // first, as InitFilterSettings does.
    data->count = n + 1;
}

void ParseRinggameFilter(const QString& text, RinggameFilterData* data)
{
    ParseRecord(text, RinggameFields(), data);
}

void ParseTournamentFilter(const QString& text, TournamentFilterData* data)
{
    ParseRecord(text, TournamentFields(), data);
}

void ParseSNGFilter(const QString& text, SNGFilterData* data)
{
    ParseRecord(text, SNGFields(), data);
}

int ClampBlindsLevel(int index)
{
    // -3 gives 0 and 40 gives 17; the record the index came from is not corrected.
    return std::clamp(index, 0, BlindsLevels - 1);
}

int ClampBuyInLevel(int index)
{
    return std::clamp(index, 0, BuyInLevels - 1);
}

} // namespace FilterConfig
