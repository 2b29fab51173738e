#pragma once
// GLSL of the GL backend (internal). Written to the GLSL ES 3.00 subset: explicit attribute
// locations, one fragment output, precision statements, no desktop-only built-ins; the GLES
// port only swaps the version line (kGlslVersion for kGlslEsVersion), which the GL backend does
// itself on an ES context.

namespace giostra::render::shaders {

inline constexpr const char* kGlslVersion = "#version 330 core\n";
inline constexpr const char* kGlslEsVersion = "#version 300 es\n";

// UI: canvas-space quads with a texture and per-vertex colour.
inline constexpr const char* kUiVertex = R"(
precision highp float;
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

inline constexpr const char* kTexturedFragment = R"(
precision highp float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

// The world bend of the lane runner: each vertex drops by curvature × (distance ahead)².
inline constexpr const char* kCurveFunction = R"(
uniform vec4 uCurvature;
uniform float uCurved;
uniform vec3 uCameraPosition;
vec3 Bend(vec3 world) {
    float ahead = world.z - uCameraPosition.z;
    return world - uCurved * vec3(uCurvature.x, uCurvature.y, 0.0) * (ahead * ahead);
}
)";

// World-space vertices with colour (sprites, particles, lines).
inline constexpr const char* kWorldColorVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(Bend(aPosition), 1.0);
}
)";

// Meshes lit by one directional light and an ambient term.
inline constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec4 uTilingOffset;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vec3 world = Bend((uModel * vec4(aPosition, 1.0)).xyz);
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv * uTilingOffset.xy + uTilingOffset.zw;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

inline constexpr const char* kLitFragment = R"(
precision highp float;
in vec3 vNormal;
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec4 uEmission;
uniform vec3 uLightDirection;
uniform vec4 uLightColor;
uniform vec4 uAmbient;
uniform float uUnlit;
out vec4 fragColor;
void main() {
    vec4 albedo = texture(uTexture, vUv) * uColor;
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vec3 lit = albedo.rgb * (uAmbient.rgb + uLightColor.rgb * diffuse);
    fragColor = vec4(mix(lit, albedo.rgb, uUnlit) + uEmission.rgb, albedo.a);
}
)";

}  // namespace giostra::render::shaders
