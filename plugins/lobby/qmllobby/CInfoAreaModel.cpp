#include "CInfoAreaModel.h"

#include "CBeamWidgetModel.h"
#include "CLobbyDataController.h"
#include "CPokerLobbyInterface.h"
#include "CTableWidgetModel.h"
#include "CWireReader.h"
#include "GlobalsMoney.h"
#include "LobbyLog.h"
#include "TableMainInfo.h"
#include "Tags.h"

KV_DEFINE_SINGLETON(CInfoAreaModel)

namespace {
QStringList Entry(int number, const QString& name = QString(), const QString& chips = QString())
{
    return {QString::number(number), name, chips};
}
} // namespace

CInfoAreaModel::CInfoAreaModel()
{
    // A list that came before the table's main information is laid out
    // again with its seat count and money type once they are here.
    connect(CTableMainInfoNotifier::GetInstance(), &CTableMainInfoNotifier::signal_Stored, this, [this](quint32 id) {
        if (m_iSelectedTableId != 0 && id == quint32(m_iSelectedTableId) && !m_baLastList.isEmpty())
            ProcessPlayerWaitingList(QByteArray(m_baLastList));
    });
}

CInfoAreaModel::~CInfoAreaModel() = default;

void CInfoAreaModel::SetIsBeam(bool beam)
{
    if (m_bIsBeam == beam)
        return;
    m_bIsBeam = beam;
    emit isBeamChanged();
}

void CInfoAreaModel::qmlsetSelectedTableId(int id)
{
    const bool changed = id != m_iSelectedTableId;
    m_iSelectedTableId = id;
    const quint32 tableID = quint32(id);
    const bool beam = IsBeamId(tableID);
    SetIsBeam(beam);
    CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance();
    if (CLobbyDataController* pData = pLobby ? pLobby->GetDataController() : nullptr) {
        // The beam first: the table model's request must not go out for a
        // beam id.
        if (CBeamWidgetModel* pBeam = pData->GetBeamWidgetModel())
            pBeam->SetID(beam ? tableID : 0);
        if (CTableWidgetModel* pTable = pData->GetTableWidgetModel())
            pTable->SetID(beam ? 0 : tableID);
    }
    // Another table's seats are not this one's: the page stays empty until
    // the new table's list comes. The same table again keeps its list, as no
    // new list is asked for.
    if (id == 0 || beam || changed) {
        m_baLastList.clear();
        m_listPlayers.clear();
        emit playerlistChanged();
    }
    emit selectedTableIdChanged();
}

void CInfoAreaModel::qmlsetSelectedTrnId(int id)
{
    m_iSelectedTrnId = id;
    emit selectedTrnIdChanged();
}

void CInfoAreaModel::qmlsetTrnInfoStringList(QStringList list)
{
    m_listTrnInfo = list;
    emit trnInfoStringListChanged();
}

void CInfoAreaModel::ProcessPlayerWaitingList(const QByteArray& data)
{
    CWireReader reader(data);
    if (reader.ReadTag() != KvTag("PWLS"))
        return;
    const quint32 tableID = reader.ReadU32();
    const quint8 playerCount = reader.ReadU8();
    reader.Skip(2); // waiting count and the user's place
    if (!reader.IsOk()) {
        qCWarning(lcLobby) << "dropping a player list of" << data.size() << "bytes: its head is short";
        return;
    }
    if (m_iSelectedTableId == 0 || tableID != quint32(m_iSelectedTableId))
        return;
    m_baLastList = data;
    _LL_TABLE_MAIN_INFO info;
    quint8 maxPlayers = 0;
    char moneyType = GlobalDefines::MONEYTYPE_UNKNOWN;
    if (TableMainInfo::GetTableMainInfo(tableID, info)) {
        maxPlayers = info.ucMaxPlayers;
        moneyType = info.cMoneyType;
        // Without a seat count the seats cannot be placed: the players are
        // listed alone.
        if (maxPlayers == 0)
            qCWarning(lcLobby) << "table" << tableID << "has no seat count in its main information";
    }
    ProcessPlayingPlayers(maxPlayers, moneyType, playerCount, reader.ReadRest());
    emit playerlistChanged();
}

void CInfoAreaModel::ProcessPlayingPlayers(quint8 maxPlayers, char moneyType, quint8 playerCount,
                                           const QByteArray& records)
{
    m_listPlayers.clear();
    const bool seatsKnown = maxPlayers > 0;
    const int seats = seatsKnown ? qMin(int(maxPlayers), MaxSeats) : MaxSeats;
    CWireReader reader(records);
    int counter = 0;
    int skipped = 0;
    for (int i = 0; i < playerCount && counter < seats; ++i) {
        reader.Skip(2);
        const int seat = reader.ReadU8();
        const QString name = reader.ReadLatin1(NameSize);
        const quint32 chips = reader.ReadU32();
        // The records end where the payload ends, whatever the count says.
        if (!reader.IsOk())
            break;
        if (seat >= seats) {
            ++skipped;
            continue;
        }
        const QString money = Globals::MoneyToString(moneyType, chips, true);
        if (!seatsKnown) {
            m_listPlayers.append(Entry(seat + 1, name, money));
            continue;
        }
        while (counter < seat)
            m_listPlayers.append(Entry(++counter));
        m_listPlayers.append(Entry(++counter, name, money));
    }
    if (skipped)
        qCWarning(lcLobby) << "skipped" << skipped << "player records beyond the table's" << seats << "seats";
    if (seatsKnown) {
        while (counter < seats)
            m_listPlayers.append(Entry(++counter));
    }
}
