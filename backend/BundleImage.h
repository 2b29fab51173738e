#pragma once
// The one way images named by the backend are found: by asset path in the session store's
// local bundle.
#include <string_view>

#include "engine/ui/Sprite.h"

/// The image the local bundle holds under `path`; null for an empty path, no bundle, or a path the
/// bundle does not hold. An empty path never touches the bundle.
SpriteRef BundleImage(std::string_view path);
