// The themes designer page and the theme preview window, on test themes laid
// out beside the shipped ones: stepping, applying, following changes made
// elsewhere, the order of the names, the reload interval, and the preview
// window's grid and tiles.
#include "CMediatorFixture.h"
#include "CSettings.h"
#include "CThemeContainer.h"
#include "CThemePreview.h"
#include "CThemePreviewContainer.h"
#include "CThemeReloader.h"
#include "CThemesDesignerPage.h"
#include "CTranslation.h"
#include "Pathes.h"
#include "SignalHelpers.h"
#include "Themes.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMap>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <memory>

namespace {
// Searches the whole widget tree below the page and returns null when no child has both this type
// and this name. The tests dereference the result directly, so the names they build must match the
// page's object names.
template <typename T> T* Find(const QWidget* pPage, const QString& name)
{
    return pPage->findChild<T*>(name);
}

// One row per theme kind, so a test can loop over the kinds and reach the widgets, the container
// and the stored setting of each through the same few pointers.
struct SKind
{
    // Also the stem of the page's widget names: "Dealer" gives CO_Dealer, PB_Dealer,
    // PB_Dealer_Prev and PB_Dealer_Next.
    const char* name; // the page's kind name
    // A function rather than a container pointer: the table is filled during static
    // initialisation, before the fixture exists, so the container is looked up only when a test
    // asks for it.
    CThemeContainer* (*container)();
    // Returns a theme id, not a position in the combo box; the container's GetTitle turns it into
    // the shown name.
    int (CSettings::*get)() const;
    // Takes the theme id and then the sender, which is null here for a change that does not come
    // from the page.
    void (CSettings::*set)(int, const QObject*, bool);
};

// The first row doubles as the fallback of Kind(), so reordering the table changes what an unknown
// name resolves to.
const SKind Kinds[] = {
    {"General", &Themes::General, &CSettings::GetThemeGeneral, &CSettings::SetThemeGeneral},
    {"PokerTable", &Themes::PokerTable, &CSettings::GetThemePokerTable, &CSettings::SetThemePokerTable},
    {"CardFaces", &Themes::CardFaces, &CSettings::GetThemeCardFaces, &CSettings::SetThemeCardFaces},
    {"CardBack", &Themes::CardBack, &CSettings::GetThemeCardBack, &CSettings::SetThemeCardBack},
    {"Dealer", &Themes::Dealer, &CSettings::GetThemeDealer, &CSettings::SetThemeDealer},
    {"Emoticons", &Themes::Emoticons, &CSettings::GetThemeEmoticons, &CSettings::SetThemeEmoticons},
    {"Chips", &Themes::Chips, &CSettings::GetThemeChips, &CSettings::SetThemeChips},
    {"CartoonAvatars", &Themes::CartoonAvatars, &CSettings::GetThemeCartoonAvatars,
     &CSettings::SetThemeCartoonAvatars},
};

// Looks a row up by the kind name used in the data tables. The match is exact, letter case
// included.
const SKind& Kind(const QString& name)
{
    for (const SKind& kind : Kinds) {
        if (name == QLatin1String(kind.name))
            return kind;
    }
    // An unknown name yields the General row instead of an error, so a misspelt kind in a data row
    // is not reported here.
    return Kinds[0];
}

// Test themes: every kind but the chips gets three more (ids 10, 20 and 30,
// titles in mixed case); the card backs get seven in all for the preview grid.
const QList<QPair<int, QByteArray>> TestThemes = {{10, "alpha"}, {20, "Bravo"}, {30, "charlie"}};
// Ids must differ from those in TestThemes, since the id picks the folder and a second theme with
// the same id would overwrite the first.
const QList<QPair<int, QByteArray>> MoreBacks = {{40, "Delta"}, {50, "echo"}, {60, "Foxtrot"}};

// Lays out one theme folder with a preview picture and an info file, stopping with false at the
// first step that fails. The title goes into the XML unescaped, so it must not contain characters
// such as & or <.
bool MakeTheme(const QString& kind, int id, const QByteArray& title)
{
    const QString folder = Pathes::Theme(Pathes::ThemeRoot(kind), id);
    // Succeeds as well when the folder already exists, so repeated runs over the same place work.
    if (!QDir().mkpath(folder))
        return false;
    QImage preview(200, 150, QImage::Format_RGB32);
    // The remainder keeps the hue inside 0 to 359 and still gives each test id its own colour: id
    // 10 gives 370 % 360 = 10, id 60 gives 2220 % 360 = 60.
    preview.fill(QColor::fromHsv((id * 37) % 360, 160, 200));
    QPainter painter(&preview);
    painter.drawText(preview.rect(), Qt::AlignCenter, QString::fromLatin1(title));
    // Painting has to be finished before the image is written out below.
    painter.end();
    if (!preview.save(folder + QStringLiteral("/preview.png")))
        return false;
    QFile info(folder + QStringLiteral("/info.xml"));
    const QByteArray xml = "<?xml version='1.0'?>\n<themeinfo version='1.0'><author>Tests</author>"
                           "<info language='en'><title>" +
                           title + "</title></info></themeinfo>\n";
    // Comparing the byte count turns a short write into a failure, just like a file that cannot be
    // opened.
    return info.open(QIODevice::WriteOnly | QIODevice::Truncate) && info.write(xml) == xml.size();
}

// Collects the texts in display order, so one comparison checks both the names and their sorting.
QStringList Items(const QComboBox* pCombo)
{
    QStringList items;
    for (int i = 0; i < pCombo->count(); ++i)
        items << pCombo->itemText(i);
    return items;
}
} // namespace

// The themes on disk are laid out once for the whole class, while settings and windows are reset
// around every test. A test may therefore change any setting that init() restores, but must leave
// the set of themes alone.
class TestThemesPage : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase once before the first test, and init and cleanup around every test
    // and every data row.
    void initTestCase();
    void init();
    void cleanup();

    // A slot ending in _data only supplies the rows for the test of the same name; the link is the
    // name, so both must be renamed together.
    void oneThemeDisablesStepping_data();
    void oneThemeDisablesStepping();
    void steppingWrapsAround_data();
    void steppingWrapsAround();
    void applyInstantWritesAllKinds_data();
    void applyInstantWritesAllKinds();
    void followsChangesMadeElsewhere_data();
    void followsChangesMadeElsewhere();
    void namesSortAsText_data();
    void namesSortAsText();
    void reloadIntervalHeldInRange_data();
    void reloadIntervalHeldInRange();
    void previewGrid_data();
    void previewGrid();
    void previewTiles();
    void onePreviewWindow();

private:
    // Created in initTestCase and kept until the test object goes, because the settings and
    // containers are used by all tests.
    std::unique_ptr<CMediatorFixture> m_pFixture;
};

// The order matters: the fixture comes first, then the folders are written, and only then is each
// container initialised again to find them. A failed check in here keeps the tests from running.
void TestThemesPage::initTestCase()
{
    m_pFixture.reset(new CMediatorFixture);
    QVERIFY(m_pFixture->IsValid());
    CSettings::GetInstance()->SetEnableAllThemes(true, nullptr, false);
    for (const SKind& kind : Kinds) {
        CThemeContainer* pContainer = kind.container();
        // The chips stay at their single shipped theme, which gives the tests a kind that has
        // nothing to step to.
        if (QLatin1String(kind.name) != QLatin1String("Chips")) {
            for (const auto& theme : TestThemes)
                QVERIFY(MakeTheme(pContainer->GetThemeName(), theme.first, theme.second));
        }
        if (QLatin1String(kind.name) == QLatin1String("CardBack")) {
            for (const auto& theme : MoreBacks)
                QVERIFY(MakeTheme(pContainer->GetThemeName(), theme.first, theme.second));
        }
        // The containers were made with the core; they take the new folders in.
        pContainer->Init();
    }
    // The data tables below rely on these counts. The card backs come to 1 shipped + 3 + 3 = 7; a
    // change in the shipped themes shows up here first, not as a puzzling grid or stepping
    // failure.
    QCOMPARE(Themes::Chips()->GetLoadedThemeIDs().size(), 1);
    QCOMPARE(Themes::CardBack()->GetLoadedThemeIDs().size(), 7);
}

// Puts every kind back on its first loaded theme and the two page options on fixed values, so no
// test depends on what an earlier one chose. The event loop runs last so that reactions to these
// writes do not spill into the test.
void TestThemesPage::init()
{
    CSettings* pSettings = CSettings::GetInstance();
    pSettings->SetAddThemeIDToName(false, nullptr, false);
    pSettings->SetThemeApplyInstant(true, nullptr, false);
    for (const SKind& kind : Kinds)
        (pSettings->*kind.set)(kind.container()->GetLoadedThemeIDs().first(), nullptr, false);
    SpinEventLoop();
}

// Runs after failed tests too, where a check has left the test early with a window still open. The
// list of top-level widgets is a copy, so deleting while looping does not disturb the iteration.
void TestThemesPage::cleanup()
{
    for (QWidget* pWindow : QApplication::topLevelWidgets())
        delete pWindow;
    SpinEventLoop();
}

void TestThemesPage::oneThemeDisablesStepping_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("stepping");

    QTest::newRow("one theme") << "Chips" << false;
    QTest::newRow("four themes") << "Dealer" << true;
}

// Compares the page's buttons and combo box with the container behind them, for a kind with one
// theme and a kind with several.
void TestThemesPage::oneThemeDisablesStepping()
{
    QFETCH(QString, kind);
    QFETCH(bool, stepping);
    CThemesDesignerPage page;
    QCOMPARE(page.objectName(), QStringLiteral("W_ThemesDesignerPage"));
    auto* pCombo = Find<QComboBox>(&page, "CO_" + kind);
    QCOMPARE(pCombo->isEnabled(), stepping);
    QCOMPARE(Find<QPushButton>(&page, "PB_" + kind + "_Prev")->isEnabled(), stepping);
    QCOMPARE(Find<QPushButton>(&page, "PB_" + kind + "_Next")->isEnabled(), stepping);
    // Enabled in both rows: unlike stepping, the preview is of use with a single theme.
    QVERIFY(Find<QPushButton>(&page, "PB_" + kind)->isEnabled());
    QCOMPARE(pCombo->count(), Kind(kind).container()->GetLoadedThemeIDs().size());
    // The setting holds an id, so it is translated to a title before it is compared with the shown
    // text.
    QCOMPARE(pCombo->currentText(), Kind(kind).container()->GetTitle((CSettings::GetInstance()->*Kind(kind).get)()));

    // Its "..." still opens the preview window on the kind.
    Find<QPushButton>(&page, "PB_" + kind)->click();
    QVERIFY(ThemePreviewContainer());
    QCOMPARE(ThemePreviewContainer()->GetContainer(), Kind(kind).container());
    // One tile for each combo box entry, so both views list the same themes.
    QCOMPARE(ThemePreviewContainer()->Tiles().size(), pCombo->count());
}

void TestThemesPage::steppingWrapsAround_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("to");

    // The general kind lists Classic, Night and the three test themes: 5.
    QTest::newRow("next") << 1 << "Next" << 2;
    // Positions count from 0, so 4 is the last of the five entries.
    QTest::newRow("next after the last") << 4 << "Next" << 0;
    QTest::newRow("previous") << 3 << "Prev" << 2;
    QTest::newRow("previous before the first") << 0 << "Prev" << 4;
    QTest::newRow("next from no selection") << -1 << "Next" << 0;
    // Not plain wrap-around arithmetic: (-1 - 1 + 5) % 5 would be 3, while the last entry, 4, is
    // expected.
    QTest::newRow("previous from no selection") << -1 << "Prev" << 4;
}

void TestThemesPage::steppingWrapsAround()
{
    QFETCH(int, from);
    QFETCH(QString, button);
    QFETCH(int, to);
    CThemesDesignerPage page;
    auto* pCombo = Find<QComboBox>(&page, "CO_General");
    // The positions in the rows are only right for five entries, so this is checked before
    // anything is clicked.
    QCOMPARE(pCombo->count(), 5);
    // An index of -1 clears the selection, which is how the "no selection" rows are set up.
    pCombo->setCurrentIndex(from);
    Find<QPushButton>(&page, "PB_General_" + button)->click();
    QCOMPARE(pCombo->currentIndex(), to);
}

void TestThemesPage::applyInstantWritesAllKinds_data()
{
    QTest::addColumn<bool>("instant");
    QTest::newRow("apply instant") << true;
    QTest::newRow("apply with the button") << false;
}

// Moves the combo boxes while nothing may be written, then triggers the write in one of two ways.
// Both ways must end the same: every setting matches its combo box, and each changed kind has
// signalled once.
void TestThemesPage::applyInstantWritesAllKinds()
{
    QFETCH(bool, instant);
    CSettings* pSettings = CSettings::GetInstance();
    // Turned off before the page is built, so the page starts with an unchecked box and an enabled
    // Apply button in both rows.
    pSettings->SetThemeApplyInstant(false, nullptr, false);
    CThemesDesignerPage page;
    QVERIFY(Find<QPushButton>(&page, "PB_Apply")->isEnabled());
    // Every kind that can moves one theme on first: nothing is written yet.
    QMap<QString, int> before;
    for (const SKind& kind : Kinds) {
        auto* pCombo = Find<QComboBox>(&page, QStringLiteral("CO_") + kind.name);
        before[QLatin1String(kind.name)] = (pSettings->*kind.get)();
        // The remainder wraps the last entry to the first. For the chips it gives (0 + 1) % 1 = 0,
        // so they stay put and later cause no signal.
        pCombo->setCurrentIndex((pCombo->currentIndex() + 1) % pCombo->count());
        QCOMPARE((pSettings->*kind.get)(), before[QLatin1String(kind.name)]);
    }
    QList<const QObject*> senders;
    // The sender is read inside the slot, while the settings object is still emitting, because it
    // describes the change in progress.
    auto record = [&senders, pSettings] { senders << pSettings->m_pSender; };
    // Connected only after the moves above, so the list holds just the signals of the final write.
    // The page is the context object, which ends the connections when it is destroyed.
    for (void (CSettings::*signal)() : {&CSettings::signal_ThemeGeneralChanged, &CSettings::signal_ThemePokerTableChanged,
                                        &CSettings::signal_ThemeCardFacesChanged, &CSettings::signal_ThemeCardBackChanged,
                                        &CSettings::signal_ThemeDealerChanged, &CSettings::signal_ThemeEmoticonsChanged,
                                        &CSettings::signal_ThemeChipsChanged,
                                        &CSettings::signal_ThemeCartoonAvatarsChanged})
        connect(pSettings, signal, &page, record);

    if (instant) {
        // A real key press toggles the box, so the page reacts as it would to a user.
        QTest::keyClick(Find<QCheckBox>(&page, "CB_ApplyInstant"), Qt::Key_Space);
        QVERIFY(pSettings->GetThemeApplyInstant());
        QVERIFY(!Find<QPushButton>(&page, "PB_Apply")->isEnabled());
        // One step of one kind writes all of them.
        Find<QPushButton>(&page, "PB_Dealer_Next")->click();
    } else {
        // The dealer has now moved twice, from position i to i + 2 of 4, so it still differs from
        // the stored theme and counts among the changed kinds.
        Find<QPushButton>(&page, "PB_Dealer_Next")->click();
        // A step alone must leave the settings untouched; only the Apply button below writes.
        QVERIFY(senders.isEmpty());
        Find<QPushButton>(&page, "PB_Apply")->click();
    }
    // Each kind's setting is the theme its combo box shows.
    for (const SKind& kind : Kinds) {
        auto* pCombo = Find<QComboBox>(&page, QStringLiteral("CO_") + kind.name);
        // Without a selection the text compared below would be empty and say nothing about a
        // theme.
        QVERIFY(pCombo->currentIndex() >= 0);
        QCOMPARE(kind.container()->GetTitle((pSettings->*kind.get)()), pCombo->currentText());
    }
    // Seven kinds changed (the chips have one theme); the page was the sender.
    QCOMPARE(senders.size(), 7);
    for (const QObject* pSender : senders)
        QCOMPARE(pSender, &page);
}

void TestThemesPage::followsChangesMadeElsewhere_data()
{
    QTest::addColumn<bool>("fromPage");
    QTest::newRow("another sender") << false;
    QTest::newRow("the page itself") << true;
}

// The page tells its own writes from foreign ones by the sender. A foreign change moves the combo
// box; one the page sent itself leaves it as it is.
void TestThemesPage::followsChangesMadeElsewhere()
{
    QFETCH(bool, fromPage);
    CSettings* pSettings = CSettings::GetInstance();
    pSettings->SetThemeApplyInstant(false, nullptr, false);
    CThemesDesignerPage page;
    auto* pCombo = Find<QComboBox>(&page, "CO_Emoticons");
    const QString before = pCombo->currentText();
    // The result is compared without running the event loop, so the page has to follow within this
    // call.
    pSettings->SetThemeEmoticons(20, fromPage ? &page : nullptr, false);
    QCOMPARE(pCombo->currentText(), fromPage ? before : QStringLiteral("Bravo"));
}

void TestThemesPage::namesSortAsText_data()
{
    QTest::addColumn<bool>("withIds");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("selected");

    // The general kind: Classic (1), Night (2) and the test themes.
    QTest::newRow("titles, case ignored") << false << QStringList{"alpha", "Bravo", "charlie", "Classic", "Night"}
                                          << "Bravo";
    // Characters are compared, not numbers: "#10" comes before "#2" because 1 sorts before 2, and
    // "#1 Classic" comes before "#10 alpha" because a space sorts before 0.
    QTest::newRow("ids as text: 10 before 2")
        << true << QStringList{"#1 Classic", "#10 alpha", "#2 Night", "#20 Bravo", "#30 charlie"} << "#20 Bravo";
}

void TestThemesPage::namesSortAsText()
{
    QFETCH(bool, withIds);
    QFETCH(QStringList, names);
    QFETCH(QString, selected);
    CThemesDesignerPage page;
    auto* pCombo = Find<QComboBox>(&page, "CO_General");
    // Bravo is at position 1 without ids and at position 3 with them, so keeping the old index
    // would select another theme after the re-sort.
    pCombo->setCurrentIndex(pCombo->findText(QStringLiteral("Bravo")));
    CSettings::GetInstance()->SetAddThemeIDToName(withIds, nullptr, false);
    // The names are read again on a language change.
    emit CTranslation::GetInstance()->signal_TranslationChanged();
    QCOMPARE(Items(pCombo), names);
    // The selection stays with its theme.
    QCOMPARE(pCombo->currentText(), selected);
}

void TestThemesPage::reloadIntervalHeldInRange_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("shown");

    QTest::newRow("below 5") << 2 << 5;
    QTest::newRow("within") << 30 << 30;
    QTest::newRow("above 60") << 90 << 60;
}

// The page limits only what it shows; the reloader keeps its own value until the user edits the
// box. With 90 stored, the box shows 60.
void TestThemesPage::reloadIntervalHeldInRange()
{
    QFETCH(int, stored);
    QFETCH(int, shown);
    CThemeReloader* pReloader = CThemeReloader::GetInstance();
    pReloader->SetInterval(stored);
    // Read back instead of reusing the stored number, so the later check compares against what the
    // reloader really holds.
    const int interval = pReloader->GetInterval();
    CThemesDesignerPage page;
    QCOMPARE(Find<QSpinBox>(&page, "SB_AutoReloadTime")->value(), qBound(5, interval, 60));
    QCOMPARE(Find<QSpinBox>(&page, "SB_AutoReloadTime")->value(), shown);
    // Not written back until the box is changed.
    QCOMPARE(pReloader->GetInterval(), interval);
    // The new value must differ from the shown one, since a spin box signals nothing when its
    // value stays the same; hence 31 where 30 is shown.
    Find<QSpinBox>(&page, "SB_AutoReloadTime")->setValue(shown == 30 ? 31 : 30);
    QCOMPARE(pReloader->GetInterval(), shown == 30 ? 31 : 30);
}

void TestThemesPage::previewGrid_data()
{
    QTest::addColumn<int>("windowWidth");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QSize>("canvas");

    // Seven tiles of 220 x 190 with 10-pixel gaps.
    QTest::newRow("three columns") << 800 << 3 << QSize(700, 610);
    QTest::newRow("four columns") << 1040 << 4 << QSize(930, 410);
    // The window is narrower than a single tile, yet one column remains, and the canvas is 10 +
    // 230 = 240 wide and 10 + 7 * 200 = 1410 high.
    QTest::newRow("narrow: one column") << 120 << 1 << QSize(240, 1410);
}

void TestThemesPage::previewGrid()
{
    QFETCH(int, windowWidth);
    QFETCH(int, columns);
    QFETCH(QSize, canvas);

    OpenThemePreviewContainer(Themes::CardBack(), nullptr);
    CThemePreviewContainer* pWindow = ThemePreviewContainer();
    QVERIFY(pWindow);
    QCOMPARE(pWindow->windowTitle(), Themes::CardBack()->GetThemeName());
    // Without this the window's own minimum size could stop the 120-pixel row from taking effect.
    pWindow->setMinimumSize(0, 0);
    pWindow->resize(windowWidth, 640);
    // Depends on the widget style, so it is measured rather than assumed.
    const int scrollBar = pWindow->ScrollArea()->verticalScrollBar()->width();
    QCOMPARE(CThemePreviewContainer::Columns(pWindow->width(), scrollBar, 220), columns);
    // Called directly so the check does not depend on when the resize event arrives.
    pWindow->UpdateLayout();
    QCOMPARE(pWindow->Canvas()->size(), canvas);
    const QList<CThemePreview*> tiles = pWindow->Tiles();
    QCOMPARE(tiles.size(), 7);
    // Tiles fill row by row. With three columns, tile 4 is in column 1 of row 1, so its corner is
    // at (240, 210).
    for (int i = 0; i < tiles.size(); ++i)
        QCOMPARE(tiles.at(i)->geometry(), QRect(10 + (i % columns) * 230, 10 + (i / columns) * 200, 220, 190));
}

void TestThemesPage::previewTiles()
{
    CSettings* pSettings = CSettings::GetInstance();
    // Id 20 is Bravo; it is made current before the window opens, so its tile should start
    // checked.
    pSettings->SetThemeCardBack(20, nullptr, false);
    SpinEventLoop();
    OpenThemePreviewContainer(Themes::CardBack(), nullptr);
    CThemePreviewContainer* pWindow = ThemePreviewContainer();
    QStringList titles;
    // Titles of all checked tiles are joined, so a second checked tile would lengthen the text and
    // fail the comparison with "Bravo".
    QString checked;
    for (CThemePreview* pTile : pWindow->Tiles()) {
        titles << pTile->GetTitle();
        if (pTile->isChecked())
            checked += pTile->GetTitle();
        QCOMPARE(pTile->size(), QSize(220, 190));
        QCOMPARE(pTile->toolTip(), pTile->GetTitle());
        auto* pPreview = pTile->findChild<QLabel*>(QStringLiteral("LB_Preview"));
        QCOMPARE(pPreview->size(), QSize(200, 150));
        QVERIFY(!pPreview->pixmap(Qt::ReturnByValue).isNull());
    }
    // By title, letter case aside; the shipped back is "Blue Back".
    QCOMPARE(titles, (QStringList{"alpha", "Blue Back", "Bravo", "charlie", "Delta", "echo", "Foxtrot"}));
    QCOMPARE(checked, QStringLiteral("Bravo"));

    // Pressing the current tile only unchecks it.
    QSignalSpy themeChanges(Themes::CardBack(), &CThemeContainer::signal_ThemeChanged);
    // These pointers are used again after the theme change, so the window has to update its tiles
    // in place and not replace them.
    CThemePreview* pCurrent = nullptr;
    CThemePreview* pOther = nullptr;
    for (CThemePreview* pTile : pWindow->Tiles()) {
        if (pTile->GetTitle() == QLatin1String("Bravo"))
            pCurrent = pTile;
        if (pTile->GetTitle() == QLatin1String("echo"))
            pOther = pTile;
    }
    QTest::mouseClick(pCurrent, Qt::LeftButton);
    // Gives a late theme change the chance to arrive; otherwise the empty spy below would prove
    // little.
    SpinEventLoop();
    QVERIFY(!pCurrent->isChecked());
    QCOMPARE(pSettings->GetThemeCardBack(), 20);
    QVERIFY(themeChanges.isEmpty());

    // Another tile makes its theme current; the tiles follow the change.
    QTest::mouseClick(pOther, Qt::LeftButton);
    QCOMPARE(pSettings->GetThemeCardBack(), 50);
    // The setting is written at once, but the container reports the change later, so this waits;
    // the tiles are checked only afterwards.
    QTRY_COMPARE(themeChanges.size(), 1);
    QVERIFY(pOther->isChecked());
    QVERIFY(!pCurrent->isChecked());
}

// Follows the single preview window through reuse, a change of kind, closing and a fresh opening.
void TestThemesPage::onePreviewWindow()
{
    QWidget parent;
    OpenThemePreviewContainer(Themes::Dealer(), &parent);
    // A guarded pointer, because the window deletes itself once closed and the test has to notice
    // that.
    QPointer<CThemePreviewContainer> pWindow = ThemePreviewContainer();
    QCOMPARE(pWindow->parentWidget(), &parent);
    QCOMPARE(pWindow->Tiles().size(), 4);
    const QList<CThemePreview*> dealerTiles = pWindow->Tiles();
    // The same kind again: shown, not rebuilt.
    OpenThemePreviewContainer(Themes::Dealer(), nullptr);
    // Compares the tile pointers, so tiles that were rebuilt with equal content would fail.
    QCOMPARE(pWindow->Tiles(), dealerTiles);
    // Another kind: the same window, its tiles.
    OpenThemePreviewContainer(Themes::Chips(), nullptr);
    QCOMPARE(ThemePreviewContainer(), pWindow.data());
    QCOMPARE(pWindow->windowTitle(), Themes::Chips()->GetThemeName());
    QCOMPARE(pWindow->Tiles().size(), 1);
    // Closed, the next opening builds a new one with the parent given then.
    QVERIFY(pWindow->close());
    // Deletion happens after close() has returned, so the event loop must run before the pointer
    // clears.
    QTRY_VERIFY(!pWindow);
    OpenThemePreviewContainer(Themes::Chips(), nullptr);
    QVERIFY(ThemePreviewContainer());
    QVERIFY(!ThemePreviewContainer()->parentWidget());
}

// The class is declared in this source file, so its generated moc code has to be included here as
// well.
QTEST_MAIN(TestThemesPage)
#include "tst_themespage.moc"
