/*
 * Turns the stored choice for six quick-bet buttons and the slider step into captions, amounts and
 * visible or enabled states. The constructor fills one fixed table of entries, connects the
 * settings' change signals and loads the record. A change made elsewhere reloads the whole record,
 * while SetSettings goes the other way: it announces the new record and writes it back. A button's
 * text and amount both come from Entry, which joins the record's type and value to one row of the
 * table.
 */
#include "CSliderSettingsModel.h"

#include "CSettings.h"
#include "CTranslationItem.h"

#include <cstring>
#include <limits>

KV_DEFINE_SINGLETON(CSliderSettingsModel)

namespace {

// The value table's runs: multipliers, big blinds, pot percentages.
constexpr int TimesFirst = 0;
constexpr int TimesCount = 5;
constexpr int BigBlindFirst = 5;
constexpr int BigBlindCount = 5;
constexpr int PotFirst = 10;
constexpr int PotCount = 12;

// Callers check b against 2 first: b = 3 before the flop would land on the first post-flop slot,
// and after the flop on index 6, past both six-element arrays.
int Slot(quint8 b, bool postflop)
{
    return postflop ? b + 3 : b;
}

} // namespace

bool CSliderSettingsModel::SliderSettings::operator==(const SliderSettings& other) const
{
    // Comparing raw memory is exact here because both arrays hold single-byte integers; elements
    // with padding or pointers would need a comparison one by one.
    return std::memcmp(ucButtonType, other.ucButtonType, sizeof ucButtonType) == 0 &&
           std::memcmp(cButtonValue, other.cButtonValue, sizeof cButtonValue) == 0 && ucStepType == other.ucStepType;
}

CSliderSettingsModel::CSliderSettingsModel()
{
    // The three loops must append in the order and lengths of the run constants: five multipliers
    // at 0 to 4, five big blinds at 5 to 9, twelve pot shares at 10 to 21. Stored values are
    // positions in these runs, so reordering a list changes what a saved button means.
    for (int n : {2, 3, 4, 5, 10})
        m_Entries.append({QString::number(n), QString::number(n) + QLatin1Char('x'), n});
    for (int n : {2, 3, 4, 5, 6})
        m_Entries.append({QString::number(n), QString::number(n) + QStringLiteral(" BB"), n});
    for (int n : {10, 20, 25, 30, 40, 50, 60, 70, 75, 80, 90, 100})
        m_Entries.append({QString::number(n), QString::number(n) + QLatin1Char('%'), n});

    CSettings* pSettings = CSettings::GetInstance();
    // One slot serves both type and value signals, since a reload reads everything anyway. The
    // list deduces a single pointer type, so each signal in it must have the same signature.
    for (auto signal : {&CSettings::signal_SliderPreFlopButton1TypeChanged, &CSettings::signal_SliderPreFlopButton2TypeChanged,
                        &CSettings::signal_SliderPreFlopButton3TypeChanged, &CSettings::signal_SliderPostFlopButton1TypeChanged,
                        &CSettings::signal_SliderPostFlopButton2TypeChanged, &CSettings::signal_SliderPostFlopButton3TypeChanged,
                        &CSettings::signal_SliderPreFlopButton1ValuesChanged, &CSettings::signal_SliderPreFlopButton2ValuesChanged,
                        &CSettings::signal_SliderPreFlopButton3ValuesChanged, &CSettings::signal_SliderPostFlopButton1ValuesChanged,
                        &CSettings::signal_SliderPostFlopButton2ValuesChanged, &CSettings::signal_SliderPostFlopButton3ValuesChanged,
                        &CSettings::signal_SliderStepTypeChanged})
        connect(pSettings, signal, this, &CSliderSettingsModel::slot_LoadSliderSettings);
    LoadSliderSettings();
}

CSliderSettingsModel::~CSliderSettingsModel() = default;

void CSliderSettingsModel::LoadSliderSettings()
{
    const CSettings* p = CSettings::GetInstance();
    const int types[6] = {p->GetSliderPreFlopButton1Type(),  p->GetSliderPreFlopButton2Type(),
                          p->GetSliderPreFlopButton3Type(),  p->GetSliderPostFlopButton1Type(),
                          p->GetSliderPostFlopButton2Type(), p->GetSliderPostFlopButton3Type()};
    const int values[6] = {p->GetSliderPreFlopButton1Values(),  p->GetSliderPreFlopButton2Values(),
                           p->GetSliderPreFlopButton3Values(),  p->GetSliderPostFlopButton1Values(),
                           p->GetSliderPostFlopButton2Values(), p->GetSliderPostFlopButton3Values()};
    // Slots 0 to 2 are pre-flop and 3 to 5 post-flop, as Slot computes them. The value stays
    // signed so that a stored -1 still means none.
    for (int i = 0; i < 6; ++i) {
        m_Settings.ucButtonType[i] = quint8(types[i]);
        m_Settings.cButtonValue[i] = qint8(values[i]);
    }
    m_Settings.ucStepType = quint8(p->GetSliderStepType());
}

void CSliderSettingsModel::slot_LoadSliderSettings()
{
    // Our own save announces itself too; the record already holds it.
    if (CSettings::GetInstance()->m_pSender == this)
        return;
    LoadSliderSettings();
}

void CSliderSettingsModel::SaveSliderSettings()
{
    CSettings* p = CSettings::GetInstance();
    // This is a reference to the live record, not a copy. A reload between two setters would
    // replace the entries not yet written with their old stored values, which is why each call
    // passes this as sender and slot_LoadSliderSettings ignores such changes.
    const SliderSettings& s = m_Settings;
    p->SetSliderPreFlopButton1Type(s.ucButtonType[0], this, true);
    p->SetSliderPreFlopButton2Type(s.ucButtonType[1], this, true);
    p->SetSliderPreFlopButton3Type(s.ucButtonType[2], this, true);
    p->SetSliderPostFlopButton1Type(s.ucButtonType[3], this, true);
    p->SetSliderPostFlopButton2Type(s.ucButtonType[4], this, true);
    p->SetSliderPostFlopButton3Type(s.ucButtonType[5], this, true);
    p->SetSliderPreFlopButton1Values(s.cButtonValue[0], this, true);
    p->SetSliderPreFlopButton2Values(s.cButtonValue[1], this, true);
    p->SetSliderPreFlopButton3Values(s.cButtonValue[2], this, true);
    p->SetSliderPostFlopButton1Values(s.cButtonValue[3], this, true);
    p->SetSliderPostFlopButton2Values(s.cButtonValue[4], this, true);
    p->SetSliderPostFlopButton3Values(s.cButtonValue[5], this, true);
    p->SetSliderStepType(s.ucStepType, this, true);
}

void CSliderSettingsModel::SetSettings(SliderSettings settings)
{
    // An unchanged record causes neither a signal nor a write, which also ends the loop when a
    // listener hands back what it has just read.
    if (settings == m_Settings)
        return;
    // The record is replaced before the signal, so listeners calling GetSettings see the new
    // choice, while the user settings are written only afterwards. If a listener sets yet another
    // record, the save below writes that latest one.
    m_Settings = settings;
    emit signal_SliderSettingsChanged();
    SaveSliderSettings();
}

QStringList CSliderSettingsModel::GetButtonTypes() const
{
    QStringList names;
    // The order follows EButtonType from 0 to 3, so a position in the returned list is also the
    // type's number.
    const std::pair<const char*, const char*> keys[] = {
        {"DISABLED", "CORE"}, {"BB", "CORE"}, {"MULTIPLIER", "SLIDERSETTINGS"}, {"POTPERCENTAGE", "SLIDERSETTINGS"}};
    for (const auto& key : keys) {
        CTranslationItem item;
        item.SetTranslationKey(QLatin1String(key.first), QLatin1String(key.second));
        names.append(item.GetTranslatedText());
    }
    return names;
}

QStringList CSliderSettingsModel::Values(int first, int count) const
{
    QStringList values;
    for (int i = first; i < first + count; ++i)
        values.append(m_Entries.at(i).strValue);
    return values;
}

QStringList CSliderSettingsModel::GetBigBlindValues() const
{
    return Values(BigBlindFirst, BigBlindCount);
}

QStringList CSliderSettingsModel::GetTimesValues() const
{
    return Values(TimesFirst, TimesCount);
}

QStringList CSliderSettingsModel::GetPotValues() const
{
    return Values(PotFirst, PotCount);
}

// A position in the returned list is what cButtonValue stores for that type. Disabled and unknown
// types give an empty list.
QStringList CSliderSettingsModel::GetButtonValues(quint8 type) const
{
    switch (type) {
    case BT_BigBlinds:
        return GetBigBlindValues();
    case BT_Multiplier:
        return GetTimesValues();
    case BT_PotPercentage:
        return GetPotValues();
    default:
        return QStringList();
    }
}

// Example: b = 1 after the flop is slot 4; with type BT_PotPercentage and value 3 the row is 10 +
// 3 = 13, the 30% entry. The pointer stays good because the table is filled only in the
// constructor.
const CSliderSettingsModel::SEntry* CSliderSettingsModel::Entry(quint8 b, bool postflop) const
{
    if (b > 2)
        return nullptr;
    const int slot = Slot(b, postflop);
    const int value = m_Settings.cButtonValue[slot];
    if (value < 0)
        return nullptr;
    int first = 0;
    int count = 0;
    switch (m_Settings.ucButtonType[slot]) {
    case BT_BigBlinds:
        first = BigBlindFirst;
        count = BigBlindCount;
        break;
    case BT_Multiplier:
        first = TimesFirst;
        count = TimesCount;
        break;
    case BT_PotPercentage:
        first = PotFirst;
        count = PotCount;
        break;
    default:
        return nullptr;
    }
    // Without the bound a value would run into the next type's rows: big blind value 5 would give
    // row 10, the 10% pot share.
    return value < count ? &m_Entries.at(first + value) : nullptr;
}

QString CSliderSettingsModel::GetButtonText(quint8 b, bool postflop) const
{
    const SEntry* pEntry = Entry(b, postflop);
    return pEntry ? pEntry->strCaption : QString();
}

quint32 CSliderSettingsModel::GetButtonValue(quint8 b, bool postflop, quint32 bigBlind, quint32 pot,
                                             quint32 base) const
{
    const SEntry* pEntry = Entry(b, postflop);
    // Returning here also guarantees that b is in range and the type is one of the three known
    // ones, so the default case below can only be the pot share.
    if (!pEntry)
        return 0;
    const quint64 number = quint64(pEntry->iNumber);
    quint64 amount = 0;
    switch (m_Settings.ucButtonType[Slot(b, postflop)]) {
    case BT_BigBlinds:
        amount = quint64(bigBlind) * number;
        break;
    case BT_Multiplier:
        amount = quint64(base) * number;
        break;
    default:
        // The division drops the fraction: 75% of a pot of 250 is 18750 / 100 = 187.
        amount = quint64(pot) * number / 100;
        break;
    }
    // Five big blinds of 1000000000 make 5000000000, which is held at 4294967295 instead of
    // wrapping round to a small bet.
    return quint32(std::min<quint64>(amount, std::numeric_limits<quint32>::max()));
}

quint32 CSliderSettingsModel::GetStep(quint32 smallBlind, quint32 bigBlind) const
{
    // Any step type other than ST_SmallBlind falls back to the big blind.
    return m_Settings.ucStepType == ST_SmallBlind ? smallBlind : bigBlind;
}

// The amounts are unnamed because they play no part: visibility follows from the settings alone,
// and the bet range matters only to IsButtonEnabled.
bool CSliderSettingsModel::IsButtonVisible(quint8 b, bool postflop, quint32, quint32, quint32, quint32,
                                           quint32) const
{
    if (b > 2)
        return false;
    const int slot = Slot(b, postflop);
    const quint8 type = m_Settings.ucButtonType[slot];
    return m_Settings.cButtonValue[slot] >= 0 && type >= BT_BigBlinds && type <= BT_PotPercentage;
}

bool CSliderSettingsModel::IsButtonEnabled(quint8 b, bool postflop, quint32 bigBlind, quint32 pot, quint32 base,
                                           quint32 min, quint32 max) const
{
    if (b > 2)
        return false;
    const int slot = Slot(b, postflop);
    if (m_Settings.cButtonValue[slot] < 0)
        return false;
    switch (m_Settings.ucButtonType[slot]) {
    case BT_Multiplier:
    case BT_PotPercentage:
        return true;
    // Only big blind buttons are tested against the range, both ends included: 3 BB at a big blind
    // of 100 is 300, enabled for 200 to 1000 but not for 400 to 1000. The other two types stay
    // enabled, so their amount may lie outside min and max.
    case BT_BigBlinds: {
        const quint32 value = GetButtonValue(b, postflop, bigBlind, pot, base);
        return min <= value && value <= max;
    }
    default:
        return false;
    }
}
