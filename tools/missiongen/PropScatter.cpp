/*
 * Decides where scenery may stand by testing circles against circles and strips on the ground
 * plane. The space starts from the footprints it is given; keepTargetsClear adds circles round
 * targets and lanes along routes and sight lines, and place draws random spots until fits accepts
 * one. Call keepTargetsClear before placing, because pieces already placed are not checked again.
 * Each placed piece joins the taken footprints, so the order of placing affects the result.
 */
#include "tools/missiongen/PropScatter.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace missiongen {

namespace {

/// Clear ground round a patrol route and either side of a sight line, metres.
constexpr float kRouteClearance = 1.5f;
// The least half width of a sight line; large targets get a wider one.
constexpr float kSightClearance = 1.5f;
/// The field's edge scenery keeps off, metres (soldiers and cover stay this far in too).
constexpr float kEdgeMargin = 3.0f;

// The length test comes first because the unsigned subtraction would wrap round for a string
// shorter than the tail.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

float radiusOf(const std::string& name) {
    if (name == "Tanker") return 5.0f;
    // A squad's spawn point: its box, its waypoints and its barrels.
    if (name.starts_with("Wave")) return 5.0f;
    return 1.5f;
}

} // namespace

float distanceToLane(const Lane& lane, float x, float z) {
    const float dx = lane.x1 - lane.x0, dz = lane.z1 - lane.z0;
    const float length2 = dx * dx + dz * dz;
    // Clamping t makes the ends round: for a lane from (0, 0) to (10, 0) and the point (13, 4), t
    // is cut from 1.3 to 1 and the distance is 5. A lane of no length counts as a point, which
    // avoids dividing by zero.
    const float t = length2 > 0 ? std::clamp(((x - lane.x0) * dx + (z - lane.z0) * dz) / length2, 0.0f, 1.0f) : 0.0f;
    return std::hypot(x - (lane.x0 + t * dx), z - (lane.z0 + t * dz));
}

PropSpace::PropSpace(const LevelRow& row, std::vector<Footprint> taken) : m_row(row), m_taken(std::move(taken)) {}

void PropSpace::keepTargetsClear(const Json& targets, const std::vector<Footprint>& shootFrom) {
    if (!targets.contains("children")) return;
    auto sightLines = [&](float x, float z, float halfWidth) {
        for (const Footprint& spot : shootFrom) m_lanes.push_back({spot.x, spot.z, x, z, halfWidth});
    };
    for (const Json& target : targets["children"]) {
        const std::string name = target.value("name", "");
        if (endsWith(name, "Patrol")) {
            if (!target.contains("children")) continue;
            const Json& points = target["children"];
            for (std::size_t i = 0; i < points.size(); ++i) {
                const Json& a = points[i]["position"];
                // The modulo closes the route from the last waypoint to the first. A single
                // waypoint gives a lane of no length, which still clears a circle round it.
                const Json& b = points[(i + 1) % points.size()]["position"];
                const float ax = a[0], az = a[2], bx = b[0], bz = b[2];
                m_lanes.push_back({ax, az, bx, bz, kRouteClearance});
                sightLines(ax, az, kSightClearance);
            }
            continue;
        }
        if (!target.contains("position")) continue;
        const float x = target["position"][0], z = target["position"][2];
        const float radius = radiusOf(name);
        m_taken.push_back({x, z, radius});
        // A radius of 5 gives a half width of 3 m; the usual 1.5 would give 0.9, so the minimum of
        // 1.5 applies.
        sightLines(x, z, std::max(kSightClearance, radius * 0.6f));
    }
}

bool PropSpace::fits(float x, float z, float radius, float fromStart) const {
    // The whole piece must stay inside the margin: on ground 100 m wide, a radius of 2 leaves
    // centres within 50 - 3 - 2 = 45 m of the middle.
    const float edge = m_row.ground * 0.5f - kEdgeMargin - radius;
    if (std::abs(x) > edge || std::abs(z) > edge) return false;
    if (std::hypot(x - m_row.startX, z - m_row.startZ) < fromStart + radius) return false;
    for (const Footprint& f : m_taken)
        if (std::hypot(f.x - x, f.z - z) < f.radius + radius) return false;
    for (const Lane& lane : m_lanes)
        if (distanceToLane(lane, x, z) < lane.halfWidth + radius) return false;
    return true;
}

bool PropSpace::place(engine::Random& random, float radius, float fromStart, float& x, float& z) {
    const float edge = m_row.ground * 0.5f - kEdgeMargin - radius;
    // A piece too big for the field stops here, before any random number is drawn and with x and z
    // untouched.
    if (edge <= 0) return false;
    for (int attempt = 0; attempt < 24; ++attempt) {
        // Every attempt uses two random numbers, so a changed clearance or radius also moves the
        // pieces placed later from the same generator.
        const float cx = random.range(-edge, edge), cz = random.range(-edge, edge);
        if (!fits(cx, cz, radius, fromStart)) continue;
        x = cx;
        z = cz;
        take(x, z, radius);
        return true;
    }
    return false;
}

} // namespace missiongen
