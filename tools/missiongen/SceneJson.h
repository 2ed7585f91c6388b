#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

/// Small builders for scene files, so the generator reads as a description of the scene.
namespace missiongen {

using Json = nlohmann::ordered_json;

/// One scene object (or template object) and its subtree.
class Node {
public:
    explicit Node(std::string name);

    Node& id(std::string id);
    Node& tag(std::string tag);
    Node& layer(int layer);
    Node& inactive();
    Node& at(float x, float y, float z);
    Node& rotated(float x, float y, float z);
    Node& scaled(float x, float y, float z);
    /// Adds a component; `componentId` lets references name it.
    Node& add(std::string type, Json fields = Json::object(), std::string componentId = {});
    /// Adds a component that starts switched off.
    Node& addDisabled(std::string type, Json fields = Json::object());
    Node& child(Node node);

    Json json() const;

private:
    Json m_json;
    std::vector<Node> m_children;
};

/// The mesh renderer's procedural shapes, as scene files number them.
inline constexpr int kBox = 0, kSphere = 1, kCapsule = 2, kCylinder = 3;

/// A drawn part without a collider: a `shape` of `w` x `h` x `d` metres at (x, y, z) on `layer`.
Node shapeNode(std::string name, int shape, float x, float y, float z, float w, float h, float d, const Json& tint,
               int layer = 0);

/// "Soldier07": the prefix and a number of at least two digits, as object names count.
std::string numbered(const std::string& prefix, int n);

/// {"object": id} and {"component": id}.
Json objectRef(const std::string& id);
/// One clip of an animation player: its name, length in seconds and wrap ("once", "loop", "clamp").
Json animationClip(const std::string& name, float length, const std::string& wrap = "once");
Json componentRef(const std::string& id);
/// A button or slider listener calling `operation` on the object `targetId`.
Json binding(const std::string& targetId, const std::string& operation);

Json vec(float x, float y);
Json vec(float x, float y, float z);
Json colour(float r, float g, float b, float a = 1.0f);

/// A UI element's place in its parent: anchors (fractions of the parent), the pivot's offset
/// from the anchors and the size in reference pixels.
struct UiPlace {
    float anchorX0 = 0.5f, anchorY0 = 0.5f, anchorX1 = 0.5f, anchorY1 = 0.5f;
    float x = 0, y = 0, width = 100, height = 100;
    float pivotX = 0.5f, pivotY = 0.5f;

    static UiPlace stretch() { return {0, 0, 1, 1, 0, 0, 0, 0}; }
    /// Pinned at one anchor point of the parent.
    static UiPlace pinned(float ax, float ay, float x, float y, float width, float height) {
        return {ax, ay, ax, ay, x, y, width, height, ax, ay};
    }
};

/// A UI object with its rect transform.
Node uiNode(std::string name, const UiPlace& place);
/// Text in a UI element, alignment as the engine numbers it (0 upper left .. 8 lower right).
Node labelNode(std::string name, const UiPlace& place, const std::string& text, int fontSize, int alignment,
               const Json& textColour);
/// The alignments the generators' labels use.
inline constexpr int kUpperLeft = 0, kUpperCenter = 1, kMiddleLeft = 3, kMiddleCenter = 4;
/// A plain coloured rectangle, or a picture when `sprite` names one.
Node imageNode(std::string name, const UiPlace& place, const Json& tint, const std::string& sprite = {});
/// A button with a caption; `onClick` a list of bindings.
Node buttonNode(std::string name, const UiPlace& place, const std::string& caption, const Json& onClick);

} // namespace missiongen
