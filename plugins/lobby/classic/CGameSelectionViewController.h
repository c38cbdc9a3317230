#pragma once

#include "CUiViewController.h"
#include "GlobalDefines.h"
#include "ListSelectionStruct.h"

#include <QHeaderView>
#include <QList>
#include <QPointer>

#include <functional>

class CFilterDialogController;
class COrWidget;
class CSortListModel;
class CTableView;
class CWebView;
class QPushButton;
class QSignalMapper;

// The view of the lobby's game selection (form "gameselection"): the rows
// of game-type and filter buttons, the game list in a table over a sort and
// filter proxy, a web page in the list's place for link buttons, the
// real/play money switch and the embedded filter panel. Every part is
// optional in a form; the parts it makes itself survive a new form.
class CGameSelectionViewController : public CUiViewController
{
    Q_OBJECT

public:
    static constexpr int GameTypeButtons = 15;
    static constexpr int FilterButtons = 6;

    CGameSelectionViewController(QObject* parent, bool showFilterOpenClose, QWidget* host = nullptr);
    ~CGameSelectionViewController() override;

    bool Init();

    CTableView* TableView() const;
    CSortListModel* Proxy() const;
    CWebView* WebView() const;
    COrWidget* MoneySwitch() const;
    CFilterDialogController* FilterDialog() const;

signals:
    void signal_GameTypeButtonClicked(int iButtonID);
    void signal_GameFilterClicked(int iFilterID);
    void signal_SetFilterType(LobbyGameList::ListType listType);
    void signal_ShowFilterWindow(bool visible);
    void signal_SetEnabledMoneyTypes(QList<GlobalDefines::MoneyType> moneyTypes);
    void signal_SetMaxPlayers(int playercount);
    void signal_SetStakes(quint32 minStakeLow, quint32 maxStakeLow);

public slots:
    void slot_OrWidgetChanged(bool value);
    void slot_ScrollToSelection();
    void slot_HideColumn(int col);
    void slot_ShowColumn(int col);
    void slot_FilterDestroyed();
    void slot_RefreshModelFilter();
    void slot_SetProperty(QString identifier, const char* name, QVariant value) override;
    void slot_SetListViewModel(const QString& identifier, CListModel* model) override;
    void slot_SetSortingColumn(QString identifier, int col, Qt::SortOrder order) override;
    void slot_SetWebViewURL(QString url);

protected:
    void SetWidget(QWidget* form) override;

private:
    // The filter calls of one kind (its slot) while the panel waits.
    enum class EFilterCall { ListType, Show, MoneyTypes, MaxPlayers, Stakes };
    void MakeFilter(bool afterHold);
    void KeepFilterCall(EFilterCall kind, std::function<void(CFilterDialogController*)> call);

    QPushButton* m_apGameTypeButtons[GameTypeButtons] = {};
    QPointer<QSignalMapper> m_pGameTypeMapper;
    QPushButton* m_apFilterButtons[FilterButtons] = {};
    QPointer<QSignalMapper> m_pFilterMapper;
    QPointer<QWidget> m_pLimitsFrame;
    QPointer<QWidget> m_pGameTypeFrame;
    QPointer<QWidget> m_pWebViewFrame;
    QPointer<CWebView> m_pWebView;
    QPointer<QWidget> m_pListFrame;
    QPointer<QWidget> m_pListWidget;
    QPointer<CTableView> m_pTableView;
    QPointer<CListModel> m_pListModel;
    QPointer<CSortListModel> m_pProxy;
    // The storage key of the list the header's sorting belongs to: each list
    // keeps its own column and order, since a column number names another
    // column in another list.
    QString m_strSortKey;
    QHeaderView::ResizeMode m_ColumnResizeMode = QHeaderView::Interactive;
    bool m_bResizeModeSaved = false;
    QPointer<QWidget> m_pFilterFrame;
    QPointer<CFilterDialogController> m_pFilterDialog;
    // The panel is made once the lobby's paint hold ends; the last call of
    // each kind made meanwhile reaches it then, in their order.
    bool m_bFilterWaiting = false;
    QList<QPair<EFilterCall, std::function<void(CFilterDialogController*)>>> m_lstFilterCalls;
    const bool m_bShowFilterOpenClose;
    QPointer<QWidget> m_pMoneySwitchFrame;
    QPointer<COrWidget> m_pMoneySwitch;
};
