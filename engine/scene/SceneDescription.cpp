/*
 * Keeps a parsed scene file in compact form and builds it into a scene as often as asked. parse
 * and readFile each fill a fresh description through SceneFileReader and hand it out only when the
 * result has no errors; parseFile also logs the problems. build creates the objects and components
 * first and sets field values in a second pass, turning stored indices into handles of the new
 * parts through a Builder. Typed values live in a ValueStore, which constructs them in raw blocks
 * and must destroy them itself.
 */
#include "engine/scene/SceneDescription.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/FieldType.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneFileReader.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace engine {

using nlohmann::json;

// --- the kept values ----------------------------------------------------------------------

SceneDescription::SceneDescription() = default;
SceneDescription::~SceneDescription() = default;

SceneDescription::ValueStore::~ValueStore() {
    // The blocks are raw bytes, so freeing them runs no destructors; each recorded value is
    // destroyed here, last made first, before m_blocks is released.
    for (auto it = m_slots.rbegin(); it != m_slots.rend(); ++it) it->box->destroy(it->at);
}

std::uint32_t SceneDescription::ValueStore::add(const FieldType& type) {
    // Most values are a few bytes; blocks this size keep the allocator's overhead negligible.
    constexpr std::size_t kBlock = 64 * 1024;
    const ValueBox& box = *type.box;
    // Rounds the used size up to the type's alignment: with 5 bytes used and an alignment of 8, (5
    // + 7) / 8 * 8 gives 8.
    std::size_t at = (m_used + box.align - 1) / box.align * box.align;
    if (m_blocks.empty() || at + box.size > m_capacity) {
        // A value larger than kBlock gets a block of its own size. The tail of the previous block
        // stays unused, and older blocks are never moved, so the pointers in m_slots stay valid.
        m_capacity = std::max(kBlock, box.size);
        m_blocks.push_back(std::make_unique<std::byte[]>(m_capacity));
        m_bytes += m_capacity;
        at = 0;
    }
    void* place = m_blocks.back().get() + at;
    box.construct(place);
    m_used = at + box.size;
    // Recorded only after construction, so the destructor meets no slot without a live value.
    m_slots.push_back(Slot{place, &box});
    return static_cast<std::uint32_t>(m_slots.size() - 1);
}

// --- reading --------------------------------------------------------------------------------

SceneParseResult SceneDescription::parse(std::string_view text, const std::string& fileName) {
    auto description = std::shared_ptr<SceneDescription>(new SceneDescription());
    // The file's stem is the default name; a "name" key in the file replaces it while reading.
    description->m_name = std::filesystem::path(fileName).stem().string();
    SceneParseResult result;
    SceneFileReader::readText(text, fileName, *description, result);
    if (result.errors.empty()) result.description = std::move(description);
    return result;
}

SceneParseResult SceneDescription::readFile(const std::filesystem::path& file) {
    SceneParseResult result;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        result.errors.push_back(cat(file.string(), ": cannot be opened"));
        return result;
    }
    auto description = std::shared_ptr<SceneDescription>(new SceneDescription());
    description->m_name = file.stem().string();
    SceneFileReader::readStream(in, file.string(), *description, result);
    if (in.bad() && result.errors.empty()) result.errors.push_back(cat(file.string(), ": cannot be read"));
    if (result.errors.empty()) result.description = std::move(description);
    return result;
}

std::shared_ptr<const SceneDescription> SceneDescription::parseFile(const std::filesystem::path& file) {
    SceneParseResult result = readFile(file);
    for (const std::string& e : result.errors) log::error(e);
    for (const std::string& w : result.warnings) log::warning(w);
    return result.description;
}

// --- building -----------------------------------------------------------------------------

namespace {

class Builder final : public BuildContext, public CopyContext {
public:
    explicit Builder(Scene& scene) : m_scene(scene) {}
    HandleId object(std::uint32_t index) const override { return objects[index]; }
    HandleId component(std::uint32_t index) const override { return components[index]; }
    Runtime& runtime() const override { return m_scene.runtime(); }
    /// Typed values hold references as the description's indices; these become the new parts.
    HandleId remap(HandleId id) const override {
        // The generation marks an index from the description, which was stored plus one: described
        // object 0 arrives as index 1 and becomes objects[0]. Other ids pass unchanged.
        if (id.generation == SceneFileReader::kDescribedObject) return objects[id.index - 1];
        if (id.generation == SceneFileReader::kDescribedComponent) return components[id.index - 1];
        return id;
    }

    std::vector<HandleId> objects;
    std::vector<HandleId> components;

private:
    Scene& m_scene;
};

} // namespace

void SceneDescription::build(Scene& scene) const {
    scene.beginBuild();
    Builder context(scene);
    context.objects.resize(m_objects.size());
    context.components.resize(m_components.size());
    std::vector<SceneObject*> made(m_objects.size());
    std::vector<Component*> madeComponents(m_components.size());

    for (std::size_t i = 0; i < m_objects.size(); ++i) {
        const ObjectDesc& d = m_objects[i];
        // Parents come before their children in m_objects, so made already holds the parent; -1
        // means a root.
        SceneObject* parent = d.parent >= 0 ? made[static_cast<std::size_t>(d.parent)] : nullptr;
        SceneObject& o = scene.newObject(m_strings[d.name], parent, d.isTemplate);
        o.setTag(m_strings[d.tag]);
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
    // Fields wait until every object and component has a handle, since a reference may point to a
    // part later in the file.
    for (std::size_t ci = 0; ci < m_components.size(); ++ci) {
        Component& component = *madeComponents[ci];
        const ComponentDesc& desc = m_components[ci];
        for (std::uint32_t k = 0; k < desc.fieldCount; ++k) {
            const FieldValue& f = m_fields[desc.firstField + k];
            void* field = f.field->address(component);
            if (f.typed)
                f.field->type->copy(m_values.at(f.slot), field, context);
            else
                f.field->type->read(m_json[f.slot], field, context);
        }
    }
    scene.endBuild();
}

} // namespace engine
