/*
 * Sends failed assertions to one process-wide handler that is never null, since setting null
 * brings the default back.
 */
#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace {
void DefaultHandler(std::string_view condition, std::string_view message, const char* file, int line) {
    std::fprintf(stderr, "assertion failed: %.*s (%.*s) at %s:%d\n", static_cast<int>(condition.size()),
                 condition.data(), static_cast<int>(message.size()), message.data(), file, line);
    std::abort();
}
AssertHandler handler = DefaultHandler;
}  // namespace

AssertHandler SetAssertHandler(AssertHandler next) {
    AssertHandler old = handler;
    handler = next ? next : DefaultHandler;
    return old;
}

void AssertFailed(std::string_view condition, std::string_view message, const char* file, int line) {
    // A replaced handler may return, and then the code after the failed assertion carries on.
    handler(condition, message, file, line);
}
