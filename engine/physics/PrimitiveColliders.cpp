/*
 * Turns the size fields of the box, sphere and capsule colliders, together with the object's
 * scale, into Bullet shapes. Each buildShape computes scaled dimensions, refuses unusable ones
 * with an error text and otherwise fills in the shape and its local offset. Extents use the
 * scale's absolute value, while the centre keeps its sign.
 */
#include "engine/physics/PrimitiveColliders.h"

#include "engine/core/Log.h"
#include "engine/physics/internal/BulletInternal.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool positiveFinite(float v) { return std::isfinite(v) && v > 0.0f; }

Vec3 absScale(Vec3 s) { return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}; }

// The signed scale mirrors the offset: a centre at x = 1 under a scale of −2 lands at −2. The
// local rotation stays identity.
void placeAtCenter(const Vec3& center, Vec3 scale, physics_detail::ShapeData& out) {
    out.local.setIdentity();
    out.local.setOrigin(physics_detail::toBt(scaled(center, scale)));
}

} // namespace

// --- box ------------------------------------------------------------------------------------

void BoxCollider::describe(TypeBuilder<BoxCollider>& type) {
    describeCollider(type);
    type.field("size", &BoxCollider::size);
}

// Returns how many floats it wrote, so out must have room for three.
int BoxCollider::watchedFields(float* out) const {
    out[0] = size.x;
    out[1] = size.y;
    out[2] = size.z;
    return 3;
}

// Size (2, 1, 4) at scale (1, −2, 1) gives half extents (1, 1, 2). A side that comes out as zero
// is refused, and out is then left untouched.
bool BoxCollider::buildShape(Vec3 lossyScale, physics_detail::ShapeData& out, std::string& error) const {
    const Vec3 half = scaled(size, absScale(lossyScale)) * 0.5f;
    if (!positiveFinite(half.x) || !positiveFinite(half.y) || !positiveFinite(half.z) || !center.isFinite()) {
        error = cat("field size (", size.x, ", ", size.y, ", ", size.z, ") at scale (", lossyScale.x, ", ", lossyScale.y, ", ",
                    lossyScale.z, ") or center is not a positive finite box");
        return false;
    }
    // A smallest half extent of 0.02 gives a margin of 0.01; from 0.08 upwards it stays at 0.04.
    auto box = std::make_unique<btBoxShape>(physics_detail::toBt(half));
    // Bullet keeps the margin inside the box; thin boxes need a thin margin to stay exact.
    box->setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.5f));
    out.shape = std::move(box);
    placeAtCenter(center, lossyScale, out);
    return true;
}

// --- sphere ---------------------------------------------------------------------------------

void SphereCollider::describe(TypeBuilder<SphereCollider>& type) {
    describeCollider(type);
    type.field("radius", &SphereCollider::radius);
}

int SphereCollider::watchedFields(float* out) const {
    out[0] = radius;
    return 1;
}

// A sphere cannot be stretched, so the largest axis decides: radius 0.5 at scale (1, 3, 2) becomes
// 1.5. One axis scaled to zero is therefore accepted as long as another is not.
bool SphereCollider::buildShape(Vec3 lossyScale, physics_detail::ShapeData& out, std::string& error) const {
    const Vec3 s = absScale(lossyScale);
    const float r = radius * std::max({s.x, s.y, s.z});
    if (!positiveFinite(r) || !center.isFinite()) {
        error = cat("field radius ", radius, " at scale ", std::max({s.x, s.y, s.z}), " or center is not positive and finite");
        return false;
    }
    out.shape = std::make_unique<btSphereShape>(r);
    placeAtCenter(center, lossyScale, out);
    return true;
}

// --- capsule --------------------------------------------------------------------------------

void CapsuleCollider::describe(TypeBuilder<CapsuleCollider>& type) {
    describeCollider(type);
    type.field("radius", &CapsuleCollider::radius).field("height", &CapsuleCollider::height);
}

int CapsuleCollider::watchedFields(float* out) const {
    out[0] = radius;
    out[1] = height;
    return 2;
}

// The capsule stands along Y: height follows the Y scale, and the radius follows the larger of X
// and Z. Bullet wants the length between the cap centres, so radius 0.5 and height 2 at scale (1,
// 2, 1) give 4 − 1 = 3. Height 0.6 with the same radius would give −0.4 and is raised to 0.
bool CapsuleCollider::buildShape(Vec3 lossyScale, physics_detail::ShapeData& out, std::string& error) const {
    const Vec3 s = absScale(lossyScale);
    const float r = radius * std::max(s.x, s.z);
    const float h = height * s.y;
    if (!positiveFinite(r) || !std::isfinite(h) || !center.isFinite()) {
        error = cat("field radius ", radius, " or height ", height, " or center is not positive and finite");
        return false;
    }
    // A capsule shorter than its two caps is a sphere.
    out.shape = std::make_unique<btCapsuleShape>(r, std::max(0.0f, h - 2.0f * r));
    placeAtCenter(center, lossyScale, out);
    return true;
}

} // namespace engine
