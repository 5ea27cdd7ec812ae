/*
 * Hands the command line to GoogleTest, then runs the registered tests.
 */
#include <gtest/gtest.h>

#include "platform/core/leak_suppressions.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
