/*
 * Plays the server's part for one tournament, whose id comes from the form's spin box.
 * slot_ShowTournamentLobby opens the tournament's window and points the centre's panel at it
 * before it sends the details; the other slots just send their packet for the same id. The chosen
 * status steers both the times in the details, through TimesOf and TimeField, and the places in
 * the player list. PlayerName and the ids counted from 1000 tie the player list to the table's
 * seats. Nothing is kept between clicks, so the form is read afresh each time.
 */
#include "CPokerTrnLobbyDesignerPage.h"

#include "CCasinoTime.h"
#include "CLobbyCenterModel.h"
#include "CLobbyDataController.h"
#include "CPokerLobbyInterface.h"
#include "CTrnLobbyController.h"
#include "CTrnWidgetModel.h"
#include "CUserInfo.h"
#include "CWireWriter.h"
#include "GlobalDefines.h"
#include "LobbyDesignerEvents.h"
#include "ui_W_PokerTrnLobbyDesignerPage.h"

#include <cstdlib>
#include <limits>

namespace {
// A time field the status leaves empty.
constexpr qint64 NoTime = std::numeric_limits<qint64>::min();

// Seconds from now of the detailed information's times, by status.
struct STimes
{
    // TimesOf fills these by position, so a reordered field silently changes its tables. The order
    // also differs from the TDIA packet, which puts start and end ahead of the registration times.
    qint64 regStart, regEnd, start, end, nextBlinds, nextBreak, breakEnd, addonEnd;
};

// Negative offsets lie in the past. For TRNSTATUS_REGISTERING, registration opened 100 seconds ago
// and closes in 100, play starts in 200 and the first break comes in 300; the other fields stay
// empty.
STimes TimesOf(quint8 status)
{
    using G = GlobalDefines;
    switch (status) {
    case G::TRNSTATUS_ANNOUNCED: return {100, 200, 300, NoTime, NoTime, 400, NoTime, NoTime};
    case G::TRNSTATUS_REGISTERING: return {-100, 100, 200, NoTime, NoTime, 300, NoTime, NoTime};
    case G::TRNSTATUS_ONBREAK: return {-400, -300, -200, NoTime, 200, 100, NoTime, NoTime};
    case G::TRNSTATUS_COMPLETED:
    case G::TRNSTATUS_COMPLETING: return {-4000, -3000, -2000, -1000, NoTime, NoTime, NoTime, NoTime};
    case G::TRNSTATUS_ADDONPERIOD: return {-300, -200, -100, NoTime, NoTime, NoTime, NoTime, 200};
    case G::TRNSTATUS_NOTYETANNOUNCED:
        return {NoTime, NoTime, NoTime, NoTime, NoTime, NoTime, NoTime, NoTime};
    default: break;
    }
    // Seating, running and the other states of a tournament under way.
    return {-300, -200, -100, NoTime, 50, 100, 200, NoTime};
}

// Makes a wire time from an offset, with 0 for an empty field. The sum is done in 64 bits so that
// a negative offset works: now 1000 and offset -300 give 700. NoTime has to be caught first, as
// its low 32 bits are zero and the cast would yield the present time.
quint32 TimeField(quint32 now, qint64 offset)
{
    return offset == NoTime ? 0 : quint32(qint64(now) + offset);
}

// The tag here belongs to the event; the payload starts with a tag of its own, and the two need
// not be equal. The registration and prize replies go out as XXXX and are named by the payload
// alone.
CEvent TrnEvent(const char* tag, quint32 id, const QByteArray& data)
{
    return CEvent("TRNL", tag, 0, id, data);
}

// Groups the same two statuses as TimesOf does; a cancelled tournament does not count as
// completed.
bool Completed(quint8 status)
{
    return status == GlobalDefines::TRNSTATUS_COMPLETED || status == GlobalDefines::TRNSTATUS_COMPLETING;
}
} // namespace

// Wires up push buttons only. The radio buttons, check boxes and spin box are read while a packet
// is being built, so changing them sends nothing by itself.
CPokerTrnLobbyDesignerPage::CPokerTrnLobbyDesignerPage(QWidget* parent)
    : QWidget(parent), m_pUi(new Ui_W_PokerTrnLobbyDesignerPage)
{
    m_pUi->setupUi(this);
    const Ui_W_PokerTrnLobbyDesignerPage& ui = *m_pUi;
    using Page = CPokerTrnLobbyDesignerPage;
    connect(ui.PB_TournamentLobby, &QPushButton::clicked, this, &Page::slot_ShowTournamentLobby);
    connect(ui.PB_PrizeInfo, &QPushButton::clicked, this, &Page::slot_ShowTournamentPrizeInfo);
    connect(ui.PB_RegistrationDialog, &QPushButton::clicked, this, &Page::slot_ShowTournamentRegistrationDialog);
    connect(ui.PB_SendPlayers, &QPushButton::clicked, this, &Page::slot_TrnSendPlayers);
    connect(ui.PB_SendTables, &QPushButton::clicked, this, &Page::slot_TrnSendTables);
    connect(ui.PB_SendTablePlayers, &QPushButton::clicked, this, &Page::slot_TrnSendTablePlayers);
}

CPokerTrnLobbyDesignerPage::~CPokerTrnLobbyDesignerPage()
{
    // The widgets belong to the page as its children; this frees just the struct that points to
    // them.
    delete m_pUi;
}

// Worked out anew on each click: moving the spin box between two clicks addresses the second
// packet to another tournament. A value of 0 gives FirstTrnID itself.
quint32 CPokerTrnLobbyDesignerPage::GetTrnID() const
{
    return FirstTrnID + quint32(m_pUi->SB_TrnLobbyID->value());
}

// Finds the checked radio button and returns its status as the single byte the packet carries.
quint8 CPokerTrnLobbyDesignerPage::GetTournStatus() const
{
    using G = GlobalDefines;
    const Ui_W_PokerTrnLobbyDesignerPage& ui = *m_pUi;
    // A new status button needs a row here, and a case in TimesOf if the times of a running
    // tournament do not suit it.
    const struct
    {
        const QRadioButton* pButton;
        G::TournamentStatus status;
    } Statuses[] = {
        {ui.RB_TrnStatusAddonPeriod, G::TRNSTATUS_ADDONPERIOD},
        {ui.RB_TrnStatusAnnounced, G::TRNSTATUS_ANNOUNCED},
        {ui.RB_TrnStatusCancelled, G::TRNSTATUS_CANCELLED},
        {ui.RB_TrnStatusCancelling, G::TRNSTATUS_CANCELLING},
        {ui.RB_TrnStatusCompleted, G::TRNSTATUS_COMPLETED},
        {ui.RB_TrnStatusCompleting, G::TRNSTATUS_COMPLETING},
        {ui.RB_TrnStatusLateReg, G::TRNSTATUS_LATE_REG},
        {ui.RB_TrnStatusNotYetAnnounced, G::TRNSTATUS_NOTYETANNOUNCED},
        {ui.RB_TrnStatusOnBreak, G::TRNSTATUS_ONBREAK},
        {ui.RB_TrnStatusOnHold, G::TRNSTATUS_ONHOLD},
        {ui.RB_TrnStatusRegistering, G::TRNSTATUS_REGISTERING},
        {ui.RB_TrnStatusRunning, G::TRNSTATUS_RUNNING},
        {ui.RB_TrnStatusSeated, G::TRNSTATUS_SEATED},
        {ui.RB_TrnStatusSeating, G::TRNSTATUS_SEATING},
        {ui.RB_TrnStatusStartingBreak, G::TRNSTATUS_STARTINGBREAK},
        {ui.RB_TrnStatusStartingAddon, G::TRNSTATUS_STARTINGADDON},
    };
    for (const auto& entry : Statuses) {
        if (entry.pButton->isChecked())
            return quint8(entry.status);
    }
    // Reached when no listed button is checked.
    return quint8(G::TRNSTATUS_CANCELLED);
}

// Index 0 stands for this client and takes the real nickname when logged in; otherwise names count
// from one, so index 0 is "ply1" and index 4 is "ply5". The player list and the table's seats both
// use it with id 1000 + index, which gives id 1004 the same name in both.
QString CPokerTrnLobbyDesignerPage::PlayerName(int index)
{
    const CUserInfo* pUser = CUserInfo::GetInstance();
    if (index == 0 && pUser->IsLoggedIn())
        return pUser->GetNickname();
    return QStringLiteral("ply") + QString::number(index + 1);
}

void CPokerTrnLobbyDesignerPage::slot_ShowTournamentLobby()
{
    const quint32 id = GetTrnID();
    // The window is opened before anything is sent, so that the replies find it.
    CTrnLobbyController::OpenTournament(id, nullptr);
    CTrnLobbyController::ShowTournamentInfo(id);
    // The second-generation lobby's panel shows the same tournament; its
    // model is made now, so the replies below reach it.
    if (CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance()) {
        // Either pointer can be null, in which case the panel is left out and the packets are sent
        // all the same.
        CLobbyDataController* pData = pLobby->GetDataController();
        CLobbyCenterModel* pCentre = pData ? pData->GetCenterModel() : nullptr;
        if (pCentre)
            pCentre->GetTrnWidgetModel()->SetID(id);
    }

    // Status and clock are read once for the whole packet: the status byte then matches the times,
    // and all eight times count from the same moment.
    const quint8 status = GetTournStatus();
    const STimes times = TimesOf(status);
    const quint32 now = CCasinoTime::GetInstance()->GetTimeUTC();
    const Ui_W_PokerTrnLobbyDesignerPage& ui = *m_pUi;
    // Goes at the packet's end with its length in front, unlike the short name, which fills a
    // fixed 25 bytes near the start.
    const QByteArray name("WWWWWWWWWWWWWWWWWWWWWWWWW WWWWWWWWWWWWWWWWWWWWWWWWW");
    // Start and end are written before the registration times, the reverse of their order in
    // STimes. Of the form's check boxes, CB_LateRegAllowed and CB_Registered show up here, each as
    // one byte of 0 or 1.
    const QByteArray info = CWireWriter()
                                .WriteTag("TDIA")
                                .WriteU32(id)
                                .WriteLatin1Fixed(QStringLiteral("Test") + QString::number(id), 25)
                                .WriteTag("HOLD")
                                .WriteU8('N')
                                .WriteU8('E')
                                .WriteU32(TimeField(now, times.start))
                                .WriteU32(TimeField(now, times.end))
                                .WriteU32(TimeField(now, times.regStart))
                                .WriteU32(TimeField(now, times.regEnd))
                                .WriteU8(30) // seat-available time
                                .WriteU8(5)  // minutes between breaks
                                .WriteU8(60) // break length
                                .WriteU32(500) // buy-in
                                .WriteU32(100) // fee
                                .WriteU16(100) // maximum players
                                .WriteU16(10)  // minimum players
                                .WriteU16(50)  // total players
                                .WriteU16(37)  // remaining players
                                .WriteU8(1)    // tournament type
                                .WriteU8(ui.CB_LateRegAllowed->isChecked() ? 1 : 0)
                                .WriteU16(6) // current tables
                                .WriteU8(status)
                                .WriteU32(6050) // prize pool
                                .WriteU8(3)     // level
                                .WriteU32(100)
                                .WriteU32(200)
                                .WriteU32(300)
                                .WriteU32(500)
                                .WriteU32(600)
                                .WriteU32(700)
                                .WriteU32(TimeField(now, times.nextBlinds))
                                .WriteU32(TimeField(now, times.nextBreak))
                                .WriteU32(TimeField(now, times.breakEnd))
                                .WriteU32(13)
                                .WriteU32(22123)
                                .WriteU32(2000)
                                .WriteU8(1) // rebuy available
                                .WriteU8(0) // prize available
                                .WriteU32(TimeField(now, times.addonEnd))
                                .WriteU16(22) // rebuys
                                .WriteU16(10) // add-ons
                                .WriteU8(ui.CB_Registered->isChecked() ? 1 : 0)
                                .WriteU8(0) // not finished
                                .WriteU32(1500)
                                .WriteU32(500)
                                .WriteU32(1500)
                                .WriteU32(600)
                                .WriteU32(1000)
                                .WriteU8(6) // seats per table
                                .WriteLatin1Fixed(QStringLiteral("winner1"), 12)
                                .WriteU8(0) // late-registration limit
                                .WriteU32(2) // level duration
                                .WriteU16(quint16(name.size()))
                                .WriteBytes(name)
                                .Data();
    LobbyDesignerEvents::Send(TrnEvent("TDIA", id, info));
    // The payload names the packet kind it concerns, TRI2, and therefore goes out ahead of that
    // packet, just as the player list begins with LDELTPLY.
    LobbyDesignerEvents::Send(TrnEvent("LDEL", id, QByteArrayLiteral("LDELTRI2")));
    const QByteArray description("test tournament description");
    // The 32-bit mask after the id tells which fields follow. Only one bit is set, so a single
    // field comes after it: a 16-bit length and the text. Another bit would call for its own data
    // as well.
    const QByteArray change = CWireWriter()
                                  .WriteTag("TRI2")
                                  .WriteU32(id)
                                  .WriteU32(0x400000) // the description alone
                                  .WriteU16(quint16(description.size()))
                                  .WriteBytes(description)
                                  .Data();
    LobbyDesignerEvents::Send(TrnEvent("TRI2", id, change));
}

void CPokerTrnLobbyDesignerPage::slot_ShowTournamentRegistrationDialog()
{
    SendTournamentRegistrationDialog();
}

// The cost and account check boxes each switch an amount between 0 and a fixed sum, so any mix of
// ways to pay, affordable or not, can be tried.
void CPokerTrnLobbyDesignerPage::SendTournamentRegistrationDialog()
{
    const Ui_W_PokerTrnLobbyDesignerPage& ui = *m_pUi;
    const quint32 id = GetTrnID();
    // Read once because the length byte and the text further down must agree on whether there is a
    // voucher.
    const bool voucher = ui.CB_CostVoucher->isChecked();
    const QByteArray voucherName("Test Voucher");
    const QByteArray note("Test Tournament Note");
    const QByteArray fullName("wwwwwwwwwwwwwwwwwwwwwwwwwwwwww");
    CWireWriter writer;
    // The lengths of the note and the voucher name stand here, ahead of both texts. The note's
    // length comes first, yet the voucher's text does.
    writer.WriteTag("IRTO")
        .WriteU32(id)
        .WriteLatin1Fixed(QStringLiteral("Test Tournament"), 25)
        .WriteTag("HOLD")
        .WriteU8('N')
        .WriteU8('R')
        .WriteU32(ui.CB_CostCash->isChecked() ? 500 : 0)
        .WriteU32(ui.CB_CostPoints->isChecked() ? 500 : 0)
        .WriteU32(50) // fee
        .WriteU8('E')
        .WriteU32(ui.CB_AccountCash->isChecked() ? 5000 : 0)
        .WriteU32(5000) // exchange rate
        .WriteU32(ui.CB_AccountPoints->isChecked() ? 5000 : 0)
        .WriteU8(ui.CB_Password->isChecked() ? 1 : 0)
        .WriteU16(quint16(note.size()))
        .WriteU8(ui.CB_AccountVoucher->isChecked() ? 1 : 0)
        .WriteU8(voucher ? quint8(voucherName.size()) : 0);
    // With a voucher, the length byte is 12 and these 12 bytes follow; without one it is 0 and the
    // note's text starts at once. Bytes written here after a length of 0 would be read as the
    // note.
    if (voucher)
        writer.WriteBytes(voucherName);
    writer.WriteBytes(note)
        .WriteU32(ui.CB_CostRewardPoints->isChecked() ? 500 : 0)
        .WriteU32(ui.CB_AccountRewardPoints->isChecked() ? 5000 : 0)
        .WriteU16(quint16(fullName.size()))
        .WriteBytes(fullName);
    LobbyDesignerEvents::Send(TrnEvent("XXXX", id, writer.Data()));
}

void CPokerTrnLobbyDesignerPage::slot_ShowTournamentPrizeInfo()
{
    const quint32 id = GetTrnID();
    struct SPrize
    {
        quint16 first, last;
        quint32 amount;
    };
    // The packet's count byte is computed from this array, so rows can be added or removed freely
    // as long as their number fits in a byte.
    static const SPrize Prizes[] = {{1, 6, 2500}, {6, 11, 2000}, {11, 16, 1500}, {16, 21, 1000}, {21, 26, 500}};
    CWireWriter writer;
    writer.WriteTag("TPSR")
        .WriteU32(id)
        .WriteU16(15)   // players
        .WriteU32(5000) // prize pool
        .WriteU8('E')
        .WriteU8(0) // rebuy and add-on counts hidden
        .WriteU16(2)
        .WriteU16(10)
        .WriteU8(quint8(sizeof(Prizes) / sizeof(Prizes[0])));
    for (const SPrize& prize : Prizes) {
        // The row {1, 6, 2500} gives "Pos1-6" with length 6. Two 16-bit places make at most 14
        // characters, so the length fits its byte.
        const QByteArray text = "Pos" + QByteArray::number(prize.first) + '-' + QByteArray::number(prize.last);
        writer.WriteU16(prize.first).WriteU16(prize.last).WriteU32(prize.amount).WriteU8(quint8(text.size()));
        writer.WriteBytes(text);
    }
    LobbyDesignerEvents::Send(TrnEvent("XXXX", id, writer.Data()));
}

void CPokerTrnLobbyDesignerPage::slot_ShowTodaysAnnouncement()
{
    LobbyDesignerEvents::Send(LobbyDesignerEvents::ClientTexts());
}

// Sends the list as one run: LDEL, a TPLY packet per player, then LEND. Place and chips depend on
// each other, so a player has either a final place or a stack.
void CPokerTrnLobbyDesignerPage::slot_TrnSendPlayers()
{
    const quint32 id = GetTrnID();
    const quint8 status = GetTournStatus();
    const bool registered = m_pUi->CB_Registered->isChecked();
    LobbyDesignerEvents::Send(TrnEvent("LDEL", id, QByteArrayLiteral("LDELTPLY")));
    // From 0 to 99, and a bound for the index rather than the number of rows: 50 gives 50 players
    // when registered but 49 when not, since index 0 is then left out.
    const int count = std::rand() % 100;
    // Counts the rows actually sent, so places have no gap when index 0 is skipped: index 40 gets
    // place 41 when registered and 40 when not.
    quint16 position = 0;
    // Player 1000 is the player of this client, listed only when registered.
    for (int i = registered ? 0 : 1; i < count; ++i) {
        ++position;
        // Players from index 40 on are already out and hold a place; the first 40 are still
        // playing, shown by place 0. In a completed tournament everyone has a place.
        const quint16 place = (i >= 40 || Completed(status)) ? position : 0;
        // A player with a place has no chips left; the others get 0 to 19999.
        const quint32 chips = place != 0 ? 0 : quint32(std::rand() % 20000);
        const QByteArray data = CWireWriter()
                                    .WriteTag("TPLY")
                                    .WriteU32(1000 + quint32(i))
                                    .WriteU8(15) // name, chips, place and listing present
                                    .WriteUtf8Fixed(PlayerName(i), 12)
                                    .WriteU16(place)
                                    .WriteU32(chips)
                                    .WriteU8(1)
                                    .Data();
        LobbyDesignerEvents::Send(TrnEvent("TPLY", id, data));
    }
    // Closes the list even when no player was sent.
    LobbyDesignerEvents::Send(TrnEvent("LEND", id, QByteArrayLiteral("LENDTPLY")));
}

// Sends ten tables with ids 100 to 109 and numbers 1 to 10. The ids are the same on every click,
// while players and stacks are rolled anew.
void CPokerTrnLobbyDesignerPage::slot_TrnSendTables()
{
    const quint32 id = GetTrnID();
    for (quint32 i = 0; i < 10; ++i) {
        const quint8 players = quint8(4 + std::rand() % 4);
        // The two ranges meet only at 10000: the largest stack is 10000 to 10999 and the smallest
        // 9001 to 10000, so the smallest cannot exceed the largest.
        const quint32 largest = 10000 + quint32(std::rand() % 1000);
        const quint32 smallest = 10000 - quint32(std::rand() % 1000);
        // The mask has five bits set, one for each of the five fields after it. A further field
        // needs a further bit.
        const QByteArray data = CWireWriter()
                                    .WriteTag("TRTB")
                                    .WriteU32(id)
                                    .WriteU32(100 + i)
                                    .WriteU16(0x1f) // every field present
                                    .WriteU16(quint16(i + 1))
                                    .WriteU8(players)
                                    .WriteU32(largest)
                                    .WriteU32(smallest)
                                    .WriteU8(1) // the table stays
                                    .Data();
        LobbyDesignerEvents::Send(TrnEvent("TRTB", id, data));
    }
}

// Fills table 100, the first one slot_TrnSendTables makes, in a single packet with all its
// players.
void CPokerTrnLobbyDesignerPage::slot_TrnSendTablePlayers()
{
    const quint32 id = GetTrnID();
    const quint8 seats = 8;
    CWireWriter writer;
    // The last byte is the number of seats, not of entries: seats 2 and 5 are skipped below, so
    // six entries follow the 8.
    writer.WriteTag("TTPL").WriteU32(id).WriteU32(100).WriteU8(seats);
    for (int seat = 0; seat < seats; ++seat) {
        // Every third seat stays empty.
        if ((seat + 1) % 3 == 0)
            continue;
        // Each entry carries its seat number because empty seats leave gaps. Seat 0 is this client
        // whatever CB_Registered says, and the chips, 1000 to 20999, are rolled apart from those
        // in the player list.
        writer.WriteU8(quint8(seat))
            .WriteU32(1000 + quint32(seat))
            .WriteUtf8Fixed(PlayerName(seat), 12)
            .WriteU32(1000 + quint32(std::rand() % 20000));
    }
    LobbyDesignerEvents::Send(TrnEvent("TTPL", id, writer.Data()));
}
