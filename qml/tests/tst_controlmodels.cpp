/*
 * Tests the control models that the program and QML pages share: which signal a write announces,
 * what the stored byte form carries, who owns the objects of a list, and how the types appear in
 * QML. Most properties have two signals, a signal_prop one for writes by the program and a plain
 * one for writes from QML; texts differ and have tests of their own. Qt Test runs a slot once per
 * row of its _data partner, and rows carry factories and setters, so that one body serves many
 * classes. The text tests depend on the four strings that initTestCase loads.
 */
#include "CModelModels.h"
#include "CModelPokerTablePreview.h"
#include "CModelPokerTablePreviewSeat.h"
#include "CTranslationObject.h"
#include "CustomQml.h"
#include "TranslationFixture.h"

#include <QDataStream>
#include <QJsonObject>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

// Makes a new model on each call; the caller owns it and puts it into a unique_ptr.
typedef std::function<CModelBase*()> Factory;
// Takes the value as a QVariant so that setters for bool, int, double and string fit in one
// column.
typedef std::function<void(CModelBase*, const QVariant&)> Setter;
// A test column needs a type known to Qt's meta-type system, which these declarations provide for
// the function types.
Q_DECLARE_METATYPE(Factory)
Q_DECLARE_METATYPE(Setter)
typedef std::function<void(CModelPokerTablePreview*, QString)> PreviewSetter;
Q_DECLARE_METATYPE(PreviewSetter)

namespace {
// T must derive from CModelBase, as std::function converts the returned pointer to it.
template <typename T>
Factory Make()
{
    return [] { return new T; };
}

// Writes with the default stream version, as Unstream reads, so the two match within one run.
QByteArray Streamed(const CModelBase& model)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << model;
    return bytes;
}

// The stream status is not passed on: a caller learns from the model's state whether the bytes
// were taken.
void Unstream(const QByteArray& bytes, CModelBase& model)
{
    QDataStream in(bytes);
    in >> model;
}

// Gives an empty array if the file can't be opened; goldenStreams checks for that before it
// compares.
QByteArray Golden(const char* name)
{
    QFile file(QStringLiteral(KV_QML_TEST_DATA "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reads the text by property name, so the list may hold objects of any QObject class. An object
// without such a property adds an empty string, which keeps the positions in step.
QStringList Texts(const QList<QObject*>& objects)
{
    QStringList texts;
    for (QObject* object : objects)
        texts << object->property("text").toString();
    return texts;
}
} // namespace

class TestControlModels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void setterAndWriter_data();
    void setterAndWriter();
    void nanIsAlwaysAChange_data();
    void nanIsAlwaysAChange();
    void imageSource_data();
    void imageSource();
    void textFromQml();
    void textFromLogicAlwaysNotifies();
    void languageChangeReachesLiveTexts();
    void streams_data();
    void streams();
    void fromJsonWithoutBase();
    void goldenStreams_data();
    void goldenStreams();
    void brokenStreamKeepsModel_data();
    void brokenStreamKeepsModel();
    void storedFormReadAgain();
    void freshModels();
    void setModel();
    void setModelFromStrings();
    void rangeSliderSignals();
    void previewPictures_data();
    void previewPictures();
    void previewStreamsNothing();
    void seatClicked();
    void qmlDeclaresEveryType();

private:
    // A member rather than a local, so that the loaded translations last from initTestCase to
    // cleanupTestCase.
    CTranslationFixture m_Fixture;
};

void TestControlModels::initTestCase()
{
    // Four strings of language 2 under one group. They are stored in lower case, while the tests
    // ask for them in upper case: the key "BBBBB" in "AAAAA" finds "Second". A fresh combo box
    // lists all four in this order, so a change here also breaks freshModels and
    // qmlDeclaresEveryType.
    QVERIFY(m_Fixture.Prepare({{2, QStringLiteral("en"), QStringLiteral("English")}},
                              {{2, "aaaaa", "aaaaa", QStringLiteral("First")},
                               {2, "aaaaa", "bbbbb", QStringLiteral("Second")},
                               {2, "aaaaa", "ccccc", QStringLiteral("Third")},
                               {2, "aaaaa", "ddddd", QStringLiteral("Fourth")}}));
    QVERIFY(m_Fixture.Start(2));
    // Needed by qmlDeclaresEveryType, which looks the types up and creates them from QML source.
    CustomQml::RegisterTypes();
}

void TestControlModels::cleanupTestCase()
{
    m_Fixture.Finish();
}

// Each writable property: the program's setter announces the notify signal,
// QML's writer the plain one, and an unchanged value announces nothing.
void TestControlModels::setterAndWriter_data()
{
    QTest::addColumn<Factory>("factory");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<Setter>("setter");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QByteArray>("propSignal");
    QTest::addColumn<QByteArray>("plainSignal");

    // Wraps a bool setter of CModelBase. The member pointer is captured by copy, because the
    // wrapper is called long after this function has returned.
    const auto base = [](void (CModelBase::*f)(bool)) {
        return Setter([f](CModelBase* m, const QVariant& v) { (m->*f)(v.toBool()); });
    };
    // A row's value must differ from what a fresh model holds, or the test stops at its first
    // check. The base properties are tried on various derived classes, so each row also covers the
    // way from that class to its base.
    QTest::newRow("visible") << Make<CModelFrame>() << QByteArray("visible") << base(&CModelBase::SetVisible)
                             << QVariant(false) << QByteArray("signal_propVisibleChanged()")
                             << QByteArray("signal_VisibleChanged()");
    QTest::newRow("enabled") << Make<CModelLabel>() << QByteArray("enabled") << base(&CModelBase::SetEnabled)
                             << QVariant(false) << QByteArray("signal_propEnableChanged()")
                             << QByteArray("signal_EnableChanged()");
    QTest::newRow("x") << Make<CModelTabBar>() << QByteArray("x")
                       << Setter([](CModelBase* m, const QVariant& v) { m->SetX(v.toInt()); }) << QVariant(-7)
                       << QByteArray("signal_propPositionXChanged()") << QByteArray("signal_PositionXChanged()");
    QTest::newRow("y") << Make<CModelImage>() << QByteArray("y")
                       << Setter([](CModelBase* m, const QVariant& v) { m->SetY(v.toInt()); }) << QVariant(12)
                       << QByteArray("signal_propPositionYChanged()") << QByteArray("signal_PositionYChanged()");
    // 10.5 here and 3.25 below are exact in a double, so the read-back can be compared directly,
    // and a conversion to int on the way would show up.
    QTest::newRow("width") << Make<CModelSlider>() << QByteArray("width")
                           << Setter([](CModelBase* m, const QVariant& v) { m->SetWidth(v.toDouble()); })
                           << QVariant(10.5) << QByteArray("signal_propWidthChanged()")
                           << QByteArray("signal_WidthChanged()");
    QTest::newRow("height") << Make<CModelWebView>() << QByteArray("height")
                            << Setter([](CModelBase* m, const QVariant& v) { m->SetHeight(v.toDouble()); })
                            << QVariant(3.25) << QByteArray("signal_propHeightChanged()")
                            << QByteArray("signal_HeightChanged()");
    QTest::newRow("checkable") << Make<CModelCheckBox>() << QByteArray("checkable")
                               << Setter([](CModelBase* m, const QVariant& v) {
                                      static_cast<CModelCheckBox*>(m)->SetCheckable(v.toBool());
                                  })
                               << QVariant(false) << QByteArray("signal_propCheckableChanged()")
                               << QByteArray("signal_CheckableChanged()");
    // The cast to CModelCheckBox is not checked at run time. It holds only as long as the row's
    // factory makes a class derived from CModelCheckBox, which matters when a row is copied for
    // another class.
    QTest::newRow("checked") << Make<CModelRadioButton>() << QByteArray("checked")
                             << Setter([](CModelBase* m, const QVariant& v) {
                                    static_cast<CModelCheckBox*>(m)->SetChecked(v.toBool());
                                })
                             << QVariant(true) << QByteArray("signal_propCheckedChanged()")
                             << QByteArray("signal_CheckedChanged()");
    // Sets true where the check box row sets false, since a push button starts out not checkable.
    QTest::newRow("push button checkable") << Make<CModelPushButton>() << QByteArray("checkable")
                                           << Setter([](CModelBase* m, const QVariant& v) {
                                                  static_cast<CModelCheckBox*>(m)->SetCheckable(v.toBool());
                                              })
                                           << QVariant(true) << QByteArray("signal_propCheckableChanged()")
                                           << QByteArray("signal_CheckableChanged()");
    // The same wrapper for the double setters of CModelValueItem; the factory of a row using it
    // has to make a class derived from that.
    const auto value = [](void (CModelValueItem::*f)(double)) {
        return Setter([f](CModelBase* m, const QVariant& v) { (static_cast<CModelValueItem*>(m)->*f)(v.toDouble()); });
    };
    QTest::newRow("value") << Make<CModelValueItem>() << QByteArray("value") << value(&CModelValueItem::SetValue)
                           << QVariant(4.0) << QByteArray("signal_propValueChanged()")
                           << QByteArray("signal_ValueChanged()");
    QTest::newRow("maxValue") << Make<CModelSlider>() << QByteArray("maxValue")
                              << value(&CModelValueItem::SetMaxValue) << QVariant(100.0)
                              << QByteArray("signal_propMaxValueChanged()") << QByteArray("signal_MaxValueChanged()");
    QTest::newRow("minValue") << Make<CModelProgressBar>() << QByteArray("minValue")
                              << value(&CModelValueItem::SetMinValue) << QVariant(-1.0)
                              << QByteArray("signal_propMinValueChanged()") << QByteArray("signal_MinValueChanged()");
    QTest::newRow("src") << Make<CModelImage>() << QByteArray("src")
                         << Setter([](CModelBase* m, const QVariant& v) {
                                static_cast<CModelImage*>(m)->SetSrc(v.toString());
                            })
                         << QVariant(QStringLiteral("file:///p.png")) << QByteArray("signal_propSrcChanged()")
                         << QByteArray("signal_SrcChanged()");
    QTest::newRow("html") << Make<CModelWebView>() << QByteArray("html")
                          << Setter([](CModelBase* m, const QVariant& v) {
                                 static_cast<CModelWebView*>(m)->SetHtml(v.toString());
                             })
                          << QVariant(QStringLiteral("<p>x</p>")) << QByteArray("signal_propHtmlChanged()")
                          << QByteArray("signal_HtmlChanged()");
    QTest::newRow("url") << Make<CModelWebView>() << QByteArray("url")
                         << Setter([](CModelBase* m, const QVariant& v) {
                                static_cast<CModelWebView*>(m)->SetUrl(v.toString());
                            })
                         << QVariant(QStringLiteral("https://example.invalid/")) << QByteArray("signal_propUrlChanged()")
                         << QByteArray("signal_UrlChanged()");
}

void TestControlModels::setterAndWriter()
{
    QFETCH(Factory, factory);
    QFETCH(QByteArray, property);
    QFETCH(Setter, setter);
    QFETCH(QVariant, value);
    QFETCH(QByteArray, propSignal);
    QFETCH(QByteArray, plainSignal);

    std::unique_ptr<CModelBase> model(factory());
    // Kept for the second half, which writes it back the way QML does and so makes a real change
    // again.
    const QVariant original = model->property(property.constData());
    QVERIFY(original != value);
    // Qt's SIGNAL macro puts a "2" before the signature; adding it by hand allows a signal whose
    // name comes from the row. A misspelt name gives an invalid spy, which is caught below instead
    // of counting zero.
    QSignalSpy propSpy(model.get(), QByteArray("2" + propSignal).constData());
    QSignalSpy plainSpy(model.get(), QByteArray("2" + plainSignal).constData());
    QVERIFY(propSpy.isValid() && plainSpy.isValid());

    // The first call has to raise the program's count to 1 and leave the plain one at 0. The
    // second call, with the same value, must leave the count at 1.
    setter(model.get(), value);
    QCOMPARE(model->property(property.constData()), value);
    QCOMPARE(propSpy.count(), 1);
    QCOMPARE(plainSpy.count(), 0);
    setter(model.get(), value);
    QCOMPARE(propSpy.count(), 1);

    // QML writes through the property's WRITE.
    QVERIFY(model->setProperty(property.constData(), original));
    // Writing the original back raises the plain count to 1 while the other stays at 1 from
    // before. The repeated write adds nothing, although setProperty still returns true.
    QCOMPARE(model->property(property.constData()), original);
    QCOMPARE(plainSpy.count(), 1);
    QCOMPARE(propSpy.count(), 1);
    QVERIFY(model->setProperty(property.constData(), original));
    QCOMPARE(plainSpy.count(), 1);
}

void TestControlModels::nanIsAlwaysAChange_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QByteArray>("plainSignal");
    // Only double properties are listed, as the other types have no NaN.
    QTest::newRow("width") << QByteArray("width") << QByteArray("signal_WidthChanged()");
    QTest::newRow("value") << QByteArray("value") << QByteArray("signal_ValueChanged()");
    QTest::newRow("maxValue") << QByteArray("maxValue") << QByteArray("signal_MaxValueChanged()");
}

void TestControlModels::nanIsAlwaysAChange()
{
    QFETCH(QByteArray, property);
    QFETCH(QByteArray, plainSignal);
    CModelSlider model;
    QSignalSpy spy(&model, QByteArray("2" + plainSignal).constData());
    // NaN is unequal even to itself, so a setter that skips equal values finds a change each time.
    // Two writes therefore give two signals, where two writes of 4.0 would give one.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QVERIFY(model.setProperty(property.constData(), nan));
    QVERIFY(model.setProperty(property.constData(), nan));
    QCOMPARE(spy.count(), 2);

    // The program's setter follows the same rule. In the "value" row the model already holds NaN
    // at this point, and the first call still counts.
    QSignalSpy valueSpy(&model, &CModelValueItem::signal_propValueChanged);
    model.SetValue(nan);
    model.SetValue(nan);
    QCOMPARE(valueSpy.count(), 2);
}

void TestControlModels::imageSource_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("stored");
    QTest::newRow("relative file") << QStringLiteral("a.png") << QStringLiteral("file:///a.png");
    QTest::newRow("file URL") << QStringLiteral("file:///a.png") << QStringLiteral("file:///a.png");
    QTest::newRow("capital prefix") << QStringLiteral("FILE:///a.png") << QStringLiteral("file:///FILE:///a.png");
    // An empty source gets no prefix. It equals the source of a fresh model, so no signal is
    // expected either.
    QTest::newRow("empty") << QString() << QString();
}

void TestControlModels::imageSource()
{
    QFETCH(QString, given);
    QFETCH(QString, stored);
    // Two models, so that the second write meets a fresh source and its signal isn't held back as
    // unchanged.
    CModelImage logic, qml;
    QSignalSpy logicSpy(&logic, &CModelImage::signal_propSrcChanged);
    QSignalSpy qmlSpy(&qml, &CModelImage::signal_SrcChanged);
    logic.SetSrc(given);
    qml.propSetSrc(given);
    QCOMPARE(logic.GetSrc(), stored);
    QCOMPARE(qml.GetSrc(), stored);
    QCOMPARE(logicSpy.count(), stored.isEmpty() ? 0 : 1);
    QCOMPARE(qmlSpy.count(), stored.isEmpty() ? 0 : 1);
    // The normalised form is what counts as unchanged.
    logic.SetSrc(stored);
    QCOMPARE(logicSpy.count(), stored.isEmpty() ? 0 : 1);
}

// Unlike the properties in setterAndWriter, a text written from QML announces both signals, the
// program's first, and does so even if the text is the same. Two equal writes thus give prop,
// plain, prop, plain; listeners can't take the signal as proof of a new text.
void TestControlModels::textFromQml()
{
    CModelLineEdit model;
    QStringList order;
    connect(&model, &CModelTranslationItem::signal_propTextChanged, this, [&] { order << QStringLiteral("prop"); });
    connect(&model, &CModelTranslationItem::signal_TextChanged, this, [&] { order << QStringLiteral("plain"); });
    QVERIFY(model.setProperty("text", QStringLiteral("hello")));
    QCOMPARE(model.property("text").toString(), QStringLiteral("hello"));
    QVERIFY(model.setProperty("text", QStringLiteral("hello")));
    QCOMPARE(order, QStringList({QStringLiteral("prop"), QStringLiteral("plain"), QStringLiteral("prop"),
                                 QStringLiteral("plain")}));
}

void TestControlModels::textFromLogicAlwaysNotifies()
{
    CModelLabel model;
    QSignalSpy propSpy(&model, &CModelTranslationItem::signal_propTextChanged);
    QSignalSpy plainSpy(&model, &CModelTranslationItem::signal_TextChanged);
    model.SetText(QStringLiteral("x"));
    model.SetText(QStringLiteral("x"));
    // The key comes first and its group second, the reverse of the order in the rows of
    // initTestCase.
    model.SetTranslationKey(QStringLiteral("BBBBB"), QStringLiteral("AAAAA"));
    QCOMPARE(model.property("text").toString(), QStringLiteral("Second"));
    model.slot_SetText(QStringLiteral("y"));
    // Four calls, four signals: two equal SetText, one SetTranslationKey and one slot_SetText.
    // None of them may reach the plain signal, which is left to writes from QML.
    QCOMPARE(propSpy.count(), 4);
    QCOMPARE(plainSpy.count(), 0);

    // A language change re-translates every item.
    model.SetTranslationKey(QStringLiteral("CCCCC"), QStringLiteral("AAAAA"));
    // Setting the key has itself announced a change, so the count starts again from zero to show
    // the language change alone.
    propSpy.clear();
    // The signal is emitted directly and the language stays the same, so the label must announce
    // its text even though it reads "Third" as before.
    emit CTranslation::GetInstance()->signal_TranslationChanged();
    QCOMPARE(propSpy.count(), 1);
    QCOMPARE(model.property("text").toString(), QStringLiteral("Third"));
}

// A language change reaches each text alive then, once, in the order made:
// one dropped by another's listener meanwhile is passed over, one made
// meanwhile waits for the next change.
void TestControlModels::languageChangeReachesLiveTexts()
{
    // Held by pointer, so that one label can be destroyed while the others are being told of the
    // change.
    std::vector<std::unique_ptr<CModelLabel>> labels;
    QStringList heard;
    for (int i = 0; i < 4; ++i) {
        labels.emplace_back(new CModelLabel);
        labels.back()->SetTranslationKey(QStringLiteral("BBBBB"), QStringLiteral("AAAAA"));
        // The number is captured by value, as i changes with each turn of the loop; the list is
        // captured by reference to collect from all labels.
        connect(labels.back().get(), &CModelTranslationItem::signal_propTextChanged, this,
                [&heard, i] { heard << QString::number(i); });
    }
    std::unique_ptr<CModelLabel> late;
    // A second listener on label 0, called after the one that notes "0". It deletes label 2 before
    // its turn has come and, on the first change only, makes a new label.
    connect(labels.front().get(), &CModelTranslationItem::signal_propTextChanged, this, [&] {
        // On the second change this pointer is already null, and resetting it again does nothing.
        labels[2].reset();
        if (late)
            return;
        late.reset(new CModelLabel);
        connect(late.get(), &CModelTranslationItem::signal_propTextChanged, this,
                [&heard] { heard << QStringLiteral("late"); });
    });
    emit CTranslation::GetInstance()->signal_TranslationChanged();
    // Label 0 notes itself, drops 2 and makes the late one; then 1 and 3 follow. A "2" or a crash
    // would mean that a deleted label was still visited, and a "late" that the walk took in labels
    // added during it.
    QCOMPARE(heard, QStringList({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("3")}));
    heard.clear();
    emit CTranslation::GetInstance()->signal_TranslationChanged();
    QCOMPARE(heard,
             QStringList({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("late")}));
    QCOMPARE(labels[1]->property("text").toString(), QStringLiteral("Second"));
}

// The stream carries no type: whatever the reader knows of it is applied,
// and only the state the JSON form names.
void TestControlModels::streams_data()
{
    QTest::addColumn<Factory>("readerFactory");
    QTest::addColumn<bool>("checkStateCopied");
    // True if the reader is expected to take the check box part of the form as well as the base
    // part. The value item knows only the base part.
    QTest::newRow("into a check box") << Make<CModelCheckBox>() << true;
    QTest::newRow("into a switch") << Make<CModelSwitch>() << true;
    QTest::newRow("into a value item") << Make<CModelValueItem>() << false;
}

void TestControlModels::streams()
{
    QFETCH(Factory, readerFactory);
    QFETCH(bool, checkStateCopied);

    // Each setting differs from what the test expects of a fresh reader, so whatever the form
    // carries shows up there and whatever it leaves out stays at its start value.
    CModelCheckBox written;
    written.SetVisible(false);
    written.SetEnabled(false);
    written.SetCheckable(false);
    written.SetChecked(true);
    written.SetX(5);
    written.SetY(6);
    written.SetWidth(70);
    written.SetHeight(80);
    written.SetText(QStringLiteral("written"));

    std::unique_ptr<CModelBase> read(readerFactory());
    // Visibility does change from true to false in the read below, so a count of zero shows that
    // reading a stream sets state without announcing it.
    QSignalSpy anySpy(read.get(), &CModelBase::signal_propVisibleChanged);
    Unstream(Streamed(written), *read);
    QCOMPARE(read->IsVisible(), false);
    QCOMPARE(read->IsEnabled(), false);
    QCOMPARE(anySpy.count(), 0);
    // Position, size and text were set in the writer but aren't part of the form: the reader stays
    // at 0 and not at 5, 6, 70 and 80.
    QCOMPARE(read->GetX(), 0);
    QCOMPARE(read->GetY(), 0);
    QCOMPARE(read->GetWidth(), 0.0);
    QCOMPARE(read->GetHeight(), 0.0);
    // Null for the value item, so these checks run for the check box and what derives from it.
    // There the written state is checked but not checkable, hence the negation in the first line.
    if (auto* box = qobject_cast<CModelCheckBox*>(read.get())) {
        QCOMPARE(box->IsCheckable(), !checkStateCopied);
        QCOMPARE(box->IsChecked(), checkStateCopied);
        QCOMPARE(box->GetText(), QString());
    }

    QJsonObject json;
    written.ToJson(json);
    // The result tells if the reader's own part was found. A value item finds only the base part
    // in a check box's form and returns false, though it has applied that part.
    QCOMPARE(read->FromJson(json), checkStateCopied);
    if (auto* value = qobject_cast<CModelValueItem*>(read.get()))
        QCOMPARE(value->GetValue(), 0.0);
}

void TestControlModels::fromJsonWithoutBase()
{
    CModelCheckBox box;
    box.SetVisible(false);
    // With no "base" part the box must stay hidden, and with only bChecked given it must stay
    // checkable: what the form leaves out keeps its state.
    QJsonObject onlyCheckBox{{QStringLiteral("checkbox"), QJsonObject{{QStringLiteral("bChecked"), true}}}};
    QVERIFY(box.FromJson(onlyCheckBox));
    QVERIFY(box.IsChecked());
    QVERIFY(box.IsCheckable());
    QVERIFY(!box.IsVisible());
    QVERIFY(box.IsEnabled());

    QJsonObject onlyBase{{QStringLiteral("base"), QJsonObject{{QStringLiteral("bVisible"), true}}}};
    // False does not mean that nothing happened: the check box part is missing, yet the base part
    // is applied and the box becomes visible again.
    QVERIFY(!box.FromJson(onlyBase));
    QVERIFY(box.IsVisible());

    // A value of the wrong type reads as false.
    QJsonObject wrongType{{QStringLiteral("checkbox"), QJsonObject{{QStringLiteral("bChecked"), QStringLiteral("yes")}}}};
    QVERIFY(box.FromJson(wrongType));
    // The box was checked before, so this shows that the wrong value was written as false and not
    // skipped. The form still counts as accepted.
    QVERIFY(!box.IsChecked());
}

// Stored lobby settings hold these bytes: the form must never drift.
void TestControlModels::goldenStreams_data()
{
    QTest::addColumn<Factory>("writer");
    QTest::addColumn<Factory>("reader");
    QTest::addColumn<QString>("file");

    // Hidden, not checkable and checked: all three differ from a fresh check box, so none of them
    // can get lost unnoticed. brokenStreamKeepsModel relies on the same file and the same values.
    QTest::newRow("check box") << Factory([] {
        auto* box = new CModelCheckBox;
        box->SetVisible(false);
        box->SetCheckable(false);
        box->SetChecked(true);
        return box;
    }) << Make<CModelCheckBox>() << QStringLiteral("checkbox.qbjs");
    // Fills the list as well, although the form does not carry it; the reader is later expected to
    // have an empty one.
    QTest::newRow("range slider") << Factory([] {
        auto* slider = new CModelRangeSlider;
        slider->GetList()->SetModel(QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("5"),
                                                QStringLiteral("10")});
        slider->GetMin()->SetValue(1);
        slider->GetMax()->SetValue(3);
        slider->GetMin()->SetEnabled(false);
        return slider;
    }) << Make<CModelRangeSlider>() << QStringLiteral("rangeslider.qbjs");
}

void TestControlModels::goldenStreams()
{
    QFETCH(Factory, writer);
    QFETCH(Factory, reader);
    QFETCH(QString, file);

    // The temporary from toLatin1 lives until the end of this statement, long enough for Golden,
    // which doesn't keep the pointer.
    const QByteArray golden = Golden(file.toLatin1().constData());
    QVERIFY(!golden.isEmpty());
    std::unique_ptr<CModelBase> written(writer());
    // Compared byte for byte, so even a form that reads back equally well fails if its layout
    // differs.
    QCOMPARE(Streamed(*written), golden);

    std::unique_ptr<CModelBase> read(reader());
    Unstream(golden, *read);
    // Streaming the reader again must give the same bytes, which shows that reading loses nothing
    // the form holds.
    QCOMPARE(Streamed(*read), golden);
    QCOMPARE(read->IsVisible(), written->IsVisible());
    if (auto* slider = qobject_cast<CModelRangeSlider*>(read.get())) {
        QCOMPARE(slider->GetMin()->GetValue(), 1.0);
        QCOMPARE(slider->GetMax()->GetValue(), 3.0);
        QVERIFY(!slider->GetMin()->IsEnabled());
        QVERIFY(slider->GetMax()->IsEnabled());
        // The list was filled in the writer and is empty here: whoever reads a stored range slider
        // has to fill its list again.
        QVERIFY(slider->GetList()->GetModel().isEmpty());
    }
}

void TestControlModels::brokenStreamKeepsModel_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray golden = Golden("checkbox.qbjs");
    QTest::newRow("empty") << QByteArray();
    // Three bytes are too few for the four-byte length at the front.
    QTest::newRow("cut length") << golden.left(3);
    QTest::newRow("cut body") << golden.left(golden.size() / 2);
    // Keeps the first twelve bytes and overwrites every third one after them, so the start still
    // looks sound and the damage lies further in.
    QByteArray garbage = golden;
    for (int i = 12; i < garbage.size(); i += 3)
        garbage[i] = char(0xff);
    QTest::newRow("garbage body") << garbage;
    QByteArray huge;
    QDataStream out(&huge, QIODevice::WriteOnly);
    // Announces 2147483632 bytes where only four follow. The reader has to notice that the data
    // ends early and must not trust the number.
    out << quint32(0x7ffffff0);
    huge += "qbjs";
    QTest::newRow("length past the end") << huge;
}

void TestControlModels::brokenStreamKeepsModel()
{
    QFETCH(QByteArray, bytes);
    CModelCheckBox box;
    // The file these bytes come from says hidden and not checkable. A model that took part of it
    // would fail on visible or checkable, and one that was reset to its start values would fail on
    // checked.
    box.SetChecked(true);
    Unstream(bytes, box);
    QVERIFY(box.IsChecked());
    QVERIFY(box.IsVisible());
    QVERIFY(box.IsCheckable());
}

// A stored form reads alike each time it comes: a sound one is applied, one
// of another class or cut short is refused and leaves the result as it was.
void TestControlModels::storedFormReadAgain()
{
    CModelCheckBox checked;
    checked.SetChecked(true);
    const QByteArray form = Streamed(checked);
    // Holds something, so that a refused read which clears or overwrites its result can be told
    // from one that leaves it alone.
    const QJsonObject untouched{{QStringLiteral("x"), 1}};
    // Three rounds over the same bytes, with fresh streams and models in each, so that a result
    // which depends on an earlier read of the form would show.
    for (int round = 0; round < 3; ++round) {
        CModelCheckBox box;
        QJsonObject json;
        QDataStream in(form);
        QVERIFY(ReadModelJson(in, box, json));
        QVERIFY(box.FromJson(json));
        QVERIFY(box.IsChecked());
        CModelProgressBar bar;
        QJsonObject other = untouched;
        QDataStream wrongClass(form);
        // The form belongs to a check box, so a progress bar must refuse it as a whole. This is
        // stricter than the stream operator, which in streams() applies the base part to a value
        // item.
        QVERIFY(!ReadModelJson(wrongClass, bar, other));
        QCOMPARE(other, untouched);
        // The stream keeps a shared copy of the bytes, so the temporary may go. The class is right
        // this time, and only the missing half is a reason to refuse.
        QDataStream cut(form.left(form.size() / 2));
        QVERIFY(!ReadModelJson(cut, box, other));
        QCOMPARE(other, untouched);
    }
}

void TestControlModels::freshModels()
{
    CModelProgressBar bar;
    QCOMPARE(bar.GetMinValue(), 0.0);
    QCOMPARE(bar.GetMaxValue(), 0.0);
    // A fresh bar has the range 0 to 0 and still holds 0.8, so the start value isn't clamped to
    // the range. Its progress text is that value as a percentage, 0.8 giving "80%".
    QCOMPARE(bar.GetValue(), 0.8);
    QCOMPARE(bar.GetProgress()->property("text").toString(), QStringLiteral("80%"));

    CModelComboBox combo;
    // The list comes filled from the translations loaded in initTestCase, in the order of their
    // rows.
    QCOMPARE(Texts(combo.GetList()->GetModel()),
             QStringList({QStringLiteral("First"), QStringLiteral("Second"), QStringLiteral("Third"),
                          QStringLiteral("Fourth")}));
    QVERIFY(combo.IsCheckable());
    // Checkable is not the same for all classes at the start: push button and group box begin
    // without it, check box, radio button and combo box with it.
    QVERIFY(!CModelPushButton().IsCheckable());
    QVERIFY(!CModelGroupBox().IsCheckable());
    QVERIFY(CModelRadioButton().IsCheckable());
    CModelSwitch toggle;
    QVERIFY(toggle.GetLabelLeft()->GetTranslatedText().isEmpty());
    QCOMPARE(toggle.GetStringType(), QStringLiteral("CModelSwitch"));
}

void TestControlModels::setModel()
{
    CModelList list;
    // The list owns the objects it is given. The guarded pointers turn null on deletion, which
    // lets the test see what the list has dropped.
    QPointer<QObject> a = new QObject, b = new QObject;
    list.SetModel(QList<QObject*>{a, b});
    QSignalSpy spy(&list, &CModelList::signal_propModelChanged);

    // The same objects in the same order are no change: nothing is announced and, above all,
    // nothing is deleted.
    list.SetModel(QList<QObject*>{a, b});
    QCOMPARE(spy.count(), 0);
    QVERIFY(a && b);

    QPointer<QObject> c = new QObject;
    bool oldGoneAtSignal = false;
    // Noted inside the signal, because a check afterwards could not tell if the old objects went
    // before or after it. Listeners must find them gone already.
    connect(&list, &CModelList::signal_propModelChanged, this, [&] { oldGoneAtSignal = !a && !b; });
    list.SetModel(QList<QObject*>{c});
    QCOMPARE(spy.count(), 1);
    QVERIFY(oldGoneAtSignal);
    QVERIFY(c);

    // Same objects in another order is a change too.
    QPointer<QObject> d = new QObject;
    list.SetModel(QList<QObject*>{c, d});
    QPointer<QObject> e = new QObject;
    // c is only in the old list and is deleted; d is in both and has to survive. Deleting the
    // whole old list would leave a dangling pointer in the new one.
    list.SetModel(QList<QObject*>{e, d});
    QVERIFY(!c);
    QVERIFY(d);
    // The outer brackets keep the macro from splitting its argument at the comma within the
    // braces.
    QCOMPARE(list.GetModel(), (QList<QObject*>{e, d}));
}

void TestControlModels::setModelFromStrings()
{
    CModelList list;
    QSignalSpy spy(&list, &CModelList::signal_propModelChanged);
    // A fresh list is empty already, so an empty one is no change.
    list.SetModel(QStringList());
    QCOMPARE(spy.count(), 0);
    list.SetModel(QStringList{QStringLiteral("<b>x</b>"), QStringLiteral("y")});
    QCOMPARE(spy.count(), 1);
    // Markup in a string is kept as it is, neither escaped nor removed.
    QCOMPARE(Texts(list.GetModel()), QStringList({QStringLiteral("<b>x</b>"), QStringLiteral("y")}));
    QVERIFY(qobject_cast<CTranslationObject*>(list.GetModel().first()));
}

void TestControlModels::rangeSliderSignals()
{
    CModelRangeSlider slider;
    QSignalSpy minSpy(&slider, &CModelRangeSlider::signal_MinValueChanged);
    QSignalSpy maxSpy(&slider, &CModelRangeSlider::signal_MaxValueChanged);
    // The slider's own signals stand for writes from QML: a value set by the program must not
    // raise them.
    slider.GetMin()->SetValue(2);
    QCOMPARE(minSpy.count(), 0);
    // Each end has to raise its own signal once and not that of the other.
    QVERIFY(slider.GetMin()->setProperty("value", 3.0));
    QVERIFY(slider.GetMax()->setProperty("value", 3.0));
    QCOMPARE(minSpy.count(), 1);
    QCOMPARE(maxSpy.count(), 1);
}

void TestControlModels::previewPictures_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<PreviewSetter>("setter");
    // Made straight from the member pointer: std::function takes the first argument as the object
    // to call it on.
    QTest::newRow("box") << QByteArray("box")
                         << PreviewSetter(&CModelPokerTablePreview::SetBox);
    QTest::newRow("emptySeat") << QByteArray("emptySeat")
                               << PreviewSetter(
                                      &CModelPokerTablePreview::SetEmptySeat);
    QTest::newRow("emptyHovSeat") << QByteArray("emptyHovSeat")
                                  << PreviewSetter(
                                         &CModelPokerTablePreview::SetEmptyHovSeat);
    QTest::newRow("emptyPreSeat") << QByteArray("emptyPreSeat")
                                  << PreviewSetter(
                                         &CModelPokerTablePreview::SetEmptyPreSeat);
    QTest::newRow("usedSeat") << QByteArray("usedSeat")
                              << PreviewSetter(
                                     &CModelPokerTablePreview::SetUsedSeat);
}

void TestControlModels::previewPictures()
{
    QFETCH(QByteArray, property);
    QFETCH(PreviewSetter, setter);
    CModelPokerTablePreview preview;
    // Looked up by name to get at the property's own data: QML may not write it, and its notify
    // signal gives the spy the right signal without naming it in the row.
    const QMetaProperty meta = preview.metaObject()->property(preview.metaObject()->indexOfProperty(property.constData()));
    QVERIFY(!meta.isWritable());
    QSignalSpy spy(&preview, meta.notifySignal());
    // Stored as given: no file prefix.
    setter(&preview, QStringLiteral("pic.png"));
    setter(&preview, QStringLiteral("pic.png"));
    // Two equal calls count once, so an unchanged picture is not announced.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(preview.property(property.constData()).toString(), QStringLiteral("pic.png"));
}

void TestControlModels::previewStreamsNothing()
{
    CModelPokerTablePreview preview;
    CModelCheckBox before, after;
    before.SetChecked(true);
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // The preview stands between two boxes, so a single byte written by it would push the
        // second form out of place.
        out << before << preview << after;
    }
    QCOMPARE(bytes, Streamed(before) + Streamed(after));

    CModelCheckBox readBefore, readAfter;
    // Set to the opposite of what was written, so that the read has to change it. Had the preview
    // taken bytes from the stream, this box would not get its own form.
    readAfter.SetChecked(true);
    QDataStream in(bytes);
    in >> readBefore >> preview >> readAfter;
    QVERIFY(readBefore.IsChecked());
    QVERIFY(!readAfter.IsChecked());
    // Nothing is left over, so both boxes together used up all the bytes.
    QVERIFY(in.atEnd());
}

void TestControlModels::seatClicked()
{
    CModelPokerTablePreview preview;
    auto* seat = new CModelPokerTablePreviewSeat;
    QPointer<QObject> guard = seat;
    // From here on the list owns the seat; the test keeps only the guard and must not delete it.
    preview.GetSeatList()->SetModel(QList<QObject*>{seat});
    QSignalSpy spy(seat, &CModelPokerTablePreviewSeat::signal_SeatClicked);
    // Called by name, as QML would do it. The call returns false if the method isn't open to QML
    // or takes other arguments.
    QVERIFY(QMetaObject::invokeMethod(seat, "seatClicked", Q_ARG(int, 3)));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 3);
    // Replacing the list deletes the old seat, so seat must not be used after this line.
    preview.GetSeatList()->SetModel(QList<QObject*>{new CModelPokerTablePreviewSeat});
    QVERIFY(!guard);
}

void TestControlModels::qmlDeclaresEveryType()
{
    // The order matters twice: the ids must rise along it, and the QML source below names each
    // object by its index here.
    const QStringList types = {
        QStringLiteral("CModelLineEdit"),       QStringLiteral("CModelPushButton"),
        QStringLiteral("CModelCheckBox"),       QStringLiteral("CModelRadioButton"),
        QStringLiteral("CModelGroupBox"),       QStringLiteral("CModelProgressBar"),
        QStringLiteral("CModelSwitch"),         QStringLiteral("CModelFrame"),
        QStringLiteral("CModelComboBox"),       QStringLiteral("CModelList"),
        QStringLiteral("CModelSlider"),         QStringLiteral("CModelLabel"),
        QStringLiteral("CModelTabBar"),         QStringLiteral("CModelImage"),
        QStringLiteral("CModelWebView"),        QStringLiteral("CModelRangeSlider"),
        QStringLiteral("CModelValueItem"),      QStringLiteral("CModelPokerTablePreview"),
        QStringLiteral("CModelPokerTablePreviewSeat"), QStringLiteral("CModelAbstractTable"),
        QStringLiteral("CModelAbstractTableRow"),      QStringLiteral("CModelAbstractTableHeader"),
        QStringLiteral("CModelAbstractSortFilterTable")};
    QCOMPARE(types.size(), 23);

    // Registered in this order, each as a creatable type of CppModels 1.0.
    int previous = -1;
    // An unknown type has the id -1, which is not above the start value or any valid id, so one
    // comparison catches both a missing type and a wrong order.
    for (const QString& type : types) {
        const int id = qmlTypeId("CppModels", 1, 0, type.toLatin1().constData());
        QVERIFY2(id > previous, qPrintable(type));
        previous = id;
    }
    // The base classes must stay unknown to QML, which is meant to create only finished controls.
    QCOMPARE(qmlTypeId("CppModels", 1, 0, "CModelBase"), -1);
    QCOMPARE(qmlTypeId("CppModels", 1, 0, "CModelTranslationItem"), -1);

    // A property of a model type set to null has to be accepted as well; it is read back as a null
    // object below.
    QString source = QStringLiteral("import QtQml 2.2\nimport CppModels 1.0\nQtObject {\n"
                                    "    property CModelAbstractTable empty: null\n");
    for (int i = 0; i < types.size(); ++i)
        source += QStringLiteral("    property %1 p%2: %1 {}\n").arg(types.at(i)).arg(i);
    // p8 is the combo box, the ninth of the list. Its second entry should read "Second", which
    // takes the property, the list and the translated text all through QML; moving a type in front
    // of it changes the number.
    source += QStringLiteral("    property string comboText: p8.list.model[1].text\n}\n");

    QQmlEngine engine;
    QQmlComponent component(&engine);
    // The source is given directly; the URL only names it in error messages and as the base of
    // relative paths.
    component.setData(source.toUtf8(), QUrl(QStringLiteral("qrc:/all.qml")));
    // Declared after the engine and the component, so the object is destroyed before them. It is
    // null if the source has an error, which the next line then prints.
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    QVERIFY(object->property("empty").value<QObject*>() == nullptr);
    for (int i = 0; i < types.size(); ++i) {
        QObject* created = object->property(qPrintable(QStringLiteral("p%1").arg(i))).value<QObject*>();
        QVERIFY(created);
        // Asks for the exact class, so a name registered for the wrong type would fail even if
        // that type is related.
        QCOMPARE(QString::fromLatin1(created->metaObject()->className()), types.at(i));
    }
    QCOMPARE(object->property("comboText").toString(), QStringLiteral("Second"));
}

// Runs with a QCoreApplication, without a window system, so the models under test have to work
// without one.
QTEST_GUILESS_MAIN(TestControlModels)
#include "tst_controlmodels.moc"
