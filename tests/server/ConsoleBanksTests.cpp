// The quiz and word banks on both databases: CSV imports that name each bad row and import nothing
// then, all-or-nothing imports, disabling, and the audit of each.
#include <gtest/gtest.h>

#include <filesystem>

#include "server/Schema.h"
#include "server/Seed.h"
#include "server/console/Banks.h"
#include "tests/server/Harness.h"

namespace giostra::test {
namespace {

namespace console = server::console;
// One fixed clock value goes into each import and edit, so no result depends on when the tests
// run.
constexpr int64_t kBanksNow = 1'800'000'000;
const console::Actor kEditor{7, "ezio"};

TEST(ConsoleCsv, ParsesQuotesSeparatorsAndLineEndings) {
    // The cases cover a UTF-8 byte order mark, semicolons with CRLF, a doubled quote that gives
    // one quote, a last row without a line break, and blank lines that yield no row. Spaces around
    // a bare field or outside its quotes are dropped, while spaces within quotes stay. An empty
    // last field is kept, so "1," gives two fields.
    struct Case {
        std::string text;
        std::vector<std::vector<std::string>> fields;
        std::vector<int> lines;
    } cases[] = {
        {"a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}, {1, 2}},
        {"\xEF\xBB\xBF" "a;b\r\n1;2\r\n", {{"a", "b"}, {"1", "2"}}, {1, 2}},
        {"a,b\n\"x, y\",\"di \"\"lui\"\"\"\n", {{"a", "b"}, {"x, y", "di \"lui\""}}, {1, 2}},
        {"a,b\n\"due\nrighe\",z\n3,4", {{"a", "b"}, {"due\nrighe", "z"}, {"3", "4"}}, {1, 2, 4}},
        {"a\n\n  \nb\n", {{"a"}, {"b"}}, {1, 4}},
        {"a;b\n\"1,5\";2\n", {{"a", "b"}, {"1,5", "2"}}, {1, 2}},
        {"a,b\n  spazi  , \" tenuti \" \n", {{"a", "b"}, {"spazi", " tenuti "}}, {1, 2}},
        {"a,b\n1,\n", {{"a", "b"}, {"1", ""}}, {1, 2}},
    };
    for (const auto& c : cases) {
        auto rows = console::ParseCsv(c.text);
        ASSERT_TRUE(rows.Ok()) << c.text << ": " << rows.Error().detail;
        // A fatal check, because the loop below indexes the parsed rows by the expected count.
        ASSERT_EQ(rows.Value().size(), c.fields.size()) << c.text;
        for (size_t i = 0; i < c.fields.size(); ++i) {
            EXPECT_EQ(rows.Value()[i].fields, c.fields[i]) << c.text << " row " << i;
            EXPECT_EQ(rows.Value()[i].line, c.lines[i]) << c.text << " row " << i;
        }
    }
    for (const char* bad : {"a,b\n\"aperte,2\n", "a,b\n\"chiuse\"dopo,2\n"}) {
        auto rows = console::ParseCsv(bad);
        ASSERT_FALSE(rows.Ok()) << bad;
        EXPECT_NE(rows.Error().detail.find("riga 2"), std::string::npos) << rows.Error().detail;
    }
}

// Each test gets a data directory and a database of its own on the backend named by the parameter,
// so counts and audit entries never carry over from another test.
class ConsoleBanks : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        dir_ = TestServer::NewDataDir();
        database_ = std::make_unique<TestDatabase>(GetParam(), dir_);
        // The skip returns from SetUp with conn_ still null. GoogleTest then leaves out the test
        // body but still runs TearDown, which has to cope with that.
        if (database_->Unavailable()) GTEST_SKIP() << "GIOSTRA_TEST_PG_URL is not set: no PostgreSQL for this run";
        conn_ = database_->Connect();
        server::Migrate(*conn_);
        server::LoadSeed(*conn_, server::EmbeddedSeed());
        // Counted after the seed, so that tests compare against these numbers and need not know
        // how many rows the seed holds.
        quizBefore_ = Count("quiz");
        wordsBefore_ = Count("words");
    }
    void TearDown() override {
        // The connection goes before the database it came from, and the directory last, once
        // neither is using it.
        conn_.reset();
        database_.reset();
        std::filesystem::remove_all(dir_);
    }
    // A table name cannot be a bound parameter, so it is joined into the SQL: pass literals only.
    int64_t Count(const std::string& table) { return conn_->Query("SELECT COUNT(*) FROM " + table).Int(0, 0); }

    std::string dir_;
    std::unique_ptr<TestDatabase> database_;
    std::unique_ptr<server::Conn> conn_;
    int64_t quizBefore_ = 0, wordsBefore_ = 0;
};

const std::string kQuizHeader = "domanda,risposta1,risposta2,risposta3,corretta,spiegazione\n";

TEST_P(ConsoleBanks, AQuizImportWithBadRowsNamesEachAndImportsNothing) {
    std::string csv = kQuizHeader +
                      "Quale formaggio è stagionato?,Parmigiano,Ricotta,Mozzarella,1,Esatto!\n"  // line 2: good
                      ",Sì,No,Forse,2,Spiegazione\n"                                           // 3: no question
                      "Domanda?,A,B,C,4,Spiegazione\n"                                         // 4: bad answer
                      "Domanda?,A,B\n"                                                         // 5: too few fields
                      "\"Su due\nrighe?\",A,B,C,3,\"<script>alert(1)</script>\"\n"             // 6-7: good
                      "Troppo?," + std::string(501, 'x') + ",B,C,1,S\n";                       // 8: too long
    auto r = console::ImportQuiz(*conn_, kEditor, csv, kBanksNow);
    // Bad rows still give an Ok result, with the errors listed in its value. Error() is for a file
    // refused as a whole, as in BadFilesAreRefusedWhole.
    ASSERT_TRUE(r.Ok()) << r.Error().detail;
    ASSERT_EQ(r.Value().imported, 0);
    std::vector<std::pair<int, std::string>> errors;
    for (const auto& e : r.Value().errors) errors.emplace_back(e.line, e.error);
    std::vector<std::pair<int, std::string>> wanted = {
        {3, "manca la domanda"},
        {4, "la corretta deve essere 1, 2 o 3"},
        {5, "numero di campi errato: 6 attesi, 3 trovati"},
        {8, "la risposta 1 troppo lungo (al massimo 500 caratteri)"},
    };
    EXPECT_EQ(errors, wanted);
    EXPECT_EQ(Count("quiz"), quizBefore_) << "nothing imported";
    EXPECT_EQ(Count("audit_log"), 0);
}

TEST_P(ConsoleBanks, AGoodQuizImportAddsEveryRowAsWrittenAndIsAudited) {
    std::string csv = kQuizHeader +
                      "\"Dove nasce il pesto, di solito?\",Genova,Napoli,Bari,1,\"<script>alert(1)</script>\"\n"
                      "Qual è il frutto rosso?,Fragola,Banana,Kiwi,1,Giusto\n";
    auto r = console::ImportQuiz(*conn_, kEditor, csv, kBanksNow);
    ASSERT_TRUE(r.Ok());
    EXPECT_TRUE(r.Value().errors.empty());
    EXPECT_EQ(r.Value().imported, 2);
    EXPECT_EQ(Count("quiz"), quizBefore_ + 2);
    // Newest first: index 0 is the last row of the file (the fruit) and index 1 the first (the
    // pesto).
    server::Rows q = conn_->Query(
        "SELECT description, answer1, success, success_description, demo, disabled FROM quiz ORDER BY id DESC LIMIT 2");
    EXPECT_EQ(q.Text(1, 0), "Dove nasce il pesto, di solito?");
    EXPECT_EQ(q.Text(1, 3), "<script>alert(1)</script>") << "kept as written: pages show it as text";
    EXPECT_EQ(q.Int(0, 2), 1);
    EXPECT_EQ(q.Int(0, 4), 0) << "not a demo question";
    EXPECT_EQ(q.Int(0, 5), 0);
    auto log = console::AuditLog(*conn_, 5);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].action, "quiz.import");
    EXPECT_EQ(log[0].login, "ezio");
    EXPECT_EQ(log[0].after["imported"], 2);
}

TEST_P(ConsoleBanks, BadFilesAreRefusedWhole) {
    // In order: an empty text, the header of the word bank, a header short of columns, a quote
    // left open, and a header with a column that is neither required nor the optional image.
    for (const std::string& csv : std::vector<std::string>{
             "", "parola\n", "domanda,risposta1\nx,y\n", kQuizHeader + "\"aperte,a,b,c,1,s\n",
             "domanda;risposta1;risposta2;risposta3;corretta;spiegazione;immagine;extra\n"}) {
        auto r = console::ImportQuiz(*conn_, kEditor, csv, kBanksNow);
        ASSERT_FALSE(r.Ok()) << csv;
        EXPECT_EQ(r.Error().why, console::Refused::badInput);
    }
    std::string many = "parola\n";
    // The loop runs to the limit inclusive, which makes one word more than an import may hold.
    for (size_t i = 0; i <= console::kMaxImportRows; ++i) many += "PANE\n";
    EXPECT_FALSE(console::ImportWords(*conn_, kEditor, many, kBanksNow).Ok());
    EXPECT_EQ(Count("quiz"), quizBefore_);
    EXPECT_EQ(Count("words"), wordsBefore_);
}

TEST_P(ConsoleBanks, WordsAreLettersOnlyAndTheImageOfAQuestionIsABundlePath) {
    auto words = console::ImportWords(*conn_, kEditor, "parola\nmela\nPERA'\nàncora\nno\nPOMODORINO\n", kBanksNow);
    ASSERT_TRUE(words.Ok());
    ASSERT_EQ(words.Value().errors.size(), 3u);
    EXPECT_EQ(words.Value().errors[0].line, 3);
    EXPECT_EQ(words.Value().errors[1].line, 4);
    EXPECT_EQ(words.Value().errors[2].line, 5);
    EXPECT_EQ(Count("words"), wordsBefore_);
    auto good = console::ImportWords(*conn_, kEditor, "parola\nmela\nPOMODORINO\n", kBanksNow);
    ASSERT_TRUE(good.Ok());
    EXPECT_EQ(good.Value().imported, 2);
    EXPECT_EQ(conn_->Query("SELECT word FROM words ORDER BY id DESC LIMIT 1").Text(0, 0), "POMODORINO");

    std::string header = "domanda,risposta1,risposta2,risposta3,corretta,spiegazione,immagine\n";
    // The other columns are valid in each case, so an error can come only from the image. An empty
    // image is allowed; a climbing path, a web address, capitals and a .gif are not.
    struct Case {
        std::string image;
        bool ok;
    } cases[] = {{"assets/assetbundles/quiz/caseificio_valverde.png", true}, {"", true},
                 {"assets/../secrets/host_secret.png", false}, {"https://example.invalid/x.png", false},
                 {"assets/Quiz/X.PNG", false}, {"assets/quiz/x.gif", false}};
    for (const auto& c : cases) {
        auto r = console::ImportQuiz(*conn_, kEditor, header + "Domanda?,A,B,C,2,S," + c.image + "\n", kBanksNow);
        ASSERT_TRUE(r.Ok());
        EXPECT_EQ(r.Value().errors.empty(), c.ok) << c.image;
    }
}

TEST_P(ConsoleBanks, DisablingAQuestionOrAWordIsAuditedAndUnknownIdsAreRefused) {
    int64_t quizId = conn_->Query("SELECT MIN(id) FROM quiz WHERE demo = 0").Int(0, 0);
    ASSERT_TRUE(console::SetQuizDisabled(*conn_, kEditor, quizId, true, kBanksNow).Ok());
    EXPECT_EQ(conn_->Query("SELECT disabled FROM quiz WHERE id = ?", {quizId}).Int(0, 0), 1);
    ASSERT_TRUE(console::SetWordDisabled(*conn_, kEditor, 1, true, kBanksNow).Ok());
    ASSERT_TRUE(console::SetWordDisabled(*conn_, kEditor, 1, false, kBanksNow).Ok());
    EXPECT_EQ(conn_->Query("SELECT disabled FROM words WHERE id = 1").Int(0, 0), 0);
    EXPECT_EQ(console::SetQuizDisabled(*conn_, kEditor, 999999, true, kBanksNow).Error().why, console::Refused::notFound);
    auto log = console::AuditLog(*conn_, 10);
    // Four edits were tried but three entries exist, since the unknown id leaves none. The newest
    // comes first, so log[2] is the question and log[0] the word being enabled again.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[2].action, "quiz.disable");
    EXPECT_EQ(log[2].before["disabled"], false);
    EXPECT_EQ(log[2].after["disabled"], true);
    EXPECT_EQ(log[0].target, "words 1");
}

// Runs the suite once per backend. The backend's name becomes part of the test name, so it may
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Storage, ConsoleBanks, testing::ValuesIn(Backends()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace giostra::test
