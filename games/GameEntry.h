#pragma once
// What the program needs of a built game, and the descriptor each game folder provides for it in
// games/gNN/GameNN.h:
//
//   struct Game07 {
//       using Frame = Frame07;                  // the game's frame descriptor
//       static constexpr int id = 7;            // its backend game id (games/GameIds.h)
//       static void BuildScene(Scene&);         // its scene builder
//       static void RegisterDriverCommands();   // the automation commands its bot needs
//       static bool BeginPlay();                // optional: what a player does before the play
//   };                                          //   starts (closing a tutorial); false if it failed
//
// GameNN.h includes the headers of the game's frame classes, so that the descriptor is complete
// wherever it is used. The build's game list (games/GameList.h) is made of these, one per game
// folder that calls giostra_game() in its CMakeLists.txt.
#include <concepts>

#include "gameframe/FrameScene.h"
#include "games/GameIds.h"

class Scene;

/// A built game, as the build list and the automation driver see it.
struct GameEntry {
    const GameInfo* info = nullptr;
    void (*buildScene)(Scene&) = nullptr;
    void (*registerDriverCommands)() = nullptr;
};

/// A game folder's descriptor (see above).
template <class G>
concept GameDescriptor = requires(Scene& scene) {
    { G::id } -> std::convertible_to<int>;
    { G::BuildScene(scene) } -> std::same_as<void>;
    { G::RegisterDriverCommands() } -> std::same_as<void>;
} && FrameDescriptor<typename G::Frame> && IsGameId(G::id);

/// Whether a descriptor says what a player does before its play starts.
template <class G>
concept HasBeginPlay = requires {
    { G::BeginPlay() } -> std::same_as<bool>;
};

template <GameDescriptor G>
GameEntry MakeGameEntry() {
    return {FindGame(G::id), &G::BuildScene, &G::RegisterDriverCommands};
}
