#include "tools/missiongen/MissionLevels.h"

#include "engine/core/Random.h"
#include "tools/missiongen/LevelTargets.h"

#include <algorithm>
#include <cmath>

namespace missiongen {

namespace {

struct Look {
    Json ground, cover, building, roof, skyTop, skyHorizon, fog;
    float fogDensity;
};

Look lookOf(Palette palette) {
    switch (palette) {
    case Palette::Desert:
        return {colour(0.78f, 0.66f, 0.45f), colour(0.55f, 0.42f, 0.28f), colour(0.82f, 0.74f, 0.6f),
                colour(0.6f, 0.5f, 0.38f),   colour(0.35f, 0.55f, 0.85f), colour(0.9f, 0.85f, 0.72f),
                colour(0.9f, 0.84f, 0.7f),   0.004f};
    case Palette::Snow:
        return {colour(0.9f, 0.92f, 0.95f), colour(0.4f, 0.42f, 0.45f), colour(0.6f, 0.62f, 0.66f),
                colour(0.35f, 0.36f, 0.4f), colour(0.55f, 0.62f, 0.72f), colour(0.85f, 0.88f, 0.92f),
                colour(0.85f, 0.88f, 0.92f), 0.008f};
    case Palette::Urban:
        return {colour(0.4f, 0.4f, 0.42f),  colour(0.5f, 0.45f, 0.35f), colour(0.62f, 0.6f, 0.56f),
                colour(0.3f, 0.28f, 0.26f), colour(0.4f, 0.5f, 0.62f),  colour(0.72f, 0.74f, 0.76f),
                colour(0.7f, 0.72f, 0.74f), 0.006f};
    case Palette::Dusk:
        return {colour(0.35f, 0.3f, 0.22f), colour(0.3f, 0.22f, 0.15f), colour(0.45f, 0.38f, 0.33f),
                colour(0.25f, 0.2f, 0.18f), colour(0.2f, 0.18f, 0.35f),  colour(0.85f, 0.5f, 0.3f),
                colour(0.6f, 0.4f, 0.3f),   0.007f};
    case Palette::Grass:
    default:
        return {colour(0.35f, 0.55f, 0.25f), colour(0.45f, 0.33f, 0.2f), colour(0.7f, 0.68f, 0.62f),
                colour(0.45f, 0.25f, 0.2f),  colour(0.32f, 0.52f, 0.82f), colour(0.75f, 0.82f, 0.9f),
                colour(0.72f, 0.8f, 0.86f),  0.003f};
    }
}

/// A solid box that stops bullets and walkers: drawn, static, tagged "scene".
Node block(std::string name, float x, float y, float z, float w, float h, float d, const Json& tint, float yaw = 0) {
    Node node(std::move(name));
    node.tag("scene").at(x, y, z).rotated(0, yaw, 0);
    node.add("MeshRenderer", {{"shape", 0}, {"size", vec(w, h, d)}, {"color", tint}, {"isStatic", true}})
        .add("BoxCollider", {{"size", vec(w, h, d)}});
    return node;
}

/// A point away from the start, so nothing is built on the player.
void placeAwayFromStart(engine::Random& random, const LevelRow& row, float margin, float& x, float& z) {
    const float half = row.ground * 0.5f - margin;
    for (int attempt = 0; attempt < 32; ++attempt) {
        x = random.range(-half, half);
        z = random.range(-half, half);
        if (std::hypot(x - row.startX, z - row.startZ) > margin + 6.0f) return;
    }
}

/// A building with a door gate to its roof and a roof gate back down.
Node gateBuilding(const LevelRow& row, const Look& look, std::vector<Footprint>& taken) {
    const float w = 10, h = 7, d = 10;
    const float side = row.startX > 0 ? -1.0f : 1.0f;
    const float limit = row.ground * 0.5f - 12.0f;
    const float cx = std::clamp(row.startX + side * 16.0f, -limit, limit);
    const float cz = std::clamp(row.startZ + 18.0f, -limit, limit);
    Node group("RoofBuilding");
    group.at(cx, 0, cz);
    taken.push_back({cx, cz, 9.0f});
    group.child(block("Walls", 0, h * 0.5f, 0, w, h, d, look.building));
    group.child(block("Roof", 0, h + 0.15f, 0, w + 0.6f, 0.3f, d + 0.6f, look.roof));
    const std::string tag = "gate" + std::to_string(row.level);
    group.child(Node("RoofPoint").id(tag + "Roof").at(2.5f, h + 0.4f, 2.5f));
    group.child(Node("GroundPoint").id(tag + "Ground").at(0, 0.05f, -d * 0.5f - 5.0f));
    Node door("RoofGate");
    door.at(0, 1.1f, -d * 0.5f - 0.9f)
        .add("BoxCollider", {{"isTrigger", true}, {"size", vec(2.0f, 2.2f, 1.2f)}})
        .add("GateScript", {{"isRoof", true}, {"roof", objectRef(tag + "Roof")}, {"down", objectRef(tag + "Ground")}});
    group.child(Node("Door").at(0, 1.1f, -d * 0.5f - 0.02f).add(
        "MeshRenderer", {{"shape", 0}, {"size", vec(1.8f, 2.2f, 0.05f)}, {"color", colour(0.2f, 0.15f, 0.1f)}}));
    group.child(std::move(door));
    Node hatch("DownGate");
    hatch.at(-3.5f, h + 1.1f, -3.5f)
        .add("BoxCollider", {{"isTrigger", true}, {"size", vec(1.6f, 1.6f, 1.6f)}})
        .add("GateScript", {{"isRoof", false}, {"roof", objectRef(tag + "Roof")}, {"down", objectRef(tag + "Ground")}})
        .add("MeshRenderer", {{"shape", 3}, {"size", vec(1.2f, 0.2f, 1.2f)}, {"color", colour(0.9f, 0.8f, 0.2f)}});
    group.child(std::move(hatch));
    return group;
}

} // namespace

Node levelRoot(const LevelRow& row) {
    const Look look = lookOf(row.palette);
    engine::Random random(static_cast<std::uint64_t>(row.level) * 7919u + 17u);
    Node root(numbered("Level", row.level));
    root.id("level" + std::to_string(row.level)).inactive();
    root.child(Node("StartPoint").at(row.startX, 0.05f, row.startZ));
    root.child(Node("Sky").add("Environment", {{"skyTopColor", look.skyTop},
                                               {"skyHorizonColor", look.skyHorizon},
                                               {"fog", true},
                                               {"fogColor", look.fog},
                                               {"fogMode", 2},
                                               {"fogDensity", look.fogDensity}}));
    root.child(block("Ground", 0, -0.5f, 0, row.ground, 1.0f, row.ground, look.ground));

    std::vector<Footprint> taken{{row.startX, row.startZ, 6.0f}};
    Node cover("Cover");
    for (int i = 0; i < row.cover; ++i) {
        float x = 0, z = 0;
        placeAwayFromStart(random, row, 4.0f, x, z);
        const bool wall = random.range(0, 3) == 0;
        const float w = wall ? random.range(3.0f, 6.0f) : random.range(1.0f, 1.6f);
        const float h = wall ? random.range(1.2f, 2.2f) : w;
        const float d = wall ? 0.4f : w;
        taken.push_back({x, z, w * 0.5f + 0.5f});
        cover.child(block(numbered(wall ? "Wall" : "Crate", i + 1), x, h * 0.5f, z, w, h, d, look.cover,
                          random.range(0.0f, 90.0f)));
    }
    root.child(std::move(cover));

    Node buildings("Buildings");
    for (int i = 0; i < row.buildings; ++i) {
        float x = 0, z = 0;
        placeAwayFromStart(random, row, 12.0f, x, z);
        const float w = random.range(6.0f, 12.0f), h = random.range(4.0f, 10.0f), d = random.range(6.0f, 12.0f);
        taken.push_back({x, z, std::hypot(w, d) * 0.5f + 1.0f});
        Node building(numbered("Building", i + 1));
        building.at(x, 0, z).rotated(0, random.range(0.0f, 90.0f), 0);
        building.child(block("Walls", 0, h * 0.5f, 0, w, h, d, look.building));
        building.child(block("Roof", 0, h + 0.15f, 0, w + 0.5f, 0.3f, d + 0.5f, look.roof));
        buildings.child(std::move(building));
    }
    if (row.gate) buildings.child(gateBuilding(row, look, taken));
    root.child(std::move(buildings));
    std::vector<Node> packets;
    root.child(levelTargets(row, taken, random, packets));
    for (Node& packet : packets) root.child(std::move(packet));
    return root;
}

Node backdrop(const LevelRow& row) {
    const Look look = lookOf(row.palette);
    engine::Random random(static_cast<std::uint64_t>(row.level) * 104729u + 3u);
    Node group(numbered("Backdrop", row.level));
    group.id("backdrop" + std::to_string(row.level)).inactive();
    const float distance = row.ground * 0.5f + 120.0f;
    for (int i = 0; i < 8; ++i) {
        const float angle = (static_cast<float>(i) + random.range(0.0f, 0.6f)) * 0.785398f;
        const float size = random.range(80.0f, 160.0f);
        group.child(Node(numbered("Hill", i + 1))
                        .at(std::cos(angle) * distance, -size * 0.25f, std::sin(angle) * distance)
                        .add("MeshRenderer", {{"shape", 1}, {"size", vec(size, size, size)}, {"color", look.cover},
                                              {"isStatic", true}}));
    }
    return group;
}

} // namespace missiongen
