/*
 * Builds what blows up in a level: the barrel, the blast it refers to, the debris that blasts
 * throw, and the sound of a ricochet. Parts find each other by id, so a scene with barrels or
 * blasting wrecks also needs the nodes from blastTemplates. Barrel and wreck blasts share their
 * field builders and differ in radius, force and debris.
 */
#include "tools/missiongen/LevelBlasts.h"

#include "tools/missiongen/MissionSounds.h"
#include "tools/missiongen/ShotContent.h"

namespace missiongen {

namespace {

// The damage limits are the same for every blast made here; only reach and force vary.
Json blastFields(int radius, int force) {
    return {{"Force", force}, {"Radius", radius}, {"minDamage", kBlastLeast}, {"maxDamage", kBlastMost}};
}

// `push` is used for both level axes and `up` for the vertical one, so 250 and 450 give a force of
// (250, 450, 250).
Json debrisFields(int pieces, float push, float up) {
    return {{"Force", vec(push, up, push)},
            {"Objcet", objectRef("debris")},
            {"Num", pieces},
            {"Scale", 0},
            {"LifeTimeObject", 2.5f}};
}

} // namespace

// The origin is the barrel's middle: at y 0.45, half its height of 0.9, it stands on ground at
// height 0. The collider has the same height and radius as the drawn cylinder.
Node explosiveBarrel(const std::string& id, float x, float z, float yaw) {
    const Json red = colour(0.72f, 0.12f, 0.08f), rim = colour(0.35f, 0.06f, 0.04f), band = colour(0.95f, 0.8f, 0.15f);
    Node barrel("ExplosiveBarrel");
    barrel.id(id)
        .tag("barrel")
        .layer(kPropLayer)
        .at(x, 0.45f, z)
        .rotated(0, yaw, 0)
        .add("CapsuleCollider", {{"radius", 0.3f}, {"height", 0.9f}})
        .add("MeshRenderer", {{"shape", kCylinder}, {"size", vec(0.6f, 0.9f, 0.6f)}, {"color", red}, {"segments", 12}})
        .add("props.DamageManager",
             {{"HP", 60}, {"effect", objectRef("barrelBlast")}, {"hitsound", Json::array({sounds::impact()})}});
    // Its first child is its fire: a blast that reaches it shows it until the barrel goes.
    barrel.child(Node("Fire")
                     .layer(kEffectLayer)
                     .at(0, 0.6f, 0)
                     .inactive()
                     .add("MeshRenderer", {{"shape", kSphere},
                                           {"size", vec(0.8f, 1.1f, 0.8f)},
                                           {"color", colour(1.0f, 0.5f, 0.1f)},
                                           {"unlit", true},
                                           {"segments", 8}}));
    // The rims and the band come after the fire, which has to stay the first child. They are
    // slightly wider than the body, 0.64 and 0.62 against 0.6, so they show around it.
    barrel.child(shapeNode("RimTop", kCylinder, 0, 0.43f, 0, 0.64f, 0.05f, 0.64f, rim, kPropLayer));
    barrel.child(shapeNode("Band", kCylinder, 0, 0.05f, 0, 0.62f, 0.12f, 0.62f, band, kPropLayer));
    barrel.child(shapeNode("RimBottom", kCylinder, 0, -0.43f, 0, 0.64f, 0.05f, 0.64f, rim, kPropLayer));
    return barrel;
}

// The ids "barrelBlast" and "debris" are the ones explosiveBarrel and debrisFields refer to, so
// they must change together.
std::vector<Node> blastTemplates() {
    std::vector<Node> out;
    Node blast("BarrelBlast");
    blast.id("barrelBlast")
        .layer(kEffectLayer)
        .add("Explosion", blastFields(kBarrelBlastRadius, 1500))
        .add("ExplosionObject", debrisFields(6, 250.0f, 450.0f))
        .add("AudioSource", {{"volume", 1.0f}, {"spatial", true}, {"minDistance", 8.0f}, {"maxDistance", 400.0f}})
        // Plays the boom and removes the blast when it has died down.
        .add("RandomSound", {{"bulletSounds", Json::array({sounds::explosion()})}, {"audioRicochetteLength", 1.6f}});
    blast.child(
        Node("Flash")
            .layer(kEffectLayer)
            .add("Light", {{"type", 2}, {"color", colour(1.0f, 0.6f, 0.25f)}, {"intensity", 2.5f}, {"range", 14.0f}}));
    const Json core = colour(1.0f, 0.95f, 0.75f), fire = colour(1.0f, 0.5f, 0.12f, 0.8f);
    const Json smoke = colour(0.18f, 0.17f, 0.16f, 0.85f);
    // The shapes rise from the core at 0.6 through the flame and its tongue to the smoke at 3.2,
    // which is the largest.
    blast.child(shapeNode("Core", kSphere, 0, 0.6f, 0, 1.4f, 1.4f, 1.4f, core, kEffectLayer));
    blast.child(shapeNode("Flame", kSphere, 0, 1.0f, 0, 3.2f, 3.2f, 3.2f, fire, kEffectLayer));
    blast.child(shapeNode("Tongue", kSphere, 0.9f, 1.9f, -0.4f, 1.3f, 1.3f, 1.3f, fire, kEffectLayer));
    blast.child(shapeNode("Smoke", kSphere, 0, 3.2f, 0, 3.6f, 3.6f, 3.6f, smoke, kEffectLayer));
    out.push_back(std::move(blast));

    // Thrown by the blasts; it falls on the ground (layer 0) and passes through everything else.
    Node debris("Debris");
    debris.id("debris")
        .layer(kEffectLayer)
        .add("MeshRenderer",
             {{"shape", kBox}, {"size", vec(0.25f, 0.08f, 0.3f)}, {"color", colour(0.1f, 0.09f, 0.08f)}})
        .add("BoxCollider", {{"size", vec(0.25f, 0.08f, 0.3f)}})
        .add("Rigidbody", {{"mass", 1.0f}, {"drag", 0.2f}});
    out.push_back(std::move(debris));
    return out;
}

// Adds to the caller's node and leaves the rest of it alone. The wreck gets no sound here, and its
// debris is the same template the barrels use, thrown in 10 pieces where a barrel throws 6.
void addWreckBlast(Node& wreck) {
    wreck.add("Explosion", blastFields(kWreckBlastRadius, 2500))
        .add("ExplosionObject", debrisFields(10, 400.0f, 700.0f));
}

// Two variants of the sound are listed for RandomSound. The node has no id, so the caller must
// give it one if something is to refer to it.
Node ricochet() {
    Node node("Ricochet");
    node.layer(kEffectLayer)
        .add("AudioSource", {{"volume", 0.6f}, {"spatial", true}, {"minDistance", 4.0f}, {"maxDistance", 150.0f}})
        .add("RandomSound",
             {{"bulletSounds", Json::array({sounds::ricochet(1900.0f, 700.0f), sounds::ricochet(2600.0f, 1100.0f)})},
              {"audioRicochetteLength", 0.2f}});
    return node;
}

} // namespace missiongen
