#pragma once
// CanvasGroup: fades and locks a whole subtree. Effective values multiply (alpha) or combine
// (interactable, blocksRaycasts) up the parent chain, stopping at a group that ignores its parents.
#include "engine/core/Component.h"

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    /// The combined state of the enabled groups on an object and its parents.
    struct Effective {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effective Of(const GameObject* object);
    /// Folds the enabled groups on one object into `e`; true when one of them ignores its parents.
    static bool CombineOwn(const GameObject* object, Effective& e);
};
