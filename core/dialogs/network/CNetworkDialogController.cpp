/*
 * Turns two numbers, the attempts already started and the attempts of a full cycle, into the
 * labels, the progress bar and the state of the Retry button. SetCheckServer stores the numbers
 * and UpdateProgress derives the whole display from them, so UpdateElements can redraw it at any
 * time. Cancel and closing the window both lead to the same warning, and only a Yes there shuts
 * the application down.
 */
#include "CNetworkDialogController.h"

#include "CConfig.h"
#include "CDynamicWidget.h"
#include "CNetworkDialogViewController.h"
#include "CSettings.h"
#include "CoreRequests.h"
#include "DialogTexts.h"
#include "DevoZerVersion.h"

namespace {
using DialogTexts::Item;
const QString NetworkArea = QStringLiteral("NETWORKDIALOG");
const QString Attempts = QStringLiteral("LB_Attempts");
const QString Connecting = QStringLiteral("LB_Connecting");
const QString Progress = QStringLiteral("PGB_Status");
const QString Retry = QStringLiteral("PB_Retry");
const QString Status = QStringLiteral("PB_Status");

// The dialog's fixed texts.
constexpr DialogTexts::SText NetworkTexts[] = {
    {"LB_Connecting", "NETPROC_CONNECTING", "NETWORKDIALOG"},
    {"PB_Retry", "NETPROCDLG_RETRY", "CORE"},
    {"PB_Cancel", "CANCEL", "CORE"},
    {"PB_Status", "NETPROCDLG_NETSTATUS", "NETWORKDIALOG"},
};

// Asked once per dialog, when the constructor makes the view.
Qt::WindowModality Modality()
{
    return CSettings::GetInstance()->GetNonModalNetwDlg() ? Qt::NonModal : Qt::ApplicationModal;
}
} // namespace

CNetworkDialogController::CNetworkDialogController(QObject* parent) : CUiController(parent)
{
    // The view comes first because Init uses it without a check, and UpdateElements comes last
    // because it sets properties on the view that Init has attached.
    m_pNetworkView = new CNetworkDialogViewController(this, Modality());
    Init();
    UpdateElements();
}

CNetworkDialogController::~CNetworkDialogController() = default;

CNetworkDialogViewController* CNetworkDialogController::GetNetworkView() const
{
    return m_pNetworkView;
}

void CNetworkDialogController::Init()
{
    m_pNetworkView->Init();
    SetView(m_pNetworkView);

    SetWindowTitleItem(Item("CONNECTION_DIALOG_TTL", "NETWORKDIALOG"));
    // The template only fixes the two lines. Each placeholder is a translation item of its own, so
    // the halves of the slogan are translated separately.
    CTranslationItem slogan;
    slogan.SetText(QStringLiteral("#s1#\n#s2#"));
    slogan.SetPlaceholder(QStringLiteral("#s1#"), Item("SLOGAN1", "NETWORKDIALOG"));
    slogan.SetPlaceholder(QStringLiteral("#s2#"), Item("SLOGAN2", "NETWORKDIALOG"));
    SetTranslationItem(QStringLiteral("LB_Slogan"), slogan);
    SetTranslationText(QStringLiteral("LB_ClientVersion"),
                       QLatin1Char('v') + QLatin1String(DevoZerVersion::strVersion));
    DialogTexts::SetKeys(this, NetworkTexts);
    SetTranslationText(Attempts, QString());
}

void CNetworkDialogController::UpdateElements()
{
    UpdateProgress();
    SetVisible(Status, !CConfig::GetInstance()->GetLinknetstatus().isEmpty());
}

// Makes two separate decisions: whether there is an attempt to count, and whether the cycle has
// failed. With a count of 3, current 0 shows attempt 1 of 3 with Retry off, and current 3 clears
// the label, shows the busy bar and turns Retry on. The initial values -1 and 0 have nothing to
// count, but -1 is below 0, so a new dialog shows the busy bar with the connecting text.
void CNetworkDialogController::UpdateProgress()
{
    const qint32 current = m_iCurrentAttempt;
    const qint32 count = m_iAttemptCount;
    if (count != 0 && current < count) {
        CTranslationItem attempt = Item("NETPROC_ATTEMPTSERVER", "NETWORKDIALOG");
        attempt.SetPlaceholder(QStringLiteral("#attempt#"), current + 1);
        attempt.SetPlaceholder(QStringLiteral("#server#"), count);
        SetTranslationItem(Attempts, attempt);
        // The range before the value, so the bar never refuses a value that
        // lies outside the range it had.
        SetProperty(Progress, "minimum", 0);
        // One more than the count keeps the bar from filling up while attempts still run: the last
        // of 3 attempts stands at 3 of 4.
        SetProperty(Progress, "maximum", count + 1);
        SetProperty(Progress, "value", current + 1);
    } else {
        SetTranslationText(Attempts, QString());
        // A range of nothing: the busy bar.
        SetProperty(Progress, "minimum", 0);
        SetProperty(Progress, "maximum", 0);
        SetProperty(Progress, "value", 0);
    }
    if (current < count) {
        SetEnabled(Retry, false);
        SetTranslationKey(Connecting, QStringLiteral("NETPROC_CONNECTING"), NetworkArea);
    } else {
        SetEnabled(Retry, true);
        SetTranslationKey(Connecting, QStringLiteral("NETPROC_CONFAILED"), QStringLiteral("CORE"));
    }
}

// Widening to qint32 leaves room for the initial -1, which no caller can pass, and for the + 1 in
// UpdateProgress: 65535 becomes 65536 instead of wrapping to 0.
void CNetworkDialogController::SetCheckServer(unsigned short current, unsigned short count)
{
    m_iCurrentAttempt = qint32(current);
    m_iAttemptCount = qint32(count);
    UpdateProgress();
}

void CNetworkDialogController::ShowCancelWarning()
{
    // The view is held by a QPointer and may be gone; the box then gets no parent window.
    CDynamicWidget* pWindow = m_pNetworkView ? m_pNetworkView->GetDynamicWidget() : nullptr;
    CMessageBox* pBox = CMessageBox::YesNo(this, QStringLiteral("NETPROC_CONFAILED"), QStringLiteral("CORE"),
                                           QStringLiteral("EXITNETWORKDIALOGWARNING"), NetworkArea, Qt::AlignCenter, pWindow,
                                           Qt::ApplicationModal);
    // Each call makes a new box, so each one needs its own connection.
    connect(pBox, &CMessageBox::signal_ButtonClicked, this, &CNetworkDialogController::slot_MessageBoxButtonClicked);
}

void CNetworkDialogController::WindowCloseEvent()
{
    // The window stays; the player decides in the warning.
    ShowCancelWarning();
}

void CNetworkDialogController::slot_PushButtonClicked(QString identifier)
{
    if (identifier == Retry) {
        // Disabled first, so a second click cannot start a second cycle.
        SetEnabled(Retry, false);
        // The listener may close this dialog during the emit. NetworkDialogHost deletes it through
        // deleteLater, so the object still exists when the emit returns. If the dialog stays,
        // UpdateProgress enables Retry again once current reaches count.
        emit signal_RetryButtonClicked();
    } else if (identifier == QLatin1String("PB_Cancel")) {
        ShowCancelWarning();
    } else if (identifier == Status) {
        // UpdateElements hides this button while the configured link is empty.
        CoreRequests::OpenLink(CConfig::GetInstance()->GetLinknetstatus(), QString());
    } else {
        CUiController::slot_PushButtonClicked(identifier);
    }
}

void CNetworkDialogController::slot_MessageBoxButtonClicked(CMessageBox::EButtonID buttonID)
{
    // Any other answer changes nothing here: the dialog stays and the numbers keep coming in.
    if (buttonID == CMessageBox::BUTTON_YES)
        CoreRequests::ShutDownApp();
}
