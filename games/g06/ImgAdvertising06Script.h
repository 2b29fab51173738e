#pragma once
// The coin drop sponsor holder: only the logo (the board has no branded surface), with the
// neutral logo when the play has no sponsor.
#include "gameframe/ImgAdvertisingXXScript.h"

class ImgAdvertising06Script : public ImgAdvertisingXXScript {
public:
    void Awake() override;
};
