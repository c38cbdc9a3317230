/*
 * Parses a Qt Designer form into a plain tree once, then makes widgets from that tree as often as
 * asked without parsing the text again. Reading is strict: an element, attribute or class outside
 * the supported set makes Read return null, so a tree that exists holds only what the builder has
 * code for. Build walks the tree from the root, with one SBuild carrying the loader, the
 * translation context and a failure flag through the recursion; once the flag is set the walk
 * stops and the half-made form is deleted. After one whole build, later builds may leave named
 * widgets empty with a CFormPart note inside, and BuildPart fills such a widget from its note.
 */
#include "CFormTree.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QCursor>
#include <QDomDocument>
#include <QDomElement>
#include <QGridLayout>
#include <QLayout>
#include <QLoggingCategory>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QRect>
#include <QSet>
#include <QSize>
#include <QSizePolicy>
#include <QSpacerItem>
#include <QTabWidget>
#include <QUiLoader>
#include <QVariant>
#include <QWidget>
#include <QXmlStreamReader>

#include <algorithm>
#include <climits>
#include <vector>

// One widget element as read from the form. Nothing changes a node once Read has returned, and
// CFormPart keeps raw pointers to nodes, so the vectors must not grow or be reordered after
// reading.
struct CFormTree::SWidget
{
    // A property's value before conversion. Which members count depends on the kind; the text is
    // checked against the target's meta-object only while building, because only then does the
    // object exist.
    struct SValue
    {
        enum EKind { String, Number, Bool, Enum, Set, Rect, Size, SizePolicy, Cursor };
        EKind kind = String;
        // The text, enumeration key(s), cursor key or horizontal policy.
        QString text;
        // The vertical policy.
        QString text2;
        // The number; a rectangle's x, y, width, height; a size's width,
        // height; a policy's two stretches.
        int n[4] = {0, 0, 0, 0};
    };
    // Properties stay in document order and a repeated name is kept: Apply sets each in turn,
    // while Find returns the last, so both end with the same value.
    struct SProperty
    {
        QString name;
        SValue value;
    };
    // Layouts hold items and items hold layouts, so one of the two types has to be declared ahead;
    // the vector may name it while it is still incomplete.
    struct SItem;
    struct SLayout
    {
        QString cls, name;
        QList<SProperty> props;
        QString stretch, rowStretch, columnStretch;
        std::vector<SItem> items;
    };
    struct SItem
    {
        enum EKind { Widget, Layout, Spacer };
        EKind kind = Widget;
        // True for items of a grid, which must name a row and column; box items leave it false and
        // keep the defaults below.
        bool cell = false;
        int row = 0, column = 0, rowSpan = 1, columnSpan = 1;
        // This and the next member hold one element or none, chosen by the kind. They are vectors
        // because a type cannot contain itself by value.
        std::vector<SWidget> widget;
        std::vector<SLayout> layout;
        QList<SProperty> spacer;
    };

    QString cls, name;
    QList<SProperty> props;
    // Marks a page of a tab widget. It is kept apart from the title so that a page with an empty
    // title still counts as a page.
    bool hasTitle = false;
    QString title;
    std::vector<SWidget> children;
    // Empty or one layout; ReadWidget refuses a second one.
    std::vector<SLayout> layout;
};

Q_LOGGING_CATEGORY(lcFormTree, "kestrova.themes.forms")

namespace {
using SWidget = CFormTree::SWidget;
using SValue = SWidget::SValue;
using SProperty = SWidget::SProperty;
using SLayout = SWidget::SLayout;
using SItem = SWidget::SItem;

// Classes the form loader builds without extra steps of its own (items,
// pages of other kinds, central widgets, scrolled contents, buddies).
const QSet<QString>& PlainClasses()
{
    static const QSet<QString> classes = {
        QStringLiteral("QWidget"),      QStringLiteral("QFrame"),         QStringLiteral("QLabel"),
        QStringLiteral("QPushButton"),  QStringLiteral("QToolButton"),    QStringLiteral("QCheckBox"),
        QStringLiteral("QRadioButton"), QStringLiteral("QLineEdit"),      QStringLiteral("QTextEdit"),
        QStringLiteral("QTextBrowser"), QStringLiteral("QPlainTextEdit"), QStringLiteral("QProgressBar"),
        QStringLiteral("QSlider"),      QStringLiteral("QGroupBox"),      QStringLiteral("QTabWidget")};
    return classes;
}

// The layouts BuildLayout knows how to fill: the two boxes through QBoxLayout and the grid by
// cell. A class added here also needs a branch there for placing items.
const QSet<QString>& LayoutClasses()
{
    static const QSet<QString> classes = {QStringLiteral("QVBoxLayout"), QStringLiteral("QHBoxLayout"),
                                          QStringLiteral("QGridLayout")};
    return classes;
}

// Child elements only, in document order; text and comments between them are skipped, so
// indentation in the form does not affect the counts the readers check.
QList<QDomElement> Children(const QDomElement& e)
{
    QList<QDomElement> list;
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        list.append(c);
    return list;
}

// False as soon as the element has an attribute not in the list; an empty list means none are
// allowed. A string marked notr, for example, is refused through this check, since Translated
// would otherwise translate it like the rest.
bool OnlyAttributes(const QDomElement& e, std::initializer_list<const char*> allowed)
{
    const QDomNamedNodeMap attributes = e.attributes();
    for (int i = 0; i < attributes.count(); ++i) {
        const QString name = attributes.item(i).nodeName();
        bool known = false;
        for (const char* a : allowed)
            known = known || name == QLatin1String(a);
        if (!known)
            return false;
    }
    return true;
}

// The whole text must be a number: "12" gives 12, while "12px" fails and leaves 0 in value.
// Callers drop the result on failure.
bool ReadInt(const QDomElement& e, int& value)
{
    bool ok = false;
    value = e.text().toInt(&ok);
    return ok && OnlyAttributes(e, {}) && Children(e).isEmpty();
}

// The named number children of a rectangle or size, in the given order.
bool ReadInts(const QDomElement& e, std::initializer_list<const char*> names, int* values)
{
    const QList<QDomElement> children = Children(e);
    // The equal count together with the look-up of each name leaves no room for extra or doubled
    // children: two widths and no height pass the count but fail at height.
    if (children.size() != int(names.size()))
        return false;
    int i = 0;
    for (const char* name : names) {
        // Values land in the order of the names, not of the document: height 20 written before
        // width 10 still gives 10, 20 for a size.
        const QDomElement c = e.firstChildElement(QLatin1String(name));
        if (c.isNull() || !ReadInt(c, values[i++]))
            return false;
    }
    return true;
}

bool ReadText(const QDomElement& e, QString& text)
{
    if (!OnlyAttributes(e, {}) || !Children(e).isEmpty())
        return false;
    text = e.text();
    return true;
}

// Stores the value by its tag, with numbers parsed now and keys left as text. False for an unknown
// tag or a malformed value, which ends the reading of the whole form; v may then be half filled.
bool ReadValue(const QDomElement& e, SValue& v)
{
    const QString tag = e.tagName();
    if (tag == QLatin1String("string")) {
        v.kind = SValue::String;
        return ReadText(e, v.text);
    }
    if (tag == QLatin1String("number")) {
        v.kind = SValue::Number;
        return ReadInt(e, v.n[0]);
    }
    // The text is kept as it stands; Variant takes exactly "true" as true and anything else as
    // false.
    if (tag == QLatin1String("bool")) {
        v.kind = SValue::Bool;
        return ReadText(e, v.text);
    }
    if (tag == QLatin1String("enum")) {
        v.kind = SValue::Enum;
        return ReadText(e, v.text);
    }
    if (tag == QLatin1String("set")) {
        v.kind = SValue::Set;
        return ReadText(e, v.text);
    }
    if (tag == QLatin1String("cursorShape")) {
        v.kind = SValue::Cursor;
        return ReadText(e, v.text);
    }
    if (tag == QLatin1String("rect")) {
        v.kind = SValue::Rect;
        return OnlyAttributes(e, {}) && ReadInts(e, {"x", "y", "width", "height"}, v.n);
    }
    if (tag == QLatin1String("size")) {
        v.kind = SValue::Size;
        return OnlyAttributes(e, {}) && ReadInts(e, {"width", "height"}, v.n);
    }
    if (tag == QLatin1String("sizepolicy")) {
        v.kind = SValue::SizePolicy;
        // Both policies must be given as attributes, for the stretches are the only children
        // ReadInts accepts below.
        if (!OnlyAttributes(e, {"hsizetype", "vsizetype"}) || !e.hasAttribute(QStringLiteral("hsizetype"))
            || !e.hasAttribute(QStringLiteral("vsizetype")))
            return false;
        v.text = e.attribute(QStringLiteral("hsizetype"));
        v.text2 = e.attribute(QStringLiteral("vsizetype"));
        return ReadInts(e, {"horstretch", "verstretch"}, v.n);
    }
    return false;
}

// Appends one property, or refuses when there is not exactly one value child. The stdset attribute
// is accepted but not stored.
bool ReadProperty(const QDomElement& e, QList<SProperty>& props)
{
    const QList<QDomElement> children = Children(e);
    if (!OnlyAttributes(e, {"name", "stdset"}) || children.size() != 1)
        return false;
    SProperty p;
    p.name = e.attribute(QStringLiteral("name"));
    // A label's buddy is looked up once the whole form exists.
    if (p.name.isEmpty() || p.name == QLatin1String("buddy") || !ReadValue(children.first(), p.value))
        return false;
    props.append(p);
    return true;
}

// Widgets hold layouts and layouts hold widgets, so the two readers call each other. tabPage is
// true when the parent element is a QTabWidget.
bool ReadWidget(const QDomElement& e, SWidget& w, bool tabPage);

// Fills l from a layout element and everything below it. On false, l is left part-way filled and
// the caller gives up the tree.
bool ReadLayout(const QDomElement& e, SLayout& l)
{
    if (!OnlyAttributes(e, {"class", "name", "stretch", "rowstretch", "columnstretch"}))
        return false;
    l.cls = e.attribute(QStringLiteral("class"));
    l.name = e.attribute(QStringLiteral("name"));
    l.stretch = e.attribute(QStringLiteral("stretch"));
    l.rowStretch = e.attribute(QStringLiteral("rowstretch"));
    l.columnStretch = e.attribute(QStringLiteral("columnstretch"));
    if (!LayoutClasses().contains(l.cls))
        return false;
    const bool grid = l.cls == QLatin1String("QGridLayout");
    // Stretches the loader would refuse part-way are left to the loader.
    for (const QString& list : {l.stretch, l.rowStretch, l.columnStretch}) {
        // An absent list has to be skipped here, because splitting an empty string still gives one
        // empty part, which is not a number.
        if (list.isEmpty())
            continue;
        for (const QString& part : list.split(QLatin1Char(','))) {
            bool ok = false;
            // "1,0,2" passes; "1,,2" and "1,-1" do not. The builder can therefore convert the
            // parts later without checking them again.
            if (part.toInt(&ok) < 0 || !ok)
                return false;
        }
    }
    // A box takes one list for its items, a grid one for rows and one for columns. A list of the
    // wrong sort is refused, as the builder would never apply it.
    if ((grid && !l.stretch.isEmpty()) || (!grid && (!l.rowStretch.isEmpty() || !l.columnStretch.isEmpty())))
        return false;
    for (const QDomElement& c : Children(e)) {
        if (c.tagName() == QLatin1String("property")) {
            if (!ReadProperty(c, l.props))
                return false;
            continue;
        }
        if (c.tagName() != QLatin1String("item"))
            return false;
        SItem item;
        if (grid) {
            if (!OnlyAttributes(c, {"row", "column", "rowspan", "colspan"}) || !c.hasAttribute(QStringLiteral("row"))
                || !c.hasAttribute(QStringLiteral("column")))
                return false;
            // The flags start as true so that an absent span, which is not parsed, counts as valid
            // and keeps its default of 1.
            bool ok[4] = {true, true, true, true};
            item.cell = true;
            item.row = c.attribute(QStringLiteral("row")).toInt(&ok[0]);
            item.column = c.attribute(QStringLiteral("column")).toInt(&ok[1]);
            if (c.hasAttribute(QStringLiteral("rowspan")))
                item.rowSpan = c.attribute(QStringLiteral("rowspan")).toInt(&ok[2]);
            if (c.hasAttribute(QStringLiteral("colspan")))
                item.columnSpan = c.attribute(QStringLiteral("colspan")).toInt(&ok[3]);
            if (!ok[0] || !ok[1] || !ok[2] || !ok[3])
                return false;
        } else if (!OnlyAttributes(c, {})) {
            // An attribute on a box item, such as an alignment, has no place in SItem and would be
            // lost without notice.
            return false;
        }
        const QList<QDomElement> content = Children(c);
        // An item wraps exactly one widget, layout or spacer; the builder relies on this when it
        // takes the front of the vector.
        if (content.size() != 1)
            return false;
        const QDomElement& inner = content.first();
        if (inner.tagName() == QLatin1String("widget")) {
            item.kind = SItem::Widget;
            // The element is made first and filled in place. Reading deeper grows only the vectors
            // inside it, so the reference stays valid for the call.
            item.widget.emplace_back();
            if (!ReadWidget(inner, item.widget.back(), false))
                return false;
        } else if (inner.tagName() == QLatin1String("layout")) {
            item.kind = SItem::Layout;
            item.layout.emplace_back();
            if (!ReadLayout(inner, item.layout.back()))
                return false;
        } else if (inner.tagName() == QLatin1String("spacer")) {
            item.kind = SItem::Spacer;
            if (!OnlyAttributes(inner, {"name"}))
                return false;
            for (const QDomElement& p : Children(inner)) {
                if (p.tagName() != QLatin1String("property") || !ReadProperty(p, item.spacer))
                    return false;
            }
        } else {
            return false;
        }
        l.items.push_back(std::move(item));
    }
    return true;
}

// Fills w from a widget element and its descendants, with the same rule as ReadLayout: false gives
// up the whole tree.
bool ReadWidget(const QDomElement& e, SWidget& w, bool tabPage)
{
    if (!OnlyAttributes(e, {"class", "name"}))
        return false;
    w.cls = e.attribute(QStringLiteral("class"));
    w.name = e.attribute(QStringLiteral("name"));
    if (!PlainClasses().contains(w.cls))
        return false;
    // Passed on to the child widgets, which are then pages and must carry a title.
    const bool tabs = w.cls == QLatin1String("QTabWidget");
    for (const QDomElement& c : Children(e)) {
        const QString tag = c.tagName();
        if (tag == QLatin1String("property")) {
            if (!ReadProperty(c, w.props))
                return false;
        } else if (tag == QLatin1String("attribute")) {
            // Only a tab page's title; a page without one is the loader's.
            const QList<QDomElement> value = Children(c);
            if (!tabPage || w.hasTitle || !OnlyAttributes(c, {"name"})
                || c.attribute(QStringLiteral("name")) != QLatin1String("title") || value.size() != 1
                || value.first().tagName() != QLatin1String("string") || !ReadText(value.first(), w.title))
                return false;
            w.hasTitle = true;
        } else if (tag == QLatin1String("widget")) {
            w.children.emplace_back();
            if (!ReadWidget(c, w.children.back(), tabs))
                return false;
        } else if (tag == QLatin1String("layout")) {
            // A second layout is refused, and so is one on a tab widget, which arranges its pages
            // itself.
            if (!w.layout.empty() || tabs)
                return false;
            w.layout.emplace_back();
            if (!ReadLayout(c, w.layout.back()))
                return false;
        } else {
            return false;
        }
    }
    // A page's geometry would be taken while it has no parent yet.
    if (tabPage && (!w.hasTitle || std::any_of(w.props.cbegin(), w.props.cend(), [](const SProperty& p) {
                        return p.name == QLatin1String("geometry");
                    })))
        return false;
    if (tabs) {
        // Other page classes are left out even when they are plain classes elsewhere.
        for (const SWidget& page : w.children) {
            if (page.cls != QLatin1String("QWidget"))
                return false;
        }
    }
    return true;
}

// Building, in the form loader's order: a widget's properties, its child
// widgets, its layout with the layout's items, its page in a tab widget.
struct SBuild
{
    // Makes the bare widgets and layouts; properties, margins, items and pages are then set by the
    // functions below.
    QUiLoader& loader;
    // The form's class name in UTF-8, used as the translation context for each string of the form.
    QByteArray context;
    // Set once and not cleared again. The functions below may return a half-made object with it
    // set, so a non-null result alone does not mean success.
    bool failed = false;
    // Widgets made empty, with a note of what they hold.
    const QStringList* later = nullptr;
    // Set together with later, and copied into each note so that the nodes outlive the caller's
    // own hold on the tree.
    std::shared_ptr<const CFormTree> tree{};
};

// Left in a widget made empty: the tree and the widget's place in it.
class CFormPart : public QObject
{
public:
    // The note is a child object of the widget it describes, so it goes when the widget goes.
    CFormPart(QWidget* part, std::shared_ptr<const CFormTree> tree, const SWidget* node)
        : QObject(part), m_pTree(std::move(tree)), m_pNode(node)
    {}
    // Keeps alive the tree that m_pNode points into; the node is not owned on its own.
    std::shared_ptr<const CFormTree> m_pTree;
    const SWidget* m_pNode;
};

// Looks at direct children only, so a note left deeper inside belongs to the inner widget. Null
// for a null widget or one without a note.
CFormPart* PartNote(const QWidget* part)
{
    if (!part)
        return nullptr;
    for (QObject* child : part->children()) {
        // The class has no meta-object of its own, so qobject_cast could not tell it from a plain
        // QObject.
        if (auto* note = dynamic_cast<CFormPart*>(child))
            return note;
    }
    return nullptr;
}

QString Translated(const SBuild& b, const QString& text)
{
    return QCoreApplication::translate(b.context.constData(), text.toUtf8().constData());
}

// An enumeration key as the loader reads it: qualified or not, the same
// value; anything it would not find is not guessed at.
bool EnumValue(const QMetaEnum& e, const QString& key, bool flags, int& value)
{
    // A set is accepted only for a flag type and a single key only for a plain enumeration. This
    // also refuses the invalid enumeration PropertyEnum gives for an unknown property.
    if (!e.isValid() || e.isFlag() != flags)
        return false;
    const QByteArray given = key.toUtf8();
    bool ok = false;
    value = flags ? e.keysToValue(given.constData(), &ok) : e.keyToValue(given.constData(), &ok);
    if (!ok)
        return false;
    if (!flags) {
        // For "QFrame::Box" the last colon is at 7, so the bare key is "Box"; it must give the
        // same value as the qualified one.
        const int colon = key.lastIndexOf(QLatin1Char(':'));
        if (colon >= 0) {
            bool bareOk = false;
            const int bare = e.keyToValue(key.mid(colon + 1).toUtf8().constData(), &bareOk);
            if (!bareOk || bare != value)
                return false;
        }
    }
    return true;
}

QMetaEnum PropertyEnum(const QObject* o, const QString& name)
{
    const QMetaObject* meta = o->metaObject();
    const int index = meta->indexOfProperty(name.toUtf8().constData());
    return index < 0 ? QMetaEnum() : meta->property(index).enumerator();
}

// Leaves policy as it was when the key is unknown.
bool PolicyValue(const QString& key, QSizePolicy::Policy& policy)
{
    int value = 0;
    if (!EnumValue(QMetaEnum::fromType<QSizePolicy::Policy>(), key, false, value))
        return false;
    policy = QSizePolicy::Policy(value);
    return true;
}

// Converts a stored value to what setProperty takes for object o. False means the object has no
// fitting property or key, and Apply turns that into a failed build.
bool Variant(SBuild& b, const QObject* o, const SProperty& p, QVariant& v)
{
    const SValue& value = p.value;
    switch (value.kind) {
    case SValue::String:
        // A string goes only where a property of that name takes it.
        if (o->metaObject()->indexOfProperty(p.name.toUtf8().constData()) < 0)
            return false;
        v = Translated(b, value.text);
        return true;
    case SValue::Number: v = value.n[0]; return true;
    case SValue::Bool: v = value.text == QLatin1String("true"); return true;
    case SValue::Rect: v = QRect(value.n[0], value.n[1], value.n[2], value.n[3]); return true;
    case SValue::Size: v = QSize(value.n[0], value.n[1]); return true;
    case SValue::Enum:
    case SValue::Set: {
        int n = 0;
        if (!EnumValue(PropertyEnum(o, p.name), value.text, value.kind == SValue::Set, n))
            return false;
        // Passed as a plain int, which Qt converts to the property's enumeration or flag type when
        // setting it.
        v = n;
        return true;
    }
    case SValue::SizePolicy: {
        QSizePolicy policy;
        policy.setHorizontalStretch(value.n[0]);
        policy.setVerticalStretch(value.n[1]);
        QSizePolicy::Policy horizontal = QSizePolicy::Fixed;
        QSizePolicy::Policy vertical = QSizePolicy::Fixed;
        if (!PolicyValue(value.text, horizontal) || !PolicyValue(value.text2, vertical))
            return false;
        policy.setHorizontalPolicy(horizontal);
        policy.setVerticalPolicy(vertical);
        v = QVariant::fromValue(policy);
        return true;
    }
    case SValue::Cursor: {
        int shape = 0;
        if (!EnumValue(QMetaEnum::fromType<Qt::CursorShape>(), value.text, false, shape))
            return false;
        v = QVariant::fromValue(QCursor(Qt::CursorShape(shape)));
        return true;
    }
    }
    return false;
}

// Sets the properties in document order and stops at the first that cannot be converted. It serves
// layouts as well as widgets, hence the check of the object's type inside.
void Apply(SBuild& b, QObject* o, const QList<SProperty>& props)
{
    for (const SProperty& p : props) {
        QVariant v;
        if (!Variant(b, o, p, v)) {
            b.failed = true;
            return;
        }
        // Two rules hold for widgets only. With no parent, a geometry of 10, 20, 300, 200 resizes
        // to 300 by 200 and drops the position, which is left to whoever places the form.
        const bool widget = o->isWidgetType();
        // A line (a frame with an orientation) is the loader's special case.
        if (widget && p.name == QLatin1String("orientation")
            && !qstrcmp(o->metaObject()->className(), "QFrame")) {
            b.failed = true;
            return;
        }
        // The top-level widget takes only the size of its geometry.
        if (widget && !o->parent() && p.name == QLatin1String("geometry"))
            static_cast<QWidget*>(o)->resize(v.toRect().size());
        else
            o->setProperty(p.name.toUtf8().constData(), v);
    }
}

const SProperty* Find(const QList<SProperty>& props, const char* name)
{
    // The last one counts, as in the loader's look-up by name.
    for (int i = props.size() - 1; i >= 0; --i) {
        if (props.at(i).name == QLatin1String(name))
            return &props.at(i);
    }
    return nullptr;
}

// Returns whether the property is there at all. When it is absent value stays untouched, so
// callers preset a default; when present with another kind it reads as 0.
bool Number(const QList<SProperty>& props, const char* name, int& value)
{
    const SProperty* p = Find(props, name);
    if (!p)
        return false;
    value = p->value.kind == SValue::Number ? p->value.n[0] : 0;
    return true;
}

QWidget* BuildWidget(SBuild& b, const SWidget& w, QWidget* parent);

// Makes a layout with its items. Widgets at any depth of nested layouts get parentWidget as their
// parent, since a layout cannot be a widget's parent. Null only when no layout was made; on a
// later failure the unfinished layout comes back for the caller to deal with.
QLayout* BuildLayout(SBuild& b, const SLayout& l, QLayout* parentLayout, QWidget* parentWidget)
{
    QObject* owner = parentLayout ? static_cast<QObject*>(parentLayout) : parentWidget;
    // A second layout on one widget is the loader's case.
    if (!parentLayout && parentWidget->layout()) {
        b.failed = true;
        return nullptr;
    }
    QLayout* layout = b.loader.createLayout(l.cls, owner, l.name);
    if (!layout) {
        b.failed = true;
        return nullptr;
    }
    // INT_MIN stands for not given, so that 0 and negative numbers in the form still count as
    // given.
    int margin = INT_MIN;
    int spacing = INT_MIN;
    Number(l.props, "margin", margin);
    Number(l.props, "spacing", spacing);
    if (margin != INT_MIN) {
        layout->setContentsMargins(margin, margin, margin, margin);
    } else {
        // The current margins are read first and only the named sides replaced: with 9 on all
        // sides and leftMargin 0, the result is 0, 9, 9, 9.
        int left = -1, top = -1, right = -1, bottom = -1;
        layout->getContentsMargins(&left, &top, &right, &bottom);
        Number(l.props, "leftMargin", left);
        Number(l.props, "topMargin", top);
        Number(l.props, "rightMargin", right);
        Number(l.props, "bottomMargin", bottom);
        layout->setContentsMargins(left, top, right, bottom);
    }
    auto* grid = qobject_cast<QGridLayout*>(layout);
    // A common spacing wins over the separate ones, which are then not looked at here.
    if (spacing != INT_MIN) {
        layout->setSpacing(spacing);
    } else if (grid) {
        int value = 0;
        if (Number(l.props, "horizontalSpacing", value))
            grid->setHorizontalSpacing(value);
        if (Number(l.props, "verticalSpacing", value))
            grid->setVerticalSpacing(value);
    }
    // All of the layout's properties pass through here, including the margins and spacing handled
    // above, so each has to be convertible or the build fails.
    Apply(b, layout, l.props);
    auto* box = qobject_cast<QBoxLayout*>(layout);
    for (const SItem& item : l.items) {
        if (b.failed)
            break;
        switch (item.kind) {
        case SItem::Widget: {
            // A widget that failed inside still comes back non-null and is placed; it is deleted
            // with the form, as it already has its parent.
            QWidget* child = BuildWidget(b, item.widget.front(), parentWidget);
            if (!child)
                break;
            if (grid && item.cell)
                grid->addWidget(child, item.row, item.column, item.rowSpan, item.columnSpan);
            else if (box)
                box->addWidget(child);
            else
                b.failed = true;
            break;
        }
        case SItem::Layout: {
            QLayout* child = BuildLayout(b, item.layout.front(), layout, parentWidget);
            if (!child)
                break;
            // The nested layout has not been added to anything yet, so no parent would delete it.
            if (b.failed) {
                delete child;
                break;
            }
            if (grid && item.cell)
                grid->addLayout(child, item.row, item.column, item.rowSpan, item.columnSpan);
            else if (box)
                box->addLayout(child);
            else
                b.failed = true;
            break;
        }
        case SItem::Spacer: {
            QSize size(0, 0);
            // The size type applies along the spacer's orientation. Without properties the result
            // is a horizontal, expanding spacer of size 0 by 0.
            QSizePolicy::Policy sizeType = QSizePolicy::Expanding;
            bool vertical = false;
            for (const SProperty& p : item.spacer) {
                if (p.name == QLatin1String("sizeHint") && p.value.kind == SValue::Size) {
                    size = QSize(p.value.n[0], p.value.n[1]);
                } else if (p.name == QLatin1String("sizeType") && p.value.kind == SValue::Enum) {
                    if (!PolicyValue(p.value.text, sizeType))
                        b.failed = true;
                } else if (p.name == QLatin1String("orientation") && p.value.kind == SValue::Enum) {
                    int value = 0;
                    if (!EnumValue(QMetaEnum::fromType<Qt::Orientation>(), p.value.text, false, value))
                        b.failed = true;
                    vertical = value == Qt::Vertical;
                } else {
                    // A property name or kind not handled above fails the build instead of being
                    // ignored.
                    b.failed = true;
                }
            }
            if (b.failed)
                break;
            // A horizontal spacer with hint 40 by 20 gets its size type for the width and Minimum
            // for the height; a vertical one has the two policies swapped.
            auto* spacer = vertical ? new QSpacerItem(size.width(), size.height(), QSizePolicy::Minimum, sizeType)
                                    : new QSpacerItem(size.width(), size.height(), sizeType, QSizePolicy::Minimum);
            if (grid && item.cell)
                grid->addItem(spacer, item.row, item.column, item.rowSpan, item.columnSpan);
            else if (box)
                box->addItem(spacer);
            else {
                // No layout has taken the spacer, so it has to be deleted here.
                delete spacer;
                b.failed = true;
            }
            break;
        }
        }
    }
    if (b.failed)
        return layout;
    // Runs after the items are in, because the counts come from the filled layout. A list "1,2"
    // over three items gives 1, 2, 0; surplus numbers are ignored, and an empty list leaves the
    // layout's stretches alone.
    const auto stretches = [](const QString& list, int count, auto setter) {
        if (list.isEmpty())
            return;
        const QStringList parts = list.split(QLatin1Char(','));
        int i = 0;
        for (; i < qMin(count, parts.size()); ++i)
            setter(i, parts.at(i).toInt());
        for (; i < count; ++i)
            setter(i, 0);
    };
    if (box)
        stretches(l.stretch, box->count(), [box](int i, int v) { box->setStretch(i, v); });
    if (grid) {
        stretches(l.rowStretch, grid->rowCount(), [grid](int i, int v) { grid->setRowStretch(i, v); });
        stretches(l.columnStretch, grid->columnCount(), [grid](int i, int v) { grid->setColumnStretch(i, v); });
    }
    return layout;
}

void BuildContent(SBuild& b, const SWidget& w, QWidget* widget);

// Makes one widget, its properties and then its content. Null only when the loader could not make
// the widget; otherwise failed must be looked at too.
QWidget* BuildWidget(SBuild& b, const SWidget& w, QWidget* parent)
{
    QWidget* widget = b.loader.createWidget(w.cls, parent, w.name);
    if (!widget) {
        b.failed = true;
        return nullptr;
    }
    widget->setObjectName(w.name);
    Apply(b, widget, w.props);
    // A tab page's layout takes its margins while the page has no parent:
    // a page is made whole.
    if (!b.failed && b.later && !w.hasTitle && b.later->contains(w.name)
        && (!w.children.empty() || !w.layout.empty())) {
        // The widget has its properties but no children or layout. The note is owned by the widget
        // and points to the node that BuildPart will continue from.
        new CFormPart(widget, b.tree, &w);
        return widget;
    }
    BuildContent(b, w, widget);
    return widget;
}

// The child widgets, the layout and the current page of a widget.
void BuildContent(SBuild& b, const SWidget& w, QWidget* widget)
{
    // Null for other widgets, and so also the test for whether children are pages.
    auto* tabs = qobject_cast<QTabWidget*>(widget);
    for (const SWidget& child : w.children) {
        if (b.failed)
            return;
        QWidget* page = BuildWidget(b, child, widget);
        if (!page)
            continue;
        if (b.failed) {
            // A child with a parent is deleted along with the form; a page not yet added to its
            // tab widget has none and would leak.
            if (!page->parent())
                delete page;
            return;
        }
        // A page is made without a parent and belongs to its tab widget.
        if (tabs && child.hasTitle) {
            page->setParent(nullptr);
            tabs->addTab(page, Translated(b, child.title));
        } else if (tabs || child.hasTitle) {
            // A page without a title, or a title outside a tab widget. ReadWidget refuses both, so
            // this only guards that agreement between reader and builder.
            delete page;
            b.failed = true;
        }
    }
    for (const SLayout& l : w.layout) {
        if (b.failed)
            return;
        // No parent layout is passed, which makes this the widget's own layout.
        BuildLayout(b, l, nullptr, widget);
    }
    // Apply set the index while the tab widget had no pages, where it has no effect, so it is set
    // again once they are there.
    if (tabs && !b.failed) {
        int index = 0;
        if (Number(w.props, "currentIndex", index))
            tabs->setCurrentIndex(index);
    }
}

// findChild searches only below the root, so the root's own name is compared first.
QObject* ByName(QWidget* root, const QString& name)
{
    if (root->objectName() == name)
        return root;
    return root->findChild<QObject*>(name);
}
} // namespace

// Both are defined here because SWidget is a complete type only from this file's definition on,
// and destroying the root node needs it.
CFormTree::CFormTree() = default;
CFormTree::~CFormTree() = default;

namespace {
// The class of the form's top widget (the first widget under the document
// element), read without building the document; empty when there is none
// or the text breaks off before it.
QString TopWidgetClass(const QByteArray& bytes)
{
    QXmlStreamReader reader(bytes);
    int depth = 0;
    // atEnd is also true after a parse error, so broken text ends the loop instead of hanging it.
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            // The document element is at depth 1, so its direct children are at 2. A class element
            // before the widget raises the depth to 2 and lowers it again, and widgets nested
            // deeper do not match.
            if (depth == 2 && reader.name() == QLatin1String("widget"))
                return reader.attributes().value(QLatin1String("class")).toString();
            break;
        case QXmlStreamReader::EndElement: --depth; break;
        default: break;
        }
    }
    return QString();
}
} // namespace

// Returns the finished tree, or null for a form that is malformed or uses anything the tree does
// not cover; a partly read tree never gets out.
std::shared_ptr<const CFormTree> CFormTree::Read(const QByteArray& bytes)
{
    // A form whose top widget the tree does not build (a main window) is
    // the loader's: refused before its document is built, which costs as
    // much as the loader's own reading of a large form.
    const QString topClass = TopWidgetClass(bytes);
    // An empty class is let through: the full parse below decides about broken text and forms
    // without a widget.
    if (!topClass.isEmpty() && !PlainClasses().contains(topClass))
        return nullptr;
    QXmlStreamReader reader(bytes);
    QDomDocument doc;
    if (!doc.setContent(&reader, false))
        return nullptr;
    const QDomElement ui = doc.documentElement();
    if (ui.tagName() != QLatin1String("ui") || !OnlyAttributes(ui, {"version"}))
        return nullptr;
    // Held by a shared pointer from the start, which Build needs for shared_from_this.
    std::shared_ptr<CFormTree> tree(new CFormTree);
    bool hasClass = false;
    for (const QDomElement& c : Children(ui)) {
        const QString tag = c.tagName();
        if (tag == QLatin1String("class")) {
            if (hasClass || !ReadText(c, tree->m_strClass))
                return nullptr;
            hasClass = true;
        } else if (tag == QLatin1String("widget")) {
            if (tree->m_pRoot)
                return nullptr;
            tree->m_pRoot.reset(new SWidget);
            if (!ReadWidget(c, *tree->m_pRoot, false))
                return nullptr;
        } else if (tag == QLatin1String("connections")) {
            for (const QDomElement& connection : Children(c)) {
                SConnection link;
                const QString* parts[] = {&link.sender, &link.signal, &link.receiver, &link.slot};
                const char* names[] = {"sender", "signal", "receiver", "slot"};
                if (connection.tagName() != QLatin1String("connection"))
                    return nullptr;
                // All four parts must be present, and each is plain text.
                for (int i = 0; i < 4; ++i) {
                    const QDomElement e = connection.firstChildElement(QLatin1String(names[i]));
                    if (e.isNull() || !ReadText(e, *const_cast<QString*>(parts[i])))
                        return nullptr;
                }
                for (const QDomElement& part : Children(connection)) {
                    // Hints only hold where the editor draws the connection, so they are skipped;
                    // any other unknown child refuses the form.
                    if (part.tagName() == QLatin1String("hints"))
                        continue;
                    bool known = false;
                    for (const char* name : names)
                        known = known || part.tagName() == QLatin1String(name);
                    if (!known)
                        return nullptr;
                }
                tree->m_lstConnections.append(link);
            }
        } else if (tag == QLatin1String("resources")) {
            // An empty resources element changes nothing and is accepted; one that lists files is
            // not.
            if (!Children(c).isEmpty())
                return nullptr;
        } else if (tag != QLatin1String("author") && tag != QLatin1String("comment")) {
            // Sections that would change the result, such as custom widgets or tab stops, end up
            // here; author and comment do not affect the widgets and are passed over.
            return nullptr;
        }
    }
    if (!tree->m_pRoot)
        return nullptr;
    return tree;
}

// Makes a new, parentless form that the caller owns, or null on failure. The first successful
// build is whole even when later names widgets: only content known to build may be put off. With
// later naming "panel", the first form has it filled and the second has it empty, so callers have
// to ask IsPartLeft.
QWidget* CFormTree::Build(QUiLoader& loader, const QStringList& later) const
{
    if (!m_pRoot)
        return nullptr;
    SBuild b{loader, m_strClass.toUtf8()};
    // A connection may name a widget of a part; such a form is made whole.
    if (!later.isEmpty() && m_bBuiltWhole && m_lstConnections.isEmpty()) {
        b.later = &later;
        b.tree = shared_from_this();
    }
    QWidget* root = BuildWidget(b, *m_pRoot, nullptr);
    if (b.failed) {
        // Takes all children made so far with it; root is null when even the top widget could not
        // be made, and deleting null does nothing.
        delete root;
        return nullptr;
    }
    // Recorded although the method is const: it says something about the tree's content, not about
    // this one form, and holds for later builds.
    if (!b.later)
        m_bBuiltWhole = true;
    for (const SConnection& link : m_lstConnections) {
        QObject* sender = ByName(root, link.sender);
        QObject* receiver = ByName(root, link.receiver);
        // A connection whose ends are not both found is skipped; the form is still returned.
        if (!sender || !receiver)
            continue;
        // The leading 2 and 1 are the codes Qt's SIGNAL and SLOT macros put before a signature, so
        // "clicked()" becomes "2clicked()".
        QObject::connect(sender, QByteArray("2" + link.signal.toUtf8()).constData(), receiver,
                         QByteArray("1" + link.slot.toUtf8()).constData());
    }
    return root;
}

bool CFormTree::IsPartLeft(const QWidget* part)
{
    return PartNote(part) != nullptr;
}

// Fills a widget that Build left empty. False when there is no note, so a second call on the same
// widget does nothing and also returns false.
bool CFormTree::BuildPart(QUiLoader& loader, QWidget* part)
{
    CFormPart* note = PartNote(part);
    if (!note)
        return false;
    // Copied before the note is deleted, because the note may hold the last reference to the tree
    // that node points into.
    const std::shared_ptr<const CFormTree> tree = note->m_pTree;
    const SWidget* node = note->m_pNode;
    // Removed before building, so the widget no longer counts as left, whatever the outcome.
    delete note;
    // A copy of the list as it is now, used below to tell the new children from those that were
    // there before.
    const QObjectList before = part->children();
    // later stays unset, so everything below this widget is built at once and no further notes are
    // left.
    SBuild b{loader, tree->m_strClass.toUtf8()};
    BuildContent(b, *node, part);
    // Children made inside a widget that shows wait for a show of their own,
    // as those of a whole form do not.
    if (part->isVisible()) {
        for (QObject* child : part->children()) {
            auto* widget = qobject_cast<QWidget*>(child);
            // A child whose visibility the form set itself carries the explicit flag and keeps
            // that state. Only direct children need the call, since showing a widget also shows
            // its descendants that are not explicitly hidden.
            if (widget && !before.contains(child) && !widget->testAttribute(Qt::WA_WState_ExplicitShowHide))
                widget->show();
        }
    }
    // The same content was built whole before, so this does not happen.
    if (b.failed)
        qCWarning(lcFormTree) << "the part" << part->objectName() << "of a form could not be built";
    // On failure the children already made stay in the widget, and with the note gone there is no
    // second try.
    return !b.failed;
}
