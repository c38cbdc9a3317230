#!/usr/bin/env python3
"""Turns the configuration catalogue into C++.

moc reads Q_PROPERTY lines literally, so the properties cannot come from
macros; this script writes them, the getters and the members into the class
header (from its template) and writes the same catalogue as an X-macro list
for the .cpp (defaults and the store-key table).

The catalogue is checked while generating: a duplicate name, an unknown kind,
an unusable default or a count that drifts from the installation's 207 values
stops the build.
"""

import argparse
import csv
import io
import re
import sys

KINDS = {
    # kind: (C++ type, getter return type, member prefix, X-macro)
    "text": ("QString", "const QString&", "m_str", "KV_CONFIG_TEXT"),
    "integer": ("int", "int", "m_i", "KV_CONFIG_INTEGER"),
    "flag": ("bool", "bool", "m_b", "KV_CONFIG_FLAG"),
}
EXPECTED_COUNTS = {"text": 145, "integer": 41, "flag": 21}
IDENTIFIER = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")
STORE_KEY = re.compile(r"^[a-z0-9_]+$")


class CatalogueError(Exception):
    pass


def read_catalogue(path):
    with open(path, encoding="utf-8", newline="") as f:
        lines = [line for line in f if not line.startswith("#")]
    reader = csv.DictReader(io.StringIO("".join(lines)))
    expected_columns = ["key", "property", "getter", "kind", "default"]
    if reader.fieldnames != expected_columns:
        raise CatalogueError(f"columns must be {expected_columns}, found {reader.fieldnames}")
    rows = []
    for line_no, row in enumerate(reader, start=2):
        if None in row or any(row[c] is None for c in expected_columns):
            raise CatalogueError(f"row {line_no}: wrong number of fields")
        rows.append(check_row(row, line_no))
    check_catalogue(rows)
    return rows


def check_row(row, line_no):
    key, prop, getter, kind, default = (row[c] for c in ("key", "property", "getter", "kind", "default"))
    where = f"row {line_no} ({key})"
    if not STORE_KEY.match(key):
        raise CatalogueError(f"{where}: store keys are matched in lower case and must be lower case")
    if not IDENTIFIER.match(prop) or prop != prop.lower():
        raise CatalogueError(f"{where}: property '{prop}' must be a lower-case identifier")
    if not getter.startswith("Get") or not IDENTIFIER.match(getter) or len(getter) == 3:
        raise CatalogueError(f"{where}: getter '{getter}' must be Get followed by a stem")
    if kind not in KINDS:
        raise CatalogueError(f"{where}: unknown kind '{kind}'")
    if kind == "integer":
        try:
            value = int(default)
        except ValueError:
            raise CatalogueError(f"{where}: integer default '{default}' is not a number")
        if not -(2**31) <= value < 2**31:
            raise CatalogueError(f"{where}: integer default out of range")
    elif kind == "flag" and default not in ("true", "false"):
        raise CatalogueError(f"{where}: flag default must be true or false")
    return {"key": key, "property": prop, "getter": getter, "stem": getter[3:], "kind": kind, "default": default}


def check_catalogue(rows):
    for column in ("key", "property", "getter"):
        seen = set()
        for row in rows:
            if row[column] in seen:
                raise CatalogueError(f"duplicate {column} '{row[column]}'")
            seen.add(row[column])
    counts = {kind: sum(1 for r in rows if r["kind"] == kind) for kind in KINDS}
    if counts != EXPECTED_COUNTS:
        raise CatalogueError(f"counts by kind are {counts}, the installation has {EXPECTED_COUNTS}")


def cpp_string(text):
    escaped = text.replace("\\", "\\\\").replace('"', '\\"')
    return f'"{escaped}"'


def member(row):
    return KINDS[row["kind"]][2] + row["stem"]


def header_blocks(rows):
    properties = [
        f"    Q_PROPERTY({KINDS[r['kind']][0]} {r['property']} READ {r['getter']} CONSTANT)" for r in rows
    ]
    getters = [f"    {KINDS[r['kind']][1]} {r['getter']}() const {{ return {member(r)}; }}" for r in rows]
    members = [f"    {KINDS[r['kind']][0]} {member(r)};" for r in rows]
    return {
        "@PROPERTIES@": "\n".join(properties),
        "@GETTERS@": "\n".join(getters),
        "@MEMBERS@": "\n".join(members),
    }


def fill_template(template, blocks):
    out = []
    for line in template.splitlines():
        marker = line.strip()
        if marker in blocks:
            out.append(blocks.pop(marker))
        else:
            out.append(line)
    if blocks:
        raise CatalogueError(f"template lacks the markers {sorted(blocks)}")
    return "\n".join(out) + "\n"


def xmacro_table(rows):
    lines = [
        "// Generated from config_catalogue.csv; edit that file.",
        "// KV_CONFIG_<KIND>(store key, getter stem, default), in declaration order.",
    ]
    for r in rows:
        default = cpp_string(r["default"]) if r["kind"] == "text" else r["default"]
        lines.append(f"{KINDS[r['kind']][3]}({cpp_string(r['key'])}, {r['stem']}, {default})")
    return "\n".join(lines) + "\n"


def write_if_changed(path, text):
    # Unchanged output keeps its time stamp, so moc and the compiler skip it.
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except FileNotFoundError:
        pass
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--catalogue", required=True)
    parser.add_argument("--template", required=True)
    parser.add_argument("--header", required=True)
    parser.add_argument("--table", required=True)
    args = parser.parse_args()
    try:
        rows = read_catalogue(args.catalogue)
        with open(args.template, encoding="utf-8") as f:
            header = fill_template(f.read(), header_blocks(rows))
    except CatalogueError as error:
        print(f"{args.catalogue}: {error}", file=sys.stderr)
        return 1
    write_if_changed(args.header, header)
    write_if_changed(args.table, xmacro_table(rows))
    return 0


if __name__ == "__main__":
    sys.exit(main())
