// The connection designer page: its presets from the connection list, the
// configuration values it shows and writes, the stores it deletes and the
// restart it asks for, and its switches.
#include "CConfig.h"
#include "CConfigDB.h"
#include "CConnectionDesignerPage.h"
#include "CManInTheMiddle.h"
#include "CMediatorFixture.h"
#include "CSettings.h"
#include "CTestStores.h"
#include "DialogTestSupport.h"
#include "Pathes.h"
#include "SignalHelpers.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <memory>

namespace {
// Searches all descendants by object name and type and gives nullptr when either does not match.
// Callers use the result unchecked, so a control renamed or retyped on the page has to be changed
// here as well.
template <typename T> T* Find(const QWidget* pPage, const char* name)
{
    return pPage->findChild<T*>(QLatin1String(name));
}

// "name@row,col" for every preset button, in the grid's order.
QStringList Buttons(const QWidget* pPage)
{
    // The cast requires the preset group box to be laid out by a QGridLayout; the cell positions
    // below come from that layout and not from the buttons.
    auto* pGrid = qobject_cast<QGridLayout*>(Find<QGroupBox>(pPage, "GB_PreSetButtons")->layout());
    QStringList buttons;
    for (int i = 0; i < pGrid->count(); ++i) {
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        pGrid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        // A grid item that is not a push button is listed as "?" instead of being passed over, so
        // a stray widget makes the comparison fail.
        auto* pButton = qobject_cast<QPushButton*>(pGrid->itemAt(i)->widget());
        buttons << QStringLiteral("%1@%2,%3").arg(pButton ? pButton->text() : QStringLiteral("?")).arg(row).arg(column);
    }
    return buttons;
}

// Gives the first preset button with exactly this text, or nullptr when the list in use has no
// such preset.
QPushButton* Button(const QWidget* pPage, const QString& text)
{
    for (QPushButton* pButton : Find<QGroupBox>(pPage, "GB_PreSetButtons")->findChildren<QPushButton*>()) {
        if (pButton->text() == text)
            return pButton;
    }
    return nullptr;
}

QStringList Addresses(const QWidget* pPage)
{
    return {Find<QLineEdit>(pPage, "LE_IP1")->text(), Find<QLineEdit>(pPage, "LE_IP2")->text(),
            Find<QLineEdit>(pPage, "LE_IP3")->text(), Find<QLineEdit>(pPage, "LE_IP4")->text()};
}

QString ConfigRow(const QString& key)
{
    QSqlQuery query(QSqlDatabase::database(Pathes::ConfigDB()));
    query.prepare(QStringLiteral("SELECT COV_cValue FROM tbl_config WHERE COV_cKey = ?"));
    query.addBindValue(key);
    if (!query.exec() || !query.next())
        return QStringLiteral("<none>");
    return query.value(0).toString();
}

// ConfigRow sees only the first match, so duplicates show up only in this count. A failed query
// gives -1, which no real count can equal.
int ConfigRows(const QString& key)
{
    QSqlQuery query(QSqlDatabase::database(Pathes::ConfigDB()));
    query.prepare(QStringLiteral("SELECT COUNT(*) FROM tbl_config WHERE COV_cKey = ?"));
    query.addBindValue(key);
    return query.exec() && query.next() ? query.value(0).toInt() : -1;
}

const QString ListName = QStringLiteral("res/config/connections.xml");

// A connection list of the brand, found before the compiled-in one.
bool WriteList(const QByteArray& xml)
{
    const QString path = Pathes::CommonBrand() + QLatin1Char('/') + ListName;
    // Emptied whenever the list changes, so that no entry from an earlier list outlives the file
    // it came from.
    g_mapCommonRes.clear();
    // A null array and an empty one differ here: QByteArray() removes the file, which leaves the
    // compiled-in list in force, while QByteArray("") goes on and writes a file of zero bytes.
    // Having nothing to remove counts as success.
    if (xml.isNull())
        return !QFile::exists(path) || QFile::remove(path);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(xml) == xml.size();
}

// The stores that applying must delete and that a failed apply must leave alone.
QStringList StoreFiles()
{
    return {Pathes::LobbyListDB(), Pathes::PlayerInfoDB(), Pathes::HandHistoryDB()};
}
} // namespace

class TestConnectionPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void presets_data();
    void presets();
    void presetFillsTheConnectionFields();
    void applyWritesTheValuesAndRestarts();
    void applyWithoutAConfigurationStore();
    void semaphorePortHeldAtTheTop();
    void switches_data();
    void switches();

private:
    // Built once for the whole run and shared by the cases; init() renews only its mediator.
    std::unique_ptr<CMediatorFixture> m_pFixture;
};

void TestConnectionPage::initTestCase()
{
    m_pFixture.reset(new CMediatorFixture);
    QVERIFY(m_pFixture->IsValid());
}

// Runs before each case and each data row. One case deletes store files and leaves the mediator
// asked to shut down, so the stores are opened again, a missing or ending mediator is replaced and
// a list left by an earlier row is removed.
void TestConnectionPage::init()
{
    QVERIFY(TestStores::OpenAll());
    if (!m_pFixture->Mediator() || m_pFixture->Mediator()->IsShuttingDown())
        QVERIFY(m_pFixture->StartMediator());
    QVERIFY(WriteList(QByteArray()));
}

void TestConnectionPage::cleanup()
{
    // The pages live on the stack of their cases and are gone by now; this removes windows that
    // are still around, such as a message box, before the next case searches for its own.
    for (QWidget* pWindow : QApplication::topLevelWidgets())
        delete pWindow;
    SpinEventLoop();
}

void TestConnectionPage::presets_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QStringList>("buttons");

    QTest::newRow("shipped list") << QByteArray() << QStringList{"Local room@0,0", "Second local room@0,1"};
    // Element names match by case, so "Connection" is skipped as "other" is. Two presets for one
    // cell both remain, in the order of the list.
    QTest::newRow("same cell shared, other elements skipped")
        << QByteArray("<c><connection name='A' row='1' col='2'/><other name='X'/><Connection name='Y'/>"
                      "<connection name='B' row='1' col='2'/></c>")
        << QStringList{"A@1,2", "B@1,2"};
    // The row 'x' and the absent col both read as 0, which places the button at 0,0.
    QTest::newRow("numbers missing or not numbers")
        << QByteArray("<c><connection name='A' row='x'/></c>") << QStringList{"A@0,0"};
    // The error comes after the start of preset A, yet no button is expected: a broken list counts
    // as a whole, not up to the error.
    QTest::newRow("not well-formed") << QByteArray("<c><connection name='A'></c>") << QStringList{};
    QTest::newRow("empty file") << QByteArray("") << QStringList{};
    QByteArray deep("<c><connection name='A'/>");
    // The 300 open tags get 300 end tags, so the text is well-formed and only its depth can be the
    // reason for refusing it. Preset A stands before the nesting and must be dropped too.
    for (int i = 0; i < 300; ++i)
        deep += "<x>";
    for (int i = 0; i < 300; ++i)
        deep += "</x>";
    QTest::newRow("nested beyond the limit") << QByteArray(deep + "</c>") << QStringList{};
}

void TestConnectionPage::presets()
{
    QFETCH(QByteArray, list);
    QFETCH(QStringList, buttons);
    QVERIFY(WriteList(list));
    CConnectionDesignerPage page;
    QCOMPARE(page.objectName(), QStringLiteral("W_ConnectionDesignerPage"));
    QCOMPARE(Buttons(&page), buttons);
    QCOMPARE(page.Presets().size(), buttons.size());
}

void TestConnectionPage::presetFillsTheConnectionFields()
{
    // "Two" has a port element between its addresses, and "Five" has more addresses than the page
    // has fields, with an ip without a value at the end.
    QVERIFY(WriteList("<c><connection name='Two' domainset='12345' casinoid='7' subskinid='8' rsyncconfig='[r]'"
                      " enckeyadd='http://a/add' enckeyupdate='http://a/update'>"
                      "<ip value='10.0.0.1:1,2'/><port value='x'/><ip value='10.0.0.2:3'/></connection>"
                      "<connection name='Five'><ip value='a:1'/><ip value='b:1'/><ip value='c:1'/><ip value='d:1'/>"
                      "<ip value='e:1'/><ip/></connection></c>"));
    CConnectionDesignerPage page;
    // These fields are filled before the click to tell apart what a preset overwrites from what it
    // leaves: the third address must go, the other three values must stay.
    Find<QLineEdit>(&page, "LE_LobbyTypes")->setText(QStringLiteral("classic"));
    Find<QLineEdit>(&page, "LE_LinkOptions")->setText(QStringLiteral("http://options"));
    Find<QSpinBox>(&page, "SB_SemaphorePort")->setValue(123);
    Find<QLineEdit>(&page, "LE_IP3")->setText(QStringLiteral("old:3"));

    // The preset buttons can be used only while this box is checked, and click() does nothing on a
    // disabled button.
    Find<QGroupBox>(&page, "GB_DisableConfigUpdates")->setChecked(true);
    Button(&page, QStringLiteral("Two"))->click();
    // The domain set is held at the spin box's top.
    QCOMPARE(Find<QSpinBox>(&page, "SB_DomainSet")->value(), 9999);
    QCOMPARE(Find<QSpinBox>(&page, "SB_CasinoID")->value(), 7);
    QCOMPARE(Find<QSpinBox>(&page, "SB_SubSkinID")->value(), 8);
    QCOMPARE(Find<QLineEdit>(&page, "LE_RSyncConfig")->text(), QStringLiteral("[r]"));
    QCOMPARE(Find<QLineEdit>(&page, "LE_EncKeyAdd")->text(), QStringLiteral("http://a/add"));
    QCOMPARE(Find<QLineEdit>(&page, "LE_EncKeyUpdate")->text(), QStringLiteral("http://a/update"));
    // The port element adds no address and leaves no gap, so the second ip lands in the second
    // field. The preset has no third address, which clears "old:3".
    QCOMPARE(Addresses(&page), (QStringList{"10.0.0.1:1,2", "10.0.0.2:3", "", ""}));
    // What the presets do not hold stays.
    QCOMPARE(Find<QLineEdit>(&page, "LE_LobbyTypes")->text(), QStringLiteral("classic"));
    QCOMPARE(Find<QLineEdit>(&page, "LE_LinkOptions")->text(), QStringLiteral("http://options"));
    QCOMPARE(Find<QSpinBox>(&page, "SB_SemaphorePort")->value(), 123);

    Button(&page, QStringLiteral("Five"))->click();
    QCOMPARE(Addresses(&page), (QStringList{"a:1", "b:1", "c:1", "d:1"}));
    // "Five" names no casino and no rsync configuration. The fields fall back to 0 and to empty
    // text instead of keeping the 7 and "[r]" of the preset chosen before.
    QCOMPARE(Find<QSpinBox>(&page, "SB_CasinoID")->value(), 0);
    QCOMPARE(Find<QLineEdit>(&page, "LE_RSyncConfig")->text(), QString());
}

void TestConnectionPage::applyWritesTheValuesAndRestarts()
{
    // A fifth address has no field on the page, so its row must come through the apply unchanged.
    QVERIFY(TestStores::Exec(Pathes::ConfigDB(),
                             {QStringLiteral("INSERT OR REPLACE INTO tbl_config (COV_cKey, COV_cValue) VALUES (?, ?)")},
                             {{QStringLiteral("clientip_5"), QStringLiteral("kept:5")}}));
    // Without this check the later one for deleted files would also pass if the files had never
    // existed.
    for (const QString& path : StoreFiles())
        QVERIFY(QFileInfo::exists(path));
    // Both settings start at the opposite of what is expected at the end, so the final checks
    // prove a change.
    CSettings::GetInstance()->SetUpdatesEnabled(true, nullptr, false);
    CSettings::GetInstance()->SetNonModalNetwDlg(false, nullptr, false);

    CConnectionDesignerPage page;
    Find<QGroupBox>(&page, "GB_DisableConfigUpdates")->setChecked(true);
    Button(&page, QStringLiteral("Second local room"))->click();
    // A text the old statements could not hold.
    const QString awkward = QStringLiteral("it's '); DROP TABLE tbl_config; --");
    Find<QLineEdit>(&page, "LE_LinkOptions")->setText(awkward);
    Find<QSpinBox>(&page, "SB_SemaphorePort")->setValue(29290);
    // The spy has to exist before the click, since it records only what is emitted after its
    // construction.
    QSignalSpy shutdowns(m_pFixture->Mediator(), &CManInTheMiddle::signal_ShutDown);
    Find<QPushButton>(&page, "PB_Apply")->click();

    QCOMPARE(shutdowns.size(), 1);
    // The signal's first argument being true is what makes this a restart and not a plain end.
    QCOMPARE(shutdowns.at(0).at(0).toBool(), true);
    // The first ten values come from the compiled-in list's second preset. It has two addresses,
    // so clientip_3 and clientip_4 must exist as rows with empty text.
    const QList<QPair<QString, QString>> rows = {
        {"domainset", "2"},
        {"casinoid", "1"},
        {"subskin", "2"},
        {"rsyncconfig", R"([{"url":"rsync://127.0.0.1/%DOMAINSET%/%OS%/","port":29273}])"},
        {"link_encryptionkey_add", "http://127.0.0.1:29280/rest/clientid/add"},
        {"link_encryptionkey_update", "http://127.0.0.1:29280/rest/clientid/update"},
        {"clientip_1", "127.0.0.1:29200,29201"},
        {"clientip_2", "localhost:29200"},
        {"clientip_3", ""},
        {"clientip_4", ""},
        {"link_optiondlg", awkward},
        {"semaphoreport", "29290"},
        {"clientip_5", "kept:5"},
    };
    for (const auto& row : rows) {
        QCOMPARE(ConfigRow(row.first), row.second);
        // One row a key shows that the write replaced the old value and did not add a second row
        // beside it.
        QCOMPARE(ConfigRows(row.first), 1);
    }
    for (const QString& path : StoreFiles())
        QVERIFY2(!QFileInfo::exists(path), qPrintable(path));
    QVERIFY(QFileInfo::exists(Pathes::SettingsDB()));
    QVERIFY(QFileInfo::exists(Pathes::ConfigDB()));
    // Applying also turns the program's updates off and makes the network dialog non-modal, though
    // neither switch was touched here.
    QCOMPARE(CSettings::GetInstance()->GetUpdatesEnabled(), false);
    QCOMPARE(CSettings::GetInstance()->GetNonModalNetwDlg(), true);
}

void TestConnectionPage::applyWithoutAConfigurationStore()
{
    // The page is built while the store is still there, so only the apply itself meets the missing
    // one.
    CConnectionDesignerPage page;
    Find<QGroupBox>(&page, "GB_DisableConfigUpdates")->setChecked(true);
    const QString config = Pathes::ConfigDB();
    const QString aside = config + QStringLiteral(".aside");
    // The order matters: the object using the store goes first, then the named connection, and
    // only then is the file moved, so that nothing holds it open.
    CConfigDB::DestroyInstance();
    QSqlDatabase::removeDatabase(config);
    QVERIFY(QFile::rename(config, aside));
    QSignalSpy shutdowns(m_pFixture->Mediator(), &CManInTheMiddle::signal_ShutDown);
    Find<QPushButton>(&page, "PB_Apply")->click();
    const QStringList box = DialogTestSupport::ShownMessageBox();

    // The store is put back before the first check on the outcome, because a failing check leaves
    // the function at once and the cases after it need the configuration. The instance and the
    // connection are dropped again in case the click made new ones.
    CConfigDB::DestroyInstance();
    QSqlDatabase::removeDatabase(config);
    QVERIFY(QFile::rename(aside, config));
    QVERIFY(TestStores::OpenAll());

    QCOMPARE(box.size(), 2);
    QCOMPARE(box.at(1), QStringLiteral("The configuration store is not open."));
    // A failed apply stops before its later steps: no restart is asked for and the stores stay on
    // disk.
    QVERIFY(shutdowns.isEmpty());
    for (const QString& path : StoreFiles())
        QVERIFY2(QFileInfo::exists(path), qPrintable(path));
    QVERIFY(!QFileInfo::exists(aside));
}

void TestConnectionPage::semaphorePortHeldAtTheTop()
{
    // One above the spin box's top of 30000: the page shows 30000, and applying writes that held
    // value back over the stored 30001.
    QVERIFY(DialogTestSupport::SetConfig(QStringLiteral("semaphoreport"), QStringLiteral("30001")));
    CConnectionDesignerPage page;
    QCOMPARE(Find<QSpinBox>(&page, "SB_SemaphorePort")->value(), 30000);
    Find<QGroupBox>(&page, "GB_DisableConfigUpdates")->setChecked(true);
    Find<QPushButton>(&page, "PB_Apply")->click();
    QCOMPARE(ConfigRow(QStringLiteral("semaphoreport")), QStringLiteral("30000"));
    // The configuration store is shared, so the port goes back to 0 for the cases that follow.
    QVERIFY(DialogTestSupport::SetConfig(QStringLiteral("semaphoreport"), QStringLiteral("0")));
}

void TestConnectionPage::switches_data()
{
    // Each click flips the control; the settings then read as given.
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("configUpdates");
    QTest::addColumn<bool>("updates");
    QTest::addColumn<bool>("nonModal");

    // The settings start as true, true, false in the order of the columns, so each row differs
    // from the start in just the one its control governs.
    QTest::newRow("config updates off") << "GB_DisableConfigUpdates" << false << true << false;
    QTest::newRow("updates off") << "CB_DisableUpdates" << true << false << false;
    QTest::newRow("network dialog non-modal") << "CB_NonModalNetwDlg" << true << true << true;
}

void TestConnectionPage::switches()
{
    QFETCH(QString, control);
    QFETCH(bool, configUpdates);
    QFETCH(bool, updates);
    QFETCH(bool, nonModal);

    CSettings* pSettings = CSettings::GetInstance();
    // Set before the page is built, so that its controls start from these values. The rsync key is
    // given a content so that its clearing can be seen.
    pSettings->SetConfigUpdatesEnabled(true, nullptr, false);
    pSettings->SetUpdatesEnabled(true, nullptr, false);
    pSettings->SetNonModalNetwDlg(false, nullptr, false);
    pSettings->SetRSyncKey(QByteArray("key"), nullptr, false);
    CConnectionDesignerPage page;
    page.show();

    // Configuration updates on: the connection part cannot be used, the two
    // switches below can.
    QWidget* const locked[] = {Button(&page, QStringLiteral("Local room")), Find<QLineEdit>(&page, "LE_IP1"),
                               Find<QPushButton>(&page, "PB_Apply"), Find<QPushButton>(&page, "PB_Reload")};
    for (QWidget* pWidget : locked)
        QVERIFY(!pWidget->isEnabled());
    QVERIFY(Find<QAbstractButton>(&page, "CB_DisableUpdates")->isEnabled());
    QVERIFY(Find<QAbstractButton>(&page, "CB_NonModalNetwDlg")->isEnabled());

    // Looked up as a plain QWidget because the control is a group box in one row and a check box
    // in the others.
    QWidget* pControl = page.findChild<QWidget*>(control);
    QVERIFY(pControl);
    // The space bar clicks the group box's check box as it clicks a check box.
    QTest::keyClick(pControl, Qt::Key_Space);
    QCOMPARE(pSettings->GetConfigUpdatesEnabled(), configUpdates);
    QCOMPARE(pSettings->GetUpdatesEnabled(), updates);
    QCOMPARE(pSettings->GetNonModalNetwDlg(), nonModal);
    // The rsync key goes with either kind of update switch.
    QCOMPARE(pSettings->GetRSyncKey().isEmpty(), control != QLatin1String("CB_NonModalNetwDlg"));
    // Only the group box unlocks the connection part; after a click on either of the other
    // switches it must still be locked.
    for (QWidget* pWidget : locked)
        QCOMPARE(pWidget->isEnabled(), control == QLatin1String("GB_DisableConfigUpdates"));
}

// The class with Q_OBJECT is defined in this source file, so moc's output has to be included below
// it.
QTEST_MAIN(TestConnectionPage)
#include "tst_connectionpage.moc"
