#include "tools/missiongen/SoldierContent.h"

#include "tools/missiongen/MissionSounds.h"
#include "tools/missiongen/SoldierPoses.h"

#include "engine/core/Quat.h"

namespace missiongen {

namespace {

const Json kUniform = colour(0.33f, 0.37f, 0.24f);
const Json kHelmet = colour(0.26f, 0.3f, 0.19f);
const Json kPack = colour(0.4f, 0.36f, 0.25f);
// The leader: a dark uniform without a pack, a red beret and a long black rifle with a scope,
// so he stands out through the scope at a hundred metres.
const Json kLeaderUniform = colour(0.13f, 0.14f, 0.19f);
const Json kBeret = colour(0.75f, 0.08f, 0.07f);
const Json kSkin = colour(0.8f, 0.62f, 0.48f);
const Json kBoots = colour(0.14f, 0.11f, 0.09f);
const Json kWood = colour(0.36f, 0.23f, 0.13f);
const Json kGunMetal = colour(0.12f, 0.12f, 0.13f);

/// Pose clips of every soldier, seconds. The firing clip and the raising clip set the rate of
/// fire together with the difficulty's aiming time. Raising, firing and lowering hold their
/// last pose ("clamp") until the next phase fades in: a clip that stopped at its end would let
/// the rifle drop for the few frames of that fade.
Json soldierClips() {
    return Json::array({animationClip("Run", 0.8f, "loop"), animationClip("Idle", 2.0f, "loop"),
                        animationClip("FireGun", 0.4f, "clamp"), animationClip("AimStraight", 1.0f, "loop"),
                        animationClip("GunOn", 0.5f, "clamp"), animationClip("GunOff", 0.5f, "clamp")});
}

/// The leader's ready rifle plays these; "walking" is replayed by the rifle pose whenever it ends.
Json leaderRifleClips() {
    return Json::array({animationClip("walking", 0.8f), animationClip("downToAim", 0.5f),
                        animationClip("shotingIdle", 1.0f, "loop"), animationClip("shoting", 0.4f),
                        animationClip("aimToDown", 0.5f)});
}

/// The templates' pose animators, whose tracks the placed soldiers borrow.
const std::string kSoldierPoses = "soldierTemplate1Poses";
const std::string kLeaderPoses = "adamTemplatePoses";
const std::string kLeaderRiflePoses = "adamTemplateSniperPoses";

Json poseFields(bool own, Json clips, const std::string& sharedId) {
    if (own) return {{"clips", std::move(clips)}};
    return {{"clipsFrom", componentRef(sharedId)}};
}

Node pivot(const std::string& name, engine::Vec3 at, engine::Vec3 turn = {}) {
    Node n(name);
    n.layer(kSoldierLayer).at(at.x, at.y, at.z);
    if (turn.x != 0 || turn.y != 0 || turn.z != 0) n.rotated(turn.x, turn.y, turn.z);
    return n;
}

/// A leg hangs from its hip: turning the pivot swings leg and boot together.
Node leg(bool left, const Json& uniform, engine::Vec3 turn = {}) {
    const float side = left ? -figure::kHipSide : figure::kHipSide;
    Node hip = pivot(left ? "LegLeft" : "LegRight", {side, figure::kHipHeight, 0}, turn);
    hip.child(shapeNode("Leg", kBox, 0, -figure::kLegLength / 2, 0, 0.16f, figure::kLegLength, 0.19f, uniform, kSoldierLayer));
    hip.child(shapeNode("Boot", kBox, 0, -figure::kHipHeight + 0.06f, 0.04f, 0.17f, 0.12f, 0.28f, kBoots, kSoldierLayer));
    return hip;
}

/// An arm hangs from its shoulder; at rest it points at its hold on the rifle held low.
Node arm(bool left, const Json& uniform, engine::Vec3 turn) {
    const float side = left ? -figure::kShoulderSide : figure::kShoulderSide;
    Node shoulder = pivot(left ? "ArmLeft" : "ArmRight", {side, figure::kShoulderHeight, 0}, turn);
    shoulder.child(shapeNode("Sleeve", kBox, 0, -figure::kArmLength / 2, 0, 0.11f, figure::kArmLength, 0.12f, uniform, kSoldierLayer));
    return shoulder;
}

Node torso(const Json& uniform, bool pack) {
    Node chest = shapeNode("Torso", kBox, 0, figure::kTorsoHeight, 0, 0.44f, 0.6f, 0.26f, uniform, kSoldierLayer);
    if (pack) chest.child(shapeNode("Pack", kBox, 0, 0.02f, -0.19f, 0.34f, 0.4f, 0.13f, kPack, kSoldierLayer));
    return chest;
}

/// A rifle around its grip, the barrel along +Z: stock and receiver in one piece, then the
/// barrel (and the leader's scope). Returns the muzzle's distance ahead of the grip.
float rifleParts(Node& rifle, bool sniper) {
    const float barrel = sniper ? 0.75f : 0.55f;
    rifle.child(shapeNode("Stock", kBox, 0, 0, sniper ? -0.14f : -0.12f, 0.06f, sniper ? 0.12f : 0.11f, sniper ? 0.55f : 0.5f,
                          sniper ? kGunMetal : kWood, kSoldierLayer));
    rifle.child(shapeNode("Barrel", kCylinder, 0, 0.025f, 0.125f + barrel / 2, 0.035f, barrel, 0.035f, kGunMetal, kSoldierLayer)
                    .rotated(90, 0, 0));
    if (sniper)
        rifle.child(shapeNode("Scope", kCylinder, 0, 0.11f, 0.05f, 0.055f, 0.3f, 0.055f, kGunMetal, kSoldierLayer).rotated(90, 0, 0));
    return 0.125f + barrel + 0.05f;
}

/// The flash at the rifle's tip and the port the cases fly from, both riding on the rifle.
void muzzleAndPort(Node& rifle, const std::string& id, float tip) {
    Node flash("Muzzle");
    flash.id(id + "Muzzle").layer(kEffectLayer).at(0, 0.025f, tip).inactive()
        .add("MeshRenderer", {{"shape", kSphere}, {"size", vec(0.16f, 0.16f, 0.22f)},
                              {"color", colour(1.0f, 0.8f, 0.3f)}, {"unlit", true}});
    rifle.child(std::move(flash));
    rifle.child(Node("ShellSpawn").id(id + "ShellSpawn").layer(kSoldierLayer).at(0.05f, 0.03f, 0.02f));
}

Node heldRifle(const std::string& name, bool sniper, const std::string& id) {
    const figure::RiflePlace low = figure::lowReady();
    Node rifle = pivot(name, low.position, low.rotation);
    muzzleAndPort(rifle, id, rifleParts(rifle, sniper));
    return rifle;
}

/// The figure under the soldier's root, standing with the rifle held low (the rest pose the
/// clips start from). The head is the head hit zone's, added with the zones.
void soldierModel(Node& root, bool leader) {
    const Json& uniform = leader ? kLeaderUniform : kUniform;
    root.child(torso(uniform, !leader));
    root.child(leg(true, uniform));
    root.child(leg(false, uniform));
    const figure::RiflePlace low = figure::lowReady();
    root.child(arm(true, uniform, figure::armToward(true, low)));
    root.child(arm(false, uniform, figure::armToward(false, low)));
}

/// A part of the lying figure: its standing pose turned onto his back (front up, head toward
/// -Z) and lowered so his back rests on the ground, centred on the root.
Node laidDown(Node part, engine::Vec3 at, engine::Vec3 turn = {}) {
    const engine::Quat onBack = engine::Quat::fromEuler(-90, 0, 0);
    const engine::Vec3 p = onBack * at + engine::Vec3{0, 0.13f, 0.9f};
    const engine::Vec3 e = (onBack * engine::Quat::fromEuler(turn)).euler();
    part.at(p.x, p.y, p.z).rotated(e.x, e.y, e.z);
    return part;
}

/// The leader carries his rifle ready (posed by its own clips) or slung on his back at rest.
void leaderRifles(Node& root, const std::string& id, bool ownPoses) {
    Node ready = heldRifle("AdamSniper", true, id);
    ready.id(id + "Sniper")
        .add("AnimationPlayer", {{"clips", leaderRifleClips()}, {"playAutomatically", false}}, id + "SniperAnim")
        .add("PoseAnimator", poseFields(ownPoses, leaderRiflePoseClips(), kLeaderRiflePoses), id + "SniperPoses");
    root.child(std::move(ready));
    root.child(shapeNode("AdamIdleSniper", kBox, 0.02f, 1.2f, -0.19f, 0.06f, 0.1f, 1.2f, kGunMetal, kSoldierLayer)
                   .id(id + "IdleSniper")
                   .rotated(65, 0, 30)
                   .inactive());
    root.add("AdamGunPosition", {{"adamSniper", objectRef(id + "Sniper")},
                                 {"adamSniperAnim", componentRef(id + "SniperAnim")},
                                 {"adamIdleSniper", objectRef(id + "IdleSniper")}});
}

void hitZones(Node& root, const std::string& id, bool leader) {
    const Json zone = {{"RootObject", objectRef(id)},
                       {"ParticleHit", objectRef("bloodSplash")},
                       {"ParticleFlow", objectRef("bloodFlow")},
                       {"ParticleLifeTime", 1.5f},
                       {"ParticleParticleFlowLifeTime", 1.0f},
                       {"Sounds", Json::array({sounds::fleshHit()})}};
    Node body("Body");
    body.layer(kSoldierLayer).at(0, 0.74f, 0)
        .add("CapsuleCollider", {{"radius", 0.3f}, {"height", 1.48f}})
        .add("Hit_Body", zone);
    root.child(std::move(body));
    Node head("Head");
    head.layer(kSoldierLayer).at(0, 1.62f, 0)
        .add("SphereCollider", {{"radius", 0.14f}})
        .add("Hit_Head", zone)
        .add("MeshRenderer", {{"shape", kSphere}, {"size", vec(0.26f, 0.26f, 0.26f)}, {"color", kSkin}});
    if (leader)
        head.child(shapeNode("Beret", kCylinder, 0.02f, 0.11f, -0.01f, 0.29f, 0.07f, 0.29f, kBeret, kSoldierLayer).rotated(-6, 0, -14));
    else
        head.child(shapeNode("Helmet", kCylinder, 0, 0.07f, 0, 0.31f, 0.13f, 0.31f, kHelmet, kSoldierLayer));
    root.child(std::move(head));
}

} // namespace

float detectionRadius(int difficulty) { return 16.0f + 3.0f * static_cast<float>(difficulty); }

Node soldier(const SoldierPost& post) {
    const std::string& id = post.id;
    Node root(post.name);
    Json waypoints = Json::array();
    for (const std::string& w : post.waypoints) waypoints.push_back(objectRef(w));
    // The controller comes first: the ground check measures from the first collider.
    root.id(id).tag("Enemy").layer(kSoldierRootLayer).at(post.x, 0, post.z).rotated(0, post.yaw, 0)
        .add("CharacterController", {{"center", vec(0, 0.9f, 0)}, {"radius", 0.35f}, {"height", 1.8f}})
        // Only the player's layer wakes it: crates and other loose props about him would
        // otherwise each pair with the volume of every soldier round them in every step.
        .add("SphereCollider", {{"isTrigger", true},
                                {"radius", detectionRadius(post.difficulty)},
                                {"center", vec(0, 1, 0)},
                                {"triggerLayers", 1 << kPlayerLayer}})
        .add("AnimationPlayer", {{"clips", soldierClips()}, {"defaultClip", "Idle"}})
        .add("soldier.DamageManager",
             {{"deadbody", Json::array({objectRef("deadBody"), objectRef("deadBody"), objectRef("deadBody")})},
              {"Objects", Json::array({objectRef("hpPacket")})}})
        .add("Enemy", {{"diffuclty", post.difficulty},
                       {"fireSound", sounds::enemyShot()},
                       {"Speed", 2.5f},
                       {"targetPositionList", waypoints},
                       {"muzzle", objectRef(id + "Muzzle")},
                       // No case: a 5 cm case seen from 20 m and more is not a pixel, and each
                       // would be a falling body swept through every detection volume it crosses.
                       {"ShellSpawn", objectRef(id + "ShellSpawn")}});
    // The figure is posed after the player has moved its clips on in each frame; only drawn
    // parts move, never the hit zones or the sensor, which the physics would have to re-place.
    root.add("PoseAnimator", poseFields(post.ownPoses, soldierPoseClips(!post.leader), post.leader ? kLeaderPoses : kSoldierPoses),
             id + "Poses");
    soldierModel(root, post.leader);
    if (post.leader) leaderRifles(root, id, post.ownPoses);
    else root.child(heldRifle("Rifle", false, id));
    hitZones(root, id, post.leader);
    // A bullet flying past within a few metres alerts him, wherever the player is.
    Node sensor("AlertSensor");
    sensor.layer(kSensorLayer)
        .add("SphereCollider", {{"isTrigger", true}, {"radius", kAlertRadius}, {"center", vec(0, 1, 0)}})
        .add("EnemyAI", {{"player", objectRef(id)}});
    root.child(std::move(sensor));
    return root;
}

std::vector<Node> soldierTemplates() {
    std::vector<Node> out;
    for (int difficulty = 1; difficulty <= 4; ++difficulty) {
        const std::string name = "Soldier" + std::to_string(difficulty);
        out.push_back(soldier({"soldierTemplate" + std::to_string(difficulty), name, 0, 0, 0, difficulty, false, {}, true}));
    }
    // Copies of "Adam" are named "Adam(Clone)": that is how the leader is recognised.
    out.push_back(soldier({"adamTemplate", "Adam", 0, 0, 0, 2, true, {}, true}));
    return out;
}

void lyingFigure(Node& root) {
    const float shoulderSide = figure::kShoulderSide;
    const float hipSide = figure::kHipSide;
    root.child(laidDown(torso(kUniform, false), {0, figure::kTorsoHeight, 0}));
    root.child(laidDown(leg(true, kUniform), {-hipSide, figure::kHipHeight, 0}, {0, 0, -8}));
    root.child(laidDown(leg(false, kUniform), {hipSide, figure::kHipHeight, 0}, {4, 0, 11}));
    root.child(laidDown(arm(true, kUniform, {}), {-shoulderSide, figure::kShoulderHeight, 0}, {-15, 0, -62}));
    root.child(laidDown(arm(false, kUniform, {}), {shoulderSide, figure::kShoulderHeight, 0}, {-5, 0, 48}));
    Node head = shapeNode("Head", kSphere, 0, 0, 0, 0.26f, 0.26f, 0.26f, kSkin, kSoldierLayer);
    head.child(shapeNode("Helmet", kCylinder, 0, 0.07f, 0, 0.31f, 0.13f, 0.31f, kHelmet, kSoldierLayer));
    root.child(laidDown(std::move(head), {0, 1.62f, 0}, {0, 0, 12}));
    // His rifle fell beside him, on its side.
    Node rifle("Rifle");
    rifle.layer(kSoldierLayer).at(0.62f, 0.04f, 0.35f).rotated(0, 25, 90);
    rifleParts(rifle, false);
    root.child(std::move(rifle));
}

} // namespace missiongen
