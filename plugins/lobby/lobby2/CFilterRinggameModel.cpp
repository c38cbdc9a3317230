/*
 * Sets up the cash-table filter and tests table rows against it. Loading goes through the base
 * model first and then forces the switches that cash tables cannot use, so a stored setting does
 * not bring them back. CheckTable only reads the state that loading and the boxes leave behind.
 */
#include "CFilterRinggameModel.h"

CFilterRinggameModel::CFilterRinggameModel()
{
    InitConfig(QStringLiteral("ringgame"));
    SetStakeRangeType(QStringLiteral("Ringgame"));
    m_CB_OthersOnlyPrivate.SetChecked(false);
    InitFilter(FilterConfig::GetBlindsEntriesList());
    // Named with its class because a virtual call in a constructor does not reach a derived
    // override; CFilterBeamModel runs its own after this.
    CFilterRinggameModel::LoadedFromStream();
}

CFilterRinggameModel::~CFilterRinggameModel() = default;

void CFilterRinggameModel::LoadedFromStream()
{
    CLobbyFilterModel::LoadedFromStream();
    SetFilter(FilterConfig::GetBlindsEntriesList());
    // Cash tables have no tournament status and no table above ten seats
    // in this bar, whatever the configuration says.
    for (ESwitch which : {ShowHideRunning, ShowHideFinished, ShowHideAnnounced, ShowSeats10plus})
        SetSwitch(which, false);
    // Comes last so that it sees the switches as forced above.
    UpdateVisibility();
}

const FilterConfig::SmallFilterData& CFilterRinggameModel::GetSmallFilterData() const
{
    return FilterConfig::GetSmallFilterRinggame();
}

bool CFilterRinggameModel::CheckTable(int maxPlayers, int currentPlayers, GlobalDefines::MoneyType money,
                                      GlobalDefines::GameType game, GlobalDefines::LimitType limit,
                                      quint32 smallBlind, quint32 stakeLow, quint64 configBits) const
{
    if (!CheckMaxPlayers(maxPlayers) || !CheckMoneyType(money) || !CheckGameType(game) || !CheckLimitType(limit) ||
        !CheckBlinds(smallBlind, stakeLow, money))
        return false;
    // A table with 6 of 6 players is dropped only while its box is checked.
    if (currentPlayers == maxPlayers && m_CB_QuickHideFullTables.IsChecked())
        return false;
    if (currentPlayers == 0 && m_CB_QuickHideEmptyTables.IsChecked())
        return false;
    // The bits are tested one by one: a table with 0x140 carries both, and either checked box
    // hides it.
    if ((configBits & CapBit) && m_CB_OthersHideCAPTBs.IsChecked())
        return false;
    if ((configBits & NoBadBeatBit) && m_CB_OthersHideNBBTBs.IsChecked())
        return false;
    return true;
}
