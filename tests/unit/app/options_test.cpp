/*
 * Checks how command-line arguments become Options and where the prefs file goes by default. The
 * parsing tests pass plain strings through parse() and use the fixture's temporary folder for
 * paths that exist, hold nothing or are missing. The prefs tests change XDG_DATA_HOME and HOME
 * through EnvironmentOverride, which puts the old values back at the end of each case.
 */
#include "platform/app/options.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace platform {
namespace {
namespace fs = std::filesystem;

// Builds an argv as main would get it, with the program name first. The name is inserted before
// the pointers are taken, since an insertion can move the strings. args is a copy, so the buffers
// behind argv are writable and live until parseOptions returns.
std::optional<Options> parse(std::vector<std::string> args, std::string& error) {
    args.insert(args.begin(), "kestrune");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return parseOptions(static_cast<int>(argv.size()), argv.data(), error);
}

class OptionsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        dir_ = fs::temp_directory_path() / ("kestrune-options-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "empty");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a test reads it.
        std::ofstream(dir_ / "script.txt") << "state\n";
    }
    void TearDown() override {
        // With an error code, a failed removal does not throw out of TearDown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
};

TEST_F(OptionsTest, BadArgumentsAreRejectedWithAMessageNamingThem) {
    struct Case {
        std::vector<std::string> args;
        const char* message;  // part of the error
    };
    const std::string empty = (dir_ / "empty").string();
    // The bad seeds begin one above the largest 64-bit value, 18446744073709551615. Of the dates,
    // 2025-02-29 fails because 2025 is not a leap year, and the others break a range or the
    // fixed-width form.
    const Case cases[] = {
        {{"--prefs", ""}, "--prefs needs a file name"},
        {{"--now", "2026-02-30T10:00:00"}, "--now needs a real date"},
        {{"--now", "2025-02-29T10:00:00"}, "--now needs a real date"},
        {{"--now", "2026-04-31T10:00:00"}, "--now needs a real date"},
        {{"--now", "2026-01-01T10:00:60"}, "--now needs a real date"},
        {{"--now", "2026-01-01T24:00:00"}, "--now needs a real date"},
        {{"--now", "2026-01-01T10:00:00junk"}, "--now needs a real date"},
        {{"--now", "2026-01-01T10:00:00 "}, "--now needs a real date"},
        {{"--now", "2026-1-01T10:00:00"}, "--now needs a real date"},
        {{"--now", "2026-01-01T+1:00:00"}, "--now needs a real date"},
        {{"--seed", "18446744073709551616"}, "--seed needs a whole number"},
        {{"--seed", "99999999999999999999999"}, "--seed needs a whole number"},
        {{"--seed", "-1"}, "--seed needs a whole number"},
        {{"--seed", " 5"}, "--seed needs a whole number"},
        {{"--seed", "+5"}, "--seed needs a whole number"},
        {{"--seed", ""}, "--seed needs a whole number"},
        {{"--script", dir_.string()}, "it is a folder"},
        {{"--script", (dir_ / "missing.txt").string()}, "there is no such file"},
        {{"--data", (dir_ / "missing").string()}, "there is no such folder"},
        {{"--data", empty}, "it holds no game data"},
        {{"--data", (dir_ / "script.txt").string()}, "it is not a folder"},
    };
    for (const Case& c : cases) {
        std::string error;
        const std::string shown = c.args[0] + " '" + c.args[1] + "'";
        SCOPED_TRACE(shown);
        EXPECT_FALSE(parse(c.args, error).has_value());
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST_F(OptionsTest, GoodArgumentsAtTheEdgesAreTaken) {
    std::string error;
    auto o =
        parse({"--now", "2024-02-29T23:59:59", "--seed", "18446744073709551615", "--script",
               (dir_ / "script.txt").string(), "--data", KESTRUNE_DATA_DIR, "--prefs", "p.json"},
              error);
    // Stops the test here on failure, because the next lines dereference the result.
    ASSERT_TRUE(o.has_value()) << error;
    EXPECT_EQ(o->now->iso(), "2024-02-29T23:59:59");
    EXPECT_EQ(*o->seed, 18446744073709551615ull);
    EXPECT_EQ(o->prefsFile, "p.json");
    // 2000 is divisible by 100 but also by 400, so it has a 29 February.
    EXPECT_TRUE(parse({"--now", "2000-02-29T00:00:00"}, error).has_value()) << error;
}

// Sets or clears environment variables for one test and puts the old values back.
class EnvironmentOverride {
  public:
    // A null value removes the variable, while "" sets it to empty. The old value is copied into a
    // string first, because setenv may invalidate the pointer from getenv.
    void set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~EnvironmentOverride() {
        // Undoes the changes last to first, so a variable set twice ends at its first saved value:
        // x changed to 1 and then 2 goes back to 1, then to x.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second)
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                ::unsetenv(it->first.c_str());
        }
    }

  private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(DefaultPrefsFileTest, FollowsTheBaseDirectoryRules) {
    struct Case {
        const char* xdgDataHome;
        const char* home;
        const char* expected;  // "" = no usable place
    };
    // XDG_DATA_HOME counts only when it is an absolute path; unset, empty or relative, it gives
    // way to .local/share under HOME, which must be absolute too.
    const Case cases[] = {
        {"/data", "/home/ana", "/data/kestrune/prefs.json"},
        {nullptr, "/home/ana", "/home/ana/.local/share/kestrune/prefs.json"},
        {"", "/home/ana", "/home/ana/.local/share/kestrune/prefs.json"},
        {"relative/data", "/home/ana", "/home/ana/.local/share/kestrune/prefs.json"},
        {"relative/data", nullptr, ""},
        {nullptr, "", ""},
        {nullptr, "home/ana", ""},
        {"/data", nullptr, "/data/kestrune/prefs.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("XDG_DATA_HOME=") + (c.xdgDataHome ? c.xdgDataHome : "(unset)") +
                     " HOME=" + (c.home ? c.home : "(unset)"));
        // Lives for one pass of the loop, so no case sees the variables of the one before.
        EnvironmentOverride env;
        env.set("XDG_DATA_HOME", c.xdgDataHome);
        env.set("HOME", c.home);
        EXPECT_EQ(defaultPrefsFile(), fs::path(c.expected));
        EXPECT_EQ(prefsFileFor(Options{}), fs::path(c.expected));
    }
}

}  // namespace
}  // namespace platform
