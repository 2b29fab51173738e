// Wire forms and rules of every endpoint, through HTTPS against the real server process.
#include <fstream>
#include <set>
#include <sstream>

#include "tests/server/Suite.h"

namespace giostra::test {
namespace {

using nlohmann::json;

// Checks that j has every key of keys with the JSON type named by its letter:
// s string, i integer, d number, b bool, o object, a array.
void ExpectKeys(const json& j, const std::map<std::string, char>& keys, const std::string& where) {
    // A failed ASSERT leaves only this helper, not the test that called it. Callers therefore need
    // their own checks before they index into the value.
    ASSERT_TRUE(j.is_object()) << where << ": " << j.dump();
    // Only the listed keys are checked, and extra keys pass. Where a key must be missing, the
    // tests say so with contains.
    for (const auto& [key, type] : keys) {
        auto it = j.find(key);
        // The first missing key ends the check, because the iterator is needed below. Wrong types
        // are only noted, so one run reports several of them.
        ASSERT_NE(it, j.end()) << where << " lacks " << key << ": " << j.dump();
        // The letter d accepts whole numbers too: 2 and 2.5 both pass as d, while i rejects 2.0. A
        // letter outside the six matches no branch and is reported as a wrong type.
        bool ok = (type == 's' && it->is_string()) || (type == 'i' && it->is_number_integer()) ||
                  (type == 'd' && it->is_number()) || (type == 'b' && it->is_boolean()) ||
                  (type == 'o' && it->is_object()) || (type == 'a' && it->is_array());
        EXPECT_TRUE(ok) << where << "." << key << " should be " << type << ": " << it->dump();
    }
}

// Reads one path per line and skips blank lines and lines that begin with a hash sign.
// GIOSTRA_SOURCE_DIR must be set. A file that cannot be opened gives an empty set, and then the
// lookups fail for any image path.
std::set<std::string> Manifest() {
    std::ifstream in(std::string(std::getenv("GIOSTRA_SOURCE_DIR")) + "/assets/bundle-manifest.txt");
    std::set<std::string> paths;
    std::string line;
    while (std::getline(in, line))
        if (!line.empty() && line[0] != '#') paths.insert(line);
    return paths;
}

// Every string in j that is an asset path (or looks like an image) must be in the manifest.
void ExpectAssetsInManifest(const json& j, const std::set<std::string>& manifest, const std::string& where) {
    // Walks nested objects and arrays down to their strings. Iterating over an object yields its
    // values, so the keys themselves are not examined.
    if (j.is_object() || j.is_array()) {
        for (const auto& v : j) ExpectAssetsInManifest(v, manifest, where);
    } else if (j.is_string()) {
        std::string s = j.get<std::string>();
        // The endings are searched anywhere in the string, while the last test holds only for a
        // string that starts with "assets/". An empty url matches none of them and passes.
        bool looksLikeImage = s.find(".png") != std::string::npos || s.find(".jpg") != std::string::npos ||
                              s.rfind("assets/", 0) == 0;
        if (looksLikeImage) {
            EXPECT_TRUE(manifest.count(s)) << where << " names a path outside the bundle: " << s;
        }
    }
}

TEST(SeedContent, NamesOnlyLowerCaseBundlePathsFromTheManifest) {
    std::ifstream in(std::string(std::getenv("GIOSTRA_SOURCE_DIR")) + "/server/seed/seed.json");
    // Parsing throws on malformed JSON, so a broken seed file fails the test here.
    json seed = json::parse(in);
    auto manifest = Manifest();
    for (const auto& p : manifest) {
        EXPECT_EQ(p.rfind("assets/assetbundles/", 0), 0u) << p;
        // The cast is needed because isupper is undefined for negative values, which a plain char
        // can hold for bytes above 127.
        for (char c : p) EXPECT_FALSE(std::isupper(static_cast<unsigned char>(c))) << p;
    }
    ExpectAssetsInManifest(seed, manifest, "seed.json");
    // Exactly 12, in step with the ids 1 to 12 that the games list must return in the play test
    // below.
    EXPECT_EQ(seed["games"].size(), 12u);
    EXPECT_GE(seed["quiz"].size(), 3u);
}

// The parameter is a storage backend, so each TEST_P below runs once per backend against the
// server_ that the suite provides.
class Api : public ServerSuite {};

TEST_P(Api, WholePlayInTheModulesOrderOfCalls) {
    // A single player's session in the order in which the module makes its calls. The steps build
    // on one another: the play rolled here is later fetched, settled and found in the history, so
    // they cannot be reordered or split without new setup.
    Client client(*server_);
    auto manifest = Manifest();
    // Sign-in: the whole record the module reads, with its exact key types.
    Player p = SignIn(client, *server_, "shopper-1", "Anna");
    const json& a = p.auth;
    ExpectKeys(a, {{"auth", 'o'}, {"user", 'o'}, {"info", 'o'}, {"userGame", 'o'}, {"team", 'o'}, {"homepage", 'o'},
                   {"asset", 'o'}, {"faqEnabled", 's'}}, "auth");
    ExpectKeys(a["auth"], {{"jwtToken", 's'}, {"refreshToken", 's'}}, "auth.auth");
    ExpectKeys(a["user"], {{"fidelityCard", 's'}, {"id", 'i'}, {"name", 's'}, {"userBrivoId", 's'}, {"signature", 'i'},
                           {"birthDate", 's'}, {"dateSignature", 's'}}, "auth.user");
    EXPECT_EQ(a["user"]["name"], "Anna");
    ExpectKeys(a["info"], {{"id", 'i'}, {"name", 's'}}, "auth.info");
    // The six tutorial pages are separate keys, tutorialApp1 to tutorialApp6, not an array.
    for (int i = 1; i <= 6; ++i)
        ExpectKeys(a["info"]["tutorialApp" + std::to_string(i)],
                   {{"title", 's'}, {"description", 's'}, {"labelButton", 's'}, {"supportText", 's'}, {"imageUrl", 's'}},
                   "tutorialApp");
    ExpectKeys(a["userGame"], {{"points", 's'}, {"credits", 'i'}, {"numPending", 'i'}, {"numGiocate", 'i'},
                               {"position", 'i'}, {"isNewTeam", 'b'}, {"showNewTeam", 'o'}, {"intro", 'o'}}, "userGame");
    ExpectKeys(a["userGame"]["intro"], {{"title", 's'}, {"description", 's'}, {"labelButton", 's'}, {"description2", 's'}},
               "intro");
    // A new player starts with five turns. The points beside them are a string, although the
    // credits and the counters are integers.
    EXPECT_EQ(a["userGame"]["numGiocate"], 5);
    EXPECT_EQ(a["userGame"]["points"], "0");
    ExpectKeys(a["team"], {{"id", 'i'}, {"name", 's'}, {"position", 'i'}, {"color1", 's'}, {"color2", 's'}, {"url", 's'},
                           {"color3", 's'}, {"members", 'i'}, {"points", 'i'}, {"url2", 's'}, {"pointsTeam", 'i'},
                           {"url3", 's'}, {"url4", 's'}, {"url10", 's'}}, "team");
    // Checked apart from the other keys because this object is not part of every answer: the home
    // call further down must not contain it.
    ExpectKeys(a["brivo"], {{"id", 'i'}, {"title", 's'}, {"description", 's'}, {"imageUrl", 's'}, {"btnLabel", 's'},
                            {"txtImpegno", 's'}}, "brivo");
    EXPECT_EQ(a["faqEnabled"], "true");
    EXPECT_FALSE(a.contains("coupon"));
    ExpectAssetsInManifest(a, manifest, "auth");
    // The season from the sign-in is what later requests send as mondoId.
    int64_t season = p.season;

    // Home start: the games list, without pending plays yet.
    Response games = client.Post("game/games/games", json{{"mondoId", season}}, p.jwt);
    ASSERT_EQ(games.status, 200) << games.body;
    ExpectKeys(games.json, {{"txtTitle", 's'}, {"txtAbstract", 's'}, {"btnLabelDemo", 's'}, {"btnLabelGioca", 's'},
                            {"list", 'a'}}, "games");
    ASSERT_EQ(games.json["list"].size(), 12u);
    // A set drops duplicates. Twelve entries, twelve distinct ids, 1 as the smallest and 12 as the
    // largest together leave only the ids 1 to 12.
    std::set<int> ids;
    for (const auto& e : games.json["list"]) {
        ExpectKeys(e, {{"id", 'i'}, {"name", 's'}, {"labelName", 's'}, {"labelText", 's'}, {"games", 'i'},
                       {"backgroundUrl", 's'}, {"tutorial", 'o'}, {"plays", 'a'}}, "games.list");
        ids.insert(e["id"].get<int>());
        // Nothing has been rolled yet, so the count of pending plays is zero and their list is
        // present but empty.
        EXPECT_EQ(e["games"], 0);
        EXPECT_TRUE(e["plays"].empty());
    }
    EXPECT_EQ(ids.size(), 12u);
    EXPECT_EQ(*ids.begin(), 1);
    EXPECT_EQ(*ids.rbegin(), 12);
    ExpectAssetsInManifest(games.json, manifest, "games");

    // The roll (the sequence setting makes it the quiz), then its question at once.
    Response roll = client.Post("game/games/roll", json{{"mondoId", season}}, p.jwt);
    ASSERT_EQ(roll.status, 200) << roll.body;
    // A reference into roll.json. It reads the first roll only until roll is assigned again for
    // the second one, so the values needed later are copied out.
    const json& g = roll.json;
    ExpectKeys(g, {{"userPlayed", 'o'}, {"game", 'o'}, {"tutorial", 'o'}, {"content", 'o'}, {"labelLoading", 's'},
                   {"sponsor", 'o'}}, "roll");
    ExpectKeys(g["userPlayed"], {{"id", 'i'}, {"gameId", 'i'}, {"status", 's'}, {"contentId", 'i'}}, "roll.userPlayed");
    ExpectKeys(g["game"], {{"points", 'd'}, {"percentPoints", 'i'}}, "roll.game");
    ExpectKeys(g["tutorial"], {{"title", 's'}, {"gameName", 's'}, {"imageUrl", 's'}, {"imageUrl2", 's'}, {"imageUrl3", 's'},
                               {"text1", 's'}, {"text2", 's'}, {"text3", 's'}, {"labelSponsorizzato", 's'},
                               {"txtButton", 's'}}, "roll.tutorial");
    ExpectKeys(g["content"], {{"id", 'i'}, {"poweredBy", 's'}, {"groupId", 'i'}, {"imageUrl", 's'}, {"detailUrl", 's'},
                              {"title", 's'}, {"description", 's'}}, "roll.content");
    ExpectKeys(g["sponsor"], {{"id", 'i'}, {"name", 's'}, {"urlLogo", 's'}, {"elementoGiostra1", 's'},
                              {"elementoGiostra2", 's'}, {"elementoGiostra3", 's'}, {"url1", 's'}, {"url2", 's'}},
               "roll.sponsor");
    // The sequence begins with game 6, the quiz.
    EXPECT_EQ(g["userPlayed"]["gameId"], 6);
    ExpectAssetsInManifest(g, manifest, "roll");
    // This id names the play in the calls that follow: the question, the pending list and the
    // result.
    int64_t quizPlay = g["userPlayed"]["id"];
    // Read as a double because the multiplier may have a fraction; it is needed again to work out
    // the credited points.
    double multiplier = g["game"]["points"];
    Response quiz = client.Post("game/games/getQuiz", json{{"id", quizPlay}}, p.jwt);
    ASSERT_EQ(quiz.status, 200) << quiz.body;
    ExpectKeys(quiz.json, {{"id", 'i'}, {"typeId", 'i'}, {"imageUrl", 's'}, {"description", 's'}, {"answer_1", 's'},
                           {"answer_2", 's'}, {"answer_3", 's'}, {"success", 'i'}, {"successDescription", 's'}}, "quiz");
    // The number has to point at one of the three answers, counted from 1.
    EXPECT_GE(quiz.json["success"], 1);
    EXPECT_LE(quiz.json["success"], 3);
    ExpectAssetsInManifest(quiz.json, manifest, "quiz");

    // The rolled play is pending: on the home answer and in the games list's plays.
    Response home = client.Post("user/users/home", std::string(), p.jwt);
    ASSERT_EQ(home.status, 200) << home.body;
    // Rolling is what spends a turn, not finishing: 5 turns become 4 and one play is pending
    // before a result has been sent.
    EXPECT_EQ(home.json["userGame"]["numPending"], 1);
    EXPECT_EQ(home.json["userGame"]["numGiocate"], 4);
    EXPECT_FALSE(home.json["userGame"].contains("intro")) << "the intro is for the first access only";
    EXPECT_FALSE(home.json.contains("brivo"));
    // The same list as before the roll, now with the play attached to its game.
    games = client.Post("game/games/games", json{{"mondoId", season}}, p.jwt);
    for (const auto& e : games.json["list"]) {
        // Only the rolled game is of interest, so the other eleven are passed over.
        if (e["id"] != 6) continue;
        EXPECT_EQ(e["games"], 1);
        ASSERT_EQ(e["plays"].size(), 1u);
        EXPECT_EQ(e["plays"][0]["userPlayed"]["id"], quizPlay);
        // The pending play repeats the whole sponsor object of the roll, so a play resumed from
        // the list shows the same sponsor.
        EXPECT_EQ(e["plays"][0]["sponsor"], g["sponsor"]);
    }

    // The result: credited = round(points x multiplier), totals as strings.
    Response result = client.Post("game/games/setResult", json{{"id", quizPlay}, {"points", 1234}}, p.jwt);
    ASSERT_EQ(result.status, 200) << result.body;
    const json& r = result.json;
    ExpectKeys(r, {{"userPlayed", 'o'}, {"userGame", 'o'}, {"creditsTotal", 's'}, {"credits", 's'}, {"pointsTotal", 's'},
                   {"points", 's'}, {"rank", 's'}, {"textEnd1", 's'}, {"textEnd2", 's'}, {"creditsText", 's'},
                   {"rankUpdatedText", 's'}, {"labelButton", 's'}}, "setResult");
    ExpectKeys(r["userPlayed"], {{"id", 'i'}, {"status", 's'}, {"points", 'i'}, {"pointsTeam", 'i'}, {"team", 's'},
                                 {"pointsTeamResult", 'i'}, {"resultTimestamp", 's'}}, "setResult.userPlayed");
    ExpectKeys(r["userGame"], {{"id", 'i'}, {"userId", 'i'}, {"mondoId", 'i'}, {"points", 'i'}, {"rowNumber", 'i'},
                               {"rank", 'i'}, {"denseRank", 'i'}, {"dateRankUpdate", 's'}, {"showIntro", 'b'},
                               {"countAccess", 'i'}}, "setResult.userGame");
    // llround gives the nearest whole number, with halves away from zero. A multiplier of 1.5, for
    // instance, turns 1234 into 1851.
    int64_t credited = std::llround(1234 * multiplier);
    EXPECT_EQ(r["userPlayed"]["points"], credited);
    EXPECT_EQ(r["pointsTotal"], std::to_string(credited));
    // One credit for the play plus one for each full thousand of credited points, by integer
    // division: 1851 gives 1 + 1 = 2, and 999 would give 1.
    EXPECT_EQ(r["creditsTotal"], std::to_string(1 + credited / 1000));
    // The rank at the top level is a string, while the rank inside userGame is an integer.
    EXPECT_EQ(r["rank"], "1");

    // Back home: the new totals, the same token pair.
    home = client.Post("user/users/home", std::string(), p.jwt);
    ASSERT_EQ(home.status, 200);
    // Home sends the same totals in other types than setResult: the points are a string here too,
    // but the credits are an integer.
    EXPECT_EQ(home.json["userGame"]["points"], std::to_string(credited));
    EXPECT_EQ(home.json["userGame"]["numPending"], 0);
    EXPECT_EQ(home.json["userGame"]["credits"], 1 + credited / 1000);
    // The home call hands back the tokens that the player already holds, so it does not renew a
    // session.
    EXPECT_EQ(home.json["auth"]["jwtToken"], p.jwt);
    EXPECT_EQ(home.json["auth"]["refreshToken"], p.refresh);

    // The second roll is the word game, whose word is fetched at once.
    roll = client.Post("game/games/roll", json{{"mondoId", season}}, p.jwt);
    ASSERT_EQ(roll.status, 200);
    // The second step of the sequence is game 8. Both roll checks depend on the server running in
    // sequence mode.
    EXPECT_EQ(roll.json["userPlayed"]["gameId"], 8);
    Response word = client.Post("game/games/getParole", json{{"id", roll.json["userPlayed"]["id"]}}, p.jwt);
    ASSERT_EQ(word.status, 200) << word.body;
    // Has to be an ASSERT, because get on a value that is not a string would throw.
    ASSERT_TRUE(word.json["word"].is_string());
    EXPECT_FALSE(word.json["word"].get<std::string>().empty());
    // The quiz play has no word and the word play no question.
    EXPECT_EQ(client.Post("game/games/getParole", json{{"id", quizPlay}}, p.jwt).status, 404);
    // Both plays exist and belong to this player, so the 404 comes from asking for content that
    // the play's game does not have.
    EXPECT_EQ(client.Post("game/games/getQuiz", json{{"id", roll.json["userPlayed"]["id"]}}, p.jwt).status, 404);

    // History: today's play, with its credited points.
    Response history = client.Post("game/games/history", json{{"mondoId", season}, {"hideDay", true}}, p.jwt);
    ASSERT_EQ(history.status, 200) << history.body;
    ExpectKeys(history.json, {{"txtTitle", 's'}, {"txtAbstract", 's'}, {"btnLabel", 's'}, {"txtLabelEmpty", 's'},
                              {"items", 'a'}}, "history");
    // The word game is still pending and does not appear. Only the finished quiz counts, which
    // gives one day with one entry.
    ASSERT_EQ(history.json["items"].size(), 1u);
    ExpectKeys(history.json["items"][0], {{"date", 's'}, {"list", 'a'}}, "history.items");
    ASSERT_EQ(history.json["items"][0]["list"].size(), 1u);
    EXPECT_EQ(history.json["items"][0]["list"][0]["type"], "game");
    // The history holds the credited points, after the multiplier, and not the 1234 that were
    // sent.
    EXPECT_EQ(history.json["items"][0]["list"][0]["points"], std::to_string(credited));
    EXPECT_EQ(history.json["items"][0]["date"].get<std::string>().size(), 10u);  // dd/mm/yyyy
}

TEST_P(Api, ListsAndTextsOfTheHubPanels) {
    // Goes through the answers that fill the hub's panels, for a player who has signed in and not
    // yet rolled. That is why the zero and empty values below can be stated exactly.
    Client client(*server_);
    auto manifest = Manifest();
    Player p = SignIn(client, *server_, "shopper-2");
    // This body serves the requests that need the season and nothing else.
    json m = {{"mondoId", p.season}};

    Response faq = client.Post("game/utilities/faq", m, p.jwt);
    ASSERT_EQ(faq.status, 200);
    ExpectKeys(faq.json, {{"txtTitle", 's'}, {"btnLabel", 's'}, {"questions", 'a'}}, "faq");
    // An ASSERT, since the next line reads the first element.
    ASSERT_FALSE(faq.json["questions"].empty());
    ExpectKeys(faq.json["questions"][0], {{"answer", 's'}, {"question", 's'}}, "faq.questions");

    Response list = client.Post("game/utilities/getListEditorialContent/", m, p.jwt);
    ASSERT_EQ(list.status, 200);
    ExpectKeys(list.json, {{"items", 'a'}, {"txtTitle", 's'}, {"txtLabelEmpty", 's'}, {"bntLabel", 's'}}, "editorial");
    EXPECT_FALSE(list.json.contains("btnLabel")) << "the list's button key is spelled bntLabel";
    // Keys in the order the module declares them.
    EXPECT_EQ(list.body.find("\"items\""), 1u);
    ASSERT_FALSE(list.json["items"].empty());
    // Each flag is set by an item of its kind and never cleared, so the final check needs at least
    // one item with group 1 and one with another group.
    bool sawBig = false, sawSmall = false;
    for (const auto& item : list.json["items"]) {
        ExpectKeys(item, {{"id", 'i'}, {"imageUrl", 's'}, {"groupId", 'i'}, {"title", 's'}, {"description", 's'},
                          {"poweredBy", 's'}, {"backgroundUrl", 's'}, {"imageListUrl", 's'}, {"btnLabel", 's'}},
                   "editorial.items");
        (item["groupId"] == 1 ? sawBig : sawSmall) = true;
        // The detail is fetched by the id from the list, so each listed item must be readable, and
        // its title must match the one in the list.
        Response detail = client.Get("game/utilities/getEditorialContent/" + std::to_string(item["id"].get<int>()), p.jwt);
        ASSERT_EQ(detail.status, 200) << detail.body;
        ExpectKeys(detail.json, {{"imageUrl", 's'}, {"title", 's'}, {"description", 's'}}, "editorial detail");
        EXPECT_EQ(detail.json["title"], item["title"]);
        ExpectAssetsInManifest(detail.json, manifest, "editorial detail");
    }
    EXPECT_TRUE(sawBig && sawSmall) << "seed content shows both layouts";
    ExpectAssetsInManifest(list.json, manifest, "editorial");
    Response missing = client.Get("game/utilities/getEditorialContent/424242", p.jwt);
    // An id without content gives 404 and still a JSON body, whose error field is text.
    EXPECT_EQ(missing.status, 404);
    EXPECT_TRUE(missing.json["error"].is_string());

    Response credits = client.Post("game/utilities/getCountCredits", m, p.jwt);
    ASSERT_EQ(credits.status, 200);
    ExpectKeys(credits.json, {{"title", 's'}, {"description", 's'}, {"txtAbstract", 's'}, {"textCredits", 's'},
                              {"credits", 's'}, {"labelButton", 's'}}, "credits");
    // No play has been finished, so the count is zero, sent as a string like the credits of
    // setResult.
    EXPECT_EQ(credits.json["credits"], "0");

    Response demo = client.Post("game/games/getQuizDemo", std::string(), p.jwt);
    ASSERT_EQ(demo.status, 200);
    // The demo question has no id and belongs to no play; the request sends neither a play nor the
    // season.
    ExpectKeys(demo.json, {{"typeId", 'i'}, {"imageUrl", 's'}, {"description", 's'}, {"answer_1", 's'},
                           {"answer_2", 's'}, {"answer_3", 's'}, {"success", 'i'}}, "quizDemo");

    Response teams = client.Post("game/games/getTeamsRanking", std::string(), p.jwt);
    ASSERT_EQ(teams.status, 200);
    ExpectKeys(teams.json, {{"txtTitle", 's'}, {"txtAbstract", 's'}, {"btnLabel", 's'}, {"totalTeamsPoints", 'i'},
                            {"teams", 'a'}}, "teams");
    // The comparison of teams needs at least two of them, and the line below reads the first.
    ASSERT_GE(teams.json["teams"].size(), 2u);
    ExpectKeys(teams.json["teams"][0], {{"id", 'i'}, {"name", 's'}, {"position", 'i'}, {"color1", 's'}, {"color2", 's'},
                                        {"color3", 's'}, {"url", 's'}, {"url2", 's'}, {"url3", 's'}, {"members", 'i'},
                                        {"points", 'i'}, {"games", 'i'}, {"distribution", 'd'}}, "teams.teams");
    ExpectAssetsInManifest(teams.json, manifest, "teams");

    Response users = client.Post("game/games/getUsersRanking", m, p.jwt);
    ASSERT_EQ(users.status, 200);
    ExpectKeys(users.json, {{"txtTitle", 's'}, {"txtAbstract", 's'}, {"btnLabel", 's'}, {"ranking", 'a'}}, "users");
    // Exactly one row, so the test relies on data that no other test's players have touched.
    ASSERT_EQ(users.json["ranking"].size(), 1u);
    ExpectKeys(users.json["ranking"][0], {{"order", 's'}, {"user", 'o'}, {"team", 'o'}}, "ranking");
    ExpectKeys(users.json["ranking"][0]["user"], {{"games", 'i'}, {"points", 's'}, {"id", 'i'}, {"name", 's'}},
               "ranking.user");
    ExpectKeys(users.json["ranking"][0]["team"], {{"url3", 's'}}, "ranking.team");

    Response empty = client.Post("game/games/history", json{{"mondoId", p.season}, {"hideDay", true}}, p.jwt);
    ASSERT_EQ(empty.status, 200);
    // A player without plays gets an empty list and a text to show in its place, not an error.
    EXPECT_TRUE(empty.json["items"].empty());
    EXPECT_FALSE(empty.json["txtLabelEmpty"].get<std::string>().empty());

    // The endpoint answers to both GET and POST. The two responses go through the same checks, so
    // the methods cannot drift apart in the types of these keys.
    for (Response info : {client.Get("brivo/app/getInfo", p.jwt), client.Post("brivo/app/getInfo", json{{"authToken", 0}}, p.jwt)}) {
        ASSERT_EQ(info.status, 200) << info.body;
        ExpectKeys(info.json, {{"mondoCorrente", 'i'}, {"numGiocate", 'i'}, {"dataUltimaGiocata", 's'}, {"level", 'i'},
                               {"numCoupons", 'i'}, {"numCredits", 'i'}, {"statusUser", 's'}, {"statusMondo", 's'},
                               {"name", 's'}, {"endMondo", 's'}}, "getInfo");
    }
}

TEST_P(Api, DenseRanksAndTeamPoints) {
    // Four players finish one play each, and then the player ranking and the team ranking are
    // read. The first three belong to Lombardia, the fourth to Puglia.
    Client client(*server_);
    // Three players of one team and one of another; the first two tie.
    std::vector<Player> players = {SignIn(client, *server_, "r1", "Uno", "lombardia"),
                                   SignIn(client, *server_, "r2", "Due", "lombardia"),
                                   SignIn(client, *server_, "r3", "Tre", "lombardia"),
                                   SignIn(client, *server_, "r4", "Quattro", "puglia")};
    // Sequence mode gives every player's first roll the same sponsor, so equal points tie.
    std::vector<int> points = {2000, 2000, 500, 100};
    std::vector<std::string> ranks;
    // Summed from the server's own credited values, because the multiplier changes the points that
    // are sent.
    int64_t lombardia = 0;
    for (size_t i = 0; i < players.size(); ++i) {
        Response roll = client.Post("game/games/roll", json{{"mondoId", players[i].season}}, players[i].jwt);
        ASSERT_EQ(roll.status, 200);
        Response r = client.Post("game/games/setResult",
                                 json{{"id", roll.json["userPlayed"]["id"]}, {"points", points[i]}}, players[i].jwt);
        ASSERT_EQ(r.status, 200) << r.body;
        // Indexes 0 to 2 are the players of Lombardia; the fourth must not enter the sum.
        if (i < 3) lombardia += r.json["userPlayed"]["points"].get<int64_t>();
    }
    // Asked by the last player, yet the answer must list all four.
    Response users = client.Post("game/games/getUsersRanking", json{{"mondoId", players[0].season}}, players[3].jwt);
    ASSERT_EQ(users.status, 200);
    std::vector<std::string> orders;
    for (const auto& row : users.json["ranking"]) orders.push_back(row["order"]);
    // Dense ranking leaves no gap after a tie: two players share 1 and the next is 2. Ordinary
    // competition ranking would give 1, 1, 3, 4.
    EXPECT_EQ(orders, (std::vector<std::string>{"1", "1", "2", "3"}));
    // Both players who share the top rank are in Lombardia, so the check holds whichever of them
    // is listed first.
    EXPECT_EQ(users.json["ranking"][0]["team"]["url3"], "assets/assetbundles/squadre/lombardia.png");
    Response teams = client.Post("game/games/getTeamsRanking", std::string(), players[0].jwt);
    ASSERT_EQ(teams.status, 200);
    EXPECT_EQ(teams.json["teams"][0]["name"], "Lombardia");
    // The team's points are the sum over its members, compared here with the total gathered in the
    // loop.
    EXPECT_EQ(teams.json["teams"][0]["points"], lombardia);
    EXPECT_EQ(teams.json["teams"][0]["members"], 3);
    EXPECT_EQ(teams.json["teams"][0]["position"], 1);
    EXPECT_EQ(teams.json["teams"][1]["name"], "Puglia");
    EXPECT_EQ(teams.json["teams"][1]["position"], 2);
    double shares = 0;
    // The distribution is a fraction and not a percentage, so the teams add up to 1. The small
    // tolerance allows for rounding in the decimals.
    for (const auto& t : teams.json["teams"]) shares += t["distribution"].get<double>();
    EXPECT_NEAR(shares, 1.0, 1e-6);
    // The home answer shows the team's position.
    Response home = client.Post("user/users/home", std::string(), players[3].jwt);
    // The fourth player's team is second, in agreement with the team ranking read above.
    EXPECT_EQ(home.json["team"]["position"], 2);
    EXPECT_EQ(home.json["team"]["url4"], "assets/assetbundles/squadre/puglia_bandiere.png");
}

TEST_P(Api, TeamMoveIsAnnouncedOnceAndFirstAccessOnlyOnce) {
    // One user signs in three times: first, again with the same team, and then with another team.
    // The host's sign-in decides the team, so the change shows up on the third.
    Client client(*server_);
    Player first = SignIn(client, *server_, "mover", "Luca", "veneto");
    EXPECT_TRUE(first.auth["userGame"].contains("intro"));
    EXPECT_EQ(first.auth["team"]["name"], "Veneto");
    // The first team a player gets is not a move and must not be announced.
    EXPECT_FALSE(first.auth["userGame"]["isNewTeam"]);
    Player again = SignIn(client, *server_, "mover", "Luca", "veneto");
    // The intro disappears although the team is the same and no play was made, so the sign-in
    // itself counts as the access.
    EXPECT_FALSE(again.auth["userGame"].contains("intro"));
    EXPECT_FALSE(again.auth.contains("brivo")) << "the commitment panel shows on the first sign-in of a day";
    Player moved = SignIn(client, *server_, "mover", "Luca", "toscana");
    EXPECT_TRUE(moved.auth["userGame"]["isNewTeam"]);
    EXPECT_EQ(moved.auth["team"]["name"], "Toscana");
    // The announcement has to name the new team, wherever its text places the name.
    EXPECT_NE(moved.auth["userGame"]["showNewTeam"]["text"].get<std::string>().find("Toscana"), std::string::npos);
    EXPECT_FALSE(moved.auth["userGame"]["showNewTeam"]["labelButton"].get<std::string>().empty());
    Response home = client.Post("user/users/home", std::string(), moved.jwt);
    // The sign-in has already announced the move, so the next home answer must have the flag
    // cleared.
    EXPECT_FALSE(home.json["userGame"]["isNewTeam"]);
    Response teams = client.Post("game/games/getTeamsRanking", std::string(), moved.jwt);
    // Teams are looked up by name, because this test makes no plays and expects no particular
    // order. The player must count for the new team alone: 0 members in the old one, 1 in the new
    // one.
    for (const auto& t : teams.json["teams"]) {
        if (t["name"] == "Veneto") {
            EXPECT_EQ(t["members"], 0);
        }
        if (t["name"] == "Toscana") {
            EXPECT_EQ(t["members"], 1);
        }
    }
}

TEST_P(Api, CouponIsOfferedOnceWhenEarnedAndShowsInHistory) {
    Client client(*server_);
    // Earns a coupon with a single play, then reads home twice to see it offered and withdrawn,
    // and the history to see it recorded.
    Player p = SignIn(client, *server_, "coupon-hunter");
    Response roll = client.Post("game/games/roll", json{{"mondoId", p.season}}, p.jwt);
    ASSERT_EQ(roll.status, 200);
    // The first coupon of the seed needs 5000 points; multipliers are at least 1.
    Response r = client.Post("game/games/setResult", json{{"id", roll.json["userPlayed"]["id"]}, {"points", 6000}}, p.jwt);
    // With multipliers of at least 1, the 6000 points sent are credited as 6000 or more, which
    // clears the 5000 whatever the sponsor.
    ASSERT_EQ(r.status, 200);
    Response home = client.Post("user/users/home", std::string(), p.jwt);
    // An ASSERT that prints the body, since the key checks below need the object to be there.
    ASSERT_TRUE(home.json.contains("coupon")) << home.body;
    ExpectKeys(home.json["coupon"], {{"id", 's'}, {"name", 's'}, {"imageUrl", 's'}, {"imageBrandUrl", 's'},
                                     {"description", 's'}, {"dialogTitle", 's'}, {"dialogAbstract", 's'},
                                     {"dialogDescription", 's'}, {"dialogButton", 's'}}, "coupon");
    // Nothing happens between the two home calls, so the first one alone must mark the coupon as
    // offered.
    home = client.Post("user/users/home", std::string(), p.jwt);
    EXPECT_FALSE(home.json.contains("coupon")) << "offered once";
    Response history = client.Post("game/games/history", json{{"mondoId", p.season}, {"hideDay", true}}, p.jwt);
    ASSERT_EQ(history.json["items"].size(), 1u);
    // A multiset ignores the order but keeps the counts, so exactly one coupon and one game are
    // accepted. The play and the coupon it earned stand under the same day.
    std::multiset<std::string> types;
    for (const auto& e : history.json["items"][0]["list"]) types.insert(e["type"]);
    EXPECT_EQ(types, (std::multiset<std::string>{"coupon", "game"}));
}

// Uses up the day's turns, then restarts the server with its clock one day ahead to see what is
// renewed and what is kept.
TEST_P(Api, TurnsRunOutAndReturnTheNextDay) {
    Client client(*server_);
    Player p = SignIn(client, *server_, "daily");
    // The five plays are rolled but never settled, so they stay pending while the turns run down.
    for (int i = 0; i < 5; ++i) ASSERT_EQ(client.Post("game/games/roll", json{{"mondoId", p.season}}, p.jwt).status, 200);
    Response sixth = client.Post("game/games/roll", json{{"mondoId", p.season}}, p.jwt);
    // A refused roll is a conflict with the player's state, and it must leave no trace: the
    // counters below still show five pending plays, not six.
    EXPECT_EQ(sixth.status, 409);
    EXPECT_TRUE(sixth.json["error"].is_string());
    Response home = client.Post("user/users/home", std::string(), p.jwt);
    EXPECT_EQ(home.json["userGame"]["numGiocate"], 0);
    EXPECT_EQ(home.json["userGame"]["numPending"], 5);
    // A day later: the access token has expired, the refresh token still works, turns are back
    // and the unplayed plays are still pending.
    server_->Stop();
    // 86400 is 24 times 3600 seconds, one day. The old server is stopped first, and the data must
    // survive the restart, because the stored refresh token and the pending plays are checked
    // afterwards.
    StartServer({{"GIOSTRA_CLOCK_OFFSET", "86400"}}, false);
    // A new client for the new server process; the tokens are carried over by hand.
    Client next(*server_);
    // The day's jump has outlived the access token. The answer is 403, and only the refresh call
    // below leads back to a valid session.
    EXPECT_EQ(next.Post("user/users/home", std::string(), p.jwt).status, 403);
    Response fresh = next.Post("user/users/refresh", json{{"refreshToken", p.refresh}});
    ASSERT_EQ(fresh.status, 200) << fresh.body;
    // The player record still holds the expired token, so the fresh one is passed on directly.
    home = next.Post("user/users/home", std::string(), fresh.json["jwtToken"].get<std::string>());
    ASSERT_EQ(home.status, 200);
    // The turns are back to five without touching the five open plays, so the two counters are
    // renewed independently.
    EXPECT_EQ(home.json["userGame"]["numGiocate"], 5);
    EXPECT_EQ(home.json["userGame"]["numPending"], 5);
}

TEST_P(Api, IssueHostTokenCommandSignsAUserIn) {
    // The token is made by the server program's own command and then used against the running
    // server. Both work on the folder dir_, so the server accepts what the command has issued.
    std::string out, err;
    ASSERT_EQ(RunProgram({ServerBinary(), "issue-host-token", "--data", dir_, "--user", "cli-user", "--name", "Giulia"},
                         &out, &err),
              0)
        << err;
    while (!out.empty() && out.back() == '\n') out.pop_back();
    // The command ends its output with a line break, which had to be removed first because it is
    // not part of the token.
    Client client(*server_);
    Response r = client.Post("user/users/auth", json{{"token", out}});
    ASSERT_EQ(r.status, 200) << r.body;
    // The name and the user id given on the command line come back from the sign-in, so the token
    // carries both.
    EXPECT_EQ(r.json["user"]["name"], "Giulia");
    EXPECT_EQ(r.json["user"]["userBrivoId"], "cli-user");
}

// The last argument names each run after its backend. Test names allow only letters, digits and
// underscores and must be unique, so the strings from Backends must keep to that.
INSTANTIATE_TEST_SUITE_P(Storage, Api, testing::ValuesIn(Backends()), [](const auto& info) { return info.param; });

}  // namespace
}  // namespace giostra::test
