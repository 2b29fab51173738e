#pragma once
// What an operator edits of a season's content: the season's dates and rules, the sponsors, the
// special contents, the FAQ, the texts, the coupons and the teams. Each kind is a table of fields
// with their checks; a write checks every field first, then changes the row in one transaction
// with its audit entry and the notification that makes every server read the content again.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "server/Db.h"
#include "server/console/Operators.h"
#include "server/console/Outcome.h"

namespace giostra::server::console {

/// One editable field: its JSON name, its column and what it may hold.
struct EditableField {
    enum class Kind {
        text,       ///< 0 … max characters (bytes of UTF-8); min 1 when required
        integer,    ///< a whole number in min … max
        real,       ///< a number in min … max
        assetPath,  ///< "" or a lower-case path of the module's bundle ("assets/assetbundles/…")
        color,      ///< "#RRGGBB"
        jsonArray,  ///< text holding a JSON array (a text the module reads as pages)
    };
    const char* name;
    const char* column;
    Kind kind;
    int64_t min = 0, max = 0;
};

/// One kind of content: its table, its key and its fields.
struct EditableKind {
    const char* name;        ///< in the API's paths and the audit log ("sponsors", "faq", ...)
    const char* table;
    const char* keyColumn;   ///< "id", or "key" for texts
    bool textKey = false;    ///< the key is text (texts), else a number
    bool seasonScoped = false;  ///< rows belong to a season (season_id)
    bool creatable = true;   ///< rows can be added (texts cannot: the module names them)
    std::vector<EditableField> fields;
    std::vector<const char*> required;  ///< fields a new row must have (the rest default to "" or 0)
};

/// Every kind the console edits, by name; null for another name.
const EditableKind* FindEditableKind(const std::string& name);

/// The current season's id (the one the game API answers with), or 0 when there is none.
int64_t CurrentSeasonId(Conn& conn, const std::string& today);

/// Every row of kind (of season, for a season's kind), by key, as JSON objects with "id" and the
/// fields.
nlohmann::json ListContent(Conn& conn, const EditableKind& kind, int64_t season);

/// Changes the fields body names of row key; fields not named stay. Audited (the row before and
/// after), in one transaction that tells every server to read the content again. Refused:
/// badInput (an unknown field, a value out of bounds: detail says which), notFound.
Outcome<nlohmann::json> UpdateContent(Conn& conn, const Actor& actor, const EditableKind& kind, const std::string& key,
                                      const nlohmann::json& body, int64_t season, int64_t now);

/// Adds a row with the fields of body (those not named are "" or 0). As UpdateContent; refused
/// also when a required field is missing or the kind cannot be added to.
Outcome<nlohmann::json> CreateContent(Conn& conn, const Actor& actor, const EditableKind& kind,
                                      const nlohmann::json& body, int64_t season, int64_t now);

/// The season and its rules as the console shows them: dates, turns per day, and per game its
/// name, roll weight, cap and percentage. defaults are the settings' values, in force where the
/// console set none.
struct SeasonDefaults {
    int64_t turnsPerDay = 5;
    std::vector<int64_t> gameWeights, maxPoints;  ///< [1..12]
};
nlohmann::json SeasonRules(Conn& conn, int64_t season, const SeasonDefaults& defaults);

/// Sets the season's dates (YYYY-MM-DD, start ≤ end), turns per day (0 … 100) and, per game,
/// weight (0 … 1000, not all 0), cap (1 … 1 000 000) and percentage (1 … 1000). All checked
/// before anything is written; one transaction, audited, every server told.
Outcome<nlohmann::json> UpdateSeasonRules(Conn& conn, const Actor& actor, int64_t season, const nlohmann::json& body,
                                          const SeasonDefaults& defaults, int64_t now);

/// Points a sponsor's image slot ("logo", "elemento1", "elemento2", "elemento3") at assetPath,
/// audited and told as above. Refused: badInput (slot), notFound.
Outcome<nlohmann::json> SetSponsorImage(Conn& conn, const Actor& actor, int64_t sponsorId, const std::string& slot,
                                        const std::string& assetPath, int64_t now);

/// The games each sponsor is shown in, added to the sponsors' rows of ListContent as "games":
/// [{id, weight}] by game id (empty: the sponsor has no game of its own).
void AddSponsorGames(Conn& conn, nlohmann::json& sponsors);

/// Sets the games that show sponsor sponsorId: body {"games": [{id 1 … 12, weight 1 … 1000}]},
/// each game once; the list replaces the sponsor's games whole (an empty one takes it out of
/// every game's own list). A game with no sponsor of its own rolls among all of them. Checked
/// whole first; one transaction, audited, every server told. Refused: badInput, notFound.
Outcome<nlohmann::json> SetSponsorGames(Conn& conn, const Actor& actor, int64_t sponsorId, const nlohmann::json& body,
                                        int64_t now);

/// Tells every server, inside conn's open transaction, to read the content again.
void PublishContentChange(Conn& conn, int64_t season);

}  // namespace giostra::server::console
