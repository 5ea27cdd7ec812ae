/*
 * Paints and measures text in many scripts and checks size, ink, chosen font and log. Measuring
 * and painting must agree to the pixel, since layout relies on the one to make room for the other.
 * Further tests cover wrapping and shrinking into a box, scaling, and input that has to be
 * repaired rather than refused. The fonts and the log belong to the whole process, so the tests
 * that touch them first bring them into a known state.
 */
#include "platform/gfx/text_painter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "unit/gfx/gfx_test_support.h"

namespace {

using platform::TextStyle;

struct ScriptCase {
    const char* name;
    const char* text;
    const char* language;
    const char* family;
};

TEST(TextPainter, EveryScriptDrawsRealGlyphs) {
    const std::vector<ScriptCase> cases = {
        {"Latin", "Best score", "en", "Noto Sans"},
        {"Cyrillic", "Лучший счёт", "ru", "Noto Sans"},
        {"Arabic", "أفضل نتيجة 120", "ar", "Noto Sans"},
        {"Devanagari", "सर्वश्रेष्ठ स्कोर", "hi", "Noto Sans"},
        {"Bengali", "সেরা স্কোর", "bn", "Noto Sans"},
        {"Tamil", "சிறந்த மதிப்பெண்", "ta", "Noto Sans"},
        {"Thai", "คะแนนสูงสุด 120", "th", "Noto Sans"},
        {"Simplified Chinese", "最高分", "zh-cn", "Noto Sans"},
        {"Traditional Chinese", "最高分數", "zh-tw", "Noto Sans"},
        {"Japanese", "ベストスコア", "ja", "Noto Sans"},
        {"Korean", "최고 점수", "ko", "Noto Sans"},
        {"Icons", "\uF04B\uF013\uF0A6\uF1E2", "en", "FontAwesome"},
    };
    for (const ScriptCase& c : cases) {
        SCOPED_TRACE(c.name);
        TextStyle style;
        style.language = c.language;
        style.family = c.family;
        // Checked before painting, because a missing glyph is usually drawn as a box, which has
        // ink and a size of its own.
        EXPECT_EQ(platform::countUnknownGlyphs(c.text, style), 0);
        const platform::Raster raster = platform::paintText(c.text, style);
        ASSERT_FALSE(raster.empty());
        const platform::TextMetrics metrics = platform::measureText(c.text, style);
        EXPECT_EQ(metrics.widthPx, raster.width);
        EXPECT_EQ(metrics.heightPx, raster.height);
        // Real strokes: a fair share of solid pixels, not a blank or a hairline box.
        EXPECT_GT(gfxtest::countPixels(raster, 200), raster.width * raster.height / 40);
    }
}

// Chinese, Japanese and Korean share code points for characters they draw differently. The text is
// the same in every case, so only the language can select the face.
TEST(TextPainter, HanCharactersUseTheFaceOfTheLanguage) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"zh-cn", "Noto Sans CJK SC"},
        {"zh-tw", "Noto Sans CJK TC"},
        {"ja", "Noto Sans CJK JP"},
        {"ko", "Noto Sans CJK KR"},
    };
    for (const auto& [language, face] : cases) {
        SCOPED_TRACE(language);
        TextStyle style;
        style.language = language;
        const std::vector<std::string> families = platform::fontFamiliesUsed("骨直", style);
        // Exactly one family: a second would mean that the two characters came from different
        // faces. It also guards the index below.
        ASSERT_EQ(families.size(), 1u);
        EXPECT_EQ(families[0], face);
    }
}

// How many mappings of the CJK font files the process holds.
int mappedCjkFaces() {
    // Linux lists each mapping of the process on its own line here, so one font file can count
    // several times; only zero against non-zero matters. If the file can't be opened the count is
    // 0, which the first check in the test below would report.
    std::ifstream maps("/proc/self/maps");
    int count = 0;
    for (std::string line; std::getline(maps, line);)
        if (line.find("NotoSansCJK") != std::string::npos) ++count;
    return count;
}

TEST(TextPainter, ReleasingTheFontsLetsTheFacesOfTheScriptsLeftBehindGo) {
    for (const char* language : {"zh-cn", "zh-tw", "ja", "ko"}) {
        TextStyle style;
        style.language = language;
        // True for "ja" alone, so a bold face is asked for as well as regular ones.
        style.bold = language[0] == 'j';
        ASSERT_FALSE(platform::paintText("最高分 設定 骨直", style).empty());
    }
    // Without this, the final check for zero would also pass if the CJK fonts had never been
    // loaded.
    ASSERT_GT(mappedCjkFaces(), 0) << "the CJK faces were never opened";
    platform::releaseTextFonts();
    TextStyle english;
    english.language = "en";
    // Painting must work again straight after the release, and English text must not bring the CJK
    // faces back.
    ASSERT_FALSE(platform::paintText("Best score", english).empty());
    EXPECT_EQ(mappedCjkFaces(), 0) << "a face of a language left behind is still mapped";
}

TEST(TextPainter, WrappedTextStaysInsideTheBox) {
    const std::vector<ScriptCase> cases = {
        {"English", "The quick brown fox jumps over the lazy dog again", "en", "Noto Sans"},
        {"Thai", "คะแนนสูงสุดของคุณในโหมดคลาสสิกวันนี้", "th", "Noto Sans"},
    };
    for (const ScriptCase& c : cases) {
        SCOPED_TRACE(c.name);
        TextStyle style;
        style.language = c.language;
        const platform::TextMetrics oneLine = platform::measureText(c.text, style);
        style.boxWidthPx = 220;
        // Text more than twice as wide as the box can't fit on two lines at its natural size, so
        // wrapping is really needed. Thai puts no spaces between words, so its breaks must be
        // found without them.
        ASSERT_GT(oneLine.widthPx, 2 * style.boxWidthPx);
        const platform::Raster raster = platform::paintText(c.text, style);
        // The raster takes the full box width even where the lines are shorter.
        EXPECT_EQ(raster.width, style.boxWidthPx);
        // Wrapped onto several lines rather than cut off or shrunk into one.
        EXPECT_GE(raster.height, 2 * oneLine.heightPx);
        EXPECT_GT(gfxtest::countPixels(raster, 200), 0);
    }
}

TEST(TextPainter, ShrinkToFitKeepsALongWordWhole) {
    TextStyle style;
    style.sizePx = 48;
    const char* word = "Unbreakable";
    const platform::TextMetrics natural = platform::measureText(word, style);
    // Three quarters of the natural width: the word can't fit unshrunk, and shrinking to fit
    // should leave about 75% of the height, well between the limits checked below.
    style.boxWidthPx = natural.widthPx * 3 / 4;

    for (const bool wrap : {true, false}) {
        SCOPED_TRACE(wrap ? "wrapping" : "one line");
        style.wrap = wrap;
        style.shrinkToFit = true;
        const platform::Raster shrunk = platform::paintText(word, style);
        EXPECT_LE(shrunk.width, style.boxWidthPx);
        EXPECT_LT(shrunk.height, natural.heightPx);  // one smaller line, not two
        EXPECT_GT(shrunk.height, natural.heightPx / 2);
    }
    // Without shrinking, the wrapped word has to break between characters.
    style.wrap = true;
    style.shrinkToFit = false;
    const platform::Raster broken = platform::paintText(word, style);
    EXPECT_LE(broken.width, style.boxWidthPx);
    // Two lines at full size, less 2 px of slack.
    EXPECT_GE(broken.height, 2 * natural.heightPx - 2);
}

TEST(TextPainter, ShrinkToFitKeepsWrappedTextWithinTheBoxHeight) {
    TextStyle style;
    style.boxWidthPx = 300;
    // Wrapping alone settles the width; the height limit is what may force a smaller size. Neither
    // wrap nor shrinkToFit is set, so this also covers the defaults.
    style.boxHeightPx = 90;
    const char* text = "Place the pieces on the board and fill whole rows or columns to clear them";
    const platform::Raster raster = platform::paintText(text, style);
    EXPECT_EQ(raster.width, 300);
    EXPECT_LE(raster.height, 90);
    EXPECT_GT(gfxtest::countPixels(raster, 200), 0);
}

TEST(TextPainter, EmptyAndBrokenInput) {
    platform::setLogEchoToStderr(false);
    platform::journal().take();
    TextStyle style;
    EXPECT_TRUE(platform::paintText("", style).empty());
    EXPECT_EQ(platform::measureText("", style).widthPx, 0);

    // C3 opens a two-byte UTF-8 sequence, but 28 is a plain "(" and can't continue it. The rest of
    // the text must still be drawn.
    const platform::Raster repaired = platform::paintText("ok \xC3\x28 ok", style);
    EXPECT_FALSE(repaired.empty());
    EXPECT_TRUE(gfxtest::warned("UTF-8"));

    // A negative size must be replaced by a usable one and reported, not give an empty raster.
    style.sizePx = -3;
    EXPECT_FALSE(platform::paintText("size", style).empty());
    EXPECT_TRUE(gfxtest::warned("sizePx"));
    // There is no fixture to restore the echo. The checks above are all EXPECTs, which carry on
    // after a failure; an ASSERT could leave before this line.
    platform::setLogEchoToStderr(true);
}

}  // namespace

TEST(TextPainter, AScaleDrawsTheLaidOutTextLargerLikeALargerSize) {
    TextStyle style;
    style.sizePx = 30;
    const platform::Raster plain = platform::paintText("Kestrune 42", style);
    style.scale = 2.f;
    const platform::Raster scaled = platform::paintText("Kestrune 42", style);
    const platform::TextMetrics measured = platform::measureText("Kestrune 42", style);
    style.scale = 1.f;
    // 30 px at scale 2 and 60 px at scale 1 should look alike. The width may differ by a
    // twentieth, because glyph advances can round differently at each size.
    style.sizePx = 60;
    const platform::Raster larger = platform::paintText("Kestrune 42", style);
    ASSERT_FALSE(plain.empty());
    EXPECT_NEAR(scaled.width, 2 * plain.width, 2);
    EXPECT_NEAR(scaled.height, 2 * plain.height, 2);
    EXPECT_NEAR(scaled.width, larger.width, larger.width / 20);
    EXPECT_EQ(measured.widthPx, scaled.width);
    EXPECT_EQ(measured.heightPx, scaled.height);
    // As much ink as the larger size, within hinting's few percent.
    const int inkScaled = gfxtest::countPixels(scaled, 128);
    const int inkLarger = gfxtest::countPixels(larger, 128);
    EXPECT_NEAR(inkScaled, inkLarger, inkLarger / 10);
    // A scale out of range is ignored rather than painting nothing or a huge raster.
    style.sizePx = 30;
    // NaN needs its own case: every ordered comparison with it is false, so a test such as "scale
    // <= 0 or too large" would let it through. The size is back at 30 so that the width can be
    // compared with the unscaled raster.
    for (float bad : {0.f, -1.f, 1000.f, std::numeric_limits<float>::quiet_NaN()}) {
        style.scale = bad;
        const platform::Raster r = platform::paintText("Kestrune 42", style);
        EXPECT_EQ(r.width, plain.width) << bad;
    }
}
