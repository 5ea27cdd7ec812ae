/*
 * Passes a component's node reference on to the list that the loader binds later, together with
 * the file, node and field names needed for a later error message.
 */
#include "platform/templates/template_fields.h"

#include "platform/scene/component.h"

namespace platform {

void TemplateFields::declareReference(std::string_view key, const std::string& path, PathFrom from,
                                      std::string_view wanted,
                                      TemplateReferences::Bind bind) const {
    // Readers made without an owner, such as the one for a "rect" object, have neither pointer and
    // can only report the field.
    if (!references_ || !owner_) {
        complain(key, "a node reference is bound only in a template; left empty");
        return;
    }
    references_->declare({Handle<Component>(owner_), file(), where(), std::string(key), path, from,
                          wanted, std::move(bind)});
}

}  // namespace platform
