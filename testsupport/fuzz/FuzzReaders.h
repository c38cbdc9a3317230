#pragma once

#include <QByteArray>
#include <QLoggingCategory>
#include <QtEndian>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// What the reader targets share: each calls plain readers of server bytes,
// without an application, so it needs none of FuzzSupport's set-up.
namespace FuzzReaders {

inline const char*& Name()
{
    static const char* s_name = "fuzz";
    return s_name;
}

// From LLVMFuzzerInitialize: silences the log (one line per refused packet
// would drown the fuzzer's own output, and costs more than the read).
inline void Initialize(const char* name)
{
    Name() = name;
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false\n*.warning=false"));
}

// A broken invariant: one line, then abort, which libFuzzer takes as a
// finding.
inline void Check(bool ok, const char* what)
{
    if (ok)
        return;
    std::fprintf(stderr, "%s: %s\n", Name(), what);
    std::abort();
}

// The input after its first (the reader choosing) byte, at most 1 MiB.
inline QByteArray Body(const uint8_t* data, size_t size)
{
    const size_t length = size > (1u << 20) ? (1u << 20) : size;
    return QByteArray(reinterpret_cast<const char*>(data) + 1, int(length) - 1);
}

inline QByteArray Tagged(const char* tag, const QByteArray& rest)
{
    return QByteArray(tag, 4) + rest;
}

inline QByteArray U32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

} // namespace FuzzReaders
