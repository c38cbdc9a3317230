#pragma once

#include "CUiController.h"

#include <QList>
#include <QPointer>

class COptionsDialogManager;
class COptionsDialogViewController;
class QTreeWidgetItem;

// The logic of one open options dialog: builds the page tree from the
// registry's pages and tells them to apply or finish.
class COptionsDialogController : public CUiController
{
    Q_OBJECT

public:
    explicit COptionsDialogController(QObject* parent = nullptr);
    ~COptionsDialogController() override;

    COptionsDialogViewController* GetOptionsView() const;

    void OK();
    void Cancel();
    void Apply();

signals:
    void signal_SetTreeViewModel(QList<QTreeWidgetItem*>& items);
    void signal_SetPageWidgets(QList<QWidget*> widgets);

protected slots:
    void UpdateElements() override;
    void ChangeTranslation() override;

public slots:
    void slot_PushButtonClicked(QString identifier) override;

private:
    void Init();
    void InitPages();
    void DestroyPages();
    void UpdateIcons();

    QPointer<COptionsDialogViewController> m_pOptionsView;
    // The registry the dialog was opened from. The shutdown releases it before
    // an open dialog closes; its deletion waits for the event loop, so the
    // pages still get their Finish().
    QPointer<COptionsDialogManager> m_pRegistry;
};
