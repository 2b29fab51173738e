#pragma once
// Presses the hub's start-up notices the way a user does: the one on top of the panels, once. Used
// by the automation driver's `idlehome` command, the hub's tests and its benchmarks.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"
#include "hub/CanvasManagerHomeScript.h"

namespace hubnotices {

/// Presses the notice (or the team-change popup) on top of the panels unless it is in `pressed`,
/// and records it there. The popup is pressed only once it has unfolded; with `waitUntilOpen`
/// every notice is.
inline void PressTopNoticeOnce(CanvasManagerHomeScript* nav, std::vector<WeakRef<GameObject>>& pressed,
                               bool waitUntilOpen) {
    std::erase_if(pressed, [](const WeakRef<GameObject>& p) { return !p; });
    GameObject* top = nav->pnlsHome->GetChild(static_cast<int>(nav->pnlsHome->childCount()) - 1);
    const std::pair<GameObject*, std::function<void()>> notices[] = {
        {nav->pnlGiocateDisponibili, [nav] { nav->Pnl00GiocateDisponibili_Btn01(); }},
        {nav->pnlBenvenuto, [nav] { nav->Pnl00Benvenuto_Btn01(); }},
        {nav->pnlImpegnoBrivo, [nav] { nav->Pnl011ImpegnoBrivo_Btn01(); }},
        {nav->pnlCouponIntro, [nav] { nav->Pnl02CouponIntro_Btn01(); }},
        {nav->pnlHomePopup, [nav] { nav->Pnl031HomePopup_Btn01(true); }},
    };
    for (const auto& [panel, press] : notices) {
        if (!panel || panel != top || !panel->activeSelf()) continue;
        if ((waitUntilOpen || panel == nav->pnlHomePopup) && panel->transform().localScale.x < 1) continue;
        if (std::any_of(pressed.begin(), pressed.end(), [&](const auto& p) { return p.Get() == panel; })) continue;
        pressed.emplace_back(panel);
        press();
    }
}

}  // namespace hubnotices
