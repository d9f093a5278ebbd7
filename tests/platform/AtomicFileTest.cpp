/*
 * Checks on real temporary directories that AtomicFile replaces a file as a whole or leaves
 * everything as it was, and that DataDirectory chooses and creates the folder for saved data.
 * Failures come back as return values, with the reason in the caller's error text or, without one,
 * in the log. Directory listings taken after writes show that no temporary file stays behind. The
 * environment variables that decide the folder are changed through a guard that restores them
 * after each case.
 */
#include "platform/store/AtomicFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "platform/log/Log.h"
#include "platform/store/DataDirectory.h"
#include "support/TempDir.h"

namespace {

using platform::AtomicFile;
using platform::DataDirectory;
using platform::LogCapture;
using platform::LogLevel;

// Names come in the order the file system gives them, which is unspecified. The callers expect one
// entry at most, so they need no sorting.
std::vector<std::string> Entries(const std::filesystem::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

TEST(AtomicFileTest, WritesReplaceTheContentAndLeaveNoTemporaryFile) {
    testsupport::TempDir dir;
    const auto path = dir.Path() / "data.json";
    // The explicit length keeps the zero byte and what follows; without it the string would end
    // after "x".
    const std::string binary("x\0y\xff", 4);
    // The order matters: a short text after a longer one would show leftover bytes if the file
    // were overwritten in place, and the empty text must still leave a file.
    for (const std::string& content :
         {std::string("a longer first document"), std::string("short"), std::string(), binary}) {
        std::string error;
        ASSERT_TRUE(AtomicFile::WriteAtomically(path, content, &error)) << error;
        EXPECT_EQ(AtomicFile::ReadWhole(path), content);
        EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"data.json"});
    }
}

TEST(AtomicFileTest, FailedWritesReportTheReasonAndLeaveNothingBehind) {
    testsupport::TempDir dir;
    std::string error;
    // The parent directory is not created on the way: a missing one makes the write fail.
    EXPECT_FALSE(AtomicFile::WriteAtomically(dir.Path() / "missing" / "data.json", "doc", &error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
    EXPECT_TRUE(Entries(dir.Path()).empty());

    // The target is a directory: the rename fails, the directory and its content stay.
    const auto target = dir.Path() / "save";
    std::filesystem::create_directory(target);
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // write is tried.
    std::ofstream(target / "inside") << "kept";
    error.clear();
    EXPECT_FALSE(AtomicFile::WriteAtomically(target, "doc", &error));
    EXPECT_NE(error.find("rename"), std::string::npos) << error;
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"save"});
    EXPECT_EQ(AtomicFile::ReadWhole(target / "inside"), "kept");

    // Without an error text the reason is logged.
    LogCapture capture;
    EXPECT_FALSE(AtomicFile::WriteAtomically(dir.Path() / "missing" / "data.json", "doc"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "data.json"));
}

TEST(AtomicFileTest, ReadTellsAnAbsentFileFromAnUnreadableOne) {
    testsupport::TempDir dir;
    // Starts non-empty to prove that reading an absent file clears the text. An empty result and
    // an empty error together mean "no such file"; an error text means it was there but could not
    // be read.
    std::string error = "stale";
    EXPECT_EQ(AtomicFile::ReadWhole(dir.Path() / "absent", &error), std::nullopt);
    EXPECT_TRUE(error.empty());

    EXPECT_EQ(AtomicFile::ReadWhole(dir.Path(), &error), std::nullopt);
    EXPECT_FALSE(error.empty());

    // Creates a file of no bytes, which must read as an empty string and not as absent.
    std::ofstream(dir.Path() / "empty");
    EXPECT_EQ(AtomicFile::ReadWhole(dir.Path() / "empty"), "");
}

// Sets or unsets environment variables for one test and puts them back afterwards.
class ScopedEnvironment {
public:
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        // The value is copied because the pointer from getenv may not survive the next setenv.
        // nullopt records that the variable was not set, which differs from being set to nothing.
        saved_.emplace_back(name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        // Newest first, so a variable set twice ends with the value it had before the first call.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) {
                setenv(it->first.c_str(), it->second->c_str(), 1);
            } else {
                unsetenv(it->first.c_str());
            }
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(DataDirectoryTest, ResolvesOverrideThenXdgThenHome) {
    struct Case {
        const char* overridePath;
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // The override is used as it stands, while the other two get the application's folder
    // appended. An empty or relative XDG_DATA_HOME counts as not set, so HOME decides. With
    // nothing to go on, the result is an empty path and one logged error.
    const Case cases[] = {
        {"/tmp/custom", "/xdg", "/home/u", "/tmp/custom"},
        {"", "/xdg", "/home/u", "/xdg/brimvale"},
        {"", nullptr, "/home/u", "/home/u/.local/share/brimvale"},
        {"", "", "/home/u", "/home/u/.local/share/brimvale"},
        {"", "relative/xdg", "/home/u", "/home/u/.local/share/brimvale"},
        {"", nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        // Declared inside the loop, so each case begins with the real environment and an empty log
        // count.
        ScopedEnvironment environment;
        environment.Set("XDG_DATA_HOME", c.xdg);
        environment.Set("HOME", c.home);
        LogCapture capture;
        EXPECT_EQ(DataDirectory::Resolve(c.overridePath), std::filesystem::path(c.expected))
            << "override '" << c.overridePath << "'";
        EXPECT_EQ(capture.Count(LogLevel::Error), *c.expected == '\0' ? 1 : 0);
    }
}

TEST(DataDirectoryTest, EnsureExistsCreatesParentsAndReportsFailure) {
    testsupport::TempDir dir;
    const auto nested = dir.Path() / "a" / "b" / "brimvale";
    EXPECT_TRUE(DataDirectory::EnsureExists(nested));
    EXPECT_TRUE(std::filesystem::is_directory(nested));
    // An existing directory is a success, so callers need not check first.
    EXPECT_TRUE(DataDirectory::EnsureExists(nested));

    const auto file = dir.Path() / "file";
    std::ofstream(file) << "x";
    // One path is taken by a regular file; the other lies below that file, where no directory can
    // be made.
    for (const auto& bad : {file, file / "below"}) {
        LogCapture capture;
        EXPECT_FALSE(DataDirectory::EnsureExists(bad));
        EXPECT_TRUE(capture.Contains(LogLevel::Error, bad.string()));
    }
}

}  // namespace
