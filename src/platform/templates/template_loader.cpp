/*
 * Turns a JSON template into a node tree by walking the two together. build makes a node, empty or
 * from a nested template, and apply then lays the entry's own fields, components and children on
 * it, going back to build for each new child. One list of declared references travels through the
 * whole walk, nested templates included. It is bound once the tree is complete, and the built
 * callbacks run last, so they see references already bound. A child that cannot be built is left
 * out; a failure at the root gives a null result.
 */
#include "platform/templates/template_loader.h"

#include "platform/core/log.h"
#include "platform/resources/resources.h"
#include "platform/scene/component.h"
#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_fields.h"
#include "platform/templates/template_references.h"

namespace platform {
namespace {

constexpr int kMaxDepth = 32;  // a template that includes itself stops here

// A named pair of anchor corners, as fractions of the parent with y growing upwards: top has y 1,
// bottom has y 0. Where min and max differ on an axis, the rect stretches along it.
struct AnchorPreset {
    const char* name;
    Vec2 min, max;
};
constexpr AnchorPreset kPresets[] = {
    {"center", {0.5f, 0.5f}, {0.5f, 0.5f}},
    {"stretch", {0, 0}, {1, 1}},
    {"top", {0.5f, 1}, {0.5f, 1}},
    {"bottom", {0.5f, 0}, {0.5f, 0}},
    {"left", {0, 0.5f}, {0, 0.5f}},
    {"right", {1, 0.5f}, {1, 0.5f}},
    {"top-left", {0, 1}, {0, 1}},
    {"top-right", {1, 1}, {1, 1}},
    {"bottom-left", {0, 0}, {0, 0}},
    {"bottom-right", {1, 0}, {1, 0}},
    {"top-stretch", {0, 1}, {1, 1}},
    {"bottom-stretch", {0, 0}, {1, 0}},
    {"middle-stretch", {0, 0.5f}, {1, 0.5f}},
    {"center-stretch", {0.5f, 0}, {0.5f, 1}},
};

// Each absent field falls back to the value the rect already holds, so an entry laid over a nested
// template can give just "pos" and keep the size.
void readRect(const nlohmann::json& rectJson, RectTransform& rect, const TemplateFields& fields) {
    if (!rectJson.is_object()) {
        fields.complain("rect", "expected an object");
        return;
    }
    TemplateFields f(rectJson, fields.file(), fields.where() + " rect");
    if (auto* preset = f.raw("anchor")) {
        bool found = false;
        if (preset->is_string())
            for (auto& p : kPresets)
                if (preset->get<std::string>() == p.name) {
                    rect.anchorMin = p.min;
                    rect.anchorMax = p.max;
                    found = true;
                }
        if (!found) f.complain("anchor", "unknown anchor preset");
        // Stretched rects fill their parent unless a size says otherwise.
        if (found &&
            (rect.anchorMin.x != rect.anchorMax.x || rect.anchorMin.y != rect.anchorMax.y)) {
            // For "top-stretch" the anchors are (0, 1) and (1, 1): x differs, so sizeDelta.x
            // becomes 0, while y is equal and sizeDelta.y is kept.
            if (rect.anchorMin.x != rect.anchorMax.x) rect.sizeDelta.x = 0;
            if (rect.anchorMin.y != rect.anchorMax.y) rect.sizeDelta.y = 0;
        }
    }
    // These reads come after the preset so that explicit anchors win over it, and a given "size"
    // replaces the zero set for a stretched axis.
    rect.anchorMin = f.getVec2("anchorMin", rect.anchorMin);
    rect.anchorMax = f.getVec2("anchorMax", rect.anchorMax);
    rect.pivot = f.getVec2("pivot", rect.pivot);
    rect.anchoredPosition = f.getVec2("pos", rect.anchoredPosition);
    rect.sizeDelta = f.getVec2("size", rect.sizeDelta);
    rect.scale = f.getVec2("scale", rect.scale);
    rect.rotationDeg = f.getFloat("rotation", rect.rotationDeg);
}

// Calls a node's own components before those of its children. Both loops go by index and read the
// size afresh on each turn, so a component or child appended by a callback is visited too.
void notifyBuilt(Node& node, Node& root) {
    for (size_t i = 0; i < node.components().size(); ++i)
        node.components()[i]->onTemplateBuilt(root);
    for (size_t i = 0; i < node.children().size(); ++i) notifyBuilt(*node.children()[i], root);
}

}  // namespace

std::unique_ptr<Node> TemplateLoader::instantiate(const std::string& path) {
    const nlohmann::json* tree = resources_.json(path);
    if (!tree) return nullptr;
    return instantiateJson(*tree, path);
}

std::unique_ptr<Node> TemplateLoader::instantiateJson(const nlohmann::json& tree,
                                                      const std::string& file) {
    TemplateReferences references;
    auto root = build(tree, file, "", 0, references);
    if (!root) return root;
    references.bindAll(*root);
    notifyBuilt(*root, *root);
    return root;
}

std::unique_ptr<Node> TemplateLoader::build(const nlohmann::json& tree, const std::string& file,
                                            const std::string& parentPath, int depth,
                                            TemplateReferences& references) {
    if (!tree.is_object()) {
        logError("template " + file + ": a node under '" + parentPath + "' is not an object");
        return nullptr;
    }
    // The root has depth 0, and each child level and each nested template adds one, so depth 32 is
    // still built and 33 is refused. A template whose root entry names itself fails at 33, and the
    // null passes back up through every level.
    if (depth > kMaxDepth) {
        logError("template " + file + ": nesting deeper than " + std::to_string(kMaxDepth) +
                 " at " + parentPath);
        return nullptr;
    }
    std::unique_ptr<Node> node;
    std::string nodeFile = file;
    if (auto it = tree.find("template"); it != tree.end()) {
        if (!it->is_string()) {
            logError("template " + file + ": 'template' under '" + parentPath + "' is not a text");
            return nullptr;
        }
        std::string nestedPath = it->get<std::string>();
        // Looked up once per entry: with swaps A to B and B to C, an entry naming A gets B. The
        // path given to instantiate is not swapped.
        if (auto swap = swaps_.find(nestedPath); swap != swaps_.end()) nestedPath = swap->second;
        const nlohmann::json* nested = resources_.json(nestedPath);
        if (!nested) return nullptr;
        // Reports from inside the nested template name its own file, while the entry's own fields,
        // applied below, are reported under the outer one.
        node = build(*nested, nestedPath, parentPath, depth + 1, references);
        if (!node) return nullptr;
    } else {
        node = std::make_unique<Node>();
    }
    // Runs on top of the finished nested instance, so its components and children are added to
    // those already there. As this is not a merge, an entry without "active" turns the node on
    // whatever the nested root said.
    apply(tree, *node, nodeFile, parentPath, depth, false, references);
    return node;
}

void TemplateLoader::apply(const nlohmann::json& tree, Node& node, const std::string& nodeFile,
                           const std::string& parentPath, int depth, bool merging,
                           TemplateReferences& references) {
    // Starts from the node's present name, so an entry that gives none keeps the name of the
    // nested root or merged child.
    std::string name = node.name();
    if (auto it = tree.find("name"); it != tree.end()) {
        if (it->is_string())
            name = it->get<std::string>();
        else
            logWarning("template " + nodeFile + ": a node under '" + parentPath +
                       "' has a 'name' that is not a text");
    }
    node.setName(name);
    std::string where = parentPath.empty() ? name : parentPath + "/" + name;
    TemplateFields nodeFields(tree, nodeFile, "node " + where);
    // A node is active unless its entry says otherwise; an entry merged into an existing node
    // keeps that node's flag unless it says otherwise.
    node.setActive(nodeFields.getBool("active", merging ? node.activeSelf() : true));
    if (auto* r = nodeFields.raw("rect")) readRect(*r, node.rect(), nodeFields);

    if (auto* comps = nodeFields.raw("components")) {
        if (!comps->is_array()) {
            nodeFields.complain("components", "expected a list");
        } else {
            for (auto& cj : *comps) {
                std::string type;
                if (cj.is_object())
                    if (auto t = cj.find("type"); t != cj.end() && t->is_string())
                        type = t->get<std::string>();
                auto component = ComponentRegistry::global().create(type);
                if (!component) {
                    logWarning("template " + nodeFile + ": node " + where +
                               ": unknown component type '" + type + "' skipped");
                    continue;
                }
                // Ownership moves to the node first, so the component is already on its node when
                // it reads its fields; raw stays usable for that. References it declares while
                // reading are just recorded, since their targets may not exist yet.
                Component* raw = node.attachComponent(std::move(component));
                TemplateFields f(cj, nodeFile, "node " + where + " component " + type, *raw,
                                 references);
                raw->readFields(f);
            }
        }
    }
    if (auto* kids = nodeFields.raw("children")) {
        if (!kids->is_array()) {
            nodeFields.complain("children", "expected a list");
        } else {
            for (auto& kj : *kids) {
                if (Node* existing = mergeTarget(kj, node, nodeFile, where)) {
                    // The same limit as in build, needed here because a merge entry goes straight
                    // to apply and would otherwise pass the check by.
                    if (depth + 1 > kMaxDepth) continue;
                    apply(kj, *existing, nodeFile, where, depth + 1, true, references);
                    continue;
                }
                // The child's whole subtree is built before it joins this node, so its components
                // read their fields while it still has no parent.
                auto child = build(kj, nodeFile, where, depth + 1, references);
                if (child) node.addChild(std::move(child));
            }
        }
    }
}

// Takes the first child with the given name. Children made by earlier entries of the same list
// count as well, since they have been added by then. An entry that is not an object returns null
// here and is reported by build.
Node* TemplateLoader::mergeTarget(const nlohmann::json& childTree, Node& parent,
                                  const std::string& file, const std::string& where) {
    if (!childTree.is_object()) return nullptr;
    auto merge = childTree.find("merge");
    if (merge == childTree.end() || !merge->is_boolean() || !merge->get<bool>()) return nullptr;
    auto name = childTree.find("name");
    Node* existing = nullptr;
    if (name != childTree.end() && name->is_string())
        for (auto& child : parent.children())
            if (child->name() == name->get<std::string>()) {
                existing = child.get();
                break;
            }
    if (!existing)
        logWarning("template " + file + ": node " + where +
                   ": nothing named as the 'merge' entry says; it is built as a new child");
    return existing;
}

}  // namespace platform
