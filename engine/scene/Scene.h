#pragma once

#include "engine/core/Quat.h"
#include "engine/core/Vec.h"
#include "engine/scene/SceneObject.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Runtime;

/// One loaded scene: its objects, its templates and the per-callback lists the frame loop
/// walks. Objects are created, copied and destroyed here. Main thread only.
class Scene {
public:
    Scene(Runtime& runtime, int buildIndex, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Runtime& runtime() const { return *m_runtime; }
    int buildIndex() const { return m_buildIndex; }
    const std::string& name() const { return m_name; }

    // --- creating ---------------------------------------------------------------------------
    /// A new active object, a root or a child of `parent`.
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    /// A new template object: kept with the scene, never active in it, copied by instantiate.
    SceneObject& createTemplate(std::string name, SceneObject* parent = nullptr);
    /// Copies `source` and its descendants into the scene. Declared fields are copied and
    /// references into the copied tree point at the copies; the copy is named like the
    /// source with "(Clone)" appended and keeps the source's local pose unless a world
    /// position and rotation are given.
    SceneObject& instantiate(const SceneObject& source, std::optional<Vec3> position = {},
                             std::optional<Quat> rotation = {}, SceneObject* parent = nullptr);

    // --- destroying -------------------------------------------------------------------------
    /// At the end of the current frame.
    void destroy(SceneObject& object);
    void destroy(Component& component);
    /// At the end of the frame in which `seconds` of game time have passed.
    void destroy(SceneObject& object, float seconds);
    /// At once: callbacks run now and references read empty from now on; the memory is
    /// reclaimed at the end of the frame, so the caller may still be inside the object.
    void destroyNow(SceneObject& object);
    void destroyNow(Component& component);

    // --- finding ----------------------------------------------------------------------------
    const std::vector<SceneObject*>& roots() const { return m_roots; }
    const std::vector<SceneObject*>& templates() const { return m_templateRoots; }
    /// The first active object with this name, depth first in root order. A name with
    /// slashes is a path from a root.
    SceneObject* findByName(std::string_view name) const;
    SceneObject* findWithTag(std::string_view tag) const;
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    template <class T>
    T* findComponent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> findComponents(bool includeInactive = false) const;
    /// Every object of the scene, depth first in root order (templates excluded).
    std::vector<SceneObject*> allObjects(bool includeInactive = true) const;
    std::size_t objectCount() const { return m_objects.size(); }

private:
    friend class Runtime;
    friend class SceneObject;
    friend class Component;
    friend class SceneDescription;

    enum List { kFirstUpdate = 0, kFrame, kPhysicsStep, kGui, kListCount };

    SceneObject& newObject(std::string name, SceneObject* parent, bool isTemplate);
    void adopt(std::unique_ptr<SceneObject> object);
    std::unique_ptr<SceneObject> release(SceneObject& object);
    void addToList(List list, Component& c);
    void removeFromList(List list, Component& c);
    void compactLists();
    void componentBecameLive(Component& c);
    void componentLeftLive(Component& c);
    void runFirstUpdates();
    void runList(List list, void (Component::*callback)());
    void flushDestroys();
    void destroyAllForUnload();
    void freeGraveyard();
    /// While building, new objects wait inactive; endBuild activates the new roots at once, so
    /// every field is set before any on-create runs.
    void beginBuild();
    void endBuild();
    /// Moves a root and its subtree from `from` into this scene, components keeping their state.
    void takeRoot(Scene& from, SceneObject& root);

    Runtime* m_runtime;
    int m_buildIndex;
    std::string m_name;
    std::vector<std::unique_ptr<SceneObject>> m_objects; // ownership; order carries no meaning
    std::vector<SceneObject*> m_roots;
    std::vector<SceneObject*> m_templateRoots;
    std::array<std::vector<Component*>, kListCount> m_lists;
    std::array<std::size_t, kListCount> m_holes{};
    std::vector<Ref<SceneObject>> m_pendingObjectDestroys;
    std::vector<Ref<Component>> m_pendingComponentDestroys;
    std::vector<std::unique_ptr<SceneObject>> m_graveyard;
    std::vector<std::unique_ptr<Component>> m_componentGraveyard;
    int m_buildDepth = 0;
    bool m_unloading = false;
    std::vector<Ref<SceneObject>> m_built;
};

template <class T>
T* Scene::findComponent(bool includeInactive) const {
    for (SceneObject* root : m_roots)
        if (T* t = root->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Scene::findComponents(bool includeInactive) const {
    std::vector<T*> out;
    for (SceneObject* root : m_roots) {
        auto part = root->getComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

} // namespace engine
