// Feeds sequences of server events through the lobby plug-in's own routing
// (CPokerLobbyInterface::ReceiveEvent), as the core hands them over: the
// client texts ("TTXT"), the quick-entry failures ("TQSF", "OQEF", "JQWF"),
// web-session answers ("WSI2") with and without a request, the selected
// table's players and replies ("PWLS", "JWLR", "LWLR", read by the selected
// table's model, the classic lobby's player panel, the QML lobby's
// information area and, through the table's model, the second lobby's
// table preview with its waiting tab), the beam's
// description ("ABIA"), the beam buy-in's offer and answer ("SABI", "SBAS"),
// the table list's
// records, framing and main information ("TDE5", "TDE6", "LDEL", "LEND",
// "TD5R"), those of the tournament list ("TRN5", "TRN6", "TRD5", "TRD6") and
// of the sit-and-go list ("SAG5", "SAG6", "SGD5", "SGD6"), the server's "LOBB"/"OPEN" and "TRNL"/"OPEN" and whatever
// else the lobby registers for. The lobby is the classic one, whose game lists take the list-caching packets. Between
// them the client may ask for a web session, pick a table or pick a list. The player stays logged in, with a nickname
// that needs encoding in a link: logging in and out reloads the settings, which is not the lobby's code.
//
// Input: a list of records, each one kind byte, a 16-bit little-endian length
// and that many bytes (a record cut short by the input's end takes what is
// left). Kinds (low three bits):
//   0 a server event: group (index into Groups, else the next four bytes),
//     tag (index into Tags, else the next four bytes), module id, target id
//     (32), then the payload after the tag
//   1 the client asks for a web session: link (index into Links), requester
//     id (32)
//   2 the player picks a table: the id (index into TableIds, else the next
//     four bytes)
//   3 the player picks a game list: list kind, mixed flag
//   4 the player opens a tournament lobby: the id (index into TrnIds, else
//     the next four bytes); its replies ("TRI2", "TDIA", "TPLY", "TOPP",
//     "TRTB", "TTPL", "TPTB", "TPIR", "IPIT", "TTST", the registration
//     answers "IRTO" ... "URTF" and "TPSR") then reach it
//   5 the player presses a button (index into TrnButtons) of the tournament
//     lobby, or, for the dialogs' buttons, of its open registration or prize
//     dialog; a typed password (the rest, Latin-1) goes in first
//   6 the QML lobby's lists: first byte 0 picks a list (list kind, mixed
//     flag); 0x10 to 0x13 hand the rest, a list-caching payload, to the
//     second-generation lobby's ring-game, sit-and-go, tournament or beam
//     list; 0x14 stores a filter form as the settings synchronisation
//     would (next byte the kind, a u16 length the form is cut to unless it
//     is 0xFFFF, a u16 offset, then bytes written over the kind's default
//     form from that offset); any other first byte hands the rest, a
//     list-caching payload ("TDE5", "TDE6", "TD5R", "TRN6", "TRD5", "SAG6",
//     "SGD6", "LDEL"/"LEND" ...), to the QML lobby's lists controller
//   7 the second-generation lobby's tournament panel: first byte 0 shows a
//     tournament (index into TrnIds, else the next four bytes), so its
//     replies reach its model; 1 lets it go; any other presses a button
//     (next byte, index into PanelButtons) of every model shown
// Everything else is one more kind 0.
//
// Checked after every record, besides "no crash": a finished link comes out
// only for a request of this input with its requester id, once, and it is
// the asked link with its placeholders filled, encoded; a server event opens
// no window; the selected table holds no more seats than a table has, nor
// than its cached main information allowed when its player list came, and no
// more waiting players than a packet can name, and the player panel shows no
// more seats than a table has; the information area lists no more seats than
// a table has, each with a nickname of at most 12 characters; the preview
// shows no more than ten seats and ten waiting players; a stored filter,
// whatever its bytes, leaves each kind's range bounds on its steps and the
// accept tests inside their tables; a beam's name holds at most 40 characters;
// the current game list finds
// every row it holds by its id; a tournament lobby shows no more seats than a
// seat count can name; its registration dialog decides to show only once an
// offer was read (the dialogs go to a recorder and make no window); the
// tournament panel holds a model for each tournament it shows and for no
// other.
#include "CBeamDialogController.h"
#include "CBeamWidgetModel.h"
#include "CEventAfterLogin.h"
#include "CGameListModelFactory.h"
#include "CGameListsController.h"
#include "CInfoAreaModel.h"
#include "CListModel.h"
#include "CListRinggameModel.h"
#include "CListSngModel.h"
#include "CListTrnModel.h"
#include "CListWaitingTable.h"
#include "CLobbyCenterModel.h"
#include "CLobbyDataController.h"
#include "CLobbyIF.h"
#include "CLobbyPokerTablePreviewModel.h"
#include "CMessageBox.h"
#include "CModelRangeSlider.h"
#include "CPlayerWaitingListController.h"
#include "CPokerLobbyInterface.h"
#include "CQMLGameListModelFactory.h"
#include "CQMLGameListsController.h"
#include "CQMLListModel.h"
#include "CQMLSNGItem.h"
#include "CQMLTournamentItem.h"
#include "CSecretStore.h"
#include "CSettings.h"
#include "CTableWidgetModel.h"
#include "CTestInstallation.h"
#include "CTestStores.h"
#include "CTrnLobbyController.h"
#include "CTrnLobbyDataController.h"
#include "CTrnLobbyModel.h"
#include "CTrnRegistrationController.h"
#include "CTrnWidgetModel.h"
#include "CUserInfo.h"
#include "CWebSessionHandler.h"
#include "CWireReader.h"
#include "CWireWriter.h"
#include "FilterConfig.h"
#include "FuzzSupport.h"
#include "LobbyListRecords.h"
#include "FuzzBoxes.h"
#include "PlayerWaitingListRecord.h"
#include "TableMainInfo.h"
#include "Tags.h"
#include "TournamentListRecords.h"
#include "TrnDialogSeam.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

using FuzzSupport::Fail;
using FuzzSupport::Pick;

namespace {

constexpr int MaxRecords = 48;
// The table whose main information is cached: six seats.
constexpr quint32 CachedTable = 0x0100;
constexpr quint8 CachedSeats = 6;

const char* const Groups[] = {"GLOB", "LOBB", "TRNL", "LGIN", "BEAM", "CASH", "SERV", "PKRT"};
const char* const Tags[] = {"TTXT", "PPUP", "BGWN", "TDAY", "TQSF", "OQEF", "JQWF", "LQSR", "ABIA", "PWLS",
                            "JWLR", "LWLR", "WSI2", "OPEN", "SAVR", "TDE6", "TRI2", "OKAY", "TDE5", "TD5R",
                            "LDEL", "LEND", "TRN6", "TRN5", "TRD5", "TRD6", "SAG6", "SAG5", "SGD5", "SGD6",
                            "SABI", "SBAS", "TDIA", "TPLY", "TOPP", "TRTB", "TTPL", "TPTB", "TPIR", "TPIF",
                            "IPIT", "TTST", "IRTO", "IRTF", "CRTO", "CRTF", "URTO", "URTF", "TPSR"};
// Buttons the player presses in the tournament lobby and its dialogs.
const char* const TrnButtons[] = {"PB_Register", "PB_PrizeInfo", "PB_Cash",   "PB_Points", "PB_RewardPoints",
                                  "PB_Voucher",  "PB_Free",      "PB_Cancel", "PB_Close"};
// Tournaments the player opens a lobby for; replies name them as target.
const quint32 TrnIds[] = {7, 0x01020304, 0};
// Buttons of the tournament panel's models.
const char* const PanelButtons[] = {"PB_Register", "PB_UnRegister", "PB_GoToSeat", "PB_PrizeInfo",  "PB_PlayerInfo",
                                    "PB_Prizes",   "PB_Levels",     "PB_Login",    "PB_WatchTable", "PB_Info"};
const quint32 TableIds[] = {CachedTable, 0x0200, 0, 0x30000001};
// Links a lobby asks sessions for; the last two are never shown.
const char* const Links[] = {"http://lobby.test/?s=%SESSION%&l=%LNG%&n=%NICK%&p=%POS%",
                             "https://cashier.test/%SESSION%/%POS%",
                             "about:blank",
                             "http://lobby.test/plain",
                             "javascript:alert(%SESSION%)",
                             "file:///etc/%SESSION%"};


// The tournament dialogs that decided to show or hide, in order; their
// windows are never made.
QList<QPair<QPointer<CUiController>, bool>>& TrnDialogs()
{
    static QList<QPair<QPointer<CUiController>, bool>> s_dialogs;
    return s_dialogs;
}

void RecordTrnDialog(CUiController* dialog, bool visible)
{
    TrnDialogs() << qMakePair(QPointer<CUiController>(dialog), visible);
}

bool SameMainInfo(const _LL_TABLE_MAIN_INFO& a, const _LL_TABLE_MAIN_INFO& b)
{
    return a.ulID == b.ulID && a.ulTimestamp == b.ulTimestamp && a.strName == b.strName &&
           std::memcmp(a.szGameType, b.szGameType, sizeof a.szGameType) == 0 && a.cLimit == b.cLimit &&
           a.cMoneyType == b.cMoneyType && a.ulSmallBlind == b.ulSmallBlind && a.ulStakesLow == b.ulStakesLow &&
           a.ulStakesHigh == b.ulStakesHigh && a.ucMaxPlayers == b.ucMaxPlayers;
}

struct SRequest
{
    QString link;
    quint32 requester = 0;
};

struct SFuzzer
{
    std::unique_ptr<CTestInstallation> install;
    // Made after the installation: it reads the configuration at once.
    std::unique_ptr<CPokerLobbyInterface> plugin;
    std::unique_ptr<CPlayerWaitingListController> panel;
    // Requests of this input not answered yet, and the finished links.
    QList<SRequest> asked;
    QList<SRequest> finished;
    QMetaObject::Connection finishedConnection;
    // The cached table's main information as each input finds it; a "TD5R"
    // rewrites it in the store.
    _LL_TABLE_MAIN_INFO cached;
    // The seats the cached main information allowed when the selected
    // table's player list last came.
    int seatLimit = CachedSeats;
    // The table whose list the player panel shows, and the seats the cached
    // main information allowed then: the panel keeps showing a table's list
    // after another table is picked, until that one's list comes.
    quint32 panelTable = 0;
    // Whether this input handed the panel a table or an event.
    bool panelTouched = false;
    int panelSeatLimit = CachedSeats;
    std::unique_ptr<CLobbyPokerTablePreviewModel> preview;
    // Each kind's default filter in its stored form, before Base64:
    // ring games, beams, tournaments, sit-and-goes.
    QByteArray defaultForms[4];
    // The tournament panel's user and the tournaments it shows.
    QObject trnUser;
    QSet<quint32> trnShown;
    // The kinds whose stored filter this input wrote.
    bool filterStored[4] = {};
    // Whether the cached table's row was stored again since the last reset.
    bool cachedRowStored = false;

    SFuzzer()
    {
        install = TestStores::OpenEnglishInstallation();
        if (!install)
            Fail("no test installation", -1);
        FuzzBoxes::Install();
        // What the windows show is checked through their controllers and
        // models; painting it was Qt's work alone.
        FuzzSupport::SkipPaints();
        TrnDialogSeam::SetRecorder(&RecordTrnDialog);
        CSecretStore::GetInstance()->SetBackend(CSecretStore::eMemory);
        CSettings::GetInstance()->SetSoundsEnabled(false, nullptr, false);
        cached.ulID = CachedTable;
        cached.strName = QStringLiteral("Fuzz");
        std::memcpy(cached.szGameType, "HOLD", 4);
        cached.cMoneyType = 'R';
        cached.ucMaxPlayers = CachedSeats;
        if (!TableMainInfo::UpdateTableMainInfo(cached))
            Fail("the table's main information is not stored", -1);
        // Every store of a row goes through the one update, which tells.
        QObject::connect(CTableMainInfoNotifier::GetInstance(), &CTableMainInfoNotifier::signal_Stored,
                         [this](quint32 id) {
                             if (id == CachedTable)
                                 cachedRowStored = true;
                         });
        CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("Fuzzer a&b"));
        // The lobby type is read when the plug-in is made.
        if (!TestStores::SetConfig(QStringLiteral("pokerlobbytype"), QStringLiteral("classic")))
            Fail("the lobby type is not set", -1);
        plugin.reset(new CPokerLobbyInterface);
        plugin->Init();
        // The window takes what the routing passes on; it is made once.
        plugin->CreateLobby();
        // The classic lobby's player panel, as its window holds it.
        panel.reset(new CPlayerWaitingListController(nullptr));
        // The second lobby's preview follows the same selected table.
        preview.reset(new CLobbyPokerTablePreviewModel);
        preview->SetTableWidget(TableModel());
        CLobbyCenterModel* pCentre = plugin->GetDataController()->GetCenterModel();
        const CLobbyFilterModel* filters[] = {pCentre->GetFilterRinggames(), pCentre->GetFilterBeams(),
                                              pCentre->GetFilterTRNs(), pCentre->GetFilterSNGs()};
        for (int kind = 0; kind < 4; ++kind)
            defaultForms[kind] = QByteArray::fromBase64(filters[kind]->GetStoredValue());
        WatchWebSessions();
    }

    // A kind's stored filter, as another client's settings bring it.
    static void StoreFilter(int kind, const QByteArray& base64)
    {
        CSettings* pSettings = CSettings::GetInstance();
        switch (kind) {
        case 0: pSettings->SetFilter2Ringgame(base64, nullptr, false); break;
        case 1: pSettings->SetFilter2Beam(base64, nullptr, false); break;
        case 2: pSettings->SetFilter2Tournament(base64, nullptr, false); break;
        default: pSettings->SetFilter2Sng(base64, nullptr, false); break;
        }
    }

    void WatchWebSessions()
    {
        QObject::disconnect(finishedConnection);
        finishedConnection =
            QObject::connect(CWebSessionHandler::GetInstance(), &CWebSessionHandler::signal_ProcessWebSession,
                             [this](const QString& link, quint32 requester) {
                                 finished << SRequest{link, requester};
                             });
    }

    CPokerLobbyInterface& Lobby() { return *plugin; }
    CTableWidgetModel* TableModel() { return plugin->GetDataController()->GetTableWidgetModel(); }

    // What one input leaves that the next would see: the pending requests
    // (a fresh handler), the selected table, the lists, the filters it
    // stored, the cached table's main information, the tournament panel's
    // models, boxes. The windows stay, as they do in the client (making
    // them costs more than most inputs): the tournament lobby with its
    // dialogs shows its last tournament, in its one tab, until an input
    // opens another, and
    // the beam dialog keeps its last offer until the next comes.
    void Tidy()
    {
        CWebSessionHandler::DestroyInstance();
        // The lists, their rows and the chosen list go with the input.
        CGameListsController::DestroyInstance();
        CQMLGameListsController::DestroyInstance();
        CLobbyCenterModel* pCentre = plugin->GetDataController()->GetCenterModel();
        for (const char* begin : {"LDELTDE6", "LDELSAG6", "LDELTRN6"}) {
            for (CLobbyListModel* pList : {pCentre->GetListRinggames(), pCentre->GetListSNGs(), pCentre->GetListTRNs(),
                                           pCentre->GetListBeams()}) {
                pList->ProcessListCachingPacket(begin);
                pList->SetMainInfoRequest({});
            }
        }
        QObject::connect(CWebSessionHandler::GetInstance(), &CWebSessionHandler::signal_RequestWebSession, plugin.get(),
                         &CPokerLobbyInterface::slot_RequestLinkSession, Qt::UniqueConnection);
        WatchWebSessions();
        // A change of table resets the panel itself; an input that never
        // reached the panel left it as the last reset did (a reset was a
        // fiftieth of an input).
        const bool panelReset = panel->GetCurrentTable() != 0;
        panel->SetCurrentSelectedTable(0);
        if (!panelReset && panelTouched)
            panel->Reset();
        panelTouched = false;
        CInfoAreaModel::GetInstance()->qmlsetSelectedTableId(0);
        // Every filter this input stored back to its defaults.
        for (int kind = 0; kind < 4; ++kind) {
            if (filterStored[kind])
                StoreFilter(kind, QByteArray());
            filterStored[kind] = false;
        }
        panelTable = 0;
        panelSeatLimit = CachedSeats;
        TableModel()->Reset();
        // Storing is a database write, and reading back a database read:
        // only when an input stored the row.
        _LL_TABLE_MAIN_INFO stored;
        if (cachedRowStored &&
            (!TableMainInfo::GetTableMainInfo(CachedTable, stored) || !SameMainInfo(stored, cached)) &&
            !TableMainInfo::UpdateTableMainInfo(cached))
            Fail("the table's main information is not stored", -1);
        cachedRowStored = false;
        seatLimit = CachedSeats;
        asked.clear();
        finished.clear();
        for (quint32 id : qAsConst(trnShown))
            plugin->GetTrnDataController()->UnRegisterModel(id, &trnUser);
        trnShown.clear();
        // The player closes the tabs of the other tournaments opened: left
        // open, each input's tabs stayed for all later ones (some 200 after a
        // minute), and the tab bar laid them all out at every caption sent.
        if (CTrnLobbyController* pTrn = CTrnLobbyController::GetLargeInstance()) {
            for (int i = pTrn->GetTrnTabs().size() - 1; i >= 0 && pTrn->CurTrnTabIndex() >= 0; --i) {
                if (i != pTrn->CurTrnTabIndex())
                    pTrn->slot_TabCloseRequested(i);
            }
        }
        FuzzBoxes::DeleteAll();
        TrnDialogs().clear();
        // A request that waits for the login goes out at the client's next
        // loop turn, which never comes here: each stayed a child of the
        // plug-in with its call queued, and every scan of the posted events
        // grew longer with each input.
        for (CEventAfterLogin* pWaiting :
             plugin->findChildren<CEventAfterLogin*>(QString(), Qt::FindDirectChildrenOnly))
            QCoreApplication::sendPostedEvents(pWaiting, QEvent::MetaCall);
        // So are the calls queued to the application: a cleared list frees
        // its rows there. Left waiting, they held each input's rows and made
        // every later scan of the posted events longer.
        QCoreApplication::sendPostedEvents(QCoreApplication::instance(), QEvent::MetaCall);
        // The rest (the windows' layout, polish and update requests, calls
        // queued to objects that stay) would wait for a loop that never
        // turns here.
        FuzzSupport::FinishPostedEvents();
        // The panel's links come from the fresh handler too.
        QObject::connect(CWebSessionHandler::GetInstance(), &CWebSessionHandler::signal_ProcessWebSession,
                         plugin->GetTrnDataController(), &CTrnLobbyDataController::slot_ProcessWebSession,
                         Qt::UniqueConnection);
    }
};

SFuzzer& Fuzzer()
{
    static SFuzzer s_fuzzer;
    return s_fuzzer;
}

CEvent ServerEvent(const QByteArray& record)
{
    CWireReader r(record);
    const QByteArray group = Pick(r, Groups);
    const QByteArray tag = Pick(r, Tags);
    const quint8 moduleId = r.ReadU8();
    const quint32 targetId = r.ReadU32();
    const QByteArray payload = r.ReadBytes(r.Remaining());
    CEvent e(group.constData(), tag.constData(), moduleId, targetId, tag + payload);
    e.origin = EEventOrigin::Server;
    return e;
}

// The asked link with its placeholders filled: the text between them as it
// was, each filled part percent-encoded (the requester id as digits).
bool IsFinishedFrom(const QString& finished, const QString& asked)
{
    static const QRegularExpression placeholder(QStringLiteral("%(SESSION|LNG|NICK|POS)%"));
    QString pattern = QStringLiteral("^");
    int at = 0;
    QRegularExpressionMatchIterator it = placeholder.globalMatch(asked);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        pattern += QRegularExpression::escape(asked.mid(at, m.capturedStart() - at));
        pattern += QStringLiteral("((?:[A-Za-z0-9._~-]|%[0-9A-F]{2})*)");
        at = m.capturedEnd();
    }
    pattern += QRegularExpression::escape(asked.mid(at)) + QStringLiteral("$");
    return QRegularExpression(pattern).match(finished).hasMatch();
}

void CheckWebSessions(SFuzzer& f, int finishedBefore, int record)
{
    for (int i = finishedBefore; i < f.finished.size(); ++i) {
        const SRequest& out = f.finished.at(i);
        if (!CWebSessionHandler::IsShowableLink(out.link))
            Fail("a link that is no web page came out", record);
        int match = -1;
        for (int j = 0; j < f.asked.size(); ++j) {
            if (f.asked.at(j).requester == out.requester && IsFinishedFrom(out.link, f.asked.at(j).link)) {
                match = j;
                break;
            }
        }
        if (match < 0)
            Fail("a finished link came out that nobody asked for", record);
        f.asked.removeAt(match);
    }
}

void CheckGameLists(int record)
{
    if (!CGameListsController::IsExisting())
        return;
    CGameListModelFactory* pList = CGameListsController::GetInstance()->CurrentList();
    CListModel* pModel = pList ? pList->GetModel() : nullptr;
    if (!pModel)
        return;
    for (int row = 0; row < pModel->rowCount(); ++row) {
        const QModelIndex index = pModel->index(row, 0);
        if (pModel->GetIndex(pModel->GetIdentifier(index)) != index)
            Fail("a list row is not found by its id", record);
    }
}

// A regular expression made per row was a twentieth of the target's time.
bool HasBreak(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'); });
}

// A table's name keeps 20 characters, a tournament's its 75-byte field and
// a sit-and-go's its 60-byte field, each read as at most one character a
// byte.
int MaxQmlRowName(const CQMLListItem* pItem)
{
    if (qobject_cast<const CQMLTournamentItem*>(pItem))
        return TournamentListRecords::TournamentNameSize;
    // A sit-and-go whose cached record is stale keeps that record's name; one
    // without any shows its ids (at most 36 characters).
    if (qobject_cast<const CQMLSNGItem*>(pItem))
        return TournamentListRecords::SNGNameSize;
    return 20;
}

// A row's roles are its class's: making their table for each row checked
// was a hundredth of the target's time.
QString NameOfQmlRow(const CQMLListItem* pItem)
{
    static QHash<const QMetaObject*, int> s_nameRoles;
    auto it = s_nameRoles.constFind(pItem->metaObject());
    if (it == s_nameRoles.constEnd())
        it = s_nameRoles.insert(pItem->metaObject(), pItem->roleNames().key("name"));
    return pItem->data(it.value()).toString();
}

void CheckQmlGameLists(int record)
{
    CQMLGameListModelFactory* pList = CQMLGameListsController::GetInstance()->ActiveList();
    CQMLListModel* pModel = pList ? pList->GetModel() : nullptr;
    if (!pModel)
        return;
    for (int row = 0; row < pModel->rowCount(); ++row) {
        CQMLListItem* pItem = pModel->itemAt(row);
        if (!pItem || pModel->find(pItem->id()) != pItem)
            Fail("a QML list row is not found by its id", record);
        else if (NameOfQmlRow(pItem).size() > MaxQmlRowName(pItem))
            Fail("a QML list row's name longer than its list keeps", record);
        else if (HasBreak(NameOfQmlRow(pItem)))
            Fail("a QML list row's name holds a break", record);
    }
}

// Replies never make a tournament model: the panel's are all there is,
// besides the centre's selected tournament (a row of the tournament list
// selects itself), shown and perhaps one more chosen and still loading.
void CheckTrnPanel(SFuzzer& f, int record)
{
    CTrnLobbyDataController* pPanel = f.Lobby().GetTrnDataController();
    const CTrnLobbyModel* pSelected = f.Lobby().GetDataController()->GetCenterModel()->GetTrnWidgetModel()->GetModel();
    const int selected = pSelected && !f.trnShown.contains(pSelected->GetID()) ? 1 : 0;
    if (pPanel->ModelCount() < f.trnShown.size() || pPanel->ModelCount() > f.trnShown.size() + selected + 1)
        Fail("the tournament panel holds a model it does not show", record);
    for (quint32 id : qAsConst(f.trnShown)) {
        if (!pPanel->IsModel(id) || pPanel->GetModel(id, nullptr)->GetID() != id)
            Fail("a tournament the panel shows has no model of its own", record);
    }
}

// The second-generation lobby's lists and their tables: a row only for a
// listed, complete item, found by its id; names without breaks and within
// their field. While main information streams in, and after its end until
// the table has taken the rest in its next turns, completed rows may wait.
template <typename List> void CheckLobby2List(List* pList, CModelAbstractTable* pTable, int nameLimit, int record)
{
    const bool streaming = pList->IsMainInfoStreaming() || pList->IsTableJoining();
    int complete = 0;
    for (auto* pItem : pList->Items()) {
        if (pItem->GetName().size() > nameLimit)
            Fail("a second-generation list item's name longer than its field", record);
        if (HasBreak(pItem->GetName()))
            Fail("a second-generation list item's name holds a break", record);
        if (!pItem->GetMainInfoValid())
            continue;
        ++complete;
        if (!streaming && !pTable->Find(pItem->GetID()))
            Fail("a complete second-generation list item without its row", record);
    }
    if (streaming ? pTable->rowCount() > complete : pTable->rowCount() != complete)
        Fail("a second-generation table with rows for no complete item", record);
}

void CheckLobby2Lists(CLobbyCenterModel* pCentre, int record)
{
    CheckLobby2List(static_cast<CListRinggameModel*>(pCentre->GetListRinggames()), pCentre->GetTableRinggames(),
                    TableListRecords::ListNameLength, record);
    CheckLobby2List(static_cast<CListRinggameModel*>(pCentre->GetListBeams()), pCentre->GetTableBeams(),
                    TableListRecords::ListNameLength, record);
    CheckLobby2List(static_cast<CListSngModel*>(pCentre->GetListSNGs()), pCentre->GetTableSNGs(),
                    TournamentListRecords::SNGNameSize, record);
    CheckLobby2List(static_cast<CListTrnModel*>(pCentre->GetListTRNs()), pCentre->GetTableTRNs(),
                    TournamentListRecords::TournamentNameSize, record);
}

// Whatever a stored form held, the range bounds stand on the step list and
// the accept tests read their tables inside their range (ASan tells).
void CheckLobby2Filters(CLobbyCenterModel* pCentre, int record)
{
    const int lastStep = std::max(FilterConfig::BlindsLevels, FilterConfig::BuyInLevels) - 1;
    for (CLobbyFilterModel* pFilter : {pCentre->GetFilterRinggames(), pCentre->GetFilterBeams(),
                                       pCentre->GetFilterTRNs(), pCentre->GetFilterSNGs()}) {
        for (const double bound :
             {pFilter->GetRSL_StackRange()->GetMin()->GetValue(), pFilter->GetRSL_StackRange()->GetMax()->GetValue()}) {
            if (!std::isfinite(bound) || bound < 0 || bound > lastStep)
                Fail("a stored filter's range bound off its steps", record);
        }
        for (const GlobalDefines::MoneyType money :
             {GlobalDefines::MONEYTYPE_DOLLAR, GlobalDefines::MONEYTYPE_PLAY, GlobalDefines::MONEYTYPE_EURO}) {
            for (const unsigned int amount : {0u, 1u, 200u, 40000u, ~0u}) {
                pFilter->CheckBlinds(amount / 2, amount, money);
                pFilter->CheckBuyin(amount, money);
            }
        }
        pFilter->GetGameTypeFlags();
        pFilter->GetLimitTypeFlags();
        pFilter->GetMoneyTypeFlags();
    }
}

// A registration dialog shows only once an offer was read.
void CheckTrnDialogs(int record)
{
    for (const auto& shown : qAsConst(TrnDialogs())) {
        const auto* pDialog = qobject_cast<const CTrnRegistrationController*>(shown.first.data());
        if (pDialog && shown.second && !pDialog->IsRegInfoReceived())
            Fail("a registration dialog shows without an offer", record);
    }
}

void CheckTableModel(SFuzzer& f, int record)
{
    CTableWidgetModel* pModel = f.TableModel();
    const int seats = pModel->GetPlayingPlayers().size();
    if (seats > CTableWidgetModel::MaxSeats)
        Fail("more seats than a table has", record);
    // A main-information reply may raise the table's seat count after its
    // player list came: either count bounds the list. The store is a
    // database read, asked only when the count at the list's time is passed.
    int limit = f.seatLimit;
    auto storedLimit = [&limit] {
        _LL_TABLE_MAIN_INFO now;
        if (TableMainInfo::GetTableMainInfo(CachedTable, now))
            limit =
                std::max(limit, now.ucMaxPlayers == 0 ? int(CTableWidgetModel::MaxSeats)
                                                      : std::min<int>(now.ucMaxPlayers, CTableWidgetModel::MaxSeats));
        return limit;
    };
    if (pModel->GetID() == CachedTable && seats > limit && seats > storedLimit())
        Fail("more seats than the cached table has", record);
    if (pModel->GetWaitingPlayers().size() > 255)
        Fail("more waiting players than a packet names", record);
    if (f.panel->GetPlayerModel()->rowCount() > int(CPlayerList::MaxSeats))
        Fail("the player panel shows more seats than a table has", record);
    const int panelRows = f.panel->GetPlayerModel()->rowCount();
    if (f.panelTable == CachedTable && panelRows > std::max(f.panelSeatLimit, limit) &&
        panelRows > std::max(f.panelSeatLimit, storedLimit()))
        Fail("the player panel shows more seats than the cached table has", record);
    if (f.panel->GetWaitingModel()->rowCount() > 255)
        Fail("the player panel shows more waiting players than a packet names", record);
    if (f.plugin->GetDataController()->GetBeamWidgetModel()->GetName().size() > CBeamWidgetModel::NameLength)
        Fail("a beam name longer than its field", record);
    const QVariantList& seatList = CInfoAreaModel::GetInstance()->GetPlayerList();
    if (seatList.size() > CInfoAreaModel::MaxSeats)
        Fail("the information area lists more seats than a table has", record);
    for (const QVariant& entry : seatList) {
        const QStringList texts = entry.toStringList();
        if (texts.size() != 3 || texts.at(1).size() > CInfoAreaModel::NameSize)
            Fail("an information area entry is not a seat", record);
    }
    if (f.preview->GetShownSeats() > CLobbyPokerTablePreviewModel::MaxSeats ||
        f.preview->GetPTP_PokerPlayers()->GetSeatList()->GetModel().size() > CLobbyPokerTablePreviewModel::MaxSeats)
        Fail("the preview shows more seats than a table has", record);
    if (f.preview->GetPreviewTable()->rowCount() > CListWaitingTable::MaxRows)
        Fail("the waiting tab shows more than ten players", record);
}

} // namespace

// Every input makes and drops windows' worth of small objects (a tournament
// model, list models, dialogs' controllers): with the default quarantine
// (256 MB of freed memory held back) each allocation took fresh pages, and
// with memory handed back to the system they faulted in again. 64 MB still
// holds what an input frees. ASAN_OPTIONS given at the start still win.
extern "C" const char* __asan_default_options()
{
    return "quarantine_size_mb=64:allocator_release_to_os_interval_ms=-1";
}

namespace {
// The inputs reach some 40,000 coverage features, none run often enough to
// leave the entropic scheduler's list of rare ones: looking each feature up
// in it took a third of a replay. Off unless the command line says.
void DefaultToPlainScheduler(int* argc, char*** argv)
{
    if (*argc < 1)
        return;
    for (int i = 1; i < *argc; ++i) {
        if (std::strncmp((*argv)[i], "-entropic=", 10) == 0)
            return;
    }
    static std::vector<char*> s_args;
    s_args.assign(*argv, *argv + *argc);
    static char s_flag[] = "-entropic=0";
    // Right after the program's name: libFuzzer reads flags wherever they stand.
    s_args.insert(s_args.begin() + 1, s_flag);
    s_args.push_back(nullptr);
    *argc = int(s_args.size()) - 1;
    *argv = s_args.data();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    DefaultToPlainScheduler(argc, argv);
    // The installation, the plug-in and its window are made once.
    FuzzSupport::Initialize("fuzz_lobbypackets", *argv, [] {
        CEvent::RegisterMetaType();
        Fuzzer();
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SFuzzer& fuzzer = Fuzzer();
    CWireReader input = FuzzSupport::Input(data, size);

    FuzzSupport::SRecord next;
    for (int record = 0; record < MaxRecords && FuzzSupport::NextRecord(input, next); ++record) {
        const quint8 kind = next.kind & 0x07;
        const QByteArray& bytes = next.bytes;

        CWireReader r(bytes);
        switch (kind) {
        case 1: {
            const quint8 index = r.ReadU8() % (sizeof Links / sizeof *Links);
            const quint32 requester = r.ReadU32();
            const QString link = QLatin1String(Links[index]);
            fuzzer.asked << SRequest{link, requester};
            CWebSessionHandler::GetInstance()->RequestWebSessionForLink(link, requester);
            continue;
        }
        case 2: {
            const quint8 index = r.ReadU8();
            const quint32 id = index < 4 ? TableIds[index] : r.ReadU32();
            fuzzer.panelTouched = true;
            fuzzer.panel->SetCurrentSelectedTable(id);
            CInfoAreaModel::GetInstance()->qmlsetSelectedTableId(int(id));
            CheckTableModel(fuzzer, record);
            continue;
        }
        case 4: {
            const quint8 index = r.ReadU8();
            CTrnLobbyController::OpenTournament(index < 3 ? TrnIds[index] : r.ReadU32(), nullptr);
            continue;
        }
        case 5: {
            const quint8 index = r.ReadU8() % (sizeof TrnButtons / sizeof *TrnButtons);
            const QString button = QLatin1String(TrnButtons[index]);
            CTrnLobbyController* pTrn = CTrnLobbyController::GetLargeInstance();
            if (!pTrn)
                continue;
            if (index < 2) {
                pTrn->slot_PushButtonClicked(button);
            } else if (CTrnRegistrationController* pDialog = pTrn->GetRegistrationDialog()) {
                pDialog->slot_LineEditChanged(QStringLiteral("LE_Password"), QString::fromLatin1(r.ReadRest()));
                pDialog->slot_PushButtonClicked(button);
            }
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            continue;
        }
        case 6: {
            const quint8 op = r.ReadU8();
            if (op >= 0x10 && op < 0x14) {
                // The second-generation lobby's lists, each with the table
                // that follows it.
                CLobbyCenterModel* pCentre = fuzzer.Lobby().GetDataController()->GetCenterModel();
                CLobbyListModel* lists[] = {pCentre->GetListRinggames(), pCentre->GetListSNGs(), pCentre->GetListTRNs(),
                                            pCentre->GetListBeams()};
                lists[op - 0x10]->ProcessListCachingPacket(bytes.mid(1));
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                CheckLobby2Lists(pCentre, record);
                continue;
            }
            if (op == 0x14) {
                const int filterKind = r.ReadU8() % 4;
                const quint16 keep = r.ReadU16();
                const quint16 at = r.ReadU16();
                const QByteArray patch = r.ReadRest();
                QByteArray form = fuzzer.defaultForms[filterKind];
                if (form.size() < at + patch.size())
                    form.resize(at + patch.size());
                form.replace(at, patch.size(), patch);
                if (keep != 0xFFFF)
                    form.truncate(keep);
                SFuzzer::StoreFilter(filterKind, form.toBase64());
                fuzzer.filterStored[filterKind] = true;
                CheckLobby2Filters(fuzzer.Lobby().GetDataController()->GetCenterModel(), record);
                continue;
            }
            if (op == 0) {
                ListSelectionStruct selection;
                selection.listType = r.ReadU8();
                selection.mixedList = r.ReadU8();
                CQMLGameListsController::GetInstance()->SetCurrentListSelection(&selection);
            } else {
                CQMLGameListsController::GetInstance()->ProcessListCachingPacket(bytes.mid(1));
            }
            CheckQmlGameLists(record);
            continue;
        }
        case 7: {
            CTrnLobbyDataController* pPanel = fuzzer.Lobby().GetTrnDataController();
            const quint8 op = r.ReadU8();
            if (op < 2) {
                const quint8 index = r.ReadU8();
                const quint32 id = index < 3 ? TrnIds[index] : r.ReadU32();
                if (op == 0 && id != 0) {
                    pPanel->GetModel(id, &fuzzer.trnUser);
                    fuzzer.trnShown.insert(id);
                } else if (op == 1) {
                    pPanel->UnRegisterModel(id, &fuzzer.trnUser);
                    fuzzer.trnShown.remove(id);
                }
            } else {
                const char* button = PanelButtons[r.ReadU8() % (sizeof PanelButtons / sizeof *PanelButtons)];
                for (quint32 id : QSet<quint32>(fuzzer.trnShown)) {
                    if (pPanel->IsModel(id))
                        pPanel->GetModel(id, nullptr)->property(button).value<CModelPushButton*>()->clicked();
                }
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
            CheckTrnPanel(fuzzer, record);
            continue;
        }
        case 3: {
            ListSelectionStruct selection;
            selection.listType = r.ReadU8();
            selection.mixedList = r.ReadU8();
            CGameListsController::GetInstance()->SetCurrentListSelection(&selection);
            continue;
        }
        default: break;
        }

        const CEvent e = ServerEvent(bytes);
        CLobbyIF* pWindowBefore = fuzzer.Lobby().GetLobbyIF();
        const int finishedBefore = fuzzer.finished.size();
        const CPokerLobbyInterface::ERouteStation station = fuzzer.Lobby().RouteEvent(e);
        // The panel takes a list of its current table only.
        SPlayerWaitingList list;
        if (e.Tag2() == KvTag("PWLS") && list.Read(e.data) && list.tableID != 0 &&
            list.tableID == fuzzer.panel->GetCurrentTable()) {
            fuzzer.panelTable = list.tableID;
            _LL_TABLE_MAIN_INFO shown;
            const bool known = TableMainInfo::GetTableMainInfo(list.tableID, shown);
            fuzzer.panelSeatLimit = !known || shown.ucMaxPlayers == 0
                                        ? int(CPlayerList::MaxSeats)
                                        : std::min<int>(shown.ucMaxPlayers, CPlayerList::MaxSeats);
        }
        // The lobby window hands the panel what the routing passed on.
        if (station == CPokerLobbyInterface::RS_Window || e.Tag2() == KvTag("PWLS") || e.Tag2() == KvTag("JWLR") ||
            e.Tag2() == KvTag("LWLR")) {
            fuzzer.panelTouched = true;
            fuzzer.panel->ProcessEvent(e);
            // As the QML lobby's window hands them on.
            CInfoAreaModel::GetInstance()->ProcessPlayerWaitingList(e.data);
        }
        _LL_TABLE_MAIN_INFO info;
        if (e.Tag2() == KvTag("PWLS") && TableMainInfo::GetTableMainInfo(CachedTable, info))
            fuzzer.seatLimit = info.ucMaxPlayers == 0 ? int(CTableWidgetModel::MaxSeats)
                                                      : std::min<int>(info.ucMaxPlayers, CTableWidgetModel::MaxSeats);
        if (station == CPokerLobbyInterface::RS_LobbyOpen || station == CPokerLobbyInterface::RS_TournamentOpen ||
            fuzzer.Lobby().GetLobbyIF() != pWindowBefore)
            Fail("a server event opened a window", record);
        CheckWebSessions(fuzzer, finishedBefore, record);
        CheckTableModel(fuzzer, record);
        CheckGameLists(record);
        if (CTrnLobbyController* pTrn = CTrnLobbyController::GetLargeInstance()) {
            if (pTrn->TablePlayerList().GetModel()->rowCount() > 255)
                Fail("a tournament table shows more seats than a seat count names", record);
        }
        CheckTrnPanel(fuzzer, record);
        CheckTrnDialogs(record);
    }
    fuzzer.Tidy();
    return 0;
}
