#pragma once
// The quiz and word banks as the console edits them: CSV import that checks every row first and
// imports nothing when any row is bad, and disabling an entry without losing the plays that
// used it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "server/Db.h"
#include "server/console/Operators.h"
#include "server/console/Outcome.h"

namespace giostra::server::console {

/// What is wrong with one line of an import (line 1 is the header).
struct RowError {
    int line = 0;
    std::string error;
};

/// CSV text as rows of fields: ',' or ';' (whichever the header uses), fields in double quotes
/// may hold separators, quotes ("") and line breaks; a UTF-8 byte order mark and CR LF endings
/// are accepted. Each row keeps the line it starts on. Empty lines are skipped.
struct CsvRow {
    int line = 0;
    std::vector<std::string> fields;
};
Outcome<std::vector<CsvRow>> ParseCsv(std::string_view text);

/// The result of an import: how many entries were added, or every bad row (then nothing was).
struct ImportResult {
    int imported = 0;
    std::vector<RowError> errors;
};

/// Quiz questions from CSV with the header "domanda,risposta1,risposta2,risposta3,corretta,
/// spiegazione" (and optionally ",immagine", a lower-case asset path of the bundle). All or
/// nothing, in one transaction, audited. Refused: badInput (no header, not CSV, too many rows).
Outcome<ImportResult> ImportQuiz(Conn& conn, const Actor& actor, std::string_view csv, int64_t now);
/// Words from CSV with the header "parola": 3 to 12 letters A–Z (lower case is raised). As above.
Outcome<ImportResult> ImportWords(Conn& conn, const Actor& actor, std::string_view csv, int64_t now);

/// Takes a quiz question or a word out of the rolls (or puts it back). Audited. Refused: notFound.
Outcome<Done> SetQuizDisabled(Conn& conn, const Actor& actor, int64_t id, bool disabled, int64_t now);
Outcome<Done> SetWordDisabled(Conn& conn, const Actor& actor, int64_t id, bool disabled, int64_t now);

/// The longest text of a field and the most rows of one import.
inline constexpr size_t kMaxFieldLength = 500;
inline constexpr size_t kMaxImportRows = 5000;

}  // namespace giostra::server::console
