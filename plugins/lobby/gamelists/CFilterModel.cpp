/*
 * Keeps the lobby's filters for ring games, tournaments and sit-and-gos and decides whether a
 * single list entry passes them. LoadFilterSettings starts from the defaults and lays the stored
 * Base64 records over them. The setters change a record and announce it, and those for seats and
 * stakes also write all three records back. The Check methods only read this state, so an answer
 * they gave may be outdated once signal_FilterChanged fires. The enabled money types, the
 * permitted ratings and the limit filter live beside the records and are not part of what
 * SaveFilterSettings writes.
 */
#include "CFilterModel.h"

#include "CCasinoInfo.h"
#include "CSettings.h"
#include "CUserInfo.h"

#include <QByteArray>

#include <cstring>

KV_DEFINE_SINGLETON(CFilterModel)

namespace {
// The money types enabled until a caller sets others. An entry has to pass both this list and the
// dollar, euro and play-money flags of its record.
const QList<GlobalDefines::MoneyType> DefaultMoneyTypes = {
    GlobalDefines::MONEYTYPE_DOLLAR, GlobalDefines::MONEYTYPE_EURO, GlobalDefines::MONEYTYPE_PLAY};

// A stored record: Base64 of exactly its bytes, else the default stays.
template <typename Record> void LoadRecord(const QByteArray& stored, Record* pRecord)
{
    // StoredRecord yields an empty value when storing is off, and the caller's default then stays
    // in force.
    if (stored.isEmpty())
        return;
    const QByteArray bytes = QByteArray::fromBase64(stored);
    // The bytes are the memory image of the struct, so a record stored under a layout of another
    // size is refused here. A layout change that keeps the size goes unnoticed and would put old
    // values into the wrong fields.
    if (bytes.size() != int(sizeof(Record)))
        return;
    std::memcpy(pRecord, bytes.constData(), sizeof(Record));
}

// Copies the record's memory as it lies, so Record has to stay a plain struct without pointers or
// Qt containers.
template <typename Record> QByteArray StoredRecord(const Record& record, bool store)
{
    // The empty value replaces what the settings held, so switching storing off also drops the
    // record saved earlier.
    if (!store)
        return QByteArray();
    return QByteArray(reinterpret_cast<const char*>(&record), int(sizeof(Record))).toBase64();
}

// Play-money amounts are whole chips, the levels cents.
quint32 Divisor(GlobalDefines::MoneyType moneyType)
{
    return moneyType == GlobalDefines::MONEYTYPE_PLAY ? 100 : 1;
}

// A money type without a flag of its own passes here; the enabled list, tested separately by the
// callers, still decides about it.
bool CurrencyAllowed(GlobalDefines::MoneyType moneyType, quint8 dollar, quint8 euro, quint8 playmoney)
{
    switch (moneyType) {
    case GlobalDefines::MONEYTYPE_EURO: return euro != 0;
    case GlobalDefines::MONEYTYPE_DOLLAR: return dollar != 0;
    case GlobalDefines::MONEYTYPE_PLAY: return playmoney != 0;
    default: return true;
    }
}

// Whatever is not one of the four named games falls under the flag for other games.
bool GameAllowed(GlobalDefines::GameType gameType, quint8 holdem, quint8 omaha, quint8 omahaHiLo, quint8 stud,
                 quint8 others)
{
    switch (gameType) {
    case GlobalDefines::GT_HOLDEM: return holdem != 0;
    case GlobalDefines::GT_OMAHA: return omaha != 0;
    case GlobalDefines::GT_OMAHA_HILO: return omahaHiLo != 0;
    case GlobalDefines::GT_SEVEN_CARD: return stud != 0;
    default: return others != 0;
    }
}

// The buy-in bounds of a tournament or sit-and-go record.
template <typename Record> bool BuyInAllowed(const Record& record, uint buyIn, GlobalDefines::MoneyType moneyType)
{
    const FilterConfig::BuyInEntry* levels = FilterConfig::GetBuyInEntries();
    const quint32 d = Divisor(moneyType);
    // The level is clamped before it indexes the table, because a loaded record can carry any
    // number. For play money a level value of 5000 becomes 5000 / 100 = 50 and is compared with
    // the buy-in in chips; the division drops fractions, so 150 becomes 1. Both bounds are
    // inclusive: a buy-in equal to the minimum or maximum passes.
    if (record.useMin && levels[FilterConfig::ClampBuyInLevel(record.minValue)].value / d > buyIn)
        return false;
    if (record.useMax && levels[FilterConfig::ClampBuyInLevel(record.maxValue)].value / d < buyIn)
        return false;
    return true;
}

// The tests a tournament and a sit-and-go share: game, buy-in, money type.
template <typename Record>
bool TournamentPasses(const Record& f, const QList<GlobalDefines::MoneyType>& enabled, GlobalDefines::GameType gameType,
                      uint buyIn, GlobalDefines::MoneyType moneyType)
{
    return GameAllowed(gameType, f.holdem, f.omaha, f.omahaHiLo, f.sevenCardStud, f.otherGames) &&
           BuyInAllowed(f, buyIn, moneyType) && CurrencyAllowed(moneyType, f.dollar, f.euro, f.playmoney) &&
           enabled.contains(moneyType);
}

// A filter of -1 lets every limit type through; any other value has to equal the entry's type.
bool LimitAllowed(int limitFilter, char limitType)
{
    return limitFilter == -1 || limitFilter == limitType;
}
} // namespace

CFilterModel::CFilterModel()
{
    // All ratings are permitted until SetRatingOptions first runs and narrows them to the player's
    // surroundings.
    for (bool& allowed : m_aRatingAllowed)
        allowed = true;
    m_listRinggameMoneyTypes = DefaultMoneyTypes;
    m_listTournamentMoneyTypes = DefaultMoneyTypes;
    m_listSNGMoneyTypes = DefaultMoneyTypes;
    std::memset(&m_RinggameFilter, 0, sizeof m_RinggameFilter);
    std::memset(&m_TournamentFilter, 0, sizeof m_TournamentFilter);
    std::memset(&m_SNGFilter, 0, sizeof m_SNGFilter);

    connect(CUserInfo::GetInstance(), &CUserInfo::signal_PlayerRatingChanged, this,
            &CFilterModel::slot_PlayerRatingChanged);
    CSettings* pSettings = CSettings::GetInstance();
    // Six signals share one slot: a change to any store flag or any record reloads the whole set,
    // since the slot does not learn which one changed.
    connect(pSettings, &CSettings::signal_StoreRGFilterChanged, this, &CFilterModel::slot_LoadFilterSettings);
    connect(pSettings, &CSettings::signal_StoreTRNFilterChanged, this, &CFilterModel::slot_LoadFilterSettings);
    connect(pSettings, &CSettings::signal_StoreSNGFilterChanged, this, &CFilterModel::slot_LoadFilterSettings);
    connect(pSettings, &CSettings::signal_RinggameFilterChanged, this, &CFilterModel::slot_LoadFilterSettings);
    connect(pSettings, &CSettings::signal_TournamentFilterChanged, this, &CFilterModel::slot_LoadFilterSettings);
    connect(pSettings, &CSettings::signal_SngFilterChanged, this, &CFilterModel::slot_LoadFilterSettings);
    LoadFilterSettings();
}

CFilterModel::~CFilterModel() = default;

void CFilterModel::LoadDefaultFilterSettings()
{
    // The limit filter has no stored counterpart, so each reload puts it back to -1, meaning no
    // restriction.
    m_iLimitFilter = -1;
    m_iRinggamePreset = -1;
    m_iTournamentPreset = -1;
    m_iSNGPreset = -1;
    m_RinggameFilter = FilterConfig::GetRinggameFilter();
    m_TournamentFilter = FilterConfig::GetTournamentFilter();
    m_SNGFilter = FilterConfig::GetSNGFilter();
}

void CFilterModel::LoadFilterSettings()
{
    // The defaults have to come first. LoadRecord leaves its target alone when the stored value is
    // empty or has the wrong size, and without this step the values from before the reload would
    // survive.
    LoadDefaultFilterSettings();
    const CSettings* pSettings = CSettings::GetInstance();
    m_bStoreRinggame = pSettings->GetStoreRGFilter();
    m_bStoreTournament = pSettings->GetStoreTRNFilter();
    m_bStoreSNG = pSettings->GetStoreSNGFilter();
    LoadRecord(pSettings->GetRinggameFilter(), &m_RinggameFilter);
    LoadRecord(pSettings->GetTournamentFilter(), &m_TournamentFilter);
    LoadRecord(pSettings->GetSngFilter(), &m_SNGFilter);
    // The presets are derived from the loaded bounds, so they are worked out after the records are
    // in place and before the signals let listeners read them.
    CheckMatchingSmallFilter();
    emit signal_FilterLoaded();
    emit signal_FilterChanged();
}

// Writes the three store flags and then the three records, whichever of them changed. Each call
// names this object as the sender, which slot_LoadFilterSettings checks to tell its own writes
// from those of others.
void CFilterModel::SaveFilterSettings()
{
    CSettings* pSettings = CSettings::GetInstance();
    pSettings->SetStoreRGFilter(m_bStoreRinggame, this, true);
    pSettings->SetStoreTRNFilter(m_bStoreTournament, this, true);
    pSettings->SetStoreSNGFilter(m_bStoreSNG, this, true);
    pSettings->SetRinggameFilter(StoredRecord(m_RinggameFilter, m_bStoreRinggame), this, true);
    pSettings->SetTournamentFilter(StoredRecord(m_TournamentFilter, m_bStoreTournament), this, true);
    pSettings->SetSngFilter(StoredRecord(m_SNGFilter, m_bStoreSNG), this, true);
}

void CFilterModel::slot_LoadFilterSettings()
{
    // A save is several settings calls in a row. Reloading in the middle of it would overwrite
    // records not yet written with the older stored values, so changes sent by this object are
    // ignored.
    if (CSettings::GetInstance()->m_pSender == this)
        return;
    LoadFilterSettings();
}

// Finds for each kind the preset whose bounds equal those of the record. Only the use flags and
// levels of the minimum and maximum take part; games, currencies and seats have no influence.
void CFilterModel::CheckMatchingSmallFilter()
{
    m_iRinggamePreset = FilterConfig::FindMatchingSmallFilter(FilterConfig::GetSmallFilterRinggame(),
                                                              m_RinggameFilter.useMin, m_RinggameFilter.minValue,
                                                              m_RinggameFilter.useMax, m_RinggameFilter.maxValue);
    m_iTournamentPreset = FilterConfig::FindMatchingSmallFilter(FilterConfig::GetSmallFilterTournament(),
                                                                m_TournamentFilter.useMin, m_TournamentFilter.minValue,
                                                                m_TournamentFilter.useMax, m_TournamentFilter.maxValue);
    m_iSNGPreset =
        FilterConfig::FindMatchingSmallFilter(FilterConfig::GetSmallFilterSNG(), m_SNGFilter.useMin,
                                              m_SNGFilter.minValue, m_SNGFilter.useMax, m_SNGFilter.maxValue);
}

void CFilterModel::FilterChanged(bool store)
{
    emit signal_FilterChanged();
    if (store)
        SaveFilterSettings();
}

void CFilterModel::slot_PlayerRatingChanged()
{
    SetRatingOptions();
}

// Rebuilds the permitted ratings from the player's own rating and the casino's reach below and
// above it. Level 0 is always permitted. For a rating of 3 with 1 below and 2 above, the result is
// 0, 2, 3, 4 and 5.
void CFilterModel::SetRatingOptions()
{
    const int rating = CUserInfo::GetInstance()->GetPlayerRating();
    for (bool& allowed : m_aRatingAllowed)
        allowed = false;
    // Levels outside the table are dropped silently, so the loops below may run past either end,
    // as with a rating of 1 and a reach of 3 below.
    auto allow = [this](int level) {
        if (level >= 0 && level < RatingLevels)
            m_aRatingAllowed[level] = true;
    };
    allow(0);
    allow(rating);
    const CCasinoInfo* pCasino = CCasinoInfo::GetInstance();
    const int below = pCasino->GetRatingSetting(quint8(rating), 0);
    const int above = pCasino->GetRatingSetting(quint8(rating), 1);
    for (int i = 1; i <= below; ++i)
        allow(rating - i);
    for (int i = 1; i <= above; ++i)
        allow(rating + i);
    emit signal_FilterChanged();
}

bool CFilterModel::IsRatingAllowed(int level) const
{
    // Levels 6 and 7 fit in the bits but in no rating table: not allowed.
    return level >= 0 && level < RatingLevels && m_aRatingAllowed[level];
}

void CFilterModel::SetEnabledRinggamesMoneyTypes(QList<GlobalDefines::MoneyType> types)
{
    m_listRinggameMoneyTypes = types;
    emit signal_FilterChanged();
}

void CFilterModel::SetEnabledTournamentsMoneyTypes(QList<GlobalDefines::MoneyType> types)
{
    m_listTournamentMoneyTypes = types;
    emit signal_FilterChanged();
}

void CFilterModel::SetEnabledSNGsMoneyTypes(QList<GlobalDefines::MoneyType> types)
{
    m_listSNGMoneyTypes = types;
    emit signal_FilterChanged();
}

// Turns one seat choice into the three size flags, where 0 means all sizes. The flags are cleared
// first so that a previous choice does not stay on. A choice of 9 sets only seater10, which
// CheckRinggame applies to 7 to 10 seats.
void CFilterModel::SetMaxRinggamesPlayers(int seats)
{
    FilterConfig::RinggameFilterData& f = m_RinggameFilter;
    f.headsup = f.seater6 = f.seater10 = 0;
    if (seats == 0)
        f.headsup = f.seater6 = f.seater10 = 1;
    else if (seats <= 2)
        f.headsup = 1;
    else if (seats <= 6)
        f.seater6 = 1;
    else
        f.seater10 = 1;
    emit signal_FilterChanged();
    SaveFilterSettings();
}

// Works like SetMaxRinggamesPlayers with a fourth group for more than 10 seats. A choice of 8 sets
// only player8to10, which CheckSNG applies from 7 seats on.
void CFilterModel::SetMaxSNGsPlayers(int seats)
{
    FilterConfig::SNGFilterData& f = m_SNGFilter;
    f.player2to4 = f.player6 = f.player8to10 = f.player10p = 0;
    if (seats == 0)
        f.player2to4 = f.player6 = f.player8to10 = f.player10p = 1;
    else if (seats <= 2)
        f.player2to4 = 1;
    else if (seats <= 6)
        f.player6 = 1;
    else if (seats <= 10)
        f.player8to10 = 1;
    else
        f.player10p = 1;
    emit signal_FilterChanged();
    SaveFilterSettings();
}

// Maps the two amounts to levels of the blinds table, which has to be in ascending order; 0
// switches that bound off. Amounts between two levels widen the range outwards. With levels of
// 100, 200 and 500, a minimum of 300 picks 200 and a maximum of 300 picks 500.
void CFilterModel::SetStakes(uint minBigBlind, uint maxBigBlind)
{
    const FilterConfig::BlindsEntry* levels = FilterConfig::GetBlindsEntries();
    const int last = FilterConfig::BlindsLevels - 1;
    if (minBigBlind == 0) {
        m_RinggameFilter.useMin = 0;
    } else {
        m_RinggameFilter.useMin = 1;
        // A minimum below the lowest level leaves this at the first one.
        int level = 0;
        for (int i = 0; i <= last; ++i) {
            if (levels[i].bigBlind <= minBigBlind)
                level = i;
        }
        m_RinggameFilter.minValue = level;
    }
    if (maxBigBlind == 0) {
        m_RinggameFilter.useMax = 0;
    } else {
        m_RinggameFilter.useMax = 1;
        // A maximum above the highest level leaves this at the last one. The loop runs downwards
        // so that the lowest level that still covers the amount wins.
        int level = last;
        for (int i = last; i >= 0; --i) {
            if (levels[i].bigBlind >= maxBigBlind)
                level = i;
        }
        m_RinggameFilter.maxValue = level;
    }
    emit signal_FilterChanged();
    SaveFilterSettings();
}

void CFilterModel::SetRinggamesFilterVisible(bool visible)
{
    // The flag is part of the record and so travels with the next save. No filter result depends
    // on it, which is why only the visibility signal is sent.
    m_RinggameFilter.active = visible ? 1 : 0;
    emit signal_VisibilityChanged();
}

void CFilterModel::SetTournamentsFilterVisible(bool visible)
{
    m_TournamentFilter.active = visible ? 1 : 0;
    emit signal_VisibilityChanged();
}

void CFilterModel::SetSNGsFilterVisible(bool visible)
{
    m_SNGFilter.active = visible ? 1 : 0;
    emit signal_VisibilityChanged();
}

bool CFilterModel::IsAnyFilterVisible() const
{
    return IsRinggamesFilterVisible() || IsTournamentsFilterVisible() || IsSNGsFilterVisible();
}

// Each test can only reject; the first one that fails ends the check. Seat counts outside 2 to 10
// belong to no size group and are not rejected by size.
bool CFilterModel::CheckRinggame(uchar players, uchar seats, uint bigBlind, GlobalDefines::MoneyType moneyType,
                                 uint configurationBits, char limitType) const
{
    const FilterConfig::RinggameFilterData& f = m_RinggameFilter;
    if (seats == 2 && !f.headsup)
        return false;
    if (seats >= 3 && seats <= 6 && !f.seater6)
        return false;
    if (seats >= 7 && seats <= 10 && !f.seater10)
        return false;
    const FilterConfig::BlindsEntry* levels = FilterConfig::GetBlindsEntries();
    const quint32 d = FilterConfig::StakeDivisor(moneyType);
    // The level is brought to the unit of the money type before comparing. A big blind equal to
    // either bound passes.
    if (f.useMin && levels[FilterConfig::ClampBlindsLevel(f.minValue)].bigBlind / d > bigBlind)
        return false;
    if (f.useMax && levels[FilterConfig::ClampBlindsLevel(f.maxValue)].bigBlind / d < bigBlind)
        return false;
    if (!CurrencyAllowed(moneyType, f.dollar, f.euro, f.playmoney))
        return false;
    if (!m_listRinggameMoneyTypes.contains(moneyType))
        return false;
    if (players == seats && f.hideFull)
        return false;
    if (players == 0 && f.hideEmpty)
        return false;
    if ((configurationBits & 0x100) && f.hideCap)
        return false;
    if ((configurationBits & 0x40) && f.hideNBB)
        return false;
    // The low three bits carry the rating, 0 for an unrated table. A rated table is settled by its
    // rating at this point, and the limit filter is consulted for unrated ones only.
    const int rating = int(configurationBits & 7);
    if (rating != 0)
        return IsRatingAllowed(rating);
    return LimitAllowed(m_iLimitFilter, limitType);
}

bool CFilterModel::CheckTournament(GlobalDefines::GameType gameType, uint buyIn, GlobalDefines::MoneyType moneyType,
                                   uchar status, char limitType) const
{
    const FilterConfig::TournamentFilterData& f = m_TournamentFilter;
    if (!TournamentPasses(f, m_listTournamentMoneyTypes, gameType, buyIn, moneyType))
        return false;
    if (status == GlobalDefines::TRNSTATUS_COMPLETED && f.hideFinished)
        return false;
    if (status == GlobalDefines::TRNSTATUS_ANNOUNCED && f.hideAnnounced)
        return false;
    return LimitAllowed(m_iLimitFilter, limitType);
}

// Shares its first tests with CheckTournament and then adds the seat groups, which are the ones
// SetMaxSNGsPlayers sets.
bool CFilterModel::CheckSNG(GlobalDefines::GameType gameType, uint buyIn, GlobalDefines::MoneyType moneyType,
                            uchar seats, uchar state, char limitType) const
{
    const FilterConfig::SNGFilterData& f = m_SNGFilter;
    if (!TournamentPasses(f, m_listSNGMoneyTypes, gameType, buyIn, moneyType))
        return false;
    if (seats == 2 && !f.player2to4)
        return false;
    if (seats >= 3 && seats <= 6 && !f.player6)
        return false;
    if (seats >= 7 && seats <= 10 && !f.player8to10)
        return false;
    if (seats >= 11 && !f.player10p)
        return false;
    // The box the player ticks to hide running sit-and-gos; finished ones
    // stay, as do those still waiting for players.
    if (state == 1 && f.hideRunning)
        return false;
    return LimitAllowed(m_iLimitFilter, limitType);
}

// Common ending for a property change: first the property's own signal, then the general one, then
// the save. The field has to hold its new value before this is called, since listeners read it
// during the signals.
void CFilterModel::PropertyWritten(void (CFilterModel::*signal)())
{
    emit(this->*signal)();
    emit signal_FilterChanged();
    SaveFilterSettings();
}

QVariantList CFilterModel::ToVariantList(const QStringList& texts)
{
    QVariantList list;
    for (const QString& text : texts)
        list.append(text);
    return list;
}
