#include "tools/missiongen/SoldierPoses.h"

#include "engine/core/Quat.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace missiongen::figure {

using engine::Quat;
using engine::Vec3;

RiflePlace lowReady() { return {{0.12f, 1.08f, 0.26f}, {15, -35, 0}}; }

RiflePlace shoulderAim() { return {{0.15f, 1.46f, 0.35f}, {0, 0, 0}}; }

Vec3 armToward(bool left, const RiflePlace& rifle) {
    const Vec3 shoulder{left ? -kShoulderSide : kShoulderSide, kShoulderHeight, 0};
    const Vec3 along = Quat::fromEuler(rifle.rotation) * Vec3::forward();
    const Vec3 hold = left ? rifle.position + along * kForeEnd : rifle.position;
    // The arm hangs along -Y at rest; the shortest turn that points it at the hold.
    return Quat::fromToRotation(Vec3::down(), (hold - shoulder).normalized()).euler();
}

} // namespace missiongen::figure

namespace missiongen {

namespace {

using engine::Vec3;
using figure::RiflePlace;

/// Scene files carry these as text: a few decimals are plenty, and keep the file small.
double rounded(float v, double step) {
    const double r = std::round(static_cast<double>(v) / step) * step;
    return r == 0.0 ? 0.0 : r;
}

double degrees(float v) {
    float d = std::fmod(v, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return rounded(d, 0.01);
}

Json angles(Vec3 e) { return Json::array({degrees(e.x), degrees(e.y), degrees(e.z)}); }
Json metres(Vec3 p) { return Json::array({rounded(p.x, 0.0001), rounded(p.y, 0.0001), rounded(p.z, 0.0001)}); }

Json turnKey(float time, Vec3 euler) { return {{"time", time}, {"rotation", angles(euler)}}; }
Json placeKey(float time, Vec3 euler, Vec3 at) { return {{"time", time}, {"rotation", angles(euler)}, {"position", metres(at)}}; }
Json moveKey(float time, Vec3 at) { return {{"time", time}, {"position", metres(at)}}; }

Json track(const std::string& bone, Json keys, bool smooth = true) {
    return {{"bone", bone}, {"interpolation", smooth ? "smooth" : "linear"}, {"keys", std::move(keys)}};
}

using RifleKeys = std::vector<std::pair<float, RiflePlace>>;

RiflePlace shifted(RiflePlace p, Vec3 by, Vec3 turn) {
    p.position += by;
    p.rotation += turn;
    return p;
}

/// The rifle (when he has his own) and both arms holding it, through the same key times.
void holdRifle(Json& tracks, const RifleKeys& keys, bool ownRifle, const std::string& rifleBone = "Rifle") {
    Json rifle = Json::array();
    Json left = Json::array();
    Json right = Json::array();
    for (const auto& [time, place] : keys) {
        rifle.push_back(placeKey(time, place.rotation, place.position));
        left.push_back(turnKey(time, figure::armToward(true, place)));
        right.push_back(turnKey(time, figure::armToward(false, place)));
    }
    if (ownRifle) tracks.push_back(track(rifleBone, std::move(rifle)));
    tracks.push_back(track("ArmLeft", std::move(left)));
    tracks.push_back(track("ArmRight", std::move(right)));
}

Json clip(const std::string& name, Json tracks) { return {{"clip", name}, {"tracks", std::move(tracks)}}; }

// --- the rifle's movements, shared by the soldiers and the leader's own rifle ----------------

/// A stride: the rifle bobs up as each leg passes under him and sways to the side of that leg.
RifleKeys strideKeys() {
    const RiflePlace low = figure::lowReady();
    return {{0.0f, low},
            {0.25f, shifted(low, {-0.03f, 0.025f, 0}, {-5, 6, 0})},
            {0.5f, low},
            {0.75f, shifted(low, {0.03f, 0.025f, 0}, {-5, -6, 0})}};
}

/// Breathing: the rifle rises a little with the chest.
RifleKeys breathKeys() {
    const RiflePlace low = figure::lowReady();
    return {{0.0f, low}, {0.5f, shifted(low, {0, 0.008f, 0}, {-1, 0, 0})}};
}

RifleKeys raiseKeys() { return {{0.0f, figure::lowReady()}, {1.0f, figure::shoulderAim()}}; }
RifleKeys lowerKeys() { return {{0.0f, figure::shoulderAim()}, {1.0f, figure::lowReady()}}; }
RifleKeys holdKeys() { return {{0.0f, figure::shoulderAim()}}; }

/// The shot: the rifle jumps back and up into the shoulder, then settles.
RifleKeys kickKeys() {
    const RiflePlace aim = figure::shoulderAim();
    return {{0.0f, aim}, {0.12f, shifted(aim, {0, 0.012f, -0.05f}, {-7, 0, 0})}, {1.0f, aim}};
}

// --- the body --------------------------------------------------------------------------------

constexpr float kStrideDegrees = 28.0f;
constexpr float kRunLean = 6.0f;
constexpr float kBreath = 0.006f;

void runningLegs(Json& tracks) {
    tracks.push_back(track("LegLeft", Json::array({turnKey(0, {-kStrideDegrees, 0, 0}), turnKey(0.5f, {kStrideDegrees, 0, 0})})));
    tracks.push_back(track("LegRight", Json::array({turnKey(0, {kStrideDegrees, 0, 0}), turnKey(0.5f, {-kStrideDegrees, 0, 0})})));
    tracks.push_back(track("Torso", Json::array({placeKey(0, {kRunLean, 0, 0}, {0, figure::kTorsoHeight - 0.01f, 0.02f})})));
}

void breathingChest(Json& tracks) {
    tracks.push_back(track("Torso", Json::array({moveKey(0, {0, figure::kTorsoHeight, 0}),
                                                 moveKey(0.5f, {0, figure::kTorsoHeight + kBreath, 0})})));
}

/// Standing at rest with the rifle slung: the arms hang a little away from the body and
/// move with the breath.
void hangingArms(Json& tracks) {
    tracks.push_back(track("ArmLeft", Json::array({turnKey(0, {-2, 0, -6}), turnKey(0.5f, {-3, 0, -7.5f})})));
    tracks.push_back(track("ArmRight", Json::array({turnKey(0, {-2, 0, 6}), turnKey(0.5f, {-3, 0, 7.5f})})));
}

} // namespace

Json soldierPoseClips(bool ownRifle) {
    Json run = Json::array();
    holdRifle(run, strideKeys(), ownRifle);
    runningLegs(run);

    Json idle = Json::array();
    if (ownRifle) holdRifle(idle, breathKeys(), true);
    else hangingArms(idle);
    breathingChest(idle);

    Json raise = Json::array();
    holdRifle(raise, raiseKeys(), ownRifle);
    Json aim = Json::array();
    holdRifle(aim, holdKeys(), ownRifle);
    Json fire = Json::array();
    holdRifle(fire, kickKeys(), ownRifle);
    Json lower = Json::array();
    holdRifle(lower, lowerKeys(), ownRifle);

    return Json::array({clip("Run", std::move(run)), clip("Idle", std::move(idle)), clip("GunOn", std::move(raise)),
                        clip("AimStraight", std::move(aim)), clip("FireGun", std::move(fire)),
                        clip("GunOff", std::move(lower))});
}

Json leaderRiflePoseClips() {
    // The rifle's own object is the bone; the arms belong to the soldier's clips.
    auto rifleOnly = [](RifleKeys keys) {
        Json keysJson = Json::array();
        for (const auto& [time, place] : keys) keysJson.push_back(placeKey(time, place.rotation, place.position));
        return Json::array({track("", std::move(keysJson))});
    };
    // "walking" plays once and is started again when it ends: it ends where it began.
    RifleKeys walking = strideKeys();
    walking.emplace_back(1.0f, figure::lowReady());
    return Json::array({clip("walking", rifleOnly(walking)), clip("downToAim", rifleOnly(raiseKeys())),
                        clip("shotingIdle", rifleOnly(holdKeys())), clip("shoting", rifleOnly(kickKeys())),
                        clip("aimToDown", rifleOnly(lowerKeys()))});
}

} // namespace missiongen
