#pragma once
// Programmer errors: a broken invariant stops the program, through a handler tests can replace.
#include <string_view>

using AssertHandler = void (*)(std::string_view condition, std::string_view message, const char* file, int line);

/// Replaces the handler called on a failed assertion (the default prints and aborts); returns the old one.
AssertHandler SetAssertHandler(AssertHandler handler);
void AssertFailed(std::string_view condition, std::string_view message, const char* file, int line);

#define GIOSTRA_ASSERT(cond, message) \
    do {                              \
        if (!(cond)) AssertFailed(#cond, message, __FILE__, __LINE__); \
    } while (false)
