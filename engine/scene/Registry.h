#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;

namespace detail {
std::string unqualifiedTypeName(const std::type_info& info);
std::string qualifiedTypeName(const std::type_info& info);

template <class T>
Callback callbacksOf() {
    Callback c = Callback::None;
    if constexpr (!std::is_same_v<decltype(&T::onFirstUpdate), void (Component::*)()>) c = c | Callback::FirstUpdate;
    if constexpr (!std::is_same_v<decltype(&T::onFrame), void (Component::*)()>) c = c | Callback::Frame;
    if constexpr (!std::is_same_v<decltype(&T::onPhysicsStep), void (Component::*)()>) c = c | Callback::PhysicsStep;
    if constexpr (!std::is_same_v<decltype(&T::onGui), void (Component::*)()>) c = c | Callback::Gui;
    return c;
}

template <class T>
concept Describable = requires(TypeBuilder<T>& b) { T::describe(b); };
} // namespace detail

/// Every component class the process knows, by scene-file name and by C++ type. Each module
/// lists its classes in one registerComponents(Registry&) function. Main thread only.
class Registry {
public:
    static Registry& global();

    /// Registers T under `name` (its scene-file name). Registering a class again does nothing (a
    /// different name for it is refused and logged); a name already taken by another class is refused and logged.
    template <class T>
    const ComponentType* add(std::string_view name) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        if (const ComponentType* existing = find(std::type_index(typeid(T)))) return sameClassAgain(*existing, name);
        auto type = std::unique_ptr<ComponentType>(new ComponentType(std::string(name), std::type_index(typeid(T))));
        type->m_callbacks = detail::callbacksOf<T>();
        type->m_factory = [] { return std::unique_ptr<Component>(new T()); };
        if constexpr (detail::Describable<T>) {
            TypeBuilder<T> builder(*type);
            T::describe(builder);
        }
        return insert(std::move(type));
    }

    /// The type of T, registered under its class name first if nobody registered it (under
    /// its full name when another class already has the short one).
    template <class T>
    const ComponentType& typeFor() {
        if (const ComponentType* t = find(std::type_index(typeid(T)))) return *t;
        return *add<T>(freeNameFor(typeid(T)));
    }

    const ComponentType* find(std::string_view name) const;
    const ComponentType* find(std::type_index type) const;
    std::vector<const ComponentType*> all() const;

private:
    std::string freeNameFor(const std::type_info& info) const;
    const ComponentType* sameClassAgain(const ComponentType& existing, std::string_view name) const;
    const ComponentType* insert(std::unique_ptr<ComponentType> type);

    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::vector<std::unique_ptr<ComponentType>> m_types;
    std::unordered_map<std::string, const ComponentType*, Hash, std::equal_to<>> m_byName;
    std::unordered_map<std::type_index, const ComponentType*> m_byType;
};

} // namespace engine
