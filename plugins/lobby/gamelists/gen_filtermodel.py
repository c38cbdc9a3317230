#!/usr/bin/env python3
"""Expands the filter model's property table into its header and the
accessor definitions, so the 45 QML properties are written down once."""
import sys

CPP_TYPE = {"bool": "bool", "int": "int", "list": "QVariantList"}


def read_table(path):
    rows = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line:
                name, typ, member = line.split()
                rows.append((name, typ, member))
    return rows


def main(table, template, header_out, source_out):
    rows = read_table(table)
    props, access, signals, defs = [], [], [], []
    for name, typ, member in rows:
        t = CPP_TYPE[typ]
        if typ == "list":
            props.append("    Q_PROPERTY(%s %s READ %s NOTIFY %sChanged)" % (t, name, name, name))
            access.append("    %s %s() const;" % (t, name))
            defs += ["%s CFilterModel::%s() const" % (t, name), "{",
                     "    return ToVariantList(%s);" % member, "}", ""]
        else:
            props.append("    Q_PROPERTY(%s %s READ %s WRITE qmlset%s NOTIFY %sChanged)" % (t, name, name, name, name))
            access.append("    %s %s() const;" % (t, name))
            access.append("    void qmlset%s(%s value);" % (name, t))
            getter = "%s != 0" % member if typ == "bool" else member
            store = "value ? 1 : 0" if typ == "bool" and not member.startswith("m_b") else "value"
            defs += ["%s CFilterModel::%s() const" % (t, name), "{", "    return %s;" % getter, "}", "",
                     "void CFilterModel::qmlset%s(%s value)" % (name, t), "{",
                     "    %s = %s;" % (member, store),
                     "    PropertyWritten(&CFilterModel::%sChanged);" % name, "}", ""]
        signals.append("    void %sChanged();" % name)
    with open(template, encoding="utf-8") as f:
        text = f.read()
    text = text.replace("// @PROPERTIES@", "\n".join(props))
    text = text.replace("// @ACCESSORS@", "\n".join(access))
    text = text.replace("// @SIGNALS@", "\n".join(signals))
    with open(header_out, "w", encoding="utf-8") as f:
        f.write("// Generated from filter_properties.txt by gen_filtermodel.py; do not edit.\n" + text)
    with open(source_out, "w", encoding="utf-8") as f:
        f.write("// Generated from filter_properties.txt by gen_filtermodel.py; do not edit.\n")
        f.write('#include "CFilterModel.h"\n\n')
        f.write("\n".join(defs))
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:5]))
