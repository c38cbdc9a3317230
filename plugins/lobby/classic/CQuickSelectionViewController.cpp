/*
 * Shows five game sections as a stack with one open, and passes calls between an outside
 * controller and the selection embedded in a section. SetWidget finds the form's widgets by
 * composed names, places the switches and has MakeSelection create or move each section's
 * selection. A slot that takes a section number picks that section's signal from one table and
 * emits it, and the connected selection receives the value. Reports from a selection go the other
 * way, with the section found from the sender. Widgets are held through QPointer, so a deleted one
 * reads as null.
 */
#include "CQuickSelectionViewController.h"

#include "CCasinoInfo.h"
#include "CGameSelectionController.h"
#include "COrWidget.h"
#include "CWidgetPlaceLog.h"
#include "LobbyForms.h"
#include "Pathes.h"
#include "Themes.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace {
using V = CQuickSelectionViewController;

// Indexed by GameTypeView, so the order must follow the enum. Each word is the middle part of the
// object names that QuickName builds; changing one makes SetWidget look for other widgets in the
// form.
const char* const QuickSectionWords[V::ViewCount] = {"Ringgames", "Tournaments", "SNGs", "Beams", "Others"};
// Entry i here, in QuickColumnHeaders, m_apLists and m_apRinggamesHeaders belongs to the same
// column: entry 2 pairs LW_RinggamesSeater with LB_RinggamesSeatsHeader. A further column needs
// all four arrays and the loops up to 4 changed together.
const char* const QuickListNames[4] = {"LW_RinggamesGameType", "LW_RinggamesLimitType", "LW_RinggamesSeater",
                                       "LW_RinggamesStakes"};
const char* const QuickColumnHeaders[4] = {"LB_RinggamesGameTypeHeader", "LB_RinggamesLimitHeader",
                                           "LB_RinggamesSeatsHeader", "LB_RinggamesStakesHeader"};

// Each section's signals to its embedded selection; null where the section
// has none.
struct SQuickSectionSignals
{
    void (V::*buttonConfig)(QList<CGameButtons::SGameTypeButton>);
    void (V::*combination)(int, int);
    void (V::*sorting)(int, bool);
    // Connected to a signal of the selection rather than a slot, so the selection hands it
    // straight on. Null for GTV_Others.
    void (V::*filterWindow)(bool);
    void (V::*moneyTypes)(QList<GlobalDefines::MoneyType>);
    // Null for GTV_Others, so MakeSelection and slot_SetMaxPlayers both test it before use.
    void (V::*maxPlayers)(int);
    void (V::*openURL)(QString);
};
// Rows are read by section number both when connecting and when emitting. No two rows may share a
// signal, or a value meant for one section would reach the other's selection as well.
const SQuickSectionSignals QuickSectionSignals[V::ViewCount] = {
    {&V::signal_SetRGGameSelectionButtonConfig, &V::signal_SetCurrentRGGameButtonCombination,
     &V::signal_SetCurrentRGSortingCombination, &V::signal_ShowRGFilterWindow, &V::signal_SetEnabledRGMoneyTypes,
     &V::signal_SetMaxRGPlayers, &V::signal_OpenRGGameWebURL},
    {&V::signal_SetTGameSelectionButtonConfig, &V::signal_SetCurrentTGameButtonCombination,
     &V::signal_SetCurrentTSortingCombination, &V::signal_ShowTFilterWindow, &V::signal_SetEnabledTMoneyTypes,
     &V::signal_SetMaxTPlayers, &V::signal_OpenTGameWebURL},
    {&V::signal_SetSNGGameSelectionButtonConfig, &V::signal_SetCurrentSNGGameButtonCombination,
     &V::signal_SetCurrentSNGSortingCombination, &V::signal_ShowSNGFilterWindow, &V::signal_SetEnabledSNGMoneyTypes,
     &V::signal_SetMaxSNGPlayers, &V::signal_OpenSNGGameWebURL},
    {&V::signal_SetBeamGameSelectionButtonConfig, &V::signal_SetCurrentBeamGameButtonCombination,
     &V::signal_SetCurrentBeamSortingCombination, &V::signal_ShowBeamFilterWindow,
     &V::signal_SetEnabledBeamMoneyTypes, &V::signal_SetMaxBeamPlayers, &V::signal_OpenBeamGameWebURL},
    {&V::signal_SetOGameSelectionButtonConfig, &V::signal_SetCurrentOGameButtonCombination,
     &V::signal_SetCurrentOSortingCombination, nullptr, &V::signal_SetEnabledOMoneyTypes, nullptr,
     &V::signal_OpenOGameWebURL},
};

// GameTypeView is an int underneath, so a cast can carry a number that has no section: -1 and 5
// are refused, 0 to 4 pass.
bool QuickValidView(int view)
{
    return view >= 0 && view < V::ViewCount;
}

// Null lets the slots drop a call for an unknown section instead of reading past the table.
const SQuickSectionSignals* QuickSignalsOf(int view)
{
    return QuickValidView(view) ? &QuickSectionSignals[view] : nullptr;
}

// QuickName("LB_", 2, "HeaderOpen") gives LB_SNGsHeaderOpen. The number is not checked here;
// callers take it from loops bounded by ViewCount or SwitchedViews.
QString QuickName(const char* prefix, int view, const char* suffix)
{
    return QLatin1String(prefix) + QLatin1String(QuickSectionWords[view]) + QLatin1String(suffix);
}

// The distance from one row's top to the next one's, for the scripts that
// click a row on the screen.
int QuickRowHeight(QListWidget* list)
{
    // With no row to measure, the height of the font stands in.
    if (list->count() == 0)
        return list->fontMetrics().height();
    const QRect first = list->visualItemRect(list->item(0));
    // Top to top takes in spacing between rows: tops at 0 and 18 give 18 even if a row is 16 high.
    // A single row has no neighbour, so its own height is used.
    return list->count() > 1 ? list->visualItemRect(list->item(1)).top() - first.top() : first.height();
}

// Where a quick list's rows are and what they say, once its entries are
// laid out; only with the place lines asked for.
void LogQuickRows(QListWidget* list)
{
    if (!CWidgetPlaceLog::Enabled())
        return;
    // The zero timer fires once control is back in the event loop, after the caller has finished
    // with the list. As the list is the context object, Qt drops the call if the list is deleted
    // first.
    QTimer::singleShot(0, list, [list] {
        if (!list->isVisible())
            return;
        // Forces the item layout now, because QuickRowHeight reads its rectangles from it.
        list->doItemsLayout();
        QWidget* pViewport = list->viewport();
        // The viewport's corner in window coordinates. In an unscrolled list with the corner at y
        // 120 and a row height of 18, row 3 begins at about 120 + 3 * 18 = 174.
        const QPoint at = pViewport->mapTo(pViewport->window(), QPoint(0, 0));
        CWidgetPlaceLog::Note(QStringLiteral("%1 rows at %2,%3 size %4x%5 row height %6 in \"%7\"")
                                  .arg(list->objectName())
                                  .arg(at.x())
                                  .arg(at.y())
                                  .arg(pViewport->width())
                                  .arg(pViewport->height())
                                  .arg(QuickRowHeight(list))
                                  .arg(pViewport->window()->windowTitle()));
        QStringList texts;
        for (int row = 0; row < list->count(); ++row)
            texts << list->item(row)->text();
        CWidgetPlaceLog::Note(QStringLiteral("%1 lists %2 rows: %3")
                                  .arg(list->objectName())
                                  .arg(list->count())
                                  .arg(texts.join(QStringLiteral(" | "))));
    });
}
} // namespace

CQuickSelectionViewController::CQuickSelectionViewController(QObject* parent) : CUiViewController(parent, nullptr)
{
    // Registered under its full name so that signals carrying the enum can also cross queued
    // connections, which need to copy the argument by type.
    qRegisterMetaType<CQuickSelectionViewController::GameTypeView>("CQuickSelectionViewController::GameTypeView");
    LobbyForms::Init();
    CreateWidget(Themes::General(), QStringLiteral("quickselection"),
                 Pathes::ToCommonRes(QStringLiteral("res/ui/quickselection.ui"), false));
    // Inside the constructor this runs this class's own SetWidget, even when the object is of a
    // derived class.
    SetWidget(nullptr);
}

CQuickSelectionViewController::~CQuickSelectionViewController()
{
    // A switch or selection may have been deleted already, and its QPointer is then null.
    // deleteLater leaves the deletion to the event loop, so an object still busy emitting is not
    // destroyed under its own call.
    for (SSection& section : m_aSections) {
        if (section.selection)
            section.selection->deleteLater();
        if (section.moneySwitch)
            section.moneySwitch->deleteLater();
        if (section.filterSwitch)
            section.filterSwitch->deleteLater();
    }
}

bool CQuickSelectionViewController::Init()
{
    CUiViewController::Init();
    return true;
}

// Null for a number without a section, and for a section whose form has no classic frame, since
// MakeSelection then drops the selection.
CGameSelectionController* CQuickSelectionViewController::GetGameSelection(int view) const
{
    return QuickValidView(view) ? m_aSections[view].selection.data() : nullptr;
}

COrWidget* CQuickSelectionViewController::GetMoneySwitch(int view) const
{
    return QuickValidView(view) ? m_aSections[view].moneySwitch.data() : nullptr;
}

COrWidget* CQuickSelectionViewController::GetFilterSwitch(int view) const
{
    return QuickValidView(view) ? m_aSections[view].filterSwitch.data() : nullptr;
}

// Creates the switch on first need and later moves the same one, so its texts and connections
// carry over to another frame unless the old form took it along. The QPointer comes by reference
// because a new switch has to be stored in the section.
void CQuickSelectionViewController::PlaceSwitch(QPointer<COrWidget>& orWidget, QFrame* frame)
{
    if (!frame)
        return; // an existing switch stays where it is
    if (!orWidget) {
        orWidget = new COrWidget;
        // Connected just once, at creation. Up to eight switches share this slot, which tells them
        // apart by sender.
        connect(orWidget.data(), &COrWidget::signal_ValueChanged, this,
                &CQuickSelectionViewController::slot_OrWidgetChanged);
        connect(orWidget.data(), &QObject::destroyed, this, &CQuickSelectionViewController::slot_OrWidgetDestroyed);
    }
    // A widget can have only one layout, so one that came with the form is reused.
    QLayout* pLayout = frame->layout();
    if (!pLayout)
        pLayout = new QHBoxLayout(frame);
    // Adding the switch also makes the frame its parent and takes it out of an earlier frame. From
    // here on, deleting the frame deletes the switch.
    pLayout->addWidget(orWidget);
}

// Needs section.classic looked up for the current form beforehand, as that frame decides the
// outcome: without it the selection is dropped, with it the existing selection is moved in, or a
// new one is made and connected first.
void CQuickSelectionViewController::MakeSelection(int view)
{
    SSection& section = m_aSections[view];
    if (!section.classic) {
        if (section.selection)
            section.selection->deleteLater();
        // Cleared at once although the object lives until the event loop deletes it, so the
        // getters and SectionOfSender stop seeing it right away.
        section.selection.clear();
        return;
    }
    if (!section.selection) {
        auto* pSelection = new CGameSelectionController(this, false);
        section.selection = pSelection;
        // Only a new selection is connected. Doing this again for a kept one would deliver each
        // value twice.
        const SQuickSectionSignals& s = QuickSectionSignals[view];
        using S = CGameSelectionController;
        connect(this, s.buttonConfig, pSelection, &S::slot_SetButtonConfig);
        connect(this, s.combination, pSelection, &S::slot_SetCurrentGameButtonCombination);
        connect(this, s.sorting, pSelection, &S::slot_SetCurrentSortingCombination);
        if (s.filterWindow)
            connect(this, s.filterWindow, pSelection, &S::signal_ShowFilterWindow);
        connect(this, s.moneyTypes, pSelection, &S::slot_SetEnabledMoneyTypes);
        if (s.maxPlayers)
            connect(this, s.maxPlayers, pSelection, &S::slot_SetMaxPlayers);
        // signal_SetStakes names no section, so it is connected to the ring games' selection
        // alone.
        if (view == GTV_Ringgames)
            connect(this, &V::signal_SetStakes, pSelection, &S::slot_SetStakes);
        connect(this, s.openURL, pSelection, &S::slot_OpenGameWebURL);
        connect(pSelection, &S::signal_OpenGameWebURL, this, &V::slot_OpenGameWebURL);
        connect(pSelection, &S::signal_GameSelectionChanged, this, &V::slot_GameSelectionChanged);
    }
    section.selection->IncludeIntoWidget(section.classic);
    section.selection->ShowWindow(true);
}

// Can run again with another form or with null: the lookups overwrite the old pointers, while
// surviving switches and selections are reused. Within a section each frame must be looked up
// before PlaceSwitch or MakeSelection gets it.
void CQuickSelectionViewController::SetWidget(QWidget* form)
{
    for (int v = 0; v < ViewCount; ++v) {
        SSection& section = m_aSections[v];
        section.frame = GetFrame(form, QuickName("F_", v, ""));
        section.open = GetFrame(form, QuickName("F_", v, "Open"));
        section.closed = GetFrame(form, QuickName("F_", v, "Closed"));
        // Qt keeps one entry per filter object, so installing again on the same frame does not
        // make eventFilter run twice.
        if (section.closed)
            section.closed->installEventFilter(this);
        section.view = GetFrame(form, QuickName("F_", v, "View"));
        section.headerOpen = GetLabel(form, QuickName("LB_", v, "HeaderOpen"));
        section.headerClosed = GetLabel(form, QuickName("LB_", v, "HeaderClosed"));
        // GTV_Others is number 4 and falls outside, so its switches, their frames and its two
        // buttons stay null.
        if (v < SwitchedViews) {
            section.moneyFrame = GetFrame(form, QuickName("F_", v, "MoneySwitch"));
            PlaceSwitch(section.moneySwitch, section.moneyFrame);
            section.filterFrame = GetFrame(form, QuickName("F_", v, "FilterSwitch"));
            PlaceSwitch(section.filterSwitch, section.filterFrame);
            section.classicButton = GetPushButton(form, QuickName("PB_", v, "Classic"));
            section.quickButton = GetPushButton(form, QuickName("PB_", v, "Quick"));
            // Unique connections, because a second run over the same buttons would otherwise
            // report each click twice.
            for (QPushButton* pButton : {section.classicButton.data(), section.quickButton.data()}) {
                if (pButton)
                    connect(pButton, &QPushButton::clicked, this, &CUiViewController::slot_PushButtonClicked,
                            Qt::UniqueConnection);
            }
        }
        section.classic = GetFrame(form, QuickName("F_", v, "Classic"));
        MakeSelection(v);
    }
    m_pSeatMe = GetPushButton(form, QStringLiteral("PB_SeatMe"));
    m_pBrowseTables = GetPushButton(form, QStringLiteral("PB_BrowseTables"));
    for (QPushButton* pButton : {m_pSeatMe.data(), m_pBrowseTables.data()}) {
        if (pButton) {
            connect(pButton, &QPushButton::clicked, this, &CUiViewController::slot_PushButtonClicked,
                    Qt::UniqueConnection);
            CWidgetPlaceLog::Watch(pButton, pButton->objectName());
        }
    }
    for (int i = 0; i < 4; ++i) {
        m_apRinggamesHeaders[i] = GetLabel(form, QLatin1String(QuickColumnHeaders[i]));
        m_apLists[i] = GetListWidget(form, QLatin1String(QuickListNames[i]));
        if (QListWidget* pList = m_apLists[i]) {
            connect(pList, &QListWidget::itemSelectionChanged, this,
                    &CUiViewController::slot_ListWidgetSelectionChanged, Qt::UniqueConnection);
            // The viewport is watched rather than the list, since the rows lie in it, inside the
            // list's border. The callback measures when it is called, so it follows entries filled
            // in later.
            CWidgetPlaceLog::Watch(pList->viewport(), QLatin1String(QuickListNames[i]) + QStringLiteral(" rows"),
                                   [pList] { return QStringLiteral("row height %1").arg(QuickRowHeight(pList)); });
        }
    }
    m_pRinggamesQuick = GetFrame(form, QStringLiteral("F_RinggamesQuick"));

    // A new form starts with ring games open, whichever section was open before.
    m_iCurrentView = GTV_Ringgames;
    if (QFrame* pClassic = GetFrame(form, QStringLiteral("F_RinggamesClassic")))
        pClassic->hide();
    // The frame is hidden, not the switch, so the switch still exists and still takes its texts
    // from slot_SetProperty.
    if (CCasinoInfo::GetInstance()->IsPlaymoneyOnly()) {
        for (int v = 0; v < SwitchedViews; ++v) {
            if (m_aSections[v].moneyFrame)
                m_aSections[v].moneyFrame->hide();
        }
    }
    // Called directly because slot_ShowView returns early when ring games were current already,
    // which would leave the new frames as the form has them.
    UpdateView();
}

// Brings all sections in line with m_iCurrentView: the current one shows its open and view frames,
// the others their closed frame. Missing frames are skipped.
void CQuickSelectionViewController::UpdateView()
{
    for (int v = 0; v < ViewCount; ++v) {
        const SSection& section = m_aSections[v];
        const bool current = v == m_iCurrentView;
        if (section.open)
            section.open->setVisible(current);
        if (section.closed)
            section.closed->setVisible(!current);
        if (section.view) {
            // Lifts a height limit that may have been set on the frame, for instance through
            // slot_SetProperty, so that the layout can size it freely again.
            section.view->setMinimumHeight(0);
            section.view->setMaximumHeight(QWIDGETSIZE_MAX);
            section.view->setVisible(current);
        }
    }
}

// Turns a mouse release on a closed section's frame into a header click. The section does not open
// here; that waits for slot_ShowView, so the receiver of the signal decides.
bool CQuickSelectionViewController::eventFilter(QObject* watched, QEvent* event)
{
    for (int v = 0; v < ViewCount; ++v) {
        if (m_aSections[v].closed && watched == m_aSections[v].closed.data()) {
            if (event->type() == QEvent::MouseButtonRelease)
                emit signal_GameViewHeaderClicked(GameTypeView(v));
            // Other events sent to a closed frame end here too. Accepting matters for mouse
            // events, which Qt would otherwise offer to the parent widget.
            event->accept();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void CQuickSelectionViewController::slot_ShowView(GameTypeView view)
{
    if (int(view) == m_iCurrentView)
        return;
    m_iCurrentView = int(view);
    UpdateView();
}

// The list reaches the selection that MakeSelection connected to this section's signal. It is not
// stored here, so a selection created later does not get it and the call has to be repeated.
void CQuickSelectionViewController::slot_SetGameSelectionButtonConfig(GameTypeView viewType,
                                                                      QList<CGameButtons::SGameTypeButton> buttonList)
{
    if (const SQuickSectionSignals* pSignals = QuickSignalsOf(viewType)) {
        const auto signal = pSignals->buttonConfig;
        emit(this->*signal)(buttonList);
    }
}

// For GTV_Beams this emits signal_SetCurrentBeamGameButtonCombination, and the other sections'
// selections hear nothing.
void CQuickSelectionViewController::slot_SetCurrentGameButtonCombination(GameTypeView viewType, int game, int filter)
{
    if (const SQuickSectionSignals* pSignals = QuickSignalsOf(viewType)) {
        const auto signal = pSignals->combination;
        emit(this->*signal)(game, filter);
    }
}

void CQuickSelectionViewController::slot_SetCurrentSortingCombination(GameTypeView viewType, int column, bool order)
{
    if (const SQuickSectionSignals* pSignals = QuickSignalsOf(viewType)) {
        const auto signal = pSignals->sorting;
        emit(this->*signal)(column, order);
    }
}

void CQuickSelectionViewController::slot_SetEnabledMoneyTypes(GameTypeView viewType,
                                                              QList<GlobalDefines::MoneyType> moneyTypes)
{
    if (const SQuickSectionSignals* pSignals = QuickSignalsOf(viewType)) {
        const auto signal = pSignals->moneyTypes;
        emit(this->*signal)(moneyTypes);
    }
}

// A call for GTV_Others does nothing, since its table row has no such signal.
void CQuickSelectionViewController::slot_SetMaxPlayers(GameTypeView viewType, int playercount)
{
    const SQuickSectionSignals* pSignals = QuickSignalsOf(viewType);
    if (pSignals && pSignals->maxPlayers) {
        const auto signal = pSignals->maxPlayers;
        emit(this->*signal)(playercount);
    }
}

void CQuickSelectionViewController::slot_SetStakes(quint32 minStakeLow, quint32 maxStakeLow)
{
    emit signal_SetStakes(minStakeLow, maxStakeLow);
}

// Carries a url into a section's selection, where slot_OpenGameWebURL below carries one out.
void CQuickSelectionViewController::slot_ProcessWebSessionID(GameTypeView viewType, QString url)
{
    if (const SQuickSectionSignals* pSignals = QuickSignalsOf(viewType)) {
        const auto signal = pSignals->openURL;
        emit(this->*signal)(url);
    }
}

// Maps an object name to the widget found by SetWidget. Null means either a name not listed here
// or a listed widget that the form lacks; slot_SetProperty treats both alike and turns to the base
// class.
QWidget* CQuickSelectionViewController::Addressable(const QString& identifier) const
{
    for (int v = 0; v < ViewCount; ++v) {
        const SSection& section = m_aSections[v];
        if (identifier == QuickName("F_", v, ""))
            return section.frame;
        // The view frame of GTV_Others is not matched, so F_OthersView ends in the null result.
        if (v < SwitchedViews) {
            if (identifier == QuickName("F_", v, "View"))
                return section.view;
            if (identifier == QuickName("F_", v, "FilterSwitch"))
                return section.filterFrame;
            if (identifier == QuickName("PB_", v, "Classic"))
                return section.classicButton;
            if (identifier == QuickName("PB_", v, "Quick"))
                return section.quickButton;
        }
    }
    if (identifier == QLatin1String("F_RinggamesClassic"))
        return m_aSections[GTV_Ringgames].classic;
    if (identifier == QLatin1String("F_RinggamesQuick"))
        return m_pRinggamesQuick;
    if (identifier == QLatin1String("PB_SeatMe"))
        return m_pSeatMe;
    if (identifier == QLatin1String("PB_BrowseTables"))
        return m_pBrowseTables;
    for (int i = 0; i < 4; ++i) {
        if (identifier == QLatin1String(QuickListNames[i]))
            return m_apLists[i];
        if (identifier == QLatin1String(QuickColumnHeaders[i]))
            return m_apRinggamesHeaders[i];
    }
    return nullptr;
}

// Tries the switch texts first, then the paired section headers, then single widgets, and leaves
// the rest to the base class. The first match ends the search.
void CQuickSelectionViewController::slot_SetProperty(QString identifier, const char* name, QVariant value)
{
    // The switches' texts go to every switch of their kind.
    static const struct
    {
        const char* identifier;
        const char* part;
        bool money;
    } SwitchTexts[] = {{"OR_MoneyHeader", "header", true}, {"OR_MoneyReal", "left", true},
                       {"OR_MoneyPlay", "right", true},    {"OR_FilterHeader", "header", false},
                       {"OR_FilterShow", "left", false},   {"OR_FilterHide", "right", false}};
    for (const auto& entry : SwitchTexts) {
        if (identifier != QLatin1String(entry.identifier))
            continue;
        // OR_MoneyPlay with a name beginning with "text" sets the property "right" on the money
        // switches that exist. Other property names for these identifiers are dropped and do not
        // reach the base class.
        if (QByteArray(name).startsWith("text")) {
            for (int v = 0; v < SwitchedViews; ++v) {
                if (COrWidget* pSwitch = entry.money ? m_aSections[v].moneySwitch : m_aSections[v].filterSwitch)
                    pSwitch->setProperty(entry.part, value);
            }
        }
        return;
    }
    for (int v = 0; v < ViewCount; ++v) {
        // One name serves two labels: LB_SNGsHeader sets both LB_SNGsHeaderOpen and
        // LB_SNGsHeaderClosed, so the title stays the same whether the section is open or closed.
        if (identifier == QuickName("LB_", v, "Header")) {
            SetProperty(m_aSections[v].headerOpen, name, value);
            SetProperty(m_aSections[v].headerClosed, name, value);
            return;
        }
    }
    if (QWidget* pWidget = Addressable(identifier)) {
        SetProperty(pWidget, name, value);
        return;
    }
    CUiViewController::slot_SetProperty(identifier, name, value);
}

void CQuickSelectionViewController::slot_SetListWidgetEntries(QString identifier, QList<QString> values,
                                                              int selectedItem)
{
    for (int i = 0; i < 4; ++i) {
        if (identifier != QLatin1String(QuickListNames[i]))
            continue;
        QListWidget* pList = m_apLists[i];
        if (!pList)
            return;
        // Emptying and refilling must not look like a choice by the user, so the list is silent
        // meanwhile. Restoring the earlier state, not plain false, keeps a block that a caller had
        // already set.
        const bool blocked = pList->blockSignals(true);
        pList->clear();
        pList->addItems(values);
        pList->blockSignals(blocked);
        // Live: a chosen row reports itself to the controller at once.
        const QPointer<QListWidget> guard(pList);
        // The report can run other code before this call returns, and that code may delete the
        // list, hence the guard. A row of -1 selects nothing.
        pList->setCurrentRow(selectedItem);
        if (guard)
            LogQuickRows(guard);
        return;
    }
    CUiViewController::slot_SetListWidgetEntries(identifier, values, selectedItem);
}

// Of use only within a slot called by a signal, as sender() is null otherwise. The null test keeps
// such a call from matching a section that has no selection.
int CQuickSelectionViewController::SectionOfSender() const
{
    const QObject* pSender = sender();
    for (int v = 0; v < ViewCount; ++v) {
        if (pSender && pSender == m_aSections[v].selection.data())
            return v;
    }
    return -1;
}

// Money changes go out with their section number, while filter changes go to the section's own
// selection.
void CQuickSelectionViewController::slot_OrWidgetChanged(bool value)
{
    const QObject* pSender = sender();
    for (int v = 0; v < SwitchedViews; ++v) {
        if (pSender == m_aSections[v].moneySwitch.data()) {
            emit signal_MoneyTypeChanged(GameTypeView(v), value);
            return;
        }
        if (pSender == m_aSections[v].filterSwitch.data()) {
            // The left side shows the filter window.
            const auto signal = QuickSectionSignals[v].filterWindow;
            // A switch value of false emits true, meaning show. The table entry needs no null test
            // because the loop covers sections 0 to 3, and only row 4 lacks this signal.
            emit(this->*signal)(!value);
            return;
        }
    }
}

void CQuickSelectionViewController::slot_OrWidgetDestroyed()
{
    // QPointer forgets the switch by itself; nothing else holds it.
}

// Adds the section number that the selection itself does not send. If the sender is no longer a
// section's selection, for instance after MakeSelection dropped it, the report is ignored.
void CQuickSelectionViewController::slot_GameSelectionChanged(int game, int filter)
{
    const int v = SectionOfSender();
    if (v >= 0)
        emit signal_GameSelectionChanged(GameTypeView(v), game, filter);
}

void CQuickSelectionViewController::slot_OpenGameWebURL(QString url)
{
    const int v = SectionOfSender();
    if (v >= 0)
        emit signal_OpenGameWebURL(GameTypeView(v), url);
}
