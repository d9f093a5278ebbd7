/*
 * Drives a JSON lines writer against a temporary directory and reads the files back to check
 * order, rollover at a size cap and behaviour when writing fails. The tests append lines and then
 * call Flush or end the writer's scope before reading, since those are the points at which the
 * lines are expected on disk. Every path lies under a TempDir declared before the writer, so the
 * directory outlives it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/services/JsonLinesWriter.h"
#include "support/TempDir.h"

namespace {

std::vector<std::string> Lines(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    std::ifstream input(path);
    for (std::string line; std::getline(input, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(JsonLinesWriter, LinesAreOnDiskInOrderAfterAFlushAndOnClose) {
    testsupport::TempDir dir;
    const auto path = dir.Path() / "analytics" / "events.jsonl";
    {
        platform::JsonLinesWriter writer(path, 1u << 20, 4);
        for (int i = 0; i < 10; ++i) {
            writer.Append("{\"n\":" + std::to_string(i) + "}");
        }
        writer.Flush();
        EXPECT_EQ(Lines(path).size(), 10u);
        writer.Append("{\"n\":10}");
    }
    // The eleventh line had no Flush: only the end of the writer's scope put it on disk.
    const std::vector<std::string> lines = Lines(path);
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines.front(), "{\"n\":0}");
    EXPECT_EQ(lines.back(), "{\"n\":10}");
}

TEST(JsonLinesWriter, AFileAtItsCapMovesAsideAndANewOneStarts) {
    testsupport::TempDir dir;
    const auto path = dir.Path() / "typed.jsonl";
    platform::JsonLinesWriter writer(path, 100, 1);
    const std::string line(30, 'x');  // 31 bytes with its line break
    for (int i = 0; i < 5; ++i) {
        writer.Append(line);
        writer.Flush();
    }
    auto older = path;
    older += ".1";
    // Three lines take 93 bytes and a fourth would make 124, above the cap of 100, so the file
    // moves aside first and the last two lines start a new one.
    EXPECT_EQ(Lines(older).size(), 3u);
    EXPECT_EQ(Lines(path).size(), 2u);
    EXPECT_LE(std::filesystem::file_size(path), 100u);
}

TEST(JsonLinesWriter, AFailedWriteIsLoggedOnceAndNothingElseStops) {
    testsupport::TempDir dir;
    // A directory where the file should be: every write fails.
    const auto path = dir.Path() / "blocked";
    std::filesystem::create_directories(path);
    platform::LogCapture capture;
    platform::JsonLinesWriter writer(path, 1u << 20, 1);
    for (int i = 0; i < 3; ++i) {
        writer.Append("{}");
        writer.Flush();
    }
    EXPECT_TRUE(writer.HasFailed());
    EXPECT_EQ(capture.Count(platform::LogLevel::Error), 1);
    EXPECT_TRUE(capture.Contains(platform::LogLevel::Error, "the game goes on"));
}

}  // namespace
