// Libraries opened while running: a missing one, or one without the function asked for, is a
// clear error naming it; a present function is called through its own type.
#include <gtest/gtest.h>

#include "engine/core/SharedLibrary.h"

TEST(SharedLibrary, AMissingLibraryOrFunctionIsAnErrorThatNamesIt) {
    std::string error;
    EXPECT_EQ(SharedLibrary::Open({"libgiostra-absent.so.1", "libgiostra-absent-too.so.2"}, error), nullptr);
    EXPECT_NE(error.find("libgiostra-absent.so.1"), std::string::npos) << error;
    EXPECT_NE(error.find("libgiostra-absent-too.so.2"), std::string::npos) << error;

    error.clear();
    auto math = SharedLibrary::Open({"libgiostra-absent.so.1", "libm.so.6"}, error);
    ASSERT_NE(math, nullptr) << error;
    EXPECT_EQ(math->name(), "libm.so.6") << "the first name that loads is the one kept";
    double (*hypotenuse)(double, double) = nullptr;
    ASSERT_TRUE(math->Bind(hypotenuse, "hypot", error)) << error;
    EXPECT_DOUBLE_EQ(hypotenuse(3, 4), 5);

    int (*absent)(int) = nullptr;
    EXPECT_FALSE(math->Bind(absent, "giostra_no_such_function", error));
    EXPECT_EQ(absent, nullptr);
    EXPECT_EQ(error, "libm.so.6 has no giostra_no_such_function");
}
