#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

#include <cstdint>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace engine {

class Scene;

/// The objects and components of one tree of a scene (its placed objects, or one template root
/// and its descendants), gathered in one depth-first walk and grouped by component type. Its
/// answers are those of the scene's own finders asked with inactive objects included, in the
/// same order, but each question costs a look at the groups instead of a walk of the tree.
class SceneTree {
public:
    /// Live components of class T or derived from it, as getComponentsInChildren<T>(true) lists
    /// them; only those on active objects when `activeOnly`.
    template <class T>
    std::vector<T*> components(bool activeOnly = false) const;
    /// Calls `visit(T&, const SceneObject* offRoot)` for each of those, in no particular order
    /// (cheaper than merging the classes derived from T back into tree order). `offRoot` is the
    /// outermost switched-off object at or above the component's object (a level root, say),
    /// null when the object is active; a visitor that skips by it never touches the component.
    template <class T, class Visit>
    void forEachComponent(Visit&& visit) const;
    /// Live components whose registered type is exactly `typeName`, in tree order.
    std::vector<Component*> componentsOfType(std::string_view typeName) const;

    /// The first active object with this plain name (no path), as Scene::findByName finds it.
    SceneObject* findActive(std::string_view name) const;
    /// Every object with this name, inactive ones included, in tree order.
    std::vector<SceneObject*> objectsNamed(std::string_view name) const;
    /// Whether any object, inactive ones included, carries `tag`.
    bool anyTagged(std::string_view tag) const;

private:
    friend class SceneIndex;

    struct Object {
        SceneObject* object;
        const SceneObject* offRoot;
        // Names and tags are compared by hash first, so a question looks at few objects.
        std::size_t nameHash;
        std::size_t tagHash;
    };
    struct Slot {
        std::uint32_t order; // position in the walk, to merge groups back into tree order
        const SceneObject* offRoot;
        Component* component;
    };
    using Group = std::vector<Slot>;

    void add(const SceneObject& root);
    /// The groups whose components are of class T (one instance answers for its group: a
    /// registered type makes one class).
    template <class T>
    std::vector<const Group*> groupsOf() const;
    static std::vector<const Slot*> merged(const std::vector<const Group*>& groups);
    template <class T>
    static T* as(Component* c) {
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(c);
        else
            return dynamic_cast<T*>(c);
    }

    std::vector<Object> m_objects;
    std::unordered_map<const ComponentType*, Group> m_groups;
    std::uint32_t m_components = 0;
};

/// A built scene's placed objects and each of its template trees, indexed in one walk, for
/// checks that ask many questions of a scene that stands still meanwhile (the game's scene rules
/// at load). It holds plain pointers: ask it before the scene changes again.
class SceneIndex {
public:
    explicit SceneIndex(const Scene& scene);

    const SceneTree& placed() const { return m_placed; }
    /// One tree per template root, in the scene's template order.
    const std::vector<SceneTree>& templates() const { return m_templates; }

private:
    SceneTree m_placed;
    std::vector<SceneTree> m_templates;
};

template <class T>
std::vector<const SceneTree::Group*> SceneTree::groupsOf() const {
    std::vector<const Group*> found;
    for (const auto& [type, group] : m_groups)
        if (dynamic_cast<const T*>(group.front().component)) found.push_back(&group);
    return found;
}

template <class T>
std::vector<T*> SceneTree::components(bool activeOnly) const {
    const std::vector<const Group*> groups = groupsOf<T>();
    std::vector<T*> out;
    const auto take = [&](const Slot& slot) {
        if (!activeOnly || !slot.offRoot) out.push_back(as<T>(slot.component));
    };
    if (groups.size() == 1) {
        out.reserve(groups.front()->size());
        for (const Slot& slot : *groups.front()) take(slot);
    } else if (groups.size() > 1) {
        for (const Slot* slot : merged(groups)) take(*slot);
    }
    return out;
}

template <class T, class Visit>
void SceneTree::forEachComponent(Visit&& visit) const {
    for (const Group* group : groupsOf<T>())
        for (const Slot& slot : *group) visit(*as<T>(slot.component), slot.offRoot);
}

} // namespace engine
