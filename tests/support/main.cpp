#include <gtest/gtest.h>

#include "platform/log/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    engine::Log::SetEcho(false);  // lines stay in memory for the tests to read
    return RUN_ALL_TESTS();
}
