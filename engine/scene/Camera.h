#pragma once
// Camera: a view of the 3D/2D world from its object's transform, looking along +Z with +Y up.
// Screen points are pixels of the Screen (engine/input), origin bottom-left; a screen point's z
// is the distance in front of the camera along its forward axis. The math is engine/render's.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Rect.h"

enum class CameraClearFlags { SolidColor, Nothing };

class Camera : public Component {
public:
    bool orthographic = false;
    /// Vertical field of view in degrees (perspective).
    float fieldOfView = 60;
    /// Half the visible height in world units (orthographic).
    float orthographicSize = 5;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    /// SolidColor clears the viewport to backgroundColor (and depth) first; Nothing draws over.
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor = Color::FromBytes(49, 77, 121);
    /// Cameras draw in ascending depth; equal depths in scene order.
    float depth = 0;
    /// Part of the screen it draws to, 0 … 1 (x, y from the bottom-left).
    Rect rect{0, 0, 1, 1};
    /// Layers it sees (bit per layer; all by default).
    int cullingMask = ~0;

    /// Width over height of its part of the screen.
    float aspect() const;
    /// Its part of the screen in pixels.
    Rect pixelRect() const;

    /// World point → screen pixels (z: distance along the forward axis).
    Vector3 WorldToScreenPoint(Vector3 world) const;
    /// Screen pixels with z = distance along the forward axis → world point.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    /// World point → viewport (0 … 1 over the camera's rectangle).
    Vector3 WorldToViewportPoint(Vector3 world) const;
    /// Viewport point (0 … 1, z: distance) → world point.
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    /// The ray from the near plane through a screen point.
    Ray ScreenPointToRay(Vector2 screen) const;
    Ray ScreenPointToRay(Vector3 screen) const { return ScreenPointToRay(Vector2(screen)); }

    /// The renderer's camera for this component (placement, projection, clearing).
    giostra::render::Camera ToRender() const;

    /// The enabled camera tagged "MainCamera" in the active scene; else its first enabled camera; else null.
    static Camera* main();
    /// The active scene's enabled cameras in drawing order.
    static std::vector<Camera*> allCameras();
};
