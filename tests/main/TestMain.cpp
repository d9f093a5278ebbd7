#include <gtest/gtest.h>

#include "platform/log/Log.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Keep the console quiet; tests that care about log lines capture them.
    platform::log::SetConsoleLevel(platform::LogLevel::Error);
    return RUN_ALL_TESTS();
}
