#include "tools/missiongen/MissionLevels.h"

#include "engine/core/Random.h"
#include "tools/missiongen/LevelTargets.h"
#include "tools/missiongen/PropScatter.h"
#include "tools/missiongen/WorldLook.h"
#include "tools/missiongen/WorldProps.h"
#include "tools/missiongen/WorldTerrain.h"

#include <algorithm>
#include <cmath>

namespace missiongen {

namespace {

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

/// A building with a door gate to its roof and a roof gate back down. `door` is where its
/// ground gate stands, so scenery keeps the way to it open.
Node gateBuilding(const LevelRow& row, const Look& look, std::vector<Footprint>& taken, Footprint& door) {
    const float w = 10, h = 7, d = 10;
    const float side = row.startX > 0 ? -1.0f : 1.0f;
    const float limit = row.ground * 0.5f - 12.0f;
    const float cx = std::clamp(row.startX + side * 16.0f, -limit, limit);
    const float cz = std::clamp(row.startZ + 18.0f, -limit, limit);
    Node group("RoofBuilding");
    group.at(cx, 0, cz);
    taken.push_back({cx, cz, 9.0f});
    door = {cx, cz - d * 0.5f - 5.0f, 3.0f};
    group.child(block("Walls", 0, h * 0.5f, 0, w, h, d, look.building));
    // Flat, so the player can walk its roof; the parapet keeps him on it.
    dressHouse(group, w, h, d, HouseStyle{false, false, look.building, look.roof});
    const std::string tag = "gate" + std::to_string(row.level);
    group.child(Node("RoofPoint").id(tag + "Roof").at(2.5f, h + 0.4f, 2.5f));
    group.child(Node("GroundPoint").id(tag + "Ground").at(0, 0.05f, -d * 0.5f - 5.0f));
    Node gate("RoofGate");
    gate.at(0, 1.1f, -d * 0.5f - 0.9f)
        .add("BoxCollider", {{"isTrigger", true}, {"size", vec(2.0f, 2.2f, 1.2f)}})
        .add("GateScript", {{"isRoof", true}, {"roof", objectRef(tag + "Roof")}, {"down", objectRef(tag + "Ground")}});
    group.child(Node("Door").at(0, 1.1f, -d * 0.5f - 0.02f).add(
        "MeshRenderer", {{"shape", 0}, {"size", vec(1.8f, 2.2f, 0.05f)}, {"color", colour(0.2f, 0.15f, 0.1f)}}));
    group.child(std::move(gate));
    Node hatch("DownGate");
    hatch.at(-3.5f, h + 1.1f, -3.5f)
        .add("BoxCollider", {{"isTrigger", true}, {"size", vec(1.6f, 1.6f, 1.6f)}})
        .add("GateScript", {{"isRoof", false}, {"roof", objectRef(tag + "Roof")}, {"down", objectRef(tag + "Ground")}})
        .add("MeshRenderer", {{"shape", 3}, {"size", vec(1.2f, 0.2f, 1.2f)}, {"color", colour(0.9f, 0.8f, 0.2f)}});
    group.child(std::move(hatch));
    return group;
}

/// The ground's collider: the flat top of the play field at y = 0. The terrain tiles draw it.
Node groundSlab(const LevelRow& row) {
    Node node("Ground");
    node.tag("scene").at(0, -0.5f, 0).add("BoxCollider", {{"size", vec(row.ground, 1.0f, row.ground)}});
    return node;
}

/// How many of each piece a level of this size and palette gets: enough to break up the field
/// at any distance, few enough for a software renderer.
struct SceneryCounts {
    int trees, hillTrees, rocks, barrelGroups, sandbags, lamps, fences;
};

SceneryCounts countsFor(const LevelRow& row, const Look& look) {
    const float g = row.ground;
    SceneryCounts c{};
    switch (look.trees) {
    case TreeKind::Palm: c.trees = static_cast<int>(g / 24.0f); c.hillTrees = 6; break;
    case TreeKind::Pine: c.trees = static_cast<int>(g / 12.0f); c.hillTrees = 18; break;
    default: c.trees = static_cast<int>(g / (look.urban ? 28.0f : 14.0f)); c.hillTrees = look.urban ? 6 : 14; break;
    }
    c.trees = std::min(c.trees, 28);
    c.rocks = std::clamp(static_cast<int>(g / 40.0f), 4, 10);
    c.barrelGroups = std::clamp(static_cast<int>(g / 100.0f), 2, 4);
    c.sandbags = std::clamp(static_cast<int>(g / 160.0f), 1, 2);
    c.lamps = look.urban ? std::clamp(static_cast<int>(g / 35.0f), 5, 10) : 0;
    c.fences = look.urban ? std::clamp(static_cast<int>(g / 100.0f), 2, 4) : (look.trees == TreeKind::Pine ? 0 : 2);
    return c;
}

/// Trees, rocks, barrels, sandbag walls (and street lamps and fences in towns) scattered over
/// the field by `space`, and a wood on the hills beyond it.
Node scenery(const LevelRow& row, const Look& look, PropSpace& space, engine::Random& random) {
    const SceneryCounts counts = countsFor(row, look);
    Node group("Scenery");
    float x = 0, z = 0;
    // The player's first view stays open: nothing within this many metres of the start.
    constexpr float kOpenAroundStart = 12.0f;

    Node trees("Trees");
    for (int i = 0; i < counts.trees; ++i) {
        const TreeKind kind = random.range(0, 4) == 0 ? look.otherTrees : look.trees;
        if (space.place(random, treeRadius(kind), kOpenAroundStart, x, z))
            trees.child(tree(kind, look, random, numbered("Tree", i + 1), x, 0, z));
    }
    group.child(std::move(trees));

    Node rocks("Rocks");
    for (int i = 0; i < counts.rocks; ++i)
        if (space.place(random, kRockRadius, kOpenAroundStart, x, z)) rocks.child(rock(look, random, numbered("Rock", i + 1), x, 0, z));
    group.child(std::move(rocks));

    Node barrels("Barrels");
    int barrelCount = 0;
    for (int i = 0; i < counts.barrelGroups; ++i) {
        if (!space.place(random, 2.0f, kOpenAroundStart, x, z)) continue;
        const int inGroup = random.range(1, 4);  // the third lies on its side
        for (int b = 0; b < inGroup; ++b) {
            const float angle = static_cast<float>(b) * 2.1f + random.range(0.0f, 0.5f);
            const float r = b == 0 ? 0.0f : 0.75f;
            barrels.child(barrel(random, numbered("Barrel", ++barrelCount), x + std::cos(angle) * r, z + std::sin(angle) * r,
                                 random.range(0.0f, 360.0f), b == 2));
        }
    }
    group.child(std::move(barrels));

    Node walls("Sandbags");
    for (int i = 0; i < counts.sandbags; ++i)
        if (space.place(random, kSandbagRadius, kOpenAroundStart, x, z))
            walls.child(sandbags(numbered("Sandbags", i + 1), x, z, random.range(0.0f, 180.0f)));
    group.child(std::move(walls));

    if (counts.lamps > 0 || counts.fences > 0) {
        Node street("Street");
        for (int i = 0; i < counts.lamps; ++i)
            if (space.place(random, kLampRadius, kOpenAroundStart, x, z))
                street.child(lampPost(numbered("Lamp", i + 1), x, z, random.range(0.0f, 360.0f)));
        for (int i = 0; i < counts.fences; ++i)
            if (space.place(random, kFenceRadius, kOpenAroundStart, x, z))
                street.child(fence(look, numbered("Fence", i + 1), x, z, random.range(0.0f, 180.0f)));
        group.child(std::move(street));
    }

    // The wood on the hills: out of play, on the drawn slope, sunk a little so no root floats.
    const TerrainPlan plan = terrainPlan(row);
    Node wood("HillTrees");
    for (int i = 0; i < counts.hillTrees; ++i) {
        const float reach = plan.half + plan.hillReach - 6.0f;
        for (int attempt = 0; attempt < 16; ++attempt) {
            x = random.range(-reach, reach);
            z = random.range(-reach, reach);
            if (std::max(std::abs(x), std::abs(z)) > plan.half + 8.0f) break;
        }
        if (std::max(std::abs(x), std::abs(z)) <= plan.half + 8.0f) continue;
        wood.child(tree(look.trees, look, random, numbered("HillTree", i + 1), x, drawnHeight(row, x, z) - 0.3f, z, true));
    }
    group.child(std::move(wood));
    return group;
}

} // namespace

Node levelRoot(const LevelRow& row) {
    const Look look = lookOf(row.palette);
    engine::Random random(static_cast<std::uint64_t>(row.level) * 7919u + 17u);
    // Scenery and the dressing of houses draw from their own sequence, so the cover, the houses
    // and the targets stand where they always have whatever the scenery does.
    engine::Random dress(static_cast<std::uint64_t>(row.level) * 48611u + 29u);
    Node root(numbered("Level", row.level));
    root.id("level" + std::to_string(row.level)).inactive();
    root.child(Node("StartPoint").at(row.startX, 0.05f, row.startZ));
    root.child(Node("Sky").add("Environment", {{"skyTopColor", look.skyTop},
                                               {"skyHorizonColor", look.skyHorizon},
                                               {"fog", true},
                                               {"fogColor", look.fog},
                                               {"fogMode", 2},
                                               {"fogDensity", look.fogDensity}}));
    root.child(groundSlab(row));
    root.child(terrain(row, look));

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
        cover.child(block(numbered(wall ? "Wall" : "Crate", i + 1), x, h * 0.5f, z, w, h, d,
                          shaded(look.cover, dress.range(0.85f, 1.1f)), random.range(0.0f, 90.0f)));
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
        const Json walls = shaded(look.building, dress.range(0.88f, 1.08f));
        building.child(block("Walls", 0, h * 0.5f, 0, w, h, d, walls));
        // Houses in the country mostly have pitched roofs; towns and deserts build flat.
        const bool pitched = !look.flatRoofs && dress.range(0, 5) != 0;
        dressHouse(building, w, h, d, HouseStyle{pitched, true, walls, shaded(look.roof, dress.range(0.85f, 1.1f))});
        buildings.child(std::move(building));
    }
    Footprint gateDoor;
    if (row.gate) buildings.child(gateBuilding(row, look, taken, gateDoor));
    root.child(std::move(buildings));

    std::vector<Node> packets;
    Node targets = levelTargets(row, taken, random, packets);
    PropSpace space(row, taken);
    space.keepTargetsClear(targets.json(), firingSpots(row));
    if (row.gate) space.take(gateDoor.x, gateDoor.z, gateDoor.radius);
    root.child(std::move(targets));
    // Packets lie in the level root itself (taking one removes its top-level object); the
    // scenery leaves them in the open.
    for (Node& packet : packets) {
        const Json json = packet.json();
        if (json.contains("position")) space.take(json["position"][0], json["position"][2], 1.5f);
        root.child(std::move(packet));
    }
    root.child(scenery(row, look, space, dress));
    // Past the table's last backdrop the far ridges come with the level itself.
    if (row.level > kLevelsWithBackdrop) root.child(farRidges(row, look, "FarRidges"));
    return root;
}

Node backdrop(const LevelRow& row) {
    const Look look = lookOf(row.palette);
    Node group = farRidges(row, look, numbered("Backdrop", row.level));
    group.id("backdrop" + std::to_string(row.level)).inactive();
    return group;
}

} // namespace missiongen
