/*
 * Turns scene JSON into a checked SceneDescription and builds that description into a Scene.
 * Parsing measures the nesting, lets the JSON library read the text, then runs SceneParser: its
 * first pass fills flat lists of objects and components and gathers ids, its second checks
 * component fields against those ids. Field values stay as pointers into the parsed document, so
 * the description owns that document. Building also takes two passes, objects and components
 * before field values, because a field may refer to something made later. One error anywhere
 * withholds the whole description.
 */
#include "engine/scene/SceneDescription.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/FieldType.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>
#include <unordered_map>

namespace engine {

using nlohmann::json;

namespace {

constexpr const char* kFormat = "sniper-scene";
constexpr int kVersion = 1;
// Deeper nesting than any real scene needs; refusing it keeps a hostile file from exhausting
// the stack of the recursive JSON reader or of the object walk.
constexpr int kMaxJsonDepth = 256;
// Counted from 0 at a root. An object at depth d opens at JSON level 3 + 2d, since each level adds
// a "children" array and an object, so depth 64 sits at level 131 and leaves room under
// kMaxJsonDepth for nested field values.
constexpr int kMaxObjectDepth = 64;
constexpr std::size_t kMaxReportedErrors = 200;

// Finds the deepest bracket nesting in one flat scan, without recursion, so it can run before the
// JSON reader. Brackets inside strings don't count, and an escaped quote doesn't end a string:
// [{"a":"[["}] gives 2. A stray closing bracket may take depth below zero, but the reader rejects
// such text anyway.
int jsonDepth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char ch : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (ch == '\\') escaped = true;
            else if (ch == '"') inString = false;
            continue;
        }
        if (ch == '"') inString = true;
        else if (ch == '[' || ch == '{') deepest = std::max(deepest, ++depth);
        else if (ch == ']' || ch == '}') --depth;
    }
    return deepest;
}

} // namespace

/// Walks a parsed file twice: first its objects, components and ids, then every field, so
/// references may point forwards. Errors are collected, never thrown. Error locations are kept
/// as indices and spelled out only when an error is reported, so a sound file costs no text.
class SceneParser final : public ParseContext {
public:
    // Holds references to the description and to the result's two lists, so both must outlive the
    // parser.
    SceneParser(std::string fileName, SceneDescription& out, SceneParseResult& result)
        : m_file(std::move(fileName)), m_out(out), m_errors(result.errors), m_warnings(result.warnings) {}

    // Keeps going after a bad header or key so that one run reports as much as possible; only a
    // root that isn't an object stops it. The library's object type iterates keys in sorted order,
    // so "objects" are read before "templates" wherever they stand in the file.
    void run(json& root) {
        if (!root.is_object()) {
            report({}, "the file must hold one JSON object");
            return;
        }
        checkHeader(root);
        reserve(root);
        for (auto& [key, value] : root.items()) {
            if (key == "format" || key == "version") continue;
            if (key == "name") {
                if (value.is_string()) m_out.m_name = value.get<std::string>();
                else report({}, "\"name\" must be a string");
            } else if (key == "objects" || key == "templates") {
                const bool isTemplate = key == "templates";
                if (!value.is_array()) {
                    report({}, cat("\"", key, "\" must be an array"));
                    continue;
                }
                for (std::size_t i = 0; i < value.size(); ++i) readObject(value[i], -1, isTemplate, i, 0);
            } else {
                report({}, cat("unknown key \"", key, "\""));
            }
        }
        // Must come after the loop: only now are the ids of both objects and templates known.
        readFields();
        // Pushed directly, because report() would only count this line too once the cap is
        // reached.
        if (m_unreported > 0) m_errors.push_back(cat(m_file, ": ", m_unreported, " more errors not shown"));
    }

    /// Sizes the description's lists up front; growing them object by object is a large part
    /// of the cost of reading a big scene.
    void reserve(const json& root) {
        std::size_t objects = 0, components = 0;
        // A lambda can't name itself, so it receives itself as `self` to recurse. The counts are
        // only capacity hints; malformed entries are skipped here and reported later by
        // readObject.
        auto count = [&](auto& self, const json& list, int depth) -> void {
            if (!list.is_array() || depth > kMaxObjectDepth) return;
            for (const json& o : list) {
                if (!o.is_object()) continue;
                ++objects;
                if (auto c = o.find("components"); c != o.end() && c->is_array()) components += c->size();
                if (auto k = o.find("children"); k != o.end()) self(self, *k, depth + 1);
            }
        };
        for (const char* key : {"objects", "templates"})
            if (auto list = root.find(key); list != root.end()) count(count, *list, 0);
        m_out.m_objects.reserve(objects);
        m_out.m_components.reserve(components);
        m_labels.reserve(objects);
        m_pending.reserve(components);
    }

    // --- ParseContext ---------------------------------------------------------------------
    void error(std::string_view message) override { report(m_where, message); }
    void warning(std::string_view message) override { m_warnings.push_back(locate(m_where, message)); }
    std::optional<std::uint32_t> objectIndex(std::string_view id) const override { return lookup(id, false); }
    std::optional<std::uint32_t> componentIndex(std::string_view id) const override { return lookup(id, true); }
    // Relies on an object's components lying side by side: firstComponent 4 and componentCount 2
    // give 4 and 5. The count is final only once the object's own components have been read, which
    // holds throughout the second pass.
    std::vector<std::uint32_t> componentsOf(std::uint32_t objectIndex) const override {
        const auto& o = m_out.m_objects[objectIndex];
        std::vector<std::uint32_t> out;
        for (std::uint32_t i = 0; i < o.componentCount; ++i) out.push_back(o.firstComponent + i);
        return out;
    }
    const ComponentType& componentType(std::uint32_t componentIndex) const override {
        return *m_out.m_components[componentIndex].type;
    }

private:
    /// Where an error is: an object (by index), optionally one of its components (by position
    /// and, once known, type) and a field or key.
    struct Where {
        // With -1 and empty members left as they are, a Where stands for the file as a whole, and
        // the message follows the file name directly.
        std::int32_t object = -1;
        std::int32_t component = -1;
        const ComponentType* type = nullptr;
        // A view of a literal or of a key inside the parsed document, so it must not outlive that
        // document.
        std::string_view field;
        bool isKey = false; // a key of the object itself (layer, position, ...)
    };
    /// How errors name an object: its name, or its position among its siblings when unnamed.
    struct Label {
        std::int32_t parent;
        bool isTemplate;
        bool named;
        std::size_t position;
    };
    // Objects and components share one id space; the flag tells them apart, and `where` lets a
    // duplicate's error name the first user.
    struct Id {
        bool component;
        std::uint32_t index;
        Where where;
    };
    // A component's "fields" object, set aside in the first pass for readFields. The pointer isn't
    // const because prepare rewrites values in place.
    struct PendingFields {
        std::uint32_t component;
        json* fields;
        Where where;
    };

    // Climbs to the root and joins the names with slashes. An unnamed object appears as its
    // zero-based position among its siblings, so the third child of Car reads "Car/[2]".
    std::string objectPath(std::int32_t index) const {
        const Label& l = m_labels[static_cast<std::size_t>(index)];
        std::string piece = l.named ? m_out.m_objects[static_cast<std::size_t>(index)].name : cat("[", l.position, "]");
        if (l.parent < 0) return piece;
        return objectPath(l.parent) + "/" + piece;
    }

    // Gives, for example, "object Car/Wheel: component Spin: field speed". Until the type is
    // known, the component is shown by position instead, as "component [1]".
    std::string describe(const Where& w) const {
        std::string out;
        if (w.object >= 0) {
            out = (m_labels[static_cast<std::size_t>(w.object)].isTemplate ? "template " : "object ") + objectPath(w.object);
            if (w.component >= 0) out += w.type ? ": component " + w.type->name() : cat(": component [", w.component, "]");
        }
        if (!w.field.empty()) {
            if (!out.empty()) out += ": ";
            out += w.isKey ? std::string(w.field) : "field " + std::string(w.field);
        }
        return out;
    }

    std::string locate(const Where& where, std::string_view message) const {
        std::string line = m_file + ": ";
        const std::string at = describe(where);
        if (!at.empty()) line += at + ": ";
        line += message;
        return line;
    }

    void report(const Where& where, std::string_view message) {
        // Past the cap only counted: a hostile file of millions of bad keys must not turn into
        // millions of error lines in memory.
        if (m_errors.size() >= kMaxReportedErrors) {
            ++m_unreported;
            return;
        }
        m_errors.push_back(locate(where, message));
    }

    // An id of the other kind counts as not found, so a field that wants a component can't be
    // given an object's index.
    std::optional<std::uint32_t> lookup(std::string_view id, bool component) const {
        auto it = m_ids.find(id);
        if (it == m_ids.end() || it->second.component != component) return std::nullopt;
        return it->second.index;
    }

    // Checks both keys independently, so a file wrong in both gets both errors. The version must
    // be a JSON integer: 1 passes, 1.0 doesn't.
    void checkHeader(const json& root) {
        auto format = root.find("format");
        if (format == root.end()) report({}, cat("missing \"format\": \"", kFormat, "\""));
        else if (!format->is_string() || format->get<std::string>() != kFormat)
            report({}, cat("\"format\" must be \"", kFormat, "\""));
        auto version = root.find("version");
        if (version == root.end()) report({}, "missing \"version\"");
        else if (!version->is_number_integer() || version->get<std::int64_t>() != kVersion)
            report({}, cat("unsupported \"version\" ", version->dump(), " (this game reads version ", kVersion, ")"));
    }

    void registerId(const json& value, bool component, std::uint32_t index, const Where& where) {
        if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
            report(where, "\"id\" must be a non-empty string");
            return;
        }
        const std::string& id = value.get_ref<const std::string&>();
        // try_emplace leaves an existing entry alone, so the first user keeps the id and is the
        // one named in the error.
        auto [it, fresh] = m_ids.try_emplace(id, Id{component, index, where});
        if (!fresh) report(where, cat("duplicate id \"", id, "\" (first used by ", describe(it->second.where), ")"));
    }

    /// Checks and reads an object's own value (pose, layer) through the field codecs.
    template <class T>
    bool readValue(json& value, T& out, Where where, std::string_view key) {
        where.field = key;
        where.isKey = true;
        // prepare reports through error(), which takes its location from m_where, so this must be
        // set before the call.
        m_where = where;
        const FieldType& type = fieldTypeOf<T>();
        if (!type.prepare(value, *this)) return false;
        // read needs a BuildContext, yet no scene exists during parsing. References come back
        // empty and runtime() aborts, so readValue suits only plain value types whose codec never
        // asks for the runtime.
        struct NoBuild final : BuildContext {
            HandleId object(std::uint32_t) const override { return {}; }
            HandleId component(std::uint32_t) const override { return {}; }
            Runtime& runtime() const override { std::abort(); }
        } none;
        type.read(value, &out, none);
        return true;
    }

    // Appends the object, then its components, then its children, so parents precede their
    // children in the list and siblings keep file order.
    void readObject(json& value, std::int32_t parent, bool isTemplate, std::size_t position, int depth) {
        const auto index = static_cast<std::int32_t>(m_out.m_objects.size());
        // The entry and its label are added before any check, so the two lists stay in step and
        // even a malformed object can be named in its error.
        m_out.m_objects.emplace_back();
        m_labels.push_back(Label{parent, isTemplate, false, position});
        SceneDescription::ObjectDesc* o = &m_out.m_objects.back();
        o->parent = parent;
        o->isTemplate = isTemplate;
        o->name = "Object";
        Where here;
        here.object = index;
        if (!value.is_object()) {
            report(here, "must be a JSON object");
            return;
        }
        if (depth > kMaxObjectDepth) {
            report(here, cat("nested deeper than ", kMaxObjectDepth, " levels"));
            return;
        }
        // Read ahead of the other keys so that errors about them already show the object's name.
        if (auto name = value.find("name"); name != value.end()) {
            if (name->is_string()) {
                o->name = name->get<std::string>();
                m_labels.back().named = true;
            } else {
                report(here, "\"name\" must be a string");
            }
        }

        // Only remembered in the loop and read after it. Sorted key order would put "children"
        // before "components", and reading children at once would mix their components into this
        // object's range.
        json* components = nullptr;
        json* children = nullptr;
        for (auto& [key, v] : value.items()) {
            if (key == "name") continue;
            if (key == "id") {
                registerId(v, false, static_cast<std::uint32_t>(index), here);
            } else if (key == "tag") {
                if (v.is_string() && !v.get_ref<const std::string&>().empty()) o->tag = v.get<std::string>();
                else report(here, "\"tag\" must be a non-empty string");
            } else if (key == "layer") {
                int layer = 0;
                if (!readValue(v, layer, here, "layer")) continue;
                // The codec only guarantees an integer; the range is checked here. Layers 0 and 31
                // pass, 32 is reported.
                if (layer < 0 || layer > 31) report(here, cat("\"layer\" ", layer, " is outside 0..31"));
                else o->layer = layer;
            } else if (key == "active" || key == "keepAcrossLoads") {
                if (!v.is_boolean()) {
                    report(here, cat("\"", key, "\" must be true or false"));
                    continue;
                }
                (key == "active" ? o->active : o->keepAcrossLoads) = v.get<bool>();
            } else if (key == "position") {
                readValue(v, o->position, here, "position");
            } else if (key == "scale") {
                readValue(v, o->scale, here, "scale");
            } else if (key == "rotation") {
                readValue(v, o->rotation, here, "rotation");
            } else if (key == "components") {
                if (v.is_array()) components = &v;
                else report(here, "\"components\" must be an array");
            } else if (key == "children") {
                if (v.is_array()) children = &v;
                else report(here, "\"children\" must be an array");
            } else {
                report(here, cat("unknown key \"", key, "\""));
            }
        }

        o->firstComponent = static_cast<std::uint32_t>(m_out.m_components.size());
        if (components)
            for (std::size_t i = 0; i < components->size(); ++i) readComponent((*components)[i], index, i);
        // Components and children append to the description's vectors; find the object again.
        o = &m_out.m_objects[static_cast<std::size_t>(index)];
        // Counts what was really appended: starting at 5 with a list now 7 long gives 2.
        // Components refused by readComponent add no entry.
        o->componentCount = static_cast<std::uint32_t>(m_out.m_components.size()) - o->firstComponent;

        if (children)
            for (std::size_t i = 0; i < children->size(); ++i) readObject((*children)[i], index, isTemplate, i, depth + 1);
    }

    void readComponent(json& value, std::int32_t object, std::size_t position) {
        Where where;
        where.object = object;
        where.component = static_cast<std::int32_t>(position);
        if (!value.is_object()) {
            report(where, "must be a JSON object");
            return;
        }
        // The type is settled before an entry is appended, so each entry in the list has a
        // non-null type, which componentType() and build rely on.
        auto typeName = value.find("type");
        if (typeName == value.end() || !typeName->is_string()) {
            report(where, "missing \"type\" (the component's class name)");
            return;
        }
        const std::string& name = typeName->get_ref<const std::string&>();
        const ComponentType* type = Registry::global().find(name);
        if (!type) {
            report(where, cat("unknown component type \"", name, "\""));
            return;
        }
        where.type = type;
        const auto index = static_cast<std::uint32_t>(m_out.m_components.size());
        m_out.m_components.emplace_back();
        m_out.m_components.back().type = type;
        for (auto& [key, v] : value.items()) {
            if (key == "type") continue;
            if (key == "id") registerId(v, true, index, where);
            else if (key == "enabled") {
                if (v.is_boolean()) m_out.m_components[index].enabled = v.get<bool>();
                else report(where, "\"enabled\" must be true or false");
            } else if (key == "fields") {
                // Fields wait for the second pass, since they may refer to ids not yet read.
                if (v.is_object()) m_pending.push_back(PendingFields{index, &v, where});
                else report(where, "\"fields\" must be a JSON object");
            } else {
                report(where, cat("unknown key \"", key, "\""));
            }
        }
    }

    // Second pass. It runs even when the first found errors, so field mistakes show up in the same
    // report. An unknown field or a failed prepare drops that value only and moves on to the next.
    void readFields() {
        for (const PendingFields& p : m_pending) {
            auto& component = m_out.m_components[p.component];
            component.fields.reserve(p.fields->size());
            for (auto& [key, v] : p.fields->items()) {
                m_where = p.where;
                m_where.field = key;
                const FieldInfo* field = component.type->field(key);
                if (!field) {
                    report(m_where, cat(component.type->name(), " has no such field"));
                    continue;
                }
                // Stores the address of the value, not a copy. prepare has by then turned
                // references into indices, which build can use without the id map.
                if (field->type->prepare(v, *this)) component.fields.push_back(SceneDescription::FieldValue{field, &v});
            }
        }
    }

    // is_transparent here, together with std::equal_to<>, lets m_ids be searched with a
    // string_view without making a temporary string.
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    std::string m_file;
    SceneDescription& m_out;
    std::vector<std::string>& m_errors;
    std::vector<std::string>& m_warnings;
    // Parallel to m_out.m_objects: the same index means the same object.
    std::vector<Label> m_labels;
    std::unordered_map<std::string, Id, Hash, std::equal_to<>> m_ids;
    std::vector<PendingFields> m_pending;
    Where m_where;
    std::size_t m_unreported = 0;
};

// Defined here, where json is a complete type; the header only declares it, and unique_ptr needs
// the full type to delete it.
SceneDescription::~SceneDescription() = default;

SceneParseResult SceneDescription::parse(std::string_view text, const std::string& fileName) {
    SceneParseResult result;
    if (jsonDepth(text) > kMaxJsonDepth) {
        result.errors.push_back(cat(fileName, ": nested deeper than ", kMaxJsonDepth, " levels"));
        return result;
    }
    // On the heap so that moving ownership into the description later leaves each value at the
    // same address; the stored field pointers depend on that.
    auto document = std::make_unique<json>();
    json& root = *document;
    try {
        root = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        // The reader reports line and column; strip its own prefix.
        std::string what = e.what();
        if (auto at = what.find("] "); at != std::string::npos) what = what.substr(at + 2);
        result.errors.push_back(cat(fileName, ": not valid JSON: ", what));
        return result;
    }
    // make_shared can't reach the private constructor.
    auto description = std::shared_ptr<SceneDescription>(new SceneDescription());
    // The default name, used unless the file has its own "name": "levels/dock.json" gives "dock".
    description->m_name = std::filesystem::path(fileName).stem().string();
    SceneParser parser(fileName, *description, result);
    parser.run(root);
    description->m_document = std::move(document);
    // Warnings alone don't hold the description back.
    if (result.errors.empty()) result.description = std::move(description);
    return result;
}

SceneParseResult SceneDescription::readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        SceneParseResult result;
        result.errors.push_back(cat(file.string(), ": cannot be opened"));
        return result;
    }
    // Read straight into one buffer: a scene file may run to megabytes, held once while parsing.
    std::error_code error;
    // The error_code form returns a failure instead of throwing, so it can join the other errors.
    const auto size = std::filesystem::file_size(file, error);
    if (error) {
        SceneParseResult result;
        result.errors.push_back(cat(file.string(), ": cannot be read (", error.message(), ")"));
        return result;
    }
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Trims the buffer to the bytes actually read, in case the file became shorter after its size
    // was taken.
    text.resize(static_cast<std::size_t>(in.gcount()));
    return parse(text, file.string());
}

std::shared_ptr<const SceneDescription> SceneDescription::parseFile(const std::filesystem::path& file) {
    SceneParseResult result = readFile(file);
    for (const std::string& e : result.errors) log::error(e);
    for (const std::string& w : result.warnings) log::warning(w);
    return result.description;
}

// --- building -----------------------------------------------------------------------------

namespace {

// Translates description indices into the handles of what this one build created. Indices aren't
// range checked; they come from the parser's own lookups.
class Builder final : public BuildContext {
public:
    explicit Builder(Scene& scene) : m_scene(scene) {}
    HandleId object(std::uint32_t index) const override { return objects[index]; }
    HandleId component(std::uint32_t index) const override { return components[index]; }
    Runtime& runtime() const override { return m_scene.runtime(); }

    std::vector<HandleId> objects;
    std::vector<HandleId> components;

private:
    Scene& m_scene;
};

} // namespace

void SceneDescription::build(Scene& scene) const {
    scene.beginBuild();
    Builder context(scene);
    // Sized up front because entries are filled by index; madeComponents and context.components
    // share the numbering of m_components.
    context.objects.resize(m_objects.size());
    context.components.resize(m_components.size());
    std::vector<SceneObject*> made(m_objects.size());
    std::vector<Component*> madeComponents(m_components.size());

    for (std::size_t i = 0; i < m_objects.size(); ++i) {
        const ObjectDesc& d = m_objects[i];
        // Parents come earlier in the list, so the parent's slot in `made` is already filled.
        SceneObject* parent = d.parent >= 0 ? made[static_cast<std::size_t>(d.parent)] : nullptr;
        SceneObject& o = scene.newObject(d.name, parent, d.isTemplate);
        o.setTag(d.tag);
        o.setLayer(d.layer);
        o.setActive(d.active);
        o.keepAcrossLoads(d.keepAcrossLoads);
        Transform& t = o.transform();
        t.setLocalPosition(d.position);
        t.setLocalRotation(d.rotation);
        t.setLocalScale(d.scale);
        made[i] = &o;
        context.objects[i] = o.handle();
        for (std::uint32_t c = 0; c < d.componentCount; ++c) {
            const std::uint32_t ci = d.firstComponent + c;
            Component* component = o.addComponent(*m_components[ci].type);
            component->setEnabled(m_components[ci].enabled);
            madeComponents[ci] = component;
            context.components[ci] = component->handle();
        }
    }
    // Starts only when every handle in the context is set, so a field of the first object can
    // refer to a component of the last. It must finish before endBuild, which activates the new
    // objects.
    for (std::size_t ci = 0; ci < m_components.size(); ++ci) {
        Component& component = *madeComponents[ci];
        for (const FieldValue& f : m_components[ci].fields) f.field->type->read(*f.value, f.field->address(component), context);
    }
    scene.endBuild();
}

} // namespace engine
