#pragma once
// Layer names and masks. An object's layer is `GameObject::layer` (0…31); a mask has one bit per layer.
#include <initializer_list>
#include <string>
#include <string_view>

class LayerMask {
public:
    /// Layer 2: skipped by raycasts with the default mask.
    static constexpr int kIgnoreRaycastLayer = 2;
    /// Every layer but "Ignore Raycast".
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
    static constexpr int kAllLayers = ~0;

    /// The layer with this name, or -1.
    static int NameToLayer(std::string_view name);
    /// The name of a layer ("" when unnamed or out of range).
    static std::string LayerToName(int layer);
    /// Names a layer (scene configuration); misuse logs and changes nothing.
    static void SetLayerName(int layer, std::string_view name);
    /// The mask of the named layers; unknown names are skipped.
    static int GetMask(std::initializer_list<std::string_view> names);
    /// Back to the built-in names (Default, TransparentFX, Ignore Raycast, Water, UI).
    static void Reset();
};
