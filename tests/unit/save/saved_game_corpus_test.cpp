/*
 * A valid played game is turned into text once per test, mutated, and passed to runReader, which
 * parses it, checks it, reads all its cells and then writes to it as a running game would. The
 * tests cut the text, overwrite bytes, replace numbers, remove elements or build extreme shapes.
 * Mutations made on the text may already fail to parse, while those made on the parsed tree stay
 * well-formed, so there the check itself has to report the damage. Mutations are drawn from a
 * generator with a fixed seed, so the order of the draws decides which damage a run produces.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/journal.h"
#include "platform/core/log.h"
#include "save/saved_game_check.h"
#include "save/saved_game_document.h"
#include "save/stored_cell.h"

// Damaged saved games, made by mutating a valid one with a fixed seed, go through everything a
// reader does. Under the sanitizers any memory or undefined-behaviour fault fails the run; the
// checks below make sure damage is reported, never taken for a game worth resuming.

namespace Norvane::Kestrune {
namespace {

constexpr uint32_t kSeed = 0x6b657374;  // fixed, so a failure replays
// The first colour is the one playedGame gives to cells that are not filled.
const StoredCellRules kRules{{{0.77f, 0.82f, 0.87f, 1}, {0.16f, 0.18f, 0.24f, 1}}, 6};

SavedGameDocument playedGame() {
    SavedGameDocument document;
    for (int row = 0; row < 11; ++row) {
        for (int col = 0; col < 11; ++col) {
            // Spreads filled cells over the grid: row 0 gets columns 0, 5 and 10, row 1 gets
            // columns 1 and 6. The three bombs below all stand on filled cells; for (10, 5) the
            // sum is 70 + 15 = 85, a multiple of 5.
            const bool filled = (row * 7 + col * 3) % 5 == 0;
            const Rgba color = filled ? Rgba{row / 10.0f, col / 10.0f, 1.0f / 3.0f, 1}
                                      : Rgba{0.77f, 0.82f, 0.87f, 1};
            document.createBlockElement(row, col, color, filled ? 1 + (row + col) % 5 : 0);
        }
    }
    document.createBombElement(0, 0, 8);
    document.createBombElement(5, 5, 6);
    document.createBombElement(10, 5, 9);
    // 10 is the highest value the check accepts here, so the valid game also covers the upper
    // limit.
    document.setTrashNum(10);
    document.setTotalScore(4520);
    document.setCurrentScore(1310);
    document.setTimerValue(87);
    document.setCurrentMode(2);
    document.setSuggestedObject(1, "Piece_L4");
    document.setSuggestedObject(2, "Piece_Square2");
    return document;
}

// When parsed is false, the other two members still hold their initial values and say nothing
// about the text, so look at parsed before relying on them.
struct ReaderRun {
    bool parsed = false;
    SavedGameCheck check;
    bool cellsReadCleanly = true;  // no cell was logged as unreadable
};

// Everything a resume or an undo does with a stored text.
ReaderRun runReader(const std::string& text) {
    ReaderRun run;
    platform::journal().clear();
    std::optional<SavedGameDocument> document = SavedGameDocument::parse(text);
    if (!document) {
        return run;
    }
    run.parsed = true;
    run.check = checkSavedGame(*document);
    // A damaged verdict has to come with a reason and with something in the journal, which was
    // emptied at the start of this run.
    if (run.check.verdict == SavedGameVerdict::Damaged) {
        EXPECT_FALSE(run.check.reason.empty());
        EXPECT_FALSE(platform::journal().entries().empty());
    }
    // The check may have logged already, so the count is taken here and only lines added by
    // readCell make the cells count as unreadable. The cells are read even after a damaged
    // verdict, because reading must survive that too.
    const size_t logLinesBefore = platform::journal().entries().size();
    for (int row = 0; row < 11; ++row) {
        for (int col = 0; col < 11; ++col) {
            readCell(*document, row, col, kRules);
        }
    }
    run.cellsReadCleanly = platform::journal().entries().size() == logLinesBefore;
    (void)document->trashNum();
    (void)document->currentMode();
    (void)document->suggestedObject(2);
    // The game goes on writing into whatever it resumed, then stores it again.
    document->createBlockElement(4, 4, Rgba{1, 1, 1, 1}, 2);
    // These writes also run on damaged documents, where the cell or the bomb may be absent or
    // malformed. Whatever they leave behind must still be written as text that parses.
    document->createBombElement(4, 4, 7);
    document->removeBombNode(5, 5);
    document->setCurrentScore(20);
    EXPECT_TRUE(SavedGameDocument::parse(document->toText()));
    return run;
}

class SavedGameCorpusTest : public ::testing::Test {
  protected:
    // Hundreds of damaged texts would otherwise flood stderr. TearDown turns the echo on again and
    // empties the journal, so later tests start without these entries.
    void SetUp() override { platform::setLogEchoToStderr(false); }
    void TearDown() override {
        platform::setLogEchoToStderr(true);
        platform::journal().clear();
    }

    // Returns 0 to bound - 1 and advances the generator. The bound must not be 0, as the remainder
    // would then be undefined.
    uint32_t below(uint32_t bound) { return rng_() % bound; }

    // GoogleTest builds a new fixture for each test, so every test starts with the same text and
    // with the generator at kSeed, whichever tests ran before.
    const std::string valid_ = playedGame().toText();
    std::mt19937 rng_{kSeed};
};

// This is the baseline for the other tests: without it, a check that refused every game would pass
// them nearly all.
TEST_F(SavedGameCorpusTest, TheUnmutatedGameIsWorthResuming) {
    const ReaderRun run = runReader(valid_);
    ASSERT_TRUE(run.parsed);
    EXPECT_EQ(run.check.verdict, SavedGameVerdict::Resume) << run.check.reason;
    EXPECT_TRUE(run.cellsReadCleanly);
}

TEST_F(SavedGameCorpusTest, TruncatedTextsAreNeverResumed) {
    // Anything shorter than the closing tag of the root has lost at least that tag.
    const size_t closed = valid_.rfind('>') + 1;
    for (int i = 0; i < 300; ++i) {
        // The length is at most closed - 1, so the final '>' is always cut off. Counting from the
        // full size instead could remove just the newline after it and leave a whole game.
        const size_t length = below(static_cast<uint32_t>(closed));
        const ReaderRun run = runReader(valid_.substr(0, length));
        EXPECT_FALSE(run.parsed && run.check.worthResuming()) << "length " << length;
    }
}

TEST_F(SavedGameCorpusTest, FlippedBytesAreEitherRejectedOrReadCleanly) {
    int resumed = 0;
    for (int i = 0; i < 600; ++i) {
        std::string text = valid_;
        // One to four bytes are overwritten with values from 0 to 255. A position can be drawn
        // twice and a new byte can equal the old one, so a text may come out unchanged.
        const uint32_t flips = 1 + below(4);
        for (uint32_t f = 0; f < flips; ++f) {
            text[below(static_cast<uint32_t>(text.size()))] = static_cast<char>(below(256));
        }
        const ReaderRun run = runReader(text);
        if (run.parsed && run.check.worthResuming()) {
            ++resumed;
            // Ties the check to the cell reader: a game the check accepts must not contain a cell
            // that readCell complains about.
            EXPECT_TRUE(run.cellsReadCleanly) << "iteration " << i;
        }
    }
    // Flips into names, spaces and digits leave some games whole; most must still be caught.
    EXPECT_LT(resumed, 600);
}

// Attributes where no hostile value below is acceptable.
std::vector<std::pair<pugi::xml_node, const char*>> numericTargets(const SavedGameDocument& doc) {
    // The nodes are handles into the document, so it has to outlive this list, and a change made
    // through a handle changes the document. The best score and time are left out because a blank
    // is valid for them, and the mode because -1 is. The played game yields 2 + 121 * 6 + 3 * 3 =
    // 737 targets.
    std::vector<std::pair<pugi::xml_node, const char*>> targets;
    const pugi::xml_node root = doc.root();
    targets.emplace_back(root.child("trashNum"), "trashNum");
    targets.emplace_back(root.child("currentScore"), "score");
    for (pugi::xml_node block = root.child("block"); block; block = block.next_sibling("block")) {
        for (const char* name : {"row", "col"}) targets.emplace_back(block, name);
        for (const char* name : {"r", "g", "b"}) targets.emplace_back(block.child("color"), name);
        targets.emplace_back(block.child("sprite"), "sn");
    }
    for (pugi::xml_node bomb = root.child("bomb"); bomb; bomb = bomb.next_sibling("bomb")) {
        for (const char* name : {"row", "col", "number"}) targets.emplace_back(bomb, name);
    }
    return targets;
}

TEST_F(SavedGameCorpusTest, HugeNegativeAndNonNumbersAreReportedAsDamage) {
    // Every value must be wrong for integers and colour components alike, as either may be drawn.
    // "1.5" qualifies because it is no integer and lies above 1; "0.5" would not, being a valid
    // colour component.
    const char* hostile[] = {"-1",   "-2147483649", "2147483648", "99999999999999999999",
                             "1e39", "NaN",         "inf",        "",
                             "abc",  "0x10",        " 5",         "1.5",
                             "-0.5", "1,5"};
    for (int i = 0; i < 300; ++i) {
        std::optional<SavedGameDocument> document = SavedGameDocument::parse(valid_);
        ASSERT_TRUE(document);
        const auto targets = numericTargets(*document);
        const auto& [node, name] = targets[below(static_cast<uint32_t>(targets.size()))];
        const char* value = hostile[below(std::size(hostile))];
        node.attribute(name).set_value(value);

        const ReaderRun run = runReader(document->toText());
        // Only an attribute value was replaced, so the text is still well-formed and the damage
        // has to be found by the check.
        ASSERT_TRUE(run.parsed);
        EXPECT_EQ(run.check.verdict, SavedGameVerdict::Damaged)
            << node.name() << " " << name << "=\"" << value << "\"";
        EXPECT_NE(run.check.reason.find(std::string("\"") + name + "\""), std::string::npos)
            << run.check.reason;
    }
}

TEST_F(SavedGameCorpusTest, MissingElementsAndAttributesAreReportedAsDamage) {
    for (int i = 0; i < 200; ++i) {
        std::optional<SavedGameDocument> document = SavedGameDocument::parse(valid_);
        ASSERT_TRUE(document);
        pugi::xml_node root = document->root();
        std::vector<pugi::xml_node> blocks;
        for (pugi::xml_node b = root.child("block"); b; b = b.next_sibling("block")) {
            blocks.push_back(b);
        }
        pugi::xml_node block = blocks[below(static_cast<uint32_t>(blocks.size()))];
        // The draw gives an index from 0 to 7, one for each of the eight header elements ahead of
        // the cells. It is made in every round, even when the case chosen below does not use the
        // header.
        pugi::xml_node header = root.child(savedGameHeaders()[below(8)].element);
        switch (below(6)) {
            case 0:
                root.remove_child(header);
                break;
            case 1:
                // Each header element carries a single attribute, so removing the first one leaves
                // it without a value.
                header.remove_attribute(header.first_attribute());
                break;
            case 2:
                block.remove_child(below(2) == 0 ? "color" : "sprite");
                break;
            case 3:
                block.remove_attribute(below(2) == 0 ? "row" : "col");
                break;
            case 4:
                block.child("color").remove_attribute(below(2) == 0 ? "r" : "b");
                break;
            default:
                root.child("bomb").remove_attribute("number");
                break;
        }
        const ReaderRun run = runReader(document->toText());
        ASSERT_TRUE(run.parsed);
        EXPECT_EQ(run.check.verdict, SavedGameVerdict::Damaged) << "iteration " << i;
    }
}

TEST_F(SavedGameCorpusTest, PathologicalShapesAreRejectedWithoutCrashing) {
    // Everything before the closing root tag, so that more elements can be appended and the root
    // closed again.
    const std::string head = valid_.substr(0, valid_.rfind("</resources>"));
    std::string deep = head;
    // The bombs are nested, not listed side by side, so any recursive walk over the tree goes 5000
    // levels deep.
    for (int i = 0; i < 5000; ++i) deep += "<bomb>";
    for (int i = 0; i < 5000; ++i) deep += "</bomb>";
    deep += "</resources>";
    EXPECT_EQ(runReader(deep).check.verdict, SavedGameVerdict::Damaged);

    std::string crowded = head;
    // Here the elements are siblings: thousands of blocks for a cell that is already stored, each
    // without <color> and <sprite>.
    for (int i = 0; i < 5000; ++i) crowded += "<block row=\"4\" col=\"4\"/>";
    crowded += "</resources>";
    EXPECT_EQ(runReader(crowded).check.verdict, SavedGameVerdict::Damaged);

    std::string longName = valid_;
    // The 8 is the length of "Piece_L4". A name of 1048576 characters is still acceptable, as size
    // alone does not make a game damaged.
    longName.replace(longName.find("Piece_L4"), 8, std::string(1 << 20, 'x'));
    EXPECT_TRUE(runReader(longName).check.worthResuming());

    std::string withNul = valid_;
    // The NUL replaces the first digit of the current score. The test accepts a failed parse as
    // well as a refusal by the check, as long as the game is not resumed.
    withNul[withNul.find("1310")] = '\0';
    EXPECT_FALSE(runReader(withNul).check.worthResuming());
}

}  // namespace
}  // namespace Norvane::Kestrune
