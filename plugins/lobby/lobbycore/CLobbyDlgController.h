#pragma once

#include "CMessageBox.h"
#include "QuickSelection.h"

#include <QObject>
#include <QPointer>

class CQuickActionDlgController;
class QWidget;

// The lobby's own dialogs, those that belong to no single lobby window: the
// question asked when the player closes the lobby, and the fallback offered
// when quick seating found no seat.
class CLobbyDlgController : public QObject
{
    Q_OBJECT

public:
    explicit CLobbyDlgController(QObject* parent = nullptr);
    ~CLobbyDlgController() override;

    // Asks whether to quit, over parent. Every call asks anew.
    void ShowCloseMessageBox(QWidget* parent);
    // Offers the fallback of a failed quick seat for its selection, unless
    // such an offer is still open (the newer one is dropped).
    void OpenQuickActionDlg(QuickSelection::QuickActionDlgType type, QuickSelection::QuickSelectionData data);
    CQuickActionDlgController* GetQuickActionDlg() const;

public slots:
    void slot_CloseMessageBoxButtonClicked(CMessageBox::EButtonID buttonID);
    // The player's answer: open a new table or join the waiting list for the
    // selection; cancel sends nothing.
    void slot_QuickActionDlgButtonClicked(QuickSelection::QuickActionDlgButtonType buttonType,
                                          QuickSelection::QuickSelectionData selectionData);

signals:
    // A fallback dialog was opened.
    void signal_QuickActionDlgRequested(QuickSelection::QuickActionDlgType type,
                                        QuickSelection::QuickSelectionData data);

private:
    QPointer<QObject> m_pQuickActionDlg;
};
