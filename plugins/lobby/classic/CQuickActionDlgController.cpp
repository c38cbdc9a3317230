/*
 * Runs the quick-seat dialog: it shows the buttons that fit the given type, counts down, and turns
 * a click or the end of the countdown into one answer. The constructor builds the view before
 * Init, which labels and shows the widgets and starts the clock. Ticks come back through
 * UpdateElements to refresh the seconds, while clicks and the timeout meet in Answer, which ends
 * the dialog.
 */
#include "CQuickActionDlgController.h"

#include "CQuickActionDlgViewController.h"

namespace {
const QString QuickActionLobbyArea = QStringLiteral("LOBBY");
}

CQuickActionDlgController::CQuickActionDlgController(QObject* parent, QuickActionDlgType type,
                                                     QuickSelectionData selectionData)
    : CUiController(parent), m_eType(type), m_Selection(selectionData)
{
    m_pView = new CQuickActionDlgViewController(this);
    Init();
    m_CountDown.SetType(GlobalDefines::CST_Seconds);
    UpdateElements();
    // The clock already runs when these are connected, so the first seconds text comes from the
    // direct UpdateElements call above and the later ones from this signal.
    connect(&m_CountDown, &CCountDown::signal_CountDownChanged, this,
            &CQuickActionDlgController::slot_CountDownChanged);
    connect(&m_CountDown, &CCountDown::signal_CountDownFinished, this,
            &CQuickActionDlgController::slot_CountDownFinished);
}

CQuickActionDlgController::~CQuickActionDlgController() = default;

CQuickActionDlgViewController* CQuickActionDlgController::GetQuickActionView() const
{
    return m_pView;
}

void CQuickActionDlgController::Init()
{
    if (!m_pView)
        return;
    m_pView->Init();
    SetView(m_pView);
    SetWindowTitleKey(QStringLiteral("HEADER_QUICKSEATING"), QStringLiteral("QLOB"));
    SetTranslationKey(QStringLiteral("PB_OpenNewTable"), QStringLiteral("OPEN_NEW_TABLE"), QuickActionLobbyArea);
    SetTranslationKey(QStringLiteral("PB_JoinWL"), QStringLiteral("JOIN_WAITINGLIST"), QStringLiteral("PKRT"));
    SetTranslationKey(QStringLiteral("PB_Cancel"), QStringLiteral("CANCEL"), QStringLiteral("CORE"));
    SetTranslationKey(QStringLiteral("LB_Countdown"), QStringLiteral("QUICKSEATING_COUNTDOWN"), QuickActionLobbyArea);
    SetTranslationKey(QStringLiteral("LB_HeaderText"), QStringLiteral("QUICKSEATING_NOFREESEATS"),
                      QuickActionLobbyArea);
    // QADT_JoinWL gives the waiting-list button and Cancel, QADT_OpenNewTable the new-table button
    // and Cancel, and QADT_OpenNewTableOrJoinWL all three.
    SetVisible(QStringLiteral("PB_OpenNewTable"), m_eType == QADT_OpenNewTable || m_eType == QADT_OpenNewTableOrJoinWL);
    SetVisible(QStringLiteral("PB_JoinWL"), m_eType == QADT_JoinWL || m_eType == QADT_OpenNewTableOrJoinWL);
    SetVisible(QStringLiteral("PB_Cancel"), true);
    m_CountDown.Start(CountdownSeconds);
}

void CQuickActionDlgController::UpdateElements()
{
    CTranslationItem seconds = m_CountDown.GetText();
    SetTranslationPlaceholder(QStringLiteral("LB_Countdown"), QStringLiteral("#sec#"), seconds);
}

void CQuickActionDlgController::slot_CountDownChanged()
{
    UpdateElements();
}

void CQuickActionDlgController::slot_PushButtonClicked(QString identifier)
{
    if (identifier == QLatin1String("PB_OpenNewTable"))
        Answer(QADBT_OpenNewTable);
    else if (identifier == QLatin1String("PB_JoinWL"))
        Answer(QADBT_JoinWL);
    else if (identifier == QLatin1String("PB_Cancel"))
        Answer(QADBT_Cancel);
    else
        CUiController::slot_PushButtonClicked(identifier);
}

void CQuickActionDlgController::slot_CountDownFinished()
{
    // Running out of time goes the same way as a click on Cancel, so the receiver hears about the
    // selection even when nobody clicks.
    Answer(QADBT_Cancel);
}

void CQuickActionDlgController::Answer(QuickActionDlgButtonType buttonType)
{
    // The countdown's end and a click, or two clicks, can come in one turn
    // of the event loop before the deletion runs: only the first answers.
    if (m_bAnswered)
        return;
    // Set before the signal goes out, so a receiver that leads back here during the emit finds the
    // answer already given.
    m_bAnswered = true;
    m_CountDown.Stop();
    // A receiver may delete the dialog inside the signal; the pointer then turns null and no
    // member is touched afterwards.
    QPointer<CQuickActionDlgController> self(this);
    emit signal_QuickActionDlgButtonClicked(buttonType, m_Selection);
    if (self)
        deleteLater();
}
