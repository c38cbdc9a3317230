/*
 * Turns the state of a form into made-up table packets and hands them to the table plug-in as
 * internal events, so that a table window can be driven from buttons. The path is mostly the same:
 * a slot reads the form through GetPlayers and the small getters built on it, a Build method
 * writes the bytes, and SendTableMessage passes them on. Most packets are addressed to the one
 * test table, whose window has to be open first for those that act on it. Seat names and the last
 * winning hand are kept at file level and outlive a page. A second group of slots works on windows
 * directly: opening, tiling and closing tables, switching themes and laying out preview widgets.
 */
#include "CPokerTableDesignerPage.h"

#include "CCasinoTime.h"
#include "CEvent.h"
#include "CGameModel.h"
#include "CHandHistoryWindowController.h"
#include "CPluginInterfaceFunctions.h"
#include "CPokerTableConfig.h"
#include "CPokerTablePreviewWidget.h"
#include "CSettings.h"
#include "CTableMainWindowController.h"
#include "CThemeContainer.h"
#include "CUserInfo.h"
#include "CWireReader.h"
#include "CWireWriter.h"
#include "EngineLog.h"
#include "GlobalDefines.h"
#include "GlobalsMoney.h"
#include "GlobalsTexts.h"
#include "TableArrangement.h"
#include "TableComposition.h"
#include "Themes.h"
#include "ui_W_PokerTableDesignerPage.h"

#include <QFile>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>

#include <algorithm>
#include <array>
#include <iterator>

// Q_INIT_RESOURCE declares an external function and therefore can't be used inside a namespace,
// which is why this helper stands outside the anonymous one below. Calling it again is harmless.
static void InitTableDesignerResources()
{
    Q_INIT_RESOURCE(tabledesigner);
}

namespace {

// The ten test seats' names; entry 0 follows the login.
std::array<QString, CPokerTableDesignerPage::SeatRows> g_strPlayerNicks = {
    QStringLiteral("player1"), QStringLiteral("player2"), QStringLiteral("player3"), QStringLiteral("player4"),
    QStringLiteral("player5"), QStringLiteral("player6"), QStringLiteral("player7"), QStringLiteral("player8"),
    QStringLiteral("player9"), QStringLiteral("player10")};
// The last new winning hand, sent again by "Retry".
quint8 g_LastWinTypeForDealerSpeach = 1;
// 255 marks an unset card. The array has six places although the winning hands below fill five, so
// the last one stays 255.
std::array<quint8, 6> g_LastCardsForDealerSpeach = {255, 255, 255, 255, 255, 255};

// Indexed by the current entry of CO_Seats, so the order here has to match the combo box. There is
// no table for three seats: index 1 already means 4.
constexpr int SeatCounts[] = {2, 4, 5, 6, 7, 8, 9, 10};
// Indexed by the current entry of CO_GameType in the same way. The value 6 is left out, so index 5
// gives type 7, not 6.
constexpr int GameTypes[] = {1, 2, 3, 4, 5, 7, 8, 9, 10};
// A path inside the compiled-in resources; it can be opened only after InitTableDesignerResources
// has run.
constexpr const char* RecordingPath = ":/designer/tableinformation12345.hex";
// Spacing of the table IDs between monitors. It has to stay larger than PositionTablesMax, or the
// ranges would overlap: monitor 0 uses 1 to 25, monitor 1 uses 51 to 75, monitor 2 uses 101 to
// 125.
constexpr int PositionTablesPerMonitor = 50;
constexpr int PositionTablesMax = 25;

// Move type and amount of each entry of CO_PlayerMove.
struct SMove
{
    quint16 type;
    quint32 amount;
};
// The position in this list is the combo box index, so a new entry must be added at the same place
// in both. Index 2, for example, sends type 3 with amount 200.
constexpr SMove PlayerMoves[] = {{1, 0},   {2, 0},   {3, 200},  {4, 200},  {6, 200}, {10, 20}, {11, 20},
                                 {15, 20}, {17, 20}, {18, 20}, {25, 0}, {200, 0}, {201, 0}};
// Shared by the three deck cut answers; they differ only in the amount they send along.
constexpr quint16 MoveDeckCut = 24;

// Five cards of each named entry of CO_PlayWinningSound, "Random" first.
constexpr quint8 WinningHands[][5] = {{0, 0, 0, 0, 0},      {11, 43, 47, 7, 0}, {50, 12, 51, 43, 41},
                                      {11, 21, 37, 32, 8},  {1, 14, 27, 2, 3},  {46, 34, 22, 24, 36},
                                      {1, 3, 5, 7, 9},      {1, 14, 27, 2, 15}, {1, 14, 27, 40, 3},
                                      {5, 6, 7, 8, 9},      {9, 10, 11, 12, 0}};

// Starts a packet with the common head: TMSG, the test table's ID and the tag of the message
// itself. Callers append their fields in wire order to the writer returned here.
CWireWriter TableMessage(const char* tag)
{
    CWireWriter writer;
    writer.WriteTag("TMSG").WriteU32(CPokerTableDesignerPage::TestTableID).WriteTag(tag);
    return writer;
}

// Zero bytes up to the packet's full length.
QByteArray PadTo(const CWireWriter& writer, int size)
{
    // Only ever lengthens: a packet that already has the wanted size or more is returned
    // unchanged, not cut.
    QByteArray data = writer.Data();
    if (data.size() < size)
        data.append(QByteArray(size - data.size(), '\0'));
    return data;
}

// Gives four bytes in any case. The buffer starts as zeros and the length is passed explicitly, so
// a zero byte inside the code does not shorten the result and shift the fields that follow it.
QByteArray GameCode(int gameType)
{
    char code[4] = {0, 0, 0, 0};
    Globals::GetGameType(GlobalDefines::GameType(gameType), code);
    return QByteArray(code, 4);
}

// The recording's hex text to bytes: whitespace between digits, "#" to the
// end of a line. Anything else, or an odd digit, gives nothing at all.
QByteArray ParseHexText(const QByteArray& text)
{
    // Reads one character at a time and keeps the first digit of a pair in "high" until the second
    // one arrives. "4a 4B" gives the two bytes 0x4A and 0x4B.
    QByteArray out;
    // -1 means that no digit is waiting for its partner; 0 would not do, since it is a valid
    // digit.
    int high = -1;
    bool comment = false;
    for (const char c : text) {
        if (comment) {
            // The newline itself ends the comment and is swallowed here, so the next character is
            // read as data again.
            comment = c != '\n';
            continue;
        }
        if (c == '#') {
            // A comment may not split a pair: "4#" followed by "a" on the next line is rejected
            // and not joined to 0x4A. The whitespace branch below applies the same rule.
            if (high >= 0)
                return QByteArray();
            comment = true;
            continue;
        }
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
            if (high >= 0)
                return QByteArray();
            continue;
        }
        // Stays -1 for a character that is no hex digit, which then discards the whole text and
        // not just that character.
        int value = -1;
        if (c >= '0' && c <= '9')
            value = c - '0';
        else if (c >= 'a' && c <= 'f')
            value = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            value = c - 'A' + 10;
        if (value < 0)
            return QByteArray();
        if (high < 0) {
            high = value;
        } else {
            // For "4a" this is 4 * 16 + 10 = 74, or 0x4A.
            out.append(char(high * 16 + value));
            high = -1;
        }
    }
    // A digit still waiting at the end means an odd count, so the bytes collected so far are
    // dropped as well.
    return high >= 0 ? QByteArray() : out;
}

} // namespace

// The grid's buttons of one seat, row by row.
struct SGridSeatRow
{
    // Borrowed pointers: the widgets belong to the page's form, so a row must not be kept longer
    // than the page.
    QCheckBox* pPlayer;
    QCheckBox* pInGame;
    QCheckBox* pSittingOut;
    QRadioButton* pDealer;
    QRadioButton* pCurrent;
};

// Maps the form's widgets, numbered 1 to 10, to seats counted from 0: entry 0 holds CB_Player1 and
// its neighbours. The array is built anew on each call, which costs only pointer copies and leaves
// nothing to keep in step.
static std::array<SGridSeatRow, CPokerTableDesignerPage::SeatRows> GridRows(Ui_W_PokerTableDesignerPage* ui)
{
// The number is pasted onto the widget names, so renaming or removing one of these widgets in the
// form breaks the build here instead of failing at run time.
#define KV_SEAT_ROW(n) {ui->CB_Player##n, ui->CB_InGame##n, ui->CB_SittingOut##n, ui->RB_Dealer##n, ui->RB_CurrentPlayer##n}
    return {{KV_SEAT_ROW(1), KV_SEAT_ROW(2), KV_SEAT_ROW(3), KV_SEAT_ROW(4), KV_SEAT_ROW(5), KV_SEAT_ROW(6),
             KV_SEAT_ROW(7), KV_SEAT_ROW(8), KV_SEAT_ROW(9), KV_SEAT_ROW(10)}};
#undef KV_SEAT_ROW
}

// The order of the steps matters. Stored values go into the spin boxes before their signals are
// connected, and the slots that write settings back run only after the check boxes have been
// filled.
CPokerTableDesignerPage::CPokerTableDesignerPage(QWidget* parent)
    : QWidget(parent), m_pUi(new Ui_W_PokerTableDesignerPage), m_Random(QRandomGenerator::global()->generate())
{
    // These two are file-level and survive an earlier page, so a new page starts without that
    // page's last hand.
    g_LastWinTypeForDealerSpeach = 1;
    g_LastCardsForDealerSpeach.fill(255);
    m_pUi->setupUi(this);

    CSettings* pSettings = CSettings::GetInstance();
    // The ranges come before the values, so that a stored number outside them is clamped on entry.
    // The maximum starts at 1, the minimum at 0.
    m_pUi->SB_AutoPlayMin->setRange(0, 9);
    m_pUi->SB_AutoPlayMax->setRange(1, 9);
    m_pUi->SB_AutoPlayMin->setValue(pSettings->GetAutoPlayTimeMin());
    m_pUi->SB_AutoPlayMax->setValue(pSettings->GetAutoPlayTimeMax());

    using Page = CPokerTableDesignerPage;
    Ui_W_PokerTableDesignerPage* ui = m_pUi;
    connect(CUserInfo::GetInstance(), &CUserInfoDataModel::signal_LoginStateChanged, this,
            &Page::slot_LoginStateChange);
    connect(ui->CO_GameType, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &Page::slot_SettingChanged);
    connect(ui->CO_Seats, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &Page::slot_SettingChanged);
    // clicked is emitted for user action and not for setChecked, so slot_SettingChanged can set
    // the radio buttons itself without being called again.
    for (QAbstractButton* pButton : std::initializer_list<QAbstractButton*>{
             ui->CB_IsTournamentTable, ui->CB_NoRunningGame, ui->RB_ChipAmountNo, ui->RB_ChipAmountNormal,
             ui->RB_ChipAmountLarge})
        connect(pButton, &QAbstractButton::clicked, this, &Page::slot_SettingChanged);
    for (const SGridSeatRow& row : GridRows(ui))
        for (QAbstractButton* pButton : std::initializer_list<QAbstractButton*>{
                 row.pPlayer, row.pInGame, row.pSittingOut, row.pDealer, row.pCurrent})
            connect(pButton, &QAbstractButton::clicked, this, &Page::slot_SettingChanged);

    // Pairs of button and slot, connected in one loop below. A new button needs just one more line
    // here, provided its slot takes no arguments and returns nothing.
    const std::pair<QPushButton*, void (Page::*)()> buttons[] = {
        {ui->PB_Show, &Page::slot_Show},
        {ui->PB_ShowPreview, &Page::slot_ShowPreview},
        {ui->PB_OpenTable, &Page::slot_OpenTable},
        {ui->PB_OpenHandHistoryTable, &Page::slot_OpenHistoryTable},
        {ui->PB_TrnRebuy, &Page::slot_ShowTournamentRebuyDialog},
        {ui->PB_TrnAddon, &Page::slot_ShowTournamentAddonDialog},
        {ui->PB_TrnAddonRebuy, &Page::slot_ShowTournamentAddonAndRebuyDialog},
        {ui->PB_ReservedSeat, &Page::slot_ShowReservedSeatDialog},
        {ui->PB_Rebuy, &Page::slot_ShowRebuyDialog},
        {ui->PB_AutoTopUp, &Page::slot_ShowAutoTopUpDialog},
        {ui->PB_BadBeatJackpot, &Page::slot_BadBeatJackpot},
        {ui->PB_Preview, &Page::slot_OpenPreview},
        {ui->PB_DoReconnect, &Page::slot_DoReconnect},
        {ui->PB_DealBurn1, &Page::slot_DealBurn1},
        {ui->PB_DealBurn2, &Page::slot_DealBurn2},
        {ui->PB_DealBurn3, &Page::slot_DealBurn3},
        {ui->PB_DeckCut, &Page::slot_DeckCut},
        {ui->PB_DeckCut_Cut, &Page::slot_DeckCut_Cut},
        {ui->PB_DeckCut_NoCut, &Page::slot_DeckCut_NoCut},
        {ui->PB_DeckCut_Timeout, &Page::slot_DeckCut_Timeout},
        {ui->PB_1Card, &Page::slot_Deal1Card},
        {ui->PB_DealFlop, &Page::slot_DealFlop},
        {ui->PB_DealTurn, &Page::slot_DealTurn},
        {ui->PB_DealRiver, &Page::slot_DealRiver},
        {ui->PB_DealToPlayer, &Page::slot_DealToPlayer},
        {ui->PB_TPNormal, &Page::slot_TPNormal},
        {ui->PB_TPTile, &Page::slot_TPTile},
        {ui->PB_TPCascade, &Page::slot_TPCascade},
        {ui->PB_TPClose, &Page::slot_TPClose},
        {ui->PB_ReloadTableConfig, &Page::slot_ReloadTableConfig},
        {ui->PB_NextBg, &Page::slot_NextBg},
        {ui->PB_NextSubTheme, &Page::slot_NextSubTheme},
        {ui->PB_BeamAway, &Page::slot_BeamAway},
        {ui->PB_BeamBack, &Page::slot_BeamBack},
        {ui->PB_BeamAwaySingle, &Page::slot_BeamAwaySingle},
        {ui->PB_ActionButtons, &Page::slot_ActionButtons},
        {ui->PB_PreActionButtons, &Page::slot_PreActionButtons},
        {ui->PB_PlayerMove, &Page::slot_PlayerMove},
        {ui->PB_PlayWinningSound, &Page::slot_PlayWinningSound},
        {ui->PB_PlayWinningSoundRetry, &Page::slot_PlayWinningSoundRetry},
        {ui->PB_Chat, &Page::slot_ChatClicked},
    };
    for (const auto& button : buttons)
        connect(button.first, &QPushButton::clicked, this, button.second);
    // The check box reports user clicks only, whereas the spin boxes also report changes made by
    // code. Code that changes CB_AutoPlay therefore has to call the slot itself, as
    // slot_ActionButtons does.
    connect(ui->CB_AutoPlay, &QCheckBox::clicked, this, &Page::slot_AutoPlayChanged);
    connect(ui->SB_AutoPlayMin, QOverload<int>::of(&QSpinBox::valueChanged), this, &Page::slot_AutoPlayChanged);
    connect(ui->SB_AutoPlayMax, QOverload<int>::of(&QSpinBox::valueChanged), this, &Page::slot_AutoPlayChanged);
    connect(ui->CB_StoreTablePos, &QCheckBox::clicked, this, &Page::slot_StoreTablePosChanged);

    const std::array<SGridSeatRow, SeatRows> rows = GridRows(ui);
    for (int seat = 0; seat < SeatRows; ++seat)
        rows[seat].pPlayer->setText(g_strPlayerNicks[seat]);
    // Brings visibility and enabled state of the seat grid in line with the form's initial values,
    // which no click has announced.
    slot_SettingChanged();
    // Has to come before slot_AutoPlayChanged below: that slot writes the check box back to the
    // settings and would otherwise overwrite the stored choice with the form's default.
    ui->CB_AutoPlay->setChecked(pSettings->GetAutoPlayEnabled());
    ui->CB_StoreTablePos->setChecked(pSettings->GetStoreTablePos());
    // The spin boxes for a second and third monitor are only hidden, not reset.
    // OpenPositioningTables still reads their values.
    const int screens = QGuiApplication::screens().size();
    ui->SB_Monitor2->setVisible(screens > 1);
    ui->SB_Monitor3->setVisible(screens > 2);
    // Also puts a stored minimum and maximum into order if they were the wrong way round.
    slot_AutoPlayChanged();
    slot_LoginStateChange();
}

CPokerTableDesignerPage::~CPokerTableDesignerPage()
{
    // Frees only the structure that holds the pointers. The widgets are children of the page and
    // are deleted by the QWidget destructor.
    delete m_pUi;
}

// An index outside the ten seats gives an empty name, so callers can pass a seat on without
// checking it first.
QString CPokerTableDesignerPage::PlayerNick(int seat)
{
    return seat >= 0 && seat < SeatRows ? g_strPlayerNicks[seat] : QString();
}

quint8 CPokerTableDesignerPage::LastWinType()
{
    return g_LastWinTypeForDealerSpeach;
}

// Returns a copy of the six raw card bytes, unset places included as 255; later hands do not
// change it.
QByteArray CPokerTableDesignerPage::LastWinCards()
{
    return QByteArray(reinterpret_cast<const char*>(g_LastCardsForDealerSpeach.data()),
                      int(g_LastCardsForDealerSpeach.size()));
}

// Gives 0 to n - 1, so Random(52) yields 0 to 51. Zero is caught because a modulo by zero would be
// undefined.
quint32 CPokerTableDesignerPage::Random(quint32 n)
{
    return n == 0 ? 0 : m_Random.generate() % n;
}

// ---- the seat description --------------------------------------------------

void CPokerTableDesignerPage::GetPlayers(bool* enabled, bool* inGame, quint8* seatCount, quint8* firstPlayer,
                                         quint8* playerCount, bool* sitsOut) const
{
    // Reads the grid in one pass and is the common source for the getters and Build methods. Any
    // output may be null when the caller doesn't need it, but an array that is passed must have
    // room for SeatRows entries.
    const int index = m_pUi->CO_Seats->currentIndex();
    // No selection, index -1, counts as a table without seats, so no seat below can be on.
    const int count = index >= 0 && index < int(std::size(SeatCounts)) ? SeatCounts[index] : 0;
    const std::array<SGridSeatRow, SeatRows> rows = GridRows(m_pUi);
    // Stays NoSeat when no seat is occupied. That value travels on through GetDealer and
    // GetCurrentPlayer.
    quint8 first = NoSeat;
    quint8 players = 0;
    for (int seat = 0; seat < SeatRows; ++seat) {
        // A check box beyond the chosen table size keeps its tick while hidden, so the tick alone
        // is not enough. With four seats chosen, a tick at seat index 6 counts for nothing; with
        // eight seats it counts again.
        const bool on = rows[seat].pPlayer->isChecked() && seat < count;
        if (enabled)
            enabled[seat] = on;
        if (inGame)
            inGame[seat] = on && rows[seat].pInGame->isChecked();
        if (sitsOut)
            sitsOut[seat] = on && rows[seat].pSittingOut->isChecked();
        if (on) {
            if (first == NoSeat)
                first = quint8(seat);
            ++players;
        }
    }
    if (seatCount)
        *seatCount = quint8(count);
    if (firstPlayer)
        *firstPlayer = first;
    if (playerCount)
        *playerCount = players;
}

// Shared by GetDealer and GetCurrentPlayer, which differ only in the column of radio buttons they
// ask for. The array must hold SeatRows entries.
static quint8 SelectedSeat(Ui_W_PokerTableDesignerPage* ui, bool dealer, const bool* inGame, quint8 first)
{
    if (ui->CB_NoRunningGame->isChecked())
        return CPokerTableDesignerPage::NoSeat;
    const std::array<SGridSeatRow, CPokerTableDesignerPage::SeatRows> rows = GridRows(ui);
    for (int seat = 0; seat < CPokerTableDesignerPage::SeatRows; ++seat) {
        QRadioButton* pButton = dealer ? rows[seat].pDealer : rows[seat].pCurrent;
        // A marked seat counts only while it is in the game. Otherwise the result is the first
        // occupied seat the caller passed in, or NoSeat if there is none.
        if (pButton->isChecked() && inGame[seat])
            return quint8(seat);
    }
    return first;
}

// NoSeat from here doubles as the sign that no hand is running: GetHandSize then gives no cards,
// and BuildTableInformation leaves out board, bets per seat and exchanges.
quint8 CPokerTableDesignerPage::GetDealer() const
{
    bool inGame[SeatRows];
    quint8 first = NoSeat;
    GetPlayers(nullptr, inGame, nullptr, &first, nullptr, nullptr);
    return SelectedSeat(m_pUi, true, inGame, first);
}

quint8 CPokerTableDesignerPage::GetCurrentPlayer() const
{
    bool inGame[SeatRows];
    quint8 first = NoSeat;
    GetPlayers(nullptr, inGame, nullptr, &first, nullptr, nullptr);
    return SelectedSeat(m_pUi, false, inGame, first);
}

// Without a valid selection the game is Hold'em, so callers get a usable type in any case.
int CPokerTableDesignerPage::GetGameType() const
{
    const int index = m_pUi->CO_GameType->currentIndex();
    return index >= 0 && index < int(std::size(GameTypes)) ? GameTypes[index] : GlobalDefines::GT_HOLDEM;
}

// A game begin announces five card draw as Hold'em. The table information keeps the real type, so
// the two packets differ on purpose for this one game.
int CPokerTableDesignerPage::GetGameBeginGameType() const
{
    const int type = GetGameType();
    return type == GlobalDefines::GT_5CARD ? int(GlobalDefines::GT_HOLDEM) : type;
}

// Number of cards dealt to a seat. BuildTableInformation also uses it as the bound for the random
// exchange counts, so the draw games need a value above zero here.
quint8 CPokerTableDesignerPage::GetHandSize() const
{
    if (GetDealer() == NoSeat)
        return 0;
    switch (GetGameType()) {
    case GlobalDefines::GT_HOLDEM: return 2;
    case GlobalDefines::GT_OMAHA:
    case GlobalDefines::GT_OMAHA_HILO: return 4;
    case GlobalDefines::GT_SEVEN_CARD:
    case GlobalDefines::GT_SEVEN_CARD_HILO:
    case GlobalDefines::GT_SEVEN_CARD_CHOICE: return 7;
    case GlobalDefines::GT_BADUGI: return 4;
    case GlobalDefines::GT_2TO7:
    // Five card draw holds five, like deuce-to-seven: with none its
    // exchanges would have no range to lie in.
    case GlobalDefines::GT_5CARD: return 5;
    default: return 0;
    }
}

// Multiplies the random amounts; 0 turns them off. The large factor still fits 32 bits: the
// biggest pot is 4999 * 19999 = 99975001.
quint32 CPokerTableDesignerPage::GetAmountFactor() const
{
    if (m_pUi->CB_NoRunningGame->isChecked() || m_pUi->RB_ChipAmountNo->isChecked())
        return 0;
    return m_pUi->RB_ChipAmountLarge->isChecked() ? 19999 : 1;
}

// Only a wish: BuildTableInformation limits it to one pot less than there are seats. With normal
// chips at a table for two, the 3 becomes 1.
quint8 CPokerTableDesignerPage::GetPotWish() const
{
    if (m_pUi->CB_NoRunningGame->isChecked() || m_pUi->RB_ChipAmountNo->isChecked())
        return 0;
    if (m_pUi->RB_ChipAmountLarge->isChecked()) {
        // The seat count is checked before the subtraction, as 0 - 1 would wrap to 255 in a
        // quint8.
        quint8 seatCount = 0;
        GetPlayers(nullptr, nullptr, &seatCount, nullptr, nullptr, nullptr);
        return seatCount > 0 ? quint8(seatCount - 1) : 0;
    }
    return 3;
}

char CPokerTableDesignerPage::GetMoneyType() const
{
    if (m_pUi->RB_MT_Dollar->isChecked())
        return 'R';
    if (m_pUi->RB_MT_Play->isChecked())
        return 'P';
    // Also the answer when neither of the two buttons above is checked.
    return 'E';
}

// Combines bits: an occupied seat has 0x03, being in the game adds 0x80 and sitting out adds 0x08.
// A seat that is both in the game and sitting out gives 0x83 | 0x08 = 0x8B.
quint16 CPokerTableDesignerPage::GetPlayerState(quint8 seat) const
{
    bool enabled[SeatRows];
    bool inGame[SeatRows];
    bool sitsOut[SeatRows];
    GetPlayers(enabled, inGame, nullptr, nullptr, nullptr, sitsOut);
    // The range check comes first because it guards the array access; a seat such as NoSeat is
    // treated like an empty one.
    if (seat >= SeatRows || !enabled[seat])
        return 0x01;
    quint16 state = inGame[seat] ? 0x83 : 0x03;
    if (sitsOut[seat])
        state |= 0x08;
    return state;
}

// ---- login, grid and settings ----------------------------------------------

void CPokerTableDesignerPage::slot_LoginStateChange()
{
    CUserInfo* pUser = CUserInfo::GetInstance();
    const bool loggedIn = pUser->IsLoggedIn();
    // The name is kept in the file-level list, so packets and previews built later use it too.
    // Logging out restores the default name.
    g_strPlayerNicks[0] = loggedIn ? pUser->GetNickname() : QStringLiteral("player1");
    m_pUi->CB_Player1->setText(g_strPlayerNicks[0]);
    m_pUi->PB_ActionButtons->setVisible(loggedIn);
    m_pUi->PB_PreActionButtons->setVisible(loggedIn);
}

// Makes the grid consistent after a change: first the selection of dealer and current player, then
// which rows are shown and which buttons can be used.
void CPokerTableDesignerPage::slot_SettingChanged()
{
    quint8 seatCount = 0;
    GetPlayers(nullptr, nullptr, &seatCount, nullptr, nullptr, nullptr);
    // Both seats are worked out before the loop, since they are read from the very radio buttons
    // the loop changes.
    const quint8 dealer = GetDealer();
    const quint8 current = GetCurrentPlayer();
    const std::array<SGridSeatRow, SeatRows> rows = GridRows(m_pUi);
    // Exclusive buttons keep their one checked button when told to clear;
    // without a seat nothing is selected anew.
    for (int seat = 0; seat < SeatRows; ++seat) {
        rows[seat].pCurrent->setChecked(seat == current);
        rows[seat].pDealer->setChecked(seat == dealer);
    }
    for (int seat = 0; seat < SeatRows; ++seat) {
        const SGridSeatRow& row = rows[seat];
        // The first two rows stay visible even when no table size is selected.
        const bool visible = seat < 2 || seatCount > seat;
        for (QWidget* pWidget : std::initializer_list<QWidget*>{row.pPlayer, row.pInGame, row.pSittingOut,
                                                                row.pDealer, row.pCurrent})
            pWidget->setVisible(visible);
        // An empty seat can't be in the game, sit out or hold the button, so its other controls
        // are greyed out. Their ticks stay, and GetPlayers ignores them.
        const bool on = row.pPlayer->isChecked();
        for (QWidget* pWidget :
             std::initializer_list<QWidget*>{row.pInGame, row.pSittingOut, row.pDealer, row.pCurrent})
            pWidget->setEnabled(on);
    }
}

// Copies the three auto play controls into the settings, swapping minimum and maximum if needed.
void CPokerTableDesignerPage::slot_AutoPlayChanged()
{
    CSettings* pSettings = CSettings::GetInstance();
    pSettings->SetAutoPlayEnabled(m_pUi->CB_AutoPlay->isChecked(), nullptr, true);
    // Both values are read before either box is changed. With 5 and 3, the minimum becomes 3 first
    // and a nested run stores 3 and 3; then the maximum becomes 5, and 3 and 5 are stored.
    const int minimum = m_pUi->SB_AutoPlayMin->value();
    const int maximum = m_pUi->SB_AutoPlayMax->value();
    if (maximum < minimum) {
        // Each change runs this slot again, which finds them in order.
        m_pUi->SB_AutoPlayMin->setValue(maximum);
        m_pUi->SB_AutoPlayMax->setValue(minimum);
    }
    // Reads the boxes again instead of using the local values, which are outdated after a swap.
    pSettings->SetAutoPlayTimeMin(m_pUi->SB_AutoPlayMin->value(), nullptr, true);
    pSettings->SetAutoPlayTimeMax(m_pUi->SB_AutoPlayMax->value(), nullptr, true);
}

void CPokerTableDesignerPage::slot_StoreTablePosChanged()
{
    CSettings::GetInstance()->SetStoreTablePos(m_pUi->CB_StoreTablePos->isChecked(), nullptr, true);
}

// ---- sending -----------------------------------------------------------------

void CPokerTableDesignerPage::SendTableMessage(const QByteArray& data)
{
    // The single way out for packets with the TMSG head. Without a plug-in the packet is logged
    // and dropped, so the buttons simply have no effect.
    CPluginInterfaceFunctions* pPlugin = TableComposition::Plugin();
    if (!pPlugin) {
        qCWarning(lcTableEngine) << "designer page: no table plug-in for a made-up packet";
        return;
    }
    pPlugin->SendInternEvent(CEvent("PKRT", "TMSG", 0, 0, data), false);
}

void CPokerTableDesignerPage::OpenTestTable()
{
    // Called ahead of messages that need the table's window, so that it is there when they arrive.
    CTableMainWindowController::GetInstance(TestTableID)->ShowWindow(true);
}

// Returns false if the page was destroyed while the box was open. The caller must then return at
// once without touching a member, because "this" no longer exists.
bool CPokerTableDesignerPage::ShowBox(bool warning, const QString& title, const QString& text)
{
    // The designer window may replace the page while the box waits: the box
    // goes with it, and so does the rest of the click.
    QPointer<CPokerTableDesignerPage> pGuard(this);
    // The box is a child of the page and dies with it. The guarded pointer is then null, which
    // makes the delete below harmless instead of a second deletion.
    QPointer<QMessageBox> pBox = new QMessageBox(warning ? QMessageBox::Warning : QMessageBox::Information, title,
                                                 text, QMessageBox::Ok, this);
    pBox->setObjectName(QStringLiteral("tableDesignerBox"));
    // Runs a nested event loop, and this is where the page can be deleted.
    pBox->exec();
    delete pBox.data();
    return !pGuard.isNull();
}

// ---- the table picture ---------------------------------------------------------

QByteArray CPokerTableDesignerPage::BuildTableInformation()
{
    // Writes the complete picture of the table as TBIN. Counts stand in front of the values they
    // cover, so a count and its loop must change together, and fixed blocks of ten entries are
    // written whatever the table size.
    bool enabled[SeatRows];
    bool inGame[SeatRows];
    quint8 seatCount = 0;
    GetPlayers(enabled, inGame, &seatCount, nullptr, nullptr, nullptr);
    const quint8 dealer = GetDealer();
    const quint8 current = GetCurrentPlayer();
    const int gameType = GetGameType();
    const quint8 handSize = GetHandSize();
    const quint32 factor = GetAmountFactor();
    const bool noGame = m_pUi->CB_NoRunningGame->isChecked();
    // A hand counts as running when there is a dealer seat. This covers both the "no running game"
    // tick and a table with nobody at it.
    const bool running = dealer != NoSeat;
    const bool loggedIn = CUserInfo::GetInstance()->IsLoggedIn();

    // The state depends on the form: 24 without a game, 15 for the three seven card games, 14 for
    // the others.
    quint16 state = 14;
    if (noGame)
        state = 24;
    else if (gameType == GlobalDefines::GT_SEVEN_CARD || gameType == GlobalDefines::GT_SEVEN_CARD_HILO ||
             gameType == GlobalDefines::GT_SEVEN_CARD_CHOICE)
        state = 15;

    CWireWriter w = TableMessage("TBIN");
    w.WriteLatin1Fixed(QStringLiteral("Testtable"), 20)
        .WriteU8('N')
        .WriteU8('N')
        .WriteU8(quint8(GetMoneyType()))
        .WriteBytes(GameCode(gameType))
        .WriteU16(state)
        .WriteU8(seatCount)
        .WriteU8(current)
        .WriteU8(15)
        .WriteU8(dealer)
        .WriteU32(20)
        .WriteU32(40)
        .WriteU32(10)
        .WriteU32(20)
        .WriteU32(123456789)
        .WriteU32(23)
        .WriteU8(10)
        .WriteU8(30)
        .WriteU8(10)
        .WriteZeros(1)
        .WriteU8(50)
        .WriteZeros(3);
    // With amounts switched off the count is 0 and no values follow, rather than three zeros.
    const quint8 betCount = factor != 0 ? 3 : 0;
    w.WriteU8(betCount);
    for (int i = 0; i < betCount; ++i)
        w.WriteU32(Random(500) * factor);

    // Only Hold'em and the two Omaha games have common cards. The others write a count of 0.
    const bool board = running && (gameType == GlobalDefines::GT_HOLDEM || gameType == GlobalDefines::GT_OMAHA ||
                                   gameType == GlobalDefines::GT_OMAHA_HILO);
    w.WriteTag("TCDS").WriteU8(board ? 5 : 0);
    for (int i = 0; board && i < 5; ++i)
        w.WriteU8(quint8(Random(52)));

    // One record per seat of the table, occupied or not: an empty seat sends an empty name and a
    // zero amount. Skipping it would shift the seats behind it, as the record carries no seat
    // number.
    w.WriteTag("PLYS").WriteU8(seatCount);
    for (quint8 seat = 0; seat < seatCount && seat < SeatRows; ++seat) {
        const bool dealt = running && inGame[seat];
        w.WriteTag("PLYR");
        w.WriteLatin1Fixed(enabled[seat] ? g_strPlayerNicks[seat] : QString(), 12);
        w.WriteZeros(40);
        w.WriteU8(quint8(1 + Random(2)));
        w.WriteU16(0).WriteZeros(1);
        w.WriteU32(enabled[seat] ? Random(1234567890) : 0);
        w.WriteU16(GetPlayerState(seat));
        w.WriteU16(quint16(1 + Random(13))).WriteZeros(2);
        w.WriteU32(dealt ? Random(500) * factor : 0);
        // Only the logged-in user's own seat gets card values, counted up from 0: a Hold'em hand
        // is 0 and 1. The other seats get 254 for each card.
        const quint8 cards = dealt ? handSize : 0;
        w.WriteU8(cards);
        for (quint8 card = 0; card < cards; ++card)
            w.WriteU8(seat == 0 && loggedIn ? card : 254);
    }

    // Computed as int so that a table with no seats gives -1, which the outer max turns into 0.
    // With 10 seats and large amounts the result is 9 pots.
    const quint8 pots = quint8(std::max(0, std::min<int>(GetPotWish(), seatCount - 1)));
    w.WriteTag("POTS").WriteU8(pots);
    for (int i = 0; i < pots; ++i)
        w.WriteU32(Random(5000) * factor).WriteU32(10);

    w.WriteTag("PICS");
    // Runs over all ten seats even at a smaller table, as do RATS and the blocks at the end of the
    // packet.
    for (quint32 seat = 0; seat < SeatRows; ++seat)
        w.WriteU32(seat);
    w.WriteTag("RATS");
    for (int seat = 0; seat < SeatRows; ++seat)
        w.WriteU8(quint8(Random(6)));

    // The two check boxes add a bit each to the fixed base. With both ticked the value is
    // 0x00580100.
    quint32 configBits = 0x00100100;
    if (m_pUi->CB_BadBeatJackpot->isChecked())
        configBits |= 0x00400000;
    if (m_pUi->CB_BurnCards->isChecked())
        configBits |= 0x00080000;
    w.WriteU32(configBits).WriteU32(0).WriteU32(50000).WriteU32(0);

    // For the three draw games, three stages of ten bytes follow, one for each seat. The random
    // value lies below the hand size, so 0 to 3 for Badugi and 0 to 4 for the five card games.
    // GetHandSize isn't 0 here because "running" already requires a dealer.
    const bool draw = running && (gameType == GlobalDefines::GT_BADUGI || gameType == GlobalDefines::GT_2TO7 ||
                                  gameType == GlobalDefines::GT_5CARD);
    const quint8 stages = draw ? 3 : 0;
    w.WriteU8(stages);
    for (int stage = 0; stage < stages; ++stage)
        for (int seat = 0; seat < SeatRows; ++seat)
            w.WriteU8(enabled[seat] ? quint8(Random(handSize)) : 0);
    w.WriteZeros(8);
    // Spreads the values 0 to 6 over the seats and starts again: seat 7 gets 0, seat 9 gets 2.
    for (int seat = 0; seat < SeatRows; ++seat)
        w.WriteU8(enabled[seat] ? quint8(seat % 7) : 0);
    for (int seat = 0; seat < SeatRows; ++seat)
        w.WriteU32(enabled[seat] ? 2000 : 0);
    return w.Data();
}

// Sent after the table information when the tournament box is ticked. Its three times are set
// relative to the casino clock, so they lie ahead each time the packet is built.
QByteArray CPokerTableDesignerPage::BuildTableLevel() const
{
    const quint32 now = CCasinoTime::GetInstance()->GetTimeUTC();
    CWireWriter w = TableMessage("TLIN");
    w.WriteU32(99999).WriteU8(2).WriteZeros(2).WriteU8('S');
    for (quint32 v : {10u, 20u, 5u, 10u, 20u, 40u, 20u, 40u, 10u, 20u, 40u, 20u})
        w.WriteU32(v);
    w.WriteU16(1863).WriteU16(349).WriteU16(35).WriteZeros(4);
    w.WriteU32(1500).WriteU32(now + 20).WriteU32(now + 40).WriteU32(now + 60);
    w.WriteU16(999).WriteZeros(2);
    return w.Data();
}

void CPokerTableDesignerPage::slot_Show()
{
    // The window is opened before the packet goes out, and the level packet follows the table
    // information it adds to.
    const QByteArray information = BuildTableInformation();
    OpenTestTable();
    SendTableMessage(information);
    if (m_pUi->CB_IsTournamentTable->isChecked())
        SendTableMessage(BuildTableLevel());
}

// Loads the recorded packet and returns it as bytes. An empty result means that the file could not
// be opened or parsed; both cases are logged here, so the caller need not log again.
QByteArray CPokerTableDesignerPage::GetTableInformationPreview()
{
    // Must run before the file is opened, as the ":/" path may not be registered yet.
    InitTableDesignerResources();
    QFile file(QString::fromLatin1(RecordingPath));
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcTableEngine) << "designer page: recorded table information missing";
        return QByteArray();
    }
    const QByteArray bytes = ParseHexText(file.readAll());
    if (bytes.isEmpty())
        qCWarning(lcTableEngine) << "designer page: recorded table information unreadable";
    return bytes;
}

void CPokerTableDesignerPage::slot_OpenPreview()
{
    // The themes are set before the window is opened, so the preview appears with this fixed look
    // and not with the one in use. They are not set back afterwards.
    Themes::Dealer()->SetThemeID(228);
    Themes::Chips()->SetThemeID(224);
    Themes::Emoticons()->SetThemeID(222);
    Themes::CardFaces()->SetThemeID(201);
    Themes::CardBack()->SetThemeID(211);
    Themes::CartoonAvatars()->SetThemeID(221);
    const QByteArray recording = GetTableInformationPreview();
    CWireReader reader(recording);
    // Skips the four letters of the leading tag; the table's ID follows directly, just as
    // TableMessage writes it.
    reader.Skip(4);
    const quint32 tableId = reader.ReadU32();
    // A missing or truncated recording ends here, before a window is opened for a table that can't
    // be filled.
    if (!reader.IsOk() || tableId == 0)
        return;
    // The recording names its own table; its window is the one that shows it.
    CTableMainWindowController::GetInstance(tableId)->ShowWindow(true);
    SendTableMessage(recording);
}

// ---- tools ---------------------------------------------------------------------

void CPokerTableDesignerPage::slot_OpenTable()
{
    // Takes the real table ID from the spin box, unlike most of the buttons here, which work on
    // the test table.
    TableComposition::RequestConnectToTable(quint32(m_pUi->SB_OpenTable->value()));
}

void CPokerTableDesignerPage::slot_OpenHistoryTable()
{
    CHandHistoryWindowController::GetInstance(TestTableID)->ShowGameID(123456);
}

void CPokerTableDesignerPage::slot_ShowPreview()
{
    // Has no parent and so becomes a window of its own that can outlive the page. WA_DeleteOnClose
    // frees it and its preview widgets when it is closed.
    auto* pSheet = new QWidget;
    pSheet->setObjectName(QStringLiteral("tableDesignerPreviews"));
    pSheet->setAttribute(Qt::WA_DeleteOnClose);
    pSheet->resize(1, 1);
    auto* pGrid = new QGridLayout(pSheet);
    pGrid->setSpacing(0);
    pGrid->setContentsMargins(0, 0, 0, 0);
    QList<QString> names;
    QList<QString> amounts;
    QList<QString> empty;
    for (int seat = 0; seat < SeatRows; ++seat) {
        names << g_strPlayerNicks[seat];
        amounts << Globals::MoneyToString('R', Random(12345), true);
        empty << QString();
    }
    int cell = 0;
    // The sizes have to run downwards, because the three lists are shortened in place: after the
    // round for 2 seats only two names are left, and a larger table could not be filled.
    for (int seats : {10, 9, 8, 7, 6, 5, 4, 2}) {
        names = names.mid(0, seats);
        amounts = amounts.mid(0, seats);
        empty = empty.mid(0, seats);
        auto* pTaken = new CPokerTablePreviewWidget(pSheet);
        pTaken->SetTable(names, amounts, true);
        // Four columns, filled row by row with a taken and a free table side by side. The pair for
        // 10 seats takes cells 0 and 1, the pair for 8 seats starts the second row at cell 4, and
        // the sixteen cells make four rows.
        pGrid->addWidget(pTaken, cell / 4, cell % 4);
        ++cell;
        auto* pFree = new CPokerTablePreviewWidget(pSheet);
        pFree->SetTable(empty, empty, true);
        pGrid->addWidget(pFree, cell / 4, cell % 4);
        ++cell;
    }
    pSheet->adjustSize();
    pSheet->show();
}

void CPokerTableDesignerPage::slot_DoReconnect()
{
    if (CPluginInterfaceFunctions* pPlugin = TableComposition::Plugin())
        pPlugin->ConnectionEstablished(99);
}

// Brings one monitor to exactly "count" tables: surplus ones are closed first, then the wanted
// ones are shown and moved. The count should not exceed PositionTablesMax, since tables above it
// are not closed by a later call.
void CPokerTableDesignerPage::OpenPositioningTables(int count, int monitor)
{
    if (monitor < 0)
        return;
    const quint32 base = quint32(monitor) * PositionTablesPerMonitor;
    // For 3 tables on monitor 1 the base is 50: IDs 54 to 75 are closed here and 51 to 53 are
    // opened below. A count of 0 closes the whole range and returns.
    for (int id = std::max(count, 0) + 1; id <= PositionTablesMax; ++id)
        CTableMainWindowController::DestroyInstance(base + quint32(id));
    if (count <= 0)
        return;
    // A monitor that is not there: the primary screen rather than no place.
    const QList<QScreen*> screens = QGuiApplication::screens();
    QScreen* pScreen = monitor < screens.size() ? screens.at(monitor) : QGuiApplication::primaryScreen();
    if (!pScreen)
        return;
    const QRect area = pScreen->availableGeometry();
    for (int i = 0; i < count; ++i) {
        const quint32 id = base + 1 + quint32(i);
        // Shown first, because the window is looked up by its ID right afterwards to be moved. The
        // lookup may find none, in which case the table keeps its place.
        CTableMainWindowController::GetInstance(id)->ShowWindow(true);
        CTableMainWindowController::SetOriginalSize(id);
        // Each window is set 10 pixels further right and down than the one before, so that they
        // don't cover each other completely.
        if (QWidget* pWindow = TableArrangement::TableWindow(id))
            pWindow->move(area.left() + 10 * i, area.top() + 10 * i);
    }
}

// Handles the three monitors one after the other. A spin box hidden for lack of a screen still
// counts, and its tables then go to the primary screen.
void CPokerTableDesignerPage::OpenPositioningTables()
{
    OpenPositioningTables(m_pUi->SB_Monitor1->value(), 0);
    OpenPositioningTables(m_pUi->SB_Monitor2->value(), 1);
    OpenPositioningTables(m_pUi->SB_Monitor3->value(), 2);
}

void CPokerTableDesignerPage::slot_TPNormal()
{
    OpenPositioningTables();
}

void CPokerTableDesignerPage::slot_TPTile()
{
    // The tables must be open before they can be arranged. They are placed in steps first, and
    // tiling then moves them.
    OpenPositioningTables();
    CTableMainWindowController::SetTablesTile(0);
}

void CPokerTableDesignerPage::slot_TPCascade()
{
    OpenPositioningTables();
    CTableMainWindowController::SetTablesCascade(0);
}

void CPokerTableDesignerPage::slot_TPClose()
{
    // Covers the positioning tables of all three monitors, which end at 2 * 50 + 25 = 125, and any
    // other table with an ID up to 199.
    for (quint32 id = 1; id <= 199; ++id)
        CTableMainWindowController::DestroyInstance(id);
}

void CPokerTableDesignerPage::slot_ReloadTableConfig()
{
    CPokerTableConfig::GetInstance()->ReloadConfig();
}

void CPokerTableDesignerPage::slot_NextBg()
{
    CPokerTableConfig::GetInstance()->NextBackground();
}

void CPokerTableDesignerPage::slot_NextSubTheme()
{
    CPokerTableConfig::GetInstance()->NextSubTheme();
}

// ---- single game packets ---------------------------------------------------------

QByteArray CPokerTableDesignerPage::BuildDealBurn(quint8 count) const
{
    // Differs between the three burn buttons only in the last byte, the count from 1 to 3.
    return TableMessage("BURN").WriteU32(123456789).WriteU32(10).WriteU8(count).Data();
}

void CPokerTableDesignerPage::SendDealBurn(quint8 count)
{
    SendTableMessage(BuildDealBurn(count));
}

void CPokerTableDesignerPage::slot_DealBurn1()
{
    SendDealBurn(1);
}

void CPokerTableDesignerPage::slot_DealBurn2()
{
    SendDealBurn(2);
}

void CPokerTableDesignerPage::slot_DealBurn3()
{
    SendDealBurn(3);
}

QByteArray CPokerTableDesignerPage::BuildDeckCut() const
{
    // Starts the deck cut for the current player. The three slots below answer it with a move by
    // that same player.
    return TableMessage("CUTD").WriteU8(GetCurrentPlayer()).WriteU8(255).Data();
}

void CPokerTableDesignerPage::slot_DeckCut()
{
    SendTableMessage(BuildDeckCut());
}

void CPokerTableDesignerPage::slot_DeckCut_Cut()
{
    // Gives a cut between 10 and 39. It stays clear of 254 and 255, which the two slots below use
    // for no cut and for the timeout.
    SendPlayerMove(GetCurrentPlayer(), MoveDeckCut, 10 + Random(30));
}

void CPokerTableDesignerPage::slot_DeckCut_NoCut()
{
    SendPlayerMove(GetCurrentPlayer(), MoveDeckCut, 254);
}

void CPokerTableDesignerPage::slot_DeckCut_Timeout()
{
    SendPlayerMove(GetCurrentPlayer(), MoveDeckCut, 255);
}

// Besides the move itself, the packet names the seat that comes next, worked out from the grid.
QByteArray CPokerTableDesignerPage::BuildPlayerMove(quint8 seat, quint16 moveType, quint32 amount) const
{
    bool inGame[SeatRows];
    GetPlayers(nullptr, inGame, nullptr, nullptr, nullptr, nullptr);
    quint8 next = NoSeat;
    // Searches the seats behind the given one and wraps around at the end. With seats 1 and 8 in
    // the game and 8 moving, it tries 9 and 0 and finds 1. The moving seat itself is not tried, so
    // a lone player leaves NoSeat. The modulo also keeps the index in range when the given seat is
    // NoSeat.
    for (int step = 1; step < SeatRows; ++step) {
        const int candidate = (int(seat) + step) % SeatRows;
        if (inGame[candidate]) {
            next = quint8(candidate);
            break;
        }
    }
    CWireWriter w = TableMessage("SIPM");
    w.WriteU32(1234567892).WriteU32(0).WriteU8(seat).WriteU8(next).WriteU16(moveType).WriteU32(amount).WriteU32(0);
    // The fields above take 32 bytes with the head, so 33 zero bytes fill the packet up to 65.
    return PadTo(w, 65);
}

void CPokerTableDesignerPage::SendPlayerMove(quint8 seat, quint16 moveType, quint32 amount)
{
    OpenTestTable();
    SendTableMessage(BuildPlayerMove(seat, moveType, amount));
}

void CPokerTableDesignerPage::slot_PlayerMove()
{
    const int index = m_pUi->CO_PlayerMove->currentIndex();
    // Nothing is sent when no entry is selected or the combo box has more entries than the list.
    if (index < 0 || index >= int(std::size(PlayerMoves)))
        return;
    SendPlayerMove(GetCurrentPlayer(), PlayerMoves[index].type, PlayerMoves[index].amount);
}

// Lets another player move so that seat 0, the user's own, is left waiting. This needs seat 0 and
// at least one more seat in the game; the first such seat is taken.
void CPokerTableDesignerPage::slot_PreActionButtons()
{
    bool inGame[SeatRows];
    GetPlayers(nullptr, inGame, nullptr, nullptr, nullptr, nullptr);
    if (!inGame[0]) {
        // The result of ShowBox can be ignored here and below, because nothing of the page is used
        // after it.
        ShowBox(true, QStringLiteral("Error"), QStringLiteral("You need to be in game!"));
        return;
    }
    for (quint8 seat = 1; seat < SeatRows; ++seat) {
        if (inGame[seat]) {
            SendPlayerMove(seat, 4, 400);
            return;
        }
    }
    ShowBox(true, QStringLiteral("Error"), QStringLiteral("Set other players to InGame"));
}

QByteArray CPokerTableDesignerPage::BuildMoveRequest() const
{
    CWireWriter w = TableMessage("RQMV");
    w.WriteU32(1234567892).WriteU32(0).WriteU8(0);
    // Four pairs of a 16-bit type and a 32-bit amount: 13 with 0, 6 with 200, 11 with 400 and 21
    // with 1000.
    w.WriteU16(13).WriteU32(0).WriteU16(6).WriteU32(200).WriteU16(11).WriteU32(400).WriteU16(21).WriteU32(1000);
    w.WriteU8(1).WriteU32(100).WriteU32(10000).WriteU32(10).WriteU8(20).WriteZeros(4).WriteU16(20);
    return w.Data();
}

void CPokerTableDesignerPage::slot_ActionButtons()
{
    // When ShowBox returns false the page is gone, so the slot must leave before it touches m_pUi
    // again.
    if (m_pUi->CB_AutoPlay->isChecked()) {
        // The engine would answer the request by itself.
        if (!ShowBox(false, QStringLiteral("Info"), QStringLiteral("Auto Play will be disabled!")))
            return;
        // setChecked emits no clicked signal, so the slot is called by hand. Without that call the
        // settings would still have auto play switched on.
        m_pUi->CB_AutoPlay->setChecked(false);
        slot_AutoPlayChanged();
    }
    SendTableMessage(BuildMoveRequest());
}

// Writes the cards as one block of ten rows with seven bytes each, 70 bytes for any deal type.
// Unused places hold 255, so the packet keeps its length however few cards are dealt.
QByteArray CPokerTableDesignerPage::BuildDealCards(quint16 dealType)
{
    bool inGame[SeatRows];
    GetPlayers(nullptr, inGame, nullptr, nullptr, nullptr, nullptr);
    const quint8 current = GetCurrentPlayer();
    constexpr int CardsPerSeat = 7;
    QByteArray cards(SeatRows * CardsPerSeat, char(255));
    // Starts at a random card and counts upwards, wrapping after 51: a start at 50 gives 50, 51,
    // 0. Cards within one packet repeat only once 52 have been handed out.
    quint8 code = quint8((Random(52) + 1) % 52);
    auto next = [&code]() {
        const quint8 out = code;
        code = quint8((code + 1) % 52);
        return char(out);
    };
    switch (dealType) {
    // Fills the whole row of each seat in the game. Card 3 of seat 2 lands at 2 * 7 + 3 = 17.
    case 1:
        for (int seat = 0; seat < SeatRows; ++seat)
            for (int i = 0; inGame[seat] && i < CardsPerSeat; ++i)
                cards[seat * CardsPerSeat + i] = next();
        break;
    // One card per seat, placed at the start of its row; the other six places stay 255.
    case 20:
        for (int seat = 0; seat < SeatRows; ++seat)
            if (inGame[seat])
                cards[seat * CardsPerSeat] = next();
        break;
    // Board cards don't belong to a seat. They go to the front of the block, three for the flop
    // and one each for turn and river.
    case 2:
        for (int i = 0; i < 3; ++i)
            cards[i] = next();
        break;
    case 3:
    case 4: cards[0] = next(); break;
    default: break;
    }
    CWireWriter w = TableMessage("DCDS");
    w.WriteU32(123456789).WriteU32(0).WriteU16(dealType).WriteU8(current).WriteU8(current).WriteZeros(1);
    w.WriteBytes(cards);
    return w.Data();
}

void CPokerTableDesignerPage::SendDealCards(quint16 dealType)
{
    SendTableMessage(BuildDealCards(dealType));
}

void CPokerTableDesignerPage::slot_Deal1Card()
{
    SendDealCards(20);
}

void CPokerTableDesignerPage::slot_DealFlop()
{
    SendDealCards(2);
}

void CPokerTableDesignerPage::slot_DealTurn()
{
    SendDealCards(3);
}

void CPokerTableDesignerPage::slot_DealRiver()
{
    SendDealCards(4);
}

void CPokerTableDesignerPage::slot_DealToPlayer()
{
    SendDealCards(1);
}

// Picks the hand chosen in the combo box and remembers it for "Retry". Both parameters are
// overwritten, whatever they held before.
void CPokerTableDesignerPage::GetWinningCards(quint8& winType, QByteArray& cards)
{
    winType = 1;
    cards = QByteArray(6, char(255));
    const int index = m_pUi->CO_PlayWinningSound->currentIndex();
    if (index == 0) {
        for (int i = 0; i < 5; ++i) {
            char card = 0;
            // Draws again while the card is among those already placed, so the five cards differ.
            // Only the first i bytes are searched; for the first card that is an empty range.
            do {
                card = char(Random(52));
            } while (cards.left(i).contains(card));
            cards[i] = card;
        }
    } else if (index > 0 && index < int(std::size(WinningHands))) {
        // Copies five cards of the fixed hand. The sixth byte keeps its 255.
        for (int i = 0; i < 5; ++i)
            cards[i] = char(WinningHands[index][i]);
    }
    // Stored even if no entry was selected; "Retry" then repeats six unset cards.
    g_LastWinTypeForDealerSpeach = winType;
    for (int i = 0; i < 6; ++i)
        g_LastCardsForDealerSpeach[size_t(i)] = quint8(cards.at(i));
}

QByteArray CPokerTableDesignerPage::BuildPotWinner(quint8 winType, const QByteArray& cards) const
{
    // The engine pays only a winner record of the hand it plays: the test
    // table's running game, else the one "Back" starts.
    quint32 gameId = 1234567892;
    // The existence check comes first so that GetInstance is asked only for a window that is
    // already there. The fallback ID is the one BuildGameBegin writes, and the two must stay
    // equal.
    if (CTableMainWindowController::IsExisting(TestTableID))
        if (const CGameModel* pModel = CTableMainWindowController::GetInstance(TestTableID)->GetGameModel())
            gameId = pModel->GetGameID();
    CWireWriter w = TableMessage("PWIN");
    w.WriteU32(gameId).WriteU32(0).WriteU8(1);
    w.WriteTag("WINR").WriteU8(winType).WriteU8(GetCurrentPlayer()).WriteU8(0).WriteU32(1);
    // Six card bytes whatever was given: the unset ones are no card.
    QByteArray six = cards.left(6);
    // Longer input was cut to six above, so the number of bytes to add can't be negative.
    six.append(QByteArray(6 - six.size(), char(255)));
    w.WriteBytes(six);
    return w.Data();
}

// Sends a new hand, or the remembered one for "Retry".
void CPokerTableDesignerPage::PlayWinningSound(bool newHand)
{
    quint8 winType = g_LastWinTypeForDealerSpeach;
    QByteArray cards = LastWinCards();
    if (newHand)
        GetWinningCards(winType, cards);
    // Opened before the packet is built, not just before it is sent, because BuildPotWinner reads
    // the game ID from the open table.
    OpenTestTable();
    SendTableMessage(BuildPotWinner(winType, cards));
}

void CPokerTableDesignerPage::slot_PlayWinningSound()
{
    PlayWinningSound(true);
}

void CPokerTableDesignerPage::slot_PlayWinningSoundRetry()
{
    PlayWinningSound(false);
}

QByteArray CPokerTableDesignerPage::BuildJackpotHit() const
{
    bool inGame[SeatRows];
    GetPlayers(nullptr, inGame, nullptr, nullptr, nullptr, nullptr);
    CWireWriter w = TableMessage("JCKH");
    w.WriteU8(1).WriteU8('P').WriteU8(2);
    w.WriteU8(0).WriteU8(0).WriteU8(1).WriteU8(2).WriteU8(3).WriteU8(4);
    w.WriteU8(1).WriteU8(13).WriteU8(14).WriteU8(15).WriteU8(16).WriteU8(17);
    // The winners are collected in a writer of their own, since their count has to stand in front
    // of them and is known only after the loop.
    CWireWriter winners;
    quint8 count = 0;
    // Seat 9 never wins here.
    for (quint8 seat = 0; seat < SeatRows - 1; ++seat) {
        if (!inGame[seat])
            continue;
        // Gives each seat a different amount that shows whose it is: seat 3 gets 99999 + 300000 =
        // 399999.
        winners.WriteU8(seat).WriteU32(99999 + 100000 * quint32(seat));
        ++count;
    }
    w.WriteU8(count).WriteBytes(winners.Data());
    return w.Data();
}

void CPokerTableDesignerPage::slot_BadBeatJackpot()
{
    // Ticked first, because BuildTableInformation reads this box for the jackpot bit. The table is
    // then shown with that bit set before the hit arrives, and the box stays ticked.
    m_pUi->CB_BadBeatJackpot->setChecked(true);
    slot_Show();
    SendTableMessage(BuildJackpotHit());
}

QByteArray CPokerTableDesignerPage::BuildGameState() const
{
    return TableMessage("GSCD").WriteU16(43).WriteU8(255).Data();
}

void CPokerTableDesignerPage::slot_BeamAway()
{
    SendTableMessage(BuildGameState());
}

// Describes one seat with the given state. "kind" is written as a tag and so should have four
// letters, like "BEMP" and "TEST" below.
QByteArray CPokerTableDesignerPage::BuildPlayerDetails(quint8 seat, quint16 state, const char* kind)
{
    CWireWriter w = TableMessage("PLYD");
    w.WriteTag(kind).WriteU8(seat).WriteLatin1Fixed(PlayerNick(seat), 12).WriteZeros(40);
    w.WriteU8(1).WriteU16(0).WriteZeros(1).WriteU32(Random(1234567890)).WriteU16(state);
    w.WriteU32(0).WriteU8(0).WriteU8(0).WriteU32(0);
    return w.Data();
}

void CPokerTableDesignerPage::SendPlayerDetailsChanged(quint8 seat, quint16 state, const char* kind)
{
    SendTableMessage(BuildPlayerDetails(seat, state, kind));
}

// Sends one packet per occupied seat that isn't sitting out. State 1 is what GetPlayerState gives
// for an empty seat, so the form stays as it is while the table is told the seats are vacant.
void CPokerTableDesignerPage::slot_BeamAwaySingle()
{
    bool enabled[SeatRows];
    bool sitsOut[SeatRows];
    quint8 seatCount = 0;
    GetPlayers(enabled, nullptr, &seatCount, nullptr, nullptr, sitsOut);
    for (quint8 seat = 0; seat < seatCount && seat < SeatRows; ++seat)
        if (enabled[seat] && !sitsOut[seat])
            SendPlayerDetailsChanged(seat, 1, "BEMP");
}

// Announces a new hand with the form's dealer, current player and table size.
QByteArray CPokerTableDesignerPage::BuildGameBegin()
{
    bool enabled[SeatRows];
    quint8 seatCount = 0;
    GetPlayers(enabled, nullptr, &seatCount, nullptr, nullptr, nullptr);
    CWireWriter w = TableMessage("GBGN");
    w.WriteU32(1234567892).WriteZeros(19).WriteLatin1Fixed(QStringLiteral("Testtable"), 20);
    w.WriteBytes(GameCode(GetGameBeginGameType())).WriteU8('N').WriteU8('N').WriteU8(quint8(GetMoneyType()));
    w.WriteU32(20).WriteU32(40).WriteU32(10).WriteU32(20);
    w.WriteU8(GetDealer()).WriteZeros(1).WriteU8(GetCurrentPlayer()).WriteU8(seatCount).WriteZeros(4);
    // Both lists have ten entries whatever the table size. Seats without a player send state 0x01
    // and amount 0.
    for (quint8 seat = 0; seat < SeatRows; ++seat)
        w.WriteU16(GetPlayerState(seat));
    for (int seat = 0; seat < SeatRows; ++seat)
        w.WriteU32(enabled[seat] ? Random(1234567890) : 0);
    return w.Data();
}

// Reports each occupied seat with its state from the form, then starts the game. The seats go
// first, so that players removed by the "Away" buttons are back when the hand begins.
void CPokerTableDesignerPage::SendGameBegin()
{
    bool enabled[SeatRows];
    GetPlayers(enabled, nullptr, nullptr, nullptr, nullptr, nullptr);
    for (quint8 seat = 0; seat < SeatRows; ++seat)
        if (enabled[seat])
            SendPlayerDetailsChanged(seat, GetPlayerState(seat), "TEST");
    SendTableMessage(BuildGameBegin());
}

void CPokerTableDesignerPage::slot_BeamBack()
{
    SendGameBegin();
}

// One packet serves the three tournament dialogs: an offer that isn't wanted is sent with the
// amount 0.
QByteArray CPokerTableDesignerPage::BuildTournamentRebuyAddon(bool rebuy, bool addon) const
{
    CWireWriter w = TableMessage("TRAV");
    w.WriteU8('E').WriteU32(5000).WriteU8('R').WriteU32(5000).WriteU32(500).WriteZeros(8);
    w.WriteU32(rebuy ? 1000 : 0).WriteU32(addon ? 2000 : 0).WriteU16(20);
    return w.Data();
}

void CPokerTableDesignerPage::SendShowTournamentRebuyAddonDialog(bool rebuy, bool addon)
{
    SendTableMessage(BuildTournamentRebuyAddon(rebuy, addon));
}

void CPokerTableDesignerPage::slot_ShowTournamentRebuyDialog()
{
    SendShowTournamentRebuyAddonDialog(true, false);
}

void CPokerTableDesignerPage::slot_ShowTournamentAddonDialog()
{
    SendShowTournamentRebuyAddonDialog(false, true);
}

void CPokerTableDesignerPage::slot_ShowTournamentAddonAndRebuyDialog()
{
    SendShowTournamentRebuyAddonDialog(true, true);
}

QByteArray CPokerTableDesignerPage::BuildReservedSeat()
{
    // Has no TMSG head, so TableMessage is not used. The table's ID comes after the SRSV tag
    // instead.
    CWireWriter w;
    w.WriteTag("SRSV").WriteU32(TestTableID).WriteU16(20).WriteU8(0);
    w.WriteLatin1Fixed(QStringLiteral("testtable"), 20).WriteTag("HOLD").WriteU8('N').WriteU8('E');
    w.WriteU32(20).WriteU32(30).WriteU32(10);
    return w.Data();
}

void CPokerTableDesignerPage::slot_ShowReservedSeatDialog()
{
    // Goes out as a GLOB event and therefore bypasses SendTableMessage, which sends PKRT only.
    // Without a plug-in nothing happens and nothing is logged.
    if (CPluginInterfaceFunctions* pPlugin = TableComposition::Plugin())
        pPlugin->SendInternEvent(CEvent("GLOB", "SRSV", 0, 0, BuildReservedSeat()), false);
}

QByteArray CPokerTableDesignerPage::BuildCashRebuy() const
{
    CWireWriter w = TableMessage("RBAV");
    w.WriteU8(0).WriteU8('E').WriteU32(2000).WriteU8('R').WriteU32(5000).WriteU32(100).WriteU32(500).WriteU32(200);
    return w.Data();
}

void CPokerTableDesignerPage::slot_ShowRebuyDialog()
{
    SendTableMessage(BuildCashRebuy());
}

void CPokerTableDesignerPage::slot_ShowAutoTopUpDialog()
{
    TableComposition::OpenAutoTopUpDlg();
}

QByteArray CPokerTableDesignerPage::BuildChatLine(const QString& text, quint16 type) const
{
    // The line is spoken by the dealer's seat, or by seat 0 when no game is running.
    const quint8 dealer = GetDealer();
    const QByteArray bytes = text.toUtf8();
    CWireWriter w = TableMessage("TCHT");
    // The length counts UTF-8 bytes, not characters: "é" counts as 2. It has 16 bits, so the text
    // must stay below 65536 bytes.
    w.WriteU16(quint16(bytes.size())).WriteBytes(bytes).WriteZeros(4);
    w.WriteLatin1Fixed(PlayerNick(dealer == NoSeat ? 0 : dealer), 12).WriteU16(type);
    return w.Data();
}

void CPokerTableDesignerPage::slot_ChatClicked()
{
    // The position in the list is the chat type sent with the line, so "observer" goes out as type
    // 2. One click sends all five.
    const QString lines[] = {QStringLiteral("type 0"), QStringLiteral("type 1"), QStringLiteral("observer"),
                             QStringLiteral("adminnormal"), QStringLiteral("adminwarning")};
    for (quint16 type = 0; type < std::size(lines); ++type)
        SendTableMessage(BuildChatLine(lines[type], type));
}
