#include "CFormTree.h"
#include "CUiBuilder.h"
#include "CUiManager.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QBuffer>
#include <QCheckBox>
#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGridLayout>
#include <QLayout>
#include <QMetaProperty>
#include <QPointer>
#include <QSpacerItem>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUiLoader>
#include <QWidget>

// A form read once into a tree must build the very widgets the form loader
// builds from the same file: every object's class, name and property
// (dynamic ones too), every layout's items, margins and stretches, every
// tab's text. Forms the tree does not take are left to the loader.
namespace {

QString Text(const QVariant& v)
{
    // An object's own parts (its document) are equal when the rest is.
    if (QMetaType::typeFlags(v.userType()) & QMetaType::PointerToQObject)
        return QString::fromLatin1(v.typeName());
    QString s;
    QDebug(&s).nospace() << v;
    return s;
}

void DescribeLayout(const QLayout* layout, QStringList& out, const QString& indent);

void DescribeItem(QLayoutItem* item, QStringList& out, const QString& indent)
{
    if (QWidget* w = item->widget()) {
        out << indent + QStringLiteral("item widget %1 align %2").arg(w->objectName()).arg(int(item->alignment()));
    } else if (QLayout* l = item->layout()) {
        out << indent + QStringLiteral("item layout %1").arg(l->objectName());
        DescribeLayout(l, out, indent + QLatin1Char(' '));
    } else if (QSpacerItem* s = item->spacerItem()) {
        out << indent
                   + QStringLiteral("item spacer %1 %2 %3 %4")
                         .arg(Text(s->sizeHint()), Text(s->sizePolicy().horizontalPolicy()),
                              Text(s->sizePolicy().verticalPolicy()), Text(int(s->expandingDirections())));
    }
}

void DescribeLayout(const QLayout* layout, QStringList& out, const QString& indent)
{
    const QMargins m = layout->contentsMargins();
    out << indent
               + QStringLiteral("layout %1 %2 margins %3,%4,%5,%6 spacing %7 constraint %8")
                     .arg(QLatin1String(layout->metaObject()->className()), layout->objectName())
                     .arg(m.left())
                     .arg(m.top())
                     .arg(m.right())
                     .arg(m.bottom())
                     .arg(layout->spacing())
                     .arg(int(layout->sizeConstraint()));
    for (const QByteArray& name : layout->dynamicPropertyNames())
        out << indent + QStringLiteral(" dynamic %1 = %2").arg(QLatin1String(name), Text(layout->property(name.constData())));
    if (auto* grid = qobject_cast<const QGridLayout*>(layout)) {
        out << indent + QStringLiteral(" spacing %1/%2").arg(grid->horizontalSpacing()).arg(grid->verticalSpacing());
        for (int r = 0; r < grid->rowCount(); ++r)
            out << indent + QStringLiteral(" row %1 stretch %2").arg(r).arg(grid->rowStretch(r));
        for (int c = 0; c < grid->columnCount(); ++c)
            out << indent + QStringLiteral(" column %1 stretch %2").arg(c).arg(grid->columnStretch(c));
        for (int i = 0; i < grid->count(); ++i) {
            int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
            out << indent + QStringLiteral(" cell %1,%2 span %3,%4").arg(row).arg(column).arg(rowSpan).arg(columnSpan);
            DescribeItem(grid->itemAt(i), out, indent + QLatin1Char(' '));
        }
        return;
    }
    auto* box = qobject_cast<const QBoxLayout*>(layout);
    for (int i = 0; i < layout->count(); ++i) {
        if (box)
            out << indent + QStringLiteral(" stretch %1").arg(box->stretch(i));
        DescribeItem(layout->itemAt(i), out, indent + QLatin1Char(' '));
    }
}

void Describe(const QObject* o, QStringList& out, const QString& indent = QString())
{
    const QMetaObject* meta = o->metaObject();
    // The loader's retranslating helper: inert while the loader's language
    // change is off (never turned on here), and not made by the tree.
    if (!qstrcmp(meta->className(), "QFormInternal::TranslationWatcher"))
        return;
    out << indent + QStringLiteral("%1 %2").arg(QLatin1String(meta->className()), o->objectName());
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        if (p.isReadable())
            out << indent + QStringLiteral(" %1 = %2").arg(QLatin1String(p.name()), Text(p.read(o)));
    }
    for (const QByteArray& name : o->dynamicPropertyNames())
        out << indent + QStringLiteral(" dynamic %1 = %2").arg(QLatin1String(name), Text(o->property(name.constData())));
    if (o->isWidgetType()) {
        auto* w = static_cast<const QWidget*>(o);
        out << indent + QStringLiteral(" hidden %1").arg(w->isHidden());
        if (w->layout())
            DescribeLayout(w->layout(), out, indent + QLatin1Char(' '));
    }
    if (auto* tabs = qobject_cast<const QTabWidget*>(o)) {
        for (int i = 0; i < tabs->count(); ++i)
            out << indent + QStringLiteral(" tab %1 %2 %3").arg(i).arg(tabs->tabText(i), tabs->widget(i)->objectName());
    }
    for (const QObject* child : o->children())
        Describe(child, out, indent + QLatin1Char(' '));
}

QStringList Described(const QWidget* w)
{
    QStringList out;
    if (w)
        Describe(w, out);
    return out;
}

QWidget* Loaded(QUiLoader& loader, QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return loader.load(&buffer, nullptr);
}

// Where the two descriptions first part, for the failure message.
QString FirstDifference(const QStringList& a, const QStringList& b)
{
    for (int i = 0; i < qMin(a.size(), b.size()); ++i) {
        if (a.at(i) != b.at(i))
            return QStringLiteral("line %1:\n loader: %2\n tree:   %3").arg(i).arg(a.at(i), b.at(i));
    }
    return QStringLiteral("lengths %1 and %2").arg(a.size()).arg(b.size());
}

QByteArray Form(const QByteArray& body, const QByteArray& tail = QByteArray())
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ui version=\"4.0\"><class>W_Form</class>"
           "<widget class=\"QWidget\" name=\"W_Form\">"
           + body + "</widget>" + tail + "</ui>\n";
}

const QByteArray Margins0 = "<property name=\"leftMargin\"><number>0</number></property>"
                            "<property name=\"topMargin\"><number>0</number></property>"
                            "<property name=\"rightMargin\"><number>0</number></property>"
                            "<property name=\"bottomMargin\"><number>0</number></property>";

// Writes the form where the builder reads files; empty when it cannot.
QString WriteForm(const QTemporaryDir& dir, const QByteArray& form)
{
    QFile file(dir.filePath(QStringLiteral("form.ui")));
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly) || file.write(form) != form.size())
        return QString();
    return file.fileName();
}

} // namespace

class TestFormTree : public QObject
{
    Q_OBJECT

private slots:
    void shippedFormsBuildAlike_data();
    void shippedFormsBuildAlike();
    void manyBuiltFormsAreRead();
    void constructsBuildAlike_data();
    void constructsBuildAlike();
    void formConnectionsWork();
    void otherFormsAreLeftToTheLoader_data();
    void otherFormsAreLeftToTheLoader();
    void builderFollowsTheFile();
    void partsMadeLaterBuildAlike_data();
    void partsMadeLaterBuildAlike();
    void partMadeInAShownForm();

private:
    QUiLoader m_Loader;
};

void TestFormTree::shippedFormsBuildAlike_data()
{
    QTest::addColumn<QString>("path");
    QDirIterator it(QStringLiteral(KV_STAGE_THEMES), {QStringLiteral("*.ui")}, QDir::Files,
                    QDirIterator::Subdirectories);
    QStringList paths;
    while (it.hasNext())
        paths << it.next();
    paths.sort();
    QVERIFY2(!paths.isEmpty(), KV_STAGE_THEMES);
    for (const QString& path : paths)
        QTest::newRow(qPrintable(QDir(QStringLiteral(KV_STAGE_THEMES)).relativeFilePath(path))) << path;
}

void TestFormTree::shippedFormsBuildAlike()
{
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    std::unique_ptr<QWidget> pLoaded(Loaded(m_Loader, bytes));
    QVERIFY(pLoaded);
    const std::shared_ptr<const CFormTree> pTree = CFormTree::Read(bytes);
    if (!pTree)
        QSKIP("a form the loader builds (it has parts the tree does not take)");
    std::unique_ptr<QWidget> pBuilt(pTree->Build(m_Loader));
    QVERIFY(pBuilt);
    const QStringList expected = Described(pLoaded.get());
    const QStringList actual = Described(pBuilt.get());
    QVERIFY2(actual == expected, qPrintable(FirstDifference(expected, actual)));
    // A second build from the same tree is a new, equal form.
    std::unique_ptr<QWidget> pAgain(pTree->Build(m_Loader));
    QVERIFY(pAgain && pAgain.get() != pBuilt.get());
    QCOMPARE(Described(pAgain.get()), expected);
}

void TestFormTree::manyBuiltFormsAreRead()
{
    // The forms made once per entry or per box must not fall back to parsing.
    for (const char* form : {"buddy", "messagebox", "addbuddy"}) {
        for (const char* theme : {"theme1", "theme2"}) {
            QFile file(QStringLiteral(KV_STAGE_THEMES "/general/%1/Qt/forms/%2.ui")
                           .arg(QLatin1String(theme), QLatin1String(form)));
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
            const std::shared_ptr<const CFormTree> pTree = CFormTree::Read(file.readAll());
            QVERIFY2(pTree, qPrintable(file.fileName()));
            std::unique_ptr<QWidget> pBuilt(pTree->Build(m_Loader));
            QVERIFY2(pBuilt, qPrintable(file.fileName()));
        }
    }
}

void TestFormTree::constructsBuildAlike_data()
{
    QTest::addColumn<QByteArray>("form");

    QTest::newRow("properties of every kind") << Form(
        "<property name=\"geometry\"><rect><x>5</x><y>6</y><width>300</width><height>200</height></rect></property>"
        "<property name=\"cursor\"><cursorShape>PointingHandCursor</cursorShape></property>"
        "<property name=\"sizePolicy\"><sizepolicy hsizetype=\"Expanding\" vsizetype=\"Fixed\">"
        "<horstretch>2</horstretch><verstretch>1</verstretch></sizepolicy></property>"
        "<property name=\"maximumSize\"><size><width>400</width><height>300</height></size></property>"
        "<widget class=\"QLabel\" name=\"LB_A\">"
        "<property name=\"geometry\"><rect><x>10</x><y>20</y><width>30</width><height>40</height></rect></property>"
        "<property name=\"text\"><string>A &amp; &lt;b&gt;</string></property>"
        "<property name=\"alignment\"><set>Qt::AlignLeft|Qt::AlignVCenter</set></property>"
        "<property name=\"textFormat\"><enum>Qt::PlainText</enum></property>"
        "<property name=\"wordWrap\"><bool>true</bool></property>"
        "<property name=\"textInteractionFlags\"><set>Qt::NoTextInteraction</set></property>"
        "<property name=\"visible\"><bool>false</bool></property>"
        "</widget>"
        "<widget class=\"QLineEdit\" name=\"LE_B\">"
        "<property name=\"echoMode\"><enum>QLineEdit::Password</enum></property>"
        "<property name=\"maxLength\"><number>12</number></property></widget>"
        "<widget class=\"QFrame\" name=\"F_C\">"
        "<property name=\"frameShape\"><enum>QFrame::StyledPanel</enum></property>"
        "<property name=\"frameShadow\"><enum>QFrame::Raised</enum></property>"
        "<property name=\"lineWidth\"><number>0</number></property></widget>");
    QTest::newRow("nested boxes, spacers, stretches") << Form(
        "<layout class=\"QVBoxLayout\" name=\"VL\" stretch=\"0,1,2\">"
        "<property name=\"spacing\"><number>3</number></property>" + Margins0
        + "<property name=\"sizeConstraint\"><enum>QLayout::SetMinimumSize</enum></property>"
          "<item><widget class=\"QPushButton\" name=\"PB_A\"><property name=\"text\"><string>A</string></property>"
          "<property name=\"checkable\"><bool>true</bool></property>"
          "<property name=\"checked\"><bool>true</bool></property></widget></item>"
          "<item><layout class=\"QHBoxLayout\" name=\"HL\" stretch=\"1\">"
          "<item><spacer name=\"SP1\"><property name=\"orientation\"><enum>Qt::Horizontal</enum></property>"
          "<property name=\"sizeHint\" stdset=\"0\"><size><width>20</width><height>20</height></size></property>"
          "</spacer></item>"
          "<item><widget class=\"QCheckBox\" name=\"CB_B\"/></item></layout></item>"
          "<item><spacer name=\"SP2\"><property name=\"orientation\"><enum>Qt::Vertical</enum></property>"
          "<property name=\"sizeType\"><enum>QSizePolicy::Preferred</enum></property>"
          "<property name=\"sizeHint\" stdset=\"0\"><size><width>1</width><height>7</height></size></property>"
          "</spacer></item></layout>");
    QTest::newRow("margin and grid with spans") << Form(
        "<layout class=\"QGridLayout\" name=\"GL\" rowstretch=\"1,0\" columnstretch=\"0,3\">"
        "<property name=\"margin\"><number>4</number></property>"
        "<property name=\"horizontalSpacing\"><number>2</number></property>"
        "<property name=\"verticalSpacing\"><number>5</number></property>"
        "<item row=\"0\" column=\"0\" colspan=\"2\"><widget class=\"QLabel\" name=\"LB_Top\"/></item>"
        "<item row=\"1\" column=\"0\"><layout class=\"QHBoxLayout\" name=\"HL\">"
        "<item><widget class=\"QRadioButton\" name=\"RB_A\"><property name=\"autoExclusive\"><bool>true</bool>"
        "</property></widget></item></layout></item>"
        "<item row=\"1\" column=\"1\" rowspan=\"2\"><spacer name=\"SP\"/></item>"
        "<item row=\"2\" column=\"0\"><widget class=\"QProgressBar\" name=\"PGB\">"
        "<property name=\"maximum\"><number>0</number></property></widget></item>"
        "</layout>");
    QTest::newRow("tab pages") << Form(
        "<layout class=\"QVBoxLayout\" name=\"VL\"><item>"
        "<widget class=\"QTabWidget\" name=\"TW\">"
        "<property name=\"usesScrollButtons\"><bool>false</bool></property>"
        "<property name=\"currentIndex\"><number>1</number></property>"
        "<widget class=\"QWidget\" name=\"TAB_A\"><attribute name=\"title\"><string>First</string></attribute>"
        "<layout class=\"QHBoxLayout\" name=\"HL_A\"><item><widget class=\"QTextEdit\" name=\"TE\"/></item>"
        "</layout></widget>"
        "<widget class=\"QWidget\" name=\"TAB_B\"><attribute name=\"title\"><string/></attribute></widget>"
        "</widget></item></layout>");
}

void TestFormTree::constructsBuildAlike()
{
    QFETCH(QByteArray, form);
    std::unique_ptr<QWidget> pLoaded(Loaded(m_Loader, form));
    QVERIFY(pLoaded);
    const std::shared_ptr<const CFormTree> pTree = CFormTree::Read(form);
    QVERIFY(pTree);
    std::unique_ptr<QWidget> pBuilt(pTree->Build(m_Loader));
    QVERIFY(pBuilt);
    const QStringList expected = Described(pLoaded.get());
    QVERIFY2(Described(pBuilt.get()) == expected, qPrintable(FirstDifference(expected, Described(pBuilt.get()))));
}

void TestFormTree::formConnectionsWork()
{
    const QByteArray form = Form(
        "<layout class=\"QVBoxLayout\" name=\"VL\">"
        "<item><widget class=\"QCheckBox\" name=\"CB_Show\"/></item>"
        "<item><widget class=\"QFrame\" name=\"F_Shown\"/></item></layout>",
        "<connections><connection><sender>CB_Show</sender><signal>toggled(bool)</signal>"
        "<receiver>F_Shown</receiver><slot>setHidden(bool)</slot><hints/></connection>"
        "<connection><sender>CB_Gone</sender><signal>toggled(bool)</signal>"
        "<receiver>W_Form</receiver><slot>close()</slot></connection></connections>");
    const std::shared_ptr<const CFormTree> pTree = CFormTree::Read(form);
    QVERIFY(pTree);
    std::unique_ptr<QWidget> pBuilt(pTree->Build(m_Loader));
    QVERIFY(pBuilt);
    auto* pBox = pBuilt->findChild<QCheckBox*>(QStringLiteral("CB_Show"));
    auto* pFrame = pBuilt->findChild<QWidget*>(QStringLiteral("F_Shown"));
    QVERIFY(pBox && pFrame);
    QVERIFY(!pFrame->isHidden());
    pBox->setChecked(true);
    QVERIFY(pFrame->isHidden());
    pBox->setChecked(false);
    QVERIFY(!pFrame->isHidden());
}

void TestFormTree::otherFormsAreLeftToTheLoader_data()
{
    QTest::addColumn<QByteArray>("form");
    // Whether the tree reads the form and only its build gives way.
    QTest::addColumn<bool>("read");

    QTest::newRow("combo box") << Form("<widget class=\"QComboBox\" name=\"CO\"><item><property name=\"text\">"
                                       "<string>x</string></property></item></widget>")
                               << false;
    QTest::newRow("buddy") << Form("<widget class=\"QLabel\" name=\"LB\"><property name=\"buddy\">"
                                   "<cstring>LE</cstring></property></widget><widget class=\"QLineEdit\" name=\"LE\"/>")
                           << false;
    QTest::newRow("layout defaults") << Form("<layout class=\"QVBoxLayout\" name=\"VL\"/>",
                                             "<layoutdefault spacing=\"1\" margin=\"2\"/>")
                                     << false;
    QTest::newRow("tab stops") << Form("<widget class=\"QLineEdit\" name=\"LE\"/>",
                                       "<tabstops><tabstop>LE</tabstop></tabstops>")
                               << false;
    QTest::newRow("custom widget") << Form("<widget class=\"CMadeUp\" name=\"W\"/>",
                                           "<customwidgets><customwidget><class>CMadeUp</class>"
                                           "<extends>QWidget</extends></customwidget></customwidgets>")
                                   << false;
    QTest::newRow("not a form") << QByteArray("<html/>") << false;
    QTest::newRow("main window") << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ui version=\"4.0\">"
                                               "<class>MW_Form</class><widget class=\"QMainWindow\" name=\"MW_Form\">"
                                               "<widget class=\"QWidget\" name=\"W_Central\"><widget class=\"QLabel\""
                                               " name=\"LB\"/></widget></widget></ui>\n")
                                 << false;
    QTest::newRow("main window inside") << Form("<widget class=\"QMainWindow\" name=\"MW\"/>") << false;
    QTest::newRow("string on a dynamic property")
        << Form("<property name=\"kind\" stdset=\"0\"><string>x</string></property>") << true;
    QTest::newRow("unknown enumeration key")
        << Form("<widget class=\"QLabel\" name=\"LB\"><property name=\"textFormat\"><enum>Qt::Nothing</enum>"
                "</property></widget>")
        << true;
    QTest::newRow("line") << Form("<widget class=\"QFrame\" name=\"LN\"><property name=\"orientation\">"
                                  "<enum>Qt::Horizontal</enum></property></widget>")
                          << true;
}

void TestFormTree::otherFormsAreLeftToTheLoader()
{
    QFETCH(QByteArray, form);
    QFETCH(bool, read);
    const std::shared_ptr<const CFormTree> pTree = CFormTree::Read(form);
    QCOMPARE(bool(pTree), read);
    if (pTree)
        QVERIFY(!pTree->Build(m_Loader));

    // Through the builder the form is the loader's, whatever the tree did.
    QTemporaryDir dir;
    const QString path = WriteForm(dir, form);
    QVERIFY(!path.isEmpty());
    CUiBuilder builder(path, QSize(100, 100));
    std::unique_ptr<QWidget> pLoaded(Loaded(m_Loader, form));
    QPointer<QWidget> pBuilt = builder.GetWidget();
    QCOMPARE(bool(pBuilt), bool(pLoaded));
    QCOMPARE(Described(pBuilt), Described(pLoaded.get()));
    delete pBuilt.data();
}

void TestFormTree::builderFollowsTheFile()
{
    // A builder made for a file whose bytes changed builds the new form, not
    // the tree read from the old bytes.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("form.ui"));
    for (const char* text : {"old", "new", "old"}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(Form(QByteArray("<widget class=\"QLabel\" name=\"LB\"><property name=\"text\"><string>") + text
                        + "</string></property></widget>"));
        file.close();
        CUiBuilder builder(path, QSize(100, 100));
        builder.Prepare();
        CUiBuilder copy = builder;
        std::unique_ptr<QWidget> pForm(copy.GetWidget());
        QVERIFY(pForm);
        QCOMPARE(pForm->findChild<QWidget*>(QStringLiteral("LB"))->property("text").toString(), QLatin1String(text));
    }
}

void TestFormTree::partsMadeLaterBuildAlike_data()
{
    QTest::addColumn<QByteArray>("form");
    QTest::addColumn<QString>("part");
    // A widget of the part's content.
    QTest::addColumn<QString>("inner");
    // Whether a second build leaves the part empty.
    QTest::addColumn<bool>("left");

    QFile buddy(QStringLiteral(KV_STAGE_THEMES "/general/theme1/Qt/forms/buddy.ui"));
    QVERIFY(buddy.open(QIODevice::ReadOnly));
    const QByteArray tabs = Form(
        "<layout class=\"QVBoxLayout\" name=\"VL\"><item>"
        "<widget class=\"QTabWidget\" name=\"TW\">"
        "<property name=\"currentIndex\"><number>1</number></property>"
        "<widget class=\"QWidget\" name=\"TAB_A\"><attribute name=\"title\"><string>First</string></attribute>"
        "<layout class=\"QHBoxLayout\" name=\"HL_A\" stretch=\"2,1\"><item><widget class=\"QTextEdit\" name=\"TE\"/></item>"
        "<item><spacer name=\"SP\"/></item></layout></widget>"
        "<widget class=\"QWidget\" name=\"TAB_B\"><attribute name=\"title\"><string/></attribute></widget>"
        "</widget></item><item><widget class=\"QLabel\" name=\"LB_After\"/></item></layout>");
    QTest::newRow("an entry's open part") << buddy.readAll() << "F_Open" << "TW_Tabs" << true;
    QTest::newRow("a tab widget with its pages") << tabs << "TW" << "TE" << true;
    QTest::newRow("a tab page is made whole") << tabs << "TAB_A" << "TE" << false;
    QTest::newRow("a form with connections is made whole")
        << Form("<layout class=\"QVBoxLayout\" name=\"VL\"><item><widget class=\"QFrame\" name=\"F_Part\">"
                "<layout class=\"QVBoxLayout\" name=\"VL_P\"><item><widget class=\"QCheckBox\" name=\"CB\"/></item>"
                "</layout></widget></item></layout>",
                "<connections><connection><sender>CB</sender><signal>toggled(bool)</signal>"
                "<receiver>W_Form</receiver><slot>close()</slot></connection></connections>")
        << "F_Part" << "CB" << false;
}

void TestFormTree::partsMadeLaterBuildAlike()
{
    QFETCH(QByteArray, form);
    QFETCH(QString, part);
    QFETCH(QString, inner);
    QFETCH(bool, left);
    std::unique_ptr<QWidget> pLoaded(Loaded(m_Loader, form));
    QVERIFY(pLoaded);
    const QStringList expected = Described(pLoaded.get());
    const std::shared_ptr<const CFormTree> pTree = CFormTree::Read(form);
    QVERIFY(pTree);

    // Until the tree has built the form whole, it builds it whole.
    std::unique_ptr<QWidget> pFirst(pTree->Build(m_Loader, {part}));
    QVERIFY(pFirst);
    QCOMPARE(Described(pFirst.get()), expected);
    QWidget* pPartOfFirst = pFirst->findChild<QWidget*>(part);
    QVERIFY(pPartOfFirst && !CFormTree::IsPartLeft(pPartOfFirst));
    QVERIFY(!CFormTree::BuildPart(m_Loader, pPartOfFirst));

    std::unique_ptr<QWidget> pBuilt(pTree->Build(m_Loader, {part}));
    QVERIFY(pBuilt);
    QWidget* pPart = pBuilt->findChild<QWidget*>(part);
    QVERIFY(pPart);
    QCOMPARE(CFormTree::IsPartLeft(pPart), left);
    QCOMPARE(!pBuilt->findChild<QWidget*>(inner), left);
    if (left) {
        QVERIFY(!pPart->layout());
        QVERIFY(CFormTree::BuildPart(m_Loader, pPart));
        QVERIFY(!CFormTree::IsPartLeft(pPart));
    }
    QVERIFY2(Described(pBuilt.get()) == expected, qPrintable(FirstDifference(expected, Described(pBuilt.get()))));
    // Made once: a second call adds nothing.
    QVERIFY(!CFormTree::BuildPart(m_Loader, pPart));
    QCOMPARE(Described(pBuilt.get()), expected);
}

void TestFormTree::partMadeInAShownForm()
{
    // The part's content shows with it, except what the form hides; made
    // through the builder, as a window does.
    const QByteArray form = Form(
        "<layout class=\"QVBoxLayout\" name=\"VL\"><item><widget class=\"QFrame\" name=\"F_Part\">"
        "<layout class=\"QVBoxLayout\" name=\"VL_P\"><item><widget class=\"QLabel\" name=\"LB_Shown\"/></item>"
        "<item><widget class=\"QLabel\" name=\"LB_Hidden\"><property name=\"visible\"><bool>false</bool></property>"
        "</widget></item></layout></widget></item></layout>");
    QTemporaryDir dir;
    const QString path = WriteForm(dir, form);
    QVERIFY(!path.isEmpty());
    CUiBuilder whole(path, QSize(100, 100));
    whole.SetPartsLater({QStringLiteral("F_Part")});
    std::unique_ptr<QWidget> pWhole(whole.GetWidget());
    QVERIFY(pWhole && pWhole->findChild<QWidget*>(QStringLiteral("LB_Shown")));

    CUiBuilder builder(path, QSize(100, 100));
    builder.SetPartsLater({QStringLiteral("F_Part")});
    std::unique_ptr<QWidget> pForm(builder.GetWidget());
    QVERIFY(pForm);
    auto* pPart = pForm->findChild<QWidget*>(QStringLiteral("F_Part"));
    QVERIFY(pPart && !pForm->findChild<QWidget*>(QStringLiteral("LB_Shown")));
    pForm->show();
    QVERIFY(pPart->isVisible());
    QVERIFY(CUiManager::BuildPart(pPart));
    auto* pShown = pForm->findChild<QWidget*>(QStringLiteral("LB_Shown"));
    auto* pHidden = pForm->findChild<QWidget*>(QStringLiteral("LB_Hidden"));
    QVERIFY(pShown && pHidden);
    QVERIFY(pShown->isVisible());
    QVERIFY(pHidden->isHidden());
    QVERIFY(!CUiManager::BuildPart(pPart));
    // A builder of the same file without parts for later builds it whole.
    CUiBuilder plain(path, QSize(100, 100));
    std::unique_ptr<QWidget> pPlain(plain.GetWidget());
    QVERIFY(pPlain && pPlain->findChild<QWidget*>(QStringLiteral("LB_Shown")));
}

QTEST_MAIN(TestFormTree)
#include "tst_formtree.moc"
