#pragma once

#include "engine/scene/Handle.h"

#include <string_view>

namespace engine {

class Scene;
class SceneObject;

/// A scene object found by name and kept between reads, for components that need another
/// object every frame. A read checks that the kept object is still active in the scene and
/// still carries the name, and searches the scene again only when it is not, so it gives what
/// Scene::findByName gives at the cost of a check. The name is a plain object name (no path)
/// and must outlive the lookup, as the game's name constants do.
class NamedObject {
public:
    explicit constexpr NamedObject(std::string_view name) : m_name(name) {}

    SceneObject* find(const Scene& scene);
    std::string_view name() const { return m_name; }

private:
    std::string_view m_name;
    Ref<SceneObject> m_kept;
};

/// The same for the first active object with a tag (Scene::findWithTag).
class TaggedObject {
public:
    explicit constexpr TaggedObject(std::string_view tag) : m_tag(tag) {}

    SceneObject* find(const Scene& scene);
    std::string_view tag() const { return m_tag; }

private:
    std::string_view m_tag;
    Ref<SceneObject> m_kept;
};

} // namespace engine
