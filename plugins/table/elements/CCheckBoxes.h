/*
 * Declares the table element behind the option menu: two TableDropMenu members, each paired with a
 * toggle button and a background, and the timers that open and close them. Each menu brings its
 * own auto-hide timer, while the delayed sub-menu opening and the first hiding after construction
 * use timers of this class. Controls are held by pointer and created in the constructor;
 * backgrounds, menus and timers are held by value and live exactly as long as the element.
 */
#pragma once

#include "CSceneObject.h"
#include "CTableCustomView.h"
#include "CTableElement.h"
#include "GameDefines.h"
#include "TableDropMenu.h"

#include <QTimer>

class CButton;
class CCheckBox;

// The seated player's gameplay options in a slide-out menu: auto-muck, deal
// me out (next hand or next big blind) or, at tournaments, away; and a
// sub-menu acting on all open tables. A click only asks the engine; the
// marks follow the model.
class CCheckBoxes : public CTableElement
{
    Q_OBJECT

public:
    static constexpr int FirstAutoHideMs = 5000;
    // The sub-menu opens 100 ms after the pointer comes in, so merely crossing it does not open
    // it. Its hide delay is ten times as long, 1000 ms.
    static constexpr int SubMenuShowMs = 100;
    static constexpr int SubMenuHideMs = 1000;

    CCheckBoxes(QObject* parent, CTableCustomView* view);
    ~CCheckBoxes() override;

    void UpdateItem() override;
    void UpdateGameplayOption();
    // Also closes the sub-menu, whichever value is passed.
    void SetCheckboxesMenuVisible(bool visible);
    void SetDealMeOutMenuVisible(bool visible);
    bool IsMenuOpen() const;
    bool IsSubMenuOpen() const;

    CCheckBox* AutoMuck() const { return m_pAutoMuck; }
    CCheckBox* Away() const { return m_pAway; }
    CCheckBox* DealMeOutNextHand() const { return m_pDealMeOutNextHand; }
    CCheckBox* DealMeOutNextBigBlind() const { return m_pDealMeOutNextBigBlind; }
    CButton* MenuToggle() const { return m_pMenuToggle; }
    CButton* SubMenuToggle() const { return m_pSubMenuToggle; }
    CButton* DealMeOutOnAllTables() const { return m_pDealMeOutOnAllTables; }
    CButton* ImBackOnAllTables() const { return m_pImBackOnAllTables; }
    CScenePixmapObject& MenuBackground() { return m_MenuBackground; }
    CScenePixmapObject& SubMenuBackground() { return m_SubMenuBackground; }
    const QTimer& MenuAutoHideTimer() const { return m_Menu.AutoHideTimer(); }
    const QTimer& FirstAutoHideTimer() const { return m_FirstAutoHide; }
    const QTimer& SubMenuAutoShowTimer() const { return m_SubMenuAutoShow; }
    const QTimer& SubMenuAutoHideTimer() const { return m_SubMenu.AutoHideTimer(); }

signals:
    // The value is the state asked for: 1 to set the option, 0 to clear it.
    void signal_GameplayOptionClicked(GameDefines::ActionButtonType buttonType, int value);

public slots:
    void slot_AutoMuckClicked();
    void slot_AwayClicked();
    void slot_DealMeOutNextHandClicked();
    void slot_DealMeOutNextBigBlindClicked();
    void slot_ButtonCheckboxes();
    void slot_ButtonDealMeOutMenuClicked();
    void slot_ButtonDealMeOutOnAllTablesClicked();
    void slot_ButtonImBackOnAllTablesClicked();
    // Shared by every control and both backgrounds; it carries no sender, so the handler works out
    // the pointer's place from the menus' state.
    void slot_HoverEvent();
    void slot_TimerCheckboxesAutoHide();
    void slot_TimerDealMeOutMenuAutoShow();
    void slot_TimerDealMeOutMenuAutoHide();

private:
    // Asks the engine to flip the own seat's flag of an option.
    void OptionClicked(GameDefines::ActionButtonType option, GameDefines::PlayerState flag);
    bool IsPointerInMenu() const;
    bool IsPointerInSubMenu() const;

    CCheckBox* m_pAutoMuck = nullptr;
    CCheckBox* m_pAway = nullptr;
    CCheckBox* m_pDealMeOutNextHand = nullptr;
    CCheckBox* m_pDealMeOutNextBigBlind = nullptr;
    CButton* m_pMenuToggle = nullptr;
    CButton* m_pSubMenuToggle = nullptr;
    CButton* m_pDealMeOutOnAllTables = nullptr;
    CButton* m_pImBackOnAllTables = nullptr;
    CScenePixmapObject m_MenuBackground;
    CScenePixmapObject m_SubMenuBackground;
    TableDropMenu m_Menu;
    TableDropMenu m_SubMenu;
    // Runs only while the pointer is in the closed sub-menu's area; SetDealMeOutMenuVisible stops
    // it on every call.
    QTimer m_SubMenuAutoShow;
    // Single shot, started once in the constructor.
    QTimer m_FirstAutoHide;
};
