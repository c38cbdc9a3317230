#include "CMediatorFixture.h"

#include "CConfig.h"
#include "CEvent.h"
#include "CEventThread.h"
#include "CManInTheMiddle.h"
#include "CPlayerModel.h"
#include "CPluginManager.h"
#include "CSettings.h"
#include "CTestStores.h"
#include "CUserInfo.h"
#include "DialogTestSupport.h"
#include "Pathes.h"
#include "SignalHelpers.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {
const QFileDevice::Permissions OwnerOnlyWrite = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                                QFileDevice::ReadOther | QFileDevice::ExeOther;
}

CMediatorFixture::CMediatorFixture(const QList<QPair<QString, QString>>& config) : m_pInstall(new CTestInstallation)
{
    if (!m_pInstall->IsValid())
        return;
    QStringList statements;
    QList<QVariantList> values;
    for (const auto& entry : config) {
        // Deleting first replaces a row the key may already have. Each entry adds two statements
        // and two value lists in the same order, so the two lists stay in step.
        statements << QStringLiteral("DELETE FROM tbl_config WHERE COV_cKey = ?")
                   << QStringLiteral("INSERT INTO tbl_config (COV_cKey, COV_cValue) VALUES (?, ?)");
        values << QVariantList{entry.first} << QVariantList{entry.first, entry.second};
    }
    if (!TestStores::Exec(Pathes::ConfigDB(), statements, values) || !TestStores::OpenAll())
        return;
    const QString module = QStringLiteral(KV_LOBBY_STANDIN_MODULE);
    const QString target = m_pInstall->Plugins() + QLatin1Char('/') + QFileInfo(module).fileName();
    QFile::setPermissions(m_pInstall->Plugins(), OwnerOnlyWrite);
    if (!QFile::copy(module, target) || !QFile::setPermissions(target, OwnerOnlyWrite))
        return;
    CConfig::GetInstance();
    m_bValid = StartMediator();
}

CMediatorFixture::~CMediatorFixture()
{
    // The mediator goes first, while the singletons and stores still exist; the stores close last,
    // after the event loop has run.
    StopMediator();
    CUserInfo::GetInstance()->SetLoggedIn(QString());
    CUserInfo::DestroyInstance();
    CSettings::DestroyInstance();
    CPlayerModel::DestroyInstances();
    CConfig::DestroyInstance();
    SpinEventLoop();
    TestStores::CloseAll();
}

CManInTheMiddle* CMediatorFixture::Mediator() const
{
    // GetInstance() makes a mediator when there is none, as StartMediator() relies on, so the
    // check keeps a stopped one stopped.
    return CManInTheMiddle::IsExisting() ? CManInTheMiddle::GetInstance() : nullptr;
}

bool CMediatorFixture::StartMediator()
{
    StopMediator();
    ClearJournal();
    sent.clear();
    CManInTheMiddle* pMediator = CManInTheMiddle::GetInstance();
    CPluginManager* pPlugins = pMediator->GetPluginManager();
    CEventThread* pThread = pMediator->GetEventThread();
    if (!pPlugins || !pThread || !pPlugins->FindPlugins())
        return false;
    // With the fixture as context, a packet signalled from another thread is queued and appended
    // in the fixture's own thread. The list needs no lock, but it fills only while that thread's
    // event loop runs.
    connect(pThread, &CEventThread::signal_SendPacket, this, [this](const QByteArray& packet) { sent << packet; });
    QSignalSpy started(pThread, &QThread::started);
    pThread->Start();
    // wait() counts only signals that come after it is called, so a start the spy has already seen
    // must be checked first or it would time out.
    if (started.isEmpty() && !started.wait(5000))
        return false;
    pPlugins->ConnectPlugins();
    pPlugins->InitPlugins();
    pPlugins->LetPluginsRegisterForEvents();
    // The registrations travel through the event thread; an event that comes
    // round proves they are in.
    pMediator->SendEvent(CEvent("PKRT", "PING"));
    if (!WaitForJournal(QStringLiteral("event PKRT/PING ")))
        return false;
    ClearJournal();
    return true;
}

void CMediatorFixture::StopMediator()
{
    CManInTheMiddle::DestroyInstance();
    SpinEventLoop();
}

QStringList CMediatorFixture::Journal()
{
    return qApp->property("kvLobbyJournal").toStringList();
}

void CMediatorFixture::ClearJournal()
{
    qApp->setProperty("kvLobbyJournal", QStringList());
}

QStringList CMediatorFixture::MessageBox()
{
    return DialogTestSupport::ShownMessageBox();
}

bool CMediatorFixture::PressMessageBoxOK()
{
    return DialogTestSupport::PressMessageBoxOK();
}

bool CMediatorFixture::WaitForJournal(const QString& line, int timeoutMs)
{
    return WaitUntil([&line] { return Journal().contains(line); }, timeoutMs);
}

CEvent CMediatorFixture::ServerEvent(const char* group, const QByteArray& payload)
{
    // The first four payload bytes become the tag and also stay in the payload: "LGNILGNF" gives
    // the tag "LGNI" and all eight bytes.
    CEvent e(group, payload.left(4).constData(), 0, 0, payload);
    e.origin = EEventOrigin::Server;
    return e;
}

void CMediatorFixture::Settle()
{
    CManInTheMiddle* pMediator = Mediator();
    if (!pMediator)
        return;
    static int s_round = 0;
    // A new number each round keeps an earlier marker from ending this wait. Round 12 is sent as
    // "12" and awaited as "event PKRT/DONE 3132", the payload in hex.
    const QByteArray marker = QByteArray::number(++s_round);
    pMediator->SendEvent(CEvent("PKRT", "DONE", 0, 0, marker));
    const QString line = QStringLiteral("event PKRT/DONE ") + QString::fromLatin1(marker.toHex());
    QVERIFY(WaitForJournal(line));
    QStringList journal = Journal();
    journal.removeAll(line);
    qApp->setProperty("kvLobbyJournal", journal);
}

void CMediatorFixture::Feed(const CEvent& e)
{
    if (Mediator())
        Mediator()->slot_ManInTheMiddleEvent(e);
    Settle();
}
