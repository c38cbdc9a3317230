#include "CTableMainWindowController.h"

#include "CGameFactory.h"
#include "CGameModel.h"
#include "CTableDialogController.h"
#include "CWireWriter.h"
#include "EngineLog.h"

#include <QHash>

namespace {

QHash<quint32, CTableMainWindowController*>& Instances()
{
    static QHash<quint32, CTableMainWindowController*> s_hInstances;
    return s_hInstances;
}

constexpr int WrapperSize = 8; // "TMSG" and the table id
constexpr int TablePacketSize = 12;

} // namespace

CTableMainWindowController* CTableMainWindowController::GetInstance(quint32 tableId)
{
    CTableMainWindowController*& rpController = Instances()[tableId];
    if (!rpController)
        rpController = new CTableMainWindowController(tableId);
    return rpController;
}

bool CTableMainWindowController::IsExisting(quint32 tableId)
{
    return Instances().value(tableId) != nullptr;
}

void CTableMainWindowController::DestroyInstance(quint32 tableId)
{
    delete Instances().take(tableId);
}

CTableMainWindowController::CTableMainWindowController(quint32 tableId)
    : m_ulTableID(tableId), m_pTableDialog(new CTableDialogController(this))
{}

CTableMainWindowController::~CTableMainWindowController()
{
    if (Instances().value(m_ulTableID) == this)
        Instances().remove(m_ulTableID);
}

CTableDialogController* CTableMainWindowController::GetTableDialogController() const
{
    return m_pTableDialog.data();
}

void CTableMainWindowController::SetGameModel(CGameModel* model)
{
    m_pGameModel = model;
    if (m_pTableDialog)
        m_pTableDialog->SetGameModel(model);
}

CGameInterface* CTableMainWindowController::InstallGame(CGameModel* model)
{
    CGameInterface* pPrevious = m_pGameEngine.data();
    SetGameModel(model);
    m_pGameEngine =
        model ? CGameFactory::CreateGameInstance(model->GetGameType(), this, m_pTableDialog.data(), model) : nullptr;
    if (m_pGameEngine)
        m_pGameEngine->TableInfoReceived();
    delete pPrevious;
    return m_pGameEngine.data();
}

CGameInterface* CTableMainWindowController::GetGameEngine() const
{
    return m_pGameEngine.data();
}

bool CTableMainWindowController::ProcessPacket(const QByteArray& packet)
{
    if (!m_pGameEngine) {
        qCDebug(lcTableEngine) << "table" << m_ulTableID << "has no game engine; packet dropped";
        return false;
    }
    return m_pGameEngine->AddGamePacket(packet);
}

void CTableMainWindowController::SendPacket(char* buffer, unsigned short length, bool needLogin)
{
    if (!buffer || length < WrapperSize) {
        qCWarning(lcTableEngine) << "table packet of" << length << "bytes not sent: shorter than its wrapper";
        return;
    }
    const QByteArray wrapper = CWireWriter().WriteTag("TMSG").WriteU32(m_ulTableID).Data();
    std::copy(wrapper.cbegin(), wrapper.cend(), buffer);
    emit signal_SendToServer(QByteArrayLiteral("PKRT"), TableModuleID, m_ulTableID, QByteArray(buffer, length),
                             needLogin);
}

void CTableMainWindowController::RotateMyPlayerTo(quint8 position)
{
    if (!m_pGameModel)
        return;
    const int seatCount = m_pGameModel->GetSeatCount();
    const quint8 mySeat = m_pGameModel->GetMyPlayer();
    quint8 rotation = 0;
    // A table without seats has nothing to turn.
    if (mySeat != CGameModel::NoSeat && seatCount > 0)
        rotation = quint8(((int(position) - int(mySeat)) % seatCount + seatCount) % seatCount);
    if (rotation == m_pGameModel->GetTableRotation())
        return;
    m_pGameModel->SetTableRotation(rotation);
    emit signal_TableRotationChanged();
}

void CTableMainWindowController::RequestRebuy()
{
    if (!m_pGameModel || m_pGameModel->GetMyPlayer() == CGameModel::NoSeat)
        return;
    const char* tag = nullptr;
    switch (m_pGameModel->GetTableType()) {
    case GlobalDefines::TT_TOURNAMENT: tag = "ITRR"; break;
    case GlobalDefines::TT_SITANDGO: return;
    default: tag = "RQRB"; break;
    }
    QByteArray packet = CWireWriter().WriteZeros(WrapperSize).WriteTag(tag).Data();
    Q_ASSERT(packet.size() == TablePacketSize);
    SendPacket(packet.data(), quint16(packet.size()), false);
}

void CTableMainWindowController::SendToServer(const char* group, const QByteArray& payload, bool needLogin)
{
    emit signal_SendToServer(QByteArray(group), TableModuleID, m_ulTableID, payload, needLogin);
}

void CTableMainWindowController::RequestDisconnectFromTable(const char* reason)
{
    SendToServer("PKRT", CWireWriter().WriteTag("RQTD").WriteU32(m_ulTableID).WriteTag(reason).Data(), false);
}

void CTableMainWindowController::ShowMessageBox(const CTranslationItem& title, const CTranslationItem& text)
{
    emit signal_ShowMessageBox(title, text);
}
