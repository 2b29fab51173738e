#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/verify/ReplayCheck.h"

namespace giostra::server {

/// The service's settings: the file DIR/giostra.conf ("key = value" lines, '#' comments), then
/// environment variables GIOSTRA_<KEY> (upper case) over it. Secrets left empty are read from,
/// or generated once into, DIR/secrets/ with mode 0600.
struct Settings {
    std::string dataDir;
    std::string db;                       ///< "" = SQLite file DIR/giostra.db, or a postgresql:// URL
    int turnsPerDay = 5;                  ///< daily allowance of rolls
    std::array<int, 13> gameWeights{};    ///< [1..12] relative roll weights
    std::array<int, 13> maxPoints{};      ///< [1..12] highest points a result may carry
    std::vector<int> rollSequence;        ///< when set, the n-th roll of a user gets rollSequence[n % size]
    int accessTtlSeconds = 900;           ///< life of an access token
    int refreshGraceSeconds = 5;          ///< a retried refresh within this gets the same successor
    int authRatePerMinute = 120;          ///< sign-in and refresh requests per client address
    int ioTimeoutMs = 10000;              ///< handshake, read, idle and write time-out
    int drainTimeoutMs = 10000;           ///< how long SIGTERM waits for in-flight requests
    int threads = 4;                      ///< network threads
    int dbThreads = 8;                    ///< database worker threads (one connection each)
    int rankTopSize = 50;                 ///< rows of the personal ranking
    int64_t clockOffsetSeconds = 0;       ///< shifts the service clock (tests of the daily turns)
    std::string hostSecret;               ///< verifies the host application's tokens
    std::string accessSecret;             ///< signs access tokens
    std::string refreshSecret;            ///< derives refresh tokens
    /// What a result's check does: off, flag (credit the claim, mark what does not verify) or
    /// enforce (credit what the replay gives).
    verify::VerifyMode verifyResults = verify::VerifyMode::Flag;

    /// Reads file and environment; on a bad value returns nothing and a one-line *error.
    static std::optional<Settings> Load(const std::string& dataDir, std::string* error);
    /// Fills empty secrets from DIR/secrets/, creating them when create is true.
    bool LoadSecrets(bool create, std::string* error);
};

}  // namespace giostra::server
