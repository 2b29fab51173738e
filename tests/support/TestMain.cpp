// Shared main() of the test binaries: GoogleTest with a listener that puts the process-wide
// state (engine, clock, random source, log) back to a known start before every case.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "tests/support/TestMain.h"

namespace {
std::vector<void (*)()>& Resets() {
    static std::vector<void (*)()> resets;
    return resets;
}

class ResetBeforeEachCase : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        // Every case starts from an empty engine, a clock at zero and the same random sequence.
        Engine::Reset();
        Random::InitState(12345);
        LogSink::Clear();
        LogSink::TakeNew();
        for (auto reset : Resets()) reset();
    }
};
}  // namespace

void RegisterTestReset(void (*reset)()) { Resets().push_back(reset); }

int main(int argc, char** argv) {
    // Where the tests find the sources (fixtures, references) and the built programs; a value set
    // by the caller wins.
    setenv("GIOSTRA_SOURCE_DIR", GIOSTRA_SOURCE_DIR_PATH, 0);
    setenv("GIOSTRA_BINARY_DIR", GIOSTRA_BINARY_DIR_PATH, 0);
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new ResetBeforeEachCase);
    const int result = RUN_ALL_TESTS();
    Engine::Reset();  // the last scene ends while the statics its hooks touch are still alive
    return result;
}
