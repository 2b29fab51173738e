#pragma once
// The snake game's small shared types: the four headings, the four fruit products, the cell size
// and the joystick's axis choice.
#include <cstdint>

enum class PlayerDirection : int32_t { Left = 0, Up = 1, Right = 2, Down = 3, Count = 4, None = 5 };

/// Which of the four products of the sponsor template a fruit (and the segment it grows) shows.
enum class FruitType : int32_t { Obj00 = 0, Obj01 = 1, Obj02 = 2, Obj03 = 3 };

/// Which axes the joystick reads.
enum class AxisOptions : int32_t { Both = 0, Horizontal = 1, Vertical = 2 };

struct Metrics {
    /// World units of one cell, equal to the snake's step.
    static inline float node = 0.2f;
};
