// The filter configuration and the filter model on the settings store of a
// temporary installation: defaults and their overrides, the presets, the
// stored records, and which rows pass.
#include "CFilterModel.h"
#include "CSettings.h"
#include "CUserInfo.h"
#include "FilterConfig.h"
#include "LobbyTestSetup.h"
#include "Pathes.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <cstring>

using namespace LobbyTestSetup;

namespace {
// Copies the first RecordSize bytes, padding included, so the argument must point at a whole
// filter record. The result owns its copy and stays valid when the record changes later.
QByteArray Bytes(const void* record)
{
    return QByteArray(static_cast<const char*>(record), FilterConfig::RecordSize);
}

// Writes the preset count and then each counted preset, for example "2 (-1 to 8) (9 to -1)". With
// no presets the joined part is empty but the blank stays, which is why the expected text for an
// empty setting is "0 ".
QString Presets(const FilterConfig::SmallFilterData& data)
{
    QStringList parts;
    for (int k = 0; k < data.count; ++k)
        parts << QStringLiteral("(%1 to %2)").arg(data.presets[k].min).arg(data.presets[k].max);
    return QString::number(data.count) + QLatin1Char(' ') + parts.join(QLatin1Char(' '));
}

// One column of the local room's list file (localroom/lobby_*.txt), as
// numbers: of the lines whose first column is `kind` (any line when empty).
QList<quint32> RoomColumn(const char* file, const QString& kind, int column)
{
    // A file that cannot be opened gives an empty list, not an error, so the caller has to check
    // that it got values.
    QList<quint32> values;
    QFile f(QStringLiteral(KV_LOCALROOM_DIR "/") + QLatin1String(file));
    if (!f.open(QIODevice::ReadOnly))
        return values;
    for (const QByteArray& line : f.readAll().split('\n')) {
        // Blank lines and lines with # in the first position carry no cells. A # after a leading
        // blank is not taken as a comment.
        if (line.trimmed().isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> cells = line.split('|');
        // The size check comes first so that a short line is skipped instead of being indexed past
        // its end. Columns count from 0, and a cell that is no number adds 0.
        if (cells.size() > column && (kind.isEmpty() || cells.at(0).trimmed() == kind.toLatin1()))
            values << cells.at(column).trimmed().toUInt();
    }
    return values;
}
} // namespace

// The tests share the one CFilterModel and the one CSettings, so init() has to bring both back to
// a known state before each test function and each data row. Qt Test calls the private slots by
// name: initTestCase() once at the start, cleanupTestCase() once at the end, and a _data() slot to
// fill the table for the test it is named after.
class TestFilterModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void defaults();
    void ringgameRecordSyntax_data();
    void ringgameRecordSyntax();
    void presetsFitTheRoom_data();
    void presetsFitTheRoom();
    void smallFilters_data();
    void smallFilters();
    void matchingSmallFilter();
    void levelTexts();

    void storedRecords_data();
    void storedRecords();
    void storeFlagOffStoresNothing();
    void recordReadsBackByteForByte();
    void otherSendersReload();
    void propertyWriteSignalsAndStores();

    void checkRinggame_data();
    void checkRinggame();
    void ratingLevels_data();
    void ratingLevels();
    void levelsOutsideTheirTables();
    void setStakes_data();
    void setStakes();
    void maxPlayers_data();
    void maxPlayers();
    void checkTournamentGames();

private:
    std::unique_ptr<CTestInstallation> m_pInstall;
    // Asks for the instance on each call instead of keeping a pointer, so nothing here dangles
    // once cleanupTestCase() has destroyed it.
    CFilterModel* Model() { return CFilterModel::GetInstance(); }
};

void TestFilterModel::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
    m_pInstall = OpenEnglishInstallation();
    // A failure here makes Qt Test skip the test functions, which could not work without the
    // installation's stores.
    QVERIFY(m_pInstall);
}

void TestFilterModel::init()
{
    CSettings* pSettings = CSettings::GetInstance();
    // The store flags go off and the stored records are emptied before the model loads, so the
    // load finds nothing and falls back to the configured defaults.
    pSettings->SetStoreRGFilter(false, nullptr, false);
    pSettings->SetStoreTRNFilter(false, nullptr, false);
    pSettings->SetStoreSNGFilter(false, nullptr, false);
    pSettings->SetRinggameFilter(QByteArray(), nullptr, false);
    pSettings->SetTournamentFilter(QByteArray(), nullptr, false);
    pSettings->SetSngFilter(QByteArray(), nullptr, false);
    // The explicit load also discards what a test wrote straight into the model's records, as
    // checkRinggame() does, without passing through the settings.
    Model()->LoadFilterSettings();
    // The money types are set apart from the records. The row with type 'T' in
    // checkRinggame_data() relies on these three being the only enabled ones.
    Model()->SetEnabledRinggamesMoneyTypes(
        {GlobalDefines::MONEYTYPE_DOLLAR, GlobalDefines::MONEYTYPE_EURO, GlobalDefines::MONEYTYPE_PLAY});
}

void TestFilterModel::cleanupTestCase()
{
    CFilterModel::DestroyInstance();
    // No event loop runs at this point, so objects waiting on deleteLater() are deleted by hand
    // here, before the stores are closed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TestStores::CloseAll();
}

void TestFilterModel::defaults()
{
    // The shipped configuration leaves every filter record string empty and
    // gives ring games five presets ("filterringgamess" 2,5,7,11).
    const FilterConfig::RinggameFilterData& rg = FilterConfig::GetRinggameFilter();
    // The comparison covers the raw 28 bytes. At offset 16 stands the 4-byte maximum, 0b000000,
    // which is level 11 with the low byte first; offset 1 holds the heads-up flag and offset 23
    // hideFull, so heads-up tables are on and full ones are not hidden.
    QCOMPARE(Bytes(&rg).toHex(), QByteArray("010101010000000000000000000000000b0000000101010000000000"));
    const FilterConfig::TournamentFilterData& trn = FilterConfig::GetTournamentFilter();
    // The maximum at offset 16 is 0a000000, so buy-in level 10, the one levelTexts() shows as
    // "500".
    QCOMPARE(Bytes(&trn).toHex(), QByteArray("010101010101000000000000000000000a0000000101010000000000"));
    const FilterConfig::SNGFilterData& sng = FilterConfig::GetSNGFilter();
    // Differs from the tournament record only in the bytes 23 to 26, which are set here and clear
    // there.
    QCOMPARE(Bytes(&sng).toHex(), QByteArray("010101010101000000000000000000000a0000000101010101010100"));
    const FilterConfig::SmallFilterData& ring = FilterConfig::GetSmallFilterRinggame();
    QCOMPARE(ring.count, 5);
    // Each threshold closes one preset and the next preset starts one level higher: 2 ends the
    // first, so the second starts at 3. An end of -1 is open, and four thresholds therefore make
    // five presets.
    const int bounds[5][2] = {{-1, 2}, {3, 5}, {6, 7}, {8, 11}, {12, -1}};
    for (int k = 0; k < 5; ++k) {
        QCOMPARE(ring.presets[k].min, bounds[k][0]);
        QCOMPARE(ring.presets[k].max, bounds[k][1]);
    }
    // The shipped sit-and-go and tournament presets end at buy-in level 8.
    for (const FilterConfig::SmallFilterData* pKind :
         {&FilterConfig::GetSmallFilterSNG(), &FilterConfig::GetSmallFilterTournament()}) {
        QCOMPARE(Presets(*pKind), QStringLiteral("2 (-1 to 8) (9 to -1)"));
        // Slots past the count are open at both ends instead of holding leftovers.
        for (int k = 2; k < 5; ++k) {
            QCOMPARE(pKind->presets[k].min, -1);
            QCOMPARE(pKind->presets[k].max, -1);
        }
    }
    const FilterConfig::RinggameFilterData& beam = FilterConfig::GetBeamFilter();
    // The beam record has no defaults of its own: each byte is zero, unlike the three records
    // above.
    QCOMPARE(Bytes(&beam), QByteArray(FilterConfig::RecordSize, '\0'));
    // -1 stands for no limit filter; any other value is the character code of a limit, as in
    // checkRinggame_data().
    QCOMPARE(Model()->m_iLimitFilter, -1);
}

void TestFilterModel::ringgameRecordSyntax_data()
{
    // The offset is the byte position in the record: 1 is headsup, 8 minValue, 16 maxValue, 23
    // hideFull, 24 hideEmpty and 25 hideCap. The expected value is what stands there after the
    // text has been applied over the defaults.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("value");
    QTest::newRow("empty string keeps the default") << "" << 1 << 1;
    QTest::newRow("flag with nothing after the colon sets it") << "hideFull:" << 23 << 1;
    QTest::newRow("flag value false sets it too") << "hideFull:false" << 23 << 1;
    // The heads-up flag is set by default, so this row shows a real change from 1 to 0.
    QTest::newRow("only 0 clears a flag") << "headsup:0" << 1 << 0;
    QTest::newRow("bare key sets its flag") << "hideEmpty" << 24 << 1;
    QTest::newRow("key in another case is ignored") << "HideFull:1" << 23 << 0;
    QTest::newRow("key with a leading blank is ignored") << " hideFull:1" << 23 << 0;
    QTest::newRow("number that is not one reads 0") << "minValue:x" << 8 << 0;
    QTest::newRow("number") << "maxValue:7" << 16 << 7;
    QTest::newRow("later item wins") << "maxValue:7,maxValue:3" << 16 << 3;
    QTest::newRow("empty items match nothing") << ",,hideCap:1," << 25 << 1;
    // The parser does no range check. The level is brought into its table only when a row is
    // compared, see levelsOutsideTheirTables().
    QTest::newRow("number outside the levels kept as written") << "minValue:99" << 8 << 99;
}

void TestFilterModel::ringgameRecordSyntax()
{
    QFETCH(QString, text);
    QFETCH(int, offset);
    QFETCH(int, value);
    // Works on a copy, because the parser changes only the fields the text names and the shared
    // defaults must stay as they are for later rows.
    FilterConfig::RinggameFilterData record = FilterConfig::GetRinggameFilter();
    FilterConfig::ParseRinggameFilter(text, &record);
    const QByteArray bytes = Bytes(&record);
    // The two levels are 4-byte numbers, while the other offsets tested are single bytes. The
    // number is copied out with memcpy, since the byte array gives no promise of alignment for an
    // int.
    if (offset == 8 || offset == 16) {
        qint32 number = 0;
        std::memcpy(&number, bytes.constData() + offset, 4);
        QCOMPARE(number, value);
    } else {
        // Going through quint8 keeps a byte above 127 from turning negative where char is signed.
        QCOMPARE(int(quint8(bytes.at(offset))), value);
    }
    // Padding stays zero whatever the text.
    QCOMPARE(bytes.mid(5, 3), QByteArray(3, '\0'));
    // The gaps at 5 to 7 and 13 to 15 lie before the 4-byte numbers at 8 and 16. Records are
    // stored and compared as whole blocks of bytes, so stray padding would make equal filters look
    // different.
    QCOMPARE(bytes.mid(13, 3), QByteArray(3, '\0'));
}

void TestFilterModel::presetsFitTheRoom_data()
{
    // The kind picks both the presets and the level table: 1 for ring games, 2 for sit-and-goes, 3
    // for tournaments.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<quint32>>("stakes");
    // The shipped room plays for chips: the big blinds and buy-ins of its
    // lists' files are whole chips.
    QTest::newRow("ring games: big blinds") << 1 << RoomColumn("lobby_tables.txt", QString(), 6);
    // Only the lines marked "info" in their first cell count here; the other two files are read
    // whole.
    QTest::newRow("sit-and-goes: buy-ins") << 2 << RoomColumn("lobby_sngs.txt", QStringLiteral("info"), 6);
    QTest::newRow("tournaments: buy-ins") << 3 << RoomColumn("lobby_tournaments.txt", QString(), 5);
}

// The shipped presets split the room's stakes: each stake falls in a preset
// (none between two of them), and each preset holds one of the room's.
void TestFilterModel::presetsFitTheRoom()
{
    QFETCH(int, kind);
    QFETCH(QList<quint32>, stakes);
    // An unreadable list file gives no stakes at all. This stops the test there, before the
    // missing stakes would be reported as empty presets.
    QVERIFY(stakes.size() > 3);
    const FilterConfig::SmallFilterData& presets = kind == 1   ? FilterConfig::GetSmallFilterRinggame()
                                                   : kind == 2 ? FilterConfig::GetSmallFilterSNG()
                                                               : FilterConfig::GetSmallFilterTournament();
    // A single preset open at both ends would hold any stake, and the checks below would then
    // prove nothing about a split.
    QVERIFY2(presets.count > 1, qPrintable(Presets(presets)));
    // A level's amount in chips, as the filter compares a play-money row.
    const auto chips = [kind](int level) {
        // Buy-in values are kept in hundredths, so 50000 becomes 500 chips, and the whole-number
        // division drops a fraction. The level is used as an index without a check, so an open end
        // of -1 must be sorted out before the call.
        return kind == 1 ? FilterConfig::GetBlindsEntries()[level].bigBlind /
                               FilterConfig::StakeDivisor(GlobalDefines::MONEYTYPE_PLAY)
                         : FilterConfig::GetBuyInEntries()[level].value / 100;
    };
    // Counts the stakes per preset, so that a preset without any shows up as 0 at the end.
    QVector<int> held(presets.count, 0);
    QStringList outside;
    for (quint32 stake : stakes) {
        bool in = false;
        for (int k = 0; k < presets.count; ++k) {
            const auto& p = presets.presets[k];
            // An open end is tested first and passes without a table lookup. Both closed ends are
            // inclusive, so a stake between the last level of one preset and the first of the next
            // fits neither: 15 lies between levels 2 and 3 and would be missed by "up to 2" and
            // "from 3".
            if ((p.min < 0 || chips(p.min) <= stake) && (p.max < 0 || stake <= chips(p.max))) {
                ++held[k];
                in = true;
            }
        }
        if (!in)
            outside << QString::number(stake);
    }
    QVERIFY2(outside.isEmpty(), qPrintable(QStringLiteral("in no preset of %1: %2").arg(Presets(presets), outside.join(QLatin1Char(' ')))));
    QVERIFY2(!held.contains(0), qPrintable(QStringLiteral("a preset of %1 holds none of %2").arg(Presets(presets)).arg(stakes.size())));
}

void TestFilterModel::smallFilters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("presets");
    // An empty text gives no presets, while a text without any number, as in the last row, gives
    // one that is open at both ends.
    QTest::newRow("empty leaves none") << ""
                                       << "0 ";
    // The empty item and the word are dropped, which leaves the thresholds 3 and 7: up to 3, 4 to
    // 7, and from 8.
    QTest::newRow("holes and a word") << "3,,x,7"
                                      << "3 (-1 to 3) (4 to 7) (8 to -1)";
    // The threshold -1 leaves the second preset open above and the third open below. The third
    // does not start at 0, as counting one up from -1 would have it.
    QTest::newRow("-1 opens the neighbouring ends") << "2,-1"
                                                    << "3 (-1 to 2) (3 to -1) (-1 to -1)";
    // There are five preset slots and so room for four thresholds. Level 5 ends up in the last,
    // open preset instead of closing one.
    QTest::newRow("a fifth threshold is ignored") << "1,2,3,4,5"
                                                  << "5 (-1 to 1) (2 to 2) (3 to 3) (4 to 4) (5 to -1)";
    QTest::newRow("no numbers: one open preset") << "a,b"
                                                 << "1 (-1 to -1)";
}

void TestFilterModel::smallFilters()
{
    QFETCH(QString, text);
    QFETCH(QString, presets);
    FilterConfig::SmallFilterData data;
    FilterConfig::ParseSmallFilterSettings(text, &data);
    QCOMPARE(Presets(data), presets);
}

void TestFilterModel::matchingSmallFilter()
{
    FilterConfig::SmallFilterData data;
    // Gives the presets up to 3, 4 to 7 and from 8, which the calls below ask for by index 0, 1
    // and 2.
    FilterConfig::ParseSmallFilterSettings(QStringLiteral("3,7"), &data);
    // The arguments are a flag and a level for the minimum, then the same for the maximum. With
    // both flags off the answer is -1 and the levels are not looked at, although 4 and 7 would fit
    // preset 1.
    QCOMPARE(FilterConfig::FindMatchingSmallFilter(data, false, 4, false, 7), -1);
    QCOMPARE(FilterConfig::FindMatchingSmallFilter(data, true, 4, true, 7), 1);
    QCOMPARE(FilterConfig::FindMatchingSmallFilter(data, true, 8, false, 0), 2);
    // A minimum of 4 with no maximum is a filter in use that equals no preset, since preset 1 also
    // ends at 7. That gives -2, to be told apart from the -1 for no bounds.
    QCOMPARE(FilterConfig::FindMatchingSmallFilter(data, true, 4, false, 0), -2);
    // An unused bound matches an open end, so a maximum of 3 alone is preset 0, and the 0 passed
    // as minimum plays no part.
    QCOMPARE(FilterConfig::FindMatchingSmallFilter(data, false, 0, true, 3), 0);
}

void TestFilterModel::levelTexts()
{
    const QStringList blinds = FilterConfig::GetBlindsEntriesList();
    QCOMPARE(blinds.size(), FilterConfig::BlindsLevels);
    // The installation plays for chips only: the stakes read as chips, up
    // to above the room's 2,500/5,000.
    QCOMPARE(blinds.at(0), QStringLiteral("1 / 2"));
    QCOMPARE(blinds.at(2), QStringLiteral("5 / 10"));
    QCOMPARE(blinds.at(11), QStringLiteral("500 / 1,000"));
    QCOMPARE(blinds.at(14), QStringLiteral("2,500 / 5,000"));
    QCOMPARE(blinds.at(17), QStringLiteral("20,000 / 40,000"));
    const QStringList buyIns = FilterConfig::GetBuyInEntriesList();
    QCOMPARE(buyIns.size(), FilterConfig::BuyInLevels);
    QCOMPARE(buyIns.at(0), QStringLiteral("Free"));
    QCOMPARE(buyIns.at(1), QStringLiteral("0.5"));
    QCOMPARE(buyIns.at(10), QStringLiteral("500"));
    // The model offers the same levels as variants, which is why the next line turns its entry
    // into a string before comparing.
    QCOMPARE(Model()->RGBlindsEntries().size(), FilterConfig::BlindsLevels);
    QCOMPARE(Model()->SNGBuyInEntries().at(3).toString(), QStringLiteral("3"));
}

void TestFilterModel::storedRecords_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("taken");
    // A stored record counts only at exactly 28 bytes; one byte less or more and the defaults
    // stay.
    QTest::newRow("27 bytes ignored") << 27 << false;
    QTest::newRow("28 bytes taken") << 28 << true;
    QTest::newRow("29 bytes ignored") << 29 << false;
}

void TestFilterModel::storedRecords()
{
    QFETCH(int, size);
    QFETCH(bool, taken);
    // Everything but two bytes is zero, so a record that is taken also clears the heads-up flag at
    // offset 1, which is set by default.
    QByteArray stored(size, '\0');
    stored[0] = 1;
    stored[23] = 1; // hideFull
    CSettings* pSettings = CSettings::GetInstance();
    // Writing the setting is enough: with a sender other than the model, the model loads the
    // records again by itself, and no explicit load follows.
    pSettings->SetRinggameFilter(stored.toBase64(), nullptr, false);
    // Another kind loads whatever this one does.
    FilterConfig::TournamentFilterData trn = FilterConfig::GetTournamentFilter();
    trn.hideFinished = 1;
    pSettings->SetTournamentFilter(Bytes(&trn).toBase64(), nullptr, false);
    QCOMPARE(Model()->RGHideFull(), taken);
    // This is the reverse of the flag above: a taken record brings heads-up 0 with it, an ignored
    // one leaves the default 1.
    QCOMPARE(Model()->RGHeadsUp(), !taken);
    QVERIFY(Model()->TRNHideFinished());
    // Not Base64 of a record at all.
    pSettings->SetRinggameFilter(QByteArray("!!!!"), nullptr, false);
    // The text holds no Base64 character and decodes to nothing, so the default returns, even in
    // the row where the earlier record had switched hideFull on.
    QVERIFY(!Model()->RGHideFull());
}

void TestFilterModel::storeFlagOffStoresNothing()
{
    // With the store flag off the setter changes the model alone and the stored record stays
    // empty.
    Model()->qmlsetRGHideEmpty(true);
    QCOMPARE(CSettings::GetInstance()->GetRinggameFilter(), QByteArray());
    QVERIFY(!CSettings::GetInstance()->GetStoreRGFilter());
    // Switching the flag on writes the current record at once, including the hideEmpty set before
    // it.
    Model()->qmlsetRGStore(true);
    // 28 bytes make ten groups of up to three, and Base64 writes four characters for each, so 40.
    QCOMPARE(CSettings::GetInstance()->GetRinggameFilter().size(), 40);
    QVERIFY(CSettings::GetInstance()->GetStoreRGFilter());
    // Stored in settings.sqlite, read back on the next start.
    CSettings::GetInstance()->slot_SaveSettings(true);
    // Reads the database directly instead of asking CSettings, whose value in memory would be
    // right even if nothing had been saved.
    const QList<QStringList> rows = TestStores::Query(
        Pathes::SettingsDB(),
        QStringLiteral(
            "SELECT URS_cValue FROM tbl_settings WHERE URS_cKey = 'ringgamefilter' AND URS_cArea = 'filter'"));
    QVERIFY(!rows.isEmpty());
    QCOMPARE(QByteArray::fromBase64(rows.first().first().toLatin1()).at(24), char(1));
    // Switching the flag off empties the stored record as well, so the load below finds none and
    // hideEmpty falls back to its default, off.
    Model()->qmlsetRGStore(false);
    QCOMPARE(CSettings::GetInstance()->GetRinggameFilter(), QByteArray());
    Model()->LoadFilterSettings();
    QVERIFY(!Model()->RGHideEmpty());
}

void TestFilterModel::recordReadsBackByteForByte()
{
    // Flags other than 0 and 1 and odd padding come back as they were.
    QByteArray stored(FilterConfig::RecordSize, '\0');
    // Gives the values 2, 9, 16 and so on up to 191, all different and none of them 0 or 1. A byte
    // that was moved, or a flag reduced to 0 or 1, would therefore show.
    for (int i = 0; i < stored.size(); ++i)
        stored[i] = char(i * 7 + 2);
    CSettings* pSettings = CSettings::GetInstance();
    // The flag has to be on for SaveFilterSettings() to write the record back below.
    pSettings->SetStoreSNGFilter(true, nullptr, false);
    pSettings->SetSngFilter(stored.toBase64(), nullptr, false);
    QCOMPARE(Bytes(&Model()->m_SNGFilter), stored);
    Model()->SaveFilterSettings();
    QCOMPARE(QByteArray::fromBase64(pSettings->GetSngFilter()), stored);
}

void TestFilterModel::otherSendersReload()
{
    QSignalSpy loaded(Model(), &CFilterModel::signal_FilterLoaded);
    // The model changes the settings itself here and must not answer by loading, which would
    // overwrite its own state.
    Model()->qmlsetRGStore(true);
    QCOMPARE(loaded.count(), 0); // its own change
    FilterConfig::RinggameFilterData rg = FilterConfig::GetRinggameFilter();
    rg.hideNBB = 1;
    // The test object passes itself as the sender, so the model sees a change made by someone else
    // and loads once.
    CSettings::GetInstance()->SetRinggameFilter(Bytes(&rg).toBase64(), this, false);
    QCOMPARE(loaded.count(), 1);
    QVERIFY(Model()->RGHideNBB());
}

void TestFilterModel::propertyWriteSignalsAndStores()
{
    QSignalSpy property(Model(), &CFilterModel::RGEuroChanged);
    QSignalSpy changed(Model(), &CFilterModel::signal_FilterChanged);
    const bool value = Model()->RGEuro();
    // Writes back the value just read. The setter still announces it twice, by the property's own
    // signal and by signal_FilterChanged, so listeners cannot take a signal as proof of a new
    // value.
    Model()->qmlsetRGEuro(value);
    QCOMPARE(property.count(), 1);
    QCOMPARE(changed.count(), 1);
    Model()->qmlsetRGBlindsMaxIndex(42);
    QCOMPARE(Model()->RGBlindsMaxIndex(), 42);
    QSignalSpy loaded(Model(), &CFilterModel::signal_FilterLoaded);
    QSignalSpy anyProperty(Model(), &CFilterModel::RGHeadsUpChanged);
    // A load sends signal_FilterLoaded but not RGHeadsUpChanged. Whoever shows that flag must also
    // follow the load signal to stay up to date.
    Model()->LoadFilterSettings();
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(anyProperty.count(), 0);
}

void TestFilterModel::checkRinggame_data()
{
    // The filter text is applied over the defaults. Values must have exactly the type of their
    // column, hence the u suffixes and the int('F').
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("players");
    QTest::addColumn<int>("seats");
    QTest::addColumn<uint>("bigBlind");
    QTest::addColumn<char>("money");
    QTest::addColumn<uint>("bits");
    QTest::addColumn<int>("limitFilter");
    QTest::addColumn<bool>("passes");
    QTest::newRow("defaults, real money") << "" << 3 << 6 << 100u << 'R' << 0u << -1 << true;
    QTest::newRow("defaults, euro") << "" << 3 << 6 << 100u << 'E' << 0u << -1 << true;
    QTest::newRow("defaults, play money") << "" << 3 << 6 << 100u << 'P' << 0u << -1 << true;
    // 'T' is none of the types init() enables, and the row fails on that alone, since the same
    // table passes with the types before it.
    QTest::newRow("other money type not enabled") << "" << 3 << 6 << 100u << 'T' << 0u << -1 << false;
    // The installation plays for chips only: a level is as many chips.
    QTest::newRow("play chips at level 7's big blind pass its minimum")
        << "min:1,minValue:7" << 3 << 6 << 200u << 'P' << 0u << -1 << true;
    QTest::newRow("play chips below level 7's big blind fail its minimum")
        << "min:1,minValue:7" << 3 << 6 << 199u << 'P' << 0u << -1 << false;
    QTest::newRow("the room's top play stake passes the top maximum")
        << "max:1,maxValue:17" << 3 << 10 << 5000u << 'P' << 0u << -1 << true;
    QTest::newRow("the room's top play stake passes its own level's maximum")
        << "max:1,maxValue:14" << 3 << 10 << 5000u << 'P' << 0u << -1 << true;
    // Level 3 has a big blind of 20: a table at 20 passes, and the next row at 21 does not.
    QTest::newRow("maximum inclusive") << "max:1,maxValue:3" << 3 << 6 << 20u << 'R' << 0u << -1 << true;
    QTest::newRow("above maximum") << "max:1,maxValue:3" << 3 << 6 << 21u << 'R' << 0u << -1 << false;
    QTest::newRow("full table hidden") << "hideFull:1" << 6 << 6 << 100u << 'R' << 0u << -1 << false;
    QTest::newRow("full table, only empty ones hidden") << "hideEmpty:1" << 6 << 6 << 100u << 'R' << 0u << -1 << true;
    QTest::newRow("empty table hidden") << "hideEmpty:1" << 0 << 6 << 100u << 'R' << 0u << -1 << false;
    // Zero players on zero seats leaves no free seat, so the table counts as full.
    QTest::newRow("no seats is full") << "hideFull:1" << 0 << 0 << 100u << 'R' << 0u << -1 << false;
    QTest::newRow("heads-up off") << "headsup:0" << 1 << 2 << 100u << 'R' << 0u << -1 << false;
    // Nine seats belong to the ten-seat class, as SetMaxRinggamesPlayers(9) also has it.
    QTest::newRow("ten seats off") << "10seater:0" << 1 << 9 << 100u << 'R' << 0u << -1 << false;
    QTest::newRow("eleven seats pass any class")
        << "10seater:0,6seater:0,headsup:0" << 1 << 11 << 100u << 'R' << 0u << -1 << true;
    // Bit 0x100 marks a cap table and, in the next row, 0x40 one without bad beat. The lowest
    // three bits carry the rating level.
    QTest::newRow("cap hidden") << "hideCap:1" << 1 << 6 << 100u << 'R' << 0x100u << -1 << false;
    QTest::newRow("no bad beat hidden") << "hideNBB:1" << 1 << 6 << 100u << 'R' << 0x40u << -1 << false;
    QTest::newRow("limit filter another limit") << "" << 1 << 6 << 100u << 'R' << 0u << int('F') << false;
    QTest::newRow("limit filter this limit") << "" << 1 << 6 << 100u << 'R' << 0u << int('N') << true;
    // The 3 is a rating level with no other bit set. A rated table passes although its limit 'N'
    // is not the 'F' asked for.
    QTest::newRow("rated table ignores the limit filter") << "" << 1 << 6 << 100u << 'R' << 3u << int('F') << true;
    QTest::newRow("closed panel still filters") << "active:0,hideFull:1" << 6 << 6 << 100u << 'R' << 0u << -1 << false;
}

void TestFilterModel::checkRinggame()
{
    QFETCH(QString, filter);
    QFETCH(int, players);
    QFETCH(int, seats);
    QFETCH(uint, bigBlind);
    QFETCH(char, money);
    QFETCH(uint, bits);
    QFETCH(int, limitFilter);
    QFETCH(bool, passes);
    // Parses straight into the model's record, past the setters, so nothing is signalled or
    // stored. It relies on init() having put the defaults back first.
    FilterConfig::ParseRinggameFilter(filter, &Model()->m_RinggameFilter);
    Model()->m_iLimitFilter = limitFilter;
    // The table's own limit is 'N' in each row, so a limit filter of 'N' matches and 'F' does not.
    QCOMPARE(Model()->CheckRinggame(uchar(players), uchar(seats), bigBlind, GlobalDefines::MoneyType(money), bits, 'N'),
             passes);
}

void TestFilterModel::ratingLevels_data()
{
    QTest::addColumn<int>("playerRating");
    QTest::addColumn<QString>("allowed");
    // The built-in table: rating 0 (0 below, 5 above) ... rating 5 (4 below, 0 above).
    // The built-in table lets every level through from every rating.
    QTest::newRow("rating 0") << 0 << "012345";
    QTest::newRow("rating 5") << 5 << "012345";
    // A rating no table row names: level 0 alone (6 is no level).
    QTest::newRow("rating 6") << 6 << "0";
}

void TestFilterModel::ratingLevels()
{
    QFETCH(int, playerRating);
    QFETCH(QString, allowed);
    QSignalSpy changed(Model(), &CFilterModel::signal_FilterChanged);
    // Sets another rating first, 1 for rating 0 and otherwise 0, so that the second call is a real
    // change whatever rating was left over from before.
    CUserInfo::GetInstance()->SetPlayerRating(quint8(playerRating == 0 ? 1 : 0));
    CUserInfo::GetInstance()->SetPlayerRating(quint8(playerRating));
    // Only a lower bound is checked, as the first of the two calls may or may not have been a
    // change.
    QVERIFY(changed.count() >= 1);
    QString got;
    // Runs to 7 because three bits hold the level, although the allowed ones end at 5.
    for (int level = 0; level < 8; ++level) {
        if (Model()->IsRatingAllowed(level))
            got += QString::number(level);
    }
    QCOMPARE(got, allowed);
    // Levels 6 and 7 fit in the bits but no rating table names them.
    QVERIFY(!Model()->CheckRinggame(1, 6, 100, GlobalDefines::MONEYTYPE_DOLLAR, 6, 'N'));
    QVERIFY(!Model()->CheckRinggame(1, 6, 100, GlobalDefines::MONEYTYPE_DOLLAR, 7, 'N'));
}

void TestFilterModel::levelsOutsideTheirTables()
{
    // Kept as stored, clamped where used: never read outside the tables.
    Model()->qmlsetRGBlindsMin(true);
    // 1000 is read back as written but compared as the last level, whose big blind is 40000: 39999
    // fails and 40000 passes.
    Model()->qmlsetRGBlindsMinIndex(1000);
    QCOMPARE(Model()->RGBlindsMinIndex(), 1000);
    QVERIFY(!Model()->CheckRinggame(1, 6, 39999, GlobalDefines::MONEYTYPE_DOLLAR, 0, 'N'));
    QVERIFY(Model()->CheckRinggame(1, 6, 40000, GlobalDefines::MONEYTYPE_DOLLAR, 0, 'N'));
    // A negative index is taken as level 0 with its big blind of 2, so the lowest stake still
    // passes the minimum.
    Model()->qmlsetRGBlindsMinIndex(-5);
    QVERIFY(Model()->CheckRinggame(1, 6, 2, GlobalDefines::MONEYTYPE_DOLLAR, 0, 'N'));
    Model()->qmlsetTRNBuyInMax(true);
    // As a maximum, -1 is brought to level 0, the free one. Here it does not mean an open end as
    // it does in the presets, and so a buy-in of 1 is refused.
    Model()->qmlsetTRNBuyInMaxIndex(-1);
    QVERIFY(Model()->CheckTournament(GlobalDefines::GT_HOLDEM, 0, GlobalDefines::MONEYTYPE_DOLLAR, 2, 'N'));
    QVERIFY(!Model()->CheckTournament(GlobalDefines::GT_HOLDEM, 1, GlobalDefines::MONEYTYPE_DOLLAR, 2, 'N'));
    Model()->qmlsetSNGBuyInMax(true);
    Model()->qmlsetSNGBuyInMaxIndex(1 << 30);
    QVERIFY(Model()->CheckSNG(GlobalDefines::GT_HOLDEM, 50000, GlobalDefines::MONEYTYPE_DOLLAR, 6, 0, 'N'));
}

void TestFilterModel::setStakes_data()
{
    // The expected text lists the minimum's flag and level, then the maximum's flag and level.
    QTest::addColumn<uint>("minBigBlind");
    QTest::addColumn<uint>("maxBigBlind");
    QTest::addColumn<QString>("bounds");
    // A stake between two levels widens the range: the minimum goes down to level 2 (10) and the
    // maximum up to level 3 (20), so tables at 15 itself stay in.
    QTest::newRow("between levels") << 15u << 15u << "1 2 1 3";
    QTest::newRow("below the first") << 1u << 1u << "1 0 1 0";
    QTest::newRow("above the last") << 50000u << 50000u << "1 17 1 17";
    // The levels 0 and 11 are the defaults from init(); only the two flags are cleared.
    QTest::newRow("zero switches off and keeps the indices") << 0u << 0u << "0 0 0 11";
}

void TestFilterModel::setStakes()
{
    QFETCH(uint, minBigBlind);
    QFETCH(uint, maxBigBlind);
    QFETCH(QString, bounds);
    Model()->SetStakes(minBigBlind, maxBigBlind);
    const FilterConfig::RinggameFilterData& f = Model()->m_RinggameFilter;
    QCOMPARE(QStringLiteral("%1 %2 %3 %4").arg(f.useMin).arg(f.minValue).arg(f.useMax).arg(f.maxValue), bounds);
}

void TestFilterModel::maxPlayers_data()
{
    QTest::addColumn<int>("seats");
    QTest::addColumn<QString>("classes");
    // The three digits are the heads-up, six-seat and ten-seat flags. 0 switches on all of them,
    // while the other rows leave exactly one.
    QTest::newRow("0 all") << 0 << "111";
    QTest::newRow("1 heads-up") << 1 << "100";
    QTest::newRow("-3 heads-up") << -3 << "100";
    QTest::newRow("6") << 6 << "010";
    QTest::newRow("9") << 9 << "001";
}

void TestFilterModel::maxPlayers()
{
    QFETCH(int, seats);
    QFETCH(QString, classes);
    Model()->SetMaxRinggamesPlayers(seats);
    const FilterConfig::RinggameFilterData& f = Model()->m_RinggameFilter;
    QCOMPARE(QStringLiteral("%1%2%3").arg(f.headsup).arg(f.seater6).arg(f.seater10), classes);
}

void TestFilterModel::checkTournamentGames()
{
    Model()->qmlsetTRNOthers(false);
    // Seven card hi-lo counts among the other games and goes with them, while plain seven card on
    // the next line does not.
    QVERIFY(!Model()->CheckTournament(GlobalDefines::GT_SEVEN_CARD_HILO, 0, GlobalDefines::MONEYTYPE_DOLLAR, 2, 'N'));
    QVERIFY(Model()->CheckTournament(GlobalDefines::GT_SEVEN_CARD, 0, GlobalDefines::MONEYTYPE_DOLLAR, 2, 'N'));
    Model()->qmlsetTRNHideFinished(true);
    // The fourth argument is 6 here instead of the 2 used above, and that is what makes the
    // tournament count as finished.
    QVERIFY(!Model()->CheckTournament(GlobalDefines::GT_HOLDEM, 0, GlobalDefines::MONEYTYPE_DOLLAR, 6, 'N'));
}

// The test class is declared in a .cpp file, so the code moc generates for it has to be included
// after it, by the line below.
QTEST_MAIN(TestFilterModel)
#include "tst_filtermodel.moc"
