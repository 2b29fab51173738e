/*
 * Runs the giostra-server commands: each one turns its options into a call on the database, the
 * secrets or the HTTPS service and ends in a process exit code. RunCli checks the command and its
 * options against one table, gathers them in a map and hands that map to the command's function.
 * The commands share Open, which prepares the data folder, settings, secrets and database handle
 * in that order, and those that touch tables call Migrate before any other work on them. Failures
 * go through Fail as one line on stderr, which keeps stdout for results that a script can read.
 */
#include "server/Cli.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "server/Crypto.h"
#include "server/Db.h"
#include "server/HttpServer.h"
#include "server/Jwt.h"
#include "server/Schema.h"
#include "server/Seed.h"
#include "server/core/Core.h"
#include "server/Settings.h"
#include "server/console/Operators.h"
#include "server/console/Password.h"

namespace giostra::server {

namespace {

// Sent to stderr with exit code 2 when no command is given, but to stdout with code 0 when help
// was asked for.
const char* kUsage =
    "uso: giostra-server COMANDO [OPZIONI]\n"
    "\n"
    "Comandi:\n"
    "  serve             avvia il servizio HTTPS\n"
    "  seed              carica il contenuto iniziale (e utenti sintetici)\n"
    "  issue-host-token  stampa un token dell'app ospite per lo sviluppo\n"
    "  migrate           aggiorna lo schema del database\n"
    "  add-operator      crea un operatore della console (o ne sostituisce ruolo e password)\n"
    "\n"
    "giostra-server COMANDO --help mostra le opzioni di un comando.\n";

// Help text by command. RunCli looks it up with at(), which throws on a missing key, so a command
// added to Flags() needs an entry here as well.
const std::map<std::string, const char*>& CommandHelp() {
    static const std::map<std::string, const char*> help = {
        {"serve",
         "uso: giostra-server serve --data DIR [--listen HOST:PORT] [--db URL] [--tls-cert F --tls-key F] [--plain-http]\n"
         "  --data DIR        cartella dei dati (database SQLite, segreti, certificato, giostra.conf)\n"
         "  --listen H:P      indirizzo di ascolto (predefinito 127.0.0.1:8443; porta 0 = una porta libera)\n"
         "  --db URL          postgresql://... per PostgreSQL (predefinito: SQLite in DIR/giostra.db)\n"
         "  --tls-cert F      certificato PEM; senza, uno autofermato viene generato una volta in DIR/tls/\n"
         "  --tls-key F       chiave privata PEM del certificato\n"
         "  --plain-http      senza TLS (solo test e benchmark su loopback)\n"},
        {"seed",
         "uso: giostra-server seed --data DIR [--db URL] [--users N] [--random-seed S]\n"
         "  --users N         aggiunge N utenti sintetici con giocate (classifiche, benchmark)\n"
         "  --random-seed S   seme dei dati sintetici (predefinito 1)\n"},
        {"issue-host-token",
         "uso: giostra-server issue-host-token --data DIR --user ID --name NOME [--ttl S] [--team CODICE]\n"
         "  --user ID         soggetto (identificativo dell'utente nell'app ospite)\n"
         "  --name NOME       nome mostrato\n"
         "  --ttl S           validità in secondi (predefinito 3600)\n"
         "  --team CODICE     regione del punto vendita (es. lombardia): sposta l'utente in quella squadra\n"},
        {"migrate", "uso: giostra-server migrate --data DIR [--db URL]\n"},
        {"add-operator",
         "uso: giostra-server add-operator --data DIR --login L --role viewer|editor|admin [--db URL] [--replace]\n"
         "                                 [--one-time-password-file F]\n"
         "  --login L         login dell'operatore (lettere minuscole, cifre, '.', '_', '-')\n"
         "  --role R          viewer (legge), editor (modifica), admin (anche gli operatori)\n"
         "  --replace         se l'operatore esiste, gli dà questo ruolo e questa password\n"
         "  --one-time-password-file F\n"
         "                    genera una password monouso, la scrive in F (modo 0600) e la fa cambiare\n"
         "                    al primo accesso; senza, la password si legge dal terminale o dallo\n"
         "                    standard input (mai dalla riga di comando)\n"},
    };
    return help;
}

// The options each command accepts; a name that is not in its set is refused. The table doesn't
// say which options take a value: RunCli treats --plain-http and --replace as bare switches by
// name, so a new switch must be added there too or it will swallow the next argument.
const std::map<std::string, std::set<std::string>>& Flags() {
    static const std::map<std::string, std::set<std::string>> flags = {
        {"serve", {"--data", "--listen", "--db", "--tls-cert", "--tls-key", "--plain-http"}},
        {"seed", {"--data", "--db", "--users", "--random-seed"}},
        {"issue-host-token", {"--data", "--user", "--name", "--ttl", "--team"}},
        {"migrate", {"--data", "--db"}},
        {"add-operator", {"--data", "--db", "--login", "--role", "--replace", "--one-time-password-file"}},
    };
    return flags;
}

// Prints the message as one stderr line and returns the code, so a caller can write "return
// Fail(...)". The default code is 1; callers pass 2 for a command line they reject.
int Fail(const std::string& message, int code = 1) {
    // One line, whatever the libraries put in their messages.
    std::string line;
    for (char c : message) {
        bool space = c == '\n' || c == '\r' || c == '\t';
        // A break is dropped at the start of the line or after a space, so "a\r\n\tb" comes out as
        // "a b". Ordinary spaces are copied as they are.
        if (space && (line.empty() || line.back() == ' ')) continue;
        line += space ? ' ' : c;
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    std::fprintf(stderr, "giostra-server: %s\n", line.c_str());
    return code;
}

// Reads a plain decimal number within lo..hi; signs, blanks and the empty string are refused. The
// ten-digit limit is checked before stol, so stol can't overflow a 64-bit long. *out is written
// only on success, which lets callers preset it with the default: with --ttl absent or refused,
// ttl is still 3600.
bool ParseCount(const std::string& text, long lo, long hi, long* out) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 10) return false;
    long v = std::stol(text);
    if (v < lo || v > hi) return false;
    *out = v;
    return true;
}

// What Open leaves behind for a command. Both members are filled when Open returns an empty
// string; after an error either may still be unset, so callers return before using them.
struct Opened {
    std::optional<Settings> settings;
    std::unique_ptr<Db> db;
};

// Settings, secrets and database for a command; "" on success, else the one-line error.
std::string Open(std::map<std::string, std::string>& flags, Opened* out) {
    // A missing --data is caught here and not in RunCli, which knows the allowed options but not
    // the required ones.
    if (!flags.count("--data")) return "manca --data DIR";
    std::string dir = flags["--data"];
    std::error_code ec;
    // Creating the folder lets the first run start from nothing. An existing folder is no error,
    // and the test that follows also catches a path that names a plain file.
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir)) return "cartella dei dati non utilizzabile: " + dir;
    ::chmod(dir.c_str(), 0700);
    std::string error;
    out->settings = Settings::Load(dir, &error);
    if (!out->settings) return error;
    // The command line wins over the database named in the settings, so this has to come after
    // Load and before Db is built from the value.
    if (flags.count("--db")) out->settings->db = flags["--db"];
    if (!out->settings->LoadSecrets(true, &error)) return error;
    out->db = std::make_unique<Db>(out->settings->db, dir + "/giostra.db");
    return "";
}

// Prepares everything that can fail before the port is opened: options, schema, first content,
// certificate, descriptor limit, then the service. It stays in Run until the server ends, so a
// return of 0 means it had started and was stopped, while start-up errors leave through Fail.
int Serve(std::map<std::string, std::string>& flags) {
    Opened o;
    if (auto e = Open(flags, &o); !e.empty()) return Fail(e);
    ListenOptions listen;
    if (flags.count("--listen") && !ParseListen(flags["--listen"], &listen.host, &listen.port))
        return Fail("indirizzo di ascolto non valido: " + flags["--listen"], 2);
    listen.plainHttp = flags.count("--plain-http") > 0;
    // Each count is 0 or 1, so they differ exactly when one of the two options was given without
    // the other.
    if (flags.count("--tls-cert") != flags.count("--tls-key")) return Fail("--tls-cert e --tls-key vanno insieme", 2);
    try {
        auto conn = o.db->Connect();
        // The schema must be in place before HasSeed can query it, since a new database has no
        // tables yet. The initial content is loaded just when HasSeed finds none, so a restart
        // doesn't load it again.
        Migrate(*conn);
        if (!HasSeed(*conn)) {
            LoadSeed(*conn, EmbeddedSeed());
            std::fprintf(stderr, "giostra-server: database vuoto, caricato il contenuto iniziale\n");
        }
    } catch (const DbError& e) {
        return Fail(std::string("database non raggiungibile: ") + e.what());
    }
    // With --plain-http no certificate is looked up or generated, and both paths stay as
    // ListenOptions set them.
    if (!listen.plainHttp) {
        if (flags.count("--tls-cert")) {
            listen.certPath = flags["--tls-cert"];
            listen.keyPath = flags["--tls-key"];
        } else {
            std::string tlsDir = o.settings->dataDir + "/tls";
            listen.certPath = tlsDir + "/cert.pem";
            listen.keyPath = tlsDir + "/key.pem";
            bool existed = std::filesystem::exists(listen.certPath);
            std::string error;
            // Called on every TLS start without a given certificate: it returns true at once when
            // both files are there, so the same certificate serves across restarts. The earlier
            // exists() test is needed for the message, because the return value doesn't tell a new
            // pair from an old one.
            if (!CreateSelfSignedCertificate(listen.certPath, listen.keyPath, &error)) return Fail(error);
            if (!existed)
                std::fprintf(stderr, "giostra-server: certificato autofirmato generato in %s\n", listen.certPath.c_str());
        }
    }
    // Thousands of idle keep-alive connections need as many descriptors.
    rlimit lim{};
    // Raises the soft limit to the hard one, which needs no privilege: with 1024 soft and 4096
    // hard the process gets 4096. A failure is ignored and the server runs with the limit it has.
    if (getrlimit(RLIMIT_NOFILE, &lim) == 0 && lim.rlim_cur < lim.rlim_max) {
        lim.rlim_cur = lim.rlim_max;
        setrlimit(RLIMIT_NOFILE, &lim);
    }
    // Writing to a connection the client has closed raises SIGPIPE, whose default action ends the
    // process. Ignored, the write returns an error for that one connection.
    std::signal(SIGPIPE, SIG_IGN);
    // The service is given the settings and database held in o. Locals are destroyed in reverse
    // order, so the server goes first, then the service, then o; keep the declarations in this
    // order.
    core::Core service(*o.settings, *o.db);
    std::string error;
    if (!service.Start(&error)) return Fail(error);
    HttpServer server(service, listen);
    if (!server.Open(&error)) return Fail(error);
    std::printf("listening on %s://%s:%u\n", listen.plainHttp ? "http" : "https",
                listen.host.find(':') != std::string::npos ? ("[" + listen.host + "]").c_str() : listen.host.c_str(),
                server.Port());
    // Into a pipe or file stdout is buffered, and without the flush the line would not appear
    // while Run is busy.
    std::fflush(stdout);
    server.Run();
    service.Stop();
    std::fprintf(stderr, "giostra-server: arrestato\n");
    return 0;
}

// Loads the embedded content on every call, without the HasSeed test that Serve makes, then adds
// the synthetic users if asked. The numbers are checked before Open, so a bad option leaves the
// data folder untouched.
int Seed(std::map<std::string, std::string>& flags) {
    long users = 0, randomSeed = 1;
    if (flags.count("--users") && !ParseCount(flags["--users"], 0, 10000000, &users))
        return Fail("valore non valido per --users: " + flags["--users"], 2);
    if (flags.count("--random-seed") && !ParseCount(flags["--random-seed"], 0, 2147483647, &randomSeed))
        return Fail("valore non valido per --random-seed: " + flags["--random-seed"], 2);
    Opened o;
    if (auto e = Open(flags, &o); !e.empty()) return Fail(e);
    try {
        auto conn = o.db->Connect();
        Migrate(*conn);
        LoadSeed(*conn, EmbeddedSeed());
        // The synthetic users are added for the season of the embedded content, so its id is read
        // from there and not from the database. The upper limits given to ParseCount keep both
        // casts below within range.
        int season = static_cast<int>(EmbeddedSeed().at("season").at("id").get<int64_t>());
        if (users > 0) AddSyntheticUsers(*conn, season, static_cast<int>(users), static_cast<uint64_t>(randomSeed));
        std::printf("seed: contenuto caricato (stagione %d), %ld utenti sintetici aggiunti\n", season, users);
    } catch (const DbError& e) {
        return Fail(std::string("database non raggiungibile: ") + e.what());
    }
    return 0;
}

// Signs a token for one user with the host secret of the data folder and prints nothing else on
// stdout, so a shell can capture it. The lifetime may be 1 to 2678400 seconds, which is 31 days.
// No database connection is opened.
int IssueHostToken(std::map<std::string, std::string>& flags) {
    if (!flags.count("--user") || flags["--user"].empty()) return Fail("manca --user ID", 2);
    if (!flags.count("--name") || flags["--name"].empty()) return Fail("manca --name NOME", 2);
    long ttl = 3600;
    if (flags.count("--ttl") && !ParseCount(flags["--ttl"], 1, 31L * 24 * 3600, &ttl))
        return Fail("valore non valido per --ttl: " + flags["--ttl"], 2);
    Opened o;
    if (auto e = Open(flags, &o); !e.empty()) return Fail(e);
    // One shifted "now" feeds both times, so the token lasts exactly ttl: with ttl 3600, exp is
    // iat + 3600 whatever the offset.
    int64_t now = static_cast<int64_t>(std::time(nullptr)) + o.settings->clockOffsetSeconds;
    nlohmann::json claims = {{"sub", flags["--user"]}, {"name", flags["--name"]}, {"iat", now}, {"exp", now + ttl}};
    if (flags.count("--team")) claims["team"] = flags["--team"];
    std::printf("%s\n", JwtSign(claims, o.settings->hostSecret).c_str());
    return 0;
}

// The password of add-operator: from the terminal without echo (asked twice), else one line of
// standard input. Never from the command line, where every user of the machine can read it.
std::optional<std::string> ReadPassword(std::string* error) {
    // Reads one byte at a time, so nothing after the newline is consumed, and drops the '\r' of a
    // Windows line end. If the limit were 10, reading would stop at 12 characters: even without a
    // final '\r' 11 remain, so an overlong password stays too long and isn't cut to a valid one.
    // End of input counts as the end of the line; only a read error gives false.
    auto readLine = [](std::string* out) {
        out->clear();
        char c;
        ssize_t n;
        while ((n = ::read(0, &c, 1)) == 1 && c != '\n') {
            out->push_back(c);
            if (out->size() > console::kMaxPasswordLength + 1) break;
        }
        if (!out->empty() && out->back() == '\r') out->pop_back();
        return n >= 0;
    };
    if (!::isatty(0)) {
        std::string p;
        if (!readLine(&p) || p.empty()) {
            *error = "nessuna password sullo standard input";
            return std::nullopt;
        }
        return p;
    }
    termios saved{};
    ::tcgetattr(0, &saved);
    termios quiet = saved;
    // Only the echo is switched off; line editing still works. The saved settings are put back
    // after the second entry, before the two are compared, so a mismatch also leaves the terminal
    // as it was.
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    std::string first, second;
    std::fputs("Password: ", stderr);
    ::tcsetattr(0, TCSAFLUSH, &quiet);
    readLine(&first);
    // With echo off the user's Enter isn't shown either, so the prompt brings its own line break.
    // Prompts go to stderr, away from the command's result.
    std::fputs("\nRipeti la password: ", stderr);
    readLine(&second);
    ::tcsetattr(0, TCSAFLUSH, &saved);
    std::fputs("\n", stderr);
    bool same = first == second;
    if (!same) {
        *error = "le due password non coincidono";
        return std::nullopt;
    }
    // Two empty entries match and are returned as an empty string; PasswordProblem in
    // AddOperatorCommand is what judges the content.
    return first;
}

// Creates an operator, or with --replace gives an existing one a new role and password. Role and
// login are checked first, so nobody types a password for a command that can't work. A one-time
// password is written to its file before the database is touched: if that write fails, no account
// exists with a password nobody has seen.
int AddOperatorCommand(std::map<std::string, std::string>& flags) {
    if (!flags.count("--login")) return Fail("manca --login L", 2);
    if (!flags.count("--role")) return Fail("manca --role viewer|editor|admin", 2);
    auto role = console::ParseRole(flags["--role"]);
    if (!role) return Fail("ruolo sconosciuto: " + flags["--role"] + " (viewer, editor o admin)", 2);
    std::string login = flags["--login"];
    if (auto p = console::LoginProblem(login); !p.empty()) return Fail(p, 2);
    bool oneTime = flags.count("--one-time-password-file") > 0;
    std::string password;
    std::string passwordFile = oneTime ? flags["--one-time-password-file"] : "";
    if (oneTime) {
        password = console::GeneratePassword();
        // Only the owner may read it; an existing file (or a link planted in its place) is replaced.
        ::unlink(passwordFile.c_str());
        // O_EXCL makes the open fail if the name reappears after the unlink, rather than write
        // into someone else's file. A short write counts as a failure, because half a password
        // would be useless.
        int fd = ::open(passwordFile.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        std::string line = password + "\n";
        bool written = fd >= 0 && ::fchmod(fd, 0600) == 0 &&
                       ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
        if (fd >= 0) ::close(fd);
        if (!written) return Fail("impossibile scrivere " + passwordFile);
    } else {
        std::string error;
        auto read = ReadPassword(&error);
        if (!read) return Fail(error);
        password = *read;
    }
    if (auto p = console::PasswordProblem(password); !p.empty()) return Fail(p);
    Opened o;
    if (auto e = Open(flags, &o); !e.empty()) return Fail(e);
    try {
        auto conn = o.db->Connect();
        Migrate(*conn);
        auto added = console::AddOperator(*conn, console::Actor{std::nullopt, "cli"}, login, *role, password, oneTime,
                                          flags.count("--replace") > 0, static_cast<int64_t>(std::time(nullptr)));
        if (!added.Ok()) {
            // The account didn't get this password, so its file is removed; the DbError branch
            // does the same.
            if (oneTime) ::unlink(passwordFile.c_str());
            if (added.Error().why == console::Refused::exists)
                return Fail("l'operatore " + login + " esiste già (--replace per cambiarne ruolo e password)");
            return Fail(added.Error().detail);
        }
        std::printf("add-operator: operatore %s (%s) pronto%s\n", login.c_str(), console::RoleName(*role),
                    oneTime ? ", password monouso nel file indicato" : "");
    } catch (const DbError& e) {
        if (oneTime) ::unlink(passwordFile.c_str());
        return Fail(std::string("database non raggiungibile: ") + e.what());
    }
    return 0;
}

// Brings the schema up to date and loads no content. Migrate returns how many steps it applied, so
// a second run in a row reports 0.
int MigrateCommand(std::map<std::string, std::string>& flags) {
    Opened o;
    if (auto e = Open(flags, &o); !e.empty()) return Fail(e);
    try {
        auto conn = o.db->Connect();
        int applied = Migrate(*conn);
        std::printf("migrate: %d migrazioni applicate, schema alla versione %d\n", applied, LatestSchemaVersion());
    } catch (const DbError& e) {
        return Fail(std::string("database non raggiungibile: ") + e.what());
    }
    return 0;
}

}  // namespace

// Returns 0 for success or requested help and 2 for what the parsing here rejects; otherwise the
// code is the one the command returns. Parsing ends before a command runs, so an unknown option
// has no side effects.
int RunCli(int argc, char** argv) {
    if (argc < 2) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::string command = argv[1];
    if (command == "--help" || command == "-h" || command == "help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    auto known = Flags().find(command);
    if (known == Flags().end()) return Fail("comando sconosciuto: " + command + " (vedi --help)", 2);
    std::map<std::string, std::string> flags;
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(CommandHelp().at(command), stdout);
            return 0;
        }
        std::string value;
        // Accepts "--ttl=60" and "--ttl 60" alike. The split is at the first '=', so a database
        // URL with '=' in it stays whole. In the second form the next argument is taken as it is,
        // even if it starts with dashes. An option given twice keeps its last value.
        if (auto eq = arg.find('='); eq != std::string::npos && arg.rfind("--", 0) == 0) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        } else if (arg != "--plain-http" && arg != "--replace") {
            if (i + 1 >= argc) {
                // The name is checked first, so a misspelt option at the end of the line is
                // reported as unknown and not as lacking a value.
                if (!known->second.count(arg)) return Fail("opzione sconosciuta: " + arg + " (vedi " + command + " --help)", 2);
                return Fail("manca il valore di " + arg, 2);
            }
            value = argv[++i];
        }
        if (!known->second.count(arg)) return Fail("opzione sconosciuta: " + arg + " (vedi " + command + " --help)", 2);
        flags[arg] = value;
    }
    if (command == "serve") return Serve(flags);
    if (command == "seed") return Seed(flags);
    if (command == "issue-host-token") return IssueHostToken(flags);
    if (command == "add-operator") return AddOperatorCommand(flags);
    // The lookup in Flags() has refused every other name, so migrate is what remains. A command
    // added to that table without its own line above would end up here.
    return MigrateCommand(flags);
}

}  // namespace giostra::server
