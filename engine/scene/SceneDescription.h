#pragma once

#include "engine/core/Quat.h"
#include "engine/core/Vec.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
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
struct FieldType;
struct ValueBox;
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
/// (a reload builds again from the same description). The file is read as a stream, never as
/// one document; what is kept is compact: names and tags once each, typed field values,
/// references as indices. The format is in docs/scene-format.md.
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

    /// Field values the description holds.
    std::size_t valueCount() const { return m_fields.size(); }

private:
    friend class SceneFileReader;

    /// One field value: either typed, in a box of the field's C++ type inside m_values, or the
    /// prepared JSON of a type that reads through the services (pictures, sounds, clips).
    struct FieldValue {
        const FieldInfo* field;
        std::uint32_t slot; // into m_values (typed) or m_json
        bool typed;
    };
    struct ComponentDesc {
        const ComponentType* type = nullptr;
        bool enabled = true;
        std::uint32_t firstField = 0;
        std::uint32_t fieldCount = 0;
    };
    struct ObjectDesc {
        std::uint32_t name = 0; // into m_strings
        std::uint32_t tag = 0;
        std::int32_t parent = -1;
        std::uint32_t firstComponent = 0;
        std::uint32_t componentCount = 0;
        std::uint8_t layer = 0;
        bool active = true;
        bool keepAcrossLoads = false;
        bool isTemplate = false;
        Vec3 position;
        Quat rotation;
        Vec3 scale{1.0f, 1.0f, 1.0f};
    };
    /// Typed values, each constructed in place in fixed blocks (a value never moves: a short
    /// string points into itself).
    class ValueStore {
    public:
        ValueStore() = default;
        ValueStore(const ValueStore&) = delete;
        ValueStore& operator=(const ValueStore&) = delete;
        ~ValueStore();
        /// A default value of the box's type; its slot number.
        std::uint32_t add(const FieldType& type);
        void* at(std::uint32_t slot) const { return m_slots[slot].at; }
        std::size_t bytes() const { return m_bytes; }

    private:
        struct Slot {
            void* at;
            const ValueBox* box;
        };
        std::vector<std::unique_ptr<std::byte[]>> m_blocks;
        std::size_t m_used = 0;     // in the last block
        std::size_t m_capacity = 0; // of the last block
        std::size_t m_bytes = 0;
        std::vector<Slot> m_slots;
    };

    SceneDescription();

    std::string m_name;
    std::vector<std::string> m_strings;      // object names and tags, each once
    std::vector<ObjectDesc> m_objects;       // parents before their children
    std::vector<ComponentDesc> m_components; // each object's in one run
    std::vector<FieldValue> m_fields;        // each component's in one run
    ValueStore m_values;
    std::vector<nlohmann::json> m_json;
};

} // namespace engine
