#pragma once

#include "engine/core/Quat.h"
#include "engine/core/Vec.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ComponentType;
class Scene;
struct FieldInfo;
class SceneDescription;

/// What parsing a scene file gave: a description when the file is sound, otherwise the
/// errors, each naming the file, the object path, the component and the field.
struct SceneParseResult {
    std::shared_ptr<const SceneDescription> description;
    std::vector<std::string> errors;
    /// Problems that did not stop the file from loading, in the same form as the errors.
    std::vector<std::string> warnings;
};

/// A scene file checked and parsed once, ready to be built into a scene any number of times
/// (a reload builds again from the same description). The format is in docs/scene-format.md.
class SceneDescription {
public:
    /// Parses scene text; `fileName` only labels the errors. Never throws.
    static SceneParseResult parse(std::string_view text, const std::string& fileName);
    static SceneParseResult readFile(const std::filesystem::path& file);
    /// readFile, with each error and warning written to the log; null when the file has errors.
    static std::shared_ptr<const SceneDescription> parseFile(const std::filesystem::path& file);

    ~SceneDescription();
    SceneDescription(const SceneDescription&) = delete;
    SceneDescription& operator=(const SceneDescription&) = delete;

    const std::string& name() const { return m_name; }
    /// Objects and templates in the file, children included.
    std::size_t objectCount() const { return m_objects.size(); }
    std::size_t componentCount() const { return m_components.size(); }

    /// Creates the file's objects and templates in `scene`. Every field of every component is
    /// set before the first on-create runs; the new objects become active together at the end.
    void build(Scene& scene) const;

private:
    friend class SceneParser;

    struct FieldValue {
        const FieldInfo* field;
        const nlohmann::json* value; // prepared in place in m_document: references are indices
    };
    struct ComponentDesc {
        const ComponentType* type = nullptr;
        bool enabled = true;
        std::vector<FieldValue> fields;
    };
    struct ObjectDesc {
        std::string name;
        std::string tag = "Untagged";
        int layer = 0;
        bool active = true;
        bool keepAcrossLoads = false;
        bool isTemplate = false;
        std::int32_t parent = -1;
        Vec3 position;
        Quat rotation;
        Vec3 scale{1.0f, 1.0f, 1.0f};
        std::uint32_t firstComponent = 0;
        std::uint32_t componentCount = 0;
    };

    SceneDescription() = default;

    std::string m_name;
    // The parsed file, kept so field values are read where they lie instead of being copied.
    std::unique_ptr<nlohmann::json> m_document;
    std::vector<ObjectDesc> m_objects;       // parents before their children
    std::vector<ComponentDesc> m_components; // grouped by object, in object order
};

} // namespace engine
