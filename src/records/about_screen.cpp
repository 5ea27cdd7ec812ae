#include "records/about_screen.h"

#include <fstream>
#include <iterator>

#include "platform/core/log.h"
#include "platform/core/prefs_store.h"
#include "platform/engine.h"
#include "platform/resources/data_fields.h"
#include "platform/resources/resources.h"
#include "platform/scene/node.h"
#include "platform/services/app_services.h"
#include "platform/templates/handlers.h"
#include "platform/templates/template_fields.h"
#include "records/licence_notes.h"
#include "records/records_layout.h"
#include "records/records_ui.h"

namespace Norvane::Kestrune {

namespace {

constexpr float kFirstRowY = 205.f;
constexpr float kRowStep = 44.f;
constexpr std::streamsize kMaxCopyrightBytes = 1 << 20;

// Debian package names: lower-case letters, digits, '+', '-', '.', starting alphanumeric.
bool isPackageName(const std::string& s) {
    if (s.size() < 2 || s.size() > 100) return false;
    if (!std::isalnum(static_cast<unsigned char>(s[0]))) return false;
    for (char c : s)
        if (!(std::islower(static_cast<unsigned char>(c)) ||
              std::isdigit(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.'))
            return false;
    return s.find("..") == std::string::npos;
}

std::optional<std::string> readSmallFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text(static_cast<size_t>(kMaxCopyrightBytes), '\0');
    in.read(text.data(), kMaxCopyrightBytes);
    text.resize(static_cast<size_t>(in.gcount()));
    return text;
}

}  // namespace

std::vector<ShippedPackage> installedPackages(const std::vector<std::vector<std::string>>& list,
                                              const std::filesystem::path& docRoot) {
    std::vector<ShippedPackage> found;
    for (const auto& entry : list) {
        if (entry.size() < 2) continue;
        const std::string& package = entry[1];
        if (!isPackageName(package)) {
            platform::logWarning("About: '" + package + "' is not a package name; skipped");
            continue;
        }
        const std::filesystem::path file = docRoot / package / "copyright";
        std::optional<std::string> text = readSmallFile(file);
        if (!text) continue;
        const std::string files = entry.size() > 2 && !entry[2].empty() ? entry[2] : "*";
        std::optional<std::string> licence = packageLicence(*text, files);
        found.push_back({entry[0], package, licence ? *licence : file.string()});
    }
    return found;
}

void AboutScreen::readFields(const platform::TemplateFields& f) {
    // Paths below the screen's root.
    const auto fromRoot = platform::PathFrom::TemplateRoot;
    f.reference("version", version_, fromRoot);
    f.reference("prefsPath", prefsFile_, fromRoot);
    f.reference("rows", rows_, fromRoot);
    f.reference("missing", missing_, fromRoot);
    rowTemplate_ = f.getString("rowTemplate", "Prefabs/Records/LicenceRow");
    packagesTable_ = f.getString("packages", "About/Packages");
}

bool AboutScreen::callHandler(std::string_view name) {
    static const platform::HandlerTable<AboutScreen> table = {
        {"OnCloseButtonPressed", &AboutScreen::OnCloseButtonPressed},
    };
    return platform::callFromTable(*this, table, name);
}

void AboutScreen::start() {
    auto& engine = platform::Engine::get();
    if (version_) setTextAt(*version_, "", localizedWith("TxtVersion", {KESTRUNE_VERSION}));
    if (prefsFile_) {
        const std::string shown = engine.app().shownPath(engine.prefs().file().string());
        setTextAt(*prefsFile_, "", shown);
        prefsFile_->setActive(!shown.empty());
    }

    std::vector<std::vector<std::string>> list;
    if (const nlohmann::json* table = engine.resources().json(packagesTable_);
        table && table->is_array())
        for (size_t i = 0; i < table->size(); ++i) {
            const nlohmann::json& e = (*table)[i];
            if (!e.is_object()) continue;
            // Typed reads: a field of another type is reported and the entry skipped.
            const platform::DataFields f(e, "package list", packagesTable_,
                                         "entry " + std::to_string(i));
            std::string name = f.getString("name"), package = f.getString("package");
            if (!name.empty() && !package.empty())
                list.push_back({std::move(name), std::move(package), f.getString("files")});
        }
    const std::vector<ShippedPackage> packages = installedPackages(list, "/usr/share/doc");
    clearRows(rows_.get());
    if (missing_) missing_->setActive(packages.empty());
    if (!rows_) return;
    for (size_t i = 0; i < packages.size(); ++i) {
        platform::Node* row =
            addRow(*rows_, rowTemplate_, kFirstRowY - kRowStep * static_cast<float>(i));
        if (!row) break;
        setTextAt(*row, "Name", packages[i].name);
        setTextAt(*row, "Licence", packages[i].licence);
    }
}

void AboutScreen::OnCloseButtonPressed() {
    if (!acceptRecordsTap()) return;
    closeTopScreen();
}

}  // namespace Norvane::Kestrune
