// The theme assets a running client releases at its shutdown: after the
// plug-ins (a table may still draw with them), in their order, and for good.
// One client runs once, as the first program of this process (the theme
// kinds follow the first installation of a process); each row checks one
// asset of that run.
#include "CApplication.h"
#include "CBrands.h"
#include "CCards.h"
#include "CCartoonAvatars.h"
#include "CChips.h"
#include "CDealer.h"
#include "CPokerTableConfig.h"
#include "CTestInstallation.h"
#include "CTestStores.h"
#include "CoreMediator.h"
#include "SignalHelpers.h"
#include "Singleton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <iterator>
#include <memory>
#include <type_traits>

namespace {
struct SAsset
{
    const char* name;
    // As the probe plug-in writes it in its journal.
    const char* journalName;
    bool (*make)();
    bool (*exists)();
    QObject* (*object)();
};

template <class T>
bool Make()
{
    return T::GetInstance() != nullptr;
}

template <class T>
QObject* AsObject()
{
    if constexpr (std::is_base_of<QObject, T>::value)
        return T::IsExisting() ? T::GetInstance() : nullptr;
    else
        return nullptr;
}

// In the order the shutdown releases them.
const SAsset gAssets[] = {
    {"CBrands", "brands", &Make<CBrands>, &CBrands::IsExisting, &AsObject<CBrands>},
    {"CCards", "cards", &Make<CCards>, &CCards::IsExisting, &AsObject<CCards>},
    {"CCartoonAvatars", "cartoonavatars", &Make<CCartoonAvatars>, &CCartoonAvatars::IsExisting,
     &AsObject<CCartoonAvatars>},
    {"CChips", "chips", &Make<CChips>, &CChips::IsExisting, &AsObject<CChips>},
    {"CDealer", "dealer", &Make<CDealer>, &CDealer::IsExisting, &AsObject<CDealer>},
    {"CPokerTableConfig", "pokertableconfig", &Make<CPokerTableConfig>, &CPokerTableConfig::IsExisting,
     &AsObject<CPokerTableConfig>},
};

QStringList Journal()
{
    return qApp->property("kvStartupJournal").toStringList();
}
} // namespace

class TestShutdownOrder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void themeAssetsReleased_data();
    void themeAssetsReleased();

private:
    std::unique_ptr<CTestInstallation> m_pInstall;
    bool m_bRan = false;
    bool m_bMade = false;
    QStringList m_lstBoxes;
    // The QObject assets' deletions, in the order they ran.
    QStringList m_lstEnded;
};

void TestShutdownOrder::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
    QCoreApplication::setApplicationName(QStringLiteral("DevoZer"));
    m_pInstall.reset(new CTestInstallation);
    QVERIFY(m_pInstall->IsValid());
    const QString module = QStringLiteral(KV_SHUTDOWN_PROBE_MODULE);
    QVERIFY(QFile::copy(module, m_pInstall->Plugins() + QLatin1Char('/') + QFileInfo(module).fileName()));

    qApp->setProperty("kvStartupJournal", QStringList());
    QObject context;
    bool done = false;
    QTimer poll;
    connect(&poll, &QTimer::timeout, &context, [&] {
        if (auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            m_lstBoxes << pBox->text();
            pBox->button(QMessageBox::Ok)->click();
            return;
        }
        if (done || !Journal().contains(QLatin1String("register")))
            return;
        done = true;
        m_bMade = true;
        for (const SAsset& asset : gAssets) {
            m_bMade = asset.make() && m_bMade;
            if (QObject* pObject = asset.object())
                connect(pObject, &QObject::destroyed, &context, [this, name = asset.name] { m_lstEnded << name; });
        }
        // As the mediator does once the server connection is down.
        QMetaObject::invokeMethod(CoreMediator::Create(), "signal_ShutDown", Q_ARG(bool, false));
    });
    poll.start(10);
    bool hung = false;
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, &context, [&hung] {
        hung = true;
        QCoreApplication::quit();
    });
    guard.start(60000);
    {
        CApplication application;
        QCoreApplication::exec();
    }
    poll.stop();
    SpinEventLoop();
    m_bRan = done && !hung;
}

void TestShutdownOrder::cleanupTestCase()
{
    Singletons::EndShutdown();
    TestStores::CloseAll();
    m_pInstall.reset();
}

void TestShutdownOrder::themeAssetsReleased_data()
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(std::size(gAssets)); ++i)
        QTest::newRow(gAssets[i].name) << i;
}

void TestShutdownOrder::themeAssetsReleased()
{
    QFETCH(int, row);
    const SAsset& asset = gAssets[row];
    QVERIFY(m_bRan);
    QVERIFY(m_bMade);
    QCOMPARE(m_lstBoxes, QStringList());

    // Still there while the plug-ins shut down.
    const QStringList journal = Journal();
    QVERIFY2(!journal.isEmpty() && journal.last().startsWith(QLatin1String("assets ")),
             qPrintable(journal.join(QLatin1Char('|'))));
    QVERIFY2(journal.last().split(QLatin1Char(' ')).contains(QLatin1String(asset.journalName)),
             qPrintable(journal.last()));

    // Gone, after the ones before it: deferred deletions run in the order
    // they were asked for (the brand catalogue, no QObject, goes at once).
    QVERIFY(!asset.exists());
    if (qstrcmp(asset.name, "CBrands") != 0) {
        const int place = m_lstEnded.indexOf(QLatin1String(asset.name));
        QVERIFY2(place >= 0, qPrintable(m_lstEnded.join(QLatin1Char(' '))));
        QStringList before;
        for (int i = 0; i < row; ++i) {
            if (qstrcmp(gAssets[i].name, "CBrands") != 0)
                before << QLatin1String(gAssets[i].name);
        }
        QCOMPARE(m_lstEnded.mid(0, place), before);
    }

    // Not brought back while the shutdown lasts.
    QVERIFY(Singletons::IsShuttingDown());
    QTest::ignoreMessage(QtWarningMsg,
                         qPrintable(QStringLiteral("%1 was asked for after the shutdown released it; it stays released")
                                        .arg(QLatin1String(asset.name))));
    QVERIFY(!asset.make());
    QVERIFY(!asset.exists());
}

QTEST_MAIN(TestShutdownOrder)
#include "tst_shutdownorder.moc"
