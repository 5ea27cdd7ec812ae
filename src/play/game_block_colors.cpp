/*
 * Loads the table of piece colours and looks entries up by name. readFields fills the list from
 * inline data or a named resource, both through readEntries, which drops a bad entry and keeps the
 * rest. awake and onDestroy maintain the one shared instance.
 */
#include "play/game_block_colors.h"

#include "platform/core/log.h"
#include "platform/engine.h"
#include "platform/resources/resources.h"
#include "platform/scene/node.h"
#include "platform/templates/template_fields.h"

namespace Norvane::Kestrune {

platform::Handle<GameBlockColors> GameBlockColors::instance;

std::vector<colorData> GameBlockColors::readEntries(const nlohmann::json& list,
                                                    const std::string& file) {
    std::vector<colorData> entries;
    if (!list.is_array()) {
        platform::logError("block colours " + file + ": BlockColorData is not a list");
        return entries;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& e = list[i];
        // Messages use the position in the JSON list, so numbers still match the data after
        // earlier entries were skipped.
        const std::string where = "block colours " + file + ": entry " + std::to_string(i);
        if (!e.is_object()) {
            platform::logError(where + " is not an object; skipped");
            continue;
        }
        const platform::DataFields fields(e, "block colours", file, "entry " + std::to_string(i));
        colorData entry;
        auto name = blockColorNameFromText(fields.getString("blockColorName"));
        bool ok = name.has_value();
        if (ok) entry.blockColorName = *name;
        // Both colours must be present and parse. ok can only turn false here, so an entry with
        // several faults gets one message.
        for (auto [key, out] :
             {std::pair{"color", &entry.color}, std::pair{"SpriteColor", &entry.SpriteColor}}) {
            auto it = e.find(key);
            if (it == e.end() || !platform::parseColorValue(*it, *out)) ok = false;
        }
        entry.Sprite = fields.getString("Sprite");
        entry.Particle = fields.getString("Particle");
        // Sprite is required, while an empty Particle is accepted.
        if (!ok || entry.Sprite.empty()) {
            platform::logError(where +
                               " needs blockColorName (color01 to color10), color, SpriteColor and "
                               "Sprite; skipped");
            continue;
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

void GameBlockColors::readFields(const platform::TemplateFields& f) {
    // An inline list wins: "colors" is then not read, even if the inline list yields no usable
    // entry.
    if (const nlohmann::json* inline_ = f.raw("BlockColorData")) {
        BlockColorData = readEntries(*inline_, f.file());
        return;
    }
    const std::string path = f.getString("colors", "");
    // With neither source given, the list stays as it was and no error is logged.
    if (path.empty()) return;
    const nlohmann::json* data = platform::Engine::get().resources().json(path);
    if (!data || !data->is_object() || !data->contains("BlockColorData")) {
        f.complain("colors", "no BlockColorData in " + path);
        return;
    }
    BlockColorData = readEntries((*data)["BlockColorData"], path);
}

void GameBlockColors::awake() {
    // The duplicate leaves before claiming the slot, so the first instance and its colours stay in
    // use.
    if (instance && instance.get() != this) {
        node().destroy();
        return;
    }
    instance = platform::Handle<GameBlockColors>(this);
}

void GameBlockColors::onDestroy() {
    // A duplicate being destroyed also comes through here; the comparison keeps it from clearing
    // the first instance's slot.
    if (instance.get() == this) instance.reset();
}

const colorData* GameBlockColors::find(BlockColorName name) const {
    // The result points into BlockColorData, so it must not be kept across a change to that list.
    for (const colorData& c : BlockColorData)
        if (c.blockColorName == name) return &c;
    return nullptr;
}

}  // namespace Norvane::Kestrune
