/*
 * Loads the quiz and word banks from CSV text and switches single entries on and off. An import
 * runs ParseCsv, then CheckHeader, then a check of each row that gathers errors with their line
 * numbers; only when there are none does one transaction insert the rows, write the audit entry
 * and publish the change. An import is therefore all or nothing. Switching an entry goes through
 * SetDisabled for both tables, which likewise keeps update, audit and publishing in one
 * transaction.
 */
#include "server/console/Banks.h"

#include "server/console/ContentEdits.h"

#include <regex>

namespace giostra::server::console {

namespace {

// Strips spaces and tabs only; line breaks inside a quoted field are left alone. Text that is all
// blanks gives "".
std::string Trim(std::string s) {
    size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

// The lead byte tells how many continuation bytes must follow, and each of those must look like
// 10xxxxxx.
bool ValidUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // 4 marks a byte that can't start a character, such as a stray continuation byte 0x80.
        size_t n = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 4;
        // The second test catches a character cut off by the end: a lone 0xC3 at index 0 wants one
        // more byte, and 0 + 1 >= 1 refuses it.
        if (n == 4 || i + n >= s.size()) return false;
        for (size_t k = 1; k <= n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

// Checks the header against the wanted columns (the last optional ones may be left out) and
// every row's field count; the rows' own checks come after.
std::optional<Refusal> CheckHeader(const std::vector<CsvRow>& rows, const std::vector<std::string>& wanted,
                                   size_t optional) {
    // ParseCsv drops blank lines, so a file of nothing but blanks also ends here. The test must
    // come first: rows[0] and the unsigned rows.size() - 1 below need at least one row.
    if (rows.empty()) return Refusal{Refused::badInput, "il file è vuoto"};
    std::vector<std::string> header;
    for (const auto& f : rows[0].fields) {
        std::string h = Trim(f);
        for (char& c : h) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        header.push_back(h);
    }
    // Names are compared by position, so only trailing columns can be left out: the quiz has seven
    // with one optional, and a header of six or seven passes.
    size_t needed = wanted.size() - optional;
    bool ok = header.size() >= needed && header.size() <= wanted.size();
    for (size_t i = 0; ok && i < header.size(); ++i) ok = header[i] == wanted[i];
    if (!ok) {
        std::string names;
        for (const auto& w : wanted) names += (names.empty() ? "" : ",") + w;
        return Refusal{Refused::badInput, "intestazione attesa: " + names};
    }
    if (rows.size() - 1 > kMaxImportRows)
        return Refusal{Refused::badInput, "al massimo " + std::to_string(kMaxImportRows) + " righe per volta"};
    return std::nullopt;
}

// Returns the first problem found, or "" when there is none. The name carries its Italian article,
// so messages read "manca la domanda". The length is counted in bytes.
std::string FieldProblem(const std::string& value, const char* name, bool required) {
    if (required && value.empty()) return std::string("manca ") + name;
    if (value.size() > kMaxFieldLength)
        return std::string(name) + " troppo lungo (al massimo " + std::to_string(kMaxFieldLength) + " caratteri)";
    if (!ValidUtf8(value)) return std::string(name) + " non è testo UTF-8";
    // A line break may stand in a quoted field, so it is allowed; other control characters, tabs
    // included, are refused.
    for (unsigned char c : value)
        if (c < 0x20 && c != '\n') return std::string(name) + " contiene caratteri di controllo";
    return "";
}

// Gives 1 for an empty table. Callers run it in the transaction that inserts the rows and number
// them upwards from it. The table name is joined into the SQL because it can't be a bound
// parameter, so it must be a literal from this code.
int64_t NextId(Conn& conn, const char* table) {
    return conn.Query(std::string("SELECT COALESCE(MAX(id), 0) + 1 FROM ") + table).Int(0, 0);
}

}  // namespace

Outcome<std::vector<CsvRow>> ParseCsv(std::string_view text) {
    // Spreadsheets often put this UTF-8 mark in front; left in, it would stick to the first
    // column's name and the header would not match.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    // The separator is the header's: the first ',' or ';' outside quotes on the first line.
    char sep = ',';
    // A file with one column, like the word bank's, has neither on its header line and keeps ','.
    for (char c : text) {
        if (c == '\n') break;
        if (c == ',' || c == ';') {
            sep = c;
            break;
        }
    }
    std::vector<CsvRow> rows;
    CsvRow row;
    std::string field;
    int line = 1;
    row.line = 1;
    // quoted is true between quotes, wasQuoted once the current field has had them, and any once
    // the row holds something besides blanks.
    bool quoted = false, wasQuoted = false, any = false;
    auto endField = [&] {
        // Quoted text is kept exactly, so " a " in quotes keeps its spaces, while plain fields are
        // trimmed.
        row.fields.push_back(wasQuoted ? field : Trim(field));
        field.clear();
        wasQuoted = false;
    };
    auto endRow = [&] {
        endField();
        // Lines with nothing but blanks are skipped. A line holding just "" sets any, so it is
        // kept as a row with one empty field and can be reported.
        bool blank = row.fields.size() == 1 && row.fields[0].empty() && !any;
        if (!blank) rows.push_back(std::move(row));
        row = CsvRow{};
        any = false;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (quoted) {
            if (c == '"') {
                // A doubled quote stands for one: "dice ""ciao""" reads as dice "ciao".
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                // Breaks inside quotes count as lines too, so the numbers of later rows still
                // match the file. Dropping '\r' turns CRLF into a plain line feed.
                if (c == '\n') ++line;
                if (c != '\r') field += c;
            }
            continue;
        }
        // A quote opens a quoted field only at its start, after blanks at most. In the middle of
        // plain text, as in ab"c, it is an ordinary character.
        if (c == '"' && Trim(field).empty()) {
            quoted = wasQuoted = any = true;
            field.clear();
        } else if (c == sep) {
            any = true;
            endField();
        } else if (c == '\n') {
            endRow();
            row.line = ++line;
        } else if (c != '\r') {
            if (wasQuoted && c != ' ' && c != '\t')
                return Refusal{Refused::badInput, "riga " + std::to_string(line) + ": testo dopo le virgolette di chiusura"};
            if (!wasQuoted) field += c;
            if (c != ' ' && c != '\t') any = true;
        }
    }
    // An unclosed quote swallows everything to the end, so the message gives the line where the
    // row started, not the last one.
    if (quoted) return Refusal{Refused::badInput, "riga " + std::to_string(row.line) + ": virgolette non chiuse"};
    // Closes a last row that has no line break after it; after a final line break the row is blank
    // and endRow drops it.
    endRow();
    return rows;
}

Outcome<ImportResult> ImportQuiz(Conn& conn, const Actor& actor, std::string_view csv, int64_t now) {
    auto parsed = ParseCsv(csv);
    if (!parsed.Ok()) return parsed.Error();
    const auto& rows = parsed.Value();
    static const std::vector<std::string> columns = {"domanda", "risposta1", "risposta2", "risposta3",
                                                     "corretta", "spiegazione", "immagine"};
    if (auto bad = CheckHeader(rows, columns, 1)) return *bad;
    // The class allows dots, so "assets/a/../b.png" would match; that is why ".." is looked for
    // separately below.
    static const std::regex assetPath(R"(assets/[a-z0-9_./-]+\.(png|jpg|jpeg))");
    static const char* names[] = {"la domanda", "la risposta 1", "la risposta 2", "la risposta 3", "la corretta",
                                  "la spiegazione", "l'immagine"};
    ImportResult result;
    // Starts after the header. A bad row adds its first problem and the loop goes on, so the
    // operator sees all bad rows at once.
    for (size_t r = 1; r < rows.size(); ++r) {
        const auto& f = rows[r].fields;
        auto fail = [&](std::string e) { result.errors.push_back({rows[r].line, std::move(e)}); };
        // The image may be left out, but a row may not be longer than the header. Passing this
        // guarantees at least six fields, which the reads of f[4] and f[5] rely on.
        if (f.size() < columns.size() - 1 || f.size() > rows[0].fields.size()) {
            fail("numero di campi errato: " + std::to_string(rows[0].fields.size()) + " attesi, " +
                 std::to_string(f.size()) + " trovati");
            continue;
        }
        std::string problem;
        for (size_t i = 0; problem.empty() && i < f.size(); ++i)
            problem = FieldProblem(f[i], names[i], i != 6);
        // Only these three exact strings pass, so the stoi at the insert can't fail.
        if (problem.empty() && f[4] != "1" && f[4] != "2" && f[4] != "3") problem = "la corretta deve essere 1, 2 o 3";
        if (problem.empty() && f.size() > 6 && !f[6].empty() &&
            (!std::regex_match(f[6], assetPath) || f[6].find("..") != std::string::npos))
            problem = "l'immagine deve essere un percorso del pacchetto (assets/..., .png o .jpg)";
        if (!problem.empty()) fail(problem);
    }
    // Row errors are returned inside a successful outcome, not as a Refusal; ImportAnswer turns
    // them into the 422.
    if (!result.errors.empty()) return result;
    InTransaction(conn, [&] {
        int64_t first = NextId(conn, "quiz");
        for (size_t r = 1; r < rows.size(); ++r) {
            const auto& f = rows[r].fields;
            // Ids run on from first: with first = 41, three rows get 41, 42 and 43, the same range
            // the audit entry records.
            conn.Query(
                "INSERT INTO quiz (id, demo, type_id, image_url, description, answer1, answer2, answer3, success, "
                "success_description) VALUES (?, 0, 1, ?, ?, ?, ?, ?, ?, ?)",
                {first + static_cast<int64_t>(r) - 1, f.size() > 6 ? f[6] : std::string(), f[0], f[1], f[2], f[3],
                 static_cast<int64_t>(std::stoi(f[4])), f[5]});
        }
        int64_t count = static_cast<int64_t>(rows.size()) - 1;
        Audit(conn, actor, "quiz.import", "quiz", nullptr,
              {{"imported", count}, {"firstId", first}, {"lastId", first + count - 1}}, now);
        PublishContentChange(conn, 0);
    });
    result.imported = static_cast<int>(rows.size()) - 1;
    return result;
}

Outcome<ImportResult> ImportWords(Conn& conn, const Actor& actor, std::string_view csv, int64_t now) {
    auto parsed = ParseCsv(csv);
    if (!parsed.Ok()) return parsed.Error();
    // A copy, not a reference, because the words are turned to capitals in place and the inserts
    // read them from here.
    auto rows = parsed.Value();
    if (auto bad = CheckHeader(rows, {"parola"}, 0)) return *bad;
    ImportResult result;
    for (size_t r = 1; r < rows.size(); ++r) {
        auto& f = rows[r].fields;
        if (f.size() != 1) {
            result.errors.push_back({rows[r].line, "numero di campi errato: 1 atteso, " + std::to_string(f.size()) + " trovati"});
            continue;
        }
        std::string& w = f[0];
        // Only a to z are changed, whatever the locale; the bytes of an accented letter stay as
        // they are and fail the letter test next.
        for (char& c : w)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        bool letters = !w.empty() && w.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string::npos;
        if (w.empty()) result.errors.push_back({rows[r].line, "manca la parola"});
        else if (!letters) result.errors.push_back({rows[r].line, "la parola può avere solo lettere A-Z senza accenti"});
        else if (w.size() < 3 || w.size() > 12) result.errors.push_back({rows[r].line, "la parola deve avere da 3 a 12 lettere"});
    }
    if (!result.errors.empty()) return result;
    InTransaction(conn, [&] {
        int64_t first = NextId(conn, "words");
        for (size_t r = 1; r < rows.size(); ++r)
            conn.Query("INSERT INTO words (id, word) VALUES (?, ?)", {first + static_cast<int64_t>(r) - 1, rows[r].fields[0]});
        int64_t count = static_cast<int64_t>(rows.size()) - 1;
        Audit(conn, actor, "words.import", "words", nullptr,
              {{"imported", count}, {"firstId", first}, {"lastId", first + count - 1}}, now);
        PublishContentChange(conn, 0);
    });
    result.imported = static_cast<int>(rows.size()) - 1;
    return result;
}

namespace {

// The two banks differ only in table, action and what counts as the same bank. Refusals return
// before anything is written.
Outcome<Done> SetDisabled(Conn& conn, const Actor& actor, const char* table, const char* action, int64_t id,
                          bool disabled, int64_t now) {
    return InTransaction(conn, [&]() -> Outcome<Done> {
        Rows r = conn.Query(std::string("SELECT disabled FROM ") + table + " WHERE id = ?", {id});
        if (r.empty()) return Refused::notFound;
        // The rolls draw from what is left: a bank with nothing left could not roll its game (and
        // its content would not load at the next start).
        const std::string sameBank = std::string(table) == "quiz" ? " AND demo = (SELECT demo FROM quiz WHERE id = ?)" : "";
        // The quiz condition adds a second placeholder, so id is passed twice there and once for
        // words. Questions count as one bank when they share the demo value: the last active one
        // of its group can't be disabled even if the other group has some left.
        std::vector<Param> params = {id};
        if (!sameBank.empty()) params.push_back(id);
        // Counts the other active entries, and only when disabling. With two active, the first can
        // go because one remains; for the second the count is 0 and it is refused.
        if (disabled && conn.Query(std::string("SELECT COUNT(*) FROM ") + table + " WHERE disabled = 0 AND id <> ?" +
                                       sameBank, params)
                                .Int(0, 0) == 0)
            return Refusal{Refused::badInput, "è l'ultima voce attiva: non può essere disattivata", 0};
        conn.Query(std::string("UPDATE ") + table + " SET disabled = ? WHERE id = ?", {static_cast<int64_t>(disabled), id});
        Audit(conn, actor, action, std::string(table) + " " + std::to_string(id), {{"disabled", r.Int(0, 0) != 0}},
              {{"disabled", disabled}}, now);
        PublishContentChange(conn, 0);
        return Done{};
    });
}

}  // namespace

// The audit action is "quiz.disable" for enabling as well; the before and after values tell which
// it was.
Outcome<Done> SetQuizDisabled(Conn& conn, const Actor& actor, int64_t id, bool disabled, int64_t now) {
    return SetDisabled(conn, actor, "quiz", "quiz.disable", id, disabled, now);
}

Outcome<Done> SetWordDisabled(Conn& conn, const Actor& actor, int64_t id, bool disabled, int64_t now) {
    return SetDisabled(conn, actor, "words", "words.disable", id, disabled, now);
}

}  // namespace giostra::server::console
