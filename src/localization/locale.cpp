/*
 * Holds the catalogue that ties language names to language codes. The entries are global objects
 * that can be changed, and every lookup hands out pointers to them, so a setter call on one is
 * seen by all users. Language values reach an entry by name alone: languageName gives the text and
 * WithName searches for it. A new language therefore needs its definition here, a place in
 * AllLocales and the same spelling in the name table.
 */
#include "localization/locale.h"

namespace VantorEngine::Localization {

// Definition order is declaration order, so the entries exist in that order.
Locale Locale::Bengali{"Bengali", "bn", ""};
Locale Locale::Bosnian{"Bosnian", "bs", ""};
Locale Locale::Catalan{"Catalan", "ca", ""};
Locale Locale::Czech{"Czech", "cs", ""};
Locale Locale::Welsh{"Welsh", "cy", ""};
Locale Locale::Danish{"Danish", "da", ""};
Locale Locale::German{"German", "de", ""};
Locale Locale::English{"English", "en", ""};
Locale Locale::Spanish{"Spanish", "es", ""};
Locale Locale::Finnish{"Finnish", "fi", ""};
Locale Locale::French{"French", "fr", ""};
Locale Locale::Hindi{"Hindi", "hi", ""};
Locale Locale::Croatian{"Croatian", "hr", ""};
Locale Locale::Hungarian{"Hungarian", "hu", ""};
// Callers that compare codes must expect "in" for Indonesian, not "id".
Locale Locale::Indonesian{"Indonesian", "in", ""};
Locale Locale::Italian{"Italian", "it", ""};
Locale Locale::Japanese{"Japanese", "ja", ""};
Locale Locale::Korean{"Korean", "ko", ""};
Locale Locale::Dutch{"Dutch", "nl", ""};
Locale Locale::Polish{"Polish", "pl", ""};
Locale Locale::Portuguese{"Portuguese", "pt", ""};
Locale Locale::Russian{"Russian", "ru", ""};
Locale Locale::Slovak{"Slovak", "sk", ""};
Locale Locale::Albanian{"Albanian", "sq", ""};
Locale Locale::Serbian{"Serbian", "sr", ""};
Locale Locale::Swedish{"Swedish", "sv", ""};
Locale Locale::Swahili{"Swahili", "sw", ""};
Locale Locale::Tamil{"Tamil", "ta", ""};
Locale Locale::Thai{"Thai", "th", ""};
Locale Locale::Turkish{"Turkish", "tr", ""};
Locale Locale::Vietnamese{"Vietnamese", "vi", ""};
Locale Locale::Chinese{"Chinese", "zh", ""};
Locale Locale::Arabic{"Arabic", "ar", ""};
// The region is part of the language code, in lower case, while the country stays empty.
Locale Locale::ChineseTW{"ChineseTW", "zh-tw", ""};

Locale::Locale(std::string name, std::string languageCode, std::string country)
    : name_(std::move(name)),
      languageCode_(std::move(languageCode)),
      country_(std::move(country)) {}

// The list is built on the first call and holds addresses, not copies. The entries themselves are
// constructed during static initialization, so static initializers in other source files must not
// read names or codes through it.
const std::vector<Locale*>& Locale::AllLocales() {
    static const std::vector<Locale*> all = {
        &Bengali,    &Bosnian, &Catalan,    &Czech,   &Welsh,   &Danish,    &German,
        &English,    &Spanish, &Finnish,    &French,  &Hindi,   &Croatian,  &Hungarian,
        &Indonesian, &Italian, &Japanese,   &Korean,  &Dutch,   &Polish,    &Portuguese,
        &Russian,    &Slovak,  &Albanian,   &Serbian, &Swedish, &Swahili,   &Tamil,
        &Thai,       &Turkish, &Vietnamese, &Chinese, &Arabic,  &ChineseTW,
    };
    return all;
}

// A linear search over the names as they are now: after setName an entry is found under its new
// name only.
Locale* Locale::WithName(const std::string& name) {
    for (Locale* locale : AllLocales())
        if (locale->Name() == name) return locale;
    return nullptr;
}

// With an empty country the text ends in the separator: "English : en : ".
std::string Locale::Informations() const {
    return name_ + " : " + languageCode_ + " : " + country_;
}

namespace LanguageExtensions {

// A value outside the enum has the name "", which matches none of the entries as defined, so the
// result is null.
Locale* ToLocale(Language language) {
    return Locale::WithName(std::string(languageName(language)));
}

// The null check turns an unmatched language into "" so that callers needn't test for it.
std::string Code(Language language) {
    const Locale* locale = ToLocale(language);
    return locale ? locale->LanguageCode() : std::string();
}

}  // namespace LanguageExtensions

}  // namespace VantorEngine::Localization
