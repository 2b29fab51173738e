#pragma once
// The fruit-picking sponsor image: only the logo, the play's sponsor's or the neutral one.
#include "gameframe/ImgAdvertisingXXScript.h"

class ImgAdvertising12Script : public ImgAdvertisingXXScript {
public:
    /// The logo goes on `imgAdvertising`; the game has no second image nor branded surface.
    void Awake() override;
};
