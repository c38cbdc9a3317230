#pragma once

#include <QMetaObject>
#include <QMetaProperty>
#include <QObject>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QVariant>

// The checks of a plain data model's QML interface that its tests share.
namespace DataModelChecks {

// The class's own properties are `expected`, in this order, each writable and
// announced by the class's own signal at the same place.
inline void CheckQmlProperties(const QMetaObject& meta, const QStringList& expected)
{
    const int first = meta.propertyOffset();
    QCOMPARE(meta.propertyCount() - first, expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        const QMetaProperty property = meta.property(first + i);
        QCOMPARE(QString::fromLatin1(property.name()), expected.at(i));
        QVERIFY(property.isWritable());
        QCOMPARE(property.notifySignal().methodIndex() - meta.methodOffset(), i);
    }
}

// Writing value to the model's property announces it once when it changes
// the property (changes), else not at all; reading gives it back.
inline void CheckSetterEmitsOnlyOnChange(QObject* model, const QString& property, const QVariant& value, bool changes)
{
    const QMetaProperty meta =
        model->metaObject()->property(model->metaObject()->indexOfProperty(qPrintable(property)));
    QVERIFY(meta.isValid());
    QSignalSpy spy(model, meta.notifySignal());
    QVERIFY(meta.write(model, value));
    QCOMPARE(spy.count(), changes ? 1 : 0);
    QCOMPARE(meta.read(model), value);
    if (changes)
        QCOMPARE(spy.at(0).at(0), value);
    // The same value again announces nothing.
    QVERIFY(meta.write(model, value));
    QCOMPARE(spy.count(), changes ? 1 : 0);
}

} // namespace DataModelChecks
