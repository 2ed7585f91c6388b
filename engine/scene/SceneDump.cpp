/*
 * Writes a live scene as indented JSON text. dumpScene first walks all roots and templates to give
 * each object and component an id, then walks them again to write them, so a reference can name a
 * part that comes later in the text. dumpObject writes one object and calls itself for the
 * children, leaving out destroyed parts and many values that equal their defaults. Ids links the
 * two walks: it maps handles to labels and is passed to the field writers.
 */
#include "engine/scene/SceneDump.h"

#include "engine/scene/FieldType.h"
#include "engine/scene/Scene.h"

#include <nlohmann/json.hpp>

#include <unordered_map>

namespace engine {

using nlohmann::json;

namespace {

// Packs both halves of a handle into one map key: index 3 with generation 2 becomes
// 0x0000000300000002.
std::uint64_t dumpKeyOf(HandleId id) { return (std::uint64_t{id.index} << 32) | id.generation; }

class Ids final : public DumpContext {
public:
    void name(const SceneObject& o) {
        // Objects and components are counted separately in depth-first order, giving o1, o2 and
        // c1, c2. Destroyed parts take numbers too, so the written ids can have gaps.
        m_ids.emplace(dumpKeyOf(o.handle()), label('o', ++m_objects));
        for (const auto& c : o.components()) m_ids.emplace(dumpKeyOf(c->handle()), label('c', ++m_components));
        for (const Transform* t : o.transform().children()) name(t->object());
    }
    std::string idOf(HandleId id) const override {
        // A handle that the naming walk did not meet gives an empty string.
        auto it = m_ids.find(dumpKeyOf(id));
        return it == m_ids.end() ? std::string() : it->second;
    }

private:
    static std::string label(char kind, int n) {
        std::string out(1, kind);
        out += std::to_string(n);
        return out;
    }
    std::unordered_map<std::uint64_t, std::string> m_ids;
    int m_objects = 0;
    int m_components = 0;
};

json vec3(Vec3 v) { return json::array({v.x, v.y, v.z}); }

json dumpObject(const SceneObject& o, const Ids& ids, bool withDefaults) {
    json out = json::object();
    out["id"] = ids.idOf(o.handle());
    out["name"] = o.name();
    // This is the tag the reader gives to an object without one, so leaving it out loads the same
    // tag.
    if (o.tag() != "Untagged") out["tag"] = o.tag();
    if (o.layer() != 0) out["layer"] = o.layer();
    if (!o.activeSelf()) out["active"] = false;
    if (o.keptAcrossLoads()) out["keepAcrossLoads"] = true;
    const Transform& t = o.transform();
    out["position"] = vec3(t.localPosition());
    out["rotation"] = vec3(t.localEulerAngles());
    if (t.localScale() != Vec3{1.0f, 1.0f, 1.0f}) out["scale"] = vec3(t.localScale());

    json components = json::array();
    for (const auto& c : o.components()) {
        if (c->isDestroyed()) continue;
        json entry = json::object();
        entry["type"] = c->type().name();
        entry["id"] = ids.idOf(c->handle());
        if (!c->enabled()) entry["enabled"] = false;
        json fields = json::object();
        // FieldInfo::address is given a non-const component, hence the casts; the dump only
        // compares and writes out the values it finds there.
        Component& mutableC = const_cast<Component&>(*c);
        Component& prototype = const_cast<Component&>(c->type().prototype());
        for (const FieldInfo& f : c->type().fields()) {
            const void* value = f.address(mutableC);
            // The type's prototype holds the class defaults, so a field equal to it can be left
            // out.
            if (!withDefaults && f.type->equals(value, f.address(prototype))) continue;
            f.type->write(value, const_cast<Ids&>(ids), fields[f.name]);
        }
        if (!fields.empty()) entry["fields"] = std::move(fields);
        components.push_back(std::move(entry));
    }
    if (!components.empty()) out["components"] = std::move(components);

    json children = json::array();
    for (const Transform* child : t.children())
        if (!child->object().isDestroyed()) children.push_back(dumpObject(child->object(), ids, withDefaults));
    if (!children.empty()) out["children"] = std::move(children);
    return out;
}

} // namespace

std::string dumpScene(const Scene& scene, bool withDefaults) {
    Ids ids;
    for (const SceneObject* r : scene.roots()) ids.name(*r);
    for (const SceneObject* t : scene.templates()) ids.name(*t);

    json out = json::object();
    out["format"] = "sniper-scene";
    out["version"] = 1;
    out["name"] = scene.name();
    json objects = json::array();
    for (const SceneObject* r : scene.roots())
        if (!r->isDestroyed()) objects.push_back(dumpObject(*r, ids, withDefaults));
    out["objects"] = std::move(objects);
    json templates = json::array();
    for (const SceneObject* t : scene.templates())
        if (!t->isDestroyed()) templates.push_back(dumpObject(*t, ids, withDefaults));
    if (!templates.empty()) out["templates"] = std::move(templates);
    // Text set by code may hold bytes that are not UTF-8; they are written as U+FFFD instead of
    // making the writer throw.
    return out.dump(2, ' ', false, json::error_handler_t::replace);
}

} // namespace engine
