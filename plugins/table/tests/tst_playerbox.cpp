// The player box on a real table view with the compiled layouts of the
// shipped table theme (theme 1) or, where a case needs layout settings of its
// own, the same layouts with those settings (theme 2); the card, chip, dealer
// and cartoon-avatar catalogues read the shipped themes.
#include "CCards.h"
#include "CCartoonAvatars.h"
#include "CChatModel.h"
#include "CCustomViewData.h"
#include "CDealer.h"
#include "CGameModel.h"
#include "CMenu.h"
#include "CMenuManager.h"
#include "CPlayerBox.h"
#include "CPlayerLists.h"
#include "CPlayerTaggingModel.h"
#include "CPokerTableConfig.h"
#include "CSceneContainerItem.h"
#include "CSettings.h"
#include "CSoundManager.h"
#include "CSoundPlayer.h"
#include "CTableCustomView.h"
#include "CTableInfoTexts.h"
#include "CTableSounds.h"
#include "CThemeContainer.h"
#include "CThemeContainerElement.h"
#include "CUserInfo.h"
#include "GlobalsMoney.h"
#include "Pathes.h"
#include "PlayerBoxRules.h"
#include "PlayerMenuSeam.h"
#include "SignalHelpers.h"
#include "TableSceneFixture.h"
#include "ThemeTestKind.h"
#include "Themes.h"
#include "TranslationFixture.h"

#include <QFileInfo>
#include <QImage>
#include <QStyleOptionGraphicsItem>
#include <QTemporaryDir>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QStyleOptionGraphicsItem>
#include <QTest>
#include <QTextDocument>
#include <QTimeLine>

#include <memory>

using namespace GameDefines;
using namespace PlayerBoxRules;

namespace {

// Themes written by WriteOwnLayout go under this id. initTestCase lists it beside the shipped
// theme in "theme_pokertable=1,2", so a case can switch to it with UseTheme(OwnTheme).
const int OwnTheme = 2;

// Theme 2: the compiled large layouts with the given settings.
bool WriteOwnLayout(const QByteArray& settings)
{
    // Both files are written anew on each call, so the settings of an earlier row do not survive.
    // Writing alone changes nothing on screen: the caller has to follow with UseTheme(OwnTheme),
    // which reloads the element. The result is false if either file cannot be written, which is
    // why callers wrap the call in QVERIFY.
    const QString dir = Pathes::Theme(Pathes::ThemeRoot(QStringLiteral("pokertable")), OwnTheme);
    QDir().mkpath(dir);
    QByteArray layout = "<?xml version='1.0'?><viewdata version='1.0'>";
    // The includes pull the compiled large documents in by resource path, so a test layout differs
    // from them just by what is appended after the loop. With no settings the theme gives the
    // plain defaults, which avatars() relies on.
    for (const char* doc : {"global", "playerbox", "cards", "chips", "table", "variables"})
        layout += QByteArray("<include src=':/res/tableview/large/") + doc + ".xml'/>";
    layout += settings + "</viewdata>";
    return ThemeFiles::Write(dir + QStringLiteral("/config.xml"),
                             ThemeFiles::Config("<component name='tableview'><any><customview "
                                                "src='table.xml'/></any></component>")) &&
           ThemeFiles::Write(dir + QStringLiteral("/table.xml"), layout);
}

// Setting the id is not enough when theme 2 has been rewritten under the same id, so the element
// is reloaded each time. The event loop then spins, so that work queued by the change is done
// before the case goes on.
void UseTheme(int id)
{
    Themes::PokerTable()->SetThemeID(id);
    Themes::PokerTable()->GetElement()->Reload();
    SpinEventLoop();
}

QByteArray Setting(const char* key, const char* value)
{
    // Key and value go into single-quoted attributes as they are. A value with an apostrophe, an
    // ampersand or a less-than sign would make the layout file malformed.
    return QByteArray("<setting key='") + key + "' value='" + value + "'/>";
}

// One table as the view controller holds it, with the boxes of its seats.
struct STable : STableScene
{
    // Indexed by seat, with null entries for seats whose box was not asked for yet. QPointer
    // matters because a box can be deleted from outside this list, as deletedInItsOwnClick() does;
    // the entry then turns null and neither the destructor nor Reset deletes it twice.
    QList<QPointer<CPlayerBox>> boxes;

    // Seats and own seat are fixed here for cases that need a table to themselves. The default for
    // the own seat makes the viewer an observer, who sees the table from no seat.
    explicit STable(int seats = 6, quint8 me = CGameModel::NoSeat) : STableScene(seats, QSize(1280, 840), true)
    {
        model.SetMoneyType(GlobalDefines::MONEYTYPE_PLAY);
        model.SetMyPlayer(me);
    }
    // The boxes are made without a parent, so this struct owns them. A derived destructor runs
    // before the members of its base are destroyed, so the boxes go while the view and the model
    // of STableScene are still there, unless a case has reset the view itself.
    ~STable()
    {
        for (const QPointer<CPlayerBox>& box : boxes)
            delete box.data();
    }
    // Back to an empty table with new boxes, for the next case on this view.
    void Reset(quint8 me)
    {
        // The boxes go first, so none of them reacts to the model being emptied below. The view
        // stays, which is the point of reusing the table.
        for (const QPointer<CPlayerBox>& box : boxes)
            delete box.data();
        boxes.clear();
        // The loop covers the model's full range of seats and not just the seats of this table, so
        // no leftover depends on the seat count.
        for (quint8 seat = 0; seat < CGameModel::MaxSeats; ++seat) {
            model.ResetPlayer(seat);
            model.SetPlayerCardSelectionEnabled(seat, false);
            model.SetPlayerToolTip(seat, CTranslationItem());
        }
        // What follows undoes the table-wide values that the rows on the shared table set. A new
        // row that changes another table-wide value of the model has to put it back here too, or
        // the next row starts with it. The jackpot mark is the exception, which Shared() deals
        // with by building a new table.
        model.ResetPlayerFoldedCards();
        model.SetCurrentBetsCount(0);
        model.SetMyPlayer(me);
        model.SetIsHandHistory(false);
        model.SetDealerChipPlayer(CGameModel::NoSeat);
        model.SetShowOtherPlayersBigCards(false);
        model.SetTableRotation(0);
        model.SetCurrentPlayer(CGameModel::NoSeat);
        model.SetCurrentPlayerTime(0);
        model.SetCurrentPlayerMaxTime(0);
        model.SetTableConfigBits(quint32(0));
        model.SetCardDisplayType(CDT_NONE);
        model.SetMaxPlayerCards(0);
        model.SetMoneyType(GlobalDefines::MONEYTYPE_PLAY);
    }
    // Boxes are built on first use and read the model as it stands at that moment. State set
    // before the first call is therefore tested through the full refresh, while state set after it
    // reaches the box just by a signal or by the update method the case calls.
    CPlayerBox& Box(quint8 seat)
    {
        // Grows the list up to the seat with null entries: asking for seat 3 of an empty list adds
        // four entries, 0 to 3, and the test below then finds entry 3 null.
        while (boxes.size() <= seat)
            boxes << QPointer<CPlayerBox>();
        // A null entry means either that the box was never built or that it has been deleted
        // since; both lead to a new box.
        if (!boxes.at(seat)) {
            // As the view controller does: build, then refresh.
            boxes[seat] = new CPlayerBox(nullptr, view.get(), seat);
            boxes.at(seat)->UpdateItem();
        }
        return *boxes.at(seat);
    }
    // The nickname goes in first, then the flags and the money of that player. The default of 1000
    // is deliberately not zero in effect: a seat with no money shows the all-in mark instead of
    // its amount, as moneyMarks() checks.
    void Sit(quint8 seat, const QString& nick, quint16 flags, quint32 money = 1000)
    {
        model.SetPlayer(seat, nick);
        model.SetPlayerState(seat, flags);
        model.SetPlayerMoney(seat, money);
    }
    // Aliases count places from 1 and seats from 0, so without rotation seat 3 has its action
    // badge in "container.player4.action". Callers check the result or pass it to Shown(), which
    // takes null.
    CSceneContainerItem* Container(const QString& alias) const
    {
        return view->GetScene()->GetSceneContainerItem(alias);
    }
};

// Whether a container of the scene shows (a hide effect still running counts as gone).
bool Shown(CSceneContainerItem* container)
{
    // Visibility alone is not enough, because an item that fades out stays visible until its
    // effect ends. Without the phase test a case would have to wait for the effect before it could
    // check that a badge is gone. A null container counts as not shown.
    return container && container->isVisible() && container->GetEffectPhase() != CSceneElement::EP_Hide;
}

// Whether the item draws anything.
bool Painted(QGraphicsItem& item)
{
    // Rounds the bounding rectangle outwards to whole pixels, so nothing at a fractional edge is
    // cut off. An empty rectangle returns early, since an image of that size could not be painted
    // on.
    const QRect rect = item.boundingRect().toAlignedRect();
    if (rect.isEmpty())
        return false;
    QImage image(rect.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels. The scan below looks for any alpha other than zero, so
    // the image has to start fully transparent.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // An item paints in its own coordinates, and its rectangle need not begin at 0,0. Moving the
    // painter by the negated top left corner brings the whole item into the image.
    painter.translate(-rect.topLeft());
    QStyleOptionGraphicsItem option;
    item.paint(&painter, &option, nullptr);
    // The painter has to finish before the pixels are read, since QPainter may hold back drawing
    // until it ends.
    painter.end();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return true;
    return false;
}

// Gives the names of the files queued on one sound channel without directory and suffix, in queue
// order. That keeps the comparisons free of where the sound files lie and of their format.
QStringList Played(const char* channel)
{
    QStringList out;
    const QStringList list = CSoundPlayer::GetInstance(QLatin1String(channel))->GetQueue();
    for (const QString& file : list)
        out << QFileInfo(file).completeBaseName();
    return out;
}

// Empties the speech, effect and warning channels, so that what Played() reports afterwards was
// queued by the step under test.
void StopSounds()
{
    for (const char* channel : {CSoundManager::ChannelSpeech, CSoundManager::ChannelEffect, CSoundManager::ChannelWarning})
        CSoundPlayer::GetInstance(QLatin1String(channel))->StopPlaying();
}

// The test's stand-in for the table's player menu.
class CTestMenu : public CTableElement
{
    Q_OBJECT

public:
    // Counts every menu made. playerMenu() compares the count before and after a refresh to tell a
    // menu that was kept from one that was thrown away and built again.
    CTestMenu(QObject* parent, CTableCustomView* view, CPlayerModel* model) : CTableElement(parent, view), m_pModel(model)
    {
        ++s_iMade;
    }
    // Does nothing but count, so a case can see that the box passes a refresh on to a menu it
    // keeps.
    void UpdateItem() override { ++m_iUpdates; }
    // Guarded, because a player's model can be destroyed while the menu still stands. The cases
    // compare it with the seat's model to see which player the menu was made for.
    QPointer<CPlayerModel> m_pModel;
    int m_iUpdates = 0;
    // Shared by all test menus of the run and not reset between cases, so a case that reads it
    // sets it to zero first.
    static int s_iMade;

signals:
    // Carries the same arguments as CPlayerBox::slot_PlayerAreaClicked, to which MakeTestMenu
    // connects it. A down value of false stands for the release of the button.
    void signal_MoreClicked(Qt::MouseButton button, QPoint screenpos, bool down);
};
int CTestMenu::s_iMade = 0;

// The function that initTestCase hands to the menu seam, so a box gets a CTestMenu wherever it
// would build its player menu. The box becomes the parent, so Qt deletes the menu with it. The
// seat number is not needed here, as the player's model is passed as well.
CTableElement* MakeTestMenu(CPlayerBox* box, CTableCustomView* view, quint8, CPlayerModel* model)
{
    auto* menu = new CTestMenu(box, view, model);
    QObject::connect(menu, &CTestMenu::signal_MoreClicked, box, &CPlayerBox::slot_PlayerAreaClicked);
    return menu;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration and calls a slot ending in
// "_data" to fill the table for the case of the same name. The rule cases come first and need no
// view; the later ones build boxes and check what the rules lead to on screen. State shared
// between rows lives in the two tables at the end, and init() restores the settings before every
// row.
class TestPlayerBox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void seatStateRule_data();
    void seatStateRule();
    void betSplitRule_data();
    void betSplitRule();
    void ringStepRule_data();
    void ringStepRule();
    void smallRules();

    void aliases_data();
    void aliases();
    void smallLayout();
    void seatStates_data();
    void seatStates();
    void moneyMarks_data();
    void moneyMarks();
    void openSeatWhileSeated_data();
    void openSeatWhileSeated();
    void avatars_data();
    void avatars();
    void shippedSeatRing_data();
    void shippedSeatRing();
    void cartoonAnimation();
    void cards_data();
    void cards();
    void cardPictures();
    void cardsFollowTheGame_data();
    void cardsFollowTheGame();
    void cardClicks();
    void moves_data();
    void moves();
    void soundManager();
    void actionAndChatTimers();
    void bubbleShowsSmileys_data();
    void bubbleShowsSmileys();
    void countdown_data();
    void countdown();
    void odds();
    void bets_data();
    void bets();
    void marks();
    void toolTip_data();
    void toolTip();
    void playerMenu();
    void clicks();
    void deletedInItsOwnClick();
    void contextMenu();
    void lostModels();

private:
    CTranslationFixture m_Fixture;
    // Used by moves() alone and kept across its rows. It is not emptied by Shared(); the case
    // itself refreshes the box before each move.
    std::unique_ptr<STable> m_pMoves;
    // Handed out by Shared(). A reference or a box taken from it holds just until the next call,
    // which deletes the boxes and may replace the whole table.
    std::unique_ptr<STable> m_pShared;
    // One view for the rows of the table-driven cases, emptied for each row;
    // building a view and its layouts is what a case costs most.
    STable& Shared(quint8 me = CGameModel::NoSeat, bool fresh = false)
    {
        // The bad-beat-jackpot mark of a table cannot be taken back.
        if (!m_pShared || fresh || m_pShared->model.IsBadBeatJackpot())
            m_pShared.reset(new STable(6, me));
        // Runs on a newly built table as well, so a row starts from the same values whether or not
        // the view was reused.
        m_pShared->Reset(me);
        return *m_pShared;
    }
};

void TestPlayerBox::initTestCase()
{
    // The fixture gets the language, the texts the cases compare with and the configuration of the
    // themes. The texts have to match the expected strings in seatStates(), moneyMarks() and
    // odds() letter for letter; "#odds#" and "#pnr#" are places the box fills in.
    QVERIFY(m_Fixture.Prepare({{2, QStringLiteral("en"), QStringLiteral("English")}},
                              {{2, "pkrt", "seatopen", QStringLiteral("Seat open")},
                               {2, "pkrt", "reserved", QStringLiteral("Reserved")},
                               {2, "pkrt", "allin", QStringLiteral("ALL IN")},
                               {2, "pkrt", "playeraction_sittingout", QStringLiteral("Sitting out")},
                               {2, "pkrt", "nbb_mainpot", QStringLiteral("Main pot: #odds#%")},
                               {2, "pkrt", "nbb_sidepot", QStringLiteral("Side pot #pnr#: #odds#%")},
                               {2, "pkrt", "nbb_badbeat", QStringLiteral("Bad beat!")}},
                              {QStringLiteral("theme_pokertable=1,2"), QStringLiteral("theme_cardfaces=1"),
                               QStringLiteral("theme_cardback=1"), QStringLiteral("theme_chips=1"),
                               QStringLiteral("theme_cartoonavatars=1"), QStringLiteral("theme_dealer=1"),
                               QStringLiteral("link_uploadcustomavatar=https://example.invalid/upload")}));
    // Theme 2 is given its files, with an empty set of settings, before the fixture starts,
    // because the configuration above already names it.
    QVERIFY(ThemeFiles::Make(QStringLiteral("pokertable"), OwnTheme, ThemeFiles::Info(), ThemeFiles::Config("")));
    QVERIFY(WriteOwnLayout(QByteArray()));
    QVERIFY(m_Fixture.Start(2));
    // Sounds play only in the case that listens at the sound manager.
    CSettings::GetInstance()->setProperty("soundsenabled", false);
    // QSignalSpy keeps the arguments of a signal as QVariants, and moves() reads them back as
    // these two enum types. Both have to be known to the meta-type system for that.
    qRegisterMetaType<CDealer::ActionSpeech>();
    qRegisterMetaType<CTableSounds::TableSounds>();
    CSettings::GetInstance()->SetThemePokerTable(1, nullptr, false);
    UseTheme(1);
    // Set before the first table is built, so that no box of this run makes its menu any other
    // way.
    PlayerMenuSeam::SetMaker(&MakeTestMenu);
}

void TestPlayerBox::cleanupTestCase()
{
    // The kept tables go first, while the settings, sounds and themes that their boxes use still
    // exist. The singletons are torn down after that, and the event loop spins so that deferred
    // deletions run before the fixture finishes.
    m_pMoves.reset();
    m_pShared.reset();
    PlayerMenuSeam::SetMaker(nullptr);
    CUserInfo::GetInstance()->SetLoggedIn(QString());
    CTableSounds::DestroyInstance();
    CSoundManager::DestroyInstance();
    CSoundPlayer::DestroyInstances();
    SpinEventLoop();
    m_Fixture.Finish();
}

void TestPlayerBox::init()
{
    // Puts the shipped theme back after a row that used its own. The id is tested first because a
    // reload is costly and most of the rows do not change the theme.
    if (Themes::PokerTable()->GetThemeID() != 1)
        UseTheme(1);
    // Known values for whatever a row may have left changed: no avatars, animations allowed,
    // nobody logged in, silent channels. A case that needs anything else sets it itself, after
    // this has run.
    CSettings::GetInstance()->SetAvatarDisplayMode(CUserInfo::ADM_NoAvatars, nullptr, false);
    CSettings::GetInstance()->SetAnimationsOff(false, nullptr, false);
    CUserInfo::GetInstance()->SetLoggedIn(QString());
    StopSounds();
}

// ---- the rules ------------------------------------------------------------

void TestPlayerBox::seatStateRule_data()
{
    // The rows show the order of the tests on the flags. Bit 1 is needed for any state, so 0x4 and
    // 0x2 alone give none. With it, bit 4 decides for reserved whatever else is set: 0x87 is 0x80
    // + 4 + 2 + 1 and is still reserved. What is left is open if bit 1 stands alone and taken
    // otherwise, so 0x9 is taken even without bit 2.
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("state");
    QTest::newRow("1 open") << 0x1 << int(SS_Open);
    QTest::newRow("1|4 reserved") << 0x5 << int(SS_Reserved);
    QTest::newRow("1|4 and more still reserved") << 0x87 << int(SS_Reserved);
    QTest::newRow("1|2 taken") << 0x3 << int(SS_Taken);
    QTest::newRow("1|8 taken") << 0x9 << int(SS_Taken);
    QTest::newRow("0 none") << 0x0 << int(SS_None);
    QTest::newRow("4 none") << 0x4 << int(SS_None);
    QTest::newRow("2 none") << 0x2 << int(SS_None);
}

void TestPlayerBox::seatStateRule()
{
    QFETCH(int, flags);
    QFETCH(int, state);
    QCOMPARE(SeatState(quint32(flags)), state);
}

void TestPlayerBox::betSplitRule_data()
{
    // The levels are running totals and the parts are the steps between them. A bet of 50 against
    // 10/30/90 gives 10, then 30 - 10 = 20, then the 20 that are left of the last step of 60. A
    // bet of 200 fills all three steps and the 110 above the top level do not show.
    QTest::addColumn<QList<quint32>>("levels");
    QTest::addColumn<quint32>("bet");
    QTest::addColumn<QList<quint32>>("parts");
    const QList<quint32> three = {10, 30, 90};
    QTest::newRow("90 of 10/30/90") << three << 90u << QList<quint32>{10, 20, 60};
    QTest::newRow("30 of 10/30/90") << three << 30u << QList<quint32>{10, 20};
    QTest::newRow("50 of 10/30/90") << three << 50u << QList<quint32>{10, 20, 20};
    QTest::newRow("200 shows up to the top level") << three << 200u << QList<quint32>{10, 20, 60};
    // With more than four levels just those after the fourth count, so five levels leave one. That
    // one is measured from zero, hence a single part of 810 and not 810 - 270.
    QTest::newRow("five levels use the last") << QList<quint32>{10, 30, 90, 270, 810} << 810u << QList<quint32>{810};
    QTest::newRow("four levels") << QList<quint32>{10, 30, 90, 270} << 270u << QList<quint32>{10, 20, 60, 180};
    QTest::newRow("no levels") << QList<quint32>() << 500u << QList<quint32>();
    // The amounts are unsigned: 10 - 30 becomes 4294967276, so the second step is larger than the
    // 10 that remain of the bet, and the 10 are taken whole. The row holds this behaviour in place
    // for levels that arrive out of order.
    QTest::newRow("falling levels wrap like the wire") << QList<quint32>{30, 10} << 40u << QList<quint32>{30, 10};
}

void TestPlayerBox::betSplitRule()
{
    QFETCH(QList<quint32>, levels);
    QFETCH(quint32, bet);
    QFETCH(QList<quint32>, parts);
    const SBetParts split = SplitBet(bet, levels);
    // The parts come in an array with a count beside it. Copying just the first ucCount entries
    // keeps unused entries out of the comparison and makes an empty split an empty list.
    QList<quint32> got;
    for (int i = 0; i < split.ucCount; ++i)
        got << split.parts[i];
    QCOMPARE(got, parts);
}

void TestPlayerBox::ringStepRule_data()
{
    // The countdown ring has ten steps, and the share of time left is rounded up to one of them. 9
    // of 20 is 4.5 steps and gives 5; 1 of 200 is 0.05 and still gives 1, so a running countdown
    // does not vanish. More time than the maximum is held at 10, and a maximum of zero gives the
    // full ring instead of a division by zero.
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("most");
    QTest::addColumn<int>("step");
    QTest::newRow("9 of 20") << 9 << 20 << 5;
    QTest::newRow("10 of 20") << 10 << 20 << 5;
    QTest::newRow("25 of 20") << 25 << 20 << 10;
    QTest::newRow("1 of 20") << 1 << 20 << 1;
    QTest::newRow("1 of 200 rounds up") << 1 << 200 << 1;
    QTest::newRow("20 of 20") << 20 << 20 << 10;
    QTest::newRow("no maximum") << 5 << 0 << 10;
}

void TestPlayerBox::ringStepRule()
{
    QFETCH(int, left);
    QFETCH(int, most);
    QFETCH(int, step);
    QCOMPARE(RingStep(left, most), step);
}

void TestPlayerBox::smallRules()
{
    // A count of 255 means that the draw has not taken place and ends the list, so the 2 after it
    // is dropped and a leading 255 gives an empty text. Zero is a real count, a player who kept
    // all his cards, and is shown.
    QCOMPARE(ExchangedCards({1, 255, 2}), QStringLiteral("1"));
    QCOMPARE(ExchangedCards({255, 1, 2}), QString());
    QCOMPARE(ExchangedCards({2, 0, 1}), QStringLiteral("2-0-1"));
    // The setting when allowed, else the first allowed; none when nothing is.
    QCOMPARE(AvatarDisplayMode(1, {2, 0}), 2);
    // Mode 0 is picked here because it is in the allowed list, although it is not the first entry.
    // An empty list also gives 0, so the result alone does not tell a chosen 0 from the fallback.
    QCOMPARE(AvatarDisplayMode(0, {2, 0}), 0);
    QCOMPARE(AvatarDisplayMode(1, {}), 0);
    // The names become part of the card aliases, as in "player2.2cards.card1.front". A type
    // outside the known range gives an empty name.
    QCOMPARE(DisplayType(1), QStringLiteral("2cards"));
    QCOMPARE(DisplayType(5), QStringLiteral("7cards"));
    QCOMPARE(DisplayType(6), QString());
    // The arguments are replay, in the hand, and the card's flags. Bit 1 selects and bit 2 marks;
    // with both set, 3, selected wins. Out of the hand the flags no longer count and the face is
    // folded, except in a replay, where a player who is out gets no effect at all.
    QCOMPARE(FaceEffect(false, true, 3), QStringLiteral("selected"));
    QCOMPARE(FaceEffect(false, true, 2), QStringLiteral("marked"));
    QCOMPARE(FaceEffect(false, false, 3), QStringLiteral("folded"));
    QCOMPARE(FaceEffect(true, false, 3), QString());
    // Beyond four levels the first four are left out: 5 - 4 = 1 and 8 - 4 = 4. This is the count
    // behind the five-level row of betSplitRule.
    QCOMPARE(UsedBetLevels(5), 1);
    QCOMPARE(UsedBetLevels(8), 4);
}

// ---- structure and seat states ----------------------------------------------

void TestPlayerBox::aliases_data()
{
    // Places are counted from 1 and turn with the rotation: seat 2 is place 3, and with rotation 3
    // it is place 2 + 3 + 1 = 6. The value 255 for the own seat stands for an observer, and then
    // the aliases carry no ".me".
    QTest::addColumn<int>("me");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("action");
    QTest::newRow("own seat at place 3") << 2 << 0 << "player3.me.playername" << "container.player3.me.action";
    QTest::newRow("observer") << 255 << 0 << "player3.playername" << "container.player3.action";
    QTest::newRow("rotated own seat") << 2 << 3 << "player6.me.playername" << "container.player6.me.action";
}

void TestPlayerBox::aliases()
{
    QFETCH(int, me);
    QFETCH(int, rotation);
    QFETCH(QString, name);
    QFETCH(QString, action);
    STable& table = Shared(quint8(me));
    // The rotation has to be in the model before the box is built below, because this case checks
    // the names that the box takes from the first refresh.
    table.model.SetTableRotation(quint8(rotation));
    table.Sit(2, QStringLiteral("ann"), PS_SEAT | PS_OCCUPIED);
    CPlayerBox& box = table.Box(2);
    QCOMPARE(box.m_Name.GetAlias(), name);
    // An alias can be well formed and still name nothing. GetBaseData is what tells whether the
    // current layout has an entry for it, so both the name and the entry are checked.
    QVERIFY2(box.m_Name.GetBaseData(), qPrintable(name));
    QVERIFY(box.m_SeatedBackground.GetBaseData());
    QVERIFY(table.Container(action));
    QCOMPARE(box.m_Name.GetTranslatedText(), QStringLiteral("ann"));
    // The bet chips lie at the place and not in the box, so their alias has no ".me" even for the
    // own seat. Taking the part before the first dot turns "player3.me.playername" into "player3".
    QCOMPARE(box.m_BetChips.GetAlias(), name.section(QLatin1Char('.'), 0, 0) + QStringLiteral(".bet.chips"));
    // The seat button's type names the place; the own seat's open button has ".me".
    const QString place = name.section(QLatin1Char('.'), 0, 0);
    QCOMPARE(box.SeatButton()->Picture().GetAliasParam(QStringLiteral("buttontype")),
             QStringLiteral("player.") + place + QStringLiteral(".seat"));
    QCOMPARE(box.OpenButton()->Picture().GetAliasParam(QStringLiteral("buttontype")),
             QStringLiteral("player.") + place + (me == 2 ? QStringLiteral(".me") : QString()) +
                 QStringLiteral(".box.open"));
}

// The small set draws the same seats without avatars, ratings and VIP levels;
// a box follows the view into it by itself.
void TestPlayerBox::smallLayout()
{
    CSettings::GetInstance()->SetAvatarDisplayMode(CUserInfo::ADM_CartoonAvatars, nullptr, false);
    // A table of its own, because the case resizes the view, and a shared one would hand the small
    // layout on to the next row.
    STable table;
    // The rating shows just on tables whose configuration allows it. It is switched on here so
    // that the rating is gone later because of the layout and not because of this bit.
    table.model.SetTableConfigBits(quint32(TC_PLAYER_RATING));
    table.Sit(1, QStringLiteral("uma"), PS_SEAT | PS_OCCUPIED);
    table.model.SetDefaultCartoonAvatar(1, 1);
    table.model.GetPlayer(1)->SetRating(2);
    table.model.GetPlayer(1)->SetVipLevel(3);
    CPlayerBox& box = table.Box(1);
    // All three are found in the large set first; otherwise the checks at the end would also hold
    // for a box that never had them.
    QVERIFY(box.m_AvatarCartoon.GetBaseData() && box.m_Rating.GetBaseData() && box.m_VipLevel.GetBaseData());
    const QSize large = table.view->GetCurrentCustomViewData()->GetSize();
    table.view->resize(800, 525);
    // The view reacts to a new size through a timer. Calling its slot directly makes the change of
    // layout happen now, without waiting.
    table.view->slot_ViewGotResizedTimer();
    // Proves that the view did go to another layout, so the checks below are made on the small
    // set. The box is not refreshed by the test; it has to pick up the new entries on its own.
    QVERIFY(table.view->GetCurrentCustomViewData()->GetSize() != large);
    QCOMPARE(box.m_Name.GetAlias(), QStringLiteral("player2.playername"));
    QVERIFY(box.m_Name.GetBaseData());
    QVERIFY(box.m_SeatedBackground.GetBaseData());
    QVERIFY(!box.m_AvatarCartoon.GetBaseData());
    QVERIFY(!box.m_Rating.GetBaseData());
    QVERIFY(!box.m_VipLevel.GetBaseData());
}

void TestPlayerBox::seatStates_data()
{
    // The state numbers are 0 none, 1 open, 2 taken and 3 reserved. The sitting column is separate
    // from the flags: it tells whether a nickname is put in the seat, which decides whether the
    // box has a player's model to bind.
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("sitting");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("open");
    QTest::addColumn<bool>("reserved");
    QTest::addColumn<bool>("taken");
    QTest::newRow("open") << 0x1 << false << 1 << true << false << false;
    QTest::newRow("reserved") << 0x5 << true << 3 << false << true << false;
    QTest::newRow("reserved, other flags") << 0x7 << true << 3 << false << true << false;
    QTest::newRow("taken") << 0x3 << true << 2 << false << false << true;
    QTest::newRow("none") << 0x0 << false << 0 << false << false << false;
    QTest::newRow("reserved flag alone") << 0x4 << false << 0 << false << false << false;
}

void TestPlayerBox::seatStates()
{
    QFETCH(int, flags);
    QFETCH(bool, sitting);
    QFETCH(int, state);
    QFETCH(bool, open);
    QFETCH(bool, reserved);
    QFETCH(bool, taken);
    STable& table = Shared(CGameModel::NoSeat);
    // Without a player just the flags are set, so the seat has a state but no player behind it.
    if (sitting)
        table.Sit(1, QStringLiteral("bob"), quint16(flags));
    else
        table.model.SetPlayerState(1, quint16(flags));
    CPlayerBox& box = table.Box(1);
    QCOMPARE(box.GetSeatState(), state);
    QCOMPARE(box.m_OpenBackground.isVisible(), open);
    QCOMPARE(box.m_OpenText.isVisible(), open);
    QCOMPARE(box.OpenButton()->IsVisible(), open);
    QCOMPARE(box.m_ReservedBackground.isVisible(), reserved);
    QCOMPARE(box.m_ReservedText.isVisible(), reserved);
    QCOMPARE(box.m_SeatedBackground.isVisible(), taken);
    QCOMPARE(box.m_Name.isVisible(), taken);
    QCOMPARE(box.m_Money.isVisible(), taken);
    // The shipped theme's ring marks a seat nobody holds.
    QCOMPARE(box.m_Seat.isVisible(), state == 1);
    // The hue belongs to the player whose turn it is, and the emptied table has no current player.
    QCOMPARE(box.m_SeatedHue.isVisible(), false);
    // A player's model is bound when somebody sits in the seat, which includes a reserved one,
    // where the name itself stays hidden.
    QCOMPARE(box.GetPlyerModel() != nullptr, sitting && state != 0);
    // The translated texts of the seat states.
    if (open)
        QCOMPARE(box.m_OpenText.GetTranslatedText(), QStringLiteral("Seat open"));
    if (reserved)
        QCOMPARE(box.m_ReservedText.GetTranslatedText(), QStringLiteral("Reserved"));
}

void TestPlayerBox::moneyMarks_data()
{
    // One of three marks shows at a time. Sitting out goes before the amount, so 1500 stays
    // hidden; the busted flag shows all-in although there is money. An empty opacity means the
    // shipped theme, a value is written to theme 2. An opacity of 1 would change nothing, so no
    // effect is expected for it.
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("money");
    QTest::addColumn<QByteArray>("opacity");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("fade");
    QTest::newRow("money") << 0x3 << 1500 << QByteArray() << "money" << "";
    QTest::newRow("money 0") << 0x3 << 0 << QByteArray() << "allin" << "";
    QTest::newRow("busted flag") << 0x103 << 1500 << QByteArray() << "allin" << "";
    QTest::newRow("sitting out") << 0xB << 1500 << QByteArray() << "sittingout" << "";
    QTest::newRow("sitting out faded") << 0xB << 1500 << QByteArray("0.5") << "sittingout" << "opacity;0;0.5";
    QTest::newRow("sitting out at opacity 1") << 0xB << 1500 << QByteArray("1") << "sittingout" << "";
    QTest::newRow("back in keeps no fade") << 0x3 << 1500 << QByteArray("0.5") << "money" << "";
}

void TestPlayerBox::moneyMarks()
{
    QFETCH(int, flags);
    QFETCH(int, money);
    QFETCH(QByteArray, opacity);
    QFETCH(QString, shown);
    QFETCH(QString, fade);
    // The layout is written before the theme is loaded, since the reload inside UseTheme is what
    // reads the file. Rows without a setting stay on the theme that init() chose and save the
    // reload.
    if (!opacity.isEmpty()) {
        QVERIFY(WriteOwnLayout(Setting("sittingoutopacity", opacity.constData())));
        UseTheme(OwnTheme);
    }
    STable& table = Shared(CGameModel::NoSeat);
    table.Sit(4, QStringLiteral("cat"), quint16(flags), quint32(money));
    CPlayerBox& box = table.Box(4);
    QCOMPARE(box.m_Money.isVisible(), shown == QLatin1String("money"));
    QCOMPARE(box.m_AllIn.isVisible(), shown == QLatin1String("allin"));
    QCOMPARE(box.m_SittingOut.isVisible(), shown == QLatin1String("sittingout"));
    if (shown == QLatin1String("money"))
        QCOMPARE(box.m_Money.GetTranslatedText(), Globals::MoneyToString(GlobalDefines::MONEYTYPE_PLAY, 1500, true));
    // The text is set whether or not the mark is visible, so this holds for the money rows as
    // well.
    QCOMPARE(box.m_AllIn.GetTranslatedText(), QStringLiteral("ALL IN"));
    // The fade lies on the container of the whole seat and not on the single mark, so seat 4 is
    // looked up as "container.player5".
    CSceneContainerItem* display = table.Container(QStringLiteral("container.player5"));
    QVERIFY(display);
    QCOMPARE(display->GetNormalEffect(), fade);
    // A seat that is given up takes the fade away again.
    if (!fade.isEmpty()) {
        // The player stays in the seat and just the sitting-out flag is dropped. UpdatePlayerMoney
        // on its own has to clear the effect, without a full refresh of the box; otherwise a
        // player who comes back would stay dimmed.
        table.model.SetPlayerState(4, quint16(PS_SEAT | PS_OCCUPIED));
        box.UpdatePlayerMoney();
        QCOMPARE(display->GetNormalEffect(), QString());
    }
}

void TestPlayerBox::openSeatWhileSeated_data()
{
    // An open seat has two looks. An observer gets the normal one with a button to sit down.
    // Somebody who already sits gets none, or, with showseatopenifseated, a second button that is
    // just a picture.
    QTest::addColumn<int>("me");
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<bool>("replay");
    QTest::addColumn<bool>("open");
    QTest::addColumn<bool>("openSeated");
    QTest::newRow("observer") << 255 << QByteArray() << false << true << false;
    QTest::newRow("observer, showseatopen off") << 255 << Setting("showseatopen", "false") << false << false << false;
    QTest::newRow("seated") << 0 << QByteArray() << false << false << false;
    QTest::newRow("seated, showseatopenifseated")
        << 0 << Setting("showseatopenifseated", "true") << false << false << true;
    QTest::newRow("replay") << 255 << QByteArray() << true << true << false;
}

void TestPlayerBox::openSeatWhileSeated()
{
    QFETCH(int, me);
    QFETCH(QByteArray, settings);
    QFETCH(bool, replay);
    QFETCH(bool, open);
    QFETCH(bool, openSeated);
    if (!settings.isEmpty()) {
        QVERIFY(WriteOwnLayout(settings));
        UseTheme(OwnTheme);
    }
    STable& table = Shared(quint8(me));
    table.model.SetIsHandHistory(replay);
    // Own seat 0 needs a player in it, or the viewer would have a seat number without being
    // seated. The value 255 is the observer and puts nobody down.
    if (me != 255)
        table.Sit(quint8(me), QStringLiteral("me"), PS_SEAT | PS_OCCUPIED);
    table.model.SetPlayerState(3, quint16(PS_SEAT));
    CPlayerBox& box = table.Box(3);
    QCOMPARE(box.m_OpenBackground.isVisible(), open);
    QCOMPARE(box.OpenButton()->IsVisible(), open);
    // In a replay the open seat is drawn as it was, but its button is off, since there is no table
    // to sit down at.
    QCOMPARE(box.OpenButton()->IsEnabled(), !replay);
    QCOMPARE(box.OpenSeatedButton()->IsVisible(), openSeated);
    QVERIFY(!box.OpenSeatedButton()->IsEnabled());
    // Only an observer may sit down through the seat button.
    QCOMPARE(box.SeatButton()->IsEnabled(), me == 255);
    // The click is sent to the button even when it is hidden, and it must not come through as a
    // request for the seat.
    QSignalSpy clicks(&box, &CPlayerBox::signal_PlayerBoxClicked);
    box.OpenSeatedButton()->Click();
    QCOMPARE(clicks.count(), 0);
}

// ---- avatars ------------------------------------------------------------------

void TestPlayerBox::avatars_data()
{
    // The modes are 0 for none, 1 for cartoon and 2 for custom avatars. The seat column is the
    // seat picture, which the hide settings can take away for one state of the seat and leave for
    // another, so rows with the same setting expect different results for open and taken seats.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("cartoon");
    QTest::addColumn<bool>("seat");
    QTest::addColumn<bool>("cartoonShown");
    QTest::addColumn<QString>("custom"); // "" hidden, else the type shown

    const int taken = PS_SEAT | PS_OCCUPIED;
    const int reserved = PS_SEAT | PS_RESERVED;
    QTest::newRow("none, open seat") << 0 << QByteArray() << int(PS_SEAT) << 1 << true << false << "";
    QTest::newRow("none, hidenoavatarseatempty, open")
        << 0 << Setting("hidenoavatarseatempty", "true") << int(PS_SEAT) << 1 << false << false << "";
    QTest::newRow("none, hidenoavatarseatempty, taken")
        << 0 << Setting("hidenoavatarseatempty", "true") << taken << 1 << true << false << "";
    QTest::newRow("custom, taken") << 2 << QByteArray() << taken << 1 << true << false << "used";
    QTest::newRow("custom, reserved") << 2 << QByteArray() << reserved << 1 << true << false << "empty";
    QTest::newRow("custom, reserved, hidecustomavataronemptyseat")
        << 2 << Setting("hidecustomavataronemptyseat", "true") << reserved << 1 << true << false << "";
    QTest::newRow("custom, hidecustomavatarseatused")
        << 2 << Setting("hidecustomavatarseatused", "true") << taken << 1 << false << false << "used";
    QTest::newRow("cartoon") << 1 << QByteArray() << taken << 2 << true << true << "";
    QTest::newRow("cartoon with alwaysshowcustomavatar")
        << 1 << Setting("alwaysshowcustomavatar", "true") << taken << 2 << true << true << "used";
    // Number 0 means that the player has no cartoon avatar, so nothing is drawn even in cartoon
    // mode.
    QTest::newRow("cartoon number 0") << 1 << QByteArray() << taken << 0 << true << false << "";
    QTest::newRow("cartoon on a reserved seat") << 1 << QByteArray() << reserved << 2 << true << false << "";
}

void TestPlayerBox::avatars()
{
    QFETCH(int, mode);
    QFETCH(QByteArray, settings);
    QFETCH(int, flags);
    QFETCH(int, cartoon);
    QFETCH(bool, seat);
    QFETCH(bool, cartoonShown);
    QFETCH(QString, custom);
    // The rules against the layouts' defaults, not against what the shipped
    // theme chose (shippedSeatRing).
    QVERIFY(WriteOwnLayout(settings));
    UseTheme(OwnTheme);
    CSettings::GetInstance()->SetAvatarDisplayMode(mode, nullptr, false);
    STable& table = Shared(CGameModel::NoSeat);
    table.Sit(0, QStringLiteral("dan"), quint16(flags));
    table.model.SetDefaultCartoonAvatar(0, quint16(cartoon));
    CPlayerBox& box = table.Box(0);
    // Confirms that the theme allows the mode that was asked for. If it did not, the box would use
    // another one and the checks below would test the wrong mode.
    QCOMPARE(box.GetUsedAvatarDisplayMode(), mode);
    QCOMPARE(box.m_Seat.isVisible(), seat);
    QCOMPARE(box.SeatButton()->IsVisible(), seat);
    QCOMPARE(box.m_AvatarCartoon.isVisible(), cartoonShown);
    QCOMPARE(box.CartoonAvatarButton()->IsVisible(), cartoonShown);
    QVERIFY(!box.CartoonAvatarButton()->IsEnabled());
    QCOMPARE(box.m_AvatarCustom.isVisible(), !custom.isEmpty());
    QCOMPARE(box.m_AvatarCustomBorder.isVisible(), !custom.isEmpty());
    // The alias ends in the state of the picture: "used" for a player in the seat and "empty" for
    // a reserved one. It is compared just when the picture shows.
    if (!custom.isEmpty())
        QCOMPARE(box.m_AvatarCustom.GetAlias(), QStringLiteral("player1.avatar.custom.") + custom);
    if (cartoonShown)
        QCOMPARE(box.m_AvatarCartoon.GetSource(), int(CScenePixmapItem::PS_Path));
    // Another player's custom avatar button never opens the upload page.
    QVERIFY(!box.CustomAvatarButton()->IsEnabled());
}

// The shipped theme's seat picture is the ring of an empty seat, larger than
// the name plate: on a taken or reserved seat it would stand out around the
// plate, in every avatar display mode and both sets.
void TestPlayerBox::shippedSeatRing_data()
{
    // Three modes times three states of a seat make nine rows, and the case runs each of them at
    // both sizes. The ring is expected on the open seat alone.
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("ring");
    const struct
    {
        const char* name;
        int mode;
    } modes[] = {{"no avatars", CUserInfo::ADM_NoAvatars},
                 {"cartoon avatars", CUserInfo::ADM_CartoonAvatars},
                 {"custom avatars", CUserInfo::ADM_CustomAvatars}};
    for (const auto& m : modes) {
        QTest::addRow("%s, open", m.name) << m.mode << int(PS_SEAT) << true;
        QTest::addRow("%s, taken", m.name) << m.mode << int(PS_SEAT | PS_OCCUPIED) << false;
        QTest::addRow("%s, reserved", m.name) << m.mode << int(PS_SEAT | PS_RESERVED) << false;
    }
}

void TestPlayerBox::shippedSeatRing()
{
    QFETCH(int, mode);
    QFETCH(int, flags);
    QFETCH(bool, ring);
    CSettings::GetInstance()->SetAvatarDisplayMode(mode, nullptr, false);
    for (const QSize size : {QSize(1280, 840), QSize(800, 525)}) {
        // A new table for each size, so the second pass does not start from a view that has
        // already been resized.
        STable table(6);
        table.view->resize(size);
        table.view->slot_ViewGotResizedTimer();
        // Both layouts are as wide as the size asked for. This makes sure that the pass at 800
        // really runs on the small set and not on the large one scaled down.
        QCOMPARE(table.view->GetCurrentCustomViewData()->GetSize().width(), size.width());
        // Just a taken seat gets a player; an open or reserved one has its flags alone. The avatar
        // set below gives cartoon mode something to draw.
        if (flags & PS_OCCUPIED)
            table.Sit(2, QStringLiteral("ann"), quint16(flags));
        else
            table.model.SetPlayerState(2, quint16(flags));
        table.model.SetDefaultCartoonAvatar(2, 1);
        CPlayerBox& box = table.Box(2);
        QCOMPARE(box.m_Seat.isVisible(), ring);
        QCOMPARE(box.SeatButton()->IsVisible(), ring);
    }
}

void TestPlayerBox::cartoonAnimation()
{
    CSettings::GetInstance()->SetAvatarDisplayMode(CUserInfo::ADM_CartoonAvatars, nullptr, false);
    STable table;
    table.Sit(0, QStringLiteral("eve"), PS_SEAT | PS_OCCUPIED);
    table.model.SetDefaultCartoonAvatar(0, 1);
    CPlayerBox& box = table.Box(0);
    QVERIFY(box.m_AvatarCartoon.isVisible());
    // The picture of the avatar at rest. The rest of the case compares with it to tell whether a
    // frame of the animation or the resting avatar is shown.
    const QImage standing = box.m_AvatarCartoon.GetShownPixmap().toImage();
    QVERIFY(!standing.isNull());

    // The frames depend on the avatar, the move and the direction in which the seat looks, so the
    // box is asked for its own seat value and the test does not assume one.
    const CCartoonAvatars::SAvatarAnimation* fold =
        CCartoonAvatars::GetInstance()->GetAvatarAnimation(1, QStringLiteral("fold"), box.GetCartoonAvatarSeat());
    QVERIFY(fold && fold->lstFrames.size() == 4);
    QList<int> frames;
    // Collects the frame numbers that the time line really reports. On a busy machine it may skip
    // some, so the checks below look at the range and the last number but not at the full
    // sequence.
    connect(&box.AnimationTimeLine(), &QTimeLine::frameChanged, this, [&frames](int frame) { frames << frame; });
    box.StartCartoonAvatarAnimation(800, fold->lstFrames);
    // Four pictures give the frames 0 to 3, and two resting frames follow as 4 and 5. Ending on a
    // resting frame puts the avatar back without a step of its own after the animation.
    QCOMPARE(box.AnimationTimeLine().endFrame(), 5);
    QCOMPARE(box.AnimationTimeLine().duration(), 800);
    // The animation takes 800 ms; the limit of ten seconds is there for slow machines. The macro
    // returns as soon as the state is reached.
    QTRY_COMPARE_WITH_TIMEOUT(box.AnimationTimeLine().state(), QTimeLine::NotRunning, 10000);
    QVERIFY(!frames.isEmpty());
    QCOMPARE(frames.last(), 5);
    for (int frame : frames)
        QVERIFY(frame >= 0 && frame <= 5);
    QCOMPARE(box.m_AvatarCartoon.GetShownPixmap().toImage(), standing);

    // Frames inside the list show a picture of it, the two after it the standing one.
    box.SetCartoonAvatarAnimationFrame(1);
    QVERIFY(box.m_AvatarCartoon.GetShownPixmap().toImage() != standing);
    box.SetCartoonAvatarAnimationFrame(4);
    QCOMPARE(box.m_AvatarCartoon.GetShownPixmap().toImage(), standing);
    box.SetCartoonAvatarAnimationFrame(5);
    QCOMPARE(box.m_AvatarCartoon.GetShownPixmap().toImage(), standing);

    // Nothing plays without pictures, outside cartoon mode, or with animations off.
    box.StartCartoonAvatarAnimation(800, {});
    QCOMPARE(box.AnimationTimeLine().state(), QTimeLine::NotRunning);
    CSettings::GetInstance()->SetAnimationsOff(true, nullptr, false);
    box.StartCartoonAvatarAnimation(800, fold->lstFrames);
    QCOMPARE(box.AnimationTimeLine().state(), QTimeLine::NotRunning);
    // A replay animates whatever the player's switch says.
    table.model.SetIsHandHistory(true);
    // The switch for animations is still off at this point. That the time line runs shows that a
    // replay does not ask for it.
    box.StartCartoonAvatarAnimation(800, fold->lstFrames);
    QCOMPARE(box.AnimationTimeLine().state(), QTimeLine::Running);
    // Ends the running animation before the table is destroyed, and checks at the same time that
    // stopping takes effect at once.
    box.StopCartoonAvatarAnimation();
    QCOMPARE(box.AnimationTimeLine().state(), QTimeLine::NotRunning);
}

// ---- cards --------------------------------------------------------------------

void TestPlayerBox::cards_data()
{
    // Card values: 254 is a card whose face is not known, 255 is no card, and 60 is outside the
    // deck and must show nothing. A dealer of 255 means that no hand is being played. In the
    // effects, 1 selects and 2 marks.
    QTest::addColumn<int>("me");
    QTest::addColumn<int>("dealer");
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("replay");
    QTest::addColumn<bool>("bigCards");
    QTest::addColumn<int>("card");
    QTest::addColumn<int>("effects");
    QTest::addColumn<QString>("shown"); // "face", "back" or ""
    QTest::addColumn<QString>("effect");

    const int inHand = PS_SEAT | PS_OCCUPIED | PS_IN_HAND;
    const int out = PS_SEAT | PS_OCCUPIED;
    // A back needs three things at once: a card that is hidden, a hand being played and no big
    // cards. The two rows after this one each take one of them away, and the hidden card goes to
    // the face item instead.
    QTest::newRow("hidden card in a hand") << 255 << 0 << inHand << false << false << 254 << 0 << "back" << "";
    QTest::newRow("hidden card, big cards") << 255 << 0 << inHand << false << true << 254 << 0 << "face" << "";
    QTest::newRow("hidden card between hands") << 255 << 255 << out << false << false << 254 << 0 << "face" << "";
    QTest::newRow("known card") << 255 << 0 << inHand << false << false << 12 << 0 << "face" << "";
    // The card is known, but the player is no longer in the hand, so it is not drawn. A replay
    // shows it all the same, and the own cards stay as a reminder in the folded look.
    QTest::newRow("out of the hand") << 255 << 0 << out << false << false << 12 << 0 << "" << "";
    QTest::newRow("replay, out of the hand") << 255 << 0 << out << true << false << 12 << 3 << "face" << "";
    QTest::newRow("flags 3 select") << 255 << 0 << inHand << false << false << 12 << 3 << "face" << "selected";
    QTest::newRow("flag 2 marks") << 255 << 0 << inHand << false << false << 12 << 2 << "face" << "marked";
    QTest::newRow("own folded cards") << 1 << 0 << out << false << false << 12 << 0 << "face" << "folded";
    QTest::newRow("no card") << 255 << 0 << inHand << false << false << 255 << 0 << "" << "";
    QTest::newRow("bad card value") << 255 << 0 << inHand << false << false << 60 << 0 << "" << "";
}

void TestPlayerBox::cards()
{
    QFETCH(int, me);
    QFETCH(int, dealer);
    QFETCH(int, flags);
    QFETCH(bool, replay);
    QFETCH(bool, bigCards);
    QFETCH(int, card);
    QFETCH(int, effects);
    QFETCH(QString, shown);
    QFETCH(QString, effect);
    STable& table = Shared(quint8(me));
    table.model.SetCardDisplayType(CDT_TWO_CARDS);
    table.model.SetMaxPlayerCards(2);
    table.model.SetDealerChipPlayer(quint8(dealer));
    table.model.SetIsHandHistory(replay);
    table.model.SetShowOtherPlayersBigCards(bigCards);
    table.Sit(1, QStringLiteral("fay"), quint16(flags));
    table.model.SetPlayerCard(1, 0, quint8(card));
    // Folded cards are kept in a list that has no seat, because they are the viewer's own. Filling
    // it in every row also shows that the other rows do not draw from it.
    table.model.SetPlayerFoldedCard(0, quint8(card));
    table.model.SetPlayerCardSelected(1, 0, effects & 1);
    // The single bits are taken out of the column: 3 sets both, so the row expects selected to
    // win, and 2 sets just the mark.
    table.model.SetPlayerCardMarked(1, 0, effects & 2);
    CPlayerBox& box = table.Box(1);
    QCOMPARE(box.m_CardFront[0].isVisible(), shown == QLatin1String("face"));
    QCOMPARE(box.m_CardBack[0].isVisible(), shown == QLatin1String("back"));
    if (shown == QLatin1String("face")) {
        QCOMPARE(box.m_CardFront[0].GetAliasParam(QStringLiteral("cardeffect")), effect);
        const QString place = me == 1 ? QStringLiteral("player2.me") : QStringLiteral("player2");
        // The alias is built from place, display type, card, effect and side, for example
        // "player2.2cards.card1.selected.front". Without an effect its part and the dot go
        // together, or the name would hold two dots in a row and match no entry.
        QCOMPARE(box.m_CardFront[0].GetAlias(), place + QStringLiteral(".2cards.card1") +
                                                    (effect.isEmpty() ? QString() : QLatin1Char('.') + effect) +
                                                    QStringLiteral(".front"));
        QVERIFY(box.m_CardFront[0].GetBaseData());
    }
    if (shown == QLatin1String("back"))
        QVERIFY(box.m_CardBack[0].GetBaseData());
}

void TestPlayerBox::cardsFollowTheGame_data()
{
    QTest::addColumn<int>("fromCards");
    QTest::addColumn<int>("toCards");
    // How the new game reaches the box: a whole refresh, or only the
    // display type, with the cards dealt one by one after it.
    QTest::addColumn<bool>("refresh");

    QTest::newRow("two to four, refreshed") << 2 << 4 << true;
    QTest::newRow("four to two, refreshed") << 4 << 2 << true;
    QTest::newRow("two to seven, refreshed") << 2 << 7 << true;
    QTest::newRow("seven to five, refreshed") << 7 << 5 << true;
    QTest::newRow("two to four, then dealt") << 2 << 4 << false;
    QTest::newRow("four to three, then dealt") << 4 << 3 << false;
    QTest::newRow("three to seven, then dealt") << 3 << 7 << false;
}

// Every card a box shows sits where the current game's layout puts it,
// including the slots the last game left empty.
void TestPlayerBox::cardsFollowTheGame()
{
    QFETCH(int, fromCards);
    QFETCH(int, toCards);
    QFETCH(bool, refresh);
    // Turns a number of cards into the display type of the game. The default stands for seven, the
    // one remaining number that the rows use.
    const auto displayType = [](int cards) {
        switch (cards) {
        case 2: return CDT_TWO_CARDS;
        case 3: return CDT_THREE_CARDS;
        case 4: return CDT_FOUR_CARDS;
        case 5: return CDT_FIVE_CARDS;
        default: return CDT_SEVEN_CARDS;
        }
    };
    STable& table = Shared(CGameModel::NoSeat);
    table.model.SetDealerChipPlayer(CGameModel::NoSeat);
    table.Sit(1, QStringLiteral("ida"), PS_SEAT | PS_OCCUPIED | PS_IN_HAND);
    table.model.SetCardDisplayType(displayType(fromCards));
    table.model.SetMaxPlayerCards(quint8(fromCards));
    for (int slot = 0; slot < fromCards; ++slot)
        table.model.SetPlayerCard(1, quint8(slot), quint8(slot + 1));
    CPlayerBox& box = table.Box(1);

    // The new cards start at 20, so they cannot be mistaken for those of the old game, which start
    // at 1. The slots above the new count are emptied with 255; going from seven to five clears
    // slots 5 and 6.
    for (int slot = 0; slot < CPlayerBox::CardSlots; ++slot)
        table.model.SetPlayerCard(1, quint8(slot), slot < toCards ? quint8(20 + slot) : quint8(255));
    table.model.SetCardDisplayType(displayType(toCards));
    table.model.SetMaxPlayerCards(quint8(toCards));
    if (refresh) {
        box.UpdateItem();
    } else {
        // Without a full refresh the box learns of the new game just by its display type, and then
        // card by card. The type has to come first, since each card is placed by the names of the
        // current type. Empty slots are sent too, as the server's deal would otherwise leave the
        // old cards standing.
        box.UpdateCardDisplayType();
        for (int slot = 0; slot < CPlayerBox::CardSlots; ++slot)
            box.SetPlayerCard(quint8(slot), slot < toCards ? quint8(20 + slot) : quint8(255), {});
    }

    const QString type = QString::number(toCards) + QStringLiteral("cards");
    for (int slot = 0; slot < CPlayerBox::CardSlots; ++slot) {
        const bool shown = slot < toCards;
        QCOMPARE(box.m_CardFront[slot].isVisible(), shown);
        QVERIFY(!box.m_CardBack[slot].isVisible());
        if (!shown)
            continue;
        QCOMPARE(box.m_CardFront[slot].GetAlias(),
                 QStringLiteral("player2.%1.card%2.front").arg(type).arg(slot + 1));
        // The hidden back must have moved to the new layout as well. If it kept the old type, the
        // next unknown card would turn up at the place it had in the last game.
        QCOMPARE(box.m_CardBack[slot].GetAliasParam(QStringLiteral("displaytype")), type);
        QVERIFY2(box.m_CardFront[slot].GetBaseData(), qPrintable(box.m_CardFront[slot].GetAlias()));
    }
}

void TestPlayerBox::cardPictures()
{
    STable table;
    table.model.SetCardDisplayType(CDT_TWO_CARDS);
    table.model.SetMaxPlayerCards(2);
    table.model.SetDealerChipPlayer(0);
    table.Sit(1, QStringLiteral("gus"), PS_SEAT | PS_OCCUPIED | PS_IN_HAND);
    table.model.SetPlayerCard(1, 0, 12);
    table.model.SetPlayerCard(1, 1, 25);
    table.model.SetPlayerCardSelected(1, 1, true);
    CPlayerBox& box = table.Box(1);

    // The winning display: a plain face turns winning or not winning; a
    // selected one keeps its effect.
    table.model.SetPlayerUseWinningCardDisplay(1, true);
    table.model.SetPlayerCardIsWinning(1, 0, true);
    box.UpdateWinningCards();
    QCOMPARE(box.m_CardFront[0].GetAliasParam(QStringLiteral("cardeffect")), QStringLiteral("winning"));
    QCOMPARE(box.m_CardFront[1].GetAliasParam(QStringLiteral("cardeffect")), QStringLiteral("selected"));
    table.model.SetPlayerCardIsWinning(1, 0, false);
    box.UpdateWinningCards();
    QCOMPARE(box.m_CardFront[0].GetAliasParam(QStringLiteral("cardeffect")), QStringLiteral("notwinning"));

    // Seated but folded: no box changes.
    table.model.SetMyPlayer(2);
    table.Sit(2, QStringLiteral("me"), PS_SEAT | PS_OCCUPIED);
    table.model.SetPlayerCardIsWinning(1, 0, true);
    box.UpdateWinningCards();
    QCOMPARE(box.m_CardFront[0].GetAliasParam(QStringLiteral("cardeffect")), QStringLiteral("notwinning"));

    // Small cards: five cards against three horizontal ones go vertical, two horizontal.
    QVERIFY(WriteOwnLayout(Setting("usesmallcards", "true")));
    UseTheme(OwnTheme);
    // The theme has been reloaded with small cards, and the number of cards decides which kind
    // fits. UpdateItem is needed each time because a change of the maximum alone does not choose
    // the card type again in this case.
    table.model.SetMaxPlayerCards(5);
    box.UpdateItem();
    QCOMPARE(box.GetCardType(), int(CCards::CT_Vertical));
    table.model.SetMaxPlayerCards(2);
    box.UpdateItem();
    QCOMPARE(box.GetCardType(), int(CCards::CT_Horizontal));

    // Draw counts.
    table.model.SetPlayerExchangeCardCount(1, 0, 1);
    box.UpdateExchangedCards();
    QCOMPARE(box.m_ExchangedText.GetTranslatedText(), QStringLiteral("1"));
    QVERIFY(box.m_ExchangedBackground.isVisible());
    table.model.SetPlayerExchangeCardCount(1, 0, 255);
    box.UpdateExchangedCards();
    QVERIFY(!box.m_ExchangedText.isVisible());
    QVERIFY(!box.m_ExchangedBackground.isVisible());

    // Slots past the seventh change nothing.
    box.SetPlayerCard(7, 12, {});
    box.UpdateWinningCard(9, 12);
}

void TestPlayerBox::cardClicks()
{
    STable table(6, 1);
    // Press and Release send mouse events through the view, so the window has to be on screen
    // before the first one. The other cases get by without showing it.
    table.view->show();
    QVERIFY(QTest::qWaitForWindowExposed(table.view.get()));
    table.model.SetCardDisplayType(CDT_TWO_CARDS);
    table.model.SetMaxPlayerCards(2);
    table.model.SetDealerChipPlayer(0);
    table.Sit(1, QStringLiteral("me"), PS_SEAT | PS_OCCUPIED | PS_IN_HAND);
    table.model.SetPlayerCard(1, 0, 12);
    table.model.SetPlayerCard(1, 1, 13);
    // Selection is allowed before the box is built, because the cards accept the mouse just in
    // that mode. The check on acceptedMouseButtons makes sure that the presses below can reach the
    // card at all.
    table.model.SetPlayerCardSelectionEnabled(1, true);
    CPlayerBox& box = table.Box(1);
    QSignalSpy clicks(&box, &CPlayerBox::signal_PlayerCardClicked);
    QVERIFY(box.m_CardFront[1].acceptedMouseButtons() & Qt::LeftButton);

    // A press alone reports nothing; the release inside does.
    table.Press(box.m_CardFront[1], Qt::LeftButton);
    QCOMPARE(clicks.count(), 0);
    table.Release(table.At(box.m_CardFront[1]), Qt::LeftButton);
    QCOMPARE(clicks.count(), 1);
    // The first argument is the seat and the second the slot of the card. Both are 1 here, as the
    // second card of seat 1 was clicked.
    QCOMPARE(clicks.at(0).at(0).toInt(), 1);
    QCOMPARE(clicks.at(0).at(1).toInt(), 1);

    // Never on a replay; never while selection is off.
    table.model.SetIsHandHistory(true);
    // Both ways into the handler are tried: a direct call, which has no card as its sender, and
    // the signal of a card. The last argument, false, is a release, which would count as a click
    // outside a replay.
    box.slot_CardClicked(Qt::LeftButton, QPoint(), false);
    emit box.m_CardFront[0].signal_MouseButtonPressed(Qt::LeftButton, QPoint(), false);
    QCOMPARE(clicks.count(), 1);
    table.model.SetIsHandHistory(false);
    table.model.SetPlayerCardSelectionEnabled(1, false);
    box.UpdatePlayerCardSelectionMode();
    QCOMPARE(box.m_CardFront[1].acceptedMouseButtons(), Qt::NoButton);
}

// ---- actions, chat, countdown and odds ----------------------------------------

void TestPlayerBox::moves_data()
{
    // The number is the kind of move as it arrives, the money is what the player has left after
    // it. For speech and sound 0 means that nothing is played, and "-" as the action means that
    // the move takes a shown badge down.
    QTest::addColumn<int>("move");
    QTest::addColumn<int>("money");
    QTest::addColumn<QString>("action"); // "-" hides
    QTest::addColumn<int>("speech");
    QTest::addColumn<int>("sound");
    QTest::addColumn<QString>("animation");

    QTest::newRow("fold") << 1 << 100 << "fold" << 8 << 8 << "fold";
    QTest::newRow("check") << 2 << 100 << "check" << 3 << 4 << "check";
    QTest::newRow("check with no money left") << 2 << 0 << "check" << 3 << 4 << "check";
    QTest::newRow("call") << 3 << 100 << "call" << 2 << 1 << "bet";
    // A call that leaves nothing plays "allin" instead of "bet". A check at zero keeps its own
    // animation, because just the betting animation is replaced.
    QTest::newRow("call leaving nothing") << 3 << 0 << "call" << 2 << 1 << "allin";
    QTest::newRow("bet") << 4 << 100 << "bet" << 1 << 1 << "bet";
    QTest::newRow("bet 5") << 5 << 100 << "bet" << 1 << 1 << "bet";
    QTest::newRow("raise") << 6 << 100 << "raise" << 14 << 1 << "bet";
    QTest::newRow("raise 7") << 7 << 100 << "raise" << 14 << 1 << "bet";
    QTest::newRow("big blind") << 10 << 100 << "postbigblind" << 0 << 1 << "bet";
    QTest::newRow("small blind") << 11 << 100 << "postsmallblind" << 0 << 1 << "bet";
    QTest::newRow("both blinds") << 12 << 100 << "postbothblind" << 0 << 1 << "bet";
    QTest::newRow("ante") << 15 << 100 << "postante" << 0 << 1 << "bet";
    QTest::newRow("bring-in") << 17 << 100 << "postbringin" << 0 << 1 << "bet";
    QTest::newRow("complete") << 18 << 100 << "completebet" << 0 << 1 << "bet";
    QTest::newRow("change cards") << 25 << 100 << "discardcards" << 0 << 0 << "fold";
    QTest::newRow("winner") << 200 << 100 << "winner" << 0 << 0 << "win";
    QTest::newRow("loser") << 201 << 100 << "loser" << 0 << 0 << "lose";
    // An unknown kind still shows the badge with the text it was given, but without a picture, a
    // word, a sound or an animation.
    QTest::newRow("other kind") << 99 << 100 << "" << 0 << 0 << "";
    for (int hide : {0, 8, 16, 20, 24, 26, 27, 28, 30, 101, 103})
        QTest::newRow(qPrintable(QStringLiteral("hide %1").arg(hide))) << hide << 100 << "-" << 0 << 0 << "";
}

void TestPlayerBox::moves()
{
    QFETCH(int, move);
    QFETCH(int, money);
    QFETCH(QString, action);
    QFETCH(int, speech);
    QFETCH(int, sound);
    QFETCH(QString, animation);
    const SMoveLook look = MoveLook(move);
    QCOMPARE(look.bHide, action == QLatin1String("-"));

    // One table for every row: a full refresh puts the box back.
    CSettings::GetInstance()->SetAvatarDisplayMode(CUserInfo::ADM_CartoonAvatars, nullptr, false);
    // Built on the first row and kept, since every row uses the same player in the same seat.
    // init() has set the avatar mode to none before each row, so cartoon mode is set above every
    // time.
    if (!m_pMoves) {
        m_pMoves.reset(new STable);
        m_pMoves->Sit(3, QStringLiteral("hal"), PS_SEAT | PS_OCCUPIED);
        m_pMoves->model.SetDefaultCartoonAvatar(3, 1);
    }
    STable& table = *m_pMoves;
    // The money has to be set before the move, as the box looks at it to choose between the
    // betting and the all-in animation.
    table.model.SetPlayerMoney(3, quint32(money));
    CPlayerBox& box = table.Box(3);
    box.UpdateItem();
    CSceneContainerItem* badge = table.Container(QStringLiteral("container.player4.action"));
    QVERIFY(badge);
    // The refresh has taken down the badge of the row before; without this check a hiding move
    // could pass on a box that was already clean or fail because of the last row.
    QVERIFY(!Shown(badge));
    // A badge shown before: the hiding kinds take it down.
    box.SetPlayerAction(MT_CHECK, QStringLiteral("Check"));
    QVERIFY(Shown(badge));
    // The check above started an animation and queued sounds of its own. Both are cleared here,
    // and the spies are made after this point, so what they count belongs to the move under test.
    box.StopCartoonAvatarAnimation();
    StopSounds();

    QSignalSpy speeches(CDealer::GetInstance(), &CDealer::signal_ActionSpeech);
    QSignalSpy sounds(CTableSounds::GetInstance(), &CTableSounds::signal_PlaySound);
    box.SetPlayerAction(MoveType(move), QStringLiteral("said"));
    if (action == QLatin1String("-")) {
        QVERIFY(!Shown(badge));
        QVERIFY(!box.ActionTimer().isActive());
        QCOMPARE(speeches.count(), 0);
        QCOMPARE(sounds.count(), 0);
        return;
    }
    QVERIFY(Shown(badge));
    QVERIFY(box.ActionTimer().isActive());
    QCOMPARE(box.m_Action.GetAliasParam(QStringLiteral("action")), action);
    QCOMPARE(box.m_ActionText.GetTranslatedText(), QStringLiteral("said"));
    if (!action.isEmpty())
        QVERIFY(box.m_Action.GetBaseData());
    // The rule names the animation without knowing the player's money; the box swaps "bet" for
    // "allin" when nothing is left. The comparison repeats that swap, so the one column serves
    // both the rule and the box.
    QCOMPARE(look.strAnimation == QLatin1String("bet") && money == 0 ? QStringLiteral("allin") : look.strAnimation,
             animation);
    QCOMPARE(look.iSpeech, speech);
    QCOMPARE(look.iSound, sound);
    QCOMPARE(speeches.count(), speech ? 1 : 0);
    if (speech)
        QCOMPARE(speeches.at(0).at(0).value<CDealer::ActionSpeech>(), CDealer::ActionSpeech(speech));
    QCOMPARE(sounds.count(), sound ? 1 : 0);
    if (sound)
        QCOMPARE(sounds.at(0).at(0).value<CTableSounds::TableSounds>(), CTableSounds::TableSounds(sound));
    // The avatar plays the move's animation when the catalogue has one.
    const bool known = !animation.isEmpty() &&
                       CCartoonAvatars::GetInstance()->GetAvatarAnimation(1, animation, box.GetCartoonAvatarSeat());
    QCOMPARE(box.AnimationTimeLine().state() == QTimeLine::Running, known);
    box.StopCartoonAvatarAnimation();
}

// A move as the sound manager hears it: the dealer's word on the speech
// channel, the table's sound on the effects channel.
void TestPlayerBox::soundManager()
{
    // The master switch and the two kinds of sound are each turned on; with the master switch off,
    // as in the other cases, nothing is queued.
    for (const char* key : {"soundsenabled", "soundeffects", "dealerspeech"})
        CSettings::GetInstance()->setProperty(key, true);
    StopSounds();
    STable table;
    table.Sit(3, QStringLiteral("hal"), PS_SEAT | PS_OCCUPIED);
    CPlayerBox& box = table.Box(3);
    box.SetPlayerAction(MT_RAISE, QStringLiteral("Raise"));
    QCOMPARE(Played(CSoundManager::ChannelSpeech), QStringList{QStringLiteral("sound_raise")});
    // The file behind the bet sound is asked from CTableSounds, so the case does not depend on how
    // the file is called. A raise uses that same sound.
    QCOMPARE(Played(CSoundManager::ChannelEffect),
             QStringList{QFileInfo(CTableSounds::GetInstance()->GetFile(CTableSounds::TS_BET)).completeBaseName()});
    // A window that is not active hears nothing.
    StopSounds();
    QWidget window;
    // The view becomes a child of a window that is never shown, so the window it belongs to is not
    // the active one.
    table.view->setParent(&window);
    box.SetPlayerAction(MT_FOLD, QStringLiteral("Fold"));
    QCOMPARE(Played(CSoundManager::ChannelSpeech), QStringList());
    QCOMPARE(Played(CSoundManager::ChannelEffect), QStringList());
    // The table owns the view, and a QWidget deletes its children. The local window is destroyed
    // before the table, so the view has to be taken out of it here or it would be deleted twice.
    table.view->setParent(nullptr);
    // init() does not touch this setting, so the case has to turn the sounds off again itself.
    CSettings::GetInstance()->setProperty("soundsenabled", false);
    StopSounds();
}

void TestPlayerBox::bubbleShowsSmileys_data()
{
    // The line, and the smileys the bubble must show as pictures.
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("pictures");
    QTest::newRow("smiles") << "nice hand :) gl all" << true;
    QTest::newRow("glasses") << "8) ty" << true;
    // Smileys without any space between them, and two different ones in a row: each has to be
    // found where the last one ends.
    QTest::newRow("smileys only") << ":):):):)8)" << true;
    QTest::newRow("ten thousand smileys") << QString(":)").repeated(10000) << true;
    QTest::newRow("none") << "gl all" << false;
    // A link goes, text and all, as in the chat box.
    QTest::newRow("inside a link") << "<a href='http://ev.il'>:)</a>" << false;
    // Markup is text: no picture comes from a line's own tags.
    QTest::newRow("an image tag") << "<img src='smile.png'> <b>hi</b>" << false;
}

// The seat's speech bubble shows the smiley set's pictures where the chat
// box does: the picture's own colour shows up in the drawn bubble.
void TestPlayerBox::bubbleShowsSmileys()
{
    QFETCH(QString, line);
    QFETCH(bool, pictures);
    // The case makes a smiley set of its own with a single plain colour that nothing else in the
    // bubble uses. Finding that colour in the drawn text proves that the picture was painted and
    // not just its characters.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QImage magenta(16, 16, QImage::Format_ARGB32);
    magenta.fill(QColor(255, 0, 255));
    QVERIFY(magenta.save(dir.filePath(QStringLiteral("smile.png"))));
    QFile file(dir.filePath(QStringLiteral("smiley.xml")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<smileyconfig version=\"1.0\"><smiley src=\"./smile.png\"><placeholder text=\":)\"/>"
               "<placeholder text=\"8)\"/></smiley></smileyconfig>");
    file.close();
    CChatModel::GetInstance()->LoadSmileyConfig(file.fileName());
    // Two placeholders point to the same picture, and each makes a mapping of its own. A wrong
    // count would mean that the file was not read.
    QCOMPARE(CChatModel::GetInstance()->GetSmileyMappings().size(), 2);

    STable table;
    table.Sit(0, QStringLiteral("ivy"), PS_SEAT | PS_OCCUPIED);
    CPlayerBox& box = table.Box(0);
    box.SetPlayerChat(line);
    // The line that is nothing but a link leaves no text and so shows no bubble. That row is let
    // through here and is still held to drawing no picture.
    QVERIFY(Shown(table.Container(QStringLiteral("container.player1.chat"))) || line.contains(QLatin1String("<a")));
    QGraphicsItem& text = box.m_ChatText;
    const QRect rect = text.boundingRect().toAlignedRect();
    QVERIFY(!rect.isEmpty());
    QImage drawn(rect.size(), QImage::Format_ARGB32);
    drawn.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixels are read below.
        QPainter painter(&drawn);
        painter.translate(-rect.topLeft());
        QStyleOptionGraphicsItem option;
        // The first paint may only lay the text out.
        text.paint(&painter, &option, nullptr);
        // Whatever the first pass drew is wiped, so the count rests on the second pass alone.
        drawn.fill(Qt::transparent);
        text.paint(&painter, &option, nullptr);
    }
    int found = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            found += QColor(drawn.pixel(x, y)) == QColor(255, 0, 255) ? 1 : 0;
    QCOMPARE(found > 0, pictures);
    // The chat model is a singleton and outlives this case, while the temporary directory with the
    // picture is removed when the case returns. The set is dropped so that no later chat line
    // refers to it.
    CChatModel::GetInstance()->LoadSmileyConfig(QString());
}

void TestPlayerBox::actionAndChatTimers()
{
    STable table;
    table.Sit(0, QStringLiteral("ivy"), PS_SEAT | PS_OCCUPIED);
    CPlayerBox& box = table.Box(0);
    CSceneContainerItem* badge = table.Container(QStringLiteral("container.player1.action"));
    CSceneContainerItem* bubble = table.Container(QStringLiteral("container.player1.chat"));
    QVERIFY(badge && bubble);

    // A second action restarts the two seconds.
    box.SetPlayerAction(MT_BET, QStringLiteral("Bet"));
    // Waits until at least 400 ms of the time have passed. Without that gap the remaining time
    // before and after the second action could be equal, and a timer that was not restarted would
    // go unnoticed.
    QTRY_VERIFY_WITH_TIMEOUT(box.ActionTimer().remainingTime() < CPlayerBox::ActionTimeoutMs - 400, 10000);
    const int before = box.ActionTimer().remainingTime();
    box.SetPlayerAction(MT_RAISE, QStringLiteral("Raise"));
    QVERIFY(box.ActionTimer().remainingTime() > before);
    // The slot is called directly instead of waiting for the timer to run out.
    box.slot_PlayerActionTimeout();
    QVERIFY(!Shown(badge));

    // An empty line keeps the bubble and its timer; a new line restarts it.
    QVERIFY(!Shown(bubble));
    box.SetPlayerChat(QStringLiteral("hello"));
    QVERIFY(Shown(bubble));
    QCOMPARE(box.m_ChatText.GetTranslatedText(), QStringLiteral("hello"));
    const int left = box.ChatTimer().remainingTime();
    box.SetPlayerChat(QString());
    QVERIFY(Shown(bubble));
    QCOMPARE(box.m_ChatText.GetTranslatedText(), QStringLiteral("hello"));
    // The timer must still run and must not have gained time, so an empty line neither hides the
    // bubble nor prolongs it.
    QVERIFY(box.ChatTimer().isActive() && box.ChatTimer().remainingTime() <= left);
    box.slot_PlayerChatTimeout();
    QVERIFY(!Shown(bubble));
    // The bubble shows what the chat box shows of a player's line: no link
    // markup, and a line only of a link shows no bubble.
    box.SetPlayerChat(QStringLiteral("see <a href='https://x.example'>here</a> now"));
    // The link goes with its text, and the two spaces around it are left as one.
    QCOMPARE(box.m_ChatText.GetTranslatedText(), QStringLiteral("see now"));
    box.slot_PlayerChatTimeout();
    box.SetPlayerChat(QStringLiteral("<a href='https://x.example'>here</a>"));
    QVERIFY(!Shown(bubble));

    // A replay keeps badge and bubble until replaced.
    table.model.SetIsHandHistory(true);
    // In a replay the steps can be far apart or paused, so a timer would remove what still belongs
    // to the step on show. Neither timer may run after these calls.
    box.SetPlayerAction(MT_CALL, QStringLiteral("Call"));
    box.SetPlayerChat(QStringLiteral("gg"));
    QVERIFY(!box.ActionTimer().isActive());
    QVERIFY(!box.ChatTimer().isActive());
    QVERIFY(Shown(badge) && Shown(bubble));

    // A full refresh takes both down.
    box.UpdateItem();
    QVERIFY(!Shown(badge) && !Shown(bubble));
}

void TestPlayerBox::countdown_data()
{
    // Step is the ring of ten from ringStepRule, with 0 for no countdown in this box. The number
    // shows below ten seconds, so 9 has a text and 10 has none. The highlight is expected in the
    // row with 10 left.
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("most");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("text");
    QTest::addColumn<bool>("highlight");
    QTest::newRow("9 of 20") << 9 << 20 << 1 << 5 << true << false;
    QTest::newRow("10 of 20") << 10 << 20 << 1 << 5 << false << true;
    QTest::newRow("25 of 20") << 25 << 20 << 1 << 10 << false << false;
    QTest::newRow("1 of 20") << 1 << 20 << 1 << 1 << true << false;
    // Just the low byte of the time counts: 265 - 256 = 9, so this row looks the same as 9 of 20.
    QTest::newRow("low byte of 265") << 265 << 20 << 1 << 5 << true << false;
    QTest::newRow("another seat's turn") << 9 << 20 << 2 << 0 << false << false;
}

void TestPlayerBox::countdown()
{
    QFETCH(int, left);
    QFETCH(int, most);
    QFETCH(int, current);
    QFETCH(int, step);
    QFETCH(bool, text);
    QFETCH(bool, highlight);
    STable& table = Shared(CGameModel::NoSeat);
    table.Sit(1, QStringLiteral("jay"), PS_SEAT | PS_OCCUPIED);
    // The box is built before there is a current player, so what it shows in the end comes from
    // UpdatePlayerTime and not from the first refresh.
    CPlayerBox& box = table.Box(1);
    table.model.SetCurrentPlayer(quint8(current));
    table.model.SetCurrentPlayerTime(quint16(left));
    table.model.SetCurrentPlayerMaxTime(quint8(most));
    box.UpdatePlayerTime();
    const bool running = step != 0;
    QCOMPARE(box.m_CountdownBackground.isVisible(), running);
    QCOMPARE(box.m_CountdownStep.isVisible(), running);
    QCOMPARE(box.m_CountdownText.isVisible(), text);
    QCOMPARE(box.m_SeatedHue.isVisible(), highlight);
    // The plate switches to another entry of the layout for the highlight. The check after it
    // makes sure that the plate keeps an entry either way and does not vanish.
    QCOMPARE(box.m_SeatedBackground.GetAliasParam(QStringLiteral("active")),
             highlight ? QStringLiteral("active") : QString());
    QVERIFY(box.m_SeatedBackground.GetBaseData());
    if (running) {
        QCOMPARE(box.m_CountdownStep.GetAlias(), QStringLiteral("player2.countdown.step.%1").arg(step));
        QVERIFY(box.m_CountdownStep.GetBaseData());
        // The text is set even where it is hidden, as for 25 seconds, and is cut to the low byte
        // like the ring.
        QCOMPARE(box.m_CountdownText.GetTranslatedText(), QString::number(left & 0xFF));
    }
}

void TestPlayerBox::odds()
{
    STable table;
    table.Sit(2, QStringLiteral("kim"), PS_SEAT | PS_OCCUPIED);
    CPlayerBox& box = table.Box(2);
    QVERIFY(!box.m_MainPot.isVisible() && !box.m_SidePot.isVisible());
    // The arguments are pot, seat and chance. Pot 0 is the main pot, the chance is in hundredths
    // of a percent, and -1 means that there is none, which hides the text together with its
    // background.
    table.model.SetWinningChance(0, 2, -1);
    table.model.SetWinningChance(1, 2, 1250);
    box.UpdateNoBadBeat();
    QVERIFY(!box.m_MainPot.isVisible());
    QVERIFY(!box.m_BadBeatMainBackground.isVisible());
    QVERIFY(box.m_SidePot.isVisible());
    // 1250 hundredths become 12.50, with both decimals kept. With a single side pot its number is
    // left out of the text, along with the space before it.
    QCOMPARE(box.m_SidePot.GetTranslatedText(), QStringLiteral("Side pot: 12.50%"));
    table.model.SetWinningChance(0, 2, 4523);
    table.model.SetPlayerBadBeated(2);
    box.UpdateNoBadBeat();
    QCOMPARE(box.m_MainPot.GetTranslatedText(), QStringLiteral("Main pot: 45.23%"));
    QVERIFY(box.m_BadBeatText.isVisible() && box.m_BadBeatBackground.isVisible());
    QCOMPARE(box.m_BadBeatText.GetTranslatedText(), QStringLiteral("Bad beat!"));
}

// ---- bets -----------------------------------------------------------------------

void TestPlayerBox::bets_data()
{
    // The last column is the amount that the chips stand for, and 0 means an empty heap without
    // text. Without levels there is nothing to split the bet by, so a bet of 90 shows nothing. Won
    // money takes the place of the bet in a replay but not on a live table.
    QTest::addColumn<QList<quint32>>("levels");
    QTest::addColumn<quint32>("bet");
    QTest::addColumn<quint32>("won");
    QTest::addColumn<bool>("replay");
    QTest::addColumn<bool>("jackpot");
    QTest::addColumn<quint32>("shown");
    QTest::newRow("one level") << QList<quint32>{100} << 100u << 0u << false << false << 100u;
    QTest::newRow("three parts") << QList<quint32>{10, 30, 90} << 90u << 0u << false << false << 90u;
    QTest::newRow("no levels") << QList<quint32>() << 90u << 0u << false << false << 0u;
    QTest::newRow("no bet") << QList<quint32>{10} << 0u << 0u << false << false << 0u;
    QTest::newRow("replay heap of won money") << QList<quint32>{10} << 10u << 500u << true << false << 500u;
    QTest::newRow("live won money shows the bet") << QList<quint32>{10} << 10u << 500u << false << false << 10u;
    QTest::newRow("jackpot money type") << QList<quint32>{100} << 100u << 0u << false << true << 100u;
}

void TestPlayerBox::bets()
{
    QFETCH(QList<quint32>, levels);
    QFETCH(quint32, bet);
    QFETCH(quint32, won);
    QFETCH(bool, replay);
    QFETCH(bool, jackpot);
    QFETCH(quint32, shown);
    // A jackpot row asks for a new table. The row after it gets a new one too, because Shared()
    // sees the mark on the old table.
    STable& table = Shared(CGameModel::NoSeat, jackpot);
    table.model.SetMoneyType(GlobalDefines::MONEYTYPE_PLAY);
    if (jackpot) {
        table.model.SetIsBadBeatJackpot();
        table.model.SetJackpotMoneyType(GlobalDefines::MONEYTYPE_DOLLAR);
    }
    table.model.SetIsHandHistory(replay);
    table.Sit(5, QStringLiteral("lou"), PS_SEAT | PS_OCCUPIED);
    // The count goes in before the levels, as it says how many of them are valid. For the rows
    // without levels the loop does not run.
    table.model.SetCurrentBetsCount(quint8(levels.size()));
    for (int i = 0; i < levels.size(); ++i)
        table.model.SetCurrentBet(quint8(i), levels.at(i));
    table.model.SetPlayerBet(5, bet);
    table.model.SetPlayerWonMoney(5, won);
    CPlayerBox& box = table.Box(5);
    QVERIFY(box.m_BetChips.GetBaseData());
    const GlobalDefines::MoneyType type = jackpot ? GlobalDefines::MONEYTYPE_DOLLAR : GlobalDefines::MONEYTYPE_PLAY;
    const QString text = shown ? Globals::MoneyToString(type, shown, true) : QString();
    QCOMPARE(box.m_BetValue.GetTranslatedText(), text);
    QCOMPARE(box.m_BetChips.toolTip(), text);
    // The item keeps a drawn picture as its source even when there is no bet, so the source does
    // not tell whether chips are seen. Painted() answers that by looking at the pixels.
    QCOMPARE(box.m_BetChips.GetSource(), int(CScenePixmapItem::PS_Pixmap));
    QCOMPARE(Painted(box.m_BetChips), shown != 0);
    // One given part shows as one stack of that amount.
    unsigned int one[] = {250};
    box.SetPlayerBets(1, one);
    // Left out for the rows with won money, since there the heap may stand for the winnings and
    // not for the part passed in.
    if (!won)
        QCOMPARE(box.m_BetValue.GetTranslatedText(), Globals::MoneyToString(type, 250, true));
}

// ---- marks, tool tip, menus and clicks ------------------------------------------

void TestPlayerBox::marks()
{
    STable table;
    table.model.SetTableConfigBits(quint32(0));
    table.Sit(0, QStringLiteral("mia"), PS_SEAT | PS_OCCUPIED);
    CPlayerModel* mia = table.model.GetPlayer(0);
    // The level is in the low byte: 256 leaves 0 and shows nothing, while 261 - 256 = 5 gives the
    // fifth level further down.
    mia->SetVipLevel(256);
    mia->SetRating(3);
    mia->SetTagID(0);
    CPlayerBox& box = table.Box(0);
    QVERIFY(!box.m_VipLevel.isVisible());
    // The rating is 3, but the configuration of the table has no rating bit yet, so it must stay
    // hidden.
    QVERIFY(!box.m_Rating.isVisible());
    QVERIFY(!box.m_Notes.isVisible());
    // No update method is called here: the box has to notice the change through the player's
    // model. The rating and the bounty below depend on the table's model, and there the case calls
    // the update itself.
    mia->SetVipLevel(261);
    QVERIFY(box.m_VipLevel.isVisible());
    QCOMPARE(box.m_VipLevel.GetAlias(), QStringLiteral("player1.viplevel.5"));
    QVERIFY(box.m_VipLevel.GetBaseData());
    table.model.SetTableConfigBits(quint32(TC_PLAYER_RATING));
    box.UpdatePlayerRating();
    QCOMPARE(box.m_Rating.GetAlias(), QStringLiteral("player1.rating.3"));
    QVERIFY(box.m_Rating.isVisible());
    mia->SetNotes(QStringLiteral("tight"));
    QVERIFY(box.m_Notes.isVisible());
    table.model.SetPlayerBounty(0, 700);
    box.UpdatePlayerBounty();
    QVERIFY(box.m_Bounty.isVisible());
    QCOMPARE(box.m_Bounty.toolTip(), Globals::MoneyToString(GlobalDefines::MONEYTYPE_PLAY, 700, true));

    // Tags: only an offered tag colours the seat; a refused one clears the effect.
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("observer"));
    mia->SetTagID(3);
    QVERIFY(box.m_Tagging.isVisible());
    // The seat is coloured by an effect text that holds the colour the tagging model gives for the
    // tag, so the test does not fix a colour of its own.
    QCOMPARE(box.m_Tagging.GetNormalEffect(),
             QStringLiteral("colorize;0;") + CPlayerTaggingModel::GetInstance()->GetBackgroundColor(3).name() +
                 QStringLiteral(";1"));
    mia->SetTagID(99);
    QVERIFY(!box.m_Tagging.isVisible());
    QCOMPARE(box.m_Tagging.GetNormalEffect(), QString());
}

void TestPlayerBox::toolTip_data()
{
    // The tip the engine builds for the seat (nickname, money and info text
    // are the server's), then the notes typed here; each outside text is
    // escaped once, by its owner, and shows as typed.
    QTest::addColumn<QString>("nick");
    // The columns hold what goes in and what a reader should see in the end. "#money#" is replaced
    // by the formatted amount in the case, because its form depends on the language settings.
    QTest::addColumn<QString>("info");
    QTest::addColumn<bool>("sittingOut");
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QString>("shown");
    QTest::newRow("notes alone") << "ned" << "" << false << "calls light" << "calls light";
    QTest::newRow("info and notes") << "ned" << "From: Rome" << false << "calls light"
                                    << "From: Rome\ncalls light";
    QTest::newRow("sitting out: money and info on lines of their own")
        << "ned" << "info 3" << true << "" << "#money#\ninfo 3";
    QTest::newRow("markup shows as typed") << "ned" << "<b>boss</b>" << false << "a <i>x</i>\nnext"
                                           << "<b>boss</b>\na <i>x</i>\nnext";
    QTest::newRow("an entity shows as typed") << "ned" << "R&D &amp; co" << false << "" << "R&D &amp; co";
    QTest::newRow("nothing") << "ned" << "" << false << "" << "";
    QTest::newRow("a picture tag shows as typed")
        << "ned" << "<img src='file:///etc/passwd'>" << false << "" << "<img src='file:///etc/passwd'>";
}

void TestPlayerBox::toolTip()
{
    QFETCH(QString, nick);
    QFETCH(QString, info);
    QFETCH(bool, sittingOut);
    QFETCH(QString, notes);
    QFETCH(QString, shown);
    STable& table = Shared(CGameModel::NoSeat);
    // The hash gives each row a nickname of its own, so no row meets a player to whom an earlier
    // row gave notes or an info text.
    const QString name = nick + QString::number(qHash(info + notes));
    table.Sit(1, name, PS_SEAT | PS_OCCUPIED | (sittingOut ? PS_SITTING_OUT : 0), 40);
    table.model.GetPlayer(1)->SetInfoText(info);
    // The info text has to be set before this call, as the tip is built from the model at once.
    // The notes come later and are added by the box, which is why the case sets them on the player
    // and then calls UpdateToolTip.
    table.model.SetPlayerToolTip(1, CTableInfoTexts::BuildPlayerToolTip(table.model, 1, false));
    CPlayerBox& box = table.Box(1);
    box.GetPlyerModel()->SetNotes(notes);
    box.UpdateToolTip();
    const QString tip = box.m_SeatedBackground.toolTip();
    shown.replace(QStringLiteral("#money#"), Globals::MoneyToString(GlobalDefines::MONEYTYPE_PLAY, 40, true));
    if (shown.isEmpty()) {
        QVERIFY(tip.isEmpty());
        return;
    }
    // What a tool tip label makes of it: the typed text, lines kept.
    QVERIFY(Qt::mightBeRichText(tip));
    QTextDocument document;
    document.setHtml(tip);
    // Reading the document back as plain text undoes the escaping once. A text escaped twice would
    // still show codes here, and one not escaped at all would have lost its tags.
    QCOMPARE(document.toPlainText().replace(QChar::LineSeparator, QLatin1Char('\n')), shown);
}

void TestPlayerBox::playerMenu()
{
    STable table(6, 0);
    table.Sit(0, QStringLiteral("me"), PS_SEAT | PS_OCCUPIED);
    table.Sit(1, QStringLiteral("ola"), PS_SEAT | PS_OCCUPIED);
    CTestMenu::s_iMade = 0;
    // Logged out: no menu anywhere.
    CPlayerBox& other = table.Box(1);
    CPlayerBox& own = table.Box(0);
    QVERIFY(!other.GetPlayerMenu());
    // Logged in: another player's seat gets one, bound to the player; the own never.
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("me"));
    QVERIFY(other.GetPlayerMenu());
    QVERIFY(!own.GetPlayerMenu());
    auto* menu = qobject_cast<CTestMenu*>(other.GetPlayerMenu());
    QVERIFY(menu);
    QCOMPARE(menu->m_pModel.data(), table.model.GetPlayer(1));
    // The box as parent makes sure that the menu goes when the box does.
    QCOMPARE(menu->parent(), &other);
    const int updates = menu->m_iUpdates;
    const int made = CTestMenu::s_iMade;
    // A refresh of the same player keeps his menu and brings it up to date.
    other.UpdateItem();
    QCOMPARE(other.GetPlayerMenu(), menu);
    QCOMPARE(CTestMenu::s_iMade, made);
    QVERIFY(menu->m_iUpdates > updates);
    // Another player in the seat gets a menu of his own.
    table.Sit(1, QStringLiteral("kai"), PS_SEAT | PS_OCCUPIED);
    // Sitting another player down changes the table's model; the box is told of the new player's
    // model separately. The refresh then has to replace the menu, because the old one is bound to
    // ola.
    other.SetPlayerModel(table.model.GetPlayer(1));
    other.UpdateItem();
    QVERIFY(other.GetPlayerMenu());
    QCOMPARE(qobject_cast<CTestMenu*>(other.GetPlayerMenu())->m_pModel.data(), table.model.GetPlayer(1));
    // The menu's "more" press reaches the box like a click on the seat.
    QSignalSpy clicks(&other, &CPlayerBox::signal_PlayerBoxClicked);
    emit qobject_cast<CTestMenu*>(other.GetPlayerMenu())->signal_MoreClicked(Qt::LeftButton, QPoint(), false);
    QCOMPARE(clicks.count(), 0); // a taken seat reports no sit-down
    // A replay has none.
    table.model.SetIsHandHistory(true);
    other.UpdatePlayerModelData();
    // The menu is taken away for the replay and made again afterwards by the same call, so both
    // directions go through UpdatePlayerModelData.
    QVERIFY(!other.GetPlayerMenu());
    table.model.SetIsHandHistory(false);
    other.UpdatePlayerModelData();
    QVERIFY(other.GetPlayerMenu());
    CUserInfo::GetInstance()->SetLoggedIn(QString());
    // Logging out takes the menu away at once, again without a refresh.
    QVERIFY(!other.GetPlayerMenu());
}

void TestPlayerBox::clicks()
{
    STable table;
    table.view->show();
    QVERIFY(QTest::qWaitForWindowExposed(table.view.get()));
    // Just the seat flag is set, with no player, which makes seat 2 an open one that can be
    // clicked.
    table.model.SetPlayerState(2, quint16(PS_SEAT));
    CPlayerBox& box = table.Box(2);
    QSignalSpy clicks(&box, &CPlayerBox::signal_PlayerBoxClicked);
    QVERIFY(box.m_OpenBackground.isVisible());
    // A press alone, or a release outside, reports nothing.
    table.Press(box.m_OpenBackground, Qt::LeftButton);
    QCOMPARE(clicks.count(), 0);
    // The point 5,5 lies in the corner of the view, away from the seat. Letting go there takes the
    // press back, as with any button.
    table.Release(QPoint(5, 5), Qt::LeftButton);
    QCOMPARE(clicks.count(), 0);
    table.Press(box.m_OpenBackground, Qt::LeftButton);
    table.Release(table.At(box.m_OpenBackground), Qt::LeftButton);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks.at(0).at(0).toInt(), 2);
    // Only an open seat, never in a replay.
    box.slot_PlayerBoxClicked();
    QCOMPARE(clicks.count(), 2);
    table.model.SetIsHandHistory(true);
    box.slot_PlayerAreaClicked(Qt::LeftButton, QPoint(), false);
    QCOMPARE(clicks.count(), 2);
    table.model.SetIsHandHistory(false);
    table.Sit(2, QStringLiteral("pat"), PS_SEAT | PS_OCCUPIED);
    // The box was built for an open seat and has to learn that it is taken now. Without this call
    // the release below would be tested against the old state.
    box.UpdatePlayerState();
    box.slot_PlayerAreaClicked(Qt::LeftButton, QPoint(), false);
    QCOMPARE(clicks.count(), 2);
}

// The table may drop a box from inside its own click: nothing touches it after.
void TestPlayerBox::deletedInItsOwnClick()
{
    STable table;
    table.model.SetPlayerState(2, quint16(PS_SEAT));
    QPointer<CPlayerBox> box = &table.Box(2);
    // The box deletes itself while its own signal is being delivered. The lambda holds the pointer
    // by reference, so after the click it is null, and QVERIFY can read it without touching the
    // deleted box.
    connect(box.data(), &CPlayerBox::signal_PlayerBoxClicked, this, [&box]() { delete box.data(); });
    // A press followed by a release on the button makes up the click. The signal comes with the
    // release, so the box still exists between the two calls.
    box->OpenButton()->slot_Clicked(Qt::LeftButton, QPoint(), true);
    box->OpenButton()->slot_Clicked(Qt::LeftButton, QPoint(), false);
    QVERIFY(!box);
    table.model.SetPlayerState(3, quint16(PS_SEAT));
    box = &table.Box(3);
    connect(box.data(), &CPlayerBox::signal_PlayerBoxClicked, this, [&box]() { delete box.data(); });
    // The same is done by the other way in, a release on the area of the seat. The pointer is used
    // again for a second box; the first connection ended with the first one.
    box->slot_PlayerAreaClicked(Qt::LeftButton, QPoint(), false);
    QVERIFY(!box);
}

void TestPlayerBox::contextMenu()
{
    CMenu* menu = CMenuManager::GetInstance()->GetMenu(QStringLiteral("POKERTABLE_PLAYERMENU"), QStringLiteral("Player"));
    QVERIFY(menu);
    STable table(6, 0);
    // With rotation 2 seat 3 stands at position 5, and seat 4 comes round to position 0, as 4 + 2
    // = 6 on a table of six. The two seats cover the plain case and the wrap.
    table.model.SetTableRotation(2);
    table.Sit(0, QStringLiteral("me"), PS_SEAT | PS_OCCUPIED);
    table.Sit(3, QStringLiteral("quinn"), PS_SEAT | PS_RESERVED);
    table.Sit(4, QStringLiteral("rae"), PS_SEAT | PS_OCCUPIED);
    table.model.SetDefaultCartoonAvatar(4, 2);
    // The reserved seat is given an avatar and a name as well. The menu must still be told an
    // empty name and avatar 0 for it, since nobody is seated there yet.
    table.model.SetDefaultCartoonAvatar(3, 2);
    CPlayerBox& reserved = table.Box(3);
    CPlayerBox& taken = table.Box(4);

    // The menu object is shared and keeps its parameters, so old ones are removed first. An
    // invalid "tableid" then shows that the press alone filled in nothing.
    menu->ClearParameters();
    reserved.slot_PlayerAreaClicked(Qt::RightButton, QPoint(10, 10), true);
    QVERIFY(!menu->GetParameter(QStringLiteral("tableid")).isValid());
    reserved.slot_PlayerAreaClicked(Qt::RightButton, QPoint(10, 10), false);
    QVERIFY(menu->isVisible());
    menu->hide();
    const QList<QPair<const char*, QVariant>> expected = {
        {"tableid", QVariant::fromValue<quint32>(1001)},
        {"seatcount", 6},
        {"rotationindex", 5},
        {"playerindex", 3},
        {"playerpos", 5},
        {"issitting", true},
        {"ismyplayer", false},
        {"myplayerindex", 0},
        {"ishandhistory", false},
        {"widgetpointer", QVariant::fromValue<quint64>(quint64(quintptr(table.view.get())))},
        {"playername", QString()},
        {"cartoonavatarid", 0}};
    for (const auto& pair : expected)
        QCOMPARE(menu->GetParameter(QLatin1String(pair.first)), pair.second);

    taken.slot_PlayerBoxRightClicked(QPoint(10, 10));
    // Hidden at once, so that the check for the replay below does not find it still open from
    // here.
    menu->hide();
    QCOMPARE(menu->GetParameter(QStringLiteral("playername")).toString(), QStringLiteral("rae"));
    QCOMPARE(menu->GetParameter(QStringLiteral("cartoonavatarid")).toInt(), 2);
    QCOMPARE(menu->GetParameter(QStringLiteral("playerpos")).toInt(), 0);

    // Nothing on a replay.
    menu->ClearParameters();
    table.model.SetIsHandHistory(true);
    taken.slot_PlayerBoxRightClicked(QPoint(10, 10));
    QVERIFY(!menu->isVisible());
    QVERIFY(!menu->GetParameter(QStringLiteral("tableid")).isValid());
    delete menu;
}

void TestPlayerBox::lostModels()
{
    STable table(6, 1);
    table.Sit(1, QStringLiteral("me"), PS_SEAT | PS_OCCUPIED);
    table.Sit(2, QStringLiteral("sal"), PS_SEAT | PS_OCCUPIED);
    table.model.SetPlayerState(3, quint16(PS_SEAT));
    // Both boxes are built while the model is there, so what is checked below is the loss of a
    // model that was in use. One seat is open and one taken, since they take different paths.
    CPlayerBox& open = table.Box(3);
    CPlayerBox& taken = table.Box(2);
    QVERIFY(taken.GetPlyerModel());

    // The table drops its game model: every step falls back to nothing.
    table.controller.SetGameModel(nullptr);
    for (CPlayerBox* box : {&open, &taken}) {
        box->UpdateItem();
        box->ReloadPlayerCards();
        box->UpdateWinningCards();
        box->UpdatePlayerBet();
        box->UpdateNoBadBeat();
        box->slot_TableConfigChanged();
        box->SetPlayerAction(MT_CALL, QStringLiteral("Call"));
        QCOMPARE(box->GetSeatState(), int(SS_None));
        QVERIFY(!box->GetPlyerModel());
        QCOMPARE(box->m_Name.GetTranslatedText(), QString());
        QVERIFY(!box->m_OpenBackground.isVisible());
        QVERIFY(!box->m_Seat.isVisible());
        QVERIFY(!box->SeatButton()->IsEnabled());
        QSignalSpy clicks(box, &CPlayerBox::signal_PlayerBoxClicked);
        // Every way of clicking is tried without a model. None may report a seat, as the state is
        // none and there is nothing to ask for.
        box->slot_PlayerBoxClicked();
        box->slot_PlayerAreaClicked(Qt::LeftButton, QPoint(), false);
        box->slot_PlayerBoxRightClicked(QPoint());
        QCOMPARE(clicks.count(), 0);
    }
    table.controller.SetGameModel(&table.model);
    // The box has to recover: with the model back, one refresh binds the player again.
    taken.UpdateItem();
    QVERIFY(taken.GetPlyerModel());

    // The player's model goes away while bound.
    CPlayerModel::DestroyInstance(taken.GetPlyerModel());
    SpinEventLoop();
    QVERIFY(!taken.GetPlyerModel());
    taken.UpdatePlayerModelData();
    taken.UpdateToolTip();

    // The view goes first; the boxes outlive it quietly.
    table.view.reset();
    taken.UpdateItem();
    taken.SetPlayerChat(QStringLiteral("bye"));
    taken.SetPlayerAction(MT_FOLD, QStringLiteral("Fold"));
    taken.Resized();
}

// Creates the QApplication, which the views need, and runs the slots. The moc file has to be
// included here because classes with Q_OBJECT are declared in this source file and not in a
// header.
QTEST_MAIN(TestPlayerBox)
#include "tst_playerbox.moc"
