#pragma once

#include "CUiViewController.h"

#include <QPointer>

#include "CPokerTablePreviewWidget.h"
#include "CTableView.h"
class QFrame;
class QLabel;
class QPushButton;
class QTabWidget;

// The player and waiting-list panel's form: the two list views it places in
// their containers, the table name and count labels, the open and waiting
// list buttons, the tabs and, where the theme's form has the frame, the
// table preview whose free seats can be clicked.
class CPlayerWaitingListViewController : public CUiViewController
{
    Q_OBJECT

public:
    explicit CPlayerWaitingListViewController(QObject* parent);
    ~CPlayerWaitingListViewController() override;

    CPokerTablePreviewWidget* GetPreview() const { return m_pPreview; }
    CTableView* GetPlayerView() const { return m_pPlayerView; }
    CTableView* GetWaitingView() const { return m_pWaitingView; }

signals:
    void signal_SeatClicked(int index);

public slots:
    void slot_SetProperty(QString identifier, const char* name, QVariant value) override;
    void slot_SetListViewModel(const QString& identifier, CListModel* model) override;

protected:
    void SetWidget(QWidget* form) override;

private:
    QPointer<QWidget> m_pPlayerContainer;
    QPointer<CTableView> m_pPlayerView;
    QPointer<QWidget> m_pWaitingContainer;
    QPointer<CTableView> m_pWaitingView;
    QPointer<QLabel> m_pTablename;
    QPointer<QLabel> m_pTablename2;
    QPointer<QLabel> m_pTablename3;
    QPointer<QLabel> m_pPlayers;
    QPointer<QLabel> m_pWaiting;
    QPointer<QPushButton> m_pOpen;
    QPointer<QPushButton> m_pWaitingList;
    QPointer<QTabWidget> m_pTabs;
    QPointer<QWidget> m_pTabPlayerList;
    QPointer<QWidget> m_pTabWaitingList;
    QPointer<QWidget> m_pTabTableView;
    QPointer<QFrame> m_pTableFrame;
    QPointer<CPokerTablePreviewWidget> m_pPreview;
};
