#!/usr/bin/env python3
"""checkundefined.py NM READELF LIBRARY: refuses a shared library or plug-in
that uses a symbol none of the libraries it links defines.

The linker's own check (--no-undefined) cannot run where the sanitizer or
coverage runtime lives in the executable: its symbols are undefined in every
shared object by design. This does the same check and lets those through."""

import os
import re
import subprocess
import sys

# What the executable's sanitizer, coverage and fuzzer runtime defines.
RUNTIME = re.compile(r"^(__asan_|__ubsan_|__sanitizer_|__lsan_|__sancov_|__msan_)")


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


def names(nm, paths, which):
    found = set()
    for line in run(nm, "-D", which, *paths).splitlines():
        fields = line.split()
        if len(fields) < 2 or fields[-1].endswith(":"):
            continue  # blank lines and the file names of several files
        if which == "--undefined-only" and fields[-2] != "U":
            continue  # weak references may stay unresolved
        found.add(fields[-1].split("@")[0])
    return found


def needed(readelf, path):
    return re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]", run(readelf, "-d", path))


def resolved(path):
    # The loader's own answer, through the library's run path.
    paths = {}
    for line in run("ldd", path).splitlines():
        match = re.match(r"\s*(\S+) => (.*?) \(0x", line)
        direct = re.match(r"\s*(/\S+) \(0x", line)  # the loader itself
        if match:
            paths[match.group(1)] = match.group(2)
        elif direct:
            paths[os.path.basename(direct.group(1))] = direct.group(1)
        elif "=> not found" in line:
            paths[line.split()[0]] = None
    return paths


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: checkundefined.py NM READELF LIBRARY")
    nm, readelf, library = sys.argv[1:]
    paths = resolved(library)
    linked = []
    for name in needed(readelf, library):
        path = paths.get(name)
        if not path or not os.path.exists(path):
            sys.exit(f"{library}: cannot find {name}, which it links")
        linked.append(path)
    defined = names(nm, linked, "--defined-only") if linked else set()
    missing = sorted(symbol for symbol in names(nm, [library], "--undefined-only") - defined
                     if not RUNTIME.match(symbol))
    if missing:
        shown = "\n  ".join(missing[:20])
        more = f"\n  ... and {len(missing) - 20} more" if len(missing) > 20 else ""
        sys.exit(f"{os.path.basename(library)} uses symbols that no library it links defines "
                 f"(link the library that has them):\n  {shown}{more}")


if __name__ == "__main__":
    main()
