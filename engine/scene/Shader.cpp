/*
 * Keeps named vectors in the scene layer's shared map, where they last until overwritten or reset.
 */
#include "engine/scene/Shader.h"

#include <map>

#include "engine/scene/GraphicsState.h"

void Shader::SetGlobalVector(const std::string& name, Vector4 value) {
    scene_graphics::Globals()[name] = value;
}

Vector4 Shader::GetGlobalVector(const std::string& name) {
    const auto& globals = scene_graphics::Globals();
    // Uses find because indexing would add an entry.
    auto it = globals.find(name);
    return it == globals.end() ? Vector4(0) : it->second;
}

void Shader::ResetGlobals() {
    scene_graphics::Globals().clear();
}
