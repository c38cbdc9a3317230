/*
 * Holds a list, a filter and a table for each of four game kinds and makes one set active for the
 * chosen menu entry. Each filter's changes and resets are written to the settings, while setting
 * changes from elsewhere rebuild the filter. The active list receives a selection made from the
 * active filter's flags. Filters are replaced as whole objects, so their connections are made anew
 * in LoadFilter, whereas lists and tables are created once and live as long as this model.
 */
#include "CLobbyCenterModel.h"

#include "CCasinoInfo.h"
#include "CListRinggameModel.h"
#include "CListRinggameTable.h"
#include "CListSngModel.h"
#include "CListSngTable.h"
#include "CListTrnModel.h"
#include "CListTrnTable.h"
#include "CFilterBeamModel.h"
#include "CFilterRinggameModel.h"
#include "CFilterSngModel.h"
#include "CFilterTrnModel.h"
#include "CLobbyMenuModel.h"
#include "CModelAbstractSortFilterTable.h"
#include "CSettings.h"

CLobbyCenterModel::CLobbyCenterModel(CLobbyMenuModel* menu, QObject* parent) : CLobbyCenterDataModel(parent)
{
    m_PokerTablePreviewModel.SetTableWidget(&m_TableWidgetModel);
    m_ListSelection = ListSelectionStruct();
    // These three empty objects are what SetActiveItems gets for menu entries without a game list.
    m_pListNone = new CLobbyListModel;
    m_pTableNone = new CModelAbstractTable(nullptr);
    m_pFilterNone = new CLobbyFilterModel;

    CSettings* pSettings = CSettings::GetInstance();
    connect(pSettings, &CSettingsBase::signal_Filter2RinggameChanged, this,
            &CLobbyCenterModel::slot_FilterSettingRinggamesChanged);
    connect(pSettings, &CSettingsBase::signal_Filter2BeamChanged, this,
            &CLobbyCenterModel::slot_FilterSettingBeamsChanged);
    connect(pSettings, &CSettingsBase::signal_Filter2TournamentChanged, this,
            &CLobbyCenterModel::slot_FilterSettingTRNsChanged);
    connect(pSettings, &CSettingsBase::signal_Filter2SngChanged, this,
            &CLobbyCenterModel::slot_FilterSettingSNGsChanged);

    // The tables do not exist yet, so LoadFilter skips its table connection here and
    // CreateListsAndTables makes it afterwards.
    LoadFilterBeams();
    LoadFilterRinggames();
    LoadFilterTRNs();
    LoadFilterSNGs();
    UpdateListSelection();

    if (menu)
        connect(menu, &CLobbyMenuDataModel::signal_ActiveMenuChanged, this, &CLobbyCenterModel::slot_ActiveMenuChanged);
    CreateListsAndTables();
    // The signal reports only later changes, so the current entry is applied by hand, once the
    // lists and tables exist. Without a menu the model starts as for entry 0.
    slot_ActiveMenuChanged(menu ? menu->GetActiveMenu() : 0);
}

CLobbyCenterModel::~CLobbyCenterModel()
{
    // The lists are created without a parent, so they are deleted here. A pointer whose object is
    // already gone is null, and deleting null does nothing.
    for (QPointer<CLobbyListModel>* list :
         {&m_pListBeams, &m_pListRinggames, &m_pListTRNs, &m_pListSNGs, &m_pListNone}) {
        delete list->data();
        *list = nullptr;
    }
    for (QPointer<CLobbyFilterModel>* filter :
         {&m_pFilterBeams, &m_pFilterRinggames, &m_pFilterTRNs, &m_pFilterSNGs, &m_pFilterNone}) {
        delete filter->data();
        *filter = nullptr;
    }
    // The game tables were created with this object as parent. Deleting them now also takes them
    // out of its children, so QObject does not delete them a second time.
    for (QPointer<CModelAbstractTable>* table :
         {&m_pTableRinggames, &m_pTableBeams, &m_pTableTRNs, &m_pTableSNGs, &m_pTableNone}) {
        delete table->data();
        *table = nullptr;
    }
}

void CLobbyCenterModel::CreateListsAndTables()
{
    // Each kind follows the same steps, with the list made before the table because Init takes it.
    auto* pRinggames = new CListRinggameModel;
    m_pListRinggames = pRinggames;
    auto* pRinggameTable = new CListRinggameTable(this, true, true, true);
    m_pTableRinggames = pRinggameTable;
    pRinggameTable->Init(pRinggames);

    auto* pBeams = new CListBeamModel;
    m_pListBeams = pBeams;
    auto* pBeamTable = new CListBeamTable(this);
    m_pTableBeams = pBeamTable;
    pBeamTable->Init(pBeams);

    auto* pTournaments = new CListTrnModel;
    m_pListTRNs = pTournaments;
    auto* pTournamentTable = new CListTrnTable(this, true, true, true);
    m_pTableTRNs = pTournamentTable;
    pTournamentTable->Init(pTournaments);

    auto* pSitAndGos = new CListSngModel;
    m_pListSNGs = pSitAndGos;
    auto* pSitAndGoTable = new CListSngTable(this, true, true, true);
    m_pTableSNGs = pSitAndGoTable;
    pSitAndGoTable->Init(pSitAndGos);

    for (EKind kind : {KindRinggames, KindBeams, KindTRNs, KindSNGs}) {
        // Connects the filters loaded by the constructor. A filter that replaces one of them later
        // gets this connection in LoadFilter.
        if (CLobbyFilterModel* pFilter = Filter(kind))
            connect(pFilter, &CLobbyFilterModel::signal_FilterChanged, Table(kind)->GetSortedTable(),
                    &CModelAbstractSortFilterTable::slot_FilteringChanged);
    }
}

// Entries 1 to 4 select a game kind. Entry 0 and entries 5 to 7 share the empty objects and differ
// only in the list type. Any other value leaves the current selection as it is.
void CLobbyCenterModel::slot_ActiveMenuChanged(int value)
{
    switch (value) {
    case 1:
        SetActiveItems(m_pListRinggames, m_pFilterRinggames, m_pTableRinggames, LobbyGameList::LISTTYPE_RINGGAMES);
        break;
    case 2: SetActiveItems(m_pListBeams, m_pFilterBeams, m_pTableBeams, LobbyGameList::LISTTYPE_BEAMS); break;
    case 3: SetActiveItems(m_pListTRNs, m_pFilterTRNs, m_pTableTRNs, LobbyGameList::LISTTYPE_TOURNAMENTS); break;
    case 4: SetActiveItems(m_pListSNGs, m_pFilterSNGs, m_pTableSNGs, LobbyGameList::LISTTYPE_SNGS); break;
    case 0: SetActiveItems(m_pListNone, m_pFilterNone, m_pTableNone, LobbyGameList::LISTTYPE_WEBVIEW); break;
    case 5:
    case 6:
    case 7: SetActiveItems(m_pListNone, m_pFilterNone, m_pTableNone, LobbyGameList::LISTTYPE_NONE); break;
    default: break;
    }
}

void CLobbyCenterModel::SetActiveItems(CLobbyListModel* list, CLobbyFilterModel* filter, CModelAbstractTable* table,
                                       LobbyGameList::ListType kind)
{
    // The filter, the list and the list type must all be set before UpdateListSelection, which
    // reads the flags from the active filter and passes the result to the active list.
    SetFilterActive(filter);
    SetListActive(list);
    SetTableActive(table);
    m_ListSelection.listType = kind;
    UpdateListSelection();
    if (list)
        list->RefreshListSelection();
}

void CLobbyCenterModel::UpdateListSelection()
{
    // Relies on the numeric order of the list types: a type outside this range, such as the one
    // for no list, sends no selection. A new game type has to lie between the two constants to be
    // served.
    const quint8 kind = m_ListSelection.listType;
    if (kind < LobbyGameList::LISTTYPE_RINGGAMES || kind > LobbyGameList::LISTTYPE_BEAMS)
        return;
    // Without an active filter the flags keep their previous values.
    if (CLobbyFilterModel* pFilter = m_pFilterActive.data()) {
        m_ListSelection.gameTypeFlags = pFilter->GetGameTypeFlags();
        m_ListSelection.moneyTypeFlags = pFilter->GetMoneyTypeFlags();
        m_ListSelection.limitTypeFlags = pFilter->GetLimitTypeFlags();
    }
    m_ListSelection.extraFlags = 0x0F;
    m_ListSelection.mixedList = 0x01;
    if (CLobbyListModel* pList = m_pListActive.data())
        pList->SetCurrentListSelection(m_ListSelection);
}

// Returns a reference to the member itself, so that LoadFilter can put a new filter in its place.
// Sit-and-gos leave the switch and use the last return, which gives every path a result.
QPointer<CLobbyFilterModel>& CLobbyCenterModel::Filter(EKind kind)
{
    switch (kind) {
    case KindRinggames: return m_pFilterRinggames;
    case KindBeams: return m_pFilterBeams;
    case KindTRNs: return m_pFilterTRNs;
    case KindSNGs: break;
    }
    return m_pFilterSNGs;
}

// Null until CreateListsAndTables has run, which the filter loads in the constructor depend on.
CModelAbstractTable* CLobbyCenterModel::Table(EKind kind) const
{
    switch (kind) {
    case KindRinggames: return m_pTableRinggames;
    case KindBeams: return m_pTableBeams;
    case KindTRNs: return m_pTableTRNs;
    case KindSNGs: break;
    }
    return m_pTableSNGs;
}

QByteArray CLobbyCenterModel::StoredFilter(EKind kind)
{
    const CSettings* pSettings = CSettings::GetInstance();
    switch (kind) {
    case KindRinggames: return pSettings->GetFilter2Ringgame();
    case KindBeams: return pSettings->GetFilter2Beam();
    case KindTRNs: return pSettings->GetFilter2Tournament();
    case KindSNGs: break;
    }
    return pSettings->GetFilter2Sng();
}

// Must pair each kind with the same setting as StoredFilter, or a filter would be saved in one
// place and loaded from another.
void CLobbyCenterModel::StoreFilter(EKind kind, const QByteArray& value)
{
    CSettings* pSettings = CSettings::GetInstance();
    switch (kind) {
    // Passing this marks the write as the model's own, which FilterSettingChanged checks for.
    case KindRinggames: pSettings->SetFilter2Ringgame(value, this, true); break;
    case KindBeams: pSettings->SetFilter2Beam(value, this, true); break;
    case KindTRNs: pSettings->SetFilter2Tournament(value, this, true); break;
    case KindSNGs: pSettings->SetFilter2Sng(value, this, true); break;
    }
}

// Replaces the filter of one kind with a new one, connects it, fills it from the stored value and
// makes it active if the old one was.
void CLobbyCenterModel::LoadFilter(EKind kind)
{
    // Read before the new filter is touched. Its signals are connected before it is filled, and a
    // change reported meanwhile makes FilterChanged write to this same setting.
    const QByteArray stored = StoredFilter(kind);
    QPointer<CLobbyFilterModel>& filter = Filter(kind);
    // Noted before the pointer is cleared. The test for a filter comes first because two null
    // pointers would compare as equal and a first load would count as active.
    const bool wasActive = filter && filter == m_pFilterActive;
    if (filter) {
        // Deferred: the caller may be inside one of the old filter's signals.
        filter->deleteLater();
        filter = nullptr;
    }
    CLobbyFilterModel* pFilter = nullptr;
    // The switch picks the two slots for the kind, so the connections below are written only once.
    void (CLobbyCenterModel::*changed)() = nullptr;
    void (CLobbyCenterModel::*reset)() = nullptr;
    switch (kind) {
    case KindRinggames:
        pFilter = new CFilterRinggameModel;
        changed = &CLobbyCenterModel::slot_FilterRinggamesChanged;
        reset = &CLobbyCenterModel::slot_FilterRinggamesReset;
        break;
    case KindBeams:
        pFilter = new CFilterBeamModel;
        changed = &CLobbyCenterModel::slot_FilterBeamsChanged;
        reset = &CLobbyCenterModel::slot_FilterBeamsReset;
        break;
    case KindTRNs:
        pFilter = new CFilterTrnModel;
        changed = &CLobbyCenterModel::slot_FilterTRNsChanged;
        reset = &CLobbyCenterModel::slot_FilterTRNsReset;
        break;
    case KindSNGs:
        pFilter = new CFilterSngModel;
        changed = &CLobbyCenterModel::slot_FilterSNGsChanged;
        reset = &CLobbyCenterModel::slot_FilterSNGsReset;
        break;
    }
    filter = pFilter;
    connect(pFilter, &CLobbyFilterModel::signal_FilterChanged, this, changed);
    connect(pFilter, &CLobbyFilterModel::signal_FilterReset, this, reset);
    if (CModelAbstractTable* pTable = Table(kind))
        connect(pFilter, &CLobbyFilterModel::signal_FilterChanged, pTable->GetSortedTable(),
                &CModelAbstractSortFilterTable::slot_FilteringChanged);
    // A play-money room opens its lists on the money it plays; a stored
    // filter still brings back the side the player chose.
    if (CCasinoInfo::GetInstance()->IsPlaymoneyOnly()) {
        pFilter->GetSW_FilterMoney()->SetChecked(true);
        pFilter->slot_FilterMoneyCheckedChanged();
    }
    // A value of any size or form may come through the settings: the filter
    // checks it and keeps its defaults for what it cannot read.
    if (!stored.isEmpty())
        pFilter->ReadStoredValue(stored);
    // The old filter lives on until its deferred deletion, so without this step the active pointer
    // would still refer to it.
    if (wasActive)
        SetFilterActive(pFilter);
}

void CLobbyCenterModel::FilterChanged(EKind kind)
{
    // Stays empty when quick storing is unchecked, so the write below clears a filter saved
    // earlier. The next load then skips ReadStoredValue and keeps the defaults.
    QByteArray value;
    CLobbyFilterModel* pFilter = Filter(kind);
    if (pFilter && pFilter->GetCB_QuickStoreFilterSettings()->IsChecked())
        value = pFilter->GetStoredValue();
    StoreFilter(kind, value);
    UpdateListSelection();
}

void CLobbyCenterModel::FilterReset(EKind kind)
{
    // The setting is emptied first because LoadFilter reads it again; in the other order the new
    // filter would take back the old choice.
    StoreFilter(kind, QByteArray());
    // The settings name no sender once their signal is over: rebuild here.
    LoadFilter(kind);
    // The rebuilt filter may be the active one, so its flags have to be taken over again.
    UpdateListSelection();
}

void CLobbyCenterModel::FilterSettingChanged(EKind kind)
{
    // FilterChanged and FilterReset do their own follow-up work. Reacting to their writes here
    // would replace a filter while it is still reporting its change.
    if (CSettings::GetInstance()->m_pSender == this)
        return;
    LoadFilter(kind);
    UpdateListSelection();
}

void CLobbyCenterModel::LoadFilterRinggames()
{
    LoadFilter(KindRinggames);
}

void CLobbyCenterModel::LoadFilterBeams()
{
    LoadFilter(KindBeams);
}

void CLobbyCenterModel::LoadFilterTRNs()
{
    LoadFilter(KindTRNs);
}

void CLobbyCenterModel::LoadFilterSNGs()
{
    LoadFilter(KindSNGs);
}

// The filter signals are connected without a kind, so each kind has its own slot that adds it.
void CLobbyCenterModel::slot_FilterBeamsChanged()
{
    FilterChanged(KindBeams);
}

void CLobbyCenterModel::slot_FilterRinggamesChanged()
{
    FilterChanged(KindRinggames);
}

void CLobbyCenterModel::slot_FilterTRNsChanged()
{
    FilterChanged(KindTRNs);
}

void CLobbyCenterModel::slot_FilterSNGsChanged()
{
    FilterChanged(KindSNGs);
}

// Runs inside a signal of the very filter that LoadFilter is about to replace, which is why the
// old one must not be deleted at once.
void CLobbyCenterModel::slot_FilterBeamsReset()
{
    FilterReset(KindBeams);
}

void CLobbyCenterModel::slot_FilterRinggamesReset()
{
    FilterReset(KindRinggames);
}

void CLobbyCenterModel::slot_FilterTRNsReset()
{
    FilterReset(KindTRNs);
}

void CLobbyCenterModel::slot_FilterSNGsReset()
{
    FilterReset(KindSNGs);
}

// These slots are connected once, in the constructor, to the settings object; the changed and
// reset slots are connected again for each new filter.
void CLobbyCenterModel::slot_FilterSettingBeamsChanged()
{
    FilterSettingChanged(KindBeams);
}

void CLobbyCenterModel::slot_FilterSettingRinggamesChanged()
{
    FilterSettingChanged(KindRinggames);
}

void CLobbyCenterModel::slot_FilterSettingTRNsChanged()
{
    FilterSettingChanged(KindTRNs);
}

void CLobbyCenterModel::slot_FilterSettingSNGsChanged()
{
    FilterSettingChanged(KindSNGs);
}
