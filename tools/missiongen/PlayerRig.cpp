/*
 * Builds the player's object tree for the scene and the template of the spent case. The rifle
 * catalogue drives everything about the weapons: rifle() turns each row into handling lists and
 * into a look, which RifleModels turns into a model and pose tracks. playerRig() then nests rifle,
 * rifle camera, main camera and head, and hangs them under the root. Objects refer to each other
 * by id string, so an id changed here must change wherever it is referenced. The row order of the
 * catalogue is the index that ties models, flashes and handling values together.
 */
#include "tools/missiongen/PlayerRig.h"

#include "tools/missiongen/HitFlash.h"
#include "tools/missiongen/MissionSounds.h"
#include "tools/missiongen/RifleModels.h"
#include "tools/missiongen/ShotContent.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace missiongen {

namespace {

/// One rifle of the catalogue: how it looks and how it handles.
struct RifleModel {
    // Becomes the model's node name and part of the bone paths in the pose clips, so it must be
    // unique in the catalogue.
    const char* name;
    float barrel;    // metres in front of the receiver
    float stock;     // metres behind it
    float bulk;      // receiver thickness
    Json body, metal;
    float fireRate, sensitivity, cooldown;
    // More than one round also gives the rifle a magazine, both as a part and in its reload
    // movement.
    int zoomMin, ammo;
};

// The position of a row is its rifle's index. Down the table the fire rate, cooldown and minimum
// zoom fall while the ammunition never drops, so a new row in the middle renumbers the rifles
// after it.
const std::array<RifleModel, 5> kRifles{{
    {"Rifle_Light", 0.55f, 0.30f, 0.06f, colour(0.42f, 0.3f, 0.18f), colour(0.2f, 0.2f, 0.22f), 1.0f, 1.0f, 1.2f, 25, 1},
    {"Rifle_Magnum", 0.65f, 0.34f, 0.07f, colour(0.25f, 0.35f, 0.22f), colour(0.15f, 0.15f, 0.15f), 0.7f, 1.0f, 0.8f, 20, 1},
    {"Rifle_Marksman", 0.6f, 0.32f, 0.07f, colour(0.18f, 0.18f, 0.2f), colour(0.3f, 0.3f, 0.32f), 0.5f, 0.95f, 0.6f, 15, 5},
    {"Rifle_Enhanced", 0.7f, 0.36f, 0.08f, colour(0.55f, 0.5f, 0.38f), colour(0.12f, 0.12f, 0.12f), 0.35f, 0.9f, 0.4f, 9, 10},
    {"Rifle_Heavy", 0.85f, 0.4f, 0.1f, colour(0.22f, 0.22f, 0.2f), colour(0.35f, 0.34f, 0.32f), 0.2f, 0.85f, 0.2f, 5, 20},
}};

Node rifle() {
    Node gun("M24_Gun");
    // Low on the right, far enough ahead that the butt sits at the shoulder, not round the eye.
    gun.id("rifle").layer(kRifleLayer).at(0.21f, -0.25f, 0.66f).rotated(0, -3, 0);
    // Shoot, Reload and Bolt must keep the names riflePoseClips gives its clips, whose key times
    // run from 0 to 1 whatever the length set here.
    gun.add("AnimationPlayer", {{"clips", Json::array({animationClip("Idle", 2.0f, "loop"), animationClip("Shoot", 0.25f),
                                                       animationClip("Reload", 1.6f),
                                                       animationClip("Bolt", 0.9f)})},
                                {"defaultClip", "Idle"}});
    gun.add("AudioSource", {{"playOnAwake", false}, {"spatial", false}});
    // "shell" is the id set by shellTemplate(), and "shellSpawn" is the child added at the end of
    // this function.
    gun.add("Gun", {{"Bullets", objectRef("bulletTemplate")},
                    {"Shell", objectRef("shell")},
                    {"ShellSpawn", objectRef("shellSpawn")},
                    {"SoundGunFire", sounds::shot()},
                    {"SoundBoltEnd", sounds::boltEnd()},
                    {"SoundBoltStart", sounds::boltStart()},
                    {"SoundReloadStart", sounds::reloadStart()},
                    {"SoundReloadEnd", sounds::reloadEnd()},
                    {"CrosshairImg", "generated/textures/crosshair"},
                    {"CrosshairImg2", "generated/textures/crosshair_ring"},
                    {"CrosshairZoom", "generated/textures/crosshair_red"},
                    {"ClipSize", 10},
                    {"canvas", objectRef("canvas")}});
    // Parallel lists: entry i of each one belongs to kRifles[i], so they are filled together in
    // one loop.
    Json models = Json::array(), rates = Json::array(), sens = Json::array(), cool = Json::array(),
         zoom = Json::array(), ammo = Json::array();
    for (std::size_t i = 0; i < kRifles.size(); ++i) {
        models.push_back(objectRef("rifleModel" + std::to_string(i)));
        rates.push_back(kRifles[i].fireRate);
        sens.push_back(kRifles[i].sensitivity);
        cool.push_back(kRifles[i].cooldown);
        zoom.push_back(kRifles[i].zoomMin);
        ammo.push_back(kRifles[i].ammo);
    }
    gun.add("gameSniperActive", {{"sniper", models},
                                 {"rateList", rates},
                                 {"sensvity", sens},
                                 {"cooldown", cool},
                                 {"zoomint", zoom},
                                 {"zoom", objectRef("zoomSlider")},
                                 {"ammo", ammo},
                                 {"gunammo", objectRef("ammoText")},
                                 {"gunammo2", objectRef("ammoTextScoped")}});
    // The scope overlay, and the rifle models hidden while the view is narrow.
    gun.add("WeaponZoom", {{"CrosshairZoom", "generated/textures/scope"}, {"FPSCamera", objectRef("mainCamera")}});
    // The models and their hands ride on "Rig", which the pose clips kick, roll and tilt; the
    // rifle's own sway moves the whole.
    std::vector<RifleLook> looks;
    // The looks keep the catalogue's order, since rifleModel numbers its ids by it. Rifles with 5,
    // 10 and 20 rounds get a magazine, the two with a single round do not.
    for (const RifleModel& r : kRifles) looks.push_back({r.name, r.barrel, r.stock, r.bulk, r.body, r.metal, r.ammo > 1});
    Node rig("Rig");
    rig.layer(kRifleLayer);
    Json flashes = Json::array();
    for (std::size_t i = 0; i < looks.size(); ++i) {
        rig.child(rifleModel(looks[i], static_cast<int>(i)));
        flashes.push_back(objectRef("rifleFlash" + std::to_string(i)));
    }
    gun.child(std::move(rig));
    gun.add("PoseAnimator", {{"clips", riflePoseClips(looks)}});
    gun.add("RifleMuzzle", {{"flashes", flashes}, {"smoke", objectRef("gunSmoke")}});
    // Hangs on the gun and not on "Rig", so the kick and roll of the pose clips do not shift the
    // point where cases appear.
    gun.child(Node("ShellSpawn").id("shellSpawn").layer(kRifleLayer).at(0.06f, 0.03f, 0.05f).rotated(0, 0, 0));
    return gun;
}

} // namespace

Node playerRig() {
    Node root("Player");
    // The capsule, 1.8 m high and centred at 0.9 m, spans 0 to 1.8 m above this root, so the
    // root's position is the player's feet.
    root.id("player").tag("Player").layer(kPlayerLayer).at(0, 0.05f, 0)
        .add("CharacterController", {{"center", vec(0, 0.9f, 0)}, {"radius", 0.4f}, {"height", 1.8f}})
        .add("CharacterMotor", {{"heading", objectRef("head")}})
        .add("FPSController", {{"FPSCamera", objectRef("mainCamera")},
                               {"FPSmain", objectRef("head")},
                               {"GunView", objectRef("rifleCamera")}})
        .add("FPSInputController")
        .add("GunHanddle", {{"FPScamera", objectRef("mainCamera")}})
        .add("playerDamageControl")
        .add("HitFeedback", hitFeedbackFields())
        .add("DesktopControls", {{"controls", objectRef("cnControl")}, {"zoomSlider", objectRef("zoomSlider")}});

    // Named "Gun": props that face the player look for "Player/Gun/Main Camera".
    Node head("Gun");
    head.id("head").at(0, 1.6f, 0);
    Node camera("Main Camera");
    // The mask takes in every layer but the rifle's, the exact complement of the rifle camera's
    // mask, so the rifle is not drawn twice.
    camera.id("mainCamera")
        .add("Camera", {{"fieldOfView", 60}, {"nearClipPlane", 0.1f}, {"farClipPlane", 1500}, {"clearFlags", 1},
                        {"cullingMask", ~(1 << kRifleLayer)}})
        .add("AudioListener");
    Node rifleCamera("GunCamera");
    // The clip planes fit the longest rifle: ahead of this camera its butt ends near 0.66 - 0.545
    // = 0.115 m and its muzzle near 0.66 + 1.15 = 1.81 m, between 0.02 and 5.
    rifleCamera.id("rifleCamera")
        .add("Camera", {{"fieldOfView", 55}, {"nearClipPlane", 0.02f}, {"farClipPlane", 5}, {"depth", 1},
                        {"clearFlags", 3}, {"cullingMask", 1 << kRifleLayer}});
    // The tree is closed from the inside out: each node is complete before it is moved into its
    // parent, and must not be touched afterwards.
    rifleCamera.child(rifle());
    camera.child(std::move(rifleCamera));
    head.child(std::move(camera));
    root.child(std::move(head));
    return root;
}

Node shellTemplate() {
    Node shell("Shell");
    // The rifle's "Shell" field looks for this id. The collider is as long as the drawn case, 0.05
    // m.
    shell.id("shell")
        .add("MeshRenderer", {{"shape", 3}, {"size", vec(0.012f, 0.05f, 0.012f)}, {"color", colour(0.85f, 0.65f, 0.25f)}})
        .add("CapsuleCollider", {{"radius", 0.008f}, {"height", 0.05f}})
        .add("Rigidbody", {{"mass", 0.02f}, {"drag", 0.1f}});
    return shell;
}

} // namespace missiongen
