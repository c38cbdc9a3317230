#include "CSocket.h"

#include "CConfig.h"
#include "CPacketLayerWrapper.h"
#include "CReceiveBudget.h"
#include "CTranslation.h"
#include "CWireReader.h"
#include "CWireWriter.h"
#include "ConnectionLog.h"
#include "Startup.h"
#include "Tags.h"

#include <QDeadlineTimer>
#include <QNetworkProxy>
#include <QTcpSocket>
#include <QThread>

#include <cstring>

namespace {
constexpr int HelloBlockOffset = 46;
constexpr int HelloBlockSize = 522; // "1234567890" and the two session keys
constexpr char HelloCheck[] = "1234567890";
constexpr int HelloCheckSize = 10;
constexpr int RefusalSize = 8;      // tag and reason code
constexpr int AcceptanceSize = 38;  // tag, time zone and session
constexpr int HeaderSizeOffset = 9; // the packet header's total size
constexpr int SystemReceiveBuffer = 64 * 1024;

// The client version the hello announces.
quint32 ClientVersion()
{
    return QByteArray(Startup::ApplicationVersion).toUInt();
}

// The first packet of a frame's packet-layer bytes: the hello answer is the
// first one, whatever follows it in the same frame.
QByteArray FirstPacket(const QByteArray& data)
{
    CWireReader reader(data);
    reader.Skip(HeaderSizeOffset);
    const int size = reader.ReadU16();
    if (!reader.IsOk() || size < CPacketLayerWrapper::HeaderSize || size > data.size())
        return data;
    return data.left(size);
}

// True when more bytes could not change how the hello answer is judged.
bool AnswerComplete(const QByteArray& raw)
{
    const bool r4 = raw.startsWith("R4");
    if (r4 || raw.startsWith("CC")) {
        const int header = r4 ? CSSLFunctions::R4HeaderSize : CSSLFunctions::CCHeaderSize;
        CWireReader reader(raw);
        reader.Skip(r4 ? 2 : 10);
        const int length = reader.ReadU16();
        if (!reader.IsOk())
            return false;
        const int total = header + length;
        return total > CSSLFunctions::FrameBufferSize || raw.size() >= total;
    }
    if (raw.startsWith("GCCF") || raw.startsWith("GCRF"))
        return raw.size() >= RefusalSize;
    return raw.size() >= 4;
}
} // namespace

CSocket::SHelloValues CSocket::SHelloValues::Current()
{
    SHelloValues values;
    values.ulCasinoID = quint32(CConfig::GetInstance()->GetCasinoID());
    values.ulSubSkin = quint32(CConfig::GetInstance()->GetSubSkin());
    values.strLanguage = CTranslation::GetInstance()->GetCurrentLanguageShort();
    return values;
}

CSocket::CSocket(const QString& address, quint16 port, const QByteArray& key, quint32 clientId,
                 const QByteArray& session, const SHelloValues& hello, const STimings& timings, QObject* parent)
    : QObject(parent), m_strAddress(address), m_baKey(key), m_ulClientID(clientId), m_usPort(port), m_Hello(hello),
      m_Timings(timings), m_baConnectionSession(session)
{
    m_bKeyValid = m_Cipher.SSLSetPrivateKey(key.constData(), key.size());

    // A coarse timer may fire up to 5% early; these limits are meant exactly.
    m_InitTimer.setTimerType(Qt::PreciseTimer);
    m_Watchdog.setTimerType(Qt::PreciseTimer);
    m_InitTimer.setSingleShot(true);
    m_InitTimer.setInterval(m_Timings.iInitTimeoutMs);
    m_Watchdog.setSingleShot(true);
    m_Watchdog.setInterval(m_Timings.iWatchdogMs);

    m_pSocket = new QTcpSocket(this);
    // The game connection never goes through a proxy.
    m_pSocket->setProxy(QNetworkProxy::NoProxy);
    // Bytes not yet read stay in the network: while the receive budget is
    // full nothing is read, and the sender is slowed by TCP rather than
    // piling up in this buffer.
    m_pSocket->setReadBufferSize(ReadChunk);

    connect(m_pSocket, &QAbstractSocket::errorOccurred, this, &CSocket::slot_Error);
    connect(m_pSocket, &QAbstractSocket::disconnected, this, &CSocket::slot_Disconnected);
    connect(m_pSocket, &QAbstractSocket::connected, this, &CSocket::slot_Connected);
    connect(m_pSocket, &QIODevice::readyRead, this, &CSocket::slot_ReadyRead);
    connect(&m_InitTimer, &QTimer::timeout, this, &CSocket::slot_InitTimeout);
    connect(&m_Watchdog, &QTimer::timeout, this, &CSocket::slot_ConnectionTimeout);
}

CSocket::~CSocket()
{
    CReceiveBudget::Instance().RemoveWaiter(this);
    if (m_pSocket) {
        m_pSocket->disconnect(this);
        delete m_pSocket;
    }
}

void CSocket::Connect()
{
    if (!m_bKeyValid) {
        // Without the issued key the hello would wrap the session keys with a
        // key anyone knows; a fresh key is what the manager fetches for this.
        qCWarning(lcConnection) << "no valid encryption key, no connection to" << m_strAddress;
        SetFinished(SE_CheckFailed);
        return;
    }
    m_InitTimer.start();
    m_pSocket->connectToHost(m_strAddress, m_usPort);
}

void CSocket::slot_Connected()
{
    if (m_eFinishCode != SE_None)
        return;
    // Left to itself the system lets megabytes wait in the socket while the
    // receive budget is full, and each of them is time the client is behind.
    m_pSocket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, SystemReceiveBuffer);
    if (!InitEncryptionHandshake())
        return;
    m_InitTimer.stop();
    m_bReading = true;
    RestartWatchdog();
    emit signal_ConnectedToServer();

    // What the server sent right behind its answer belongs to the connection.
    ScanReceiveBuffer();
    if (m_pSocket && m_pSocket->bytesAvailable() > 0)
        slot_ReadyRead();
}

void CSocket::slot_Disconnected()
{
    SetFinished(SE_Disconnected);
}

void CSocket::slot_Error(QAbstractSocket::SocketError error)
{
    // The handshake's blocking wait reports its own time-out as an error;
    // the connection itself is fine, and the socket's timers judge time.
    if (error == QAbstractSocket::SocketTimeoutError)
        return;
    // The server closing its end is how every quit ends (it answers the
    // disconnect request so) and how a lost room shows: no fault of the
    // socket, though it ends the attempt the same way.
    if (error == QAbstractSocket::RemoteHostClosedError)
        qCInfo(lcConnection) << "the server closed the connection on" << m_strAddress << m_usPort;
    else
        qCInfo(lcConnection) << "socket error" << error << "on" << m_strAddress << m_usPort;
    SetFinished(SE_SocketError);
}

void CSocket::slot_ReadyRead()
{
    // Before the hello is done the handshake reads for itself; after the end
    // nothing is read at all.
    // In chunks, so that a flood is judged while it arrives, not once whole.
    // While what came before waits unhandled at the receive budget's bound,
    // nothing more is read; the budget calls back once there is room.
    CReceiveBudget& budget = CReceiveBudget::Instance();
    while (m_bReading && m_pSocket && m_pSocket->bytesAvailable() > 0) {
        if (budget.IsFull() && budget.WaitForRoom(this, [this] {
                QMetaObject::invokeMethod(this, &CSocket::slot_ReadyRead, Qt::QueuedConnection);
            })) {
            HoldReading();
            return;
        }
        ResumeReading();
        GotData(m_pSocket->read(ReadChunk));
    }
}

void CSocket::RestartWatchdog()
{
    if (m_bHeldAtBound)
        m_iWatchdogLeftMs = m_Timings.iWatchdogMs;
    else
        m_Watchdog.start(m_Timings.iWatchdogMs);
}

void CSocket::HoldReading()
{
    if (m_bHeldAtBound)
        return;
    // The silence that follows is this client's own: what the room sent,
    // its keep-alives included, waits unread until the client has caught
    // up. Ending the connection for it dropped a busy client from a room
    // that was there all along.
    m_bHeldAtBound = true;
    m_iWatchdogLeftMs = qMax(0, m_Watchdog.remainingTime());
    m_Watchdog.stop();
}

void CSocket::ResumeReading()
{
    if (!m_bHeldAtBound)
        return;
    m_bHeldAtBound = false;
    m_Watchdog.start(m_iWatchdogLeftMs);
}

void CSocket::slot_InitTimeout()
{
    SetFinished(SE_InitTimeout);
}

void CSocket::slot_ConnectionTimeout()
{
    SetFinished(SE_ConnectionTimeout);
}

void CSocket::slot_SendPacket(QByteArray buffer)
{
    WriteEncryptedBuffer(buffer);
}

void CSocket::SetFinished(CSocket::ESocketError code)
{
    if (m_eFinishCode != SE_None)
        return;
    m_eFinishCode = code;
    CReceiveBudget::Instance().RemoveWaiter(this);
    m_bReading = false;
    m_bHeldAtBound = false;
    m_Watchdog.stop();
    m_InitTimer.stop();
    if (m_pSocket) {
        QTcpSocket* pSocket = m_pSocket;
        m_pSocket = nullptr;
        // Its closing must not report a second end.
        pSocket->disconnect(this);
        pSocket->deleteLater();
    }
    emit signal_SocketError(code);
}

// ---- hello ---------------------------------------------------------------------------------------------------------

CSocket::ESocketError CSocket::GetErrorCode(const char* code)
{
    if (!code)
        return SE_OtherRefusal;
    switch (KvTagFromBytes(code)) {
    case KvTag("FAIL"):
    case KvTag("RCFL"): return SE_Refused;
    case KvTag("FVER"): return SE_WrongVersion;
    case KvTag("FBLK"): return SE_ClientBlocked;
    case KvTag("IDBD"): return SE_BadClientID;
    case KvTag("CHKF"): return SE_CheckFailed;
    case KvTag("BSES"): return SE_BadSession;
    default: return SE_OtherRefusal;
    }
}

QByteArray CSocket::BuildHello(CSSLFunctions& cipher, const char* sessionKeys, quint32 clientId,
                               const SHelloValues& hello, const QByteArray& session)
{
    const bool resume = !session.isEmpty();

    QByteArray block(HelloCheck, HelloCheckSize);
    block.append(sessionKeys, 2 * CSSLFunctions::SessionKeySize);
    Q_ASSERT(block.size() == HelloBlockSize);

    // The digest covers the block in clear; the block then goes wrapped.
    unsigned char digest[16];
    CSSLFunctions::MD5Context md5;
    CSSLFunctions::MD5Init(&md5);
    CSSLFunctions::MD5Update(&md5, reinterpret_cast<const unsigned char*>(block.constData()), unsigned(block.size()));
    CSSLFunctions::MD5Final(&md5, digest);
    cipher.SSLEncryptKeys(block.data(), block.size());

    CWireWriter writer;
    writer.WriteTag(resume ? "GCLR" : "GCLC")
        .WriteU8(1)
        .WriteU8(1)
        .WriteU32(clientId)
        .WriteU32(ClientVersion())
        .WriteU32(hello.ulCasinoID)
        .WriteU32(hello.ulSubSkin)
        .WriteZeros(8)
        .WriteLatin1Fixed(hello.strLanguage, 2)
        .WriteU8(resume ? 0 : 3)
        .WriteZeros(13);
    Q_ASSERT(writer.Size() == HelloBlockOffset);
    writer.WriteBytes(block).WriteBytes(reinterpret_cast<const char*>(digest), 16);
    if (resume)
        writer.WriteBytes(session.leftJustified(SessionSize, '\0', true));
    writer.WriteZeros(16);
    block.fill('\0');
    return writer.Data();
}

bool CSocket::InitEncryptionHandshake()
{
    char keys[2 * CSSLFunctions::SessionKeySize];
    m_Cipher.SSLCreateKeys(keys);
    const QByteArray hello = BuildHello(m_Cipher, keys, m_ulClientID, m_Hello, m_baConnectionSession);
    std::memset(keys, 0, sizeof keys);
    WriteBuffer(hello);

    if (!m_pSocket) {
        SetFinished(SE_NoSocket);
        return false;
    }

    QByteArray answer;
    if (!ReadHandshakeAnswer(answer))
        return false;

    CWireReader reader(answer);
    const quint32 tag = reader.ReadTag();
    switch (tag) {
    case KvTag("GCCF"):
    case KvTag("GCRF"): {
        const QByteArray code = reader.ReadBytes(4);
        if (!reader.IsOk()) {
            qCWarning(lcConnection) << "hello refusal of" << answer.size() << "bytes has no reason code, dropped";
            return false;
        }
        if (tag == KvTag("GCCF"))
            ConnectFailed(code.constData());
        else
            ReconnectFailed(code.constData());
        return false;
    }
    case KvTag("GCCO"): {
        const qint16 timezone = qint16(reader.ReadU16());
        const QByteArray session = reader.ReadBytes(SessionSize);
        if (!reader.IsOk()) {
            qCWarning(lcConnection) << "hello acceptance of" << answer.size() << "bytes, expected" << AcceptanceSize
                                    << ", dropped";
            return false;
        }
        SetConnectionSession(session);
        emit signal_TimezoneServer(timezone);
        m_Cipher.SSLSetEncryptionType(CSSLFunctions::EncryptionRC4);
        return true;
    }
    case KvTag("GCRO"): m_Cipher.SSLSetEncryptionType(CSSLFunctions::EncryptionRC4); return true;
    default:
        // Neither yes nor no: the init timer ends the attempt.
        qCWarning(lcConnection) << "unknown hello answer" << answer.left(4).toHex() << "of" << answer.size() << "bytes";
        return false;
    }
}

bool CSocket::StopRequested()
{
    const QThread* pThread = QThread::currentThread();
    return pThread && pThread->isInterruptionRequested();
}

bool CSocket::ReadHandshakeAnswer(QByteArray& answer)
{
    // The answer may come in more than one piece; it is read until it is
    // whole or the wait is over.
    QDeadlineTimer deadline(m_Timings.iHandshakeAnswerMs);
    QByteArray raw;
    for (;;) {
        if (!m_pSocket)
            return false; // finished meanwhile (error or disconnection)
        raw += m_pSocket->readAll();
        if (!raw.isEmpty() && AnswerComplete(raw))
            break;
        if (StopRequested()) {
            // The client is ending: whatever the server says comes too late.
            SetFinished(SE_NoHandshakeAnswer);
            return false;
        }
        // In short slices, so that a stop request is seen while the server
        // keeps silent.
        const qint64 left = deadline.remainingTime();
        if (left > 0 && m_pSocket->waitForReadyRead(int(qMin<qint64>(left, StopCheckMs))))
            continue;
        if (!m_pSocket)
            return false;
        if (m_pSocket->state() == QAbstractSocket::ConnectedState && deadline.remainingTime() > 0)
            continue; // only this slice of the wait is over
        if (raw.isEmpty() && m_pSocket->bytesAvailable() == 0) {
            SetFinished(SE_NoHandshakeAnswer);
            return false;
        }
        raw += m_pSocket->readAll();
        break; // judged as it is
    }

    QByteArray frame;
    QByteArray packet;
    if (UnEncryptBuffer(raw, frame, packet)) {
        CPacketLayerWrapper walker(FirstPacket(packet));
        answer = walker.GetNext() ? walker.GetPayloadData() : packet;
        // The server may have sent more behind its answer.
        m_baReceiveBuffer = raw.mid(frame.size());
    } else {
        answer = raw;
    }
    return true;
}

void CSocket::ConnectFailed(const char* code)
{
    const ESocketError error = GetErrorCode(code);
    qCInfo(lcConnection) << "hello refused with" << QByteArray(code, 4) << "->" << error;
    emit signal_ConnectingError(error);
    SetFinished(error);
}

void CSocket::ReconnectFailed(const char* code)
{
    SetConnectionSession(QByteArray());
    const ESocketError error = GetErrorCode(code);
    qCInfo(lcConnection) << "session resumption refused with" << QByteArray(code, 4) << "->" << error;
    emit signal_ReconnectingError(error);
    SetFinished(error);
}

void CSocket::SetConnectionSession(const QByteArray& session)
{
    if (session == m_baConnectionSession)
        return;
    m_baConnectionSession = session;
    emit signal_ConnectionSessionChanged(session);
}

// ---- receiving -----------------------------------------------------------------------------------------------------

namespace {
constexpr int ExtentIncomplete = -1;
constexpr int ExtentNone = -2;

// The length of the frame whose first byte is at `at` of `data`, or
// ExtentIncomplete while more bytes could still make one, or ExtentNone when
// no frame can start there.
int FrameExtent(const QByteArray& data, int at, bool* pR4)
{
    CWireReader reader(data);
    reader.Skip(at);
    const quint8 first = reader.ReadU8();
    if (!reader.IsOk())
        return ExtentIncomplete;
    if (first != 'R' && first != 'C')
        return ExtentNone;
    const quint8 second = reader.ReadU8();
    if (!reader.IsOk())
        return ExtentIncomplete;
    const bool r4 = first == 'R' && second == '4';
    if (!r4 && !(first == 'C' && second == 'C'))
        return ExtentNone;
    reader.Skip(r4 ? 0 : 8); // the payload length: offset 2 (R4), offset 10 (CC)
    const int payload = reader.ReadU16();
    if (!reader.IsOk())
        return ExtentIncomplete;
    const int total = payload + (r4 ? CSSLFunctions::R4HeaderSize : CSSLFunctions::CCHeaderSize);
    if (total > CSSLFunctions::FrameBufferSize)
        return ExtentNone;
    if (data.size() - at < total)
        return ExtentIncomplete;
    *pR4 = r4;
    return total;
}
} // namespace

void CSocket::GotData(const QByteArray& data)
{
    if (data.isEmpty() || m_eFinishCode != SE_None)
        return;
    m_baReceiveBuffer.append(data);
    ScanReceiveBuffer();
}

void CSocket::ScanReceiveBuffer()
{
    // Each offset is judged once: offsets where a frame may still complete
    // are kept and looked at again as bytes arrive, all others are done with.
    // Only an opened frame starts the judging afresh behind it, since the
    // receive stream has moved on.
    QVector<int> stillPending;
    int p = 0;          // the next kept offset to look at again
    int i = m_iScanned; // the next offset never judged
    // While the frame where the server's next one belongs still waits for
    // its bytes, offsets inside its clear header are only kept: header
    // fields can spell a frame of their own (sequence 0x3452 reads as an
    // empty "R4" frame, whose checksum of no bytes always holds), and
    // opening it would cut the real frame short. They are judged once that
    // frame has opened or been refused.
    int chainHeaderEnd = -1;
    while (m_eFinishCode == SE_None) {
        const bool again = p < m_vecPendingFrames.size(); // kept offsets lie below m_iScanned
        int at = 0;
        if (again)
            at = m_vecPendingFrames.at(p);
        else if (i < m_baReceiveBuffer.size())
            at = i;
        else
            break;

        if (at > m_iChainAt && at < chainHeaderEnd) {
            stillPending.append(at);
            if (again)
                ++p;
            else
                ++i;
            continue;
        }
        int length = 0;
        QByteArray packet;
        const EFrameCheck check = CheckFrame(at, length, packet);
        if (check == FrameOpened) {
            // Bytes in front of an opened frame go with it.
            m_baReceiveBuffer.remove(0, at + length);
            m_vecPendingFrames.clear();
            stillPending.clear();
            p = 0;
            i = 0;
            m_llDroppedBytes = 0;
            m_iChainAt = 0;
            m_iRefusedInChain = 0;
            chainHeaderEnd = -1;
            if (!packet.isEmpty())
                HandleBuffer(packet);
            continue;
        }
        if (check == FrameIncomplete) {
            stillPending.append(at);
            if (at == m_iChainAt)
                chainHeaderEnd = at + CSSLFunctions::R4HeaderSize;
        } else if (at == m_iChainAt)
            FollowChain(check, at + length);
        if (again)
            ++p;
        else
            ++i;
    }
    if (m_eFinishCode != SE_None) {
        m_baReceiveBuffer.clear();
        m_vecPendingFrames.clear();
        m_iScanned = 0;
        return;
    }

    // Bytes in front of the first offset that may still start a frame never
    // will: they are dropped now rather than with the next frame.
    const int drop = stillPending.isEmpty() ? m_baReceiveBuffer.size() : stillPending.constFirst();
    m_baReceiveBuffer.remove(0, drop);
    for (int& offset : stillPending)
        offset -= drop;
    m_vecPendingFrames = stillPending;
    m_iScanned = m_baReceiveBuffer.size();
    m_llDroppedBytes += drop;
    if (m_iChainAt >= 0)
        m_iChainAt = m_iChainAt >= drop ? m_iChainAt - drop : -1;

    if (m_llDroppedBytes + m_baReceiveBuffer.size() > m_iReceiveLimit) {
        // The watchdog would end this connection later with the same code.
        qCWarning(lcConnection) << m_llDroppedBytes + m_baReceiveBuffer.size()
                                << "bytes received without a frame, connection given up";
        SetFinished(SE_ConnectionTimeout);
    }
}

void CSocket::FollowChain(EFrameCheck check, int end)
{
    if (check != FrameRejected) {
        m_iChainAt = -1; // not a frame at all: the bytes are garbage, not the server's chain
        return;
    }
    // The cipher refused a frame right where the server's next one belongs.
    // Once one of its frames is refused the receive stream stays behind the
    // server's for good; a second refusal where the following frame belongs
    // tells that apart from garbage that merely looks like a frame header.
    m_iChainAt = end;
    if (++m_iRefusedInChain < 2)
        return;
    qCWarning(lcConnection) << "frames refused one after the other, streams out of step, connection given up";
    SetFinished(SE_ConnectionTimeout);
}

CSocket::EFrameCheck CSocket::CheckFrame(int at, int& length, QByteArray& packet)
{
    bool r4 = false;
    length = FrameExtent(m_baReceiveBuffer, at, &r4);
    if (length == ExtentIncomplete)
        return FrameIncomplete;
    if (length == ExtentNone)
        return FrameNone;
    return OpenFrame(m_baReceiveBuffer.mid(at, length), r4, packet) ? FrameOpened : FrameRejected;
}

bool CSocket::OpenFrame(const QByteArray& frame, bool r4, QByteArray& packet)
{
    // The echo and acknowledgement count only for a frame with a packet in it;
    // a frame found among garbage must not decide what the next frame says.
    const CSSLFunctions::SReceivedMarks marks = m_Cipher.GetReceivedMarks();
    if (m_baOpenBuffer.size() != CSSLFunctions::FrameBufferSize)
        m_baOpenBuffer = QByteArray(CSSLFunctions::FrameBufferSize, '\0');
    char* out = m_baOpenBuffer.data();
    const int n = r4 ? m_Cipher.SSLDecryptRC4(frame.constData(), frame.size(), out, m_baOpenBuffer.size())
                     : m_Cipher.SSLDecryptCC(frame.constData(), frame.size(), out, m_baOpenBuffer.size());
    packet = n > 0 ? m_baOpenBuffer.left(n) : QByteArray();
    if (packet.isEmpty())
        m_Cipher.SetReceivedMarks(marks);
    return n >= 0;
}

bool CSocket::UnEncryptBuffer(const QByteArray& data, QByteArray& frame, QByteArray& packet)
{
    frame.clear();
    packet.clear();
    bool r4 = false;
    const int total = FrameExtent(data, 0, &r4);
    if (total < 0)
        return false;
    const QByteArray bytes = data.left(total);
    if (!OpenFrame(bytes, r4, packet))
        return false;
    frame = bytes;
    // An empty packet counts as no frame.
    return !packet.isEmpty();
}

void CSocket::HandleBuffer(const QByteArray& data)
{
    QByteArray bytes = data;
    if (!m_baPendingFragment.isEmpty()) {
        bytes.prepend(m_baPendingFragment);
        m_baPendingFragment.clear();
    }

    int e = 0;
    while (e < bytes.size() && m_eFinishCode == SE_None) {
        CWireReader reader(bytes.constData() + e, bytes.size() - e);
        reader.Skip(HeaderSizeOffset);
        const int size = reader.ReadU16();
        if (!reader.IsOk()) {
            // Not even a whole header yet: the next frame brings the rest.
            m_baPendingFragment = bytes.mid(e);
            return;
        }
        if (size < CPacketLayerWrapper::HeaderSize) {
            if (size != 0)
                qCWarning(lcConnection) << "packet size field" << size << "below its header, rest of frame dropped";
            return;
        }
        if (size > bytes.size() - e) {
            m_baPendingFragment = bytes.mid(e);
            return;
        }
        ProcessPacket(bytes.mid(e, size));
        e += size;
    }
}

void CSocket::ProcessPacket(const QByteArray& packet)
{
    if (packet.startsWith("CONN")) {
        CPacketLayerWrapper walker(packet);
        if (walker.HasError())
            return; // the header disagrees with the bytes; the walker has logged why
        // Sub-packets count one by one: a bad one is skipped, so an "SDOK" or a
        // keep-alive beside it still takes effect. A malformed length ends the
        // walk, since nothing behind it can be found.
        while (walker.GetNext()) {
            const QByteArray sub = walker.GetPayloadData();
            const quint32 tag = CWireReader(sub).ReadTag();
            if (tag == KvTag("KALV") || tag == KvTag("SRKA")) {
                if (sub.size() < KeepAliveSize) {
                    qCWarning(lcConnection)
                        << "keep-alive of" << sub.size() << "bytes, expected" << KeepAliveSize << ", skipped";
                    continue;
                }
                RestartWatchdog();
                SendKeepAlive(sub);
            } else if (tag == KvTag("SDOK")) {
                qCInfo(lcConnection) << "server shuts down";
                SetFinished(SE_ServerShutdown);
                return;
            }
        }
    }
    emit signal_HasPacket(packet);
}

void CSocket::SendKeepAlive(const QByteArray& payload)
{
    CWireReader reader(payload);
    reader.Skip(4);
    const quint32 serverTime = reader.ReadU32();
    const quint32 echo = reader.ReadU32();
    const quint32 players = reader.ReadU32();
    const quint16 tables = reader.ReadU16();
    const quint8 moneyType = reader.ReadU8();
    const quint32 jackpot = reader.ReadU32();
    const quint16 tournaments = reader.ReadU16();
    if (!reader.IsOk()) {
        qCWarning(lcConnection) << "keep-alive of" << payload.size() << "bytes dropped";
        return;
    }

    CPacketLayerWrapper answer("CONN", 0, 0);
    answer.AddPacket(CWireWriter().WriteTag("KALV").WriteU32(serverTime).WriteU32(echo).Data());
    WriteEncryptedBuffer(answer.ToByteArray());

    emit signal_KeepAliveInfo(players, tables, tournaments, serverTime, char(moneyType), jackpot);
}

// ---- sending -------------------------------------------------------------------------------------------------------

qint64 CSocket::WriteEncryptedBuffer(const QByteArray& packet)
{
    if (packet.size() > CSSLFunctions::FrameBufferSize) {
        qCDebug(lcConnection) << "packet of" << packet.size() << "bytes not sent";
        return -1;
    }
    char buffer[CSSLFunctions::FrameBufferSize];
    std::memcpy(buffer, packet.constData(), size_t(packet.size()));
    const int length = m_Cipher.SSLEncrypt(buffer, packet.size(), CSSLFunctions::FrameBufferSize);
    if (length < 0) {
        qCDebug(lcConnection) << "packet of" << packet.size() << "bytes not framed, not sent";
        return -1;
    }
    return WriteBuffer(QByteArray(buffer, length));
}

qint64 CSocket::WriteBuffer(const QByteArray& data)
{
    if (data.isEmpty() || !m_pSocket || m_pSocket->state() != QAbstractSocket::ConnectedState)
        return -1;
    const qint64 written = m_pSocket->write(data);
    m_pSocket->flush();
    return written;
}
