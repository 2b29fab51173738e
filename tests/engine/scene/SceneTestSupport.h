#pragma once
// Helpers of the scene-layer tests: the per-case reset, frames on the headless clock, a scene made
// from a builder, and screenshots compared with this folder's references.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/Image.h"

#include "engine/core/Scene.h"

/// Runs `n` frames of 1/60 s.
void Frames(int n = 1);
/// A fresh active scene built by `build`.
Scene& LoadScene(const std::string& name, const std::function<void(Scene&)>& build);
/// Skips the case when OpenGL is unwanted (GIOSTRA_NO_GL=1); fails it when no offscreen context can be made.
bool RequireGl();
/// Success when `actual` matches tests/engine/scene/references/`name`.png (the render tests'
/// comparison and update rules; the actual image is written to screenshots/`name`.png).
testing::AssertionResult MatchesSceneReference(const giostra::render::PixelBuffer& actual,
                                               const std::string& name,
                                               const giostra::render::ImageTolerance& tolerance = {});
/// Red, green, blue of a pixel (x from the left, y from the top).
struct Pixel {
    int r = 0, g = 0, b = 0;
};
Pixel PixelAt(const giostra::render::PixelBuffer& p, int x, int yFromTop);
/// The summed difference of two pixels' channels.
int Distance(Pixel a, Pixel b);
/// A world point, seen by the main camera on the 1080 × 1920 screen, in the 540 × 960 picture
/// the screenshot tests take (x from the left, y from the top).
glm::ivec2 ShotPoint(Vector3 world);
