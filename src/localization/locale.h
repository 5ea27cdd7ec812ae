#pragma once

#include <string>
#include <vector>

#include "localization/language.h"

namespace VantorEngine::Localization {

// One entry of the language-code catalogue: a language's name, its code and its country
// (always empty here). Each language has one public static entry named after it; AllLocales
// lists them in declaration order.
class Locale {
  public:
    Locale(std::string name, std::string languageCode, std::string country);

    const std::string& Name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& LanguageCode() const { return languageCode_; }
    void setLanguageCode(std::string code) { languageCode_ = std::move(code); }
    const std::string& Country() const { return country_; }
    void setCountry(std::string country) { country_ = std::move(country); }

    // Every entry, in declaration order.
    static const std::vector<Locale*>& AllLocales();
    // The first entry whose name equals `name` exactly, or nullptr.
    static Locale* WithName(const std::string& name);
    // "Name : code : country".
    std::string Informations() const;
    std::string ToString() const { return name_; }

    static Locale Bengali;
    static Locale Bosnian;
    static Locale Catalan;
    static Locale Czech;
    static Locale Welsh;
    static Locale Danish;
    static Locale German;
    static Locale English;
    static Locale Spanish;
    static Locale Finnish;
    static Locale French;
    static Locale Hindi;
    static Locale Croatian;
    static Locale Hungarian;
    static Locale Indonesian;
    static Locale Italian;
    static Locale Japanese;
    static Locale Korean;
    static Locale Dutch;
    static Locale Polish;
    static Locale Portuguese;
    static Locale Russian;
    static Locale Slovak;
    static Locale Albanian;
    static Locale Serbian;
    static Locale Swedish;
    static Locale Swahili;
    static Locale Tamil;
    static Locale Thai;
    static Locale Turkish;
    static Locale Vietnamese;
    static Locale Chinese;
    static Locale Arabic;
    static Locale ChineseTW;

  private:
    std::string name_;
    std::string languageCode_;
    std::string country_;
};

// Operations on Language values through the catalogue.
namespace LanguageExtensions {
// The catalogue entry named like the language, or nullptr.
Locale* ToLocale(Language language);
// That entry's language code ("in" for Indonesian, "zh-tw" for ChineseTW); "" without one.
std::string Code(Language language);
}  // namespace LanguageExtensions

}  // namespace VantorEngine::Localization
