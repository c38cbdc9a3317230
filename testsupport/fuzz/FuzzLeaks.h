#pragma once

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define KV_FUZZ_HAS_LSAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KV_FUZZ_HAS_LSAN 1
#endif

#ifdef KV_FUZZ_HAS_LSAN
#include <sanitizer/lsan_interface.h>
#endif

namespace FuzzLeaks {

// Runs what a target does once for the process (a singleton's first login,
// a parser's or a font library's first use) with the leak checker looking
// away: what it keeps for good is then not reported as the first input's
// leak (KV_FUZZ_LEAKS=1), and a leak check can find what later inputs lose.
template <class F> void WarmUp(F warm)
{
#ifdef KV_FUZZ_HAS_LSAN
    __lsan_disable();
    warm();
    __lsan_enable();
#else
    warm();
#endif
}

} // namespace FuzzLeaks
