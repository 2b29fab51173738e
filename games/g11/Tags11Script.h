#pragma once
// The tags the snake game's contacts are told apart by.

struct Tags11Script {
    static constexpr const char* wall = "Wall";
    /// Fruits.
    static constexpr const char* coin = "Coin";
    /// Bombs.
    static constexpr const char* obstacle = "Obstacle";
    /// Tail segments (not the head).
    static constexpr const char* tail = "Tail";
    /// The gift box.
    static constexpr const char* bonus = "Bonus";
};
