#pragma once

#include "engine/scene/FieldType.h"
#include "engine/scene/Value.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;

/// The callbacks a component class overrides; the scene keeps per-callback lists so a class
/// without a frame callback costs nothing per frame.
enum class Callback : std::uint32_t {
    None = 0,
    FirstUpdate = 1u << 0,
    Frame = 1u << 1,
    PhysicsStep = 1u << 2,
    Gui = 1u << 3,
};
constexpr Callback operator|(Callback a, Callback b) {
    return static_cast<Callback>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool has(Callback set, Callback c) {
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(c)) != 0;
}

/// One declared field: its name in scene files and dumps, its type, and where it lives.
struct FieldInfo {
    std::string name;
    const FieldType* type;
    std::function<void*(Component&)> address;
};

/// What an operation accepts; a message's argument is converted to it where that is lossless.
enum class ArgKind { None, Bool, Int, Float, String };

/// An operation callable by name: by messages, delayed calls and scene-bound buttons.
struct OperationInfo {
    std::string name;
    ArgKind arg;
    std::function<void(Component&, const Value&)> call;
};

/// Everything the engine knows about one component class, built once from its declaration.
class ComponentType {
public:
    ~ComponentType();
    ComponentType(const ComponentType&) = delete;
    ComponentType& operator=(const ComponentType&) = delete;

    const std::string& name() const { return m_name; }
    std::type_index cppType() const { return m_cppType; }
    Callback callbacks() const { return m_callbacks; }
    const std::vector<FieldInfo>& fields() const { return m_fields; }
    const FieldInfo* field(std::string_view name) const;
    const OperationInfo* operation(std::string_view name) const;
    const std::vector<OperationInfo>& operations() const { return m_operations; }

    /// A new instance with the class defaults, not yet on any object.
    std::unique_ptr<Component> create() const;
    /// A default instance kept for type tests and for dumps that skip default values.
    const Component& prototype() const;

private:
    template <class T>
    friend class TypeBuilder;
    friend class Registry;

    ComponentType(std::string name, std::type_index cppType);
    void addField(FieldInfo info);
    void addOperation(OperationInfo info);

    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    std::string m_name;
    std::type_index m_cppType;
    Callback m_callbacks = Callback::None;
    std::function<std::unique_ptr<Component>()> m_factory;
    std::vector<FieldInfo> m_fields;
    std::vector<OperationInfo> m_operations;
    std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> m_fieldIndex;
    std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> m_operationIndex;
    mutable std::unique_ptr<Component> m_prototype;
};

namespace detail {
bool convertArg(const Value& in, ArgKind want, Value& out);
void reportBadArg(const ComponentType& type, std::string_view operation, const Value& arg);
} // namespace detail

/// Declares a component class's fields and operations. A class states them once, in
///   static void describe(engine::TypeBuilder<MyComponent>& type);
/// and that one list serves scene files, template copies and dumps. Define it in the .cpp so
/// the types of referenced components are complete there. A base class meant to be extended
/// declares a template describe so derived classes can list its fields first.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& type) : m_type(type) {}

    /// `member` may belong to a base class of T, so a derived class can list inherited fields.
    template <class F, class C>
        requires std::is_base_of_v<C, T>
    TypeBuilder& field(std::string_view name, F C::*member) {
        m_type.addField(FieldInfo{std::string(name), &fieldTypeOf<F>(),
                                           [member](Component& c) -> void* { return &(static_cast<T&>(c).*member); }});
        return *this;
    }

    TypeBuilder& operation(std::string_view name, void (T::*fn)()) {
        return add(name, ArgKind::None, [fn](Component& c, const Value&) { (static_cast<T&>(c).*fn)(); });
    }
    TypeBuilder& operation(std::string_view name, void (T::*fn)(bool)) {
        return add(name, ArgKind::Bool, [fn](Component& c, const Value& v) { (static_cast<T&>(c).*fn)(std::get<bool>(v)); });
    }
    TypeBuilder& operation(std::string_view name, void (T::*fn)(int)) {
        return add(name, ArgKind::Int, [fn](Component& c, const Value& v) { (static_cast<T&>(c).*fn)(std::get<int>(v)); });
    }
    TypeBuilder& operation(std::string_view name, void (T::*fn)(float)) {
        return add(name, ArgKind::Float,
                   [fn](Component& c, const Value& v) { (static_cast<T&>(c).*fn)(std::get<float>(v)); });
    }
    TypeBuilder& operation(std::string_view name, void (T::*fn)(const std::string&)) {
        return add(name, ArgKind::String,
                   [fn](Component& c, const Value& v) { (static_cast<T&>(c).*fn)(std::get<std::string>(v)); });
    }

private:
    template <class Fn>
    TypeBuilder& add(std::string_view name, ArgKind kind, Fn fn) {
        m_type.addOperation(OperationInfo{std::string(name), kind, std::move(fn)});
        return *this;
    }

    ComponentType& m_type;
};

} // namespace engine
