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
#include "platform/services/player_files.h"
#include "platform/services/xdg_dirs.h"
#include "platform/templates/handlers.h"
#include "platform/templates/template_fields.h"
#include "records/licence_notes.h"
#include "records/player_data_file.h"
#include "records/record_keeper.h"
#include "records/records_layout.h"
#include "records/records_ui.h"

namespace Norvane::Kestrune {

namespace {

// Row i sits at 205 - 34 * i, so the eleventh is at -135.
constexpr float kFirstRowY = 205.f;
// Eleven packages fit between the data buttons and the bottom of the panel.
constexpr float kRowStep = 34.f;
constexpr std::streamsize kMaxCopyrightBytes = 1 << 20;

// Debian package names: lower-case letters, digits, '+', '-', '.', starting alphanumeric.
bool isPackageName(const std::string& s) {
    // The lower bound also guarantees that s[0] exists for the next check.
    if (s.size() < 2 || s.size() > 100) return false;
    if (!std::isalnum(static_cast<unsigned char>(s[0]))) return false;
    // The first character is tested again here, so an upper-case one that isalnum let through is
    // still refused. A slash fails too, which keeps an accepted name to a single folder directly
    // below docRoot.
    for (char c : s)
        if (!(std::islower(static_cast<unsigned char>(c)) ||
              std::isdigit(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.'))
            return false;
    return s.find("..") == std::string::npos;
}

// Empty only when the file cannot be opened; an empty file gives an empty string.
std::optional<std::string> readSmallFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    // The buffer starts at the full limit and is cut to the bytes that arrived. A shorter file
    // ends the read early and sets the stream's fail state, which is expected, so gcount decides
    // and not the state.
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
        // A package that is not installed here is left out without a log line, unlike a malformed
        // name.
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
        {"OnExportButtonPressed", &AboutScreen::OnExportButtonPressed},
        {"OnImportButtonPressed", &AboutScreen::OnImportButtonPressed},
    };
    return platform::callFromTable(*this, table, name);
}

void AboutScreen::start() {
    auto& engine = platform::Engine::get();
    if (version_) setTextAt(*version_, "", localizedWith("TxtVersion", {KESTRUNE_VERSION}));
    if (prefsFile_) {
        const std::string shown = engine.app().shownPath(engine.prefs().file().string());
        setTextAt(*prefsFile_, "", shown);
        // An empty path leaves nothing to show, so the line is hidden.
        prefsFile_->setActive(!shown.empty());
    }
    // In the browser the line says whether the browser keeps the data instead.
    if (const auto& kept = platform::playerFiles().kept; kept && prefsFile_) {
        const int state = kept();
        // The line may have been hidden just above for want of a path, so it is switched on again.
        prefsFile_->setActive(true);
        setTextAt(*prefsFile_, "",
                  state == 1 ? localizedWith("TxtStorageKept", {})
                             : localizedWith("TxtStorageMayClear", {}));
    }

    // Filled in the order installedPackages reads: name, package, files.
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
            // Name and package are required, while an empty files goes through and becomes "*"
            // later.
            if (!name.empty() && !package.empty())
                list.push_back({std::move(name), std::move(package), f.getString("files")});
        }
    const std::vector<ShippedPackage> packages = installedPackages(list, "/usr/share/doc");
    clearRows(rows_.get());
    // This also covers a table that is missing or is not an array, since the list then stays
    // empty. It comes before the check of rows_, so the notice works without a row container.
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

namespace {

// The four numbers go to the text in a fixed order: games, achievements, daily days, refused
// entries. A translation has to use them in that order.
std::string importOutcome(const ImportReport& r) {
    if (r.rejected) return localizedWith("TxtImportBad", {});
    return localizedWith("TxtImportDone",
                         {std::to_string(r.gamesTaken), std::to_string(r.achievementsTaken),
                          std::to_string(r.dailyDaysTaken), std::to_string(r.refused.size())});
}

}  // namespace

void AboutScreen::OnExportButtonPressed() {
    if (!acceptRecordsTap()) return;
    auto& engine = platform::Engine::get();
    // The first ten characters of an ISO time are its date, YYYY-MM-DD, which goes into the file
    // name.
    const std::string date = engine.app().now().iso().substr(0, 10);
    if (const auto& download = platform::playerFiles().download) {
        download("kestrune-data-" + date + ".json",
                 exportPlayerData(engine.prefs().toJson()).dump(1) + "\n");
        return;
    }
    const std::filesystem::path folder = platform::userDocumentsDir();
    // Passing ec keeps a failure here from throwing. It is not read, as the result of the export
    // below is what gets reported.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path file = newExportFile(folder, date);
    std::string why;
    const bool saved = exportPlayerDataTo(file, engine.prefs(), why);
    if (!saved) platform::logWarning("Export to " + file.string() + " failed: " + why);
    if (prefsFile_)
        setTextAt(*prefsFile_, "", saved ? localizedWith("TxtExportDone", {file.string()}) : why);
}

void AboutScreen::OnImportButtonPressed() {
    if (!acceptRecordsTap()) return;
    // An upload may answer after the screen has closed, so finish holds a handle to the line
    // instead of this, and looks the node up when the report arrives.
    platform::Handle<platform::Node> line = prefsFile_;
    auto finish = [line](const ImportReport& report) {
        // The import works on the preferences, so the keeper has to reload to follow them. A
        // rejected import leaves it alone.
        if (!report.rejected)
            if (RecordKeeper* keeper = RecordKeeper::instance.get()) keeper->reload();
        if (platform::Node* n = line.get()) setTextAt(*n, "", importOutcome(report));
    };
    if (const auto& upload = platform::playerFiles().upload) {
        // finish is captured by value because the callback can outlast this call.
        upload([finish](const std::string& text) {
            finish(importPlayerDataText(text, platform::Engine::get().prefs()));
        });
        return;
    }
    const std::filesystem::path folder = platform::userDocumentsDir();
    const std::optional<std::filesystem::path> file = latestExportIn(folder);
    if (!file) {
        if (prefsFile_)
            setTextAt(*prefsFile_, "", localizedWith("TxtImportNothing", {folder.string()}));
        return;
    }
    std::string why;
    const std::optional<ImportReport> report =
        importPlayerDataFrom(*file, platform::Engine::get().prefs(), why);
    // Without a report the reason goes to the log, and the player reads the same text as for a
    // rejected one.
    if (!report) {
        platform::logWarning("Import from " + file->string() + " failed: " + why);
        if (prefsFile_) setTextAt(*prefsFile_, "", localizedWith("TxtImportBad", {}));
        return;
    }
    finish(*report);
}

void AboutScreen::OnCloseButtonPressed() {
    if (!acceptRecordsTap()) return;
    closeTopScreen();
}

}  // namespace Norvane::Kestrune
