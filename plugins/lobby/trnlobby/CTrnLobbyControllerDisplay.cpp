// The tournament lobby's display: the texts registered once, the values of
// the information record, the status-dependent frames, buttons and
// countdowns, and the two kinds of tabs.
#include "CCasinoTime.h"
#include "CConfig.h"
#include "CTrnLobbyController.h"
#include "CTrnLobbyViewController.h"
#include "CUserInfo.h"
#include "GlobalsMoney.h"
#include "GlobalsTexts.h"

#include <QStringList>

#include <limits>

namespace {
const QString TrnCore = QStringLiteral("CORE");
const QString TrnArea = QStringLiteral("TRNLOBBY");

// A row is either a translation key with its area or a fixed text, and Init tells them apart by
// whether key is null. Fixed rows come in three sorts: a composite with #marks# to be filled
// later, a dash for a value not yet known, and an empty string for a widget without a caption.
struct STrnText
{
    const char* widget;
    const char* key;   // with area; null for a fixed text
    const char* area;
    const char* text;  // the fixed text
};

// Every text of the window, by widget, in the order registered.
const STrnText TrnTexts[] = {
    {"PB_TournamentMoreInfo", "TRN_WEBSITE", "TRNLOBBY", nullptr},
    {"LB_NowInThePot", "TOURNLOBBY_NOWINPOT", "TRNLOBBY", nullptr},
    {"LB_TournamentLobbyHeader", "TRNLOBBY_HEADER", "TRNLOBBY", nullptr},
    {"LB_PrizepoolHeader", "TRN_HEADER_PRIZE_POOL", "TRNLOBBY", nullptr},
    {"LB_NextBreakHeader", "TRN_HEADER_BREAKS_EVERY", "TRNLOBBY", nullptr},
    {"LB_BlindClockHeader", "TRN_HEADER_BLINDCLOCK", "TRNLOBBY", nullptr},
    {"LB_CurrentBlindsHeader", "CURRENTBLINDS", "CORE", nullptr},
    {"LB_EntrantsHeader", "TRN_HEADER_ENTRANTS", "TRNLOBBY", nullptr},
    {"LB_CurrentPlayersHeader", "CURRENT_PLAYERS", "CORE", nullptr},
    {"LB_RebuysHeader", "REBUYS", "CORE", nullptr},
    {"LB_StacksHeader", "TRN_HEADER_STACKS", "TRNLOBBY", nullptr},
    {"LB_LargestStackHeader", "MAXIMUM_SHORT", "TRNLOBBY", nullptr},
    {"LB_AverageStackHeader", "AVERAGE_SHORT", "TRNLOBBY", nullptr},
    {"LB_SmallestStackHeader", "MINIMUM_SHORT", "TRNLOBBY", nullptr},
    {"TAB_AllPlayers", "ALL", "CORE", nullptr},
    {"TAB_TablePlayers", "TABLE_NR", "CORE", nullptr},
    {"LB_TournamentInfoHeader", "TOURNAMENT_INFORMATION_HEADER", "TRNLOBBY", nullptr},
    {"LB_TournamentStatusHeader", "TOURNAMENT_STATUS_HEADER", "TRNLOBBY", nullptr},
    {"LB_PlayersTablesHeader", "TOURNAMENT_TABLESANDPLAYERS_HEADER", "TRNLOBBY", nullptr},
    {"PB_PrizeInfo", "TRN_BUTTON_PRIZEINFO", "TRNLOBBY", nullptr},
    // A translated item loses its own leading blank, so the blank before
    // the late-registration part is the label's.
    {"LB_TournamentStatus", nullptr, nullptr, "#sts# #lr#"},
    {"LB_Welcome", nullptr, nullptr, "#w# #player#"},
    {"LB_TournamentLobby", "TRNLOBBY", "TRNLOBBY", nullptr},
    {"LB_PrizePoolMoney", nullptr, nullptr, ""},
    {"PB_MainLobby", "TRN_BUTTON_MAINLOBBY", "TRNLOBBY", nullptr},
    {"PB_WatchTable", "TRN_BUTTON_VIEWTABLE", "CORE", nullptr},
    {"PB_PlayerInfo", "TRN_BUTTON_PLAYERINFO", "TRNLOBBY", nullptr},
    {"PB_Detach", nullptr, nullptr, ""},
    {"PB_Close", nullptr, nullptr, ""},
    {"LB_Entrants", nullptr, nullptr, "#l# #v#"},
    {"LB_Rebuys", nullptr, nullptr, "#l#: #v#"},
    {"LB_Addons", nullptr, nullptr, "#l#: #v#"},
    {"LB_AddonEndsHeader", "ADDON", "TRNLOBBY", nullptr},
    {"LB_RegisterStartsHeader", "TRN_HEADER_REGSTARTS", "CORE", nullptr},
    {"LB_RegisterEndsHeader", "TRN_HEADER_REGCLOSES", "TRNLOBBY", nullptr},
    {"LB_StartsInHeader", "TRN_HEADER_STARTS", "CORE", nullptr},
    {"LB_RunningHeader", "RUNNING", "CORE", nullptr},
    {"LB_PlayersHeader", "PLAYERS", "CORE", nullptr},
    {"LB_TablesHeader", "TABLES", "CORE", nullptr},
    {"LB_NextBreakInHeader", "NEXT_BREAK", "TRNLOBBY", nullptr},
    {"LB_BlindLevelsHeader", "BLINDS", "CORE", nullptr},
    {"LB_CurrentLevelHeader", "LEVEL_LBL", "CORE", nullptr},
    {"LB_NextLevelInHeader", "NEXTLEVEL", "CORE", nullptr},
    {"LB_NextBlindsHeader", "TOURN_NEXTBLINDS", "PKRT", nullptr},
    {"LB_AnteHeader", "ANTE", "CORE", nullptr},
    {"LB_AnteHeader2", "ANTE", "CORE", nullptr},
    {"LB_TournOver", "TRN_TOURN_COMPLETED", "CORE", nullptr},
    {"LB_TournCanceled", "TRN_TOURN_CANCELLED", "CORE", nullptr},
    {"LB_WinnerHeader", "WINNER", "CORE", nullptr},
    {"LB_TrnNameHeader", "TOURNAMENT", "CORE", nullptr},
    {"LB_WinnerMaxPlayers", "PLAYERS", "CORE", nullptr},
    {"LB_WinnerRegPlayers", nullptr, nullptr, "#players# (#maxt# #max#)"},
    {"LB_WinnerTotalTimeHeader", "COMPLETED", "CORE", nullptr},
    {"LB_TrnInfoPrizePoolHeader", "TRN_HEADER_PRIZE_POOL", "TRNLOBBY", nullptr},
    {"LB_TrnNameValue", nullptr, nullptr, "-"},
    {"LB_TrnInfoName", nullptr, nullptr, "-"},
    {"LB_WinnerTotalTimeValue", nullptr, nullptr, "-"},
    {"LB_WinnerValue", nullptr, nullptr, "-"},
    {"LB_TrnInfoPrizePoolValue", nullptr, nullptr, "-"},
    {"LB_AddonCostValue", nullptr, nullptr, "-"},
    {"LB_SeatCountValue", nullptr, nullptr, "-"},
    {"LB_StartingStackValue", nullptr, nullptr, "-"},
    {"LB_RebuyCostValue", nullptr, nullptr, "-"},
    {"LB_LateRegLimitValue", nullptr, nullptr, "-"},
    {"TAB_Info", "MENU_INFO", "CORE", nullptr},
    {"TAB_Prizes", "PRIZE", "TRNLOBBY", nullptr},
    {"TAB_Levels", "LEVEL_LBL", "CORE", nullptr},
    {"LB_MinPlayerValue", nullptr, nullptr, "-"},
    {"LB_GameTypeValue", nullptr, nullptr, "-"},
    {"LB_LimitTypeValue", nullptr, nullptr, "-"},
    {"LB_BuyinValue", nullptr, nullptr, "-"},
    {"LB_GameTypeHeader", "GAMETYPE", "CORE", nullptr},
    {"LB_LimitTypeHeader", "LIMIT", "CORE", nullptr},
    {"LB_BuyinHeader", "BUYIN", "CORE", nullptr},
    {"LB_Loading", "LOADING_WEBPAGE", "CORE", nullptr},
    {"LB_StartingStackHeader", "CHIPS", "CORE", nullptr},
    {"LB_AddonsHeader", "ADDONS", "CORE", nullptr},
    {"LB_TablePlayersHeader", "TABLEPLAYERS", "CORE", nullptr},
    {"LB_PlayersRemainingHeader", "REMAININGPLAYERS", "TRNLOBBY", nullptr},
    {"LB_RegisteredPlayersHeader", "REGISTEREDPLAYERS", "TRNLOBBY", nullptr},
    {"LB_MinPlayerHeader", "MINPLAYERS", "TRNLOBBY", nullptr},
    {"LB_AddonCostHeader", "ADDON", "TRNLOBBY", nullptr},
    {"LB_RebuyCostHeader", "REBUY", "CORE", nullptr},
    {"LB_SeatCountHeader", "TABLESEATCOUNT", "CORE", nullptr},
    {"LB_LateRegLimitHeader", "LATEREGLIMIT", "CORE", nullptr},
    {"PB_OpenTrnLobby", "TRNLOBBY", "CORE", nullptr},
};

// Formats with the tournament-chip money type, for blinds and stacks. Buy-ins, fees, prize pools
// and rebuy prices are real amounts and go through MoneyToString with m_mtMoneyType instead.
QString TrnChips(quint32 value)
{
    return Globals::MoneyToString(GlobalDefines::MONEYTYPE_TOURN, value, true);
}

// A remaining time as a signed difference; 0 without a time.
int TrnRemaining(quint32 target, quint32 now)
{
    // The unsigned difference wraps and is then read as signed, so a target of 100 at time 130
    // gives -30. An unset target also gives 0, the same as "exactly now", so a caller that must
    // tell the two apart has to test the member itself.
    return target == 0 ? 0 : int(qint32(target - now));
}

// Statuses in which nothing more will be played. UpdateFrames splits them further: 6 and 12 show
// the winner, 7 and 10 the cancelled notice.
bool TrnEnded(int s)
{
    return s == 6 || s == 7 || s == 10 || s == 12;
}

// Status 22, late registration, is not in this set. Callers that treat it like play add it
// themselves, and UpdateRegisterButton gives it a branch of its own.
bool TrnPlaying(int s)
{
    return s == 3 || s == 4 || s == 5 || s == 8 || s == 11 || s == 13 || s == 14 || s == 15;
}

// Status 1 waits for registration to start and 2 has registration open, as the registration line
// in UpdateValues shows. Some statuses, such as 0, 22 and the initial 9, belong to none of the
// three sets.
bool TrnBeforePlay(int s)
{
    return s == 1 || s == 2;
}
} // namespace

// Wires the view, the player list and the two shared singletons to this controller, registers the
// texts, then embeds the window if there is a host. The texts have to be registered before their
// placeholders are filled, and the info tabs listed before the closing UpdateElements.
void CTrnLobbyController::Init()
{
    m_pView->Init();
    SetView(m_pView);
    connect(this, &CTrnLobbyController::signal_TableSelectionChanged, m_pView.data(),
            &CTrnLobbyViewController::slot_SelectTable);
    connect(this, &CTrnLobbyController::signal_PlayerSelectionChanged, m_pView.data(),
            &CTrnLobbyViewController::slot_SelectTablePlayer);
    connect(m_pView.data(), &CTrnLobbyViewController::signal_TabCloseRequested, this,
            &CTrnLobbyController::slot_TabCloseRequested);
    connect(&m_TrnPlayerList, &CTournamentPlayerList::signal_PlayerRegistered, this,
            &CTrnLobbyController::slot_PlayerRegistered);
    connect(&m_TrnPlayerList, &CTournamentPlayerList::signal_PlayerFinished, this,
            &CTrnLobbyController::slot_PlayerFinished);
    connect(&m_TrnPlayerList, &CTournamentPlayerList::signal_WinnerChanged, this,
            &CTrnLobbyController::slot_WinnerChanged);
    // The user info and the casino clock are shared objects that do not belong to this lobby. Qt
    // drops these connections by itself when the controller is destroyed.
    connect(CUserInfo::GetInstance(), &CUserInfoDataModel::signal_LoginStateChanged, this,
            &CTrnLobbyController::slot_PlayerLoginStateChange);
    connect(CCasinoTime::GetInstance(), &CCasinoTime::signal_TimeChanged, this, &CTrnLobbyController::slot_TimeChanged);
    connect(CCasinoTime::GetInstance(), &CCasinoTime::signal_TimeZoneChanged, this,
            &CTrnLobbyController::slot_TimeZoneChanged);

    // The title stays empty until UpdateSummary builds it from a record.
    SetWindowTitleText(QString());
    for (const STrnText& row : TrnTexts) {
        const QString widget = QLatin1String(row.widget);
        if (row.key)
            SetTranslationKey(widget, QLatin1String(row.key), QLatin1String(row.area));
        else
            SetTranslationText(widget, QLatin1String(row.text));
        // Both buttons need a selected row, so they start hidden; UpdateButtons brings them back
        // once a player or table id is set. The widget has a single row in the table, so this runs
        // once.
        if (widget == QLatin1String("LB_PrizePoolMoney")) {
            SetVisible(QStringLiteral("PB_WatchTable"), false);
            SetVisible(QStringLiteral("PB_PlayerInfo"), false);
        }
    }
    // From here on the marks inside the texts just registered are filled. Values that depend on
    // the record get an empty string or a dash, so that no raw #mark# stands in the window before
    // the first reply.
    SetTranslationPlaceholder(QStringLiteral("TAB_TablePlayers"), QStringLiteral("#nr#"), QString());
    SetTranslationPlaceholder(QStringLiteral("LB_Welcome"), QStringLiteral("#w#"), QStringLiteral("WELCOME"), TrnArea);
    // This is the nickname at the time of Init. Later logins and logouts reach the controller
    // through slot_PlayerLoginStateChange, connected above.
    SetTranslationPlaceholder(QStringLiteral("LB_Welcome"), QStringLiteral("#player#"),
                              CUserInfo::GetInstance()->GetNickname());
    SetTranslationPlaceholder(QStringLiteral("LB_Entrants"), QStringLiteral("#l#"),
                              QStringLiteral("TRN_HEADER_ENTRANTS"), TrnArea);
    SetTranslationPlaceholder(QStringLiteral("LB_Entrants"), QStringLiteral("#v#"), QString());
    SetTranslationPlaceholder(QStringLiteral("LB_Rebuys"), QStringLiteral("#l#"), QStringLiteral("REBUYS"), TrnCore);
    SetTranslationPlaceholder(QStringLiteral("LB_Rebuys"), QStringLiteral("#v#"), QString());
    SetTranslationPlaceholder(QStringLiteral("LB_Addons"), QStringLiteral("#l#"), QStringLiteral("ADDON"), TrnArea);
    SetTranslationPlaceholder(QStringLiteral("LB_Addons"), QStringLiteral("#v#"), QString());
    SetTranslationPlaceholder(QStringLiteral("LB_WinnerRegPlayers"), QStringLiteral("#maxt#"),
                              QStringLiteral("MAXIMUM_SHORT"), TrnArea);
    SetTranslationPlaceholder(QStringLiteral("LB_WinnerRegPlayers"), QStringLiteral("#max#"), QStringLiteral("-"));
    SetTranslationPlaceholder(QStringLiteral("LB_WinnerRegPlayers"), QStringLiteral("#players#"), QStringLiteral("-"));

    // With a host widget the lobby is shown inside it instead of as a window of its own. Without
    // one this whole block is skipped and Init shows nothing.
    if (QWidget* pHost = m_pInfoWidget) {
        SetParentWidget(pHost);
        if (QWidget* pWidget = DynamicWidget()) {
            // Plain widget flags make it a child area without a frame or title bar. Qt hides a
            // widget when its window flags change, which is why ShowWindow comes after this and
            // not before.
            pWidget->setWindowFlags(Qt::Widget);
            // The size is read from the host once, here; this line does not follow later changes
            // of the host's size.
            pWidget->setFixedSize(pHost->size());
        }
        ShowWindow(true);
    }

    m_listTrnInfoTabs.clear();
    // A default entry has type 0, the information page, which needs no link and is therefore
    // listed unconditionally and first.
    m_listTrnInfoTabs << STrnInfoTab();
    const QString prizes = CConfig::GetInstance()->GetLinkTrnPrizes();
    // The prizes and levels pages exist only when the configuration has a link for them.
    // UpdateTrnInfoTabs later removes the pages whose type is missing from this list.
    if (!prizes.isEmpty())
        m_listTrnInfoTabs << STrnInfoTab{1, prizes};
    const QString levels = CConfig::GetInstance()->GetLinkTrnLevels();
    if (!levels.isEmpty())
        m_listTrnInfoTabs << STrnInfoTab{2, levels};
    UpdateElements();
}

// Rewrites the labels from the stored record without asking the server for anything, so it can run
// on each refresh as well as after a reply. Every branch that may leave a label without a value
// also writes a dash, an empty text or a hidden state, because the same window may have shown
// another status or tournament before.
void CTrnLobbyController::UpdateValues()
{
    // A shutdown releases the clock before the open lobbies go: no more refreshes then.
    CCasinoTime* pTime = CCasinoTime::GetInstance();
    if (!pTime) {
        m_RefreshTimer.stop();
        return;
    }
    // Started only when idle: calling start on a running QTimer begins its interval again, so
    // frequent updates would keep pushing the next refresh away.
    if (!m_RefreshTimer.isActive())
        m_RefreshTimer.start();
    const quint32 now = pTime->GetTimeUTC();
    const QString starting = QStringLiteral("LB_StartingTime");

    // Each label's whole text is made first and sent once: sent part by
    // part, every refresh handed the window a half-filled text for each
    // placeholder, and each label laid out its text anew even when nothing
    // had changed.
    if (m_ulStartTime != 0) {
        // The exact start second already counts as started, since only a strictly smaller time is
        // ahead.
        const bool ahead = now < m_ulStartTime;
        const QString head = ahead ? QStringLiteral("TRN_HEADER_STARTS") : QStringLiteral("TRN_HEADER_STARTED");
        const QString& headArea = ahead ? TrnCore : TrnArea;
        // Each key spelt out, so that the key check finds both.
        if (ahead)
            SetTranslationKey(QStringLiteral("LB_TrnStartsHeader"), QStringLiteral("TRN_HEADER_STARTS"), TrnCore);
        else
            SetTranslationKey(QStringLiteral("LB_TrnStartsHeader"), QStringLiteral("TRN_HEADER_STARTED"), TrnArea);
        // Made once and used twice, in the combined line and in the separate value label, so both
        // show the same date text.
        const CTranslationItem date = pTime->GetDateTimeString(m_ulStartTime);
        CTranslationItem line;
        line.SetText(QStringLiteral("#tstrt# #stt#"));
        line.SetPlaceholder(QStringLiteral("#tstrt#"), head, headArea);
        line.SetPlaceholder(QStringLiteral("#stt#"), date);
        SetTranslationItem(starting, line);
        // The time left is only useful before the start. Afterwards the tooltip is cleared, as it
        // would otherwise keep the last difference that was set.
        SetToolTip(starting, ahead ? pTime->GetTimeDiffString(m_ulStartTime).GetTranslatedText() : QString());
        SetTranslationItem(QStringLiteral("LB_TrnStartsValue"), date);
    } else {
        // Without a start time all three labels and the tooltip are emptied, or they would keep
        // the date of whatever was shown before.
        SetToolTip(starting, QString());
        SetTranslationText(starting, QString());
        SetTranslationText(QStringLiteral("LB_TrnStartsHeader"), QString());
        SetTranslationText(QStringLiteral("LB_TrnStartsValue"), QString());
    }

    if (m_ulLevelDuration != 0) {
        CTranslationItem clock;
        clock.SetText(QStringLiteral("#brkt# #brkr#"));
        // The number goes out unconverted beside the word for minutes, so the level duration is
        // treated as minutes: 15 reads as 15 minutes.
        clock.SetPlaceholder(QStringLiteral("#brkt#"), m_ulLevelDuration);
        clock.SetPlaceholder(QStringLiteral("#brkr#"), QStringLiteral("MINUTES"), TrnCore);
        SetTranslationItem(QStringLiteral("LB_BlindClockValue"), clock);
    } else {
        SetTranslationText(QStringLiteral("LB_BlindClockValue"), QStringLiteral("-"));
    }

    const int s = m_ucStatus;
    // In these statuses the label tells how often breaks come. In 4, 13 and 14 it tells how long
    // until the next one, and in the others it is a dash.
    const bool breaksAhead = s == 1 || s == 2 || s == 3 || s == 11;
    // Neither 0 nor 255 is shown as an interval. With either value these statuses fall through to
    // the dash, because the next branch asks for a different status.
    if (breaksAhead && m_ucMinBetweenBreak != 0 && m_ucMinBetweenBreak != 255) {
        SetTranslationKey(QStringLiteral("LB_NextBreakHeader"), QStringLiteral("TRN_HEADER_BREAKS_EVERY"), TrnArea);
        CTranslationItem every;
        every.SetText(QStringLiteral("#brke# #brkt# #brkr#"));
        every.SetPlaceholder(QStringLiteral("#brke#"), QStringLiteral("EVERY"), TrnArea);
        every.SetPlaceholder(QStringLiteral("#brkt#"), m_ucMinBetweenBreak);
        every.SetPlaceholder(QStringLiteral("#brkr#"), QStringLiteral("MINUTES"), TrnCore);
        SetTranslationItem(QStringLiteral("LB_NextBreakValue"), every);
    } else if ((s == 4 || s == 13 || s == 14) && m_ulNextBreakTime > now) {
        // The header changes along with the value, since the same label serves both meanings. The
        // dash branch below leaves the header as it last was.
        SetTranslationKey(QStringLiteral("LB_NextBreakHeader"), QStringLiteral("NEXT_BREAK"), TrnArea);
        SetTranslationItem(QStringLiteral("LB_NextBreakValue"), pTime->GetTimeDiffString(m_ulNextBreakTime));
    } else {
        SetTranslationText(QStringLiteral("LB_NextBreakValue"), QStringLiteral("-"));
    }

    const QString reg = QStringLiteral("LB_RegistrationTime");
    // Records whether one of the status branches wrote the line; if none did, the text and its
    // tooltip are both cleared below.
    bool regShown = false;
    // Builds a line of two parts, a translated heading and a ready time item, and sends it once.
    // For "#rc# #rct#" the key fills #rc# and the value fills #rct#. A null tip clears the
    // tooltip, so one left by an earlier status does not stay.
    auto regLine = [&](const char* text, const char* headPh, const char* key, const QString& area, const char* timePh,
                       const CTranslationItem& value, const CTranslationItem* tip) {
        CTranslationItem line;
        line.SetText(QLatin1String(text));
        line.SetPlaceholder(QLatin1String(headPh), QLatin1String(key), area);
        line.SetPlaceholder(QLatin1String(timePh), value);
        SetTranslationItem(reg, line);
        SetToolTip(reg, tip ? tip->GetTranslatedText() : QString());
        regShown = true;
    };
    // One label carries four meanings, chosen by status: when registration starts, when it closes,
    // how long play has run, and when it finished. A matching status whose time is 0 gives no line
    // at all.
    if (s == 1 && m_ulRegStartTime != 0) {
        const CTranslationItem tip = pTime->GetTimeDiffString(m_ulRegStartTime);
        regLine("#rstrt# #rstt#", "#rstrt#", "TRN_HEADER_REGSTARTS", TrnCore, "#rstt#",
                pTime->GetDateTimeString(m_ulRegStartTime), &tip);
    } else if (s == 2 && m_ulRegEndTime != 0) {
        const CTranslationItem tip = pTime->GetTimeDiffString(m_ulRegEndTime);
        regLine("#rc# #rct#", "#rc#", "TRN_HEADER_REGCLOSES", TrnArea, "#rct#", pTime->GetDateTimeString(m_ulRegEndTime),
                &tip);
    } else if ((s == 4 || s == 5 || s == 13 || s == 14 || s == 15) && m_ulStartTime != 0) {
        // The difference to the start time is the line itself here, so it needs no tooltip.
        // Statuses 3, 8 and 11 also count as playing in TrnPlaying but get no running time in this
        // label.
        regLine("#trf# #rt#", "#trf#", "TRN_RUNNING_FOR", TrnArea, "#rt#", pTime->GetTimeDiffString(m_ulStartTime),
                nullptr);
    } else if ((s == 6 || s == 12) && m_ulEndTime != 0) {
        // The cancelled statuses 7 and 10 are left out, so for them the line ends up empty.
        regLine("#tfsh# #tfsht#", "#tfsh#", "TRN_HEADER_FINISHED", TrnArea, "#tfsht#",
                pTime->GetDateTimeString(m_ulEndTime), nullptr);
    }
    if (!regShown) {
        SetTranslationText(reg, QString());
        SetToolTip(reg, QString());
    }
    UpdateWinner();

    // Shows a pair such as 50/100, formatted as chips. The dash appears only when both values are
    // 0; if one is set, the other is shown as a zero amount.
    auto blinds = [this](const char* widget, quint32 small, quint32 big) {
        const QString name = QLatin1String(widget);
        if (small != 0 || big != 0) {
            CTranslationItem pair;
            pair.SetText(QStringLiteral("#sb#/#bb#"));
            pair.SetPlaceholder(QStringLiteral("#sb#"), TrnChips(small));
            pair.SetPlaceholder(QStringLiteral("#bb#"), TrnChips(big));
            SetTranslationItem(name, pair);
        } else {
            SetTranslationText(name, QStringLiteral("-"));
        }
    };
    // The record has no separate big blind: its low stake is used as one, both for the current
    // level and for the next.
    blinds("LB_CurrentBlindsValue", m_mvSmallBlind, m_mvStakeLow);
    blinds("LB_NextBlindsValue", m_mvNextSmallBlind, m_mvNextStakeLow);
    // The text is written even for an ante of 0, but then the label is hidden together with its
    // header and separator, so that no lone heading is left.
    SetTranslationText(QStringLiteral("LB_CurrentAntesValue"), QString::number(m_mvAnte));
    for (const char* name : {"LB_CurrentAntesValue", "LB_AnteHeader", "LB_CurrentBlindsSeperator"})
        SetVisible(QLatin1String(name), m_mvAnte != 0);
    SetTranslationText(QStringLiteral("LB_NextAntesValue"), QString::number(m_mvNextAnte));
    for (const char* name : {"LB_NextAntesValue", "LB_AnteHeader2", "LB_NextBlindsSeperator"})
        SetVisible(QLatin1String(name), m_mvNextAnte != 0);

    // Entrants.
    if (s == 2) {
        // While registration is open the bracket names the limit that matters now. With a minimum
        // of 10 and a maximum of 100, 4 entrants read as 4 (need 10), and from 10 entrants on the
        // bracket holds the maximum, as in 10 (max 100).
        const bool need = m_usTotalPlayers < m_usMinPlayersValue;
        CTranslationItem word;
        word.SetTranslationKey(need ? QStringLiteral("NEED") : QStringLiteral("MAXIMUM_SHORT"), TrnArea);
        const quint16 limit = need ? m_usMinPlayersValue : m_usMaxPlayersValue;
        // LB_Entrants gets the bracket as one finished string, its word translated on the spot.
        // LB_EntrantsValue below gets the same content as an item with the word still in its own
        // placeholder.
        SetTranslationPlaceholder(QStringLiteral("LB_Entrants"), QStringLiteral("#v#"),
                                  QStringLiteral("%1 (%2 %3)")
                                      .arg(m_usTotalPlayers)
                                      .arg(word.GetTranslatedText())
                                      .arg(limit));
        CTranslationItem value;
        value.SetText(need ? QStringLiteral("#regp# (#need# #needp#)") : QStringLiteral("#regp# (#max# #maxp#)"));
        value.SetPlaceholder(QStringLiteral("#regp#"), m_usTotalPlayers);
        value.SetPlaceholder(need ? QStringLiteral("#need#") : QStringLiteral("#max#"), word);
        value.SetPlaceholder(need ? QStringLiteral("#needp#") : QStringLiteral("#maxp#"), limit);
        SetTranslationItem(QStringLiteral("LB_EntrantsValue"), value);
    } else {
        SetTranslationPlaceholder(QStringLiteral("LB_Entrants"), QStringLiteral("#v#"), m_usTotalPlayers);
        SetTranslationText(QStringLiteral("LB_EntrantsValue"), QString::number(m_usTotalPlayers));
    }
    // For a cancelled tournament the pot, entrants and rebuy figures are hidden.
    if (s == 7 || s == 10) {
        for (const char* name : {"LB_Entrants", "LB_Rebuys", "LB_Addons", "LB_NowInThePot", "LB_PrizePoolMoney"})
            SetVisible(QLatin1String(name), false);
    } else {
        // These have to be switched on again explicitly, because an earlier pass may have hidden
        // them for a cancelled tournament. The rebuy and add-on labels follow their own condition
        // below.
        for (const char* name : {"LB_Entrants", "LB_NowInThePot", "LB_PrizePoolMoney"})
            SetVisible(QLatin1String(name), true);
        // Rebuys and add-ons are counted only if the tournament offers rebuys and has left
        // statuses 1, 2, 3 and 11. Otherwise both labels are hidden and their old numbers left
        // alone, as nobody sees them.
        const bool counts = m_bRebuyAvailable && !(s == 1 || s == 2 || s == 3 || s == 11);
        if (counts) {
            SetTranslationPlaceholder(QStringLiteral("LB_Rebuys"), QStringLiteral("#v#"), m_usRebuyCount);
            SetTranslationPlaceholder(QStringLiteral("LB_Addons"), QStringLiteral("#v#"), m_usAddonCount);
        }
        SetVisible(QStringLiteral("LB_Rebuys"), counts);
        SetVisible(QStringLiteral("LB_Addons"), counts);
        SetTranslationText(QStringLiteral("LB_PrizePoolMoney"), Globals::MoneyToString(m_mtMoneyType, m_mvPrizePool, true));
    }

    // The rest, in the order of the window.
    SetTranslationText(QStringLiteral("LB_TournamentName"), m_strTournamentName);
    CTranslationItem header;
    // The first of the two # signs before tid is literal and the second opens the placeholder, so
    // id 123 reads as (#123).
    header.SetText(QStringLiteral("#tn# (##tid#)"));
    header.SetPlaceholder(QStringLiteral("#tn#"), m_strTournamentName);
    header.SetPlaceholder(QStringLiteral("#tid#"), m_ulID);
    SetTranslationItem(QStringLiteral("LB_TournamentLobbyHeader"), header);
    SetTranslationText(QStringLiteral("LB_TrnNameValue"), m_strTournamentName);
    SetTranslationText(QStringLiteral("LB_TrnInfoName"), m_strTournamentName);
    CTranslationItem game;
    game.SetText(QStringLiteral("#L# #G#"));
    game.SetPlaceholder(QStringLiteral("#L#"), Globals::GetLimitKey(QChar::fromLatin1(m_eLimitType), true), TrnCore);
    game.SetPlaceholder(QStringLiteral("#G#"), Globals::GetGameNameKey(m_strGameType), TrnCore);
    SetTranslationItem(QStringLiteral("LB_GameType"), game);
    CTranslationItem status;
    status.SetText(QStringLiteral("#sts# #lr#"));
    status.SetPlaceholder(QStringLiteral("#sts#"), Globals::GetTournamentStatusLongKey(m_ucStatus), TrnCore);
    // In the late-registration status itself the status already says it.
    if (m_bLateRegistrationAllowed && m_ucStatus != GlobalDefines::TRNSTATUS_LATE_REG) {
        // The part brings its own dash, so a status without late registration shows no separator.
        // Its words are the long text of status 22.
        CTranslationItem late;
        late.SetText(QStringLiteral("- #late#"));
        late.SetPlaceholder(QStringLiteral("#late#"), Globals::GetTournamentStatusLongKey(22), TrnCore);
        status.SetPlaceholder(QStringLiteral("#lr#"), late);
    } else {
        // The mark is filled with nothing rather than skipped, so that #lr# itself does not appear
        // in the label.
        status.SetPlaceholder(QStringLiteral("#lr#"), QString());
    }
    SetTranslationItem(QStringLiteral("LB_TournamentStatus"), status);
    SetTranslationText(QStringLiteral("LB_TrnInfoPrizePoolValue"),
                       Globals::MoneyToString(m_mtMoneyType, m_mvPrizePool, true));
    SetTranslationText(QStringLiteral("LB_CurrentPlayersValue"), QString::number(m_usRemainingPlayers));
    SetTranslationText(QStringLiteral("LB_CurrentLevelValue"), QString::number(m_ucLevel));
    SetTranslationText(QStringLiteral("LB_MaxPlayers"), QString::number(m_usMaxPlayersValue));
    SetTranslationText(QStringLiteral("LB_RegisteredPlayers"), QString::number(m_usTotalPlayers));
    CTranslationItem entered;
    // Entrants against the maximum: 45 of 100 reads as 45 (max 100). This replaces the dashes that
    // Init put into the same label.
    entered.SetText(QStringLiteral("#players# (#maxt# #max#)"));
    entered.SetPlaceholder(QStringLiteral("#maxt#"), QStringLiteral("MAXIMUM_SHORT"), TrnArea);
    entered.SetPlaceholder(QStringLiteral("#max#"), m_usMaxPlayersValue);
    entered.SetPlaceholder(QStringLiteral("#players#"), m_usTotalPlayers);
    SetTranslationItem(QStringLiteral("LB_WinnerRegPlayers"), entered);
    SetTranslationText(QStringLiteral("LB_LargestStackValue"), TrnChips(m_mvLargestStack));
    SetTranslationText(QStringLiteral("LB_AverageStackValue"), TrnChips(m_mvAvgStack));
    SetTranslationText(QStringLiteral("LB_SmallestStackValue"), TrnChips(m_mvSmallestStack));
    // Treats 0 as "not given" and shows a dash. It is for limits and counts where a zero says
    // nothing; the current players and level above are written as plain numbers, zero included.
    auto numberOrDash = [this](const char* widget, quint32 value) {
        SetTranslationText(QLatin1String(widget), value != 0 ? QString::number(value) : QStringLiteral("-"));
    };
    numberOrDash("LB_MinPlayerValue", m_usMinPlayersValue);
    // Keys worked out here, each from the record.
    const QString gameValue = QStringLiteral("LB_GameTypeValue");
    const QString limitValue = QStringLiteral("LB_LimitTypeValue");
    // An empty game type means the record has not named a game yet, so a dash stands in for the
    // key. The limit type needs no such test, as its member starts as 'N'.
    if (!m_strGameType.isEmpty())
        SetTranslationKey(gameValue, Globals::GetGameNameKey(m_strGameType), TrnCore);
    else
        SetTranslationText(gameValue, QStringLiteral("-"));
    SetTranslationKey(limitValue, Globals::GetLimitKey(QChar::fromLatin1(m_eLimitType), true), TrnCore);
    if (m_mvBuyIn != 0) {
        CTranslationItem buyIn;
        // The text decides what is seen: a buy-in of 10 with a fee of 1 reads 10+1, and without a
        // fee just 10. The fee placeholder is set below in both cases but has no mark to fill in
        // the shorter text.
        buyIn.SetText(m_mvFee != 0 ? QStringLiteral(" #buyin#+#fee#") : QStringLiteral(" #buyin#"));
        buyIn.SetPlaceholder(QStringLiteral("#buyin#"), Globals::MoneyToString(m_mtMoneyType, m_mvBuyIn, true));
        buyIn.SetPlaceholder(QStringLiteral("#fee#"), Globals::MoneyToString(m_mtMoneyType, m_mvFee, true));
        SetTranslationItem(QStringLiteral("LB_BuyinValue"), buyIn);
    } else {
        SetTranslationText(QStringLiteral("LB_BuyinValue"), QStringLiteral("-"));
    }
    numberOrDash("LB_AddonsValue", m_usAddonCount);
    numberOrDash("LB_RebuysValue", m_usRebuyCount);
    // The price is in the tournament's money and the chips it buys are in tournament chips, hence
    // the two formatters. A price of 0 shows a dash, whatever the chip count.
    auto cost = [this](const char* widget, quint32 price, quint32 chips) {
        const QString name = QLatin1String(widget);
        if (price == 0) {
            SetTranslationText(name, QStringLiteral("-"));
            return;
        }
        CTranslationItem line;
        line.SetText(QStringLiteral("#costh#: #cost#, #chipsh#: #chips#"));
        line.SetPlaceholder(QStringLiteral("#costh#"), QStringLiteral("COST"), TrnCore);
        line.SetPlaceholder(QStringLiteral("#chipsh#"), QStringLiteral("CHIPS"), TrnCore);
        line.SetPlaceholder(QStringLiteral("#cost#"), Globals::MoneyToString(m_mtMoneyType, price, true));
        line.SetPlaceholder(QStringLiteral("#chips#"), TrnChips(chips));
        SetTranslationItem(name, line);
    };
    cost("LB_AddonCostValue", m_mvAddonCost, m_mvAddonChips);
    cost("LB_RebuyCostValue", m_mvRebuyCost, m_mvRebuyChips);
    numberOrDash("LB_SeatCountValue", m_ucTableSeatCount);
    numberOrDash("LB_LateRegLimitValue", m_ucLateRegLimit);
    // Not done with numberOrDash, because a stack is shown in chip format and not as a bare
    // number.
    SetTranslationText(QStringLiteral("LB_StartingStackValue"),
                       m_mvStartingStack != 0 ? TrnChips(m_mvStartingStack) : QStringLiteral("-"));
}

// Writes the label only in the two finished statuses; in others it keeps its old text, which is
// not seen because UpdateFrames hides F_Winner then. The dash covers the time between the end of
// the tournament and the arrival of the winner's name.
void CTrnLobbyController::UpdateWinner()
{
    if (m_ucStatus == 6 || m_ucStatus == 12)
        SetTranslationText(QStringLiteral("LB_WinnerValue"), m_strWinner.isEmpty() ? QStringLiteral("-") : m_strWinner);
}

// Builds the window title and the LB_BuyIn label from the same two parts, the buy-in and the rebuy
// word, so that both tell the same.
void CTrnLobbyController::UpdateSummary()
{
    // The raw texts last: each placeholder set before them builds nothing.
    CTranslationItem title;
    title.SetPlaceholder(QStringLiteral("#tn#"), m_strTournamentName);
    title.SetPlaceholder(QStringLiteral("#tid#"), m_ulID);
    title.SetPlaceholder(QStringLiteral("#L#"), Globals::GetLimitKey(QChar::fromLatin1(m_eLimitType), true), TrnCore);
    title.SetPlaceholder(QStringLiteral("#G#"), Globals::GetGameNameKey(m_strGameType), TrnCore);
    CTranslationItem buyIn;
    // Called a freeroll only when buy-in and fee are both 0; a fee alone still gives an amount.
    if (m_mvBuyIn == 0 && m_mvFee == 0) {
        buyIn.SetTranslationKey(QStringLiteral("FREEROLL"), TrnArea);
    } else {
        // Here #buyin# is the word and #B# and #F# are the amounts, so 10 and 1 give the word, a
        // colon and 10+1. In the label further down #buyin# stands for this whole item.
        buyIn.SetPlaceholder(QStringLiteral("#buyin#"), QStringLiteral("BUYIN"), TrnCore);
        buyIn.SetPlaceholder(QStringLiteral("#B#"), Globals::MoneyToString(m_mtMoneyType, m_mvBuyIn, true));
        buyIn.SetPlaceholder(QStringLiteral("#F#"), Globals::MoneyToString(m_mtMoneyType, m_mvFee, true));
        buyIn.SetText(m_mvFee != 0 ? QStringLiteral("#buyin#: #B#+#F#") : QStringLiteral("#buyin#: #B#"));
    }
    title.SetPlaceholder(QStringLiteral("#b#"), buyIn);
    CTranslationItem rebuy;
    if (m_bRebuyAvailable) {
        rebuy.SetTranslationKey(QStringLiteral("REBUYS"), TrnCore);
        // Only the mark is replaced, so the plus sign before it in the title text stays and joins
        // the rebuy word to the buy-in.
        title.SetPlaceholder(QStringLiteral("#RA#"), rebuy);
    } else {
        rebuy.SetText(QString());
        // The placeholder takes in the plus sign, so without rebuys the sign disappears together
        // with the mark instead of being left dangling after the buy-in.
        title.SetPlaceholder(QStringLiteral("+#RA#"), rebuy);
    }
    CTranslationItem line;
    line.SetText(QStringLiteral("#buyin# #rebuy#"));
    line.SetPlaceholder(QStringLiteral("#buyin#"), buyIn);
    line.SetPlaceholder(QStringLiteral("#rebuy#"), rebuy);
    SetTranslationItem(QStringLiteral("LB_BuyIn"), line);
    title.SetPlaceholder(QStringLiteral("#tournament#"), QStringLiteral("TOURNAMENT"), TrnCore);
    title.SetPlaceholder(QStringLiteral("#status#"), Globals::GetTournamentStatusLongKey(m_ucStatus), TrnCore);
    title.SetText(QStringLiteral("#tn# (##tid#) | #L# #G# | #b# +#RA# | #tournament# #status#"));
    SetWindowTitleItem(title);
}

// A selected id of 0 means that nothing is selected, and the button that acts on the selection is
// hidden. The website button depends on the configured link alone.
void CTrnLobbyController::UpdateButtons()
{
    SetVisible(QStringLiteral("PB_PlayerInfo"), m_ulSelectedPlayerID != 0);
    SetVisible(QStringLiteral("PB_WatchTable"), m_ulSelectedTableID != 0);
    SetVisible(QStringLiteral("PB_TournamentMoreInfo"), !CConfig::GetInstance()->GetLinkTournament().isEmpty());
}

// Decides what the register button offers. The first matching branch wins, so their order matters,
// and the empty branches leave the button hidden and the mode as it was. The mode is 1 for login,
// 2 for registering or unregistering and 3 for taking a seat.
void CTrnLobbyController::UpdateRegisterButton()
{
    enum EText { None, Login, Register, Unregister, GoToSeat };
    const int s = m_ucStatus;
    const bool loggedIn = CUserInfo::GetInstance()->IsLoggedIn();
    bool visible = false;
    EText text = None;
    if (TrnEnded(s)) {
    } else if (!loggedIn) {
        // Comes before all registration tests, because m_bRegistered is not consulted for someone
        // who is not logged in: any tournament that has not ended offers the login.
        m_iRegisterButtonMode = 1;
        visible = true;
        text = Login;
    } else if (m_bLateRegistrationAllowed && !m_bRegistered && s == 1) {
    } else if (m_bLateRegistrationAllowed && !m_bRegistered) {
        // Has to come before the TrnPlaying test: while late registration is allowed, an
        // unregistered player may still join a tournament that is already being played. Status 1
        // was caught by the empty branch above, as registration has not started there.
        m_iRegisterButtonMode = 2;
        visible = true;
        text = Register;
    } else if (s > 22) {
    } else if (TrnPlaying(s)) {
        m_iRegisterButtonMode = 3;
        // A seat is offered to a registered player who is still in the tournament. After a "not
        // started" answer from the room the button stays away, though the mode is already 3.
        visible = m_bRegistered && !m_bFinished && !m_bSeatNotStarted;
        text = GoToSeat;
    } else if (s == 2) {
        m_iRegisterButtonMode = 2;
        visible = true;
        // Both texts share mode 2, so the mode alone does not say which was offered; m_bRegistered
        // does.
        text = m_bRegistered ? Unregister : Register;
    } else if (s == 22) {
        m_iRegisterButtonMode = 2;
        // Reached by an unregistered player only when the late-registration flag is off, since the
        // earlier branch takes the other case. A registered player gets no button in this status.
        visible = !m_bRegistered;
        text = Register;
    }
    // The button and the frame around it are switched together, or an empty frame would remain.
    SetVisible(QStringLiteral("PB_Register"), visible);
    SetVisible(QStringLiteral("F_Register"), visible);
    // A hidden button keeps its last text; it is written anew before the button is next shown.
    if (!visible)
        return;
    const QString button = QStringLiteral("PB_Register");
    switch (text) {
    case Login:
        SetTranslationKey(button, QStringLiteral("LOGIN_LOGIN"), TrnCore);
        break;
    case GoToSeat:
        SetTranslationKey(button, QStringLiteral("TRN_BUTTON_GOTOSEAT"), TrnArea);
        break;
    case Unregister:
        SetTranslationKey(button, QStringLiteral("TRN_BUTTON_UNREGISTER"), TrnArea);
        break;
    case Register: {
        // The text grows with the price: the word alone when there is no buy-in, then the buy-in,
        // then the fee after a plus. A buy-in of 10 and a fee of 1 give "#reg# #buyin#+#fee#", so
        // the button shows the word and 10+1.
        QString fixed = QStringLiteral("#reg#");
        if (m_mvBuyIn != 0) {
            fixed += QStringLiteral(" #buyin#");
            if (m_mvFee != 0)
                fixed += QStringLiteral("+#fee#");
        }
        CTranslationItem item;
        item.SetText(fixed);
        item.SetPlaceholder(QStringLiteral("#reg#"), QStringLiteral("TRN_BUTTON_REGISTER"), TrnArea);
        item.SetPlaceholder(QStringLiteral("#buyin#"), Globals::MoneyToString(m_mtMoneyType, m_mvBuyIn, true));
        item.SetPlaceholder(QStringLiteral("#fee#"), Globals::MoneyToString(m_mtMoneyType, m_mvFee, true));
        SetTranslationItem(button, item);
        break;
    }
    // Not reached: each branch that makes the button visible also picks a text. The case keeps the
    // switch complete over the enum.
    case None:
        break;
    }
}

// Shows the parts of the window that fit the status and hides the others, setting each frame on
// every call so that nothing is left from the status before.
void CTrnLobbyController::UpdateFrames()
{
    const int s = m_ucStatus;
    // Until the first record is in, or for a status outside 1 to 22, the status frames below are
    // all hidden whatever their own condition says.
    const bool shown = m_bInit && s != 0 && s <= 22;
    auto frame = [this, shown](const char* name, bool visible) { SetVisible(QLatin1String(name), shown && visible); };
    const bool over = s == 6 || s == 12;
    const bool cancelled = s == 7 || s == 10;
    frame("F_TournCanceled", cancelled);
    frame("F_TournOver", over);
    frame("F_Winner", over);
    // Late registration runs while blinds and stacks already matter, so 22 is added to the playing
    // statuses here and in the two similar lines below.
    frame("F_BlindLevelsOuter", TrnPlaying(s) || s == 22);
    frame("F_CountDowns", TrnBeforePlay(s) || TrnPlaying(s) || s == 22);
    frame("F_StacksOuter", TrnPlaying(s) || s == 22);
    frame("F_TrnName", over);
    // The information block serves tournaments that have not begun and cancelled ones. A finished
    // one shows F_TrnName and the winner instead.
    frame("F_TrnInfo", TrnBeforePlay(s) || cancelled);
    // These two bypass the lambda because they depend on m_bInit alone and are exact opposites:
    // either the content or the loading notice is up.
    SetVisible(QStringLiteral("F_Main"), m_bInit);
    SetVisible(QStringLiteral("F_Loading"), !m_bInit);
}

// Gives hours, minutes and seconds below two days and whole days from there on. 3725 seconds read
// 01:02:05, 172799 read 47:59:59, and 172800 read as 2 days. Zero and negative values both read
// 00:00:00.
CTranslationItem CTrnLobbyController::GetCountDownString(int seconds)
{
    CTranslationItem item;
    if (seconds <= 0) {
        item.SetText(QStringLiteral("00:00:00"));
    } else if (seconds < 172800) {
        // Hours are not wrapped at 24, so they run up to 47. Each part is padded with zeros to two
        // digits, which keeps the width steady while the clock ticks.
        item.SetText(QStringLiteral("%1:%2:%3")
                         .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
                         .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
                         .arg(seconds % 60, 2, 10, QLatin1Char('0')));
    } else {
        item.SetText(QStringLiteral("#d# #dt#"));
        // The division drops the rest of a day: 200000 seconds, about 2.3 days, show as 2.
        item.SetPlaceholder(QStringLiteral("#d#"), seconds / 86400);
        item.SetPlaceholder(QStringLiteral("#dt#"), QStringLiteral("DAYS"), TrnCore);
    }
    return item;
}

// Writes the time texts first and then decides which of their frames are visible. It changes
// nothing in the record, so it can run at every tick of the clock.
void CTrnLobbyController::UpdateCountDowns()
{
    CCasinoTime* pTime = CCasinoTime::GetInstance();
    if (!pTime)
        return;
    // The time is read once, so that all the differences below belong to the same second.
    const quint32 now = pTime->GetTimeUTC();
    const int startsIn = TrnRemaining(m_ulStartTime, now);
    const int nextLevelIn = TrnRemaining(m_ulNextBlindsTime, now);
    const int nextBreakIn = TrnRemaining(m_ulNextBreakTime, now);
    const int registerEndsIn = TrnRemaining(m_ulRegEndTime, now);
    const int registerStartsIn = TrnRemaining(m_ulRegStartTime, now);
    const int addonEndsIn = TrnRemaining(m_ulAddonEndTime, now);
    const int clock = TrnRemaining(m_ulNextCountDownTime, now);
    // Negating a start 2^31 seconds ahead has no int: work in 64 bits and
    // bound the result, which only ever reads as days.
    const qint64 runningFor = m_ulEndTime != 0 ? qint64(qint32(m_ulEndTime - m_ulStartTime)) : -qint64(startsIn);
    // With a start at 1000 and a present time of 1600, startsIn is -600 and the running time 600.
    // Once an end time is known the value stands still at end minus start. Before the start it is
    // negative and reads as 00:00:00.
    const int running = int(qBound<qint64>(std::numeric_limits<int>::min(), runningFor, std::numeric_limits<int>::max()));

    SetTranslationItem(QStringLiteral("LB_StartsInValue"), GetCountDownString(startsIn));
    SetTranslationItem(QStringLiteral("LB_RunningValue"), GetCountDownString(running));
    SetTranslationItem(QStringLiteral("LB_WinnerTotalTimeValue"), GetCountDownString(running));
    SetTranslationItem(QStringLiteral("LB_RegisterEndsValue"), GetCountDownString(registerEndsIn));
    SetTranslationItem(QStringLiteral("LB_RegisterStartsValue"), GetCountDownString(registerStartsIn));
    SetTranslationItem(QStringLiteral("LB_NextBreakInValue"), GetCountDownString(nextBreakIn));
    SetTranslationItem(QStringLiteral("LB_AddonEndsValue"), GetCountDownString(addonEndsIn));
    // A level change that is due or unknown shows a dash, unlike the countdowns above, which stop
    // at 00:00:00.
    if (nextLevelIn > 0 && m_ulNextBlindsTime != 0)
        SetTranslationItem(QStringLiteral("LB_NextLevelInValue"), GetCountDownString(nextLevelIn));
    else
        SetTranslationText(QStringLiteral("LB_NextLevelInValue"), QStringLiteral("-"));
    // The clock counts down to the time that belongs to the current status; once that has passed,
    // or if there is none, it shows the casino's time of day.
    if (clock > 0)
        SetTranslationItem(QStringLiteral("LB_Clock"), GetCountDownString(clock));
    else
        SetTranslationText(QStringLiteral("LB_Clock"), pTime->GetTimeString());

    const int s = m_ucStatus;
    int shown = 0;
    // These frames follow the status or the running time and are not limited in number, but they
    // are counted in shown, which the countdowns below go on using.
    auto fixed = [this, &shown](const char* name, bool visible) {
        SetVisible(QLatin1String(name), visible);
        shown += visible ? 1 : 0;
    };
    // Status 2 and the playing statuses exclude each other, so at most two of these three frames
    // are up when the countdowns begin.
    fixed("F_PlayersRegistered", s == 2);
    fixed("F_RemainingPlayers", TrnPlaying(s) || s == 22);
    fixed("F_Running", running > 0);
    // At most three countdowns, the earlier ones first; one stays up for
    // nine seconds after its time.
    auto countdown = [this, &shown](const char* name, int remaining, quint32 member) {
        // At -9 seconds the frame is still up and at -10 it goes. The member is tested as well
        // because an unset time gives a remaining 0, which would pass as a countdown that has just
        // run out.
        if (remaining < -9 || member == 0) {
            SetVisible(QLatin1String(name), false);
            return;
        }
        // The fixed frames are already in this count, so the limit of three covers both kinds:
        // with the remaining players and the running time up, one countdown still fits. Later ones
        // are counted too but hidden.
        ++shown;
        SetVisible(QLatin1String(name), shown <= 3);
    };
    // The order of these calls is the order of priority, as each visible frame uses up one of the
    // places that are left.
    countdown("F_StartsIn", startsIn, m_ulStartTime);
    countdown("F_RegisterEnds", registerEndsIn, m_ulRegEndTime);
    countdown("F_RegisterStarts", registerStartsIn, m_ulRegStartTime);
    countdown("F_NextBreakIn", nextBreakIn, m_ulNextBreakTime);
    countdown("F_AddonEnds", addonEndsIn, m_ulAddonEndTime);
}

// Brings the tab bar of the large window in line with m_listTrnTabs; the small view has no such
// bar and returns at once.
void CTrnLobbyController::UpdateTabs()
{
    if (m_bSmall)
        return;
    if (m_listTrnTabs.isEmpty()) {
        // With the last tab gone the large lobby ends itself. The deletion waits for the event
        // loop, so a caller up the stack can still finish with this object.
        deleteLater();
        return;
    }
    const int index = CurTrnTabIndex();
    if (index < 0) {
        // The shown tournament has no tab any more, for instance after its tab was closed, so the
        // first remaining one is selected. This pass then ends without sending captions.
        SetTrnID(m_listTrnTabs.first().ulID);
        return;
    }
    QStringList captions;
    for (const STrnTab& tab : qAsConst(m_listTrnTabs))
        captions << tab.strName;
    // The captions go first, because the index set next refers to a position in the new list.
    SetProperty(QStringLiteral("TB_TrnTabs"), "tabs", captions);
    SetProperty(QStringLiteral("TB_TrnTabs"), "currentIndex", index);
}

// Removes the pages that have no entry in m_listTrnInfoTabs. The positions assume that the widget
// still has its three pages, information, prizes and levels, when this runs.
void CTrnLobbyController::UpdateTrnInfoTabs()
{
    auto has = [this](int type) {
        for (const STrnInfoTab& tab : qAsConst(m_listTrnInfoTabs)) {
            if (tab.iType == type)
                return true;
        }
        return false;
    };
    const QString widget = QStringLiteral("TW_TrnInfoTable");
    // Holds the position of the next page to look at. It moves on only past a page that stays,
    // since removing one shifts the following pages down by one.
    int index = 0;
    if (has(0))
        index = 1;
    else
        SetProperty(widget, "removetab", 0);
    // Without prizes but with levels, the page at 1 is removed and levels moves from 2 to 1, where
    // it stays. With neither, position 1 is removed twice, first for prizes and then for levels.
    if (has(1))
        ++index;
    else
        SetProperty(widget, "removetab", index);
    if (!has(2))
        SetProperty(widget, "removetab", index);
}
