/*
 * Keeps one record per registered component class and finds it by name or by C++ type. m_types
 * owns the records, while the two maps hold plain pointers to them. Registry::add looks for the
 * type first, builds a new record and hands it to insert, which checks the name; typeFor gets an
 * unused name from freeNameFor before it calls add.
 */
#include "engine/scene/Registry.h"

#include "engine/core/Log.h"
#include "engine/scene/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

Registry& Registry::global() {
    static Registry r;
    return r;
}

const ComponentType* Registry::insert(std::unique_ptr<ComponentType> type) {
    // This check runs before a table is touched, so a refused record leaves no entry behind and is
    // freed when `type` goes out of scope.
    if (auto it = m_byName.find(type->name()); it != m_byName.end()) {
        log::error(cat("component name \"", type->name(), "\" is already taken by another class; not registered"));
        return nullptr;
    }
    const ComponentType* raw = type.get();
    // The record itself stays put on the heap, so these pointers remain good when m_types grows.
    m_byName.emplace(raw->name(), raw);
    m_byType[raw->cppType()] = raw;
    m_types.push_back(std::move(type));
    return raw;
}

const ComponentType* Registry::sameClassAgain(const ComponentType& existing, std::string_view name) const {
    if (existing.name() != name)
        log::error(cat("component class ", existing.name(), " is registered already; the name \"", name, "\" is ignored"));
    return &existing;
}

std::string Registry::freeNameFor(const std::type_info& info) const {
    std::string name = detail::unqualifiedTypeName(info);
    if (!find(name)) return name;
    // Classes in different namespaces, or in unnamed namespaces of different files, may share
    // a short name and even a full one.
    name = detail::qualifiedTypeName(info);
    // With "Door" and "game::Door" both taken, this tries "game::Door #2", then "game::Door #3",
    // until a name is free.
    for (int n = 2; find(name); ++n) name = cat(detail::qualifiedTypeName(info), " #", n);
    return name;
}

const ComponentType* Registry::find(std::string_view name) const {
    auto it = m_byName.find(name);
    return it == m_byName.end() ? nullptr : it->second;
}

const ComponentType* Registry::find(std::type_index type) const {
    auto it = m_byType.find(type);
    return it == m_byType.end() ? nullptr : it->second;
}

std::vector<const ComponentType*> Registry::all() const {
    std::vector<const ComponentType*> out;
    for (const auto& t : m_types) out.push_back(t.get());
    return out;
}

namespace detail {

std::string qualifiedTypeName(const std::type_info& info) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter. If it fails,
    // the raw name from type_info is returned.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(info.name(), nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? demangled.get() : info.name();
}

std::string unqualifiedTypeName(const std::type_info& info) {
    std::string name = qualifiedTypeName(info);
    // Drop namespaces but keep template arguments readable.
    int depth = 0;
    // Start of the last part outside angle brackets. For "a::Box<b::Item>" the first "::" sets it
    // to 3 and the one at depth 1 is passed over, which gives "Box<b::Item>".
    std::size_t cut = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '<') ++depth;
        if (name[i] == '>') --depth;
        if (depth == 0 && name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') cut = i + 2;
    }
    return name.substr(cut);
}

} // namespace detail

} // namespace engine
