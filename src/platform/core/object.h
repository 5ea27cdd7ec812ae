#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// Identity of a live engine object: a slot in the object table and the generation that
// held it. A destroyed object's slot is reused with a new generation, so old ids read empty.
struct ObjectId {
    uint32_t slot = 0;
    uint32_t generation = 0;
    bool operator==(const ObjectId&) const = default;
    bool valid() const { return generation != 0; }
};

class Object;

// Maps ids to the objects that hold them; every Object registers itself on construction.
class ObjectTable {
  public:
    ObjectId add(Object* object);
    void remove(ObjectId id);
    Object* find(ObjectId id) const;
    static ObjectTable& global();

  private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 0;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

// Base of nodes and components: gives each an id that handles can refer to.
class Object {
  public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();
    ObjectId objectId() const { return id_; }

  private:
    ObjectId id_;
};

// A weak reference that reads as empty once its target is destroyed. Hold these, never raw
// pointers, across frames.
template <class T>
class Handle {
  public:
    Handle() = default;
    Handle(const T* target) : id_(target ? target->objectId() : ObjectId{}) {}  // NOLINT
    T* get() const { return dynamic_cast<T*>(ObjectTable::global().find(id_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& other) const { return id_ == other.id_; }
    ObjectId id() const { return id_; }
    void reset() { id_ = {}; }

  private:
    ObjectId id_;
};

}  // namespace platform
