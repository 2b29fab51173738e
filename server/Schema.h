#pragma once
#include "server/Db.h"

namespace giostra::server {

/// Brings the schema up to the latest version; safe to run from several processes at once.
/// Returns the number of migrations applied. Throws DbError.
int Migrate(Conn& conn);

/// The latest schema version this program knows.
int LatestSchemaVersion();

}  // namespace giostra::server
