/*
 * Collects the children of `parent` as spots, asks the rules for one kind per spot, and puts a new
 * coin at the place of each spot whose kind is not green. The replaced spots are then taken off
 * the free list and switched off, while `spots_` keeps the full set in its first order.
 */
#include "games/g06/CoinsAndDiamonds06Script.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "games/g06/CoinDropRules06.h"

void CoinsAndDiamonds06Script::Start() {
    if (!parent) {
        LogError("CoinsAndDiamonds06Script: no parent for the coin spots");
        return;
    }
    // Read before a coin is made, since the new coins are instantiated with the same `parent` and
    // must not be taken for spots.
    for (const auto& child : parent->children()) figliOriginali.push_back(&child->transform());
    spots_ = figliOriginali;
    if (!prefabDiamond || !prefabCoinRed || !prefabCoinBlue || !prefabCoinYellow) {
        LogError("CoinsAndDiamonds06Script: a coin template is missing, every spot stays green");
        return;
    }
    const std::vector<CoinKind06> kinds = LayOutCoins06(static_cast<int>(figliOriginali.size()));
    for (size_t i = 0; i < kinds.size(); ++i) {
        const Template* prefab = nullptr;
        switch (kinds[i]) {
            case CoinKind06::Red: prefab = &prefabCoinRed; break;
            case CoinKind06::Yellow: prefab = &prefabCoinYellow; break;
            case CoinKind06::Blue: prefab = &prefabCoinBlue; break;
            case CoinKind06::Diamond: prefab = &prefabDiamond; break;
            case CoinKind06::Green: continue;
        }
        // Kind i belongs to spot i, so the layout must not hold more entries than there are spots.
        Transform* spot = spots_[i];
        GameObject* coin = scene()->Instantiate(*prefab, parent);
        coin->transform().SetPosition(spot->position());
        coin->transform().SetRotation(spot->rotation());
        coin->name = CoinRuleOf06(kinds[i]).name;
        figliDaDistruggere.push_back(spot);
    }
    std::erase_if(figliOriginali, [&](Transform* spot) {
        return std::find(figliDaDistruggere.begin(), figliDaDistruggere.end(), spot) != figliDaDistruggere.end();
    });
    for (Transform* spot : figliDaDistruggere) spot->gameObject()->SetActive(false);
}
