/*
 * Exercises a store of int and string preferences kept in memory and saved to a JSON file: load()
 * reads the file, the setters mark the store dirty, and flush() writes it out when dirty. The
 * tests look at both ends of that path, comparing the store's answers with the bytes on disk and
 * with the messages in the shared journal. Much of the suite is about failure: damaged files are
 * moved aside, failed writes keep the store dirty for a retry, and links and permissions are
 * preserved. The fixture clears the journal before each test, because several tests count its
 * lines.
 */
#include "platform/core/prefs_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/journal.h"
#include "platform/core/log.h"

namespace platform {
namespace {
namespace fs = std::filesystem;

// Each test gets its own directory under the system temp dir, removed afterwards, and a
// clean, muted log to inspect.
class PrefsStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setLogEchoToStderr(false);
        journal().clear();
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The process id keeps parallel runs apart and the test name keeps the tests of one run
        // apart. A leftover directory from an earlier process with the same id is removed before
        // use.
        dir_ = fs::temp_directory_path() /
               ("kestrune-prefs-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }

    void TearDown() override {
        // The error_code overload reports a failed removal through ec instead of throwing out of
        // TearDown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
        setLogEchoToStderr(true);
    }

    // Gives an empty string when the file cannot be opened, so a comparison with "" alone would
    // not prove that the file exists.
    static std::string readBytes(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    static void writeBytes(const fs::path& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    // Log lines of one level ("info", "warning", "error") since the test began.
    static std::vector<std::string> logLines(const std::string& level) {
        std::vector<std::string> lines;
        for (const auto& entry : journal().entries()) {
            // The "" defaults let entries without a kind or level pass through the filter as
            // mismatches.
            if (entry.value("kind", "") == "log" && entry.value("level", "") == level) {
                lines.push_back(entry.value("message", ""));
            }
        }
        return lines;
    }

    // Files beside `file` that hold a moved-aside copy of it.
    static std::vector<fs::path> asideCopies(const fs::path& file) {
        std::vector<fs::path> found;
        const std::string prefix = file.filename().string() + ".corrupt-";
        for (const auto& entry : fs::directory_iterator(file.parent_path())) {
            // rfind with position 0 can match only at the start, which makes this a prefix test.
            if (entry.path().filename().string().rfind(prefix, 0) == 0) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    fs::path dir_;
};

TEST_F(PrefsStoreTest, ValuesSurviveARoundTripThroughTheFile) {
    // Neither folder exists yet, so the flush has to create both levels before it can write.
    const fs::path file = dir_ / "nested" / "deeper" / "prefs.json";
    const std::string gameData = "<?xml version=\"1.0\"?>\n<game a='1'>\t\"quoted\" \\ é ✓</game>";
    {
        PrefsStore store(file);
        store.load();  // no file yet: a fresh start
        EXPECT_TRUE(store.toJson().empty());
        EXPECT_FALSE(store.dirty());
        store.setInt("LaunchCount", 3);
        store.setInt("Lowest", INT_MIN);
        store.setInt("Highest", INT_MAX);
        store.setString("GameData", gameData);
        store.setString("Empty", "");
        store.setString("key with spaces", "v");
        EXPECT_TRUE(store.dirty());
        store.flush();
        EXPECT_FALSE(store.dirty());
    }
    ASSERT_TRUE(fs::is_regular_file(file));
    // The temporary file must be gone once the flush succeeds, leaving just the finished file
    // under its real name.
    EXPECT_FALSE(fs::exists(fs::path(file.string() + ".tmp")));
    const auto onDisk = nlohmann::json::parse(readBytes(file));
    ASSERT_TRUE(onDisk.is_object());
    // The type is checked apart from the value, because the JSON library compares 3 and 3.0 as
    // equal while the store drops floats on load.
    EXPECT_TRUE(onDisk["LaunchCount"].is_number_integer());
    EXPECT_EQ(onDisk["LaunchCount"], 3);
    EXPECT_TRUE(onDisk["GameData"].is_string());
    EXPECT_EQ(onDisk["GameData"], gameData);

    PrefsStore reread(file);
    reread.load();
    EXPECT_EQ(reread.getInt("LaunchCount"), 3);
    EXPECT_EQ(reread.getInt("Lowest"), INT_MIN);
    EXPECT_EQ(reread.getInt("Highest"), INT_MAX);
    EXPECT_EQ(reread.getString("GameData"), gameData);
    EXPECT_TRUE(reread.hasKey("Empty"));
    // A stored empty string is a value and must not be taken for a missing key, which would return
    // "default".
    EXPECT_EQ(reread.getString("Empty", "default"), "");
    EXPECT_EQ(reread.getString("key with spaces"), "v");
    EXPECT_EQ(reread.toJson().size(), 6u);
    EXPECT_FALSE(reread.dirty());
    EXPECT_TRUE(logLines("warning").empty());
    EXPECT_TRUE(logLines("error").empty());
}

TEST_F(PrefsStoreTest, UnusableFileIsMovedAsideIntactAndTheStoreStartsEmpty) {
    std::string valid;
    {
        PrefsStore writer(dir_ / "source.json");
        writer.setInt("LaunchCount", 12);
        // The 200 x's make up most of the file, so the torn-write case, cut at half its length,
        // ends inside this string with no closing quote or brace.
        writer.setString("GameData", std::string(200, 'x'));
        writer.flush();
        valid = readBytes(dir_ / "source.json");
    }
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Every entry must fail as a whole, even where part of it reads well: the trailing-text case
    // begins with a complete object holding LaunchCount, yet that value must not reach the store.
    const Case cases[] = {
        {"garbage", "\x01\x02not json at all\xff"},
        {"torn write", valid.substr(0, valid.size() / 2)},
        {"empty file", ""},
        {"array", "[1, 2, 3]"},
        {"number", "42"},
        // Out-of-range numbers and deep nesting are read errors too, not aborts.
        {"number out of range", R"({"bestscore_classic": 1e999})"},
        {"negative number out of range", R"({"LaunchCount": 4, "bestscore_classic": -1e999})"},
        {"arrays nested 50,000 deep",
         "{\"a\": " + std::string(50000, '[') + std::string(50000, ']') + "}"},
        {"objects nested 50,000 deep",
         [] {
             // The braces balance, so the text is well-formed JSON and only its depth gives a
             // reason to refuse it.
             std::string text;
             for (int i = 0; i < 50000; ++i) text += "{\"a\":";
             return text + "1" + std::string(50000, '}');
         }()},
        {"text that is not UTF-8", "{\"GameData\": \"\xc3\x28\"}"},
        {"trailing text", R"({"LaunchCount": 3} x)"},
    };
    int caseIndex = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        journal().clear();
        // A folder per case keeps the aside copies of earlier cases out of the count below.
        const fs::path caseDir = dir_ / ("case" + std::to_string(caseIndex++));
        fs::create_directories(caseDir);
        const fs::path file = caseDir / "prefs.json";
        writeBytes(file, c.bytes);

        PrefsStore store(file);
        store.load();
        EXPECT_TRUE(store.toJson().empty());
        EXPECT_FALSE(store.hasKey("LaunchCount"));

        const auto copies = asideCopies(file);
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(readBytes(copies[0]), c.bytes);
        // The damaged file is moved rather than copied, which leaves the name free for the next
        // flush.
        EXPECT_FALSE(fs::exists(file));
        const auto warnings = logLines("warning");
        // One warning has to name both the original path and the copy, so that a player can find
        // the old data.
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(file.string()), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find(copies[0].string()), std::string::npos) << warnings[0];

        // The game carries on with a new file beside the kept copy.
        store.setInt("LaunchCount", 1);
        store.flush();
        EXPECT_EQ(nlohmann::json::parse(readBytes(file))["LaunchCount"], 1);
        // Read again after the flush, since writing the new file must not touch the kept copy.
        EXPECT_EQ(readBytes(copies[0]), c.bytes);
    }
}

TEST_F(PrefsStoreTest, ASecondCorruptionDoesNotOverwriteTheFirstCopy) {
    const fs::path file = dir_ / "prefs.json";
    const std::string bytes[] = {"first garbage {", "second garbage [", "third garbage \""};
    // Each round damages the same path and loads it with a new store. The three loads follow one
    // another closely, so the aside names must differ even when they are made almost at the same
    // moment.
    for (const auto& b : bytes) {
        writeBytes(file, b);
        PrefsStore store(file);
        store.load();
    }
    const auto copies = asideCopies(file);
    ASSERT_EQ(copies.size(), 3u);
    std::vector<std::string> kept;
    for (const auto& copy : copies) kept.push_back(readBytes(copy));
    // Directory iteration has no fixed order, so each content is searched for instead of being
    // compared by position.
    for (const auto& b : bytes) {
        EXPECT_NE(std::find(kept.begin(), kept.end(), b), kept.end()) << b;
    }
}

TEST_F(PrefsStoreTest, ValuesOfOtherTypesAreDroppedAndTheRestKept) {
    const fs::path file = dir_ / "prefs.json";
    // The limits are those of a 32-bit int: 2147483647 is kept and 2147483648, one more, is
    // dropped. "whole float" shows that the written form decides, since 3.0 parses as a
    // floating-point number although its value is whole. "huge" is 2^64 - 1, which fits only an
    // unsigned 64-bit integer and must not wrap to -1.
    const std::string bytes = R"({"keep": 5, "text": "hi", "min": -2147483648, "max": 2147483647,
        "flag": true, "ratio": 1.5, "whole float": 3.0, "none": null, "list": [1],
        "nested": {"x": 1}, "tooBig": 2147483648, "tooSmall": -2147483649,
        "huge": 18446744073709551615})";
    writeBytes(file, bytes);
    PrefsStore store(file);
    store.load();

    EXPECT_EQ(store.getInt("keep"), 5);
    EXPECT_EQ(store.getString("text"), "hi");
    EXPECT_EQ(store.getInt("min"), INT_MIN);
    EXPECT_EQ(store.getInt("max"), INT_MAX);
    // Four of the thirteen entries survive: keep, text, min and max.
    EXPECT_EQ(store.toJson().size(), 4u);
    const auto warnings = logLines("warning");
    for (const char* dropped :
         {"flag", "ratio", "whole float", "none", "list", "nested", "tooBig", "tooSmall", "huge"}) {
        EXPECT_FALSE(store.hasKey(dropped)) << dropped;
        // The quotes tie the search to the key itself, so that a short key such as "list" does not
        // match inside other words of a message.
        const std::string quotedKey = std::string("'") + dropped + "'";
        EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                                [&](const std::string& line) {
                                    return line.find(quotedKey) != std::string::npos;
                                }),
                  1)
            << dropped;
    }
    // A readable object is not corrupt: it stays where it is, untouched.
    EXPECT_TRUE(asideCopies(file).empty());
    EXPECT_EQ(readBytes(file), bytes);
    // Dropping entries does not count as a change. Were the store dirty here, the next flush would
    // erase the dropped values from the file.
    EXPECT_FALSE(store.dirty());
}

TEST_F(PrefsStoreTest, FlushWritesOnlyWhenSomethingChanged) {
    const fs::path file = dir_ / "prefs.json";
    PrefsStore store(file);
    store.load();
    store.flush();
    EXPECT_FALSE(fs::exists(file));  // nothing to say yet

    store.setInt("a", 1);
    store.setString("s", "x");
    store.flush();
    // A stand-in for the file shows whether a later flush rewrote it.
    const std::string sentinel = "not rewritten";
    writeBytes(file, sentinel);

    store.flush();
    // Setting a key to the value it already has, or deleting one that is absent, must leave the
    // store unmodified; otherwise the flush below would replace the sentinel.
    store.setInt("a", 1);
    store.setString("s", "x");
    store.deleteKey("missing");
    EXPECT_FALSE(store.dirty());
    store.flush();
    EXPECT_EQ(readBytes(file), sentinel);

    store.setInt("a", 2);
    EXPECT_TRUE(store.dirty());
    store.flush();
    // The file held only the sentinel, so finding "s" in it again shows that a flush writes the
    // whole store and not just the changed key.
    EXPECT_EQ(nlohmann::json::parse(readBytes(file)), (nlohmann::json{{"a", 2}, {"s", "x"}}));
}

TEST_F(PrefsStoreTest, WriteIntoADirectoryThatCannotExistKeepsValuesInMemory) {
    const fs::path blocker = dir_ / "blocker";
    // A plain file as the parent makes creating the directory fail for every user, root included,
    // which permission bits would not.
    writeBytes(blocker, "a plain file where a directory should be");
    PrefsStore store(blocker / "prefs.json");
    store.load();
    store.setInt("LaunchCount", 4);
    store.flush();
    store.flush();  // the frame loop may retry every frame; one log line is enough

    // Staying dirty is what lets a later flush try again; clearing the flag after a failure would
    // lose the value silently.
    EXPECT_TRUE(store.dirty());
    EXPECT_EQ(store.getInt("LaunchCount"), 4);
    const auto errors = logLines("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(blocker.string()), std::string::npos) << errors[0];
    EXPECT_EQ(readBytes(blocker), "a plain file where a directory should be");
}

TEST_F(PrefsStoreTest, FailedWriteLeavesTheExistingFileAndIsRetried) {
    const fs::path file = dir_ / "prefs.json";
    PrefsStore store(file);
    store.setInt("LaunchCount", 1);
    store.flush();
    const std::string before = readBytes(file);

    // A directory squatting on the temporary name makes the next write fail.
    const fs::path temp = file.string() + ".tmp";
    fs::create_directory(temp);
    store.setInt("LaunchCount", 2);
    store.flush();
    EXPECT_TRUE(store.dirty());
    // New content goes to the temporary name first, so a failure there leaves the old file whole,
    // still with LaunchCount 1.
    EXPECT_EQ(readBytes(file), before);
    EXPECT_EQ(logLines("error").size(), 1u);

    fs::remove(temp);
    // No setter runs between the two flushes, so the dirty flag kept from the failed one is the
    // only thing that triggers this write.
    store.flush();
    EXPECT_FALSE(store.dirty());
    EXPECT_EQ(nlohmann::json::parse(readBytes(file))["LaunchCount"], 2);
}

TEST_F(PrefsStoreTest, DirectoryInPlaceOfTheFileIsReportedAndLeftAlone) {
    const fs::path file = dir_ / "prefs.json";
    // The inner folder makes the directory non-empty, and its survival below shows that nothing
    // was cleared away to make room for the file.
    fs::create_directories(file / "inside");
    PrefsStore store(file);
    store.load();
    store.setInt("LaunchCount", 1);
    store.flush();

    EXPECT_EQ(store.getInt("LaunchCount"), 1);
    EXPECT_TRUE(store.dirty());
    EXPECT_TRUE(fs::is_directory(file / "inside"));
    // A lower bound, because load() and flush() both meet the directory and the test leaves open
    // whether each reports it.
    EXPECT_GE(logLines("error").size(), 1u);
}

TEST_F(PrefsStoreTest, DeleteKeyAndDeleteAllReachTheFile) {
    const fs::path file = dir_ / "prefs.json";
    PrefsStore store(file);
    store.setInt("a", 1);
    store.setString("b", "two");
    store.flush();

    store.deleteKey("a");
    EXPECT_FALSE(store.hasKey("a"));
    // The default comes back for a deleted key, and -1 cannot be confused with the stored 1.
    EXPECT_EQ(store.getInt("a", -1), -1);
    EXPECT_TRUE(store.hasKey("b"));
    EXPECT_TRUE(store.dirty());
    store.flush();
    EXPECT_EQ(nlohmann::json::parse(readBytes(file)), (nlohmann::json{{"b", "two"}}));

    store.deleteAll();
    EXPECT_FALSE(store.hasKey("b"));
    // Emptying the store is a change like any other: without the dirty flag the flush would skip
    // it and "b" would return on the next load.
    EXPECT_TRUE(store.dirty());
    store.flush();
    PrefsStore reread(file);
    reread.load();
    EXPECT_TRUE(reread.toJson().empty());
    EXPECT_TRUE(asideCopies(file).empty());  // an empty object is a valid file
}

TEST_F(PrefsStoreTest, ReadsOfTheWrongTypeGiveTheDefault) {
    // The empty path makes a store without a file, which is enough here because only the in-memory
    // reads matter.
    PrefsStore store("");
    store.setString("name", "Ada");
    store.setInt("count", 3);
    EXPECT_EQ(store.getInt("name", 7), 7);
    EXPECT_EQ(store.getString("count", "none"), "none");
    EXPECT_EQ(store.getInt("missing", 9), 9);
    EXPECT_EQ(store.getString("missing", "fallback"), "fallback");

    // The new value replaces the string outright, so the key then answers getInt and no longer
    // getString.
    store.setInt("name", 4);  // a key can change type
    EXPECT_EQ(store.getInt("name"), 4);
    EXPECT_EQ(store.getString("name", "gone"), "gone");
}

TEST_F(PrefsStoreTest, InMemoryStoreKeepsValuesAndWritesNothing) {
    const fs::path previous = fs::current_path();
    // Working inside the scratch folder means that a file made from the empty path, such as a bare
    // ".tmp", would land here and fail the emptiness check. The previous directory is restored
    // before TearDown removes this one.
    fs::current_path(dir_);
    {
        PrefsStore store("");
        store.load();
        store.setInt("a", 1);
        store.flush();
        // The flush settles the dirty flag although there is no file to write, so the store does
        // not look unsaved for ever.
        EXPECT_FALSE(store.dirty());
        EXPECT_EQ(store.getInt("a"), 1);
    }
    fs::current_path(previous);
    EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(PrefsStoreTest, TextThatIsNotUtf8IsRepairedNotFatal) {
    const fs::path file = dir_ / "prefs.json";
    PrefsStore store(file);
    // The literal is split because a hex escape takes every hex digit that follows, and "\xffb"
    // would be read as a single character. The byte 0xFF cannot occur in UTF-8.
    store.setString("name",
                    "a\xff"
                    "b");
    EXPECT_EQ(logLines("warning").size(), 1u);
    // The bad byte becomes U+FFFD, encoded as EF BF BD. It is already repaired here, before any
    // flush, so memory and file agree from the moment of the set.
    EXPECT_EQ(store.getString("name"),
              "a\xEF\xBF\xBD"
              "b");
    store.flush();
    EXPECT_FALSE(store.dirty());

    PrefsStore reread(file);
    reread.load();
    EXPECT_EQ(reread.getString("name"),
              "a\xEF\xBF\xBD"
              "b");
}

TEST_F(PrefsStoreTest, ASymlinkedFileIsWrittenThroughAndTheLinkKept) {
    // A relative link, as dotfile managers make them, into another folder.
    fs::create_directories(dir_ / "dotfiles");
    const fs::path target = dir_ / "dotfiles" / "kestrune.json";
    const fs::path link = dir_ / "prefs.json";
    writeBytes(target, R"({"LaunchCount": 4})");
    // A relative target is resolved from the folder of the link, not from the working directory of
    // the process.
    fs::create_symlink(fs::path("dotfiles") / "kestrune.json", link);

    PrefsStore store(link);
    store.load();
    EXPECT_EQ(store.getInt("LaunchCount"), 4);
    store.setInt("LaunchCount", 5);
    store.flush();
    // Renaming a temporary file onto the link's own path would replace the link with a plain file
    // and leave the target at 4.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(nlohmann::json::parse(readBytes(target))["LaunchCount"], 5);

    // A damaged target is moved aside beside itself and the fresh file goes through the link.
    writeBytes(target, "{torn");
    PrefsStore again(link);
    again.load();
    // The copy is looked for beside the target and under the target's name, kestrune.json, not
    // beside the link.
    ASSERT_EQ(asideCopies(target).size(), 1u);
    again.setInt("LaunchCount", 1);
    again.flush();
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(nlohmann::json::parse(readBytes(target))["LaunchCount"], 1);
}

TEST_F(PrefsStoreTest, AnExistingFileKeepsItsPermissions) {
    // The modes are 0600 and 0640. Neither equals the mode of a first file checked below, so a
    // rewrite that fell back to that one would be noticed.
    for (const fs::perms mode :
         {fs::perms::owner_read | fs::perms::owner_write,
          fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read}) {
        // The mode is printed in decimal, giving prefs-384.json and prefs-416.json, so each round
        // has a file of its own.
        const fs::path file = dir_ / ("prefs-" + std::to_string(static_cast<int>(mode)) + ".json");
        writeBytes(file, R"({"LaunchCount": 1})");
        fs::permissions(file, mode);
        PrefsStore store(file);
        store.load();
        store.setInt("LaunchCount", 2);
        store.flush();
        EXPECT_EQ(fs::status(file).permissions(), mode);
        EXPECT_EQ(nlohmann::json::parse(readBytes(file))["LaunchCount"], 2);
    }
    // A first file is made readable by all and writable by its owner.
    PrefsStore fresh(dir_ / "fresh.json");
    fresh.setInt("LaunchCount", 1);
    fresh.flush();
    // 0644 presumes a umask such as 022 in the environment; under 077 the same first flush gives
    // 0600, as the umask test shows.
    EXPECT_EQ(fs::status(dir_ / "fresh.json").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
}

TEST_F(PrefsStoreTest, ALinkPlantedAtTheTemporaryNameReceivesNothing) {
    const fs::path file = dir_ / "prefs.json";
    const fs::path victim = dir_ / "victim.txt";
    std::ofstream(victim) << "keep me";
    // The two targets catch different damage: writing through the link would overwrite the
    // existing file in the first round and create the missing one in the second.
    for (const fs::path& target : {victim, dir_ / "dangling"}) {
        SCOPED_TRACE(target.filename().string());
        // Removes a link itself and not what it names; in the first round there is nothing to
        // remove, which is not an error.
        fs::remove(file.string() + ".tmp");
        fs::create_symlink(target, file.string() + ".tmp");
        PrefsStore store(file);
        store.setInt("LaunchCount", 3);
        store.flush();
        EXPECT_FALSE(store.dirty());
        // Moving the planted link into place would turn the prefs file into a link.
        EXPECT_FALSE(fs::is_symlink(file)) << "the prefs file is a file of its own";
        EXPECT_EQ(nlohmann::json::parse(readBytes(file))["LaunchCount"], 3);
        EXPECT_EQ(readBytes(victim), "keep me");
        EXPECT_FALSE(fs::exists(dir_ / "dangling"));
    }
}

TEST_F(PrefsStoreTest, ANewFileFollowsTheUmask) {
    const fs::path file = dir_ / "prefs.json";
    // The umask belongs to the whole process, so it is put back right after the flush and before
    // any assertion can leave the test.
    const mode_t old = ::umask(077);
    PrefsStore store(file);
    store.setInt("LaunchCount", 1);
    store.flush();
    ::umask(old);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // The mask strips the file type bits from st_mode. A umask of 077 clears every group and other
    // bit, leaving read and write for the owner.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

}  // namespace
}  // namespace platform
