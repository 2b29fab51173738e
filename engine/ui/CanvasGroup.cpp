/*
 * Combines the groups on one object, then climbs the parents until one ignores those above.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

bool CanvasGroup::CombineOwn(const GameObject* object, Effective& e) {
    bool stop = false;
    for (CanvasGroup* g : object->GetComponents<CanvasGroup>()) {
        if (!g->IsEnabled()) continue;
        e.alpha *= g->alpha;
        e.interactable = e.interactable && g->interactable;
        e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
        stop = stop || g->ignoreParentGroups;
    }
    return stop;
}

CanvasGroup::Effective CanvasGroup::Of(const GameObject* object) {
    Effective e;
    // The object whose group ignores its parents still counts; the climb stops only after folding
    // it in.
    for (const GameObject* o = object; o; o = o->parent())
        if (CombineOwn(o, e)) break;
    return e;
}
