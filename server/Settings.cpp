/*
 * Builds the server's settings in layers: built-in defaults, then the lines of giostra.conf, then
 * environment variables, with the later source winning. The file and the environment are first
 * gathered as plain text in one map, so each value is parsed and range-checked once, whatever its
 * source. The first bad value ends the load with a one-line error and no settings. Secrets still
 * empty after that are filled by a separate step, which reads files under the data directory and
 * so needs the loaded object.
 */
#include "server/Settings.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "server/Crypto.h"

namespace giostra::server {

namespace {

// Carriage returns count as blanks, so a file with Windows line ends reads the same. Text made
// only of blanks gives an empty string.
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

// Accepts the number only if it fills the whole text and lies within lo and hi, both included: for
// "12x" stol consumes 2 of 3 characters, so it is refused. On failure *out is untouched and keeps
// its default.
bool ParseInt(const std::string& text, int lo, int hi, int* out) {
    try {
        size_t used = 0;
        long v = std::stol(text, &used);
        if (used != text.size() || v < lo || v > hi) return false;
        *out = static_cast<int>(v);
        return true;
    } catch (...) {
        // stol throws on text without a number, the empty string included, and on values too large
        // for a long.
        return false;
    }
}

// An empty text succeeds with an empty list, so callers that need items must check the size. An
// empty item in the middle, as in "1,,2", is refused. On failure *out holds the items read so far.
bool ParseIntList(const std::string& text, int lo, int hi, std::vector<int>* out) {
    out->clear();
    std::stringstream ss(text);
    std::string item;
    while (std::getline(ss, item, ',')) {
        int v;
        if (!ParseInt(Trim(item), lo, hi, &v)) return false;
        out->push_back(v);
    }
    return true;
}

}  // namespace

std::optional<Settings> Settings::Load(const std::string& dataDir, std::string* error) {
    Settings s;
    s.dataDir = dataDir;
    // Indexed by game number, 1 to 12; slot 0 belongs to no game and keeps weight 0.
    s.gameWeights.fill(1);
    s.gameWeights[0] = 0;
    s.maxPoints.fill(50000);
    // Game defaults above the common cap, for games whose rules can total more (an honest play
    // must never be refused), at the seed's percentages:
    //   - the lane runner's total is not capped: up to 73500 points and 3724 extra points
    //     (games/g01/Game01.h);
    //   - the coin drop's: every positive coin in the x5 slot and the full clock (games/g06/Game06.h).
    s.maxPoints[1] = 77224;
    s.maxPoints[4] = 53250;
    std::map<std::string, std::string> values;
    // A missing file is no error: the loop below does not run, and defaults and environment apply.
    std::ifstream in(dataDir + "/giostra.conf");
    std::string line;
    int lineNo = 0;
    while (in && std::getline(in, line)) {
        ++lineNo;
        line = Trim(line);
        if (line.empty() || line[0] == '#') continue;
        // Only the first '=' splits the line, so a value may itself contain one: "db=a=b" gives
        // key "db" and value "a=b".
        size_t eq = line.find('=');
        if (eq == std::string::npos) {
            *error = "giostra.conf riga " + std::to_string(lineNo) + ": manca '='";
            return std::nullopt;
        }
        // A key listed twice keeps its last value.
        values[Trim(line.substr(0, eq))] = Trim(line.substr(eq + 1));
    }
    static const char* keys[] = {"db", "turns_per_day", "game_weights", "max_points", "roll_sequence",
                                 "access_ttl", "refresh_grace", "auth_rate_per_minute",
                                 "io_timeout_ms", "drain_timeout_ms", "threads", "db_threads",
                                 "rank_top_size", "clock_offset", "host_secret", "access_secret", "refresh_secret",
                                 "verify_results"};
    // The variable name is the key in capitals after a prefix: "db_threads" is read from
    // GIOSTRA_DB_THREADS. It replaces the file's value.
    for (const char* key : keys) {
        std::string env = "GIOSTRA_";
        for (const char* c = key; *c; ++c) env += static_cast<char>(std::toupper(*c));
        if (const char* v = std::getenv(env.c_str())) values[key] = v;
    }
    for (int g = 1; g <= 12; ++g) {
        std::string key = "max_points_" + std::to_string(g);
        std::string env = "GIOSTRA_MAX_POINTS_" + std::to_string(g);
        if (const char* v = std::getenv(env.c_str())) values[key] = v;
    }
    for (auto& [key, value] : values) {
        auto bad = [&]() {
            *error = "impostazione non valida: " + key;
            return std::nullopt;
        };
        int v = 0;
        if (key == "db") s.db = value;
        else if (key == "turns_per_day") { if (!ParseInt(value, 0, 10000000, &s.turnsPerDay)) return bad(); }
        else if (key == "access_ttl") { if (!ParseInt(value, 10, 86400, &s.accessTtlSeconds)) return bad(); }
        else if (key == "refresh_grace") { if (!ParseInt(value, 0, 5, &s.refreshGraceSeconds)) return bad(); }
        else if (key == "auth_rate_per_minute") { if (!ParseInt(value, 1, 1000000, &s.authRatePerMinute)) return bad(); }
        else if (key == "io_timeout_ms") { if (!ParseInt(value, 100, 600000, &s.ioTimeoutMs)) return bad(); }
        else if (key == "drain_timeout_ms") { if (!ParseInt(value, 0, 600000, &s.drainTimeoutMs)) return bad(); }
        else if (key == "threads") { if (!ParseInt(value, 1, 256, &s.threads)) return bad(); }
        else if (key == "db_threads") { if (!ParseInt(value, 1, 256, &s.dbThreads)) return bad(); }
        else if (key == "rank_top_size") { if (!ParseInt(value, 1, 1000, &s.rankTopSize)) return bad(); }
        else if (key == "clock_offset") {
            if (!ParseInt(value, -400000000, 400000000, &v)) return bad();
            s.clockOffsetSeconds = v;
        } else if (key == "host_secret") s.hostSecret = value;
        else if (key == "access_secret") s.accessSecret = value;
        else if (key == "refresh_secret") s.refreshSecret = value;
        else if (key == "verify_results") {
            const auto mode = verify::ParseVerifyMode(value);
            if (!mode) return bad();
            s.verifyResults = *mode;
        }
        else if (key == "max_points") {
            if (!ParseInt(value, 0, 1000000000, &v)) return bad();
            // Replaces the higher defaults of games 1 and 4 too; a game keeps a different cap only
            // through its own max_points_N key, applied after this loop.
            for (int g = 1; g <= 12; ++g) s.maxPoints[g] = v;
        } else if (key == "game_weights") {
            std::vector<int> w;
            // One weight per game is required, the first item going to game 1. The sum is at most
            // 12 × 1000000, which fits an int; a sum of 0 is refused because no game would have
            // any weight.
            if (!ParseIntList(value, 0, 1000000, &w) || w.size() != 12) return bad();
            int sum = 0;
            for (int g = 1; g <= 12; ++g) sum += (s.gameWeights[g] = w[g - 1]);
            if (sum == 0) return bad();
        } else if (key == "roll_sequence") {
            // Items must be game numbers; order and repeats are kept, so "3,3,1" stays three
            // entries. An empty value leaves the default sequence.
            if (!value.empty() && !ParseIntList(value, 1, 12, &s.rollSequence)) return bad();
        } else if (key.rfind("max_points_", 0) != 0) {
            *error = "impostazione sconosciuta: " + key;
            return std::nullopt;
        }
    }
    // Per-game caps after the common one, whatever order the file lists them in.
    for (int g = 1; g <= 12; ++g) {
        auto it = values.find("max_points_" + std::to_string(g));
        if (it != values.end() && !ParseInt(it->second, 0, 1000000000, &s.maxPoints[g])) {
            *error = "impostazione non valida: " + it->first;
            return std::nullopt;
        }
    }
    return s;
}

// A secret already set by the configuration is kept and its file is not read. Stops with false at
// the first one that cannot be obtained, leaving those before it filled.
bool Settings::LoadSecrets(bool create, std::string* error) {
    std::pair<std::string*, const char*> secrets[] = {
        {&hostSecret, "host_secret"}, {&accessSecret, "access_secret"}, {&refreshSecret, "refresh_secret"}};
    // The pair is copied, but field is a pointer, so the assignment below reaches the member
    // itself.
    for (auto [field, name] : secrets) {
        if (!field->empty()) continue;
        std::string path = dataDir + "/secrets/" + name;
        std::optional<std::string> value;
        if (create) {
            value = LoadOrCreateSecret(path, error);
        } else {
            std::ifstream in(path);
            std::string v;
            // Only the first line of the file counts, trimmed; if it is blank, the secret is
            // treated as absent.
            if (in && std::getline(in, v) && !Trim(v).empty()) value = Trim(v);
            else if (error) *error = "segreto mancante: " + path + " (avvia prima serve o seed)";
        }
        if (!value) return false;
        *field = *value;
    }
    return true;
}

}  // namespace giostra::server
