/*
 * Turns chained calls into the JSON of a scene. A Node gathers its own fields in one JSON object
 * and its subtree in a separate list, and json() joins the two recursively at the end. The free
 * functions build the small values, references and bindings that go into component fields. The UI
 * builders stack on uiNode, which puts the RectTransform in first: a button is an image node with
 * a Button component and a label child.
 */
#include "tools/missiongen/SceneJson.h"

namespace missiongen {

Node::Node(std::string name) { m_json["name"] = std::move(name); }

// The setters write one key each, so a second call replaces the first value, and a key that was
// not set stays out of the file.
Node& Node::id(std::string id) {
    m_json["id"] = std::move(id);
    return *this;
}

Node& Node::tag(std::string tag) {
    m_json["tag"] = std::move(tag);
    return *this;
}

Node& Node::layer(int layer) {
    m_json["layer"] = layer;
    return *this;
}

Node& Node::inactive() {
    m_json["active"] = false;
    return *this;
}

Node& Node::at(float x, float y, float z) {
    m_json["position"] = vec(x, y, z);
    return *this;
}

Node& Node::rotated(float x, float y, float z) {
    m_json["rotation"] = vec(x, y, z);
    return *this;
}

Node& Node::scaled(float x, float y, float z) {
    m_json["scale"] = vec(x, y, z);
    return *this;
}

// Appends, so components keep the order of the calls and one type may be added twice, as for a
// trigger and a solid collider. Empty `fields` or `componentId` leave their key out.
Node& Node::add(std::string type, Json fields, std::string componentId) {
    Json c;
    c["type"] = std::move(type);
    if (!componentId.empty()) c["id"] = std::move(componentId);
    if (!fields.empty()) c["fields"] = std::move(fields);
    m_json["components"].push_back(std::move(c));
    return *this;
}

// Relies on add() putting the new component last, so back() is the one to switch off.
Node& Node::addDisabled(std::string type, Json fields) {
    add(std::move(type), std::move(fields));
    m_json["components"].back()["enabled"] = false;
    return *this;
}

// Takes the child by value: finish it before adding it, since later changes to the caller's node
// don't reach this tree.
Node& Node::child(Node node) {
    m_children.push_back(std::move(node));
    return *this;
}

// Builds a fresh copy on each call; a node without children gets no "children" key.
Json Node::json() const {
    Json out = m_json;
    for (const Node& c : m_children) out["children"].push_back(c.json());
    return out;
}

Node shapeNode(std::string name, int shape, float x, float y, float z, float w, float h, float d, const Json& tint,
               int layer) {
    Node node(std::move(name));
    node.layer(layer).at(x, y, z).add("MeshRenderer", {{"shape", shape}, {"size", vec(w, h, d)}, {"color", tint}});
    return node;
}

// 7 gives "07" and 123 gives "123"; a negative number gets no zero, so -3 gives "-3".
std::string numbered(const std::string& prefix, int n) { return prefix + (n >= 0 && n < 10 ? "0" : "") + std::to_string(n); }

Json objectRef(const std::string& id) { return Json{{"object", id}}; }

Json animationClip(const std::string& name, float length, const std::string& wrap) {
    return {{"name", name}, {"length", length}, {"wrap", wrap}};
}
Json componentRef(const std::string& id) { return Json{{"component", id}}; }

Json binding(const std::string& targetId, const std::string& operation) {
    return Json{{"target", objectRef(targetId)}, {"operation", operation}};
}

Json vec(float x, float y) { return Json::array({x, y}); }
Json vec(float x, float y, float z) { return Json::array({x, y, z}); }
Json colour(float r, float g, float b, float a) { return Json::array({r, g, b, a}); }

// Where the anchors coincide, sizeDelta is the size itself; where they lie apart it adds to the
// span between them, so UiPlace::stretch() with size 0 fills the parent.
Node uiNode(std::string name, const UiPlace& p) {
    Node node(std::move(name));
    node.add("RectTransform", {{"anchorMin", vec(p.anchorX0, p.anchorY0)},
                               {"anchorMax", vec(p.anchorX1, p.anchorY1)},
                               {"anchoredPosition", vec(p.x, p.y)},
                               {"sizeDelta", vec(p.width, p.height)},
                               {"pivot", vec(p.pivotX, p.pivotY)}});
    return node;
}

Node labelNode(std::string name, const UiPlace& place, const std::string& text, int fontSize, int alignment,
               const Json& textColour) {
    Node node = uiNode(std::move(name), place);
    // Labels don't take presses, so one lying on a button leaves the press to the button.
    node.add("Label", {{"color", textColour}, {"raycastTarget", false}, {"text", text}, {"fontSize", fontSize},
                       {"alignment", alignment}});
    return node;
}

Node imageNode(std::string name, const UiPlace& place, const Json& tint, const std::string& sprite) {
    Node node = uiNode(std::move(name), place);
    Json fields{{"color", tint}};
    if (!sprite.empty()) fields["sprite"] = sprite;
    node.add("Image", std::move(fields));
    return node;
}

Node buttonNode(std::string name, const UiPlace& place, const std::string& caption, const Json& onClick) {
    Node node = imageNode(std::move(name), place, colour(0.12f, 0.14f, 0.12f, 0.85f));
    node.add("Button", {{"onClick", onClick}});
    node.child(labelNode("Text", UiPlace::stretch(), caption, 26, 4, colour(1, 1, 1)));
    return node;
}

} // namespace missiongen
