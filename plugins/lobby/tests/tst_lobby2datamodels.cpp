/*
 * Tests the lobby's data models through probe subclasses: streaming, Reset, debug output,
 * references to deleted objects and the wiring from buttons to slots. Most tests ask MakeModel for
 * a class by name and get an SModel, whose closures hide the concrete probe type behind one set of
 * operations. A typical run takes State as a snapshot, sets spies with SpyOnAll, reads or resets,
 * and then compares state, signal count and load count. The snapshot and the spies must come
 * before the tested step, or its effects would be missed or mixed with those of the preparation.
 */
#include "CLobbyCenterDataModel.h"
#include "CLobbyDataModel.h"
#include "CLobbyMenuDataModel.h"
#include "CLobbyUserInfoDataModel.h"
#include "CSampleDataModel.h"
#include "CTrnLobbyDataModel.h"

#include <QBuffer>
#include <QDataStream>
#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaProperty>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimerEvent>

#include <functional>
#include <memory>

// The data models the writer makes from their member tables: the shipped
// ones of the second-generation lobby and a sample with a member of every
// kind. The behaviour classes are not needed: a probe implements the
// abstract slots and counts the reads that complete.
namespace {

// The empty overrides are there because the class could not be instantiated with abstract slots
// left over. The tests look at two counters: loaded must be 1 after a complete read and 0 after a
// refused one, and clicks follows the Go button.
class CSampleProbe : public CSampleDataModel
{
public:
    int loaded = 0;
    int clicks = 0;
    void LoadedFromStream() override { ++loaded; }

protected:
    void slot_GoClicked() override { ++clicks; }
    void slot_FullCheckedChanged() override {}
    void slot_MoneyCheckedChanged() override {}
    void slot_StakesMinValueChanged() override {}
    void slot_StakesMaxValueChanged() override {}
};

class CMenuProbe : public CLobbyMenuDataModel
{
public:
    int loaded = 0;
    void LoadedFromStream() override { ++loaded; }

protected:
    void slot_NewsClicked() override {}
    void slot_RinggamesClicked() override {}
    void slot_BeamsClicked() override {}
    void slot_TRNsClicked() override {}
    void slot_SNGsClicked() override {}
    void slot_QuickSeatingClicked() override {}
    void slot_OthersClicked() override {}
    void slot_OptionsClicked() override {}
};

class CUserInfoProbe : public CLobbyUserInfoDataModel
{
public:
    int loaded = 0;
    void LoadedFromStream() override { ++loaded; }

protected:
    void slot_BuddyListClicked() override {}
    void slot_CashierClicked() override {}
    void slot_LoginClicked() override {}
    void slot_SignUpClicked() override {}
};

class CLobbyProbe : public CLobbyDataModel
{
public:
    int loaded = 0;
    void LoadedFromStream() override { ++loaded; }
};

// The tournament's data model records which of its fifteen slots ran.
class CTrnProbe : public CTrnLobbyDataModel
{
public:
    int loaded = 0;
    // A list and not a set of flags, so that a slot that runs twice, or a second slot that runs
    // along with the right one, shows up in the comparison.
    QStringList called;
    void LoadedFromStream() override { ++loaded; }

protected:
    void slot_PrizeInfoClicked() override { called << QStringLiteral("PrizeInfo"); }
    void slot_DetachClicked() override { called << QStringLiteral("Detach"); }
    void slot_CloseClicked() override { called << QStringLiteral("Close"); }
    void slot_OpenTrnLobbyClicked() override { called << QStringLiteral("OpenTrnLobby"); }
    void slot_MainLobbyClicked() override { called << QStringLiteral("MainLobby"); }
    void slot_WatchTableClicked() override { called << QStringLiteral("WatchTable"); }
    void slot_PlayerInfoClicked() override { called << QStringLiteral("PlayerInfo"); }
    void slot_TournamentMoreInfoClicked() override { called << QStringLiteral("TournamentMoreInfo"); }
    void slot_RegisterClicked() override { called << QStringLiteral("Register"); }
    void slot_UnRegisterClicked() override { called << QStringLiteral("UnRegister"); }
    void slot_LoginClicked() override { called << QStringLiteral("Login"); }
    void slot_GoToSeatClicked() override { called << QStringLiteral("GoToSeat"); }
    void slot_InfoClicked() override { called << QStringLiteral("Info"); }
    void slot_PrizesClicked() override { called << QStringLiteral("Prizes"); }
    void slot_LevelsClicked() override { called << QStringLiteral("Levels"); }
};

// One generated class seen through what every test needs of it.
struct SModel
{
    // Owns the probe. The closures below hold the same probe as a raw pointer, so they must not be
    // called once this is gone. Moving an SModel is fine, because the probe stays where it is on
    // the heap.
    std::unique_ptr<QObject> object;
    // Points to the static meta object of the data class, which limits the property and signal
    // loops to what that class itself declares.
    const QMetaObject* dataClass = nullptr;
    std::function<void(QDataStream&)> write;
    std::function<void(QDataStream&)> read;
    std::function<QString()> debug;
    std::function<int()> loaded;
    std::function<void()> reset;
    // Moves every value member and control away from its default.
    std::function<void()> change;
};

// Builds an SModel around a new probe. The probe type disappears into the lambdas, which is what
// lets one test body serve classes that share no common streaming interface here. The class's meta
// object is passed separately so that the loops start at the data class and not at the probe.
template <typename Probe> SModel Wrap(const QMetaObject& dataClass, std::function<void(Probe&)> change)
{
    SModel model;
    auto* probe = new Probe;
    model.object.reset(probe);
    model.dataClass = &dataClass;
    model.write = [probe](QDataStream& stream) { stream << *probe; };
    model.read = [probe](QDataStream& stream) { stream >> *probe; };
    model.debug = [probe] {
        QString text;
        // The temporary QDebug is destroyed at the end of this statement, which flushes its text
        // into the string before the return reads it.
        QDebug(&text) << *probe;
        return text;
    };
    model.loaded = [probe] { return probe->loaded; };
    model.reset = [probe] { probe->Reset(); };
    // The change function is copied into the closure, since the parameter ends with this call
    // while the model lives on.
    model.change = [probe, change] { change(*probe); };
    return model;
}

// The control models among the class's own properties.
QList<CModelBase*> Controls(QObject* object, const QMetaObject& dataClass)
{
    QList<CModelBase*> controls;
    // Starting at propertyOffset leaves out inherited properties such as objectName.
    for (int i = dataClass.propertyOffset(); i < dataClass.propertyCount(); ++i) {
        // A plain value such as a number gives a null QObject pointer here, and qobject_cast
        // passes null through. Numbers, strings and timers therefore drop out without a check on
        // the type.
        QObject* value = dataClass.property(i).read(object).value<QObject*>();
        if (auto* control = qobject_cast<CModelBase*>(value))
            controls << control;
    }
    return controls;
}

// Hides and disables each control, so that a round trip has control state to carry and a Reset
// test can see which of it survives. Check boxes also get their checkable flag flipped and are
// then checked.
void ChangeControls(QObject* object, const QMetaObject& dataClass)
{
    for (CModelBase* control : Controls(object, dataClass)) {
        control->SetVisible(false);
        control->SetEnabled(false);
        if (auto* box = qobject_cast<CModelCheckBox*>(control)) {
            box->SetCheckable(!box->IsCheckable());
            box->SetChecked(true);
        }
    }
}

// Every plain value property away from what it holds.
void ChangeValues(QObject* object, const QMetaObject& dataClass)
{
    // Works on the type of the value read, so a new member of a covered type is changed with no
    // edit here. Types without a case, an int or an enum among them, keep their value and have to
    // be set by the caller, as ChangeTrn does for its three enums.
    for (int i = dataClass.propertyOffset(); i < dataClass.propertyCount(); ++i) {
        const QMetaProperty property = dataClass.property(i);
        if (!property.isWritable())
            continue;
        const QVariant value = property.read(object);
        switch (value.userType()) {
        case QMetaType::Bool: property.write(object, !value.toBool()); break;
        // The cast brings the sum back to eight bits: 9 becomes 12, and 255 becomes 258 - 256 = 2.
        // The value differs from the old one in both cases.
        case QMetaType::UChar: property.write(object, QVariant::fromValue(quint8(value.toUInt() + 3))); break;
        // A step of 300 is more than one byte holds, so a member cut to eight bits on the way
        // would not compare equal.
        case QMetaType::UShort: property.write(object, QVariant::fromValue(quint16(value.toUInt() + 300))); break;
        // With 70000 added, a value of 0 lands above 65535, which shows up a member streamed with
        // only 16 bits.
        case QMetaType::UInt: property.write(object, QVariant::fromValue(value.toUInt() + 70000u)); break;
        // The suffix brings in a letter outside ASCII, so the text must survive the stream as
        // Unicode.
        case QMetaType::QString: property.write(object, QString(value.toString() + QStringLiteral("\u00e9|x"))); break;
        default: break;
        }
    }
}

void ChangeTrn(CTrnProbe& model)
{
    // Runs first because it works by type. The explicit calls after it set the enums it passes
    // over and give two labels content that visibility and enabling alone would not test.
    ChangeValues(&model, CTrnLobbyDataModel::staticMetaObject);
    model.SetGameType(GlobalDefines::GT_OMAHA);
    model.SetLimitType(GlobalDefines::LT_NO_LIMIT);
    model.SetMoneyType(GlobalDefines::MONEYTYPE_PLAY);
    model.GetLB_Name()->SetText(QStringLiteral("Sunday <b>Million</b>"));
    // Gives the label a placeholder that trnDefaults later expects Reset to have removed.
    model.GetLB_Winner()->SetPlaceholder(QStringLiteral("#x#"), 3);
    ChangeControls(&model, CTrnLobbyDataModel::staticMetaObject);
}

void ChangeSample(CSampleProbe& model)
{
    // Values near the edges of their types, to reveal a wrong width or sign: 65535 is the largest
    // quint16, -7 needs a sign, 4000000000 is above the signed 32-bit limit of 2147483647, and the
    // eight bytes of the bit pattern all differ, so swapped halves would be noticed.
    model.SetFlag(true);
    model.SetSeat(3);
    model.SetPort(65535);
    model.SetCount(-7);
    model.SetID(0xFFFFFFFEu);
    model.SetBits(0x0123456789ABCDEFull);
    model.SetBuyIn(4000000000u);
    model.SetMoney(GlobalDefines::MONEYTYPE_PLAY);
    model.SetGame(GlobalDefines::GT_OMAHA);
    // The quotes inside the name are there for debugLabels, which checks that they come out
    // escaped.
    model.SetName(QStringLiteral("Tisch \u00fc \"3\""));
    model.SetIcons({3, -1, 2});
    QQueue<quint32> ids;
    ids << 7u << 0xFFFFFFFFu;
    model.SetIds(ids);
    ChangeControls(&model, CSampleDataModel::staticMetaObject);
}

SModel MakeModel(const QString& name)
{
    // Each name picks the probe, the meta object and the change function together. The three must
    // belong to the same class, or State and SpyOnAll would walk the wrong property and method
    // ranges.
    if (name == QLatin1String("CSampleDataModel"))
        return Wrap<CSampleProbe>(CSampleDataModel::staticMetaObject, ChangeSample);
    if (name == QLatin1String("CLobbyMenuDataModel"))
        return Wrap<CMenuProbe>(CLobbyMenuDataModel::staticMetaObject, [](CMenuProbe& model) {
            model.SetActiveMenu(6);
            ChangeControls(&model, CLobbyMenuDataModel::staticMetaObject);
        });
    if (name == QLatin1String("CTrnLobbyDataModel"))
        return Wrap<CTrnProbe>(CTrnLobbyDataModel::staticMetaObject, ChangeTrn);
    if (name == QLatin1String("CLobbyUserInfoDataModel"))
        return Wrap<CUserInfoProbe>(CLobbyUserInfoDataModel::staticMetaObject, [](CUserInfoProbe& model) {
            ChangeControls(&model, CLobbyUserInfoDataModel::staticMetaObject);
        });
    // The last class has no test of its name, so an unknown name also ends here. A class added to
    // StreamedClasses needs its own branch above, or its row would quietly test CLobbyDataModel.
    return Wrap<CLobbyProbe>(CLobbyDataModel::staticMetaObject,
                             [](CLobbyProbe& model) { ChangeControls(&model, CLobbyDataModel::staticMetaObject); });
}

QByteArray Written(SModel& model)
{
    // Each call gives one whole serialized model with nothing before or after it, which is why the
    // tests can use atEnd and cut prefixes by plain byte counts.
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    model.write(stream);
    return bytes;
}

// The state a test compares: every value property, and every control's
// stored form.
QVariantList State(const SModel& model)
{
    // The list alternates property names and values, followed by one JSON text per control. Two
    // states are comparable only when they come from the same class.
    QVariantList state;
    const QMetaObject& meta = *model.dataClass;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        // Leaves out read-only properties and names that begin with a small p, such as the
        // reference pMenu. The match is case-sensitive, so it does not catch the PB_ buttons,
        // which are covered as controls further down.
        if (!property.isWritable() || QByteArray(property.name()).startsWith('p'))
            continue;
        // Lists compare by content only as variant lists.
        QVariant value = property.read(model.object.get());
        // Turns a list such as {3, -1, 2} into three variants that are compared one by one.
        // Strings are kept out of the conversion and compared as strings.
        if (value.userType() != QMetaType::QString && value.canConvert<QVariantList>())
            value = value.value<QVariantList>();
        state << QVariant(QString::fromLatin1(property.name())) << value;
    }
    for (CModelBase* control : Controls(model.object.get(), meta)) {
        // QJsonObject keeps its keys sorted, so equal control states give equal compact text
        // whatever order ToJson inserts them in.
        QJsonObject json;
        control->ToJson(json);
        state << QVariant(QJsonDocument(json).toJson(QJsonDocument::Compact));
    }
    return state;
}

// Spies on every change signal the class declares.
std::vector<std::unique_ptr<QSignalSpy>> SpyOnAll(const SModel& model)
{
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    const QMetaObject& meta = *model.dataClass;
    // Starting at methodOffset skips inherited signals such as destroyed. Signals of the controls
    // are not spied on either, since they belong to other objects.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        if (meta.method(i).methodType() == QMetaMethod::Signal)
            spies.emplace_back(new QSignalSpy(model.object.get(), meta.method(i)));
    }
    return spies;
}

int Emitted(const std::vector<std::unique_ptr<QSignalSpy>>& spies)
{
    // One sum is enough for the silent cases: counts cannot be negative, so a total of 0 means
    // that no spied signal was emitted.
    int count = 0;
    for (const auto& spy : spies)
        count += spy->count();
    return count;
}

// These names serve both as row tags and as keys for MakeModel. CLobbyCenterDataModel is not among
// them, and resetAtDefaultsIsSilent handles it separately.
const char* const StreamedClasses[] = {"CSampleDataModel", "CLobbyMenuDataModel", "CLobbyUserInfoDataModel",
                                       "CLobbyDataModel", "CTrnLobbyDataModel"};

// The lengths a prefix test reads: every one of a small stream; of a large
// one (the tournament's 121 controls) every one of its start, then a
// spread that falls inside and between the controls' records.
QList<int> PrefixLengths(int size)
{
    QList<int> lengths;
    // For a size of 1000 this gives 0 to 600 one by one, then 637, 674 and so on up to 970. The
    // full size is never included, because a complete stream is meant to succeed.
    for (int length = 0; length < size; length += length < 600 ? 1 : 37)
        lengths << length;
    // Adds the stream that lacks just its last byte, which the steps of 37 may jump over: 999 in
    // the example of 1000. The size check protects last() from an empty list.
    if (size > 0 && lengths.last() != size - 1)
        lengths << size - 1;
    return lengths;
}

} // namespace

// QTest runs the private slots in the order of declaration, initTestCase once before the others. A
// slot whose name ends in _data is not a test itself but supplies the rows for the test of the
// same name.
class TestLobby2DataModels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void streamRoundTrip_data();
    void streamRoundTrip();
    void resetAtDefaultsIsSilent_data();
    void resetAtDefaultsIsSilent();
    void shortStreamLeavesDefaults_data();
    void shortStreamLeavesDefaults();
    void foreignStreamLeavesDefaults_data();
    void foreignStreamLeavesDefaults();
    void brokenControlLeavesDefaults();
    void listCountBeyondTheStream();
    void equalValuesSetNothing();
    void resetRestoresDefaults();
    void deadReferenceReadsNull();
    void debugLabels_data();
    void debugLabels();
    void controlsReachTheirSlots();
    void trnDefaults();
    void trnButtonsReachTheirSlots_data();
    void trnButtonsReachTheirSlots();
    void trnTimerNotCarried();
};

void TestLobby2DataModels::initTestCase()
{
    // The spies read the signals' arguments.
    qRegisterMetaType<GlobalDefines::GameType>();
    qRegisterMetaType<GlobalDefines::MoneyType>();
    // The string becomes a name under which the type can be looked up, so it has to match the
    // spelling used in a signal's signature.
    qRegisterMetaType<GlobalDefines::MoneyValue>("GlobalDefines::MoneyValue");
    qRegisterMetaType<QQueue<quint32>>();
    qRegisterMetaType<CLobbyMenuDataModel*>();
    qRegisterMetaType<CModelAbstractTable*>();
}

void TestLobby2DataModels::streamRoundTrip_data()
{
    QTest::addColumn<QString>("name");
    for (const char* name : StreamedClasses)
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestLobby2DataModels::streamRoundTrip()
{
    QFETCH(QString, name);
    SModel source = MakeModel(name);
    SModel fresh = MakeModel(name);
    // Taken from an untouched model, so the check below can prove that change() did something.
    // Without that, a read that did nothing at all would pass the comparison of states.
    const QVariantList defaults = State(fresh);
    source.change();
    QVERIFY(State(source) != defaults);

    const QByteArray bytes = Written(source);
    auto spies = SpyOnAll(fresh);
    QDataStream stream(bytes);
    fresh.read(stream);
    QCOMPARE(stream.status(), QDataStream::Ok);
    // The reader must use up exactly what the writer produced. Bytes left over would mean that the
    // two disagree on the layout, even with a good status.
    QVERIFY(stream.atEnd());
    QCOMPARE(State(fresh), State(source));
    // A read replaces the state without any of the class's change signals. The one
    // LoadedFromStream call counted below is what tells the subclass about the new state.
    QCOMPARE(Emitted(spies), 0);
    QCOMPARE(fresh.loaded(), 1);
}

void TestLobby2DataModels::resetAtDefaultsIsSilent_data()
{
    streamRoundTrip_data();
    QTest::newRow("CLobbyCenterDataModel") << QStringLiteral("CLobbyCenterDataModel");
}

void TestLobby2DataModels::resetAtDefaultsIsSilent()
{
    QFETCH(QString, name);
    // This class has no probe or SModel, so the test watches its two signals directly and returns
    // before MakeModel could take the unknown name for another class.
    if (name == QLatin1String("CLobbyCenterDataModel")) {
        CLobbyCenterDataModel centre;
        QSignalSpy active(&centre, &CLobbyCenterDataModel::signal_TableActiveChanged);
        QSignalSpy none(&centre, &CLobbyCenterDataModel::signal_TableNoneChanged);
        centre.Reset();
        QCOMPARE(active.count() + none.count(), 0);
        return;
    }
    SModel model = MakeModel(name);
    const QVariantList defaults = State(model);
    auto spies = SpyOnAll(model);
    model.reset();
    QCOMPARE(Emitted(spies), 0);
    QCOMPARE(State(model), defaults);
}

void TestLobby2DataModels::shortStreamLeavesDefaults_data()
{
    streamRoundTrip_data();
}

void TestLobby2DataModels::shortStreamLeavesDefaults()
{
    QFETCH(QString, name);
    SModel source = MakeModel(name);
    source.change();
    const QByteArray bytes = Written(source);
    // Every prefix of a sound stream is refused whole.
    for (int length : PrefixLengths(bytes.size())) {
        // A new model for each length keeps a partial write at one length from becoming part of
        // the defaults taken for the next.
        SModel fresh = MakeModel(name);
        const QVariantList defaults = State(fresh);
        auto spies = SpyOnAll(fresh);
        QDataStream stream(bytes.left(length));
        fresh.read(stream);
        // The message carries the prefix length, since one row runs through many of them and the
        // failing one would otherwise be unknown.
        QVERIFY2(stream.status() != QDataStream::Ok, qPrintable(QString::number(length)));
        QVERIFY2(State(fresh) == defaults, qPrintable(QString::number(length)));
        QCOMPARE(Emitted(spies), 0);
        QCOMPARE(fresh.loaded(), 0);
    }
}

void TestLobby2DataModels::foreignStreamLeavesDefaults_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("read");
    for (const char* written : StreamedClasses) {
        for (const char* read : StreamedClasses) {
            // Pairs each class with the other four, which makes 5 x 4 = 20 rows. A class reading
            // its own stream is the round trip test's business.
            if (qstrcmp(written, read) != 0)
                QTest::addRow("%s into %s", written, read) << QString::fromLatin1(written) << QString::fromLatin1(read);
        }
    }
}

void TestLobby2DataModels::foreignStreamLeavesDefaults()
{
    QFETCH(QString, written);
    QFETCH(QString, read);
    SModel source = MakeModel(written);
    source.change();
    const QByteArray bytes = Written(source);
    SModel target = MakeModel(read);
    const QVariantList defaults = State(target);
    auto spies = SpyOnAll(target);
    QDataStream stream(bytes);
    target.read(stream);
    // The refusal has to show in the stream's status, because that is where a caller can see it.
    // The checks after it make sure that nothing read up to that point was kept.
    QVERIFY(stream.status() != QDataStream::Ok);
    QCOMPARE(State(target), defaults);
    QCOMPARE(Emitted(spies), 0);
    QCOMPARE(target.loaded(), 0);
}

void TestLobby2DataModels::brokenControlLeavesDefaults()
{
    // The active entry, then a button's bytes that are no stored state.
    QByteArray bytes;
    {
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        // The 3 is a sound active entry and is read before the broken button, so this also checks
        // that earlier good values are not left in the model. The byte array goes out as a length
        // of 13 and 13 characters in the first button's place.
        stream << qint32(3) << QByteArray("not a control");
        // Seven sound buttons follow, so the stream has a record for each of the menu's eight
        // buttons and the broken one is not merely the end of the data.
        for (int i = 0; i < 7; ++i) {
            CModelPushButton button;
            stream << button;
        }
    }
    SModel menu = MakeModel(QStringLiteral("CLobbyMenuDataModel"));
    const QVariantList defaults = State(menu);
    QDataStream stream(bytes);
    menu.read(stream);
    QVERIFY(stream.status() != QDataStream::Ok);
    QCOMPARE(State(menu), defaults);
    QCOMPARE(menu.loaded(), 0);
}

void TestLobby2DataModels::listCountBeyondTheStream()
{
    // A list that claims four billion elements and holds two is read element
    // by element up to the end of the stream, never reserved whole.
    CSampleProbe source;
    QByteArray bytes;
    {
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream << source;
    }
    QByteArray head;
    {
        QDataStream stream(&head, QIODevice::WriteOnly);
        // Follows the member order of the sample class: flag, seat, port, count, ID, bits, buy-in,
        // money, game, name, then the icon list. The count of 0xFFFFFFF0 is 4294967280, which at
        // four bytes each would need about 16 GiB if reserved at once. Only 1 and 2 follow, so the
        // third element meets the end of the stream. A change in member order or width has to be
        // repeated here.
        stream << quint8(0) << quint8(255) << quint16(0) << qint32(-1) << quint32(0) << quint64(0) << quint32(0)
               << qint32(GlobalDefines::MONEYTYPE_UNKNOWN) << qint32(GlobalDefines::GT_HOLDEM) << QString()
               << quint32(0xFFFFFFF0u) << qint32(1) << qint32(2);
    }
    CSampleProbe target;
    QSignalSpy icons(&target, &CSampleDataModel::signal_IconsChanged);
    QDataStream stream(head);
    stream >> target;
    QVERIFY(stream.status() != QDataStream::Ok);
    // The two elements that could be read are dropped as well: a list comes in whole or not at
    // all.
    QVERIFY(target.GetIcons().isEmpty());
    QCOMPARE(target.loaded, 0);
    QCOMPARE(icons.count(), 0);
}

void TestLobby2DataModels::equalValuesSetNothing()
{
    CSampleProbe model;
    model.SetName(QStringLiteral("Table"));
    model.SetIcons({1, 2});
    QQueue<quint32> ids;
    ids << 5u;
    model.SetIds(ids);
    // The spies are set after the first round of setters, so those real changes are not counted.
    QSignalSpy name(&model, &CSampleDataModel::signal_NameChanged);
    QSignalSpy icons(&model, &CSampleDataModel::signal_IconsChanged);
    QSignalSpy queue(&model, &CSampleDataModel::signal_IdsChanged);
    // Equal content in other objects.
    model.SetName(QString::fromLatin1("Tab") + QLatin1String("le"));
    model.SetIcons(QList<int>() << 1 << 2);
    QQueue<quint32> same;
    same << 5u;
    model.SetIds(same);
    QCOMPARE(name.count() + icons.count() + queue.count(), 0);
    // The same numbers in another order count as a change, because the order of a list is part of
    // its value.
    model.SetIcons({2, 1});
    QCOMPARE(icons.count(), 1);
    // The first index picks the emission and the second its argument: the signal carries the new
    // list, not the old one.
    QCOMPARE(icons.at(0).at(0).value<QList<int>>(), (QList<int>{2, 1}));
}

void TestLobby2DataModels::resetRestoresDefaults()
{
    CSampleProbe model;
    ChangeSample(model);
    // A minute is far longer than the test runs, so the timer cannot have run out by itself, and
    // finding it inactive later is the work of Reset.
    model.GetTReload()->start(60000);
    model.SetTable(nullptr);
    QSignalSpy seat(&model, &CSampleDataModel::signal_SeatChanged);
    QSignalSpy flag(&model, &CSampleDataModel::signal_FlagChanged);
    model.Reset();
    QCOMPARE(model.GetSeat(), quint8(255));
    QCOMPARE(model.GetCount(), -1);
    QCOMPARE(model.GetMoney(), GlobalDefines::MONEYTYPE_UNKNOWN);
    // The seat goes from 3 to 255 with one signal, and the flag likewise reports its way back
    // once. More than one would mean that Reset passes through intermediate values.
    QCOMPARE(seat.count(), 1);
    QCOMPARE(flag.count(), 1);
    QVERIFY(!model.GetTReload()->isActive());
    QCOMPARE(model.GetPB_Go()->GetTranslationKey(), QStringLiteral("QL_BEAMS_HEADER"));
    QCOMPARE(model.GetCB_Full()->GetText(), QStringLiteral("Full \"tables\""));
    // Visibility and the other control states are the behaviour's.
    QVERIFY(!model.GetPB_Go()->IsVisible());
}

void TestLobby2DataModels::deadReferenceReadsNull()
{
    CSampleProbe model;
    auto* menu = new CMenuProbe;
    auto* table = new CModelAbstractTable;
    // The model does not own what it refers to, so the test creates both objects and deletes them
    // itself.
    model.SetMenu(menu);
    model.SetTable(table);
    QSignalSpy menuChanged(&model, &CSampleDataModel::signal_MenuChanged);
    QSignalSpy tableChanged(&model, &CSampleDataModel::signal_TableChanged);
    delete menu;
    delete table;
    // The getters must notice that the object has been deleted and return null instead of the old
    // address. The property read below has to agree with them.
    QCOMPARE(model.GetMenu(), nullptr);
    QCOMPARE(model.GetTable(), nullptr);
    QCOMPARE(model.property("pMenu").value<QObject*>(), nullptr);
    // Null over a dead reference is no change, since the getter already returned null. The count
    // of 0 covers the deletion too, which is not announced by these signals.
    model.SetMenu(nullptr);
    model.SetTable(nullptr);
    QCOMPARE(menuChanged.count() + tableChanged.count(), 0);
    // The debug form of a dead reference says so instead of reading it.
    QString text;
    QDebug(&text) << model;
    QVERIFY(text.contains(QLatin1String("CLobbyMenuDataModel(nullptr)")));

    // The centre's references too.
    CLobbyCenterDataModel centre;
    auto* active = new CModelAbstractTable;
    centre.SetTableActive(active);
    QCOMPARE(centre.GetTableActive(), active);
    delete active;
    QCOMPARE(centre.GetTableActive(), nullptr);
}

void TestLobby2DataModels::debugLabels_data()
{
    QTest::addColumn<QString>("name");
    // The column in which the colon stands. In the four rows with written-out labels it is the
    // longest label plus 20: m_PB_QuickSeating has 17 characters and gives 37, and m_I_Logo has 8
    // and gives 28. A longer member name therefore moves the width of its whole class.
    QTest::addColumn<int>("width");
    QTest::addColumn<QStringList>("members");
    QTest::newRow("CLobbyMenuDataModel") << QStringLiteral("CLobbyMenuDataModel") << 37
                                         << QStringList{"m_iActiveMenu",     "m_PB_News",   "m_PB_Ringgames",
                                                        "m_PB_Beams",        "m_PB_TRNs",   "m_PB_SNGs",
                                                        "m_PB_QuickSeating", "m_PB_Others", "m_PB_Options"};
    QTest::newRow("CLobbyUserInfoDataModel")
        << QStringLiteral("CLobbyUserInfoDataModel") << 42
        << QStringList{"m_PB_BuddyList",        "m_PB_Cashier",         "m_PB_Login",          "m_PB_SignUp",
                       "m_LB_Nickname",         "m_LB_RealMoneyHeader", "m_LB_RealMoneyValue", "m_LB_PokerPointsHeader",
                       "m_LB_PokerPointsValue", "m_LB_PlayMoneyHeader", "m_LB_PlayMoneyValue", "m_LB_PlayPointsHeader",
                       "m_LB_PlayPointsValue"};
    QTest::newRow("CLobbyDataModel") << QStringLiteral("CLobbyDataModel") << 28 << QStringList{"m_I_Logo"};
    // Every member but the timer, in the order of the properties.
    QStringList trn;
    const QMetaObject& meta = CTrnLobbyDataModel::staticMetaObject;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        // The expected labels come from the property names, so ulID becomes m_ulID. This ties the
        // debug output to the order in which the properties are declared.
        if (qstrcmp(meta.property(i).name(), "TReload") != 0)
            trn << QStringLiteral("m_") + QLatin1String(meta.property(i).name());
    }
    QTest::newRow("CTrnLobbyDataModel") << QStringLiteral("CTrnLobbyDataModel") << 48 << trn;
    QTest::newRow("CSampleDataModel") << QStringLiteral("CSampleDataModel") << 32
                                      << QStringList{"m_bFlag",     "m_ucSeat",     "m_usPort",    "m_iCount",
                                                     "m_ulID",      "m_ullBits",    "m_mvBuyIn",   "m_mtMoney",
                                                     "m_eGame",     "m_strName",    "m_listIcons", "m_queueIds",
                                                     "m_PB_Go",     "m_CB_Full",    "m_SW_Money",  "m_LB_Title",
                                                     "m_I_Picture", "m_RSL_Stakes", "m_pMenu",     "m_pTable"};
}

void TestLobby2DataModels::debugLabels()
{
    QFETCH(QString, name);
    QFETCH(int, width);
    QFETCH(QStringList, members);
    SModel model = MakeModel(name);
    model.change();
    // A member per line; a control's own text may run over more lines.
    QStringList lines;
    for (const QString& line : model.debug().split(QLatin1Char('\n'))) {
        // Keeps the first line of each member and drops the class heading and any further lines of
        // a control's text, so that line i belongs to member i.
        if (line.startsWith(QLatin1String("m_")))
            lines << line;
    }
    QCOMPARE(lines.size(), members.size());
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        // The label fills the first width characters, padded with blanks, and the colon comes
        // right after them. For a width of 28, m_I_Logo is followed by 20 blanks and the colon is
        // at index 28.
        QCOMPARE(line.left(width).trimmed(), members.at(i));
        QCOMPARE(line.mid(width, 1), QStringLiteral(":"));
    }
    if (name == QLatin1String("CTrnLobbyDataModel")) {
        // 76 values and 121 controls in the order of the member table.
        QCOMPARE(lines.size(), 197);
        // The expected labels were built from the meta object, so a reordered table would move
        // both sides alike. These fixed positions catch that.
        QCOMPARE(members.at(0), QStringLiteral("m_ulID"));
        QCOMPARE(members.at(50), QStringLiteral("m_LB_Winner"));
        QCOMPARE(members.at(54), QStringLiteral("m_ulSelectedPlayerID"));
        QCOMPARE(members.at(196), QStringLiteral("m_LB_RegistrationTime"));
        QVERIFY(lines.at(19).contains(QLatin1String(": 12")));
        QVERIFY(lines.at(2).contains(QLatin1String(": 2")));
    }
    if (name == QLatin1String("CSampleDataModel")) {
        // Values as the debug stream writes them: numbers plain, strings quoted.
        QVERIFY(lines.at(1).contains(QLatin1String(": 3")));
        QVERIFY(lines.at(9).contains(QLatin1String("\"Tisch ")));
        // The quotes within the name must come out with a backslash before them, to be told from
        // the quotes around the string.
        QVERIFY(lines.at(9).contains(QLatin1String("\\\"3\\\"")));
        QVERIFY(lines.at(10).contains(QLatin1String("(3, -1, 2)")));
    }
    // The pointer form writes the same; a null pointer says it is null.
    QString pointer;
    QDebug(&pointer) << static_cast<CSampleDataModel*>(nullptr);
    QCOMPARE(pointer.trimmed(), QStringLiteral("CSampleDataModel(nullptr)"));
}

void TestLobby2DataModels::controlsReachTheirSlots()
{
    CSampleProbe model;
    // Emits the button's signal by hand. The count is checked with no event loop in between, so
    // the connection to the slot has to be a direct one.
    model.GetPB_Go()->clicked();
    model.GetPB_Go()->clicked();
    QCOMPARE(model.clicks, 2);
    // A timer that Reset stops is stopped however it was started.
    QTimer* timer = model.GetTReload();
    timer->start(1000);
    model.Reset();
    QVERIFY(!timer->isActive());
}

void TestLobby2DataModels::trnDefaults()
{
    CTrnProbe model;
    // Moves the model away from its defaults first, since Reset on a new model would pass without
    // restoring anything. The spies come after this, so they count only what Reset emits.
    ChangeTrn(model);
    model.GetTReload()->start(60000);
    QSignalSpy status(&model, &CTrnLobbyDataModel::signal_StatusChanged);
    QSignalSpy id(&model, &CTrnLobbyDataModel::signal_IDChanged);
    model.Reset();
    QCOMPARE(status.count(), 1);
    QCOMPARE(status.at(0).at(0).value<quint8>(), quint8(GlobalDefines::TRNSTATUS_NOTYETANNOUNCED));
    QCOMPARE(id.count(), 1);
    QCOMPARE(model.GetID(), 0u);
    QCOMPARE(model.GetGameType(), GlobalDefines::GT_HOLDEM);
    // These two enums use character codes as their values, so the defaults are compared as the
    // codes of F and of the minus sign.
    QCOMPARE(int(model.GetLimitType()), int('F'));
    QCOMPARE(int(model.GetMoneyType()), int('-'));
    QCOMPARE(int(model.GetStatus()), 9);
    QVERIFY(model.GetWindowTitle().isEmpty());
    QVERIFY(model.GetUrlPrizes().isEmpty());
    QVERIFY(!model.GetInit());
    QVERIFY(!model.GetFrameLoading());
    QVERIFY(!model.GetTReload()->isActive());
    QCOMPARE(model.GetLB_CurrentBlindsSeperator()->GetTranslatedText(), QStringLiteral("+"));
    QCOMPARE(model.GetLB_NextBlindsSeperator()->GetTranslatedText(), QStringLiteral("+"));
    // The register button falls back to a literal text and not to a translation, which is why its
    // key must be empty.
    QCOMPARE(model.GetPB_Register()->GetText(), QStringLiteral("-"));
    QVERIFY(model.GetPB_Register()->GetTranslationKey().isEmpty());
    QCOMPARE(model.GetLB_NextBlindsHeader()->GetTranslationKey(), QStringLiteral("TOURN_NEXTBLINDS"));
    QCOMPARE(model.GetLB_NextBlindsHeader()->GetTranslationArea(), QStringLiteral("PKRT"));
    // The placeholders are texts of their own, the "#" of "(##tid#)" literal.
    QCOMPARE(model.GetLB_TournamentLobbyHeader()->GetText(), QStringLiteral("#tn# (##tid#)"));
    QCOMPARE(model.GetLB_WinnerRegPlayers()->GetText(), QStringLiteral("#players# (#maxt# #max#)"));
    QCOMPARE(model.GetLB_Winner()->GetText(), QStringLiteral("-"));
    // ChangeTrn gave this label the placeholder #x#. Reset has to remove it along with the text,
    // or it would be applied to whatever text comes next.
    QVERIFY(model.GetLB_Winner()->GetPlaceholders().isEmpty());
    // The casts give labels and buttons one common pointer type, which the braced list needs in
    // order to be looped over.
    for (CModelTranslationItem* empty : {static_cast<CModelTranslationItem*>(model.GetLB_Name()),
                                         static_cast<CModelTranslationItem*>(model.GetLB_TournamentName()),
                                         static_cast<CModelTranslationItem*>(model.GetLB_PrizePoolMoney()),
                                         static_cast<CModelTranslationItem*>(model.GetLB_Entrants()),
                                         static_cast<CModelTranslationItem*>(model.GetLB_EntrantsValue()),
                                         static_cast<CModelTranslationItem*>(model.GetPB_Detach()),
                                         static_cast<CModelTranslationItem*>(model.GetPB_Close())}) {
        QVERIFY(empty->GetTranslatedText().isEmpty());
        QVERIFY(empty->GetTranslationKey().isEmpty());
    }
    QCOMPARE(model.GetLB_NowInThePot()->GetTranslationKey(), QStringLiteral("TOURNLOBBY_NOWINPOT"));
    QCOMPARE(model.GetPB_OpenTrnLobby()->GetTranslationArea(), QStringLiteral("CORE"));
    // A second reset finds nothing to announce.
    status.clear();
    id.clear();
    model.Reset();
    QCOMPARE(status.count() + id.count(), 0);
}

void TestLobby2DataModels::trnButtonsReachTheirSlots_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("slot");
    // One word serves three times: as the row's tag, as the property name after PB_, and as the
    // text the probe records. Detach, for example, clicks PB_Detach and expects Detach in the
    // list.
    for (const char* name :
         {"PrizeInfo", "Detach", "Close", "OpenTrnLobby", "MainLobby", "WatchTable", "PlayerInfo", "TournamentMoreInfo",
          "Register", "UnRegister", "Login", "GoToSeat", "Info", "Prizes", "Levels"})
        QTest::newRow(name) << QStringLiteral("PB_") + QLatin1String(name) << QString::fromLatin1(name);
}

void TestLobby2DataModels::trnButtonsReachTheirSlots()
{
    QFETCH(QString, button);
    QFETCH(QString, slot);
    CTrnProbe model;
    // Finds the button by its property name. A misspelt name gives an invalid variant and thus a
    // null pointer, which the next line catches before the signal is emitted on it.
    auto* control = model.property(button.toLatin1().constData()).value<CModelPushButton*>();
    QVERIFY(control);
    control->clicked();
    // Compares the whole list, so crossed connections, a missing one and a slot called twice all
    // fail.
    QCOMPARE(model.called, QStringList{slot});
}

void TestLobby2DataModels::trnTimerNotCarried()
{
    CTrnProbe source;
    ChangeTrn(source);
    // The source's timer is running with 45000 and the target's is idle with 1234, so either a
    // copied interval or a copied running state would be visible after the read.
    source.GetTReload()->start(45000);
    QByteArray bytes;
    {
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream << source;
    }
    CTrnProbe target;
    target.GetTReload()->setInterval(1234);
    QSignalSpy title(&target, &CTrnLobbyDataModel::signal_WindowTitleChanged);
    QDataStream stream(bytes);
    stream >> target;
    QCOMPARE(stream.status(), QDataStream::Ok);
    QCOMPARE(target.GetStatus(), source.GetStatus());
    // The label was hidden in the source, so this shows that control states did travel while the
    // timer stayed behind.
    QVERIFY(!target.GetLB_Name()->IsVisible());
    QCOMPARE(title.count(), 0);
    QVERIFY(!target.GetTReload()->isActive());
    QCOMPARE(target.GetTReload()->interval(), 1234);
    QCOMPARE(target.loaded, 1);
}

// Creates a QCoreApplication without any GUI, which is enough for models and for starting timers.
// The moc include after it is needed because the test class with Q_OBJECT is declared in this
// source file and not in a header.
QTEST_GUILESS_MAIN(TestLobby2DataModels)
#include "tst_lobby2datamodels.moc"
