#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

namespace platform {

class Node;
class Resources;
class TemplateReferences;

// Builds node trees from JSON templates:
//   {"name": ..., "active": true, "rect": {...}, "components": [{"type": "Image", ...}],
//    "children": [...], "template": "Path/To/Other" (nested instance, fields here override)}
// A child entry with "merge": true and the name of a child the nested instance already has
// adds to that child (components, children, rect and active) instead of making a new one.
// rect: "anchor" preset ("center", "stretch", "top", "bottom", "left", "right", "top-left", ...)
// or "anchorMin"/"anchorMax"; "pivot", "pos", "size", "scale", "rotation".
// Problems are logged with the file and node path; unknown component types are skipped.
// A loader may be given swaps: a nested "template" named in them is built from the template it
// maps to instead (one screen, two boards).
// Once the whole instance exists, the node references its components declared are bound
// (TemplateFields::reference) and then each component's onTemplateBuilt runs.
class TemplateLoader {
  public:
    // Nested template path -> the path built in its place.
    using Swaps = std::map<std::string, std::string>;
    explicit TemplateLoader(Resources& resources, Swaps swaps = {})
        : resources_(resources), swaps_(std::move(swaps)) {}
    // A new, inactive-until-attached node tree for the template at `path`, or nullptr (logged).
    std::unique_ptr<Node> instantiate(const std::string& path);
    std::unique_ptr<Node> instantiateJson(const nlohmann::json& tree, const std::string& file);

  private:
    std::unique_ptr<Node> build(const nlohmann::json& tree, const std::string& file,
                                const std::string& parentPath, int depth,
                                TemplateReferences& references);
    // Reads a node's own fields, components and children from `tree` onto `node`.
    void apply(const nlohmann::json& tree, Node& node, const std::string& nodeFile,
               const std::string& parentPath, int depth, bool merging,
               TemplateReferences& references);
    // The existing child a "merge" entry adds to, or nullptr to build a new child.
    static Node* mergeTarget(const nlohmann::json& childTree, Node& parent, const std::string& file,
                             const std::string& where);
    Resources& resources_;
    Swaps swaps_;
};

}  // namespace platform
