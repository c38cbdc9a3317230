#include "CModelAbstractSortFilterTable.h"
#include "CModelAbstractTable.h"
#include "CModelAbstractTableHeader.h"
#include "CModelModels.h"
#include "CustomQml.h"
#include "QmlComponentFixture.h"
#include "TableView.h"

#include <QJSValue>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <functional>
#include <memory>

namespace {
const QByteArray kImports = "import QtQuick 2.3\nimport CppModels 1.0\nimport \"qrc:///res/qml2/components\"\n"
                            "import \"component:/componentstyles\"\n";

class CListRow : public CModelAbstractTableRow
{
public:
    explicit CListRow(int id) : m_iId(id)
    {
        SetRoleValue(257, id);
        SetRoleValue(258, QStringLiteral("Game %1").arg(id));
        SetRoleValue(259, id * 10);
        SetRoleValue(260, id % 3);
    }
    quint32 id() const override { return quint32(m_iId); }
    QHash<int, QByteArray> GetRoleNames() const override
    {
        return {{257, "id"}, {258, "name"}, {259, "stack"}, {260, "seats"}};
    }
    QHash<int, TableModel::SortFunction> sortFunctions() const override
    {
        return {{2, [](CModelAbstractTableRow* l, CModelAbstractTableRow* r) {
                     return l->GetRoleValue(259).toInt() < r->GetRoleValue(259).toInt();
                 }}};
    }

private:
    int m_iId;
};

// A table of rows 1..n whose last column is hidden (default width 0).
CModelAbstractTable* NewTable(const QString& name, int rows)
{
    auto* table = new CModelAbstractTable(new CListRow(0), name, true, true, false);
    const QList<int> defaults = {40, 120, 60, 0};
    for (int i = 0; i < defaults.size(); ++i)
        table->GetHeaders().at(i)->SetDefaultWidth(defaults.at(i));
    for (int i = 1; i <= rows; ++i)
        table->AppendRow(new CListRow(i));
    return table;
}

// A row of given texts: an id, a name and a stake, as the lobby's lists.
class CTextRow : public CModelAbstractTableRow
{
public:
    CTextRow(int id, const QString& name, const QString& stake) : m_iId(id)
    {
        SetRoleValue(257, id);
        SetRoleValue(258, name);
        SetRoleValue(259, stake);
    }
    quint32 id() const override { return quint32(m_iId); }
    QHash<int, QByteArray> GetRoleNames() const override { return {{257, "id"}, {258, "name"}, {259, "stake"}}; }

private:
    int m_iId;
};

QObject* Column(QQuickItem* view, int index)
{
    QVariant column;
    QMetaObject::invokeMethod(view, "getColumn", Q_RETURN_ARG(QVariant, column), Q_ARG(QVariant, index));
    return column.value<QObject*>();
}

QList<qreal> ColumnWidths(QQuickItem* view)
{
    QList<qreal> widths;
    for (int i = 0; i < view->property("columnCount").toInt(); ++i)
        widths << Column(view, i)->property("width").toReal();
    return widths;
}
} // namespace

class TestQmlPages : public QObject
{
    Q_OBJECT

public:
    static void initMain() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void toolTip();
    void toolTipStaysInside_data();
    void toolTipStaysInside();
    void popup();
    void themeDialog();
    void sliderSteps();
    void sliderDrags_data();
    void sliderDrags();
    void sliderFollowsLogic();
    void sliderOddLists();
    void tableColumns();
    void tableModelSwapLoadsStoredWidths();
    void tableColumnsHoldTheirTexts_data();
    void tableColumnsHoldTheirTexts();
    void tableKeys_data();
    void tableKeys();
    void tableSelectFirstAndRestore();
    void tableActivatesARowOnce_data();
    void tableActivatesARowOnce();
    void tableDoubleClickOpensTheFirstClicksRow();
    void tableMakesOnlyTheRowsItShows();
    void tableMakesFirstRowsInSteps_data();
    void tableMakesFirstRowsInSteps();
    void tableLoadEndSelects_data();
    void tableLoadEndSelects();
    void tableHighlightFollowsTheChosenRow_data();
    void tableHighlightFollowsTheChosenRow();

private:
    QQuickItem* ShowTable(CModelAbstractTable* table, int width = 400);
    // A 100 pixel slider on the model, whose steps are "a" to "d" unless it
    // has some.
    QQuickItem* ShowSlider(CModelRangeSlider& model);

    CQmlComponentFixture m_Fixture;
};

void TestQmlPages::initTestCase()
{
    CustomQml::RegisterTypes();
    QVERIFY(m_Fixture.Prepare());
    QVERIFY(m_Fixture.Theme()->Write(QStringLiteral("qml2/Test/CFilterPopup.qml"),
                                     "import QtQuick 2.3\nRectangle { objectName: 'filterPopup'; width: 80; height: 60; color: 'red' }\n"));
    QVERIFY(m_Fixture.Theme()->Write(QStringLiteral("qml2/Test/dialogs/CGood.qml"),
                                     "import QtQuick 2.3\nItem { objectName: 'goodDialog' }\n"));
    QVERIFY(m_Fixture.Theme()->Write(QStringLiteral("qml2/Test/dialogs/CBroken.qml"), "import QtQuick 2.3\nItem {\n"));
}

void TestQmlPages::cleanupTestCase()
{
    m_Fixture.Finish();
}

void TestQmlPages::cleanup()
{
    m_Fixture.Close();
}

void TestQmlPages::toolTip()
{
    QQuickItem* root = m_Fixture.Show(kImports + "CWindow { width: 400; height: 300\n"
                                                 " Item { objectName: 'area'; x: 150; y: 150; width: 100; height: 50\n"
                                                 "  CToolTip { objectName: 'tip'; text: 'the tip' } }\n"
                                                 " Item { objectName: 'empty'; x: 10; y: 250; width: 50; height: 40\n"
                                                 "  CToolTip { text: '' } } }\n");
    QVERIFY(root);
    QQuickItem* master = Child(root, "toolTipMaster");
    QVERIFY(master);
    QQuickWindow* window = m_Fixture.Display();
    // It shows only once its timer has run out, whatever the machine's pace.
    QObject* timer = master->property("timer").value<QObject*>();
    QVERIFY(timer);
    QSignalSpy fired(timer, SIGNAL(triggered()));
    bool shownEarly = false;
    QObject context; // ends the watch with this function
    // The timer's own handler shows it, ahead of any spy: at that moment the
    // timer has stopped and marked the tip shown.
    connect(master, &QQuickItem::visibleChanged, &context, [&] {
        shownEarly = shownEarly || (master->isVisible() && (timer->property("running").toBool() ||
                                                            !master->property("bShown").toBool()));
    });
    QTest::mouseMove(window, QPoint(5, 5));
    QTest::mouseMove(window, QPoint(200, 170));
    QTRY_VERIFY_WITH_TIMEOUT(Child(root, "tip")->property("hovered").toBool(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(master->isVisible(), 10000);
    QVERIFY(!shownEarly);
    QCOMPARE(fired.count(), 1);
    QCOMPARE(master->property("text").toString(), QStringLiteral("the tip"));
    // Centred above the pointer, once it has grown to its size; the label is
    // as wide as its text.
    QTRY_COMPARE_WITH_TIMEOUT(master->scale(), 1.0, 10000);
    QQuickItem* label = Child(master, "toolTipLabel");
    QVERIFY(label->width() > 0);
    QCOMPARE(label->width(), label->implicitWidth());
    const QPointF labelPos = label->mapToScene(QPointF(0, 0));
    QCOMPARE(qRound(labelPos.x() + label->width() / 2), 200);
    QCOMPARE(qRound(labelPos.y() + label->height()), 170);

    // Leaving hides it at once; an empty text never shows.
    QTest::mouseMove(window, QPoint(5, 5));
    QTRY_VERIFY_WITH_TIMEOUT(!master->property("bShown").toBool(), 10000);
    QTest::mouseMove(window, QPoint(30, 270));
    QTRY_COMPARE_WITH_TIMEOUT(fired.count(), 2, 10000);
    QCoreApplication::processEvents();
    QVERIFY(!master->isVisible());
}

void TestQmlPages::toolTipStaysInside_data()
{
    QTest::addColumn<QPoint>("pointer");
    QTest::newRow("left edge") << QPoint(2, 150);
    QTest::newRow("top edge") << QPoint(200, 3);
    QTest::newRow("right edge") << QPoint(398, 150);
}

void TestQmlPages::toolTipStaysInside()
{
    QFETCH(QPoint, pointer);
    QQuickItem* root = m_Fixture.Show(kImports + "CWindow { width: 400; height: 300\n"
                                                 " Item { anchors.fill: parent\n"
                                                 "  CToolTip { text: 'a tip wide enough to need room' } } }\n");
    QVERIFY(root);
    QQuickItem* master = Child(root, "toolTipMaster");
    QQuickWindow* window = m_Fixture.Display();
    QTest::mouseMove(window, QPoint(100, 100));
    QTest::mouseMove(window, pointer);
    QTRY_VERIFY_WITH_TIMEOUT(master->isVisible(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(master->scale(), 1.0, 10000);
    QQuickItem* label = Child(master, "toolTipLabel");
    QVERIFY(label->width() > 0);
    const QPointF pos = label->mapToItem(root, QPointF(0, 0));
    QVERIFY2(pos.x() >= 0 && pos.x() <= root->width() - label->width(), qPrintable(QString::number(pos.x())));
    QVERIFY2(pos.y() >= 0 && pos.y() <= root->height() - label->height(), qPrintable(QString::number(pos.y())));
}

// One object per popup file; a press outside closes the popup and still
// reaches the item below; a reload of the display leaves it working.
void TestQmlPages::popup()
{
    const QByteArray popupUrl =
        QUrl::fromLocalFile(m_Fixture.Theme()->GetThemeDir() + QStringLiteral("/qml2/Test/CFilterPopup.qml")).toEncoded();
    QQuickItem* root = m_Fixture.Show(
        kImports + "import \"qrc:/res/qml2/components/CPopup.js\" as Popup\n"
                   "CWindow { width: 400; height: 300\n"
                   " property int pressesBelow: 0\n"
                   " function openPopup() { Popup.show('" + popupUrl + "', anchor, Qt.AlignRight | Qt.AlignBottom, 3, 0, 0) }\n"
                   " function popups() { return Popup.popupCount() }\n"
                   " MouseArea { anchors.fill: parent; onPressed: parent.pressesBelow++ }\n"
                   " Rectangle { id: anchor; x: 20; y: 20; width: 60; height: 30 } }\n");
    QVERIFY(root);
    for (int round = 0; round < 2; ++round) {
        QVERIFY(QMetaObject::invokeMethod(root, "openPopup"));
        QVERIFY(QMetaObject::invokeMethod(root, "openPopup"));
        QVariant count;
        QVERIFY(QMetaObject::invokeMethod(root, "popups", Q_RETURN_ARG(QVariant, count)));
        QCOMPARE(count.toInt(), 1);
        QQuickItem* master = Child(root, "popupMaster");
        QQuickItem* popup = Child(root, "filterPopup");
        QVERIFY(master && popup);
        QVERIFY(master->isVisible() && popup->isVisible());
        const QPoint placed = popup->mapToScene(QPointF(0, 0)).toPoint();
        QCOMPARE(placed, m_Fixture.Display()->calculateScreenPosition(QRect(placed, QSize(80, 60)), QRect(20, 20, 60, 30),
                                                                       QRect(0, 0, 400, 300), Qt::AlignRight | Qt::AlignBottom, 3));

        QTest::mouseClick(m_Fixture.Display(), Qt::LeftButton, Qt::NoModifier, QPoint(350, 250));
        QTRY_VERIFY_WITH_TIMEOUT(!master->isVisible(), 10000);
        QVERIFY(!popup->isVisible());
        QCOMPARE(root->property("pressesBelow").toInt(), 1);

        m_Fixture.Display()->Reload();
        QTRY_VERIFY_WITH_TIMEOUT(m_Fixture.Display()->rootObject() && m_Fixture.Display()->rootObject() != root, 5000);
        root = m_Fixture.Display()->rootObject();
    }
}

void TestQmlPages::themeDialog()
{
    QQuickItem* root = m_Fixture.Show(kImports + "CWindow { width: 400; height: 300\n"
                                                 " CThemeDialog { objectName: 'good'; anchors.fill: parent; src: 'Test/dialogs/CGood.qml' }\n"
                                                 " CThemeDialog { objectName: 'broken'; src: 'Test/dialogs/CBroken.qml' } }\n");
    QVERIFY(root);
    QVERIFY(Child(Child(root, "good"), "goodDialog"));
    // A dialog that failed keeps its loader busy: a second load is refused.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral(
        "DUPLICATE LOADING !!!! f1:Test/dialogs/CBroken.qml f2:Test/dialogs/CBroken.qml")));
    QVERIFY(QMetaObject::invokeMethod(Child(root, "broken"), "loadDialog"));
}

void TestQmlPages::sliderSteps()
{
    CModelRangeSlider model;
    model.GetList()->SetModel(QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("10")});
    model.GetMax()->SetValue(3);
    QQuickItem* slider = ShowSlider(model);
    QVERIFY(slider);
    QList<int> positions;
    for (int i = 0; i < 4; ++i) {
        QVariant position;
        QVERIFY(QMetaObject::invokeMethod(slider, "stepPosition", Q_RETURN_ARG(QVariant, position), Q_ARG(QVariant, i)));
        positions << position.toInt();
    }
    QCOMPARE(positions, (QList<int>{0, 33, 66, 100}));
    QCOMPARE(Child(slider, "maxThumb")->x(), 100.0);
    QCOMPARE(Child(slider, "maxThumb")->property("text").toString(), QStringLiteral("10"));
    QVariant chunks;
    QVERIFY(QMetaObject::invokeMethod(slider, "chunkCount", Q_RETURN_ARG(QVariant, chunks)));
    QCOMPARE(chunks.toInt(), 4);
}

void TestQmlPages::sliderDrags_data()
{
    QTest::addColumn<int>("minBefore");
    QTest::addColumn<int>("maxBefore");
    QTest::addColumn<QByteArray>("end");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("moving");
    QTest::addColumn<int>("minAfter");
    QTest::addColumn<int>("maxAfter");
    QTest::newRow("release at 50 snaps to step 2") << 0 << 3 << QByteArray("dragMin") << 50 << false << 2 << 3;
    QTest::newRow("release past the upper end swaps") << 0 << 1 << QByteArray("dragMin") << 80 << false << 1 << 2;
    QTest::newRow("lower end pushes the upper") << 0 << 1 << QByteArray("dragMin") << 70 << true << 2 << 3;
    QTest::newRow("upper end pushes the lower") << 2 << 3 << QByteArray("dragMax") << 10 << true << 0 << 0;
    QTest::newRow("upper release below the lower swaps") << 2 << 3 << QByteArray("dragMax") << 30 << false << 1 << 2;
}

void TestQmlPages::sliderDrags()
{
    QFETCH(int, minBefore);
    QFETCH(int, maxBefore);
    QFETCH(QByteArray, end);
    QFETCH(int, position);
    QFETCH(bool, moving);
    QFETCH(int, minAfter);
    QFETCH(int, maxAfter);
    CModelRangeSlider model;
    model.GetMin()->SetValue(minBefore);
    model.GetMax()->SetValue(maxBefore);
    QQuickItem* slider = ShowSlider(model);
    QVERIFY(slider);
    QSignalSpy minSpy(&model, &CModelRangeSlider::signal_MinValueChanged);
    QVERIFY(QMetaObject::invokeMethod(slider, end.constData(), Q_ARG(QVariant, position), Q_ARG(QVariant, moving)));
    QCOMPARE(slider->property("minindex").toInt(), minAfter);
    QCOMPARE(slider->property("maxindex").toInt(), maxAfter);
    // The model hears of every index the player's drag made.
    QCOMPARE(model.GetMin()->GetValue(), double(minAfter));
    QCOMPARE(model.GetMax()->GetValue(), double(maxAfter));
    QCOMPARE(minSpy.count() > 0, minAfter != minBefore);
}

void TestQmlPages::sliderFollowsLogic()
{
    CModelRangeSlider model;
    model.GetMax()->SetValue(3);
    QQuickItem* slider = ShowSlider(model);
    QVERIFY(slider);
    QSignalSpy minSpy(&model, &CModelRangeSlider::signal_MinValueChanged);
    model.GetMin()->SetValue(2);
    QCOMPARE(Child(slider, "minThumb")->x(), 66.0);
    QCOMPARE(minSpy.count(), 0);
    // An inactive lower end sits at the start, and so does the selected area.
    model.GetMin()->SetEnabled(false);
    QCOMPARE(Child(slider, "minThumb")->x(), 0.0);
    QCOMPARE(Child(slider, "selectedArea")->x(), 0.0);
    QCOMPARE(slider->property("minindex").toInt(), 2);
}

void TestQmlPages::sliderOddLists()
{
    CModelRangeSlider model;
    model.GetMax()->SetValue(3);
    QQuickItem* slider = ShowSlider(model);
    QVERIFY(slider);
    const auto chunkCount = [slider] {
        QVariant chunks;
        QMetaObject::invokeMethod(slider, "chunkCount", Q_RETURN_ARG(QVariant, chunks));
        return chunks.toInt();
    };
    // Marks past a shrunk list go.
    model.GetList()->SetModel(QStringList{QStringLiteral("x"), QStringLiteral("y")});
    QCOMPARE(chunkCount(), 2);

    // One entry: logged, nothing laid out.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("range slider works only for minimum 2 entries!")));
    model.GetList()->SetModel(QStringList{QStringLiteral("only")});

    // A line of length 1: steps at least one apart, drags land on a step.
    model.GetList()->SetModel(QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")});
    slider->setWidth(1);
    QVERIFY(QMetaObject::invokeMethod(slider, "dragMin", Q_ARG(QVariant, 1), Q_ARG(QVariant, false)));
    const int minIndex = slider->property("minindex").toInt();
    QVERIFY(minIndex >= 0 && minIndex <= 3);
}

QQuickItem* TestQmlPages::ShowSlider(CModelRangeSlider& model)
{
    if (model.GetList()->GetModel().isEmpty())
        model.GetList()->SetModel(QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")});
    QQuickItem* root = m_Fixture.Show(kImports + "Item { CRangeSlider { objectName: 'slider'; width: 100; height: 40\n"
                                                 " mydatamodel: range } }\n",
                                      {{QStringLiteral("range"), &model}});
    return Child(root, "slider");
}

QQuickItem* TestQmlPages::ShowTable(CModelAbstractTable* table, int width)
{
    QQuickItem* root = m_Fixture.Show(kImports + "CWindow { width: " + QByteArray::number(width) + "; height: 300\n"
                                                 " CAbstractTable { objectName: 'table'; anchors.fill: parent; mydatamodel: games } }\n",
                                      {{QStringLiteral("games"), table}}, width);
    return Child(root, "tableView");
}

void TestQmlPages::tableColumns()
{
    std::unique_ptr<CModelAbstractTable> table(NewTable(QStringLiteral("qmlcolumns"), 3));
    QQuickItem* view = ShowTable(table.get());
    QVERIFY(view);
    QCOMPARE(view->property("columnCount").toInt(), 4);
    QList<bool> visible, resizable;
    for (int i = 0; i < 4; ++i) {
        visible << Column(view, i)->property("visible").toBool();
        resizable << Column(view, i)->property("resizable").toBool();
    }
    QCOMPARE(visible, (QList<bool>{true, true, true, false}));
    QCOMPARE(resizable, (QList<bool>{true, true, false, true}));
    QCOMPARE(view->property("rowCount").toInt(), 3);
    QTRY_VERIFY_WITH_TIMEOUT(!TableView::Load(QStringLiteral("qmlcolumns")).isEmpty(), 10000);
}

void TestQmlPages::tableModelSwapLoadsStoredWidths()
{
    std::unique_ptr<CModelAbstractTable> first(NewTable(QStringLiteral("qmlfirst"), 3));
    std::unique_ptr<CModelAbstractTable> second(NewTable(QStringLiteral("qmlsecond"), 5));
    TableView::Store(QStringLiteral("qmlsecond"), {100, 100, 100, -1});
    QQuickItem* view = ShowTable(first.get());
    QVERIFY(view);
    const qreal viewport = view->property("viewport").value<QQuickItem*>()->width();
    const QList<qreal> expected = second->loadStored(viewport);
    QVERIFY(!expected.isEmpty());
    QVERIFY(view->setProperty("mydatamodel", QVariant::fromValue<QObject*>(second.get())));
    QCOMPARE(view->property("rowCount").toInt(), 5);
    QCOMPARE(ColumnWidths(view).mid(0, 3), expected.mid(0, 3));
}

void TestQmlPages::tableColumnsHoldTheirTexts_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("stakes");
    QTest::addColumn<QList<int>>("defaults");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("roomForAll");
    // Two names alike but for their ends.
    const QStringList alike{QStringLiteral("Kestrova Demo Room"), QStringLiteral("Kestrova Demo Room 2")};
    const QStringList shortStakes{QStringLiteral("1/2"), QStringLiteral("5/10")};
    QTest::newRow("names longer than their share") << alike << shortStakes << QList<int>{30, 60, 90} << 300 << true;
    QTest::newRow("stakes longer than their share")
        << QStringList{QStringLiteral("A"), QStringLiteral("B")}
        << QStringList{QStringLiteral("2,500/5,000"), QStringLiteral("25,000/50,000")} << QList<int>{30, 120, 30}
        << 200 << true;
    QTest::newRow("too narrow for all: the names first")
        << QStringList{QStringLiteral("Kestrova Demo Table"), QStringLiteral("Kestrova Demo Table 2")}
        << QStringList{QStringLiteral("25,000,000/50,000,000"), QStringLiteral("2,500/5,000")}
        << QList<int>{30, 120, 30} << 240 << false;
}

// The columns share the row by what their cells' texts need: where the row
// has room for every text, none is cut; where it has not, the names read
// whole and a cut text has its tool tip.
void TestQmlPages::tableColumnsHoldTheirTexts()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, stakes);
    QFETCH(QList<int>, defaults);
    QFETCH(int, width);
    QFETCH(bool, roomForAll);
    const QString key = QStringLiteral("qmltexts%1").arg(QTest::currentDataTag()).remove(QLatin1Char(' '));
    auto* table = new CModelAbstractTable(new CTextRow(0, QString(), QString()), key, true, true, false);
    std::unique_ptr<CModelAbstractTable> owner(table);
    for (int i = 0; i < defaults.size(); ++i)
        table->GetHeaders().at(i)->SetDefaultWidth(defaults.at(i));
    for (int i = 0; i < names.size(); ++i)
        table->AppendRow(new CTextRow(i + 1, names.at(i), stakes.at(i)));
    QQuickItem* view = ShowTable(table, width);
    QVERIFY(view);
    const auto cells = [view] {
        QList<QQuickItem*> found;
        std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
            if (item->objectName() == QLatin1String("listCell") && item->isVisible() && item->width() > 0)
                found << item;
            for (QQuickItem* child : item->childItems())
                walk(child);
        };
        walk(view);
        return found;
    };
    QTRY_COMPARE_WITH_TIMEOUT(cells().size(), 3 * names.size(), 10000);
    const qreal viewport = view->property("viewport").value<QQuickItem*>()->width();
    const auto needed = [view] {
        QVariant shown;
        QMetaObject::invokeMethod(view, "shownNeeds", Q_RETURN_ARG(QVariant, shown));
        qreal sum = 0;
        for (const QVariant& need : shown.value<QJSValue>().toVariant().toList())
            sum += need.toReal();
        return sum;
    };
    // The case's widths are made for it: the texts fit the row or not.
    QTRY_VERIFY_WITH_TIMEOUT(needed() > 0, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(needed() <= viewport, roomForAll, 10000);
    const auto cut = [&cells](int column) {
        QStringList texts;
        for (QQuickItem* cell : cells()) {
            if (cell->property("truncated").toBool() && (column < 0 || cell->property("column").toInt() == column))
                texts << cell->property("text").toString();
        }
        return texts;
    };
    QTRY_COMPARE_WITH_TIMEOUT(cut(1), QStringList(), 10000);
    if (roomForAll) {
        QTRY_COMPARE_WITH_TIMEOUT(cut(-1), QStringList(), 10000);
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(!cut(2).isEmpty(), 10000);
    for (QQuickItem* cell : cells()) {
        if (!cell->property("truncated").toBool())
            continue;
        bool shown = false;
        for (QQuickItem* child : cell->childItems())
            shown = shown || (child->property("active").toBool() && child->property("item").value<QObject*>() &&
                              child->property("item").value<QObject*>()->property("text") == cell->property("text"));
        QVERIFY2(shown, qPrintable(cell->property("text").toString()));
    }
}

void TestQmlPages::tableKeys_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("startRow");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expectedRow");
    QTest::newRow("End on 10 rows") << 10 << 0 << int(Qt::Key_End) << 9;
    QTest::newRow("PageDown clamps") << 12 << 5 << int(Qt::Key_PageDown) << 11;
    QTest::newRow("PageUp clamps") << 12 << 5 << int(Qt::Key_PageUp) << 0;
    QTest::newRow("Down") << 12 << 5 << int(Qt::Key_Down) << 6;
    QTest::newRow("End on an empty table") << 0 << -1 << int(Qt::Key_End) << -1;
}

void TestQmlPages::tableKeys()
{
    QFETCH(int, rows);
    QFETCH(int, startRow);
    QFETCH(int, key);
    QFETCH(int, expectedRow);
    std::unique_ptr<CModelAbstractTable> table(NewTable(QStringLiteral("qmlkeys"), rows));
    QQuickItem* view = ShowTable(table.get());
    QVERIFY(view);
    if (startRow >= 0)
        QVERIFY(QMetaObject::invokeMethod(view, "moveToRow", Q_ARG(QVariant, startRow)));
    QCOMPARE(view->property("currentRow").toInt(), startRow);
    QSignalSpy clicked(table.get(), &CModelAbstractTable::signal_RowClicked);
    // Straight to the view: an offscreen window inside a widget has no
    // focus item of its own.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &press);
    QVERIFY(press.isAccepted());
    QCOMPARE(view->property("currentRow").toInt(), expectedRow);
    if (expectedRow < 0) {
        QCOMPARE(clicked.count(), 0);
        return;
    }
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toInt(), expectedRow + 1); // ids are rows + 1 in table order
}

void TestQmlPages::tableSelectFirstAndRestore()
{
    std::unique_ptr<CModelAbstractTable> table(NewTable(QStringLiteral("qmlfirstrow"), 6));
    QQuickItem* view = ShowTable(table.get());
    QVERIFY(view);
    QVERIFY(QMetaObject::invokeMethod(view, "moveToRow", Q_ARG(QVariant, 4)));
    QSignalSpy clicked(table.get(), &CModelAbstractTable::signal_RowClicked);
    table->GetSortedTable()->SetSortOrder(1);
    table->GetSortedTable()->SetSortColumn(2);
    QCOMPARE(view->property("currentRow").toInt(), 0);
    QVERIFY(clicked.count() >= 1);
    QCOMPARE(clicked.last().at(0).toInt(), 6); // the first row of the descending order

    // The player's widths go; a right click on a header brings the defaults.
    const qreal viewport = view->property("viewport").value<QQuickItem*>()->width();
    Column(view, 0)->setProperty("width", 150);
    // The defaults as the view fits them: each column holds its title.
    QList<qreal> needs;
    QVariant shown;
    QVERIFY(QMetaObject::invokeMethod(view, "shownCaptionNeeds", Q_RETURN_ARG(QVariant, shown)));
    for (const QVariant& need : shown.toList())
        needs << need.toReal();
    const QList<qreal> defaults = table->restoreDefault(viewport, needs);
    QVERIFY(ColumnWidths(view).first() != defaults.first());
    QTest::mouseClick(m_Fixture.Display(), Qt::RightButton, Qt::NoModifier, QPoint(20, 10));
    QTRY_COMPARE_WITH_TIMEOUT(ColumnWidths(view).mid(0, 3), defaults.mid(0, 3), 10000);
}

void TestQmlPages::tableActivatesARowOnce_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("double click") << false;
    QTest::newRow("Return") << true;
}

// A row is opened once however the player opens it: a double click also
// activates the row, and each opening is a request to the room.
void TestQmlPages::tableActivatesARowOnce()
{
    QFETCH(bool, byKey);
    std::unique_ptr<CModelAbstractTable> table(NewTable(QStringLiteral("qmlactivate"), 6));
    QQuickItem* view = ShowTable(table.get());
    QVERIFY(view);
    auto* list = view->property("__listView").value<QQuickItem*>();
    QVERIFY(list);
    QTRY_VERIFY_WITH_TIMEOUT(list->property("count").toInt() == 6, 10000);
    QSignalSpy clicked(table.get(), &CModelAbstractTable::signal_RowClicked);
    if (byKey) {
        QVERIFY(QMetaObject::invokeMethod(view, "moveToRow", Q_ARG(QVariant, 2)));
        auto* area = view->property("__mouseArea").value<QQuickItem*>();
        QVERIFY(area);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(area, &press);
    } else {
        // The middle of the third row, found by the view itself.
        const qreal x = view->width() / 2;
        int y = 0;
        QVariant row;
        for (; y < int(view->height()); ++y) {
            QVERIFY(QMetaObject::invokeMethod(view, "rowAt", Q_RETURN_ARG(QVariant, row), Q_ARG(QVariant, x),
                                              Q_ARG(QVariant, y)));
            if (row.toInt() == 2)
                break;
        }
        QVERIFY(row.toInt() == 2);
        const QPointF at = view->mapToScene(QPointF(x, y + 6));
        QTest::mouseDClick(m_Fixture.Display(), Qt::LeftButton, Qt::NoModifier, at.toPoint());
    }
    SpinEventLoop();
    QList<int> opened;
    for (const QList<QVariant>& click : qAsConst(clicked)) {
        if (click.at(1).toBool())
            opened << click.at(0).toInt();
    }
    QCOMPARE(opened, QList<int>{3}); // ids are rows + 1
}

// The sorting moves the rows between the two clicks of a double click (the
// room's counts change): the double click opens the row the first click
// hit, and that row is the chosen one.
void TestQmlPages::tableDoubleClickOpensTheFirstClicksRow()
{
    std::unique_ptr<CModelAbstractTable> table(NewTable(QStringLiteral("qmlmovedclick"), 6));
    QQuickItem* view = ShowTable(table.get());
    QVERIFY(view);
    auto* list = view->property("__listView").value<QQuickItem*>();
    QVERIFY(list);
    QTRY_VERIFY_WITH_TIMEOUT(list->property("count").toInt() == 6, 10000);
    CModelAbstractSortFilterTable* sorted = table->GetSortedTable();
    sorted->SetSortColumn(2);
    sorted->SetSortOrder(0);
    // The middle of the third row, found by the view itself.
    const qreal x = view->width() / 2;
    int y = 0;
    QVariant row;
    for (; y < int(view->height()); ++y) {
        QVERIFY(QMetaObject::invokeMethod(view, "rowAt", Q_RETURN_ARG(QVariant, row), Q_ARG(QVariant, x),
                                          Q_ARG(QVariant, y)));
        if (row.toInt() == 2)
            break;
    }
    QVERIFY(row.toInt() == 2);
    const QPoint at = view->mapToScene(QPointF(x, y + 6)).toPoint();
    QQuickWindow* window = view->window();
    const auto send = [window, at](QEvent::Type type) {
        QMouseEvent event(type, at, window->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &event);
    };
    struct SCase
    {
        const char* name;
        int orderBetween;
        int opened;
    };
    // Ids are rows + 1 in the ascending order; the third row of the
    // descending one is 4.
    const QList<SCase> cases{{"still", 0, 3}, {"moved", 1, 3}, {"moved back", 0, 4}};
    QSignalSpy clicked(table.get(), &CModelAbstractTable::signal_RowClicked);
    for (const SCase& c : cases) {
        clicked.clear();
        send(QEvent::MouseButtonPress);
        send(QEvent::MouseButtonRelease);
        sorted->SetSortOrder(c.orderBetween);
        send(QEvent::MouseButtonPress);
        send(QEvent::MouseButtonDblClick);
        send(QEvent::MouseButtonRelease);
        SpinEventLoop();
        QList<int> opened;
        for (const QList<QVariant>& click : qAsConst(clicked)) {
            if (click.at(1).toBool())
                opened << click.at(0).toInt();
        }
        QVERIFY2(opened == QList<int>{c.opened}, qPrintable(QStringLiteral("%1: opened %2").arg(QLatin1String(c.name))
                                                                .arg(opened.isEmpty() ? -1 : opened.first())));
        QCOMPARE(table->GetChosenID(), quint32(c.opened));
        QCOMPARE(sorted->FindElementID(view->property("currentRow").toUInt()), quint32(c.opened));
    }
}

namespace {
// The table list's row containers: the delegates that carry a row item.
QList<QQuickItem*> MadeRows(QQuickItem* list)
{
    QList<QQuickItem*> rows;
    for (QQuickItem* item : list->property("contentItem").value<QQuickItem*>()->childItems()) {
        if (item->property("rowItem").isValid())
            rows << item;
    }
    return rows;
}
} // namespace

void TestQmlPages::tableMakesOnlyTheRowsItShows()
{
    std::unique_ptr<CModelAbstractTable> table(NewTable(QStringLiteral("qmlshownrows"), 400));
    QQuickItem* view = ShowTable(table.get());
    QVERIFY(view);
    auto* list = view->property("__listView").value<QQuickItem*>();
    QVERIFY(list);
    const auto madeRows = [list] { return MadeRows(list); };
    QTRY_VERIFY_WITH_TIMEOUT(!madeRows().isEmpty() && madeRows().first()->height() > 0, 10000);
    const int shown = int(std::ceil(list->height() / madeRows().first()->height())) + 1;
    // Rows made ahead of the view come a few a frame; give them the frames.
    for (int frame = 0; frame < 20; ++frame) {
        QTest::qWait(20);
        QVERIFY2(madeRows().size() <= shown,
                 qPrintable(QStringLiteral("%1 rows made for %2 shown").arg(madeRows().size()).arg(shown)));
    }
}

// An empty table's first rows: the first turn makes only the first few of
// the screen, the rest follow in later turns, in order, until the screen is
// full; a row chosen in that first turn is made with its screen at once.
// The same for a full table emptied and filled again in one turn, before
// the view has laid out its empty list.
void TestQmlPages::tableMakesFirstRowsInSteps_data()
{
    QTest::addColumn<int>("chosen");
    QTest::addColumn<bool>("refilled");
    QTest::newRow("none chosen") << -1 << false;
    QTest::newRow("the first chosen") << 0 << false;
    QTest::newRow("a row far down chosen") << 150 << false;
    QTest::newRow("refilled, none chosen") << -1 << true;
    QTest::newRow("refilled, a row far down chosen") << 150 << true;
}

void TestQmlPages::tableMakesFirstRowsInSteps()
{
    QFETCH(int, chosen);
    QFETCH(bool, refilled);
    std::unique_ptr<CModelAbstractTable> table(NewTable(QStringLiteral("qmlfirstrows"), 0));
    QQuickItem* view = ShowTable(table.get());
    QVERIFY(view);
    auto* list = view->property("__listView").value<QQuickItem*>();
    QVERIFY(list);
    const int step = view->property("firstRowsStep").toInt();
    QVERIFY(step > 0);
    if (refilled) {
        QList<CModelAbstractTableRow*> before;
        for (int id = 1001; id <= 1400; ++id)
            before << new CListRow(id);
        table->AppendRows(before);
        QTRY_VERIFY_WITH_TIMEOUT(view->property("madeRowsLimit").toInt() < 0, 10000);
        table->ClearList();
    }
    // A list in one turn: its rows reach the view in one insertion.
    QList<CModelAbstractTableRow*> rows;
    for (int id = 1; id <= 400; ++id)
        rows << new CListRow(id);
    table->AppendRows(rows);
    if (chosen >= 0)
        QVERIFY(QMetaObject::invokeMethod(view, "moveToRow", Q_ARG(QVariant, chosen)));
    QVERIFY(QMetaObject::invokeMethod(list, "forceLayout"));

    // The made rows that show, by place: consecutive rows from the top one.
    const auto shownRows = [list] {
        QMap<qreal, int> byPlace;
        for (QQuickItem* container : MadeRows(list)) {
            auto* row = container->property("rowItem").value<QQuickItem*>();
            const int index = row ? row->property("rowIndex").toInt() : -1;
            if (index >= 0 && container->isVisible() && container->y() + container->height() > list->property("contentY").toReal()
                && container->y() < list->property("contentY").toReal() + list->height())
                byPlace.insert(container->y(), index);
        }
        return byPlace.values();
    };
    const auto inOrder = [](const QList<int>& indexes) {
        for (int i = 1; i < indexes.size(); ++i) {
            if (indexes.at(i) != indexes.at(i - 1) + 1)
                return false;
        }
        return !indexes.isEmpty();
    };
    const auto joined = [](const QList<int>& indexes) {
        QStringList out;
        for (int index : indexes)
            out << QString::number(index);
        return out.join(QLatin1Char(','));
    };
    const QList<int> first = shownRows();
    QVERIFY2(inOrder(first), qPrintable(QStringLiteral("first rows %1").arg(joined(first))));
    const qreal rowHeight = MadeRows(list).first()->height();
    QVERIFY(rowHeight > 0);
    // Rows wholly or partly in the view, below the header.
    const qreal header = list->property("headerItem").value<QQuickItem*>()->height();
    const int screen = int(std::ceil((list->height() - header) / rowHeight));
    QVERIFY(screen > step);
    if (chosen < 0) {
        QVERIFY2(first.size() <= step + 1, qPrintable(QStringLiteral("%1 rows made at once").arg(first.size())));
        QCOMPARE(first.first(), 0);
    } else {
        QCOMPARE(view->property("currentRow").toInt(), chosen);
        QVERIFY(first.contains(chosen));
        QVERIFY(first.size() >= screen - 1);
    }
    // Every row of the screen comes, in order, and the chosen one stays.
    QTRY_VERIFY_WITH_TIMEOUT(shownRows().size() >= screen, 10000);
    const QList<int> all = shownRows();
    QVERIFY2(inOrder(all), qPrintable(QStringLiteral("rows %1").arg(joined(all))));
    QVERIFY(all.size() <= screen + 1);
    if (chosen >= 0) {
        QVERIFY(all.contains(chosen));
        QCOMPARE(view->property("currentRow").toInt(), chosen);
    }
    QCOMPARE(list->property("displayMarginEnd").toInt(), 0);
}

// A list loads as the lobby loads it: the previous rows go, the new ones
// stream in unplaced and the end sorts them all, in the turn that shows the
// last batch, and selects the chosen row (or the first). The view keeps the
// rows it made over that sort, and every made row looks selected exactly
// when it is the selected one.
void TestQmlPages::tableLoadEndSelects_data()
{
    QTest::addColumn<int>("previousFirstId");
    QTest::addColumn<int>("previousRow");
    QTest::addColumn<int>("streamed");
    QTest::addColumn<int>("lastBatch");
    QTest::addColumn<int>("firstId");
    // The window draws a frame after every streamed batch, as between the
    // lobby's reads; else the whole load comes before the view's next frame.
    QTest::addColumn<bool>("framesWhileStreaming");
    // The row of the new list the player clicks while it streams, before its
    // last batch.
    QTest::addColumn<int>("clickedRow");
    // The view needs no scroll to show the selected row: the rows it made
    // while the list streamed in are the ones it shows after.
    QTest::addColumn<bool>("rowsKept");
    QTest::newRow("first list, all in the end's turn") << 0 << -1 << 0 << 40 << 1 << true << -1 << true;
    QTest::newRow("first list, streamed") << 0 << -1 << 300 << 60 << 1 << true << -1 << true;
    QTest::newRow("chosen row listed again") << 301 << 7 << 300 << 60 << 1 << true << -1 << true;
    QTest::newRow("chosen row listed again, far down") << 1 << 7 << 300 << 60 << 1 << true << -1 << false;
    QTest::newRow("chosen row no longer listed") << 1 << 7 << 300 << 60 << 1000 << true << -1 << true;
    // The view goes from the previous list's rows to the new list's at once.
    QTest::newRow("chosen row listed again, no frame meanwhile") << 301 << 7 << 300 << 60 << 1 << false << -1 << false;
    QTest::newRow("chosen row no longer listed, no frame meanwhile")
        << 1 << 7 << 300 << 60 << 1000 << false << -1 << false;
    // Row 3 of the unsorted stream is id 7, far down once sorted.
    QTest::newRow("row clicked while the list streams") << 301 << 7 << 300 << 60 << 1 << true << 3 << false;
}

void TestQmlPages::tableLoadEndSelects()
{
    QFETCH(int, previousFirstId);
    QFETCH(int, previousRow);
    QFETCH(int, streamed);
    QFETCH(int, lastBatch);
    QFETCH(int, firstId);
    QFETCH(bool, framesWhileStreaming);
    QFETCH(int, clickedRow);
    QFETCH(bool, rowsKept);
    std::unique_ptr<CModelAbstractTable> table(NewTable(QStringLiteral("qmlloadend"), 0));
    CModelAbstractSortFilterTable* sorted = table->GetSortedTable();
    QQuickItem* view = ShowTable(table.get());
    QVERIFY(view);
    // By stack, descending: the highest id first.
    sorted->SetSortOrder(1);
    sorted->SetSortColumn(2);
    auto* list = view->property("__listView").value<QQuickItem*>();
    QVERIFY(list);
    // The previous list: 60 rows from the first id, when there is one.
    for (int id = previousFirstId; previousFirstId > 0 && id < previousFirstId + 60; ++id)
        table->AppendRow(new CListRow(id));
    if (previousRow >= 0)
        QVERIFY(QMetaObject::invokeMethod(view, "moveToRow", Q_ARG(QVariant, previousRow)));
    quint32 chosen = table->GetChosenID();
    SpinEventLoop();

    // The new list, its rows out of order: odd ids first, then even ones.
    QList<int> ids;
    for (int i = 0; i < streamed + lastBatch; ++i)
        ids << firstId + (i * 2 % (streamed + lastBatch)) + (i * 2 >= streamed + lastBatch ? 1 : 0);
    table->HoldChoice(true);
    sorted->SetPlacing(false);
    table->ClearList();
    const auto append = [&table](const QList<int>& batch) {
        QList<CModelAbstractTableRow*> rows;
        for (int id : batch)
            rows << new CListRow(id);
        table->AppendRows(rows);
    };
    for (int i = 0; i < streamed; i += 100) {
        QSignalSpy frames(m_Fixture.Display(), &QQuickWindow::frameSwapped);
        append(ids.mid(i, qMin(100, streamed - i)));
        // The view takes a model's changes when it next draws, some
        // milliseconds after they come: turning the loop a few times is
        // over before that in an optimised build.
        if (framesWhileStreaming)
            QVERIFY(frames.wait(10000));
    }
    const auto madeRows = [list] { return MadeRows(list); };
    if (clickedRow >= 0) {
        QQuickItem* clicked = nullptr;
        for (QQuickItem* container : madeRows()) {
            auto* row = container->property("rowItem").value<QQuickItem*>();
            if (row && row->property("rowIndex").toInt() == clickedRow && container->isVisible())
                clicked = container;
        }
        QVERIFY(clicked);
        QTest::mouseClick(m_Fixture.Display(), Qt::LeftButton, Qt::NoModifier, Centre(clicked));
        QCOMPARE(table->GetChosenID(), sorted->FindElementID(uint(clickedRow)));
        chosen = table->GetChosenID();
    }
    // The new list's rows wholly inside the view: rows made past its edge
    // may go, and the previous list's (no row any more) go with their rows.
    QList<QPointer<QQuickItem>> madeBefore;
    for (QQuickItem* container : madeRows()) {
        auto* row = container->property("rowItem").value<QQuickItem*>();
        if (row && row->property("rowIndex").toInt() >= 0 && container->isVisible() && container->y() >= 0 &&
            container->y() + container->height() <= list->height())
            madeBefore << container;
    }
    // Else the check below would hold of no row.
    if (streamed > 0 && framesWhileStreaming)
        QVERIFY(!madeBefore.isEmpty());
    // The end: the last batch, the sort and the choice in one turn.
    append(ids.mid(streamed));
    sorted->SetPlacing(true);
    table->HoldChoice(false);
    QVERIFY(sorted->Sort());
    table->SelectChosenOrFirst();
    SpinEventLoop();

    const int chosenRow = sorted->RowOfID(chosen);
    const int expected = chosenRow > 0 ? chosenRow : 0;
    QCOMPARE(view->property("currentRow").toInt(), expected);
    QCOMPARE(sorted->FindElementID(0), quint32(firstId + streamed + lastBatch - 1));
    if (chosenRow >= 0)
        QCOMPARE(sorted->FindElementID(uint(expected)), chosen);
    QTRY_VERIFY_WITH_TIMEOUT(!madeRows().isEmpty(), 10000);
    int selectedMade = 0;
    for (QQuickItem* container : madeRows()) {
        auto* row = container->property("rowItem").value<QQuickItem*>();
        QVERIFY(row);
        const int index = row->property("rowIndex").toInt();
        if (index < 0 || !container->isVisible())
            continue;
        const bool selected = row->property("itemSelected").toBool();
        QVERIFY2(selected == (index == expected),
                 qPrintable(QStringLiteral("row %1 looks %2").arg(index).arg(selected ? "selected" : "unselected")));
        selectedMade += selected ? 1 : 0;
    }
    QCOMPARE(selectedMade, 1);
    // The rows streamed before the end stay the view's rows.
    for (const QPointer<QQuickItem>& container : qAsConst(madeBefore))
        QVERIFY(!rowsKept || container);
}

// The panel follows the chosen element: rows that come, go or move around
// it keep the highlight on that element, and nothing is chosen anew. A
// chosen element that leaves the list leaves no other row highlighted.
void TestQmlPages::tableHighlightFollowsTheChosenRow_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("chosenStays");
    QTest::newRow("a row comes above") << QStringLiteral("insert above") << true;
    QTest::newRow("a row comes below") << QStringLiteral("insert below") << true;
    QTest::newRow("a row above leaves") << QStringLiteral("remove above") << true;
    QTest::newRow("a row below sorts above") << QStringLiteral("move other up") << true;
    QTest::newRow("the chosen row sorts down") << QStringLiteral("move chosen down") << true;
    QTest::newRow("the chosen row leaves") << QStringLiteral("remove chosen") << false;
}

void TestQmlPages::tableHighlightFollowsTheChosenRow()
{
    QFETCH(QString, change);
    QFETCH(bool, chosenStays);
    std::unique_ptr<CModelAbstractTable> table(NewTable(QStringLiteral("qmlfollow"), 6));
    CModelAbstractSortFilterTable* sorted = table->GetSortedTable();
    QQuickItem* view = ShowTable(table.get());
    QVERIFY(view);
    auto* list = view->property("__listView").value<QQuickItem*>();
    QVERIFY(list);
    // By stack, descending: ids 6, 5, 4, 3, 2, 1; the third row is id 4.
    sorted->SetSortOrder(1);
    sorted->SetSortColumn(2);
    QVERIFY(QMetaObject::invokeMethod(view, "moveToRow", Q_ARG(QVariant, 2)));
    const quint32 chosen = table->GetChosenID();
    QCOMPARE(chosen, quint32(4));
    SpinEventLoop();
    QSignalSpy clicked(table.get(), &CModelAbstractTable::signal_RowClicked);

    const auto restack = [&table](quint32 id, int stack) {
        CModelAbstractTableRow* row = table->Find(id);
        row->SetRoleValue(259, stack);
        row->DataChanged();
    };
    const auto remove = [&table](quint32 id) {
        std::unique_ptr<CModelAbstractTableRow> row(table->Find(id));
        QVERIFY(table->RemoveRow(id));
    };
    if (change == QLatin1String("insert above"))
        table->AppendRow(new CListRow(10));
    else if (change == QLatin1String("insert below"))
        table->AppendRow(new CListRow(0));
    else if (change == QLatin1String("remove above"))
        remove(6);
    else if (change == QLatin1String("move other up"))
        restack(1, 1000);
    else if (change == QLatin1String("move chosen down"))
        restack(4, 1);
    else if (change == QLatin1String("remove chosen"))
        remove(4);
    QVERIFY(QMetaObject::invokeMethod(list, "forceLayout"));
    SpinEventLoop();

    // The rows that look selected, as the player sees them.
    QList<quint32> highlighted;
    for (QQuickItem* container : MadeRows(list)) {
        auto* row = container->property("rowItem").value<QQuickItem*>();
        const int index = row ? row->property("rowIndex").toInt() : -1;
        if (index >= 0 && container->isVisible() && row->property("itemSelected").toBool())
            highlighted << sorted->FindElementID(uint(index));
    }
    const int current = view->property("currentRow").toInt();
    if (chosenStays) {
        QCOMPARE(highlighted, QList<quint32>{chosen});
        QVERIFY(current >= 0);
        QCOMPARE(sorted->FindElementID(uint(current)), chosen);
    } else {
        QCOMPARE(highlighted, QList<quint32>{});
        QCOMPARE(current, -1);
    }
    QCOMPARE(clicked.count(), 0);
    QCOMPARE(table->GetChosenID(), chosen);
}

QTEST_MAIN(TestQmlPages)
#include "tst_qmlpages.moc"
