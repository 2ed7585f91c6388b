#include "tools/missiongen/ShotContent.h"

#include "tools/missiongen/LevelBlasts.h"
#include "tools/missiongen/MissionSounds.h"
#include "tools/missiongen/SoldierContent.h"

namespace missiongen {

namespace {

Json mesh(int shape, float w, float h, float d, const Json& tint) {
    return {{"shape", shape}, {"size", vec(w, h, d)}, {"color", tint}};
}

/// One part of an effect on the effects layer, which no query sees: a sphere or box of `size`
/// metres at (x, y, z). Glowing parts ignore light and fog (fire, flashes); dust, smoke and
/// blood are lit, so they read as matter in any light.
Node puff(std::string name, int shape, float x, float y, float z, float w, float h, float d, const Json& tint, bool glowing) {
    Node node(std::move(name));
    node.layer(kEffectLayer).at(x, y, z).add("MeshRenderer", {{"shape", shape}, {"size", vec(w, h, d)}, {"color", tint},
                                                              {"unlit", glowing}, {"segments", 8}});
    return node;
}

/// A short-lived effect: a blob the bullet or the zone removes after its life, with parts around
/// it. The bullet turns an impact's +z to the surface's normal, so parts thrown off it lie
/// along +z.
Node effect(const std::string& id, const std::string& name, float size, const Json& tint, bool glowing) {
    Node node(name);
    node.id(id).layer(kEffectLayer).add("MeshRenderer", {{"shape", kSphere}, {"size", vec(size, size, size)},
                                                         {"color", tint}, {"unlit", glowing}, {"segments", 8}});
    return node;
}

/// Dust kicked up where a bullet strikes: a cloud of puffs and a few chips thrown out.
Node impactTemplate() {
    Node dust = effect("bulletImpact", "BulletImpact", 0.25f, colour(0.7f, 0.65f, 0.55f, 0.8f), false);
    dust.child(puff("PuffHigh", kSphere, 0.06f, 0.08f, 0.22f, 0.32f, 0.32f, 0.32f, colour(0.75f, 0.7f, 0.6f, 0.6f), false));
    dust.child(puff("PuffWide", kSphere, -0.12f, -0.02f, 0.14f, 0.22f, 0.22f, 0.22f, colour(0.66f, 0.6f, 0.5f, 0.7f), false));
    dust.child(puff("PuffFar", kSphere, 0.0f, 0.05f, 0.42f, 0.18f, 0.18f, 0.18f, colour(0.8f, 0.76f, 0.68f, 0.45f), false));
    for (int i = 0; i < 3; ++i) {
        const float a = static_cast<float>(i) * 2.1f;
        dust.child(puff("Chip" + std::to_string(i + 1), kBox, std::cos(a) * 0.18f, std::sin(a) * 0.18f, 0.3f, 0.03f, 0.03f, 0.03f,
                        colour(0.35f, 0.3f, 0.25f), false)
                       .rotated(30.0f * static_cast<float>(i), 45, 0));
    }
    // The spark of the strike itself.
    dust.child(puff("Spark", kSphere, 0, 0, 0.03f, 0.07f, 0.07f, 0.07f, colour(1.0f, 0.9f, 0.6f), true));
    dust.child(ricochet());
    return dust;
}

/// A spray of blood: a dark core, droplets thrown out along the shot and a thin mist.
Node bloodSplashTemplate() {
    Node splash = effect("bloodSplash", "BloodSplash", 0.22f, colour(0.5f, 0.02f, 0.02f), false);
    splash.child(puff("Mist", kSphere, 0, 0, 0.2f, 0.45f, 0.45f, 0.45f, colour(0.6f, 0.05f, 0.05f, 0.45f), false));
    const float drops[5][3] = {{0.12f, 0.08f, 0.3f}, {-0.1f, 0.14f, 0.38f}, {0.02f, -0.12f, 0.46f}, {-0.16f, -0.04f, 0.24f},
                               {0.18f, -0.1f, 0.52f}};
    for (int i = 0; i < 5; ++i) {
        const float size = 0.05f + 0.015f * static_cast<float>(i % 3);
        splash.child(puff("Drop" + std::to_string(i + 1), kSphere, drops[i][0], drops[i][1], drops[i][2], size, size, size,
                          colour(0.55f, 0.03f, 0.03f), false));
    }
    return splash;
}

/// Blood running from a wound: a drop and two drips below it.
Node bloodFlowTemplate() {
    Node flow = effect("bloodFlow", "BloodFlow", 0.08f, colour(0.7f, 0.05f, 0.05f), false);
    flow.child(puff("Drip1", kCapsule, 0, -0.08f, 0, 0.04f, 0.1f, 0.04f, colour(0.55f, 0.03f, 0.03f), false));
    flow.child(puff("Drip2", kSphere, 0.02f, -0.17f, 0, 0.03f, 0.03f, 0.03f, colour(0.5f, 0.02f, 0.02f), false));
    return flow;
}

/// A crate breaking: a puff of dust and boards flying apart.
Node splintersTemplate() {
    Node wood = effect("splinters", "Splinters", 0.7f, colour(0.62f, 0.52f, 0.38f, 0.55f), false);
    for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(i) * 1.047f;
        wood.child(puff("Board" + std::to_string(i + 1), kBox, std::cos(a) * 0.45f, 0.1f + 0.12f * static_cast<float>(i % 3),
                        std::sin(a) * 0.45f, 0.5f, 0.04f, 0.12f, colour(0.58f, 0.42f, 0.24f), false)
                       .rotated(20.0f * static_cast<float>(i % 3), a * 57.3f, 35.0f));
    }
    return wood;
}

Node bulletTemplate() {
    Node bullet("Bullet");
    // The body only carries the bullet (and lets the soldiers' sensors feel it pass); every hit
    // comes from the bullet's rays. It falls, so the bullet predicts its arc and homes on it.
    bullet.id("bulletTemplate").tag("Bullet").layer(kBulletLayer)
        .add("SphereCollider", {{"radius", 0.03f}})
        .add("Rigidbody", {{"mass", 1.0f}, {"drag", 0.0f}, {"angularDrag", 0.0f}, {"useGravity", true}})
        // The round itself, brass; the bullet switches it on when it is fired. Its copper tip and
        // the streak it leaves behind are children (below).
        .addDisabled("MeshRenderer", {{"shape", kBox},
                                      {"size", vec(0.016f, 0.016f, 0.05f)},
                                      {"color", colour(0.85f, 0.64f, 0.3f)}})
        .add("AS_Bullet", {{"ParticleHit", objectRef("bulletImpact")},
                           {"Damage", 110},
                           {"MuzzleVelocity", 790.0f},
                           {"LifeTime", 3.0f},
                           {"IgnoreTag", Json::array({"Player"})},
                           {"DestroyerTag", Json::array({"scene"})}});
    bullet.child(shapeNode("Tip", kSphere, 0, 0, 0.026f, 0.016f, 0.016f, 0.02f, colour(0.75f, 0.45f, 0.26f), kBulletLayer));
    // What the follow camera sees of the flight: a hot streak close behind the round that thins
    // and fades, as the air it tears through shimmers. Behind the round, so the view it is
    // fired from never looks through it.
    const auto streak = [](const char* name, float z, float thick, float length, const Json& tint) {
        Node node(name);
        node.layer(kBulletLayer).at(0, 0, z).add(
            "MeshRenderer", {{"shape", kBox}, {"size", vec(thick, thick, length)}, {"color", tint}, {"unlit", true}});
        return node;
    };
    bullet.child(streak("Trail", -0.33f, 0.012f, 0.6f, colour(1.0f, 0.88f, 0.6f, 0.55f)));
    bullet.child(streak("TrailFar", -1.23f, 0.007f, 1.2f, colour(0.95f, 0.92f, 0.85f, 0.22f)));
    return bullet;
}

/// A fireball: a white-hot core inside layers of flame, tongues of fire, the flash's light, a
/// column of smoke above and debris thrown out.
Node explosionTemplate() {
    Node blast = effect("explosion", "Explosion", 3.0f, colour(1.0f, 0.8f, 0.35f), true);
    blast.child(Node("Flash").layer(kEffectLayer).add(
        "Light", {{"type", 2}, {"color", colour(1.0f, 0.6f, 0.25f)}, {"intensity", 3.0f}, {"range", 25.0f}}));
    blast.child(puff("Core", kSphere, 0, 0.2f, 0, 1.8f, 1.8f, 1.8f, colour(1.0f, 0.97f, 0.8f), true));
    blast.child(puff("Flame", kSphere, 0, 0.6f, 0, 4.6f, 4.6f, 4.6f, colour(1.0f, 0.45f, 0.1f, 0.75f), true));
    const float tongues[3][3] = {{1.6f, 1.8f, 0.4f}, {-1.3f, 2.2f, -0.8f}, {0.2f, 2.8f, 1.3f}};
    for (int i = 0; i < 3; ++i)
        blast.child(puff("Tongue" + std::to_string(i + 1), kSphere, tongues[i][0], tongues[i][1], tongues[i][2], 1.8f, 1.8f, 1.8f,
                         colour(1.0f, 0.6f, 0.15f, 0.85f), true));
    blast.child(puff("Smoke", kSphere, 0, 4.0f, 0, 5.0f, 5.0f, 5.0f, colour(0.2f, 0.2f, 0.2f, 0.85f), false));
    blast.child(puff("SmokeHigh", kSphere, 0.8f, 7.2f, -0.5f, 6.5f, 6.5f, 6.5f, colour(0.32f, 0.31f, 0.3f, 0.7f), false));
    for (int i = 0; i < 4; ++i) {
        const float a = static_cast<float>(i) * 1.57f + 0.4f;
        blast.child(puff("Debris" + std::to_string(i + 1), kBox, std::cos(a) * 3.2f, 1.0f + 0.7f * static_cast<float>(i), std::sin(a) * 3.2f,
                         0.3f, 0.12f, 0.4f, colour(0.08f, 0.07f, 0.07f), false)
                        .rotated(25.0f * static_cast<float>(i), 40, 15));
    }
    return blast;
}

Node bulletHoleTemplate() {
    Node mark("BulletHole");
    mark.id("bulletHole").layer(kEffectLayer)
        .add("MeshRenderer", {{"shape", kCylinder}, {"size", vec(0.08f, 0.005f, 0.08f)}, {"color", colour(0.08f, 0.06f, 0.05f)}})
        .rotated(90, 0, 0);
    return mark;
}

Node deadBodyTemplate() {
    Node body("DeadBody");
    body.id("deadBody").layer(kSoldierLayer);
    lyingFigure(body);
    return body;
}

Node hpPacketTemplate() {
    Node packet("HpPacket");
    // Dropped 1.5 m up by a dying soldier, it falls to the ground on its small solid box.
    packet.id("hpPacket").layer(kEffectLayer)
        .add("BoxCollider", {{"isTrigger", true}, {"size", vec(1.2f, 1.2f, 1.2f)}, {"center", vec(0, 0.4f, 0)}})
        .add("BoxCollider", {{"size", vec(0.5f, 0.3f, 0.4f)}})
        .add("Rigidbody", {{"mass", 2.0f}, {"drag", 0.5f}, {"freezeRotation", true}})
        .add("PickUpHpScript")
        .add("MeshRenderer", mesh(kBox, 0.5f, 0.3f, 0.4f, colour(0.92f, 0.92f, 0.9f)));
    packet.child(shapeNode("CrossLong", kBox, 0, 0.16f, 0, 0.3f, 0.02f, 0.08f, colour(0.85f, 0.1f, 0.1f), kEffectLayer));
    packet.child(shapeNode("CrossShort", kBox, 0, 0.16f, 0, 0.08f, 0.02f, 0.3f, colour(0.85f, 0.1f, 0.1f), kEffectLayer));
    return packet;
}

} // namespace

Node physicsSetup() {
    Node physics("PhysicsSetup");
    Json pairs = Json::array();
    // The bullet's body flies through the level, the soldiers, the props, the player and the
    // other bullets: only sensors (on other layers) feel it.
    for (int layer : {0, kPlayerLayer, 9, kSoldierLayer, kBulletLayer, kPropLayer}) pairs.push_back(vec(kBulletLayer, static_cast<float>(layer)));
    // Soldiers neither block one another nor wake each other's detection volumes: a squad of 45
    // would otherwise pair every volume with every comrade in every physics step. Nor does the
    // bullet's body bump into a soldier's capsule.
    for (int layer : {kSoldierRootLayer, kSoldierLayer, kBulletLayer})
        pairs.push_back(vec(kSoldierRootLayer, static_cast<float>(layer)));
    // The alert sensors feel the bullet and nothing else.
    for (int layer = 0; layer < 32; ++layer)
        if (layer != kBulletLayer) pairs.push_back(vec(kSensorLayer, static_cast<float>(layer)));
    physics.add("PhysicsSettings", {{"ignoredLayerPairs", pairs}});
    return physics;
}

namespace {

/// The paint of a fuel truck; its wreck is the same truck burnt.
struct TruckPaint {
    Json cab, tank, dark, glass, stripe, metal;
};

const TruckPaint kTruck{colour(0.7f, 0.15f, 0.12f), colour(0.8f, 0.8f, 0.76f), colour(0.1f, 0.1f, 0.1f),
                        colour(0.16f, 0.22f, 0.28f), colour(0.9f, 0.55f, 0.1f), colour(0.55f, 0.55f, 0.55f)};
const TruckPaint kBurnt{colour(0.12f, 0.1f, 0.09f), colour(0.18f, 0.16f, 0.15f), colour(0.06f, 0.06f, 0.06f),
                        colour(0.04f, 0.04f, 0.04f), colour(0.14f, 0.11f, 0.09f), colour(0.1f, 0.09f, 0.09f)};

/// The parts a tanker and its wreck share by name, so the wreck takes each part's pose. A
/// bonneted cab in front (+z) with its windscreen and side windows, the tank behind it with
/// end caps, a stripe down each side and a walkway on top, and three axles.
void tankerParts(Node& root, const TruckPaint& paint, int layer) {
    const auto add = [&](std::string name, int shape, float x, float y, float z, float w, float h, float d, const Json& tint) {
        root.child(shapeNode(std::move(name), shape, x, y, z, w, h, d, tint, layer));
    };
    add("Chassis", kBox, 0, 0.85f, 0, 2.2f, 0.3f, 6.9f, paint.dark);
    add("Cab", kBox, 0, 1.9f, 1.8f, 2.3f, 1.8f, 1.8f, paint.cab);
    add("Hood", kBox, 0, 1.45f, 3.07f, 2.1f, 0.9f, 0.75f, paint.cab);
    add("Grille", kBox, 0, 1.4f, 3.46f, 1.5f, 0.6f, 0.04f, paint.metal);
    add("Bumper", kBox, 0, 0.9f, 3.5f, 2.4f, 0.25f, 0.15f, paint.metal);
    add("Windshield", kBox, 0, 2.3f, 2.71f, 2.0f, 0.7f, 0.04f, paint.glass);
    add("WindowLeft", kBox, -1.16f, 2.3f, 1.9f, 0.04f, 0.6f, 1.1f, paint.glass);
    add("WindowRight", kBox, 1.16f, 2.3f, 1.9f, 0.04f, 0.6f, 1.1f, paint.glass);
    root.child(shapeNode("Exhaust", kCylinder, 1.0f, 3.0f, 0.8f, 0.14f, 1.6f, 0.14f, paint.metal, layer));
    root.child(shapeNode("Tank", kCylinder, 0, 2.05f, -1.4f, 2.1f, 4.2f, 2.1f, paint.tank, layer).rotated(90, 0, 0));
    root.child(shapeNode("TankCapFront", kCylinder, 0, 2.05f, 0.72f, 2.16f, 0.12f, 2.16f, paint.metal, layer).rotated(90, 0, 0));
    root.child(shapeNode("TankCapBack", kCylinder, 0, 2.05f, -3.52f, 2.16f, 0.12f, 2.16f, paint.metal, layer).rotated(90, 0, 0));
    add("StripeLeft", kBox, -1.06f, 2.05f, -1.4f, 0.04f, 0.35f, 4.0f, paint.stripe);
    add("StripeRight", kBox, 1.06f, 2.05f, -1.4f, 0.04f, 0.35f, 4.0f, paint.stripe);
    add("Walkway", kBox, 0, 3.12f, -1.4f, 0.6f, 0.06f, 3.8f, paint.dark);
    root.child(shapeNode("Hatch", kCylinder, 0, 3.15f, -0.6f, 0.55f, 0.12f, 0.55f, paint.metal, layer));
    const float axles[3] = {2.6f, -1.9f, -3.0f};
    for (int i = 0; i < 3; ++i) {
        const float z = axles[i];
        for (const float side : {-1.0f, 1.0f}) {
            const std::string tail = (side < 0 ? "Left" : "Right") + std::to_string(i + 1);
            root.child(shapeNode("Wheel" + tail, kCylinder, side * 1.05f, 0.5f, z, 1.0f, 0.35f, 1.0f, paint.dark, layer)
                           .rotated(0, 0, 90));
            root.child(shapeNode("Hub" + tail, kCylinder, side * 1.06f, 0.5f, z, 0.42f, 0.37f, 0.42f, paint.metal, layer)
                           .rotated(0, 0, 90));
        }
    }
}

} // namespace

Node tanker(const std::string& id, float x, float z, float yaw) {
    Node root("Tanker");
    root.id(id).layer(kPropLayer).at(x, 0, z).rotated(0, yaw, 0)
        .add("BoxCollider", {{"size", vec(2.4f, 3.0f, 7.2f)}, {"center", vec(0, 1.5f, 0)}})
        .add("Hit_Normal", {{"bombAfter", objectRef("tankerWreck")},
                            {"ParticleHit", objectRef("explosion")},
                            {"ParticleLifeTime", 3.0f},
                            {"DecayFX", objectRef("bulletHole")},
                            {"Sounds", Json::array({sounds::explosion()})}});
    tankerParts(root, kTruck, kPropLayer);
    return root;
}

Node crate(const std::string& id, float x, float z, float yaw) {
    Node box("Crate");
    box.id(id).layer(kPropLayer).at(x, 0.5f, z).rotated(0, yaw, 0)
        .add("BoxCollider", {{"size", vec(1.0f, 1.0f, 1.0f)}})
        .add("MeshRenderer", mesh(kBox, 1.0f, 1.0f, 1.0f, colour(0.55f, 0.4f, 0.22f)))
        .add("props.DamageManager", {{"HP", 200}, {"effect", objectRef("splinters")},
                                     {"hitsound", Json::array({sounds::woodHit()})}});
    return box;
}

std::vector<Node> shotTemplates() {
    std::vector<Node> out;
    out.push_back(bulletTemplate());
    out.push_back(impactTemplate());
    out.push_back(bloodSplashTemplate());
    out.push_back(bloodFlowTemplate());
    out.push_back(splintersTemplate());
    out.push_back(bulletHoleTemplate());
    out.push_back(explosionTemplate());
    out.push_back(deadBodyTemplate());
    out.push_back(hpPacketTemplate());

    // Copies made at run time (spawners, tests, benchmarks) start from these.
    Node tankerTemplate = tanker("tankerTemplate", 0, 0, 0);
    out.push_back(std::move(tankerTemplate));
    Node wreck("TankerWreck");
    wreck.id("tankerWreck").layer(kPropLayer);
    tankerParts(wreck, kBurnt, kPropLayer);
    // The tank still burns, and the cab smoulders.
    wreck.child(puff("Fire", kSphere, 0, 2.9f, -1.4f, 2.5f, 2.5f, 2.5f, colour(1.0f, 0.45f, 0.1f), true));
    wreck.child(puff("FireCab", kSphere, 0.3f, 2.6f, 1.8f, 1.3f, 1.3f, 1.3f, colour(1.0f, 0.6f, 0.15f), true));
    wreck.child(puff("Smoke", kSphere, 0, 5.0f, -1.0f, 3.6f, 3.6f, 3.6f, colour(0.12f, 0.12f, 0.12f, 0.85f), false));
    // The tank going up kills and throws whoever guards it, and scatters burning scrap.
    addWreckBlast(wreck);
    out.push_back(std::move(wreck));
    out.push_back(crate("crateTemplate", 0, 0, 0));
    return out;
}

} // namespace missiongen
