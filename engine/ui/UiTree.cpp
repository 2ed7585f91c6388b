/*
 * Gathers the graphics and controls of an object tree and puts canvases in scene order. The tree
 * walk and the control search both ask kindOf what a component is; it casts only when it first
 * meets a type record and afterwards answers from static tables. Those tables have no lock, so all
 * of this belongs on one thread. Canvas ordering stands apart: it turns each canvas's place in the
 * scene into a list of indices and sorts by that.
 */
#include "engine/ui/UiTree.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/VirtualButton.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <typeindex>

namespace engine::ui::detail {

namespace {

UiKind classify(const Component& c) {
    const std::type_index cls = c.type().cppType();
    // Exact type matches, not casts: a class derived from Button may override the callbacks, so it
    // does not count as own.
    const bool own = cls == std::type_index(typeid(Button)) || cls == std::type_index(typeid(Slider)) ||
                     cls == std::type_index(typeid(Joystick)) || cls == std::type_index(typeid(VirtualButton));
    return {dynamic_cast<const Graphic*>(&c) != nullptr, dynamic_cast<const Selectable*>(&c) != nullptr, own};
}

/// Where an object comes in a depth-first walk of its scene: its root's place among the roots,
/// then its place among its siblings at each level down.
void scenePlace(const SceneObject& o, std::vector<int>& out) {
    out.clear();
    const Transform* t = &o.transform();
    // Climbing yields the deepest index first, hence the reversal at the end: child 1 of root 2
    // collects {1, 2} and becomes {2, 1}.
    for (; t->parent(); t = t->parent()) out.push_back(t->siblingIndex());
    const auto& roots = o.scene().roots();
    out.push_back(static_cast<int>(std::find(roots.begin(), roots.end(), &t->object()) - roots.begin()));
    std::reverse(out.begin(), out.end());
}

} // namespace

UiKind kindOf(const Component& c) {
    struct Entry {
        const ComponentType* type = nullptr;
        UiKind kind;
    };
    // A small table indexed by a hash of the type record's address, with a list behind it for
    // collisions.
    static std::array<Entry, 64> recent;
    static std::vector<Entry> all;
    const ComponentType* type = &c.type();
    const std::uint64_t hash = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(type)) * 0x9E3779B97F4A7C15ull;
    // The top six bits give 0 to 63, one per table entry. An unused entry holds a null type, which
    // never matches.
    Entry& slot = recent[static_cast<std::size_t>(hash >> 58)];
    if (slot.type == type) return slot.kind;
    auto it = std::find_if(all.begin(), all.end(), [&](const Entry& e) { return e.type == type; });
    if (it == all.end()) it = all.insert(all.end(), Entry{type, classify(c)});
    // The newcomer takes over the slot. A type pushed out stays in the list, so its next lookup
    // costs a search, not new casts.
    slot = *it;
    return it->kind;
}

Selectable* firstControl(const SceneObject& o) {
    // Unlike walk, this also accepts disabled controls and those that are graphics too.
    for (const auto& c : o.components())
        if (!c->isDestroyed() && kindOf(*c).control) return static_cast<Selectable*>(c.get());
    return nullptr;
}

void walk(SceneObject& o, std::vector<Graphic*>& graphics, std::vector<Selectable*>& controls) {
    if (!o.activeInScene()) return;
    for (const auto& c : o.components()) {
        if (!c->isActiveAndEnabled()) continue;
        const UiKind kind = kindOf(*c);
        if (kind.graphic) graphics.push_back(static_cast<Graphic*>(c.get()));
        else if (kind.control) controls.push_back(static_cast<Selectable*>(c.get()));
    }
    // Children follow the object's own components, so they draw over their parent.
    for (Transform* child : o.transform().children()) walk(child->object(), graphics, controls);
}

void sortInSceneOrder(std::vector<Canvas*>& canvases) {
    if (canvases.size() < 2) return;
    struct Placed {
        std::vector<int> place;
        std::size_t slot;
        Canvas* canvas;
    };
    std::vector<Placed> placed(canvases.size());
    for (std::size_t i = 0; i < canvases.size(); ++i) {
        Canvas* c = canvases[i];
        scenePlace(c->object(), placed[i].place);
        const auto& list = c->object().components();
        placed[i].slot = static_cast<std::size_t>(
            std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; }) - list.begin());
        placed[i].canvas = c;
    }
    std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        // Lists compare index by index and a prefix comes first, so a parent {2} precedes its
        // child {2, 1}. Canvases on one object tie and fall back to component order.
        return a.place != b.place ? a.place < b.place : a.slot < b.slot;
    });
    for (std::size_t i = 0; i < canvases.size(); ++i) canvases[i] = placed[i].canvas;
}

} // namespace engine::ui::detail
