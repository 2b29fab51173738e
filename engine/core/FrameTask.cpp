#include "engine/core/FrameTask.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

std::coroutine_handle<> FrameTask::promise_type::FinalAwaiter::await_suspend(Handle self) noexcept {
    auto& promise = self.promise();
    if (promise.parent) {
        // Hand control straight back to the awaiting task, in this same frame.
        promise.parent->child = nullptr;
        promise.parent->waitKind = WaitKind::None;
        return promise.parentHandle;
    }
    return std::noop_coroutine();
}

void FrameTask::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        LogError(std::string("FrameTask ended by an exception: ") + e.what());
    } catch (...) {
        LogError("FrameTask ended by an unknown exception");
    }
}

FrameTask::promise_type& FrameTask::promise_type::Leaf() {
    promise_type* p = this;
    while (p->child) p = p->child;
    return *p;
}

void FrameTask::promise_type::SetWait(WaitKind kind) {
    waitKind = kind;
    waitFrame = Time::frameCount;
    waitCondition = nullptr;
    waitUntil = kind == WaitKind::Realtime ? Time::unscaledTime : Time::time;
}

bool FrameTask::promise_type::WaitIsOver() const {
    // Sums of frame deltas carry rounding error: a wait of exactly N frames must end on frame N.
    constexpr double kEpsilon = 1e-6;
    if (waitKind == WaitKind::Child || Time::frameCount <= waitFrame) return false;
    switch (waitKind) {
        case WaitKind::None:
        case WaitKind::NextFrame: return true;
        case WaitKind::Seconds: return Time::time + kEpsilon >= waitUntil;
        case WaitKind::Realtime: return Time::unscaledTime + kEpsilon >= waitUntil;
        case WaitKind::Until: return !waitCondition || waitCondition();
        case WaitKind::Child: return false;
    }
    return true;
}

bool FrameTask::ChildAwaiter::await_suspend(std::coroutine_handle<> awaiting) {
    // The child runs at once up to its first wait. It is linked to us only afterwards, so a child
    // that ends without waiting does not hand control back from inside this call.
    child.resume();
    if (child.done()) return false;
    auto& promise = child.promise();
    parent->waitKind = WaitKind::Child;
    parent->child = &promise;
    promise.parent = parent;
    promise.parentHandle = awaiting;
    return true;
}
