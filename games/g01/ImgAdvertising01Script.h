#pragma once
// The lane runner's sponsor images: the play's logo on a sprite in the world (the drone's
// billboard) and the three sponsor images that the bonus items carry, in order, each with the
// neutral logo when the session store holds none.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Sprite.h"

class SpriteRenderer;

class ImgAdvertising01Script : public Component {
public:
    /// Shows the sponsor's logo.
    SpriteRenderer* imgAdvertising = nullptr;
    /// The neutral logo.
    SpriteRef logoNull;
    /// The sponsor images of the bonus items: advetising01 … 03 of the session store.
    std::vector<SpriteRef> imgsAdvertisings;

    /// Rebuilds the images from the session store.
    void Awake() override;
};
