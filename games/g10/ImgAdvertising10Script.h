#pragma once
// The match-three sponsor template, chosen when the scene is created (before the board exists):
// sponsor 21 has its own points badge, logo and final panel; every other play shows the chain's,
// and its normal pieces are made from the chain's template. It then builds the board.
#include "engine/core/Component.h"
#include "engine/ui/Image.h"

class Grid10Script;
class GameManager10Script;
class PnlPunteggioFinale10Script;

/// The sponsor with a template of its own.
inline constexpr int kTorvanoSponsorId = 21;

class ImgAdvertising10Script : public Component {
public:
    Image* imgAdvertising = nullptr;
    /// Not used by this game.
    SpriteRef logoNull;
    Image* imgScore = nullptr;
    SpriteRef imgPoints_Brivo;
    SpriteRef imgLogo_Brivo;
    PnlPunteggioFinale10Script* pnlPunteggioFinale10_Brivo = nullptr;
    SpriteRef imgPoints_Torvano;
    SpriteRef imgLogo_Torvano;
    PnlPunteggioFinale10Script* pnlPunteggioFinale10_Torvano = nullptr;
    static inline bool isBrivoTemplate = true;
    GameManager10Script* gameManager10 = nullptr;
    Grid10Script* grid10 = nullptr;

    void Awake() override;
    void BrivoTemplate();
    void BtnChangeTorvanoTemplate() { isBrivoTemplate = false; }
    void BtnChangeBrivoTemplate() { isBrivoTemplate = true; }
};
