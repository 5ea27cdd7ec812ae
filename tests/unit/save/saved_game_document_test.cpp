/*
 * Pins down how a saved game is held as an XML tree and written as text. The tests write cells,
 * bombs and header values, then compare the exact text, walk the nodes or parse the text again and
 * read the values back. Writing to a cell that is already stored updates its element instead of
 * adding another, and parsing accepts any well-formed tree, so the writers and removers also have
 * to cope with duplicates, gaps and a foreign root. Calls expected to log are wrapped in a pair
 * that mutes the stderr echo and turns it on again.
 */
#include "save/saved_game_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"

namespace Norvane::Kestrune {
namespace {

// The exact text of an empty game, down to the two-space indent and the final newline. Only
// trashNum and the current score start at 0; the other values are blank, which readers can tell
// apart from 0.
constexpr const char* kBlankText =
    "<?xml version=\"1.0\" encoding=\"UTF-16\" standalone=\"no\"?>\n"
    "<resources>\n"
    "  <trashNum trashNum=\"0\" />\n"
    "  <totalScore score=\"\" />\n"
    "  <currentScore score=\"0\" />\n"
    "  <timerValue time=\"\" />\n"
    "  <currentMode modeId=\"\" />\n"
    "  <suggestedObject1 objectName=\"\" />\n"
    "  <suggestedObject2 objectName=\"\" />\n"
    "  <suggestedObject3 objectName=\"\" />\n"
    "</resources>\n";

// Counts direct children only. An element nested inside a block is not included.
int countChildren(const pugi::xml_node& root, const char* name) {
    int count = 0;
    for (pugi::xml_node node = root.child(name); node; node = node.next_sibling(name)) {
        ++count;
    }
    return count;
}

TEST(SavedGameDocumentTest, BlankDocumentHasTheFixedTextForm) {
    EXPECT_EQ(SavedGameDocument().toText(), kBlankText);

    // Header, cell and bomb are all changed first, so the comparison shows that reset undoes each
    // kind of write.
    SavedGameDocument played;
    played.setCurrentScore(40);
    played.createBlockElement(0, 0, Rgba{1, 0, 0, 1}, 2);
    played.createBombElement(0, 0, 7);
    played.reset();
    EXPECT_EQ(played.toText(), kBlankText);
}

TEST(SavedGameDocumentTest, CreateBlockElementTwiceKeepsOneElementInItsFirstPlace) {
    SavedGameDocument document;
    const pugi::xml_node first = document.createBlockElement(0, 0, Rgba{0.5f, 0.5f, 0.5f, 1}, 0);
    document.createBlockElement(0, 1, Rgba{0.5f, 0.5f, 0.5f, 1}, 0);
    // Writes cell (0, 0) again after another cell was added. The same element must come back with
    // new values and stay ahead of (0, 1), so rewriting a cell never reorders the blocks.
    const pugi::xml_node again = document.createBlockElement(0, 0, Rgba{1, 0.25f, 0, 1}, 4);

    EXPECT_EQ(again, first);
    EXPECT_EQ(countChildren(document.root(), "block"), 2);
    const pugi::xml_node firstBlock = document.root().child("block");
    EXPECT_EQ(firstBlock, first);
    EXPECT_STREQ(firstBlock.child("color").attribute("r").value(), "1");
    EXPECT_STREQ(firstBlock.child("color").attribute("g").value(), "0.25");
    EXPECT_STREQ(firstBlock.child("color").attribute("b").value(), "0");
    EXPECT_STREQ(firstBlock.child("sprite").attribute("sn").value(), "4");
    EXPECT_STREQ(firstBlock.next_sibling("block").attribute("col").value(), "1");
}

TEST(SavedGameDocumentTest, BlockElementTextForm) {
    SavedGameDocument document;
    // The alpha of the colour has no attribute in the text, and 1/3 is cut to seven digits. The
    // expected text ends with the root's closing tag, which shows that a new block goes behind the
    // header elements.
    document.createBlockElement(3, 10, Rgba{1.0f, 0.5f, 1.0f / 3.0f, 1}, 7);
    const std::string text = document.toText();
    EXPECT_NE(text.find("  <block row=\"3\" col=\"10\">\n"
                        "    <color r=\"1\" g=\"0.5\" b=\"0.3333333\" />\n"
                        "    <sprite sn=\"7\" />\n"
                        "  </block>\n"
                        "</resources>\n"),
              std::string::npos)
        << text;
}

TEST(SavedGameDocumentTest, SpriteNumberIsTheLastMatchingPositionOr99) {
    // "cell_red" stands at positions 1 and 3, so the expected result 3 shows that the last match
    // counts.
    const std::vector<std::string> blockSprite{"cell_empty", "cell_red", "cell_blue", "cell_red"};
    struct Case {
        const char* name;
        int expected;
    };
    for (const Case& c : {Case{"cell_empty", 0}, Case{"cell_blue", 2}, Case{"cell_red", 3},
                          Case{"cell_gold", 99}, Case{"", 99}}) {
        EXPECT_EQ(SavedGameDocument::spriteNumber(c.name, blockSprite), c.expected) << c.name;
    }
    EXPECT_EQ(SavedGameDocument::spriteNumber("cell_red", {}), 99);

    SavedGameDocument document;
    // This overload takes a sprite name and the list instead of a number, and stores 99 for a name
    // the list does not contain.
    const pugi::xml_node block =
        document.createBlockElement(1, 2, Rgba{0, 0, 1, 1}, "cell_gold", blockSprite);
    EXPECT_STREQ(block.child("sprite").attribute("sn").value(), "99");
}

TEST(SavedGameDocumentTest, BombElementsAreWrittenOncePerCellAndRemovedByCell) {
    SavedGameDocument document;
    document.createBlockElement(3, 7, Rgba{1, 0, 0, 1}, 1);
    document.createBombElement(3, 7, 8);
    // The second bomb for the same cell replaces the number 8 with 6 instead of adding an element.
    document.createBombElement(3, 7, 6);
    EXPECT_EQ(countChildren(document.root(), "bomb"), 1);
    EXPECT_STREQ(document.findBombElement(3, 7).attribute("number").value(), "6");
    EXPECT_EQ(document.root().last_child(), document.findBombElement(3, 7));

    // (3, 8) shares only the row with the stored bomb, and (7, 3) has row and column swapped.
    // Neither may remove it, so both coordinates have to match.
    const std::string before = document.toText();
    document.removeBombNode(3, 8);
    document.removeBombNode(7, 3);
    EXPECT_EQ(document.toText(), before);

    document.removeBombNode(3, 7);
    EXPECT_FALSE(document.findBombElement(3, 7));
    // Removing the bomb leaves the block of the same cell in place.
    EXPECT_TRUE(document.findBlockElement(3, 7));
}

TEST(SavedGameDocumentTest, RemoveBombsTakesDuplicatesAndNestedOnes) {
    // Parsed texts may hold what no writer makes: the same bomb twice, or a bomb out of place.
    std::optional<SavedGameDocument> document = SavedGameDocument::parse(
        "<resources><bomb row=\"1\" col=\"1\" number=\"6\"/><bomb row=\"2\" col=\"1\" "
        "number=\"7\"/><bomb row=\"1\" col=\"1\" number=\"9\"/>"
        "<block row=\"0\" col=\"0\"><bomb row=\"0\" col=\"0\" number=\"8\"><bomb/></bomb>"
        "</block></resources>");
    ASSERT_TRUE(document);
    // Both bombs at (1, 1) go, the first and the third in the text. The count of 1 is the bomb at
    // (2, 1); the one inside the block is not a direct child of the root.
    document->removeBombNode(1, 1);
    EXPECT_EQ(countChildren(document->root(), "bomb"), 1);
    EXPECT_TRUE(document->findBombElement(2, 1));

    document->removeAllBombNodes();
    // Searching the whole text covers every depth, including the bomb inside the block and the one
    // nested within that bomb.
    EXPECT_EQ(document->toText().find("bomb"), std::string::npos);
    EXPECT_TRUE(document->findBlockElement(0, 0));
}

TEST(SavedGameDocumentTest, HeaderValuesRoundTripThroughText) {
    SavedGameDocument document;
    document.setTrashNum(5);
    document.setTotalScore(300);
    document.setCurrentScore(140);
    document.setTimerValue(113);
    document.setCurrentMode(2);
    document.setSuggestedObject(1, "Piece_L3");
    // Quotes, ampersands and angle brackets have to be escaped in an attribute, so this name shows
    // that escaping and reading back cancel out.
    document.setSuggestedObject(3, "Piece \"<&>\"");
    platform::setLogEchoToStderr(false);
    // Only positions 1 to 3 exist. Writing to 4 or 0 has no effect, and reading position 4 below
    // gives an empty string.
    document.setSuggestedObject(4, "ignored");
    document.setSuggestedObject(0, "ignored");
    platform::setLogEchoToStderr(true);

    std::optional<SavedGameDocument> read = SavedGameDocument::parse(document.toText());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->toText(), document.toText());
    EXPECT_EQ(read->trashNum(), 5);
    EXPECT_EQ(read->totalScore(), 300);
    EXPECT_EQ(read->currentScore(), 140);
    EXPECT_EQ(read->timerValue(), 113);
    EXPECT_EQ(read->currentMode(), 2);
    EXPECT_EQ(read->suggestedObject(1), "Piece_L3");
    EXPECT_EQ(read->suggestedObject(2), "");
    EXPECT_EQ(read->suggestedObject(3), "Piece \"<&>\"");
    EXPECT_EQ(read->suggestedObject(4), "");

    // Blank header values read as "no number", not as 0.
    EXPECT_EQ(SavedGameDocument().totalScore(), std::nullopt);
    EXPECT_EQ(SavedGameDocument().currentMode(), std::nullopt);
}

TEST(SavedGameDocumentTest, ParseAcceptsAnyWellFormedLayoutAndRejectsTheRest) {
    // Most header elements are absent here and parsing still succeeds, because it judges the form
    // of the text and not whether the game is complete.
    std::optional<SavedGameDocument> compact = SavedGameDocument::parse(
        "<?xml version=\"1.0\" encoding=\"utf-16\"?><resources><trashNum trashNum=\"10\"/>"
        "<currentScore score=\"7\"/><block row=\"0\" col=\"4\"><color r=\"1\" g=\"1\" b=\"1\"/>"
        "<sprite sn=\"2\"/></block></resources>");
    ASSERT_TRUE(compact);
    EXPECT_EQ(compact->trashNum(), 10);
    EXPECT_EQ(compact->currentScore(), 7);
    EXPECT_TRUE(compact->findBlockElement(0, 4));

    platform::setLogEchoToStderr(false);
    // Besides text that is no XML, this covers a root left open, tags that do not match and a
    // declaration without any root element.
    for (const char* broken : {"", "not xml", "<resources>", "<resources></resourcez>",
                               "<?xml version=\"1.0\"?>", "<a><b></a></b>"}) {
        EXPECT_FALSE(SavedGameDocument::parse(broken)) << broken;
    }
    platform::setLogEchoToStderr(true);
}

TEST(SavedGameDocumentTest, WritesToADocumentWithoutItsRootDoNotCrash) {
    std::optional<SavedGameDocument> foreign = SavedGameDocument::parse("<other/>");
    ASSERT_TRUE(foreign);
    platform::setLogEchoToStderr(false);
    // Without the <resources> root there is no place to put an element, so the create calls return
    // empty nodes, which test as false, and the other writers do nothing.
    EXPECT_FALSE(foreign->createBlockElement(0, 0, Rgba{}, 0));
    EXPECT_FALSE(foreign->createBombElement(0, 0, 6));
    foreign->removeBombNode(0, 0);
    foreign->removeAllBombNodes();
    foreign->setCurrentScore(10);
    platform::setLogEchoToStderr(true);
    EXPECT_EQ(foreign->currentScore(), std::nullopt);
    // No root was added and <other> is untouched. The declaration in the output comes from writing
    // the text, as the parsed one had none.
    EXPECT_EQ(foreign->toText(), "<?xml version=\"1.0\"?>\n<other />\n");
}

TEST(SavedGameDocumentTest, RewritingADamagedBlockPutsItsChildrenBack) {
    // The first block has no children at all; the second has a sprite without its number and no
    // colour.
    std::optional<SavedGameDocument> document = SavedGameDocument::parse(
        "<resources><block row=\"2\" col=\"2\"/><block row=\"2\" col=\"3\"><sprite/></block>"
        "</resources>");
    ASSERT_TRUE(document);
    document->createBlockElement(2, 2, Rgba{0.5f, 0.5f, 0.5f, 1}, 3);
    document->createBlockElement(2, 3, Rgba{1, 1, 1, 1}, 4);
    // The exact text also fixes the order: in the second block, <color> is put ahead of the
    // <sprite> that was already there.
    EXPECT_EQ(document->toText(),
              "<?xml version=\"1.0\"?>\n"
              "<resources>\n"
              "  <block row=\"2\" col=\"2\">\n"
              "    <color r=\"0.5\" g=\"0.5\" b=\"0.5\" />\n"
              "    <sprite sn=\"3\" />\n"
              "  </block>\n"
              "  <block row=\"2\" col=\"3\">\n"
              "    <color r=\"1\" g=\"1\" b=\"1\" />\n"
              "    <sprite sn=\"4\" />\n"
              "  </block>\n"
              "</resources>\n");
}

}  // namespace
}  // namespace Norvane::Kestrune
