#include "engine/scene/SceneIndex.h"

#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

#include <algorithm>

#include <array>
#include <functional>
#include <utility>

namespace engine {

namespace {

std::size_t hashOf(std::string_view text) { return std::hash<std::string_view>{}(text); }

} // namespace

void SceneTree::add(const SceneObject& root) {
    // Depth first in child order, as SceneObject::forEachInChildren goes: a destroyed object
    // hides its subtree from every finder, a switched-off one from those that skip inactive ones.
    struct Visit {
        const Transform* at;        // its owner is read when it is reached, by then in the cache
        const SceneObject* offRoot; // of its parent
    };
    std::vector<Visit> stack{{&root.transform(), nullptr}};
    // The last few types seen: an object's components are of a handful of types, repeated
    // object after object (a prop's renderer and collider, a soldier's parts).
    constexpr std::size_t kRecent = 4;
    std::array<const ComponentType*, kRecent> recentType{};
    std::array<Group*, kRecent> recentGroup{};
    std::size_t nextRecent = 0;
    while (!stack.empty()) {
        const Visit visit = stack.back();
        stack.pop_back();
        const SceneObject* o = &visit.at->object();
        if (o->isDestroyed()) continue;
        const SceneObject* offRoot = visit.offRoot ? visit.offRoot : (o->activeSelf() ? nullptr : o);
        auto* object = const_cast<SceneObject*>(o);
        m_objects.push_back({object, offRoot, hashOf(o->name()), hashOf(o->tag())});
        const auto& components = o->components();
        // The components lie apart in memory: ask for all of them before reading the first.
        for (const auto& c : components) __builtin_prefetch(c.get());
        for (const auto& c : components) {
            if (c->isDestroyed()) continue;
            const ComponentType* type = &c->type();
            Group* group = nullptr;
            for (std::size_t i = 0; i < kRecent && !group; ++i)
                if (recentType[i] == type) group = recentGroup[i];
            if (!group) {
                group = &m_groups[type];
                if (group->empty()) group->reserve(64);
                recentType[nextRecent] = type;
                recentGroup[nextRecent] = group;
                nextRecent = (nextRecent + 1) % kRecent;
            }
            group->push_back({m_components++, offRoot, c.get()});
        }
        const auto& kids = visit.at->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
            __builtin_prefetch(*it);
            stack.push_back({*it, offRoot});
        }
    }
}

std::vector<const SceneTree::Slot*> SceneTree::merged(const std::vector<const Group*>& groups) {
    std::vector<const Slot*> all;
    for (const Group* g : groups)
        for (const Slot& slot : *g) all.push_back(&slot);
    std::sort(all.begin(), all.end(), [](const Slot* a, const Slot* b) { return a->order < b->order; });
    return all;
}

std::vector<Component*> SceneTree::componentsOfType(std::string_view typeName) const {
    std::vector<const Group*> groups;
    for (const auto& [type, group] : m_groups)
        if (type->name() == typeName) groups.push_back(&group);
    std::vector<Component*> out;
    for (const Slot* slot : merged(groups)) out.push_back(slot->component);
    return out;
}

SceneObject* SceneTree::findActive(std::string_view name) const {
    const std::size_t hash = hashOf(name);
    for (const Object& o : m_objects)
        if (o.nameHash == hash && !o.offRoot && o.object->name() == name) return o.object;
    return nullptr;
}

std::vector<SceneObject*> SceneTree::objectsNamed(std::string_view name) const {
    const std::size_t hash = hashOf(name);
    std::vector<SceneObject*> out;
    for (const Object& o : m_objects)
        if (o.nameHash == hash && o.object->name() == name) out.push_back(o.object);
    return out;
}

bool SceneTree::anyTagged(std::string_view tag) const {
    const std::size_t hash = hashOf(tag);
    return std::any_of(m_objects.begin(), m_objects.end(),
                       [&](const Object& o) { return o.tagHash == hash && o.object->tag() == tag; });
}

SceneIndex::SceneIndex(const Scene& scene) {
    m_placed.m_objects.reserve(scene.objectCount());
    for (const SceneObject* root : scene.roots()) m_placed.add(*root);
    m_templates.resize(scene.templates().size());
    for (std::size_t i = 0; i < m_templates.size(); ++i) m_templates[i].add(*scene.templates()[i]);
}

} // namespace engine
