// Every start survives data files whose fields hold the wrong type: the game comes up, a game
// can be started and played, and the log names the file and the field that was set aside.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "platform/core/journal.h"
#include "shell/deployment_links.h"
#include "support/game_fixture.h"

namespace testing_support {
namespace {
namespace fs = std::filesystem;
using nlohmann::json;

class HostileDataTest : public GameFixture {
  protected:
    // Each case boots by itself, because its damaged data folder must exist before the game
    // starts.
    HostileDataTest() { autoBoot_ = false; }

    // A copy of the data folder with the value at pointer in file replaced.
    fs::path dataWith(const std::string& file, const std::string& pointer, const json& value) {
        // All cases share this path. Removing it first drops the previous case's damage, and
        // fs::copy would fail on files that are already there.
        const fs::path dir = temp_->path / "data";
        fs::remove_all(dir);
        fs::copy(dataDir(), dir, fs::copy_options::recursive);
        std::ifstream in(dir / file);
        json document = json::parse(in);
        // A pointer to a missing object key would add that key instead of failing, so the pointers
        // in the cases must match the real layout of the files.
        document[json::json_pointer(pointer)] = value;
        // The document is fully parsed by now, so truncating the same file loses nothing. The
        // unnamed stream closes at the end of this statement, which puts the text on disk before
        // the folder is handed to the game.
        std::ofstream(dir / file, std::ios::trunc) << document.dump(1);
        return dir;
    }

    // Joins the messages of the journal's "log" entries, one per line, so a test can search them
    // all with a single find. Entries without a kind or a message fall back to empty text instead
    // of throwing.
    static std::string logText() {
        std::string text;
        for (const auto& entry : platform::journal().entries())
            if (entry.value("kind", "") == "log") text += entry.value("message", "") + "\n";
        return text;
    }
};

// Damages one field per case, then boots, starts a classic game and tries a move before reading
// the log, so a value that is only used during play is exercised as well.
TEST_F(HostileDataTest, AWrongTypedFieldIsLoggedWithItsFileAndSetAside) {
    struct Case {
        const char* file;
        const char* pointer;
        json value;
        std::vector<const char*> mentions;  // texts the log must hold
    };
    // Some values have the right type but an impossible size. 1e300 is a valid double yet far
    // beyond a float, and 4294967296 is 2^32, which would wrap to 0 if it were cut to 32 bits.
    const Case cases[] = {
        {"Board/BlockColors.json",
         "/BlockColorData/0/blockColorName",
         5,
         {"Board/BlockColors", "'blockColorName'", "expected a text"}},
        {"Board/BlockColors.json",
         "/BlockColorData/0/blockColorName",
         json::object(),
         {"Board/BlockColors", "'blockColorName'"}},
        {"Board/BlockColors.json",
         "/BlockColorData/2/Sprite",
         json::array({1}),
         {"Board/BlockColors", "'Sprite'"}},
        {"Board/BlockColors.json",
         "/BlockColorData/3/Particle",
         7.5,
         {"Board/BlockColors", "'Particle'"}},
        {"Board/Pieces.json", "/pieces/0/weight", "heavy", {"Board/Pieces", "weight"}},
        {"Board/Pieces.json", "/pieces/1/weight", 1e300, {"Board/Pieces", "weight"}},
        {"Board/Pieces.json", "/layout/cellSize", 1e300, {"Board/Pieces", "layout.cellSize"}},
        {"Board/Pieces.json", "/pieces/2/cells/0/0", 4294967296.0, {"Board/Pieces", "cells"}},
        {"localization/English.json",
         "/strings/AppName",
         5,
         {"localization/English.json", "strings.AppName", "is not a text"}},
        {"localization/languages.json", "/0/file", 7, {"languages.json", "\"file\":7"}},
        {"Settings/Deployment.json",
         "/storePage",
         json::array(),
         {"Settings/Deployment", "'storePage'"}},
        {"UIScreens/GamePlay.json",
         "/components/1/blockTransitionTime",
         "slow",
         {"UIScreens/GamePlay", "'blockTransitionTime'", "expected a number"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.pointer + " = " + c.value.dump());
        platform::Options options;
        options.dataDir = dataWith(c.file, c.pointer, c.value);
        bootFresh(options);  // the last case's settled move is stored; each case starts afresh
        skipIntroductions();
        ok("wait 0.3");  // input opens once the start-up check has run
        ok("click OnPlayClassicButtonPressed");
        ok("wait 0.6");
        run("drag 0 5 5");  // the piece may not fit; the game must simply go on
        ok("wait 1");
        EXPECT_EQ(state()["stack"], json::array({"GamePlay"}));
        // Compares two truths: the link must be empty in the case that damages it and present in
        // all the others, so damage to one file may not cost the settings of another.
        EXPECT_TRUE(Norvane::Kestrune::deploymentLink("storePage").empty() ==
                    (std::string(c.file) == "Settings/Deployment.json"));
        const std::string log = logText();
        for (const char* text : c.mentions)
            EXPECT_NE(log.find(text), std::string::npos) << text << "\n" << log;
        // Ends the game before the next case deletes and rebuilds the data folder it was started
        // on.
        shutdown();
    }
}

// Puts a number, an array and an object where a text belongs, each in a different list entry. The
// page has to be opened from the menu, and it must still come up on top of the stack.
TEST_F(HostileDataTest, ThePackageListOfTheAboutPageTakesNoFieldOfAnotherType) {
    const std::pair<const char*, json> cases[] = {
        {"/0/package", 5}, {"/1/name", json::array()}, {"/2/files", json::object()}};
    for (const auto& [pointer, value] : cases) {
        SCOPED_TRACE(std::string(pointer) + " = " + value.dump());
        platform::Options options;
        options.dataDir = dataWith("About/Packages.json", pointer, value);
        bootFresh(options);
        ok("wait 1");
        ok("click OnMenuButtonPressed");
        ok("wait 1.1");
        ok("click OnAboutButtonPressed");
        ok("wait 0.6");
        EXPECT_EQ(state()["stack"].back(), "About");
        const std::string log = logText();
        EXPECT_NE(log.find("About/Packages"), std::string::npos) << log;
        EXPECT_NE(log.find("expected a text"), std::string::npos) << log;
        shutdown();
    }
}

// Here the file as a whole cannot be read, so the cases write raw bytes instead of editing a
// parsed document, which could not hold such content.
TEST_F(HostileDataTest, AFileTheJsonReaderRefusesIsLoggedAndTheGameStillStarts) {
    struct Case {
        const char* file;
        std::string bytes;
        const char* mention;
    };
    // 50000 arrays inside one another are correct JSON by grammar, but a reader that calls itself
    // for each level could run out of stack, so the log must show that the depth was refused.
    const std::string deep = std::string(50000, '[') + std::string(50000, ']');
    // 1e999 is well-formed but exceeds the largest double, about 1.8e308. The sprites text breaks
    // off with two objects still open, and for it the log only has to name the file.
    const Case cases[] = {
        {"Board/BlockColors.json", R"({"BlockColorData": 1e999})", "number overflow"},
        {"Board/Pieces.json", "{\"pieces\": " + deep + "}", "nested deeper than"},
        {"localization/English.json", "{\"strings\": " + deep + "}", "nested deeper than"},
        {"sounds.json", R"({"clips": {"click": -1e999}})", "number overflow"},
        {"sprites.json", "{\"cell01\": {\"kind\": \"cell\"", "sprites.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const fs::path dir = temp_->path / "data";
        fs::remove_all(dir);
        fs::copy(dataDir(), dir, fs::copy_options::recursive);
        // Binary mode writes the bytes as given on every platform, and truncation leaves nothing
        // of the copied file behind them.
        std::ofstream(dir / c.file, std::ios::trunc | std::ios::binary) << c.bytes;
        platform::Options options;
        options.dataDir = dir;
        boot(options);
        skipIntroductions();
        ok("wait 0.3");  // input opens once the start-up check has run
        ok("click OnPlayClassicButtonPressed");
        ok("wait 1");
        // Taking a picture makes the play screen draw in full, so missing colours or sprites must
        // not stop rendering either.
        ok("screenshot " + (temp_->path / "shot.png").string());
        EXPECT_EQ(state()["stack"], json::array({"GamePlay"}));
        const std::string log = logText();
        EXPECT_NE(log.find(c.mention), std::string::npos) << log;
        shutdown();
    }
}

}  // namespace
}  // namespace testing_support
