// The file of hand rows that wait for the store, read as a start reads it:
// every row taken has each column of the store once, as a text, and no line
// gives more than one row or refusal.
#include "FuzzReaders.h"
#include "UnstoredHandRows.h"

#include <cstddef>
#include <cstdint>

using FuzzReaders::Check;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzReaders::Initialize("fuzz_unstoredrows");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const size_t length = size > (1u << 20) ? (1u << 20) : size;
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(length));
    int refused = 0;
    const QList<UnstoredHandRows::Row> rows = UnstoredHandRows::Parse(bytes, &refused);
    Check(refused >= 0 && rows.size() + refused <= bytes.count('\n') + 1, "more rows and refusals than lines");
    for (const UnstoredHandRows::Row& row : rows) {
        Check(row.size() == UnstoredHandRows::Columns().size(), "a row without every column");
        for (const QString& column : UnstoredHandRows::Columns())
            Check(row.value(column).userType() == QMetaType::QString, "a column that is no text");
    }
    // What a row becomes again when it is kept once more reads back the same.
    int again = 0;
    Check(UnstoredHandRows::Parse(UnstoredHandRows::Lines(rows), &again) == rows && again == 0,
          "a kept row reads back otherwise");
    return 0;
}
