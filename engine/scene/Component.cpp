/*
 * Moves a component in and out of the live state and forwards its other requests to the object,
 * scene or runtime that does the work. setEnabled records the wanted state and goLive acts on it,
 * running on-create at most once and on-enable at each change to live. The services are looked up
 * through m_object on each call, so they need a component that already sits on an object.
 */
#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return m_object->transform(); }

Scene& Component::scene() const { return m_object->scene(); }
Runtime& Component::runtime() const { return m_object->scene().runtime(); }
const Clock& Component::time() const { return runtime().clock(); }
Random& Component::random() const { return runtime().random(); }
Settings& Component::settings() const { return runtime().settings(); }

void Component::setEnabled(bool enabled) {
    if (m_enabled == enabled || m_destroyed) return;
    m_enabled = enabled;
    // On an inactive object only the flag changes and no callback runs; goLive tests the flag
    // later.
    if (!m_object->activeInScene()) return;
    if (enabled) {
        // Also when switched on by a sibling while their object wakes up, before its own turn came.
        goLive();
    } else if (m_live) {
        // Cleared before the scene is told and on-disable runs, so a setEnabled call made inside
        // the callback finds the component already out of the live state.
        m_live = false;
        scene().componentLeftLive(*this);
        onDisable();
    }
}

void Component::goLive() {
    if (!m_created) {
        // Set before the call: if on-create switches the component off and on again, the nested
        // goLive must not run on-create a second time. That nested call may already make it live,
        // which the m_live test below then respects.
        m_created = true;
        onCreate();
    }
    if (m_enabled && !m_live && !m_destroyed && m_object->activeInScene()) {
        m_live = true;
        scene().componentBecameLive(*this);
        onEnable();
    }
}

void Component::invoke(std::string_view operation, float seconds) {
    runtime().scheduler().invoke(*this, operation, seconds, false);
}

void Component::invokeUnscaled(std::string_view operation, float seconds) {
    runtime().scheduler().invoke(*this, operation, seconds, true);
}

void Component::startRoutine(Routine routine) { runtime().scheduler().start(*this, std::move(routine)); }

void Component::sendMessage(std::string_view name, const Value& arg) const { m_object->sendMessage(name, arg); }

void Component::sendMessageUpwards(std::string_view name, const Value& arg) const {
    m_object->sendMessageUpwards(name, arg);
}

std::string Component::location(std::string_view field) const {
    std::string path = m_object->name();
    for (const SceneObject* up = m_object->parent(); up; up = up->parent()) path = up->name() + "/" + path;
    std::string out = (m_object->isTemplate() ? "template " : "object ") + path + ": component " + m_type->name();
    if (!field.empty()) out.append(": field ").append(field);
    return out;
}

bool Component::firstReport(std::string_view field) {
    if (!m_reported) m_reported = std::make_unique<std::vector<std::string>>();
    // Warnings and errors share this list, so a field reported at one level is silent at the
    // other. An empty field name counts as one key of its own.
    for (const std::string& f : *m_reported)
        if (f == field) return false;
    m_reported->emplace_back(field);
    return true;
}

bool Component::reportOnce(std::string_view field, std::string_view message) {
    if (!firstReport(field)) return false;
    log::warning(location(field) + ": " + std::string(message));
    return true;
}

bool Component::reportErrorOnce(std::string_view field, std::string_view message) {
    if (!firstReport(field)) return false;
    log::error(location(field) + ": " + std::string(message));
    return true;
}

namespace detail {
HandleId handleOf(const Component* component) { return component->handle(); }
// The downcast relies on the Kind argument limiting the lookup to component handles.
Component* componentOf(HandleId id) { return static_cast<Component*>(HandleTable::resolve(id, HandleTable::Kind::Component)); }
} // namespace detail

} // namespace engine
