#pragma once
// The coin drop display: the frame's points and clock texts, and one indicator per ball
// (sprite 0: a ball to come, sprite 1: a ball played). It has no countdown and no confetti.
#include "gameframe/CanvasManagerXXScript.h"

class CanvasManager06Script : public CanvasManagerXXScript {};
