#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/scene/component.h"

namespace Norvane::Kestrune {

// One font or library the game ships with, and the licence its installed package states.
struct ShippedPackage {
    std::string name;     // as shown: "SDL2"
    std::string package;  // the Debian package: "libsdl2-2.0-0"
    std::string licence;  // "zlib/libpng", or the copyright file's path when it is free-form
};

// The shipped packages listed in `list` (the data table: [{"name", "package", "files"}]) whose
// copyright file exists below `docRoot` ("/usr/share/doc"). A package name that is not a
// Debian package name is skipped with a log line, so the table cannot point elsewhere.
std::vector<ShippedPackage> installedPackages(const std::vector<std::vector<std::string>>& list,
                                              const std::filesystem::path& docRoot);

// The About screen: name, version, how the player's data is kept and where, and the licences
// of the fonts and libraries the game ships with.
class AboutScreen : public platform::Component {
  public:
    static constexpr std::string_view kTypeName = "AboutScreen";
    std::string_view typeName() const override { return kTypeName; }
    void readFields(const platform::TemplateFields& fields) override;
    void start() override;
    bool callHandler(std::string_view name) override;

    void OnCloseButtonPressed();

  private:
    platform::Handle<platform::Node> version_, prefsFile_, rows_, missing_;
    std::string rowTemplate_, packagesTable_;
};

}  // namespace Norvane::Kestrune
