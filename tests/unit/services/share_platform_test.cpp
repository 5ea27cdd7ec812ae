/*
 * Exercises platform services against the real system: finding the pictures folder, saving a
 * shared picture among symbolic links, running child processes, and painting layered sprites. The
 * folder tests go from parsing given text to lookups that read the environment. Some tests change
 * state of the whole process: ScopedEnv puts environment variables back at the end of a scope,
 * while the working directory and the SIGCHLD handling are restored by hand.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>

#include "platform/gfx/sprite_painter.h"
#include "platform/services/desktop_share.h"
#include "platform/services/process.h"
#include "platform/services/xdg_dirs.h"
#include "support/game_fixture.h"

namespace {

TEST(PicturesFolder, TheUserDirsFileNamesIt) {
    // $HOME becomes the folder passed in, and only as a whole path part, so "$HOMEless" gives
    // nothing. Leading spaces and a carriage return are tolerated; a relative path, an unclosed
    // quote or a missing entry gives an empty result.
    struct Case {
        const char* file;
        const char* expected;
    } cases[] = {
        {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         "/home/p/Bilder"},
        {"XDG_PICTURES_DIR=\"/data/pics\"\r\n", "/data/pics"},
        {"  XDG_PICTURES_DIR=\"$HOME/Images\"", "/home/p/Images"},
        {"XDG_PICTURES_DIR=\"relative/pics\"\n", ""},
        {"XDG_PICTURES_DIR=\"$HOMEless\"\n", ""},
        {"XDG_PICTURES_DIR=\"$HOME/unclosed\n", ""},
        {"XDG_MUSIC_DIR=\"$HOME/Music\"\n", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::picturesDirFromUserDirs(c.file, "/home/p"), c.expected) << c.file;
}

// Both folders are passed in, so the environment plays no part, and the answer does not require
// the folder to exist.
TEST(PicturesFolder, WithoutTheFileItIsPicturesInTheHomeFolder) {
    EXPECT_EQ(platform::userPicturesDir("/nonexistent/home", "/nonexistent/config"),
              std::filesystem::path("/nonexistent/home/Pictures"));
}

// Sets an environment variable for one scope (nullptr unsets it).
class ScopedEnv {
  public:
    // The old value is copied before the change, since setenv may invalidate the pointer from
    // getenv. The name is kept as a pointer and must outlive the object, as a literal does.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // The optional tells a variable that was unset from one that was empty, so each returns to its
    // former state.
    ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(PicturesFolder, WithoutAHomeThereIsNoneAndARelativeConfigFolderIsIgnored) {
    {
        ScopedEnv home("HOME", nullptr);
        EXPECT_EQ(platform::userPicturesDir(), std::filesystem::path());
    }
    {
        ScopedEnv home("HOME", "relative/home");
        EXPECT_EQ(platform::userPicturesDir(), std::filesystem::path());
    }
    testing_support::TempDir dir;
    std::filesystem::create_directories(dir.path / "conf");
    std::ofstream(dir.path / "conf" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"/elsewhere\"\n";
    ScopedEnv home("HOME", "/home/p");
    {
        // Relative to where the game happens to be started: not a place to read settings from.
        const std::filesystem::path cwd = std::filesystem::current_path();
        // From here "conf" does lead to the prepared file, so following the relative path would
        // give /elsewhere and fail the check.
        std::filesystem::current_path(dir.path);
        ScopedEnv config("XDG_CONFIG_HOME", "conf");
        EXPECT_EQ(platform::userPicturesDir(), std::filesystem::path("/home/p/Pictures"));
        std::filesystem::current_path(cwd);
    }
    // The same file given by an absolute path is used, which shows that only the relative path
    // kept it out above.
    ScopedEnv config("XDG_CONFIG_HOME", (dir.path / "conf").c_str());
    EXPECT_EQ(platform::userPicturesDir(), std::filesystem::path("/elsewhere"));
}

TEST(DesktopSharePicture, APlantedLinkAtAPictureNameIsPassedOverNeverWrittenThrough) {
    testing_support::TempDir dir;
    platform::DesktopShare::Config config;
    config.folder = dir.path / "Kestrune";
    config.showToast = false;
    platform::DesktopShare share(config);
    // The folder has to exist before the links can be placed in it, ahead of any sharing.
    std::filesystem::create_directories(config.folder);
    const std::filesystem::path kept = dir.path / "notes.txt";
    std::ofstream(kept) << "mine";
    // A dangling link at the first name, a link to the player's file at the second.
    std::filesystem::create_symlink(dir.path / "created-by-link", share.pictureFile(1));
    std::filesystem::create_symlink(kept, share.pictureFile(2));
    platform::Raster picture;
    picture.width = picture.height = 4;
    picture.pixels.assign(16, 0xFF336699u);
    share.sharePicture(picture);
    // exists() follows links, so this looks for the file that writing through the dangling link
    // would have created.
    EXPECT_FALSE(std::filesystem::exists(dir.path / "created-by-link"));
    std::ifstream in(kept);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "mine");
    // Names 1 and 2 are taken, so the picture lands at 3. symlink_status does not follow links, so
    // a link there would not pass as a regular file.
    EXPECT_TRUE(
        std::filesystem::is_regular_file(std::filesystem::symlink_status(share.pictureFile(3))));
}

TEST(Processes, AFailingProgramIsReportedAsFailedWhateverSigchldIsSetTo) {
    // The window's loop once ignored SIGCHLD, and every wait then looked like a success.
    for (auto handling : {SIG_DFL, SIG_IGN}) {
        auto old = std::signal(SIGCHLD, handling);
        EXPECT_NE(platform::runAndWait({"false"}), 0);
        // While SIGCHLD is ignored the system discards a child's exit status and waiting for it
        // fails, so even "true" must give -1, not a success nobody saw.
        EXPECT_EQ(platform::runAndWait({"true"}), handling == SIG_IGN ? -1 : 0);
        std::signal(SIGCHLD, old);
    }
    // A started program gets the default handling back, whatever this process has set.
    auto old = std::signal(SIGCHLD, SIG_IGN);
    // An ignored signal stays ignored across exec, so it must be reset for the child. "self" is
    // grep, which inherits its handling from sh.
    const std::optional<std::string> shown =
        platform::runAndCapture({"sh", "-c", "grep SigIgn /proc/self/status"});
    // Restored before the assertion, which may leave the test early.
    std::signal(SIGCHLD, old);
    ASSERT_TRUE(shown.has_value());
    // The text after the colon is a hexadecimal mask in which bit n - 1 stands for signal n; with
    // SIGCHLD as 17 the bit tested is 0x10000.
    const unsigned long ignored = std::stoul(shown->substr(shown->find(':') + 1), nullptr, 16);
    EXPECT_EQ(ignored & (1ul << (SIGCHLD - 1)), 0ul) << *shown;
}

TEST(LayeredSprite, EachLayerIsPaintedInItsBox) {
    const nlohmann::json recipe = {
        {"kind", "layers"},
        {"size", {100, 100}},
        {"layers",
         {{{"kind", "rounded"}, {"color", "#FF0000"}, {"radius", 0}},
          {{"at", {50, 50, 50, 50}}, {"kind", "rounded"}, {"color", "#0000FF"}, {"radius", 0}}}}};
    // Painting the 100 by 100 recipe at 200 by 200 doubles its boxes, so the blue one covers
    // pixels 100 to 199 both ways. (180, 20) is above it and stays red from the first layer, which
    // has no box and fills the sprite.
    platform::Raster r = platform::paintSprite(recipe, 200, 200, "test");
    ASSERT_EQ(r.width, 200);
    EXPECT_EQ(r.at(20, 20), 0xFFFF0000u);
    EXPECT_EQ(r.at(180, 180), 0xFF0000FFu) << "the second layer sits in the lower right quarter";
    EXPECT_EQ(r.at(180, 20), 0xFFFF0000u);
}

// No layers, a layer that is not an object, a box of zero width and an unknown kind each make the
// whole sprite the fallback, not just the layer.
TEST(LayeredSprite, AMalformedLayerGivesTheStandIn) {
    for (
        const char* bad :
        {R"({"kind": "layers", "layers": []})", R"({"kind": "layers", "layers": [3]})",
         R"({"kind": "layers", "layers": [{"at": [0, 0, 0, 5], "kind": "circle", "color": "#FFF"}]})",
         R"({"kind": "layers", "layers": [{"kind": "nonsense"}]})"}) {
        platform::Raster r = platform::paintSprite(nlohmann::json::parse(bad), 16, 16, "bad");
        ASSERT_FALSE(r.empty());
        EXPECT_EQ(r.at(8, 8), platform::kFallbackSpriteArgb) << bad;
    }
}

}  // namespace
