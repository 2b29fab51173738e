#pragma once
// Downloads a test image, keeps a copy of its bytes in a local file and shows the built-in
// background as a sprite.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Sprite.h"

class Image;

class LoadTexturesFromAPIHomeScript : public Component {
public:
    /// The test image's URL.
    std::string apiURL;
    std::string localFilePath = "Assets/Resources/Textures/SfondoVertical-min.png";
    /// Where the sprite is shown (a UI image: the engine draws 2D sprites through the UI).
    Image* imageToDisplayTexture = nullptr;

    void Awake() override;
    void Start() override { StartTask(DownloadImage()); }
    /// Downloads `apiURL`, saves it to `localFilePath`, shows the sprite.
    FrameTask DownloadImage();
    /// Reloads the active scene by its name.
    void RefreshScene();
    /// A sprite of the built-in texture "Textures/SfondoVertical-min" (the argument is not used).
    SpriteRef LoadSprite(const std::string& path);
};
