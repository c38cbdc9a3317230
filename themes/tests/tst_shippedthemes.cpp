/*
 * Loads the shipped themes through the client's own containers, builders and catalogues, and
 * checks that what the dialogs and models ask for is there and usable. The fixture is prepared and
 * started once, then a message handler is installed that gathers what the theme file category logs
 * while the tests run. The gathered messages are judged only in the cleanup, so a refused file
 * fails the run even when the test that met it passed. The catalogue singletons built by the
 * smiley and table tests are destroyed again at the end of the same test.
 */
#include "CBrands.h"
#include "CCards.h"
#include "CCartoonAvatars.h"
#include "CChatModel.h"
#include "CChips.h"
#include "CDealer.h"
#include "CPokerTableConfig.h"
#include "CCssBuilder.h"
#include "CCssStyle.h"
#include "CThemeContainer.h"
#include "CThemeContainerElement.h"
#include "CUiBuilder.h"
#include "Themes.h"
#include "CheckBoxLook.h"
#include "TranslationFixture.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QTest>
#include <QWidget>
#include <QXmlStreamReader>

#include <memory>

// The shipped themes, read through the kinds and builders the client uses: every component, form widget, style sheet, configuration key and
// smiley that the dialogs and models look up must be there, and no file of
// them may be refused.
namespace {

QStringList gRefusals;
// Holds what qInstallMessageHandler returned. Collect calls it without a check, so whoever
// installs Collect must store the return value here.
QtMessageHandler gPrevious = nullptr;

// Messages of the theme file category are kept and not passed on, so they show up only in the
// failure text of cleanupTestCase. All others go on to the handler that was there before.
void Collect(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // The whole category name is compared, so a longer name that merely starts with this one goes
    // to the previous handler.
    if (context.category && qstrcmp(context.category, "kestrova.themefiles") == 0)
        gRefusals.append(message);
    else
        gPrevious(type, context, message);
}

} // namespace

// Qt Test finds the tests through the private slots: initTestCase runs first, cleanupTestCase
// last, the others in the order declared here. A slot ending in _data fills the rows for the test
// of the same name.
class TestShippedThemes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void generalComponents_data();
    void generalComponents();
    void checkBoxesReadTicked_data();
    void checkBoxesReadTicked();
    void generalConfiguration();
    void emoticonSmileys();
    void tableAssets();

private:
    CTranslationFixture m_Fixture;
};

void TestShippedThemes::initTestCase()
{
    // The general theme is given two ids and the others one. generalComponents relies on this: it
    // expects 1 as the current theme and exactly 1 and 2 as the loaded ones.
    QVERIFY(m_Fixture.Prepare({{2, QStringLiteral("en"), QStringLiteral("English")}}, {},
                              {QStringLiteral("theme_general=1,2"), QStringLiteral("theme_emoticons=1"),
                               QStringLiteral("theme_pokertable=1"), QStringLiteral("theme_cartoonavatars=1"),
                               QStringLiteral("theme_dealer=1"), QStringLiteral("theme_cardfaces=1"),
                               QStringLiteral("theme_cardback=1"), QStringLiteral("theme_chips=1")}));
    QVERIFY(m_Fixture.Start(2));
    // Installed only after the fixture has started, so messages from its preparation are not
    // counted as refusals. If a check above fails, this line is not reached and gPrevious stays
    // null, which makes qInstallMessageHandler in the cleanup restore Qt's default handler.
    gPrevious = qInstallMessageHandler(Collect);
}

void TestShippedThemes::cleanupTestCase()
{
    // Must come before the check, because a failing QVERIFY2 returns from the function at once and
    // would leave Collect installed.
    qInstallMessageHandler(gPrevious);
    // A failure here is reported under cleanupTestCase, one refused message per line, whichever
    // test caused it.
    QVERIFY2(gRefusals.isEmpty(), qPrintable(gRefusals.join(QLatin1Char('\n'))));
    m_Fixture.Finish();
}

// Each row bears its component's name, so one dialog can be run alone by naming its row on the
// command line.
void TestShippedThemes::generalComponents_data()
{
    QTest::addColumn<QString>("component");
    // The form's root, then every widget the dialog binds by name, as
    // "class name" pairs.
    QTest::addColumn<QStringList>("widgets");

    // The root goes first in the list and the children follow; generalComponents relies on that
    // order. For "messagebox" that makes nine entries, the root and eight widgets. Adjacent string
    // literals are joined with nothing between them, so a line that is continued must end in a
    // comma.
    auto row = [](const char* component, const char* root, const char* widgets) {
        QStringList list{QString::fromLatin1(root)};
        list += QString::fromLatin1(widgets).split(QLatin1Char(','), Qt::SkipEmptyParts);
        // Without the trim, the blank after a comma would stay in front, and " QLabel LB_MBText"
        // would later split into an empty class, "QLabel" and the name.
        for (QString& widget : list)
            widget = widget.trimmed();
        QTest::newRow(component) << QString::fromLatin1(component) << list;
    };
    row("messagebox", "QWidget W_Dialog",
        "QFrame F_MBText, QLabel LB_MBText, QPushButton PB_MBCashier, QPushButton PB_MBYes, QPushButton PB_MBNo,"
        "QPushButton PB_MBOK, QPushButton PB_MBRetry, QPushButton PB_MBCancel");
    row("logindialog", "QWidget W_Dialog",
        "QLabel LB_HeaderText, QLabel LB_Username, QLabel LB_Password, QLabel LB_Signup, QLabel LB_ForgotPassword,"
        "QLabel LB_ErrorText, QLineEdit LE_Username, QLineEdit LE_Password, QPushButton PB_Login,"
        "QPushButton PB_Cancel, QPushButton PB_ForgotPassword, QPushButton PB_Signup,"
        "QCheckBox CB_RememberPassword, QCheckBox CB_AutoLogOff");
    row("changepwd", "QWidget W_Dialog",
        "QLabel LB_Description, QLabel LB_Answer, QLabel LB_NewPassword, QLabel LB_ConfirmPassword,"
        "QGroupBox GB_SecurityQuestion, QGroupBox GB_Password, QTextBrowser TB_SecurityQuestion,"
        "QLineEdit LE_NewPassword, QLineEdit LE_ConfirmPassword, QLineEdit LE_Answer, QPushButton PB_ChangePassword");
    row("optionsdialog", "QWidget W_Dialog",
        "QTreeWidget TW_TreeView, QLabel LB_Icon, QLabel LB_PageTitle, QStackedWidget SW_PageWidget,"
        "QPushButton PB_Apply, QPushButton PB_OK, QPushButton PB_Cancel");
    // This page and the two after it have a root named W_OptionsPage, not W_Dialog. The root's
    // name is compared exactly.
    row("generaloptionsdialog", "QWidget W_OptionsPage",
        "QLabel LB_Language, QLabel LB_Timezone, QComboBox CO_Language, QComboBox CO_Timezone,"
        "QFrame F_CheckBoxes, QCheckBox CB_ShowAds, QCheckBox CB_HourlyReport, QCheckBox CB_AnimationsOff,"
        "QGroupBox GB_AvatarDisplayMode, QRadioButton RB_ADM_NoAvatar, QRadioButton RB_ADM_CartoonAvatar,"
        "QRadioButton RB_ADM_CustomAvatar");
    row("soundoptionsdialog", "QWidget W_OptionsPage",
        "QCheckBox CB_SoundsEnabled, QCheckBox CB_SoundEffects, QCheckBox CB_WinningSounds,"
        "QCheckBox CB_AlertSounds, QCheckBox CB_DealerSpeech, QLabel LB_Volume, QSlider SL_Volume,"
        "QPushButton PB_Sample");
    row("themeoptionsdialog", "QWidget W_OptionsPage",
        "QLabel LB_SelectTheme, QComboBox CO_Themes, QLabel LB_Description, QPushButton PB_Previous,"
        "QLabel LB_Preview, QPushButton PB_Next, QLabel LB_PreviewDescription");
    row("networkdialog", "QWidget W_Dialog",
        "QLabel LB_Logo, QLabel LB_Slogan, QLabel LB_Connecting, QLabel LB_Attempts, QLabel LB_ClientVersion,"
        "QProgressBar PGB_Status, QPushButton PB_Retry, QPushButton PB_Cancel, QPushButton PB_Status");
    row("infodialog", "QWidget W_Dialog", "QGroupBox GB_Core, QGroupBox GB_Plugins, QLabel LB_Copyright");
}

void TestShippedThemes::generalComponents()
{
    QFETCH(QString, component);
    QFETCH(QStringList, widgets);

    // Both shipped general themes, Classic (1) and Night (2).
    CThemeContainer* pGeneral = Themes::General();
    QCOMPARE(pGeneral->GetThemeID(), 1);
    QCOMPARE(pGeneral->GetLoadedThemeIDs(), (QList<int>{1, 2}));
    // Gets one colour per style sheet, theme 1 before theme 2. The comparison at the end therefore
    // sets the first sheet of theme 1 against the last sheet of theme 2.
    QStringList buttonColours;
    for (int id : {1, 2}) {
        CThemeContainerElement* pElement = pGeneral->GetElement(id);
        QVERIFY(pElement->IsThemeValid());
        // Called again for every data row, so it has to return true for a theme that is already
        // loaded.
        QVERIFY(pElement->LoadTheme());
        QVERIFY(pElement->GetDefaultWidth(component) > 0);
        QVERIFY(pElement->GetDefaultHeight(component) > 0);

        // Every size step's form holds every widget the dialog binds.
        const QList<CUiBuilder> forms = pGeneral->GetUiBuilders(component, id);
        QVERIFY(!forms.isEmpty());
        for (CUiBuilder builder : forms) {
            QVERIFY2(QFileInfo(builder.GetFilePath()).isFile(), qPrintable(builder.GetFilePath()));
            // The test owns the built form; the pointer deletes it after each pass, also when a
            // failed check returns early.
            std::unique_ptr<QWidget> pForm(builder.GetWidget());
            QVERIFY2(pForm, qPrintable(builder.GetFilePath()));
            const QStringList root = widgets.first().split(QLatin1Char(' '));
            QCOMPARE(pForm->objectName(), root.at(1));
            // inherits() accepts subclasses too, so a form may use a class derived from the one
            // listed.
            QVERIFY(pForm->inherits(qPrintable(root.at(0))));
            for (const QString& entry : widgets.mid(1)) {
                const QStringList parts = entry.split(QLatin1Char(' '));
                // Searched at any depth by object name and as a plain QWidget, so that a missing
                // widget and one of the wrong class give different messages.
                QWidget* pWidget = pForm->findChild<QWidget*>(parts.at(1));
                QVERIFY2(pWidget, qPrintable(component + QStringLiteral(": no ") + entry));
                QVERIFY2(pWidget->inherits(qPrintable(parts.at(0))),
                         qPrintable(component + QStringLiteral(": ") + entry));
            }
        }

        // Every size step's style sheet is read whole and parsed.
        const QList<CCssBuilder> sheets = pGeneral->GetCssBuilders(component, id);
        QVERIFY(!sheets.isEmpty());
        for (CCssBuilder builder : sheets) {
            QVERIFY2(QFileInfo(builder.GetFilePath()).isFile(), qPrintable(builder.GetFilePath()));
            const QString text = builder.GetCssStyle()->GetStyleSheet();
            // Blank text and a bare empty comment both count as no style sheet.
            QVERIFY2(!text.trimmed().isEmpty() && text != QLatin1String("/**/"), qPrintable(builder.GetFilePath()));
            // The shared colours arrive through the include.
            const QString colour = builder.GetCssStyle()->GetProperty(
                QStringLiteral("QPushButton"), QString(), QString(), QStringLiteral("background-color"), QString());
            QVERIFY(!colour.isEmpty());
            buttonColours << colour;
        }
    }
    // Night is no copy of Classic: its buttons have colours of their own.
    QVERIFY2(buttonColours.first() != buttonColours.last(), qPrintable(buttonColours.join(QLatin1Char(' '))));
}

// One row per theme, so a fault in one does not keep the other from being checked.
void TestShippedThemes::checkBoxesReadTicked_data()
{
    QTest::addColumn<int>("theme");
    QTest::newRow("Classic") << 1;
    QTest::newRow("Night") << 2;
}

// Every check box of every form the general theme has, drawn with its
// form's style sheet, reads ticked when ticked and grey only when disabled:
// the options pages and the login window once drew a ticked box grey with a
// faint tick.
void TestShippedThemes::checkBoxesReadTicked()
{
    QFETCH(int, theme);
    CThemeContainer* pGeneral = Themes::General();
    QVERIFY(pGeneral->GetElement(theme)->LoadTheme());
    // The component names come from the theme's own configuration, so a component added there is
    // covered without a change here.
    QFile config(pGeneral->GetThemeDir(theme) + QStringLiteral("/config.xml"));
    QVERIFY2(config.open(QIODevice::ReadOnly), qPrintable(config.fileName()));
    QStringList components;
    QXmlStreamReader xml(&config);
    // atEnd() also turns true on a parse error, so broken XML ends the loop quietly and only the
    // hasError() check after it tells the two apart.
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("component"))
            components << xml.attributes().value(QLatin1String("name")).toString();
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QStringList seen;
    for (const QString& component : qAsConst(components)) {
        const QList<CUiBuilder> forms = pGeneral->GetUiBuilders(component, theme);
        const QList<CCssBuilder> sheets = pGeneral->GetCssBuilders(component, theme);
        // Form and sheet are paired by position, up to the shorter list: three forms and two
        // sheets would give steps 0 and 1. A component lacking either is passed over.
        for (int step = 0; step < forms.size() && step < sheets.size(); ++step) {
            CUiBuilder form = forms.at(step);
            CCssBuilder sheet = sheets.at(step);
            std::unique_ptr<QWidget> pForm(form.GetWidget());
            QVERIFY2(pForm, qPrintable(form.GetFilePath()));
            pForm->setStyleSheet(sheet.GetCssStyle()->GetStyleSheet());
            // Showing the form polishes its widgets and lays them out, so the style sheet is in
            // force when the boxes are examined.
            pForm->show();
            // Returns the fault as text, empty when there is none, because QVERIFY2 contains a
            // bare return and cannot stand in a lambda that returns a value. The name is noted in
            // seen whether or not the box passes.
            const auto check = [&component, &seen](auto* pBox) {
                const QString fault = CheckBoxLook::Fault(pBox);
                seen << pBox->objectName();
                return fault.isEmpty()
                           ? fault
                           : component + QLatin1Char(' ') + pBox->objectName() + QStringLiteral(": ") + fault;
            };
            for (QCheckBox* pBox : pForm->findChildren<QCheckBox*>()) {
                const QString fault = check(pBox);
                QVERIFY2(fault.isEmpty(), qPrintable(fault));
            }
            for (QGroupBox* pBox : pForm->findChildren<QGroupBox*>()) {
                // A group box that is not checkable has no tick to judge; it passes and is not
                // noted in seen. GB_FL_AutoTopUp in the list below must therefore be checkable
                // somewhere.
                const QString fault = pBox->isCheckable() ? check(pBox) : QString();
                QVERIFY2(fault.isEmpty(), qPrintable(fault));
            }
        }
    }
    // The boxes the player met so.
    for (const char* name :
         {"CB_RememberPassword", "CB_AutoLogOff", "CB_SoundsEnabled", "CB_ShowAds", "GB_FL_AutoTopUp"})
        QVERIFY2(seen.contains(QLatin1String(name)), name);
}

void TestShippedThemes::generalConfiguration()
{
    // The list views' row height.
    bool ok = false;
    // A missing, negative or non-numeric value leaves ok false; a plain "0" converts and is caught
    // by the second check.
    const uint height = Themes::General()->GetConfig(QStringLiteral("tablerowheight")).toUInt(&ok);
    QVERIFY(ok);
    QVERIFY(height > 0);
}

void TestShippedThemes::emoticonSmileys()
{
    // The path the core hands the chat model: smiley.xml beside info.xml.
    CThemeContainer* pEmoticons = Themes::Emoticons();
    QCOMPARE(pEmoticons->GetThemeID(), 1);
    QString path = pEmoticons->GetElement()->GetInfoPath();
    // Keeps everything up to and including the last slash: "a/b/info.xml" becomes
    // "a/b/smiley.xml".
    path = path.left(path.lastIndexOf(QLatin1Char('/')) + 1) + QStringLiteral("smiley.xml");

    CChatModel* pModel = CChatModel::GetInstance();
    // The spy records only what is emitted after it is made, so it has to exist before the load.
    QSignalSpy changed(pModel, &CChatModel::signal_SmileysChanged);
    pModel->LoadSmileyConfig(path);
    QCOMPARE(changed.count(), 1);
    const QHash<QString, CChatModel::SSmiley> smileys = pModel->GetSmileyMappings();
    for (const char* shortcut : {":)", ":(", ";)", ":D", ":p", ":o"})
        QVERIFY2(smileys.contains(QLatin1String(shortcut)), shortcut);
    // Goes through all mappings, not just the shortcuts named above. An image that is not a
    // readable SVG fails.
    for (auto it = smileys.cbegin(); it != smileys.cend(); ++it) {
        QVERIFY2(QSvgRenderer(it->strImagePath).isValid(), qPrintable(it->strImagePath));
        QVERIFY(!it->bAnimated);
    }
    CChatModel::DestroyInstance();
}

void TestShippedThemes::tableAssets()
{
    // Every table catalogue on the shipped themes and brand: all there, and
    // no file refused (checked at the end).
    CCards* pCards = CCards::GetInstance();
    QCOMPARE(pCards->GetPendingError(), QString());
    QVERIFY(QSvgRenderer(pCards->GetCardPath(51, CCards::CT_Vertical)).isValid());
    QVERIFY(QSvgRenderer(pCards->GetCardStackPath()).isValid());
    // The counts in this test are exact, so adding or removing a shipped chip, avatar or table
    // background means changing the number here.
    QCOMPARE(CChips::GetInstance()->GetChipList().size(), 12);
    QVERIFY(!CDealer::GetInstance()->GetCardSoundFile(0, true).isEmpty());
    QCOMPARE(CCartoonAvatars::GetInstance()->GetAvatarCount(), 3);
    QVERIFY(!CBrands::GetInstance()->GetLogoLobby(1.0, 1.0).isNull());
    CPokerTableConfig* pTable = CPokerTableConfig::GetInstance();
    QCOMPARE(pTable->GetBackgroundCount(), 3);
    // With three backgrounds, -1 is not the index of one of them, yet the call must still return
    // an entry with a usable picture.
    QVERIFY(QSvgRenderer(pTable->GetBackground(-1)->strPath).isValid());
    QCOMPARE(pTable->GetSeatSize(), QSize(40, 29));
    QVERIFY(!pTable->GetPreviewStyleSheet().isEmpty());
    // Destroyed in the reverse of the order in which they were first fetched above, so a later
    // catalogue is gone before the earlier ones.
    CPokerTableConfig::DestroyInstance();
    CBrands::DestroyInstance();
    CCartoonAvatars::DestroyInstance();
    CDealer::DestroyInstance();
    CChips::DestroyInstance();
    CCards::DestroyInstance();
    // Collect is still installed here, so theme file messages logged during this call count as
    // refusals too.
    SpinEventLoop();
}

// Supplies main() with the QApplication that the forms need. The moc output is included below
// because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(TestShippedThemes)
#include "tst_shippedthemes.moc"
