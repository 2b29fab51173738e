#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "server/Db.h"
#include "server/Settings.h"
#include "server/core/ThreadHeld.h"

namespace giostra::server::core {

/// What the service keeps of the season's content in memory, read from the database: at start,
/// after every console write and after another server's console write (see LiveContent).
struct Content {
    struct Game {
        int64_t id = 0, position = 0, percent = 100;
        std::string name, labelText, labelName, backgroundUrl, labelLoading;
        nlohmann::json tutorial, content;  ///< the game's tutorial and content pages
    };
    struct Sponsor {
        int64_t id = 0, weight = 1;
        double multiplier = 1.0;
        std::string name, poweredBy, urlLogo, e1, e2, e3, url1, url2;
    };
    struct Team {
        int64_t id = 0;
        std::string code, name, color1, color2, color3, url, url2, url3, url4;
    };
    int64_t seasonId = 0;
    std::string seasonName, seasonStart, seasonEnd;
    std::map<int64_t, Game> games;              ///< by game id, all twelve
    std::vector<int64_t> gameOrder;             ///< game ids in the games list's order
    std::vector<Sponsor> sponsors;              ///< by id
    /// A sponsor a game shows: its place in `sponsors` and its roll weight in that game (≥ 1).
    struct GameSponsor {
        size_t index = 0;
        int64_t weight = 1;
    };
    /// [1..12] the sponsors each game shows, by sponsor id; empty: the game shows every sponsor.
    std::array<std::vector<GameSponsor>, 13> gameSponsors{};
    std::map<int64_t, Team> teams;              ///< the current season's, by id
    std::map<std::string, std::string> texts;   ///< "group.key" -> text
    nlohmann::json tutorialApp = nlohmann::json::array();
    std::vector<int64_t> quizIds, demoQuizIds, wordIds;
    bool faqEnabled = false;
    /// The season's rules: what the console set, else the settings.
    int64_t turnsPerDay = 5;              ///< daily turns (rolls) of a player
    std::array<int, 13> gameWeights{};    ///< [1..12] relative roll weights
    std::array<int, 13> maxPoints{};      ///< [1..12] highest points a result may carry

    /// A text by "group.key", or "" when the seed has none.
    const std::string& Text(const std::string& key) const;
    /// The team by id, or an empty team for an unknown id.
    const Team& TeamOf(int64_t id) const;
    /// The sponsor by id, or an empty sponsor for an unknown id.
    const Sponsor& SponsorOf(int64_t id) const;
    /// The sponsor a roll of gameId draws with the random number draw: by the weights of the
    /// game's own sponsors, or of every sponsor (their own weights) for a game that has none.
    const Sponsor& DrawSponsor(int64_t gameId, uint64_t draw) const;
    /// The sponsor of the n-th roll (from 0) of a fixed roll sequence that rolled gameId: the
    /// game's own sponsors in turn, or every sponsor in turn for a game that has none.
    const Sponsor& SponsorInTurn(int64_t gameId, uint64_t n) const;
};

/// Reads the content of the current season (the one running on today, else the latest one),
/// its rules defaulting to settings'; nothing and a one-line *error when the database holds no
/// usable content.
std::unique_ptr<Content> LoadContent(Conn& conn, const std::string& today, const Settings& settings,
                                     std::string* error);

/// The content in force, replaced whole when it is read again. A reader takes it once per
/// operation and keeps it for the whole operation, so one answer never mixes two contents and
/// a replaced content lives on until its last reader is done. Thread-safe.
class LiveContent {
public:
    /// The content in force (null before the first Set).
    std::shared_ptr<const Content> Get() const { return current_.Get(); }
    /// The same without a reference of its own, for the answers from memory on every core:
    /// valid on this thread until its next Here() (see ThreadHeld).
    const Content* Here() const { return current_.Here(); }
    /// Puts content in force.
    void Set(std::shared_ptr<const Content> content) { current_.Set(std::move(content)); }

private:
    ThreadHeld<Content> current_;
};

/// A string field of a JSON page, or "" when absent or not a string.
std::string OptString(const nlohmann::json& j, const char* key);

}  // namespace giostra::server::core
