/*
 * Hands out slots for live targets and gives the pointer back only while a handle's index,
 * generation and kind all match. Removal clears the slot, raises its generation and queues it for
 * reuse, so handles issued earlier stop resolving. All calls share one table without locking.
 */
#include "engine/scene/Handle.h"

#include <vector>

namespace engine {

namespace {

struct Slot {
    void* target = nullptr;
    std::uint32_t generation = 1;
    HandleTable::Kind kind = HandleTable::Kind::Object;
};

struct Table {
    std::vector<Slot> slots{Slot{}}; // slot 0 stays empty
    std::vector<std::uint32_t> free;
    std::uint32_t live = 0;
};

Table& table() {
    static Table t;
    return t;
}

} // namespace

HandleId HandleTable::add(void* target, Kind kind) {
    Table& t = table();
    std::uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
    }
    t.slots[index].target = target;
    t.slots[index].kind = kind;
    ++t.live;
    return {index, t.slots[index].generation};
}

void HandleTable::remove(HandleId id) {
    Table& t = table();
    if (id.index == 0 || id.index >= t.slots.size()) return;
    Slot& s = t.slots[id.index];
    // Makes a repeated remove harmless; otherwise the index would be queued twice and two targets
    // would share a slot.
    if (s.generation != id.generation || !s.target) return;
    s.target = nullptr;
    ++s.generation;
    // Skips 0 on wraparound, keeping generations nonzero.
    if (s.generation == 0) s.generation = 1;
    t.free.push_back(id.index);
    --t.live;
}

void* HandleTable::resolve(HandleId id, Kind kind) {
    const Table& t = table();
    if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[id.index];
    return s.generation == id.generation && s.kind == kind ? s.target : nullptr;
}

std::uint32_t HandleTable::liveCount() { return table().live; }

} // namespace engine
