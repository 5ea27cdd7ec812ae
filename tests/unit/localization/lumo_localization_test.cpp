// The catalogue's lookups, language changes and failure reports, on small catalogues built
// in the test and on data folders written by it.

#include "localization/lumo_localization.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "localization/localized_audio.h"
#include "localization/localized_string.h"
#include "localization/lumo_string.h"
#include "platform/core/journal.h"
#include "platform/core/prefs_store.h"
#include "platform/time/clock.h"
#include "platform/ui/text.h"
#include "unit/localization/localization_test_support.h"

namespace {

using namespace VantorEngine::Localization;
using VantorEngine::StringKV;

// Returns shared ownership, so a test can hand the table to the catalogue and still inspect or
// change it through its own pointer.
std::shared_ptr<LocalizedLanguage> table(Language language, std::vector<StringKV> strings) {
    auto t = std::make_shared<LocalizedLanguage>(std::move(strings));
    t->setLanguage(language);
    return t;
}

// Each test gets a new engine with one small catalogue. The static LumoLocalization functions find
// that catalogue through its singleton, so the tests use them without passing lumo_.
class LumoCatalogue : public loctest::LocalizationFixture {
  protected:
    void SetUp() override {
        LocalizationFixture::SetUp();
        start();
        // English knows both keys, French only one; there is no German table.
        auto* node = spawn("Catalogue");
        lumo_ = node->addComponent<LumoLocalization>();
        // English goes in first; the audio test further down reaches it as
        // LocalizedLanguages()[0].
        lumo_->AddLanguage(table(Language::English, {{"Title", "Play"}, {"Best", "Best: {0}"}}));
        lumo_->AddLanguage(table(Language::French, {{"Title", "Jouer"}}));
    }
    // A text widget keyed to `key`, started.
    platform::Text* keyedText(const std::string& key) {
        auto* node = spawn("Label_" + key);
        auto* text = node->addComponent<platform::Text>();
        // The key has to be set before the frame runs, because the widget looks up its text when
        // it starts.
        node->addComponent<LocalizedString>()->key = key;
        frames(1);
        return text;
    }
    std::string appLanguagePref() {
        // The fallback text tells a missing preference apart from one stored as an empty string.
        return engine_->prefs().getString(LumoLocalization::ApplicationLanguagePreferenceKey,
                                          "<absent>");
    }
    LumoLocalization* lumo_ = nullptr;
};

// A missing translation gives an empty string on each route: the widget, the plain and formatted
// lookups, and LumoString. The English text is not borrowed, although English has the key.
TEST_F(LumoCatalogue, AKeyTheLanguageLacksGivesNoTextAndNoFallback) {
    platform::Text* best = keyedText("Best");
    EXPECT_EQ(best->text, "Best: {0}");  // the default language, English, became current
    ASSERT_TRUE(LumoLocalization::ChangeLanguage(Language::French));
    EXPECT_EQ(best->text, "");
    EXPECT_EQ(LumoLocalization::GetValueOf("Best"), "");
    EXPECT_EQ(LumoLocalization::GetValueOf("title"), "");  // keys are case-sensitive
    EXPECT_EQ(LumoLocalization::GetFormatedValueOf("Best", {"12"}), "");
    EXPECT_EQ(LumoString("Best").str(), "");
    EXPECT_EQ(LumoString("Title").str(), "Jouer");
    ASSERT_TRUE(LumoLocalization::ChangeLanguage(Language::English));
    EXPECT_EQ(LumoString("Best").Format(1200), "Best: 1200");
}

TEST_F(LumoCatalogue, ChangingToALanguageWithoutTablesChangesNothingButTheCurrentLanguage) {
    platform::Text* title = keyedText("Title");
    ASSERT_TRUE(LumoLocalization::ChangeLanguage(Language::French));
    ASSERT_EQ(title->text, "Jouer");
    int raised = 0;
    // The callback is static and captures a local by reference, so it must be cleared before the
    // test returns. The checks after this line are EXPECTs, which let the test reach that reset.
    LumoLocalization::onLanguageChanged = [&] { ++raised; };

    // A failed change returns false, raises no event and leaves the stored preference and the
    // visible text at French.
    EXPECT_FALSE(LumoLocalization::ChangeLanguage(Language::German));
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(appLanguagePref(), "French");
    EXPECT_EQ(title->text, "Jouer");
    // Peeking does not trigger the fallback to the default language, so it has to come before the
    // lookup below, which does.
    EXPECT_EQ(LumoLocalization::PeekCurrentLanguageName(), "");
    // The next lookup makes the default language current again.
    EXPECT_EQ(LumoLocalization::GetValueOf("Title"), "Play");
    EXPECT_EQ(LumoLocalization::CurrentLanguage(), Language::English);
    // The fallback is a regular change of language and raises the event once.
    EXPECT_EQ(raised, 1);
    LumoLocalization::onLanguageChanged = nullptr;
}

TEST_F(LumoCatalogue, TheDefaultLanguageComesFromItsPreference) {
    // The order matters: the rows share one preference store and nothing deletes a value, so the
    // absent case must come first.
    const std::vector<std::pair<const char*, Language>> cases = {
        {nullptr, Language::English},  // absent
        {"French", Language::French},
        {"french", Language::English},  // not a name: logged, English
        {"", Language::English},
    };
    for (const auto& [stored, expected] : cases) {
        SCOPED_TRACE(stored ? stored : "absent");
        if (stored)
            engine_->prefs().setString(LumoLocalization::DefaultLanguagePreferenceKey, stored);
        EXPECT_EQ(lumo_->DefaultLanguage(), expected);
        // The call reads the preference afresh and also stores the result in the member, here
        // overwriting the previous row's language.
        EXPECT_EQ(lumo_->m_defaultLanguage, expected);
    }
}

TEST_F(LumoCatalogue, AWidgetStartedTwiceIsRegisteredOnceAndFollowsEveryChange) {
    platform::Text* title = keyedText("Title");
    auto* localized = title->node().getComponent<LocalizedString>();
    // The widget already started in keyedText, so this is its second start.
    localized->start();
    // A change refreshes each registry entry once: one entry means one refresh.
    const platform::Handle<LocalizedString> handle(localized);
    // The registry is static and may hold entries from other tests, so the test counts its own
    // handle and not the size.
    auto& registry = LocalizedString::LocalizedStrings;
    EXPECT_EQ(std::count(registry.begin(), registry.end(), handle), 1);
    for (auto [language, expected] : {std::pair{Language::French, "Jouer"},
                                      {Language::English, "Play"},
                                      {Language::French, "Jouer"}}) {
        ASSERT_TRUE(LumoLocalization::ChangeLanguage(language));
        EXPECT_EQ(title->text, expected);
    }
    // A widget whose node is gone stays registered and is skipped.
    title->node().destroy();
    frames(1);
    EXPECT_TRUE(LumoLocalization::ChangeLanguage(Language::English));
}

// Without a Text component beside it, the widget logs the fact and stays out of the registry, so
// later changes of language do not reach it.
TEST_F(LumoCatalogue, AWidgetWithoutItsTextIsInert) {
    auto* node = spawn("NoText");
    node->addComponent<LocalizedString>()->key = "Title";
    frames(1);
    EXPECT_TRUE(contains(logged(), "has no UI text widget"));
    const platform::Handle<LocalizedString> handle(node->getComponent<LocalizedString>());
    auto& registry = LocalizedString::LocalizedStrings;
    EXPECT_EQ(std::count(registry.begin(), registry.end(), handle), 0);
}

// The key lists decide what may stay, and the table decides the order: the list C, A, B leaves the
// records as A, B, C, with Gone removed from between A and B.
TEST_F(LumoCatalogue, ValidateDropsUnknownKeysAndKeepsTheOrder) {
    auto t = table(Language::Spanish, {{"A", "1"}, {"Gone", "x"}, {"B", "2"}, {"C", "3"}});
    t->SetSprite("Flag", "flag_es");
    t->SetSprite("Old", "old");
    lumo_->AddLanguage(t);
    // The accessors return references, so these assignments change the catalogue itself.
    lumo_->StringKeys() = {"C", "A", "B"};
    lumo_->SpriteKeys() = {"Flag"};
    lumo_->Validate();
    std::vector<std::string> keys;
    for (auto& r : t->LocalizedStrings()) keys.push_back(r._key);
    EXPECT_EQ(keys, (std::vector<std::string>{"A", "B", "C"}));
    ASSERT_EQ(t->LocalizedSprites().size(), 1u);
    EXPECT_EQ(t->LocalizedSprites()[0]._key, "Flag");
    EXPECT_TRUE(t->LocalizedAudio().empty());
    // The ranges follow the key lists: no audio keys give 0, three string keys give 3.
    EXPECT_EQ(lumo_->GetAudioMaxRange(), 0);
    EXPECT_EQ(lumo_->GetStringMaxRange(), 3);
    EXPECT_EQ(lumo_->Keys().at("strings"), lumo_->StringKeys());
}

// French is already present and gets the new text, while German is added, so two languages become
// three.
TEST_F(LumoCatalogue, ReplacingALanguageSwapsItsTextsOrAddsIt) {
    lumo_->ReplaceLocalizedLanguage(table(Language::French, {{"Title", "Lancer"}}));
    lumo_->ReplaceLocalizedLanguage(table(Language::German, {{"Title", "Spielen"}}));
    EXPECT_EQ(lumo_->LanguageCount(), 3);
    EXPECT_TRUE(lumo_->HasLanguage(Language::German));
    ASSERT_TRUE(LumoLocalization::ChangeLanguage(Language::French));
    EXPECT_EQ(LumoLocalization::GetValueOf("Title"), "Lancer");
}

TEST_F(LumoCatalogue, ASecondCatalogueIsReportedAndRemoved) {
    LumoLocalization* first = LumoLocalization::Instance();
    ASSERT_EQ(first, lumo_);
    auto* second = spawn("Second")->addComponent<LumoLocalization>();
    EXPECT_EQ(LumoLocalization::Instance(), first);
    // The second catalogue's node is already marked when addComponent returns, but it exists until
    // the next frame. The pointer must not be used after that.
    EXPECT_TRUE(second->node().destroyPending());
    frames(1);
    // The surviving node is renamed with this suffix, so code that searches for it by name needs
    // the longer form.
    EXPECT_EQ(lumo_->node().name(), "Catalogue (Singleton)");
}

TEST_F(LumoCatalogue, LocalizedAudioPlaysTheLanguagesClipOrSaysWhy) {
    // English is the default language, so the lookup in Play() lands in this table without an
    // explicit change of language.
    lumo_->LocalizedLanguages()[0]->SetAudio("Hello", "Hello");
    auto* audio = spawn("Voice")->addComponent<LocalizedAudio>();
    struct Case {
        const char* key;
        const char* logged;  // "" = plays
    };
    // The messages are compared as they are logged, including the double space and the missing gap
    // before the key.
    for (const Case& c : std::vector<Case>{{"", "This audio key is null"},
                                           {"Bye", "There is not localized audio with the  keyBye"},
                                           {"Hello", ""}}) {
        SCOPED_TRACE(c.key);
        platform::journal().clear();
        audio->key = c.key;
        audio->Play();
        bool played = false;
        std::vector<std::string> lines;
        // Reads the journal directly, because logged() would throw away the sound entries that
        // prove the clip was played.
        for (const auto& e : platform::journal().take()) {
            if (e.value("kind", "") == "sound" && e.value("clip", "") == "Hello") played = true;
            if (e.value("kind", "") == "log") lines.push_back(e.value("message", ""));
        }
        EXPECT_EQ(played, std::string(c.logged).empty());
        if (*c.logged) {
            EXPECT_TRUE(contains(lines, c.logged));
        }
    }
}

// With no scene name set, the call must stop at the log message and not start the delayed routine.
TEST_F(LumoCatalogue, LoadNextLevelWithoutASceneLoadsNothing) {
    LumoLocalization::LoadNextLevel();
    EXPECT_TRUE(contains(logged(), "There is no specifed scene to load"));
    EXPECT_FALSE(lumo_->isRoutineRunning("LoadNextLevel"));
}

TEST_F(LumoCatalogue, TextsNoFontCanShowAreReportedOnceWhenTheLanguageIsApplied) {
    // U+0378 is unassigned: no font has it, so Pango draws a box.
    auto broken = table(Language::Welsh, {{"Title", "Chwarae \u0378"}});
    // Differs from the Welsh code cy, so the check on the engine shows that the table's own text
    // language is passed on.
    broken->setTextLanguage("cy-x-test");
    lumo_->AddLanguage(broken);
    // Drops what was logged so far, so the next check sees nothing but this change of language.
    logged();
    ASSERT_TRUE(LumoLocalization::ChangeLanguage(Language::Welsh));
    EXPECT_TRUE(contains(logged(), "glyphs of the Welsh texts are in no installed font"));
    EXPECT_EQ(engine_->textLanguage(), "cy-x-test");
    // Going to English and back applies Welsh a second time. The previous logged() emptied the
    // journal, so a repeated report would be visible.
    ASSERT_TRUE(LumoLocalization::ChangeLanguage(Language::English));
    ASSERT_TRUE(LumoLocalization::ChangeLanguage(Language::Welsh));
    EXPECT_FALSE(contains(logged(), "in no installed font"));
}

// Data folders with a broken or missing localization template.
class LumoTemplate : public loctest::LocalizationFixture {};

// Each row writes its own folder and starts a new engine on it, so no catalogue carries over. In
// the last row one table is unreadable, but English still loads and the set-up counts as working.
TEST_F(LumoTemplate, EachBrokenSetUpIsReportedAndServesNoText) {
    const std::string englishTable = R"({"language": "English", "strings": {"Title": "Play"}})";
    // Names no language itself: it points to tables/list, and that file decides what is loaded.
    // File names in the list are relative to its folder, so French.json is tables/French.json.
    const std::string frenchOnly =
        R"({"name": "P", "components": [{"type": "LumoLocalization", "catalogue": "tables/list"}]})";
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;
        const char* logged;
        bool works;  // the first LoadIfNotInScene succeeds
    };
    const std::vector<Case> cases = {
        {"no template", {}, "LumoLocalizationPrefab is missing from the packaged resources", false},
        {"no languages",
         {{"LumoLocalizationPrefab.json",
           R"({"name": "P", "components": [{"type": "LumoLocalization"}]})"}},
         "LumoLocalization is not Setup ! ",
         false},
        {"no default language",
         {{"LumoLocalizationPrefab.json", frenchOnly},
          {"tables/list.json", R"([{"language": "French", "file": "French.json"}])"},
          {"tables/French.json", R"({"language": "French", "strings": {"Title": "Jouer"}})"}},
         "English language is not register in LumoLocalization !",
         false},
        {"a broken table beside a good one",
         {{"LumoLocalizationPrefab.json", frenchOnly},
          {"tables/list.json",
           R"([{"language": "French", "file": "French.json"}, {"language": "English", "file": "English.json"}])"},
          {"tables/French.json", "{not json"},
          {"tables/English.json", englishTable}},
         "tables/French.json is not valid JSON",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loctest::DataFolder data;
        for (const auto& [file, text] : c.files) data.write(file, text);
        start(data.dir.path);
        EXPECT_EQ(LumoLocalization::LoadIfNotInScene(), c.works);
        // Also empties the journal, so the lines collected later come from the two lookups alone.
        const std::vector<std::string> lines = logged();
        EXPECT_TRUE(contains(lines, c.logged));
        EXPECT_EQ(LumoLocalization::GetValueOf("Title"), c.works ? "Play" : "");
        EXPECT_EQ(LumoLocalization::GetSprite("Flag"), "");
        // Without a template no catalogue exists, and every lookup says so; a catalogue that
        // was created answers (with nothing) from then on.
        const bool absent = c.files.empty();
        const std::vector<std::string> later = logged();
        // The message exists in two spellings, and without a catalogue the two lookups together
        // must produce both.
        EXPECT_EQ(contains(later, "Lumo Localization is not initialized !"), absent);
        EXPECT_EQ(contains(later, "LumoLocalization is not initialized !"), absent);
    }
}

// The catalogue and Old start side by side under the root. The switch must remove Old, bring in
// Fresh from the scene file and leave the catalogue in place.
TEST_F(LumoTemplate, TheNextSceneReplacesTheOldOneAfterItsDelayInRealTime) {
    loctest::DataFolder data;
    data.write("Scenes/Next.json", R"({"name": "Scene", "children": [{"name": "Fresh"}]})");
    start(data.dir.path);
    auto* lumo = spawn("Catalogue")->addComponent<LumoLocalization>();
    spawn("Old");
    lumo->m_nextScene.sceneName = "Next";
    lumo->m_loadSceneDelay = 1;
    engine_->clock().setTimeScale(0.0);  // paused: the delay still runs out
    LumoLocalization::LoadNextLevel();
    EXPECT_EQ(engine_->clock().timeScale(), 1.0);
    // LoadNextLevel has just set the time scale back to 1, so the clock is paused again to show
    // that the delay does not depend on scaled time.
    engine_->clock().setTimeScale(0.0);
    // 50 frames are about 0.83 s, still short of the delay of 1.
    frames(50);
    // The reference is used again after the switch, so the root node itself must stay and just its
    // children change.
    platform::Node& root = engine_->scene().root();
    EXPECT_NE(root.find("Old"), nullptr);
    // 70 frames in total are about 1.17 s, past the delay.
    frames(20);
    EXPECT_EQ(root.find("Old"), nullptr);
    EXPECT_NE(root.find("Fresh"), nullptr);
    EXPECT_NE(root.find("Catalogue (Singleton)"), nullptr);  // the catalogue survives
}

}  // namespace
