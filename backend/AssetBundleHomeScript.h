#pragma once
// Shows one image from a named bundle file of the data folder's "AssetBundles" on a raw image.
#include <string>

#include "engine/core/Component.h"

class RawImage;

class AssetBundleHomeScript : public Component {
public:
    RawImage* rawImage = nullptr;
    std::string assetBundleName = "myassetbundle";
    std::string assetName = "NomeImmagine";

    void Start() override { LoadImage(); }
    /// Loads the bundle, shows the image `assetName` and unloads the bundle, keeping the image.
    void LoadImage();
};
