/*
 * Declares the view that stands between one controller and up to five embedded selections. Public
 * slots take a section number and are turned into the per-section signals, to which the selections
 * are connected. The four signals that carry a section number lead outward. SetWidget fills the
 * section records and has to run before the getters or the property slots find widgets. The open
 * section is a single index, changed by slot_ShowView and reset by SetWidget.
 */
#pragma once

#include "CGameButtons.h"
#include "CUiViewController.h"
#include "GlobalDefines.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>

// Forward declarations are enough for the pointers held here. Code that uses what the getters
// return must include the header of that class itself.
class CGameSelectionController;
class COrWidget;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;

// The quick lobby's selection area: five stacked sections (ring games,
// tournaments, sit-and-gos, beams, others), one open at a time, each with
// its own embedded game selection and, but for the others, a money and a
// filter switch; the ring games also hold the four chained quick lists.
// The controller speaks in signals that name a section; the view hands them
// to that section's selection and tells the controller which section's
// selection or switch reported.
class CQuickSelectionViewController : public CUiViewController
{
    Q_OBJECT

public:
    // The values index m_aSections and the tables in the source file, so they must run from 0
    // without gaps. GTV_Others stays last because loops up to SwitchedViews leave out the tail.
    enum GameTypeView : int { GTV_Ringgames = 0, GTV_Tournaments = 1, GTV_SNGs = 2, GTV_Beams = 3, GTV_Others = 4 };
    Q_ENUM(GameTypeView)
    static constexpr int ViewCount = 5;
    // The sections with switches and classic/quick buttons.
    static constexpr int SwitchedViews = 4;

    explicit CQuickSelectionViewController(QObject* parent);
    ~CQuickSelectionViewController() override;

    bool Init();
    int GetCurrentView() const { return m_iCurrentView; }
    CGameSelectionController* GetGameSelection(int view) const;
    // Null for GTV_Others, which gets no switches, and for a section whose form has had no money
    // switch frame yet. GetFilterSwitch follows the same rule.
    COrWidget* GetMoneySwitch(int view) const;
    COrWidget* GetFilterSwitch(int view) const;

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // The enum is written with its class name because string-based connections compare parameter
    // types as text, and this is the name registered in the constructor.
    void signal_GameViewHeaderClicked(CQuickSelectionViewController::GameTypeView viewtype);
    // The switch's value passes unchanged: true is its right side, the one labelled through
    // OR_MoneyPlay.
    void signal_MoneyTypeChanged(CQuickSelectionViewController::GameTypeView viewtype, bool play);
    void signal_GameSelectionChanged(CQuickSelectionViewController::GameTypeView viewtype, int game, int filter);
    void signal_OpenGameWebURL(CQuickSelectionViewController::GameTypeView viewtype, QString url);

    // Per section, to its embedded selection.
    void signal_SetRGGameSelectionButtonConfig(QList<CGameButtons::SGameTypeButton> buttonList);
    void signal_SetCurrentRGGameButtonCombination(int game, int filter);
    void signal_SetCurrentRGSortingCombination(int column, bool order);
    // Sent with true when the filter switch reports false, its left side.
    void signal_ShowRGFilterWindow(bool visible);
    void signal_SetEnabledRGMoneyTypes(QList<GlobalDefines::MoneyType> moneyTypes);
    void signal_SetMaxRGPlayers(int playercount);
    // Heard by the ring games' selection alone, hence no section in its name or arguments.
    void signal_SetStakes(quint32 minStakeLow, quint32 maxStakeLow);
    void signal_OpenRGGameWebURL(QString url);
    void signal_SetTGameSelectionButtonConfig(QList<CGameButtons::SGameTypeButton> buttonList);
    void signal_SetCurrentTGameButtonCombination(int game, int filter);
    void signal_SetCurrentTSortingCombination(int column, bool order);
    void signal_ShowTFilterWindow(bool visible);
    void signal_SetEnabledTMoneyTypes(QList<GlobalDefines::MoneyType> moneyTypes);
    void signal_SetMaxTPlayers(int playercount);
    void signal_OpenTGameWebURL(QString url);
    void signal_SetSNGGameSelectionButtonConfig(QList<CGameButtons::SGameTypeButton> buttonList);
    void signal_SetCurrentSNGGameButtonCombination(int game, int filter);
    void signal_SetCurrentSNGSortingCombination(int column, bool order);
    void signal_ShowSNGFilterWindow(bool visible);
    void signal_SetEnabledSNGMoneyTypes(QList<GlobalDefines::MoneyType> moneyTypes);
    void signal_SetMaxSNGPlayers(int playercount);
    void signal_OpenSNGGameWebURL(QString url);
    void signal_SetBeamGameSelectionButtonConfig(QList<CGameButtons::SGameTypeButton> buttonList);
    void signal_SetCurrentBeamGameButtonCombination(int game, int filter);
    void signal_SetCurrentBeamSortingCombination(int column, bool order);
    void signal_ShowBeamFilterWindow(bool visible);
    void signal_SetEnabledBeamMoneyTypes(QList<GlobalDefines::MoneyType> moneyTypes);
    void signal_SetMaxBeamPlayers(int playercount);
    void signal_OpenBeamGameWebURL(QString url);
    // This group has no filter window and no player limit signal; its table row holds null in
    // those two places.
    void signal_SetOGameSelectionButtonConfig(QList<CGameButtons::SGameTypeButton> buttonList);
    void signal_SetCurrentOGameButtonCombination(int game, int filter);
    void signal_SetCurrentOSortingCombination(int column, bool order);
    void signal_SetEnabledOMoneyTypes(QList<GlobalDefines::MoneyType> moneyTypes);
    void signal_OpenOGameWebURL(QString url);

public slots:
    void slot_ShowView(CQuickSelectionViewController::GameTypeView view);
    void slot_SetGameSelectionButtonConfig(CQuickSelectionViewController::GameTypeView viewType,
                                           QList<CGameButtons::SGameTypeButton> buttonList);
    void slot_SetCurrentGameButtonCombination(CQuickSelectionViewController::GameTypeView viewType, int game,
                                              int filter);
    void slot_SetCurrentSortingCombination(CQuickSelectionViewController::GameTypeView viewType, int column,
                                           bool order);
    void slot_SetEnabledMoneyTypes(CQuickSelectionViewController::GameTypeView viewType,
                                   QList<GlobalDefines::MoneyType> moneyTypes);
    void slot_SetMaxPlayers(CQuickSelectionViewController::GameTypeView viewType, int playercount);
    void slot_SetStakes(quint32 minStakeLow, quint32 maxStakeLow);
    void slot_ProcessWebSessionID(CQuickSelectionViewController::GameTypeView viewType, QString url);
    void slot_SetProperty(QString identifier, const char* name, QVariant value) override;
    void slot_SetListWidgetEntries(QString identifier, QList<QString> values, int selectedItem) override;

    // This slot and the next three serve the connections made by PlaceSwitch and MakeSelection.
    // They depend on sender(), so calling them directly does not identify a section.
    void slot_OrWidgetChanged(bool value);
    void slot_OrWidgetDestroyed();
    void slot_GameSelectionChanged(int game, int filter);
    void slot_OpenGameWebURL(QString url);

protected:
    // Takes over a new form, or null for none, and goes back to ring games.
    void SetWidget(QWidget* form) override;

private:
    // What one section owns or refers to. The frames, labels and buttons belong to the form and
    // are looked up anew for each one; the switches and the selection are created here and can
    // outlast a form.
    struct SSection
    {
        QPointer<QFrame> frame;
        // Visible just while the section is current; closed is its opposite.
        QPointer<QFrame> open;
        QPointer<QFrame> closed;
        QPointer<QFrame> view;
        // Holds the embedded selection. Without this frame the section has none.
        QPointer<QFrame> classic;
        // Both labels take the same properties, set under one shared name.
        QPointer<QLabel> headerOpen;
        QPointer<QLabel> headerClosed;
        // From here to filterSwitch the members stay null for GTV_Others.
        QPointer<QFrame> moneyFrame;
        QPointer<QFrame> filterFrame;
        QPointer<QPushButton> classicButton;
        QPointer<QPushButton> quickButton;
        QPointer<COrWidget> moneySwitch;
        QPointer<COrWidget> filterSwitch;
        QPointer<CGameSelectionController> selection;
    };

    void UpdateView();
    void PlaceSwitch(QPointer<COrWidget>& orWidget, QFrame* frame);
    void MakeSelection(int view);
    int SectionOfSender() const;
    QWidget* Addressable(const QString& identifier) const;

    // Indexed by GameTypeView.
    SSection m_aSections[ViewCount];
    QPointer<QFrame> m_pRinggamesQuick;
    // In the order game type, limit, seats, stakes, the same as m_apRinggamesHeaders.
    QPointer<QListWidget> m_apLists[4];
    QPointer<QPushButton> m_pSeatMe;
    QPointer<QPushButton> m_pBrowseTables;
    QPointer<QLabel> m_apRinggamesHeaders[4];
    // Kept as an int because it is compared with loop counters over the sections.
    int m_iCurrentView = GTV_Ringgames;
};


