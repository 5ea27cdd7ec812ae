#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace platform {

class Node;
class Resources;
class TemplateReferences;

// Builds node trees from JSON templates:
//   {"name": ..., "active": true, "rect": {...}, "components": [{"type": "Image", ...}],
//    "children": [...], "template": "Path/To/Other" (nested instance, fields here override)}
// rect: "anchor" preset ("center", "stretch", "top", "bottom", "left", "right", "top-left", ...)
// or "anchorMin"/"anchorMax"; "pivot", "pos", "size", "scale", "rotation".
// Problems are logged with the file and node path; unknown component types are skipped.
// Once the whole instance exists, the node references its components declared are bound
// (TemplateFields::reference) and then each component's onTemplateBuilt runs.
class TemplateLoader {
  public:
    explicit TemplateLoader(Resources& resources) : resources_(resources) {}
    // A new, inactive-until-attached node tree for the template at `path`, or nullptr (logged).
    std::unique_ptr<Node> instantiate(const std::string& path);
    std::unique_ptr<Node> instantiateJson(const nlohmann::json& tree, const std::string& file);

  private:
    std::unique_ptr<Node> build(const nlohmann::json& tree, const std::string& file,
                                const std::string& parentPath, int depth,
                                TemplateReferences& references);
    Resources& resources_;
};

}  // namespace platform
