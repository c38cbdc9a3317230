/*
 * Runs each test at two layout sizes: a data row gives the size, the test builds its own STable
 * scene for it, creates the real table elements on that scene's view and asks them for their
 * items. An item passes when it has base data; for the controls, the area backgrounds and the beam
 * frames, the named picture must also be a file on disk. Theme, language and resources are global
 * and set once in initTestCase, which has to succeed before a scene is built. Scenes and elements
 * are locals of the test functions, so each row starts with fresh ones.
 */
#include "ActionAreaRules.h"
#include "CActionButtons.h"
#include "CBeam.h"
#include "CButton.h"
#include "CCheckBox.h"
#include "CCustomViewData.h"
#include "CGameModel.h"
#include "CJackpot.h"
#include "CPixmapData.h"
#include "CRake.h"
#include "CSeatMarkers.h"
#include "CSettings.h"
#include "CTableCards.h"
#include "CTableCustomView.h"
#include "CTableFixture.h"
#include "CTranslation.h"
#include "TableSceneFixture.h"

#include <QFileInfo>
#include <QTest>

#include <memory>

using namespace GameDefines;

// The action area and the table decorations on the shipped table theme with
// its compiled-in layouts, large and small, in English: every item these
// elements ask for is in the layouts, every picture the layouts name for
// them exists, and every label they set has its English text.
namespace {

// The view of a seat count at a layout's size.
struct STable : STableScene
{
    // Takes the size first and passes it on second; STableScene expects the seat count in front.
    STable(QSize size, int seats) : STableScene(seats, size, true) {}
};

// A layout item that names a picture names one that exists.
bool Found(const CSceneElement& item)
{
    // Looks only at the base data, not at the file behind it, so callers that care about the image
    // check its path as well.
    return item.GetBaseData() != nullptr;
}

// Reads the alias the item has at the moment of the call, so a failure names the exact look or
// seat that was being tried.
QString Missing(const CSceneElement& item)
{
    return QStringLiteral("no layout item ") + item.GetAlias();
}

// An empty text counts too, so a label that was never set fails just like one whose key has no
// text.
bool Untranslated(const QString& text)
{
    return text.isEmpty() || text.contains(QLatin1String("NOT IN TRANSLATION"));
}

} // namespace

// Qt Test runs each test slot once per row of the slot with the same name plus _data; all three of
// those take their rows from Sizes.
class TestActionAreaLayouts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void controls_data();
    void controls();
    void actionLabels_data();
    void actionLabels();
    void decorations_data();
    void decorations();

private:
    void Sizes();
    // Every look of a control: idle, hovered, checked, disabled.
    void CheckLooks(STable& table, CSceneControl& control);

    // Held by pointer so that the environment is built in initTestCase, where a failed IsValid can
    // stop the run, and released in cleanupTestCase.
    std::unique_ptr<CTableTestEnvironment> m_pEnv;
};

// A failure here makes Qt Test skip the test functions, so none of them runs on a half-built
// environment.
void TestActionAreaLayouts::initTestCase()
{
    m_pEnv.reset(new CTableTestEnvironment);
    QVERIFY(m_pEnv->IsValid());
    CSettings::GetInstance()->SetThemePokerTable(1, nullptr, false);
    // The label checks only recognise missing texts, not a wrong language, so English has to be
    // confirmed once here.
    QCOMPARE(CTranslation::GetInstance()->GetCurrentLanguageShort(), QStringLiteral("en"));
    CTableCustomView::InitResources();
}

// By now the scenes are gone, since they are locals of the test functions, so nothing built on the
// environment is left when it is destroyed.
void TestActionAreaLayouts::cleanupTestCase()
{
    m_pEnv.reset();
}

// Both sizes have the same proportions, 32 to 21. The "large" column repeats what the size says,
// so that controls() can pick the expectations that differ between the two layouts.
void TestActionAreaLayouts::Sizes()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("large");
    QTest::newRow("large") << QSize(1280, 840) << true;
    QTest::newRow("small") << QSize(800, 525) << false;
}

// Goes through all 2 x 2 x 2 = 8 combinations of the three flags. A failing check returns from
// this helper only, so the caller has to ask whether the test has failed.
void TestActionAreaLayouts::CheckLooks(STable& table, CSceneControl& control)
{
    for (bool checked : {false, true}) {
        for (bool hovered : {false, true}) {
            for (bool enabled : {true, false}) {
                control.SetChecked(checked);
                // Hover is called only when the state has to change. The control is still hovered
                // when the checked pass begins, for example, so that pass starts by taking the
                // hover away.
                if (hovered != control.IsHovered())
                    table.Hover(control.Picture(), hovered);
                control.SetEnabled(enabled);
                // Refreshes the control after all three settings, so that the picture and text
                // read next belong to this combination.
                control.UpdateState();
                QVERIFY2(Found(control.Picture()), qPrintable(Missing(control.Picture())));
                QVERIFY2(Found(control.Text()), qPrintable(Missing(control.Text())));
                // Each look has a picture of its own, and it is there.
                const QString path = control.Picture().GetBaseData()
                                         ? static_cast<CPixmapData*>(control.Picture().GetBaseData())->GetPixmapPath()
                                         : QString();
                // isFile is false for an empty path and for a directory, so an entry that has base
                // data but names no usable picture fails here.
                QVERIFY2(QFileInfo(path).isFile(), qPrintable(control.Picture().GetAlias() + QLatin1Char(' ') + path));
            }
        }
    }
    // Puts the control back to idle for the steps that follow; this is reached only when every
    // look has passed.
    table.Hover(control.Picture(), false);
    control.SetEnabled(true);
    control.SetChecked(false);
}

void TestActionAreaLayouts::controls_data()
{
    Sizes();
}

// Works in three stages: the looks of each control, the named entries of the layout, then which
// parts show for an action and for a pre-action.
void TestActionAreaLayouts::controls()
{
    QFETCH(QSize, size);
    QFETCH(bool, large);

    STable table(size, 10);
    // Makes sure the view took the layout meant by the row; otherwise both rows could test the
    // same one unnoticed.
    QCOMPARE(table.view->GetCurrentCustomViewData()->GetSize().width(), large ? 1280 : 800);
    CActionButtons area(nullptr, table.view.get());
    QList<CSceneControl*> controls;
    // Action buttons and pre-action boxes are numbered from 1, presets from 0. The list ends up
    // with 20 controls, which makes 160 looks per size.
    for (int i = 1; i <= 4; ++i)
        controls << area.ActionButton(i);
    for (int i = 0; i < 3; ++i)
        controls << area.PresetButton(i);
    controls << area.TimeBankButton() << area.MinButton() << area.MaxButton() << area.MinusButton()
             << area.PlusButton();
    for (int i = 1; i <= 6; ++i)
        controls << area.PreActionBox(i);
    controls << area.WaitForBBBox() << area.FoldAnyBetBox();
    for (CSceneControl* control : controls) {
        CheckLooks(table, *control);
        // Without this the loop would go on to the next control after a failure inside CheckLooks.
        if (QTest::currentTestFailed())
            return;
    }

    CCustomViewData* data = table.view->GetCurrentCustomViewData();
    for (const char* name :
         {"container.actionarea.action", "container.actionarea.action.left", "container.actionarea.action.right",
          "container.actionarea.action.slider", "container.actionarea.preaction", "container.actionarea.waitforbb",
          "container.actionarea.waitinglist", "container.actionarea.foldanybet"})
        QVERIFY2(data->GetContainerData(QLatin1String(name)), name);
    // Checked in both directions: the small layout must have this container and the large one must
    // not.
    QCOMPARE(data->GetContainerData(QStringLiteral("container.timebankarea")) != nullptr, !large);
    for (const char* name : {"widget.slider", "widget.slidervalue"})
        QVERIFY2(data->GetWidgetData(QLatin1String(name)), name);
    for (const char* name : {"actionarea.slider.background", "actionarea.preaction.background",
                             "actionarea.waitforbb.background", "actionarea.waitinglist.background",
                             "actionarea.foldanybet.background"}) {
        CPixmapData* picture = data->GetPixmapData(QLatin1String(name));
        // The null test comes first, so a missing entry fails under its name instead of being
        // dereferenced.
        QVERIFY2(picture && QFileInfo(picture->GetPixmapPath()).isFile(), name);
    }
    QVERIFY(Found(area.WaitForBBText()));
    QVERIFY(Found(area.WaitingListText()));

    // The controls of each part lie inside its container, so the part's
    // container shows and hides them.
    ActionButtonsStruct r;
    r.area = AAT_ACTION;
    r.type1 = ABT_FOLD;
    r.type2 = ABT_CALL;
    r.type3 = ABT_RAISE;
    r.type4 = ABT_RAISE_ALLIN;
    r.sliderVisible = true;
    r.sliderMin = 200;
    r.sliderMax = 5000;
    r.value4 = 5000;
    r.timeBankSeconds = 20;
    area.SetButtons(r);
    // isVisibleTo(nullptr) takes the item's ancestors into account, so an item in a hidden
    // container counts as hidden even if it was never hidden itself.
    for (int i = 1; i <= 4; ++i)
        QVERIFY(area.ActionButton(i)->Picture().isVisibleTo(nullptr));
    QVERIFY(area.MinusButton()->Picture().isVisibleTo(nullptr));
    QVERIFY(area.TimeBankButton()->Picture().isVisibleTo(nullptr));
    QVERIFY(!area.PreActionBox(1)->Picture().isVisibleTo(nullptr));
    // The struct is reused and sliderVisible stays true, so it is the change of area that has to
    // make the minus button disappear.
    r.area = AAT_PRE_ACTION;
    r.type1 = ABT_PRE_FOLD;
    area.SetButtons(r);
    QVERIFY(!area.ActionButton(1)->Picture().isVisibleTo(nullptr));
    QVERIFY(!area.MinusButton()->Picture().isVisibleTo(nullptr));
    QVERIFY(area.PreActionBox(1)->Picture().isVisibleTo(nullptr));
    QVERIFY(!area.WaitForBBBox()->Picture().isVisibleTo(nullptr));
}

void TestActionAreaLayouts::actionLabels_data()
{
    Sizes();
}

// Every label the two decision tables can set reads in English, money and
// places filled in.
void TestActionAreaLayouts::actionLabels()
{
    QFETCH(QSize, size);

    STable table(size, 6);
    CActionButtons area(nullptr, table.view.get());
    // Counts the labels shown, 78 at the end, so that a label which no longer appears fails the
    // test as well as one that reads badly.
    int labels = 0;
    // Runs past the types the two tables list, the highest being 219; a number without a label has
    // to leave its buttons hidden.
    for (int type = 0; type < 256; ++type) {
        ActionButtonsStruct r;
        r.area = AAT_ACTION;
        // All positions get the same type and each decides for itself whether to show it: type 10
        // appears at positions 3 and 4, type 13 only at 1.
        r.type1 = r.type2 = r.type3 = r.type4 = ActionButtonType(type);
        r.value1 = r.value2 = r.value3 = r.value4 = 1234;
        r.timeBankSeconds = 15;
        r.moneyType = GlobalDefines::MONEYTYPE_PLAY;
        // The limit matters for types 11 and 12 at position 3, which use another key under fixed
        // limit.
        for (GlobalDefines::LimitType limit : {GlobalDefines::LT_NO_LIMIT, GlobalDefines::LT_FIXED_LIMIT}) {
            r.limitType = limit;
            area.SetButtons(r);
            for (int p = 1; p <= 4; ++p) {
                if (!area.ActionButton(p)->IsVisible())
                    continue;
                ++labels;
                const QString text = area.ActionButton(p)->Text().GetTranslatedText();
                QVERIFY2(!Untranslated(text) && !text.contains(QLatin1Char('#')),
                         qPrintable(QStringLiteral("type %1 at %2: %3").arg(type).arg(p).arg(text)));
            }
            QVERIFY(!Untranslated(area.TimeBankButton()->Text().GetTranslatedText()));
        }
        // Types 1 to 4 keep their values from above; the six boxes are filled with the same type.
        // One pass is enough because PreActionLabel takes no limit.
        r.area = AAT_PRE_ACTION;
        r.type5 = r.type6 = ActionButtonType(type);
        r.value5 = r.value6 = 1234;
        area.SetButtons(r);
        for (int box = 1; box <= 6; ++box) {
            if (!area.PreActionBox(box)->IsVisible())
                continue;
            ++labels;
            const QString text = area.PreActionBox(box)->Text().GetTranslatedText();
            QVERIFY2(!Untranslated(text) && !text.contains(QLatin1Char('#')),
                     qPrintable(QStringLiteral("pre-action %1 in box %2: %3").arg(type).arg(box).arg(text)));
        }
    }
    // The 31 type and position rows of the action area under both limits,
    // and the 16 of the pre-action boxes.
    QCOMPARE(labels, 2 * 31 + 16);

    // The digit looked for below comes from value1, which shows that the number reached the text.
    ActionButtonsStruct waiting;
    waiting.area = AAT_ACTION;
    waiting.type1 = ABT_LEAVE_WAITINGLIST;
    waiting.value1 = 3;
    area.SetButtons(waiting);
    QVERIFY(!Untranslated(area.WaitingListText().GetTranslatedText()));
    QVERIFY(area.WaitingListText().GetTranslatedText().contains(QLatin1Char('3')));
    // Both values of the option are tried, as each must give a text.
    for (quint32 active : {1u, 0u}) {
        ActionButtonsStruct bb;
        bb.area = AAT_WAIT_FOR_BB;
        bb.type1 = ABT_WAIT_FOR_BB_OPTION;
        bb.value1 = active;
        area.SetButtons(bb);
        QVERIFY(!Untranslated(area.WaitForBBText().GetTranslatedText()));
    }
    // The casts give the list a single element type, which the range-for needs to deduce it.
    for (CSceneControl* control : {static_cast<CSceneControl*>(area.WaitForBBBox()),
                                   static_cast<CSceneControl*>(area.FoldAnyBetBox()),
                                   static_cast<CSceneControl*>(area.MinButton()),
                                   static_cast<CSceneControl*>(area.MaxButton())})
        QVERIFY2(!Untranslated(control->Text().GetTranslatedText()), qPrintable(control->Text().GetAlias()));
    // These texts are looked up by key instead of being read from a control.
    for (const char* key : {"RAISESLIDER_PLEASEENTERNUMBERBETWEEN", "FREE_TO_CHECK"})
        QVERIFY2(!Untranslated(CTranslation::GetInstance()->GetTranslatedString(QLatin1String(key), QStringLiteral("PKRT"), -1)), key);
    QVERIFY(!Untranslated(CTranslation::GetInstance()->GetTranslatedString(QStringLiteral("MENU_INFO"), QStringLiteral("CORE"), -1)));
}

void TestActionAreaLayouts::decorations_data()
{
    Sizes();
}

void TestActionAreaLayouts::decorations()
{
    QFETCH(QSize, size);

    STable table(size, 10);
    CGameModel& model = table.model;
    for (quint8 seat = 0; seat < 10; ++seat)
        model.SetPlayer(seat, QStringLiteral("p%1").arg(seat));

    // Dealer chip and light at the middle and at every place of ten seats.
    CDealerChip chip(nullptr, table.view.get());
    CCurrentPlayerLight light(nullptr, table.view.get());
    QVERIFY2(Found(chip.Item()), qPrintable(Missing(chip.Item())));
    for (quint8 seat = 0; seat < 10; ++seat) {
        chip.SetDealer(seat);
        light.SetCurrentPlayer(seat);
        QVERIFY2(Found(chip.Item()), qPrintable(Missing(chip.Item())));
        QVERIFY2(Found(light.Item()), qPrintable(Missing(light.Item())));
    }

    // Board cards in each effect, burn cards, their tray and the deck.
    for (quint8 i = 0; i < 5; ++i)
        model.SetTableCard(i, quint8(10 + i));
    model.SetBurnCardCount(3);
    // The jackpot bit is set here together with the burn cards' bit, ahead of the CJackpot checks
    // further down.
    model.SetTableConfigBits(TC_BURN_CARDS | TC_BAD_BEAT_JACKPOT);
    CTableCards cards(nullptr, table.view.get());
    cards.UpdateItem();
    for (int i = 0; i < 5; ++i)
        QVERIFY2(Found(cards.Card(i)), qPrintable(Missing(cards.Card(i))));
    // The winning display is switched on for one seat and one card is marked; UpdateWinningCards
    // then has to change the aliases of all the board cards, not just the marked one.
    model.SetPlayerUseWinningCardDisplay(0, true);
    model.SetTableCardIsWinning(1, true);
    cards.UpdateWinningCards();
    // Card() counts from 0 and the aliases from 1, so Card(1) is table.card2. The items are looked
    // up again below because their aliases have changed.
    QCOMPARE(cards.Card(1).GetAlias(), QStringLiteral("table.card2.winning.front"));
    QCOMPARE(cards.Card(0).GetAlias(), QStringLiteral("table.card1.notwinning.front"));
    for (int i = 0; i < 5; ++i)
        QVERIFY2(Found(cards.Card(i)), qPrintable(Missing(cards.Card(i))));
    for (int k = 0; k < 3; ++k)
        QVERIFY2(Found(cards.BurnCard(k)), qPrintable(Missing(cards.BurnCard(k))));
    QVERIFY(Found(cards.BurnBackground()));
    QVERIFY(cards.BurnBackground().isVisible());
    QVERIFY(Found(cards.Deck()));

    CRake rake(nullptr, table.view.get());
    QVERIFY(Found(rake.Chips()));
    QVERIFY(Found(rake.Value()));

    CJackpot jackpot(nullptr, table.view.get());
    jackpot.UpdateItem();
    QVERIFY(Found(jackpot.Logo()));
    QVERIFY(Found(jackpot.Background()));
    QVERIFY(Found(jackpot.Amount()));

    // A beam picture for every seat, and the three sequences' frames.
    CBeam beam(nullptr, table.view.get());
    beam.UpdateItem();
    for (int seat = 0; seat < 10; ++seat)
        QVERIFY2(Found(beam.SeatItem(seat)), qPrintable(Missing(beam.SeatItem(seat))));
    const CTableCustomView::SSettings& settings = table.view->m_Settings;
    for (const CTableCustomView::SBeamSettings* sequence :
         {&settings.BeamAnimAway, &settings.BeamAnimBack, &settings.BeamAnimBreak}) {
        // Stops at an invalid sequence before its frame numbers are used.
        QVERIFY(sequence->bValid);
        QVERIFY(sequence->iDuration > 0);
        // A sequence may run backwards; with start 10 and end 1 the loop still visits 1 to 10.
        for (int frame = qMin(sequence->iStartFrame, sequence->iEndFrame);
             frame <= qMax(sequence->iStartFrame, sequence->iEndFrame); ++frame) {
            // The frame number is written without leading zeros and the extension is stored
            // without its dot.
            const QString path = sequence->strPrefix + QString::number(frame) + QLatin1Char('.') +
                                 sequence->strExtension;
            QVERIFY2(QFileInfo(path).isFile(), qPrintable(path));
        }
    }
}

// Pixmaps and scene items need a GUI application object, which this macro creates. The moc file is
// included because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestActionAreaLayouts)
#include "tst_actionarealayouts.moc"
