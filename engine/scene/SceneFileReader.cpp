/*
 * Reads scene-file JSON as a stream of events and fills a SceneDescription. Reader keeps a stack
 * of frames for the file's structure; route decides for each starting value whether it is
 * followed, skipped or gathered into a small JSON piece, and handlePiece passes finished pieces
 * on. Values that may hold references wait until finish, when all ids are known. finish also
 * checks the header, spells out the problems and, when there are no errors, lines up each
 * component's fields. Files arrive through ChunkedFile and ChunkIterator, text directly from
 * memory.
 */
#include "engine/scene/SceneFileReader.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/FieldType.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneDescription.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <istream>
#include <iterator>
#include <optional>
#include <unordered_map>

namespace engine {

using nlohmann::json;

namespace {

// dumpScene writes this format name and version as literals of its own, so a change here must be
// made there as well or dumps no longer load.
constexpr const char* kFormat = "sniper-scene";
constexpr int kVersion = 1;
// Deeper nesting than any real scene needs; refusing it keeps a hostile file from exhausting
// the stack of the object walk or of a piece's JSON.
constexpr int kMaxJsonDepth = 256;
// Roots have depth 0, so depth 64 is still read and 65 is refused. An object at depth d opens at
// JSON level 3 + 2d, which is 131 for depth 64, so nested children meet this limit, with its
// located message, well before kMaxJsonDepth ends the whole read.
constexpr int kMaxObjectDepth = 64;
constexpr std::size_t kMaxReportedErrors = 200;

/// True when a value holds a reference somewhere (see detail::prepareRef).
bool mayRefer(const json& value) {
    // Looks at keys alone, at any depth, so an ordinary value with a key named "object" also
    // counts. That costs only a delay until finish; missing a real reference would look its id up
    // too early.
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it)
            if (it.key() == "object" || it.key() == "component" || mayRefer(it.value())) return true;
        return false;
    }
    if (value.is_array())
        for (const json& e : value)
            if (mayRefer(e)) return true;
    return false;
}

/// Hands the JSON reader a file in chunks, so a scene file is never held whole.
class ChunkedFile {
public:
    // The first chunk is read at once, so atEnd and current are valid before any advance.
    explicit ChunkedFile(std::istream& in) : m_in(in), m_buffer(kChunk) { fill(); }
    bool atEnd() const { return m_size == 0; }
    char current() const { return m_buffer[m_at]; }
    void advance() {
        if (++m_at == m_size) fill();
    }

private:
    static constexpr std::size_t kChunk = 1 << 16;
    void fill() {
        m_at = 0;
        // A read of zero bytes is the end: a file of 65546 bytes gives chunks of 65536, 10 and 0.
        // current and advance may be called only while atEnd is false.
        m_size = static_cast<std::size_t>(m_in.rdbuf()->sgetn(m_buffer.data(), static_cast<std::streamsize>(kChunk)));
    }
    std::istream& m_in;
    std::vector<char> m_buffer;
    std::size_t m_at = 0;
    std::size_t m_size = 0;
};

/// The input iterator the JSON reader walks over a ChunkedFile; a default one is the end.
class ChunkIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = char;

    ChunkIterator() = default;
    explicit ChunkIterator(ChunkedFile& file) : m_file(&file) {}
    char operator*() const { return m_file->current(); }
    ChunkIterator& operator++() {
        m_file->advance();
        return *this;
    }
    ChunkIterator operator++(int) {
        ChunkIterator before = *this;
        ++*this;
        return before;
    }
    // Tells only whether both are at the end or both are not, which is enough for comparing with
    // the end iterator. Two iterators inside the data compare equal wherever they are.
    bool operator==(const ChunkIterator& other) const { return atEnd() == other.atEnd(); }

private:
    bool atEnd() const { return !m_file || m_file->atEnd(); }
    ChunkedFile* m_file = nullptr;
};

/// Reading typed values at parse time: references become the description's indices.
struct IndexContext final : BuildContext {
    // Index 0 is stored as 1; the special generation is what marks the handle as an index, and
    // Builder::remap takes the one off again when a scene is built.
    HandleId object(std::uint32_t index) const override { return {index + 1, SceneFileReader::kDescribedObject}; }
    HandleId component(std::uint32_t index) const override { return {index + 1, SceneFileReader::kDescribedComponent}; }
    Runtime& runtime() const override { std::abort(); } // no typed value reads through the runtime
};

} // namespace

/// The JSON reader's event handler. The file's structure (the root, lists of objects, objects,
/// lists of components) is followed as a stack of frames; every other value is gathered into a
/// small JSON piece and handled when it is complete: an object's own keys, one component with
/// its fields. Error locations are kept as indices and spelled out at the end, so a sound file
/// costs no text and an object's name may come after the key that is wrong.
class SceneFileReader::Reader final : public ParseContext {
public:
    Reader(std::string fileName, SceneDescription& out, SceneParseResult& result)
        : m_file(std::move(fileName)), m_out(out), m_result(result) {
        // The defaults that newObject gives to an object without a name or tag; interned first,
        // they are at indices 0 and 1 of m_strings.
        m_objectName = intern("Object");
        m_untagged = intern("Untagged");
        m_frames.push_back(Frame{Kind::Root});
    }

    template <class Iterator>
    void read(Iterator first, Iterator last) {
        // A handler that returns false stops the parse, which happens after a syntax error or when
        // open meets too much nesting. Either one replaces the problems gathered so far, since the
        // file was not read to its end.
        const bool complete = json::sax_parse(first, last, this);
        if (!m_jsonError.empty()) {
            m_result.errors = {cat(m_file, ": not valid JSON: ", m_jsonError)};
            m_result.warnings.clear();
            return;
        }
        if (m_tooDeep || !complete) {
            m_result.errors = {cat(m_file, ": nested deeper than ", kMaxJsonDepth, " levels")};
            m_result.warnings.clear();
            return;
        }
        finish();
    }

    // --- the JSON reader's events -------------------------------------------------------------
    bool null() { return scalar(json(nullptr)); }
    bool boolean(bool v) { return scalar(json(v)); }
    bool number_integer(json::number_integer_t v) { return scalar(json(v)); }
    bool number_unsigned(json::number_unsigned_t v) { return scalar(json(v)); }
    bool number_float(json::number_float_t v, const std::string&) { return scalar(json(v)); }
    bool string(std::string& v) { return scalar(json(std::move(v))); }
    bool binary(json::binary_t& v) { return scalar(json(std::move(v))); }
    bool start_object(std::size_t) { return open(true); }
    bool start_array(std::size_t) { return open(false); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool key(std::string& k) {
        // A key comes directly before its value, so one m_pieceKey serves all nesting levels of a
        // piece.
        if (m_capturing) {
            m_pieceKey = std::move(k);
            return true;
        }
        Frame& f = m_frames.back();
        if (f.kind != Kind::Skip) f.key = std::move(k);
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        // The reader reports line and column; strip its own prefix.
        std::string what = e.what();
        if (auto at = what.find("] "); at != std::string::npos) what = what.substr(at + 2);
        m_jsonError = what.empty() ? std::string("unreadable") : what;
        return false;
    }

    // --- ParseContext ---------------------------------------------------------------------
    void error(std::string_view message) override { report(m_where, message); }
    void warning(std::string_view message) override {
        // Place copies the field name, because the view in m_where points into JSON or a pending
        // field that may be gone when finish spells the text.
        m_warnings.push_back(Problem{Place(m_where), std::string(message), std::nullopt, {}});
    }
    std::optional<std::uint32_t> objectIndex(std::string_view id) const override { return lookup(id, false); }
    std::optional<std::uint32_t> componentIndex(std::string_view id) const override { return lookup(id, true); }
    std::vector<std::uint32_t> componentsOf(std::uint32_t objectIndex) const override {
        // componentCount is set when the object's component list closes, so the run is complete
        // for fields handled in finish.
        const auto& o = m_out.m_objects[objectIndex];
        std::vector<std::uint32_t> out;
        for (std::uint32_t i = 0; i < o.componentCount; ++i) out.push_back(o.firstComponent + i);
        return out;
    }
    const ComponentType& componentType(std::uint32_t componentIndex) const override {
        return *m_out.m_components[componentIndex].type;
    }

private:
    enum class Kind : std::uint8_t { Root, RootObject, ObjectList, Object, ComponentList, Skip };
    /// What a piece being gathered is for.
    enum class Piece : std::uint8_t { RootKey, ObjectKey, Component };

    // One open container of the file's structure. Which members count depends on the kind: key and
    // seen for objects, position for lists, skipped for Skip.
    struct Frame {
        explicit Frame(Kind k) : kind(k) {}
        Kind kind;
        std::int32_t object = -1; // the object (Object, ComponentList) or the parent (ObjectList)
        bool isTemplate = false;
        int depth = 0;            // object nesting
        std::size_t position = 0; // next element of a list
        std::uint32_t seen = 0;   // keys met, by bit
        int skipped = 0;          // containers open inside a skipped value
        std::string key;
    };

    /// Where an error is: an object (by index), optionally one of its components (by position
    /// and, once known, type) and a field or key.
    struct Where {
        std::int32_t object = -1;
        // The position in the object's own list, refused entries included. It is not the index in
        // m_components, which runs across the whole file.
        std::int32_t component = -1;
        const ComponentType* type = nullptr;
        std::string_view field;
        bool isKey = false; // a key of the object itself (layer, position, ...)
    };
    /// A Where that owns its field name, for problems spelled out later.
    struct Place {
        Place() = default;
        explicit Place(const Where& w)
            : object(w.object), component(w.component), type(w.type), field(w.field), isKey(w.isKey) {}
        Where view() const { return Where{object, component, type, field, isKey}; }
        std::int32_t object = -1;
        std::int32_t component = -1;
        const ComponentType* type = nullptr;
        std::string field;
        bool isKey = false;
    };
    struct Problem {
        Place where;
        std::string message;
        std::optional<Place> firstUse; // a duplicate id's first place, named after the message
        std::string tail;
    };
    /// How errors name an object: its name, or its position among its siblings when unnamed.
    struct Label {
        // Labels share their index with m_out.m_objects, as newObject appends to both.
        std::int32_t parent;
        bool isTemplate;
        bool named;
        std::size_t position;
    };
    // Objects and components share one id space, so the same id on an object and a component is a
    // duplicate; the flag lets lookup refuse an id of the wrong kind.
    struct Id {
        bool component;
        std::uint32_t index;
        Place where;
    };
    struct PendingField {
        std::uint32_t component;
        const FieldInfo* field;
        json value;
        Place where;
    };
    struct ReadField {
        std::uint32_t component;
        SceneDescription::FieldValue value;
    };

    // --- structure ------------------------------------------------------------------------

    bool scalar(json&& v) {
        if (m_capturing) {
            addToPiece(std::move(v));
            return true;
        }
        // Only a scalar that route wants gathered carries data. A scalar in a component list is
        // gathered too, so that readComponent can refuse it with its position.
        switch (route(false)) {
            case Route::Gather:
                handlePiece(m_pieceFor, v);
                break;
            default:
                break; // reported, or nothing to keep
        }
        return true;
    }

    bool open(bool isObject) {
        // Counts all containers, also those inside pieces and skipped values, so close must take
        // one off for each of them.
        if (++m_depth > kMaxJsonDepth) {
            m_tooDeep = true;
            return false;
        }
        if (m_capturing) {
            openInPiece(isObject ? json::object() : json::array());
            return true;
        }
        // Containers inside a skipped value are only counted, so close can tell their ends from
        // the end of the skipped value itself.
        if (m_frames.back().kind == Kind::Skip) {
            ++m_frames.back().skipped;
            return true;
        }
        m_openIsObject = isObject;
        switch (route(true)) {
            case Route::Gather:
                m_capturing = true;
                m_piece = isObject ? json::object() : json::array();
                m_pieceStack.push_back(&m_piece);
                break;
            case Route::Skip:
                m_frames.push_back(Frame{Kind::Skip});
                break;
            case Route::Streamed: // a frame was pushed
            case Route::Done:
                break;
        }
        return true;
    }

    bool close() {
        --m_depth;
        if (m_capturing) {
            m_pieceStack.pop_back();
            // The outermost container has closed. Capturing ends and the piece is moved out before
            // it is handled, so the next event starts in the frame again.
            if (m_pieceStack.empty()) {
                m_capturing = false;
                json piece = std::move(m_piece);
                handlePiece(m_pieceFor, piece);
            }
            return true;
        }
        Frame& f = m_frames.back();
        if (f.kind == Kind::Skip && f.skipped > 0) {
            --f.skipped;
            return true;
        }
        if (f.kind == Kind::ComponentList) {
            auto& o = m_out.m_objects[static_cast<std::size_t>(f.object)];
            // Refused components were never appended and so are not counted: a start of 4 and a
            // size of 7 give 3. No object can open inside a component list, so the run belongs to
            // this object alone.
            o.componentCount = static_cast<std::uint32_t>(m_out.m_components.size()) - o.firstComponent;
        }
        m_frames.pop_back();
        return true;
    }

    // Streamed means route has pushed a frame. Skip makes open push one. Done needs nothing more
    // and is used for scalars, which send no end event.
    enum class Route { Gather, Skip, Streamed, Done };

    /// Decides what the value starting now (a container when `container`, its kind in
    /// m_openIsObject) is, from the frame it is in: gathered into a piece, skipped, or followed
    /// in a frame of its own (pushed here). Wrong shapes are reported here.
    Route route(bool container) {
        const bool isObject = container && m_openIsObject;
        const bool isArray = container && !m_openIsObject;
        // Pushing to m_frames can move the frames, so f must not be used after a push_back below.
        Frame& f = m_frames.back();
        const Route skipOrDone = container ? Route::Skip : Route::Done;
        switch (f.kind) {
            case Kind::Skip:
                return skipOrDone;
            case Kind::Root:
                f.kind = Kind::Skip; // one value only; the JSON reader refuses more
                if (isObject) {
                    m_rootIsObject = true;
                    m_frames.push_back(Frame{Kind::RootObject});
                    return Route::Streamed;
                }
                report({}, "the file must hold one JSON object");
                return skipOrDone;
            case Kind::RootObject: {
                // Known keys are marked by bit to find repeats; an unknown key has no bit and is
                // reported each time it comes.
                if (const int bit = rootKeyBit(f.key); bit >= 0) {
                    if (f.seen & (1u << bit)) {
                        report({}, cat("duplicate key \"", f.key, "\""));
                        return skipOrDone;
                    }
                    f.seen |= 1u << bit;
                }
                if (f.key == "objects" || f.key == "templates") {
                    if (!isArray) {
                        report({}, cat("\"", f.key, "\" must be an array"));
                        return skipOrDone;
                    }
                    Frame list{Kind::ObjectList};
                    list.isTemplate = f.key == "templates";
                    m_frames.push_back(std::move(list));
                    return Route::Streamed;
                }
                if (f.key == "format" || f.key == "version" || f.key == "name") {
                    m_pieceFor = Piece::RootKey;
                    m_pieceOwner = f.key;
                    return Route::Gather;
                }
                report({}, cat("unknown key \"", f.key, "\""));
                return skipOrDone;
            }
            case Kind::ObjectList: {
                // The object is made before its shape is checked, so that an error can name it by
                // position. An element of the wrong shape takes an index too; with the error
                // reported, the description is not handed out.
                const std::int32_t index = newObject(f.object, f.isTemplate, f.position++);
                Where here;
                here.object = index;
                if (!isObject) {
                    report(here, "must be a JSON object");
                    return skipOrDone;
                }
                const int depth = f.depth;
                if (depth > kMaxObjectDepth) {
                    report(here, cat("nested deeper than ", kMaxObjectDepth, " levels"));
                    return Route::Skip;
                }
                Frame object{Kind::Object};
                object.object = index;
                object.isTemplate = f.isTemplate;
                object.depth = depth;
                m_frames.push_back(std::move(object));
                return Route::Streamed;
            }
            case Kind::Object: {
                Where here;
                here.object = f.object;
                const int bit = objectKeyBit(f.key);
                if (bit < 0) {
                    report(here, cat("unknown key \"", f.key, "\""));
                    return skipOrDone;
                }
                // A second "components" list would also reset firstComponent and lose the first
                // run.
                if (f.seen & (1u << bit)) {
                    // Read as one document, the later value would silently replace the first.
                    report(here, cat("duplicate key \"", f.key, "\""));
                    return skipOrDone;
                }
                f.seen |= 1u << bit;
                if (f.key == "components" || f.key == "children") {
                    if (!isArray) {
                        report(here, cat("\"", f.key, "\" must be an array"));
                        return skipOrDone;
                    }
                    if (f.key == "components") {
                        // The value from newObject may be out of date here: when "children" comes
                        // before "components", the children's components are already in
                        // m_components.
                        m_out.m_objects[static_cast<std::size_t>(f.object)].firstComponent =
                            static_cast<std::uint32_t>(m_out.m_components.size());
                        Frame list{Kind::ComponentList};
                        list.object = f.object;
                        m_frames.push_back(std::move(list));
                    } else {
                        Frame list{Kind::ObjectList};
                        list.object = f.object;
                        list.isTemplate = f.isTemplate;
                        list.depth = f.depth + 1;
                        m_frames.push_back(std::move(list));
                    }
                    return Route::Streamed;
                }
                m_pieceFor = Piece::ObjectKey;
                m_pieceObject = f.object;
                m_pieceOwner = f.key;
                return Route::Gather;
            }
            // Each element is gathered whole, scalar or not, and position counts elements, so
            // errors give the place in the file's list even after refused ones.
            case Kind::ComponentList:
                m_pieceFor = Piece::Component;
                m_pieceObject = f.object;
                m_piecePosition = f.position++;
                return Route::Gather;
        }
        return skipOrDone;
    }

    static int rootKeyBit(std::string_view key) {
        static constexpr std::string_view kKeys[] = {"format", "version", "name", "objects", "templates"};
        for (std::size_t i = 0; i < std::size(kKeys); ++i)
            if (kKeys[i] == key) return static_cast<int>(i);
        return -1;
    }

    // The position in kKeys is the bit in Frame::seen: "name" is bit 0 and "children" bit 10. The
    // list must stay within the 32 bits of seen and hold every key that objectKey handles.
    static int objectKeyBit(std::string_view key) {
        static constexpr std::string_view kKeys[] = {
            "name",     "id",    "tag",      "layer",      "active",  "keepAcrossLoads",
            "position", "scale", "rotation", "components", "children"};
        for (std::size_t i = 0; i < std::size(kKeys); ++i)
            if (kKeys[i] == key) return static_cast<int>(i);
        return -1;
    }

    // --- pieces -----------------------------------------------------------------------------

    void addToPiece(json&& v) {
        json& top = *m_pieceStack.back();
        if (top.is_array())
            top.push_back(std::move(v));
        else
            top[m_pieceKey] = std::move(v); // a repeated key keeps the last value, as a document would
    }

    void openInPiece(json&& container) {
        json& top = *m_pieceStack.back();
        if (top.is_array()) {
            top.push_back(std::move(container));
            // The pointer stays valid while the child is open, because the array gets its next
            // element only after the child has closed and left the stack.
            m_pieceStack.push_back(&top.back());
        } else {
            json& slot = top[m_pieceKey];
            slot = std::move(container);
            m_pieceStack.push_back(&slot);
        }
    }

    void handlePiece(Piece piece, json& value) {
        switch (piece) {
            case Piece::RootKey:
                rootKey(m_pieceOwner, value);
                break;
            case Piece::ObjectKey:
                objectKey(m_pieceObject, m_pieceOwner, value);
                break;
            case Piece::Component:
                readComponent(value, m_pieceObject, m_piecePosition);
                break;
        }
    }

    // Format and version are only stored here; checkHeader looks at them at the end, so they may
    // come anywhere in the file or be missing. A name replaces the one taken from the file name.
    void rootKey(const std::string& key, json& value) {
        if (key == "format")
            m_format = std::move(value);
        else if (key == "version")
            m_version = std::move(value);
        else if (value.is_string())
            m_out.m_name = value.get<std::string>();
        else
            report({}, "\"name\" must be a string");
    }

    // Called when an element starts, so a parent gets a lower index than its children, which
    // SceneDescription::build needs. Callers keep the index, since growth of m_objects moves the
    // entries.
    std::int32_t newObject(std::int32_t parent, bool isTemplate, std::size_t position) {
        const auto index = static_cast<std::int32_t>(m_out.m_objects.size());
        m_out.m_objects.emplace_back();
        m_labels.push_back(Label{parent, isTemplate, false, position});
        SceneDescription::ObjectDesc& o = m_out.m_objects.back();
        o.parent = parent;
        o.isTemplate = isTemplate;
        o.name = m_objectName;
        o.tag = m_untagged;
        o.firstComponent = static_cast<std::uint32_t>(m_out.m_components.size());
        return index;
    }

    void objectKey(std::int32_t index, const std::string& key, json& v) {
        SceneDescription::ObjectDesc& o = m_out.m_objects[static_cast<std::size_t>(index)];
        Where here;
        here.object = index;
        if (key == "name") {
            if (v.is_string()) {
                o.name = intern(v.get_ref<const std::string&>());
                m_labels[static_cast<std::size_t>(index)].named = true;
            } else {
                report(here, "\"name\" must be a string");
            }
        } else if (key == "id") {
            registerId(v, false, static_cast<std::uint32_t>(index), here);
        } else if (key == "tag") {
            if (v.is_string() && !v.get_ref<const std::string&>().empty())
                o.tag = intern(v.get_ref<const std::string&>());
            else
                report(here, "\"tag\" must be a non-empty string");
        } else if (key == "layer") {
            // Read as int and checked before narrowing; a layer of 300 would otherwise become 44
            // in eight bits.
            int layer = 0;
            if (!readValue(v, layer, here, "layer")) return;
            if (layer < 0 || layer > 31)
                report(here, cat("\"layer\" ", layer, " is outside 0..31"));
            else
                o.layer = static_cast<std::uint8_t>(layer);
        } else if (key == "active" || key == "keepAcrossLoads") {
            if (!v.is_boolean()) {
                report(here, cat("\"", key, "\" must be true or false"));
                return;
            }
            (key == "active" ? o.active : o.keepAcrossLoads) = v.get<bool>();
        } else if (key == "position") {
            readValue(v, o.position, here, "position");
        } else if (key == "scale") {
            readValue(v, o.scale, here, "scale");
        } else if (key == "rotation") {
            readValue(v, o.rotation, here, "rotation");
        }
    }

    /// Checks and reads an object's own value (pose, layer) through the field codecs.
    template <class T>
    bool readValue(json& value, T& out, Where where, std::string_view key) {
        where.field = key;
        where.isKey = true;
        // error and warning take their place from m_where, so it must be set before prepare runs.
        m_where = where;
        const FieldType& type = fieldTypeOf<T>();
        if (!type.prepare(value, *this)) return false;
        type.read(value, &out, m_indices);
        return true;
    }

    void readComponent(json& value, std::int32_t object, std::size_t position) {
        Where where;
        where.object = object;
        where.component = static_cast<std::int32_t>(position);
        if (!value.is_object()) {
            report(where, "must be a JSON object");
            return;
        }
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
        // The entry is added only once the type is known, so type is never null in m_components;
        // componentType and SceneDescription::build dereference it unchecked.
        const auto index = static_cast<std::uint32_t>(m_out.m_components.size());
        m_out.m_components.emplace_back();
        m_out.m_components.back().type = type;
        for (auto& [key, v] : value.items()) {
            if (key == "type") continue;
            if (key == "id") {
                registerId(v, true, index, where);
            } else if (key == "enabled") {
                if (v.is_boolean())
                    m_out.m_components[index].enabled = v.get<bool>();
                else
                    report(where, "\"enabled\" must be true or false");
            } else if (key == "fields") {
                if (v.is_object())
                    readFields(index, *type, v, where);
                else
                    report(where, "\"fields\" must be a JSON object");
            } else {
                report(where, cat("unknown key \"", key, "\""));
            }
        }
    }

    void readFields(std::uint32_t component, const ComponentType& type, json& fields, const Where& where) {
        for (auto& [key, v] : fields.items()) {
            m_where = where;
            m_where.field = key;
            const FieldInfo* field = type.field(key);
            if (!field) {
                report(m_where, cat(type.name(), " has no such field"));
                continue;
            }
            // An id may be declared further down in the file, so a value that may refer moves to
            // m_pending; the rest is kept now and its JSON can go.
            if (mayRefer(v))
                m_pending.push_back(PendingField{component, field, std::move(v), Place(m_where)});
            else
                keep(component, *field, v);
        }
    }

    /// Prepares a field value (m_where names it) and keeps it, typed where the type allows.
    void keep(std::uint32_t component, const FieldInfo& field, json& value) {
        const FieldType& type = *field.type;
        // A refused value leaves no trace in the stores, so a slot exists only for values that
        // passed.
        if (!type.prepare(value, *this)) return;
        SceneDescription::FieldValue kept{&field, 0, type.box != nullptr};
        // A type with a box is read now, over a default value in the store, with references as
        // marked indices. One without a box keeps its prepared JSON and is read at each build,
        // when a runtime is at hand.
        if (kept.typed) {
            kept.slot = m_out.m_values.add(type);
            type.read(value, m_out.m_values.at(kept.slot), m_indices);
        } else {
            kept.slot = static_cast<std::uint32_t>(m_out.m_json.size());
            m_out.m_json.push_back(std::move(value));
        }
        m_read.push_back(ReadField{component, kept});
    }

    // --- the end of the file ----------------------------------------------------------------

    void finish() {
        // The walk is over, so every id is registered and every component run closed. keep adds
        // nothing to m_pending, so the loop and the views into its entries stay valid.
        for (PendingField& p : m_pending) {
            m_where = p.where.view();
            keep(p.component, *p.field, p.value);
        }
        m_pending.clear();
        std::vector<Problem> header;
        // A root that is not an object has been reported already; complaints about missing keys
        // would only repeat that.
        if (m_rootIsObject) checkHeader(header);
        // Header problems go first and are added past the cap, so the excess is cut from the end:
        // 200 problems and 2 of the header leave 200, with 2 more counted as unreported.
        if (!header.empty()) m_problems.insert(m_problems.begin(), header.begin(), header.end());
        while (m_problems.size() > kMaxReportedErrors) {
            m_problems.pop_back();
            ++m_unreported;
        }
        for (const Problem& p : m_problems) m_result.errors.push_back(spell(p));
        for (const Problem& p : m_warnings) m_result.warnings.push_back(spell(p));
        if (m_unreported > 0) m_result.errors.push_back(cat(m_file, ": ", m_unreported, " more errors not shown"));
        // parse and readFile drop a description with errors, so its fields need no placing.
        if (!m_result.errors.empty()) return;
        placeFields();
        m_out.m_strings.shrink_to_fit();
        m_out.m_objects.shrink_to_fit();
        m_out.m_components.shrink_to_fit();
        m_out.m_json.shrink_to_fit();
    }

    /// Puts each component's values in one run, in the order they were read.
    void placeFields() {
        // A counting sort that keeps reading order. With 2 fields for component 0 and 3 for
        // component 1, firstField becomes 0 and 2; fieldCount is then reset and serves as the
        // write position, ending at 2 and 3 again. Fields that waited in m_pending come after the
        // component's others, as they were read last.
        auto& components = m_out.m_components;
        for (const ReadField& r : m_read) ++components[r.component].fieldCount;
        std::uint32_t next = 0;
        for (auto& c : components) {
            c.firstField = next;
            next += c.fieldCount;
            c.fieldCount = 0;
        }
        m_out.m_fields.resize(m_read.size());
        for (const ReadField& r : m_read) {
            auto& c = components[r.component];
            m_out.m_fields[c.firstField + c.fieldCount++] = r.value;
        }
        m_read = {};
    }

    void checkHeader(std::vector<Problem>& out) {
        // Goes around report and its cap, since finish puts these first.
        auto add = [&](std::string message) { out.push_back(Problem{Place{}, std::move(message), std::nullopt, {}}); };
        if (!m_format)
            add(cat("missing \"format\": \"", kFormat, "\""));
        else if (!m_format->is_string() || m_format->get<std::string>() != kFormat)
            add(cat("\"format\" must be \"", kFormat, "\""));
        // Only an integer is accepted: 1.0 arrives as a float and is refused, as is the string
        // "1".
        if (!m_version)
            add("missing \"version\"");
        else if (!m_version->is_number_integer() || m_version->get<std::int64_t>() != kVersion)
            add(cat("unsupported \"version\" ", m_version->dump(), " (this game reads version ", kVersion, ")"));
    }

    // --- errors -----------------------------------------------------------------------------

    std::string objectPath(std::int32_t index) const {
        // Walks up to the root and joins the names with slashes; an unnamed third child of Level
        // gives "Level/[2]", as positions count from 0.
        const Label& l = m_labels[static_cast<std::size_t>(index)];
        std::string piece = l.named ? m_out.m_strings[m_out.m_objects[static_cast<std::size_t>(index)].name]
                                    : cat("[", l.position, "]");
        if (l.parent < 0) return piece;
        return objectPath(l.parent) + "/" + piece;
    }

    // Gives for example "object Level: layer" for a key of the object, "object Level: component
    // [1]" while the type is unknown, and an empty text for a place without object or field.
    std::string describe(const Where& w) const {
        std::string out;
        if (w.object >= 0) {
            out = (m_labels[static_cast<std::size_t>(w.object)].isTemplate ? "template " : "object ") +
                  objectPath(w.object);
            if (w.component >= 0)
                out += w.type ? ": component " + w.type->name() : cat(": component [", w.component, "]");
        }
        if (!w.field.empty()) {
            if (!out.empty()) out += ": ";
            out += w.isKey ? std::string(w.field) : "field " + std::string(w.field);
        }
        return out;
    }

    std::string spell(const Problem& p) const {
        std::string line = m_file + ": ";
        const std::string at = describe(p.where.view());
        if (!at.empty()) line += at + ": ";
        line += p.message;
        // Finishes a message that ends in "(first used by " with the first place and the closing
        // bracket.
        if (p.firstUse) line += describe(p.firstUse->view()) + p.tail;
        return line;
    }

    void report(const Where& where, std::string_view message) {
        // Past the cap only counted: a hostile file of millions of bad keys must not turn into
        // millions of error lines in memory.
        if (m_problems.size() >= kMaxReportedErrors) {
            ++m_unreported;
            return;
        }
        m_problems.push_back(Problem{Place(where), std::string(message), std::nullopt, {}});
    }

    std::optional<std::uint32_t> lookup(std::string_view id, bool component) const {
        auto it = m_ids.find(id);
        // An id of the other kind counts as not found.
        if (it == m_ids.end() || it->second.component != component) return std::nullopt;
        return it->second.index;
    }

    void registerId(const json& value, bool component, std::uint32_t index, const Where& where) {
        if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
            report(where, "\"id\" must be a non-empty string");
            return;
        }
        const std::string& id = value.get_ref<const std::string&>();
        // try_emplace leaves the first owner in place, so references go to it and each further use
        // is reported against it.
        auto [it, fresh] = m_ids.try_emplace(id, Id{component, index, Place(where)});
        if (fresh) return;
        if (m_problems.size() >= kMaxReportedErrors) {
            ++m_unreported;
            return;
        }
        // The first use is passed on as a Place and not as text, because that object's name may
        // still be to come.
        m_problems.push_back(
            Problem{Place(where), cat("duplicate id \"", id, "\" (first used by "), it->second.where, ")"});
    }

    // Returns the index of the text, adding it on first use. m_stringIndex owns copies of its
    // keys, because m_strings moves its strings as it grows and views into them could dangle.
    std::uint32_t intern(std::string_view text) {
        if (auto it = m_stringIndex.find(text); it != m_stringIndex.end()) return it->second;
        const auto index = static_cast<std::uint32_t>(m_out.m_strings.size());
        m_out.m_strings.emplace_back(text);
        m_stringIndex.emplace(std::string(text), index);
        return index;
    }

    // With is_transparent and std::equal_to<>, the maps can be searched by string_view without
    // making a string for each lookup.
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    std::string m_file;
    SceneDescription& m_out;
    SceneParseResult& m_result;
    std::vector<Frame> m_frames;
    int m_depth = 0;
    bool m_tooDeep = false;
    bool m_rootIsObject = false;
    std::string m_jsonError;

    // The piece being gathered and what it is for.
    bool m_capturing = false;
    bool m_openIsObject = false;
    json m_piece;
    std::vector<json*> m_pieceStack;
    std::string m_pieceKey;
    Piece m_pieceFor = Piece::RootKey;
    std::string m_pieceOwner; // the key whose value it is
    std::int32_t m_pieceObject = -1;
    std::size_t m_piecePosition = 0;

    // Optional, so that a missing key and a key set to null get different messages.
    std::optional<json> m_format;
    std::optional<json> m_version;
    std::vector<Label> m_labels;
    std::unordered_map<std::string, Id, Hash, std::equal_to<>> m_ids;
    std::unordered_map<std::string, std::uint32_t, Hash, std::equal_to<>> m_stringIndex;
    std::uint32_t m_objectName = 0;
    std::uint32_t m_untagged = 0;
    std::vector<PendingField> m_pending;
    std::vector<ReadField> m_read;
    std::vector<Problem> m_problems;
    std::vector<Problem> m_warnings;
    IndexContext m_indices;
    Where m_where;
    std::size_t m_unreported = 0;
};

// The text must stay alive only for the call, as everything kept is copied.
void SceneFileReader::readText(std::string_view text, const std::string& fileName, SceneDescription& out,
                               SceneParseResult& result) {
    Reader reader(fileName, out, result);
    reader.read(text.data(), text.data() + text.size());
}

void SceneFileReader::readStream(std::istream& in, const std::string& fileName, SceneDescription& out,
                                 SceneParseResult& result) {
    Reader reader(fileName, out, result);
    // Must outlive the iterators, which hold a pointer to it and share its position, so the read
    // is a single pass.
    ChunkedFile chunks(in);
    reader.read(ChunkIterator(chunks), ChunkIterator());
}

} // namespace engine
