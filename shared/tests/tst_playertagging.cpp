/*
 * Runs the player tag model against a prepared settings and translation fixture and checks what it
 * shows, stores and announces. A test begins with Start, which prepares the fixture and can log a
 * user in, then changes tags through the model or writes the stored text directly, and compares
 * the getters, the change signal and the JSON kept in the settings. The model, the settings, the
 * translation and the user are process-wide instances, so cleanup has to log out and destroy the
 * models before the next test. Tags 1 to 10 can be edited, while index 0 stands for no tag and has
 * only a text.
 */
#include "CPlayerTaggingModel.h"
#include "CUserInfo.h"
#include "TranslationFixture.h"

#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

// QtTest runs the private slots as tests, apart from cleanup, which it calls after each test
// function and each data row, and storedForm_data, which only supplies the rows for storedForm.
class TestPlayerTagging : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void defaultsWhileLoggedIn();
    void loggedOutShowsAndChangesNothing();
    void saveWritesEveryTag();
    void ownSaveDoesNotReload();
    void storedForm_data();
    void storedForm();
    void indexesOutOfRange();
    void namesFollowTheLanguage();
    void iconIsASquareOnTransparency();
    void restoreDefaultAppliesThePreset();

private:
    // Declared under plain private, not private slots, so that QtTest does not run the helpers as
    // tests. Pass logIn as false to get a model that is created with nobody logged in.
    void Start(const QStringList& configRows = {}, bool logIn = true);
    QJsonObject StoredTags() const;

    CTranslationFixture m_Fixture;
};

void TestPlayerTagging::Start(const QStringList& configRows, bool logIn)
{
    // Only some texts exist on purpose: English has tags 2 and 3, German has tag 3 alone. Tests
    // that compare the name of another tag have to set one first, as storedForm does for tag 5.
    QVERIFY(m_Fixture.Prepare(
        {{1, QStringLiteral("en"), QStringLiteral("English")}, {2, QStringLiteral("de"), QStringLiteral("Deutsch")}},
        {{1, "playertagging", "playertagging_notag", QStringLiteral("No tag")},
         {1, "playertagging", "playertagging_tag2", QStringLiteral("Tag 2")},
         {1, "playertagging", "playertagging_tag3", QStringLiteral("Tag 3")},
         {2, "playertagging", "playertagging_tag3", QStringLiteral("Etikett 3")}},
        configRows));
    QVERIFY(m_Fixture.Start(1));
    SpinEventLoop();
    // The login comes after the fixture is running and before the caller first asks for the model,
    // so the model is created with a user present and loads its colours.
    if (logIn)
        CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("me"));
}

void TestPlayerTagging::cleanup()
{
    // Logging out comes first, while the models still exist, and the event loop turns once they
    // are destroyed, so that work still queued runs before the fixture is taken down.
    CUserInfo::GetInstance()->SetLoggedIn(QString());
    CPlayerTaggingModel::DestroyInstance();
    CPlayerModel::DestroyInstances();
    SpinEventLoop();
    m_Fixture.Finish();
}

QJsonObject TestPlayerTagging::StoredTags() const
{
    // Text that does not parse gives an empty object, so a comparison with an expected tag then
    // fails rather than reading stale data.
    return QJsonDocument::fromJson(CSettings::GetInstance()->GetPlayerTags().toUtf8()).object();
}

void TestPlayerTagging::defaultsWhileLoggedIn()
{
    Start();
    CPlayerTaggingModel* pTags = CPlayerTaggingModel::GetInstance();
    const QStringList colors{"#ffffff", "#ff007f", "#007fff", "#7fff00", "#ff0000",
                             "#00ff00", "#0000ff", "#ffff00", "#ff00ff", "#00ffff"};
    // Tags count from 1 and the list from 0, so tag 10 is compared with colors.at(9).
    for (unsigned int i = 1; i <= 10; ++i) {
        QCOMPARE(pTags->GetBackgroundColor(i).name(), colors.at(int(i) - 1));
        QVERIFY(pTags->IsAvailable(i));
        QVERIFY(!pTags->GetIcon(i).isNull());
    }
    // The text colour depends on the background: black on the white of tag 1, white on the blue
    // (#0000ff) of tag 7.
    QCOMPARE(pTags->GetTextColor(1), QColor(Qt::black));
    QCOMPARE(pTags->GetTextColor(7), QColor(Qt::white));
    QCOMPARE(pTags->GetText(3), QStringLiteral("Tag 3"));
    // Index 0 has a translated text but neither a colour nor an icon.
    QCOMPARE(pTags->GetText(0), QStringLiteral("No tag"));
    QVERIFY(!pTags->GetBackgroundColor(0).isValid());
    QVERIFY(pTags->GetIcon(0u).isNull());
}

void TestPlayerTagging::loggedOutShowsAndChangesNothing()
{
    Start({}, false);
    CPlayerTaggingModel* pTags = CPlayerTaggingModel::GetInstance();
    QVERIFY(!pTags->IsAvailable(1));
    QVERIFY(pTags->GetText(3).isEmpty());
    QVERIFY(!pTags->GetBackgroundColor(3).isValid());
    QVERIFY(!pTags->GetTextColor(3).isValid());
    QVERIFY(pTags->GetIcon(3u).isNull());
    // Made while logged out: no colours until something is loaded.
    QVERIFY(!pTags->GetColor(3).isValid());

    // The three calls that follow must leave no trace while logged out: no signal, and nothing
    // written to the settings.
    QSignalSpy spy(pTags, &CPlayerTaggingModel::signal_PlayerTagsChanged);
    pTags->SetColor(3, Qt::red);
    pTags->SetText(3, QStringLiteral("Fish"));
    pTags->Save();
    QCOMPARE(spy.count(), 0);
    QVERIFY(CSettings::GetInstance()->GetPlayerTags().isEmpty());

    // Logging in makes the translated names readable at once, but loads no colours. The name is
    // still "Tag 3" and not "Fish", which shows that the earlier SetText was dropped and not
    // merely hidden.
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("me"));
    QVERIFY(!pTags->GetColor(3).isValid());
    QCOMPARE(pTags->GetText(3), QStringLiteral("Tag 3"));
}

void TestPlayerTagging::saveWritesEveryTag()
{
    Start();
    CPlayerTaggingModel* pTags = CPlayerTaggingModel::GetInstance();
    pTags->SetText(2, QStringLiteral("Fish ü"));
    pTags->Save();
    const QString text = CSettings::GetInstance()->GetPlayerTags();
    QCOMPARE(text.toUtf8(), pTags->ToJson());
    const QJsonObject root = StoredTags();
    // QJsonObject sorts its keys as text, hence "10" between "1" and "2". All ten tags are written
    // though only tag 2 was changed.
    QCOMPARE(root.keys(), QStringList({"1", "10", "2", "3", "4", "5", "6", "7", "8", "9"}));
    // "c" holds the colour and "n" the user's own name. A tag without an own name gets no "n", as
    // tags 10 and 1 show, so its name can still come from the translation.
    QCOMPARE(root.value("2").toObject(), QJsonObject({{"c", "#ff007f"}, {"n", "Fish ü"}}));
    QCOMPARE(root.value("10").toObject(), QJsonObject({{"c", "#00ffff"}}));
    QCOMPARE(root.value("1").toObject(), QJsonObject({{"c", "#ffffff"}}));
    // Indented form, as a person would read it.
    QVERIFY(text.contains(QStringLiteral("\n    \"1\": {")));
    QCOMPARE(pTags->GetText(2), QStringLiteral("Fish ü"));
}

void TestPlayerTagging::ownSaveDoesNotReload()
{
    Start();
    CPlayerTaggingModel* pTags = CPlayerTaggingModel::GetInstance();
    QSignalSpy spy(pTags, &CPlayerTaggingModel::signal_PlayerTagsChanged);
    pTags->SetColor(4, QColor(QStringLiteral("#102030")));
    pTags->Save();
    // SetColor announces nothing by itself; the one signal belongs to Save.
    QCOMPARE(spy.count(), 1); // Save's own; a reload would add one
    pTags->Save();            // unchanged text: announced all the same
    QCOMPARE(spy.count(), 2);

    // Anyone else's change is loaded.
    QObject other;
    // The second argument names who makes the change. With a foreign object there the model does
    // not take the change for its own, so it loads the text and announces it, which brings the
    // count from 2 to 3.
    CSettings::GetInstance()->SetPlayerTags(QStringLiteral("{\"4\": {\"c\": \"#405060\"}}"), &other, false);
    QCOMPARE(spy.count(), 3);
    QCOMPARE(pTags->GetColor(4).name(), QStringLiteral("#405060"));
}

void TestPlayerTagging::storedForm_data()
{
    // The columns hold the stored text, whether the model announces it, and what tags 5 and 4 show
    // afterwards. Tag 4 is named in no row and has to keep its default #7fff00.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("announced");
    QTest::addColumn<QString>("color5");
    QTest::addColumn<QString>("name5");
    QTest::addColumn<QString>("color4");
    QTest::newRow("only tag 5") << "{\"5\": {\"c\": \"#123456\", \"n\": \"Five\"}}" << true << "#123456"
                                << "Five"
                                << "#7fff00";
    // An entry without "n" leaves the name that was set before, here "Tag 5 name". The colour name
    // is accepted and read back in its hex form, navy as #000080.
    QTest::newRow("colour name") << "{\"5\": {\"c\": \"navy\"}}" << true << "#000080"
                                 << "Tag 5 name"
                                 << "#7fff00";
    // QColor::name() gives "#000000" for an invalid colour as well, so this row expects that text
    // and not the default #ff0000.
    QTest::newRow("unreadable colour") << "{\"5\": {\"c\": \"nonsense\"}}" << true << "#000000"
                                       << "Tag 5 name"
                                       << "#7fff00";
    // Text that cannot be parsed is refused as a whole: no signal, and both colour and name stay
    // as they were.
    QTest::newRow("not json") << "{\"5\": " << false << "#ff0000"
                              << "Tag 5 name"
                              << "#7fff00";
    // A repeated key also refuses the whole text, so neither the first nor the second value of tag
    // 5 is used.
    QTest::newRow("a tag named twice") << "{\"5\": {\"c\": \"#123456\"}, \"5\": {\"c\": \"#654321\", \"n\": \"x\"}}"
                                       << false << "#ff0000"
                                       << "Tag 5 name"
                                       << "#7fff00";
    // Here and in the next row the JSON is well formed but names no existing tag. The entry is
    // skipped, yet the load still counts and is announced.
    QTest::newRow("name not a number") << "{\"five\": {\"c\": \"#123456\", \"n\": \"x\"}}" << true << "#ff0000"
                                       << "Tag 5 name"
                                       << "#7fff00";
    QTest::newRow("beyond the last tag") << "{\"11\": {\"c\": \"#123456\"}}" << true << "#ff0000"
                                         << "Tag 5 name"
                                         << "#7fff00";
}

void TestPlayerTagging::storedForm()
{
    QFETCH(QString, stored);
    QFETCH(bool, announced);
    QFETCH(QString, color5);
    QFETCH(QString, name5);
    QFETCH(QString, color4);
    Start();
    CPlayerTaggingModel* pTags = CPlayerTaggingModel::GetInstance();
    // Set before the spy exists and before the text is stored, so that the rows can show whether
    // loading keeps or replaces an existing name.
    pTags->SetText(5, QStringLiteral("Tag 5 name"));
    QSignalSpy spy(pTags, &CPlayerTaggingModel::signal_PlayerTagsChanged);
    QObject other;
    CSettings::GetInstance()->SetPlayerTags(stored, &other, false);
    QCOMPARE(spy.count(), announced ? 1 : 0);
    QCOMPARE(pTags->GetColor(5).name(), color5);
    QCOMPARE(pTags->GetText(5), name5);
    QCOMPARE(pTags->GetColor(4).name(), color4);
    // Whatever was read is written back in the one stored form.
    pTags->Save();
    // Compares the normalised colour, not the text that came in: for the navy row the settings now
    // hold "#000080".
    QCOMPARE(StoredTags().value("5").toObject().value("c").toString(), color5);
}

void TestPlayerTagging::indexesOutOfRange()
{
    Start();
    CPlayerTaggingModel* pTags = CPlayerTaggingModel::GetInstance();
    // Writes to 0 and 11, the indexes just outside 1 to 10, have to be ignored without disturbing
    // the text of index 0.
    pTags->SetText(0, QStringLiteral("none"));
    pTags->SetColor(0, Qt::red);
    pTags->SetColor(11, Qt::red);
    pTags->SetText(11, QStringLiteral("x"));
    QCOMPARE(pTags->GetText(0), QStringLiteral("No tag"));
    QVERIFY(!pTags->GetColor(0).isValid());
    QVERIFY(pTags->GetText(11).isEmpty());
    QVERIFY(!pTags->IsAvailable(11));
    QVERIFY(!pTags->GetBackgroundColor(11).isValid());
    QVERIFY(!pTags->GetColor(11).isValid());
    QVERIFY(pTags->GetIcon(11u).isNull());
}

void TestPlayerTagging::namesFollowTheLanguage()
{
    Start();
    CPlayerTaggingModel* pTags = CPlayerTaggingModel::GetInstance();
    QCOMPARE(pTags->GetText(3), QStringLiteral("Tag 3"));
    CSettings::GetInstance()->SetSelectedLanguage(2, nullptr, false);
    // Storing the selected language is not enough; the translation takes it over in this call. The
    // existing model then gives the German name without being created again.
    CTranslation::GetInstance()->UpdateCurrentLanguage();
    QCOMPARE(CTranslation::GetInstance()->GetCurrentLanguageShort(), QStringLiteral("de"));
    QCOMPARE(pTags->GetText(3), QStringLiteral("Etikett 3"));
    // An own name goes before the translated one.
    pTags->SetText(3, QStringLiteral("Mine"));
    QCOMPARE(pTags->GetText(3), QStringLiteral("Mine"));
}

void TestPlayerTagging::iconIsASquareOnTransparency()
{
    Start();
    CPlayerTaggingModel* pTags = CPlayerTaggingModel::GetInstance();
    const QColor color(QStringLiteral("#336699"));
    const QImage image =
        CPlayerTaggingModel::GetIcon(color).pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(image.size(), QSize(32, 32));
    for (const QPoint corner : {QPoint(0, 0), QPoint(31, 0), QPoint(0, 31), QPoint(31, 31)})
        QCOMPARE(qAlpha(image.pixel(corner)), 0);
    // QColor built from a pixel value ignores its alpha, so this line checks the colour alone.
    QCOMPARE(QColor(image.pixel(20, 15)), color);
    QCOMPARE(qAlpha(image.pixel(4, 15)), 0); // left of the square

    pTags->SetColor(6, color);
    const QImage stored = pTags->GetIcon(6u).pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(stored, image);
}

void TestPlayerTagging::restoreDefaultAppliesThePreset()
{
    // The configuration row supplies a default for the playertags setting, so tag 1 shows the
    // preset before anything has been saved.
    Start({QStringLiteral("playertags={\"1\": {\"c\": \"#010203\", \"n\": \"Preset\"}}")});
    CPlayerTaggingModel* pTags = CPlayerTaggingModel::GetInstance();
    // The preset is the setting's default.
    QCOMPARE(pTags->GetColor(1).name(), QStringLiteral("#010203"));
    pTags->SetColor(2, Qt::black);
    pTags->SetText(2, QStringLiteral("Mine"));
    pTags->Save();

    QSignalSpy spy(pTags, &CPlayerTaggingModel::signal_PlayerTagsChanged);
    pTags->RestoreDefault();
    // Only a lower bound is checked; how often a restore announces itself is left open.
    QVERIFY(spy.count() >= 1);
    QCOMPARE(pTags->GetColor(2).name(), QStringLiteral("#ff007f"));
    QCOMPARE(pTags->GetText(2), QStringLiteral("Tag 2"));
    QCOMPARE(pTags->GetColor(1).name(), QStringLiteral("#010203"));
    QCOMPARE(pTags->GetText(1), QStringLiteral("Preset"));
    const QJsonObject root = StoredTags();
    // No "n" is stored for tag 2, so its text above came from the translation, while the preset
    // name of tag 1 is stored with it.
    QCOMPARE(root.value("2").toObject(), QJsonObject({{"c", "#ff007f"}}));
    QCOMPARE(root.value("1").toObject(), QJsonObject({{"c", "#010203"}, {"n", "Preset"}}));
}

// Icons are drawn through QPixmap, which needs a GUI application object; QTEST_MAIN creates one
// when the Qt GUI module is part of the build. The moc output is included below because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestPlayerTagging)
#include "tst_playertagging.moc"
