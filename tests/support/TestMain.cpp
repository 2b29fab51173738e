// Shared main() of the test binaries: plain GoogleTest, with a listener that lets test-wide
// resets (seeding the random source, clearing the log) run before every case.
#include <gtest/gtest.h>

#include "tests/support/TestMain.h"

namespace {
std::vector<void (*)()>& Resets() {
    static std::vector<void (*)()> resets;
    return resets;
}

class ResetBeforeEachCase : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        for (auto reset : Resets()) reset();
    }
};
}  // namespace

void RegisterTestReset(void (*reset)()) { Resets().push_back(reset); }

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new ResetBeforeEachCase);
    return RUN_ALL_TESTS();
}
