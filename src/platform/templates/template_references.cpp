/*
 * Resolves the node references collected during a template build, once the tree is complete. Each
 * path is looked up from its chosen start node, and the stored bind function sets the component's
 * handle or reports that the wanted component is missing.
 */
#include "platform/templates/template_references.h"

#include "platform/core/log.h"
#include "platform/scene/component.h"
#include "platform/scene/node.h"

namespace platform {

void TemplateReferences::bindAll(Node& templateRoot) {
    for (Declared& d : declared_) {
        Component* owner = d.owner.get();
        // The owner can be gone if its part of the tree failed to build. Its bind function must
        // not run then, since it writes through a reference captured while that component read its
        // fields.
        if (!owner) continue;
        Node& base = d.from == PathFrom::OwnNode ? owner->node() : templateRoot;
        const std::string where =
            "template " + d.file + ": " + d.where + " field '" + d.field + "': ";
        Node* found = base.find(d.path);
        if (!found) {
            logError(where + "no node '" + d.path + "' below " +
                     (d.from == PathFrom::OwnNode ? "its node" : "the template root"));
        } else if (!d.bind(*found)) {
            logError(where + "node '" + d.path + "' has no " + std::string(d.wanted));
        }
    }
    declared_.clear();
}

}  // namespace platform
