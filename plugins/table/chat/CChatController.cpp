/*
 * Runs the table's chat window by binding the view's named widgets to the table's chat data. Lines
 * arrive from the base class through AddChatMessage and travel to the text box as signals to the
 * view, while clicks and typing come back through the slot_ handlers into the data model. That
 * model holds the open areas, the typed text and the selected player, and the Update methods copy
 * them out to the widgets. The constructor ends with UpdateElements, which draws the kept lines
 * once the view's signals are connected.
 */
#include "CChatController.h"

#include "CChatBox.h"
#include "CChatModel.h"
#include "CDynamicWidget.h"
#include "CGameModel.h"
#include "CTableSounds.h"
#include "CUserInfo.h"

#include <QLineEdit>

using namespace GameDefines;

namespace {
struct SArea
{
    CChatDataModel::ChatBoxArea flag;
    const char* frame;
    const char* button;
};
const SArea Areas[] = {{CChatDataModel::CBA_Chat, "F_ChatArea", "PB_Chat"},
                       {CChatDataModel::CBA_Notes, "F_NotesArea", "PB_Notes"},
                       {CChatDataModel::CBA_TournamentInfo, "F_TrnInfoArea", "PB_TrnInfo"},
                       {CChatDataModel::CBA_Statistics, "F_StatsArea", "PB_Stats"}};

// The labels a theme's form may bring that only a tournament table shows;
// those of the rank and stacks only once the user has a rank.
const char* const TournamentLabels[] = {"LB_TrnInfoPlayersHeader", "LB_TrnInfoPlayersValue", "LB_TrnInfoTablesHeader",
                                        "LB_TrnInfoTablesValue"};
const char* const RankLabels[] = {"LB_TrnInfoRankHeader",          "LB_TrnInfoRankValue",
                                  "LB_TrnInfoSmallestStackHeader", "LB_TrnInfoSmallestStackValue",
                                  "LB_TrnInfoAverageStackHeader",  "LB_TrnInfoAverageStackValue",
                                  "LB_TrnInfoLargestStackHeader",  "LB_TrnInfoLargestStackValue"};

struct SKey
{
    const char* name;
    const char* key;
    const char* area;
};
const SKey Keys[] = {{"PB_Chat", "CHAT", "CORE"},
                     {"PB_Notes", "NOTE", "CORE"},
                     {"PB_TrnInfo", "TOURNEY", "CORE"},
                     {"PB_Stats", "STAT", "CORE"},
                     {"PB_Send", "SEND", "CHAT"},
                     {"LB_TrnInfoTableIDHeader", "TABLE_ID", "CORE"},
                     {"LB_TrnInfoTrnIDHeader", "TOURNAMENT_ID", "CORE"},
                     {"LB_TrnInfoNextBlindsHeader", "TOURN_NEXTBLINDS", "PKRT"},
                     {"LB_TrnInfoLevelHeader", "LEVEL_LBL", "CORE"},
                     {"LB_TrnInfoPlayersHeader", "PLAYERS", "CORE"},
                     {"LB_TrnInfoTablesHeader", "TABLES", "CORE"},
                     {"LB_TrnInfoRankHeader", "PLAYER_RANK", "PKRT"},
                     {"LB_TrnInfoSmallestStackHeader", "LEAST_CHIPS", "PKRT"},
                     {"LB_TrnInfoAverageStackHeader", "AVERAGE_CHIPS", "PKRT"},
                     {"LB_TrnInfoLargestStackHeader", "LARGEST_CHIPS", "PKRT"}};
} // namespace

CChatController::CChatController(QObject* parent, CGameModel* gameModel, CChatDataModel* chatDataModel)
    : CUiController(parent), CChatControllerMain(chatDataModel)
{
    SetGameModel(gameModel);

    m_pView = new CChatViewController(this);
    m_pView->Init();
    SetView(m_pView);
    for (const SKey& key : Keys)
        SetTranslationKey(QLatin1String(key.name), QLatin1String(key.key), QLatin1String(key.area));

    // Default connections run directly within one thread, and the base class relies on that: it
    // counts the box's text blocks before and after AddChatMessage. Were the append queued, the
    // line would be counted as zero blocks and a later cut would fall back to a full redraw.
    connect(this, &CChatController::signal_AppendChatMessage, m_pView.data(),
            &CChatViewController::slot_AppendChatMessage);
    connect(this, &CChatController::signal_ClearChatBox, m_pView.data(), &CChatViewController::slot_ClearChatBox);
    connect(this, &CChatController::signal_SetPlayerNotesNick, m_pView.data(),
            &CChatViewController::slot_SetPlayerNotesNick);
    connect(m_pView.data(), &CChatViewController::signal_ChatFontsChanged, this,
            &CChatController::slot_RefreshChatBox);
    CUserInfo* user = CUserInfo::GetInstance();
    connect(user, &CUserInfo::signal_LoginStateChanged, this, &CChatController::slot_LoginStateChange);
    connect(user, &CUserInfo::signal_ChatBlockedChanged, this, &CChatController::slot_ChatBlockStateChanged);
    connect(CChatModel::GetInstance(), &CChatModel::signal_SettingsChanged, this,
            &CChatController::slot_RefreshChatBox);

    // What was typed in the docked chat comes back, unless it was a notice.
    if (QLineEdit* input = m_pView->GetInput(); input && !chatDataModel->IsBlockedText())
        input->setText(chatDataModel->GetChatText());
    SetGameModel(gameModel);
    // SetGameModel returns early on a null model, and refills the player box just when the nick
    // list has changed, so this call fills the window in the remaining cases.
    UpdateElements();
}

CChatController::~CChatController() = default;

void CChatController::UpdateElements()
{
    // Checkable comes before UpdateLayout, which reaches UpdateActiveAreas and its SetChecked
    // calls: a Qt button that isn't checkable ignores a checked state.
    for (const SArea& area : Areas)
        SetProperty(QLatin1String(area.button), "checkable", true);
    UpdateLayout();
    RefreshChatBox();
    UpdatePlayerComboBox();
    UpdateTournamentInfoText();
}

void CChatController::ChangeTranslation()
{
    // The notice follows the language; typed text is left alone.
    m_BlockNotice.ReTranslate();
    QLineEdit* input = m_pView ? m_pView->GetInput() : nullptr;
    // The blocked flag lives in the chat data, while m_BlockNotice is this window's own. The test
    // for an empty text keeps the input from being wiped when the flag is set but this window has
    // no notice yet.
    if (input && GetChatDataModel()->IsBlockedText() && !m_BlockNotice.GetTranslatedText().isEmpty())
        input->setText(m_BlockNotice.GetTranslatedText());
    UpdateTranslation();
}

void CChatController::UpdateTournamentInfoText()
{
    SetHtml(QStringLiteral("TB_TrnInfo"), GetGameModel() ? GetGameModel()->GetTournamentInfo() : QString());
    UpdateTournamentInfoLayout();
}

void CChatController::UpdateStatsText()
{
    SetHtml(QStringLiteral("TB_Stats"), GetStatsText());
}

void CChatController::ClearChatBox()
{
    emit signal_ClearChatBox();
}

void CChatController::UpdateChatLayout()
{
    const bool blocked = UpdateChatInput(m_pView ? m_pView->GetInput() : nullptr, m_BlockNotice);
    SetEnabled(QStringLiteral("PB_Send"), !blocked);
}

void CChatController::UpdateNotesLayout()
{
    SetVisible(QStringLiteral("PB_Notes"), CUserInfo::GetInstance()->IsLoggedIn());
}

void CChatController::UpdateStatsLayout()
{
    SetVisible(QStringLiteral("PB_Stats"), ShowsStatistics());
}

// The button and the labels follow different tests. The button needs a login, a tournament ID and
// a seat of one's own; the labels look at the table type, and the rank group also at a rank other
// than 0. Someone without a seat at a tournament table, with rank 0, gets no button, the players
// and tables labels on, and the rank and stack labels off.
void CChatController::UpdateTournamentInfoLayout()
{
    SetVisible(QStringLiteral("PB_TrnInfo"), CUserInfo::GetInstance()->IsLoggedIn() && PlaysTournament());
    const CGameModel* model = GetGameModel();
    const bool tournament = model && model->GetTableType() == GlobalDefines::TT_TOURNAMENT;
    const bool ranked = tournament && model->GetTournamentPlayerRank() != 0;
    for (const char* label : TournamentLabels)
        SetVisible(QLatin1String(label), tournament);
    for (const char* label : RankLabels)
        SetVisible(QLatin1String(label), ranked);
}

void CChatController::UpdateActiveAreas()
{
    CChatDataModel* model = GetChatDataModel();
    // Logged out, or with no area open, the stored choice itself is overwritten. A user with Chat
    // and Notes open who logs out is left with Chat, and logging in again does not bring Notes
    // back.
    if (!CUserInfo::GetInstance()->IsLoggedIn() || !model->GetActiveAreas())
        model->SetActiveAreas(CChatDataModel::CBA_Chat);
    const CChatDataModel::ChatBoxAreas areas = model->GetActiveAreas();
    for (const SArea& area : Areas) {
        SetVisible(QLatin1String(area.frame), areas.testFlag(area.flag));
        SetChecked(QLatin1String(area.button), areas.testFlag(area.flag));
    }
}

void CChatController::UpdatePlayerModels()
{
    // A block decides whether a player's kept lines are drawn at all, so a change needs the whole
    // box redrawn, not just later lines filtered.
    WatchPlayerModels(this, [this] { RefreshChatBox(); });
}

void CChatController::UpdatePlayerComboBox()
{
    const QStringList nicks = GetChatDataModel()->GetPlayerNickList();
    const QString selected = GetChatDataModel()->GetSelectedPlayerNick();
    // indexOf also gives -1 for a selected player who is no longer listed; the notes below still
    // stay with that nick.
    SetComboBoxEntries(QStringLiteral("CO_PlayerNames"), nicks, selected.isEmpty() ? -1 : nicks.indexOf(selected));
    UpdatePlayerNotesNick(selected);
}

void CChatController::UpdatePlayerNotesNick(const QString& nick)
{
    emit signal_SetPlayerNotesNick(nick);
}

CChatBox* CChatController::GetShownChatBox() const
{
    return m_pView ? m_pView->GetChatBox() : nullptr;
}

void CChatController::AddChatMessage(ChatType type, const QString& sender, const QString& text, bool isNew)
{
    CDynamicWidget* window = m_pView ? m_pView->GetDynamicWidget() : nullptr;
    if (isNew && (type == CT_PLAYER || type == CT_OBSERVER))
        CTableSounds::GetInstance()->PlaySound(CTableSounds::TS_CHAT, window);
    emit signal_AppendChatMessage(type, sender, text);
    if (isNew && type == CT_PLAYER) {
        const quint8 seat = FindSeatOfSender(sender);
        // 255 means the sender holds no seat. This emit stays last, because a listener may delete
        // the controller and nothing after it may touch a member.
        if (seat != 255)
            emit signal_NewPlayerChat(seat, text);
    }
}

void CChatController::SetArea(CChatDataModel::ChatBoxArea area, bool on)
{
    CChatDataModel* model = GetChatDataModel();
    CChatDataModel::ChatBoxAreas areas = model->GetActiveAreas();
    areas.setFlag(area, on);
    // Closing the last area opens Chat instead. With Chat alone open, a click on PB_Chat clears
    // its flag, the empty set becomes Chat again, and UpdateActiveAreas checks the button that the
    // click had unchecked.
    model->SetActiveAreas(areas ? areas : CChatDataModel::ChatBoxAreas(CChatDataModel::CBA_Chat));
    UpdateActiveAreas();
}

void CChatController::Send()
{
    CChatDataModel* model = GetChatDataModel();
    // The text comes from the model, kept current by slot_LineEditChanged. While the blocked flag
    // is set the input holds a notice, which must not go out as the user's words.
    const QString text = model->GetChatText();
    if (text.isEmpty() || model->IsBlockedText())
        return;
    SendPlayerChat(text);
    SetSimpleText(QStringLiteral("LE_Input"), QString());
}

void CChatController::slot_PushButtonClicked(QString identifier)
{
    if (identifier == QLatin1String("PB_Send")) {
        Send();
        return;
    }
    if (identifier == QLatin1String("PB_TrnInfoRefresh")) {
        RequestMyTournamentInfo();
        return;
    }
    for (const SArea& area : Areas) {
        if (identifier == QLatin1String(area.button)) {
            // The new state is the reverse of the model's flag, not the button's checked state,
            // which Qt has already flipped when a click is reported.
            SetArea(area.flag, !GetChatDataModel()->GetActiveAreas().testFlag(area.flag));
            return;
        }
    }
    CUiController::slot_PushButtonClicked(identifier);
}

void CChatController::slot_LineEditChanged(QString identifier, QString text)
{
    if (identifier == QLatin1String("LE_Input")) {
        GetChatDataModel()->SetChatText(text);
        return;
    }
    CUiController::slot_LineEditChanged(identifier, text);
}

void CChatController::slot_LineEditEnterPressed(QString identifier)
{
    if (identifier == QLatin1String("LE_Input")) {
        Send();
        return;
    }
    CUiController::slot_LineEditEnterPressed(identifier);
}

void CChatController::slot_ComboBoxIndexChanged(QString identifier, int index)
{
    if (identifier == QLatin1String("CO_PlayerNames")) {
        const QStringList nicks = GetChatDataModel()->GetPlayerNickList();
        // UpdatePlayerComboBox filled the entries from this same list, so the index picks the nick
        // directly; -1, no choice, gives an empty nick.
        SetNotesPlayer(index >= 0 && index < nicks.size() ? nicks.at(index) : QString());
        return;
    }
    CUiController::slot_ComboBoxIndexChanged(identifier, index);
}

void CChatController::slot_RefreshChatBox()
{
    RefreshChatBox();
}

void CChatController::slot_LoginStateChange()
{
    UpdateLayout();
}

void CChatController::slot_ChatBlockStateChanged()
{
    UpdateChatLayout();
}
