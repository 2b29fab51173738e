#pragma once
// One element of the special content detail page: a text or an image styled by its kind.
#include <string>

#include "engine/core/Component.h"
#include "hub/FontAsset.h"

class Image;
class Text;

class ContentPnlContenutoSpecialeScript : public Component {
public:
    Text* text = nullptr;
    Image* image = nullptr;
    /// The name of a TypeInventory value ("TitleBold_Center", "Image" …).
    std::string typeInventory;
    FontAsset robotoRegular = FontAsset::RobotoRegular();
    FontAsset robotoBold = FontAsset::RobotoBold();
    FontAsset marvin = FontAsset::Marvin();

    void Start() override;
};
