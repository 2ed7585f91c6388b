/*
 * Builds the three-dimensional part of the menu from plain boxes, cylinders, spheres and capsules:
 * camera and light, the props of the camp, and a soldier holding five rifles. Each public builder
 * returns free-standing nodes and can be called in any order. They agree through the shared
 * position constants and ids. All rifle models are in the tree from the start but hidden, so the
 * store can switch between them without building anything.
 */
#include "tools/menugen/MenuStage.h"

#include "tools/missiongen/SoldierPoses.h"

#include <string>

namespace menugen {

using missiongen::colour;
using missiongen::kBox;
using missiongen::kCylinder;
using missiongen::kSphere;
using missiongen::shapeNode;
using missiongen::vec;

namespace {

const Json kUniform = colour(0.33f, 0.37f, 0.24f);
const Json kVest = colour(0.24f, 0.27f, 0.18f);
const Json kHelmet = colour(0.26f, 0.3f, 0.19f);
const Json kSkin = colour(0.8f, 0.62f, 0.48f);
const Json kBoots = colour(0.14f, 0.11f, 0.09f);
// Shared by barrels, brakes, scopes and magazines; only the stock carries a rifle's own finish.
const Json kGunMetal = colour(0.12f, 0.12f, 0.13f);

// Where the soldier stands in each state: beside the main buttons, to the left of the level
// grid, and on the turntable in the middle of the store.
constexpr float kMainX = 1.1f, kMainZ = 0.0f, kMainYaw = 200.0f;
constexpr float kLevelX = -1.9f, kLevelZ = 0.6f, kLevelYaw = 160.0f;
constexpr float kStoreX = 0.0f, kStoreZ = 0.8f, kStoreYaw = 235.0f;

/// One rifle of the catalogue, from the light rifle to the heavy one: longer barrels, bigger
/// scopes, larger magazines, each in its own finish so a flip in the store reads at once.
struct RifleLook {
    // The first four are lengths. `scope` also thickens the scope a little, and a `magazine` of 0
    // means the rifle has none.
    float barrel, stock, scope, magazine;
    float r, g, b;
};
// The position in this table is the rifle's number in its ids and in the sets given to MenuScript,
// so reordering rows changes which rifle each index shows.
constexpr RifleLook kRifles[] = {
    {0.5f, 0.42f, 0.18f, 0.0f, 0.38f, 0.25f, 0.14f},   // wood
    {0.62f, 0.46f, 0.24f, 0.06f, 0.28f, 0.33f, 0.22f}, // olive
    {0.72f, 0.5f, 0.28f, 0.09f, 0.2f, 0.2f, 0.22f},    // dark grey
    {0.8f, 0.52f, 0.32f, 0.12f, 0.55f, 0.48f, 0.33f},  // desert tan
    {0.95f, 0.58f, 0.36f, 0.16f, 0.08f, 0.08f, 0.09f}, // black, heavy
};

// A node without a shape of its own: its children are placed relative to `at` and swing around
// that point when it turns.
Node pivot(const std::string& name, engine::Vec3 at, engine::Vec3 turn = {}) {
    Node n(name);
    n.at(at.x, at.y, at.z).rotated(turn.x, turn.y, turn.z);
    return n;
}

/// Stock and receiver, barrel and muzzle brake: the first set of models.
Node rifleBody(int i) {
    // `i` must be 0 to 4; the table is indexed without a check.
    const RifleLook& look = kRifles[i];
    const Json finish = colour(look.r, look.g, look.b);
    Node rifle("Rifle" + std::to_string(i));
    rifle.id(rifleBodyId(i)).inactive();
    // Shapes are centred on their position, so the half length is taken off to hold the front end
    // at z = 0.12 whatever the stock's length. Rifle 0 has its centre at -0.09 and reaches from
    // -0.30 to 0.12.
    rifle.child(shapeNode("Stock", kBox, 0, -0.01f, -look.stock / 2 + 0.12f, 0.065f, 0.12f, look.stock, finish));
    // Starts at 0.12, where the stock ends, and grows forward: rifle 0 reaches 0.62. A cylinder
    // stands along y, so it is turned 90 degrees to lie along z.
    rifle.child(shapeNode("Barrel", kCylinder, 0, 0.025f, 0.12f + look.barrel / 2, 0.03f, look.barrel, 0.03f, kGunMetal)
                    .rotated(90, 0, 0));
    // Centred 0.02 past the barrel's end and 0.07 long, so it overlaps the muzzle: 0.605 to 0.675
    // on rifle 0.
    rifle.child(shapeNode("Brake", kCylinder, 0, 0.025f, 0.14f + look.barrel, 0.05f, 0.07f, 0.05f, kGunMetal)
                    .rotated(90, 0, 0));
    return rifle;
}

/// Scope and magazine: the second set, shown with the first.
Node rifleTop(int i) {
    const RifleLook& look = kRifles[i];
    Node top("RifleTop" + std::to_string(i));
    top.id(rifleTopId(i)).inactive();
    top.child(shapeNode("Scope", kCylinder, 0, 0.1f, 0.06f, 0.04f + look.scope * 0.1f, look.scope + 0.12f,
                        0.04f + look.scope * 0.1f, kGunMetal)
                  .rotated(90, 0, 0));
    top.child(shapeNode("Lens", kCylinder, 0, 0.1f, 0.12f + look.scope / 2 + 0.06f, 0.06f + look.scope * 0.1f, 0.02f,
                        0.06f + look.scope * 0.1f, colour(0.3f, 0.5f, 0.7f))
                  .rotated(90, 0, 0));
    // Without the test, rifle 0 would still get a stub 0.05 high. The sums keep the top edge at
    // -0.055, just inside the stock, for any size: rifle 1 spans -0.055 to -0.165, so larger
    // magazines only grow downwards.
    if (look.magazine > 0)
        top.child(shapeNode("Magazine", kBox, 0, -0.08f - look.magazine / 2, 0.04f, 0.05f, look.magazine + 0.05f, 0.07f,
                            kGunMetal));
    return top;
}

// The box hangs half its length below the joint, putting its upper end at the hip or shoulder, so
// `turn` swings the limb from there and not about its middle.
Node limb(const std::string& name, engine::Vec3 at, engine::Vec3 turn, float length, float width, const Json& tint) {
    Node joint = pivot(name, at, turn);
    joint.child(shapeNode("Part", kBox, 0, -length / 2, 0, width, length, width * 1.1f, tint));
    return joint;
}

} // namespace

// The models here and the references in `menuObject()` both get their ids from these two
// functions, which keeps them matching.
std::string rifleBodyId(int index) { return "rifleBody" + std::to_string(index); }
std::string rifleTopId(int index) { return "rifleTop" + std::to_string(index); }

std::vector<Node> stageLook() {
    Node camera("Main Camera");
    // Stands at negative z looking towards positive z, so a larger z is farther from the viewer:
    // the soldier's spots lie between 0 and 0.8, the crates beyond 3.
    camera.at(0, 1.45f, -5.2f)
        .rotated(6, 0, 0)
        .add("Camera", {{"fieldOfView", 42}, {"nearClipPlane", 0.1f}, {"farClipPlane", 200}, {"clearFlags", 1}})
        .add("AudioListener");
    Node sun("Directional Light");
    sun.rotated(40, -35, 0).add("Light", {{"type", 1}, {"color", colour(1, 0.95f, 0.86f)}, {"intensity", 1.1f}});
    Node sky("Sky");
    sky.add("Environment", {{"skyTopColor", colour(0.16f, 0.22f, 0.2f)},
                            {"skyHorizonColor", colour(0.45f, 0.47f, 0.38f)},
                            {"ambientColor", colour(0.42f, 0.44f, 0.4f)}});
    return {camera, sun, sky};
}

std::vector<Node> stageProps() {
    std::vector<Node> out;
    // Centred half its thickness below zero, which puts the walking surface at y = 0, the level
    // the crates and boots rest on.
    out.push_back(shapeNode("Floor", kBox, 0, -0.05f, 2, 14, 0.1f, 10, colour(0.28f, 0.3f, 0.24f)));
    // Crates and sandbags at the back, so the stage reads as a camp and not as empty space.
    out.push_back(
        shapeNode("Crate", kBox, -3.2f, 0.45f, 3.2f, 0.9f, 0.9f, 0.9f, colour(0.42f, 0.32f, 0.18f)).rotated(0, 20, 0));
    out.push_back(
        shapeNode("Crate2", kBox, -2.4f, 0.3f, 3.6f, 0.6f, 0.6f, 0.6f, colour(0.38f, 0.29f, 0.16f)).rotated(0, -10, 0));
    // Each capsule is 0.55 long, laid on its side and set 0.55 from the last, so the five form an
    // unbroken row from x = 2.2 to 4.4.
    for (int i = 0; i < 5; ++i)
        out.push_back(shapeNode("Sandbag" + std::to_string(i), missiongen::kCapsule,
                                2.2f + 0.55f * static_cast<float>(i), 0.16f, 3.4f, 0.3f, 0.55f, 0.3f,
                                colour(0.55f, 0.5f, 0.36f))
                          .rotated(0, 0, 90));
    Node table("Turntable");
    // Shares its x and z with the store spot, so the soldier stands on its axis. It starts hidden.
    table.id(kTurntable).at(kStoreX, 0, kStoreZ).inactive();
    table.child(shapeNode("Disc", kCylinder, 0, 0.03f, 0, 1.6f, 0.06f, 1.6f, colour(0.2f, 0.22f, 0.2f)));
    // Stripes on the disc show it turning.
    for (int i = 0; i < 4; ++i)
        table.child(
            shapeNode("Stripe" + std::to_string(i), kBox, 0, 0.065f, 0, 1.5f, 0.01f, 0.05f, colour(0.85f, 0.75f, 0.4f))
                .rotated(0, 45.0f * static_cast<float>(i), 0));
    out.push_back(std::move(table));
    // The three spots are empty markers that hold only a place and a facing for MenuScript.
    out.push_back(Node("MainSpot").id(kMainSpot).at(kMainX, 0, kMainZ).rotated(0, kMainYaw, 0));
    out.push_back(Node("LevelSpot").id(kLevelSpot).at(kLevelX, 0, kLevelZ).rotated(0, kLevelYaw, 0));
    // Raised by 0.06, the height of the disc's top (0.03 + half of 0.06), so the feet stand on the
    // turntable and not in it.
    out.push_back(Node("StoreSpot").id(kStoreSpot).at(kStoreX, 0.06f, kStoreZ).rotated(0, kStoreYaw, 0));
    return out;
}

Node menuSoldier() {
    namespace fig = missiongen::figure;
    Node root("MenuSoldier");
    // Uses the same constants as the main spot, so he is already in place when the main menu first
    // shows.
    root.id(kSoldier).at(kMainX, 0, kMainZ).rotated(0, kMainYaw, 0);
    root.child(shapeNode("Torso", kBox, 0, fig::kTorsoHeight, 0, 0.44f, 0.6f, 0.26f, kUniform));
    // Slightly wider and deeper than the torso but shorter (0.42 against 0.6), so it covers the
    // chest and leaves uniform showing above and below.
    root.child(shapeNode("Vest", kBox, 0, fig::kTorsoHeight + 0.04f, 0.01f, 0.47f, 0.42f, 0.29f, kVest));
    for (bool left : {true, false}) {
        const float hip = left ? -fig::kHipSide : fig::kHipSide;
        Node leg = limb(left ? "LegLeft" : "LegRight", {hip, fig::kHipHeight, 0}, {}, fig::kLegLength, 0.17f, kUniform);
        // Placed relative to the hip joint: taking off the hip height returns to the ground, and
        // 0.06 is half the boot's height, so the sole rests at y = 0 whatever the hip height is.
        leg.child(shapeNode("Boot", kBox, 0, -fig::kHipHeight + 0.06f, 0.04f, 0.17f, 0.12f, 0.28f, kBoots));
        root.child(std::move(leg));
    }
    // One rifle position serves both the arms' aim and the rifle's pivot below; changing it for
    // only one of them would part the hands from the gun.
    const fig::RiflePlace low = fig::lowReady();
    for (bool left : {true, false}) {
        const float side = left ? -fig::kShoulderSide : fig::kShoulderSide;
        root.child(limb(left ? "ArmLeft" : "ArmRight", {side, fig::kShoulderHeight, 0}, fig::armToward(left, low),
                        fig::kArmLength, 0.11f, kUniform));
    }
    Node head = shapeNode("Head", kSphere, 0, 1.68f, 0, 0.26f, 0.26f, 0.26f, kSkin);
    head.child(shapeNode("Helmet", kCylinder, 0, 0.07f, 0, 0.31f, 0.13f, 0.31f, kHelmet));
    head.child(shapeNode("Goggles", kBox, 0, 0.03f, 0.12f, 0.2f, 0.05f, 0.04f, colour(0.1f, 0.1f, 0.1f)));
    root.child(std::move(head));
    Node rifles = pivot("Rifle", low.position, low.rotation);
    // Bodies and tops are built in the same frame under one pivot, so a scope fits its own rifle
    // without an offset. The bodies become children 0 to 4 and the tops 5 to 9.
    for (int i = 0; i < 5; ++i) rifles.child(rifleBody(i));
    for (int i = 0; i < 5; ++i) rifles.child(rifleTop(i));
    root.child(std::move(rifles));
    return root;
}

} // namespace menugen
