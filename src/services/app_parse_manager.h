#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/app_info.h"

namespace Norvane::Plus {

// Reads the cross-promotion list: a header line, then one app per line with tab-separated
// id, name, icon, store address and other store address. CR and LF both end a line; empty
// lines and lines of fewer than five fields are skipped, fields after the fifth ignored. Only
// the first kMostApps apps of the first kMostListBytes are read.
class AppParseManager {
  public:
    static constexpr size_t kMostApps = 1000;
    static constexpr size_t kMostListBytes = 1 << 20;

    std::vector<std::shared_ptr<AppInfo>> appList;

    // `ta` is the list's text; none gives an empty list.
    explicit AppParseManager(const std::optional<std::string>& ta);
    void init(const std::optional<std::string>& ta);
    // One line as an app, or nullptr for an empty line or one of fewer than five fields.
    std::shared_ptr<AppInfo> ParseContent(const std::string& content) const;
    const std::vector<std::shared_ptr<AppInfo>>& GetAppList() const { return appList; }
};

}  // namespace Norvane::Plus
