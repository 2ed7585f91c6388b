/*
 * Keeps an object's place in the tree, its active state and its components in step. The hierarchy
 * itself lives in the transforms, so parent and child look-ups translate between a Transform and
 * its object. Switching an object on or off and moving it to another parent both end in
 * updateActivation, which carries the new state down the subtree and runs component callbacks.
 * Those callbacks and message handlers may change the tree, so the delivery loops walk copied
 * lists and test the state again before each call.
 */
#include "engine/scene/SceneObject.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name, bool isTemplate)
    : m_scene(&scene), m_name(std::move(name)), m_template(isTemplate), m_transform(*this) {
    m_handle = HandleTable::add(this, HandleTable::Kind::Object);
}

SceneObject::~SceneObject() {
    // Ids are withdrawn before the members are destroyed, so none stays registered for freed
    // memory.
    HandleTable::remove(m_handle);
    for (auto& c : m_components) HandleTable::remove(c->m_handle);
}

void SceneObject::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        log::error(cat("object \"", m_name, "\": layer ", layer, " is outside 0..31; kept ", m_layer));
        return;
    }
    m_layer = layer;
}

SceneObject* SceneObject::parent() const {
    Transform* p = m_transform.parent();
    return p ? &p->object() : nullptr;
}

std::vector<SceneObject*> SceneObject::children() const {
    std::vector<SceneObject*> out;
    out.reserve(m_transform.m_children.size());
    for (Transform* t : m_transform.m_children) out.push_back(&t->object());
    return out;
}

SceneObject* SceneObject::child(int index) const {
    Transform* t = m_transform.child(index);
    return t ? &t->object() : nullptr;
}

// Commits to the first match at each level and never backs up: with two children named "A" of
// which only the second has a "B", "A/B" gives null. An empty path returns this object, and "A/"
// gives the same result as "A".
SceneObject* SceneObject::findChild(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (Transform* t : at->m_transform.m_children) {
            if (t->object().m_name == part) {
                next = &t->object();
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(at);
}

void SceneObject::setActive(bool active) {
    if (m_activeSelf == active || m_destroyed) return;
    m_activeSelf = active;
    updateActivation();
}

bool SceneObject::setParent(SceneObject* parent, bool keepWorldPose) {
    // A destroyed object goes with its tree; moved out, it would be freed while a root list
    // or a live parent still pointed at it.
    if (m_destroyed) return false;
    if (parent && (parent->m_scene != m_scene || parent->m_template != m_template || parent->m_destroyed)) {
        log::error(cat("object \"", m_name, "\" cannot move under \"", parent->m_name,
                       "\": templates, scene objects and other scenes do not mix"));
        return false;
    }
    // Read before attach changes the parent; comparing old and new decides which root list entry
    // to drop or add.
    SceneObject* old = this->parent();
    if (!m_transform.attach(parent ? &parent->m_transform : nullptr, keepWorldPose)) {
        log::error(cat("object \"", m_name, "\" cannot move under its own descendant"));
        return false;
    }
    if (old == parent) return true;
    auto& roots = m_template ? m_scene->m_templateRoots : m_scene->m_roots;
    if (!old) roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
    if (!parent) roots.push_back(this);
    updateActivation();
    return true;
}

void SceneObject::updateActivation() {
    const SceneObject* p = parent();
    const bool should = !m_template && !m_destroyed && m_activeSelf && (p ? p->m_activeInScene : true);
    if (should == m_activeInScene) return;
    // Stored before the callbacks and the children's updates, because both read it: a child
    // derives its own state from this flag.
    m_activeInScene = should;
    if (!should) ++m_deactivations;

    // Callbacks may change the hierarchy or this object's state: walk copies and re-check.
    for (Component* c : componentList()) {
        // If the first component's callback switches the object off again, the nested call has
        // already handled the components that were live. Going on would enable the second one on
        // an inactive object.
        if (m_activeInScene != should) break;
        // A sibling destroyed by an earlier callback is skipped; the rest still get theirs.
        if (c->m_destroyed) continue;
        if (should) {
            c->goLive();
        } else if (c->m_live) {
            // Cleared before onDisable, so a nested deactivation from inside it can't disable this
            // component twice.
            c->m_live = false;
            m_scene->componentLeftLive(*c);
            c->onDisable();
        }
    }
    if (m_activeInScene != should) return;
    for (SceneObject* child : children()) child->updateActivation();
}

Component* SceneObject::addComponent(const ComponentType& type) {
    if (m_destroyed) return nullptr;
    std::unique_ptr<Component> made = type.create();
    Component* c = made.get();
    c->m_object = this;
    c->m_type = &type;
    c->m_handle = HandleTable::add(c, HandleTable::Kind::Component);
    m_components.push_back(std::move(made));
    // Runs last, so callbacks find the component owned, typed and listed. On an inactive object it
    // waits for updateActivation.
    if (m_activeInScene) c->goLive();
    return c;
}

std::vector<Component*> SceneObject::componentList() const {
    std::vector<Component*> out;
    out.reserve(m_components.size());
    for (const auto& c : m_components) out.push_back(c.get());
    return out;
}

void SceneObject::forEachInChildren(bool includeInactive, const std::function<bool(const SceneObject&)>& visit) const {
    // Depth first in child order; a switched-off object hides its whole subtree.
    std::vector<const SceneObject*> stack{this};
    while (!stack.empty()) {
        const SceneObject* o = stack.back();
        stack.pop_back();
        // Tests the own flag, not m_activeInScene, so templates and objects under a switched-off
        // parent can still be searched.
        if (o->m_destroyed || (!includeInactive && !o->m_activeSelf)) continue;
        if (!visit(*o)) return;
        const auto& kids = o->m_transform.m_children;
        // Pushed in reverse so the first child is popped first: with children A and B, and A1
        // under A, the order is A, A1, B.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->object());
    }
}

void SceneObject::sendMessage(std::string_view name, const Value& arg) {
    if (!m_activeInScene) return;
    for (Component* c : componentList()) {
        // A handler may deactivate or destroy the object: the rest then receive nothing.
        if (!m_activeInScene) return;
        if (c->m_destroyed) continue;
        const OperationInfo* op = c->type().operation(name);
        if (!op) continue;
        Value converted;
        // Converted afresh for each component, since each operation declares its own argument
        // type; a failure skips only that component.
        if (!detail::convertArg(arg, op->arg, converted)) {
            detail::reportBadArg(c->type(), name, arg);
            continue;
        }
        op->call(*c, converted);
    }
}

// Ignores the active state, so true doesn't promise that sendMessage will deliver.
bool SceneObject::hasOperation(std::string_view name) const {
    for (const Component* c : componentList())
        if (!c->m_destroyed && c->type().operation(name)) return true;
    return false;
}

void SceneObject::sendMessageUpwards(std::string_view name, const Value& arg) {
    // Each receiver may destroy objects; hold the chain weakly.
    std::vector<Ref<SceneObject>> chain;
    // The chain is fixed before the first delivery, so a handler that moves an object doesn't
    // change who receives the message.
    for (SceneObject* o = this; o; o = o->parent()) chain.emplace_back(o);
    for (const Ref<SceneObject>& r : chain)
        if (SceneObject* o = r.get()) o->sendMessage(name, arg);
}

namespace detail {
HandleId handleOf(const SceneObject* object) { return object->handle(); }
SceneObject* objectOf(HandleId id) {
    // The cast relies on the constructor registering a SceneObject under Kind::Object.
    return static_cast<SceneObject*>(HandleTable::resolve(id, HandleTable::Kind::Object));
}
Transform* transformOf(SceneObject* object) { return &object->transform(); }
HandleId handleOfTransform(const Transform* transform) { return transform->object().handle(); }
} // namespace detail

} // namespace engine
