#pragma once

#include "CUiController.h"

#include <QPointer>
#include <QString>

class CAddBuddyViewController;
class QWidget;

// Asks for one nickname and hands it to the buddy-list window, then closes.
class CAddBuddyController : public CUiController
{
    Q_OBJECT

public:
    CAddBuddyController(QObject* parent, QWidget* parentWidget);
    ~CAddBuddyController() override;

    void Init();
    void UpdateButtons();
    QString GetNickname() const { return m_strNickname; }
    CAddBuddyViewController* GetAddBuddyView() const;

signals:
    // Once, just before the dialog closes, with the nickname as typed.
    void signal_AddBuddyRequested(QString nickname);

public slots:
    void slot_PushButtonClicked(QString identifier) override;
    void slot_LineEditChanged(QString identifier, QString text) override;
    void slot_LineEditEnterPressed(QString identifier) override;

protected slots:
    void UpdateElements() override;

private:
    void RequestAndClose();
    void Close();

    QPointer<CAddBuddyViewController> m_pView;
    QString m_strNickname;
    bool m_bClosing = false;
};
