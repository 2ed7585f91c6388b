#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Scene;

/// A named, tagged node of a scene, with a transform and components. It is active in the scene
/// when it and all its parents are active; template objects are never active in the scene.
/// Objects are created and destroyed through their Scene.
class SceneObject {
public:
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    const std::string& tag() const { return m_tag; }
    void setTag(std::string tag) { m_tag = std::move(tag); }
    bool compareTag(std::string_view tag) const { return m_tag == tag; }
    /// Collision layer 0..31.
    int layer() const { return m_layer; }
    void setLayer(int layer);

    /// The object's own active flag.
    bool activeSelf() const { return m_activeSelf; }
    /// Active itself and through all its parents, and part of the scene (not a template).
    bool activeInScene() const { return m_activeInScene; }
    /// Changes the own flag; components below that become active or inactive get their
    /// enable and disable callbacks at once.
    void setActive(bool active);

    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }
    SceneObject* parent() const;
    /// Children in child order, inactive ones included.
    std::vector<SceneObject*> children() const;
    SceneObject* child(int index) const;
    int childCount() const { return m_transform.childCount(); }
    /// A descendant by a slash-separated path of child names ("AUDIO/PickupHp"), inactive ones
    /// included; the first match in child order at each level.
    SceneObject* findChild(std::string_view path) const;
    /// Moves the object under another (null: a root), keeping its world pose by default.
    /// False, and nothing moves, for a destroyed object: it goes with its tree.
    bool setParent(SceneObject* parent, bool keepWorldPose = true);

    Scene& scene() const { return *m_scene; }
    bool isTemplate() const { return m_template; }
    bool isDestroyed() const { return m_destroyed; }
    HandleId handle() const { return m_handle; }
    /// How many times the object has left the scene's active part; routines compare it.
    std::uint32_t deactivationCount() const { return m_deactivations; }
    Ref<SceneObject> ref() { return Ref<SceneObject>(this); }

    /// Moved into the next scene when a scene is loaded instead of being destroyed. Roots only;
    /// the flag on a child takes effect when it becomes a root.
    void keepAcrossLoads(bool keep = true) { m_keepAcrossLoads = keep; }
    bool keptAcrossLoads() const { return m_keepAcrossLoads; }
    /// The object came from the scene before, kept across its load: it is not this scene's own
    /// content (a scene's rules judge what its file describes).
    bool carriedOver() const { return m_carriedOver; }

    // --- components -------------------------------------------------------------------------
    template <class T>
    T* addComponent();
    Component* addComponent(const ComponentType& type);
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    template <class T>
    T* getComponent() const {
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyed()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyed()) out.push_back(t);
        return out;
    }
    /// On this object or its descendants, depth first in child order; inactive descendants are
    /// searched only when asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;

    /// Calls the operation `name` on every component of this object that has it; no receiver
    /// is required. Inactive objects receive nothing.
    void sendMessage(std::string_view name, const Value& arg = {});
    /// The same, then on each parent up to the root.
    void sendMessageUpwards(std::string_view name, const Value& arg = {});
    /// True when a live component of this object has the operation `name`.
    bool hasOperation(std::string_view name) const;

private:
    friend class Scene;
    friend class Transform;
    friend class Component;

    SceneObject(Scene& scene, std::string name, bool isTemplate);
    void updateActivation();
    void forEachInChildren(bool includeInactive, const std::function<bool(const SceneObject&)>& visit) const;
    std::vector<Component*> componentList() const;

    Scene* m_scene;
    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInScene = false;
    bool m_template;
    bool m_destroyed = false;
    bool m_keepAcrossLoads = false;
    bool m_carriedOver = false;
    std::uint32_t m_deactivations = 0;
    std::size_t m_index = 0; // position in the scene's ownership list
    HandleId m_handle;
    Transform m_transform;
    std::vector<std::unique_ptr<Component>> m_components;
};

} // namespace engine

#include "engine/scene/SceneObject.inl"
