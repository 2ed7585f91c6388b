#include "tools/missiongen/SoldierContent.h"

#include "tools/missiongen/MissionSounds.h"

namespace missiongen {

namespace {

const Json kUniform = colour(0.33f, 0.37f, 0.24f);
const Json kLeaderUniform = colour(0.2f, 0.22f, 0.3f);
const Json kSkin = colour(0.8f, 0.62f, 0.48f);
const Json kGunMetal = colour(0.12f, 0.12f, 0.13f);

/// Pose clips of every soldier, seconds. The firing clip and the raising clip set the rate of
/// fire together with the difficulty's aiming time.
Json soldierClips() {
    return Json::array({animationClip("Run", 0.8f, "loop"), animationClip("Idle", 2.0f, "loop"),
                        animationClip("FireGun", 0.4f), animationClip("AimStraight", 1.0f, "loop"),
                        animationClip("GunOn", 0.5f), animationClip("GunOff", 0.5f)});
}

/// The leader's ready rifle plays these; "walking" is replayed by the rifle pose whenever it ends.
Json leaderRifleClips() {
    return Json::array({animationClip("walking", 0.8f), animationClip("downToAim", 0.5f),
                        animationClip("shotingIdle", 1.0f, "loop"), animationClip("shoting", 0.4f),
                        animationClip("aimToDown", 0.5f)});
}

Node rifleModel(const std::string& name) {
    return shapeNode(name, kBox, 0.05f, 1.2f, 0.32f, 0.06f, 0.1f, 0.9f, kGunMetal, kSoldierLayer).rotated(0, -15, 0);
}

/// The figure under the soldier's root: standing, the rifle across the chest.
void soldierModel(Node& root, const Json& uniform) {
    const int l = kSoldierLayer;
    root.child(shapeNode("LegLeft", kBox, -0.11f, 0.42f, 0, 0.17f, 0.84f, 0.2f, uniform, l));
    root.child(shapeNode("LegRight", kBox, 0.11f, 0.42f, 0, 0.17f, 0.84f, 0.2f, uniform, l));
    root.child(shapeNode("Torso", kBox, 0, 1.13f, 0, 0.46f, 0.6f, 0.26f, uniform, l));
    root.child(shapeNode("ArmLeft", kBox, -0.3f, 1.12f, 0.12f, 0.12f, 0.55f, 0.13f, uniform, l).rotated(-50, 0, 0));
    root.child(shapeNode("ArmRight", kBox, 0.3f, 1.12f, 0.12f, 0.12f, 0.55f, 0.13f, uniform, l).rotated(-50, 0, 0));
    root.child(shapeNode("Helmet", kCylinder, 0, 1.76f, 0, 0.31f, 0.1f, 0.31f, uniform, l));
}

/// The leader carries his rifle ready (an animated model) or slung on his back at rest.
void leaderRifles(Node& root, const std::string& id) {
    Node ready = rifleModel("AdamSniper");
    ready.id(id + "Sniper").add("AnimationPlayer", {{"clips", leaderRifleClips()}, {"playAutomatically", false}},
                                id + "SniperAnim");
    root.child(std::move(ready));
    root.child(shapeNode("AdamIdleSniper", kBox, 0.0f, 1.15f, -0.2f, 0.06f, 0.1f, 0.9f, kGunMetal, kSoldierLayer)
                   .id(id + "IdleSniper")
                   .rotated(70, 0, 35)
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
        head.child(shapeNode("Beret", kCylinder, 0, 0.13f, 0, 0.3f, 0.06f, 0.3f, colour(0.6f, 0.1f, 0.1f), kSoldierLayer));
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
        .add("SphereCollider", {{"isTrigger", true}, {"radius", detectionRadius(post.difficulty)}, {"center", vec(0, 1, 0)}})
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
    soldierModel(root, post.leader ? kLeaderUniform : kUniform);
    if (post.leader) leaderRifles(root, id);
    else root.child(rifleModel("Rifle"));
    // The flash at the rifle's tip and the port the cases fly from.
    Node flash("Muzzle");
    flash.id(id + "Muzzle").layer(kEffectLayer).at(-0.07f, 1.2f, 0.8f).inactive()
        .add("MeshRenderer", {{"shape", kSphere}, {"size", vec(0.16f, 0.16f, 0.22f)},
                              {"color", colour(1.0f, 0.8f, 0.3f)}, {"unlit", true}});
    root.child(std::move(flash));
    root.child(Node("ShellSpawn").id(id + "ShellSpawn").layer(kSoldierLayer).at(0.1f, 1.25f, 0.3f));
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
        out.push_back(soldier({"soldierTemplate" + std::to_string(difficulty), name, 0, 0, 0, difficulty, false, {}}));
    }
    // Copies of "Adam" are named "Adam(Clone)": that is how the leader is recognised.
    out.push_back(soldier({"adamTemplate", "Adam", 0, 0, 0, 2, true, {}}));
    return out;
}

} // namespace missiongen
