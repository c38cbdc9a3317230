#pragma once

#include "CSortListModel.h"
#include "CTableView.h"
#include "CUiViewController.h"
#include "CWebView.h"

#include <QHash>
#include <QTabBar>
#include <QTabWidget>
#include <QModelIndex>
#include <QPointer>
#include <QString>

class CListModel;

// The tournament lobby's form: the large window ("lobbytournament") or the
// small view in the lobby ("lobbytournamentinside"). It finds the form's
// widgets by name, places the three list views, the two web views and the
// tournament tab bar, and applies the controller's commands to the widget
// of the name they carry.
class CTrnLobbyViewController : public CUiViewController
{
    Q_OBJECT

public:
    CTrnLobbyViewController(QObject* parent, bool small);
    ~CTrnLobbyViewController() override;

    bool Init();
    bool IsSmall() const { return m_bSmall; }

    // The widget of an addressable name in the current form, else null.
    QWidget* Widget(const QString& name) const;
    CTableView* PlayersView() const { return m_pPlayersView; }
    CTableView* TablesView() const { return m_pTablesView; }
    CTableView* TablePlayersView() const { return m_pTablePlayersView; }
    CSortListModel* PlayersSortModel() const { return m_pPlayersSortModel; }
    CSortListModel* TablesSortModel() const { return m_pTablesSortModel; }
    QTabBar* TrnTabs() const { return m_pTrnTabs; }
    QTabWidget* TrnInfoTable() const { return m_pTrnInfoTable; }
    CWebView* PrizesView() const { return m_pPrizes; }
    CWebView* LevelsView() const { return m_pLevels; }

    // How a property command reaches its widget.
    enum ETarget {
        T_Plain,       // the widget of that name
        T_Paired,      // the widget, then its partner ("...2")
        T_PlayerPage,  // a page of TW_PlayerListTab: its title only
        T_InfoPage,    // a page of TW_TrnInfoTable: its title only
        T_TrnTabs,     // the tournament tab bar, signals blocked
        T_InfoTable,   // the information tabs, signals blocked
        T_WebView,     // WV_Prizes, WV_Levels
    };

signals:
    void signal_TabCloseRequested(int index);

public slots:
    void slot_SetProperty(QString identifier, const char* name, QVariant value) override;
    void slot_SetListViewModel(const QString& identifier, CListModel* model) override;
    void slot_SetSortingColumn(QString identifier, int col, Qt::SortOrder order) override;
    virtual void slot_SelectTable(const QModelIndex& index);
    virtual void slot_SelectTablePlayer(const QModelIndex& index);
    void slot_ScrollToSelection();

private slots:
    void slot_TournamentPlayersHideColumn(int col);
    void slot_TournamentPlayersShowColumn(int col);

protected:
    void SetWidget(QWidget* form) override;

private:
    void LookUp(QWidget* form, const QString& name);
    void PlaceList(QWidget* form, const char* container, QPointer<CTableView>& view, const char* name,
                   const char* widths, bool sortable);
    void PlaceWebView(QWidget* form, const char* page, QPointer<CWebView>& view, const char* name);
    void BindStyle(CListModel* model);
    void ShowPlayersColumn(int col, bool show);

    bool m_bSmall = false;
    // Every looked-up name's widget in the current form (null when absent).
    QHash<QString, QPointer<QWidget>> m_hWidgets;
    QPointer<QTabWidget> m_pPlayerListTab;
    QPointer<QTabWidget> m_pTrnInfoTable;
    QPointer<CTableView> m_pPlayersView;
    QPointer<CTableView> m_pTablesView;
    QPointer<CTableView> m_pTablePlayersView;
    QPointer<CWebView> m_pPrizes;
    QPointer<CWebView> m_pLevels;
    QPointer<QTabBar> m_pTrnTabs;
    CListModel* m_pTablesModel = nullptr;
    CListModel* m_pPlayersModel = nullptr;
    CListModel* m_pTablePlayersModel = nullptr;
    QPointer<CSortListModel> m_pPlayersSortModel;
    QPointer<CSortListModel> m_pTablesSortModel;
};
