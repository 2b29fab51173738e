#pragma once
// The one way images named by the backend are found: by asset path in the session store's
// local bundle, else among the uploaded images fetched from the backend (UploadedImages.h).
#include <string_view>

#include "engine/ui/Sprite.h"

/// The image the local bundle holds under `path`, else the fetched image kept under it; null for
/// an empty path or a path neither holds. An empty path never touches the bundle.
SpriteRef BundleImage(std::string_view path);
