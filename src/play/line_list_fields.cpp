/*
 * Turns a template's JSON list into line walks for the board, dropping each bad entry with a
 * complaint so that the others still load.
 */
#include "play/line_list_fields.h"

#include <nlohmann/json.hpp>
#include <string>

#include "platform/templates/template_fields.h"

namespace Norvane::Kestrune {

std::vector<RowColumnData> readLineList(const platform::TemplateFields& f, const char* key) {
    std::vector<RowColumnData> lines;
    const nlohmann::json* list = f.raw(key);
    if (!list) return lines;
    if (!list->is_array()) {
        f.complain(key, "expected a list of lines");
        return lines;
    }
    // The order matters: the values are passed by position into RowColumnData.
    static const char* kFields[] = {"RowStartIndex", "AddtoRow",       "columnStartIndex",
                                    "AddtoColumn",   "rowLastElement", "columnLastElement"};
    for (size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& e = (*list)[i];
        int v[6] = {};
        bool ok = e.is_object();
        for (int k = 0; ok && k < 6; ++k) {
            auto it = e.find(kFields[k]);
            // Only JSON integers pass, so 3.0 or "3" spoils the entry. The first bad field ends
            // the loop, and the zeros left in v are not used, since the entry is skipped.
            ok = it != e.end() && it->is_number_integer();
            if (ok) v[k] = it->get<int>();
        }
        RowColumnData line{v[0], v[1], v[2], v[3], v[4], v[5]};
        if (!ok || !line.advances()) {
            // A line that does not move forward would never end its walk.
            f.complain(
                key, "line " + std::to_string(i) +
                         " needs all six numbers and a step that grows its row or column; skipped");
            continue;
        }
        lines.push_back(line);
    }
    return lines;
}

}  // namespace Norvane::Kestrune
