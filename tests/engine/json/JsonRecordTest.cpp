/*
 * Checks the JSON reader and writer on a set of small record types. GIOSTRA_JSON_RECORD lists the
 * fields of a type, ToJson writes them in that order, and FromJson gives back either a filled
 * record or an error holding a path, what was expected and what was found. Records that derive
 * from JsonKeyPresence also remember which keys were read, which Has reports. The read tests
 * depend on one rule: a key that is absent or null leaves the C++ default in place.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"

namespace jsontest {

// Shapes like the backend's messages: requests with a fixed key order, responses with nested
// records, arrays of records holding arrays, string-typed numbers, and keys whose presence matters.
struct RollRequest {
    int mondoId = 0;
    bool hideDay = false;
    bool operator==(const RollRequest&) const = default;
};
// The macro knows only the names passed to it, so a new field has to be added here as well as in
// the struct.
GIOSTRA_JSON_RECORD(RollRequest, mondoId, hideDay)

struct Intro : giostra::JsonKeyPresence {
    std::string title;
    std::string description;
    // A defaulted comparison includes the base class, so JsonKeyPresence must compare equal
    // whichever keys were read. The round trip test relies on that.
    bool operator==(const Intro&) const = default;
};
GIOSTRA_JSON_RECORD(Intro, title, description)

struct UserGame : giostra::JsonKeyPresence {
    std::string points;  // a number in meaning, a string on the wire
    int numGiocate = 0;
    int percentPoints = 100;  // a non-zero C++ default that absent keys must keep
    bool isNewTeam = false;
    Intro intro;
    bool operator==(const UserGame&) const = default;
};
GIOSTRA_JSON_RECORD(UserGame, points, numGiocate, percentPoints, isNewTeam, intro)

struct Play {
    int id = 0;
    double points = 0;
    bool operator==(const Play&) const = default;
};
GIOSTRA_JSON_RECORD(Play, id, points)

struct Game {
    int id = 0;
    std::string name;
    std::vector<Play> plays;
    bool operator==(const Game&) const = default;
};
GIOSTRA_JSON_RECORD(Game, id, name, plays)

struct Everything : giostra::JsonKeyPresence {
    // One record holds the supported scalar kinds, a nested record, an array of records and an
    // array of arrays, so that a single type can serve most of the tests below.
    std::string text;
    int count = 0;
    long long big = 0;
    float ratio = 0;
    double exact = 0;
    bool flag = false;
    UserGame userGame;
    std::vector<Game> list;
    std::vector<std::string> tags;
    std::vector<int> numbers;
    std::vector<std::vector<int>> grid;
    bool operator==(const Everything&) const = default;
};
GIOSTRA_JSON_RECORD(Everything, text, count, big, ratio, exact, flag, userGame, list, tags, numbers, grid)

// As wide as the widest messages (a team carries twenty fields): the field list macro must
// unroll all of them, and presence must reach the last one.
struct Wide : giostra::JsonKeyPresence {
    int f01 = 0, f02 = 0, f03 = 0, f04 = 0, f05 = 0, f06 = 0, f07 = 0, f08 = 0, f09 = 0, f10 = 0, f11 = 0,
        f12 = 0;
    int f13 = 0, f14 = 0, f15 = 0, f16 = 0, f17 = 0, f18 = 0, f19 = 0, f20 = 0, f21 = 0, f22 = 0, f23 = 0,
        f24 = 0;
};
GIOSTRA_JSON_RECORD(Wide, f01, f02, f03, f04, f05, f06, f07, f08, f09, f10, f11, f12, f13, f14, f15, f16, f17,
                    f18, f19, f20, f21, f22, f23, f24)

}  // namespace jsontest

using namespace jsontest;
using giostra::FromJson;
using giostra::Has;
using giostra::ToJson;

TEST(JsonWrite, CompactInDeclarationOrderWithEveryField) {
    // Fields that still hold their defaults are written too; nothing is left out.
    EXPECT_EQ(ToJson(RollRequest{}), R"({"mondoId":0,"hideDay":false})");
    EXPECT_EQ(ToJson(RollRequest{42, true}), R"({"mondoId":42,"hideDay":true})");

    Everything all;
    all.text = "Ciao \"mondo\"\n";
    all.count = -3;
    // The value is 2^53 + 1. As a double it would become 9007199254740992.
    all.big = 9007199254740993LL;  // not representable as a double: must not pass through one
    all.ratio = 0.1f;
    all.exact = 0.25;
    all.flag = true;
    all.userGame.points = "1500";
    // The second game has no plays and must be written with [], neither null nor a missing key.
    // The empty row in grid checks the same for nested arrays.
    all.list = {Game{1, "Corsa", {Play{7, 1.5}}}, Game{2, "Arco", {}}};
    all.tags = {"a", ""};
    all.numbers = {1, 2};
    all.grid = {{1}, {}};
    EXPECT_EQ(
        ToJson(all),
        R"({"text":"Ciao \"mondo\"\n","count":-3,"big":9007199254740993,"ratio":0.1,"exact":0.25,)"
        R"("flag":true,"userGame":{"points":"1500","numGiocate":0,"percentPoints":100,"isNewTeam":false,)"
        R"("intro":{"title":"","description":""}},"list":[{"id":1,"name":"Corsa","plays":[{"id":7,"points":1.5}]},)"
        R"({"id":2,"name":"Arco","plays":[]}],"tags":["a",""],"numbers":[1,2],"grid":[[1],[]]})");
}

TEST(JsonWrite, WideRecordKeepsAllFieldsInOrder) {
    Wide wide;
    // Only the last field is set, so a field list that stopped early would show at the end of the
    // text.
    wide.f24 = 24;
    const std::string text = ToJson(wide);
    EXPECT_TRUE(text.starts_with(R"({"f01":0,"f02":0,)")) << text;
    EXPECT_TRUE(text.ends_with(R"("f23":0,"f24":24})")) << text;
    auto back = FromJson<Wide>(R"({"f24": 7})");
    ASSERT_TRUE(back);
    EXPECT_EQ(back.value.f24, 7);
    // Presence is checked on the last field against the first, which would expose a presence
    // record too small for 24 keys.
    EXPECT_TRUE(Has(back.value, &Wide::f24));
    EXPECT_FALSE(Has(back.value, &Wide::f01));
}

TEST(JsonWrite, FloatsInShortestRoundTripForm) {
    struct Case {
        float value;
        const char* text;
    };
    // Widened to double, 0.1f would print as 0.10000000149011612, so a float has to be formatted
    // as a float. Whole values keep ".0".
    const Case cases[] = {{0.1f, "0.1"},   {12.34f, "12.34"},      {1.0f, "1.0"},
                          {-2.5f, "-2.5"}, {1e-7f, "1e-07"},       {3.4028235e38f, "3.4028235e+38"},
                          {0.0f, "0.0"},   {100000.0f, "100000.0"}};
    for (const auto& c : cases) {
        Everything all;
        all.ratio = c.value;
        const std::string text = ToJson(all);
        // The trailing comma closes the match: without it, "0.1" would also be found at the start
        // of a longer number. It works because ratio is not the last field.
        const std::string expected = std::string("\"ratio\":") + c.text + ",";
        EXPECT_NE(text.find(expected), std::string::npos) << c.value << " written in " << text;
        auto back = FromJson<Everything>(text);
        ASSERT_TRUE(back) << back.error->Describe();
        // Exact equality is intended: the shortest text must still lead back to the same float.
        EXPECT_EQ(back.value.ratio, c.value);
    }
    // Doubles keep their own shortest form; values JSON cannot hold become null.
    EXPECT_EQ(ToJson(Play{1, 0.1}), R"({"id":1,"points":0.1})");
    // Such a value does not survive a round trip, since null read back leaves the default of 0.
    EXPECT_EQ(ToJson(Play{1, std::nan("")}), R"({"id":1,"points":null})");
    EXPECT_EQ(ToJson(Play{1, std::numeric_limits<double>::infinity()}), R"({"id":1,"points":null})");
}

TEST(JsonWrite, InvalidUtf8IsReplacedNotThrown) {
    Intro intro;
    // The literal is split because a hex escape takes as many hex digits as follow, and "\xffb"
    // would be read as one escape.
    intro.title = std::string(
        "a\xff"
        "b");
    intro.description = std::string("\x01", 1);
    // EF BF BD is the UTF-8 form of U+FFFD, the replacement character, standing in for the lone
    // 0xFF byte. The control character is valid UTF-8 and is only escaped.
    EXPECT_EQ(ToJson(intro),
              "{\"title\":\"a\xEF\xBF\xBD"
              "b\",\"description\":\"\\u0001\"}");
}

TEST(JsonRead, KeysInAnyOrderUnknownIgnoredAbsentKeepDefaults) {
    // The body mixes unknown keys at two levels with known keys out of order. An empty {} in plays
    // still adds an element, one made of defaults.
    auto parsed = FromJson<Everything>(R"({
        "unknown": {"deep": [1, {"x": null}]},
        "grid": [[3, 4], []],
        "userGame": {"numGiocate": 2, "extra": true},
        "count": 5,
        "text": "x",
        "list": [{"plays": [{"points": 2, "id": 9}, {}], "id": 4, "name": "Snake"}]
    })");
    ASSERT_TRUE(parsed) << parsed.error->Describe();
    const Everything& r = parsed.value;
    EXPECT_EQ(r.text, "x");
    EXPECT_EQ(r.count, 5);
    EXPECT_EQ(r.big, 0);
    EXPECT_FALSE(r.flag);
    EXPECT_EQ(r.userGame.numGiocate, 2);
    // userGame itself was present, yet its missing key keeps 100 and not zero: defaults hold
    // inside nested records too.
    EXPECT_EQ(r.userGame.percentPoints, 100);
    EXPECT_EQ(r.userGame.points, "");
    ASSERT_EQ(r.list.size(), 1u);
    EXPECT_EQ(r.list[0], (Game{4, "Snake", {Play{9, 2.0}, Play{}}}));
    EXPECT_EQ(r.grid, (std::vector<std::vector<int>>{{3, 4}, {}}));
    EXPECT_TRUE(r.tags.empty());
}

TEST(JsonRead, NullLeavesTheDefault) {
    auto parsed = FromJson<Everything>(
        R"({"count": null, "userGame": null, "list": [null, {"id": 3}], "tags": ["a", null], "text": null})");
    ASSERT_TRUE(parsed) << parsed.error->Describe();
    EXPECT_EQ(parsed.value.count, 0);
    EXPECT_EQ(parsed.value.userGame.percentPoints, 100);
    // A null element keeps its place in the array as a default value, so later elements do not
    // shift: [null, {"id": 3}] gives two games.
    EXPECT_EQ(parsed.value.list, (std::vector<Game>{Game{}, Game{3, "", {}}}));
    EXPECT_EQ(parsed.value.tags, (std::vector<std::string>{"a", ""}));
    // A key whose value is null counts as absent. The list key counts as present because its value
    // is an array, even though one element is null.
    EXPECT_FALSE(Has(parsed.value, &Everything::count));
    EXPECT_FALSE(Has(parsed.value, &Everything::userGame));
    EXPECT_TRUE(Has(parsed.value, &Everything::list));
}

TEST(JsonRead, PresenceOfKeysAtEveryLevel) {
    // A first access carries intro.title; a later one has no intro, or an intro without title.
    auto first = FromJson<Everything>(R"({"userGame": {"intro": {"title": "", "description": "d"}}})");
    auto later = FromJson<Everything>(R"({"userGame": {"numGiocate": 1}})");
    auto noTitle = FromJson<Everything>(R"({"userGame": {"intro": {"description": "d"}}})");
    // All three are checked before their values are used, because the assertions below say nothing
    // useful about a failed parse.
    ASSERT_TRUE(first && later && noTitle);

    EXPECT_TRUE(Has(first.value, &Everything::userGame));
    EXPECT_TRUE(Has(first.value.userGame, &UserGame::intro));
    EXPECT_TRUE(Has(first.value.userGame.intro, &Intro::title));  // present even though empty
    EXPECT_TRUE(Has(first.value.userGame.intro, &Intro::description));
    EXPECT_FALSE(Has(first.value, &Everything::count));

    EXPECT_TRUE(Has(later.value.userGame, &UserGame::numGiocate));
    EXPECT_FALSE(Has(later.value.userGame, &UserGame::intro));
    // A nested record that was never read can still be asked, and reports no keys.
    EXPECT_FALSE(Has(later.value.userGame.intro, &Intro::title));

    EXPECT_TRUE(Has(noTitle.value.userGame, &UserGame::intro));
    EXPECT_FALSE(Has(noTitle.value.userGame.intro, &Intro::title));

    // A record made in code has no keys present; writing ignores presence.
    EXPECT_FALSE(Has(Intro{}, &Intro::title));
    EXPECT_EQ(ToJson(first.value.userGame.intro), R"({"title":"","description":"d"})");
}

TEST(JsonRead, RoundTripKeepsEveryValue) {
    // Mixes a character outside ASCII with a tab and a quote, which both need escaping.
    Everything all;
    all.text = "è\t\"";
    all.count = std::numeric_limits<int>::min();
    all.big = std::numeric_limits<long long>::max();
    all.ratio = 12.34f;
    // One third has no finite decimal form, so the text must carry enough digits to restore the
    // same double.
    all.exact = 1.0 / 3.0;
    all.flag = true;
    all.userGame.intro.title = "Benvenuto";
    all.list = {Game{12, "Frutta", {Play{1, 0.5}, Play{2, 3}}}};
    all.tags = {"x"};
    all.numbers = {std::numeric_limits<int>::max()};
    auto back = FromJson<Everything>(ToJson(all));
    ASSERT_TRUE(back) << back.error->Describe();
    EXPECT_EQ(back.value, all);  // presence differs (every key was read) but is not part of the value
}

TEST(JsonRead, BadInputIsAnErrorNamingTheFieldAndNoPartialRecord) {
    struct Case {
        const char* body;
        // Dotted field names with zero-based indexes, as in list[1].id. It is empty when the fault
        // lies in the body as a whole.
        const char* path;
        const char* expected;
        const char* found;  // prefix of the found text
    };
    // Scalars are not converted: "7" is no integer and 1 is no boolean. The range cases include
    // values one step outside the limits, such as -2147483649 for 32 bits and 9223372036854775808
    // for 64 bits. The nested cases check that the path names the innermost faulty value and
    // counts elements from zero.
    const Case cases[] = {
        {"", "", "JSON", "parse error"},
        {"<html>Bad gateway</html>", "", "JSON", "parse error"},
        {R"({"count": 1, "text": "tronc)", "", "JSON", "parse error"},
        {R"({"count": 1,)", "", "JSON", "parse error"},
        {"[]", "", "object", "array"},
        {"42", "", "object", "integer"},
        {"null", "", "object", "null"},
        {R"({"count": "7"})", "count", "32-bit integer", "string"},
        {R"({"count": 1.5})", "count", "32-bit integer", "number with a fraction"},
        {R"({"count": 3000000000})", "count", "32-bit integer", "a number out of its range"},
        {R"({"count": -2147483649})", "count", "32-bit integer", "a number out of its range"},
        {R"({"big": 9223372036854775808})", "big", "64-bit integer", "a number out of its range"},
        {R"({"flag": "true"})", "flag", "boolean", "string"},
        {R"({"flag": 1})", "flag", "boolean", "integer"},
        {R"({"ratio": 1e39})", "ratio", "32-bit float", "a number out of its range"},
        {R"({"exact": "0.5"})", "exact", "64-bit float", "string"},
        {R"({"text": 12})", "text", "string", "integer"},
        {R"({"userGame": []})", "userGame", "object", "array"},
        {R"({"userGame": {"points": 1500}})", "userGame.points", "string", "integer"},
        {R"({"userGame": {"intro": {"title": false}}})", "userGame.intro.title", "string", "boolean"},
        {R"({"list": {}})", "list", "array", "object"},
        {R"({"list": [{"id": 1}, {"id": "x"}]})", "list[1].id", "32-bit integer", "string"},
        {R"({"list": [{"plays": [{}, {"points": true}]}]})", "list[0].plays[1].points", "64-bit float",
         "boolean"},
        {R"({"list": [3]})", "list[0]", "object", "integer"},
        {R"({"tags": ["a", 1]})", "tags[1]", "string", "integer"},
        {R"({"grid": [[1], [2, "x"]]})", "grid[1][1]", "32-bit integer", "string"},
    };
    for (const auto& c : cases) {
        // Adds the body to failure messages, since the loop runs the same checks for each case.
        SCOPED_TRACE(c.body);
        auto parsed = FromJson<Everything>(c.body);
        // Must come before the lines below, which dereference an error that exists only after a
        // failed parse.
        ASSERT_FALSE(parsed);
        EXPECT_EQ(parsed.error->path, c.path);
        EXPECT_EQ(parsed.error->expected, c.expected);
        EXPECT_TRUE(parsed.error->found.starts_with(c.found)) << parsed.error->found;
        EXPECT_EQ(parsed.value, Everything{});  // whatever was read before the fault is dropped
    }
}

TEST(JsonRead, ErrorLineNamesFieldButNeverTheValue) {
    // The wrong value is an object with text inside, and the message may give its kind but not its
    // content, so that it can go to a log.
    auto parsed = FromJson<Everything>(R"({"text": "x", "userGame": {"points": {"secret": "tok-123"}}})");
    ASSERT_FALSE(parsed);
    EXPECT_EQ(parsed.error->Describe(), "userGame.points: expected string, found object");
    auto syntax = FromJson<Everything>("{\"text\": \"tok-123");
    ASSERT_FALSE(syntax);
    // An empty path is printed as "body". The comparison stops inside the word "found", since the
    // text after it depends on the parser.
    EXPECT_EQ(syntax.error->Describe().substr(0, 24), "body: expected JSON, fou");
}

TEST(JsonRead, DeeplyNestedGarbageIsAnErrorNotACrash) {
    // Code that recursed once per bracket could run out of stack at 100000 levels. The brackets
    // balance, so the error is about the root being an array and not about syntax.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    auto parsed = FromJson<Everything>(deep);
    ASSERT_FALSE(parsed);
    EXPECT_EQ(parsed.error->expected, "object");
    // The same nesting under an unknown key has to be skipped completely, so that the count after
    // it is still read.
    auto nested = FromJson<Everything>("{\"unknown\":" + deep + ",\"count\":2}");
    ASSERT_TRUE(nested) << nested.error->Describe();
    EXPECT_EQ(nested.value.count, 2);
}
