#pragma once

#include "Singleton.h"
#include "orvelle_global.h"

#include <QList>
#include <QObject>

class COptionsPage;
class QWidget;

// The registry of options pages of every deliverable. It neither owns nor
// shows pages: the core's options dialog reads the list whenever it builds its
// page tree and listens to signal_ShowDialog.
class ORVELLE_EXPORT COptionsDialogManager : public QObject
{
    Q_OBJECT
    KV_DECLARE_SINGLETON(COptionsDialogManager)

public:
    ~COptionsDialogManager() override;

    static void Show(QWidget* parent);
    void ShowDialog(QWidget* parent);
    // A page stays listed until it is destroyed; adding it twice lists it twice.
    void AddPage(COptionsPage* page);
    QList<COptionsPage*> GetPages() const;

signals:
    void signal_ShowDialog(QWidget* parent);

private slots:
    void slot_PageGotDestroyed();

private:
    explicit COptionsDialogManager(QWidget* parent = nullptr);

    QList<COptionsPage*> m_listPages;
};
