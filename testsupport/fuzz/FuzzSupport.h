#pragma once

#include "CWireReader.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <functional>

// What the client's libFuzzer targets share: the application they run in, the
// input's record framing and the way a check fails.
namespace FuzzSupport {

// From LLVMFuzzerInitialize: makes the application offscreen, silences the
// log (one line per refused packet would drown the fuzzer's own output), runs
// setUp outside the time limit of any input, and lets the process end
// without tearing down the client's singletons, which outlive the
// application here. `name` prefixes every failure.
void Initialize(const char* name, char** argv, const std::function<void()>& setUp);

// A broken check: one line naming the target, the check and the record, then
// abort, which libFuzzer takes as a finding.
[[noreturn]] void Fail(const char* what, int record);

// The input as the targets read it, at most 1 MiB.
CWireReader Input(const uint8_t* data, size_t size);

// One record: a kind byte, a 16-bit little-endian length and that many bytes;
// a record cut short by the input's end takes what is left. False at the end.
struct SRecord
{
    quint8 kind = 0;
    QByteArray bytes;
};
bool NextRecord(CWireReader& input, SRecord& record);

// A name from the list by an index byte, else the next four bytes as they are.
template <size_t N> QByteArray Pick(CWireReader& r, const char* const (&names)[N])
{
    const quint8 index = r.ReadU8();
    if (index < N)
        return QByteArray(names[index], 4);
    return r.ReadBytes(4).leftJustified(4, '\0');
}

// Deletes every top-level message box an input left open.
void CloseMessageBoxes();

// From here on no window paints: exposures and repaint requests are dropped
// before they reach a window. For the chain targets whose code shows windows
// (a list window, a dialog): their paint is Qt's drawing of what the widgets
// already hold, and it was a sixth of an input's time.
void SkipPaints();

// For a target that never runs an event loop, at the end of an input: the
// deletions posted so far are delivered (and those they post in turn), every
// other posted event is dropped. Qt takes delivered entries out of its queue
// only when all of them are delivered; a queue left with undelivered events
// kept every entry an input ever posted, and every post, delivery and
// deletion scanned all of it.
void FinishPostedEvents();

} // namespace FuzzSupport
