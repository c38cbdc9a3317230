#!/usr/bin/env python3
"""Writes the general theme's forms (.ui) from their outline in forms.txt.

usage: gen_forms.py forms.txt output-folder
"""
import shlex
import sys
from xml.sax.saxutils import escape

LAYOUTS = {"v": "QVBoxLayout", "h": "QHBoxLayout", "g": "QGridLayout"}
# A tab widget's children are its pages, not items of a layout.
PAGES = "t"
# A widget whose children sit where their pos=x,y puts them, without a layout.
PLACED = "p"
ALIGN = {"center": "Qt::AlignCenter", "left": "Qt::AlignLeft|Qt::AlignVCenter",
         "right": "Qt::AlignRight|Qt::AlignVCenter", "lefttop": "Qt::AlignLeft|Qt::AlignTop"}
# A scroll area's one child is its contents widget.
SCROLLED = "s"
ORIENT = {"h": "Qt::Horizontal", "v": "Qt::Vertical"}


class Node:
    def __init__(self, depth, tokens, line):
        self.depth = depth
        self.cls = tokens[0]
        self.line = line
        self.children = []
        self.layout = None
        self.attrs = {}
        self.flags = set()
        if self.cls == "spacer":
            self.name = None
            self.orient = tokens[1]
            self.size = tokens[2] if len(tokens) > 2 else "20x20"
            # "preferred": a spacer that gives way instead of pushing.
            self.preferred = "preferred" in tokens[3:]
            return
        if self.cls == "layout":
            # A row or column inside the parent's layout, without a widget of
            # its own: its widgets keep the parent widget (radio buttons stay
            # in their parent's exclusive group).
            self.layout = tokens[1]
            self.name = tokens[2]
            for token in tokens[3:]:
                key, _, value = token.partition("=")
                self.attrs[key] = value
            return
        self.name = tokens[1]
        for token in tokens[2:]:
            if token in LAYOUTS or token in (PAGES, PLACED, SCROLLED):
                self.layout = token
            elif "=" in token:
                key, value = token.split("=", 1)
                self.attrs[key] = value
            else:
                self.flags.add(token)


def fail(line, message):
    sys.exit("forms.txt:%d: %s" % (line, message))


def parse(path):
    forms = []
    with open(path, encoding="utf-8") as source:
        for number, raw in enumerate(source, 1):
            text = raw.rstrip("\n")
            if not text.strip() or text.lstrip().startswith("#"):
                continue
            indent = len(text) - len(text.lstrip(" "))
            if indent % 2:
                fail(number, "indentation must be a multiple of two")
            tokens = shlex.split(text)
            if tokens[0] == "connect":
                # connect <sender> <signal> <receiver> <slot>: a connection
                # the form makes by itself when it is loaded.
                if not forms or len(tokens) != 5:
                    fail(number, "connect <sender> <signal> <receiver> <slot> inside a form")
                forms[-1][4].append(tokens[1:])
                continue
            if tokens[0] == "form":
                if indent:
                    fail(number, "a form starts at the left margin")
                component, cls, name, size = tokens[1:5]
                width, height = size.split("x")
                # Words after the size are the top widget's flags.
                root = Node(0, [cls, name, "v"] + tokens[5:], number)
                forms.append((component, root, int(width), int(height), []))
                stack = [root]
                continue
            depth = indent // 2
            if not forms or depth < 1 or depth > len(stack):
                fail(number, "widget outside a form or indented too far")
            node = Node(depth, tokens, number)
            del stack[depth:]
            parent = stack[-1]
            if parent.layout is None:
                fail(number, "%s has children but no layout" % parent.name)
            parent.children.append(node)
            stack.append(node)
    return forms


def prop(name, body, stdset=True):
    extra = "" if stdset else ' stdset="0"'
    return '<property name="%s"%s>%s</property>' % (name, extra, body)


def string(text):
    return "<string>%s</string>" % escape(text)


def size(text):
    width, height = text.split("x")
    return "<size><width>%s</width><height>%s</height></size>" % (width, height)


def widget_properties(node):
    out = []
    a = node.attrs
    if "text" in a:
        out.append(prop("text", string(a["text"])))
    if "title" in a and node.cls != "QWidget":
        out.append(prop("title", string(a["title"])))
    if "align" in a:
        out.append(prop("alignment", "<set>%s</set>" % ALIGN[a["align"]]))
    if a.get("echo") == "password":
        out.append(prop("echoMode", "<enum>QLineEdit::Password</enum>"))
    if "orient" in a:
        out.append(prop("orientation", "<enum>%s</enum>" % ORIENT[a["orient"]]))
    if "max" in a:
        out.append(prop("maximumSize", size(a["max"])))
    if "fixed" in a:
        out.append(prop("minimumSize", size(a["fixed"])))
        out.append(prop("maximumSize", size(a["fixed"])))
    if "maxlength" in a:
        out.append(prop("maxLength", "<number>%d</number>" % int(a["maxlength"])))
    if "min" in a:
        out.append(prop("minimumSize", size(a["min"])))
    if "wordwrap" in node.flags:
        out.append(prop("wordWrap", "<bool>true</bool>"))
    if "checked" in node.flags:
        out.append(prop("checked", "<bool>true</bool>"))
    if "plain" in node.flags:
        out.append(prop("textInteractionFlags", "<set>Qt::NoTextInteraction</set>"))
    if "plaintext" in node.flags:
        out.append(prop("textFormat", "<enum>Qt::PlainText</enum>"))
    if "hidden" in node.flags:
        out.append(prop("visible", "<bool>false</bool>"))
    if "panel" in node.flags:
        out.append(prop("frameShape", "<enum>QFrame::StyledPanel</enum>"))
        out.append(prop("frameShadow", "<enum>QFrame::Raised</enum>"))
    if "noframe" in node.flags:
        out.append(prop("frameShape", "<enum>QFrame::NoFrame</enum>"))
    if "noline" in node.flags:
        out.append(prop("lineWidth", "<number>0</number>"))
    if "exclusive" in node.flags:
        out.append(prop("autoExclusive", "<bool>true</bool>"))
    if "checkable" in node.flags:
        out.append(prop("checkable", "<bool>true</bool>"))
    if "unchecked" in node.flags:
        out.append(prop("checked", "<bool>false</bool>"))
    if "readonly" in node.flags:
        out.append(prop("readOnly", "<bool>true</bool>"))
    if "nofocus" in node.flags:
        out.append(prop("focusPolicy", "<enum>Qt::NoFocus</enum>"))
    if "nomenu" in node.flags:
        out.append(prop("contextMenuPolicy", "<enum>Qt::NoContextMenu</enum>"))
    if "hgrow" in node.flags:
        out.append(prop("sizePolicy", '<sizepolicy hsizetype="Expanding" vsizetype="Fixed">'
                        "<horstretch>0</horstretch><verstretch>0</verstretch></sizepolicy>"))
    if "hand" in node.flags:
        out.append(prop("cursor", "<cursorShape>PointingHandCursor</cursorShape>"))
    if "busy" in node.flags:
        out.append(prop("maximum", "<number>0</number>"))
        out.append(prop("value", "<number>0</number>"))
        out.append(prop("alignment", "<set>Qt::AlignCenter</set>"))
    if "noscroll" in node.flags:
        out.append(prop("usesScrollButtons", "<bool>false</bool>"))
    if node.layout == PAGES:
        out.append(prop("currentIndex", "<number>0</number>"))
    if "scaled" in node.flags:
        out.append(prop("scaledContents", "<bool>true</bool>"))
    if "preferred" in node.flags:
        out.append(prop("sizePolicy", '<sizepolicy hsizetype="Preferred" vsizetype="Preferred">'
                        "<horstretch>0</horstretch><verstretch>0</verstretch></sizepolicy>"))
    if "expand" in node.flags:
        out.append(prop("sizePolicy", '<sizepolicy hsizetype="Expanding" vsizetype="Expanding">'
                        "<horstretch>0</horstretch><verstretch>0</verstretch></sizepolicy>"))
    if "vbar" in node.flags:
        out.append(prop("verticalScrollBarPolicy", "<enum>Qt::ScrollBarAlwaysOn</enum>"))
    if "nohbar" in node.flags:
        out.append(prop("horizontalScrollBarPolicy", "<enum>Qt::ScrollBarAlwaysOff</enum>"))
    if node.layout == SCROLLED:
        out.append(prop("widgetResizable", "<bool>true</bool>"))
    if "grow" in node.flags:
        out.append(prop("sizePolicy", '<sizepolicy hsizetype="MinimumExpanding" vsizetype="MinimumExpanding">'
                        "<horstretch>0</horstretch><verstretch>0</verstretch></sizepolicy>"))
    return out


def emit_layout(node, out, indent, counter):
    kind = LAYOUTS[node.layout]
    prefix = {"v": "VL_", "h": "HL_", "g": "GL_"}[node.layout]
    attrs = ' name="%s%s"' % (prefix, node.name)
    if "stretch" in node.attrs and node.layout != "g":
        attrs += ' stretch="%s"' % node.attrs["stretch"]
    if "rowstretch" in node.attrs and node.layout == "g":
        attrs += ' rowstretch="%s"' % node.attrs["rowstretch"]
    if "colstretch" in node.attrs and node.layout == "g":
        attrs += ' columnstretch="%s"' % node.attrs["colstretch"]
    out.append("%s<layout class=\"%s\"%s>" % (indent, kind, attrs))
    inner = indent + " "
    if node.attrs.get("constraint") == "min":
        out.append(inner + prop("sizeConstraint", "<enum>QLayout::SetMinimumSize</enum>"))
    if node.layout != "g":
        out.append(inner + prop("spacing", "<number>0</number>"))
    else:
        out.append(inner + prop("horizontalSpacing", "<number>0</number>"))
        out.append(inner + prop("verticalSpacing", "<number>0</number>"))
    for side in ("left", "top", "right", "bottom"):
        out.append(inner + prop(side + "Margin", "<number>0</number>"))
    for child in node.children:
        cell = ""
        if node.layout == "g":
            if "at" not in child.attrs:
                fail(child.line, "a grid cell needs at=row,column")
            row, column = child.attrs["at"].split(",")
            cell = ' row="%s" column="%s"' % (row, column)
        out.append('%s<item%s>' % (inner, cell))
        if child.cls == "layout":
            emit_layout(child, out, inner + " ", counter)
        elif child.cls == "spacer":
            counter[0] += 1
            out.append('%s <spacer name="SP_%s%d">' % (inner, node.name, counter[0]))
            out.append(inner + "  " + prop("orientation", "<enum>%s</enum>" % ORIENT[child.orient]))
            if child.preferred:
                out.append(inner + "  " + prop("sizeType", "<enum>QSizePolicy::Preferred</enum>"))
            out.append(inner + "  " + prop("sizeHint", size(child.size), stdset=False))
            out.append(inner + " </spacer>")
        else:
            emit_widget(child, out, inner + " ", counter)
        out.append(inner + "</item>")
    out.append(indent + "</layout>")


def emit_widget(node, out, indent, counter, geometry=None):
    out.append('%s<widget class="%s" name="%s">' % (indent, node.cls, node.name))
    inner = indent + " "
    if geometry:
        out.append(inner + prop("geometry", "<rect><x>%d</x><y>%d</y><width>%d</width><height>%d</height></rect>"
                                % geometry))
    for line in widget_properties(node):
        out.append(inner + line)
    if node.layout == PAGES:
        for page in node.children:
            if page.cls in ("spacer", "layout"):
                fail(page.line, "a tab page is a widget")
            start = len(out)
            emit_widget(page, out, inner, counter)
            out.insert(start + 1, inner + ' <attribute name="title">%s</attribute>' % string(page.attrs.get("title", "")))
    elif node.layout == PLACED:
        for child in node.children:
            if child.cls in ("spacer", "layout"):
                fail(child.line, "a placed child is a widget")
            if "pos" not in child.attrs or "fixed" not in child.attrs:
                fail(child.line, "a placed child needs pos=x,y and fixed=WxH")
            x, y = child.attrs["pos"].split(",")
            width, height = child.attrs["fixed"].split("x")
            emit_widget(child, out, inner, counter, (int(x), int(y), int(width), int(height)))
    elif node.layout == SCROLLED:
        if len(node.children) != 1 or node.children[0].cls in ("spacer", "layout"):
            fail(node.line, "a scroll area holds exactly one contents widget")
        emit_widget(node.children[0], out, inner, counter)
    elif node.cls == "QMainWindow":
        # A main window holds its one central widget, not a layout.
        if len(node.children) != 1 or node.children[0].cls in ("spacer", "layout"):
            fail(node.line, "a main window holds exactly one central widget")
        emit_widget(node.children[0], out, inner, counter)
    elif node.layout:
        emit_layout(node, out, inner, counter)
    out.append(indent + "</widget>")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    forms = parse(sys.argv[1])
    names = set()
    for component, root, width, height, connections in forms:
        if component in names:
            sys.exit("forms.txt: form %s given twice" % component)
        names.add(component)
        out = ['<?xml version="1.0" encoding="UTF-8"?>', '<ui version="4.0">',
               " <class>%s</class>" % root.name]
        emit_widget(root, out, " ", [0], (0, 0, width, height))
        if connections:
            out.append(" <connections>")
            for sender, signal, receiver, slot in connections:
                out.append("  <connection><sender>%s</sender><signal>%s</signal><receiver>%s</receiver>"
                           "<slot>%s</slot></connection>" % tuple(escape(t) for t in (sender, signal, receiver, slot)))
            out.append(" </connections>")
        out.append("</ui>")
        with open("%s/%s.ui" % (sys.argv[2], component), "w", encoding="utf-8") as target:
            target.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
