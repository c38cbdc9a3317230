#pragma once

#include "CCountDown.h"
#include "CUiController.h"
#include "QuickSelection.h"

#include <QPointer>

class CQuickActionDlgViewController;

// Offered when quick seating found no free seat: open a new table, join the
// waiting list, or both, beside Cancel. Sixty seconds on the casino clock
// answer Cancel by themselves. The answer goes out once, with the selection
// the seat request was made for, and the dialog then deletes itself; closed
// by its title bar it goes without an answer.
class CQuickActionDlgController : public CUiController
{
    Q_OBJECT

public:
    using QuickActionDlgType = QuickSelection::QuickActionDlgType;
    using QuickActionDlgButtonType = QuickSelection::QuickActionDlgButtonType;
    using QuickSelectionData = QuickSelection::QuickSelectionData;
    static constexpr QuickActionDlgType QADT_OpenNewTable = QuickSelection::QADT_OpenNewTable;
    static constexpr QuickActionDlgType QADT_OpenNewTableOrJoinWL = QuickSelection::QADT_OpenNewTableOrJoinWL;
    static constexpr QuickActionDlgType QADT_JoinWL = QuickSelection::QADT_JoinWL;
    static constexpr QuickActionDlgButtonType QADBT_OpenNewTable = QuickSelection::QADBT_OpenNewTable;
    static constexpr QuickActionDlgButtonType QADBT_JoinWL = QuickSelection::QADBT_JoinWL;
    static constexpr QuickActionDlgButtonType QADBT_Cancel = QuickSelection::QADBT_Cancel;
    static constexpr unsigned int CountdownSeconds = 60;

    CQuickActionDlgController(QObject* parent, QuickActionDlgType type, QuickSelectionData selectionData);
    ~CQuickActionDlgController() override;

    QuickActionDlgType GetType() const { return m_eType; }
    QuickSelectionData GetSelection() const { return m_Selection; }
    CQuickActionDlgViewController* GetQuickActionView() const;
    const CCountDown& GetCountDown() const { return m_CountDown; }
    bool IsAnswered() const { return m_bAnswered; }

signals:
    void signal_QuickActionDlgButtonClicked(QuickSelection::QuickActionDlgButtonType buttonType,
                                            QuickSelection::QuickSelectionData selectionData);

public slots:
    void UpdateElements() override;
    void slot_PushButtonClicked(QString identifier) override;
    void slot_CountDownChanged();
    void slot_CountDownFinished();

private:
    void Init();
    void Answer(QuickActionDlgButtonType buttonType);

    QPointer<CQuickActionDlgViewController> m_pView;
    CCountDown m_CountDown;
    QuickActionDlgType m_eType;
    QuickSelectionData m_Selection;
    bool m_bAnswered = false;
};
