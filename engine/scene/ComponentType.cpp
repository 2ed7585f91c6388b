/*
 * Stores a component class's fields and operations in declaration order, with a name index beside
 * each list, and checks message arguments against what an operation takes. The factory must be set
 * before create or prototype is called.
 */
#include "engine/scene/ComponentType.h"

#include "engine/core/Log.h"
#include "engine/scene/Component.h"

#include <cmath>
#include <limits>

namespace engine {

// The pointer leads into a vector, so adding another field may invalidate it.
const FieldInfo* ComponentType::field(std::string_view name) const {
    auto it = m_fieldIndex.find(name);
    return it == m_fieldIndex.end() ? nullptr : &m_fields[it->second];
}

const OperationInfo* ComponentType::operation(std::string_view name) const {
    auto it = m_operationIndex.find(name);
    return it == m_operationIndex.end() ? nullptr : &m_operations[it->second];
}

ComponentType::ComponentType(std::string name, std::type_index cppType)
    : m_name(std::move(name)), m_cppType(cppType) {}

ComponentType::~ComponentType() = default;

std::unique_ptr<Component> ComponentType::create() const { return m_factory(); }

// Built on first use and then kept, so later calls return the same instance.
const Component& ComponentType::prototype() const {
    if (!m_prototype) m_prototype = m_factory();
    return *m_prototype;
}

void ComponentType::addField(FieldInfo info) {
    if (m_fieldIndex.contains(info.name)) {
        log::error(cat("component ", m_name, " declares the field \"", info.name, "\" twice; the first stays"));
        return;
    }
    // The size before the push is the new field's position. The index entry comes first because
    // the push moves info, and its name with it.
    m_fieldIndex.emplace(info.name, m_fields.size());
    m_fields.push_back(std::move(info));
}

void ComponentType::addOperation(OperationInfo info) {
    if (m_operationIndex.contains(info.name)) {
        log::error(cat("component ", m_name, " declares the operation \"", info.name, "\" twice; the first stays"));
        return;
    }
    // Same order as in addField: the name is copied into the index before info is moved away.
    m_operationIndex.emplace(info.name, m_operations.size());
    m_operations.push_back(std::move(info));
}

namespace detail {

// On success out holds the exact type that want names, which the std::get calls in TypeBuilder's
// wrappers depend on. On failure out is left untouched.
bool convertArg(const Value& in, ArgKind want, Value& out) {
    switch (want) {
    case ArgKind::None: out = std::monostate{}; return true; // an unused argument is dropped
    case ArgKind::Bool:
        if (const bool* b = std::get_if<bool>(&in)) { out = *b; return true; }
        return false;
    case ArgKind::Int:
        if (const int* i = std::get_if<int>(&in)) { out = *i; return true; }
        if (const float* f = std::get_if<float>(&in)) {
            // Takes 3.0 as 3 but refuses 3.5, NaN and infinities. The bound is strict because
            // 2147483648 is one more than an int can hold, and converting it would be undefined.
            if (std::isfinite(*f) && std::floor(*f) == *f && std::fabs(*f) < 2147483648.0f) {
                out = static_cast<int>(*f);
                return true;
            }
        }
        return false;
    case ArgKind::Float:
        if (const float* f = std::get_if<float>(&in)) { out = *f; return true; }
        if (const int* i = std::get_if<int>(&in)) { out = static_cast<float>(*i); return true; }
        return false;
    case ArgKind::String:
        if (const std::string* s = std::get_if<std::string>(&in)) { out = *s; return true; }
        return false;
    }
    return false;
}

void reportBadArg(const ComponentType& type, std::string_view operation, const Value& arg) {
    // Indexed by arg.index(), so the names must follow the order of Value's alternatives; a new
    // alternative needs an entry here.
    static const char* const kNames[] = {"no argument", "a bool", "an int", "a float", "a string"};
    log::error(cat("message \"", operation, "\" to ", type.name(), " carried ", kNames[arg.index()],
                   ", which the operation does not take; not delivered"));
}

} // namespace detail

} // namespace engine
