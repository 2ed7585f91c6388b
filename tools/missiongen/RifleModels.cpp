/*
 * Builds the rifle models out of simple shapes, the clips that move them, and the smoke template.
 * All sizes follow from a RifleLook, mostly as multiples of its bulk, so one set of formulas
 * serves every rifle. places() gives the rest positions of the moving parts to both rifleModel and
 * riflePoseClips, which keeps the clips starting and ending where the model was built. Moving
 * parts hang on empty pivots whose node names the clips address by path, such as
 * "Rig/Rifle_Heavy/Bolt". In model space z runs forward to the muzzle, y up and x to the right.
 */
#include "tools/missiongen/RifleModels.h"

#include "tools/missiongen/PlayerRig.h"

#include <string>
#include <utility>

namespace missiongen {

namespace {

const Json kRubber = colour(0.08f, 0.08f, 0.08f);
const Json kGlass = colour(0.1f, 0.12f, 0.16f);
const Json kGlove = colour(0.14f, 0.12f, 0.1f);
const Json kSleeve = colour(0.3f, 0.34f, 0.22f);

// Puts the shape on the rifle layer, which the main camera leaves out and the rifle camera draws.
// Parts made another way must set that layer themselves.
Node riflePart(std::string name, int shape, float x, float y, float z, float w, float h, float d, const Json& tint) {
    return shapeNode(std::move(name), shape, x, y, z, w, h, d, tint, kRifleLayer);
}

/// A cylinder lying along the rifle.
Node tube(std::string name, float x, float y, float z, float across, float length, const Json& tint) {
    // The length goes in as the cylinder's height, and the quarter turn about x lays that upright
    // axis along z.
    return riflePart(std::move(name), kCylinder, x, y, z, across, length, across, tint).rotated(90, 0, 0);
}

// An empty node with no shape of its own: a clip moves the pivot and the shapes under it follow as
// one piece.
Node pivot(std::string name, float x, float y, float z) {
    Node node(std::move(name));
    node.layer(kRifleLayer).at(x, y, z);
    return node;
}

// Where the moving parts rest, from the rifle's size.
struct Places {
    // The receiver's thickness, the unit for most offsets across the rifle.
    float b;
    float boltX, boltY, boltZ;
    float gripY, gripZ;
    float foreY, foreZ;
    float magY, magZ;
    float muzzleZ;
};

// The values are listed in the order of the fields, so a field added to Places needs its value at
// the same position. For a bulk of 0.1 and a barrel of 0.85 the grip lies at y = -0.105 and the
// flash at z = 1.15, just ahead of the brake, which ends at 1.13.
Places places(const RifleLook& r) {
    const float b = r.bulk;
    return {b,
            b * 0.5f, b * 0.25f, -0.05f,
            -b * 1.05f, -0.07f,
            -b * 0.6f, 0.34f,
            -b * 1.25f, 0.12f,
            0.2f + r.barrel + 0.1f};
}

/// A gloved hand at its pivot, the sleeve reaching back (and out) towards the shooter.
Node hand(const char* name, float x, float y, float z, bool right) {
    Node pivotNode = pivot(name, x, y, z);
    pivotNode.child(riflePart("Glove", kBox, 0, 0, 0, right ? 0.065f : 0.075f, 0.08f, 0.1f, kGlove));
    // The thumb lies on the side facing the rifle, so its x changes sign between the hands.
    pivotNode.child(riflePart("Thumb", kBox, right ? -0.035f : 0.035f, 0.03f, 0.03f, 0.022f, 0.022f, 0.05f, kGlove));
    pivotNode.child(riflePart("Sleeve", kBox, right ? 0.05f : -0.09f, -0.06f, -0.3f, 0.1f, 0.1f, 0.5f, kSleeve)
                        .rotated(-12, right ? -12.0f : 22.0f, 0));
    return pivotNode;
}

// The position is the bone's full place under its parent, not an offset from rest, so a part that
// only turns must still repeat its rest position in each key.
Json rifleKey(float time, float rx, float ry, float rz, float x, float y, float z) {
    return {{"time", time}, {"rotation", Json::array({rx, ry, rz})}, {"position", Json::array({x, y, z})}};
}

Json rifleTrack(const std::string& bone, Json keys) {
    return {{"bone", bone}, {"interpolation", "smooth"}, {"keys", std::move(keys)}};
}

} // namespace

// The index forms the ids "rifleModel<i>" and "rifleFlash<i>" that the rifle's components refer
// to, so it must be the rifle's place in the catalogue. The model starts inactive.
Node rifleModel(const RifleLook& r, int index) {
    const Places p = places(r);
    const float b = p.b;
    Node model(r.name);
    model.id("rifleModel" + std::to_string(index)).layer(kRifleLayer).inactive();
    // The stock: butt plate, the stock with its cheek rest, and the pistol grip.
    model.child(riflePart("Butt", kBox, 0, -b * 0.5f, -0.12f - r.stock, b * 0.95f, b * 2.1f, 0.05f, kRubber));
    // Centred half its length behind z = -0.1, where the receiver ends, so a longer stock grows
    // backwards and the joint stays closed.
    model.child(riflePart("Stock", kBox, 0, -b * 0.45f, -0.1f - r.stock * 0.5f, b * 0.85f, b * 1.7f, r.stock, r.body));
    model.child(riflePart("CheekRest", kBox, 0, b * 0.55f, -0.1f - r.stock * 0.55f, b * 0.75f, b * 0.45f,
                          r.stock * 0.6f, r.body));
    model.child(riflePart("Grip", kBox, 0, p.gripY, p.gripZ, b * 0.7f, b * 1.6f, b * 1.0f, r.body).rotated(18, 0, 0));
    model.child(riflePart("TriggerGuard", kBox, 0, -b * 0.8f, 0.0f, b * 0.18f, b * 0.55f, b * 1.3f, r.metal));
    // Receiver, fore-end, barrel and brake.
    model.child(riflePart("Receiver", kBox, 0, 0, 0.06f, b, b * 1.1f, 0.32f, r.metal));
    model.child(riflePart("ForeEnd", kBox, 0, -b * 0.2f, 0.36f, b * 0.95f, b * 0.95f, 0.3f, r.body));
    // Starts at z = 0.2, just inside the receiver's front end at 0.22, and grows forward. The
    // brake begins exactly where the barrel ends.
    model.child(tube("Barrel", 0, b * 0.1f, 0.2f + r.barrel * 0.5f, b * 0.32f, r.barrel, r.metal));
    model.child(tube("Brake", 0, b * 0.1f, 0.2f + r.barrel + 0.04f, b * 0.55f, 0.08f, r.metal));
    // The scope on its two rings, the turret on top, glass at both ends.
    const float sy = b * 1.5f;
    // The ring bases and rings share their z values, -0.03 and 0.16, so each ring sits over its
    // base.
    model.child(riflePart("RingBaseRear", kBox, 0, b * 0.8f, -0.03f, b * 0.45f, b * 0.5f, 0.03f, r.metal));
    model.child(riflePart("RingBaseFront", kBox, 0, b * 0.8f, 0.16f, b * 0.45f, b * 0.5f, 0.03f, r.metal));
    model.child(tube("RingRear", 0, sy, -0.03f, b * 0.78f, 0.03f, r.metal));
    model.child(tube("RingFront", 0, sy, 0.16f, b * 0.78f, 0.03f, r.metal));
    model.child(tube("Scope", 0, sy, 0.06f, b * 0.58f, 0.38f, colour(0.13f, 0.13f, 0.15f)));
    // Bell and eyepiece overlap the ends of the scope tube, which spans -0.13 to 0.25, so no gap
    // shows whatever the bulk.
    model.child(tube("ObjectiveBell", 0, sy, 0.28f, b * 0.95f, 0.09f, colour(0.13f, 0.13f, 0.15f)));
    model.child(tube("Eyepiece", 0, sy, -0.16f, b * 0.82f, 0.08f, colour(0.13f, 0.13f, 0.15f)));
    // Spans z = 0.324 to 0.330, so its face stands 5 mm proud of the bell's front at 0.325 and is
    // not buried in it.
    model.child(tube("Lens", 0, sy, 0.327f, b * 0.8f, 0.006f, kGlass));
    model.child(riflePart("Turret", kCylinder, 0, sy + b * 0.4f, 0.07f, b * 0.36f, b * 0.4f, b * 0.36f, r.metal));
    // The bolt turns up about the bore and slides back on its pivot.
    Node bolt = pivot("Bolt", p.boltX, p.boltY, p.boltZ);
    // The stem runs out to the right from the pivot, so turning the pivot about z swings the knob
    // upwards. The knob's x of 0.085 is used again in riflePoseClips to bring the hand to it.
    bolt.child(riflePart("Stem", kBox, 0.04f, 0, 0, 0.08f, 0.014f, 0.014f, r.metal));
    bolt.child(riflePart("Knob", kSphere, 0.085f, -0.005f, 0, 0.03f, 0.03f, 0.03f, r.metal));
    model.child(std::move(bolt));
    // riflePoseClips tests the same flag, so its magazine track exists just for the models that
    // have this part.
    if (r.magazine) {
        Node magazine = pivot("Magazine", 0, p.magY, p.magZ);
        magazine.child(riflePart("Box", kBox, 0, 0, 0, b * 0.7f, b * 1.4f, 0.1f, r.metal));
        model.child(std::move(magazine));
    }
    // The resting places of both hands are worked out again in riflePoseClips (hx, hy, hz and lx,
    // ly, lz); change both, or the hands jump when a clip starts.
    model.child(hand("HandRight", b * 0.3f, p.gripY - b * 0.1f, p.gripZ - 0.01f, true));
    model.child(hand("HandLeft", -b * 0.45f, p.foreY, p.foreZ, false));
    // The flash: a hot core and a star of fire round it, lit only by a shot.
    Node flash = pivot("Flash", 0, b * 0.1f, p.muzzleZ);
    flash.id("rifleFlash" + std::to_string(index));
    // The renderers of the core and the star start disabled, so the flash stays dark even when its
    // model is made active.
    flash.child(Node("Core").layer(kRifleLayer).at(0, 0, 0.06f).addDisabled(
        "MeshRenderer", {{"shape", kSphere}, {"size", vec(0.07f, 0.07f, 0.2f)}, {"color", colour(1, 0.95f, 0.7f)},
                         {"unlit", true}, {"segments", 8}}));
    // Each box is centred on the bore and sticks out on both sides, so three of them at 0, 60 and
    // 120 degrees make a star of six points.
    for (int i = 0; i < 3; ++i)
        flash.child(Node("Star" + std::to_string(i))
                        .layer(kRifleLayer)
                        .at(0, 0, 0.03f)
                        .rotated(0, 0, 60.0f * static_cast<float>(i))
                        .addDisabled("MeshRenderer", {{"shape", kBox},
                                                      {"size", vec(0.22f, 0.025f, 0.05f)},
                                                      {"color", colour(1, 0.7f, 0.25f, 0.8f)},
                                                      {"unlit", true}}));
    model.child(std::move(flash));
    return model;
}

// Makes one set of three clips for all the rifles: each clip has one "Rig" track shared by them
// and, for the bolt and the reload, tracks for each rifle under its own name. Every track begins
// and ends at rest, so a clip leaves nothing displaced. With no looks, just the "Rig" tracks
// remain.
Json riflePoseClips(std::span<const RifleLook> looks) {
    // The whole rifle and hands: kicked back by a shot, rolled for the bolt, tilted to reload.
    Json shoot = Json::array(
        {rifleTrack("Rig", Json::array({rifleKey(0, 0, 0, 0, 0, 0, 0), rifleKey(0.12f, -7, 0, 1.5f, 0, 0.012f, -0.07f),
                                        rifleKey(1, 0, 0, 0, 0, 0, 0)}))});
    // The roll is held from 0.15 to 0.8, which covers the whole bolt movement from 0.18 to 0.74.
    Json bolt = Json::array(
        {rifleTrack("Rig", Json::array({rifleKey(0, 0, 0, 0, 0, 0, 0), rifleKey(0.15f, 0, 0, 12, -0.02f, 0, 0),
                                        rifleKey(0.8f, 0, 0, 12, -0.02f, 0, 0), rifleKey(1, 0, 0, 0, 0, 0, 0)}))});
    // The tilt is held from 0.15 to 0.85, while the magazine or the rounds are handled.
    Json reload = Json::array(
        {rifleTrack("Rig", Json::array({rifleKey(0, 0, 0, 0, 0, 0, 0), rifleKey(0.15f, 10, 0, -25, 0, -0.06f, 0),
                                        rifleKey(0.85f, 10, 0, -25, 0, -0.06f, 0), rifleKey(1, 0, 0, 0, 0, 0, 0)}))});
    for (const RifleLook& r : looks) {
        const Places p = places(r);
        // The path must repeat the node names from the gun downwards: "Rig", then the model's
        // name, then the pivot.
        const std::string base = std::string("Rig/") + r.name + "/";
        const float bx = p.boltX, by = p.boltY, bz = p.boltZ, pull = 0.09f;
        // Bolt: up, back (the case flies out), home, down.
        bolt.push_back(
            rifleTrack(base + "Bolt",
                       Json::array({rifleKey(0, 0, 0, 0, bx, by, bz), rifleKey(0.18f, 0, 0, 0, bx, by, bz),
                                    rifleKey(0.3f, 0, 0, 75, bx, by, bz), rifleKey(0.45f, 0, 0, 75, bx, by, bz - pull),
                                    rifleKey(0.62f, 0, 0, 75, bx, by, bz), rifleKey(0.74f, 0, 0, 0, bx, by, bz),
                                    rifleKey(1, 0, 0, 0, bx, by, bz)})));
        const float hx = p.b * 0.3f, hy = p.gripY - p.b * 0.1f, hz = p.gripZ - 0.01f;
        // The knob's place with the bolt down. Turned up by 75 degrees, the knob stands about 0.08
        // above the pivot, which the hand follows with ky + 0.06, that is by + 0.08.
        const float kx = bx + 0.085f, ky = by + 0.02f;
        // The hand reaches the knob at 0.16, before the bolt starts to turn at 0.18, then shares
        // the bolt's key times until 0.74 and is back on the grip at 0.9. Retime both tracks
        // together.
        bolt.push_back(rifleTrack(
            base + "HandRight",
            Json::array({rifleKey(0, 0, 0, 0, hx, hy, hz), rifleKey(0.16f, 0, 0, 0, kx, ky, bz),
                         rifleKey(0.3f, 0, 0, 0, kx - 0.03f, ky + 0.06f, bz),
                         rifleKey(0.45f, 0, 0, 0, kx - 0.03f, ky + 0.06f, bz - pull),
                         rifleKey(0.62f, 0, 0, 0, kx - 0.03f, ky + 0.06f, bz), rifleKey(0.74f, 0, 0, 0, kx, ky, bz),
                         rifleKey(0.9f, 0, 0, 0, hx, hy, hz), rifleKey(1, 0, 0, 0, hx, hy, hz)})));
        const float lx = -p.b * 0.45f, ly = p.foreY, lz = p.foreZ;
        if (r.magazine) {
            const float my = p.magY, mz = p.magZ, drop = 0.28f;
            // The magazine drops 0.28 m between 0.22 and 0.36, stays down until 0.56 and is home
            // at 0.7; the same part goes out and comes back.
            reload.push_back(rifleTrack(
                base + "Magazine",
                Json::array({rifleKey(0, 0, 0, 0, 0, my, mz), rifleKey(0.22f, 0, 0, 0, 0, my, mz),
                             rifleKey(0.36f, 0, 0, 0, 0, my - drop, mz), rifleKey(0.56f, 0, 0, 0, 0, my - drop, mz),
                             rifleKey(0.7f, 0, 0, 0, 0, my, mz), rifleKey(1, 0, 0, 0, 0, my, mz)})));
            // Held 0.03 below the magazine's pivot, with the same key times from 0.36 to 0.7, so
            // hand and magazine travel together. It arrives at 0.2, just before the drop begins.
            reload.push_back(
                rifleTrack(base + "HandLeft",
                           Json::array({rifleKey(0, 0, 0, 0, lx, ly, lz), rifleKey(0.2f, 0, 0, 0, 0, my - 0.03f, mz),
                                        rifleKey(0.36f, 0, 0, 0, 0, my - drop - 0.03f, mz),
                                        rifleKey(0.56f, 0, 0, 0, 0, my - drop - 0.03f, mz),
                                        rifleKey(0.7f, 0, 0, 0, 0, my - 0.03f, mz),
                                        rifleKey(0.86f, 0, 0, 0, lx, ly, lz), rifleKey(1, 0, 0, 0, lx, ly, lz)})));
        } else {
            // Rounds pressed in from above, through the open action.
            const float ty = p.b * 0.9f, tz = 0.05f;
            // The hand dips by 0.03 at 0.35 and again at 0.6, two presses, before it returns to
            // the fore-end.
            reload.push_back(rifleTrack(
                base + "HandLeft",
                Json::array({rifleKey(0, 0, 0, 0, lx, ly, lz), rifleKey(0.22f, 0, 0, 0, 0.02f, ty, tz),
                             rifleKey(0.35f, 0, 0, 0, 0.02f, ty - 0.03f, tz), rifleKey(0.48f, 0, 0, 0, 0.02f, ty, tz),
                             rifleKey(0.6f, 0, 0, 0, 0.02f, ty - 0.03f, tz), rifleKey(0.86f, 0, 0, 0, lx, ly, lz),
                             rifleKey(1, 0, 0, 0, lx, ly, lz)})));
        }
    }
    // The names must match the clips of the rifle's AnimationPlayer.
    return Json::array({{{"clip", "Shoot"}, {"tracks", std::move(shoot)}},
                        {{"clip", "Bolt"}, {"tracks", std::move(bolt)}},
                        {{"clip", "Reload"}, {"tracks", std::move(reload)}}});
}

Node gunSmokeTemplate() {
    Node smoke("GunSmoke");
    // RifleMuzzle refers to this template by the id "gunSmoke". The root and both puffs each set
    // the rifle layer, so the smoke is drawn by the rifle camera along with the gun.
    smoke.id("gunSmoke").layer(kRifleLayer).add("SmokePuff", {{"lifeTime", 1.3f}, {"drift", vec(0, 0.3f, 0)}, {"growth", 4.0f}});
    smoke.child(Node("Puff").layer(kRifleLayer).add(
        "MeshRenderer",
        {{"shape", kSphere}, {"size", vec(0.07f, 0.07f, 0.07f)}, {"color", colour(0.82f, 0.82f, 0.8f, 0.5f)}, {"segments", 8}}));
    // A smaller, fainter puff 6 cm ahead of the first, so the cloud is not a plain ball.
    smoke.child(Node("PuffAhead").layer(kRifleLayer).at(0, 0.01f, 0.06f).add(
        "MeshRenderer",
        {{"shape", kSphere}, {"size", vec(0.05f, 0.05f, 0.05f)}, {"color", colour(0.86f, 0.86f, 0.84f, 0.4f)}, {"segments", 8}}));
    return smoke;
}

} // namespace missiongen
