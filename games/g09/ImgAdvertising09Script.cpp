/*
 * Once the base Awake has run, hands matTorus's texture to the material the ring is drawn with.
 */
#include "games/g09/ImgAdvertising09Script.h"

#include "engine/core/Assert.h"
#include "engine/scene/MeshRenderer.h"

void ImgAdvertising09Script::Awake() {
    ImgAdvertisingXXScript::Awake();
    GIOSTRA_ASSERT(matTorus && torusMaterial, "ImgAdvertising09Script: the ring's material is not wired");
    torusMaterial->mainTexture = matTorus->mainTexture;
}
