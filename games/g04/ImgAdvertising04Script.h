#pragma once
// The tilting maze's sponsor image holder: when created, the session store's logo (else
// `logoNull`) on `imgAdvertising`. The game has no second image and no branded surface.
#include "gameframe/ImgAdvertisingXXScript.h"

class ImgAdvertising04Script : public ImgAdvertisingXXScript {
public:
    void Awake() override;
};
