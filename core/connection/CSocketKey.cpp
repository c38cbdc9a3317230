#include "CSocketKey.h"

#include "CConfig.h"
#include "CDownload.h"
#include "CSettings.h"
#include "CSystemInfoFactory.h"
#include "ConnectionLog.h"

CSocketKey::CSocketKey() : QObject(nullptr)
{
    // The setting is signed; nothing at or below zero was ever issued.
    const int stored = CSettings::GetInstance()->GetClientID();
    m_uiClientID = stored > 0 ? static_cast<unsigned int>(stored) : 0u;
}

CSocketKey::~CSocketKey()
{
    ClearKey();
}

void CSocketKey::ClearKey()
{
    m_baKey.clear();
}

void CSocketKey::DropDownload()
{
    if (!m_pDownload.isNull())
        m_pDownload->deleteLater();
    m_pDownload.clear();
}

void CSocketKey::InitEncryption()
{
    DropDownload();
    if (!m_baKey.isEmpty() && m_uiClientID != 0) {
        emit signal_GotEncryptionData(true);
        return;
    }

    CConfig* pConfig = CConfig::GetInstance();
    QString url;
    QByteArray body;
    if (m_uiClientID != 0) {
        url = pConfig->GetLinkEncryptionKeyUpdate();
        body = QByteArrayLiteral("clientid=") + QByteArray::number(m_uiClientID);
    } else {
        url = pConfig->GetLinkEncryptionKeyAdd();
        char machine[CSystemInfoFactory::MD5HexSize] = {};
        if (CSystemInfoFactory* pInfo = CSystemInfoFactory::GetInstance())
            pInfo->GetMD5HashHexString(machine);
        body = QByteArrayLiteral("type=1&machinestring=") + QByteArray(machine, CSystemInfoFactory::MD5HexSize);
    }

    CDownload* pDownload = new CDownload(this, url, body, false);
    connect(pDownload, SIGNAL(signal_Finished(bool, QByteArray)), this,
            SLOT(slot_EncryptionKeyDownloadFinished(bool, QByteArray)));
    m_pDownload = pDownload;
    pDownload->Start();
}

void CSocketKey::ResetEncyptionKey()
{
    ClearKey();
    DropDownload();
}

void CSocketKey::ResetClientID()
{
    SetClientID(0);
}

void CSocketKey::SetClientID(unsigned int uiClientID)
{
    m_uiClientID = uiClientID;
    CSettings::GetInstance()->SetClientID(static_cast<int>(uiClientID), this, true);
}

void CSocketKey::slot_EncryptionKeyDownloadFinished(bool status, QByteArray data)
{
    if (m_pDownload.isNull() || sender() != m_pDownload.data())
        return; // an answer to a request given up on
    DropDownload();

    const int separator = data.indexOf('-');
    const bool refused = status && data.startsWith("ERROR");
    const bool wellFormed = status && separator >= 0 && data.size() - separator - 1 == KeySize && !refused;
    bool isNumber = false;
    const int clientID = wellFormed ? data.left(separator).toInt(&isNumber) : 0;
    // An id the service cannot have issued would go out as a different
    // number (or as none) in every hello.
    if (!wellFormed || !isNumber || clientID <= 0) {
        // Never the answer itself: it may hold key bytes.
        qCWarning(lcConnection) << "encryption key request failed" << (refused ? "(refused)" : "");
        ClearKey();
        // Only the service's own refusal makes the client id worthless; a
        // lost connection or a garbled answer says nothing about it.
        if (refused)
            SetClientID(0);
        emit signal_GotEncryptionData(false);
        return;
    }

    m_baKey = data.right(KeySize);
    SetClientID(static_cast<unsigned int>(clientID));
    emit signal_GotEncryptionData(true);
}
