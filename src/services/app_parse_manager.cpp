/*
 * Turns the text of the promotion list into AppInfo objects. init limits the text to
 * kMostListBytes, splits it into lines and hands the non-empty ones after the header to
 * ParseContent, which splits them on tabs. Entries without a link are dropped before they reach
 * appList, and each init call starts that list afresh.
 */
#include "services/app_parse_manager.h"

#include "platform/core/log.h"

namespace Norvane::Plus {
namespace {

// Empty pieces are kept, so a field's position never shifts: "a\t\tb" split on tabs gives "a", ""
// and "b". Text without a separator, even empty text, gives one piece.
std::vector<std::string> splitOn(const std::string& text, const std::string& separators) {
    std::vector<std::string> pieces;
    std::string piece;
    for (char c : text) {
        if (separators.find(c) != std::string::npos) {
            pieces.push_back(piece);
            piece.clear();
        } else {
            piece += c;
        }
    }
    pieces.push_back(piece);
    return pieces;
}

}  // namespace

AppParseManager::AppParseManager(const std::optional<std::string>& ta) {
    init(ta);
}

void AppParseManager::init(const std::optional<std::string>& ta) {
    appList.clear();
    if (!ta) return;
    // The menu shows four of them: a list far beyond any real one is damage, and reading all
    // of it would cost seconds and hundreds of megabytes.
    const bool cut = ta->size() > kMostListBytes;
    const std::vector<std::string> lines =
        splitOn(cut ? ta->substr(0, kMostListBytes) : *ta, "\r\n");
    // The first piece is the header.
    for (size_t i = 1; i < lines.size() && appList.size() < kMostApps; ++i) {
        // A CR LF pair leaves an empty piece between its two characters.
        if (lines[i].empty()) continue;
        auto info = ParseContent(lines[i]);
        if (info && info->IsValid()) appList.push_back(std::move(info));
    }
    if (cut || appList.size() == kMostApps)
        platform::logWarning("app list: only the first " + std::to_string(appList.size()) +
                             " apps are read; the rest of the list is ignored");
}

std::shared_ptr<AppInfo> AppParseManager::ParseContent(const std::string& content) const {
    if (content.empty()) return nullptr;
    const std::vector<std::string> fields = splitOn(content, "\t");
    if (fields.size() < 5) return nullptr;
    auto info = std::make_shared<AppInfo>();
    info->id = fields[0];
    info->name = fields[1];
    info->icon = fields[2];
    // An empty address stays empty instead of becoming a bare tag, so IsValid still rejects the
    // app in init.
    info->aaddres = withQueryParameter(fields[3], kPromotionTag);
    info->iaddres = fields[4];
    return info;
}

}  // namespace Norvane::Plus
