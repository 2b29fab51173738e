#pragma once
// The can knockdown's sponsor images, put in place when the scene is created: the logo on the
// sprite renderer above the counter, the first sponsor image as the texture of every can, the
// second on the ×5 stage; each falls back to a neutral image of its own.
#include <memory>

#include "engine/core/Component.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/Image.h"

class ImgAdvertising05Script : public Component {
public:
    /// The sponsor's logo, a sprite in the scene.
    SpriteRenderer* imgAdvertising = nullptr;
    /// The neutral logo (for the logo and the ×5 image).
    SpriteRef logoNull;
    /// The ×5 stage's sponsor image.
    Image* imgLogoX5 = nullptr;
    /// The cans' shared material and its neutral texture.
    std::shared_ptr<Material> matBarattoli;
    giostra::TextureRef textureBarattoli;

    void Awake() override;
};
