/*
 * Defines how each kind of component field is checked in JSON, read into memory, dumped back,
 * copied and compared. A codec's check runs first and may rewrite the JSON into one settled form:
 * Euler angles become a quaternion, a missing alpha is filled in, a reference id becomes an index.
 * The read step that follows trusts that form and does no checks of its own, so it must not be
 * given JSON whose check failed. The functions in detail supply the same steps for arrays, enums
 * and references, whose C++ types are not known here.
 */
#include "engine/scene/ComponentType.h"
#include "engine/scene/FieldType.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace engine {

using nlohmann::json;

namespace {

// A float with no fraction counts as whole, so 3.0 passes and 3.5 does not. The finite test is
// needed because infinity equals its own floor.
bool isWhole(const json& v) {
    if (v.is_number_integer()) return true;
    if (!v.is_number_float()) return false;
    const double d = v.get<double>();
    return std::isfinite(d) && std::floor(d) == d;
}

bool checkInt(const json& v, ParseContext& c) {
    if (!isWhole(v)) {
        c.error(v.is_number() ? "expected a whole number"
                              : "expected a whole number, found " + std::string(v.type_name()));
        return false;
    }
    // A double holds each 32-bit integer exactly, so the limits are sharp: 2147483647 passes and
    // 2147483648 is refused. A 64-bit value may be rounded here, but never back into the range.
    const double d = v.get<double>();
    if (d < std::numeric_limits<std::int32_t>::min() || d > std::numeric_limits<std::int32_t>::max()) {
        c.error("whole number outside the 32-bit range");
        return false;
    }
    return true;
}

bool checkFloat(const json& v, ParseContext& c) {
    if (!v.is_number()) {
        c.error("expected a number, found " + std::string(v.type_name()));
        return false;
    }
    const double d = v.get<double>();
    // The comparison is made in double, before any narrowing. For example 1e39 is finite as a
    // double but above the largest float, about 3.4e38, so it is refused here rather than narrowed
    // in the read step.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
        c.error("number outside the float range");
        return false;
    }
    return true;
}

// Both counts are inclusive, and `what` completes the "expected ..." message for a wrong shape or
// length. A bad element is reported by checkFloat instead, and only the first one, since the loop
// stops there.
bool checkFloats(const json& v, ParseContext& c, std::size_t minCount, std::size_t maxCount, const char* what) {
    if (!v.is_array() || v.size() < minCount || v.size() > maxCount) {
        c.error(std::string("expected ") + what);
        return false;
    }
    for (const json& e : v)
        if (!checkFloat(e, c)) return false;
    return true;
}

// Copy and compare for types whose own assignment and == are enough. The pointers carry no type,
// so both must point at a T; equality is whatever == means for T, with no tolerance added for
// floating-point numbers.
template <class T>
struct Plain {
    static void copy(const void* from, void* to, CopyContext&) { *static_cast<T*>(to) = *static_cast<const T*>(from); }
    static bool equals(const void* a, const void* b) { return *static_cast<const T*>(a) == *static_cast<const T*>(b); }
};

// Has no bounds check: the caller must have had the array length confirmed by checkFloats.
float f(const json& v, std::size_t i) { return v[i].get<float>(); }

} // namespace

const FieldType& FieldCodec<bool>::type() {
    // Built on the first call and kept until the program ends, so its address can be held, as
    // FieldInfo does. The entries are positional: name, check, read, dump, copy, equals, box. The
    // other codecs below follow the same pattern.
    static const FieldType t{
        "bool",
        [](json& v, ParseContext& c) {
            if (v.is_boolean()) return true;
            c.error("expected true or false, found " + std::string(v.type_name()));
            return false;
        },
        [](const json& v, void* field, BuildContext&) { *static_cast<bool*>(field) = v.get<bool>(); },
        [](const void* field, DumpContext&, json& out) { out = *static_cast<const bool*>(field); },
        &Plain<bool>::copy,
        &Plain<bool>::equals,
        &detail::boxOf<bool>()};
    return t;
}

// Reads through double because the check lets 3.0 through as well as 3; both give 3, and the cast
// loses nothing inside the range checkInt allows.
const FieldType& FieldCodec<int>::type() {
    static const FieldType t{"int",
                             [](json& v, ParseContext& c) { return checkInt(v, c); },
                             [](const json& v, void* field, BuildContext&) {
                                 *static_cast<int*>(field) = static_cast<int>(v.get<double>());
                             },
                             [](const void* field, DumpContext&, json& out) { out = *static_cast<const int*>(field); },
                             &Plain<int>::copy,
                             &Plain<int>::equals,
                             &detail::boxOf<int>()};
    return t;
}

// The dump widens the float to double, so 0.1 may appear as 0.10000000149011612; reading that back
// gives the same float.
const FieldType& FieldCodec<float>::type() {
    static const FieldType t{
        "float",
        [](json& v, ParseContext& c) { return checkFloat(v, c); },
        [](const json& v, void* field, BuildContext&) { *static_cast<float*>(field) = v.get<float>(); },
        [](const void* field, DumpContext&, json& out) { out = *static_cast<const float*>(field); },
        &Plain<float>::copy,
        &Plain<float>::equals,
        &detail::boxOf<float>()};
    return t;
}

// Takes integers as well as fractions. There is no range test as for float, because the value is
// not narrowed; whole numbers beyond 2^53 may still be rounded.
const FieldType& FieldCodec<double>::type() {
    static const FieldType t{
        "double",
        [](json& v, ParseContext& c) {
            if (v.is_number()) return true;
            c.error("expected a number, found " + std::string(v.type_name()));
            return false;
        },
        [](const json& v, void* field, BuildContext&) { *static_cast<double*>(field) = v.get<double>(); },
        [](const void* field, DumpContext&, json& out) { out = *static_cast<const double*>(field); },
        &Plain<double>::copy,
        &Plain<double>::equals,
        &detail::boxOf<double>()};
    return t;
}

const FieldType& FieldCodec<std::string>::type() {
    static const FieldType t{
        "string",
        [](json& v, ParseContext& c) {
            // Numbers and booleans are not turned into text: 5 is an error where "5" is accepted.
            if (v.is_string()) return true;
            c.error("expected a string, found " + std::string(v.type_name()));
            return false;
        },
        [](const json& v, void* field, BuildContext&) { *static_cast<std::string*>(field) = v.get<std::string>(); },
        [](const void* field, DumpContext&, json& out) { out = *static_cast<const std::string*>(field); },
        &Plain<std::string>::copy,
        &Plain<std::string>::equals,
        &detail::boxOf<std::string>()};
    return t;
}

// Exactly two numbers are required. A shorter array would make the unchecked reads in f run past
// its end, and a longer one is refused rather than cut.
const FieldType& FieldCodec<Vec2>::type() {
    static const FieldType t{"vector2",
                             [](json& v, ParseContext& c) { return checkFloats(v, c, 2, 2, "[x, y]"); },
                             [](const json& v, void* field, BuildContext&) {
                                 *static_cast<Vec2*>(field) = Vec2{f(v, 0), f(v, 1)};
                             },
                             [](const void* field, DumpContext&, json& out) {
                                 const Vec2& p = *static_cast<const Vec2*>(field);
                                 out = json::array({p.x, p.y});
                             },
                             &Plain<Vec2>::copy,
                             &Plain<Vec2>::equals,
                             &detail::boxOf<Vec2>()};
    return t;
}

const FieldType& FieldCodec<Vec3>::type() {
    static const FieldType t{"vector3",
                             [](json& v, ParseContext& c) { return checkFloats(v, c, 3, 3, "[x, y, z]"); },
                             [](const json& v, void* field, BuildContext&) {
                                 *static_cast<Vec3*>(field) = Vec3{f(v, 0), f(v, 1), f(v, 2)};
                             },
                             [](const void* field, DumpContext&, json& out) {
                                 const Vec3& p = *static_cast<const Vec3*>(field);
                                 out = json::array({p.x, p.y, p.z});
                             },
                             &Plain<Vec3>::copy,
                             &Plain<Vec3>::equals,
                             &detail::boxOf<Vec3>()};
    return t;
}

// All four numbers must be given; unlike colours, no default is filled in for the last one.
const FieldType& FieldCodec<Vec4>::type() {
    static const FieldType t{"vector4",
                             [](json& v, ParseContext& c) { return checkFloats(v, c, 4, 4, "[x, y, z, w]"); },
                             [](const json& v, void* field, BuildContext&) {
                                 *static_cast<Vec4*>(field) = Vec4{f(v, 0), f(v, 1), f(v, 2), f(v, 3)};
                             },
                             [](const void* field, DumpContext&, json& out) {
                                 const Vec4& p = *static_cast<const Vec4*>(field);
                                 out = json::array({p.x, p.y, p.z, p.w});
                             },
                             &Plain<Vec4>::copy,
                             &Plain<Vec4>::equals,
                             &detail::boxOf<Vec4>()};
    return t;
}

// Rotations are written as Euler angles in degrees [x, y, z] or as a quaternion [x, y, z, w];
// the loader keeps the quaternion.
const FieldType& FieldCodec<Quat>::type() {
    static const FieldType t{"rotation",
                             [](json& v, ParseContext& c) {
                                 if (!checkFloats(v, c, 3, 4, "Euler angles [x, y, z] or a quaternion [x, y, z, w]"))
                                     return false;
                                 // The length alone tells the two spellings apart. After this step
                                 // the array has four entries either way, which the read step
                                 // depends on, and checking it again would leave it unchanged. The
                                 // quaternion is computed in full before v is overwritten, since
                                 // its inputs come from v.
                                 if (v.size() == 3) {
                                     const Quat q = Quat::fromEuler(f(v, 0), f(v, 1), f(v, 2));
                                     v = json::array({q.x, q.y, q.z, q.w});
                                 }
                                 return true;
                             },
                             [](const json& v, void* field, BuildContext&) {
                                 *static_cast<Quat*>(field) = Quat{f(v, 0), f(v, 1), f(v, 2), f(v, 3)}.normalized();
                             },
                             [](const void* field, DumpContext&, json& out) {
                                 // A rotation written as Euler angles is therefore dumped as four
                                 // quaternion numbers, a form the check accepts again.
                                 const Quat& q = *static_cast<const Quat*>(field);
                                 out = json::array({q.x, q.y, q.z, q.w});
                             },
                             &Plain<Quat>::copy,
                             &Plain<Quat>::equals,
                             &detail::boxOf<Quat>()};
    return t;
}

// Colours are [r, g, b] or [r, g, b, a], channels 0..1.
const FieldType& FieldCodec<Color>::type() {
    static const FieldType t{"colour",
                             [](json& v, ParseContext& c) {
                                 if (!checkFloats(v, c, 3, 4, "a colour [r, g, b] or [r, g, b, a]")) return false;
                                 // A missing alpha means opaque: [1, 0.5, 0] becomes [1, 0.5, 0,
                                 // 1], so the read step can always take four channels.
                                 if (v.size() == 3) v.push_back(1.0);
                                 return true;
                             },
                             [](const json& v, void* field, BuildContext&) {
                                 *static_cast<Color*>(field) = Color{f(v, 0), f(v, 1), f(v, 2), f(v, 3)};
                             },
                             [](const void* field, DumpContext&, json& out) {
                                 const Color& k = *static_cast<const Color*>(field);
                                 out = json::array({k.r, k.g, k.b, k.a});
                             },
                             &Plain<Color>::copy,
                             &Plain<Color>::equals,
                             &detail::boxOf<Color>()};
    return t;
}

// std::vector<bool> packs its elements into bits, so a single element has no address that could be
// passed as a void* field. The whole list is therefore handled as one field here.
const FieldType& FieldCodec<std::vector<bool>>::type() {
    static const FieldType t{"array of bool",
                             [](json& v, ParseContext& c) {
                                 if (!v.is_array()) {
                                     c.error("expected an array of true/false");
                                     return false;
                                 }
                                 // An empty array passes. The first element that is not a boolean
                                 // ends the check, so one error is logged however many are wrong.
                                 for (const json& e : v) {
                                     if (!e.is_boolean()) {
                                         c.error("expected an array of true/false");
                                         return false;
                                     }
                                 }
                                 return true;
                             },
                             [](const json& v, void* field, BuildContext&) {
                                 auto& list = *static_cast<std::vector<bool>*>(field);
                                 // The JSON replaces the list rather than extending it, so
                                 // defaults set by the class do not survive.
                                 list.clear();
                                 for (const json& e : v) list.push_back(e.get<bool>());
                             },
                             [](const void* field, DumpContext&, json& out) {
                                 // Starting from an array makes an empty list dump as [] rather
                                 // than null, which the check would refuse.
                                 out = json::array();
                                 for (bool b : *static_cast<const std::vector<bool>*>(field)) out.push_back(b);
                             },
                             &Plain<std::vector<bool>>::copy,
                             &Plain<std::vector<bool>>::equals,
                             &detail::boxOf<std::vector<bool>>()};
    return t;
}

namespace detail {

bool prepareArray(json& value, ParseContext& context, const FieldType& element) {
    if (!value.is_array()) {
        context.error(std::string("expected an array of ") + element.name + ", found " + value.type_name());
        return false;
    }
    bool ok = true;
    // The element check stands before `&& ok` so that it still runs after a failure. With the
    // operands swapped, the elements after the first bad one would be neither reported nor
    // rewritten. An int array [1, "x", 2.5] thus gives two errors.
    for (json& e : value) ok = element.prepare(e, context) && ok;
    return ok;
}

std::size_t arraySize(const json& value) { return value.size(); }
// The index must be below arraySize, as const access in nlohmann::json does no bounds check.
const json& arrayElement(const json& value, std::size_t index) { return value[index]; }
void makeArray(json& out) { out = json::array(); }
// Adds a null slot for the caller to fill. The reference lasts only until the next append, which
// may move the elements, so each slot must be filled before another is asked for.
json& appendElement(json& array) {
    array.push_back(nullptr);
    return array.back();
}

// An enum is stored as its number, not its name, under the same whole-number and 32-bit rules as
// an int field.
bool prepareEnum(json& value, ParseContext& context) { return checkInt(value, context); }
int readInt(const json& value) { return static_cast<int>(value.get<double>()); }
void writeInt(int v, json& out) { out = v; }

// Turns a reference by id into the number of an object or component, or leaves null alone. It can
// run only once on a value, since the resulting number is not a form it accepts. The filter is
// called only when a component is wanted, as both paths for objects return before reaching it.
bool prepareRef(json& value, ParseContext& context, RefKind kind, ComponentFilter filter) {
    if (value.is_null()) return true;
    const bool wantObject = kind == RefKind::Object;
    // The order of the tests matters: begin() may be dereferenced only once the value is known to
    // be an object with exactly one entry. That single entry is also why its value can be taken
    // below without looking up the key.
    if (!value.is_object() || value.size() != 1 || !(value.contains("object") || value.contains("component")) ||
        !value.begin().value().is_string()) {
        context.error(wantObject ? "expected {\"object\": id} or null"
                                 : "expected {\"component\": id}, {\"object\": id} or null");
        return false;
    }
    // A copy, because value is overwritten further down.
    const std::string id = value.begin().value().get<std::string>();
    if (value.contains("object")) {
        const auto objectIndex = context.objectIndex(id);
        if (!objectIndex) {
            context.error("dangling reference: no object with id \"" + id + "\"");
            return false;
        }
        if (wantObject) {
            value = *objectIndex;
            return true;
        }
        // A component reference by object: exactly one component there must fit.
        std::optional<std::uint32_t> match;
        // Candidates are judged by the prototype of their type, so no instance needs to exist yet.
        // If an object holds components 4, 7 and 9 and only 7 passes the filter, the reference
        // becomes 7; if 9 passes too, it is refused as ambiguous rather than settled by order.
        for (std::uint32_t ci : context.componentsOf(*objectIndex)) {
            if (!filter(context.componentType(ci).prototype())) continue;
            if (match) {
                context.error("ambiguous reference: object \"" + id +
                              "\" holds several components of the wanted type; refer to one by its id");
                return false;
            }
            match = ci;
        }
        if (!match) {
            context.error("reference to object \"" + id + "\", which holds no component of the wanted type");
            return false;
        }
        value = *match;
        return true;
    }
    if (wantObject) {
        context.error("expected an object reference, found a component reference to \"" + id + "\"");
        return false;
    }
    const auto componentIndex = context.componentIndex(id);
    if (!componentIndex) {
        context.error("dangling reference: no component with id \"" + id + "\"");
        return false;
    }
    // Naming a component directly does not bypass the type test; the error gives the type that was
    // found.
    if (!filter(context.componentType(*componentIndex).prototype())) {
        context.error("component \"" + id + "\" is a " + context.componentType(*componentIndex).name() +
                      ", not of the wanted type");
        return false;
    }
    value = *componentIndex;
    return true;
}

// The number itself does not say whether it counts objects or components, so kind must be the one
// given to prepareRef. Null gives a default-constructed handle.
HandleId readRef(const json& value, BuildContext& context, RefKind kind) {
    if (value.is_null()) return {};
    const auto index = value.get<std::uint32_t>();
    return kind == RefKind::Object ? context.object(index) : context.component(index);
}

void writeRef(HandleId id, RefKind kind, DumpContext& context, json& out) {
    // A handle for which the context has no id is written as null, which prepareRef accepts. A
    // component reference is always written by component id, even if the scene file named it
    // through its object.
    const std::string name = context.idOf(id);
    if (name.empty()) {
        out = nullptr;
        return;
    }
    out = json::object({{kind == RefKind::Object ? "object" : "component", name}});
}

} // namespace detail

} // namespace engine
