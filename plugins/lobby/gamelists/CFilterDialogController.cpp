/*
 * Binds the widgets of the lobby's filter panel to the shared CFilterModel. Constant tables tie
 * widget names to text keys and to fields of the model's three filter records, so most of the code
 * is loops over these tables. User input arrives in slots that write the model and then call its
 * FilterChanged; the model's signals lead back to UpdateElements or ShowFrames, which redraw from
 * the model. The current list type decides which record the buttons and most setters act on, so
 * slot_SetListType has to come before them. The model may be absent, and every use of it checks
 * for that.
 */
#include "CFilterDialogController.h"

#include "CFilterDialogViewController.h"
#include "CFilterModel.h"
#include "FilterConfig.h"

namespace {
// Which record a list type shows: ring games (also for beams), tournaments,
// sit-and-gos, or none.
enum EFilterKind { FK_None, FK_Ring, FK_Trn, FK_SNG };

// A value not listed gives FK_None. ShowFrames then hides all three filter frames, and the setters
// that depend on the kind leave the model alone.
EFilterKind KindOf(quint32 listType)
{
    switch (listType) {
    case LobbyGameList::LISTTYPE_RINGGAMES:
    case LobbyGameList::LISTTYPE_BEAMS: return FK_Ring;
    case LobbyGameList::LISTTYPE_TOURNAMENTS: return FK_Trn;
    case LobbyGameList::LISTTYPE_SNGS: return FK_SNG;
    default: return FK_None;
    }
}

// One check box and the flag byte of a record it shows and sets.
struct SFilterCheck
{
    // The widget's name, compared with the identifier the slots receive.
    const char* name;
    // Finds the byte in the model passed at the time of the call, so the constant table needs no
    // model to exist when it is built.
    quint8* (*field)(CFilterModel*);
};

// The lambda captures nothing and so converts to the plain function pointer in the tables. A
// member that is not a quint8 does not compile here.
#define KV_FILTER_FIELD(record, member) [](CFilterModel* m) -> quint8* { return &m->record.member; }
// Two boxes may share one byte, as CB_R_HideFullTables and CB_R_HideFullTables2 do: a click on
// either writes it and the next redraw sets both. The Min and Max boxes stand here for their flag
// and again in FilterLevels for their combo box. A new check box needs a row here to be shown and
// stored.
const SFilterCheck FilterChecks[] = {
    {"CB_R_HeadsUp", KV_FILTER_FIELD(m_RinggameFilter, headsup)},
    {"CB_R_4to6", KV_FILTER_FIELD(m_RinggameFilter, seater6)},
    {"CB_R_8to10", KV_FILTER_FIELD(m_RinggameFilter, seater10)},
    {"CB_R_Min", KV_FILTER_FIELD(m_RinggameFilter, useMin)},
    {"CB_R_Max", KV_FILTER_FIELD(m_RinggameFilter, useMax)},
    {"CB_R_Dollar", KV_FILTER_FIELD(m_RinggameFilter, dollar)},
    {"CB_R_Euro", KV_FILTER_FIELD(m_RinggameFilter, euro)},
    {"CB_R_PracticeChips", KV_FILTER_FIELD(m_RinggameFilter, playmoney)},
    {"CB_R_HideFullTables", KV_FILTER_FIELD(m_RinggameFilter, hideFull)},
    {"CB_R_HideFullTables2", KV_FILTER_FIELD(m_RinggameFilter, hideFull)},
    {"CB_R_HideEmptyTables", KV_FILTER_FIELD(m_RinggameFilter, hideEmpty)},
    {"CB_R_HideEmptyTables2", KV_FILTER_FIELD(m_RinggameFilter, hideEmpty)},
    {"CB_R_HideCAPTables", KV_FILTER_FIELD(m_RinggameFilter, hideCap)},
    {"CB_R_HideNBBTables", KV_FILTER_FIELD(m_RinggameFilter, hideNBB)},
    {"CB_T_GamesHoldem", KV_FILTER_FIELD(m_TournamentFilter, holdem)},
    {"CB_T_GamesOmaha", KV_FILTER_FIELD(m_TournamentFilter, omaha)},
    {"CB_T_GamesOmahaHiLo", KV_FILTER_FIELD(m_TournamentFilter, omahaHiLo)},
    {"CB_T_Games7CardStud", KV_FILTER_FIELD(m_TournamentFilter, sevenCardStud)},
    {"CB_T_GamesOthers", KV_FILTER_FIELD(m_TournamentFilter, otherGames)},
    {"CB_T_Min", KV_FILTER_FIELD(m_TournamentFilter, useMin)},
    {"CB_T_Max", KV_FILTER_FIELD(m_TournamentFilter, useMax)},
    {"CB_T_Dollar", KV_FILTER_FIELD(m_TournamentFilter, dollar)},
    {"CB_T_Euro", KV_FILTER_FIELD(m_TournamentFilter, euro)},
    {"CB_T_PracticeChips", KV_FILTER_FIELD(m_TournamentFilter, playmoney)},
    {"CB_T_HideAnnounced", KV_FILTER_FIELD(m_TournamentFilter, hideAnnounced)},
    {"CB_T_HideAnnounced2", KV_FILTER_FIELD(m_TournamentFilter, hideAnnounced)},
    {"CB_T_HideFinished", KV_FILTER_FIELD(m_TournamentFilter, hideFinished)},
    {"CB_T_HideFinished2", KV_FILTER_FIELD(m_TournamentFilter, hideFinished)},
    {"CB_S_HeadsUp", KV_FILTER_FIELD(m_SNGFilter, player2to4)},
    {"CB_S_4to6", KV_FILTER_FIELD(m_SNGFilter, player6)},
    {"CB_S_8to10", KV_FILTER_FIELD(m_SNGFilter, player8to10)},
    {"CB_S_10plus", KV_FILTER_FIELD(m_SNGFilter, player10p)},
    {"CB_S_GamesHoldem", KV_FILTER_FIELD(m_SNGFilter, holdem)},
    {"CB_S_GamesOmaha", KV_FILTER_FIELD(m_SNGFilter, omaha)},
    {"CB_S_GamesOmahaHiLo", KV_FILTER_FIELD(m_SNGFilter, omahaHiLo)},
    {"CB_S_Games7CardStud", KV_FILTER_FIELD(m_SNGFilter, sevenCardStud)},
    {"CB_S_GamesOthers", KV_FILTER_FIELD(m_SNGFilter, otherGames)},
    {"CB_S_Min", KV_FILTER_FIELD(m_SNGFilter, useMin)},
    {"CB_S_Max", KV_FILTER_FIELD(m_SNGFilter, useMax)},
    {"CB_S_Dollar", KV_FILTER_FIELD(m_SNGFilter, dollar)},
    {"CB_S_Euro", KV_FILTER_FIELD(m_SNGFilter, euro)},
    {"CB_S_PracticeChips", KV_FILTER_FIELD(m_SNGFilter, playmoney)},
    {"CB_S_HideRunning", KV_FILTER_FIELD(m_SNGFilter, hideRunning)},
    {"CB_S_HideRunning2", KV_FILTER_FIELD(m_SNGFilter, hideRunning)},
};

// One level combo box, its switch box and its record's fields.
struct SFilterLevel
{
    const char* combo;
    // Its state is stored through FilterChecks; the name here only tells which combo box to enable
    // or disable with it.
    const char* check;
    // The same flag byte the switch box writes; zero disables the combo box.
    quint8* (*use)(CFilterModel*);
    // The chosen entry's index in the label list, not an amount of money.
    qint32* (*value)(CFilterModel*);
    bool blinds; // blinds levels; else buy-in levels
};

// Levels are qint32 where flags are quint8, hence a second macro with its own pointer type.
#define KV_FILTER_VALUE(record, member) [](CFilterModel* m) -> qint32* { return &m->record.member; }
const SFilterLevel FilterLevels[] = {
    {"CO_R_Min", "CB_R_Min", KV_FILTER_FIELD(m_RinggameFilter, useMin), KV_FILTER_VALUE(m_RinggameFilter, minValue),
     true},
    {"CO_R_Max", "CB_R_Max", KV_FILTER_FIELD(m_RinggameFilter, useMax), KV_FILTER_VALUE(m_RinggameFilter, maxValue),
     true},
    {"CO_T_Min", "CB_T_Min", KV_FILTER_FIELD(m_TournamentFilter, useMin),
     KV_FILTER_VALUE(m_TournamentFilter, minValue), false},
    {"CO_T_Max", "CB_T_Max", KV_FILTER_FIELD(m_TournamentFilter, useMax),
     KV_FILTER_VALUE(m_TournamentFilter, maxValue), false},
    {"CO_S_Min", "CB_S_Min", KV_FILTER_FIELD(m_SNGFilter, useMin), KV_FILTER_VALUE(m_SNGFilter, minValue), false},
    {"CO_S_Max", "CB_S_Max", KV_FILTER_FIELD(m_SNGFilter, useMax), KV_FILTER_VALUE(m_SNGFilter, maxValue), false},
};
#undef KV_FILTER_FIELD
#undef KV_FILTER_VALUE

// The currency boxes of each kind: dollar, euro, play money.
const char* const FilterCurrency[3][3] = {{"CB_R_Dollar", "CB_R_Euro", "CB_R_PracticeChips"},
                                          {"CB_T_Dollar", "CB_T_Euro", "CB_T_PracticeChips"},
                                          {"CB_S_Dollar", "CB_S_Euro", "CB_S_PracticeChips"}};

// One text and all the widgets that show it. The strings are literals, so the bare pointers stay
// valid for the whole run.
struct SFilterText
{
    const char* key;
    const char* area;
    QList<const char*> widgets;
};

// Built on the first call and then shared. The preset buttons PB_S_1 onwards and PB_S_All are
// missing on purpose: their keys depend on the list type and are set in UpdateSmallFilter.
const QList<SFilterText>& FilterTexts()
{
    static const QList<SFilterText> texts = {
        {"MAXPLAYERS", "CORE", {"LB_R_MaxPlayersHeader"}},
        {"TRN_HEADER_BLINDS", "TRNLOBBY", {"LB_R_StakesHeader"}},
        {"CURRENCYWORD", "CORE", {"LB_R_CurrencyHeader", "LB_T_CurrencyHeader", "LB_S_CurrencyHeader"}},
        {"OTHERSHEADER", "LOBBY", {"LB_R_OthersHeader", "LB_T_OthersHeader", "LB_S_OthersHeader"}},
        {"SNG_TAB3", "CORE", {"CB_R_HeadsUp", "CB_S_HeadsUp"}},
        {"4TO6SEATER", "LOBBY", {"CB_R_4to6"}},
        {"8TO10SEATER", "LOBBY", {"CB_R_8to10"}},
        {"MIN", "CORE", {"CB_R_Min", "CB_T_Min", "CB_S_Min"}},
        {"MAX", "CORE", {"CB_R_Max", "CB_T_Max", "CB_S_Max"}},
        {"DOLLAR", "CORE", {"CB_R_Dollar", "CB_T_Dollar", "CB_S_Dollar"}},
        {"EURO", "CORE", {"CB_R_Euro", "CB_T_Euro", "CB_S_Euro"}},
        {"PLAYMONEY", "CORE", {"CB_R_PracticeChips", "CB_T_PracticeChips", "CB_S_PracticeChips"}},
        {"HIDEFULLTABLES", "LOBBY", {"CB_R_HideFullTables"}},
        {"HIDEEMPTY", "LOBBY", {"CB_R_HideEmptyTables"}},
        {"HIDECAPTABLES", "LOBBY", {"CB_R_HideCAPTables"}},
        {"HIDENBBTABLES", "LOBBY", {"CB_R_HideNBBTables"}},
        {"GAMETYPE", "CORE", {"LB_T_GameTypeHeader", "LB_S_GameTypeHeader"}},
        {"BUYINHEADER", "LOBBY", {"LB_T_BuyInHeader", "LB_S_BuyInHeader"}},
        {"HOLDEM", "LOBBY", {"CB_T_GamesHoldem", "CB_S_GamesHoldem"}},
        {"OMAHA", "LOBBY", {"CB_T_GamesOmaha", "CB_S_GamesOmaha"}},
        {"OMAHAHILO", "LOBBY", {"CB_T_GamesOmahaHiLo", "CB_S_GamesOmahaHiLo"}},
        {"7CARDSTUD", "LOBBY", {"CB_T_Games7CardStud", "CB_S_Games7CardStud"}},
        {"OTHERS", "CORE", {"CB_T_GamesOthers", "CB_S_GamesOthers"}},
        {"HIDEANNOUN", "LOBBY", {"CB_T_HideAnnounced"}},
        {"HIDEFINISHED", "LOBBY", {"CB_T_HideFinished"}},
        {"PLAYERSHEADER", "LOBBY", {"LB_S_PlayersHeader"}},
        {"4TO6PLAYERS", "LOBBY", {"CB_S_4to6"}},
        {"8TO10PLAYERS", "LOBBY", {"CB_S_8to10"}},
        {"10PLUSPLAYERS", "LOBBY", {"CB_S_10plus"}},
        {"HIDERUNNING", "LOBBY", {"CB_S_HideRunning"}},
        {"TABLERATING_UNRESTRICTED", "LOBBY", {"CB_Unrestricted"}},
        {"STORE_FILTER",
         "LOBBY",
         {"CB_StoreRG", "CB_StoreTRN", "CB_StoreSNG", "CB_R_StoreAll", "CB_T_StoreAll", "CB_S_StoreAll"}},
        {"MENU_OPTIONS", "CORE", {"LB_R_Store", "LB_S_Store", "LB_T_Store"}},
        {"CLOSE", "CORE", {"PB_S_CloseAll", "PB_R_CloseAll", "PB_T_CloseAll"}},
        {"FILTER", "CORE", {"PB_OpenClose"}},
        {"SF_Limit_All", "LOBBY", {"PB_L_All"}},
        {"SF_Limit_FL", "LOBBY", {"PB_L_FL"}},
        {"SF_Limit_NL", "LOBBY", {"PB_L_NL"}},
        {"SF_Limit_PL", "LOBBY", {"PB_L_PL"}},
        {"SF_HIDEFULLTABLES", "LOBBY", {"CB_R_HideFullTables2"}},
        {"SF_HIDEEMPTY", "LOBBY", {"CB_R_HideEmptyTables2"}},
        {"SF_HIDEANNOUN", "LOBBY", {"CB_T_HideAnnounced2"}},
        {"SF_HIDEFINISHED", "LOBBY", {"CB_T_HideFinished2"}},
        {"SF_HIDERUNNING", "LOBBY", {"CB_S_HideRunning2"}},
        {"SF_HIDE", "LOBBY", {"LB_R_Hide", "LB_S_Hide", "LB_T_Hide"}},
    };
    return texts;
}

// The label of a level index, empty outside the table.
QString LevelLabel(const QStringList& labels, int index)
{
    // A preset without a lower or upper bound carries -1, which ends up here as an empty label
    // instead of an invalid at().
    return index >= 0 && index < labels.size() ? labels.at(index) : QString();
}
} // namespace

CFilterDialogController::CFilterDialogController(QObject* parent, bool showOpenClose, QWidget* host)
    : CUiController(parent), m_bShowOpenClose(showOpenClose)
{
    // The view has to exist before Init, which initialises it and passes it to SetView;
    // UpdateElements comes last, when texts and connections are in place.
    m_pView = new CFilterDialogViewController(this, host);
    Init();
    UpdateElements();
}

CFilterDialogViewController* CFilterDialogController::GetFilterView() const
{
    return m_pView.data();
}

CFilterDialogController::~CFilterDialogController()
{
    m_pView.clear();
}

void CFilterDialogController::Init()
{
    // Without a view the text keys and model connections below are still set up.
    if (m_pView) {
        m_pView->Init();
        SetView(m_pView);
    }
    SetWindowTitleKey(QStringLiteral("MOFD"), QStringLiteral("CORE"));
    // Each key goes to every widget of its row: CURRENCYWORD, for example, labels the currency
    // header of all three frames.
    for (const SFilterText& text : FilterTexts()) {
        for (const char* widget : text.widgets)
            SetTranslationKey(QLatin1String(widget), QLatin1String(text.key), QLatin1String(text.area));
    }
    CFilterModel* pModel = CFilterModel::GetInstance();
    if (!pModel)
        return;
    // Qt::UniqueConnection keeps a repeated Init from connecting a slot twice, which would run it
    // twice for each signal.
    connect(pModel, &CFilterModel::signal_FilterLoaded, this, &CFilterDialogController::slot_FilterLoaded,
            Qt::UniqueConnection);
    connect(pModel, &CFilterModel::signal_VisibilityChanged, this,
            &CFilterDialogController::slot_FilterVisibilityChanged, Qt::UniqueConnection);
    connect(pModel, &CFilterModel::signal_FilterChanged, this, &CFilterDialogController::slot_UpdateFilter,
            Qt::UniqueConnection);
}

// Redraws the whole panel from the model and writes nothing back. It fills the widgets of all
// three kinds whatever the list type, so a later change of list type needs only ShowFrames and
// UpdateSmallFilter.
void CFilterDialogController::UpdateElements()
{
    CFilterModel* pModel = CFilterModel::GetInstance();
    if (!pModel)
        return;
    for (const SFilterCheck& check : FilterChecks)
        SetChecked(QLatin1String(check.name), *check.field(pModel) != 0);
    for (const SFilterLevel& level : FilterLevels) {
        const QStringList& labels =
            level.blinds ? FilterConfig::GetBlindsEntriesList() : FilterConfig::GetBuyInEntriesList();
        // The stored level is passed with the entries as it is, without being clamped to the list
        // here.
        SetComboBoxEntries(QLatin1String(level.combo), labels, *level.value(pModel));
        // A level can be chosen only while its switch box is on.
        SetEnabled(QLatin1String(level.combo), *level.use(pModel) != 0);
    }
    // The order must match the rows of FilterCurrency: ring games, tournaments, sit-and-gos.
    const QList<GlobalDefines::MoneyType> enabled[3] = {pModel->GetEnabledRinggamesMoneyTypes(),
                                                        pModel->GetEnabledTournamentsMoneyTypes(),
                                                        pModel->GetEnabledSNGsMoneyTypes()};
    for (int kind = 0; kind < 3; ++kind) {
        // Columns as in FilterCurrency: dollar, euro, play money. A list holding only euro gives
        // {false, true, false}, so just the euro box is enabled. An empty list disables all three,
        // repeated types do no harm, and other types have no box.
        bool on[3] = {false, false, false};
        for (GlobalDefines::MoneyType type : enabled[kind]) {
            on[0] = on[0] || type == GlobalDefines::MONEYTYPE_DOLLAR;
            on[1] = on[1] || type == GlobalDefines::MONEYTYPE_EURO;
            on[2] = on[2] || type == GlobalDefines::MONEYTYPE_PLAY;
        }
        for (int box = 0; box < 3; ++box)
            SetEnabled(QLatin1String(FilterCurrency[kind][box]), on[box]);
    }
    // Each store flag is shown by two boxes. The StoreAll boxes show only their own kind's flag,
    // although a click on one sets all three flags.
    SetChecked(QStringLiteral("CB_StoreRG"), pModel->m_bStoreRinggame);
    SetChecked(QStringLiteral("CB_R_StoreAll"), pModel->m_bStoreRinggame);
    SetChecked(QStringLiteral("CB_StoreTRN"), pModel->m_bStoreTournament);
    SetChecked(QStringLiteral("CB_T_StoreAll"), pModel->m_bStoreTournament);
    SetChecked(QStringLiteral("CB_StoreSNG"), pModel->m_bStoreSNG);
    SetChecked(QStringLiteral("CB_S_StoreAll"), pModel->m_bStoreSNG);
    ShowFrames();
    UpdateSmallFilter();
}

// At most one of the three frames is visible, because the list type has a single kind and the
// model must also report that kind's filter as visible.
void CFilterDialogController::ShowFrames()
{
    const CFilterModel* pModel = CFilterModel::GetInstance();
    if (!pModel)
        return;
    const EFilterKind kind = KindOf(m_eListType);
    const bool ring = kind == FK_Ring && pModel->IsRinggamesFilterVisible();
    const bool trn = kind == FK_Trn && pModel->IsTournamentsFilterVisible();
    const bool sng = kind == FK_SNG && pModel->IsSNGsFilterVisible();
    SetVisible(QStringLiteral("F_Ringgames"), ring);
    SetVisible(QStringLiteral("F_Tournaments"), trn);
    SetVisible(QStringLiteral("F_SNGs"), sng);
    SetVisible(QStringLiteral("F_Rating"), false);
    SetVisible(QStringLiteral("F_Small"), true);
    // The button looks pressed exactly while one of the three frames is open, so it follows the
    // model and not the last click.
    SetChecked(QStringLiteral("PB_OpenClose"), ring || trn || sng);
    SetVisible(QStringLiteral("PB_OpenClose"), m_bShowOpenClose);
}

void CFilterDialogController::UpdateSmallFilter()
{
    const CFilterModel* pModel = CFilterModel::GetInstance();
    if (!pModel)
        return;
    // Either -1 for all or the character code of the limit letter. slot_PushButtonClicked writes
    // the same values, so the two places must agree; any other value leaves all four buttons
    // unchecked.
    const int limit = pModel->m_iLimitFilter;
    SetChecked(QStringLiteral("PB_L_All"), limit == -1);
    SetChecked(QStringLiteral("PB_L_NL"), limit == 'N');
    SetChecked(QStringLiteral("PB_L_FL"), limit == 'F');
    SetChecked(QStringLiteral("PB_L_PL"), limit == 'P');

    const EFilterKind kind = KindOf(m_eListType);
    // The limit buttons above serve every list type. The presets below need a kind, and without
    // one their buttons stay as they were.
    if (kind == FK_None)
        return;
    // Presets, chosen index, labels and key section are all picked by the same kind and belong
    // together: a preset's min and max are indexes into the labels chosen below, blinds for ring
    // games and buy-ins otherwise.
    const FilterConfig::SmallFilterData& presets = kind == FK_Ring  ? FilterConfig::GetSmallFilterRinggame()
                                                   : kind == FK_Trn ? FilterConfig::GetSmallFilterTournament()
                                                                    : FilterConfig::GetSmallFilterSNG();
    const int preset = kind == FK_Ring  ? pModel->m_iRinggamePreset
                       : kind == FK_Trn ? pModel->m_iTournamentPreset
                                        : pModel->m_iSNGPreset;
    const QStringList& labels =
        kind == FK_Ring ? FilterConfig::GetBlindsEntriesList() : FilterConfig::GetBuyInEntriesList();
    // Part of the text key: section "Ringgame" gives SF_Ringgame_All for the first button and
    // SF_Ringgame_2 for the second preset.
    const QString section = kind == FK_Ring  ? QStringLiteral("Ringgame")
                            : kind == FK_Trn ? QStringLiteral("Tournament")
                                             : QStringLiteral("SNG");
    SetVisible(QStringLiteral("F_R_CB"), kind == FK_Ring);
    SetVisible(QStringLiteral("F_T_CB"), kind == FK_Trn);
    SetVisible(QStringLiteral("F_S_CB"), kind == FK_SNG);

    const int count = presets.count;
    // -1 stands for no preset. A stored preset counts from 0 while the buttons count from 1.
    SetChecked(QStringLiteral("PB_S_All"), preset == -1);
    // With a single preset or none there is nothing to choose between, so this button and the
    // numbered ones all disappear.
    SetVisible(QStringLiteral("PB_S_All"), count > 1);
    const QString allKey = QStringLiteral("SF_") + section + QStringLiteral("_All");
    const QString allButton = QStringLiteral("PB_S_All");
    SetTranslationKey(allButton, allKey, QStringLiteral("LOBBY"));
    // Runs over all buttons, not just the presets in use, so that those left over from a list type
    // with more presets are hidden. With a count of 3, PB_S_1 to PB_S_3 show; with a count of 1,
    // none do. A stored preset of 2 checks PB_S_3.
    for (int n = 1; n <= FilterConfig::PresetCount; ++n) {
        const QString name = QStringLiteral("PB_S_") + QString::number(n);
        SetChecked(name, preset == n - 1);
        SetVisible(name, n <= count && count > 1);
        // The key first: setting it drops the widget's placeholders.
        const QString presetKey = QStringLiteral("SF_") + section + QLatin1Char('_') + QString::number(n);
        SetTranslationKey(name, presetKey, QStringLiteral("LOBBY"));
        SetTranslationPlaceholder(name, QStringLiteral("#money1#"), LevelLabel(labels, presets.presets[n - 1].min));
        SetTranslationPlaceholder(name, QStringLiteral("#money2#"), LevelLabel(labels, presets.presets[n - 1].max));
    }
}

// Compares the widget name with one group of buttons after another and returns after the first
// match. An unknown name leaves the model untouched and does not call FilterChanged.
void CFilterDialogController::slot_PushButtonClicked(QString identifier)
{
    CFilterModel* pModel = CFilterModel::GetInstance();
    if (!pModel)
        return;
    const EFilterKind kind = KindOf(m_eListType);
    if (identifier == QLatin1String("PB_R_CloseAll") || identifier == QLatin1String("PB_T_CloseAll") ||
        identifier == QLatin1String("PB_S_CloseAll")) {
        // Any of the three close buttons closes all three filters. FilterChanged gets false here
        // and in slot_FilterLoaded, and true after every other change made in these slots.
        pModel->m_RinggameFilter.active = 0;
        pModel->m_TournamentFilter.active = 0;
        pModel->m_SNGFilter.active = 0;
        pModel->FilterChanged(false);
        return;
    }
    if (identifier == QLatin1String("PB_OpenClose")) {
        // Flips the flag of the current kind only; without a kind nothing flips, but FilterChanged
        // is still called.
        if (kind == FK_Ring)
            pModel->m_RinggameFilter.active = !pModel->m_RinggameFilter.active;
        else if (kind == FK_Trn)
            pModel->m_TournamentFilter.active = !pModel->m_TournamentFilter.active;
        else if (kind == FK_SNG)
            pModel->m_SNGFilter.active = !pModel->m_SNGFilter.active;
        pModel->FilterChanged(true);
        return;
    }
    // The limit is one value shared by all list types, so kind plays no part. The values must
    // match the comparisons in UpdateSmallFilter.
    static const QList<QPair<QString, int>> limits = {{QStringLiteral("PB_L_All"), -1},
                                                      {QStringLiteral("PB_L_NL"), 'N'},
                                                      {QStringLiteral("PB_L_FL"), 'F'},
                                                      {QStringLiteral("PB_L_PL"), 'P'}};
    for (const auto& limit : limits) {
        if (identifier == limit.first) {
            pModel->m_iLimitFilter = limit.second;
            pModel->FilterChanged(true);
            return;
        }
    }
    // Has to be handled before the numbered buttons, whose prefix it shares: there "All" would
    // fail to convert and the click would be dropped.
    if (identifier == QLatin1String("PB_S_All")) {
        if (kind == FK_Ring) {
            pModel->m_iRinggamePreset = -1;
            // Only the switches are cleared. minValue and maxValue stay, so ticking a box again
            // brings back the former level.
            pModel->m_RinggameFilter.useMin = pModel->m_RinggameFilter.useMax = 0;
        } else if (kind == FK_Trn) {
            pModel->m_iTournamentPreset = -1;
            pModel->m_TournamentFilter.useMin = pModel->m_TournamentFilter.useMax = 0;
        } else if (kind == FK_SNG) {
            pModel->m_iSNGPreset = -1;
            pModel->m_SNGFilter.useMin = pModel->m_SNGFilter.useMax = 0;
        }
        pModel->FilterChanged(true);
        return;
    }
    if (!identifier.startsWith(QLatin1String("PB_S_")))
        return;
    bool ok = false;
    // Drops the five characters of "PB_S_": PB_S_3 gives 3. Text that is not a number becomes 0
    // and is turned away by the range check.
    int n = identifier.mid(5).toInt(&ok, 10);
    if (!ok)
        n = 0;
    // Keeps the index n - 1 used below between 0 and PresetCount - 1.
    if (n < 1 || n > FilterConfig::PresetCount)
        return;
    // Writes one preset through references into the current kind's fields. A bound of -1 switches
    // that side off and keeps its old level. With n = 2 and a preset of min 3 and max -1, index
    // becomes 1, useMin 1, minValue 3 and useMax 0, while maxValue is unchanged.
    const auto apply = [n](const FilterConfig::SmallFilterData& presets, int& index, quint8& useMin, qint32& minValue,
                           quint8& useMax, qint32& maxValue) {
        index = n - 1;
        const int lower = presets.presets[n - 1].min;
        const int upper = presets.presets[n - 1].max;
        useMin = lower != -1;
        if (useMin)
            minValue = lower;
        useMax = upper != -1;
        if (useMax)
            maxValue = upper;
    };
    if (kind == FK_Ring)
        apply(FilterConfig::GetSmallFilterRinggame(), pModel->m_iRinggamePreset, pModel->m_RinggameFilter.useMin,
              pModel->m_RinggameFilter.minValue, pModel->m_RinggameFilter.useMax, pModel->m_RinggameFilter.maxValue);
    else if (kind == FK_Trn)
        apply(FilterConfig::GetSmallFilterTournament(), pModel->m_iTournamentPreset,
              pModel->m_TournamentFilter.useMin, pModel->m_TournamentFilter.minValue,
              pModel->m_TournamentFilter.useMax, pModel->m_TournamentFilter.maxValue);
    else if (kind == FK_SNG)
        apply(FilterConfig::GetSmallFilterSNG(), pModel->m_iSNGPreset, pModel->m_SNGFilter.useMin,
              pModel->m_SNGFilter.minValue, pModel->m_SNGFilter.useMax, pModel->m_SNGFilter.maxValue);
    // One call for all kinds, after every field is written, so the model never announces a
    // half-applied preset.
    pModel->FilterChanged(true);
}

void CFilterDialogController::slot_CheckBoxChangedState(QString identifier, int state)
{
    CFilterModel* pModel = CFilterModel::GetInstance();
    if (!pModel)
        return;
    // Qt's check states are 0 for unchecked, 1 for partially and 2 for checked; both of the latter
    // count as on.
    const bool value = state != 0;
    for (const SFilterCheck& check : FilterChecks) {
        if (identifier == QLatin1String(check.name))
            *check.field(pModel) = value;
    }
    // Must follow the loop above: the switch's new state has to be in the model before
    // CheckMatchingSmallFilter runs and before the combo box is enabled from it.
    for (const SFilterLevel& level : FilterLevels) {
        if (identifier == QLatin1String(level.check)) {
            pModel->CheckMatchingSmallFilter();
            SetEnabled(QLatin1String(level.combo), *level.use(pModel) != 0);
        }
    }
    // The first three boxes set the flag of one kind, while any StoreAll box sets all three alike.
    if (identifier == QLatin1String("CB_StoreRG"))
        pModel->m_bStoreRinggame = value;
    else if (identifier == QLatin1String("CB_StoreTRN"))
        pModel->m_bStoreTournament = value;
    else if (identifier == QLatin1String("CB_StoreSNG"))
        pModel->m_bStoreSNG = value;
    else if (identifier == QLatin1String("CB_R_StoreAll") || identifier == QLatin1String("CB_T_StoreAll") ||
             identifier == QLatin1String("CB_S_StoreAll"))
        pModel->m_bStoreRinggame = pModel->m_bStoreTournament = pModel->m_bStoreSNG = value;
    pModel->FilterChanged(true);
}

// Stores the level only and leaves the switch flag alone; the combo box is disabled while that
// flag is off. An identifier not in the table changes no level, yet FilterChanged is still called.
void CFilterDialogController::slot_ComboBoxIndexChanged(QString identifier, int index)
{
    CFilterModel* pModel = CFilterModel::GetInstance();
    if (!pModel)
        return;
    for (const SFilterLevel& level : FilterLevels) {
        if (identifier == QLatin1String(level.combo)) {
            // Kept as chosen; the model clamps a level where it uses one.
            *level.value(pModel) = index;
            // Runs after the new level is stored, so that it works on the current values.
            pModel->CheckMatchingSmallFilter();
        }
    }
    pModel->FilterChanged(true);
}

void CFilterDialogController::slot_FilterLoaded()
{
    // The widgets take over the loaded values first; only then is the model told of a change.
    UpdateElements();
    if (CFilterModel* pModel = CFilterModel::GetInstance())
        pModel->FilterChanged(false);
}

void CFilterDialogController::slot_FilterVisibilityChanged()
{
    // Opening or closing a filter changes no values, so the check boxes, combo boxes and presets
    // are not redrawn.
    ShowFrames();
}

// Only reads the model. Calling FilterChanged from here could lead straight back through
// signal_FilterChanged.
void CFilterDialogController::slot_UpdateFilter()
{
    UpdateElements();
}

void CFilterDialogController::slot_SetListType(LobbyGameList::ListType listType)
{
    // Stored before the two redraws, as both work out the kind from it.
    m_eListType = listType;
    ShowFrames();
    UpdateSmallFilter();
}

// Changes only the filter of the current list type and does not redraw; the frames follow through
// slot_FilterVisibilityChanged.
void CFilterDialogController::slot_ShowWindow(bool visible)
{
    CFilterModel* pModel = CFilterModel::GetInstance();
    if (!pModel)
        return;
    switch (KindOf(m_eListType)) {
    case FK_Ring: pModel->SetRinggamesFilterVisible(visible); break;
    case FK_SNG: pModel->SetSNGsFilterVisible(visible); break;
    case FK_Trn: pModel->SetTournamentsFilterVisible(visible); break;
    case FK_None: break;
    }
}

// The types are stored for the current kind only, so the list type must be set first. An empty
// list leaves all of that kind's currency boxes disabled.
void CFilterDialogController::slot_SetEnabledMoneyTypes(QList<GlobalDefines::MoneyType> moneyTypes)
{
    CFilterModel* pModel = CFilterModel::GetInstance();
    if (!pModel)
        return;
    switch (KindOf(m_eListType)) {
    case FK_Ring: pModel->SetEnabledRinggamesMoneyTypes(moneyTypes); break;
    case FK_SNG: pModel->SetEnabledSNGsMoneyTypes(moneyTypes); break;
    case FK_Trn: pModel->SetEnabledTournamentsMoneyTypes(moneyTypes); break;
    case FK_None: break;
    }
    UpdateElements();
}

void CFilterDialogController::slot_SetMaxPlayers(int playercount)
{
    CFilterModel* pModel = CFilterModel::GetInstance();
    if (!pModel)
        return;
    // Tournaments have no player limit here: for them, and without a kind, the number is ignored
    // and the panel is merely redrawn.
    const EFilterKind kind = KindOf(m_eListType);
    if (kind == FK_Ring)
        pModel->SetMaxRinggamesPlayers(playercount);
    else if (kind == FK_SNG)
        pModel->SetMaxSNGsPlayers(playercount);
    UpdateElements();
}

// Needs no list type, unlike the setters above. Without a model nothing is stored, and
// UpdateElements returns at once as well.
void CFilterDialogController::slot_SetStakes(quint32 minStakeLow, quint32 maxStakeLow)
{
    if (CFilterModel* pModel = CFilterModel::GetInstance())
        pModel->SetStakes(minStakeLow, maxStakeLow);
    UpdateElements();
}
