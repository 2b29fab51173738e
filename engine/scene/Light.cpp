/*
 * Looks the sun up afresh on every call, giving null without an active scene or an enabled
 * directional light.
 */
#include "engine/scene/Light.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

Light* Light::Sun() {
    Scene* scene = SceneManager::GetActiveScene();
    if (!scene) return nullptr;
    for (Light* l : scene->FindObjectsOfType<Light>())
        if (l->isActiveAndEnabled() && l->type == LightType::Directional) return l;
    return nullptr;
}
