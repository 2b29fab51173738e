#pragma once
// Slots addressed by generational handles (internal to the backends): a handle to a freed slot
// stays detectably stale even after the slot is reused.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/Types.h"

namespace giostra::render {

template <class T>
class HandlePool {
public:
    Handle Add(T value) {
        std::uint32_t i;
        if (!freeSlots.empty()) {
            i = freeSlots.back();
            freeSlots.pop_back();
        } else {
            i = std::uint32_t(slots.size());
            slots.push_back({});
        }
        slots[i].value = std::move(value);
        slots[i].live = true;
        return {i + 1, slots[i].generation};
    }
    T* Get(Handle h) {
        if (h.index == 0 || h.index > slots.size()) return nullptr;
        Slot& s = slots[h.index - 1];
        return s.live && s.generation == h.generation ? &s.value : nullptr;
    }
    const T* Get(Handle h) const { return const_cast<HandlePool*>(this)->Get(h); }
    std::optional<T> Remove(Handle h) {
        T* v = Get(h);
        if (!v) return std::nullopt;
        Slot& s = slots[h.index - 1];
        std::optional<T> out(std::move(s.value));
        s.value = T{};
        s.live = false;
        ++s.generation;
        freeSlots.push_back(h.index - 1);
        return out;
    }
    int Live() const { return int(slots.size() - freeSlots.size()); }
    template <class F>
    void ForEach(F&& f) {
        for (Slot& s : slots) {
            if (s.live) f(s.value);
        }
    }

private:
    struct Slot {
        T value{};
        std::uint32_t generation = 1;
        bool live = false;
    };
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
};

/// A handle of a specific kind from a pool's untyped one.
template <class H>
H As(Handle h) {
    H out;
    out.index = h.index;
    out.generation = h.generation;
    return out;
}

}  // namespace giostra::render
