#pragma once
// The bubble game's sponsor images: when created, the session store's logo (else `logoNull`) on
// `imgAdvertising`, and its first sponsor image (else `imgNull`) as `imgAdvertising02`, the
// product image that the product bubbles carry. The game has no branded surface.
#include "gameframe/ImgAdvertisingXXScript.h"

class ImgAdvertising07Script : public ImgAdvertisingXXScript {};
