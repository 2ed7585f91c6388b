#include "engine/physics/CharacterController.h"

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/internal/BulletInternal.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

#include <cmath>

namespace engine {

void CharacterController::describe(TypeBuilder<CharacterController>& type) {
    type.field("center", static_cast<Vec3 CharacterController::*>(&CharacterController::center))
        .field("radius", &CharacterController::radius)
        .field("height", &CharacterController::height)
        .field("stepOffset", &CharacterController::stepOffset)
        .field("slopeLimit", &CharacterController::slopeLimit);
}

int CharacterController::watchedFields(float* out) const {
    out[0] = radius;
    out[1] = height;
    return 2;
}

bool CharacterController::buildShape(Vec3 lossyScale, physics_detail::ShapeData& out, std::string& error) const {
    const float sxz = std::max(std::fabs(lossyScale.x), std::fabs(lossyScale.z));
    const float r = radius * sxz;
    const float h = height * std::fabs(lossyScale.y);
    if (!(r > 0.0f) || !std::isfinite(r) || !std::isfinite(h) || !center.isFinite()) {
        error = cat("field radius ", radius, " or height ", height, " or center is not positive and finite");
        return false;
    }
    out.shape = std::make_unique<btCapsuleShape>(r, std::max(0.0f, h - 2.0f * r));
    out.local.setIdentity();
    out.local.setOrigin(physics_detail::toBt(scaled(center, lossyScale)));
    return true;
}

MoveFlags CharacterController::move(Vec3 displacement) {
    if (!displacement.isFinite()) {
        log::warning(cat("CharacterController on '", object().name(), "': displacement (", displacement.x, ", ",
                         displacement.y, ", ", displacement.z, ") is not finite; not moved"));
        m_flags = MoveFlags::None;
        m_velocity = Vec3{};
        return m_flags;
    }
    PhysicsWorld* w = runtime().system<PhysicsWorld>();
    if (!w || !inWorld()) return MoveFlags::None;
    w->moveCharacter(*this, displacement, time().delta());
    return m_flags;
}

namespace {

constexpr float kGap = 0.002f;       // kept between the capsule and what it touches, metres
constexpr int kSlideIterations = 4;
constexpr float kStill = 1e-5f; // metres: a move shorter than this is no move

btVector3 horizontalOf(const btVector3& v) { return {v.x(), 0.0f, v.z()}; }

float shapeHalfHeight(const btConvexShape& shape) {
    btVector3 lo, hi;
    shape.getAabb(btTransform::getIdentity(), lo, hi);
    return hi.y();
}

struct Mover {
    const PhysicsWorld::Impl& impl;
    const physics_detail::Entry& self;
    const btConvexShape& shape;
    float cosSlope;
    float stepOffset;
    float halfHeight;

    /// Sweeps by `motion`; moves `pos` as far as it goes, minus the gap.
    physics_detail::SweepHit advance(btVector3& pos, const btVector3& motion) const {
        const physics_detail::SweepHit hit = impl.sweep(self, shape, pos, pos + motion);
        if (!hit.hit) {
            pos += motion;
            return hit;
        }
        const float len = motion.length();
        const float travel = std::max(0.0f, hit.fraction * len - kGap);
        if (len > 0.0f) pos += motion * (travel / len);
        return hit;
    }

    bool walkable(const btVector3& n) const { return n.y() >= cosSlope; }

    /// Climbs what blocks a sideways move: up by the step offset, across by `motion`, down
    /// again. A step is taken only when what the capsule lands on is walkable or stands on
    /// walkable ground (the top of a step, not a steep slope climbed in small hops).
    bool tryStep(const btVector3& from, const btVector3& motion, btVector3& landed) const {
        btVector3 raised = from;
        advance(raised, btVector3(0, stepOffset, 0));
        const float gained = raised.y() - from.y();
        if (gained <= kGap) return false;
        btVector3 over = raised;
        advance(over, motion);
        if ((over - raised).length() <= kGap * 2.0f) return false;
        landed = over;
        const physics_detail::SweepHit down = advance(landed, btVector3(0, -(gained + kGap), 0));
        if (!down.hit) return true;
        // Nothing higher than the step offset above the feet counts as a step.
        if (down.point.y() > from.y() - halfHeight + stepOffset + kGap) return false;
        if (walkable(down.normal)) return true;
        // Landed on an edge: there must be walkable ground just beyond it, not more slope.
        static const btSphereShape probe(0.02f);
        btVector3 ahead = horizontalOf(motion);
        if (ahead.length2() < 1e-12f) return false;
        ahead.normalize();
        const btVector3 top = down.point + ahead * 0.05f + btVector3(0, stepOffset, 0);
        const physics_detail::SweepHit ground = impl.sweep(self, probe, top, top - btVector3(0, 2.0f * stepOffset, 0));
        return ground.hit && walkable(ground.normal);
    }
};


} // namespace

void PhysicsWorld::moveCharacter(CharacterController& cc, Vec3 displacement, float seconds) {
    using physics_detail::toBt;
    physics_detail::Entry& e = *cc.m_entry;
    // Take up a teleport of the object before moving from where it now is.
    if (e.object->transform().poseVersion() != e.poseVersion) m_impl->placeEntry(e);
    const auto& shape = static_cast<const btConvexShape&>(*e.co->getCollisionShape());
    const float slope = std::clamp(std::isfinite(cc.slopeLimit) ? cc.slopeLimit : 45.0f, 0.0f, 90.0f);
    const float step = std::isfinite(cc.stepOffset) ? std::max(0.0f, cc.stepOffset) : 0.0f;
    const Mover mover{*m_impl, e, shape, std::cos(slope * kDegToRad) - 1e-4f, step, shapeHalfHeight(shape)};

    const btVector3 start = e.co->getWorldTransform().getOrigin();
    btVector3 pos = start;
    MoveFlags flags = MoveFlags::None;
    const bool wasGrounded = cc.m_grounded;
    bool stepTried = false;

    // Sideways: slide along what we meet; climb it when it is a step rather than a slope.
    btVector3 rest = horizontalOf(toBt(displacement));
    for (int i = 0; i < kSlideIterations && rest.length2() > 1e-12f; ++i) {
        const btVector3 before = pos;
        const physics_detail::SweepHit hit = mover.advance(pos, rest);
        if (!hit.hit) break;
        const float moved = (pos - before).length();
        const float wanted = rest.length();
        btVector3 left = rest * std::max(0.0f, 1.0f - moved / std::max(wanted, 1e-9f));
        if (mover.walkable(hit.normal)) {
            // Walking up a slope: follow its surface.
            rest = left - hit.normal * left.dot(hit.normal);
            continue;
        }
        if (!stepTried && step > 0.0f) {
            stepTried = true;
            btVector3 landed;
            if (mover.tryStep(pos, left, landed)) {
                pos = landed;
                break;
            }
        }
        flags = flags | MoveFlags::Sides;
        btVector3 wall = horizontalOf(hit.normal);
        if (wall.length2() < 1e-12f) break;
        wall.normalize();
        rest = left - wall * left.dot(wall);
    }

    // Up: a jump stops at the ceiling.
    if (displacement.y > 0.0f) {
        const physics_detail::SweepHit up = mover.advance(pos, btVector3(0, displacement.y, 0));
        if (up.hit) flags = flags | MoveFlags::Above;
    }

    // Down: fall, give back a climbed step, and keep to the ground when walking down slopes.
    const float fall = displacement.y < 0.0f ? -displacement.y : 0.0f;
    const float snap = wasGrounded && displacement.y <= 0.0f ? step : 0.0f;
    const float probe = fall + snap;
    if (probe > 0.0f) {
        btVector3 probed = pos;
        const physics_detail::SweepHit down = mover.advance(probed, btVector3(0, -probe, 0));
        if (down.hit) {
            pos = probed;
            if (down.normal.y() > 1e-3f) flags = flags | MoveFlags::Below;
        } else {
            pos.setY(pos.y() - fall);
        }
    }

    // A move that went nowhere (standing, pressed against the ground: the slide and the probe
    // leave float noise of a few micrometres) leaves the pose as it is, so nothing the controller
    // carries has to be placed again in the next physics step.
    if ((pos - start).length2() < kStill * kStill) pos = start;
    if (pos != start) {
        btTransform t = btTransform::getIdentity();
        t.setOrigin(pos);
        e.co->setWorldTransform(t);
        m_impl->world.updateSingleAabb(e.co.get());
        Transform& transform = e.object->transform();
        transform.setPosition(transform.position() + physics_detail::fromBt(pos - start));
        e.poseVersion = transform.poseVersion();
    }

    cc.m_flags = flags;
    cc.m_grounded = has(flags, MoveFlags::Below);
    cc.m_velocity = seconds > 0.0f ? physics_detail::fromBt(pos - start) / seconds : Vec3{};
}

} // namespace engine
