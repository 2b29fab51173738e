// A scored word-game play from the hub against a real giostra-server: the roll names game 8, the
// hub fetches the word before the scene loads, the bot drags tiles (one wrong row, then the right
// one), and the result the server stores is exactly the total the game handed back, one that
// the server's check of word-game totals finds plausible.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "host/ObjectStorageScript.h"
#include "tests/games/g08/Game08TestSupport.h"
#include "tests/hub/HubPlayFixture.h"
#include "tests/support/ReadOnlySqlite.h"

namespace {

class WordGameFromTheHub : public hubplay::HubPlay {
protected:
    void SetUp() override {
        rollSequence = std::to_string(Game08::id);
        HubPlay::SetUp();
    }
};

TEST_F(WordGameFromTheHub, AScoredPlayOfTheServersWordIsResultedWithExactlyThePointsHandedBack) {
    ASSERT_NO_FATAL_FAILURE(SignInToIdleHome());
    ASSERT_NO_FATAL_FAILURE(LaunchTheRolledGame(Game08::id));
    const int playId = ObjectStorageScript::idGiocata;
    ASSERT_GT(playId, 0);
    const std::string word = ObjectStorageScript::word;
    ASSERT_FALSE(word.empty()) << "the hub fetched no word";

    Word08Scene g;
    g.Attach(*SceneManager::GetActiveScene());
    ASSERT_TRUE(RunUntil([&] { return g.gm->state == GameState::play; }, 5));
    // The board spells the server's word.
    std::string spelt;
    for (const std::string& letter : g.Word()) spelt += letter;
    EXPECT_EQ(spelt, word);
    ASSERT_TRUE(g.WrongAttempt());
    ASSERT_TRUE(g.RightAttempt());
    EXPECT_TRUE(g.gm->IsPlayOver());
    const int points = g.gm->totalPoints;
    EXPECT_EQ(points, 10000 - 250 + 12000);
    ASSERT_NO_FATAL_FAILURE(ReturnToTheHub());
    const int handedBack = ObjectStorageScript::puntiPartitaAttuale;
    EXPECT_GT(handedBack, points);
    EXPECT_LE(handedBack, kMaximumPlayPoints08);
    EXPECT_EQ(StoredResultOf(playId), handedBack);
    giostra::test::ReadOnlySqlite db(DatabasePath());
    const auto rows = db.Query("SELECT verdict, flagged FROM plays WHERE id = ?", {playId});
    ASSERT_EQ(rows.size(), 1u) << db.Error();
    ASSERT_TRUE(rows[0][0] && rows[0][1]);
    EXPECT_EQ(*rows[0][0], "plausible") << handedBack;
    EXPECT_EQ(*rows[0][1], "0");
}

}  // namespace
