#include "platform/templates/template_fields.h"

#include "platform/core/log.h"
#include "platform/scene/component.h"

namespace platform {

TemplateFields::TemplateFields(const nlohmann::json& object, std::string file, std::string where)
    : object_(object), file_(std::move(file)), where_(std::move(where)) {}

TemplateFields::TemplateFields(const nlohmann::json& object, std::string file, std::string where,
                               Component& owner, TemplateReferences& references)
    : object_(object),
      file_(std::move(file)),
      where_(std::move(where)),
      owner_(&owner),
      references_(&references) {}

void TemplateFields::declareReference(std::string_view key, const std::string& path, PathFrom from,
                                      std::string_view wanted,
                                      TemplateReferences::Bind bind) const {
    if (!references_ || !owner_) {
        complain(key, "a node reference is bound only in a template; left empty");
        return;
    }
    references_->declare({Handle<Component>(owner_), file_, where_, std::string(key), path, from,
                          wanted, std::move(bind)});
}

const nlohmann::json* TemplateFields::raw(std::string_view key) const {
    if (!object_.is_object()) return nullptr;
    auto it = object_.find(std::string(key));
    return it == object_.end() ? nullptr : &*it;
}

bool TemplateFields::has(std::string_view key) const {
    return raw(key) != nullptr;
}

void TemplateFields::complain(std::string_view key, std::string_view problem) const {
    logWarning("template " + file_ + ": " + where_ + " field '" + std::string(key) +
               "': " + std::string(problem));
}

float TemplateFields::getFloat(std::string_view key, float fallback) const {
    auto* v = raw(key);
    if (!v) return fallback;
    if (!v->is_number()) {
        complain(key, "expected a number");
        return fallback;
    }
    return v->get<float>();
}

int TemplateFields::getInt(std::string_view key, int fallback) const {
    auto* v = raw(key);
    if (!v) return fallback;
    if (!v->is_number_integer()) {
        complain(key, "expected an integer");
        return fallback;
    }
    return v->get<int>();
}

bool TemplateFields::getBool(std::string_view key, bool fallback) const {
    auto* v = raw(key);
    if (!v) return fallback;
    if (!v->is_boolean()) {
        complain(key, "expected true or false");
        return fallback;
    }
    return v->get<bool>();
}

std::string TemplateFields::getString(std::string_view key, const std::string& fallback) const {
    auto* v = raw(key);
    if (!v) return fallback;
    if (!v->is_string()) {
        complain(key, "expected a text");
        return fallback;
    }
    return v->get<std::string>();
}

static int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool parseColorValue(const nlohmann::json& value, Color& out) {
    if (value.is_string()) {
        auto s = value.get<std::string>();
        if (s.size() != 7 && s.size() != 9) return false;
        if (s[0] != '#') return false;
        float parts[4] = {1, 1, 1, 1};
        for (size_t i = 0; i + 1 < s.size(); i += 2) {
            int hi = hexDigit(s[i + 1]), lo = hexDigit(s[i + 2]);
            if (hi < 0 || lo < 0) return false;
            parts[i / 2] = static_cast<float>(hi * 16 + lo) / 255.f;
        }
        out = {parts[0], parts[1], parts[2], parts[3]};
        return true;
    }
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        float parts[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < value.size(); ++i) {
            if (!value[i].is_number()) return false;
            parts[i] = value[i].get<float>();
        }
        out = {parts[0], parts[1], parts[2], parts[3]};
        return true;
    }
    return false;
}

Color TemplateFields::getColor(std::string_view key, Color fallback) const {
    auto* v = raw(key);
    if (!v) return fallback;
    Color c;
    if (!parseColorValue(*v, c)) {
        complain(key, "expected a colour \"#RRGGBB[AA]\" or [r, g, b, a]");
        return fallback;
    }
    return c;
}

Vec2 TemplateFields::getVec2(std::string_view key, Vec2 fallback) const {
    auto* v = raw(key);
    if (!v) return fallback;
    if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number()) {
        complain(key, "expected [x, y]");
        return fallback;
    }
    return {(*v)[0].get<float>(), (*v)[1].get<float>()};
}

std::vector<std::string> TemplateFields::getStrings(std::string_view key) const {
    std::vector<std::string> out;
    auto* v = raw(key);
    if (!v) return out;
    if (!v->is_array()) {
        complain(key, "expected a list of texts");
        return out;
    }
    for (auto& e : *v) {
        if (e.is_string())
            out.push_back(e.get<std::string>());
        else
            complain(key, "a list entry is not a text");
    }
    return out;
}

}  // namespace platform
