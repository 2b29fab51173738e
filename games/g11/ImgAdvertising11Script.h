#pragma once
// The snake game's sponsor template: the chain's products or, for sponsor 21, the sponsor's,
// as the fruits, the segments they grow, the points badge and the logo; a logo the play's
// sponsor sent replaces the template's.
#include <vector>

#include "engine/core/Scene.h"
#include "gameframe/ImgAdvertisingXXScript.h"

class GameManager11Script;
class PlayerController11Script;

/// The sponsor whose own products the snake game shows.
inline constexpr int kTorvanoSponsorId11 = 21;

class ImgAdvertising11Script : public ImgAdvertisingXXScript {
public:
    /// The points badge.
    Image* imgScore = nullptr;
    /// The chain's four fruits and four segments (one per FruitType), badge and logo.
    std::vector<Template> listObjs_Brivo;
    std::vector<Template> listTails_Brivo;
    SpriteRef imgPoints_Brivo;
    SpriteRef imgLogo_Brivo;
    /// The same for sponsor 21.
    std::vector<Template> listObjs_Torvano;
    std::vector<Template> listTails_Torvano;
    SpriteRef imgPoints_Torvano;
    SpriteRef imgLogo_Torvano;
    /// The chain's template is in use (recomputed whenever the scene starts).
    static inline bool isBrivoTemplate = true;
    GameManager11Script* gameManager11 = nullptr;
    PlayerController11Script* playerController11 = nullptr;

    void Awake() override;
    /// Puts the chosen template's products on the play manager and the snake.
    void BrivoTemplate();
    void BtnChangeTorvanoTemplate() { isBrivoTemplate = false; }
    void BtnChangeBrivoTemplate() { isBrivoTemplate = true; }
};
