#pragma once

#include <cstdint>
#include <type_traits>

namespace engine {

class SceneObject;
class Component;
class Transform;

/// A generation-checked slot in the process-wide handle table. Index 0 is the empty handle.
struct HandleId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    constexpr bool empty() const { return index == 0; }
    constexpr bool operator==(const HandleId&) const = default;
};

/// Slots for every live scene object and component. A slot freed on destruction gets a new
/// generation, so a stale handle resolves to nothing instead of to whatever reuses the slot.
/// Main thread only.
class HandleTable {
public:
    enum class Kind : std::uint8_t { Object, Component };
    static HandleId add(void* target, Kind kind);
    static void remove(HandleId id);
    /// The target, or null when the handle is stale or denotes the other kind.
    static void* resolve(HandleId id, Kind kind);
    /// Slots in use, for leak checks in tests.
    static std::uint32_t liveCount();
};

namespace detail {
HandleId handleOf(const SceneObject* object);
HandleId handleOf(const Component* component);
SceneObject* objectOf(HandleId id);
Component* componentOf(HandleId id);
Transform* transformOf(SceneObject* object);
HandleId handleOfTransform(const Transform* transform);
} // namespace detail

/// A weak reference to a scene object, its transform or a component. It reads as empty once
/// the target is destroyed, never as a dangling pointer. Cheap to copy; compare by identity.
/// T may be incomplete where the reference is declared, so components can refer to each other.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { assign(target); }
    Ref(T& target) { assign(&target); }

    /// Converts a reference to a derived component into one to its base.
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    Ref(const Ref<U>& other) : m_id(other.id()) {}

    T* get() const {
        checkTarget();
        if constexpr (std::is_same_v<T, SceneObject>) {
            return detail::objectOf(m_id);
        } else if constexpr (std::is_same_v<T, Transform>) {
            SceneObject* o = detail::objectOf(m_id);
            return o ? detail::transformOf(o) : nullptr;
        } else {
            return static_cast<T*>(detail::componentOf(m_id));
        }
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    /// Identity of the target; equal handles denote the same target even after it is gone.
    HandleId id() const { return m_id; }
    static Ref fromId(HandleId id) {
        Ref r;
        r.m_id = id;
        return r;
    }
    void reset() { m_id = {}; }

    bool operator==(const Ref& o) const { return m_id == o.m_id; }
    bool operator==(const T* p) const { return get() == p; }

private:
    static constexpr void checkTarget() {
        static_assert(std::is_same_v<T, SceneObject> || std::is_same_v<T, Transform> ||
                          std::is_base_of_v<Component, T>,
                      "Ref targets scene objects, transforms and components");
    }
    void assign(T* target) {
        checkTarget();
        if (!target) {
            m_id = {};
        } else if constexpr (std::is_same_v<T, SceneObject>) {
            m_id = detail::handleOf(target);
        } else if constexpr (std::is_same_v<T, Transform>) {
            m_id = detail::handleOfTransform(target);
        } else {
            m_id = detail::handleOf(static_cast<const Component*>(target));
        }
    }

    HandleId m_id;
};

} // namespace engine
