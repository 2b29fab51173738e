/*
 * Keeps a process-wide map of named vectors, into which the component writes its curvature every
 * Update under the name set by OnEnable.
 */
#include "gameframe/CurvedWorldScript.h"

#include <map>

namespace {
// Built on first use, so even calls during static initialization find a live map.
std::map<std::string, Vector4>& Globals() {
    static std::map<std::string, Vector4> globals;
    return globals;
}
}  // namespace

void ShaderGlobals::SetGlobalVector(const std::string& name, Vector4 value) {
    Globals()[name] = value;
}

Vector4 ShaderGlobals::GetGlobalVector(const std::string& name) {
    auto it = Globals().find(name);
    return it == Globals().end() ? Vector4(0) : it->second;
}

void ShaderGlobals::Clear() {
    Globals().clear();
}

void CurvedWorldScript::OnEnable() {
    CurvatureID = "_Curvature";
}

void CurvedWorldScript::Update() {
    ShaderGlobals::SetGlobalVector(CurvatureID, Vector4(Curvature, 0));
}
