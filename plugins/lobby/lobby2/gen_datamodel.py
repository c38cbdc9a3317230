#!/usr/bin/env python3
"""Writes a second-generation lobby data model, C<Name>DataModel, from its
member table: properties, getters, setters and change signals, Reset(),
LoadedFromStream(), the abstract slots of the controls that act, the
data-stream form and the debug form.

    gen_datamodel.py TABLE OUTDIR

A table has one "class <Name>" line and then one member a line, in
declaration order:

    kind     name            type                 default
    value    iActiveMenu     int                  0
    control  PB_News         CModelPushButton     key MENU_OPTIONS CORE
    control  LB_Nickname     CModelLabel          text
    control  I_Logo          CModelImage          none
    ref      pTableActive    CModelAbstractTable
    timer    TReloadCashier  QTimer               stop

A value's type follows from its name's lower-case prefix (the type column
only picks the enumeration of an "e" member); its default is a C++
expression. A control's default is "key KEY AREA", "text [fixed text]",
"labels LEFTKEY AREA RIGHTKEY AREA" (a switch's two side labels) or "none"
(Reset leaves it alone); a fixed text written in double quotes
("#tn# (##tid#)") is taken without them. A table preview is a control
without a stored state: it takes no bytes in the stream. A reference is null
by default; a timer is stopped by Reset when its default is "stop". "#"
outside double quotes starts a comment.
"""
import os
import sys

# prefix: (C++ type, setter argument, stream type written, debug expression)
VALUES = {
    "b": ("bool", "bool", "quint8", "{v}"),
    "uc": ("quint8", "quint8", "quint8", "int({v})"),
    "us": ("quint16", "quint16", "quint16", "{v}"),
    "i": ("int", "int", "qint32", "{v}"),
    "ul": ("quint32", "quint32", "quint32", "{v}"),
    "ull": ("quint64", "quint64", "quint64", "{v}"),
    "mv": ("GlobalDefines::MoneyValue", "GlobalDefines::MoneyValue", "quint32", "{v}"),
    "mt": ("GlobalDefines::MoneyType", "GlobalDefines::MoneyType", "qint32", "int({v})"),
    "e": (None, None, "qint32", "int({v})"),
    "str": ("QString", "QString", None, "{v}"),
    "list": ("QList<int>", "const QList<int>&", None, "{v}"),
    "queue": ("QQueue<quint32>", "const QQueue<quint32>&", None, "static_cast<const QList<quint32>&>({v})"),
}
ENUMS = ("GlobalDefines::GameType", "GlobalDefines::LimitType")

# control class: the actions that reach an abstract slot, as (signal, slot suffix)
CONTROLS = {
    "CModelPushButton": ("PB", [("CModelBase::signal_Clicked", "Clicked")]),
    "CModelLabel": ("LB", []),
    "CModelCheckBox": ("CB", [("CModelCheckBox::signal_CheckedChanged", "CheckedChanged")]),
    "CModelSwitch": ("SW", [("CModelCheckBox::signal_CheckedChanged", "CheckedChanged")]),
    "CModelImage": ("I", []),
    "CModelRangeSlider": ("RSL", [("CModelRangeSlider::signal_MinValueChanged", "MinValueChanged"),
                                  ("CModelRangeSlider::signal_MaxValueChanged", "MaxValueChanged")]),
    "CModelPokerTablePreview": ("PTP", []),
}
# Controls that keep nothing in a stored model and are no CModelBase.
STATELESS = ("CModelPokerTablePreview",)
TEXT_CONTROLS = ("CModelPushButton", "CModelLabel", "CModelCheckBox", "CModelSwitch")


class Member:
    def __init__(self, kind, name, typ, default, line):
        self.kind, self.name, self.typ, self.default, self.line = kind, name, typ, default, line
        self.member = "m_" + name


def fail(line, text):
    sys.exit("data-model table, line %d: %s" % (line, text))


def value_prefix(name):
    prefix = ""
    for c in name:
        if not c.islower():
            break
        prefix += c
    return prefix


def strip_comment(raw):
    """The line up to the first "#" outside double quotes."""
    quoted = False
    for i, c in enumerate(raw):
        if c == '"':
            quoted = not quoted
        elif c == "#" and not quoted:
            return raw[:i]
    return raw


def read_table(path):
    name, members, seen = None, [], set()
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = strip_comment(raw.rstrip("\n")).rstrip()
            if not line.strip():
                continue
            parts = line.split(None, 3)
            if parts[0] == "class":
                if name or len(parts) != 2:
                    fail(number, "one class line with one name")
                name = parts[1]
                continue
            if len(parts) < 2:
                fail(number, "kind and name needed")
            kind, member = parts[0], parts[1]
            typ = parts[2] if len(parts) > 2 else ""
            default = parts[3].strip() if len(parts) > 3 else ""
            if member in seen:
                fail(number, "%s twice" % member)
            seen.add(member)
            m = Member(kind, member, typ, default, number)
            check_member(m)
            members.append(m)
    if not name:
        sys.exit("data-model table %s: no class line" % path)
    return name, members


def check_member(m):
    if m.kind == "value":
        prefix = value_prefix(m.name)
        if prefix not in VALUES or len(prefix) == len(m.name):
            fail(m.line, "%s: unknown value prefix" % m.name)
        ctype = VALUES[prefix][0]
        if prefix == "e":
            if m.typ not in ENUMS:
                fail(m.line, "%s: an e member is one of %s" % (m.name, ", ".join(ENUMS)))
            ctype = m.typ
        elif m.typ and m.typ != ctype:
            fail(m.line, "%s: prefix %s means %s, not %s" % (m.name, prefix, ctype, m.typ))
        m.prefix, m.ctype = prefix, ctype
        m.arg = VALUES[prefix][1] or ctype
        m.short = m.name[len(prefix):]
        if not m.default:
            m.default = {"QString": "QString()", "QList<int>": "QList<int>()",
                         "QQueue<quint32>": "QQueue<quint32>()"}.get(ctype)
            if not m.default:
                fail(m.line, "%s: a default is needed" % m.name)
        elif ctype == "QString" and m.default == '""':
            m.default = "QString()"
    elif m.kind == "control":
        if m.typ not in CONTROLS:
            fail(m.line, "%s: unknown control %s" % (m.name, m.typ))
        prefix = CONTROLS[m.typ][0]
        if not m.name.startswith(prefix + "_"):
            fail(m.line, "%s: a %s is named %s_..." % (m.name, m.typ, prefix))
        m.short = m.name[len(prefix) + 1:]
        words = m.default.split(None, 1)
        m.reset = words[0] if words else "none"
        if m.reset == "key":
            key = m.default.split()
            if len(key) != 3:
                fail(m.line, "%s: key KEY AREA" % m.name)
            m.key, m.area = key[1], key[2]
        elif m.reset == "text":
            m.text = words[1] if len(words) > 1 else ""
            if len(m.text) >= 2 and m.text[0] == '"' and m.text[-1] == '"':
                m.text = m.text[1:-1]
        elif m.reset == "labels":
            labels = m.default.split()
            if len(labels) != 5 or m.typ != "CModelSwitch":
                fail(m.line, "%s: labels LEFTKEY AREA RIGHTKEY AREA, on a switch" % m.name)
            m.labels = labels[1:]
        elif m.reset != "none":
            fail(m.line, "%s: default is key, text, labels or none" % m.name)
        if m.reset != "none" and m.typ not in TEXT_CONTROLS:
            fail(m.line, "%s: a %s has no text" % (m.name, m.typ))
    elif m.kind == "ref":
        if not m.name.startswith("p") or not m.typ:
            fail(m.line, "%s: a reference is named p... and has a type" % m.name)
        m.short = m.name[1:]
    elif m.kind == "timer":
        if not m.name.startswith("T") or m.typ != "QTimer":
            fail(m.line, "%s: a timer is a QTimer named T..." % m.name)
        if m.default not in ("", "stop"):
            fail(m.line, "%s: a timer's default is stop or nothing" % m.name)
    else:
        fail(m.line, "unknown kind %s" % m.kind)


def cpp_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def generate(name, members):
    cls = "C%sDataModel" % name
    values = [m for m in members if m.kind == "value"]
    controls = [m for m in members if m.kind == "control"]
    refs = [m for m in members if m.kind == "ref"]
    timers = [m for m in members if m.kind == "timer"]
    streamed = [m for m in members if m.kind == "value" or (m.kind == "control" and m.typ not in STATELESS)]
    dumped = [m for m in members if m.kind != "timer"]
    width = max((len(m.member) for m in dumped), default=0) + 20
    actions = [(m, signal, "slot_%s%s" % (m.short, suffix))
               for m in controls for signal, suffix in CONTROLS[m.typ][1]]

    h = ["// Written by gen_datamodel.py from %s's member table; edit the table." % cls,
         "#pragma once", "", '#include "GlobalDefines.h"', ""]
    includes = sorted({m.typ for m in controls} | {m.typ for m in refs})
    h += ['#include "%s.h"' % t for t in includes]
    h += ["", "#include <QList>", "#include <QObject>", "#include <QPointer>", "#include <QQueue>",
          "#include <QString>", "#include <QTimer>", "", "class QDataStream;", "class QDebug;", "",
          "class %s : public QObject" % cls, "{", "    Q_OBJECT"]
    for m in members:
        if m.kind == "value":
            h.append("    Q_PROPERTY(%s %s READ Get%s WRITE Set%s NOTIFY signal_%sChanged)"
                     % (m.ctype, m.name, m.short, m.short, m.short))
        elif m.kind == "ref":
            h.append("    Q_PROPERTY(%s* %s READ Get%s WRITE Set%s NOTIFY signal_%sChanged)"
                     % (m.typ, m.name, m.short, m.short, m.short))
        else:
            h.append("    Q_PROPERTY(%s* %s READ Get%s CONSTANT)" % (m.typ, m.name, m.name))
    h += ["", "public:",
          "    // The width of the debug form's labels, the colon not counted.",
          "    static constexpr int DebugLabelWidth = %d;" % width, "",
          "    explicit %s(QObject* parent = nullptr);" % cls, "    ~%s() override;" % cls, ""]
    for m in members:
        if m.kind == "value":
            ret = "const %s&" % m.ctype if m.ctype.startswith("Q") else m.ctype
            h.append("    %s Get%s() const { return %s; }" % (ret, m.short, m.member))
        elif m.kind == "ref":
            h.append("    %s* Get%s() const { return %s.data(); }" % (m.typ, m.short, m.member))
        else:
            h.append("    %s* Get%s() { return &%s; }" % (m.typ, m.name, m.member))
            h.append("    const %s* Get%s() const { return &%s; }" % (m.typ, m.name, m.member))
    h.append("")
    for m in values:
        h.append("    void Set%s(%s value);" % (m.short, m.arg))
    for m in refs:
        h.append("    void Set%s(%s* value);" % (m.short, m.typ))
    if values:
        h += ["", "    // The value members in stream order, as MemberChanged names them.",
              "    enum Member { %s };" % ", ".join("Member%s" % m.short for m in values)]
    h += ["", "    // Every member to its default; only the members that change announce it.",
          "    virtual void Reset();",
          "    // Called once after a complete read from a data stream.",
          "    virtual void LoadedFromStream();", ""]
    if streamed:
        h += ["    friend QDataStream& operator<<(QDataStream& stream, const %s& model);" % cls,
              "    friend QDataStream& operator>>(QDataStream& stream, %s& model);" % cls]
    h += ["    friend QDebug operator<<(QDebug debug, const %s& model);" % cls, ""]
    if values or refs:
        h.append("signals:")
        for m in values:
            h.append("    void signal_%sChanged(%s value);" % (m.short, m.ctype))
        for m in refs:
            h.append("    void signal_%sChanged(%s* value);" % (m.short, m.typ))
        h.append("")
    if actions:
        h.append("protected slots:")
        for _, _, slot in actions:
            h.append("    virtual void %s() = 0;" % slot)
        h.append("")
    h.append("protected:")
    if values:
        h += ["    // Every change a setter announces, just before its signal: one hook",
              "    // for observers of many members, where a connection each costs too much.",
              "    virtual void MemberChanged(Member) {}", ""]
    for m in members:
        if m.kind == "value":
            h.append("    %s %s;" % (m.ctype, m.member))
        elif m.kind == "ref":
            h.append("    QPointer<%s> %s;" % (m.typ, m.member))
        else:
            h.append("    %s %s;" % (m.typ, m.member))
    h += ["};", ""]
    if streamed:
        h += ["QDataStream& operator<<(QDataStream& stream, const %s& model);" % cls,
              "QDataStream& operator>>(QDataStream& stream, %s& model);" % cls]
    h += ["QDebug operator<<(QDebug debug, const %s& model);" % cls,
          "QDebug operator<<(QDebug debug, %s* model);" % cls, ""]

    c = ["// Written by gen_datamodel.py from %s's member table; edit the table." % cls,
         '#include "%s.h"' % cls, "", '#include "DataModelSupport.h"', "",
         "#include <QDataStream>", "#include <QDebug>", "#include <QJsonObject>", ""]
    init = ["QObject(parent)"]
    for m in members:
        if m.kind == "value":
            init.append("%s(%s)" % (m.member, m.default))
        elif m.kind in ("control", "timer"):
            init.append("%s(nullptr)" % m.member)
    c.append("%s::%s(QObject* parent) : %s" % (cls, cls, ", ".join(init)))
    c += ["{", "    %s::Reset();" % cls]
    for m, signal, slot in actions:
        c.append("    connect(&%s, &%s, this, &%s::%s);" % (m.member, signal, cls, slot))
    c += ["}", "", "%s::~%s() = default;" % (cls, cls), ""]
    for m in values:
        c += ["void %s::Set%s(%s value)" % (cls, m.short, m.arg), "{",
              "    if (%s == value)" % m.member, "        return;",
              "    %s = value;" % m.member, "    MemberChanged(Member%s);" % m.short,
              "    emit signal_%sChanged(%s);" % (m.short, m.member), "}", ""]
    for m in refs:
        c += ["void %s::Set%s(%s* value)" % (cls, m.short, m.typ), "{",
              "    if (%s.data() == value)" % m.member, "        return;",
              "    %s = value;" % m.member, "    emit signal_%sChanged(value);" % m.short, "}", ""]
    c += ["void %s::Reset()" % cls, "{"]
    for m in members:
        if m.kind == "value":
            c.append("    Set%s(%s);" % (m.short, m.default))
        elif m.kind == "ref":
            c.append("    Set%s(nullptr);" % m.short)
        elif m.kind == "control" and m.reset == "key":
            c.append("    DataModelSupport::ResetText(%s, QStringLiteral(%s), QStringLiteral(%s));"
                     % (m.member, cpp_string(m.key), cpp_string(m.area)))
        elif m.kind == "control" and m.reset == "text":
            c.append("    DataModelSupport::ResetFixedText(%s, QStringLiteral(%s));" % (m.member, cpp_string(m.text)))
        elif m.kind == "control" and m.reset == "labels":
            for side, (key, area) in (("Left", m.labels[0:2]), ("Right", m.labels[2:4])):
                c.append("    DataModelSupport::ResetText(*%s.GetLabel%s(), QStringLiteral(%s), QStringLiteral(%s));"
                         % (m.member, side, cpp_string(key), cpp_string(area)))
        elif m.kind == "timer" and m.default == "stop":
            c.append("    %s.stop();" % m.member)
    c += ["}", "", "void %s::LoadedFromStream() {}" % cls, ""]

    if streamed:
        c += ["QDataStream& operator<<(QDataStream& stream, const %s& model)" % cls, "{"]
        for m in streamed:
            v = "model.%s" % m.member
            if m.kind == "control":
                c.append("    stream << %s;" % v)
            elif m.prefix == "b":
                c.append("    stream << quint8(%s ? 1 : 0);" % v)
            elif m.prefix == "list":
                c.append("    DataModelSupport::WriteList(stream, %s);" % v)
            elif m.prefix == "queue":
                c.append("    DataModelSupport::WriteQueue(stream, %s);" % v)
            elif m.prefix == "str":
                c.append("    stream << %s;" % v)
            else:
                c.append("    stream << %s(%s);" % (VALUES[m.prefix][2], v))
        c += ["    return stream;", "}", ""]
        # Read into locals, and store only a complete read of this class:
        # a short or foreign stream leaves the model as it was.
        c += ["QDataStream& operator>>(QDataStream& stream, %s& model)" % cls, "{", "    bool controlsRead = true;"]
        for m in streamed:
            local = "read_" + m.name
            if m.kind == "control":
                c.append("    QJsonObject %s;" % local)
                c.append("    controlsRead = DataModelSupport::ReadControl(stream, model.%s, %s) && controlsRead;"
                         % (m.member, local))
            elif m.prefix == "list":
                c += ["    QList<int> %s;" % local, "    DataModelSupport::ReadList(stream, %s);" % local]
            elif m.prefix == "queue":
                c += ["    QQueue<quint32> %s;" % local, "    DataModelSupport::ReadQueue(stream, %s);" % local]
            elif m.prefix == "str":
                c += ["    QString %s;" % local, "    stream >> %s;" % local]
            else:
                c += ["    %s %s = 0;" % (VALUES[m.prefix][2], local), "    stream >> %s;" % local]
        c += ["    if (!DataModelSupport::ReadComplete(stream, controlsRead, \"%s\"))" % cls, "        return stream;"]
        for m in streamed:
            local = "read_" + m.name
            if m.kind == "control":
                c.append("    model.%s.FromJson(%s);" % (m.member, local))
            elif m.prefix == "b":
                c.append("    model.%s = %s != 0;" % (m.member, local))
            elif m.prefix in ("mt", "e"):
                c.append("    model.%s = %s(%s);" % (m.member, m.ctype, local))
            elif m.prefix in ("str", "list", "queue"):
                c.append("    model.%s = std::move(%s);" % (m.member, local))
            else:
                c.append("    model.%s = %s(%s);" % (m.member, m.ctype, local))
        c += ["    model.LoadedFromStream();", "    return stream;", "}", ""]

    c += ["QDebug operator<<(QDebug debug, const %s& model)" % cls, "{", "    QDebugStateSaver saver(debug);",
          "    debug.setAutoInsertSpaces(true);"]
    for i, m in enumerate(dumped):
        if i:
            c.append("    DataModelSupport::DebugLineEnd(debug);")
        c.append("    DataModelSupport::DebugLabel(debug, %s, %s::DebugLabelWidth);" % (cpp_string(m.member), cls))
        v = "model.%s" % m.member
        if m.kind == "value":
            c.append("    debug.quote() << %s;" % VALUES[m.prefix][3].format(v=v))
        elif m.kind == "ref":
            c.append("    debug << %s.data();" % v)
        elif m.typ in STATELESS:
            c.append("    debug << %s;" % v)
        else:
            c.append("    debug << static_cast<const CModelBase&>(%s);" % v)
    c += ["    return debug;", "}", "",
          "QDebug operator<<(QDebug debug, %s* model)" % cls, "{", "    if (!model)",
          "        return debug << \"%s(nullptr)\";" % cls, "    return debug << *model;", "}", ""]
    return cls, "\n".join(h), "\n".join(c)


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except OSError:
        pass
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main(table, outdir):
    name, members = read_table(table)
    cls, header, source = generate(name, members)
    os.makedirs(outdir, exist_ok=True)
    write_if_changed(os.path.join(outdir, cls + ".h"), header)
    write_if_changed(os.path.join(outdir, cls + ".cpp"), source)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
