/*
 * Builds the scenery of a level as scene nodes: trees, rocks, barrels, sandbags, lamp posts,
 * fences, and the roof, door and windows of a house. Shapes come from part, which rounds the
 * numbers and adds only a renderer; the solid helpers then add a collider and the "scene" tag
 * where something should block. Children are placed relative to their root, whose origin is often
 * the middle of a trunk or post and not its foot. The random props draw from the caller's
 * generator, so adding, removing or reordering a draw changes everything generated after it.
 */
#include "tools/missiongen/WorldProps.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace missiongen {

namespace {

// Degrees to radians: rotated takes degrees, but std::sin and std::cos need radians.
constexpr float kRadians = 0.0174532925f;

// Only the first three channels are mixed; an alpha in either input is dropped.
Json blend(const Json& a, const Json& b, float t) {
    auto channel = [&](int i) { return a[i].get<float>() + (b[i].get<float>() - a[i].get<float>()) * t; };
    return colour(channel(0), channel(1), channel(2));
}

// The height is kept at no less than the diameter, since a capsule shorter than its two round ends
// has no valid shape.
Node& solidCapsule(Node& node, float radius, float height) {
    node.tag("scene").add("CapsuleCollider", {{"radius", snap(radius)}, {"height", snap(std::max(height, radius * 2.0f))}});
    return node;
}

/// Broad-leaved tree: a trunk under two overlapping faceted crowns.
Node leafy(const Json& trunk, const Json& foliage, const Json& light, float s, const std::string& name, float x, float y,
           float z, engine::Random& random, bool simple) {
    const float height = 3.2f * s;
    Node root = part(name, kCylinder, x, y + height * 0.5f, z, 0.36f * s, height, 0.36f * s, trunk, 7);
    root.rotated(0, snapAngle(random.range(0.0f, 360.0f)), 0);
    solidCapsule(root, 0.2f * s, height);
    const float base = -height * 0.5f; // crowns are placed from the foot of the trunk
    // At s = 1 the trunk is 3.2 tall, so base is -1.6 and the crown's centre lies 2.3 above the
    // root's origin, 3.9 above the foot. Its underside is then at 2.2, which hides the trunk's
    // top.
    root.child(part("Crown", kSphere, 0, base + 3.9f * s, 0, 3.4f * s, 3.4f * s, 3.4f * s, foliage, 7));
    if (!simple)
        root.child(part("CrownUpper", kSphere, 0.8f * s, base + 4.9f * s, 0.3f * s, 2.6f * s, 2.6f * s, 2.6f * s, light, 7));
    return root;
}

/// Conifer: a short trunk under stacked tiers narrowing to a tip. Each tier is a six-sided
/// double pyramid (a capsule as tall as it is wide, with one ring per end); each sits in the one
/// below, so the outline steps in like boughs.
Node pine(const Look& look, float s, const std::string& name, float x, float y, float z, engine::Random& random, bool simple) {
    const float height = 2.4f * s;
    Node root = part(name, kCylinder, x, y + height * 0.5f, z, 0.32f * s, height, 0.32f * s, look.trunk, 6);
    root.rotated(0, snapAngle(random.range(0.0f, 360.0f)), 0);
    solidCapsule(root, 0.18f * s, height);
    const float base = -height * 0.5f;
    struct Tier {
        float diameter, y;
    };
    // Diameter, then height of the centre above the trunk's foot, both before scaling. At s = 1
    // the lowest tier spans 0.5 to 4.1 and the top one 5.0 to 6.2. The trunk ends at 2.4, inside
    // the lowest tier.
    const std::array<Tier, 4> tiers{{{3.6f, 2.3f}, {2.8f, 3.5f}, {2.0f, 4.6f}, {1.2f, 5.6f}}};
    for (std::size_t i = 0; i < tiers.size(); ++i) {
        // A simple pine keeps tiers 1 and 3, widened by 15% to 4.14 and 2.3 so that they still
        // overlap: the first reaches up to 4.37 and the third starts at 3.45. Both have even
        // indices, so a simple pine has no light tier.
        if (simple && i % 2 == 1) continue;
        const Tier& t = tiers[i];
        // Every other tier is dusted with the palette's lighter foliage (snow, where it falls).
        const Json tint = i % 2 == 0 ? look.foliage : blend(look.foliage, look.foliageLight, 0.35f);
        const float size = (simple ? t.diameter * 1.15f : t.diameter) * s;
        root.child(part("Tier" + std::to_string(i + 1), kCapsule, 0, base + t.y * s, 0, size, size, size, tint, 6));
    }
    return root;
}

/// Palm: a tall leaning trunk with drooping fronds.
Node palm(const Look& look, float s, const std::string& name, float x, float y, float z, engine::Random& random, bool simple) {
    const float height = 5.5f * s;
    Node root = part(name, kCylinder, x, y + height * 0.5f, z, 0.34f * s, height, 0.34f * s, look.trunk, 6);
    const float yaw = snapAngle(random.range(0.0f, 360.0f));
    root.rotated(snapAngle(random.range(-7.0f, 7.0f)), yaw, snapAngle(random.range(-7.0f, 7.0f)));
    solidCapsule(root, 0.17f * s, height);
    const float length = 2.9f * s, droop = 28.0f;
    // Each frond makes one draw, so a simple palm also moves the generator on by less than a full
    // one.
    const int fronds = simple ? 3 : 5;
    for (int i = 0; i < fronds; ++i) {
        const float around = static_cast<float>(i) * 360.0f / static_cast<float>(fronds) + snapAngle(random.range(-15.0f, 15.0f));
        const float a = around * kRadians, p = droop * kRadians;
        const float reach = std::cos(p) * length * 0.5f;
        // A box turns about its centre, so the centre is put half a length out along the drooping
        // direction, which leaves the inner end 0.15 above the trunk's top. At s = 1 half a frond
        // is 1.45, giving a reach of about 1.28 and a drop of about 0.68.
        root.child(part("Frond" + std::to_string(i + 1), kBox, std::sin(a) * reach, height * 0.5f - std::sin(p) * length * 0.5f + 0.15f,
                        std::cos(a) * reach, 0.6f * s, 0.06f, length, i % 2 == 0 ? look.foliage : look.foliageLight)
                       .rotated(droop, around, 0));
    }
    return root;
}

/// Dead or dry tree: a bare trunk forking into three branches.
Node dry(const Look& look, float s, const std::string& name, float x, float y, float z, engine::Random& random, bool simple) {
    const float height = 3.0f * s;
    Node root = part(name, kCylinder, x, y + height * 0.5f, z, 0.3f * s, height, 0.3f * s, look.trunk, 6);
    root.rotated(0, snapAngle(random.range(0.0f, 360.0f)), 0);
    solidCapsule(root, 0.15f * s, height);
    const Json bark = shaded(look.trunk, 0.9f);
    const int branches = simple ? 2 : 3;
    for (int i = 0; i < branches; ++i) {
        const float around = static_cast<float>(i) * 360.0f / static_cast<float>(branches) + snapAngle(random.range(-20.0f, 20.0f));
        const float tilt = snapAngle(random.range(28.0f, 48.0f));
        const float length = random.range(1.4f, 2.2f) * s;
        const float a = around * kRadians, t = tilt * kRadians;
        // The branch leaves the trunk near its top and leans out along `around`.
        const float half = length * 0.5f;
        // The centre lies half a length from the branch's foot, which is 0.6 * s below the trunk's
        // top. With s = 1, around 0, tilt 30 and length 2, that is z = 0.5 and y = 1.5 - 0.6 +
        // 0.87 = 1.77. The position and the rotation must use the same two angles, or the branch
        // comes away from the trunk.
        root.child(part("Branch" + std::to_string(i + 1), kCylinder, std::sin(a) * std::sin(t) * half,
                        height * 0.5f - 0.6f * s + std::cos(t) * half, std::cos(a) * std::sin(t) * half, 0.13f * s, length,
                        0.13f * s, bark, 5)
                       .rotated(tilt, around, 0));
    }
    return root;
}

} // namespace

// Rounds to the nearest multiple of step, which must not be zero.
float snap(float v, float step) { return std::round(v / step) * step; }

// Multiples of 1/256 are exact in binary floating point: 0.55 becomes 141/256 = 0.55078125. An
// alpha entry is rounded too.
Json snapped(const Json& numbers) {
    Json out = Json::array();
    for (const Json& n : numbers) out.push_back(snap(n.get<float>(), 1.0f / 256.0f));
    return out;
}

// Position, size and tint are rounded here, so callers can pass raw results. A segments value of 0
// leaves the field out of the scene. The part stays without a collider until a caller adds one.
Node part(std::string name, int shape, float x, float y, float z, float w, float h, float d, const Json& tint, int segments) {
    Node node(std::move(name));
    Json fields{{"shape", shape}, {"size", vec(snap(w), snap(h), snap(d))}, {"color", snapped(tint)}, {"isStatic", true}};
    if (segments > 0) fields["segments"] = segments;
    node.at(snap(x), snap(y), snap(z)).add("MeshRenderer", std::move(fields));
    return node;
}

// The box is in the node's own frame and turns with it. The centre is written only when it is off
// the origin. The return value is the same node, not a copy.
Node& solidBox(Node& node, float w, float h, float d, float cx, float cy, float cz) {
    Json fields{{"size", vec(snap(w), snap(h), snap(d))}};
    if (cx != 0 || cy != 0 || cz != 0) fields["center"] = vec(snap(cx), snap(cy), snap(cz));
    node.tag("scene").add("BoxCollider", std::move(fields));
    return node;
}

// One figure per kind, whatever scale tree draws. For a leafy tree at the largest scale, 1.3, the
// upper crown's centre is about 1.11 off the trunk's axis and its radius is 1.69, which makes 2.8.
float treeRadius(TreeKind kind) {
    switch (kind) {
    case TreeKind::Pine: return 2.6f;
    case TreeKind::Palm: return 3.2f;
    case TreeKind::Dry: return 2.0f;
    case TreeKind::Leafy:
    case TreeKind::Autumn:
    default: return 2.8f;
    }
}

Node tree(TreeKind kind, const Look& look, engine::Random& random, const std::string& name, float x, float y, float z,
          bool simple) {
    const float s = random.range(0.8f, 1.3f);
    // A touch of variety in each crown so a wood is not one tree copied.
    const float shade = random.range(0.85f, 1.12f);
    switch (kind) {
    case TreeKind::Pine: return pine(look, s, name, x, y, z, random, simple);
    case TreeKind::Palm: return palm(look, s, name, x, y, z, random, simple);
    case TreeKind::Dry: return dry(look, s, name, x, y, z, random, simple);
    // Autumn trees have the leafy shape; their colour comes from the palette's foliage alone.
    case TreeKind::Autumn:
    case TreeKind::Leafy:
    default:
        return leafy(look.trunk, shaded(look.foliage, shade), shaded(look.foliageLight, shade), s, name, x, y, z, random, simple);
    }
}

Node rock(const Look& look, engine::Random& random, const std::string& name, float x, float y, float z) {
    const float size = random.range(1.2f, 2.6f);
    const Json tint = shaded(look.rock, random.range(0.85f, 1.1f));
    // Mostly buried, so only a faceted dome shows above the ground.
    Node root = part(name, kSphere, x, y + size * 0.2f, z, size, size, size, tint, 6);
    root.rotated(snapAngle(random.range(0.0f, 15.0f)), snapAngle(random.range(0.0f, 360.0f)), snapAngle(random.range(0.0f, 15.0f)));
    // Only the main body is solid; the smaller stone at its side gets no collider.
    root.tag("scene").add("SphereCollider", {{"radius", snap(size * 0.5f)}});
    root.child(part("Stone", kSphere, size * 0.5f, -size * 0.12f, size * 0.25f, size * 0.55f, size * 0.55f, size * 0.55f,
                    shaded(tint, 0.9f), 5));
    return root;
}

Node barrel(engine::Random& random, const std::string& name, float x, float z, float yaw, bool lying) {
    static const std::array<std::array<float, 3>, 4> kPaints{{{0.3f, 0.35f, 0.2f}, {0.55f, 0.18f, 0.12f},
                                                              {0.16f, 0.26f, 0.45f}, {0.45f, 0.32f, 0.18f}}};
    // The drawn number is used directly as an index, so the integer range has to leave out its
    // upper end, 4.
    const auto& paint = kPaints[static_cast<std::size_t>(random.range(0, static_cast<int>(kPaints.size())))];
    const Json body = colour(paint[0], paint[1], paint[2]);
    const Json rim = colour(paint[0] * 0.6f, paint[1] * 0.6f, paint[2] * 0.6f);
    // The centre is half the height, 0.45, above the ground when standing and one radius, 0.3,
    // when lying. The ground is taken to be at height 0.
    Node root = part(name, kCylinder, x, lying ? 0.3f : 0.45f, z, 0.6f, 0.9f, 0.6f, body, 12);
    root.rotated(0, snapAngle(yaw), lying ? 90.0f : 0.0f);
    solidBox(root, 0.6f, 0.9f, 0.6f);
    root.child(part("RimTop", kCylinder, 0, 0.28f, 0, 0.64f, 0.05f, 0.64f, rim, 12));
    root.child(part("RimBottom", kCylinder, 0, -0.28f, 0, 0.64f, 0.05f, 0.64f, rim, 12));
    return root;
}

Node sandbags(const std::string& name, float x, float z, float yaw) {
    Node root(name);
    root.at(snap(x), 0, snap(z)).rotated(0, snapAngle(yaw), 0);
    // The root is at ground level, so the box is raised by half its height. It covers the whole
    // pile as one block, including the empty corners beside the upper bags.
    solidBox(root, 2.5f, 0.9f, 0.5f, 0, 0.45f, 0);
    const Json cloth = colour(0.58f, 0.52f, 0.38f), darker = colour(0.5f, 0.45f, 0.33f);
    struct Course {
        float y;
        std::array<float, 3> xs;
        int bags;
    };
    // Bags are 0.34 thick and 0.82 long. The lowest course rests on the ground at 0.17, and each
    // next one is 0.28 higher, so the courses sink 0.06 into each other and the top ends at 0.9,
    // the collider's height. Only the first `bags` entries of xs are used; the rest are filler.
    const std::array<Course, 3> courses{{{0.17f, {-0.82f, 0.0f, 0.82f}, 3}, {0.45f, {-0.41f, 0.41f, 0}, 2}, {0.73f, {0.0f, 0, 0}, 1}}};
    int n = 0;
    for (const Course& c : courses)
        for (int i = 0; i < c.bags; ++i) {
            ++n;
            root.child(part("Bag" + std::to_string(n), kCapsule, c.xs[static_cast<std::size_t>(i)], c.y, 0, 0.34f, 0.82f, 0.34f,
                            n % 2 == 0 ? darker : cloth, 8)
                           .rotated(0, 0, 90));
        }
    return root;
}

Node lampPost(const std::string& name, float x, float z, float yaw) {
    const Json metal = colour(0.22f, 0.23f, 0.25f);
    Node root = part(name, kCylinder, x, 2.75f, z, 0.16f, 5.5f, 0.16f, metal, 8);
    root.rotated(0, snapAngle(yaw), 0);
    solidCapsule(root, 0.08f, 5.5f);
    root.child(part("Arm", kBox, 0, 2.7f, 0.6f, 0.08f, 0.08f, 1.3f, metal));
    Node lamp("Lamp");
    // Built by hand because part has no way to set unlit, which keeps the lamp bright whatever the
    // scene's lighting. It hangs under the arm's outer end, 5.35 above the ground.
    lamp.at(0, 2.6f, 1.15f).add("MeshRenderer", {{"shape", kBox}, {"size", vec(0.3f, 0.14f, 0.5f)},
                                                 {"color", colour(1.0f, 0.92f, 0.7f)}, {"unlit", true}, {"isStatic", true}});
    root.child(std::move(lamp));
    return root;
}

Node fence(const Look& look, const std::string& name, float x, float z, float yaw) {
    const Json wood = look.urban ? colour(0.35f, 0.36f, 0.38f) : shaded(look.trunk, 1.2f);
    // The middle post is the root, so the fence is placed and turned about its centre. The rails
    // lie 0.45 and 0.95 above the ground. No collider is added here.
    Node root = part(name, kBox, x, 0.6f, z, 0.12f, 1.2f, 0.12f, wood);
    root.rotated(0, snapAngle(yaw), 0);
    root.child(part("PostLeft", kBox, -2.5f, 0, 0, 0.12f, 1.2f, 0.12f, wood));
    root.child(part("PostRight", kBox, 2.5f, 0, 0, 0.12f, 1.2f, 0.12f, wood));
    root.child(part("RailLow", kBox, 0, -0.15f, 0, 5.2f, 0.1f, 0.05f, wood));
    root.child(part("RailHigh", kBox, 0, 0.35f, 0, 5.2f, 0.1f, 0.05f, wood));
    return root;
}

// Expects the house's origin at the middle of its footprint on the ground, with the front facing
// -Z. No walls are made here; h is where they end and the roof begins.
void dressHouse(Node& house, float w, float h, float d, const HouseStyle& style) {
    if (style.pitchedRoof) {
        // The ridge runs along the longer side; the roof is built along x and turned if need be.
        const bool alongX = w >= d;
        const float length = alongX ? w : d, span = alongX ? d : w;
        Node roof("Roof");
        roof.at(0, h, 0).rotated(0, alongX ? 0.0f : 90.0f, 0);
        // For a span of 6, each side is 3 * 1.414 = 4.24 long, plus 0.25 at either end.
        const float slope = span * 0.7071f + 0.5f; // 45 degrees, with eaves
        for (int side = 0; side < 2; ++side) {
            const float sign = side == 0 ? 1.0f : -1.0f;
            // A quarter of the span up and out is the middle of the slope. The extra 0.07 both
            // ways moves the slab 0.1 outward, half its thickness, so its underside rests on the
            // gable prism.
            Node slab = part(side == 0 ? "SlopeBack" : "SlopeFront", kBox, 0, span * 0.25f + 0.07f, sign * (span * 0.25f + 0.07f),
                             length + 0.6f, 0.2f, slope, style.roof);
            slab.rotated(sign * 45.0f, 0, 0);
            solidBox(slab, length + 0.6f, 0.2f, slope);
            roof.child(std::move(slab));
        }
        // A square prism turned on its edge: the half above the walls fills both gable ends.
        Node gable = part("Gable", kBox, 0, 0, 0, length, span * 0.7071f, span * 0.7071f, style.walls);
        // The square's diagonal equals the span, so at wall height the prism is as wide as the
        // house and its edge forms the ridge, 3 above the walls for a span of 6.
        gable.rotated(45, 0, 0);
        solidBox(gable, length, span * 0.7071f, span * 0.7071f);
        roof.child(std::move(gable));
        house.child(std::move(roof));
    } else {
        Node roof = part("Roof", kBox, 0, h + 0.15f, 0, w + 0.5f, 0.3f, d + 0.5f, style.roof);
        solidBox(roof, w + 0.5f, 0.3f, d + 0.5f);
        house.child(std::move(roof));
        // A low parapet round the roof's edge.
        const Json lip = shaded(style.walls, 0.85f);
        // The roof slab ends at h + 0.3, so a parapet 0.6 tall centred here stands right on it.
        const float y = h + 0.6f;
        Node front = part("ParapetFront", kBox, 0, y, -d * 0.5f, w + 0.5f, 0.6f, 0.25f, lip);
        Node back = part("ParapetBack", kBox, 0, y, d * 0.5f, w + 0.5f, 0.6f, 0.25f, lip);
        Node left = part("ParapetLeft", kBox, -w * 0.5f, y, 0, 0.25f, 0.6f, d, lip);
        Node right = part("ParapetRight", kBox, w * 0.5f, y, 0, 0.25f, 0.6f, d, lip);
        house.child(std::move(solidBox(front, w + 0.5f, 0.6f, 0.25f)));
        house.child(std::move(solidBox(back, w + 0.5f, 0.6f, 0.25f)));
        house.child(std::move(solidBox(left, 0.25f, 0.6f, d)));
        house.child(std::move(solidBox(right, 0.25f, 0.6f, d)));
    }
    if (style.door) house.child(part("Door", kBox, 0, 1.15f, -d * 0.5f - 0.04f, 1.3f, 2.3f, 0.1f, colour(0.28f, 0.18f, 0.1f)));

    // Windows: up to three per storey, one storey every three metres.
    const Json glass = colour(0.13f, 0.16f, 0.21f);
    // Whole storeys only: a height of 5 gives one, and 6 or more gives two.
    const int storeys = std::clamp(static_cast<int>(h / 3.0f), 1, 2);
    struct Side {
        const char* name;
        float length, nz;
    };
    // The long walls only: the ends (and gables) stay blind, as they often are.
    const std::array<Side, 2> sides{{{"Front", w, -1}, {"Back", w, 1}}};
    for (const Side& side : sides) {
        // A wall 8 long gives 6 / 3 = 2 windows. Three need at least 11, and a very short wall
        // still gets one.
        const int across = std::clamp(static_cast<int>((side.length - 2.0f) / 3.0f), 1, 3);
        const float depth = d * 0.5f + 0.04f;
        for (int storey = 0; storey < storeys; ++storey) {
            const float y = 1.6f + static_cast<float>(storey) * 3.0f;
            for (int i = 0; i < across; ++i) {
                // The wall is cut into equal slices with a window in the middle of each: two
                // windows on a wall of 8 stand at -2 and 2.
                const float along = (static_cast<float>(i) + 0.5f) / static_cast<float>(across) * side.length - side.length * 0.5f;
                // Keep the door's place free on the front's ground floor.
                if (style.door && side.nz < 0 && storey == 0 && std::abs(along) < 1.4f) continue;
                // Counting three numbers per storey keeps names unique, as across never exceeds 3:
                // the upper floor starts at 4 however many windows are below.
                house.child(part(std::string("Window") + side.name + std::to_string(storey * 3 + i + 1), kBox, along, y,
                                 side.nz * depth, 1.0f, 1.3f, 0.08f, glass));
            }
        }
    }
}

} // namespace missiongen
