/*
 * Turns the promotion text into a list of the apps that have a store link. init splits the text
 * into lines, hands each non-empty one after the header to ParseContent and keeps the valid
 * results. It clears the list first, so calling it again replaces the apps instead of adding to
 * them.
 */
#include "services/app_parse_manager.h"

namespace Norvane::Plus {
namespace {

// Splits at each single separator character, so neighbouring separators give empty pieces:
// "a\r\nb" split on "\r\n" gives "a", "" and "b". The last piece is added even when empty, so the
// result has at least one element.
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
    const std::vector<std::string> lines = splitOn(*ta, "\r\n");
    // The first piece is the header.
    for (size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        auto info = ParseContent(lines[i]);
        // An empty store address stays empty when the tag is added, which is how IsValid
        // recognises an app without a link and drops it.
        if (info && info->IsValid()) appList.push_back(std::move(info));
    }
}

std::shared_ptr<AppInfo> AppParseManager::ParseContent(const std::string& content) const {
    if (content.empty()) return nullptr;
    const std::vector<std::string> fields = splitOn(content, "\t");
    if (fields.size() < 5) return nullptr;
    auto info = std::make_shared<AppInfo>();
    info->id = fields[0];
    info->name = fields[1];
    info->icon = fields[2];
    info->aaddres = withQueryParameter(fields[3], kPromotionTag);
    info->iaddres = fields[4];
    return info;
}

}  // namespace Norvane::Plus
