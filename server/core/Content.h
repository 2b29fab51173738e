#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "server/Db.h"

namespace giostra::server::core {

/// What the service keeps of the seed content in memory: it changes only with a re-seed, which
/// takes effect at the next start.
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
    std::map<int64_t, Team> teams;              ///< the current season's, by id
    std::map<std::string, std::string> texts;   ///< "group.key" -> text
    nlohmann::json tutorialApp = nlohmann::json::array();
    std::vector<int64_t> quizIds, demoQuizIds, wordIds;
    bool faqEnabled = false;

    /// A text by "group.key", or "" when the seed has none.
    const std::string& Text(const std::string& key) const;
    /// The team by id, or an empty team for an unknown id.
    const Team& TeamOf(int64_t id) const;
    /// The sponsor by id, or an empty sponsor for an unknown id.
    const Sponsor& SponsorOf(int64_t id) const;
};

/// Reads the content of the current season (the one running on today, else the latest one);
/// nothing and a one-line *error when the database holds no usable content.
std::unique_ptr<Content> LoadContent(Conn& conn, const std::string& today, std::string* error);

/// A string field of a JSON page, or "" when absent or not a string.
std::string OptString(const nlohmann::json& j, const char* key);

}  // namespace giostra::server::core
