/*
 * Passes each enabling of a group on to its decorations, which respond in TransformActivated.
 */
#include "games/g01/Parent01Script.h"

#include "engine/core/GameObject.h"
#include "games/g01/RandomTransform01Script.h"

void Parent01Script::OnEnable() {
    for (RandomTransform01Script* child : gameObject()->GetComponentsInChildren<RandomTransform01Script>(true))
        child->TransformActivated();
}
