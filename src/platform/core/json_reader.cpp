/*
 * Parses text through the library's event interface, with a handler that builds the document and
 * stops at a depth limit. Both public functions run readAny and differ only in the JSON type,
 * which decides the member order. A handler callback that returns false ends the parse, and
 * readAny then reports the text the handler stored.
 */
#include "platform/core/json_reader.h"

#include <exception>

namespace platform {
namespace {

// Builds the document like the library's own DOM reader, but counts the nesting as it goes and
// keeps the first error's text instead of throwing it.
template <class json>
class BoundedDomReader {
  public:
    // The false keeps the DOM builder from throwing on errors. It writes into root by reference,
    // so root must outlive the reader.
    BoundedDomReader(json& root, int maxDepth) : dom_(root, false), maxDepth_(maxDepth) {}

    bool null() { return dom_.null(); }
    bool boolean(bool value) { return dom_.boolean(value); }
    bool number_integer(typename json::number_integer_t value) {
        return dom_.number_integer(value);
    }
    bool number_unsigned(typename json::number_unsigned_t value) {
        return dom_.number_unsigned(value);
    }
    bool number_float(typename json::number_float_t value, const typename json::string_t& text) {
        return dom_.number_float(value, text);
    }
    bool string(typename json::string_t& value) { return dom_.string(value); }
    bool binary(typename json::binary_t& value) { return dom_.binary(value); }
    // The depth is checked first, so a refused container is not added to the document.
    bool start_object(std::size_t size) { return enter() && dom_.start_object(size); }
    bool key(typename json::string_t& value) { return dom_.key(value); }
    bool end_object() {
        // Leaving a container gives its level back, so siblings do not add up: [[],[]] reaches
        // depth 2, not 3.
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
    // The outermost container is level 1 and plain values do not count. With a limit of 2, [[1]]
    // passes and [[[1]]] stops at the third bracket.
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

template <class json>
BasicJsonReadResult<json> readAny(std::string_view text, int maxDepth) {
    BasicJsonReadResult<json> result;
    json root;
    BoundedDomReader<json> reader(root, maxDepth);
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
    // Moved only after a complete parse, so a half-built document does not reach the caller.
    result.value = std::move(root);
    return result;
}

}  // namespace

JsonReadResult readJson(std::string_view text, int maxDepth) {
    return readAny<nlohmann::json>(text, maxDepth);
}

BasicJsonReadResult<nlohmann::ordered_json> readOrderedJson(std::string_view text, int maxDepth) {
    return readAny<nlohmann::ordered_json>(text, maxDepth);
}

}  // namespace platform
