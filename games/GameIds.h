#pragma once
// The twelve games by backend id: the one place that pairs an id with its game's folder, scene
// name and hub label. The backend, the hub and the build list read it; nobody writes an id, a
// scene name or a label of a game again. Which of them are built is the game list's business
// (games/GameList.h): an id whose game is not built plays the labelled placeholder scene.
#include <array>

/// One game of the module.
struct GameInfo {
    /// The backend's number of the game (1 … 12): the hub's scene list is indexed by it.
    int id;
    /// The game's folder number: games/g07 is 7 (folder and backend id differ for 3, 4, 5 and 6).
    int folder;
    /// The game scene's name in the build list.
    const char* sceneName;
    /// The game's short name in the hub's lists.
    const char* label;
};

/// The quiz: its question is fetched before the scene loads, and it has no trial play.
inline constexpr int kQuizGameId = 6;
/// The word game: its word is fetched before the scene loads, and it has no trial play.
inline constexpr int kWordGameId = 8;
/// The highest backend game id.
inline constexpr int kLastGameId = 12;

/// Every game, in backend id order (entry i has id i + 1).
inline constexpr std::array<GameInfo, kLastGameId> kGames{{
    {1, 1, "Game01LaneRunner", "Corsa"},
    {2, 2, "Game02Archery", "Tiro con l'arco"},
    {3, 5, "Game05CanKnockdown", "Lattine"},
    {4, 6, "Game06CoinDrop", "Monete"},
    {5, 4, "Game04TiltingMaze", "Labirinto"},
    {kQuizGameId, 3, "Game03Quiz", "Quiz"},
    {7, 7, "Game07Bubbles", "Bolle"},
    {kWordGameId, 8, "Game08Words", "Parole"},
    {9, 9, "Game09UnderwaterRing", "Anello"},
    {10, 10, "Game10MatchThree", "Tris"},
    {11, 11, "Game11Snake", "Serpente"},
    {12, 12, "Game12FruitPicking", "Raccolta"},
}};

/// Whether `id` is a backend game id (1 … 12).
constexpr bool IsGameId(int id) { return id >= 1 && id <= kLastGameId; }

/// The game of backend id `id`, or null outside 1 … 12.
constexpr const GameInfo* FindGame(int id) { return IsGameId(id) ? &kGames[id - 1] : nullptr; }

/// The game kept in folder games/gNN, or null.
constexpr const GameInfo* FindGameByFolder(int folder) {
    for (const GameInfo& game : kGames)
        if (game.folder == folder) return &game;
    return nullptr;
}

static_assert([] {
    for (int i = 0; i < kLastGameId; ++i)
        if (kGames[i].id != i + 1) return false;
    return true;
}(), "kGames is in id order");
