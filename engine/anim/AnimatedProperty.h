#pragma once
// Animatable properties by name. A clip track names the property it drives ("Transform.localScale")
// and the animator looks the name up here when it first plays the track, so modules that own a
// property register a setter for it instead of the animation code knowing their types.
//
// Built in (always present):
//   "Transform.localPosition"    Vector3
//   "Transform.localEulerAngles" Vector3, degrees (written through the rotation)
//   "Transform.localScale"       Vector3
//   "GameObject.active"          bool
// The UI module registers its own at start-up, for example
//   AnimationProperties::Register<Vector2>("RectTransform.anchoredPosition", setter);
//   AnimationProperties::Register<float>("CanvasGroup.alpha", setter);
//   AnimationProperties::Register<Color>("Graphic.color", setter);
//   AnimationProperties::Register<SpriteRef>("Image.sprite", setter);   // any value type: it steps
// A setter receives the object the track points at and should do nothing when that object lacks
// the component. Registering must happen before an animator first plays a track of that name (a
// start-up call, not a static initialiser: static libraries drop unreferenced initialisers).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

class GameObject;

/// Names of the properties tracks use most, so clips and the modules registering them agree.
namespace animprop {
inline constexpr const char* kLocalPosition = "Transform.localPosition";
inline constexpr const char* kLocalEulerAngles = "Transform.localEulerAngles";
inline constexpr const char* kLocalScale = "Transform.localScale";
inline constexpr const char* kActive = "GameObject.active";
// Registered by the UI module.
inline constexpr const char* kAnchoredPosition = "RectTransform.anchoredPosition";  // Vector2
inline constexpr const char* kAlpha = "CanvasGroup.alpha";                          // float
inline constexpr const char* kColor = "Graphic.color";                              // Color
inline constexpr const char* kSprite = "Image.sprite";  // the UI's sprite reference
}  // namespace animprop

/// One animatable property: its value type and how to write a value of that type to an object.
struct AnimatedProperty {
    std::string name;
    std::type_index type = typeid(void);
    /// Writes `value`, which points at a value of `type`.
    std::function<void(GameObject&, const void* value)> set;

    /// A property writing values of type T through `setter(GameObject&, const T&)`.
    template <typename T, typename Setter>
    static std::shared_ptr<const AnimatedProperty> Make(std::string name, Setter setter) {
        auto p = std::make_shared<AnimatedProperty>();
        p->name = std::move(name);
        p->type = typeid(T);
        p->set = [setter = std::move(setter)](GameObject& o, const void* v) {
            setter(o, *static_cast<const T*>(v));
        };
        return p;
    }
};

class AnimationProperties {
public:
    /// Registers (or replaces) a property of value type T under `name`.
    template <typename T, typename Setter>
    static void Register(std::string name, Setter setter) {
        Add(AnimatedProperty::Make<T>(std::move(name), std::move(setter)));
    }
    /// Registers (or replaces) a property under its own name.
    static void Add(std::shared_ptr<const AnimatedProperty> property);
    /// The property of that name, or null when none is registered.
    static std::shared_ptr<const AnimatedProperty> Find(std::string_view name);
    /// Forgets a registered property (the built-in ones cannot be removed).
    static void Remove(std::string_view name);
};
