#pragma once
// FrameTask: a coroutine driven by the frame loop. It waits on one thing at a time and resumes
// on the main thread once that thing is over:
//   co_await WaitSeconds(1.5f);        scaled game time (frozen while Time::timeScale is 0)
//   co_await WaitSecondsRealtime(1);   unscaled time
//   co_await NextFrame();
//   co_await WaitUntil([&]{ return ready; });
//   co_await request;                  anything with `bool IsDone() const` (a web request)
//   co_await OtherTask();              another FrameTask: runs at once to its first wait, we resume when it ends
// A wait never ends in the frame it started. Tasks are started by a Component (StartTask), run at
// once to their first wait, and end when stopped, when the owner's object goes inactive, or when
// the owner is destroyed.
#include <coroutine>
#include <functional>
#include <utility>

class [[nodiscard]] FrameTask {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind { None, Seconds, Realtime, NextFrame, Until, Child };

    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        double waitUntil = 0;
        long long waitFrame = 0;
        std::function<bool()> waitCondition;
        promise_type* child = nullptr;   // the FrameTask we are awaiting, if any
        promise_type* parent = nullptr;  // the FrameTask awaiting us, if any
        std::coroutine_handle<> parentHandle;

        FrameTask get_return_object() { return FrameTask(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle self) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        /// Leaf of the chain of awaited tasks starting here.
        promise_type& Leaf();
        /// True when this task's own wait is over.
        bool WaitIsOver() const;
        void SetWait(WaitKind kind);

        template <typename T>
        decltype(auto) await_transform(T&& awaitable);
    };

    FrameTask() = default;
    explicit FrameTask(Handle h) : handle_(h) {}
    FrameTask(FrameTask&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    FrameTask& operator=(FrameTask&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    FrameTask(const FrameTask&) = delete;
    FrameTask& operator=(const FrameTask&) = delete;
    ~FrameTask() { Reset(); }

    /// True when this object holds a coroutine.
    bool Valid() const { return static_cast<bool>(handle_); }
    /// Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

    /// How one FrameTask waits on another; the awaited FrameTask object keeps owning the coroutine.
    struct ChildAwaiter {
        Handle child;
        promise_type* parent;
        bool await_ready() const noexcept { return !child || child.done(); }
        bool await_suspend(std::coroutine_handle<> awaiting);
        void await_resume() const noexcept {}
    };
    ChildAwaiter AwaitFrom(promise_type* parent) const { return {handle_, parent}; }

private:
    void Reset() {
        if (handle_) {
            // A child destroyed while its parent is being stopped must not point back.
            if (handle_.promise().parent) handle_.promise().parent->child = nullptr;
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

struct WaitSeconds {
    float seconds;
    explicit WaitSeconds(float s) : seconds(s) {}
};
struct WaitSecondsRealtime {
    float seconds;
    explicit WaitSecondsRealtime(float s) : seconds(s) {}
};
struct NextFrame {};
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
};
/// Waits while `condition` holds.
inline WaitUntil WaitWhile(std::function<bool()> condition) {
    return WaitUntil([c = std::move(condition)] { return !c(); });
}

namespace frametask_detail {
// Every simple wait suspends once; the scheduler resumes the task when the wait is over.
struct SuspendOnce {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
};

template <typename T>
concept Pollable = requires(const T& t) {
    { t.IsDone() } -> std::convertible_to<bool>;
};

template <typename T>
concept PollablePointer = requires(const T& t) {
    { t->IsDone() } -> std::convertible_to<bool>;
};
}  // namespace frametask_detail

template <typename T>
decltype(auto) FrameTask::promise_type::await_transform(T&& awaitable) {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, WaitSeconds>) {
        SetWait(WaitKind::Seconds);
        waitUntil += awaitable.seconds;
        return frametask_detail::SuspendOnce{};
    } else if constexpr (std::is_same_v<U, WaitSecondsRealtime>) {
        SetWait(WaitKind::Realtime);
        waitUntil += awaitable.seconds;
        return frametask_detail::SuspendOnce{};
    } else if constexpr (std::is_same_v<U, NextFrame>) {
        SetWait(WaitKind::NextFrame);
        return frametask_detail::SuspendOnce{};
    } else if constexpr (std::is_same_v<U, WaitUntil>) {
        SetWait(WaitKind::Until);
        waitCondition = awaitable.condition;
        return frametask_detail::SuspendOnce{};
    } else if constexpr (std::is_same_v<U, FrameTask>) {
        return awaitable.AwaitFrom(this);
    } else if constexpr (frametask_detail::Pollable<U>) {
        SetWait(WaitKind::Until);
        const U* target = &awaitable;
        waitCondition = [target] { return target->IsDone(); };
        return frametask_detail::SuspendOnce{};
    } else if constexpr (frametask_detail::PollablePointer<U>) {
        SetWait(WaitKind::Until);
        auto target = awaitable;  // keeps a shared pointer alive while we wait
        waitCondition = [target] { return target->IsDone(); };
        return frametask_detail::SuspendOnce{};
    } else {
        static_assert(sizeof(U) == 0, "a FrameTask can wait on seconds, a frame, a condition, a request or a task");
    }
}
