// Held while a GL driver is loaded: what the driver keeps for the life of the process is its
// own, not a leak of ours, so the leak sanitizer does not count it.
#pragma once

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#define HIJAA_LSAN 1
#endif
#endif

namespace test {

struct DriverAllocations {
#ifdef HIJAA_LSAN
    __lsan::ScopedDisabler disabled;
#endif
};

}  // namespace test
