#pragma once
// A value replaced whole now and then and read by every request on every core (the content in
// force, the home answer's fixed parts). Taking a std::shared_ptr of it per read writes its
// reference count, and std::atomic<std::shared_ptr> takes a lock bit besides: two cache lines
// that every core writes in turn. Here() keeps a thread's copy while a version number stands
// still, so a read in the steady state only reads.
#include <atomic>
#include <cstdint>
#include <memory>

namespace giostra::server::core {

/// A shared immutable value, replaced whole, read cheaply on many threads. Thread-safe.
template <class T>
class ThreadHeld {
public:
    /// The value in force, as a reference of its own (null before the first Set).
    std::shared_ptr<const T> Get() const { return current_.load(std::memory_order_acquire); }
    /// The value in force as this thread last took it, taken again once it was replaced (null
    /// before the first Set). Valid on this thread until its next Here() of the same type: take
    /// it once per operation.
    const T* Here() const {
        struct Memo {
            uint64_t owner = 0, version = 0;
            std::shared_ptr<const T> held;
        };
        thread_local Memo memo;
        // The version first: a value read after it is at least as new as the version says.
        const uint64_t version = version_.load(std::memory_order_acquire);
        if (memo.owner != id_ || memo.version != version)
            memo = Memo{id_, version, current_.load(std::memory_order_acquire)};
        return memo.held.get();
    }
    /// Puts value in force; a thread's held copy of the one before lives until its next Here().
    void Set(std::shared_ptr<const T> value) {
        current_.store(std::move(value), std::memory_order_release);
        version_.fetch_add(1, std::memory_order_release);
    }

private:
    std::atomic<std::shared_ptr<const T>> current_;
    std::atomic<uint64_t> version_{0};
    // Names this holder in the threads' memos (an address could be another holder's later).
    const uint64_t id_ = [] {
        static std::atomic<uint64_t> next{1};
        return next.fetch_add(1);
    }();
};

}  // namespace giostra::server::core
