/*
 * Holds one process-wide table from property name to typed setter, created with its built-in
 * entries on first use. Add and Remove change that table and Find reads it, so a name resolves to
 * whatever was registered last.
 */
#include "engine/anim/AnimatedProperty.h"

#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace {
using Registry = std::map<std::string, std::shared_ptr<const AnimatedProperty>, std::less<>>;

// MakeBuiltIns picks these by index, so reordering them would bind a name to the wrong setter.
constexpr const char* kBuiltIn[] = {animprop::kLocalPosition, animprop::kLocalEulerAngles,
                                    animprop::kLocalScale, animprop::kActive};

Registry MakeBuiltIns() {
    Registry r;
    auto add = [&r](std::shared_ptr<const AnimatedProperty> p) { r[p->name] = std::move(p); };
    add(AnimatedProperty::Make<Vector3>(
        kBuiltIn[0], [](GameObject& o, const Vector3& v) { o.transform().localPosition = v; }));
    add(AnimatedProperty::Make<Vector3>(
        kBuiltIn[1], [](GameObject& o, const Vector3& v) { o.transform().SetLocalEulerAngles(v); }));
    add(AnimatedProperty::Make<Vector3>(
        kBuiltIn[2], [](GameObject& o, const Vector3& v) { o.transform().localScale = v; }));
    add(AnimatedProperty::Make<bool>(kBuiltIn[3], [](GameObject& o, const bool& v) { o.SetActive(v); }));
    return r;
}

Registry& Properties() {
    static Registry registry = MakeBuiltIns();
    return registry;
}

bool IsBuiltIn(std::string_view name) {
    for (const char* b : kBuiltIn)
        if (name == b) return true;
    return false;
}
}  // namespace

void AnimationProperties::Add(std::shared_ptr<const AnimatedProperty> property) {
    if (!property) return;
    // std::move is only a cast here, so the name is read as the key before the assignment empties
    // the pointer.
    Properties()[property->name] = std::move(property);
}

std::shared_ptr<const AnimatedProperty> AnimationProperties::Find(std::string_view name) {
    auto& r = Properties();
    auto it = r.find(name);
    // The returned shared_ptr keeps the property alive even if its entry is later replaced or
    // removed.
    return it == r.end() ? nullptr : it->second;
}

void AnimationProperties::Remove(std::string_view name) {
    if (IsBuiltIn(name)) return;
    auto& r = Properties();
    // Erasing by iterator lets the string_view lookup serve without building a std::string; an
    // unknown name changes nothing.
    if (auto it = r.find(name); it != r.end()) r.erase(it);
}
