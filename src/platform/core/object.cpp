/*
 * Hands out slot-and-generation ids for live objects and resolves them back to pointers. Object's
 * constructor and destructor keep the table in step.
 */
#include "platform/core/object.h"

namespace platform {

ObjectId ObjectTable::add(Object* object) {
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    }
    Slot& s = slots_[slot];
    s.object = object;
    s.generation += 1;
    // Skips 0 when the counter wraps, since find treats such an id as empty.
    if (s.generation == 0) s.generation = 1;  // 0 marks "no object"
    return {slot, s.generation};
}

void ObjectTable::remove(ObjectId id) {
    if (id.slot >= slots_.size()) return;
    Slot& s = slots_[id.slot];
    if (s.generation != id.generation || !s.object) return;
    s.object = nullptr;
    free_.push_back(id.slot);
}

Object* ObjectTable::find(ObjectId id) const {
    if (!id.valid() || id.slot >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.slot];
    return s.generation == id.generation ? s.object : nullptr;
}

ObjectTable& ObjectTable::global() {
    // Built during the first Object's construction, so it outlives objects with static storage.
    static ObjectTable table;
    return table;
}

Object::Object() : id_(ObjectTable::global().add(this)) {}
Object::~Object() {
    // Runs after the derived destructors, so the id stays registered until then.
    ObjectTable::global().remove(id_);
}

}  // namespace platform
