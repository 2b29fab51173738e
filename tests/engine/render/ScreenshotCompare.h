#pragma once
// Compares a screenshot to its stored reference under tests/engine/render/references, or under the
// folder a test binary names with the compile definition GIOSTRA_REFERENCE_DIR. On a
// mismatch the actual image and a difference image are written under the build tree, and the
// reference is left alone. References are (re)written only on request:
// GIOSTRA_UPDATE_REFERENCES=1.
#include <string>

#include <gtest/gtest.h>

#include "engine/render/Image.h"

/// Success when `actual` matches reference `name`.png within the tolerance. A `variant` (another
/// backend drawing the same scene) is compared with the same reference, is saved as
/// `name`.`variant`.png and never rewrites the reference.
testing::AssertionResult MatchesReference(const giostra::render::PixelBuffer& actual, const std::string& name,
                                          const giostra::render::ImageTolerance& tolerance = {},
                                          const std::string& variant = "");
