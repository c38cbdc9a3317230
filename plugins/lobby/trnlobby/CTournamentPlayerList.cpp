/*
 * Keeps a tournament's player list in step with its packets and reports what happens to the
 * logged-in player and the winner. ProcessListCachingPacket() picks the reader by tag; the record
 * read then adds, changes or removes a row, or ranks the rows by stack. A row keeps rank and chips
 * as numbers for sorting and derives its cells from them, so both setters redraw. The model finds
 * rows by player id, and Player() goes from the model row back to its owner.
 */
#include "CTournamentPlayerList.h"

#include "CHeaderSection.h"
#include "CListAbstractItem.h"
#include "CListItemColumnInterface.h"
#include "CListModel.h"
#include "CUserInfo.h"
#include "GlobalsMoney.h"
#include "LobbyLog.h"
#include "Tags.h"

#include <QPointer>

using namespace TrnLobbyPackets;

namespace {
const int TrnPlayerLeft = Qt::AlignLeft | Qt::AlignVCenter;
const int TrnPlayerRight = Qt::AlignRight | Qt::AlignVCenter;

CHeaderSection TrnPlayerHeader(const char* key, const char* area, Qt::Alignment alignment)
{
    CTranslationItem text;
    text.SetTranslationKey(QLatin1String(key), QLatin1String(area));
    return CHeaderSection(text, alignment);
}

CTranslationItem TrnStackText(quint32 chips, bool out)
{
    // A stack of 0 still shows as an amount while the player is not out; only the flag switches to
    // the translated text.
    CTranslationItem text;
    if (out)
        text.SetTranslationKey(QStringLiteral("PLAYEROUTOFTOURNAMENT"), QStringLiteral("CORE"));
    else
        text.SetText(Globals::MoneyToString(GlobalDefines::MONEYTYPE_TOURN, chips, true));
    return text;
}

QVariant TrnRankCell(quint16 rank)
{
    return rank == 0 ? QVariant(QString()) : QVariant(int(rank));
}

// Sort-function arguments are row owners; a missing one sorts first.
bool TrnMissingFirst(const void* left, const void* right, bool& result)
{
    // Returns true when a missing pointer settles the comparison, with the answer in result.
    // Otherwise both pointers are set and result is left alone. Two missing ones give false, so
    // they count as equal.
    if (left && right)
        return false;
    result = !left && right;
    return true;
}
} // namespace

// The members are set before the body because IsFinished() reads them for the stack cell. The
// columns are 0 nickname, 1 stack and 2 rank; the update methods and SetStackAndRankVisible() rely
// on these numbers, and CreateModel() lists its headers in the same order.
CTournamentPlayerItem::CTournamentPlayerItem(quint32 id, const QString& nickname, quint32 chips, quint16 rank)
    : m_usRank(rank), m_mvChips(chips), m_strNickName(nickname)
{
    m_pModelItem = new CListAbstractItem(nullptr, id, QStringLiteral("TournamentPlayer"), this);
    m_pModelItem->AddColumn(new CListVariantItemColumn(nickname, nullptr, this, TrnPlayerLeft));
    m_pModelItem->AddColumn(new CListTranslationItemColumn(TrnStackText(chips, IsFinished()),
                                                           TournamentPlayerItemSorting::SortByChips, this,
                                                           TrnPlayerRight));
    m_pModelItem->AddColumn(
        new CListVariantItemColumn(TrnRankCell(rank), TournamentPlayerItemSorting::SortByRank, this, TrnPlayerRight));
    m_pModelItem->SetVisible(true);
}

CTournamentPlayerItem::~CTournamentPlayerItem() = default;

void CTournamentPlayerItem::SetChips(quint32 chips)
{
    if (chips == m_mvChips)
        return;
    m_mvChips = chips;
    // The stack cell depends on chips and rank together: at rank 4, going from 900 chips to 0
    // replaces the amount with the out text.
    UpdateStack();
    UpdateRank();
}

void CTournamentPlayerItem::SetRank(quint16 rank)
{
    if (rank == m_usRank)
        return;
    m_usRank = rank;
    // With 0 chips, a rank going from 0 to 7 changes the stack cell too, since IsFinished() turns
    // true.
    UpdateStack();
    UpdateRank();
}

void CTournamentPlayerItem::UpdateStack()
{
    m_pModelItem->SetColumnItem(1, TrnStackText(m_mvChips, IsFinished()));
}

void CTournamentPlayerItem::UpdateRank()
{
    m_pModelItem->SetColumnVariant(2, TrnRankCell(m_usRank));
}

namespace TournamentPlayerItemSorting {

bool SortByChips(void* left, void* right, Qt::SortOrder)
{
    bool result = false;
    if (TrnMissingFirst(left, right, result))
        return result;
    // The void pointer goes back to the CListItemInterface base first and only then down to the
    // row type, so that a base at another address is still handled correctly.
    auto* a = static_cast<CTournamentPlayerItem*>(static_cast<CListItemInterface*>(left));
    auto* b = static_cast<CTournamentPlayerItem*>(static_cast<CListItemInterface*>(right));
    return a->GetChips() < b->GetChips();
}

bool SortByRank(void* left, void* right, Qt::SortOrder)
{
    bool result = false;
    if (TrnMissingFirst(left, right, result))
        return result;
    auto* a = static_cast<CTournamentPlayerItem*>(static_cast<CListItemInterface*>(left));
    auto* b = static_cast<CTournamentPlayerItem*>(static_cast<CListItemInterface*>(right));
    // Players still in (rank 0) first, then the ranked ones by rank.
    if (a->GetRank() != 0)
        return b->GetRank() != 0 && a->GetRank() < b->GetRank();
    // Rank 0 against 4 gives true, and 4 against 0 gives false above. Two zeros give false both
    // ways and so tie, as a sort's less-than requires.
    return b->GetRank() != 0;
}

} // namespace TournamentPlayerItemSorting

CTournamentPlayerList::CTournamentPlayerList() : CListModelInterface(QStringLiteral("TournamentPlayers"))
{
    // Reset() uses the model without a null check, so CreateModel() has to run first.
    CreateModel();
    Reset();
}

CTournamentPlayerList::~CTournamentPlayerList() = default;

void CTournamentPlayerList::CreateModel()
{
    if (m_pModel)
        return;
    m_pModel = new CListModel(nullptr, m_strListName);
    m_pModel->CreateList({TrnPlayerHeader("PLAYER", "CORE", Qt::AlignLeft | Qt::AlignVCenter),
                          TrnPlayerHeader("TRN_PLAYERSTEXT_STACK", "CORE", Qt::AlignRight | Qt::AlignVCenter),
                          TrnPlayerHeader("RANK", "CORE", Qt::AlignRight | Qt::AlignVCenter)});
}

bool CTournamentPlayerList::IsOwnNickname(const QString& nickname)
{
    CUserInfo* pUser = CUserInfo::GetInstance();
    return !nickname.isEmpty() && pUser->IsLoggedIn() && pUser->GetNickname() == nickname;
}

CTournamentPlayerItem* CTournamentPlayerList::Player(quint32 id) const
{
    CListAbstractItem* pItem = m_pModel ? m_pModel->FindItem(id) : nullptr;
    return pItem ? static_cast<CTournamentPlayerItem*>(pItem->GetParent()) : nullptr;
}

// True means the packet belongs to this list, not that it changed something: a record that can't
// be read is logged and dropped, and still gives true.
bool CTournamentPlayerList::ProcessListCachingPacket(const QByteArray& payload)
{
    if (IsFraming(payload, "LDEL", "TPLY")) {
        m_strWinner.clear();
        m_pModel->ClearList();
        m_bFullPlayerList = false;
        // The rows of the transfer go in unsorted, and are sorted once at
        // its end.
        m_pModel->SetLoadingList(true);
        return true;
    }
    if (IsFraming(payload, "LEND", "TPLY")) {
        // Set before loading ends, so that code run by SetLoadingList() already finds
        // HasFullList() true.
        m_bFullPlayerList = true;
        m_pModel->SetLoadingList(false);
        return true;
    }
    switch (TagOf(payload)) {
    case KvTag("TPLY"):
        ProcessTournamentPlayerList(payload);
        return true;
    case KvTag("TOPP"):
        ProcessTournamentTopPlayers(payload);
        return true;
    default:
        return false;
    }
}

void CTournamentPlayerList::ProcessTournamentPlayerList(const QByteArray& payload)
{
    SPlayerChange record;
    if (!SPlayerChange::Read(payload, record)) {
        qCWarning(lcLobby) << "dropping a tournament player record cut short:" << payload.size() << "bytes";
        return;
    }
    UpdatePlayer(record);
}

void CTournamentPlayerList::UpdatePlayer(const SPlayerChange& record)
{
    if ((record.flags & PF_Listed) && record.listed == 0) {
        RemovePlayer(record.playerID);
        return;
    }
    CTournamentPlayerItem* pPlayer = Player(record.playerID);
    if (!pPlayer) {
        // Chips alone do not make a row for an unknown player; such a record is ignored. PF_Listed
        // means a nonzero listed here, as zero has returned above.
        if (record.flags & (PF_Nickname | PF_Rank | PF_Listed))
            AddPlayer(record);
        return;
    }
    // Listeners may change the list; stop when this row went with it.
    QPointer<CListModel> pModel = m_pModel;
    // A rank change also clears the stack, so rank 5 without PF_Chips makes the player finished. A
    // stack in the same record is applied last, below, and replaces the 0.
    if (record.flags & PF_Rank) {
        pPlayer->SetRank(record.rank);
        pPlayer->SetChips(0);
        if (record.rank != 0) {
            // Copied, because a listener to the signal may remove the row before the name is
            // needed for the winner.
            const QString nickname = pPlayer->GetNickName();
            if (IsOwnNickname(nickname))
                emit signal_PlayerFinished();
            // A change without the name is for the row's player.
            const QString winner = (record.flags & PF_Nickname) ? record.nickname : nickname;
            if (record.rank == 1 && pModel)
                SetWinner(winner);
        }
    }
    // The row is looked up again because the old pointer may dangle after the signals. If the
    // model is gone, the test stops before Player() can touch it.
    if (!pModel || !(pPlayer = Player(record.playerID)))
        return;
    if (record.flags & PF_Chips)
        pPlayer->SetChips(record.chips);
}

void CTournamentPlayerList::AddPlayer(const SPlayerChange& record)
{
    auto* pPlayer = new CTournamentPlayerItem(record.playerID, record.nickname, record.chips, record.rank);
    CListAbstractItem* pItem = pPlayer->GetModelItem();
    // A refused row is retired and the method ends, so it causes neither a signal nor a winner.
    if (!m_pModel->AddData(record.playerID, QVariant::fromValue(pItem))) {
        pItem->Retire();
        return;
    }
    qCDebug(lcLobbyRows).noquote()
        << QStringLiteral("tournament player row %1 listed: \"%2\"").arg(QString::number(record.playerID), record.nickname);
    // A row of the user's own that arrives already out, such as rank 12 with 0 chips, emits
    // finished first and then registered.
    if (IsOwnNickname(record.nickname) && !m_bFullPlayerList) {
        if (record.rank != 0 && record.chips == 0)
            emit signal_PlayerFinished();
        emit signal_PlayerRegistered();
    }
    if (record.rank == 1)
        SetWinner(record.nickname);
}

void CTournamentPlayerList::RemovePlayer(quint32 id)
{
    if (m_pModel->RemoveData(id))
        qCDebug(lcLobbyRows).noquote() << QStringLiteral("tournament player row %1 removed").arg(id);
}

void CTournamentPlayerList::ProcessTournamentTopPlayers(const QByteArray& payload)
{
    STopPlayers top;
    if (!STopPlayers::Read(payload, top)) {
        qCWarning(lcLobby) << "dropping a top-players record without its count";
        return;
    }
    // Ranks follow the order of the entries and rise when a stack differs from the one before:
    // 500, 500, 300 gives 1, 1, 2. Entries without a row are skipped and use up no rank.
    quint32 previousChips = 0;
    quint16 rank = 0;
    for (const STopPlayers::SEntry& entry : qAsConst(top.entries)) {
        CTournamentPlayerItem* pPlayer = Player(entry.playerID);
        if (!pPlayer)
            continue;
        pPlayer->SetChips(entry.chips);
        if (entry.chips != previousChips)
            ++rank;
        pPlayer->SetRank(rank);
        previousChips = entry.chips;
        if (rank == 0)
            continue;
        const QString nickname = pPlayer->GetNickName();
        if (IsOwnNickname(nickname) && entry.chips == 0)
            emit signal_PlayerFinished();
        if (rank == 1)
            SetWinner(nickname);
    }
}

void CTournamentPlayerList::SetStackAndRankVisible(bool visible)
{
    m_pModel->ShowColumn(1, visible);
    m_pModel->ShowColumn(2, visible);
}

bool CTournamentPlayerList::IsFinished(quint32 playerID) const
{
    CTournamentPlayerItem* pPlayer = Player(playerID);
    // A player without a row counts as finished, so false means listed and still in.
    return !pPlayer || pPlayer->IsFinished();
}

bool CTournamentPlayerList::Contains(const QString& nickname) const
{
    return !nickname.isEmpty() && CListModelInterface::Contains(0, nickname);
}

void CTournamentPlayerList::SetWinner(const QString& winner)
{
    if (winner == m_strWinner)
        return;
    // Stored before the signal, so a listener calling GetWinner() gets the new name.
    m_strWinner = winner;
    emit signal_WinnerChanged();
}

void CTournamentPlayerList::Reset()
{
    // Loading is ended first, so a reset in the middle of a transfer does not leave the model in
    // its loading state.
    m_pModel->SetLoadingList(false);
    m_pModel->ClearList();
    m_bFullPlayerList = false;
    m_strWinner.clear();
}
