/*
 * Shows the seats of one table, with a row for empty seats too. A packet is not merged into the
 * old rows: once it has been read, the list is cleared and built again from seat 0 upwards. The
 * row items therefore have no update methods and take their cell values in the constructor.
 */
#include "CTournamentTablePlayerList.h"

#include "CHeaderSection.h"
#include "CListAbstractItem.h"
#include "CListItemColumnInterface.h"
#include "CListModel.h"
#include "GlobalsMoney.h"
#include "LobbyLog.h"
#include "Tags.h"

#include <QHash>

using namespace TrnLobbyPackets;

CTournamentTablePlayerItem::CTournamentTablePlayerItem(quint32 id, quint8 seat, const QString& nickname,
                                                       quint32 chips)
{
    const int left = Qt::AlignLeft | Qt::AlignVCenter;
    m_pModelItem = new CListAbstractItem(nullptr, id, QStringLiteral("TrnTablePlayer"), this);
    // Seats count from 0 in the record and from 1 on screen, so seat 0 shows as 1.
    m_pModelItem->AddColumn(new CListVariantItemColumn(int(seat) + 1, nullptr, this, left));
    m_pModelItem->AddColumn(new CListVariantItemColumn(nickname, nullptr, this, left));
    // No chips gives a blank cell instead of a zero amount, which also keeps the rows of empty
    // seats blank.
    m_pModelItem->AddColumn(new CListVariantItemColumn(
        chips == 0 ? QString() : Globals::MoneyToString(GlobalDefines::MONEYTYPE_TOURN, chips, true), nullptr, this,
        Qt::AlignRight | Qt::AlignVCenter));
    m_pModelItem->SetVisible(true);
}

CTournamentTablePlayerItem::~CTournamentTablePlayerItem() = default;

CTournamentTablePlayerList::CTournamentTablePlayerList() : CListModelInterface(QStringLiteral("TrnTablePlayers"))
{
    CreateModel();
}

CTournamentTablePlayerList::~CTournamentTablePlayerList() = default;

void CTournamentTablePlayerList::CreateModel()
{
    if (m_pModel)
        return;
    m_pModel = new CListModel(nullptr, m_strListName);
    CTranslationItem empty;
    // The seat number column has a header without a caption.
    empty.SetText(QString());
    CTranslationItem player;
    player.SetTranslationKey(QStringLiteral("PLAYER"), QStringLiteral("CORE"));
    CTranslationItem stack;
    stack.SetTranslationKey(QStringLiteral("TRN_PLAYERSTEXT_STACK"), QStringLiteral("CORE"));
    m_pModel->CreateList({CHeaderSection(empty, Qt::AlignCenter),
                          CHeaderSection(player, Qt::AlignLeft | Qt::AlignVCenter),
                          CHeaderSection(stack, Qt::AlignRight | Qt::AlignVCenter)});
}

bool CTournamentTablePlayerList::ProcessListCachingPacket(const QByteArray& payload)
{
    if (TagOf(payload) != KvTag("TTPL"))
        return false;
    ProcessTournamentTablePlayerList(payload);
    return true;
}

void CTournamentTablePlayerList::ProcessTournamentTablePlayerList(const QByteArray& payload)
{
    STablePlayers table;
    if (!STablePlayers::Read(payload, table)) {
        qCWarning(lcLobby) << "dropping a table's seats without the seat count:" << payload.size() << "bytes";
        return;
    }
    // A later record for a seat replaces an earlier one.
    QHash<int, int> recordOfSeat;
    // Inserting under an existing key overwrites it: if records 1 and 4 both name seat 3, the hash
    // ends with 4 for that seat.
    for (int i = 0; i < table.seats.size(); ++i)
        recordOfSeat.insert(table.seats.at(i).seat, i);
    // Cleared only after a successful read, so an unreadable packet leaves the previous rows in
    // place.
    m_pModel->ClearList();
    // The loop goes over seats, not records, which puts the rows in seat order. With 6 seats and
    // records for 0 and 4, six rows are built, four of them without a player. A record for a seat
    // at or above seatCount is not shown.
    for (int seat = 0; seat < table.seatCount; ++seat) {
        const int record = recordOfSeat.value(seat, -1);
        CTournamentTablePlayerItem* pRow = nullptr;
        quint32 id = 0;
        if (record >= 0) {
            const STablePlayers::SSeat& s = table.seats.at(record);
            id = s.playerID;
            pRow = new CTournamentTablePlayerItem(id, quint8(seat), s.nickname, s.chips);
        } else {
            pRow = new CTournamentTablePlayerItem(0, quint8(seat), QString(), 0);
        }
        if (!m_pModel->AddData(id, QVariant::fromValue(pRow->GetModelItem())))
            pRow->GetModelItem()->Retire();
    }
}

void CTournamentTablePlayerList::Reset()
{
    m_pModel->ClearList();
}
