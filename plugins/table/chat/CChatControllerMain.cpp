/*
 * Holds the chat logic that needs no particular form; the form supplies its widgets through the
 * overridden Update methods, AddChatMessage and GetShownChatBox. A new line is stored in the chat
 * data first, then CreateChatMessage filters it and hands it to the form. m_lstLineBlocks keeps
 * one number per kept line, the text blocks it takes in the box and 0 for a line held back, so
 * that old lines can be cut without drawing the rest again. When that list is found out of step,
 * Redraw rebuilds it and the box from the stored history.
 */
#include "CChatControllerMain.h"

#include "CChatModel.h"
#include "CGameModel.h"
#include "CPlayerModel.h"
#include "CPluginInterfaceFunctions.h"
#include "CStatisticsManager.h"
#include "CStatisticsModel.h"
#include "CWireWriter.h"
#include "TableComposition.h"

#include "CUserInfo.h"

#include <QLineEdit>
#include <QLoggingCategory>
#include <QTextBrowser>
#include <QUrl>
#include "CChatBox.h"

using namespace GameDefines;

namespace {
Q_LOGGING_CATEGORY(lcChat, "kestrova.table.chat", QtWarningMsg)
}

CChatControllerMain::CChatControllerMain(CChatDataModel* model)
    : m_pChatDataModel(model), m_pKeptChatDataModel(CChatDataModel::GetShared(model))
{
}

CChatControllerMain::~CChatControllerMain() = default;

void CChatControllerMain::SetGameModel(CGameModel* model)
{
    m_pGameModel = model;
    if (!model)
        return;
    UpdateLayout();
    UpdatePlayers();
    UpdateTournamentInfoText();
    SetNewGameID(model->GetGameID());
    UpdateActiveAreas();
    const QString stats =
        CStatisticsManager::GetInstance()->GetStatisticsModel(model->GetTableID())->GetStatisticsText();
    if (stats != m_strStatsText) {
        m_strStatsText = stats;
        UpdateStatsText();
    }
}

void CChatControllerMain::UpdatePlayers()
{
    if (!m_pGameModel)
        return;
    SetPlayerNickList(m_pGameModel->GetPlayerNickList());
    // ShowsStatistics and PlaysTournament both depend on the user's own seat, so sitting down or
    // leaving can change which buttons show.
    if (m_pChatDataModel->GetMyPlayer() != m_pGameModel->GetMyPlayer()) {
        m_pChatDataModel->SetMyPlayer(m_pGameModel->GetMyPlayer());
        UpdateLayout();
    }
}

void CChatControllerMain::SetNewGameID(quint32 gameId)
{
    // Taken before StartGame, which may drop lines: DropOldestLines compares the count with
    // m_lstLineBlocks, which still includes the dropped ones.
    const int kept = m_pChatDataModel->GetLineCount();
    const int dropped = m_pChatDataModel->StartGame(gameId);
    if (dropped > 0)
        DropOldestLines(dropped, kept);
}

int CChatControllerMain::ShownBlocks() const
{
    const CChatBox* box = GetShownChatBox();
    return box ? box->GetBlockCount() : 0;
}

// Returns true when the lines were cut, false when everything was redrawn instead. With block
// counts 1, 0, 2, 1 and two lines to drop, blocks is 1 and shown is 4; if the box also counts 4
// blocks, its first one is cut and the list becomes 2, 1. A failed cut takes nothing out, so the
// redraw starts from an unchanged box.
bool CChatControllerMain::DropOldestLines(int lines, int keptBefore)
{
    // The oldest lines are the box's first ones: cut them rather than draw
    // every kept line again; a box out of step is drawn anew.
    if (m_lstLineBlocks.size() == keptBefore && lines <= m_lstLineBlocks.size()) {
        int blocks = 0;
        int shown = 0;
        for (int n = 0; n < m_lstLineBlocks.size(); ++n) {
            if (n < lines)
                blocks += m_lstLineBlocks.at(n);
            shown += m_lstLineBlocks.at(n);
        }
        CChatBox* box = GetShownChatBox();
        if (box && ShownBlocks() == shown && box->CutFirstBlocks(blocks)) {
            m_lstLineBlocks.erase(m_lstLineBlocks.begin(), m_lstLineBlocks.begin() + lines);
            return true;
        }
    }
    RefreshChatBox();
    return false;
}

void CChatControllerMain::SetStatsText(const QString& text)
{
    if (text == m_strStatsText)
        return;
    m_strStatsText = text;
    UpdateStatsText();
}

// Keeps m_lstLineBlocks in step with the stored lines while one is added and old ones may go. Say
// 100 lines are kept and the new one pushes out the oldest: the placeholder makes the list 101
// long, the cut leaves 100, removing the placeholder 99, and the new line's real count makes it
// 100 again, as many as the model keeps.
void CChatControllerMain::NewChatMessage(ChatType type, const QString& sender, const CTranslationItem& text)
{
    // Quoted: sender and text are the room's.
    qCDebug(lcChat) << "table" << m_pChatDataModel->GetTableID() << "line of kind" << int(type) << "from" << sender
                    << ":" << text.GetTranslatedText();
    const int kept = m_pChatDataModel->GetLineCount();
    const int dropped = m_pChatDataModel->NewChatMessage(type, sender, text);
    // The model already holds the new line, so Redraw leaves out the newest one; it is drawn below
    // as new, with its sound and seat signal.
    if (m_lstLineBlocks.size() != kept) {
        // Out of step: everything before the new line anew, then the line.
        Redraw(1);
    } else if (dropped > 0) {
        // Counted in, not drawn yet: the cut leaves it at the end.
        m_lstLineBlocks.append(0);
        if (!DropOldestLines(dropped, kept + 1))
            return; // drawn anew, the new line with the rest
        m_lstLineBlocks.removeLast();
    }
    const int before = ShownBlocks();
    // A listener of the new line may delete this form.
    QObject* pSelf = dynamic_cast<QObject*>(this);
    QPointer<QObject> self(pSelf);
    CreateChatMessage(type, sender, text, true);
    // This class is no QObject itself, so the form's QObject side is watched. Once the form is
    // gone its members are gone too, and m_lstLineBlocks must not be touched.
    if (pSelf && !self)
        return;
    // Appended even when the line was held back and the difference is 0: the list needs an entry
    // for each kept line.
    m_lstLineBlocks.append(ShownBlocks() - before);
}

// The modes are cumulative. Dealer mode 2 lets summaries through, 3 adds normal lines and 4 the
// details; player mode 2 shows players and 3 observers as well. Kinds not listed, such as the
// admin ones, pass whatever the settings.
bool CChatControllerMain::PassesOptions(ChatType type)
{
    const CChatModel::SSettings options = CChatModel::GetInstance()->GetSettings();
    switch (type) {
    case CT_DEALER_SUMMARY:
        return options.iDealerChatMode > 1;
    case CT_DEALER_NORMAL:
        return options.iDealerChatMode > 2;
    case CT_DEALER_DETAIL:
        return options.iDealerChatMode > 3;
    case CT_PLAYER:
        return options.iPlayerChatMode > 1;
    case CT_OBSERVER:
        return options.iPlayerChatMode > 2;
    default:
        return true;
    }
}

void CChatControllerMain::CreateChatMessage(ChatType type, const QString& sender, const CTranslationItem& text,
                                            bool isNew)
{
    if (!PassesOptions(type)) {
        if (isNew)
            qCDebug(lcChat) << "table" << m_pChatDataModel->GetTableID() << "line of kind" << int(type)
                            << "held back by the chat options";
        return;
    }
    QString shownSender = sender;
    switch (type) {
    case CT_PLAYER:
    case CT_OBSERVER:
        if (sender.isEmpty())
            return;
        // The block is tested at drawing time and the line stays in the history, so a redraw after
        // unblocking brings it back.
        if (CPlayerModel::GetInstance(sender)->GetChatBlock()) {
            if (isNew)
                qCDebug(lcChat) << "table" << m_pChatDataModel->GetTableID() << "line from" << sender
                                << "held back: the player's chat is blocked";
            return;
        }
        break;
    case CT_DEALER_SUMMARY:
    case CT_DEALER_NORMAL:
    case CT_DEALER_DETAIL:
        shownSender = CChatDataModel::GetDealerText();
        break;
    case CT_ADMIN_NORMAL:
    case CT_ADMIN_WARNING:
        if (shownSender.isEmpty())
            shownSender = CChatDataModel::GetAdminText();
        break;
    default:
        break;
    }
    QString line = text.GetTranslatedText();
    if (CChatModel::GetInstance()->GetSettings().bCardSignsAsText) {
        const QChar blank = QLatin1Char(' ');
        line.replace(QLatin1String("#c#"), blank + CChatDataModel::GetCardSuitClubsText() + blank);
        line.replace(QLatin1String("#d#"), blank + CChatDataModel::GetCardSuitDiamondsText() + blank);
        line.replace(QLatin1String("#h#"), blank + CChatDataModel::GetCardSuitHeartsText() + blank);
        line.replace(QLatin1String("#s#"), blank + CChatDataModel::GetCardSuitSpadesText() + blank);
    }
    AddChatMessage(type, shownSender, line, isNew);
}

void CChatControllerMain::RefreshChatBox()
{
    Redraw(0);
}

// Draws the kept lines from the oldest on, without the newest leaveOut ones. With 50 lines and
// leaveOut 1, left starts at 49; the 50th item finds it at 0 and ends the run, leaving 49 entries
// in m_lstLineBlocks.
void CChatControllerMain::Redraw(int leaveOut)
{
    // The kept lines laid out once, not once each.
    const CEventBatch::Scope batch;
    ClearChatBox();
    m_lstLineBlocks.clear();
    // A copy: a line's form may be asked to redraw while this runs.
    const QList<CChatDataModel::SGameHistory> history = m_pChatDataModel->GetGameHistory();
    int left = m_pChatDataModel->GetLineCount() - leaveOut;
    for (const CChatDataModel::SGameHistory& section : history) {
        for (const CChatDataModel::SHistoryItem& item : section.items) {
            if (left-- <= 0)
                return;
            const int before = ShownBlocks();
            CreateChatMessage(item.type, item.strSender, item.text, false);
            m_lstLineBlocks.append(ShownBlocks() - before);
        }
    }
}

void CChatControllerMain::SetNotesPlayer(const QString& nick)
{
    m_pChatDataModel->SetSelectedPlayerNick(nick);
    SetArea(CChatDataModel::CBA_Notes, true);
    UpdatePlayerComboBox();
}

void CChatControllerMain::UpdateTranslation()
{
    m_pChatDataModel->UpdateGameHistoryTranslation();
    RefreshChatBox();
}

void CChatControllerMain::SetAllInChatBlockStateChanged(bool blocked)
{
    m_pChatDataModel->SetAllInChatBlock(blocked);
    UpdateChatLayout();
}

void CChatControllerMain::SetPlayerNickList(const QStringList& nicks)
{
    if (!m_pChatDataModel->SetPlayerNickList(nicks))
        return;
    UpdatePlayerModels();
    UpdatePlayerComboBox();
}

// The text goes out as UTF-8, preceded by its length in bytes, not characters. "Hi" for table 7 is
// written as TMSG, 7, TCHT, 2 and the two bytes, with no terminator added here.
QByteArray CChatControllerMain::BuildChatPacket(quint32 tableId, const QString& text)
{
    // The inputs take at most 32767 seven-bit characters; cut anything
    // longer so the length always fits its field.
    const QByteArray utf8 = text.toUtf8().left(0x7fff);
    CWireWriter writer;
    writer.WriteTag("TMSG").WriteU32(tableId).WriteTag("TCHT").WriteU16(quint16(utf8.size())).WriteBytes(utf8);
    return writer.Data();
}

void CChatControllerMain::SendPlayerChat(const QString& text)
{
    if (!m_pGameModel)
        return;
    SendToTable(BuildChatPacket(m_pGameModel->GetTableID(), text));
}

void CChatControllerMain::RequestMyTournamentInfo()
{
    if (!m_pGameModel)
        return;
    CWireWriter writer;
    writer.WriteTag("RMTI").WriteU32(m_pGameModel->GetTournamentID()).WriteU32(m_pGameModel->GetTableID());
    SendToTable(writer.Data());
}

// Callers must have checked m_pGameModel, as it is used here without a test.
void CChatControllerMain::SendToTable(const QByteArray& payload)
{
    // Through the table's window, which addresses it to the table and the
    // table plug-in; a chat outliving its window sends nothing.
    const quint32 tableId = m_pGameModel->GetTableID();
    if (TableComposition::IsTableExisting(tableId))
        TableComposition::SendToServer(tableId, "PKRT", payload, true);
}

void CChatControllerMain::UpdateLayout()
{
    UpdateActiveAreas();
    UpdateChatLayout();
    UpdateNotesLayout();
    UpdateStatsLayout();
    UpdateTournamentInfoLayout();
}

quint8 CChatControllerMain::FindSeatOfSender(const QString& sender) const
{
    if (!m_pGameModel)
        return 255;
    const quint8 seats = m_pGameModel->GetSeatCount();
    for (quint8 seat = 0; seat < seats; ++seat) {
        if (!m_pGameModel->IsPlayerSitting(seat))
            continue;
        const CPlayerModel* player = m_pGameModel->GetPlayer(seat);
        if (player && player->GetNickname() == sender)
            return seat;
    }
    return 255;
}

// Decided by the line's kind alone: a kind added later may carry links unless it is listed here.
bool CChatControllerMain::LinksAllowed(ChatType type)
{
    return type != CT_PLAYER && type != CT_OBSERVER;
}

// Of several reasons to block, the first one tested gives the notice: no login, then a blocked
// user, then the all-in block. A blocked input loses its typed text to the notice. When the block
// ends the input is cleared once, because the model's flag says it holds a notice; later calls
// find the flag down and leave typed text alone. Returns whether chat is blocked, also when input
// is null.
bool CChatControllerMain::UpdateChatInput(QLineEdit* input, CTranslationItem& notice)
{
    CUserInfo* user = CUserInfo::GetInstance();
    QString key, area;
    if (!user->IsLoggedIn()) {
        key = QStringLiteral("CHAT_MUSTBELOGGEDIN");
        area = QStringLiteral("CHAT");
    } else if (user->GetChatBlocked()) {
        key = QStringLiteral("CANNOT_CHAT_BLOCKED");
        area = QStringLiteral("PKRT");
    } else if (m_pChatDataModel->IsAllInChatBlock()) {
        key = QStringLiteral("CHAT_DURINGALLINBLOCKED");
        area = QStringLiteral("PKRT");
    }
    const bool blocked = !key.isEmpty();
    if (blocked) {
        notice.SetTranslationKey(key, area);
        if (input)
            input->setText(notice.GetTranslatedText());
    }
    if (input)
        input->setEnabled(!blocked);
    if (blocked) {
        m_pChatDataModel->SetBlockedText(true);
    } else if (m_pChatDataModel->IsBlockedText()) {
        m_pChatDataModel->SetBlockedText(false);
        notice.SetText(QString());
        if (input)
            input->clear();
    }
    return blocked;
}

// The old connections go first, or a player who stays in the list would trigger refresh twice.
// Passing nullptr as the slot removes all of the receiver's connections to that signal, so the
// same receiver must be given on each call. Players deleted meanwhile read as null and are
// skipped.
void CChatControllerMain::WatchPlayerModels(QObject* receiver, const std::function<void()>& refresh)
{
    for (const QPointer<CPlayerModel>& player : qAsConst(m_lstPlayerModels)) {
        if (player)
            QObject::disconnect(player, &CPlayerModel::signal_ChatBlockChanged, receiver, nullptr);
    }
    m_lstPlayerModels.clear();
    for (const QString& nick : m_pChatDataModel->GetPlayerNickList()) {
        if (CPlayerModel* player = CPlayerModel::GetInstance(nick)) {
            QObject::connect(player, &CPlayerModel::signal_ChatBlockChanged, receiver, [refresh](bool) { refresh(); });
            m_lstPlayerModels.append(player);
        }
    }
}

bool CChatControllerMain::OpenWebLink(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    // A relative link has an empty scheme and is refused here, as are schemes such as mailto. True
    // means the address was handed to the plugin, not that a page opened.
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return false;
    CPluginInterfaceFunctions* plugin = TableComposition::Plugin();
    if (!plugin)
        return false;
    plugin->OpenWebPage(url.toString(QUrl::FullyEncoded), false);
    return true;
}

void CChatControllerMain::OpenLinksOnWebPage(QTextBrowser* browser)
{
    if (!browser)
        return;
    browser->setOpenExternalLinks(false);
    // Without this QTextBrowser would load a clicked link as its own document and replace the
    // text; anchorClicked is still emitted. Call the method once per browser, since a second call
    // adds a second connection and a click would open the page twice.
    browser->setOpenLinks(false);
    QObject::connect(browser, &QTextBrowser::anchorClicked, browser, [](const QUrl& url) { OpenWebLink(url); });
}

bool CChatControllerMain::ShowsStatistics() const
{
    if (!m_pGameModel || m_pGameModel->GetMyPlayer() == 255)
        return false;
    switch (m_pGameModel->GetGameType()) {
    case GlobalDefines::GT_HOLDEM:
    case GlobalDefines::GT_OMAHA:
    case GlobalDefines::GT_OMAHA_HILO:
    case GlobalDefines::GT_NOBADBEAT:
        return true;
    default:
        return false;
    }
}

bool CChatControllerMain::PlaysTournament() const
{
    // Goes by the tournament ID, unlike the tournament labels of the chat window, which go by the
    // table type; 255 means the user has no seat.
    return m_pGameModel && m_pGameModel->GetTournamentID() != 0 && m_pGameModel->GetMyPlayer() != 255;
}
