/*
 * Builds the table's top bar and its drop menu and turns their clicks into actions. The
 * constructor makes the buttons, hands "more", the entries and the background to m_MoreMenu and
 * starts with the menu closed. UpdateItem then derives from the game model and the user which
 * buttons show and which can be clicked. Leaving and the lobbies are passed on as signals, while
 * the other entries act directly through the plugin, the table composition or another window.
 * Opening and closing go through SetMoreMenuVisible, while hovering is reported to the menu
 * itself.
 */
#include "CButtons.h"

#include "CButton.h"
#include "CGameModel.h"
#include "CHandHistoryModel.h"
#include "CHandHistoryWindowController.h"
#include "COptionsDialogManager.h"
#include "CPluginInterfaceFunctions.h"
#include "CUserInfo.h"
#include "CWireWriter.h"
#include "Singleton.h"
#include "TableComposition.h"
#include "TableControls.h"
#include "TableElementHelpers.h"

namespace {

const QString s_strMenu = QStringLiteral("container.more.menu");

// Each money has a bit of its own; any other type gives 0. LimitTypeCode works the same way, so a
// euro pot limit table is sent as 4 and 2.
quint8 MoneyTypeCode(GlobalDefines::MoneyType type)
{
    switch (type) {
    case GlobalDefines::MONEYTYPE_EURO: return 4;
    case GlobalDefines::MONEYTYPE_DOLLAR: return 2;
    case GlobalDefines::MONEYTYPE_PLAY: return 1;
    default: return 0;
    }
}

quint8 LimitTypeCode(GlobalDefines::LimitType type)
{
    switch (type) {
    case GlobalDefines::LT_FIXED_LIMIT: return 4;
    case GlobalDefines::LT_POT_LIMIT: return 2;
    case GlobalDefines::LT_NO_LIMIT: return 1;
    default: return 0;
    }
}

// One entry of the "more" menu: its layout type, its text and its click.
struct SMenuEntry
{
    const char* type;
    const char* key;
    const char* area;
    // A member function, so one loop can connect all the entries to their different slots.
    void (CButtons::*clicked)();
};

} // namespace

CButtons::CButtons(QObject* parent, CTableCustomView* view)
    : CTableElement(parent, view), m_MoreMenu(s_strMenu, MenuAutoHideMs)
{
    using TableControls::Make;
    // "more" and the menu's entries report hovering: the pointer keeps the
    // menu open. Leave table does not.
    const auto hover = &CButtons::slot_HoverEvent;
    m_pLeaveTable = Make<CButton>(this, QStringLiteral("leavetable"), QStringLiteral("LEAVETABLE"),
                                  QStringLiteral("CORE"), &CButtons::slot_ButtonLeaveTable);
    m_pMore = Make<CButton>(this, QStringLiteral("more"), QStringLiteral("TABLE_MENU_MORE"), QStringLiteral("PKRT"),
                            &CButtons::slot_ButtonMore, hover);
    // slot_ButtonMore reads the checked state, so the button has to be a toggle.
    m_pMore->SetCheckable(true);
    // The rows must stand in the order of EMenuEntry: the loop stores them by index, and accessors
    // such as Rebuy() pick them by enum value. A swapped row would show or disable the wrong
    // entry.
    static const SMenuEntry Entries[ME_Count] = {
        {"moremenu.options", "MENU_OPTIONS", "CORE", &CButtons::slot_MoreOptions},
        {"moremenu.tolobby", "GOTOLOBBY", "CORE", &CButtons::slot_MoreToLobby},
        {"moremenu.totrnlobby", "TOURN_LOBBY", "CORE", &CButtons::slot_MoreToTrnLobby},
        {"moremenu.handhistory", "HANDHISTORYBUTTON", "PKRT", &CButtons::slot_MoreHandhistory},
        {"moremenu.rebuy", "REBUY", "CORE", &CButtons::slot_MoreRebuy},
        {"moremenu.deposit", "DEPOSIT", "CORE", &CButtons::slot_MoreDeposit},
        {"moremenu.sitonsimilar", "SITONSIMILAR", "CORE", &CButtons::slot_MoreSitOnSimilar}};
    QList<CSceneControl*> entries{m_pMore};
    for (int entry = 0; entry < ME_Count; ++entry) {
        const SMenuEntry& e = Entries[entry];
        m_apMenu[entry] =
            Make<CButton>(this, QLatin1String(e.type), QLatin1String(e.key), QLatin1String(e.area), e.clicked, hover);
        entries << m_apMenu[entry];
    }
    m_MenuBackground.Init(view, QStringLiteral("more.menu.bg"));
    // The background is declared before the menu in the class and so destroyed after it, which
    // keeps this pointer valid as long as the menu lives.
    m_MoreMenu.SetToggle(m_pMore, &m_MenuBackground);
    m_MoreMenu.AddEntries(entries);
    connect(&m_MoreMenu.AutoHideTimer(), &QTimer::timeout, this, &CButtons::slot_TimerAutoHide);
    SetMoreMenuVisible(false);
}

CButtons::~CButtons() = default;

// 0 stands for no model; slots that need a real table check the model themselves.
quint32 CButtons::TableID() const
{
    CGameModel* model = GetGameModel();
    return model ? model->GetTableID() : 0;
}

// A refresh also closes an open menu, since the set of entries may just have changed.
void CButtons::UpdateItem()
{
    UpdateButtons();
    SetMoreMenuVisible(false);
}

void CButtons::UpdateButtons()
{
    CGameModel* model = GetGameModel();
    // Also runs while the windows go at shutdown, after the user was released.
    const CUserInfo* user = Singletons::IfExisting<CUserInfo>();
    // A released user counts as logged out, which disables deposit and sit on similar.
    const bool loggedIn = user && user->IsLoggedIn();
    bool tournament = false;
    // These values hold when there is no model: treated like a replay, the table shows no menu at
    // all, though the first button still says leave table.
    bool replay = true;
    bool seated = false;
    bool history = true;
    if (model) {
        tournament = model->GetTournamentID() != 0;
        replay = model->IsHandHistory();
        seated = model->GetMyPlayer() != CGameModel::NoSeat;
        history = CHandHistoryModel::HasGames(model->GetTableID());
    }
    // In the hand-history window the button closes that window only.
    m_pLeaveTable->SetTranslationKey(model && replay ? QStringLiteral("CLOSE") : QStringLiteral("LEAVETABLE"),
                                     QStringLiteral("CORE"));
    // Entries that do not fit the kind of table are hidden; those that only lack a condition stay
    // visible but disabled. At a tournament table without a seat, for example, the tournament
    // lobby shows, the lobby and sit on similar do not, and rebuy is greyed out.
    m_pMore->SetVisible(!replay);
    Options()->SetVisible(!replay);
    ToLobby()->SetVisible(!replay && !tournament);
    ToTrnLobby()->SetVisible(!replay && tournament);
    HandHistory()->SetVisible(!replay);
    HandHistory()->SetEnabled(history);
    Rebuy()->SetVisible(!replay);
    Rebuy()->SetEnabled(seated);
    Deposit()->SetVisible(!replay);
    Deposit()->SetEnabled(loggedIn);
    SitOnSimilar()->SetVisible(!replay && !tournament);
    SitOnSimilar()->SetEnabled(loggedIn);
}

bool CButtons::IsMoreMenuOpen() const
{
    return m_MoreMenu.IsOpen();
}

void CButtons::SetMoreMenuVisible(bool visible)
{
    // Scripts that click the menu's entries wait for this line.
    if (visible)
        qCDebug(lcTableScene) << "table" << TableID() << "more menu open";
    m_MoreMenu.SetVisible(visible);
}

void CButtons::slot_ButtonLeaveTable()
{
    emit signal_LeaveTable();
}

// Follows the button's own state instead of flipping a flag, so the two cannot drift apart.
void CButtons::slot_ButtonMore()
{
    SetMoreMenuVisible(m_pMore->IsChecked());
}

void CButtons::slot_MoreOptions()
{
    COptionsDialogManager::Show(GetView());
}

void CButtons::slot_MoreToLobby()
{
    emit signal_ToLobby();
}

void CButtons::slot_MoreToTrnLobby()
{
    emit signal_ToTrnLobby();
}

void CButtons::slot_MoreHandhistory()
{
    CGameModel* model = GetGameModel();
    // Tested again at the click, because the entry's enabled state dates from the last
    // UpdateButtons.
    if (!model || !CHandHistoryModel::HasGames(model->GetTableID()))
        return;
    CHandHistoryWindowController::GetInstance(model->GetTableID())->ShowGameID(0);
}

void CButtons::slot_MoreRebuy()
{
    // Without a model TableID() would give 0, and the request would name no table.
    if (GetGameModel())
        TableComposition::RequestRebuy(TableID());
}

void CButtons::slot_MoreDeposit()
{
    if (CPluginInterfaceFunctions* plugin = TableComposition::Plugin())
        plugin->OpenWebPage(WebLinks::Deposit, false);
}

// The order and widths of the fields are the record's layout: ten bytes follow the tag. For a euro
// no limit table with nine seats the third, fourth and fifth of them are 4, 1 and 9.
QByteArray CButtons::SitOnSimilarPayload(const CGameModel& model, quint8 playerRating)
{
    CWireWriter writer;
    writer.WriteTag("TQSR")
        .WriteU16(quint16(model.GetGameType()))
        .WriteU8(MoneyTypeCode(model.GetMoneyType()))
        .WriteU8(LimitTypeCode(model.GetLimitType()))
        .WriteU8(model.GetSeatCount())
        .WriteU8(playerRating)
        .WriteU32(model.GetStakesLow());
    return writer.Data();
}

void CButtons::slot_MoreSitOnSimilar()
{
    CGameModel* model = GetGameModel();
    CPluginInterfaceFunctions* plugin = TableComposition::Plugin();
    // Both are checked before the payload is built, as it takes the model by reference.
    if (!model || !plugin)
        return;
    const QByteArray payload = SitOnSimilarPayload(*model, CUserInfo::GetInstance()->GetPlayerRating());
    plugin->SendToServer("LOBB", 0, model->GetTableID(), payload.constData(), payload.size(), true);
}

// Serves entering and leaving alike: it asks the menu where the pointer is now, so moving from one
// entry to the next does not count as leaving.
void CButtons::slot_HoverEvent()
{
    m_MoreMenu.FollowPointer(m_MoreMenu.IsPointerIn());
}

// Closes through SetMoreMenuVisible, the same way as a click on "more" does.
void CButtons::slot_TimerAutoHide()
{
    SetMoreMenuVisible(false);
}
