// The text textures a language round trip leaves behind stay within their byte budget, even
// at a large screen size, and the screen still draws its texts afterwards.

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

}  // namespace
