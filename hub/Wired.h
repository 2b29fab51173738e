#pragma once
// A reference that is a wiring fact of the home scene (set by its builder, never optional): used
// through Wired, a miswired scene stops at the first use, naming the part, instead of a tap or a
// play that silently does nothing.
#include <string_view>

#include "engine/core/Assert.h"

/// `*part`, asserted present; `what` says which part is missing ("the end-of-play panel has no score text").
template <typename T>
T& Wired(T* part, std::string_view what) {
    GIOSTRA_ASSERT(part, what);
    return *part;
}
