/*
 * Checks an append-only log that writes one JSON object per line, rotates to a single previous
 * file when it reaches its size limit, and derives its name from the prefs file. append() answers
 * with a text: empty when there is nothing to report, otherwise a problem, so the tests compare
 * its result with "" instead of expecting exceptions. The fixture's lines() parses a file back,
 * which lets them judge the content without depending on its exact formatting.
 */
#include "platform/analytics/usage_record.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace platform {
namespace {
namespace fs = std::filesystem;

class UsageRecordTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setLogEchoToStderr(false);
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        dir_ = fs::temp_directory_path() /
               ("kestrune-usage-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        fs::remove_all(dir_);
        setLogEchoToStderr(true);
    }
    fs::path file() const { return dir_ / "usage.jsonl"; }
    // Every line of a file, each of which must be a JSON object.
    std::vector<nlohmann::json> lines(const fs::path& f) {
        std::vector<nlohmann::json> out;
        std::ifstream in(f);
        for (std::string line; std::getline(in, line);) {
            // With exceptions switched off, a line that does not parse comes back discarded and is
            // skipped. Counts taken from the result are therefore of parsable lines only.
            auto j = nlohmann::json::parse(line, nullptr, false);
            if (!j.is_discarded()) out.push_back(j);
        }
        return out;
    }
    fs::path dir_;
};

TEST_F(UsageRecordTest, AppendsOneJsonObjectPerLine) {
    UsageRecord record(file());
    EXPECT_EQ(record.append({{"name", "Start0"}}), "");
    // JSON escapes the line break inside the text, so the record still takes one physical line and
    // the count below stays at two.
    EXPECT_EQ(record.append({{"name", "Start1"}, {"text", "ünïcode \"quoted\"\nnewline"}}), "");
    auto all = lines(file());
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]["name"], "Start0");
    EXPECT_EQ(all[1]["text"], "ünïcode \"quoted\"\nnewline");
}

TEST_F(UsageRecordTest, RotatesPastItsLimitKeepingOnePreviousFile) {
    constexpr std::uintmax_t kLimit = 200;
    UsageRecord record(file(), kLimit);
    // A compact line here takes 27 or 28 bytes with its newline, so 40 of them come to about 1,100
    // bytes and force several rotations at a limit of 200.
    for (int i = 0; i < 40; ++i) ASSERT_EQ(record.append({{"n", i}, {"pad", "xxxxxxxxxx"}}), "");
    EXPECT_LE(fs::file_size(file()), kLimit);
    fs::path previous = file();
    previous += ".1";
    ASSERT_TRUE(fs::exists(previous));
    EXPECT_LE(fs::file_size(previous), kLimit);
    // The newest line is in the live file; the two files hold the most recent lines in order.
    auto live = lines(file());
    ASSERT_FALSE(live.empty());
    EXPECT_EQ(live.back()["n"], 39);
    auto old = lines(previous);
    ASSERT_FALSE(old.empty());
    // The numbers must run on from the old file into the live one, so no line is lost or repeated
    // at the rotation.
    EXPECT_EQ(old.back()["n"].get<int>() + 1, live.front()["n"].get<int>());
    int files = 0;
    for (auto& e : fs::directory_iterator(dir_)) files += e.is_regular_file();
    EXPECT_EQ(files, 2) << "bounded: the live file and one previous";
}

TEST_F(UsageRecordTest, AFileThatIsNotOursGetsItsOwnLinesAfterIt) {
    {
        std::ofstream out(file(), std::ios::binary);
        // The length is given because the text begins with a zero byte, at which a plain C string
        // would end.
        out << std::string("\x00\xff{not json", 11);  // no newline at the end
    }
    UsageRecord record(file());
    EXPECT_EQ(record.append({{"name", "Start0"}}), "");
    auto all = lines(file());
    // The new record has to start on a fresh line. Glued to the unfinished garbage it would not
    // parse, and the count would be 0.
    ASSERT_EQ(all.size(), 1u) << "the garbage line stays garbage; ours is whole";
    EXPECT_EQ(all[0]["name"], "Start0");
}

TEST_F(UsageRecordTest, AnUnwritablePlaceReportsAProblemAndNeverThrows) {
    fs::create_directories(file());  // a folder where the file should be
    UsageRecord record(file());
    EXPECT_NE(record.append({{"name", "Start0"}}), "");
    EXPECT_NE(record.append({{"name", "Start1"}}), "") << "and again, without giving up the game";
    // The parent folders are missing and the record does not create them; it reports a problem
    // instead.
    UsageRecord nowhere(dir_ / "missing" / "deeper" / "usage.jsonl");
    EXPECT_NE(nowhere.append({{"name", "Start0"}}), "");
}

TEST_F(UsageRecordTest, SwitchedOffOrWithoutAFolderItWritesNothing) {
    UsageRecord record(file());
    record.setEnabled(false);
    // Being switched off is not a problem, so the answer is empty although nothing was written.
    // The empty path below is treated the same way.
    EXPECT_EQ(record.append({{"name", "Start0"}}), "");
    EXPECT_FALSE(fs::exists(file()));
    UsageRecord none("");
    EXPECT_EQ(none.append({{"name", "Start0"}}), "");
}

TEST_F(UsageRecordTest, APipeOrALinkAtItsNameIsRefusedAtOnce) {
    // A pipe would make a plain open wait for a reader for ever; a link would be written
    // through to whatever it names.
    const fs::path pipe = dir_ / "pipe.jsonl";
    // Nobody opens this pipe for reading, so an append that blocked on it would hang the test.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const fs::path target = dir_ / "elsewhere.txt";
    std::ofstream(target) << "not the record\n";
    const fs::path link = dir_ / "link.jsonl";
    fs::create_symlink(target, link);
    for (const fs::path& at : {pipe, link}) {
        SCOPED_TRACE(at.filename().string());
        UsageRecord record(at);
        EXPECT_NE(record.append({{"name", "Start0"}}), "");
    }
    std::ifstream in(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not the record\n");
}

TEST(UsageRecordFile, IsNamedAfterItsPrefsFile) {
    // The name prefs.json is a special case that gives plain usage.jsonl. Other names keep their
    // stem, with or without an extension, so that two prefs files in one folder do not share a
    // record, and an empty path stays empty.
    const std::pair<const char*, const char*> cases[] = {
        {"/d/prefs.json", "/d/usage.jsonl"},  // the record a default install always had
        {"/d/alice.json", "/d/alice.usage.jsonl"},
        {"/d/bob", "/d/bob.usage.jsonl"},
        {"", ""},
    };
    for (const auto& [prefs, record] : cases)
        EXPECT_EQ(usageRecordFileFor(prefs), fs::path(record)) << prefs;
}

}  // namespace
}  // namespace platform
