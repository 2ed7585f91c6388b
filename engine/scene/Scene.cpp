/*
 * Owns a scene's objects, calls their components through per-callback lists, and destroys them in
 * stages. A new object is activated at once, or when the outermost build ends if one is open. A
 * component that goes live first waits in the first-update list, and runFirstUpdates then moves it
 * to the lists its type asks for. Queued destroys are carried out by flushDestroys through
 * destroyNow, which runs the callbacks and moves the memory to a graveyard. Only freeGraveyard
 * releases it, so raw pointers held by a running walk still point at real objects until then.
 */
#include "engine/scene/Scene.h"

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"

#include <algorithm>

namespace engine {

Scene::Scene(Runtime& runtime, int buildIndex, std::string name)
    : m_runtime(&runtime), m_buildIndex(buildIndex), m_name(std::move(name)) {}

Scene::~Scene() {
    // Objects still here were never destroyed through callbacks (the runtime unloads scenes
    // first); components are freed before their objects so no handle outlives its target.
    for (auto& o : m_objects) {
        for (auto& c : o->m_components) HandleTable::remove(c->m_handle);
        o->m_components.clear();
    }
}

// --- ownership ----------------------------------------------------------------------------

void Scene::adopt(std::unique_ptr<SceneObject> object) {
    object->m_scene = this;
    // The index always equals the object's place in m_objects, which lets release find it without
    // a search.
    object->m_index = m_objects.size();
    m_objects.push_back(std::move(object));
}

std::unique_ptr<SceneObject> Scene::release(SceneObject& object) {
    const std::size_t i = object.m_index;
    std::unique_ptr<SceneObject> out = std::move(m_objects[i]);
    // The last object fills the gap: releasing index 1 of 4 moves the object at 3 to 1 and updates
    // its index. The order of m_objects is therefore not the creation order. The last object
    // itself is just popped, which avoids moving it onto itself.
    if (i + 1 != m_objects.size()) {
        m_objects[i] = std::move(m_objects.back());
        m_objects[i]->m_index = i;
    }
    m_objects.pop_back();
    return out;
}

// Puts the object under its parent or in one of the two root lists. Templates have their own list,
// so the find methods, which walk m_roots, do not meet them.
SceneObject& Scene::newObject(std::string name, SceneObject* parent, bool isTemplate) {
    auto made = std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name), isTemplate));
    SceneObject& o = *made;
    adopt(std::move(made));
    if (parent) {
        o.m_transform.attach(&parent->m_transform, false);
    } else {
        (isTemplate ? m_templateRoots : m_roots).push_back(&o);
    }
    if (m_buildDepth > 0) {
        // Activated in creation order at the end of the build; a child activated with its
        // parent is already settled when its own turn comes.
        m_built.emplace_back(&o);
    } else {
        o.updateActivation();
    }
    return o;
}

void Scene::beginBuild() { ++m_buildDepth; }

void Scene::endBuild() {
    // Builds may nest; an inner end only lowers the depth, and activation waits for the outermost
    // one.
    if (--m_buildDepth > 0) return;
    std::vector<Ref<SceneObject>> roots;
    // Activation can run code that opens another build and adds to m_built, so the walk uses a
    // swapped-out list. The entries are Refs because activating one object may destroy a later
    // one.
    roots.swap(m_built);
    for (const Ref<SceneObject>& r : roots)
        if (SceneObject* o = r.get()) o->updateActivation();
}

// Moves a root with its whole subtree without disabling or enabling anything. The subtree is
// collected before any object changes owner.
void Scene::takeRoot(Scene& from, SceneObject& root) {
    std::vector<SceneObject*> subtree;
    root.forEachInChildren(true, [&](const SceneObject& o) {
        subtree.push_back(const_cast<SceneObject*>(&o));
        return true;
    });
    auto& oldRoots = from.m_roots;
    oldRoots.erase(std::remove(oldRoots.begin(), oldRoots.end(), &root), oldRoots.end());
    for (SceneObject* o : subtree) {
        o->m_carriedOver = true;
        // m_slots holds positions in one scene's lists, so a component has to leave the old lists
        // first; addToList would ignore it while a slot is still set. One that has not started yet
        // lands in the new first-update list.
        for (auto& c : o->m_components) {
            // Only live components sit in callback lists; they go on in the new scene's.
            from.componentLeftLive(*c);
            if (c->m_live) componentBecameLive(*c);
        }
        adopt(from.release(*o));
    }
    m_roots.push_back(&root);
}

SceneObject& Scene::createObject(std::string name, SceneObject* parent) {
    // A refused parent costs only the placement: the caller still gets a valid object, as a root.
    if (parent && (parent->isTemplate() || parent->m_scene != this || parent->isDestroyed())) {
        log::error(cat("object \"", name, "\" cannot be created under \"", parent->name(),
                       "\": not an object of this scene; made a root instead"));
        parent = nullptr;
    }
    return newObject(std::move(name), parent, false);
}

SceneObject& Scene::createTemplate(std::string name, SceneObject* parent) {
    if (parent && (!parent->isTemplate() || parent->m_scene != this || parent->isDestroyed())) {
        log::error(cat("template \"", name, "\" cannot be created under \"", parent->name(),
                       "\": not a template of this scene; made a template root instead"));
        parent = nullptr;
    }
    return newObject(std::move(name), parent, true);
}

// --- callback lists -----------------------------------------------------------------------

void Scene::addToList(List list, Component& c) {
    // A slot of -1 means "not in this list"; the test keeps a component from being listed, and
    // called, twice.
    if (c.m_slots[list] >= 0) return;
    c.m_slots[list] = static_cast<std::int32_t>(m_lists[list].size());
    m_lists[list].push_back(&c);
}

void Scene::removeFromList(List list, Component& c) {
    const std::int32_t i = c.m_slots[list];
    if (i < 0) return;
    // The entry is nulled rather than erased, so the slots of other components and the index of a
    // walk in progress stay right. The hole count tells runList when compacting pays.
    m_lists[list][static_cast<std::size_t>(i)] = nullptr;
    c.m_slots[list] = -1;
    ++m_holes[list];
}

// Closes the holes and keeps the order: [A, null, B] becomes [A, B], and B's slot changes from 2
// to 1. Entries move, so this must not happen while a list is being walked.
void Scene::compactLists() {
    for (int l = 0; l < kListCount; ++l) {
        if (m_holes[l] == 0) continue;
        auto& list = m_lists[l];
        std::size_t kept = 0;
        for (Component* c : list) {
            if (!c) continue;
            c->m_slots[l] = static_cast<std::int32_t>(kept);
            list[kept++] = c;
        }
        list.resize(kept);
        m_holes[l] = 0;
    }
}

void Scene::componentBecameLive(Component& c) {
    // Even a type without onFirstUpdate passes through this list, so no component gets frame,
    // physics or GUI callbacks before it has started. One that was started earlier and goes live
    // again skips it.
    if (!c.m_started) {
        addToList(kFirstUpdate, c);
        return;
    }
    const Callback cb = c.type().callbacks();
    if (has(cb, Callback::Frame)) addToList(kFrame, c);
    if (has(cb, Callback::PhysicsStep)) addToList(kPhysicsStep, c);
    if (has(cb, Callback::Gui)) addToList(kGui, c);
}

void Scene::componentLeftLive(Component& c) {
    for (int l = 0; l < kListCount; ++l) removeFromList(static_cast<List>(l), c);
}

void Scene::runFirstUpdates() {
    // Components that go live during this step are started in the same step.
    for (;;) {
        std::vector<Component*> batch;
        // Components that go live during the callbacks enter the emptied list and form the next
        // batch. The loop ends when a batch holds no component.
        batch.swap(m_lists[kFirstUpdate]);
        m_holes[kFirstUpdate] = 0;
        bool any = false;
        for (Component* c : batch) {
            if (!c) continue;
            // All slots of the batch are cleared before the first callback runs. They index the
            // swapped-out list, and a component disabled by a callback would otherwise write a
            // null at that position in the new one.
            c->m_slots[kFirstUpdate] = -1;
            any = true;
        }
        if (!any) return;
        for (Component* c : batch) {
            // An earlier callback in the batch may have disabled or destroyed this component. If
            // it was disabled and enabled again, it is also in the next batch, where m_started
            // skips it.
            if (!c || !c->m_live || c->m_started || c->m_destroyed) continue;
            // The flag is set first so that componentBecameLive picks the regular lists. Joining
            // them before onFirstUpdate lets a component that disables itself there be removed
            // again.
            c->m_started = true;
            componentBecameLive(*c);
            if (has(c->type().callbacks(), Callback::FirstUpdate)) c->onFirstUpdate();
        }
    }
}

void Scene::runList(List list, void (Component::*callback)()) {
    // Compacts once more than a quarter of the entries are holes: with 100 entries, 25 holes are
    // left alone and 26 are closed.
    if (m_holes[list] * 4 > m_lists[list].size()) compactLists();
    auto& entries = m_lists[list];
    // Entries added during the walk wait for the next pass; removed ones read null.
    const std::size_t n = entries.size();
    // The walk goes by index because a callback may add entries and make the vector reallocate.
    for (std::size_t i = 0; i < n; ++i)
        if (Component* c = entries[i]) (c->*callback)();
}

// --- destroying ---------------------------------------------------------------------------

void Scene::destroy(SceneObject& object) {
    // Asking twice before the flush queues two entries; the second has no effect.
    if (!object.isDestroyed()) m_pendingObjectDestroys.emplace_back(&object);
}

void Scene::destroy(Component& component) {
    if (!component.isDestroyed()) m_pendingComponentDestroys.emplace_back(&component);
}

void Scene::destroy(SceneObject& object, float seconds) {
    // The object may be gone when the delay ends, so a Ref is captured instead of a pointer. Its
    // scene is looked up only then, since a load may have moved it.
    Ref<SceneObject> ref(&object);
    m_runtime->scheduler().afterAlways(seconds, [ref] {
        if (SceneObject* o = ref.get()) o->scene().destroy(*o);
    });
}

void Scene::destroyNow(SceneObject& object) {
    if (object.m_destroyed) return;
    std::vector<SceneObject*> subtree;
    object.forEachInChildren(true, [&](const SceneObject& o) {
        subtree.push_back(const_cast<SceneObject*>(&o));
        return true;
    });
    // The whole subtree is marked before any callback runs, so a callback that destroys part of it
    // again returns at once.
    for (SceneObject* o : subtree) {
        o->m_destroyed = true;
        if (o->m_activeInScene) ++o->m_deactivations;
        o->m_activeInScene = false;
        for (auto& c : o->m_components) c->m_destroyed = true;
    }
    for (SceneObject* o : subtree) {
        for (auto& c : o->m_components) {
            if (!c->m_live) continue;
            c->m_live = false;
            componentLeftLive(*c);
            c->onDisable();
        }
    }
    // onDestroy starts only after every live component of the subtree has had onDisable, and goes
    // only to components that were created.
    for (SceneObject* o : subtree)
        for (auto& c : o->m_components)
            if (c->m_created) c->onDestroy();

    if (object.parent()) {
        object.m_transform.detachFromParent();
    } else if (!m_unloading) {
        // An unload clears the root lists in one pass instead of one search per root.
        auto& roots = object.m_template ? m_templateRoots : m_roots;
        roots.erase(std::remove(roots.begin(), roots.end(), &object), roots.end());
    }
    // Handles are removed after the last callback, and from then on Refs to these objects read
    // null. The objects go to the graveyard because the caller may be one of their own callbacks.
    for (SceneObject* o : subtree) {
        HandleTable::remove(o->m_handle);
        for (auto& c : o->m_components) HandleTable::remove(c->m_handle);
        m_graveyard.push_back(release(*o));
    }
}

void Scene::destroyNow(Component& component) {
    if (component.m_destroyed) return;
    component.m_destroyed = true;
    if (component.m_live) {
        component.m_live = false;
        componentLeftLive(component);
        component.onDisable();
    }
    if (component.m_created) component.onDestroy();
    HandleTable::remove(component.m_handle);
    SceneObject& owner = component.object();
    if (owner.m_destroyed) return; // freed with its object
    auto& list = owner.m_components;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &component; });
    if (it != list.end()) {
        // The component may be destroying itself or still stand in a first-update batch, so it is
        // parked, not freed.
        m_componentGraveyard.push_back(std::move(*it));
        list.erase(it);
    }
}

void Scene::flushDestroys() {
    // Destroy callbacks may queue further destroys; these are carried out in the same flush, in a
    // new round over fresh lists.
    while (!m_pendingObjectDestroys.empty() || !m_pendingComponentDestroys.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(m_pendingComponentDestroys);
        for (const Ref<Component>& r : components)
            if (Component* c = r.get()) c->scene().destroyNow(*c);
        std::vector<Ref<SceneObject>> objects;
        objects.swap(m_pendingObjectDestroys);
        for (const Ref<SceneObject>& r : objects)
            if (SceneObject* o = r.get()) o->scene().destroyNow(*o);
    }
}

void Scene::destroyAllForUnload() {
    // Callbacks may create objects meanwhile; repeat until only kept roots remain (a few rounds
    // at most, so a destroy callback that always makes a new object cannot hang the load).
    for (int round = 0; round < 8; ++round) {
        std::vector<SceneObject*> doomed;
        std::vector<SceneObject*> kept;
        for (SceneObject* r : m_roots) (r->keptAcrossLoads() ? kept : doomed).push_back(r);
        // Templates go with their scene, whether or not they are marked as kept.
        for (SceneObject* t : m_templateRoots) doomed.push_back(t);
        if (doomed.empty()) return;
        m_unloading = true;
        // The callbacks of an earlier object may already have destroyed this one; its memory is
        // still in the graveyard, so the flag can be read.
        for (SceneObject* o : doomed)
            if (!o->isDestroyed()) destroyNow(*o);
        m_unloading = false;
        auto gone = [](SceneObject* o) { return o->isDestroyed(); };
        // Reads the flag of destroyed objects, so it has to come before freeGraveyard.
        m_roots.erase(std::remove_if(m_roots.begin(), m_roots.end(), gone), m_roots.end());
        m_templateRoots.erase(std::remove_if(m_templateRoots.begin(), m_templateRoots.end(), gone),
                              m_templateRoots.end());
    }
    std::size_t left = m_templateRoots.size();
    for (SceneObject* r : m_roots) left += r->keptAcrossLoads() ? 0 : 1;
    if (left > 0)
        log::warning(cat("scene \"", m_name, "\": destroy callbacks kept making objects while it unloaded; ", left,
                         " of them are dropped without their callbacks"));
}

void Scene::freeGraveyard() {
    m_componentGraveyard.clear();
    // All components are freed before the first object, so no component destructor runs after its
    // owner is gone.
    for (auto& o : m_graveyard) o->m_components.clear();
    m_graveyard.clear();
}

// --- finding ------------------------------------------------------------------------------

SceneObject* Scene::findByName(std::string_view name) const {
    // A path starts at a root: for "A/B/C", first is "A" and findChild gets "B/C". If a root named
    // "A" has no active match, the next root of that name is tried.
    if (name.find('/') != std::string_view::npos) {
        const std::size_t slash = name.find('/');
        const std::string_view first = name.substr(0, slash);
        for (SceneObject* r : m_roots) {
            if (r->name() != first || !r->activeInScene()) continue;
            SceneObject* found = r->findChild(name.substr(slash + 1));
            if (found && found->activeInScene()) return found;
        }
        return nullptr;
    }
    for (SceneObject* r : m_roots) {
        SceneObject* found = nullptr;
        // Passing false leaves out inactive objects, and the visitor returns false at the first
        // match to end the walk.
        r->forEachInChildren(false, [&](const SceneObject& o) {
            if (o.name() == name) found = const_cast<SceneObject*>(&o);
            return found == nullptr;
        });
        if (found) return found;
    }
    return nullptr;
}

SceneObject* Scene::findWithTag(std::string_view tag) const {
    for (SceneObject* r : m_roots) {
        SceneObject* found = nullptr;
        r->forEachInChildren(false, [&](const SceneObject& o) {
            if (o.tag() == tag) found = const_cast<SceneObject*>(&o);
            return found == nullptr;
        });
        if (found) return found;
    }
    return nullptr;
}

std::vector<SceneObject*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    for (SceneObject* r : m_roots) {
        r->forEachInChildren(false, [&](const SceneObject& o) {
            // Returning true after a match keeps the walk going, so all active matches are
            // collected, root by root.
            if (o.tag() == tag) out.push_back(const_cast<SceneObject*>(&o));
            return true;
        });
    }
    return out;
}

std::vector<SceneObject*> Scene::allObjects(bool includeInactive) const {
    std::vector<SceneObject*> out;
    for (SceneObject* r : m_roots) {
        r->forEachInChildren(includeInactive, [&](const SceneObject& o) {
            out.push_back(const_cast<SceneObject*>(&o));
            return true;
        });
    }
    return out;
}

} // namespace engine
