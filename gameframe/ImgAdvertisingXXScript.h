#pragma once
// The sponsor image holder of a game scene: when created it puts the play's sponsor images from
// the session store on the scene's logo image, the second sponsor image slot and the branded
// surface, each with a neutral fallback of its own. A game's copy derives from it.
#include <memory>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "gameframe/SurfaceMaterial.h"

class ImgAdvertisingXXScript : public Component {
public:
    /// Where the sponsor's logo is shown.
    Image* imgAdvertising = nullptr;
    /// The neutral logo, shown when the store holds no logo.
    SpriteRef logoNull;
    /// The second sponsor image as chosen for the scene (the store's first sponsor image).
    SpriteRef imgAdvertising02;
    /// The neutral image, used when the store holds no first sponsor image.
    SpriteRef imgNull;
    /// The branded surface's material and its neutral texture.
    std::shared_ptr<SurfaceMaterial> matTorus;
    giostra::TextureRef textureTorus;

    void Awake() override;

    /// `image` when it is set and still there (a bundle image reads empty once its bundle is
    /// unloaded), otherwise `fallback`.
    static SpriteRef OrNeutral(const SpriteRef& image, const SpriteRef& fallback);
};
