#pragma once

#include "CGameButtons.h"
#include "CUiViewController.h"

#include <QFrame>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <functional>

#include "CBeamWidgetController.h"
#include "CGameSelectionController.h"
#include "CLobbyPromoWindow.h"
#include "CPlayerWaitingListController.h"
#include "CTickerLabel.h"
#include "CUiController.h"
#include "CWebView.h"
class QLabel;
class QPushButton;
class QTextEdit;

// The view of the widget lobby window, form "lobbymain": places the game
// selection, the selected row's panels and the ticker into their frames,
// shows the announcement and promotion pages, alternates the cashier pages
// and the announcement with the jackpot, draws the jackpot as digits and
// shows the avatar. The lobby is the client's main window, so it carries the
// program's menu bar; the bar goes back to no parent when the view goes.
class CLobbyViewController : public CUiViewController
{
    Q_OBJECT

public:
    explicit CLobbyViewController(QObject* parent);
    ~CLobbyViewController() override;

    // The quick lobby's selection panel is built elsewhere: whoever builds it
    // registers its maker here, and lobby type 2 uses it in F_GameSelection.
    // Without a maker, type 2 shows the game selection.
    using QuickSelectionFactory = std::function<CUiController*(QObject* parent)>;
    static void SetQuickSelectionFactory(QuickSelectionFactory factory);

    QMenuBar* GetMenuBar() const { return m_pMenuBar; }
    // F_TrnLobbyWidgetArea while the form has it: the host of the embedded
    // tournament information, which the tournament lobby fills.
    QWidget* GetInfoWidget() const;
    bool UsesQuickSelection() const;

    CGameSelectionController* GetGameSelection() const { return m_pGameSelection; }
    CUiController* GetQuickSelection() const { return m_pQuickSelection; }
    // Made when first needed: shown, asked for here, or a packet for it.
    CPlayerWaitingListController* GetPlayerWaitingList() { return WaitingListPanel(); }
    CBeamWidgetController* GetBeamWidget() const { return m_pBeamWidget; }
    CTickerLabel* GetTicker() const { return m_pTickerLabel; }
    CWebView* GetAnnouncementView() const { return m_pAnnouncementView; }
    CWebView* GetPromoLobbyView() const { return m_pPromoLobbyView; }
    CWebView* GetPromoSelectionView() const { return m_pPromoSelectionView; }
    CLobbyPromoWindow* GetPromoWindow() const { return m_pPromoWindow; }
    QTimer& GetCashierSwapTimer() { return m_CashierSwapTimer; }
    QTimer& GetAdvertisementSwapTimer() { return m_AdvertisementSwapTimer; }
    bool IsShowingRealMoney() const { return m_bShowRealMoney; }
    bool IsShowingAnnouncement() const { return m_bShowAnnouncement; }
    bool HasAnnouncement() const { return m_bHasAnnouncement; }

    bool eventFilter(QObject* object, QEvent* event) override;

signals:
    void signal_SetCurrentGameButtonCombination(int gameIndex, int filterIndex);
    void signal_SetCurrentSortingCombination(int column, bool order);
    void signal_GameSelectionChanged(int gameIndex, int filterIndex);
    void signal_SortingChanged(int column, bool order);
    void signal_ProcessGameSelectionWebSession(QString url);
    void signal_SetGameSelectionButtonConfig(QList<CGameButtons::SGameTypeButton> buttonList);

public slots:
    void slot_SetProperty(QString identifier, const char* name, QVariant value) override;
    void slot_ForwardEvent(CEvent e) override;

    void slot_ShowInfoArea(int type, quint32 id);
    void slot_RefreshWaitingList();
    void slot_SetTournamentInfoText(QString text);
    void slot_SetTournamentInfoHtml(QString html);
    void slot_SwapCashierInfo();
    void slot_SwapAdvertisement();
    void UpdateAdvertisement();
    void slot_UpdateAnnouncement();
    void slot_UpdatePromoLobby();
    void slot_UpdatePromoSelection();
    void slot_WebViewFinished(bool ok);
    void slot_OpenGameWebURL(QString link);
    void slot_ProcessWebSessionID(QString url, quint32 identifier);
    void slot_UpdateBadBeatJackpot();
    void slot_AvatarDisplayModeChanged();
    void slot_AvatarImageChanged();
    void slot_CartoonAvatarNextClicked();
    void slot_CartoonAvatarPrevClicked();

protected:
    void SetWidget(QWidget* form) override;

private:
    void SetWebViewUrl(QPointer<CWebView>& view, QFrame* frame, const QUrl& url);
    void MakeSelectionPanel(QFrame* host);
    QWidget* CurrentForm() const;
    // The player and waiting-list panel in the form's frame, made on the
    // first call; null while the form has no frame for it.
    CPlayerWaitingListController* WaitingListPanel();
    void IncludeWaitingListPanel();

    // A swap due while a menu is open waits for it to close and then comes
    // once: true when the swap has to wait (it is noted in `pending`).
    bool SwapWaitsForMenu(bool& pending);
    void SwapAfterMenu();

    QTimer m_CashierSwapTimer;
    bool m_bShowRealMoney = false;
    QPointer<QWidget> m_pSwapMenu;
    bool m_bCashierSwapPending = false;
    bool m_bAdvertisementSwapPending = false;
    QTimer m_AdvertisementSwapTimer;
    bool m_bShowAnnouncement = true;
    bool m_bHasAnnouncement = false;

    QPointer<CWebView> m_pAnnouncementView;
    QPointer<CWebView> m_pPromoLobbyView;
    QPointer<CWebView> m_pPromoSelectionView;
    QPointer<CGameSelectionController> m_pGameSelection;
    QPointer<CUiController> m_pQuickSelection;
    QPointer<CPlayerWaitingListController> m_pPlayerWaitingList;
    QPointer<CBeamWidgetController> m_pBeamWidget;
    QPointer<CTickerLabel> m_pTickerLabel;
    QPointer<QFrame> m_pCasinoPlayers;
    QPointer<QFrame> m_pCasinoTables;
    QPointer<QFrame> m_pTrnLobbyWidgetArea;
    QPointer<CLobbyPromoWindow> m_pPromoWindow;
    QPointer<QMenuBar> m_pMenuBar;

    // Looked up again with every form; null when the form lacks the name.
    QLabel* m_pLogo = nullptr;
    QFrame* m_pGameSelectionFrame = nullptr;
    QFrame* m_pAnnouncements = nullptr;
    QFrame* m_pBadBeatJackpot = nullptr;
    QFrame* m_pCartoonAvatarFrame = nullptr;
    QFrame* m_pCustomAvatarFrame = nullptr;
    QLabel* m_pCartoonAvatar = nullptr;
    QLabel* m_pCustomAvatar = nullptr;
    QLabel* m_pNoCustomAvatar = nullptr;
    QFrame* m_pCashierRealMoney = nullptr;
    QFrame* m_pCashierPlayMoney = nullptr;
    QFrame* m_pSelectionInfo = nullptr;
    QFrame* m_pPlayersWaitingList = nullptr;
    QFrame* m_pBeamFrame = nullptr;
    QFrame* m_pTournamentInfo = nullptr;
    QFrame* m_pPromoSelection = nullptr;
    QFrame* m_pPromoLobby = nullptr;
    QTextEdit* m_pTournamentInfoText = nullptr;
};
