#include "records/licence_notes.h"

#include <vector>

namespace Norvane::Kestrune {

namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

bool startsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// One stanza's "Files" words and "License" first line.
struct Stanza {
    std::vector<std::string_view> files;
    std::string_view licence;
    bool hasFiles = false;
};

void addWords(std::string_view text, std::vector<std::string_view>& out) {
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r')) ++i;
        size_t j = i;
        while (j < text.size() && text[j] != ' ' && text[j] != '\t' && text[j] != '\r') ++j;
        if (j > i) out.push_back(text.substr(i, j - i));
        i = j;
    }
}

}  // namespace

std::optional<std::string> packageLicence(std::string_view copyright, std::string_view pattern) {
    if (!startsWith(copyright, "Format:")) return std::nullopt;
    Stanza current;
    std::string_view field;  // the field continuation lines belong to
    std::optional<std::string> found;
    auto finish = [&] {
        if (found || !current.hasFiles || current.licence.empty()) return;
        for (std::string_view w : current.files)
            if (w == pattern) {
                // Licence names are plain ASCII; anything else is not shown.
                std::string name;
                for (char c : current.licence.substr(0, kMaxLicenceChars))
                    if (c >= 0x20 && c <= 0x7E) name += c;
                if (!name.empty()) found = name;
                return;
            }
    };
    size_t pos = 0;
    while (pos <= copyright.size() && !found) {
        size_t end = copyright.find('\n', pos);
        if (end == std::string_view::npos) end = copyright.size();
        const std::string_view line = copyright.substr(pos, end - pos);
        pos = end + 1;
        // A line holding just a carriage return counts as blank, so text with CRLF line ends
        // splits into stanzas too.
        if (trim(line).empty()) {
            finish();
            current = Stanza{};
            field = {};
            if (end == copyright.size()) break;
            continue;
        }
        if (line.front() == ' ' || line.front() == '\t') {
            // Files may run over several lines. Continuation lines of other fields, such as the
            // full licence text, are skipped.
            if (field == "Files") addWords(line, current.files);
            continue;
        }
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            field = {};
            continue;
        }
        field = line.substr(0, colon);
        const std::string_view value = trim(line.substr(colon + 1));
        if (field == "Files") {
            current.hasFiles = true;
            addWords(value, current.files);
        } else if (field == "License" && current.licence.empty()) {
            current.licence = value;
        }
        if (end == copyright.size()) break;
    }
    // A last stanza with no blank line after it is still open here.
    finish();
    return found;
}

}  // namespace Norvane::Kestrune
