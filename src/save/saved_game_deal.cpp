// The deal and the replay of the stored game: elements of their own after the header, which
// documents from before them simply lack.

#include <charconv>
#include <string_view>

#include "save/saved_game_document.h"

namespace Norvane::Kestrune {

namespace {

// Kept right after the header (the deal first), so the cells still close the document.
pugi::xml_node childOrInsert(pugi::xml_node root, const char* name) {
    if (pugi::xml_node node = root.child(name)) return node;
    pugi::xml_node after = root.child(savedGameHeaders().back().element);
    if (pugi::xml_node deal = root.child("deal"); deal && std::string_view(name) != "deal")
        after = deal;
    return after ? root.insert_child_after(name, after) : root.append_child(name);
}

void setAttribute(pugi::xml_node node, const char* name, const char* value) {
    pugi::xml_attribute a = node.attribute(name);
    (a ? a : node.append_attribute(name)).set_value(value);
}

}  // namespace

std::string SavedGameDocument::dealCode() const {
    return root().child("deal").attribute("code").value();
}

std::optional<int> SavedGameDocument::dealDraws() const {
    const std::string_view text = root().child("deal").attribute("draws").value();
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0)
        return std::nullopt;
    return value;
}

void SavedGameDocument::setDeal(std::string_view code, int draws) {
    pugi::xml_node r = root();
    if (!r) return;
    pugi::xml_node deal = childOrInsert(r, "deal");
    setAttribute(deal, "code", std::string(code).c_str());
    setAttribute(deal, "draws", std::to_string(draws).c_str());
}

std::string SavedGameDocument::replayText() const {
    return root().child("replay").attribute("steps").value();
}

void SavedGameDocument::setReplayText(std::string_view text) {
    pugi::xml_node r = root();
    if (!r) return;
    setAttribute(childOrInsert(r, "replay"), "steps", std::string(text).c_str());
}

}  // namespace Norvane::Kestrune
