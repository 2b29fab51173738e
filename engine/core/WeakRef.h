#pragma once
// A reference to an object or component that knows when its target is gone: Get() answers null
// after the target was destroyed, instead of a dangling pointer.
#include <memory>

template <typename T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* target) : target_(target), alive_(target ? target->AliveToken() : std::weak_ptr<const void>{}) {}

    /// The target, or null when it was never set or has been destroyed.
    T* Get() const { return alive_.expired() ? nullptr : target_; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }

private:
    T* target_ = nullptr;
    std::weak_ptr<const void> alive_;
};
