#pragma once

namespace giostra::server::core {

/// Runs f when the scope ends, also by an exception: a write whose commit failed may still have
/// landed, so what memory holds of it is dropped either way.
template <class F>
struct ScopeExit {
    F f;
    ~ScopeExit() { f(); }
};
template <class F>
ScopeExit(F) -> ScopeExit<F>;

}  // namespace giostra::server::core
