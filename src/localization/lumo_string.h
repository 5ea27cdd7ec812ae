#pragma once

#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace VantorEngine::Localization {

// A localization key that turns into the current language's text.
struct LumoString {
    std::string key;

    explicit LumoString(std::string k) : key(std::move(k)) {}
    // The current text for the key ("" when the language lacks it).
    operator std::string() const;  // NOLINT: converts implicitly, like the text it stands for
    std::string str() const { return static_cast<std::string>(*this); }
    // The text with its placeholders filled from the values, in order.
    template <class... Values>
    std::string Format(const Values&... values) const {
        return formatWith({toText(values)...});
    }
    std::string formatWith(const std::vector<std::string>& values) const;

  private:
    static std::string toText(const std::string& v) { return v; }
    static std::string toText(const char* v) { return v ? v : ""; }
    template <class T>
    static std::string toText(const T& v) {
        std::ostringstream out;
        out << v;
        return out.str();
    }
};

}  // namespace VantorEngine::Localization
