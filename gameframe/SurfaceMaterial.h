#pragma once
// The material of a game's branded surface (a torus, a wall, a target): the scene's mesh draws
// read its main texture every frame, so replacing it re-skins the surface at once.
#include "engine/assets/Sprite.h"

struct SurfaceMaterial {
    /// The texture drawn on the surface; no image draws it plain.
    giostra::TextureRef mainTexture;
};
