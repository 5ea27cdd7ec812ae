// The text textures a language round trip leaves behind stay within their byte budget, even
// at a large screen size, and the screen still draws its texts afterwards; a change of
// language keeps none of the texts of the one before.

#include <gtest/gtest.h>

#include "localization/lumo_localization.h"
#include "platform/render/frame_capture.h"
#include "platform/render/painter.h"
#include "support/game_fixture.h"

namespace {

using VantorEngine::Localization::Language;
using VantorEngine::Localization::LumoLocalization;

class TextCache : public testing_support::GameFixture {};

TEST_F(TextCache, ALanguageRoundTripStaysWithinTheBudget) {
    ok("click BtnTrans");
    ok("wait 1");
    platform::FrameCapture big({720, 1280}, 1440, 2560);
    ASSERT_TRUE(big.render());
    const size_t english = big.painter()->cachedTextBytes();
    EXPECT_GT(english, 0u);
    for (int i = 0; i < VantorEngine::Localization::kLanguageCount; ++i) {
        LumoLocalization::ChangeLanguage(static_cast<Language>(i));
        ok("frames 1");
        ASSERT_TRUE(big.render());
        EXPECT_LE(big.painter()->cachedTextBytes(), size_t{6} << 20) << "language " << i;
    }
    LumoLocalization::ChangeLanguage(Language::English);
    ok("frames 1");
    ASSERT_TRUE(big.render());
    EXPECT_LE(big.painter()->cachedTextBytes(), size_t{6} << 20);
    EXPECT_GE(big.painter()->cachedTextBytes(), english / 2);  // English texts painted again
}

// A change of language lets go of the texts painted for the one before: what stays cached is
// what the new language's frame drew, and the same screen drawn again in the first language
// holds the same texts as at first.
TEST_F(TextCache, AChangeOfLanguageKeepsOnlyTheNewLanguagesTexts) {
    platform::FrameCapture capture({720, 1280});
    ASSERT_TRUE(capture.render());
    const size_t english = capture.painter()->cachedTextBytes();
    ASSERT_GT(english, 0u);
    LumoLocalization::ChangeLanguage(Language::Japanese);
    ok("frames 1");
    ASSERT_TRUE(capture.render());
    const size_t japanese = capture.painter()->cachedTextBytes();
    EXPECT_GT(japanese, 0u);
    LumoLocalization::ChangeLanguage(Language::English);
    ok("frames 1");
    ASSERT_TRUE(capture.render());
    EXPECT_EQ(capture.painter()->cachedTextBytes(), english);
    EXPECT_EQ(capture.painter()->textLanguage(), "en");
}

}  // namespace
