#pragma once
// The quiz's sponsor image: the question's image shown as the sponsor logo (1) or as a big
// picture (2), which moves the logo panel aside and the timer down.
#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

class ImgAdvertising03Script : public Component {
public:
    /// 1: as the logo, 2: as a big picture, anything else: the layout stays as it is.
    int valueImgOrLogo = 1;
    Image* imgAdvertising = nullptr;
    /// Shown when the store holds no image.
    SpriteRef logoNull;
    Image* imgBig = nullptr;
    RectTransform* pnlLogo03 = nullptr;
    RectTransform* timer03 = nullptr;

    /// How far the logo panel moves left and the timer down for a big picture.
    static constexpr float kLogoShift = 600;
    static constexpr float kTimerShift = 270;

    void Awake() override;
};
