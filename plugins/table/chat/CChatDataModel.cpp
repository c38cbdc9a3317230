/*
 * Holds each table's chat data in a registry keyed by table id, plus one set of translated words
 * that all tables share. GetInstance makes a model on first use, and the destroy functions drop
 * only the registry's reference, so whoever took one through GetShared keeps the model alive.
 * StartGame opens a section for a game and NewChatMessage appends to the last section. Both trim
 * from the oldest end and return the number of lines that left, so a view showing the same lines
 * can drop as many from its top.
 */
#include "CChatDataModel.h"

#include "CUserInfo.h"

QHash<quint32, QSharedPointer<CChatDataModel>> CChatDataModel::m_Instances;

namespace {
enum EWord { W_Dealer, W_Admin, W_Clubs, W_Diamonds, W_Hearts, W_Spades, W_Count };

// Shared by every table; keyed on first use, re-translated on each language change.
CTranslationItem* Words()
{
    static CTranslationItem words[W_Count];
    return words;
}

void DeleteChatDataModel(CChatDataModel* model)
{
    delete model;
}
} // namespace

CChatDataModel* CChatDataModel::GetInstance(quint32 tableId)
{
    // An unknown id gets a null entry here, which the next lines fill through the reference.
    QSharedPointer<CChatDataModel>& entry = m_Instances[tableId];
    if (!entry)
        entry = QSharedPointer<CChatDataModel>(new CChatDataModel(tableId), &DeleteChatDataModel);
    return entry.data();
}

void CChatDataModel::DestroyInstance(quint32 tableId)
{
    m_Instances.remove(tableId);
}

void CChatDataModel::DestroyInstance(CChatDataModel* model)
{
    // Compares addresses without dereferencing the model, so a null or already deleted pointer
    // simply matches nothing.
    for (auto it = m_Instances.begin(); it != m_Instances.end(); ++it) {
        if (it.value().data() == model) {
            m_Instances.erase(it);
            return;
        }
    }
}

void CChatDataModel::DestroyInstances()
{
    m_Instances.clear();
}

bool CChatDataModel::IsExisting(quint32 tableId)
{
    // value() leaves the registry as it is for an unknown id, where operator[] would insert a null
    // entry.
    return !m_Instances.value(tableId).isNull();
}

bool CChatDataModel::IsExisting(CChatDataModel* model)
{
    if (!model)
        return false;
    for (const auto& entry : qAsConst(m_Instances)) {
        if (entry.data() == model)
            return true;
    }
    return false;
}

QSharedPointer<CChatDataModel> CChatDataModel::GetShared(const CChatDataModel* model)
{
    if (!model)
        return {};
    // Reads the id from the model, which must therefore still exist. The comparison then rejects a
    // model that is not the one registered under that id.
    const QSharedPointer<CChatDataModel> entry = m_Instances.value(model->GetTableID());
    return entry.data() == model ? entry : QSharedPointer<CChatDataModel>();
}

void CChatDataModel::UpdateTranslation()
{
    // Same order as EWord, since keys[i] goes into words[i]; a new word needs a place in both.
    static const char* const keys[W_Count] = {"DEALER", "ADMIN", "CARDSUIT_CLUBS", "CARDSUIT_DIAMONDS",
                                              "CARDSUIT_HEARTS", "CARDSUIT_SPADES"};
    CTranslationItem* words = Words();
    for (int i = 0; i < W_Count; ++i) {
        words[i].SetTranslationKey(QLatin1String(keys[i]), QStringLiteral("CORE"));
        words[i].ReTranslate();
    }
}

QString CChatDataModel::GetDealerText()
{
    return Words()[W_Dealer].GetTranslatedText();
}

QString CChatDataModel::GetAdminText()
{
    return Words()[W_Admin].GetTranslatedText();
}

QString CChatDataModel::GetCardSuitClubsText()
{
    return Words()[W_Clubs].GetTranslatedText();
}

QString CChatDataModel::GetCardSuitDiamondsText()
{
    return Words()[W_Diamonds].GetTranslatedText();
}

QString CChatDataModel::GetCardSuitHeartsText()
{
    return Words()[W_Hearts].GetTranslatedText();
}

QString CChatDataModel::GetCardSuitSpadesText()
{
    return Words()[W_Spades].GetTranslatedText();
}

CChatDataModel::CChatDataModel(quint32 tableId) : m_ulTableID(tableId)
{
    UpdateTranslation();
}

void CChatDataModel::SetNewGameID(quint32 gameId)
{
    SGameHistory section;
    section.ulGameID = gameId;
    m_lstGameHistory.append(section);
}

int CChatDataModel::StartGame(quint32 gameId)
{
    // Only the last section is compared, so the ids 7, 8, 7 open three sections.
    if (!m_lstGameHistory.isEmpty() && m_lstGameHistory.last().ulGameID == gameId)
        return -1;
    SetNewGameID(gameId);
    int dropped = 0;
    // With five sections kept, a sixth game pushes out the first: 12 lines in it give 12, and none
    // give 0, which still tells the caller that a section opened.
    while (m_lstGameHistory.size() > KeptGames)
        dropped += m_lstGameHistory.takeFirst().items.size();
    return dropped;
}

int CChatDataModel::NewChatMessage(GameDefines::ChatType type, const QString& sender, const CTranslationItem& text)
{
    if (m_lstGameHistory.isEmpty())
        SetNewGameID(0);
    SHistoryItem item;
    item.text = text;
    item.strSender = sender;
    item.type = type;
    m_lstGameHistory.last().items.append(item);
    int dropped = 0;
    // Each pass removes exactly one line, so the total is counted once and then stepped down: 501
    // lines take one pass and return 1.
    for (int lines = GetLineCount(); lines > KeptLines; --lines) {
        // A game that got no lines has none to give: it goes, and the line
        // comes from the next. The current game's section stays, even when
        // it alone is too long.
        while (m_lstGameHistory.size() > 1 && m_lstGameHistory.first().items.isEmpty())
            m_lstGameHistory.removeFirst();
        // There is a line to take here, because more than KeptLines remain and the empty sections
        // before them have been skipped.
        m_lstGameHistory.first().items.removeFirst();
        ++dropped;
        if (m_lstGameHistory.first().items.isEmpty() && m_lstGameHistory.size() > 1)
            m_lstGameHistory.removeFirst();
    }
    return dropped;
}

int CChatDataModel::GetLineCount() const
{
    int lines = 0;
    for (const SGameHistory& section : m_lstGameHistory)
        lines += section.items.size();
    return lines;
}

void CChatDataModel::UpdateGameHistoryTranslation()
{
    for (SGameHistory& section : m_lstGameHistory) {
        for (SHistoryItem& item : section.items)
            item.text.ReTranslate();
    }
}

bool CChatDataModel::SetPlayerNickList(const QStringList& nicks)
{
    // Compared without the user's own nick, as it is stored: a seated user's
    // list would otherwise differ on every call.
    QStringList others = nicks;
    CUserInfo* user = CUserInfo::GetInstance();
    if (user->IsLoggedIn())
        others.removeAll(user->GetNickname());
    // The order counts too: the same nicks in another order are stored as a new list and return
    // true.
    if (others == m_lstPlayerNicks)
        return false;
    m_lstPlayerNicks = others;
    if (!m_strSelectedNick.isEmpty() && !m_lstPlayerNicks.contains(m_strSelectedNick))
        m_strSelectedNick.clear();
    return true;
}
