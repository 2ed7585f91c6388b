#pragma once

#include "engine/scene/Handle.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Component;
class ComponentType;
class Runtime;

/// Reading a field value from a scene file: checks the value's shape, reports problems and
/// rewrites references into the loader's own indices, once per parsed file.
class ParseContext {
public:
    virtual ~ParseContext() = default;
    /// Reports an error about the field being read; the loader adds file, object and field.
    virtual void error(std::string_view message) = 0;
    /// Reports a problem that does not stop the scene from loading (a sound file that cannot
    /// be played, say); it is logged with the same file, object and field.
    virtual void warning(std::string_view message) = 0;
    /// Index of the object with this id in the file, if any.
    virtual std::optional<std::uint32_t> objectIndex(std::string_view id) const = 0;
    /// Index of the component with this id in the file, if any.
    virtual std::optional<std::uint32_t> componentIndex(std::string_view id) const = 0;
    /// The components of an object, as indices.
    virtual std::vector<std::uint32_t> componentsOf(std::uint32_t objectIndex) const = 0;
    /// The type of a component by index.
    virtual const ComponentType& componentType(std::uint32_t componentIndex) const = 0;
};

/// Building objects from a parsed file: the objects and components made so far, by index.
class BuildContext {
public:
    virtual ~BuildContext() = default;
    virtual HandleId object(std::uint32_t index) const = 0;
    virtual HandleId component(std::uint32_t index) const = 0;
    virtual Runtime& runtime() const = 0;
};

/// Copying a template: references to parts of the copied tree point at the copies.
class CopyContext {
public:
    virtual ~CopyContext() = default;
    virtual HandleId remap(HandleId id) const = 0;
};

/// Writing a field into a dump: references become the dump's ids.
class DumpContext {
public:
    virtual ~DumpContext() = default;
    /// The dump's id of an object or component, empty when it is not part of the dump.
    virtual std::string idOf(HandleId id) const = 0;
};

/// Room for one value of a field's C++ type outside any component: a scene description keeps
/// each prepared field value read into one of these and copies it out (FieldType::copy, which
/// remaps references) on every build, instead of keeping the file's JSON.
struct ValueBox {
    std::size_t size;
    std::size_t align;
    void (*construct)(void* at);
    void (*destroy)(void* at);
};

namespace detail {
template <class T>
const ValueBox& boxOf() {
    static const ValueBox box{sizeof(T), alignof(T), [](void* at) { new (at) T(); },
                              [](void* at) { static_cast<T*>(at)->~T(); }};
    return box;
}
} // namespace detail

/// What a field's C++ type can do with scene files, copies and dumps. One per type.
struct FieldType {
    const char* name;
    /// Checks a scene-file value and canonicalises it in place; false after reporting.
    bool (*prepare)(nlohmann::json& value, ParseContext& context);
    /// Sets the field from a prepared value.
    void (*read)(const nlohmann::json& value, void* field, BuildContext& context);
    void (*write)(const void* field, DumpContext& context, nlohmann::json& out);
    void (*copy)(const void* from, void* to, CopyContext& context);
    bool (*equals)(const void* a, const void* b);
    /// Set for plain value types whose read and copy need nothing but the value and the
    /// references it holds (no pictures, fonts or sounds looked up while reading); a scene
    /// description keeps their values typed. Null keeps the prepared JSON and reads it on
    /// every build.
    const ValueBox* box = nullptr;
};

/// Specialised per supported field type; an unsupported type does not compile.
template <class T, class Enable = void>
struct FieldCodec;

template <class T>
const FieldType& fieldTypeOf() {
    return FieldCodec<T>::type();
}

#define ENGINE_DECLARE_FIELD_CODEC(T)   \
    template <>                         \
    struct FieldCodec<T> {              \
        static const FieldType& type(); \
    }

} // namespace engine

// The built-in value types live in these headers.
#include "engine/core/Quat.h"
#include "engine/core/Vec.h"

namespace engine {

ENGINE_DECLARE_FIELD_CODEC(bool);
ENGINE_DECLARE_FIELD_CODEC(int);
ENGINE_DECLARE_FIELD_CODEC(float);
ENGINE_DECLARE_FIELD_CODEC(double);
ENGINE_DECLARE_FIELD_CODEC(std::string);
ENGINE_DECLARE_FIELD_CODEC(Vec2);
ENGINE_DECLARE_FIELD_CODEC(Vec3);
ENGINE_DECLARE_FIELD_CODEC(Vec4);
ENGINE_DECLARE_FIELD_CODEC(Quat);
ENGINE_DECLARE_FIELD_CODEC(Color);
ENGINE_DECLARE_FIELD_CODEC(std::vector<bool>);

namespace detail {

// JSON plumbing kept out of headers, so component headers need not include the JSON library.
bool prepareArray(nlohmann::json& value, ParseContext& context, const FieldType& element);
std::size_t arraySize(const nlohmann::json& value);
const nlohmann::json& arrayElement(const nlohmann::json& value, std::size_t index);
void makeArray(nlohmann::json& out);
nlohmann::json& appendElement(nlohmann::json& array);
bool prepareEnum(nlohmann::json& value, ParseContext& context);
int readInt(const nlohmann::json& value);
void writeInt(int v, nlohmann::json& out);

enum class RefKind { Object, Component };
using ComponentFilter = bool (*)(const Component& prototype);
/// Every reference in a scene file is a JSON object keyed "object" or "component": the loader
/// prepares values without such a key as it reads them and keeps only the others until every
/// id of the file is known, so a codec must look ids up through here alone.
bool prepareRef(nlohmann::json& value, ParseContext& context, RefKind kind, ComponentFilter filter);
HandleId readRef(const nlohmann::json& value, BuildContext& context, RefKind kind);
void writeRef(HandleId id, RefKind kind, DumpContext& context, nlohmann::json& out);

} // namespace detail

template <class E>
struct FieldCodec<std::vector<E>, std::enable_if_t<!std::is_same_v<E, bool>>> {
    static const FieldType& type() {
        static const std::string name = std::string("array of ") + fieldTypeOf<E>().name;
        static const FieldType t{name.c_str(),
                                 &prepare,
                                 &read,
                                 &write,
                                 &copy,
                                 &equals,
                                 fieldTypeOf<E>().box ? &detail::boxOf<std::vector<E>>() : nullptr};
        return t;
    }
    static bool prepare(nlohmann::json& value, ParseContext& context) {
        return detail::prepareArray(value, context, fieldTypeOf<E>());
    }
    static void read(const nlohmann::json& value, void* field, BuildContext& context) {
        auto& list = *static_cast<std::vector<E>*>(field);
        const std::size_t n = detail::arraySize(value);
        list.clear();
        list.resize(n);
        for (std::size_t i = 0; i < n; ++i) fieldTypeOf<E>().read(detail::arrayElement(value, i), &list[i], context);
    }
    static void write(const void* field, DumpContext& context, nlohmann::json& out) {
        detail::makeArray(out);
        for (const E& e : *static_cast<const std::vector<E>*>(field))
            fieldTypeOf<E>().write(&e, context, detail::appendElement(out));
    }
    static void copy(const void* from, void* to, CopyContext& context) {
        const auto& src = *static_cast<const std::vector<E>*>(from);
        auto& dst = *static_cast<std::vector<E>*>(to);
        dst.clear();
        dst.resize(src.size());
        for (std::size_t i = 0; i < src.size(); ++i) fieldTypeOf<E>().copy(&src[i], &dst[i], context);
    }
    static bool equals(const void* a, const void* b) {
        const auto& x = *static_cast<const std::vector<E>*>(a);
        const auto& y = *static_cast<const std::vector<E>*>(b);
        if (x.size() != y.size()) return false;
        for (std::size_t i = 0; i < x.size(); ++i)
            if (!fieldTypeOf<E>().equals(&x[i], &y[i])) return false;
        return true;
    }
};

/// Enumerations are stored as their integer value.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static const FieldType& type() {
        static const FieldType t{"enum", &detail::prepareEnum, &read, &write, &copy, &equals, &detail::boxOf<E>()};
        return t;
    }
    static void read(const nlohmann::json& value, void* field, BuildContext&) {
        *static_cast<E*>(field) = static_cast<E>(detail::readInt(value));
    }
    static void write(const void* field, DumpContext&, nlohmann::json& out) {
        detail::writeInt(static_cast<int>(*static_cast<const E*>(field)), out);
    }
    static void copy(const void* from, void* to, CopyContext&) { *static_cast<E*>(to) = *static_cast<const E*>(from); }
    static bool equals(const void* a, const void* b) { return *static_cast<const E*>(a) == *static_cast<const E*>(b); }
};

/// References are written {"object": "id"} or {"component": "id"}; a component reference may
/// also name an object holding exactly one component of the wanted type. Copies of a template
/// point at the copy's own parts.
template <class T>
struct FieldCodec<Ref<T>> {
    static const FieldType& type() {
        static const FieldType t{kind() == detail::RefKind::Object ? "object reference" : "component reference",
                                 &prepare,
                                 &read,
                                 &write,
                                 &copy,
                                 &equals,
                                 &detail::boxOf<Ref<T>>()};
        return t;
    }
    static constexpr detail::RefKind kind() {
        if constexpr (std::is_same_v<T, SceneObject> || std::is_same_v<T, Transform>)
            return detail::RefKind::Object;
        else
            return detail::RefKind::Component;
    }
    static bool accepts(const Component& prototype) {
        if constexpr (kind() == detail::RefKind::Component)
            return dynamic_cast<const T*>(&prototype) != nullptr;
        else
            return true;
    }
    static bool prepare(nlohmann::json& value, ParseContext& context) {
        return detail::prepareRef(value, context, kind(), &accepts);
    }
    static void read(const nlohmann::json& value, void* field, BuildContext& context) {
        *static_cast<Ref<T>*>(field) = Ref<T>::fromId(detail::readRef(value, context, kind()));
    }
    static void write(const void* field, DumpContext& context, nlohmann::json& out) {
        detail::writeRef(static_cast<const Ref<T>*>(field)->id(), kind(), context, out);
    }
    static void copy(const void* from, void* to, CopyContext& context) {
        *static_cast<Ref<T>*>(to) = Ref<T>::fromId(context.remap(static_cast<const Ref<T>*>(from)->id()));
    }
    static bool equals(const void* a, const void* b) {
        return static_cast<const Ref<T>*>(a)->id() == static_cast<const Ref<T>*>(b)->id();
    }
};

} // namespace engine
