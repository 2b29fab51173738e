#pragma once
// The ring game's sponsor image holder: the template's logo, product image (shown in the sponsor
// bubbles) and ring texture, which it puts on the ring's drawn material.
#include <memory>

#include "gameframe/ImgAdvertisingXXScript.h"

class Material;

class ImgAdvertising09Script : public ImgAdvertisingXXScript {
public:
    /// The material the ring's mesh is drawn with: it takes matTorus's texture.
    std::shared_ptr<Material> torusMaterial;

    void Awake() override;
};
