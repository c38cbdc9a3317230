// Feeds sequences of events through the buddy-list plug-in's own routing
// (CBuddyListInterface::ReceiveEvent), as the core hands them over: the
// server's replies of the group "BLST" ("BLST", "BHID", "BADD", "BREM" and
// the per-buddy replies the window routes by nickname), with the window open
// or closed, and the lobby's and the table's internal requests ("OPEN",
// "ADDB", "REMB"). Each input starts with the window open on an empty list.
//
// Input: a list of records, each one kind byte, a 16-bit little-endian length
// and that many bytes (a record cut short by the input's end takes what is
// left). Kinds (low two bits):
//   0 a server reply: tag (index into Tags, else the next four bytes), then
//     the payload after the tag
//   1 an internal request: tag (index into Requests, else the next four
//     bytes), then its data
//   2 with an odd first byte the player closes the window (it is made
//     again by the next "OPEN"); with an even one the first entry gets a
//     click: a button (the next byte picks it), its refresh timer or a
//     double click on the 32-bit id that follows in one of its lists
//   3 the player clicks the add button and confirms what the rest names
//
// Checked after every record, besides "no crash": the window shows no more
// entries than the list holds buddies (but a list reply of "ERRO" or "NLGN"
// empties the list and leaves the window as it was until the next list
// comes), no entry twice, no nickname longer
// than its 12-byte field; a server reply sends nothing but a fresh list
// request; a reply never opens the window. Every "BTTL" is also read on its
// own: never more records than announced, names within their fields.
// The windows are shown and laid out as in the client but never painted.
#include "CAddBuddyController.h"
#include "CBuddyController.h"
#include "CBuddyListController.h"
#include "CBuddyListInterface.h"
#include "BuddyListPackets.h"
#include "CBuddyListViewController.h"
#include "CPlayerLists.h"
#include "CTestInstallation.h"
#include "CTestStores.h"
#include "CUserInfo.h"
#include "CWireReader.h"
#include "FuzzSupport.h"
#include "FuzzBoxes.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <memory>

using FuzzSupport::Fail;
using FuzzSupport::Pick;

namespace {

constexpr int MaxRecords = 48;

const char* const Tags[] = {"BLST", "BHID", "BADD", "BREM", "BBLK", "BUBL", "BTTL", "OPEN", "ADDB", "REMB"};
const char* const Requests[] = {"OPEN", "ADDB", "REMB", "BLST", "BADD"};
const char* const EntryButtons[] = {"PB_Expand", "PB_Collapse", "PB_Block_C", "PB_UnBlock_E", "PB_Remove_C"};


struct SFuzzer
{
    std::unique_ptr<CTestInstallation> install;
    std::unique_ptr<CBuddyListInterface> plugin;
    QList<CEvent> sent;
    // The window an "ERRO" or "NLGN" list reply left showing the entries of
    // the list before.
    QPointer<CBuddyListController> staleWindow;

    SFuzzer()
    {
        install = TestStores::OpenEnglishInstallation();
        if (!install)
            Fail("no test installation", -1);
        FuzzBoxes::Install();
        FuzzSupport::SkipPaints();
        CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("fuzzer"));
        plugin.reset(new CBuddyListInterface);
        plugin->Init();
        QObject::connect(plugin.get(), &CPluginInterfaceFunctions::signal_SendEvent,
                         [this](CEvent e) { sent << e; });
        Reset();
    }

    // Every input starts with the window open, an empty list, no add-buddy
    // dialog and the player shown to his buddies. Making the window was
    // two fifths of an input's time: it stays from one input to the next
    // unless an input closed it.
    void Reset()
    {
        staleWindow = nullptr;
        CBuddyListController* pWindow = plugin->GetBuddyListController();
        if (!pWindow) {
            plugin->ReceiveEvent(CEvent("BLST", "OPEN", 3, 0, QByteArray()));
            pWindow = plugin->GetBuddyListController();
            if (!pWindow)
                Fail("the window does not open", -1);
        }
        delete pWindow->GetAddBuddyDialog();
        pWindow->ProcessEvents(CEvent("BLST", "BHID", 3, 0, QByteArray("BHID\0OKAY", 9)));
        pWindow->ProcessEvents(CEvent("BLST", "BLST", 3, 0, QByteArray("BLSTOKAY\0", 9)));
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!CPlayerLists::GetInstance()->GetBuddyList().isEmpty() || plugin->GetBuddyListController() != pWindow ||
            !pWindow->GetBuddyListView() || !pWindow->GetBuddyListView()->EntryOrder().isEmpty())
            Fail("the window is not reset", -1);
        sent.clear();
    }
};

SFuzzer& Fuzzer()
{
    static SFuzzer fuzzer;
    return fuzzer;
}

void CheckTablesReply(const QByteArray& data, int record)
{
    BuddyListPackets::STablesReply reply;
    if (!BuddyListPackets::ReadTablesAndTournaments(data, reply))
        return;
    if (reply.tables.size() > reply.announcedTables || reply.tournaments.size() > reply.announcedTournaments)
        Fail("more tables or tournaments than announced", record);
    const int whole = BuddyListPackets::TablesHeadSize + reply.tables.size() * BuddyListPackets::TableRecordSize +
                      reply.tournaments.size() * BuddyListPackets::TournamentRecordSize;
    if (whole > data.size())
        Fail("records read beyond the reply", record);
    for (const BuddyListPackets::STableRecord& table : qAsConst(reply.tables))
        if (table.name.size() > BuddyListPackets::TableNameSize || table.game.size() > 4)
            Fail("a table name longer than its field", record);
    for (const BuddyListPackets::STournamentRecord& tournament : qAsConst(reply.tournaments))
        if (tournament.name.size() > BuddyListPackets::TournamentNameSize || tournament.game.size() > 4)
            Fail("a tournament name longer than its field", record);
}

void ClickFirstEntry(SFuzzer& fuzzer, CWireReader& r)
{
    CBuddyListController* pWindow = fuzzer.plugin->GetBuddyListController();
    if (!pWindow || !pWindow->GetBuddyListView())
        return;
    const QStringList order = pWindow->GetBuddyListView()->EntryOrder();
    CBuddyController* pEntry = order.isEmpty() ? nullptr : pWindow->GetBuddyListView()->GetEntry(order.first());
    if (!pEntry)
        return;
    const quint8 what = r.ReadU8();
    if (what < 5) {
        pEntry->slot_PushButtonClicked(QLatin1String(EntryButtons[what]));
    } else if (what < 8) {
        if (QTimer* pTimer = pEntry->findChild<QTimer*>(QStringLiteral("refreshTimer")))
            QMetaObject::invokeMethod(pTimer, "timeout");
    } else {
        pEntry->slot_TableViewDoubleClicked(what & 1 ? QStringLiteral("TV_TableList") : QStringLiteral("TV_TournamentList"),
                                            r.ReadU32());
    }
}

void Settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Check(SFuzzer& fuzzer, int record, bool fromServer, bool windowBefore)
{
    CBuddyListController* pWindow = fuzzer.plugin->GetBuddyListController();
    if (fromServer && !windowBefore && pWindow)
        Fail("a server reply opened the window", record);
    for (const CEvent& e : qAsConst(fuzzer.sent)) {
        const QString tags = e.Tag1Text() + QLatin1Char('/') + e.Tag2Text();
        if (fromServer && tags != QLatin1String("P2ME/LGND") && tags != QLatin1String("P2ME/RSRV"))
            Fail("a server reply sent an event of its own", record);
    }
    if (!pWindow || !pWindow->GetBuddyListView())
        return;
    const QStringList order = pWindow->GetBuddyListView()->EntryOrder();
    if (pWindow != fuzzer.staleWindow && order.size() > CPlayerLists::GetInstance()->GetBuddyList().size())
        Fail("more entries than buddies", record);
    QSet<QString> seen;
    for (const QString& nick : order) {
        if (seen.contains(nick))
            Fail("an entry shown twice", record);
        seen.insert(nick);
        if (nick.toLatin1().size() > 12)
            Fail("a nickname longer than its field", record);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    Q_UNUSED(argc)
    FuzzSupport::Initialize("fuzz_buddylist", *argv, [] {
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
        const quint8 kind = next.kind & 0x03;
        CWireReader r(next.bytes);
        fuzzer.sent.clear();
        const bool windowBefore = fuzzer.plugin->GetBuddyListController() != nullptr;
        bool fromServer = false;
        switch (kind) {
        case 0: {
            const QByteArray tag = Pick(r, Tags);
            CEvent e("BLST", tag.constData(), 0, 0, tag + r.ReadRest());
            e.origin = EEventOrigin::Server;
            fromServer = true;
            fuzzer.plugin->ReceiveEvent(e);
            if (tag == "BTTL")
                CheckTablesReply(e.data, record);
            BuddyListPackets::SBuddyListReply list;
            if (windowBefore && tag == "BLST" && BuddyListPackets::ReadBuddyList(e.data, list))
                fuzzer.staleWindow = list.noList ? fuzzer.plugin->GetBuddyListController() : nullptr;
            break;
        }
        case 1: {
            const QByteArray tag = Pick(r, Requests);
            fuzzer.plugin->ReceiveEvent(CEvent("BLST", tag.constData(), 3, 0, r.ReadRest()));
            break;
        }
        case 2:
            if ((r.ReadU8() & 1) == 0)
                ClickFirstEntry(fuzzer, r);
            else if (CBuddyListController* pWindow = fuzzer.plugin->GetBuddyListController())
                pWindow->deleteLater();
            break;
        case 3:
            if (CBuddyListController* pWindow = fuzzer.plugin->GetBuddyListController()) {
                pWindow->slot_PushButtonClicked(QStringLiteral("PB_AddBuddy"));
                if (CAddBuddyController* pDialog = pWindow->GetAddBuddyDialog()) {
                    pDialog->slot_LineEditChanged(QStringLiteral("LE_NickName"),
                                                  QString::fromLatin1(r.ReadRest()));
                    pDialog->slot_PushButtonClicked(QStringLiteral("PB_OK"));
                }
            }
            break;
        }
        Settle();
        Check(fuzzer, record, fromServer, windowBefore);
    }
    FuzzBoxes::DeleteAll();
    Settle();
    fuzzer.Reset();
    return 0;
}
