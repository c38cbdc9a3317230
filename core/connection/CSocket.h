#pragma once

#include "CSSLFunctions.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVector>

class QTcpSocket;

// One attempt to reach the game server, run in a socket thread of its own
// (CSocketThread). It connects, sends the hello, then opens the server's
// frames, splits them into packets, answers keep-alives itself and passes
// every other packet on; packets from the rest of the client go out in R4
// frames. An attempt ends exactly once, with signal_SocketError.
//
// Everything the server sends is outside input: frames are opened by the
// cipher, packets are split by their size fields through CWireReader, and a
// malformed packet is logged and dropped.
class CSocket : public QObject
{
    Q_OBJECT

public:
    // Why an attempt ended; the connection manager judges it.
    enum ESocketError {
        SE_None = 0,
        SE_Refused = 1,           // refusal "FAIL" or "RCFL"
        SE_WrongVersion = 2,      // refusal "FVER"
        SE_ClientBlocked = 3,     // refusal "FBLK"
        SE_BadClientID = 4,       // refusal "IDBD"
        SE_CheckFailed = 5,       // refusal "CHKF"
        SE_BadSession = 6,        // refusal "BSES"
        SE_InitTimeout = 7,       // hello not completed in time
        SE_ConnectionTimeout = 8, // no keep-alive in time
        SE_SocketError = 9,
        SE_Disconnected = 10,
        SE_NoSocket = 11,
        SE_NoHandshakeAnswer = 12,
        SE_ServerShutdown = 13, // "SDOK"
        SE_OtherRefusal = 14
    };
    Q_ENUM(ESocketError)

    // What the hello tells about the installation. Read on the GUI thread
    // (Current()), since the configuration and the translation service belong
    // there, and handed to the socket thread as a copy.
    struct SHelloValues
    {
        quint32 ulCasinoID = 0;
        quint32 ulSubSkin = 0;
        QString strLanguage; // short code of the current language
        static SHelloValues Current();
    };

    // The socket's time limits; tests shorten them.
    struct STimings
    {
        STimings() : iInitTimeoutMs(10000), iWatchdogMs(30000), iHandshakeAnswerMs(5000) {}
        int iInitTimeoutMs;     // from Connect() to a completed hello
        int iWatchdogMs;        // from one keep-alive to the next
        int iHandshakeAnswerMs; // from the hello to the first answer bytes
    };

    static constexpr int HelloSizeConnect = 600;
    static constexpr int HelloSizeReconnect = 632;
    static constexpr int SessionSize = 32;
    static constexpr int KeepAliveSize = 25;
    // Bytes received since the last opened frame beyond which the stream is
    // given up: the server's frames follow each other, so more than two
    // frames' worth of bytes that form none means the stream is broken.
    static constexpr int ReceiveLimit = 2 * CSSLFunctions::FrameBufferSize;
    // Bytes taken from the TCP socket at a time.
    static constexpr int ReadChunk = 2 * CSSLFunctions::FrameBufferSize;
    // The longest blocking wait between two looks at a stop request of the
    // socket thread (QThread::requestInterruption).
    static constexpr int StopCheckMs = 50;

    CSocket(const QString& address, quint16 port, const QByteArray& key, quint32 clientId, const QByteArray& session,
            const SHelloValues& hello, const STimings& timings = STimings(), QObject* parent = nullptr);
    ~CSocket() override;

    void Connect();

    ESocketError GetFinishCode() const { return m_eFinishCode; }
    const QByteArray& GetConnectionSession() const { return m_baConnectionSession; }

    // The hello's reason codes to finish codes.
    static ESocketError GetErrorCode(const char* code);
    // The hello ("GCLC" without a session, "GCLR" with one) for the keys in
    // `sessionKeys` (2 * 256 bytes), wrapped by `cipher`.
    static QByteArray BuildHello(CSSLFunctions& cipher, const char* sessionKeys, quint32 clientId,
                                 const SHelloValues& hello, const QByteArray& session);

    // The receive path, in the order bytes take it.
    void GotData(const QByteArray& data);
    bool UnEncryptBuffer(const QByteArray& data, QByteArray& frame, QByteArray& packet);
    void HandleBuffer(const QByteArray& data);
    void ProcessPacket(const QByteArray& packet);

    qint64 WriteBuffer(const QByteArray& data);
    qint64 WriteEncryptedBuffer(const QByteArray& packet);

    // The connection's cipher; the hello keys it. Tests key it directly.
    CSSLFunctions& GetCipher() { return m_Cipher; }
    // Benchmarks lift the receive bound to time the scan itself.
    void SetReceiveLimit(int bytes) { m_iReceiveLimit = bytes; }

signals:
    void signal_ConnectedToServer();
    void signal_SocketError(CSocket::ESocketError error);
    void signal_ConnectingError(CSocket::ESocketError error);
    void signal_ReconnectingError(CSocket::ESocketError error);
    void signal_ConnectionSessionChanged(QByteArray connectionsession);
    void signal_HasPacket(QByteArray data);
    // What a keep-alive reports for the casino information and clock, and
    // the server's time zone from the hello answer. They leave the socket
    // thread by queued signals; the thread object hands them on in the GUI
    // thread, in the order they were reported.
    void signal_KeepAliveInfo(quint32 players, quint16 tables, quint16 tournaments, quint32 serverTime,
                              char jackpotMoneyType, quint32 jackpot);
    void signal_TimezoneServer(qint16 timezone);

public slots:
    void slot_Connected();
    void slot_Disconnected();
    void slot_Error(QAbstractSocket::SocketError error);
    void slot_ReadyRead();
    void slot_InitTimeout();
    void slot_ConnectionTimeout();
    void slot_SendPacket(QByteArray buffer);

private:
    enum EFrameCheck {
        FrameIncomplete, // more bytes may still make a frame here
        FrameNone,       // no frame can start here
        FrameRejected,   // a whole frame the cipher refused
        FrameOpened      // a frame the cipher opened (its packet may be empty)
    };

    bool InitEncryptionHandshake();
    // Reads the hello's answer: true with the bytes the answer is judged by.
    bool ReadHandshakeAnswer(QByteArray& answer);
    static bool StopRequested();
    void ConnectFailed(const char* code);
    void ReconnectFailed(const char* code);
    void SetConnectionSession(const QByteArray& session);
    void SetFinished(CSocket::ESocketError code);
    void SendKeepAlive(const QByteArray& payload);
    // The watchdog from a keep-alive: a whole interval from now.
    void RestartWatchdog();
    // Reading stops at the receive budget's bound, or goes on after it.
    void HoldReading();
    void ResumeReading();
    // Opens what the receive buffer holds, frame by frame.
    void ScanReceiveBuffer();
    // Judges the receive buffer's bytes at `at` as the start of a frame.
    EFrameCheck CheckFrame(int at, int& length, QByteArray& packet);
    // Follows the server's frames past refused ones (see m_iChainAt).
    void FollowChain(EFrameCheck check, int end);
    // Opens one whole frame; false when the cipher refuses it.
    bool OpenFrame(const QByteArray& frame, bool r4, QByteArray& packet);

    QPointer<QTcpSocket> m_pSocket;
    QString m_strAddress;
    QByteArray m_baKey;
    quint32 m_ulClientID = 0;
    quint16 m_usPort = 0;
    SHelloValues m_Hello;
    STimings m_Timings;
    QTimer m_InitTimer;
    QTimer m_Watchdog;
    // Past the hello and not finished: the bytes are this socket's to read.
    bool m_bReading = false;
    // Reading waits for the client's own backlog (the receive budget is at
    // its bound): the room's keep-alives lie unread in the network, so the
    // watchdog stands still meanwhile, with the time it had left.
    bool m_bHeldAtBound = false;
    int m_iWatchdogLeftMs = 0;
    ESocketError m_eFinishCode = SE_None;
    QByteArray m_baConnectionSession;
    CSSLFunctions m_Cipher;
    bool m_bKeyValid = false;
    QByteArray m_baReceiveBuffer;
    QByteArray m_baPendingFragment;
    // Offsets of the receive buffer where a frame may still complete, in
    // ascending order; every other offset below m_iScanned has been judged
    // and is never looked at again until a frame opens.
    QVector<int> m_vecPendingFrames;
    int m_iScanned = 0;
    // Bytes dropped since the last opened frame, none of them part of one.
    qint64 m_llDroppedBytes = 0;
    int m_iReceiveLimit = ReceiveLimit;
    // Where the server's next frame must start (its frames follow each other),
    // or -1 once garbage broke the chain; and how many frames the cipher
    // refused along the chain since the last opened one.
    int m_iChainAt = 0;
    int m_iRefusedInChain = 0;
    QByteArray m_baOpenBuffer; // the cipher's output, one frame buffer
};
