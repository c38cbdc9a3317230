// The configuration's values, their defaults and the rules that turn store
// rows into values, without a store.

#include "CConfigBase.h"

#include <QMetaProperty>
#include <QTest>

namespace {

// Opens the row-applying rules to the test, as the store loader uses them.
class CProbeConfig : public CConfigBase
{
public:
    using CConfigBase::Reset;
    using CConfigBase::SetConfigs;
};

// The store keys of the configuration database, in declaration order. Kept
// here on purpose rather than read from the catalogue: it is the interface
// to shipped databases and must not drift with the catalogue.
const char* const kStoreKeys =
    "activitytimertimeout announcementsizes autologofftimeout avatardisplaymode cashierswaptime "
    "defaultfontfamily defsliderpreflopbutton1type defsliderpreflopbutton2type defsliderpreflopbutton3type "
    "defsliderpostflopbutton1type defsliderpostflopbutton2type defsliderpostflopbutton3type "
    "defsliderpreflopbutton1values defsliderpreflopbutton2values defsliderpreflopbutton3values "
    "defsliderpostflopbutton1values defsliderpostflopbutton2values defsliderpostflopbutton3values "
    "defslidersteptype enablerememberpassword filterringgames filtertournaments filtersitandgos "
    "filterringgamess filtertournamentss filtersitandgoss hideplayerinfointooltip hideraketimeout "
    "hidetablecheckboxestimeout lobby_promo_setting mybesthand noselectiondeckcutcard optionadspopups "
    "optionadspopupsselectable optionanimationsoff optionanimationsoffselectable optiondealersound "
    "optiondealersoundselectable optionobserverchat optionobserverchatselectable optionquicklobbyuseclassicview "
    "optionwaitforbbdef optionwaitforbbdefselectable playertags pokerlobbytype pokerpoints "
    "preferredseat10 preferredseat9 preferredseat8 preferredseat7 preferredseat6 preferredseat5 "
    "preferredseat4 preferredseat3 preferredseat2 qmllobbylisttype qmllobbylisttypeselectable "
    "realitychecktime requestmoreplaymoney showplayerandtablecounts showplaymoneybalance tablerating "
    "tablerating_warning tablerating_icon_shown tablewidgetreload beamwidgetreload topadvertisementswaptime "
    "trnlobbywidgetreload cashierreload link_webserver link_encryptionkey_add link_encryptionkey_update "
    "clientip_1 clientip_2 clientip_3 clientip_4 clientip_5 clientip_6 casinoid subskin moneytype domainset "
    "gametype01 gametype02 gametype03 gametype04 gametype05 gametype06 gametype07 gametype08 gametype09 "
    "gametype10 gametype11 gametype12 gametype13 gametype14 gametype15 "
    "quickringgames01 quickringgames02 quickringgames03 quickringgames04 quickringgames05 "
    "quickringgames06 quickringgames07 quickringgames08 quickringgames09 quickringgames10 "
    "quicktournaments01 quicksngs01 quickbeams01 quickothers01 lobbygametypeconfig link_messageoftheday "
    "link_aboutus_fairgames link_aboutus_licence link_aboutus_privacy link_aboutus_security link_aboutus_terms "
    "link_announcement link_barpromo link_bbj link_cashier link_deposit link_cashout link_forgotpwd "
    "link_gamehistory link_gamerules_general link_gamerules_holdem link_gamerules_omaha "
    "link_gamerules_omaha_hilo link_gamerules_7card link_gamerules_tournaments link_gotomyaccount "
    "link_help_contactus link_help_sitemap link_help_faq link_info_aboutus link_livesupport "
    "link_lobbylistpromo link_login link_myaccount_changepwd link_myaccount_changeemail "
    "link_myaccount_hhoverview link_netstatus link_news_newsletter link_news_newsletterarchiv "
    "link_news_tournaments link_news link_others link_optiondlg link_settingssync link_signup "
    "link_tellafriend link_tellafriend_conditions link_tournament link_trnprizes link_trnlevels "
    "link_beaminfo link_upgradeaccount link_uploadcustomavatar link_website playerpicture_link "
    "copyrightyear defaultlanguage displaybadbeatjackpot handhistorynetworkname link_domain link_mailto "
    "link_playerclub link_playerclub_conditions productname semaphoreport userprefix "
    "link_community_events link_community_login link_community_forum "
    "link_speciallink link_speciallink2 link_speciallink3 link_speciallink4 "
    "theme_general theme_pokertable theme_chips theme_cartoonavatars theme_dealer theme_cardfaces "
    "theme_cardback theme_emoticons rsyncconfig rsyncupdate "
    "webbrowser_settings0 webbrowser_settings1 webbrowser_settings2 webbrowser_settings3 "
    "webbrowser_settings4 webbrowser_settings5 webbrowser_settings6 webbrowser_settings7 "
    "webbrowser_settings8 webbrowser_settings9 webbrowser_settings10 webbrowser_settings11 "
    "webbrowser_settings12 webbrowser_settings13 webbrowser_settings14 webbrowser_settings15 "
    "proxysettings";

// The literals are joined into one string, so each line but the last must end in a blank. Without
// it two keys would merge into one, and the count of 207 in eachKeySetsOnlyItsOwnValue_data()
// would fail.
QStringList StoreKeys()
{
    return QString::fromLatin1(kStoreKeys).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The property QML reads for a store key: the key without underscores, apart
// from the few whose property was named differently.
QString PropertyForKey(const QString& key)
{
    // Dropping underscores would leave "filterringgamess" unchanged and turn "link_speciallink"
    // into "linkspeciallink", and neither is the name of a property. A new property that does not
    // follow the plain rule needs an entry here.
    static const QHash<QString, QString> irregular = {
        {"filterringgamess", "filterringgamessmall"}, {"filtertournamentss", "filtertournamentssmall"},
        {"filtersitandgoss", "filtersitandgossmall"}, {"link_myaccount_hhoverview", "linkmyaccounthandhistoryoverview"},
        {"playerpicture_link", "linkplayerpicture"},  {"link_speciallink", "linkspecial1"},
        {"link_speciallink2", "linkspecial2"},        {"link_speciallink3", "linkspecial3"},
        {"link_speciallink4", "linkspecial4"},
    };
    // The copy is needed because remove() edits the string in place. As an example,
    // "tablerating_icon_shown" is not in the table and becomes "tableratingiconshown".
    return irregular.value(key, QString(key).remove(QLatin1Char('_')));
}

// Takes the properties declared by the object's own meta object, which leaves out objectName. This
// works for CProbeConfig because it has no Q_OBJECT and so reports the meta object of CConfigBase.
// With Q_OBJECT added to the probe, the range would start behind the inherited values and the map
// would be empty.
QVariantMap AllValues(const QObject& object)
{
    QVariantMap values;
    const QMetaObject* meta = object.metaObject();
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
        values.insert(QString::fromLatin1(meta->property(i).name()), meta->property(i).read(&object));
    return values;
}

// Compares by name and returns the names in alphabetical order, because QVariantMap is sorted. A
// name missing from the second map reads as an invalid variant and counts as changed, but a name
// found just in the second map is not noticed. Both maps should therefore come from AllValues() on
// the same class.
QStringList ChangedProperties(const QVariantMap& before, const QVariantMap& after)
{
    QStringList changed;
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (after.value(it.key()) != it.value())
            changed << it.key();
    }
    return changed;
}

} // namespace

// Tests the catalogue of values in three steps: its shape in the meta object, the default of each
// value, and the conversion of rows handed to SetConfigs(). The functions ending in _data supply
// the rows for the test of the same name, which runs once per row. The tests share no state, since
// each run builds its own CProbeConfig, so their order does not matter.
class TestConfigBase : public QObject
{
    Q_OBJECT

private slots:
    void metaObjectHasTheCatalogue();
    void eachKeySetsOnlyItsOwnValue_data();
    void eachKeySetsOnlyItsOwnValue();
    void defaults_data();
    void defaults();
    void textsDefaultEmpty();
    void namedGettersReadTheirKeys();
    void keysMatchInLowerCaseOnly_data();
    void keysMatchInLowerCaseOnly();
    void flagIsTrueOnlyForExactTrue_data();
    void flagIsTrueOnlyForExactTrue();
    void integerConversion_data();
    void integerConversion();
    void textIsStoredUnchanged_data();
    void textIsStoredUnchanged();
    void severalRowsAndReset();
};

// Fixes the shape of the catalogue that the other tests rely on. Whoever adds a value has to raise
// the total and one of the type counts here, and add its key to kStoreKeys at the matching
// position.
void TestConfigBase::metaObjectHasTheCatalogue()
{
    CProbeConfig config;
    const QMetaObject* meta = config.metaObject();
    // CProbeConfig has no meta object of its own, so this is the superclass of CConfigBase and
    // shows that it derives from QObject directly.
    QCOMPARE(meta->superClass(), &QObject::staticMetaObject);
    // Subtracting the offset leaves out the inherited objectName. The total is the sum of the type
    // counts below: 145 texts, 41 integers and 21 flags make 207.
    QCOMPARE(meta->propertyCount() - meta->propertyOffset(), 207);
    // No signals, slots, invokables, enumerations or class information.
    QCOMPARE(meta->methodCount(), meta->methodOffset());
    QCOMPARE(meta->enumeratorCount(), meta->enumeratorOffset());
    QCOMPARE(meta->classInfoCount(), meta->classInfoOffset());
    QVERIFY(config.parent() == nullptr);

    QHash<int, int> countByType;
    QSet<QString> names;
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const QString name = QString::fromLatin1(property.name());
        // AllValues() stores values by name, so two properties with the same name would melt into
        // one entry and escape the comparisons in the other tests.
        QVERIFY2(!names.contains(name), qPrintable(name));
        names.insert(name);
        // PropertyForKey() derives the names from lower-case keys, so a capital in a property name
        // would break the match between the two.
        QCOMPARE(name, name.toLower());
        ++countByType[property.userType()];
        // CONSTANT tells QML that the value will not change, so a binding can read it without a
        // notify signal. This fits values that are loaded once, before the pages that read them.
        QVERIFY2(property.isReadable() && property.isConstant(), qPrintable(name));
        QVERIFY2(!property.isWritable() && !property.isResettable() && !property.hasNotifySignal(), qPrintable(name));
        QVERIFY2(property.isDesignable() && property.isScriptable() && property.isStored(), qPrintable(name));
    }
    QCOMPARE(countByType.value(QMetaType::QString), 145);
    QCOMPARE(countByType.value(QMetaType::Int), 41);
    QCOMPARE(countByType.value(QMetaType::Bool), 21);
    // A fourth type would have no conversion in eachKeySetsOnlyItsOwnValue(), which fails on
    // anything but text, integer and flag.
    QCOMPARE(countByType.size(), 3);
}

// Passes the place of the key in the list along with the key. The test uses it as an index into
// the properties, so kStoreKeys must follow the declaration order exactly; a key inserted at the
// wrong place shifts the ones behind it.
void TestConfigBase::eachKeySetsOnlyItsOwnValue_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("position");
    const QStringList keys = StoreKeys();
    // Must equal the property count in metaObjectHasTheCatalogue(), or some property would go
    // untested.
    QCOMPARE(keys.size(), 207);
    for (int i = 0; i < keys.size(); ++i)
        QTest::newRow(qPrintable(keys.at(i))) << keys.at(i) << i;
}

void TestConfigBase::eachKeySetsOnlyItsOwnValue()
{
    // Also shows that no value takes its default from another: a row changes
    // its own value and nothing else, series members included.
    QFETCH(QString, key);
    QFETCH(int, position);

    CProbeConfig config;
    const QMetaObject* meta = config.metaObject();
    // Position 0 is the first property after the inherited ones. Comparing its name with the one
    // derived from the key ties the key, the order and the property name together.
    const QMetaProperty property = meta->property(meta->propertyOffset() + position);
    QCOMPARE(QString::fromLatin1(property.name()), PropertyForKey(key));

    QVariant probe;
    QVariant expected;
    switch (property.userType()) {
    case QMetaType::QString:
        // The probe must differ from the default, or the row would seem to have no effect. No text
        // defaults to this string, and no integer defaults to the 4242 used below.
        probe = QStringLiteral("probe value");
        expected = probe;
        break;
    case QMetaType::Int:
        probe = QStringLiteral("4242");
        expected = 4242;
        break;
    case QMetaType::Bool:
        // A flag has just two values, so the probe is the opposite of its default. For mybesthand,
        // which defaults to true, expected becomes false and the probe "false"; a fixed "true"
        // would change nothing there.
        expected = !property.read(&config).toBool();
        probe = expected.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        break;
    default: QFAIL("unexpected property type");
    }

    const QVariantMap before = AllValues(config);
    config.SetConfigs({{key, probe}});
    const QVariantMap after = AllValues(config);
    // Expects a list of exactly one name, so it fails both when the row is ignored and when it
    // touches a second value.
    QCOMPARE(ChangedProperties(before, after), QStringList{PropertyForKey(key)});
    QCOMPARE(after.value(PropertyForKey(key)), expected);
}

// Lists the defaults that are not empty texts: 2 texts, 41 integers and 21 flags, 64 rows in all.
// The remaining texts are covered by textsDefaultEmpty().
void TestConfigBase::defaults_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("expected");

    // texts with a default of their own
    QTest::newRow("pokerlobbytype") << "pokerlobbytype" << QVariant(QStringLiteral("qml"));
    QTest::newRow("handhistorynetworkname") << "handhistorynetworkname" << QVariant(QStringLiteral("Kestrova"));

    const QList<QPair<const char*, int>> integers = {
        {"activitytimertimeout", 600000},
        {"autologofftimeout", 3000000},
        {"cashierswaptime", 5},
        {"defsliderpreflopbutton1type", 1},
        {"defsliderpreflopbutton2type", 1},
        {"defsliderpreflopbutton3type", 1},
        {"defsliderpostflopbutton1type", 3},
        {"defsliderpostflopbutton2type", 3},
        {"defsliderpostflopbutton3type", 3},
        {"defsliderpreflopbutton1values", 0},
        {"defsliderpreflopbutton2values", 2},
        {"defsliderpreflopbutton3values", 4},
        {"defsliderpostflopbutton1values", 5},
        {"defsliderpostflopbutton2values", 8},
        {"defsliderpostflopbutton3values", 11},
        {"defslidersteptype", 0},
        {"hideraketimeout", 1000},
        {"hidetablecheckboxestimeout", 1000},
        {"noselectiondeckcutcard", 4},
        {"preferredseat10", 255},
        {"preferredseat9", 255},
        {"preferredseat8", 255},
        {"preferredseat7", 255},
        {"preferredseat6", 255},
        {"preferredseat5", 255},
        {"preferredseat4", 255},
        {"preferredseat3", 255},
        {"preferredseat2", 255},
        {"qmllobbylisttype", 0},
        {"realitychecktime", 60},
        {"tablewidgetreload", 0},
        {"beamwidgetreload", 0},
        {"topadvertisementswaptime", 15},
        {"trnlobbywidgetreload", 0},
        {"cashierreload", 0},
        {"casinoid", 1},
        {"subskin", 1},
        {"moneytype", 1},
        {"domainset", 1},
        {"defaultlanguage", -1},
        {"semaphoreport", 0},
    };
    // The sizes match the type counts in metaObjectHasTheCatalogue(), so a new integer or flag
    // without a row here is noticed once the counts are raised.
    QCOMPARE(integers.size(), 41);
    for (const auto& row : integers)
        QTest::newRow(row.first) << row.first << QVariant(row.second);

    const QList<QPair<const char*, bool>> flags = {
        {"enablerememberpassword", true},
        {"hideplayerinfointooltip", false},
        {"mybesthand", true},
        {"optionadspopups", true},
        {"optionadspopupsselectable", true},
        {"optionanimationsoff", false},
        {"optionanimationsoffselectable", true},
        {"optiondealersound", true},
        {"optiondealersoundselectable", true},
        {"optionobserverchat", true},
        {"optionobserverchatselectable", true},
        {"optionquicklobbyuseclassicview", false},
        {"optionwaitforbbdef", true},
        {"optionwaitforbbdefselectable", true},
        {"pokerpoints", true},
        {"qmllobbylisttypeselectable", false},
        {"requestmoreplaymoney", true},
        {"showplayerandtablecounts", true},
        {"showplaymoneybalance", true},
        {"tableratingiconshown", false},
        {"displaybadbeatjackpot", false},
    };
    QCOMPARE(flags.size(), 21);
    for (const auto& row : flags)
        QTest::newRow(row.first) << row.first << QVariant(row.second);
}

void TestConfigBase::defaults()
{
    QFETCH(QString, property);
    QFETCH(QVariant, expected);

    CProbeConfig config;
    // Reads by name, the way QML does, and gives an invalid variant for an unknown name. The check
    // that follows thus tells a misspelt row from a wrong default.
    const QVariant value = config.property(qPrintable(property));
    QVERIFY2(value.isValid(), "no such property");
    // Comparing two variants may convert between their types, so 1 and true could pass as equal.
    // The types are therefore compared first.
    QCOMPARE(value.userType(), expected.userType());
    QCOMPARE(value, expected);

    // An empty store leaves every default as it is.
    config.SetConfigs({});
    QCOMPARE(config.property(qPrintable(property)), expected);
}

// Counts the texts it has checked, so the test cannot pass by skipping them. Of the 145 texts two
// have a default of their own, which leaves 143; a third such text has to be added to the
// exception below and to defaults_data().
void TestConfigBase::textsDefaultEmpty()
{
    CProbeConfig config;
    const QMetaObject* meta = config.metaObject();
    int empty = 0;
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (property.userType() != QMetaType::QString)
            continue;
        const QString name = QString::fromLatin1(property.name());
        if (name == QLatin1String("pokerlobbytype") || name == QLatin1String("handhistorynetworkname"))
            continue;
        QVERIFY2(property.read(&config).toString().isEmpty(), qPrintable(name));
        ++empty;
    }
    QCOMPARE(empty, 143);
}

// Covers the C++ getters, whereas most of the other tests go through the properties. Every row
// carries a different value, so a getter that returns its neighbour's value is caught.
void TestConfigBase::namedGettersReadTheirKeys()
{
    CProbeConfig config;
    // Read before any rows are applied, so these are the defaults as the getters see them.
    QCOMPARE(config.GetPokerLobbyType(), QStringLiteral("qml"));
    QCOMPARE(config.GetHandHistoryNetworkName(), QStringLiteral("Kestrova"));
    QCOMPARE(config.GetPreferredSeat10(), 255);
    QCOMPARE(config.GetDefaultLanguage(), -1);
    QCOMPARE(config.GetCasinoID(), 1);
    QCOMPARE(config.GetSubSkin(), 1);

    // Includes the keys whose property is named irregularly and pairs that are easy to mix up,
    // such as "filtersitandgoss" for the small games and "filtersitandgos" for the large ones.
    config.SetConfigs({
        {"clientip_1", "127.0.0.1:20001"},
        {"clientip_2", "127.0.0.2:20002"},
        {"clientip_3", "127.0.0.3:20003"},
        {"clientip_4", "127.0.0.4:20004"},
        {"clientip_5", "127.0.0.5:20005"},
        {"clientip_6", "127.0.0.6:20006,20007"},
        {"link_speciallink", "special one"},
        {"link_speciallink2", "special two"},
        {"playerpicture_link", "http://127.0.0.1/pictures/"},
        {"link_myaccount_hhoverview", "hand histories"},
        {"filtersitandgoss", "small"},
        {"filtersitandgos", "large"},
        {"tablerating_icon_shown", "true"},
        {"gametype07", "seven"},
        {"link_netstatus", "status"},
        {"productname", "Kestrova"},
        {"rsyncconfig", "rsync"},
        {"proxysettings", "{\"type\":\"none\"}"},
    });
    QCOMPARE(config.GetClientIP1(), QStringLiteral("127.0.0.1:20001"));
    QCOMPARE(config.GetClientIP2(), QStringLiteral("127.0.0.2:20002"));
    QCOMPARE(config.GetClientIP3(), QStringLiteral("127.0.0.3:20003"));
    QCOMPARE(config.GetClientIP4(), QStringLiteral("127.0.0.4:20004"));
    QCOMPARE(config.GetClientIP5(), QStringLiteral("127.0.0.5:20005"));
    QCOMPARE(config.GetClientIP6(), QStringLiteral("127.0.0.6:20006,20007"));
    QCOMPARE(config.GetLinkSpecial1(), QStringLiteral("special one"));
    QCOMPARE(config.GetLinkSpecial2(), QStringLiteral("special two"));
    // No row was given for this one, so it shows that the two keys above did not spill over to the
    // next member of the series.
    QVERIFY(config.GetLinkSpecial3().isEmpty());
    QCOMPARE(config.GetLinkPlayerPicture(), QStringLiteral("http://127.0.0.1/pictures/"));
    QCOMPARE(config.GetLinkMyAccountHandHistoryOverview(), QStringLiteral("hand histories"));
    QCOMPARE(config.GetFilterSitAndGosSmall(), QStringLiteral("small"));
    QCOMPARE(config.GetFilterSitandgos(), QStringLiteral("large"));
    // The getter and the property must lead to the same stored value; here both are read for an
    // irregular name.
    QCOMPARE(config.property("filtersitandgossmall").toString(), QStringLiteral("small"));
    QVERIFY(config.GetTableRatingIconShown());
    QCOMPARE(config.GetGameType07(), QStringLiteral("seven"));
    // The neighbours of gametype07 stay empty, which would reveal an index that is off by one in
    // the series.
    QVERIFY(config.GetGameType06().isEmpty());
    QVERIFY(config.GetGameType08().isEmpty());
    QCOMPARE(config.GetLinknetstatus(), QStringLiteral("status"));
    QCOMPARE(config.GetProductname(), QStringLiteral("Kestrova"));
    QCOMPARE(config.GetRSyncConfig(), QStringLiteral("rsync"));
    QCOMPARE(config.GetProxySettings(), QStringLiteral("{\"type\":\"none\"}"));

    // The getter hands out the stored text itself, not a copy.
    QCOMPARE(&config.GetClientIP1(), &config.GetClientIP1());
}

// Capitals in a row's key are accepted: "LINK_WEBSITE" and "Link_WebSite" both reach linkwebsite.
// Nothing else is forgiven. Blanks are not trimmed, underscores may not be left out, and the name
// of a property does not stand in for its key.
void TestConfigBase::keysMatchInLowerCaseOnly_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("changedProperty"); // empty: the row is ignored

    QTest::newRow("exact") << "link_website"
                           << "linkwebsite";
    QTest::newRow("capitals") << "LINK_WEBSITE"
                              << "linkwebsite";
    QTest::newRow("mixed case") << "Link_WebSite"
                                << "linkwebsite";
    QTest::newRow("property name is no key") << "linkwebsite"
                                             << "";
    QTest::newRow("short filter key") << "filterringgamess"
                                      << "filterringgamessmall";
    QTest::newRow("long filter name is no key") << "filterringgamessmall"
                                                << "";
    // The key without underscores is the name of the property, and it is ignored just like
    // "linkwebsite" above.
    QTest::newRow("rating icon without underscores") << "tableratingiconshown"
                                                     << "";
    QTest::newRow("surrounding blank") << " link_website"
                                       << "";
    QTest::newRow("trailing blank") << "link_website "
                                    << "";
    QTest::newRow("unknown") << "no_such_key"
                             << "";
    QTest::newRow("empty key") << ""
                               << "";
}

void TestConfigBase::keysMatchInLowerCaseOnly()
{
    QFETCH(QString, key);
    QFETCH(QString, changedProperty);

    CProbeConfig config;
    const QVariantMap before = AllValues(config);
    // The icon flag defaults to false and "changed" would convert to false as well, so a wrongly
    // accepted row would go unseen. With "true" it would show up as a change.
    const QVariant value = key.contains(QLatin1String("icon")) ? QStringLiteral("true") : QStringLiteral("changed");
    config.SetConfigs({{key, value}});
    const QStringList changed = ChangedProperties(before, AllValues(config));
    // For an ignored row the whole set of values is compared, so the row may not end up in some
    // other value either.
    if (changedProperty.isEmpty()) {
        QCOMPARE(changed, QStringList());
    } else {
        QCOMPARE(changed, QStringList{changedProperty});
        QCOMPARE(config.property(qPrintable(changedProperty)), value);
    }
}

// Builds 11 rows for each of the two flags, 22 in all. The opposite defaults matter: a result of
// false proves that the row was applied where the default is true, and a result of true proves it
// where the default is false.
void TestConfigBase::flagIsTrueOnlyForExactTrue_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("expected");

    // one flag that defaults to true and one that defaults to false
    for (const char* key : {"enablerememberpassword", "tablerating_icon_shown"}) {
        const QString k = QString::fromLatin1(key);
        QTest::addRow("%s true", key) << k << QVariant(QStringLiteral("true")) << true;
        QTest::addRow("%s True", key) << k << QVariant(QStringLiteral("True")) << false;
        QTest::addRow("%s TRUE", key) << k << QVariant(QStringLiteral("TRUE")) << false;
        QTest::addRow("%s 1", key) << k << QVariant(QStringLiteral("1")) << false;
        QTest::addRow("%s yes", key) << k << QVariant(QStringLiteral("yes")) << false;
        QTest::addRow("%s blank true", key) << k << QVariant(QStringLiteral(" true")) << false;
        QTest::addRow("%s empty", key) << k << QVariant(QString()) << false;
        // A null value counts as a row with empty text. It switches the flag off and does not
        // bring back its default.
        QTest::addRow("%s null variant", key) << k << QVariant() << false;
        QTest::addRow("%s false", key) << k << QVariant(QStringLiteral("false")) << false;
        // The value is judged by its text. A boolean true converts to "true" and passes, while the
        // integer 1 in the next row converts to "1" and does not.
        QTest::addRow("%s bool variant", key) << k << QVariant(true) << true;
        QTest::addRow("%s integer variant 1", key) << k << QVariant(1) << false;
    }
}

void TestConfigBase::flagIsTrueOnlyForExactTrue()
{
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QFETCH(bool, expected);

    CProbeConfig config;
    config.SetConfigs({{key, value}});
    // Any key other than the first is read through the icon getter, so a third flag in the data
    // needs a branch here.
    const bool actual = key == QLatin1String("enablerememberpassword") ? config.GetEnableRememberPassword()
                                                                       : config.GetTableRatingIconShown();
    QCOMPARE(actual, expected);
}

// The rows go to activitytimertimeout, whose default is 600000. An expected 0 therefore means that
// the row replaced the default with 0, not that it was skipped.
void TestConfigBase::integerConversion_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("expected");

    QTest::newRow("number") << QVariant(QStringLiteral("42")) << 42;
    QTest::newRow("negative") << QVariant(QStringLiteral("-7")) << -7;
    QTest::newRow("letters") << QVariant(QStringLiteral("abc")) << 0;
    QTest::newRow("empty") << QVariant(QString()) << 0;
    QTest::newRow("null variant") << QVariant() << 0;
    // The text must be a decimal number as a whole; "12abc" does not yield the leading 12, nor
    // does "1.5" yield 1.
    QTest::newRow("trailing letters") << QVariant(QStringLiteral("12abc")) << 0;
    QTest::newRow("hexadecimal") << QVariant(QStringLiteral("0x10")) << 0;
    QTest::newRow("decimal point") << QVariant(QStringLiteral("1.5")) << 0;
    // One above the largest int. The result is 0 and not a wrapped -2147483648, and the row for
    // the value just below the smallest int checks the other end.
    QTest::newRow("too large") << QVariant(QStringLiteral("2147483648")) << 0;
    QTest::newRow("far too large") << QVariant(QStringLiteral("4294967296")) << 0;
    QTest::newRow("too small") << QVariant(QStringLiteral("-2147483649")) << 0;
    // Written as a subtraction because 2147483648 does not fit an int, so its negation would not
    // be an int literal.
    QTest::newRow("smallest") << QVariant(QStringLiteral("-2147483648")) << int(-2147483647 - 1);
    // Cut down to 32 bits, 5000000000 would become 705032704, a believable but wrong number. The
    // expected 0 requires the range to be checked for numeric variants too, not just for text.
    QTest::newRow("64-bit variant too large") << QVariant(qlonglong(5000000000)) << 0;
    QTest::newRow("largest") << QVariant(QStringLiteral("2147483647")) << 2147483647;
    QTest::newRow("integer variant") << QVariant(123) << 123;
    // SQLite integers reach Qt as 64-bit values, so a value within the int range must come through
    // whole.
    QTest::newRow("64-bit variant from the store") << QVariant(qlonglong(900000)) << 900000;
}

void TestConfigBase::integerConversion()
{
    QFETCH(QVariant, value);
    QFETCH(int, expected);

    CProbeConfig config;
    // Applies a single row to a fresh configuration, so nothing from the row tested before can
    // show through.
    config.SetConfigs({{QStringLiteral("activitytimertimeout"), value}});
    QCOMPARE(config.GetActivityTimerTimeout(), expected);
}

// Texts pass without trimming, change of case or unescaping, so whatever the store holds reaches
// the getter.
void TestConfigBase::textIsStoredUnchanged_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("blanks kept") << "productname" << QVariant(QStringLiteral("  Kestrova  ")) << "  Kestrova  ";
    QTest::newRow("case kept") << "productname" << QVariant(QStringLiteral("MiXeD")) << "MiXeD";
    // The default here is "qml", so an empty result shows that a present but empty row counts.
    // Leaving the row out is the way to keep the default; the null value in the next row behaves
    // like the empty one.
    QTest::newRow("empty replaces qml") << "pokerlobbytype" << QVariant(QString()) << "";
    QTest::newRow("null replaces qml") << "pokerlobbytype" << QVariant() << "";
    // A variant that holds a number is turned into its decimal text.
    QTest::newRow("number stored as number") << "copyrightyear" << QVariant(2026) << "2026";
    QTest::newRow("quotes and json") << "proxysettings" << QVariant(QStringLiteral("{\"a\":'b'; --}"))
                                     << "{\"a\":'b'; --}";
    // Characters outside Latin-1 would be lost if the value passed through an 8-bit Latin-1 string
    // on its way.
    QTest::newRow("non-latin text") << "productname" << QVariant(QStringLiteral("K\u00e9strova \u2660"))
                                    << "K\u00e9strova \u2660";
}

void TestConfigBase::textIsStoredUnchanged()
{
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QFETCH(QString, expected);

    CProbeConfig config;
    config.SetConfigs({{key, value}});
    // The last branch takes whatever key is left and reads the proxy settings, so a new key in the
    // data needs its own branch before it.
    const QString actual = key == QLatin1String("productname")      ? config.GetProductname()
                           : key == QLatin1String("pokerlobbytype") ? config.GetPokerLobbyType()
                           : key == QLatin1String("copyrightyear")  ? config.GetCopyrightYear()
                                                                    : config.GetProxySettings();
    QCOMPARE(actual, expected);
}

// Applies several rows in one call, then a second call on top, and finally goes back to the
// defaults.
void TestConfigBase::severalRowsAndReset()
{
    CProbeConfig config;
    // Four of the five rows name a known key. The unknown one is skipped and does not stop the
    // call.
    config.SetConfigs({
        {"casinoid", "17"},
        {"subskin", "3"},
        {"optionadspopups", "false"},
        {"pokerlobbytype", "classic"},
        {"unknown_key", "ignored"},
    });
    QCOMPARE(config.GetCasinoID(), 17);
    QCOMPARE(config.GetSubSkin(), 3);
    QVERIFY(!config.GetOptionAdsPopups());
    QCOMPARE(config.GetPokerLobbyType(), QStringLiteral("classic"));

    // A later row overwrites, whatever the value held.
    config.SetConfigs({{"casinoid", "18"}});
    QCOMPARE(config.GetCasinoID(), 18);
    // The second call carried just casinoid, so subskin keeps the 3 from the first call:
    // SetConfigs() adds to what is there and does not reset first.
    QCOMPARE(config.GetSubSkin(), 3);

    const QVariantMap loaded = AllValues(config);
    config.Reset();
    const QVariantMap reset = AllValues(config);
    // A freshly built object is the measure, so Reset() must bring back the same values as
    // construction does.
    QCOMPARE(reset, AllValues(CProbeConfig()));
    // Four values had moved away from their defaults: casinoid returns from 18 to 1, subskin from
    // 3 to 1, optionadspopups from false to true and pokerlobbytype from "classic" to "qml". The
    // count also shows that "unknown_key" left no trace.
    QCOMPARE(ChangedProperties(loaded, reset).size(), 4);
}

// The values need no GUI, so the test runs on a plain QCoreApplication, also where there is no
// display.
QTEST_GUILESS_MAIN(TestConfigBase)
#include "tst_configbase.moc"
