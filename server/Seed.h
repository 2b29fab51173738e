#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "server/Db.h"

namespace giostra::server {

/// The Italian seed content shipped with the program (server/seed/seed.json, built in).
const nlohmann::json& EmbeddedSeed();

/// Loads seed content into the database in one transaction. Content tables are replaced;
/// teams are updated in place so their points and members survive a re-seed. Throws DbError.
void LoadSeed(Conn& conn, const nlohmann::json& seed);

/// Adds n synthetic users (subjects "seed-user-<k>") with a few recorded plays each, spread
/// over the teams, for rankings and benchmarks. Returns the number added. Throws DbError.
int AddSyntheticUsers(Conn& conn, int seasonId, int n, uint64_t randomSeed);

/// Whether the database holds a season (seed content has been loaded).
bool HasSeed(Conn& conn);

}  // namespace giostra::server
