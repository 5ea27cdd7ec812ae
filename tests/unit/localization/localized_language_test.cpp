/*
 * Tests the table of one language on its own, then the full set that ships with the program. The
 * small tests build a LocalizedLanguage by hand and check its flag path, its records and its
 * translation progress. The last one instantiates the real template and compares every table with
 * the key lists in R3, so a key without a text in some language fails here.
 */
#include "localization/localized_language.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "localization/language_tables.h"
#include "localization/locale.h"
#include "localization/lumo_localization.h"
#include "localization/r3.h"
#include "platform/resources/resources.h"
#include "platform/templates/template_loader.h"
#include "unit/localization/localization_test_support.h"

namespace {

using namespace VantorEngine::Localization;

class LanguageTables : public loctest::LocalizationFixture {
  protected:
    void SetUp() override {
        LocalizationFixture::SetUp();
        // Uses the default data folder, because the flag sprites and the shipped template are read
        // from it.
        start();
    }
};

TEST_F(LanguageTables, TheFlagIsTheLowerCasedPathOfTheLanguage) {
    const std::vector<std::pair<Language, const char*>> cases = {
        {Language::English, "flags/english_flag"},
        {Language::ChineseTW, "flags/chinesetw_flag"},
        {Language::Indonesian, "flags/indonesian_flag"},
    };
    for (const auto& [language, path] : cases) {
        SCOPED_TRACE(path);
        LocalizedLanguage table;
        // The flag, name and code checked below all follow from this value.
        table.setLanguage(language);
        EXPECT_EQ(LocalizedLanguage::FlagPath(language), path);
        EXPECT_EQ(table.Flag(), path);  // the sprite recipes have every flag
        EXPECT_EQ(table.LanguageName(), languageName(language));
        EXPECT_EQ(table.LanguageCode(), LanguageExtensions::Code(language));
    }
}

TEST_F(LanguageTables, RecordsAreFoundByExactKeyAndSetInPlace) {
    LocalizedLanguage table({{"Play", "Jouer"}, {"play", "jouer"}});
    table.SetString("Play", "Lancer");
    // Play already exists and keeps its place at index 0, while Home is new and is appended: 2 + 1
    // = 3 records.
    table.SetString("Home", "Accueil");
    ASSERT_EQ(table.LocalizedStrings().size(), 3u);
    EXPECT_EQ(table.LocalizedStrings()[0]._value, "Lancer");
    // Lookups return a pointer into the table, or nullptr when the key is absent.
    EXPECT_EQ(*table.GetString("play"), "jouer");
    EXPECT_EQ(table.GetString("PLAY"), nullptr);
    EXPECT_EQ(table.GetAudio("Play"), nullptr);
    EXPECT_TRUE(table.LocalizedAudio().empty());
}

TEST_F(LanguageTables, TranslationProgressEndsAtItsLastStep) {
    LocalizedLanguage table;
    table.isBeingAutoTranslated = true;
    // With four steps each call adds a quarter. The fourth does not stop at 1 but sets the
    // progress back to 0 and clears the flag.
    const std::vector<float> progress = {0.25f, 0.5f, 0.75f, 0.f};
    for (float expected : progress) {
        table.UpdateTranslationProgress(4);
        EXPECT_FLOAT_EQ(table.translationProgress, expected);
    }
    EXPECT_FALSE(table.isBeingAutoTranslated);
    EXPECT_EQ(table.translationStep, 4);  // the counter is not reset
}

// Reads the template as shipped, without adding the node to a scene or running a frame.
TEST_F(LanguageTables, TheShippedTemplateServesEveryKeyInEveryLanguage) {
    auto node =
        platform::TemplateLoader(engine_->resources()).instantiate(LumoLocalization::PrefabName);
    ASSERT_NE(node, nullptr);
    auto* lumo = node->getComponent<LumoLocalization>();
    ASSERT_NE(lumo, nullptr);
    ASSERT_EQ(lumo->LanguageCount(), kLanguageCount);

    auto split = [](std::string names) {
        std::vector<std::string> keys;
        // For "a,b" the first pass cuts at index 1 and moves on to 2; the second finds no comma,
        // takes the rest and ends the loop. An empty list gives one empty key.
        for (size_t at = 0; at != std::string::npos;) {
            const size_t comma = names.find(',', at);
            keys.push_back(names.substr(at, comma == std::string::npos ? comma : comma - at));
            at = comma == std::string::npos ? comma : comma + 1;
        }
        return keys;
    };
    const std::vector<std::string> stringKeys = split(R3::strings::Names);
    // Vector equality includes the order, so the names in R3 and the catalogue's keys must be
    // listed alike.
    EXPECT_EQ(split(R3::audios::Names), lumo->AudioKeys());
    EXPECT_EQ(split(R3::sprites::Names), lumo->SpriteKeys());
    for (int i = 0; i < kLanguageCount; ++i) {
        const auto& table = lumo->LocalizedLanguages()[static_cast<size_t>(i)];
        SCOPED_TRACE(table->ToString());
        // The tables must lie in enum order, since the index is cast straight to a Language.
        EXPECT_EQ(table->Language(), static_cast<Language>(i));
        EXPECT_NE(table->textLanguage(), "");
        for (const std::string& key : stringKeys) {
            const std::string* text = table->GetString(key);
            EXPECT_TRUE(text && !text->empty()) << key;
        }
        // Every key the catalogue knows, and only those: validating removes nothing.
        const size_t before = table->LocalizedStrings().size();
        EXPECT_EQ(before, lumo->StringKeys().size());
        // This key exists in every language and holds that language's own flag.
        const VantorEngine::SpriteName* sprite = table->GetSprite("LocalizedSprite");
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(*sprite, table->Flag());
        EXPECT_NE(table->GetAudio("Hello"), nullptr);
    }
    // Validate edits the tables in place, so their sizes are read again afterwards.
    lumo->Validate();
    for (const auto& table : lumo->LocalizedLanguages())
        EXPECT_EQ(table->LocalizedStrings().size(), lumo->StringKeys().size()) << table->ToString();
}

}  // namespace
