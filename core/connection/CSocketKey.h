#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>

class CDownload;

// The encryption key and client id the room's key service hands out. The key
// lives only in memory; the client id is kept in the machine-wide setting
// "clientid" so it survives restarts. InitEncryption() always answers through
// signal_GotEncryptionData.
class CSocketKey : public QObject
{
    Q_OBJECT

public:
    static constexpr int KeySize = 64;

    CSocketKey();
    ~CSocketKey() override;

    QByteArray GetKey() const { return m_baKey; }
    unsigned int GetClientID() const { return m_uiClientID; }
    bool IsRunning() const { return !m_pDownload.isNull(); }

    void InitEncryption();
    void ResetEncyptionKey();
    void ResetClientID();
    void SetClientID(unsigned int uiClientID);

signals:
    void signal_GotEncryptionData(bool status);

private slots:
    void slot_EncryptionKeyDownloadFinished(bool status, QByteArray data);

private:
    void DropDownload();
    void ClearKey();

    QByteArray m_baKey;
    unsigned int m_uiClientID = 0;
    QPointer<CDownload> m_pDownload;
};
