/*
 * Holds the state of one lobby filter and answers from it in two ways: as bit flags that describe
 * a selection, and as per-entry checks that accept or reject a single table or tournament.
 * Configuration switches decide which boxes are visible, the visible boxes form groups, and a
 * group with nothing or everything ticked falls back to its "include all" box. The stake range is
 * kept as step indices into a list, with preset buttons that are marked again from those indices
 * after each change. View slots adjust the state and restart one timer, whose timeout announces
 * the change. Stored state passes through the data base class's stream operators, and
 * LoadedFromStream() then brings range, visibility and groups back into agreement.
 */
#include "CLobbyFilterModel.h"

#include "CConfig.h"
#include "JsonNames.h"
#include "LobbyLog.h"

#include <QDataStream>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace {
// The configuration keys of the switches, in the order of ESwitch; the
// five-card box has none.
const char* const kSwitchKeys[CLobbyFilterModel::SwitchCount] = {
    "gametypeholdem", "gametypeomaha", "gametypeomahahilo", "gametype7cardstud", "gametype7cardchoice",
    "gametypebadugi", "gametype2to7", nullptr, "limittypepl", "limittypenl", "limittypefl", "seatcount10plus",
    "seatcount7to10", "seatcount3to6", "seatcountheadsup", "hidecap", "hidenbb", "onlyprivate", "hiderunning",
    "hidefinished", "hideannounced", "hidefull", "hideempty"};

// A stored bound beyond this is no index at all: it opens the bound.
constexpr double kLargestIndex = 1 << 30;

// Pinned for both writing and reading, so a filter stored by a program built with another Qt
// release still decodes the same way.
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_5_15;
} // namespace

// Reads a switch that only an explicit false turns off. A missing key, or a value of another type
// such as 0 or "false", counts as true, so an incomplete configuration hides nothing.
bool JsonToBool(const QJsonObject& object, const QString& key)
{
    const auto it = object.constFind(key);
    if (it == object.constEnd() || !it.value().isBool())
        return true;
    return it.value().toBool();
}

// Starts with everything included and both range bounds ticked, then runs the same final step as a
// filter read from the settings.
CLobbyFilterModel::CLobbyFilterModel() : CLobbyFilterDataModel(nullptr)
{
    for (bool& on : m_abSwitches)
        on = true;
    // A single shot with no delay fires once control is back in the event loop. A preset that
    // changes two boxes and two bounds in one go is therefore announced by one signal, after the
    // last of them.
    m_timerFilterChanged.setSingleShot(true);
    m_timerFilterChanged.setInterval(0);
    connect(&m_timerFilterChanged, &QTimer::timeout, this, &CLobbyFilterModel::signal_FilterChanged);
    // The position in this list is the preset index: entry 0 shows and applies presets[0].
    // Reordering it would put the wrong labels on the buttons.
    m_listStakeRangeButtons = {&m_PB_StakeRange_1, &m_PB_StakeRange_2, &m_PB_StakeRange_3, &m_PB_StakeRange_4,
                               &m_PB_StakeRange_5};

    // The group lists are still empty here, so these calls only tick the three "include all"
    // boxes. That must happen before LoadedFromStream(), which fills the lists and acts on those
    // boxes.
    CLobbyFilterModel::slot_GameTypeIncludeAllCheckedChanged();
    CLobbyFilterModel::slot_LimitTypeIncludeAllCheckedChanged();
    CLobbyFilterModel::slot_SeatCountIncludeAllCheckedChanged();

    // Off means real money. It is set before LoadedFromStream(), which derives the visible
    // currencies from it.
    m_SW_FilterMoney.SetChecked(false);
    for (CModelCheckBox* pBox :
         {&m_CB_StackRangeMin, &m_CB_StackRangeMax, &m_CB_CurrencyDollar, &m_CB_CurrencyEuro, &m_CB_CurrencyPlay})
        pBox->SetChecked(true);
    CLobbyFilterModel::LoadedFromStream();
}

CLobbyFilterModel::~CLobbyFilterModel() = default;

// Maps a switch to its box by position. The array must keep the order of ESwitch and of
// kSwitchKeys, or a configuration key would show or hide another box.
CModelCheckBox* CLobbyFilterModel::SwitchControl(ESwitch which)
{
    CModelCheckBox* const controls[SwitchCount] = {
        &m_CB_GameTypeHoldem,     &m_CB_GameTypeOmaha,     &m_CB_GameTypeOmahaHiLo,   &m_CB_GameType7CardStud,
        &m_CB_GameType7CardChoice, &m_CB_GameTypeBadugi,   &m_CB_GameType2To7,        &m_CB_GameType5Card,
        &m_CB_LimitTypePL,        &m_CB_LimitTypeNL,       &m_CB_LimitTypeFL,         &m_CB_SeatCount10plus,
        &m_CB_SeatCount7to10,     &m_CB_SeatCount3to6,     &m_CB_SeatCountHeadsUp,    &m_CB_OthersHideCAPTBs,
        &m_CB_OthersHideNBBTBs,   &m_CB_OthersOnlyPrivate, &m_CB_OthersHideRunning,   &m_CB_OthersHideFinished,
        &m_CB_OthersHideAnnounced, &m_CB_QuickHideFullTables, &m_CB_QuickHideEmptyTables};
    return controls[which];
}

// Brings all derived state in line with the streamed values. The range is repaired first because
// the later slots compare it with the presets. The five-card box is hidden last, since
// UpdateVisibility() sets it from its switch, which the constructor leaves on.
void CLobbyFilterModel::LoadedFromStream()
{
    SanitizeRange();
    UpdateVisibility();
    slot_FilterMoneyCheckedChanged();
    slot_StackRangeMinCheckedChanged();
    slot_StackRangeMaxCheckedChanged();
    m_CB_GameType5Card.SetVisible(false);
}

int CLobbyFilterModel::StepIndex(double value, int last)
{
    // Written so that NaN fails the first test: no float-to-int conversion
    // ever sees a value it cannot hold.
    if (!(value >= 0.0) || last <= 0)
        return 0;
    // Compared as doubles before the conversion, so a huge value or infinity ends at last and
    // never reaches the int cast.
    if (value >= double(last))
        return last;
    return int(value);
}

// Repairs range bounds that came from storage. A value that is not finite or is larger than
// kLargestIndex unticks its bound and moves it to its own end of the range. Any other value is
// clamped to the list and keeps its tick: with LastStep() at 9, a stored 40 becomes 9.
void CLobbyFilterModel::SanitizeRange()
{
    struct
    {
        CModelValueItem* item;
        CModelCheckBox* box;
        double open;
    } bounds[] = {{m_RSL_StackRange.GetMin(), &m_CB_StackRangeMin, 0.0},
                  {m_RSL_StackRange.GetMax(), &m_CB_StackRangeMax, double(qMax(0, LastStep()))}};
    for (const auto& bound : bounds) {
        const double value = bound.item->GetValue();
        if (!std::isfinite(value) || std::fabs(value) > kLargestIndex) {
            qCWarning(lcLobby) << "a stored filter bound" << value << "is no step: the bound is open";
            bound.box->SetChecked(false);
            bound.item->SetValue(bound.open);
        } else if (m_iStepCount > 0) {
            // Done only once the steps are known. Without them StepIndex() has no upper end to
            // clamp to and would turn a stored 7 into 0, losing the player's position.
            bound.item->SetValue(StepIndex(value, LastStep()));
        }
    }
}

// Fills the switches from one section of the game type configuration. It touches no control: the
// boxes follow at the next UpdateVisibility(). The defaults are set first, so each early return
// leaves everything shown except the five-card box.
void CLobbyFilterModel::InitConfig(const QString& section)
{
    for (bool& on : m_abSwitches)
        on = true;
    m_abSwitches[Show5Card] = false;

    const QString config = CConfig::GetInstance()->GetLobbyGameTypeConfig();
    const QByteArray text = config.toUtf8();
    // Measured on the UTF-8 bytes, where a non-ASCII character counts more than once, and before
    // parsing, so text over the limit costs no parse and leaves the cached result alone.
    if (text.size() > MaxConfigBytes) {
        qCWarning(lcLobby) << "lobbygametypeconfig of" << text.size() << "bytes not read; the limit is"
                           << MaxConfigBytes;
        return;
    }
    // Every filter of each kind reads the same text, and every stored filter
    // the settings bring builds one anew: it is parsed again only once it
    // changed.
    static QString s_parsedText;
    // Shared by all filters and changed without a lock, so InitConfig() must be called from one
    // thread only.
    static QJsonObject s_parsedRoot;
    static bool s_parsed = false;
    if (!s_parsed || config != s_parsedText) {
        // Refused text reads as no document, whose root is empty.
        s_parsedRoot = JsonNames::Parse(text).object();
        // Remembered even when the text was refused; otherwise each new filter would parse the
        // same bad text again.
        s_parsedText = config;
        s_parsed = true;
    }
    if (!s_parsedRoot.contains(section))
        return;
    // A section that is not an object becomes an empty one. Each key then reads as missing, which
    // leaves its switch on.
    const QJsonObject object = s_parsedRoot.value(section).toObject();
    for (int i = 0; i < SwitchCount; ++i) {
        // The five-card entry has a null key, which must not reach the string conversion.
        if (kSwitchKeys[i])
            m_abSwitches[i] = JsonToBool(object, QLatin1String(kSwitchKeys[i]));
    }
    m_abSwitches[Show5Card] = false;
}

// Builds the label keys of the preset buttons from the type. "Abc" gives SF_Abc_All and SF_Abc_1
// to SF_Abc_5, so the numbers in the keys are one higher than the preset indices.
void CLobbyFilterModel::SetStakeRangeType(const QString& type)
{
    const QString area = QStringLiteral("LOBBY");
    m_PB_StakeRange_All.SetTranslationKey(QStringLiteral("SF_") + type + QStringLiteral("_All"), area);
    for (int i = 0; i < m_listStakeRangeButtons.size(); ++i)
        m_listStakeRangeButtons.at(i)->SetTranslationKey(QStringLiteral("SF_%1_%2").arg(type).arg(i + 1), area);
}

// Resets the range for a new list of steps: the bounds go to both ends and preset -1 then unticks
// them. SetFilter() differs in that it leaves the player's bounds where they are.
void CLobbyFilterModel::InitFilter(QStringList steps)
{
    m_iStepCount = steps.size();
    m_RSL_StackRange.GetMin()->SetValue(0);
    m_RSL_StackRange.GetMax()->SetValue(qMax(0, LastStep()));
    SetActiveSmallFilter(-1, true);
}

// Gives the range its step labels and sets up the preset buttons without moving a bound. With
// three presets, All and the first three buttons show. With one or none the whole row is hidden,
// All included, as there is nothing to choose between.
void CLobbyFilterModel::SetFilter(QStringList steps)
{
    m_iStepCount = steps.size();
    m_RSL_StackRange.GetList()->SetModel(steps);
    const FilterConfig::SmallFilterData& data = GetSmallFilterData();
    const bool presets = data.count > 1;
    m_PB_StakeRange_All.SetCheckable(true);
    m_PB_StakeRange_All.SetVisible(presets);
    for (int i = 0; i < m_listStakeRangeButtons.size(); ++i) {
        CModelPushButton* pButton = m_listStakeRangeButtons.at(i);
        pButton->SetCheckable(true);
        pButton->SetVisible(presets && i < data.count);
        // A preset bound may be -1 for an open side or may lie past the end of this list. Both
        // give an empty label instead of an index outside the list.
        const auto label = [&steps](int index) {
            return index >= 0 && index < steps.size() ? steps.at(index) : QString();
        };
        pButton->SetPlaceholder(QStringLiteral("#money1#"), label(data.presets[i].min));
        pButton->SetPlaceholder(QStringLiteral("#money2#"), label(data.presets[i].max));
    }
}

// Marks a preset button, with -1 for All, and if apply is set also moves the range to that preset.
// Without apply only the marks change, and the bounds and the timer are left alone.
void CLobbyFilterModel::SetActiveSmallFilter(int preset, bool apply)
{
    m_PB_StakeRange_All.SetChecked(preset == -1);
    for (int i = 0; i < m_listStakeRangeButtons.size(); ++i)
        m_listStakeRangeButtons.at(i)->SetChecked(i == preset);
    if (!apply)
        return;
    // All only opens both sides. The slider values stay, so ticking a bound again brings back its
    // earlier position.
    if (preset == -1) {
        m_CB_StackRangeMin.SetChecked(false);
        m_CB_StackRangeMax.SetChecked(false);
    } else if (preset >= 0 && preset < FilterConfig::PresetCount) {
        const auto& bounds = GetSmallFilterData().presets[preset];
        // A preset of the configuration may name a step the list lacks.
        const int last = qMax(0, LastStep());
        // A preset's -1 leaves that side open and its slider untouched. A preset of min 3 and max
        // -1 ticks the lower bound, moves it to 3 and unticks the upper one.
        m_CB_StackRangeMin.SetChecked(bounds.min != -1);
        if (bounds.min != -1)
            m_RSL_StackRange.GetMin()->SetValue(qBound(0, bounds.min, last));
        m_CB_StackRangeMax.SetChecked(bounds.max != -1);
        if (bounds.max != -1)
            m_RSL_StackRange.GetMax()->SetValue(qBound(0, bounds.max, last));
    }
    // Both sliders are enabled or disabled before either slot runs. Each slot compares the whole
    // range with the presets and reads both enabled states, so the first would otherwise compare
    // against a stale upper bound. That comparison also has the last word on which button is
    // marked.
    m_RSL_StackRange.GetMin()->SetEnabled(m_CB_StackRangeMin.IsChecked());
    m_RSL_StackRange.GetMax()->SetEnabled(m_CB_StackRangeMax.IsChecked());
    slot_StackRangeMinCheckedChanged();
    slot_StackRangeMaxCheckedChanged();
}

// Marks the button whose preset equals the current range, or All when the result is -1. Whether a
// bound counts is read from the slider's enabled state, not from its box, so callers must update
// that state first. Fractions are dropped, so a slider at 3.9 still matches a preset at 3.
void CLobbyFilterModel::CheckMatchingSmallFilter()
{
    const int last = qMax(0, LastStep());
    const CModelValueItem* pMin = m_RSL_StackRange.GetMin();
    const CModelValueItem* pMax = m_RSL_StackRange.GetMax();
    const int match = FilterConfig::FindMatchingSmallFilter(GetSmallFilterData(), pMin->IsEnabled(),
                                                            StepIndex(pMin->GetValue(), last), pMax->IsEnabled(),
                                                            StepIndex(pMax->GetValue(), last));
    m_PB_StakeRange_All.SetChecked(match == -1);
    for (int i = 0; i < m_listStakeRangeButtons.size(); ++i)
        m_listStakeRangeButtons.at(i)->SetChecked(match == i);
}

// Applies the switches to the boxes, rebuilds the groups from the visible ones and then restores
// each group's rule. The order matters because the groups take in only boxes that are visible at
// that moment. The currency boxes have no switch; slot_FilterMoneyCheckedChanged() sets their
// visibility.
void CLobbyFilterModel::UpdateVisibility()
{
    for (int i = 0; i < SwitchCount; ++i)
        SwitchControl(ESwitch(i))->SetVisible(m_abSwitches[i]);

    m_listGameTypeBoxes.clear();
    for (CModelCheckBox* pBox : {&m_CB_GameTypeHoldem, &m_CB_GameTypeOmaha, &m_CB_GameTypeOmahaHiLo,
                                 &m_CB_GameType7CardChoice, &m_CB_GameType7CardStud, &m_CB_GameTypeBadugi,
                                 &m_CB_GameType2To7, &m_CB_GameType5Card})
        AppendOnVisible(m_listGameTypeBoxes, pBox);
    m_listLimitTypeBoxes.clear();
    for (CModelCheckBox* pBox : {&m_CB_LimitTypeNL, &m_CB_LimitTypePL, &m_CB_LimitTypeFL})
        AppendOnVisible(m_listLimitTypeBoxes, pBox);
    m_listSeatCountBoxes.clear();
    for (CModelCheckBox* pBox : {&m_CB_SeatCount10plus, &m_CB_SeatCount7to10, &m_CB_SeatCount3to6,
                                 &m_CB_SeatCountHeadsUp})
        AppendOnVisible(m_listSeatCountBoxes, pBox);
    // The order decides the fallback, as the first visible box is ticked when none is: Play in
    // play money mode, Dollar in real money mode.
    m_listMoneyTypeBoxes.clear();
    for (CModelCheckBox* pBox : {&m_CB_CurrencyPlay, &m_CB_CurrencyDollar, &m_CB_CurrencyEuro})
        AppendOnVisible(m_listMoneyTypeBoxes, pBox);

    // A stored choice may name a box the configuration now hides. If only Omaha was ticked and
    // Omaha is hidden, no visible box is ticked, and CheckGameTypeChange() returns the group to
    // "include all".
    if (m_CB_GameTypeIncludeAll.IsChecked())
        UnCheckAll(m_listGameTypeBoxes);
    else
        CheckGameTypeChange();
    if (m_CB_LimitTypeIncludeAll.IsChecked())
        UnCheckAll(m_listLimitTypeBoxes);
    else
        CheckLimitTypeChange();
    if (m_CB_SeatCountIncludeAll.IsChecked())
        UnCheckAll(m_listSeatCountBoxes);
    else
        CheckSeatCountChange();
    if (!m_listMoneyTypeBoxes.isEmpty() && AreAllChecked(m_listMoneyTypeBoxes, false))
        m_listMoneyTypeBoxes.first()->SetChecked(true);
    RestartTimer();
}

const FilterConfig::SmallFilterData& CLobbyFilterModel::GetSmallFilterData() const
{
    return FilterConfig::GetSmallFilterRinggame();
}

// Combines the ticked games into one bit mask: Hold'em and Omaha give 0x0005. With "include all"
// or nothing ticked it returns 0x027F, the sum of the eight game bits in the table, so an empty
// choice never asks for no games.
quint16 CLobbyFilterModel::GetGameTypeFlags()
{
    quint16 flags = 0;
    if (!m_CB_GameTypeIncludeAll.IsChecked()) {
        const struct
        {
            const CModelCheckBox* box;
            quint16 flag;
        } games[] = {{&m_CB_GameTypeHoldem, 0x0001},    {&m_CB_GameType5Card, 0x0002},
                     {&m_CB_GameTypeOmaha, 0x0004},     {&m_CB_GameTypeOmahaHiLo, 0x0008},
                     {&m_CB_GameType7CardStud, 0x0010}, {&m_CB_GameTypeBadugi, 0x0020},
                     {&m_CB_GameType7CardChoice, 0x0040}, {&m_CB_GameType2To7, 0x0200}};
        for (const auto& game : games) {
            if (IsVisibleAndChecked(*game.box))
                flags |= game.flag;
        }
    }
    if (flags == 0)
        flags = 0x027F;
    // Added after the fallback. Set earlier, this bit would make the mask non-zero, and with no
    // game ticked the game bits would stay empty.
    if (m_CB_OthersOnlyPrivate.IsChecked())
        flags |= 0x2000;
    return flags;
}

// No-limit is 1, pot-limit 2 and fixed-limit 4, so no-limit with fixed-limit gives 5. "Include
// all" needs no test: it leaves the visible boxes unticked, and zero turns into 7, all three.
quint16 CLobbyFilterModel::GetLimitTypeFlags()
{
    quint16 flags = 0;
    if (IsVisibleAndChecked(m_CB_LimitTypeNL))
        flags |= 0x1;
    if (IsVisibleAndChecked(m_CB_LimitTypePL))
        flags |= 0x2;
    if (IsVisibleAndChecked(m_CB_LimitTypeFL))
        flags |= 0x4;
    return flags ? flags : 7;
}

// Play money is bit 1 and is returned alone, never mixed with the real currencies. Otherwise
// Dollar is 2 and Euro is 4, and neither ticked gives 6, both.
quint8 CLobbyFilterModel::GetMoneyTypeFlags() const
{
    if (m_SW_FilterMoney.IsChecked())
        return 1;
    quint8 flags = 0;
    if (IsVisibleAndChecked(m_CB_CurrencyDollar))
        flags |= 0x2;
    if (IsVisibleAndChecked(m_CB_CurrencyEuro))
        flags |= 0x4;
    return flags ? flags : 6;
}

// Sorts a table into one of four seat bands and asks that band's box. Ten seats belong to the 7 to
// 10 band, so the 10plus box takes tables from 11 seats up. Counts below 2 fit no band and pass.
bool CLobbyFilterModel::CheckMaxPlayers(int maxPlayers) const
{
    if (m_CB_SeatCountIncludeAll.IsChecked())
        return true;
    if (maxPlayers == 2)
        return IsVisibleAndChecked(m_CB_SeatCountHeadsUp);
    if (maxPlayers >= 3 && maxPlayers <= 6)
        return IsVisibleAndChecked(m_CB_SeatCount3to6);
    if (maxPlayers >= 7 && maxPlayers <= 10)
        return IsVisibleAndChecked(m_CB_SeatCount7to10);
    if (maxPlayers >= 11)
        return IsVisibleAndChecked(m_CB_SeatCount10plus);
    return true;
}

// This group has no "include all" box and relies on CheckMoneyTypeChange() to keep one currency
// ticked. A hidden currency is rejected even if its box is still ticked, which keeps dollar tables
// out of play money mode.
bool CLobbyFilterModel::CheckMoneyType(GlobalDefines::MoneyType money) const
{
    switch (money) {
    case GlobalDefines::MONEYTYPE_EURO:
        return IsVisibleAndChecked(m_CB_CurrencyEuro);
    case GlobalDefines::MONEYTYPE_PLAY:
        return IsVisibleAndChecked(m_CB_CurrencyPlay);
    case GlobalDefines::MONEYTYPE_DOLLAR:
        return IsVisibleAndChecked(m_CB_CurrencyDollar);
    default:
        return true;
    }
}

// Related variants share a box, such as both seven-card stud games. A game without a box passes,
// so a type this filter does not know stays in the list.
bool CLobbyFilterModel::CheckGameType(GlobalDefines::GameType game) const
{
    if (m_CB_GameTypeIncludeAll.IsChecked())
        return true;
    switch (game) {
    case GlobalDefines::GT_HOLDEM:
    case GlobalDefines::GT_NOBADBEAT:
        return IsVisibleAndChecked(m_CB_GameTypeHoldem);
    case GlobalDefines::GT_OMAHA:
        return IsVisibleAndChecked(m_CB_GameTypeOmaha);
    case GlobalDefines::GT_OMAHA_HILO:
        return IsVisibleAndChecked(m_CB_GameTypeOmahaHiLo);
    case GlobalDefines::GT_SEVEN_CARD:
    case GlobalDefines::GT_SEVEN_CARD_HILO:
        return IsVisibleAndChecked(m_CB_GameType7CardStud);
    case GlobalDefines::GT_BADUGI:
        return IsVisibleAndChecked(m_CB_GameTypeBadugi);
    case GlobalDefines::GT_SEVEN_CARD_CHOICE:
        return IsVisibleAndChecked(m_CB_GameType7CardChoice);
    case GlobalDefines::GT_2TO7:
        return IsVisibleAndChecked(m_CB_GameType2To7);
    case GlobalDefines::GT_5CARD:
        return IsVisibleAndChecked(m_CB_GameType5Card);
    default:
        return true;
    }
}

// As with the games, a limit type without a box passes.
bool CLobbyFilterModel::CheckLimitType(GlobalDefines::LimitType limit) const
{
    if (m_CB_LimitTypeIncludeAll.IsChecked())
        return true;
    switch (limit) {
    case GlobalDefines::LT_FIXED_LIMIT:
        return IsVisibleAndChecked(m_CB_LimitTypeFL);
    case GlobalDefines::LT_POT_LIMIT:
        return IsVisibleAndChecked(m_CB_LimitTypePL);
    case GlobalDefines::LT_NO_LIMIT:
        return IsVisibleAndChecked(m_CB_LimitTypeNL);
    default:
        return true;
    }
}

// Tests a table against the range, both ends included. The lower bound compares the small blind
// with the entry's small blind, the upper one compares stakeLow with the entry's big blind. Table
// amounts are divided for the currency in whole numbers: 500 with a divisor of 100 gives 5, so a
// small blind of 5 passes the lower bound and 4 fails.
bool CLobbyFilterModel::CheckBlinds(unsigned int smallBlind, unsigned int stakeLow,
                                    GlobalDefines::MoneyType money) const
{
    const unsigned int divisor = FilterConfig::StakeDivisor(money);
    const FilterConfig::BlindsEntry* pEntries = FilterConfig::GetBlindsEntries();
    // The index is limited by the blinds table, not by the list of steps shown. The two must run
    // in the same order, since a slider position is used directly as a row.
    constexpr int last = FilterConfig::BlindsLevels - 1;
    if (m_CB_StackRangeMin.IsChecked()) {
        const int index = StepIndex(m_RSL_StackRange.GetMin()->GetValue(), last);
        if (smallBlind < pEntries[index].smallBlind / divisor)
            return false;
    }
    if (m_CB_StackRangeMax.IsChecked()) {
        const int index = StepIndex(m_RSL_StackRange.GetMax()->GetValue(), last);
        if (stakeLow > pEntries[index].bigBlind / divisor)
            return false;
    }
    return true;
}

// Works like CheckBlinds() with one amount for both ends. For play money the table amounts are
// divided by 100, so an entry of 1000 stands for a buy-in of 10. With both bounds on the same
// step, only that exact buy-in passes.
bool CLobbyFilterModel::CheckBuyin(unsigned int buyIn, GlobalDefines::MoneyType money) const
{
    const unsigned int divisor = money == GlobalDefines::MONEYTYPE_PLAY ? 100 : 1;
    const FilterConfig::BuyInEntry* pEntries = FilterConfig::GetBuyInEntries();
    constexpr int last = FilterConfig::BuyInLevels - 1;
    if (m_CB_StackRangeMin.IsChecked()) {
        const int index = StepIndex(m_RSL_StackRange.GetMin()->GetValue(), last);
        if (buyIn < pEntries[index].value / divisor)
            return false;
    }
    if (m_CB_StackRangeMax.IsChecked()) {
        const int index = StepIndex(m_RSL_StackRange.GetMax()->GetValue(), last);
        if (buyIn > pEntries[index].value / divisor)
            return false;
    }
    return true;
}

// These boxes hide entries, so the sense is reversed: a visible, ticked box rejects its status.
// Any other status passes.
bool CLobbyFilterModel::CheckTrnStatus(unsigned char status) const
{
    switch (status) {
    case GlobalDefines::TRNSTATUS_ANNOUNCED:
        return !IsVisibleAndChecked(m_CB_OthersHideAnnounced);
    case GlobalDefines::TRNSTATUS_RUNNING:
        return !IsVisibleAndChecked(m_CB_OthersHideRunning);
    case GlobalDefines::TRNSTATUS_COMPLETED:
        return !IsVisibleAndChecked(m_CB_OthersHideFinished);
    default:
        return true;
    }
}

// Keeps "include all" and the single boxes exclusive. Ticking the last open box makes the whole
// group ticked, which equals no restriction, so the group switches to "include all" and the single
// boxes are cleared. Unticking the last one ends the same way. Both branches restart the timer.
void CLobbyFilterModel::CheckGameTypeChange()
{
    if (m_listGameTypeBoxes.isEmpty() || AreAllChecked(m_listGameTypeBoxes, true) ||
        AreAllChecked(m_listGameTypeBoxes, false))
        slot_GameTypeIncludeAllCheckedChanged();
    else
        RestartTimer();
}

void CLobbyFilterModel::CheckLimitTypeChange()
{
    if (m_listLimitTypeBoxes.isEmpty() || AreAllChecked(m_listLimitTypeBoxes, true) ||
        AreAllChecked(m_listLimitTypeBoxes, false))
        slot_LimitTypeIncludeAllCheckedChanged();
    else
        RestartTimer();
}

void CLobbyFilterModel::CheckSeatCountChange()
{
    if (m_listSeatCountBoxes.isEmpty() || AreAllChecked(m_listSeatCountBoxes, true) ||
        AreAllChecked(m_listSeatCountBoxes, false))
        slot_SeatCountIncludeAllCheckedChanged();
    else
        RestartTimer();
}

// Keeps at least one currency ticked: with Euro off, unticking Dollar in real money mode ticks
// Dollar again.
void CLobbyFilterModel::CheckMoneyTypeChange()
{
    if (!m_listMoneyTypeBoxes.isEmpty() && AreAllChecked(m_listMoneyTypeBoxes, false))
        m_listMoneyTypeBoxes.first()->SetChecked(true);
    RestartTimer();
}

// The lists hold visible boxes only, so a hidden box keeps its tick. Readers of a box therefore
// test its visibility as well.
void CLobbyFilterModel::UnCheckAll(QList<CModelCheckBox*>& list)
{
    for (CModelCheckBox* pBox : list)
        pBox->SetChecked(false);
}

// An empty list gives true for either value, which is why callers test for an empty list
// separately.
bool CLobbyFilterModel::AreAllChecked(QList<CModelCheckBox*>& list, bool value)
{
    for (const CModelCheckBox* pBox : list) {
        if (pBox->IsChecked() != value)
            return false;
    }
    return true;
}

void CLobbyFilterModel::AppendOnVisible(QList<CModelCheckBox*>& list, CModelCheckBox* box)
{
    if (box->IsVisible())
        list.append(box);
}

bool CLobbyFilterModel::IsVisibleAndChecked(const CModelCheckBox& box)
{
    return box.IsVisible() && box.IsChecked();
}

// Serialises the part held by the data base class and encodes it as Base64, so the binary stream
// can be kept as plain text. ReadStoredValue() reverses the same steps with the same stream
// version.
QByteArray CLobbyFilterModel::GetStoredValue() const
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(kStreamVersion);
    stream << static_cast<const CLobbyFilterDataModel&>(*this);
    return bytes.toBase64();
}

bool CLobbyFilterModel::ReadStoredValue(const QByteArray& base64)
{
    // The limit applies to the Base64 text and is checked before decoding, so an oversized value
    // is never unpacked.
    if (base64.size() > MaxStoredBytes) {
        qCWarning(lcLobby) << "a stored filter of" << base64.size() << "bytes not read; the limit is"
                           << MaxStoredBytes;
        return false;
    }
    const QByteArray bytes = QByteArray::fromBase64(base64);
    QDataStream stream(bytes);
    stream.setVersion(kStreamVersion);
    // A complete read ends in LoadedFromStream(), which brings the bounds
    // back into range; anything else leaves the filter as it was.
    stream >> static_cast<CLobbyFilterDataModel&>(*this);
    // Decoding skips characters that are not Base64 instead of failing, so damaged text is noticed
    // only here, through the stream's status.
    return stream.status() == QDataStream::Ok;
}

// The slots, each reached from a change made in the view.

void CLobbyFilterModel::slot_FilterMoneyCheckedChanged()
{
    // The currencies are shown or hidden before UpdateVisibility(), which builds the currency
    // group from the visible boxes and ticks a fallback if none of them is ticked.
    const bool play = m_SW_FilterMoney.IsChecked();
    m_CB_CurrencyDollar.SetVisible(!play);
    m_CB_CurrencyEuro.SetVisible(!play);
    m_CB_CurrencyPlay.SetVisible(play);
    UpdateVisibility();
    RestartTimer();
}

// The view opens and closes the pop-ups.
void CLobbyFilterModel::slot_PopopCloseClicked() {}
void CLobbyFilterModel::slot_FilterGameTypeClicked() {}
void CLobbyFilterModel::slot_FilterLimitTypeClicked() {}
void CLobbyFilterModel::slot_FilterSeatCountClicked() {}
void CLobbyFilterModel::slot_FilterOtherClicked() {}

void CLobbyFilterModel::slot_FilterResetClicked()
{
    // Nothing is reset here; the receiver of the signal has to do it.
    emit signal_FilterReset();
}

// Always ticks the box, even when the player has just unticked it: "include all" goes off only by
// choosing a single box. CheckGameTypeChange() also calls this to fall back.
void CLobbyFilterModel::slot_GameTypeIncludeAllCheckedChanged()
{
    m_CB_GameTypeIncludeAll.SetChecked(true);
    UnCheckAll(m_listGameTypeBoxes);
    RestartTimer();
}

// Body shared by the slots of the single boxes. "Include all" must go off before the check,
// because the check may turn it on again when the group ends up fully ticked or empty. In the
// other order that fallback would be undone.
#define KV_GROUP_BOX_SLOT(Slot, AllBox, Check)                                                                         \
    void CLobbyFilterModel::Slot()                                                                                     \
    {                                                                                                                  \
        AllBox.SetChecked(false);                                                                                      \
        Check();                                                                                                       \
    }

KV_GROUP_BOX_SLOT(slot_GameTypeHoldemCheckedChanged, m_CB_GameTypeIncludeAll, CheckGameTypeChange)
KV_GROUP_BOX_SLOT(slot_GameTypeOmahaCheckedChanged, m_CB_GameTypeIncludeAll, CheckGameTypeChange)
KV_GROUP_BOX_SLOT(slot_GameTypeOmahaHiLoCheckedChanged, m_CB_GameTypeIncludeAll, CheckGameTypeChange)
KV_GROUP_BOX_SLOT(slot_GameType7CardStudCheckedChanged, m_CB_GameTypeIncludeAll, CheckGameTypeChange)
KV_GROUP_BOX_SLOT(slot_GameType7CardChoiceCheckedChanged, m_CB_GameTypeIncludeAll, CheckGameTypeChange)
KV_GROUP_BOX_SLOT(slot_GameTypeBadugiCheckedChanged, m_CB_GameTypeIncludeAll, CheckGameTypeChange)
KV_GROUP_BOX_SLOT(slot_GameType2To7CheckedChanged, m_CB_GameTypeIncludeAll, CheckGameTypeChange)
KV_GROUP_BOX_SLOT(slot_GameType5CardCheckedChanged, m_CB_GameTypeIncludeAll, CheckGameTypeChange)
KV_GROUP_BOX_SLOT(slot_LimitTypePLCheckedChanged, m_CB_LimitTypeIncludeAll, CheckLimitTypeChange)
KV_GROUP_BOX_SLOT(slot_LimitTypeNLCheckedChanged, m_CB_LimitTypeIncludeAll, CheckLimitTypeChange)
KV_GROUP_BOX_SLOT(slot_LimitTypeFLCheckedChanged, m_CB_LimitTypeIncludeAll, CheckLimitTypeChange)
KV_GROUP_BOX_SLOT(slot_SeatCount10plusCheckedChanged, m_CB_SeatCountIncludeAll, CheckSeatCountChange)
KV_GROUP_BOX_SLOT(slot_SeatCount7to10CheckedChanged, m_CB_SeatCountIncludeAll, CheckSeatCountChange)
KV_GROUP_BOX_SLOT(slot_SeatCount3to6CheckedChanged, m_CB_SeatCountIncludeAll, CheckSeatCountChange)
KV_GROUP_BOX_SLOT(slot_SeatCountHeadsUpCheckedChanged, m_CB_SeatCountIncludeAll, CheckSeatCountChange)
#undef KV_GROUP_BOX_SLOT

void CLobbyFilterModel::slot_LimitTypeIncludeAllCheckedChanged()
{
    m_CB_LimitTypeIncludeAll.SetChecked(true);
    UnCheckAll(m_listLimitTypeBoxes);
    RestartTimer();
}

void CLobbyFilterModel::slot_SeatCountIncludeAllCheckedChanged()
{
    m_CB_SeatCountIncludeAll.SetChecked(true);
    UnCheckAll(m_listSeatCountBoxes);
    RestartTimer();
}

void CLobbyFilterModel::slot_StakeRange_AllClicked()
{
    SetActiveSmallFilter(-1, true);
}

// The buttons count from 1 and the presets from 0, so button 1 applies preset 0 and button 5
// applies preset 4.
void CLobbyFilterModel::slot_StakeRange_1Clicked()
{
    SetActiveSmallFilter(0, true);
}

void CLobbyFilterModel::slot_StakeRange_2Clicked()
{
    SetActiveSmallFilter(1, true);
}

void CLobbyFilterModel::slot_StakeRange_3Clicked()
{
    SetActiveSmallFilter(2, true);
}

void CLobbyFilterModel::slot_StakeRange_4Clicked()
{
    SetActiveSmallFilter(3, true);
}

void CLobbyFilterModel::slot_StakeRange_5Clicked()
{
    SetActiveSmallFilter(4, true);
}

// The "others" boxes are independent of each other and have no group rule, so their slots only
// announce the change.
void CLobbyFilterModel::slot_OthersHideCAPTBsCheckedChanged()
{
    RestartTimer();
}

void CLobbyFilterModel::slot_OthersHideNBBTBsCheckedChanged()
{
    RestartTimer();
}

void CLobbyFilterModel::slot_OthersOnlyPrivateCheckedChanged()
{
    RestartTimer();
}

void CLobbyFilterModel::slot_CurrencyEuroCheckedChanged()
{
    CheckMoneyTypeChange();
}

void CLobbyFilterModel::slot_CurrencyDollarCheckedChanged()
{
    CheckMoneyTypeChange();
}

void CLobbyFilterModel::slot_CurrencyPlayCheckedChanged()
{
    CheckMoneyTypeChange();
}

void CLobbyFilterModel::slot_OthersHideRunningCheckedChanged()
{
    RestartTimer();
}

void CLobbyFilterModel::slot_OthersHideFinishedCheckedChanged()
{
    RestartTimer();
}

void CLobbyFilterModel::slot_OthersHideAnnouncedCheckedChanged()
{
    RestartTimer();
}

// Moving a slider by hand can leave the chosen preset or land on another, so the buttons are
// marked again. A range that matches no preset marks All, although its bounds still apply.
void CLobbyFilterModel::slot_StackRangeMinValueChanged()
{
    CheckMatchingSmallFilter();
    RestartTimer();
}

void CLobbyFilterModel::slot_StackRangeMaxValueChanged()
{
    CheckMatchingSmallFilter();
    RestartTimer();
}

// The slider's enabled state has to follow the box first, since the comparison with the presets
// reads that state to see whether the bound counts.
void CLobbyFilterModel::slot_StackRangeMinCheckedChanged()
{
    m_RSL_StackRange.GetMin()->SetEnabled(m_CB_StackRangeMin.IsChecked());
    CheckMatchingSmallFilter();
    RestartTimer();
}

void CLobbyFilterModel::slot_StackRangeMaxCheckedChanged()
{
    m_RSL_StackRange.GetMax()->SetEnabled(m_CB_StackRangeMax.IsChecked());
    CheckMatchingSmallFilter();
    RestartTimer();
}

void CLobbyFilterModel::slot_QuickHideFullTablesCheckedChanged()
{
    RestartTimer();
}

void CLobbyFilterModel::slot_QuickHideEmptyTablesCheckedChanged()
{
    RestartTimer();
}

void CLobbyFilterModel::slot_QuickStoreFilterSettingsCheckedChanged()
{
    RestartTimer();
}
