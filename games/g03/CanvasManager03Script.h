#pragma once
// The quiz's display: only the time left (no points, lives, countdown or confetti).
#include "gameframe/CanvasManagerXXScript.h"

class CanvasManager03Script : public CanvasManagerXXScript {};
