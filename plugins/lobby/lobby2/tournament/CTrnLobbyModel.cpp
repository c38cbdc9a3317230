/*
 * Turns a tournament's raw values into the texts, visible buttons, frames and countdowns of the
 * lobby panel. A value's change signal runs its slot, and the slot calls the Update methods whose
 * output depends on that value; these read the members. While m_bTakingValues is set the followed
 * slots stay quiet, and EndValues then brings everything up to date through UpdateAll. A new id
 * resets the model, refreshes it and requests the tournament's details. Button slots send requests
 * or open windows, and the registration dialog's signals set the registered flag, which decides
 * the buttons.
 */
#include "CTrnLobbyModel.h"

#include "CCasinoTime.h"
#include "CConfig.h"
#include "CMessageBox.h"
#include "CPokerLobbyInterface.h"
#include "CTranslation.h"
#include "CTrnLobbyController.h"
#include "CTrnLobbyPacketController.h"
#include "CTrnPrizeInfoController.h"
#include "CTrnRegistrationController.h"
#include "CUserInfo.h"
#include "GlobalsMoney.h"
#include "GlobalsTexts.h"

#include <QApplication>

namespace {
// The texts are set only when they change: QML redraws every label it is
// told of, and the countdowns tell once a second.
void SetFixed(CTranslationItem& item, const QString& text)
{
    // An item that still has a translation key is written even when the words match, because it is
    // not a fixed text yet.
    if (item.GetTranslationKey().isEmpty() && item.GetText() == text)
        return;
    item.SetText(text);
}

void SetValue(CTranslationItem& item, const QString& name, const QVariant& value)
{
    const QHash<QString, QVariant>& values = item.GetPlaceholders();
    const auto it = values.constFind(name);
    // A name not set so far counts as a change, so the placeholder is written once even when its
    // value is empty.
    if (it != values.constEnd() && it.value() == value)
        return;
    item.SetPlaceholder(name, value);
}

// A text of placeholders and their values, each set only when it changed.
void SetFilled(CTranslationItem& item, const QString& text,
               std::initializer_list<std::pair<QString, QVariant>> values)
{
    // Placeholders not listed in values keep what they had. The blind clock depends on this: its
    // #brkr# word is set in ApplyResetTexts, and slot_LevelDurationChanged passes #brkt# alone.
    SetFixed(item, text);
    for (const auto& value : values)
        SetValue(item, value.first, value.second);
}

// A header from the language database before the time it names.
void SetHeadedTime(CTranslationItem& item, const QString& text, const QString& headName, const QString& key,
                   const QString& area, const QString& timeName, const CTranslationItem& time)
{
    // Unlike SetFilled this writes both placeholders on each call, since one is a database key and
    // the other a nested item, which SetValue does not compare.
    SetFixed(item, text);
    item.SetPlaceholder(headName, key, area);
    item.SetPlaceholder(timeName, time);
}

QString Number(quint32 value)
{
    return QString::number(value);
}

QString NumberOrDash(quint32 value)
{
    // For values where 0 means there is nothing to tell; Number is used where 0 itself should be
    // read, as for the players who have entered.
    return value == 0 ? QStringLiteral("-") : QString::number(value);
}

QString Chips(GlobalDefines::MoneyValue value)
{
    // Chips are written as tournament money whatever the buy-in is paid in, so m_mtMoneyType plays
    // no part in stack and blind texts.
    return Globals::MoneyToString(GlobalDefines::MONEYTYPE_TOURN, value, true);
}

bool IsOneOf(quint8 status, std::initializer_list<int> statuses)
{
    for (int s : statuses) {
        if (status == s)
            return true;
    }
    return false;
}

bool IsCancelled(quint8 status)
{
    return status == GlobalDefines::TRNSTATUS_CANCELLED || status == GlobalDefines::TRNSTATUS_CANCELLING;
}

// A countdown still before its end. One that has just reached it reads as
// running while it announces the end.
bool IsCounting(const CCountDown& countDown)
{
    return countDown.IsRunning() && countDown.GetLeft() > 0;
}

QWidget* ActiveWindow()
{
    // Null when no window of the application is active; the dialogs are then given null as their
    // window.
    return QApplication::activeWindow();
}
} // namespace

// The values whose change the slot of the same name follows, in the order
// they are connected: signal_<Name>Changed to slot_<Name>Changed.
// clang-format off
#define KV_TRN_FOLLOWED_VALUES(X) \
    X(StartTime) X(NextBlindsTime) X(NextBreakTime) X(RegStartTime) X(RegEndTime) X(AddonEndTime) \
    X(NextCountDownTime) X(EndTime) X(LevelDuration) X(MinBetweenBreak) X(SmallBlind) X(Ante) X(StakeLow) \
    X(NextSmallBlind) X(NextAnte) X(NextStakeLow) X(TotalPlayers) X(MinPlayersValue) X(MaxPlayersValue) \
    X(RebuyCount) X(AddonCount) X(PrizePool) X(LateRegistrationAllowed) X(LargestStack) X(AvgStack) X(SmallestStack) \
    X(RemainingPlayers) X(Level) X(AddonCost) X(AddonChips) X(RebuyCost) X(RebuyChips) X(TableSeatCount) \
    X(LateRegLimit) X(StartingStack) X(Finished) X(SelectedPlayerID) X(SelectedTableID)
// clang-format on

template <typename... Args>
void CTrnLobbyModel::Follow(void (CTrnLobbyDataModel::*signal)(Args...), void (CTrnLobbyModel::*slot)(Args...))
{
    // The gate is read when the signal arrives, so one connection serves both modes. Other
    // receivers of the signal still hear it while m_bTakingValues is set; this model's slot alone
    // is skipped.
    connect(this, signal, this, [this, slot](Args... args) {
        if (!m_bTakingValues)
            (this->*slot)(args...);
    });
}

// The other constructor makes the connections but leaves the texts alone, for an owner that sets
// an id at once and so gets them from slot_IDChanged.
CTrnLobbyModel::CTrnLobbyModel(QObject* parent) : CTrnLobbyModel(IdFollows, parent)
{
    // The placeholders a reset gives, so a model without an id reads well too.
    ApplyResetTexts();
    UpdateAll();
}

CTrnLobbyModel::CTrnLobbyModel(EIdFollows, QObject* parent) : CTrnLobbyDataModel(parent)
{
    // A bound keeps the product within the timer's range.
    const int seconds = qBound(0, CConfig::GetInstance()->GetTrnLobbyWidgetReload(), 24 * 3600);
    // The bound of 86400 seconds gives 86400000 milliseconds, well inside an int; a negative
    // setting becomes 0.
    m_TReload.setInterval(seconds * 1000);
    connect(&m_TReload, &QTimer::timeout, this, &CTrnLobbyModel::slot_Reload);
    // An interval of 0 means no reloading. Started with it, a QTimer would fire on each pass of
    // the event loop.
    if (m_TReload.interval() != 0)
        m_TReload.start();

    CUserInfo* pUser = CUserInfo::GetInstance();
    connect(pUser, &CUserInfo::signal_LoginStateChanged, this, &CTrnLobbyModel::slot_LoginStateChanged);
    // Id and init changes are connected without the m_bTakingValues gate, because their slots
    // refresh the whole model themselves.
    connect(this, &CTrnLobbyDataModel::signal_IDChanged, this, &CTrnLobbyModel::slot_IDChanged);
    connect(this, &CTrnLobbyDataModel::signal_InitChanged, this, &CTrnLobbyModel::slot_InitChanged);
    Follow(&CTrnLobbyDataModel::signal_StatusChanged, &CTrnLobbyModel::slot_StatusChanged);
    Follow(&CTrnLobbyDataModel::signal_RegisteredChanged, &CTrnLobbyModel::slot_RegisteredChanged);
    // The name is a label, so its change comes from the label's text signal; Follow takes signals
    // of the data model, hence the gate is repeated by hand.
    connect(&m_LB_Name, &CModelTranslationItem::signal_propTextChanged, this, [this] {
        if (!m_bTakingValues)
            slot_NameChanged();
    });
    Follow(&CTrnLobbyDataModel::signal_GameTypeChanged, &CTrnLobbyModel::slot_GameTypeChanged);
    Follow(&CTrnLobbyDataModel::signal_LimitTypeChanged, &CTrnLobbyModel::slot_LimitTypeChanged);
    Follow(&CTrnLobbyDataModel::signal_MoneyTypeChanged, &CTrnLobbyModel::slot_MoneyTypeChanged);
    Follow(&CTrnLobbyDataModel::signal_BuyInChanged, &CTrnLobbyModel::slot_BuyInChanged);
    Follow(&CTrnLobbyDataModel::signal_FeeChanged, &CTrnLobbyModel::slot_FeeChanged);
    Follow(&CTrnLobbyDataModel::signal_RebuyAvailableChanged, &CTrnLobbyModel::slot_RebuyAvailableChanged);
    connect(CTranslation::GetInstance(), &CTranslation::signal_TranslationChanged, this,
            &CTrnLobbyModel::slot_TranslationChanged);
    CCasinoTime* pTime = CCasinoTime::GetInstance();
    // With the label as context the connection ends when the label is destroyed, so no late tick
    // of the clock writes to it.
    connect(pTime, &CCasinoTime::signal_TimeStringChanged, &m_LB_Clock,
            [this](const QString& text) { SetFixed(m_LB_Clock, text); });
    connect(pTime, &CCasinoTime::signal_TimeZoneChanged, this, &CTrnLobbyModel::slot_TimeZoneChanged);
    ConnectCountDown(m_cdStartsIn, m_LB_StartsInValue);
    ConnectCountDown(m_cdNextLevelIn, m_LB_NextLevelInValue);
    ConnectCountDown(m_cdNextBreakIn, m_LB_NextBreakInValue);
    ConnectCountDown(m_cdRegisterEnds, m_LB_RegisterEndsValue);
    ConnectCountDown(m_cdRegisterStarts, m_LB_RegisterStartsValue);
    ConnectCountDown(m_cdAddonEnds, m_LB_AddonEndsValue);
    ConnectCountDown(m_cdNextCountDown, m_LB_NextCountDown);
    ConnectCountDown(m_cdRunning, m_LB_RunningValue);

// One list drives the connections: StartTime becomes signal_StartTimeChanged joined to
// slot_StartTimeChanged. Follow deduces one argument list from both, so a signal and a slot with
// different parameter types do not compile.
#define KV_TRN_FOLLOW(Name) Follow(&CTrnLobbyDataModel::signal_##Name##Changed, &CTrnLobbyModel::slot_##Name##Changed);
    KV_TRN_FOLLOWED_VALUES(KV_TRN_FOLLOW)
#undef KV_TRN_FOLLOW
#undef KV_TRN_FOLLOWED_VALUES
}

CTrnLobbyModel::~CTrnLobbyModel()
{
    // The dialogs were handed this model, so they go first. A dialog deleted earlier leaves its
    // QPointer null, and deleting null does nothing.
    delete m_pDlgRegistration.data();
    delete m_pDlgPrizeInfo.data();
}

void CTrnLobbyModel::ConnectCountDown(CCountDown& countDown, CModelLabel& label)
{
    // The label is both target and context, so the connection does not outlive the reference it
    // captured. Ticks write the text alone; the frames are settled again when the countdown
    // finishes.
    connect(&countDown, &CCountDown::signal_CountDownChanged, &label,
            [&label](const QString& text) { SetFixed(label, text); });
    connect(&countDown, &CCountDown::signal_CountDownFinished, this, &CTrnLobbyModel::slot_CountDownFinished);
}

void CTrnLobbyModel::StartCountDown(CCountDown& countDown, CModelLabel& label, quint32 endTime)
{
    // Starting comes first because the check below asks the countdown itself. Past its end, the
    // label is not written here.
    countDown.StartEndTime(endTime);
    // A countdown announces only a change of its text, and a reset gave the
    // label its own.
    if (IsCounting(countDown))
        SetFixed(label, countDown.GetText().GetTranslatedText());
}

void CTrnLobbyModel::Reset()
{
    // Cleared here and in slot_StatusChanged: a seat that had not started says nothing about
    // another tournament or a later status.
    m_bSeatNotStarted = false;
    CTrnLobbyDataModel::Reset();
    // After the base reset, because that gives labels their initial texts and the header words
    // have to be filled into those.
    ApplyResetTexts();
}

void CTrnLobbyModel::ApplyResetTexts()
{
    // Sets the words that stay the same through a tournament once, so the Update methods can fill
    // in the changing numbers alone: m_LB_Rebuys gets its #l# word here and its #v# count in
    // UpdateRebuys.
    m_LB_Entrants.SetPlaceholder(QStringLiteral("#l#"), QStringLiteral("TRN_HEADER_ENTRANTS"),
                                 QStringLiteral("TRNLOBBY"));
    m_LB_Rebuys.SetPlaceholder(QStringLiteral("#l#"), QStringLiteral("REBUYS"), QStringLiteral("CORE"));
    m_LB_Addons.SetPlaceholder(QStringLiteral("#l#"), QStringLiteral("ADDON"), QStringLiteral("TRNLOBBY"));
    m_LB_WinnerRegPlayers.SetPlaceholder(QStringLiteral("#maxt#"), QStringLiteral("MAXIMUM_SHORT"),
                                         QStringLiteral("TRNLOBBY"));
    // Dashes stand until UpdateEntrants puts the counts in.
    SetValue(m_LB_WinnerRegPlayers, QStringLiteral("#max#"), QStringLiteral("-"));
    SetValue(m_LB_WinnerRegPlayers, QStringLiteral("#players#"), QStringLiteral("-"));
    m_LB_Welcome.SetPlaceholder(QStringLiteral("#w#"), QStringLiteral("WELCOME"), QStringLiteral("TRNLOBBY"));
    // A nickname is the player's own, but it still goes into markup escaped.
    m_LB_Welcome.SetOutsidePlaceholder(QStringLiteral("#player#"), CUserInfo::GetInstance()->GetNickname());
    m_PB_Register.SetPlaceholder(QStringLiteral("#reg#"), QStringLiteral("TRN_BUTTON_REGISTER"),
                                 QStringLiteral("TRNLOBBY"));
    m_LB_BlindClockValue.SetPlaceholder(QStringLiteral("#brkr#"), QStringLiteral("MINUTES"), QStringLiteral("CORE"));
    m_LB_EntrantsValue.SetPlaceholder(QStringLiteral("#need#"), QStringLiteral("NEED"), QStringLiteral("TRNLOBBY"));
    m_LB_EntrantsValue.SetPlaceholder(QStringLiteral("#max#"), QStringLiteral("MAXIMUM_SHORT"),
                                      QStringLiteral("TRNLOBBY"));
    m_LB_AddonCostValue.SetPlaceholder(QStringLiteral("#costh#"), QStringLiteral("COST"), QStringLiteral("CORE"));
    m_LB_AddonCostValue.SetPlaceholder(QStringLiteral("#chipsh#"), QStringLiteral("CHIPS"), QStringLiteral("CORE"));
    m_LB_RebuyCostValue.SetPlaceholder(QStringLiteral("#costh#"), QStringLiteral("COST"), QStringLiteral("CORE"));
    m_LB_RebuyCostValue.SetPlaceholder(QStringLiteral("#chipsh#"), QStringLiteral("CHIPS"), QStringLiteral("CORE"));

    const CConfig* pConfig = CConfig::GetInstance();
    // The info page is the one checked after a reset. The Prizes and Levels buttons appear when
    // the configuration has a link for them, as their pages are web pages.
    m_PB_Info.SetCheckable(true);
    m_PB_Info.SetChecked(true);
    m_PB_Prizes.SetCheckable(true);
    m_PB_Prizes.SetVisible(!pConfig->GetLinkTrnPrizes().isEmpty());
    m_PB_Levels.SetCheckable(true);
    m_PB_Levels.SetVisible(!pConfig->GetLinkTrnLevels().isEmpty());
    m_PB_TournamentMoreInfo.SetVisible(!pConfig->GetLinkTournament().isEmpty());
}

void CTrnLobbyModel::slot_IDChanged(quint32 id)
{
    // The reset below takes the id back to 0 and announces it; the outer run
    // does all that run would.
    if (m_bChangingID)
        return;
    // Set before Reset, which sends signal_IDChanged again from inside this call. Changing from 5
    // to 9, the member already holds 9, Reset makes it 0, the nested call returns at once and
    // SetID puts 9 back.
    m_bChangingID = true;
    Reset();
    // The signal being handled already carries this id, so it is restored silently; announcing it
    // again would make listeners see a second change.
    const bool blocked = blockSignals(true);
    SetID(id);
    blockSignals(blocked);
    m_bChangingID = false;
    // Needs the restored id: the title shows it, and FollowUserTournaments does nothing for id 0.
    UpdateAll();
    CTrnLobbyPacketController::RequestTrnDetailedInfo(id);
}

void CTrnLobbyModel::UpdateAll()
{
    SetFixed(m_LB_Clock, CCasinoTime::GetInstance()->GetTimeString());
    // The slots are called with the values held, since values taken while the gate was closed, or
    // left at their defaults, have not run them. They also start the countdowns that later steps
    // read.
    slot_StartTimeChanged(m_ulStartTime);
    slot_RegStartTimeChanged(m_ulRegStartTime);
    slot_RegEndTimeChanged(m_ulRegEndTime);
    slot_AddonEndTimeChanged(m_ulAddonEndTime);
    slot_NextBlindsTimeChanged(m_ulNextBlindsTime);
    slot_NextBreakTimeChanged(m_ulNextBreakTime);
    slot_NextCountDownTimeChanged(m_ulNextCountDownTime);
    slot_EndTimeChanged(m_ulEndTime);
    slot_LevelDurationChanged(m_ulLevelDuration);
    slot_RemainingPlayersChanged(m_usRemainingPlayers);
    slot_LevelChanged(m_ucLevel);
    slot_TableSeatCountChanged(m_ucTableSeatCount);
    slot_LateRegLimitChanged(m_ucLateRegLimit);
    slot_StartingStackChanged(m_mvStartingStack);
    m_PB_PlayerInfo.SetVisible(m_ulSelectedPlayerID != 0);
    m_PB_WatchTable.SetVisible(m_ulSelectedTableID != 0);
    UpdateRegisterButton();
    FollowUserTournaments();
    // Picks the time by status; if that changes m_ulNextCountDownTime, its signal starts the
    // countdown again with the new end.
    UpdateNextCountDownTime();
    UpdateTitle();
    UpdateFrames();
    UpdateCountDownFrames();
    // After slot_NextBreakTimeChanged, because the break text is copied from the countdown started
    // there.
    UpdateBreaks();
    UpdateRegisterTime();
    UpdateBlinds();
    UpdateAnte();
    UpdateEntrants();
    UpdateRebuys();
    UpdatePrizePool();
    UpdateTournamentStatus();
    UpdateStacks();
    UpdateGameType();
    UpdateLimitType();
    UpdateBuyin();
    UpdateRegisterButton();
}

void CTrnLobbyModel::FollowUserTournaments()
{
    if (m_ulID == 0)
        return;
    CUserInfo* pUser = CUserInfo::GetInstance();
    // Copies the registered flag into the user's own list. UpdateAll calls this too, so the same
    // add or remove can be repeated with no change in between.
    if (m_bRegistered)
        pUser->AddTournament(m_ulID);
    else
        pUser->RemoveTournament(m_ulID);
}

// --- title, game, limit and buy-in

void CTrnLobbyModel::UpdateTitle()
{
    const QString name = m_LB_Name.GetTranslatedText();
    // The raw texts last: each placeholder set before them builds nothing.
    CTranslationItem title;
    title.SetPlaceholder(QStringLiteral("#tn#"), name);
    title.SetPlaceholder(QStringLiteral("#tid#"), m_ulID);
    title.SetPlaceholder(QStringLiteral("#L#"), Globals::GetLimitKey(m_eLimitType, true), QStringLiteral("CORE"));
    title.SetPlaceholder(QStringLiteral("#G#"), Globals::GetGameNameKey(m_eGameType), QStringLiteral("CORE"));
    CTranslationItem buyIn;
    // A tournament is called free only when buy-in and fee are both 0; with a fee alone the text
    // still names both amounts, 0 and the fee.
    if (m_mvBuyIn == 0 && m_mvFee == 0) {
        buyIn.SetTranslationKey(QStringLiteral("FREEROLL"), QStringLiteral("TRNLOBBY"));
    } else {
        buyIn.SetPlaceholder(QStringLiteral("#buyin#"), QStringLiteral("BUYIN"), QStringLiteral("CORE"));
        buyIn.SetPlaceholder(QStringLiteral("#B#"), Globals::MoneyToString(m_mtMoneyType, m_mvBuyIn, true));
        buyIn.SetPlaceholder(QStringLiteral("#F#"), Globals::MoneyToString(m_mtMoneyType, m_mvFee, true));
        buyIn.SetText(m_mvFee != 0 ? QStringLiteral("#buyin#: #B#+#F#") : QStringLiteral("#buyin#: #B#"));
    }
    title.SetPlaceholder(QStringLiteral("#b#"), buyIn);
    // Without rebuys the name replaced includes the plus sign, so +#RA# vanishes whole and no lone
    // plus is left in the title.
    if (m_bRebuyAvailable)
        title.SetPlaceholder(QStringLiteral("#RA#"), QStringLiteral("REBUYS"), QStringLiteral("CORE"));
    else
        title.SetPlaceholder(QStringLiteral("+#RA#"), CTranslationItem());
    title.SetPlaceholder(QStringLiteral("#tournament#"), QStringLiteral("TOURNAMENT"), QStringLiteral("CORE"));
    title.SetPlaceholder(QStringLiteral("#status#"), Globals::GetTournamentStatusLongKey(m_ucStatus),
                         QStringLiteral("CORE"));
    // The first # in (##tid#) is no part of a placeholder: id 77 reads (#77).
    title.SetText(QStringLiteral("#tn# (##tid#) | #L# #G# | #b# +#RA# | #tournament# #status#"));
    // The window title is plain text: the raw name.
    SetWindowTitle(title.GetTranslatedText());

    SetFixed(m_LB_TournamentName, name);
    SetFixed(m_LB_TrnNameValue, name);
    SetFixed(m_LB_TrnInfoName, name);
    // The server's name goes into this text escaped wherever it is shown as
    // markup.
    const QHash<QString, QVariant>& values = m_LB_TournamentLobbyHeader.GetPlaceholders();
    // Compared by hand, as SetValue writes through SetPlaceholder and the name has to go through
    // SetOutsidePlaceholder.
    if (values.value(QStringLiteral("#tn#")) != QVariant(name))
        m_LB_TournamentLobbyHeader.SetOutsidePlaceholder(QStringLiteral("#tn#"), name);
    SetValue(m_LB_TournamentLobbyHeader, QStringLiteral("#tid#"), m_ulID);
}

void CTrnLobbyModel::UpdateGameType()
{
    m_LB_GameTypeValue.SetTranslationKey(Globals::GetGameNameKey(m_eGameType), QStringLiteral("CORE"));
}

void CTrnLobbyModel::UpdateLimitType()
{
    m_LB_LimitTypeValue.SetTranslationKey(Globals::GetLimitKey(m_eLimitType, true), QStringLiteral("CORE"));
}

void CTrnLobbyModel::UpdateBuyin()
{
    // A buy-in of 0 gives a dash whatever the fee. Otherwise the fee follows a plus when there is
    // one, so 10 and 1 read as both amounts, and 10 and 0 as the first alone.
    if (m_mvBuyIn == 0) {
        SetFixed(m_LB_BuyinValue, QStringLiteral("-"));
        return;
    }
    QString text = Globals::MoneyToString(m_mtMoneyType, m_mvBuyIn, true);
    if (m_mvFee != 0)
        text += QLatin1Char('+') + Globals::MoneyToString(m_mtMoneyType, m_mvFee, true);
    SetFixed(m_LB_BuyinValue, text);
}

// --- times, countdowns and frames

void CTrnLobbyModel::slot_StartTimeChanged(quint32 time)
{
    StartCountDown(m_cdStartsIn, m_LB_StartsInValue, time);
    // Without a start time the three texts are emptied, so neither a header nor a date stands
    // alone.
    if (time == 0) {
        SetFixed(m_LB_StartingTime, QString());
        SetFixed(m_LB_TrnStartsHeader, QString());
        SetFixed(m_LB_TrnStartsValue, QString());
    } else {
        SetFixed(m_LB_StartingTime, QStringLiteral("#tstrt# #stt#"));
        const CCasinoTime* pTime = CCasinoTime::GetInstance();
        // The comparison is strict: for a start at 1000 the header says it starts while the clock
        // shows 999, and that it started from 1000 on. Key and area are chosen together, since the
        // two keys live in different areas.
        const bool before = pTime->GetTimeUTC() < time;
        const QString key = before ? QStringLiteral("TRN_HEADER_STARTS") : QStringLiteral("TRN_HEADER_STARTED");
        const QString area = before ? QStringLiteral("CORE") : QStringLiteral("TRNLOBBY");
        m_LB_TrnStartsHeader.SetTranslationKey(key, area);
        m_LB_StartingTime.SetPlaceholder(QStringLiteral("#tstrt#"), key, area);
        const CTranslationItem date = pTime->GetDateTimeString(time);
        m_LB_StartingTime.SetPlaceholder(QStringLiteral("#stt#"), date);
        m_LB_TrnStartsValue.SetItem(date);
    }
    // The running time is counted from the start, so a new start has to be worked into it although
    // the end did not change.
    slot_EndTimeChanged(m_ulEndTime);
}

void CTrnLobbyModel::slot_EndTimeChanged(quint32 time)
{
    // Three cases: without a start a dash, with a start alone a clock counting up, with both a
    // fixed duration. Start 1000 and end 4600 give the text for 3600 seconds.
    if (m_ulStartTime == 0) {
        // Stopped before the label is written, or the next tick would replace the dash.
        m_cdRunning.Stop();
        SetFixed(m_LB_RunningValue, QStringLiteral("-"));
    } else if (time == 0) {
        m_cdRunning.StartFromTime(m_ulStartTime);
        // Written at once, since the countdown signals only a change of its text and the label may
        // have been reset meanwhile.
        SetFixed(m_LB_RunningValue, m_cdRunning.GetText().GetTranslatedText());
    } else {
        m_cdRunning.Stop();
        // An end before the start is no duration.
        if (time < m_ulStartTime)
            SetFixed(m_LB_RunningValue, QStringLiteral("-"));
        else
            SetFixed(m_LB_RunningValue,
                     Globals::GetCountDownString(time - m_ulStartTime, GlobalDefines::CST_Normal).GetTranslatedText());
    }
    // Both depend on these times: the line about running or finished, and the cell with the
    // running time.
    UpdateRegisterTime();
    UpdateCountDownFrames();
}

void CTrnLobbyModel::FollowCountDownTime(CCountDown& countDown, CModelLabel& label, quint32 endTime,
                                         void (CTrnLobbyModel::*alsoUpdate)())
{
    // The countdown starts before the rest, because UpdateBreaks copies its text and
    // UpdateCountDownFrames asks whether it is counting. alsoUpdate is null where no other text
    // shows the time.
    StartCountDown(countDown, label, endTime);
    if (alsoUpdate)
        (this->*alsoUpdate)();
    UpdateCountDownFrames();
}

void CTrnLobbyModel::slot_RegStartTimeChanged(quint32 time)
{
    FollowCountDownTime(m_cdRegisterStarts, m_LB_RegisterStartsValue, time, &CTrnLobbyModel::UpdateRegisterTime);
}

void CTrnLobbyModel::slot_RegEndTimeChanged(quint32 time)
{
    FollowCountDownTime(m_cdRegisterEnds, m_LB_RegisterEndsValue, time, &CTrnLobbyModel::UpdateRegisterTime);
}

void CTrnLobbyModel::slot_AddonEndTimeChanged(quint32 time)
{
    FollowCountDownTime(m_cdAddonEnds, m_LB_AddonEndsValue, time);
}

void CTrnLobbyModel::slot_NextBlindsTimeChanged(quint32 time)
{
    FollowCountDownTime(m_cdNextLevelIn, m_LB_NextLevelInValue, time);
}

void CTrnLobbyModel::slot_NextBreakTimeChanged(quint32 time)
{
    FollowCountDownTime(m_cdNextBreakIn, m_LB_NextBreakInValue, time, &CTrnLobbyModel::UpdateBreaks);
}

void CTrnLobbyModel::slot_NextCountDownTimeChanged(quint32 time)
{
    FollowCountDownTime(m_cdNextCountDown, m_LB_NextCountDown, time);
}

void CTrnLobbyModel::slot_CountDownFinished()
{
    // A countdown at its end no longer counts, so its cell disappears and one held back by the
    // limit of three can take the place.
    UpdateCountDownFrames();
}

void CTrnLobbyModel::slot_MinBetweenBreakChanged(quint8)
{
    UpdateBreaks();
}

void CTrnLobbyModel::UpdateNextCountDownTime()
{
    // Statuses without a time of their own leave 0. Setting the value is enough: when it changes,
    // slot_NextCountDownTimeChanged starts the countdown.
    quint32 time = 0;
    switch (m_ucStatus) {
    case GlobalDefines::TRNSTATUS_SEATING:
    case GlobalDefines::TRNSTATUS_SEATED: time = m_ulStartTime; break;
    case GlobalDefines::TRNSTATUS_RUNNING: time = m_ulNextBlindsTime; break;
    case GlobalDefines::TRNSTATUS_ONBREAK: time = m_ulBreakEnd; break;
    case GlobalDefines::TRNSTATUS_ADDONPERIOD: time = m_ulAddonEndTime; break;
    default: break;
    }
    SetNextCountDownTime(time);
}

void CTrnLobbyModel::UpdateFrames()
{
    bool canceled = false;
    bool over = false;
    bool levels = false;
    bool countDowns = false;
    bool info = false;
    // The flags start as false, so without data the loading frame is the one shown here, and a
    // status not listed shows none of them.
    if (m_bInit) {
        switch (m_ucStatus) {
        case GlobalDefines::TRNSTATUS_ANNOUNCED:
        case GlobalDefines::TRNSTATUS_REGISTERING:
            countDowns = true;
            info = true;
            break;
        case GlobalDefines::TRNSTATUS_SEATING:
        case GlobalDefines::TRNSTATUS_RUNNING:
        case GlobalDefines::TRNSTATUS_ONBREAK:
        case GlobalDefines::TRNSTATUS_ONHOLD:
        case GlobalDefines::TRNSTATUS_SEATED:
        case GlobalDefines::TRNSTATUS_STARTINGBREAK:
        case GlobalDefines::TRNSTATUS_STARTINGADDON:
        case GlobalDefines::TRNSTATUS_ADDONPERIOD:
        case GlobalDefines::TRNSTATUS_LATE_REG:
            levels = true;
            countDowns = true;
            break;
        case GlobalDefines::TRNSTATUS_COMPLETED:
        case GlobalDefines::TRNSTATUS_COMPLETING: over = true; break;
        case GlobalDefines::TRNSTATUS_CANCELLED:
        case GlobalDefines::TRNSTATUS_CANCELLING:
            canceled = true;
            info = true;
            break;
        default: break;
        }
    }
    // Several frames share a flag: the winner and name frames follow over, the stacks follow
    // levels. All are set on each call, so the frames of an earlier status go away.
    SetFrameTournCanceled(canceled);
    SetFrameTournOver(over);
    SetFrameWinner(over);
    SetFrameBlindLevels(levels);
    SetFrameCountDowns(countDowns);
    SetFrameStacks(levels);
    SetFrameTrnName(over);
    SetFrameTrnInfo(info);
    SetFrameLoading(!m_bInit);
}

void CTrnLobbyModel::UpdateCountDownFrames()
{
    // Without data the panel shows its loading page alone.
    if (!m_bInit) {
        SetFramePlayersRegistered(false);
        SetFrameRemainingPlayers(false);
        SetFrameRunning(false);
        SetFrameStartsIn(false);
        SetFrameRegisterEnds(false);
        SetFrameRegisterStarts(false);
        SetFrameNextBreakIn(false);
        SetFrameAddonEnds(false);
        return;
    }
    // Counts the cells in the row. Registering and remaining cannot both be true, so setting it to
    // 1 is right for either.
    int shown = 0;
    const bool registering = m_ucStatus == GlobalDefines::TRNSTATUS_REGISTERING;
    SetFramePlayersRegistered(registering);
    if (registering)
        shown = 1;
    const bool remaining = IsOneOf(
        m_ucStatus, {GlobalDefines::TRNSTATUS_SEATING, GlobalDefines::TRNSTATUS_RUNNING,
                     GlobalDefines::TRNSTATUS_ONBREAK, GlobalDefines::TRNSTATUS_ONHOLD, GlobalDefines::TRNSTATUS_SEATED,
                     GlobalDefines::TRNSTATUS_STARTINGBREAK, GlobalDefines::TRNSTATUS_STARTINGADDON,
                     GlobalDefines::TRNSTATUS_ADDONPERIOD, GlobalDefines::TRNSTATUS_LATE_REG});
    SetFrameRemainingPlayers(remaining);
    if (remaining)
        shown = 1;
    // Three cells fit the row; a fourth that is due still counts, so every
    // later one stays hidden too.
    auto cell = [&shown](bool due) {
        if (!due)
            return false;
        ++shown;
        return shown < 4;
    };
    // The order of these calls is the order of priority. While registering, with start,
    // registration end and break all counting, the first two take cells two and three; the break
    // becomes the fourth and is hidden.
    SetFrameRunning(cell(m_ulStartTime != 0 && CCasinoTime::GetInstance()->GetTimeUTC() >= m_ulStartTime));
    SetFrameStartsIn(cell(IsCounting(m_cdStartsIn)));
    SetFrameRegisterEnds(cell(IsCounting(m_cdRegisterEnds)));
    SetFrameRegisterStarts(cell(IsCounting(m_cdRegisterStarts)));
    SetFrameNextBreakIn(cell(IsCounting(m_cdNextBreakIn)));
    SetFrameAddonEnds(cell(IsCounting(m_cdAddonEnds)));
}

void CTrnLobbyModel::UpdateBreaks()
{
    // Before play the interval is shown instead of a countdown. With 0 or 255 as the interval this
    // case is passed over, and as the next one wants play to have begun, the dash follows.
    if (IsOneOf(m_ucStatus, {GlobalDefines::TRNSTATUS_ANNOUNCED, GlobalDefines::TRNSTATUS_REGISTERING,
                             GlobalDefines::TRNSTATUS_SEATING, GlobalDefines::TRNSTATUS_SEATED}) &&
        m_ucMinBetweenBreak != 0 && m_ucMinBetweenBreak != 255) {
        // The link from the countdown must be cut first, or its next tick would write a remaining
        // time over the interval.
        disconnect(m_NextBreakValueLink);
        m_LB_NextBreakHeader.SetTranslationKey(QStringLiteral("TRN_HEADER_BREAKS_EVERY"), QStringLiteral("TRNLOBBY"));
        SetFixed(m_LB_NextBreakValue, QStringLiteral("#brke# #brkt# #brkr#"));
        m_LB_NextBreakValue.SetPlaceholder(QStringLiteral("#brke#"), QStringLiteral("EVERY"),
                                           QStringLiteral("TRNLOBBY"));
        SetValue(m_LB_NextBreakValue, QStringLiteral("#brkt#"), Number(m_ucMinBetweenBreak));
        m_LB_NextBreakValue.SetPlaceholder(QStringLiteral("#brkr#"), QStringLiteral("MINUTES"), QStringLiteral("CORE"));
        return;
    }
    if (IsOneOf(m_ucStatus, {GlobalDefines::TRNSTATUS_RUNNING, GlobalDefines::TRNSTATUS_STARTINGBREAK,
                             GlobalDefines::TRNSTATUS_STARTINGADDON}) &&
        m_ulNextBreakTime > CCasinoTime::GetInstance()->GetTimeUTC()) {
        // This method runs on status changes, new times and full refreshes alike; without the
        // check each of them would add one more connection.
        if (!m_NextBreakValueLink) {
            m_NextBreakValueLink = connect(&m_cdNextBreakIn, &CCountDown::signal_CountDownChanged, &m_LB_NextBreakValue,
                                           [this](const QString& text) { SetFixed(m_LB_NextBreakValue, text); });
        }
        // Shows the present text at once; the connection brings the later ones.
        m_LB_NextBreakValue.SetItem(m_cdNextBreakIn.GetText());
        m_LB_NextBreakHeader.SetTranslationKey(QStringLiteral("NEXT_BREAK"), QStringLiteral("TRNLOBBY"));
        return;
    }
    // There is no break to tell of, so the link is cut and the dash stays.
    disconnect(m_NextBreakValueLink);
    m_NextBreakValueLink = QMetaObject::Connection();
    SetFixed(m_LB_NextBreakValue, QStringLiteral("-"));
}

void CTrnLobbyModel::UpdateRegisterTime()
{
    const CCasinoTime* pTime = CCasinoTime::GetInstance();
    CModelLabel& label = m_LB_RegistrationTime;
    // One label serves four phases, and each case also asks for its own time to be set. Where that
    // is 0, or in other statuses such as on hold, the label is emptied rather than keeping the
    // line of an earlier phase.
    if (m_ucStatus == GlobalDefines::TRNSTATUS_ANNOUNCED && m_ulRegStartTime != 0) {
        SetHeadedTime(label, QStringLiteral("#rstrt# #rstt#"), QStringLiteral("#rstrt#"),
                      QStringLiteral("TRN_HEADER_REGSTARTS"), QStringLiteral("CORE"), QStringLiteral("#rstt#"),
                      pTime->GetDateTimeString(m_ulRegStartTime));
    } else if (m_ucStatus == GlobalDefines::TRNSTATUS_REGISTERING && m_ulRegEndTime != 0) {
        SetHeadedTime(label, QStringLiteral("#rc# #rct#"), QStringLiteral("#rc#"),
                      QStringLiteral("TRN_HEADER_REGCLOSES"), QStringLiteral("TRNLOBBY"), QStringLiteral("#rct#"),
                      pTime->GetDateTimeString(m_ulRegEndTime));
    } else if (IsOneOf(m_ucStatus, {GlobalDefines::TRNSTATUS_RUNNING, GlobalDefines::TRNSTATUS_ONBREAK,
                                    GlobalDefines::TRNSTATUS_STARTINGBREAK, GlobalDefines::TRNSTATUS_STARTINGADDON,
                                    GlobalDefines::TRNSTATUS_ADDONPERIOD}) &&
               m_ulStartTime != 0) {
        SetHeadedTime(label, QStringLiteral("#trf# #rt#"), QStringLiteral("#trf#"), QStringLiteral("TRN_RUNNING_FOR"),
                      QStringLiteral("TRNLOBBY"), QStringLiteral("#rt#"), pTime->GetTimeDiffString(m_ulStartTime));
    } else if ((m_ucStatus == GlobalDefines::TRNSTATUS_COMPLETED ||
                m_ucStatus == GlobalDefines::TRNSTATUS_COMPLETING) &&
               m_ulEndTime != 0) {
        SetHeadedTime(label, QStringLiteral("#tfsh# #tfsht#"), QStringLiteral("#tfsh#"),
                      QStringLiteral("TRN_HEADER_FINISHED"), QStringLiteral("TRNLOBBY"), QStringLiteral("#tfsht#"),
                      pTime->GetDateTimeString(m_ulEndTime));
    } else {
        SetFixed(label, QString());
    }
}

void CTrnLobbyModel::UpdateTournamentStatus()
{
    // In the late-registration status itself the status already says it.
    if (m_bLateRegistrationAllowed && m_ucStatus != GlobalDefines::TRNSTATUS_LATE_REG) {
        CTranslationItem late;
        // A nested text is trimmed: the blank before the dash stands in the
        // label's own text, and without this part its end is trimmed away.
        late.SetText(QStringLiteral("- #late#"));
        late.SetPlaceholder(QStringLiteral("#late#"),
                            Globals::GetTournamentStatusLongKey(GlobalDefines::TRNSTATUS_LATE_REG),
                            QStringLiteral("CORE"));
        m_LB_TournamentStatus.SetPlaceholder(QStringLiteral("#lr#"), late);
    } else {
        // An empty item takes the placeholder out, so the text of an earlier late registration
        // does not stay.
        m_LB_TournamentStatus.SetPlaceholder(QStringLiteral("#lr#"), CTranslationItem());
    }
    m_LB_TournamentStatus.SetPlaceholder(QStringLiteral("#sts#"), Globals::GetTournamentStatusLongKey(m_ucStatus),
                                         QStringLiteral("CORE"));
}

// --- players, rebuys, prize pool, blinds and stacks

void CTrnLobbyModel::UpdateEntrants()
{
    m_LB_Entrants.SetVisible(!IsCancelled(m_ucStatus));
    if (m_ucStatus == GlobalDefines::TRNSTATUS_REGISTERING) {
        // Below the minimum the texts name the players still needed, above
        // it the maximum.
        const bool needed = m_usTotalPlayers < m_usMinPlayersValue;
        // The number is the limit itself, not the difference: with a minimum of 10 and a maximum
        // of 100, 7 entrants give 10 and 12 entrants give 100. At exactly 10 the maximum is shown.
        const QString limit = Number(needed ? m_usMinPlayersValue : m_usMaxPlayersValue);
        SetFilled(m_LB_Entrants, QStringLiteral("#l# (#tp# #ti# #mp#)"),
                  {{QStringLiteral("#tp#"), Number(m_usTotalPlayers)}, {QStringLiteral("#mp#"), limit}});
        m_LB_Entrants.SetPlaceholder(QStringLiteral("#ti#"),
                                     needed ? QStringLiteral("NEED") : QStringLiteral("MAXIMUM_SHORT"),
                                     QStringLiteral("TRNLOBBY"));
        // The words for #need# and #max# were set at the reset, so switching between them takes
        // just another text and its numbers.
        if (needed)
            SetFilled(m_LB_EntrantsValue, QStringLiteral("#regp# (#need# #needp#)"),
                      {{QStringLiteral("#regp#"), Number(m_usTotalPlayers)}, {QStringLiteral("#needp#"), limit}});
        else
            SetFilled(m_LB_EntrantsValue, QStringLiteral("#regp# (#max# #maxp#)"),
                      {{QStringLiteral("#regp#"), Number(m_usTotalPlayers)}, {QStringLiteral("#maxp#"), limit}});
    } else {
        // Outside registration the count is written into the text itself; #l# remains the header
        // word.
        SetFixed(m_LB_Entrants, QStringLiteral("#l# ") + Number(m_usTotalPlayers));
        SetFixed(m_LB_EntrantsValue, Number(m_usTotalPlayers));
    }
    // A minimum of 0 reads as a dash, while a maximum of 0 is shown as 0.
    SetFixed(m_LB_MinPlayerValue, NumberOrDash(m_usMinPlayersValue));
    SetFixed(m_LB_MaxPlayers, Number(m_usMaxPlayersValue));
    SetFixed(m_LB_RegisteredPlayers, Number(m_usTotalPlayers));
    SetValue(m_LB_WinnerRegPlayers, QStringLiteral("#max#"), Number(m_usMaxPlayersValue));
    SetValue(m_LB_WinnerRegPlayers, QStringLiteral("#players#"), Number(m_usTotalPlayers));
}

void CTrnLobbyModel::UpdateRebuys()
{
    if (IsCancelled(m_ucStatus)) {
        m_LB_Rebuys.SetVisible(false);
        m_LB_Addons.SetVisible(false);
        m_LB_NowInThePot.SetVisible(false);
    } else {
        m_LB_NowInThePot.SetVisible(true);
        // The counts are shown once the statuses before play are past, and for tournaments with
        // rebuys. The add-on line hangs on the same flag, so both appear and go together.
        const bool counters =
            m_bRebuyAvailable &&
            !IsOneOf(m_ucStatus, {GlobalDefines::TRNSTATUS_ANNOUNCED, GlobalDefines::TRNSTATUS_REGISTERING,
                                  GlobalDefines::TRNSTATUS_SEATING, GlobalDefines::TRNSTATUS_SEATED});
        if (counters) {
            SetValue(m_LB_Rebuys, QStringLiteral("#v#"), Number(m_usRebuyCount));
            SetValue(m_LB_Addons, QStringLiteral("#v#"), Number(m_usAddonCount));
        }
        m_LB_Rebuys.SetVisible(counters);
        m_LB_Addons.SetVisible(counters);
    }
    // These labels are filled in whatever the status, apart from the counters above, and show a
    // dash for 0.
    SetFixed(m_LB_AddonsValue, NumberOrDash(m_usAddonCount));
    SetFixed(m_LB_RebuysValue, NumberOrDash(m_usRebuyCount));
    // One form for add-on and rebuy. The cost alone decides about the dash, so chips with a cost
    // of 0 are not shown. The cost uses the tournament's money type, while the chip count goes
    // through Chips.
    auto costText = [this](CModelLabel& label, GlobalDefines::MoneyValue cost, GlobalDefines::MoneyValue chips) {
        if (cost == 0) {
            SetFixed(label, QStringLiteral("-"));
            return;
        }
        SetFilled(label, QStringLiteral("#costh#: #cost#, #chipsh#: #chips#"),
                  {{QStringLiteral("#cost#"), Globals::MoneyToString(m_mtMoneyType, cost, true)},
                   {QStringLiteral("#chips#"), Chips(chips)}});
    };
    costText(m_LB_AddonCostValue, m_mvAddonCost, m_mvAddonChips);
    costText(m_LB_RebuyCostValue, m_mvRebuyCost, m_mvRebuyChips);
}

void CTrnLobbyModel::UpdatePrizePool()
{
    // A cancelled tournament hides this label, but the text is still written, so it is right when
    // the label is shown again.
    m_LB_PrizePoolMoney.SetVisible(!IsCancelled(m_ucStatus));
    const QString pool = Globals::MoneyToString(m_mtMoneyType, m_mvPrizePool, true);
    SetFixed(m_LB_PrizePoolMoney, pool);
    SetFixed(m_LB_TrnInfoPrizePoolValue, pool);
}

void CTrnLobbyModel::UpdateBlinds()
{
    auto blinds = [](CModelLabel& label, GlobalDefines::MoneyValue small, GlobalDefines::MoneyValue big) {
        // A dash needs both blinds to be 0; a small blind of 0 with a big one of 100 still gives
        // both numbers.
        if (small == 0 && big == 0) {
            SetFixed(label, QStringLiteral("-"));
            return;
        }
        SetFilled(label, QStringLiteral("#sb#/#bb#"),
                  {{QStringLiteral("#sb#"), Chips(small)}, {QStringLiteral("#bb#"), Chips(big)}});
    };
    // m_mvStakeLow serves as the big blind here, and m_mvNextStakeLow does so for the next level.
    blinds(m_LB_CurrentBlindsValue, m_mvSmallBlind, m_mvStakeLow);
    blinds(m_LB_NextBlindsValue, m_mvNextSmallBlind, m_mvNextStakeLow);
}

void CTrnLobbyModel::UpdateAnte()
{
    SetFixed(m_LB_CurrentAntesValue, Number(m_mvAnte));
    // Header and separator go with the value, so a level without an ante leaves no trace in the
    // row. The next level is judged by its own ante, so it may show one while the current level
    // does not.
    m_LB_CurrentAntesValue.SetVisible(m_mvAnte != 0);
    m_LB_AnteHeader.SetVisible(m_mvAnte != 0);
    m_LB_CurrentBlindsSeperator.SetVisible(m_mvAnte != 0);
    SetFixed(m_LB_NextAntesValue, Number(m_mvNextAnte));
    m_LB_NextAntesValue.SetVisible(m_mvNextAnte != 0);
    m_LB_AnteHeader2.SetVisible(m_mvNextAnte != 0);
    m_LB_NextBlindsSeperator.SetVisible(m_mvNextAnte != 0);
}

void CTrnLobbyModel::UpdateStacks()
{
    SetFixed(m_LB_LargestStackValue, Chips(m_mvLargestStack));
    SetFixed(m_LB_AverageStackValue, Chips(m_mvAvgStack));
    SetFixed(m_LB_SmallestStackValue, Chips(m_mvSmallestStack));
}

void CTrnLobbyModel::slot_RemainingPlayersChanged(quint16 value)
{
    SetFixed(m_LB_CurrentPlayersValue, Number(value));
}

void CTrnLobbyModel::slot_LevelChanged(quint8 value)
{
    SetFixed(m_LB_CurrentLevelValue, Number(value));
}

void CTrnLobbyModel::slot_TableSeatCountChanged(quint8 value)
{
    SetFixed(m_LB_SeatCountValue, NumberOrDash(value));
}

void CTrnLobbyModel::slot_LateRegLimitChanged(quint8 value)
{
    SetFixed(m_LB_LateRegLimitValue, NumberOrDash(value));
}

void CTrnLobbyModel::slot_StartingStackChanged(GlobalDefines::MoneyValue value)
{
    // Here 0 reads as a dash, unlike the three stacks in UpdateStacks, which are passed to Chips
    // as they are.
    SetFixed(m_LB_StartingStackValue, value == 0 ? QStringLiteral("-") : Chips(value));
}

void CTrnLobbyModel::slot_LevelDurationChanged(quint32 minutes)
{
    // #brkr# keeps the word for minutes from the reset while the dash is shown, so returning to a
    // duration needs the number alone.
    if (minutes == 0) {
        SetFixed(m_LB_BlindClockValue, QStringLiteral("-"));
        return;
    }
    SetFilled(m_LB_BlindClockValue, QStringLiteral("#brkt# #brkr#"), {{QStringLiteral("#brkt#"), Number(minutes)}});
}

void CTrnLobbyModel::slot_SmallBlindChanged(GlobalDefines::MoneyValue)
{
    // Small and big blind stand in one text, so a change of either rewrites it; the next level's
    // pair is handled in the same call.
    UpdateBlinds();
}

void CTrnLobbyModel::slot_StakeLowChanged(GlobalDefines::MoneyValue)
{
    UpdateBlinds();
}

void CTrnLobbyModel::slot_NextSmallBlindChanged(GlobalDefines::MoneyValue)
{
    UpdateBlinds();
}

void CTrnLobbyModel::slot_NextStakeLowChanged(GlobalDefines::MoneyValue)
{
    UpdateBlinds();
}

void CTrnLobbyModel::slot_AnteChanged(GlobalDefines::MoneyValue)
{
    UpdateAnte();
}

void CTrnLobbyModel::slot_NextAnteChanged(GlobalDefines::MoneyValue)
{
    UpdateAnte();
}

void CTrnLobbyModel::slot_TotalPlayersChanged(quint16)
{
    // The count decides as well whether the minimum or the maximum is named.
    UpdateEntrants();
}

void CTrnLobbyModel::slot_MaxPlayersValueChanged(quint16)
{
    UpdateEntrants();
}

void CTrnLobbyModel::slot_MinPlayersValueChanged(quint16)
{
    UpdateEntrants();
}

void CTrnLobbyModel::slot_RebuyCountChanged(quint16)
{
    UpdateRebuys();
}

void CTrnLobbyModel::slot_AddonCountChanged(quint16)
{
    UpdateRebuys();
}

void CTrnLobbyModel::slot_AddonCostChanged(GlobalDefines::MoneyValue)
{
    // Cost and chips share a text, so either one rebuilds it.
    UpdateRebuys();
}

void CTrnLobbyModel::slot_AddonChipsChanged(GlobalDefines::MoneyValue)
{
    UpdateRebuys();
}

void CTrnLobbyModel::slot_RebuyCostChanged(GlobalDefines::MoneyValue)
{
    UpdateRebuys();
}

void CTrnLobbyModel::slot_RebuyChipsChanged(GlobalDefines::MoneyValue)
{
    UpdateRebuys();
}

void CTrnLobbyModel::slot_PrizePoolChanged(GlobalDefines::MoneyValue)
{
    UpdatePrizePool();
}

void CTrnLobbyModel::slot_LargestStackChanged(GlobalDefines::MoneyValue)
{
    UpdateStacks();
}

void CTrnLobbyModel::slot_AvgStackChanged(GlobalDefines::MoneyValue)
{
    UpdateStacks();
}

void CTrnLobbyModel::slot_SmallestStackChanged(GlobalDefines::MoneyValue)
{
    UpdateStacks();
}

// --- the slots of the values that touch several texts

void CTrnLobbyModel::EndValues()
{
    // The gate opens before UpdateAll: that may set the next countdown time, and with the gate
    // closed the signal would not start the countdown.
    m_bTakingValues = false;
    // Becoming complete brings everything up to date, before anyone else
    // hears of it.
    if (m_bInit)
        UpdateAll();
    else
        SetInit(true);
}

void CTrnLobbyModel::slot_InitChanged(bool init)
{
    // Runs for false as well, which is how a model without its data goes back to the loading
    // frame.
    UpdateAll();
    // A shown tournament reloads as configured: every reset stopped the timer.
    if (init && m_TReload.interval() != 0)
        m_TReload.start();
}

void CTrnLobbyModel::slot_Reload()
{
    // The timer sends the same request as a new id does.
    CTrnLobbyPacketController::RequestTrnDetailedInfo(m_ulID);
}

void CTrnLobbyModel::slot_TranslationChanged()
{
    // The window title is kept as finished words, so a new language reaches it by building it
    // again.
    UpdateTitle();
}

void CTrnLobbyModel::slot_NameChanged()
{
    UpdateTitle();
}

void CTrnLobbyModel::slot_TimeZoneChanged() {}

void CTrnLobbyModel::slot_GameTypeChanged(GlobalDefines::GameType)
{
    // The game name stands in the title and in its own label.
    UpdateTitle();
    UpdateGameType();
}

void CTrnLobbyModel::slot_LimitTypeChanged(GlobalDefines::LimitType)
{
    UpdateTitle();
    UpdateLimitType();
}

void CTrnLobbyModel::slot_MoneyTypeChanged(GlobalDefines::MoneyType)
{
    UpdateTitle();
    UpdateRebuys();
    UpdatePrizePool();
    UpdateRegisterButton();
}

void CTrnLobbyModel::slot_BuyInChanged(GlobalDefines::MoneyValue)
{
    // The buy-in appears in three places: the title, the info text and the register button.
    UpdateTitle();
    UpdateBuyin();
    UpdateRegisterButton();
}

void CTrnLobbyModel::slot_FeeChanged(GlobalDefines::MoneyValue)
{
    UpdateTitle();
    UpdateBuyin();
    UpdateRegisterButton();
}

void CTrnLobbyModel::slot_RebuyAvailableChanged(bool)
{
    UpdateTitle();
    UpdateRebuys();
    UpdatePrizePool();
}

void CTrnLobbyModel::slot_StatusChanged(quint8)
{
    m_bSeatNotStarted = false;
    // Everything that reads m_ucStatus is refreshed. Blinds, antes and stacks are left out, as
    // their texts do not depend on it.
    UpdateNextCountDownTime();
    UpdateTitle();
    UpdateFrames();
    UpdateCountDownFrames();
    UpdateBreaks();
    UpdateRegisterTime();
    UpdateEntrants();
    UpdateRebuys();
    UpdatePrizePool();
    UpdateTournamentStatus();
    UpdateRegisterButton();
}

void CTrnLobbyModel::slot_LateRegistrationAllowedChanged(bool)
{
    // The flag adds the late part to the status text and lets a player register after play has
    // begun.
    UpdateTournamentStatus();
    UpdateRegisterButton();
}

void CTrnLobbyModel::slot_FinishedChanged(bool)
{
    // A set flag takes the go-to-seat button away.
    UpdateRegisterButton();
}

// --- registration, login and the buttons

void CTrnLobbyModel::UpdateRegisterButton()
{
    const bool loggedIn = CUserInfo::GetInstance()->IsLoggedIn();
    const bool open =
        IsOneOf(m_ucStatus, {GlobalDefines::TRNSTATUS_REGISTERING, GlobalDefines::TRNSTATUS_SEATING,
                             GlobalDefines::TRNSTATUS_RUNNING, GlobalDefines::TRNSTATUS_ONBREAK,
                             GlobalDefines::TRNSTATUS_ONHOLD, GlobalDefines::TRNSTATUS_SEATED,
                             GlobalDefines::TRNSTATUS_STARTINGBREAK, GlobalDefines::TRNSTATUS_STARTINGADDON,
                             GlobalDefines::TRNSTATUS_ADDONPERIOD, GlobalDefines::TRNSTATUS_LATE_REG});
    // At most one of the four buttons is shown. Without a login it is Login in any status; a
    // registered player can get UnRegister while registering and GoToSeat afterwards; others can
    // get Register. Statuses outside the open list leave a logged-in player with none.
    bool login = false;
    bool registerShown = false;
    bool unregister = false;
    bool goToSeat = false;
    if (!loggedIn) {
        login = true;
    } else if (open && m_bRegistered) {
        if (m_ucStatus == GlobalDefines::TRNSTATUS_REGISTERING)
            unregister = true;
        else
            goToSeat = !m_bFinished && !m_bSeatNotStarted;
    } else if (open) {
        // Once the registering status is past, the late-registration flag alone keeps the button,
        // in the late-registration status too.
        registerShown = m_bLateRegistrationAllowed || m_ucStatus == GlobalDefines::TRNSTATUS_REGISTERING;
    }
    m_PB_Login.SetVisible(login);
    m_PB_Register.SetVisible(registerShown);
    m_PB_UnRegister.SetVisible(unregister);
    m_PB_GoToSeat.SetVisible(goToSeat);
    // A hidden button keeps its old text; the call that shows it again rebuilds it below.
    if (!registerShown)
        return;
    QString text = QStringLiteral("#reg#");
    // The price is added when there is a buy-in: 10 and 1 give the word and both amounts, 10 and 0
    // the word and the first, and a buy-in of 0 the word alone, even with a fee.
    if (m_mvBuyIn != 0) {
        text += QStringLiteral(" #buyin#");
        if (m_mvFee != 0)
            text += QStringLiteral("+#fee#");
    }
    SetFilled(m_PB_Register, text,
              {{QStringLiteral("#buyin#"), Globals::MoneyToString(m_mtMoneyType, m_mvBuyIn, true)},
               {QStringLiteral("#fee#"), Globals::MoneyToString(m_mtMoneyType, m_mvFee, true)}});
}

void CTrnLobbyModel::slot_LoginStateChanged(bool)
{
    CUserInfo* pUser = CUserInfo::GetInstance();
    const QString nickname = pUser->GetNickname();
    if (m_LB_Welcome.GetPlaceholders().value(QStringLiteral("#player#")) != QVariant(nickname))
        m_LB_Welcome.SetOutsidePlaceholder(QStringLiteral("#player#"), nickname);
    // A registration belongs to a logged-in player. Setting the value lets its signal update
    // whatever depends on it.
    if (!pUser->IsLoggedIn())
        SetRegistered(false);
    // Emptied so that the next click on Levels or Prizes asks for a new link.
    SetUrlLevels(QString());
    SetUrlPrizes(QString());
    // The other pages have just lost their links, so the panel returns to the info page.
    m_PB_Info.SetChecked(true);
    // Called directly, since the registered flag may not have changed while the login has.
    UpdateRegisterButton();
    FollowUserTournaments();
}

void CTrnLobbyModel::slot_RegisteredChanged(bool)
{
    UpdateRegisterButton();
    FollowUserTournaments();
}

void CTrnLobbyModel::slot_PlayerRegistered()
{
    // Goes through the setter, so the button and the user's list follow from
    // slot_RegisteredChanged.
    SetRegistered(true);
}

void CTrnLobbyModel::slot_PlayerUnRegistered()
{
    SetRegistered(false);
}

void CTrnLobbyModel::slot_SelectedPlayerIDChanged(quint32 id)
{
    // Id 0 means no selection, and the button would have no player to ask about.
    m_PB_PlayerInfo.SetVisible(id != 0);
}

void CTrnLobbyModel::slot_SelectedTableIDChanged(quint32 id)
{
    m_PB_WatchTable.SetVisible(id != 0);
}

void CTrnLobbyModel::slot_PrizeInfoClicked()
{
    // With prizes available the request is all that happens here; otherwise a message box, modal
    // to the active window, tells that there is no prize information.
    if (m_bPrizeAvailable) {
        CTrnLobbyPacketController::RequestPrizeStructure(m_ulID);
        return;
    }
    CTranslationItem title;
    title.SetTranslationKey(QStringLiteral("TRN_PAYOUTS_WNDTITLE"), QStringLiteral("TRNLOBBY"));
    title.SetPlaceholder(QStringLiteral("#tournID#"), QString::number(m_ulID));
    CTranslationItem text;
    text.SetTranslationKey(QStringLiteral("PRIZEINFO_NOTAVAILABLE"), QStringLiteral("TRNLOBBY"));
    CMessageBox::Create(this, CMessageBox::TYPE_OK, title, text, Qt::AlignCenter, ActiveWindow(), Qt::WindowModal);
}

void CTrnLobbyModel::slot_DetachClicked()
{
    CTrnLobbyController::OpenTournament(m_ulID, ActiveWindow());
}

void CTrnLobbyModel::slot_CloseClicked() {}

void CTrnLobbyModel::slot_OpenTrnLobbyClicked()
{
    slot_DetachClicked();
}

void CTrnLobbyModel::slot_MainLobbyClicked()
{
    // Without a lobby interface the click has no effect; the other slots that need it test it
    // likewise.
    if (CPokerLobbyInterface* pPlugin = CPokerLobbyInterface::GetInstance())
        pPlugin->OpenLobby();
}

void CTrnLobbyModel::slot_WatchTableClicked()
{
    if (CPokerLobbyInterface* pPlugin = CPokerLobbyInterface::GetInstance())
        pPlugin->OpenTable(m_ulSelectedTableID, ActiveWindow());
}

void CTrnLobbyModel::slot_PlayerInfoClicked()
{
    CTrnLobbyPacketController::RequestPlayerInfo(m_ulID, m_ulSelectedPlayerID);
}

void CTrnLobbyModel::slot_TournamentMoreInfoClicked()
{
    // A copy is edited, so the configured link keeps its %TOURNID% for the next click. For
    // tournament 77 the mark becomes 77.
    QString link = CConfig::GetInstance()->GetLinkTournament();
    CPokerLobbyInterface* pPlugin = CPokerLobbyInterface::GetInstance();
    // The button is hidden without a link, yet the slot tests it again, because a slot can be
    // called from QML whether the button shows or not.
    if (link.isEmpty() || !pPlugin)
        return;
    link.replace(QStringLiteral("%TOURNID%"), QString::number(m_ulID));
    pPlugin->OpenWebPage(link, false);
}

void CTrnLobbyModel::slot_RegisterClicked()
{
    // Sends the request and changes nothing here; the buttons follow when the registered flag
    // changes.
    CTrnLobbyPacketController::RequestRegistration(m_ulID);
}

void CTrnLobbyModel::slot_UnRegisterClicked()
{
    CTrnLobbyPacketController::RequestUnRegistration(m_ulID);
}

void CTrnLobbyModel::slot_LoginClicked()
{
    if (CPokerLobbyInterface* pPlugin = CPokerLobbyInterface::GetInstance())
        pPlugin->OpenLoginDialog();
}

void CTrnLobbyModel::SetSeatNotStarted()
{
    // The seat button stays hidden until the status changes or the model is reset, which is where
    // the flag is cleared. A second call has nothing to add.
    if (m_bSeatNotStarted)
        return;
    m_bSeatNotStarted = true;
    UpdateRegisterButton();
}

void CTrnLobbyModel::slot_GoToSeatClicked()
{
    CTrnLobbyPacketController::RequestTakeSeat(m_ulID);
}

void CTrnLobbyModel::slot_InfoClicked() {}

void CTrnLobbyModel::slot_PrizesClicked()
{
    // A link already held is used again; it is asked for anew after a change of login, for
    // instance, has emptied it.
    if (m_strUrlPrizes.isEmpty())
        CTrnLobbyPacketController::RequestUrlPrizes(m_ulID);
}

void CTrnLobbyModel::slot_LevelsClicked()
{
    if (m_strUrlLevels.isEmpty())
        CTrnLobbyPacketController::RequestUrlLevels(m_ulID);
}

// --- the classic tournament lobby's dialogs

void CTrnLobbyModel::CreateDlgRegistration()
{
    // The model keeps at most one registration dialog. The earlier one goes before its pointer is
    // overwritten, or nothing here could close it any more.
    CloseDlgRegistration();
    m_pDlgRegistration = new CTrnRegistrationController(m_ulID, this, ActiveWindow());
    // The dialog's outcome comes back through these two signals, which set the registered flag and
    // with it the buttons.
    connect(m_pDlgRegistration.data(), &CTrnRegistrationController::signal_PlayerUnRegistered, this,
            &CTrnLobbyModel::slot_PlayerUnRegistered);
    connect(m_pDlgRegistration.data(), &CTrnRegistrationController::signal_PlayerRegistered, this,
            &CTrnLobbyModel::slot_PlayerRegistered);
}

void CTrnLobbyModel::CreateDlgPrizeInfo()
{
    // Replaces a dialog still open, as for the registration.
    CloseDlgPrizeInfo();
    m_pDlgPrizeInfo = new CTrnPrizeInfoController(m_ulID, this, ActiveWindow());
}

void CTrnLobbyModel::CloseDlgRegistration()
{
    // Deleted at once, not later, so this must not be called from a signal of the dialog itself.
    // The pointer may be null already, which delete accepts.
    delete m_pDlgRegistration.data();
    m_pDlgRegistration = nullptr;
}

void CTrnLobbyModel::CloseDlgPrizeInfo()
{
    // The same rule holds for the prize dialog: it is gone when this returns.
    delete m_pDlgPrizeInfo.data();
    m_pDlgPrizeInfo = nullptr;
}
