/*
 * Gives the engine the language's tag on every call, but counts glyphs without a font just once
 * per tag in a run.
 */
#include "localization/text_language.h"

#include <set>
#include <string>

#include "localization/debug_log.h"
#include "localization/localized_language.h"
#include "platform/engine.h"
#include "platform/gfx/text_painter.h"

namespace VantorEngine::Localization {

void applyTextLanguage(const LocalizedLanguage& language) {
    platform::Engine::get().setTextLanguage(language.textLanguage());

    static std::set<std::string> checked;
    // insert reports false for a tag already seen, so switching back to a language repeats no
    // warning.
    if (!checked.insert(language.textLanguage()).second) return;
    std::string all;
    // The line break keeps neighbouring texts apart, so their letters are not shaped as one word.
    for (const auto& record : language.LocalizedStrings()) all += record._value + "\n";
    platform::TextStyle style;
    style.language = language.textLanguage();
    style.boxWidthPx = 0;
    const int missing = platform::countUnknownGlyphs(all, style);
    if (missing > 0)
        Debug::LogWarning(
            "fonts: " + std::to_string(missing) + " glyphs of the " + language.ToString() +
            " texts are in no installed font and fall back to boxes; install fonts-noto-core "
            "and fonts-noto-cjk");
}

}  // namespace VantorEngine::Localization
