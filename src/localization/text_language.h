#pragma once

namespace VantorEngine::Localization {

class LocalizedLanguage;

// Shapes all UI text in the language's script from now on (its Pango tag picks the CJK face,
// right-to-left shaping for Arabic, Thai line breaking). The first time a language is applied,
// its texts are checked against the installed fonts; glyphs that no font has are logged, since
// they fall back to boxes.
void applyTextLanguage(const LocalizedLanguage& language);

}  // namespace VantorEngine::Localization
