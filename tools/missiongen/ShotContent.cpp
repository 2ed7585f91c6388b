#include "tools/missiongen/ShotContent.h"

#include "tools/missiongen/MissionSounds.h"
#include "tools/missiongen/SoldierContent.h"

namespace missiongen {

namespace {

Json mesh(int shape, float w, float h, float d, const Json& tint) {
    return {{"shape", shape}, {"size", vec(w, h, d)}, {"color", tint}};
}

/// A short-lived effect: a small glowing blob that the bullet or the zone removes after its life.
Node effect(const std::string& id, const std::string& name, float size, const Json& tint) {
    Node node(name);
    node.id(id).layer(kEffectLayer).add("MeshRenderer", {{"shape", kSphere}, {"size", vec(size, size, size)},
                                                         {"color", tint}, {"unlit", true}});
    return node;
}

Node bulletTemplate() {
    Node bullet("Bullet");
    // The body only carries the bullet (and lets the soldiers' sensors feel it pass); every hit
    // comes from the bullet's rays. It falls, so the bullet predicts its arc and homes on it.
    bullet.id("bulletTemplate").tag("Bullet").layer(kBulletLayer)
        .add("SphereCollider", {{"radius", 0.03f}})
        .add("Rigidbody", {{"mass", 1.0f}, {"drag", 0.0f}, {"angularDrag", 0.0f}, {"useGravity", true}})
        // A tracer streak along the flight; the bullet switches it on when it is fired.
        .addDisabled("MeshRenderer", {{"shape", kBox},
                                      {"size", vec(0.02f, 0.02f, 0.6f)},
                                      {"color", colour(1.0f, 0.85f, 0.4f)},
                                      {"unlit", true}})
        .add("AS_Bullet", {{"ParticleHit", objectRef("bulletImpact")},
                           {"Damage", 110},
                           {"MuzzleVelocity", 790.0f},
                           {"LifeTime", 3.0f},
                           {"IgnoreTag", Json::array({"Player"})},
                           {"DestroyerTag", Json::array({"scene"})}});
    return bullet;
}

Node explosionTemplate() {
    Node blast = effect("explosion", "Explosion", 4.0f, colour(1.0f, 0.55f, 0.15f));
    blast.child(Node("Flash").layer(kEffectLayer).add(
        "Light", {{"type", 2}, {"color", colour(1.0f, 0.6f, 0.25f)}, {"intensity", 3.0f}, {"range", 25.0f}}));
    blast.child(shapeNode("Smoke", kSphere, 0, 2.5f, 0, 5.0f, 5.0f, 5.0f, colour(0.2f, 0.2f, 0.2f), kEffectLayer));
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
    for (int layer : {0, 8, 9, kSoldierLayer, kBulletLayer, kPropLayer}) pairs.push_back(vec(kBulletLayer, static_cast<float>(layer)));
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

/// The parts a tanker and its wreck share by name, so the wreck takes each part's pose.
void tankerParts(Node& root, const Json& cab, const Json& tank, const Json& wheels, int layer) {
    root.child(shapeNode("Cab", kBox, 0, 1.3f, 2.6f, 2.3f, 2.0f, 1.8f, cab, layer));
    root.child(shapeNode("Chassis", kBox, 0, 0.55f, 0, 2.2f, 0.3f, 7.0f, wheels, layer));
    root.child(shapeNode("Tank", kCylinder, 0, 1.6f, -0.8f, 2.2f, 4.8f, 2.2f, tank, layer).rotated(90, 0, 0));
    for (int i = 0; i < 3; ++i) {
        const float z = 2.4f - static_cast<float>(i) * 2.4f;
        root.child(shapeNode("WheelLeft" + std::to_string(i + 1), kCylinder, -1.1f, 0.45f, z, 0.9f, 0.35f, 0.9f, wheels, layer)
                       .rotated(0, 0, 90));
        root.child(shapeNode("WheelRight" + std::to_string(i + 1), kCylinder, 1.1f, 0.45f, z, 0.9f, 0.35f, 0.9f, wheels, layer)
                       .rotated(0, 0, 90));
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
    tankerParts(root, colour(0.7f, 0.15f, 0.12f), colour(0.78f, 0.78f, 0.74f), colour(0.1f, 0.1f, 0.1f), kPropLayer);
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
    out.push_back(effect("bulletImpact", "BulletImpact", 0.25f, colour(0.7f, 0.65f, 0.55f, 0.8f)));
    out.push_back(effect("bloodSplash", "BloodSplash", 0.3f, colour(0.6f, 0.02f, 0.02f)));
    out.push_back(effect("bloodFlow", "BloodFlow", 0.08f, colour(0.7f, 0.05f, 0.05f)));
    out.push_back(effect("splinters", "Splinters", 1.2f, colour(0.6f, 0.45f, 0.25f)));
    out.push_back(bulletHoleTemplate());
    out.push_back(explosionTemplate());
    out.push_back(deadBodyTemplate());
    out.push_back(hpPacketTemplate());

    // Copies made at run time (spawners, tests, benchmarks) start from these.
    Node tankerTemplate = tanker("tankerTemplate", 0, 0, 0);
    out.push_back(std::move(tankerTemplate));
    Node wreck("TankerWreck");
    wreck.id("tankerWreck").layer(kPropLayer);
    tankerParts(wreck, colour(0.12f, 0.1f, 0.09f), colour(0.18f, 0.16f, 0.15f), colour(0.06f, 0.06f, 0.06f), kPropLayer);
    wreck.child(shapeNode("Fire", kSphere, 0, 2.2f, -0.8f, 2.5f, 2.5f, 2.5f, colour(1.0f, 0.45f, 0.1f), kEffectLayer));
    out.push_back(std::move(wreck));
    out.push_back(crate("crateTemplate", 0, 0, 0));
    return out;
}

} // namespace missiongen
