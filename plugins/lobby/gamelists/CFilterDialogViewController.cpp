/*
 * Builds the filter form and keeps a table from widget name to widget, through which later
 * commands find their target. SetWidget fills the table in one pass over FilterViewNames and
 * connects check boxes, combo boxes and push buttons to the base class slots; the five presets go
 * into an array of their own. Commands run the other way: a property change tries the table, then
 * the presets, then the base class. The widgets are held through QPointer, so one that Qt has
 * destroyed reads as null instead of dangling.
 */
#include "CFilterDialogViewController.h"

#include "CWidgetPlaceLog.h"
#include "Pathes.h"
#include "Themes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

// Stands at global scope because Q_INIT_RESOURCE cannot be used inside a namespace; moving it into
// the unnamed one below would break the build.
static void InitFilterDialogForm()
{
    Q_INIT_RESOURCE(salvix_forms);
}

namespace {
// Every widget of the form the controller addresses, in lookup order; the
// preset buttons "PB_S_1" to "PB_S_5" are looked up apart.
const char* const FilterViewNames[] = {
    "F_Ringgames", "F_Tournaments", "F_SNGs", "F_Rating",
    "LB_R_MaxPlayersHeader", "LB_R_StakesHeader", "LB_R_CurrencyHeader", "LB_R_OthersHeader", "CB_R_HeadsUp",
    "CB_R_4to6", "CB_R_8to10", "CB_R_Min", "CO_R_Min", "CB_R_Max", "CO_R_Max", "CB_R_Dollar", "CB_R_Euro",
    "CB_R_PracticeChips", "CB_R_HideFullTables", "CB_R_HideEmptyTables", "CB_R_HideCAPTables", "CB_R_HideNBBTables",
    "LB_T_GameTypeHeader", "LB_T_BuyInHeader", "LB_T_CurrencyHeader", "LB_T_OthersHeader", "CB_T_GamesHoldem",
    "CB_T_GamesOmaha", "CB_T_GamesOmahaHiLo", "CB_T_Games7CardStud", "CB_T_GamesOthers", "CB_T_Min", "CO_T_Min",
    "CB_T_Max", "CO_T_Max", "CB_T_Dollar", "CB_T_Euro", "CB_T_PracticeChips", "CB_T_HideAnnounced",
    "CB_T_HideFinished",
    "LB_S_GameTypeHeader", "LB_S_BuyInHeader", "LB_S_PlayersHeader", "LB_S_CurrencyHeader", "LB_S_OthersHeader",
    "CB_S_GamesHoldem", "CB_S_GamesOmaha", "CB_S_GamesOmahaHiLo", "CB_S_Games7CardStud", "CB_S_GamesOthers",
    "CB_S_Min", "CO_S_Min", "CB_S_Max", "CO_S_Max", "CB_S_HeadsUp", "CB_S_4to6", "CB_S_8to10", "CB_S_10plus",
    "CB_S_Dollar", "CB_S_Euro", "CB_S_PracticeChips", "CB_S_HideRunning",
    "CB_Rating1", "CB_Rating2", "CB_Rating3", "CB_Rating4", "CB_Rating5", "CB_Unrestricted",
    "PB_OpenClose", "CB_StoreRG", "CB_StoreTRN", "CB_StoreSNG", "CB_R_StoreAll", "CB_T_StoreAll", "CB_S_StoreAll",
    "F_Small", "PB_L_All", "PB_L_NL", "PB_L_FL", "PB_L_PL", "PB_S_All",
    "LB_R_Store", "LB_S_Store", "LB_T_Store", "PB_R_CloseAll", "PB_S_CloseAll", "PB_T_CloseAll",
    "F_R_CB", "F_T_CB", "F_S_CB", "LB_R_Hide", "LB_T_Hide", "LB_S_Hide", "CB_R_HideEmptyTables2",
    "CB_R_HideFullTables2", "CB_S_HideRunning2", "CB_T_HideAnnounced2", "CB_T_HideFinished2"};
// Stops the build when a name is added or removed without this count being changed too.
static_assert(sizeof(FilterViewNames) / sizeof(FilterViewNames[0]) == 98, "98 named widgets and 5 presets");

// The widget of that name whose class the name's prefix gives.
QWidget* FindFilterWidget(QWidget* form, const QString& name)
{
    // The prefix alone picks the lookup: "CB_R_Min" is sought as a check box, "CO_R_Min" as a
    // combo box. A name with none of these four prefixes is sought as a push button, so a new kind
    // of widget needs its own branch here.
    if (name.startsWith(QLatin1String("F_")))
        return CUiViewController::GetFrame(form, name);
    if (name.startsWith(QLatin1String("LB_")))
        return CUiViewController::GetLabel(form, name);
    if (name.startsWith(QLatin1String("CB_")))
        return CUiViewController::GetCheckBox(form, name);
    if (name.startsWith(QLatin1String("CO_")))
        return CUiViewController::GetComboBox(form, name);
    return CUiViewController::GetPushButton(form, name);
}

// "PB_S_" followed by a decimal number: the number, 0 when there is none.
int FilterPresetNumber(const QString& identifier)
{
    // Skips the five characters of the prefix: "PB_S_3" gives 3, while "PB_S_All" leaves "All",
    // which does not parse and gives 0.
    bool ok = false;
    const int n = identifier.mid(5).toInt(&ok, 10);
    return ok ? n : 0;
}
} // namespace

CFilterDialogViewController::CFilterDialogViewController(QObject* parent, QWidget* host)
    : CUiViewController(parent, host)
{
    // The resources must be registered before CreateWidget is given the form's path.
    InitFilterDialogForm();
    CreateWidget(Themes::General(), QStringLiteral("filter"), Pathes::ToCommonRes(QStringLiteral("res/ui/filter.ui")));
    // Enters every name with a null widget, so the table has its full set of keys even while no
    // form is attached.
    SetWidget(nullptr);
}

CFilterDialogViewController::~CFilterDialogViewController() = default;

bool CFilterDialogViewController::Init()
{
    CUiViewController::Init();
    return true;
}

QWidget* CFilterDialogViewController::Held(const QString& name) const
{
    // An unknown name yields a default QPointer, so it reads as null just like a destroyed widget.
    return m_Widgets.value(name).data();
}

QWidget* CFilterDialogViewController::PresetButton(int n) const
{
    // Numbers start at 1 and the array at 0, so preset 5 is entry 4. The 0 that FilterPresetNumber
    // returns for a non-number falls outside the range and gives null.
    return n >= 1 && n <= PresetButtons ? m_apPresets[n - 1].data() : nullptr;
}

// Can be called again for the same form: the table is rebuilt, and Qt::UniqueConnection keeps a
// second pass from connecting a signal twice, which would report one click as two. A null widget
// empties all the entries.
void CFilterDialogViewController::SetWidget(QWidget* widget)
{
    m_Widgets.clear();
    for (const char* name : FilterViewNames) {
        const QString key = QLatin1String(name);
        QWidget* pWidget = widget ? FindFilterWidget(widget, key) : nullptr;
        // Inserted even when null, so that slot_SetProperty still recognises the name as one of
        // the form's and does not hand it to the base class.
        m_Widgets.insert(key, pWidget);
        // Frames and labels match none of the three casts and are only stored. Within the check
        // boxes, both tests are needed for the watch: "CB_Rating2" ends in 2 but has no "Hide",
        // and "CB_R_HideFullTables" has no final 2.
        if (auto* pBox = qobject_cast<QCheckBox*>(pWidget)) {
            connect(pBox, &QCheckBox::stateChanged, this, &CUiViewController::slot_CheckBoxChangedState,
                    Qt::UniqueConnection);
            // The small bar's boxes, which the lobby's end-to-end check ticks.
            if (key.contains(QLatin1String("Hide")) && key.endsWith(QLatin1Char('2')))
                CWidgetPlaceLog::Watch(pBox, key);
        } else if (auto* pCombo = qobject_cast<QComboBox*>(pWidget)) {
            connect(pCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                    &CUiViewController::slot_ComboBoxIndexChanged, Qt::UniqueConnection);
        } else if (auto* pButton = qobject_cast<QPushButton*>(pWidget)) {
            if (key == QLatin1String("PB_OpenClose"))
                pButton->setCheckable(true);
            connect(pButton, &QPushButton::clicked, this, &CUiViewController::slot_PushButtonClicked,
                    Qt::UniqueConnection);
            if (key.startsWith(QLatin1String("PB_S_")) || key.startsWith(QLatin1String("PB_L_")))
                CWidgetPlaceLog::Watch(pButton, key);
        }
    }
    // The presets are missing from FilterViewNames, so they need their own lookup, connection and
    // watch here.
    for (int n = 1; n <= PresetButtons; ++n) {
        QPushButton* pButton =
            widget ? GetPushButton(widget, QStringLiteral("PB_S_") + QString::number(n)) : nullptr;
        m_apPresets[n - 1] = pButton;
        if (pButton) {
            connect(pButton, &QPushButton::clicked, this, &CUiViewController::slot_PushButtonClicked,
                    Qt::UniqueConnection);
            CWidgetPlaceLog::Watch(pButton, pButton->objectName());
        }
    }
}

void CFilterDialogViewController::slot_SetProperty(QString identifier, const char* name, QVariant value)
{
    // A check box ticked or a combo box moved by a command must not come back
    // to the controller as the player's change.
    const QSignalBlocker blocker(this);
    // The blocker silences this view, not the widget, and lasts until the slot returns, so it
    // covers whichever branch below is taken.
    const auto it = m_Widgets.constFind(identifier);
    if (it != m_Widgets.constEnd()) {
        SetProperty(it->data(), name, value);
    } else if (identifier.startsWith(QLatin1String("PB_S_"))) {
        // Reached only for names outside the table, so "PB_S_All" has already been handled above.
        // "PB_S_2" goes to the second preset, and "PB_S_9" resolves to null.
        SetProperty(PresetButton(FilterPresetNumber(identifier)), name, value);
    } else {
        CUiViewController::slot_SetProperty(identifier, name, value);
    }
}

void CFilterDialogViewController::slot_SetComboBoxEntries(QString identifier, QList<QString> values, int selectedItem)
{
    if (!identifier.startsWith(QLatin1String("CO_"))) {
        CUiViewController::slot_SetComboBoxEntries(identifier, values, selectedItem);
        return;
    }
    // A name that is unknown, or whose widget is gone, gives null here and the command is dropped
    // without effect.
    auto* pBox = qobject_cast<QComboBox*>(Held(identifier));
    // An empty list has no entry to select, so the index becomes -1, which QComboBox takes as no
    // current item, whatever selectedItem says.
    if (pBox)
        SetComboBoxEntries(pBox, values, values.isEmpty() ? -1 : selectedItem);
}
