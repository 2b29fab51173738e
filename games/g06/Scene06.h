#pragma once
// The coin drop board's measures, which its scene builder (Game06::BuildScene), its bot and its
// tests share.
#include <array>

namespace board06 {
/// The slots' multipliers, left to right.
inline constexpr std::array<int, 7> kSlotValues{1, 2, 3, 5, 3, 2, 1};
/// Width of a slot and the x of the first slot's centre (world units).
inline constexpr float kSlotWidth = 0.5f, kFirstSlotX = -1.5f;
/// The x of slot `i`'s centre.
constexpr float SlotX(int i) {
    return kFirstSlotX + kSlotWidth * i;
}
/// Coin spot rows: ten rows from this height down by this step; even rows hold seven spots from
/// x = −1.5, odd rows six from x = −1.25, half a metre apart.
inline constexpr float kFirstRowY = 1.15f, kRowStep = 0.265f;
inline constexpr int kRows = 10;
/// The coin spots of the board.
inline constexpr int kSpots = 5 * 7 + 5 * 6;
/// Where the handle and the waiting ball stand.
inline constexpr float kHandleY = 1.95f, kBallStartY = 1.62f;
}  // namespace board06
