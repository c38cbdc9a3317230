#pragma once

#include "CHeldWidgetsViewController.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>

class CGameModel;
class CTableDialogController;

// The hand-history window's widgets: the poker-table theme's form of the
// component "handhistorywindow" (the compiled-in one when the theme has
// none), with a table scene of its own in "F_TableView" and the hand's text
// in "TB_History".
class CHandHistoryWindowViewController : public CHeldWidgetsViewController
{
    Q_OBJECT

public:
    CHandHistoryWindowViewController(QObject* parent, quint32 tableId);
    ~CHandHistoryWindowViewController() override;

    void Init();
    void SetGameModel(CGameModel* model);
    // Null once the scene is gone.
    CTableDialogController* GetTableDialog() const;
    // The hand's text as plain text; only whole <a href="http(s)://...">
    // runs become links, and smiley placeholders become their pictures.
    void SetHandHistoryText(const QString& text);
    QTextBrowser* GetHistoryBrowser() const { return m_pHistory; }

public slots:
    void slot_SetProperty(QString identifier, const char* name, QVariant value) override;

signals:
    void signal_LeaveTable();

protected:
    void SetWidget(QWidget* form) override;

private:
    QPointer<CTableDialogController> m_pTableDialog;
    QPointer<QLabel> m_pTableLabel;
    QPointer<QLabel> m_pGameIdLabel;
    QPointer<QLabel> m_pHandLabel;
    QPointer<QPushButton> m_pFirst;
    QPointer<QPushButton> m_pPrevious;
    QPointer<QPushButton> m_pNext;
    QPointer<QPushButton> m_pLast;
    QPointer<QPushButton> m_pReplay;
    QPointer<QTextBrowser> m_pHistory;
    QPointer<QFrame> m_pTableView;
};
