#!/usr/bin/env python3
"""Expands the settings catalogue into the CSettingsBase header and its
accessor definitions, so the 106 settings are written down once."""
import sys

MACHINE_WIDE_AREAS = ("client", "login", "product")
KEYED = {
    # map type: (entry value type, default entry value, conversion from QVariant)
    "TWinPos": ("QByteArray", "QByteArray()", "value.toByteArray()"),
    "THeaderSizes": ("QString", "QString()", "value.toString()"),
    "THeaderSortingColumn": ("int", "0", "value.toInt()"),
    "THeaderSortingOrder": ("bool", "false", "value.toString() == QLatin1String(\"true\")"),
    "TSelBackground": ("int", "0", "value.toInt()"),
    "TSelSubTheme": ("int", "0", "value.toInt()"),
}
PREFIX = {"int": "m_i", "bool": "m_b", "QString": "m_str", "QByteArray": "m_ba"}
CONVERT = {
    "int": "value.toInt()",
    "bool": "value.toString() == QLatin1String(\"true\")",
    "QString": "value.toString()",
    "QByteArray": "value.toByteArray()",
}


def read_catalogue(path):
    rows = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            stem, typ, area, default = line.split()
            rows.append({"stem": stem, "type": typ, "area": area, "default": default,
                         "key": stem.lower(), "keyed": typ in KEYED})
    return rows


def member(r):
    return ("m_map" if r["keyed"] else PREFIX[r["type"]]) + r["stem"]


def param_type(t):
    return "const %s&" % t if t in ("QString", "QByteArray") or t in KEYED else t


def getter_type(t):
    return "const %s&" % t if t in ("QString", "QByteArray") or t in KEYED else t


def default_expr(r):
    d = r["default"]
    if d == "-":
        return "%s()" % r["type"]
    if d.startswith("config:"):
        return "pConfig->%s()" % d.split(":", 1)[1]
    if r["type"] == "QString":
        return "QStringLiteral(%s)" % d
    return d


def user_expr(r):
    return "QString()" if r["area"] in MACHINE_WIDE_AREAS else "m_strNickname"


def gen_header(rows, template):
    props, access, sigs, members = [], [], [], []
    for r in rows:
        s, t = r["stem"], r["type"]
        props.append("    Q_PROPERTY(%s %s READ Get%s WRITE Set%s NOTIFY signal_%sChanged)" % (t, r["key"], s, s, s))
        access.append("    %s Get%s() const { return %s; }" % (getter_type(t), s, member(r)))
        access.append("    void Set%s(%s value, const QObject* sender = nullptr, bool save = true);" % (s, param_type(t)))
        if r["keyed"]:
            vt = KEYED[t][0]
            access.append("    %s Get%sByKey(const QString& key);" % (vt, s))
            access.append("    void Set%sByKey(const QString& key, %s value, const QObject* sender = nullptr, bool save = true);"
                          % (s, param_type(vt)))
        sigs.append("    void signal_%sChanged();" % s)
        members.append("    %s %s;" % (t, member(r)))
    out = template
    for marker, lines in (("PROPERTIES", props), ("ACCESSORS", access), ("SIGNALS", sigs), ("MEMBERS", members)):
        out = out.replace("// @%s@" % marker, "\n".join(lines))
    return out


def gen_source(rows):
    o = ["// Generated from settings_catalogue.txt by gen_settings.py; do not edit.",
         '#include "CSettingsBase.h"', '#include "CConfig.h"', "",
         "void CSettingsBase::Reset()", "{", "    CConfig* pConfig = CConfig::GetInstance();", "    Q_UNUSED(pConfig)"]
    for r in rows:
        o.append("    %s = %s;" % (member(r), default_expr(r) if not r["keyed"] else "%s()" % r["type"]))
    o += ["}", ""]
    for r in rows:
        s, t, m = r["stem"], r["type"], member(r)
        if r["keyed"]:
            vt = KEYED[t][0]
            o += ["void CSettingsBase::Set%s(%s value, const QObject* sender, bool)" % (s, param_type(t)), "{",
                  "    // A whole map never saves: rows are stored entry by entry.",
                  "    ApplyValue(%s, value, sender, &CSettingsBase::signal_%sChanged);" % (m, s), "}", "",
                  "%s CSettingsBase::Get%sByKey(const QString& key)" % (vt, s), "{",
                  "    return %s[key.toLower()];" % m, "}", "",
                  "void CSettingsBase::Set%sByKey(const QString& key, %s value, const QObject* sender, bool save)"
                  % (s, param_type(vt)), "{",
                  "    const QString entry = key.toLower();",
                  "    ApplyValue(%s[entry], value, sender, &CSettingsBase::signal_%sChanged);" % (m, s),
                  "    if (save)",
                  "        Save(%s, QStringLiteral(\"%s\"), QStringLiteral(\"%s[\") + entry + QLatin1Char(']'), QVariant::fromValue(%s.value(entry)), -1);"
                  % (user_expr(r), r["area"], r["key"], m), "}", ""]
        else:
            o += ["void CSettingsBase::Set%s(%s value, const QObject* sender, bool save)" % (s, param_type(t)), "{",
                  "    ApplyValue(%s, value, sender, &CSettingsBase::signal_%sChanged);" % (m, s),
                  "    if (save)",
                  "        Save(%s, QStringLiteral(\"%s\"), QStringLiteral(\"%s\"), QVariant::fromValue(%s), -1);"
                  % (user_expr(r), r["area"], r["key"], m), "}", ""]
    # The catalogue table for bulk access.
    o += ["const QVector<CSettingsBase::SCatalogueEntry>& CSettingsBase::Catalogue()", "{",
          "    static const QVector<SCatalogueEntry> s_vecCatalogue = {"]
    for r in rows:
        s, t = r["stem"], r["type"]
        mw = "true" if r["area"] in MACHINE_WIDE_AREAS else "false"
        if r["keyed"]:
            conv = KEYED[t][2]
            apply = "[](CSettingsBase* p, const QString& key, const QVariant& value, bool save) { p->Set%sByKey(GetMapKey(key), %s, nullptr, save); }" % (s, conv)
            export = ("[](const CSettingsBase* p, QHash<QString, QVariant>& out) { for (auto it = p->%s.cbegin(); it != p->%s.cend(); ++it) "
                      "out.insert(QStringLiteral(\"%s[\") + it.key() + QLatin1Char(']'), QVariant::fromValue(it.value())); }"
                      % (member(r), member(r), r["key"]))
        else:
            conv = CONVERT[t]
            apply = "[](CSettingsBase* p, const QString&, const QVariant& value, bool save) { p->Set%s(%s, nullptr, save); }" % (s, conv)
            export = ("[](const CSettingsBase* p, QHash<QString, QVariant>& out) { out.insert(QStringLiteral(\"%s\"), QVariant::fromValue(p->%s)); }"
                      % (r["key"], member(r)))
        o.append("        {QStringLiteral(\"%s\"), QStringLiteral(\"%s\"), %s, %s, %s, %s}," % (
            r["key"], r["area"], mw, "true" if r["keyed"] else "false", apply, export))
    o += ["    };", "    return s_vecCatalogue;", "}", ""]
    return "\n".join(o)


def main():
    catalogue, template, out_header, out_source = sys.argv[1:5]
    rows = read_catalogue(catalogue)
    with open(template, encoding="utf-8") as f:
        header = gen_header(rows, f.read())
    for path, text in ((out_header, header), (out_source, gen_source(rows))):
        try:
            with open(path, encoding="utf-8") as f:
                if f.read() == text:
                    continue  # unchanged: keep the timestamp, avoid rebuilds
        except FileNotFoundError:
            pass
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)


if __name__ == "__main__":
    main()
