/*
 * Holds the pearl near its start by adding forces each physics step: a pull of fixed strength
 * toward a bobbing point, a sideways sway and a lift.
 */
#include "games/g09/Perla09Script.h"

#include <cmath>

#include "engine/core/Assert.h"
#include "engine/core/Time.h"

void Perla09Script::Start() {
    GIOSTRA_ASSERT(rb, "Perla09Script: no body");
    startPos = rb->position();
}

void Perla09Script::FixedUpdate() {
    const float sway = std::sin(static_cast<float>(Time::time) * oscillationSpeed);
    const Vector3 at = rb->position();
    const Vector3 toward = startPos + Vector3(0, 1, 0) * sway * hoverRange - at;
    if (glm::length(toward) > 1e-6f) rb->AddForce(glm::normalize(toward) * windForce);
    rb->AddForce(Vector3(1, 0, 0) * sway * lateralForce);
    // Acts like a spring and pulls down above hoverHeight: at y = 0.5 the defaults give 0.5 × (0.3
    // − 0.5) = −0.1.
    rb->AddForce(Vector3(0, 1, 0) * windForce * (hoverHeight - at.y));
}
