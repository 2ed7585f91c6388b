#include "tools/missiongen/HitFlash.h"

#include "tools/missiongen/MissionSounds.h"

namespace missiongen {

namespace {

constexpr const char* kEdgeIds[] = {"hitEdgeLeft", "hitEdgeRight", "hitEdgeTop", "hitEdgeBottom"};

Node edge(const char* name, int slot, const UiPlace& place, const char* picture) {
    Node glow = uiNode(name, place);
    // A glow never takes a touch meant for the controls under it.
    glow.id(kEdgeIds[slot])
        .inactive()
        .add("Image", {{"color", colour(0.85f, 0.05f, 0.03f, 0)},
                       {"sprite", std::string("generated/textures/") + picture},
                       {"raycastTarget", false}});
    return glow;
}

} // namespace

Node hitFlashPanel() {
    Node panel = uiNode("HitFlash", UiPlace::stretch());
    panel.id("hitFlash").add("AudioSource", {{"playOnAwake", false}, {"spatial", false}});
    // Wide enough to read at the edge of the eye, narrow enough to leave the aim point clear.
    panel.child(edge("Left", 0, {0, 0, 0, 1, 0, 0, 300, 0, 0, 0.5f}, "hit_edge_left"));
    panel.child(edge("Right", 1, {1, 0, 1, 1, 0, 0, 300, 0, 1, 0.5f}, "hit_edge_right"));
    panel.child(edge("Top", 2, {0, 1, 1, 1, 0, 0, 0, 200, 0.5f, 1}, "hit_edge_top"));
    panel.child(edge("Bottom", 3, {0, 0, 1, 0, 0, 0, 0, 200, 0.5f, 0}, "hit_edge_bottom"));
    return panel;
}

Json hitFeedbackFields() {
    Json edges = Json::array();
    for (const char* id : kEdgeIds) edges.push_back(objectRef(id));
    return {{"edges", edges},
            {"view", objectRef("mainCamera")},
            {"hitSource", objectRef("hitFlash")},
            {"hitSound", sounds::playerHit()}};
}

} // namespace missiongen
