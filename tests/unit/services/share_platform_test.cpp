/*
 * Checks how the pictures folder is found from user-dirs text or a fallback, and how layered JSON
 * recipes are painted into ARGB pixels. The folder tests need no real files, and the sprite tests
 * sample single pixels of the returned raster.
 */
#include <gtest/gtest.h>

#include "platform/gfx/sprite_painter.h"
#include "platform/services/xdg_dirs.h"

namespace {

TEST(PicturesFolder, TheUserDirsFileNamesIt) {
    // An empty expected path means the entry is refused: a relative path, an unclosed quote, or
    // $HOME running on into a longer name. Indentation, a CRLF ending and a missing final newline
    // are accepted.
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

TEST(PicturesFolder, WithoutTheFileItIsPicturesInTheHomeFolder) {
    EXPECT_EQ(platform::userPicturesDir("/nonexistent/home", "/nonexistent/config"),
              std::filesystem::path("/nonexistent/home/Pictures"));
}

TEST(LayeredSprite, EachLayerIsPaintedInItsBox) {
    // The 100-unit recipe is painted at 200 pixels, so the box at 50,50 sized 50 by 50 starts at
    // pixel 100,100. The first layer has no box and fills the whole sprite.
    const nlohmann::json recipe = {
        {"kind", "layers"},
        {"size", {100, 100}},
        {"layers",
         {{{"kind", "rounded"}, {"color", "#FF0000"}, {"radius", 0}},
          {{"at", {50, 50, 50, 50}}, {"kind", "rounded"}, {"color", "#0000FF"}, {"radius", 0}}}}};
    platform::Raster r = platform::paintSprite(recipe, 200, 200, "test");
    ASSERT_EQ(r.width, 200);
    EXPECT_EQ(r.at(20, 20), 0xFFFF0000u);
    EXPECT_EQ(r.at(180, 180), 0xFF0000FFu) << "the second layer sits in the lower right quarter";
    EXPECT_EQ(r.at(180, 20), 0xFFFF0000u);
}

TEST(LayeredSprite, AMalformedLayerGivesTheStandIn) {
    // These strings are valid JSON, so parsing succeeds and paintSprite itself must reject the
    // empty list, non-object layer, zero-width box or unknown kind.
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
