#pragma once

#include "engine/core/Quat.h"
#include "engine/core/Vec.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Value.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Clock;
class Collider;
class Random;
class Routine;
class Runtime;
class Scene;
class SceneObject;
class Settings;
class Transform;
struct Collision;

/// Behaviour attached to a scene object. Subclasses override the callbacks they need; the
/// engine calls a callback only while the component is enabled and its object is active in
/// the scene, except on-create and on-destroy (see docs/frame-order.md). Override callbacks as
/// public members so the engine can tell which ones a class uses.
class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // --- callbacks -------------------------------------------------------------------------
    /// Once, when the object is first active in the scene (or at once if it already is).
    virtual void onCreate() {}
    /// Each time the component becomes enabled on an active object.
    virtual void onEnable() {}
    /// Each time it stops being enabled on an active object, and before it is destroyed.
    virtual void onDisable() {}
    /// Once, before the component's first frame callback.
    virtual void onFirstUpdate() {}
    /// Every frame.
    virtual void onFrame() {}
    /// Every physics step, before the simulation.
    virtual void onPhysicsStep() {}
    /// Every GUI pass, after the frame has been drawn.
    virtual void onGui() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerLeave(Collider&) {}
    virtual void onCollision(const Collision&) {}
    /// When the component or its object is destroyed, if on-create ran.
    virtual void onDestroy() {}

    // --- identity and state ----------------------------------------------------------------
    SceneObject& object() const { return *m_object; }
    Transform& transform() const;
    const ComponentType& type() const { return *m_type; }
    HandleId handle() const { return m_handle; }

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    /// Enabled, on an object active in the scene, and not destroyed.
    bool isActiveAndEnabled() const { return m_live; }
    bool isDestroyed() const { return m_destroyed; }

    // --- services for behaviour code -------------------------------------------------------
    Scene& scene() const;
    Runtime& runtime() const;
    const Clock& time() const;
    Random& random() const;
    Settings& settings() const;

    /// Runs the operation named `operation` on this component after `seconds` of game time
    /// (or real unscaled time). Dropped if the component is gone by then.
    void invoke(std::string_view operation, float seconds);
    void invokeUnscaled(std::string_view operation, float seconds);
    /// Starts a routine owned by this component: it runs now up to its first wait and stops
    /// for good when the component is destroyed or its object leaves the scene.
    void startRoutine(Routine routine);
    /// Calls the operation `name` on every component of this object (and its parents) that has it.
    void sendMessage(std::string_view name, const Value& arg = {}) const;
    void sendMessageUpwards(std::string_view name, const Value& arg = {}) const;

    // --- reporting bad data ------------------------------------------------------------------
    /// Logs `message` as a warning the first time `field` is reported in this component's life,
    /// placed as the scene loader places its errors: "object Level02/Soldier: component Enemy:
    /// field Speed: <message>" (without the field part when `field` is empty). A bad value read
    /// every frame is told once. True when the line was written.
    bool reportOnce(std::string_view field, std::string_view message);
    /// The same at error level, for data the game cannot use as it stands.
    bool reportErrorOnce(std::string_view field, std::string_view message);
    /// Where this component sits, as the scene loader names it: "object Level02/Soldier:
    /// component Enemy", followed by ": field Speed" when a field is given.
    std::string location(std::string_view field = {}) const;

private:
    friend class Scene;
    friend class SceneObject;

    SceneObject* m_object = nullptr;
    const ComponentType* m_type = nullptr;
    HandleId m_handle;
    bool m_enabled = true;
    bool m_created = false;   // on-create has run
    bool m_started = false;   // first update has run
    bool m_live = false;      // enable callbacks ran and disable has not
    bool m_destroyed = false;
    // Positions in the scene's per-callback lists (-1 when absent): first update, frame,
    // physics step, GUI.
    std::array<std::int32_t, 4> m_slots{-1, -1, -1, -1};
    // Fields already reported; allocated by the first report, so sound components pay a pointer.
    std::unique_ptr<std::vector<std::string>> m_reported;

    bool firstReport(std::string_view field);
    /// Runs on-create the first time, then, while the component is still enabled, not
    /// destroyed and on an object active in the scene, makes it live and runs on-enable. Either
    /// callback may change those conditions for the next step.
    void goLive();
};

} // namespace engine
