/*
 * Holds a saved game as an XML tree that is edited in place and converted to and from text.
 * reset() builds a blank tree and parse() replaces it with a stored one; the setters then find an
 * element by name, or by row and column for blocks and bombs, and rewrite it until toText() writes
 * out the whole tree. Lookups start at root(), which gives a null node when the top element has
 * another name. pugixml answers reads on a null node with empty values, so such a document reads
 * as blank and takes no writes.
 */
#include "save/saved_game_document.h"

#include <cstring>
#include <utility>
#include <vector>

#include "platform/core/log.h"
#include "save/saved_game_values.h"

namespace Norvane::Kestrune {
namespace {

// Both written by reset() and required by root(): with another name here, texts stored under the
// old one would still parse but have no usable root.
constexpr const char* kRootName = "resources";

// Collects the serialized text.
class StringWriter final : public pugi::xml_writer {
  public:
    // pugixml may deliver the output in several chunks, so each call appends and none replaces.
    void write(const void* data, size_t size) override {
        text.append(static_cast<const char*>(data), size);
    }
    std::string text;
};

// Compares text, not numbers: a stored "07" does not match cell 7. A missing attribute reads as
// empty text, which no number prints as, so an element without coordinates never matches.
bool hasCoordinates(const pugi::xml_node& node, const std::string& row, const std::string& col) {
    return row == node.attribute("row").value() && col == node.attribute("col").value();
}

// Looks at direct children of `root` and returns the first match, even if the cell occurs twice. A
// null root has no children, so the result is then a null node too.
pugi::xml_node findChildAt(const pugi::xml_node& root, const char* name, int rowId, int columnId) {
    const std::string row = std::to_string(rowId);
    const std::string col = std::to_string(columnId);
    for (pugi::xml_node node = root.child(name); node; node = node.next_sibling(name)) {
        if (hasCoordinates(node, row, col)) {
            return node;
        }
    }
    return {};
}

// pugixml's append_attribute does not look for an existing attribute of that name, so appending
// blindly on a rewrite would leave two and reads would still find the old one.
pugi::xml_attribute attributeOrAppend(pugi::xml_node node, const char* name) {
    pugi::xml_attribute attribute = node.attribute(name);
    return attribute ? attribute : node.append_attribute(name);
}

// Alpha is not stored; just the red, green and blue parts reach the document.
void writeColor(pugi::xml_node color, const Rgba& value) {
    attributeOrAppend(color, "r").set_value(formatColorComponent(value.r).c_str());
    attributeOrAppend(color, "g").set_value(formatColorComponent(value.g).c_str());
    attributeOrAppend(color, "b").set_value(formatColorComponent(value.b).c_str());
}

}  // namespace

// A row's position is its key: headerLayout() indexes this array with the enum value, so rows and
// enumerators must stay in the same order. Two rows use the attribute "score", which is
// unambiguous because their elements differ. The last row also marks where the deal and replay
// elements are inserted.
const std::array<SavedGameHeaderLayout, 8>& savedGameHeaders() {
    static const std::array<SavedGameHeaderLayout, 8> headers{{
        {SavedGameHeader::TrashNum, "trashNum", "trashNum", "0"},
        {SavedGameHeader::TotalScore, "totalScore", "score", ""},
        {SavedGameHeader::CurrentScore, "currentScore", "score", "0"},
        {SavedGameHeader::TimerValue, "timerValue", "time", ""},
        {SavedGameHeader::CurrentMode, "currentMode", "modeId", ""},
        {SavedGameHeader::SuggestedObject1, "suggestedObject1", "objectName", ""},
        {SavedGameHeader::SuggestedObject2, "suggestedObject2", "objectName", ""},
        {SavedGameHeader::SuggestedObject3, "suggestedObject3", "objectName", ""},
    }};
    return headers;
}

const SavedGameHeaderLayout& headerLayout(SavedGameHeader header) {
    return savedGameHeaders()[static_cast<size_t>(header)];
}

// Starting from the blank tree means a new document has its root and headers at once, so setters
// work without a prior parse().
SavedGameDocument::SavedGameDocument() {
    reset();
}

void SavedGameDocument::reset() {
    // Frees the whole old tree, so node handles and header text views taken earlier are no longer
    // valid.
    doc_.reset();
    pugi::xml_node declaration = doc_.append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("UTF-16");
    declaration.append_attribute("standalone").set_value("no");
    pugi::xml_node resources = doc_.append_child(kRootName);
    for (const SavedGameHeaderLayout& layout : savedGameHeaders()) {
        resources.append_child(layout.element)
            .append_attribute(layout.attribute)
            .set_value(layout.blankValue);
    }
}

std::optional<SavedGameDocument> SavedGameDocument::parse(std::string_view text) {
    SavedGameDocument parsed;
    // An empty view may carry no buffer at all; hand the parser a real one.
    if (text.empty()) {
        text = std::string_view("", 0);
    }
    // The declaration names UTF-16, but the text form is held as UTF-8 bytes; say so.
    const pugi::xml_parse_result result =
        parsed.doc_.load_buffer(text.data(), text.size(),
                                pugi::parse_default | pugi::parse_declaration, pugi::encoding_utf8);
    if (!result) {
        platform::logWarning(
            "Saved game text does not parse: " + std::string(result.description()) + " at offset " +
            std::to_string(result.offset));
        return std::nullopt;
    }
    return parsed;
}

std::string SavedGameDocument::toText() const {
    StringWriter writer;
    doc_.save(writer, "  ", pugi::format_indent, pugi::encoding_utf8);
    // The text is a member of a local object, which a plain return would copy; the move avoids
    // that.
    return std::move(writer.text);
}

// Keeps one block per cell: a block found at these coordinates is rewritten, and only a cell
// without one gets a new element at the end of the root. The result is a null node if there is no
// root.
pugi::xml_node SavedGameDocument::createBlockElement(int rowId, int columnId,
                                                     const Rgba& blockColor, int spriteNumber) {
    pugi::xml_node resources = root();
    if (!resources) {
        platform::logWarning("Saved game has no resources root; cell " + std::to_string(rowId) +
                             "," + std::to_string(columnId) + " not written");
        return {};
    }
    pugi::xml_node block = findChildAt(resources, "block", rowId, columnId);
    if (block) {
        // Rewrite in place; a child lost from a damaged text is put back where it belongs.
        pugi::xml_node color = block.child("color");
        if (!color) {
            color = block.prepend_child("color");
        }
        pugi::xml_node sprite = block.child("sprite");
        if (!sprite) {
            // Placed after the color, so a repaired block has the same child order as a new one.
            sprite = block.insert_child_after("sprite", color);
        }
        writeColor(color, blockColor);
        attributeOrAppend(sprite, "sn").set_value(spriteNumber);
        return block;
    }
    block = resources.append_child("block");
    block.append_attribute("row").set_value(rowId);
    block.append_attribute("col").set_value(columnId);
    writeColor(block.append_child("color"), blockColor);
    block.append_child("sprite").append_attribute("sn").set_value(spriteNumber);
    return block;
}

pugi::xml_node SavedGameDocument::createBlockElement(int rowId, int columnId,
                                                     const Rgba& blockColor,
                                                     std::string_view blockImage,
                                                     std::span<const std::string> blockSprite) {
    return createBlockElement(rowId, columnId, blockColor, spriteNumber(blockImage, blockSprite));
}

// The search runs on after a match, so the last of equal names wins: "a" in {"a", "b", "a"} gives
// 2. With no match or an empty list the result is kNoSpriteNumber.
int SavedGameDocument::spriteNumber(std::string_view spriteName,
                                    std::span<const std::string> blockSprite) {
    int number = kNoSpriteNumber;
    for (size_t i = 0; i < blockSprite.size(); ++i) {
        if (blockSprite[i] == spriteName) {
            number = static_cast<int>(i);
        }
    }
    return number;
}

// Like the block writer, it updates the bomb already at the cell, so repeated calls for one cell
// change its number and add no second element.
pugi::xml_node SavedGameDocument::createBombElement(int rowId, int columnId, int bomb) {
    pugi::xml_node resources = root();
    if (!resources) {
        platform::logWarning("Saved game has no resources root; bomb " + std::to_string(rowId) +
                             "," + std::to_string(columnId) + " not written");
        return {};
    }
    pugi::xml_node element = findChildAt(resources, "bomb", rowId, columnId);
    if (element) {
        attributeOrAppend(element, "number").set_value(bomb);
        return element;
    }
    element = resources.append_child("bomb");
    element.append_attribute("row").set_value(rowId);
    element.append_attribute("col").set_value(columnId);
    element.append_attribute("number").set_value(bomb);
    return element;
}

// Removes every bomb at the cell, duplicates included: with bombs at (2,3), (2,3) and (4,1), a
// call for (2,3) leaves just the last. Without a root or a match nothing happens.
void SavedGameDocument::removeBombNode(int rowId, int columnId) {
    pugi::xml_node resources = root();
    const std::string row = std::to_string(rowId);
    const std::string col = std::to_string(columnId);
    for (pugi::xml_node node = resources.child("bomb"); node;) {
        // Fetched before the removal, which frees the node and its link to the next sibling.
        const pugi::xml_node next = node.next_sibling("bomb");
        if (hasCoordinates(node, row, col)) {
            resources.remove_child(node);
        }
        node = next;
    }
}

void SavedGameDocument::removeAllBombNodes() {
    // Collect first: removing while walking would cut the walk short.
    class BombCollector final : public pugi::xml_tree_walker {
      public:
        // Sees elements at any depth below the root, unlike removeBombNode. Parents are visited
        // before their children, which is why the collected list is later run backwards. Returning
        // false would end the walk early.
        bool for_each(pugi::xml_node& node) override {
            if (node.type() == pugi::node_element && std::strcmp(node.name(), "bomb") == 0) {
                bombs.push_back(node);
            }
            return true;
        }
        std::vector<pugi::xml_node> bombs;
    };
    BombCollector collector;
    root().traverse(collector);
    // Innermost first: removing a parent frees its children, so their handles must be used up.
    for (auto it = collector.bombs.rbegin(); it != collector.bombs.rend(); ++it) {
        it->parent().remove_child(*it);
    }
}

pugi::xml_node SavedGameDocument::findBlockElement(int rowId, int columnId) const {
    return findChildAt(root(), "block", rowId, columnId);
}

pugi::xml_node SavedGameDocument::findBombElement(int rowId, int columnId) const {
    return findChildAt(root(), "bomb", rowId, columnId);
}

// A missing root, element or attribute reads as empty text. The view points into the document, so
// it must be used or copied before that value is changed or the document is reset.
std::string_view SavedGameDocument::headerText(SavedGameHeader header) const {
    const SavedGameHeaderLayout& layout = headerLayout(header);
    return root().child(layout.element).attribute(layout.attribute).value();
}

// A missing attribute is added again, but a missing element is not: the value is then dropped with
// a warning.
void SavedGameDocument::setHeaderText(SavedGameHeader header, std::string_view value) {
    const SavedGameHeaderLayout& layout = headerLayout(header);
    pugi::xml_node element = root().child(layout.element);
    if (!element) {
        platform::logWarning(std::string("Saved game has no ") + layout.element +
                             " element; value not written");
        return;
    }
    pugi::xml_attribute attribute = attributeOrAppend(element, layout.attribute);
    // An empty view may have a null data pointer, so it is not passed on to pugixml.
    if (value.empty()) {
        attribute.set_value("");
    } else {
        attribute.set_value(value.data(), value.size());
    }
}

std::optional<int> SavedGameDocument::headerNumber(SavedGameHeader header) const {
    return parseStoredInt(headerText(header));
}

void SavedGameDocument::setHeaderNumber(SavedGameHeader header, int value) {
    setHeaderText(header, std::to_string(value));
}

void SavedGameDocument::setSuggestedObject(int slot, std::string_view objectName) {
    // The slot is turned into a header by adding slot - 1, so slot 2 reaches the suggestedObject2
    // row. Unchecked, slot 0 would overwrite currentMode and slot 4 would index past the table.
    if (slot < 1 || slot > 3) {
        platform::logWarning("Saved game has no tray slot " + std::to_string(slot));
        return;
    }
    setHeaderText(static_cast<SavedGameHeader>(static_cast<int>(SavedGameHeader::SuggestedObject1) +
                                               slot - 1),
                  objectName);
}

std::string SavedGameDocument::suggestedObject(int slot) const {
    // Same range as the setter, but a wrong slot quietly reads as an empty one.
    if (slot < 1 || slot > 3) {
        return "";
    }
    return std::string(headerText(static_cast<SavedGameHeader>(
        static_cast<int>(SavedGameHeader::SuggestedObject1) + slot - 1)));
}

namespace {
constexpr const char* kProgressElement = "progress";
// Drives both writing and reading, so the attribute names cannot drift apart. A field added here
// makes progress stored without it depend on how parseStoredInt treats empty text.
constexpr std::pair<const char*, int StoredProgress::*> kProgressFields[] = {
    {"moves", &StoredProgress::moves},
    {"lines", &StoredProgress::lines},
    {"largest", &StoredProgress::largestClear},
    {"playTenths", &StoredProgress::playTenths},
};
}  // namespace

void SavedGameDocument::setProgress(const StoredProgress& progress) {
    pugi::xml_node resources = root();
    if (!resources) return;
    pugi::xml_node element = resources.child(kProgressElement);
    // The blank document has no such element, so the first call adds it and later calls rewrite
    // it.
    if (!element) element = resources.append_child(kProgressElement);
    for (const auto& [name, field] : kProgressFields)
        attributeOrAppend(element, name).set_value(progress.*field);
}

// All or nothing: with moves="12" and lines="-1" the result is nothing, although the moves were
// readable. A document without the element gives nothing as well, which keeps "not recorded"
// distinct from zeros.
std::optional<StoredProgress> SavedGameDocument::progress() const {
    const pugi::xml_node element = root().child(kProgressElement);
    if (!element) return std::nullopt;
    StoredProgress progress;
    for (const auto& [name, field] : kProgressFields) {
        const std::optional<int> value = parseStoredInt(element.attribute(name).value());
        if (!value || *value < 0) return std::nullopt;
        progress.*field = *value;
    }
    return progress;
}

// Looked up on each call, because a stored handle would dangle after reset(). With no element at
// all the name is empty text, so the comparison is still valid and a null node comes back.
pugi::xml_node SavedGameDocument::root() const {
    const pugi::xml_node element = doc_.document_element();
    return std::strcmp(element.name(), kRootName) == 0 ? element : pugi::xml_node();
}

}  // namespace Norvane::Kestrune
