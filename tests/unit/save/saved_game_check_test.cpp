/*
 * Each test starts from one complete stored game, changes a single spot in its text, parses the
 * result and looks at the verdict of checkSavedGame. storedBombGame supplies the game, edited
 * makes the change and quietCheck runs the check without echoing its log lines to stderr. Changes
 * are found by exact text, so the search strings depend on the values set in storedBombGame and on
 * the way toText spells elements and attributes. The journal is shared state: a test that counts
 * its entries has to clear it just before the check.
 */
#include "save/saved_game_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/journal.h"
#include "platform/core/log.h"
#include "save/saved_game_document.h"

namespace Norvane::Kestrune {
namespace {

// A bomb game left mid-play: score 120, two filled cells and a bomb on one of them.
SavedGameDocument storedBombGame() {
    // Cells are created row by row, so cell (0, 0) is the first <block> in the text. The damage
    // cases rely on this when they expect a reason that names <block> #1.
    SavedGameDocument document;
    for (int row = 0; row < 11; ++row) {
        for (int col = 0; col < 11; ++col) {
            document.createBlockElement(row, col, Rgba{0.77f, 0.82f, 0.87f, 1}, 0);
        }
    }
    // Both cells exist already, so these calls rewrite them in place and the grid keeps its 121
    // blocks, 119 of them still with sprite number 0.
    document.createBlockElement(3, 7, Rgba{1, 0.5f, 0, 1}, 2);
    document.createBlockElement(3, 8, Rgba{1, 0.5f, 0, 1}, 2);
    document.createBombElement(3, 7, 8);
    document.setTrashNum(5);
    // The two scores must differ, because both are stored in an attribute called score. Searching
    // for score="300" then finds only the best score, and score="120" only the current one.
    document.setTotalScore(300);
    document.setCurrentScore(120);
    document.setTimerValue(113);
    document.setCurrentMode(2);
    document.setSuggestedObject(1, "Piece_T");
    return document;
}

// Replaces the first occurrence of `from` in the stored text and parses the result.
SavedGameDocument edited(const std::string& from, const std::string& to) {
    // Many strings occur more than once: <sprite sn="0" /> stands in 119 blocks, and only the one
    // in cell (0, 0) is replaced.
    std::string text = storedBombGame().toText();
    const size_t at = text.find(from);
    // This is an EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
    // When the string is not found, the failure is recorded and the unedited text is parsed.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) {
        text.replace(at, from.size(), to);
    }
    std::optional<SavedGameDocument> document = SavedGameDocument::parse(text);
    EXPECT_TRUE(document) << text;
    return document ? std::move(*document) : SavedGameDocument();
}

// Only the echo to stderr is switched off; the journal still receives the lines, which the damage
// test counts. The echo is switched on afterwards whatever its state was before.
SavedGameCheck quietCheck(const SavedGameDocument& document) {
    platform::setLogEchoToStderr(false);
    SavedGameCheck check = checkSavedGame(document);
    platform::setLogEchoToStderr(true);
    return check;
}

TEST(SavedGameCheckTest, AnIntactGameWithAScoreIsWorthResuming) {
    EXPECT_EQ(quietCheck(storedBombGame()).verdict, SavedGameVerdict::Resume);
    // Modes outside 0 to 3 resume as the timer mode; blank best score and time are blank values.
    for (const char* mode : {"4", "7", "-1"}) {
        EXPECT_TRUE(quietCheck(edited("modeId=\"2\"", std::string("modeId=\"") + mode + "\""))
                        .worthResuming())
            << mode;
    }
    EXPECT_TRUE(quietCheck(edited("time=\"113\"", "time=\"\"")).worthResuming());
    EXPECT_TRUE(quietCheck(edited("score=\"300\"", "score=\"\"")).worthResuming());
}

TEST(SavedGameCheckTest, IntactGamesWithoutScoreOrCellsAreNotResumed) {
    // A score without cells is not enough, nor are cells without a score. The edited game below
    // keeps all its cells and only drops to 0, which is a valid value, unlike the -5 among the
    // damage cases.
    SavedGameDocument noCells;
    noCells.setCurrentScore(50);
    EXPECT_EQ(quietCheck(noCells).verdict, SavedGameVerdict::NothingToResume);
    EXPECT_EQ(quietCheck(edited("score=\"120\"", "score=\"0\"")).verdict,
              SavedGameVerdict::NothingToResume);
    EXPECT_EQ(quietCheck(SavedGameDocument()).verdict, SavedGameVerdict::NothingToResume);
}

TEST(SavedGameCheckTest, DamagedGamesAreReportedByElementAndAttribute) {
    struct Case {
        const char* from;
        const char* to;
        const char* reasonNames;
    };
    // Each row gives the text to find, its replacement and a fragment that the reason must
    // contain. Several values sit just past a limit: row 11 follows the last row, 10, and
    // 2147483648 is one more than an int holds. Others are refused for their form, such as "00",
    // although it equals 0.
    const Case cases[] = {
        {"<currentMode modeId=\"2\" />", "", "<currentMode> is missing"},
        {"<suggestedObject3 objectName=\"\" />", "", "<suggestedObject3> is missing"},
        {"<trashNum trashNum=\"5\" />", "<trashNum />", "<trashNum> has no attribute \"trashNum\""},
        {"trashNum=\"5\"", "trashNum=\"five\"", "\"trashNum\" of <trashNum>"},
        {"trashNum=\"5\"", "trashNum=\"15\"", "outside 0 to 10"},
        {"score=\"120\"", "score=\"-5\"", "\"score\" of <currentScore>"},
        {"score=\"120\"", "score=\"2147483648\"", "not an integer"},
        {"score=\"120\"", "score=\"\"", "\"score\" of <currentScore>"},
        {"score=\"300\"", "score=\"1e3\"", "\"score\" of <totalScore>"},
        {"time=\"113\"", "time=\"-1\"", "\"time\" of <timerValue>"},
        {"modeId=\"2\"", "modeId=\"\"", "\"modeId\" of <currentMode>"},
        {"modeId=\"2\"", "modeId=\"99999999999\"", "\"modeId\" of <currentMode>"},
        {"row=\"0\" col=\"0\">", "col=\"0\">", "<block> #1 has no attribute \"row\""},
        {"row=\"0\" col=\"0\">", "row=\"11\" col=\"0\">", "\"row\" of <block> #1"},
        {"row=\"0\" col=\"0\">", "row=\"0\" col=\"-1\">", "\"col\" of <block> #1"},
        {"row=\"0\" col=\"0\">", "row=\"00\" col=\"0\">", "not a plain decimal"},
        {"row=\"0\" col=\"0\">", "row=\"0.0\" col=\"0\">", "\"row\" of <block> #1"},
        {"    <color r=\"0.77\" g=\"0.82\" b=\"0.87\" />\n", "", "<block> #1 has no <color>"},
        {"    <sprite sn=\"0\" />\n", "", "<block> #1 has no <sprite>"},
        {"<sprite sn=\"0\" />", "<sprite />", "<sprite> without attribute \"sn\""},
        {"<sprite sn=\"0\" />", "<sprite sn=\"-3\" />", "\"sn\" of <sprite> in <block> #1"},
        {"<sprite sn=\"0\" />", "<sprite sn=\"abc\" />", "\"sn\" of <sprite> in <block> #1"},
        {"r=\"0.77\"", "", "<color> without attribute \"r\""},
        {"g=\"0.82\"", "g=\"green\"", "\"g\" of <color> in <block> #1"},
        {"b=\"0.87\"", "b=\"NaN\"", "\"b\" of <color> in <block> #1"},
        {"b=\"0.87\"", "b=\"1e40\"", "\"b\" of <color> in <block> #1"},
        {"r=\"0.77\"", "r=\"1.5\"", "outside 0 to 1"},
        {"r=\"0.77\"", "r=\"-0.1\"", "outside 0 to 1"},
        {"number=\"8\"", "number=\"0\"", "\"number\" of <bomb> #1"},
        {"number=\"8\"", "number=\"100\"", "\"number\" of <bomb> #1"},
        {"number=\"8\"", "", "<bomb> #1 has no attribute \"number\""},
        {"<bomb row=\"3\"", "<bomb row=\"12\"", "\"row\" of <bomb> #1"},
    };
    // Parsing only asks for well-formed text, so a foreign root gets through and it is the check
    // that has to call it damaged.
    std::optional<SavedGameDocument> foreign = SavedGameDocument::parse("<other><block/></other>");
    ASSERT_TRUE(foreign);
    EXPECT_EQ(quietCheck(*foreign).verdict, SavedGameVerdict::Damaged);

    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        const SavedGameDocument document = edited(c.from, c.to);
        // Cleared after edited has built and parsed the document, so the single entry expected
        // below can only come from the check.
        platform::journal().clear();
        const SavedGameCheck check = quietCheck(document);
        EXPECT_EQ(check.verdict, SavedGameVerdict::Damaged);
        EXPECT_NE(check.reason.find(c.reasonNames), std::string::npos) << check.reason;
        // The reason reaches the log as one warning line.
        const auto& entries = platform::journal().entries();
        // Fatal on purpose, since entries[0] is read next and must exist.
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].value("level", ""), "warning");
        EXPECT_NE(entries[0].value("message", "").find(check.reason), std::string::npos);
    }
}

TEST(SavedGameCheckTest, HugeValuesAreCutShortInTheReason) {
    // The 100000 digits do not fit an int, so the value is damage, and the reason must stay below
    // 200 characters however long the stored value is.
    const SavedGameDocument document =
        edited("trashNum=\"5\"", "trashNum=\"" + std::string(100000, '7') + "\"");
    const SavedGameCheck check = quietCheck(document);
    EXPECT_EQ(check.verdict, SavedGameVerdict::Damaged);
    EXPECT_LT(check.reason.size(), 200u);
}

}  // namespace
}  // namespace Norvane::Kestrune
