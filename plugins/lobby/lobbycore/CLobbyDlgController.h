#pragma once

#include "CMessageBox.h"
#include "QuickSelection.h"

#include <QObject>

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
    // Offers the fallback of a failed quick seat for its selection. The
    // dialog itself comes with quick seating; until then the offer is only
    // announced.
    void OpenQuickActionDlg(QuickSelection::QuickActionDlgType type, QuickSelection::QuickSelectionData data);

public slots:
    void slot_CloseMessageBoxButtonClicked(CMessageBox::EButtonID buttonID);
    // The player's answer: open a new table or join the waiting list for the
    // selection; cancel sends nothing.
    void slot_QuickActionDlgButtonClicked(QuickSelection::QuickActionDlgButtonType buttonType,
                                          QuickSelection::QuickSelectionData selectionData);

signals:
    void signal_QuickActionDlgRequested(QuickSelection::QuickActionDlgType type,
                                        QuickSelection::QuickSelectionData data);
};
