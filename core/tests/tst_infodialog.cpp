/*
 * Opens the information dialog on a themed English installation and reads back what its labels,
 * group boxes and window show. The plug-in versions do not come from the dialog itself: a request
 * recorder, new for each test, holds the map that the dialog is answered with. A test therefore
 * fills that map, or the configuration, before it calls Open, and then compares the grid rows
 * collected by RowsOf. Only one test loads real plug-in modules to obtain the map; the others
 * write it by hand.
 */
#include "CConfig.h"
#include "CCssStyle.h"
#include "CDynamicWidget.h"
#include "CInfoDialogController.h"
#include "CPluginManager.h"
#include "CSecretStore.h"
#include "CSettings.h"
#include "CTestInstallation.h"
#include "CTestStores.h"
#include "CTranslation.h"
#include "DevoZerVersion.h"
#include "DialogTestSupport.h"
#include "SignalHelpers.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using DialogTestSupport::CRequestRecorder;
using Versions = QMap<QString, unsigned int>;
using Rows = QList<QStringList>;
// Lets the map be used as a test data column. The alias also keeps the comma between the template
// arguments away from the macro, which would read it as a second argument. Rows needs no such
// line, as Qt registers a QList of a known type itself.
Q_DECLARE_METATYPE(Versions)

namespace {
// Full path of a test plug-in in the directory fixed at build time, with the suffix the manager
// uses for modules.
QString Module(const char* name)
{
    return QStringLiteral(KV_CORE_TEST_PLUGIN_DIR "/kvplugin_") + QLatin1String(name) + CPluginManager::ModuleSuffix();
}
} // namespace

class TestInfoDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void coreAndTwoPlugins();
    void themedFormIsUsed();
    void pluginRows_data();
    void pluginRows();
    void texts();
    void filledAgainNotTwice();

private:
    void Open();
    // Name and version of each row of a box, top to bottom.
    Rows RowsOf(const char* box) const;

    std::unique_ptr<CTestInstallation> m_pInstall;
    // Has to exist before the dialog opens and outlive it, so cleanup deletes the windows first.
    std::unique_ptr<CRequestRecorder> m_pRequests;
    // Becomes null by itself when the dialog is deleted, so no stale pointer is carried into the
    // next test.
    QPointer<CInfoDialogController> m_pDialog;
};

void TestInfoDialog::initTestCase()
{
    m_pInstall = DialogTestSupport::OpenEnglishInstallation();
    QVERIFY(m_pInstall);
}

void TestInfoDialog::init()
{
    m_pRequests.reset(new CRequestRecorder);
}

void TestInfoDialog::cleanup()
{
    DialogTestSupport::DeleteWindows(m_pDialog.data());
    m_pRequests.reset();
}

void TestInfoDialog::Open()
{
    m_pDialog = new CInfoDialogController();
    m_pDialog->ShowWindow(true);
    QVERIFY(QTest::qWaitForWindowExposed(m_pDialog->GetView()->GetDynamicWidget(), 2000));
}

// Returns no rows when the box is missing or has no grid layout, so a test that expects no rows
// should also check the box itself.
Rows TestInfoDialog::RowsOf(const char* box) const
{
    Rows rows;
    auto* pBox = DialogTestSupport::Find<QGroupBox>(m_pDialog.data(), box);
    auto* pGrid = pBox ? qobject_cast<QGridLayout*>(pBox->layout()) : nullptr;
    if (!pGrid)
        return rows;
    for (int row = 0; row < pGrid->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < 2; ++column) {
            QLayoutItem* pItem = pGrid->itemAtPosition(row, column);
            auto* pLabel = pItem ? qobject_cast<QLabel*>(pItem->widget()) : nullptr;
            cells.append(pLabel ? pLabel->text() : QStringLiteral("<none>"));
        }
        if (cells != QStringList{QStringLiteral("<none>"), QStringLiteral("<none>")})
            rows.append(cells);
    }
    // Labels left behind outside the layout would show as stray text.
    if (pBox->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly).size() != rows.size() * 2)
        rows.append(QStringList{QStringLiteral("stray labels")});
    return rows;
}

// The versions the plug-in manager reports for two real plug-in modules.
void TestInfoDialog::coreAndTwoPlugins()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Copied into an empty folder of their own, so the manager finds these two modules and no
    // others.
    for (const char* name : {"alpha", "beta"})
        QVERIFY(QFile::copy(Module(name), folder.filePath(QLatin1String(name) + CPluginManager::ModuleSuffix())));
    CPluginManager manager;
    QVERIFY(manager.CheckPluginFolder(folder.path()));
    m_pRequests->pluginVersions = manager.GetPluginsVersion();
    Open();

    QCOMPARE(RowsOf("GB_Core"), (Rows{{QStringLiteral("Qt"), QString::fromLatin1(qVersion())},
                                      {QString::fromLatin1(DevoZerVersion::strName), QStringLiteral("11245")}}));
    QCOMPARE(RowsOf("GB_Plugins"),
             (Rows{{QStringLiteral("Alpha"), QStringLiteral("11245")}, {QStringLiteral("Beta"), QStringLiteral("7")}}));
    // Unloaded before the temporary folder is removed at the end of the scope, since some systems
    // do not delete a module file that is still loaded.
    manager.UnLoadPlugins();
}

// The dialog asks for "InfoDialog"; the theme lists its component in lower
// case. The theme's size and style sheet show the component was found.
void TestInfoDialog::themedFormIsUsed()
{
    Open();
    CDynamicWidget* pWidget = m_pDialog->GetView()->GetDynamicWidget();
    QCOMPARE(pWidget->GetComponentName(), QStringLiteral("infodialog"));
    // The size comes from the theme, so a form built without its component would not have it.
    QCOMPARE(pWidget->GetDefaultSize(), QSize(414, 487));
    QCOMPARE(pWidget->size(), QSize(414, 487));
    QVERIFY(pWidget->GetCurrentCss());
    QVERIFY2(pWidget->GetCurrentCss()->GetStyleSheet().contains(QLatin1String("QLabel#LB_Copyright")),
             qPrintable(pWidget->GetCurrentCss()->GetStyleSheet().left(200)));
    QVERIFY(DialogTestSupport::Find<QGroupBox>(m_pDialog.data(), "GB_Core"));
}

void TestInfoDialog::pluginRows_data()
{
    QTest::addColumn<Versions>("versions");
    QTest::addColumn<Rows>("rows");
    // Given in the order b, a; the map sorts by key, so a comes first.
    QTest::newRow("ordered by name") << Versions{{"b", 12}, {"a", 7}} << Rows{{"a", "7"}, {"b", "12"}};
    QTest::newRow("zero and the largest")
        << Versions{{"Zero", 0}, {"Max", 4294967295u}} << Rows{{"Max", "4294967295"}, {"Zero", "0"}};
    QTest::newRow("no plug-in") << Versions{} << Rows{};
    QTest::newRow("markup in a name stays text") << Versions{{"<b>Bold</b>", 3}} << Rows{{"<b>Bold</b>", "3"}};
}

void TestInfoDialog::pluginRows()
{
    QFETCH(Versions, versions);
    QFETCH(Rows, rows);
    m_pRequests->pluginVersions = versions;
    Open();
    QCOMPARE(RowsOf("GB_Plugins"), rows);
    auto* pBox = DialogTestSupport::Find<QGroupBox>(m_pDialog.data(), "GB_Plugins");
    QCOMPARE(pBox->title(), QStringLiteral("Plug-ins"));
    // text() returns the raw string whether or not a label renders markup, so comparing rows
    // cannot reveal bold text; the format has to be checked as well.
    for (QLabel* pLabel : pBox->findChildren<QLabel*>())
        QCOMPARE(pLabel->textFormat(), Qt::PlainText);
}

void TestInfoDialog::texts()
{
    // Both values are set before Open, as the texts are filled in while the dialog is built. The
    // ampersand has to arrive in the label unchanged.
    QVERIFY(DialogTestSupport::SetConfig(QStringLiteral("copyrightyear"), QStringLiteral("2031")));
    QVERIFY(DialogTestSupport::SetConfig(QStringLiteral("productname"), QStringLiteral("Room & Co")));
    Open();
    QCOMPARE(m_pDialog->GetView()->GetDynamicWidget()->windowTitle(), QStringLiteral("Information"));
    QCOMPARE(DialogTestSupport::Find<QGroupBox>(m_pDialog.data(), "GB_Core")->title(), QStringLiteral("Client"));
    QCOMPARE(DialogTestSupport::Find<QLabel>(m_pDialog.data(), "LB_Copyright")->text(),
             QStringLiteral("Copyright 2031 Room & Co. All rights reserved."));
}

// A reloaded form is filled afresh; asking again replaces the rows.
void TestInfoDialog::filledAgainNotTwice()
{
    // Alpha is shown first and then missing from the new map, so the test catches both rows that
    // stay behind and rows that are doubled by the second update.
    m_pRequests->pluginVersions = Versions{{"Alpha", 1}};
    Open();
    m_pRequests->pluginVersions = Versions{{"Beta", 2}, {"Gamma", 3}};
    m_pDialog->UpdateInfo();
    m_pDialog->UpdateInfo();
    QCOMPARE(RowsOf("GB_Plugins"), (Rows{{"Beta", "2"}, {"Gamma", "3"}}));
    QCOMPARE(RowsOf("GB_Core").size(), 2);
}

QTEST_MAIN(TestInfoDialog)
#include "tst_infodialog.moc"
