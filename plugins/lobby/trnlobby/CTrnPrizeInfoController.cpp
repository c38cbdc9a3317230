/*
 * Feeds the prize dialog: it binds texts and the prize list to a view, then turns a "TPSR" packet
 * into the figures and rows on display. Construction creates the view unless TrnDialogSeam::Attach
 * returns true, runs Init, and shows the window with zeros. Later ProcessEvents checks the tag,
 * ProcessPrizeStructure copies the packet into the members and the list, and UpdateInfo writes the
 * members out again. The members must therefore be set before UpdateInfo runs.
 */
#include "CTrnPrizeInfoController.h"

#include "CListModel.h"
#include "CTrnPrizeInfoView.h"
#include "GlobalsMoney.h"
#include "LobbyLog.h"
#include "Tags.h"
#include "TrnDialogSeam.h"
#include "TrnRegistrationPackets.h"

using TrnRegistrationPackets::SPrizeStructure;

CTrnPrizeInfoController::CTrnPrizeInfoController(unsigned int tournamentID, QObject* parent, QWidget* parentWidget)
    : CUiController(parent)
{
    // The id passed in is not kept; m_ulID stays 0 until the packet supplies it.
    Q_UNUSED(tournamentID)
    if (!TrnDialogSeam::Attach(this))
        m_pView = new CTrnPrizeInfoView(this, parentWidget);
    // Init must come first: it joins the view through SetView before UpdateElements sends values
    // and shows the window.
    Init();
    UpdateElements();
}

CTrnPrizeInfoController::~CTrnPrizeInfoController()
{
    // The view goes after this object's members: it must not keep the model.
    if (m_pView && m_pView->PrizesView())
        m_pView->slot_SetListViewModel(QStringLiteral("PrizeStructureList"), nullptr);
}

CTrnPrizeInfoView* CTrnPrizeInfoController::GetView() const
{
    return m_pView;
}

void CTrnPrizeInfoController::Init()
{
    if (m_pView) {
        m_pView->Init();
        SetView(m_pView);
    }
    SetWindowTitleKey(QStringLiteral("TRN_PAYOUTS_WNDTITLE"), QStringLiteral("TRNLOBBY"));
    // Left empty here; UpdateInfo fills it from m_ulID.
    SetWindowTitlePlaceholder(QStringLiteral("#tournID#"), QString());
    const QString trn = QStringLiteral("TRNLOBBY");
    SetTranslationKey(QStringLiteral("LB_PlayerCountText"), QStringLiteral("PB_PLAYERCOUNT"), trn);
    SetTranslationKey(QStringLiteral("LB_PrizePoolText"), QStringLiteral("PB_PRIZEPOOL"), trn);
    SetTranslationKey(QStringLiteral("LB_RebuysText"), QStringLiteral("PB_REBUYS"), trn);
    SetTranslationKey(QStringLiteral("LB_AddonsText"), QStringLiteral("PB_ADDONS"), trn);
    SetTranslationKey(QStringLiteral("PB_Close"), QStringLiteral("CLOSE"), QStringLiteral("CORE"));
    UpdateTableViewModels();
}

void CTrnPrizeInfoController::UpdateTableViewModels()
{
    SetListViewModel(QStringLiteral("PrizeStructureList"), m_PrizeList.GetModel());
}

void CTrnPrizeInfoController::UpdateElements()
{
    UpdateTableViewModels();
    UpdateInfo();
}

void CTrnPrizeInfoController::UpdateInfo()
{
    SetWindowTitlePlaceholder(QStringLiteral("#tournID#"), m_ulID);
    SetTranslationText(QStringLiteral("LB_PlayerCountAmount"), QString::number(m_usTotalPlayers));
    SetTranslationText(QStringLiteral("LB_PrizePoolAmount"), Globals::MoneyToString(m_mtMoneyType, m_mvPrizePool, true));
    if (m_bShowRebuyCounts) {
        SetTranslationText(QStringLiteral("LB_RebuysAmount"), QString::number(m_usRebuyCount));
        SetTranslationText(QStringLiteral("LB_AddonsAmount"), QString::number(m_usAddonCount));
        ShowRebuysCount(true);
    } else {
        ShowRebuysCount(false);
    }
    ShowWindow(true);
}

void CTrnPrizeInfoController::ShowRebuysCount(bool show)
{
    for (const char* name : {"LB_RebuysCountText", "LB_AddonsCountText", "LB_RebuysCountAmount", "LB_AddonsCountAmount"})
        SetVisible(QLatin1String(name), show);
}

bool CTrnPrizeInfoController::ProcessEvents(const CEvent& event)
{
    const QByteArray& data = event.data;
    // The size test comes first so that the tag is not read from a shorter buffer;
    // SPrizeStructure::Read judges the full length.
    if (data.size() < 8 || KvTagFromBytes(data.constData()) != KvTag("TPSR"))
        return false;
    return ProcessPrizeStructure(data);
}

bool CTrnPrizeInfoController::ProcessPrizeStructure(const QByteArray& data)
{
    // Parsed into a local first, so a packet that fails to read leaves the dialog as it was.
    SPrizeStructure prizes;
    if (!SPrizeStructure::Read(data, prizes)) {
        qCWarning(lcLobby) << "dropping a prize structure of" << data.size() << "bytes, shorter than its head";
        return false;
    }
    m_ulID = prizes.tournamentID;
    m_usTotalPlayers = prizes.totalPlayers;
    m_mvPrizePool = prizes.prizePool;
    m_mtMoneyType = prizes.moneyType;
    m_bShowRebuyCounts = prizes.showRebuyCounts;
    m_usRebuyCount = prizes.rebuyCount;
    m_usAddonCount = prizes.addonCount;
    // One row per entry, keyed by its index from 0. An entry with firstPlace 4 and lastPlace 6 is
    // one row for three places. The rows take their currency from m_mtMoneyType, so that must be
    // set above.
    for (int i = 0; i < prizes.entries.size(); ++i) {
        const SPrizeStructure::SEntry& e = prizes.entries.at(i);
        m_PrizeList.AddPrize(unsigned(i), new CPrizeItem(unsigned(i), e.firstPlace, e.lastPlace, e.amount,
                                                         m_mtMoneyType, e.text));
    }
    UpdateInfo();
    return true;
}

void CTrnPrizeInfoController::slot_PushButtonClicked(QString identifier)
{
    // Deferred, because the click is still being delivered from this dialog's own view, and
    // deleting at once would destroy objects still in use on the call stack.
    if (identifier == QLatin1String("PB_Close"))
        deleteLater();
    else
        CUiController::slot_PushButtonClicked(identifier);
}
