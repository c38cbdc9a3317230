/*
 * Checks the eight theme kinds that the Themes accessors hand out: which theme folders a kind
 * loads, how a new theme ID travels between container and settings, and in which order a global
 * reload runs. A kind reads the list of offered themes when its accessor is first called, so a
 * case sets up what it needs before that call. One fixture serves the whole run, so settings,
 * built kinds and queued events carry over from case to case. For that reason several cases spin
 * the event loop before they attach a spy, or compare against a count taken beforehand.
 */
#include "CConfig.h"
#include "CSettings.h"
#include "CThemeContainer.h"
#include "CThemeContainerElement.h"
#include "Pathes.h"
#include "SignalHelpers.h"
#include "ThemeTestKind.h"
#include "Themes.h"
#include "TranslationFixture.h"

#include <QSignalSpy>
#include <QTest>

#include <algorithm>

// The kinds are built once per process, so each case below builds the kind it
// looks at, under the configuration that it needs, and the order of the cases
// matters: the case that builds all eight comes last.
class TestThemeKinds : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void emptyConfigurationLoadsNothing();
    void onlyOfferedThemesLoad();
    void allFoldersWhenEnabled();
    void offeredListIsSplitVerbatim();
    void shippedDefaultTheme();
    void sameIdIsOnlyQueuedForSaving();
    void newIdSwitchesNextTurn();
    void directSettingChanges();
    void accessorsAndNames_data();
    void accessorsAndNames();
    void reloadAllInKindOrder();

private:
    // Takes the list by value and sorts the copy, so the checks compare which IDs were loaded
    // without depending on the load order.
    static QList<int> Sorted(QList<int> ids)
    {
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    // Prepared and started once in initTestCase(), not per case, because the kinds built on top of
    // it also last for the whole run.
    CTranslationFixture m_Fixture;
};

void TestThemeKinds::initTestCase()
{
    // The lists differ on purpose of the cases below: dealer offers nothing, emoticons has an
    // empty entry in the middle, and the two card kinds offer 3 and 7 without the shipped 1.
    QVERIFY(m_Fixture.Prepare({{2, QStringLiteral("en"), QStringLiteral("English")}}, {},
                              {QStringLiteral("theme_general=1"), QStringLiteral("theme_pokertable=1"),
                               QStringLiteral("theme_emoticons=1,,5"), QStringLiteral("theme_cartoonavatars=1"),
                               QStringLiteral("theme_dealer="), QStringLiteral("theme_cardfaces=3,7"),
                               QStringLiteral("theme_cardback=3,7"), QStringLiteral("theme_chips=1")}));
    // Theme 9 exists on disk but is in neither list, so its presence among the loaded IDs tells
    // whether the list was applied.
    for (const char* kind : {"cardback", "cardfaces"}) {
        for (int id : {3, 7, 9})
            QVERIFY(ThemeFiles::Make(QLatin1String(kind), id));
    }
    QVERIFY(m_Fixture.Start(2));
}

void TestThemeKinds::cleanupTestCase()
{
    // The kinds stay connected to the settings until the process ends.
    SpinEventLoop();
}

void TestThemeKinds::emptyConfigurationLoadsNothing()
{
    CThemeContainer* pDealer = Themes::Dealer();
    // Splitting an empty string gives a list with one empty entry, not an empty list, and the
    // container keeps it that way.
    QCOMPARE(pDealer->GetAllowedIDs(), QStringList{QString()});
    QVERIFY(pDealer->GetLoadedThemeIDs().isEmpty());
    // With nothing loaded there is no theme to choose, and both the setting and the container end
    // at -1.
    QCOMPARE(CSettings::GetInstance()->GetThemeDealer(), -1);
    QCOMPARE(pDealer->GetThemeID(), -1);
}

void TestThemeKinds::onlyOfferedThemesLoad()
{
    CThemeContainer* pCardBack = Themes::CardBack();
    QCOMPARE(Sorted(pCardBack->GetLoadedThemeIDs()), (QList<int>{3, 7}));
    // The setting's default 0 names no theme: the first loaded one is chosen.
    QCOMPARE(CSettings::GetInstance()->GetThemeCardBack(), pCardBack->GetLoadedThemeIDs().first());
}

void TestThemeKinds::allFoldersWhenEnabled()
{
    // The switch counts at the moment the kind is built. It goes off again before the check, which
    // shows that the loaded list stays as it was, and kinds built by later cases see their offered
    // lists again.
    CSettings::GetInstance()->SetEnableAllThemes(true, nullptr, false);
    CThemeContainer* pCardFaces = Themes::CardFaces();
    CSettings::GetInstance()->SetEnableAllThemes(false, nullptr, false);
    // The shipped theme 1 and the test's 3, 7 and 9.
    QCOMPARE(Sorted(pCardFaces->GetLoadedThemeIDs()), (QList<int>{1, 3, 7, 9}));
}

void TestThemeKinds::offeredListIsSplitVerbatim()
{
    CThemeContainer* pEmoticons = Themes::Emoticons();
    // Neither the empty entry nor the 5 leads to a loaded theme. Both still appear in the allowed
    // list, so that list is no proof that a theme exists.
    QCOMPARE(pEmoticons->GetAllowedIDs(), (QStringList{QStringLiteral("1"), QString(), QStringLiteral("5")}));
    QCOMPARE(pEmoticons->GetLoadedThemeIDs(), QList<int>{1});
}

void TestThemeKinds::shippedDefaultTheme()
{
    CThemeContainer* pGeneral = Themes::General();
    QCOMPARE(pGeneral->GetThemeID(), 1);
    QCOMPARE(pGeneral->GetTitle(1), QStringLiteral("Classic"));
    QVERIFY(pGeneral->GetElement()->IsThemeValid());
    QVERIFY(pGeneral->GetElement()->LoadTheme());
    // The theme directory is the Qt folder inside theme1, not theme1 itself.
    QCOMPARE(pGeneral->GetThemeDir(), Pathes::Resources() + QStringLiteral("/themes/general/theme1/Qt"));
}

void TestThemeKinds::sameIdIsOnlyQueuedForSaving()
{
    CThemeContainer* pChips = Themes::Chips();
    // Lets anything queued while the kind was built arrive now, so that the spies start from a
    // quiet state.
    SpinEventLoop();
    QCOMPARE(pChips->GetThemeID(), 1);
    QSignalSpy settingChanged(CSettings::GetInstance(), &CSettings::signal_ThemeChipsChanged);
    QSignalSpy themeChanged(pChips, &CThemeContainer::signal_ThemeChanged);
    const int queued = CSettings::GetInstance()->GetQueuedCount();

    // Choosing the current ID again adds one entry to the save queue but emits no change, neither
    // at once nor within the next five turns.
    pChips->SetThemeID(1);
    QCOMPARE(settingChanged.count(), 0);
    QCOMPARE(CSettings::GetInstance()->GetQueuedCount(), queued + 1);
    SpinEventLoop(5);
    QCOMPARE(themeChanged.count(), 0);
}

void TestThemeKinds::newIdSwitchesNextTurn()
{
    CThemeContainer* pCardBack = Themes::CardBack();
    SpinEventLoop();
    // Either of the two loaded themes may be current here, so the case switches to the other one:
    // from 3 to 7, or from 7 to 3.
    const int other = pCardBack->GetThemeID() == 3 ? 7 : 3;
    QSignalSpy settingChanged(CSettings::GetInstance(), &CSettings::signal_ThemeCardBackChanged);
    QSignalSpy themeChanged(pCardBack, &CThemeContainer::signal_ThemeChanged);

    pCardBack->SetThemeID(other);
    // The setting's signal fires inside SetThemeID(), the container's comes from the event loop.
    // The zero has to be checked before QTRY_COMPARE, which runs that loop.
    QCOMPARE(settingChanged.count(), 1);
    QCOMPARE(themeChanged.count(), 0);
    QTRY_COMPARE(themeChanged.count(), 1);
    QCOMPARE(pCardBack->GetElement()->GetThemeID(), other);
}

void TestThemeKinds::directSettingChanges()
{
    CThemeContainer* pCardBack = Themes::CardBack();
    SpinEventLoop();
    QSignalSpy themeChanged(pCardBack, &CThemeContainer::signal_ThemeChanged);

    // Two changes within one turn are not merged: each gets its own announcement, and the
    // container ends with the later ID, 7.
    CSettings::GetInstance()->SetThemeCardBack(3, this, true);
    CSettings::GetInstance()->SetThemeCardBack(7, this, true);
    QCOMPARE(themeChanged.count(), 0);
    QTRY_COMPARE(themeChanged.count(), 2);
    QCOMPARE(pCardBack->GetThemeID(), 7);

    // Named as the sender, the container knows the change already.
    CSettings::GetInstance()->SetThemeCardBack(3, pCardBack, true);
    SpinEventLoop(5);
    QCOMPARE(themeChanged.count(), 2);
}

void TestThemeKinds::accessorsAndNames_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    // A row's index is the position of its name here, so this order must match the accessor list
    // in accessorsAndNames().
    const QStringList names = {"general", "pokertable", "emoticons", "cartoonavatars",
                               "dealer",  "cardfaces",  "cardback",  "chips"};
    for (int i = 0; i < names.size(); ++i)
        QTest::newRow(qPrintable(names.at(i))) << i << names.at(i);
}

void TestThemeKinds::accessorsAndNames()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    using Accessor = CThemeContainer* (*)();
    const QList<Accessor> accessors = {Themes::General, Themes::PokerTable, Themes::Emoticons, Themes::CartoonAvatars,
                                       Themes::Dealer,  Themes::CardFaces,  Themes::CardBack,  Themes::Chips};
    CThemeContainer* pKind = accessors.at(index)();
    QVERIFY(pKind);
    // A second call must return the same object, not build another.
    QCOMPARE(accessors.at(index)(), pKind);
    QCOMPARE(pKind->GetThemeName(), name);
    QVERIFY(pKind->GetThemeBaseDir().endsWith(QStringLiteral("/themes/") + name));
    QCOMPARE(pKind->GetThemeBaseDir(), Pathes::ThemeRoot(name));
    // This loop calls the other accessors too, so the first row already leaves all eight kinds
    // built.
    for (int i = 0; i < accessors.size(); ++i) {
        if (i != index)
            QVERIFY(accessors.at(i)() != pKind);
    }
}

void TestThemeKinds::reloadAllInKindOrder()
{
    SpinEventLoop();
    QStringList order;
    QList<QMetaObject::Connection> connections;
    // The kinds are connected in an order unlike the expected one, so the recorded names can match
    // only if ReloadAll() itself sets the order.
    for (CThemeContainer* pKind :
         {Themes::Chips(), Themes::General(), Themes::CardBack(), Themes::Dealer(), Themes::PokerTable(),
          Themes::CardFaces(), Themes::Emoticons(), Themes::CartoonAvatars()}) {
        // The lambda holds a reference to the local list while the context object outlives this
        // function, hence the stored connections and the disconnect below.
        connections << connect(pKind, &CThemeContainer::signal_ThemeChanged, this,
                               [&order, pKind]() { order << pKind->GetThemeName(); });
    }
    QSignalSpy generalElement(Themes::General()->GetElement(), &CThemeContainerElement::signal_ThemeChanged);
    Themes::ReloadAll();
    for (const QMetaObject::Connection& connection : connections)
        disconnect(connection);
    // No event loop runs between the reload and this check, so the signals must have been emitted
    // before ReloadAll() returned.
    QCOMPARE(order, (QStringList{"general", "pokertable", "emoticons", "cartoonavatars", "dealer", "cardfaces",
                                 "cardback", "chips"}));
    QCOMPARE(generalElement.count(), 1);
}

// The test class is declared in this source file, so the moc output has to be included after it;
// otherwise its meta-object code would be missing at link time.
QTEST_MAIN(TestThemeKinds)
#include "tst_themekinds.moc"
