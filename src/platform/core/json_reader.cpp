#include "platform/core/json_reader.h"

#include <exception>

namespace platform {
namespace {

using json = nlohmann::json;

// Builds the document like the library's own DOM reader, but counts the nesting as it goes and
// keeps the first error's text instead of throwing it.
class BoundedDomReader {
  public:
    BoundedDomReader(json& root, int maxDepth) : dom_(root, false), maxDepth_(maxDepth) {}

    bool null() { return dom_.null(); }
    bool boolean(bool value) { return dom_.boolean(value); }
    bool number_integer(json::number_integer_t value) { return dom_.number_integer(value); }
    bool number_unsigned(json::number_unsigned_t value) { return dom_.number_unsigned(value); }
    bool number_float(json::number_float_t value, const json::string_t& text) {
        return dom_.number_float(value, text);
    }
    bool string(json::string_t& value) { return dom_.string(value); }
    bool binary(json::binary_t& value) { return dom_.binary(value); }
    bool start_object(std::size_t size) { return enter() && dom_.start_object(size); }
    bool key(json::string_t& value) { return dom_.key(value); }
    bool end_object() {
        --depth_;
        return dom_.end_object();
    }
    bool start_array(std::size_t size) { return enter() && dom_.start_array(size); }
    bool end_array() {
        --depth_;
        return dom_.end_array();
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
        error_ = error.what();
        return false;
    }

    const std::string& error() const { return error_; }

  private:
    bool enter() {
        if (++depth_ <= maxDepth_) return true;
        error_ = "nested deeper than " + std::to_string(maxDepth_) + " levels";
        return false;
    }

    nlohmann::detail::json_sax_dom_parser<json> dom_;
    int maxDepth_;
    int depth_ = 0;
    std::string error_;
};

}  // namespace

JsonReadResult readJson(std::string_view text, int maxDepth) {
    JsonReadResult result;
    json root;
    BoundedDomReader reader(root, maxDepth);
    bool ok = false;
    try {
        ok = json::sax_parse(text.begin(), text.end(), &reader);
    } catch (const std::exception& error) {
        // The reader never throws; this is only the allocator running out.
        result.error = error.what();
        return result;
    }
    if (!ok) {
        result.error = reader.error().empty() ? "not valid JSON" : reader.error();
        return result;
    }
    result.value = std::move(root);
    return result;
}

}  // namespace platform
