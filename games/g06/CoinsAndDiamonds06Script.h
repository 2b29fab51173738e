#pragma once
// Lays out the board's coins before its first frame: every child of `parent` is a spot holding a
// green coin; 9 red coins, 18 yellow, 28 blue and 3 diamonds replace spots drawn at random (the
// process's random source, so a seed gives one board), and the replaced spots go inactive. A
// board with fewer spots runs out: the later kinds get fewer, and no spot stays green.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

class CoinsAndDiamonds06Script : public Component {
public:
    /// The object whose children are the coin spots.
    GameObject* parent = nullptr;
    Template prefabDiamond;
    Template prefabCoinRed;
    Template prefabCoinBlue;
    Template prefabCoinYellow;

    void Start() override;

    /// The spots, as collected (the green coins).
    const std::vector<Transform*>& Spots() const { return spots_; }
    /// The spots that were replaced (inactive).
    const std::vector<Transform*>& ReplacedSpots() const { return figliDaDistruggere; }

private:
    /// Free spots.
    std::vector<Transform*> figliOriginali;
    /// Spots that were replaced.
    std::vector<Transform*> figliDaDistruggere;
    std::vector<Transform*> spots_;
};
