#include "engine/anim/PoseAnimator.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

/// Squared sine of half the angle between the sampled and the present rotation below which the
/// bone is left alone (about 0.01 degrees), and the same for positions (0.1 mm).
constexpr float kRotationTolerance = 3e-8f;
constexpr float kPositionTolerance = 1e-8f;
bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Sums of unit quaternions are never near zero here (they are aligned first), so a plain
// scale suffices; this runs for every track of every posed model each frame.
Quat unit(Quat q) {
    const float s = 1.0f / std::sqrt(dot(q, q));
    return {q.x * s, q.y * s, q.z * s, q.w * s};
}

// Linear blend on the shorter arc; normalised, it is for the few tens of degrees between key
// frames as good as a spherical one, at a fraction of its cost.
Quat blend(Quat a, Quat b, float t) {
    if (dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
}

Quat nlerp(Quat a, Quat b, float t) { return unit(blend(a, b, t)); }

bool sameRotation(Quat a, Quat b) {
    const Quat gap = a * b.conjugate();
    return gap.x * gap.x + gap.y * gap.y + gap.z * gap.z < kRotationTolerance;
}

} // namespace

void PoseAnimator::describe(TypeBuilder<PoseAnimator>& type) {
    type.field("player", &PoseAnimator::player)
        .field("clips", &PoseAnimator::clips)
        .field("clipsFrom", &PoseAnimator::clipsFrom);
}

// --- starting ------------------------------------------------------------------------------

AnimationPlayer* PoseAnimator::followed() {
    if (AnimationPlayer* p = player.get()) return p;
    if (AnimationPlayer* p = m_ownPlayer.get(); p && &p->object() == &object()) return p;
    AnimationPlayer* own = object().getComponent<AnimationPlayer>();
    m_ownPlayer = own;
    return own;
}

std::size_t PoseAnimator::boneFor(Transform& t, const std::vector<Bone>& known) {
    for (std::size_t i = 0; i < m_bones.size(); ++i)
        if (m_bones[i].transform.get() == &t) return i;
    auto old = std::find_if(known.begin(), known.end(), [&](const Bone& b) { return b.transform.get() == &t; });
    Bone b;
    if (old != known.end()) {
        b = *old;
        b.rotated = b.moved = false;
    } else {
        b.transform = &t;
        b.restRotation = t.localRotation();
        b.restPosition = t.localPosition();
    }
    m_bones.push_back(b);
    return m_bones.size() - 1;
}

bool PoseAnimator::checkTrack(const std::string& field, const PoseClip& clip, const PoseTrack& track, std::size_t index,
                              Transform*& bone) const {
    const std::string at = cat("PoseAnimator on \"", object().name(), "\": field ", field, ": clip \"", clip.clip, "\", track [",
                               index, "] (bone \"", track.bone, "\"): ");
    SceneObject* target = track.bone.empty() ? &object() : object().findChild(track.bone);
    if (!target) {
        log::warning(at + "no such child under the object; the track is ignored");
        return false;
    }
    if (track.keys.empty() || (!track.rotates && !track.moves)) {
        log::warning(at + "no key frames to turn or move the bone; the track is ignored");
        return false;
    }
    for (std::size_t k = 0; k < track.keys.size(); ++k) {
        const PoseKey& key = track.keys[k];
        const char* problem = nullptr;
        if (!std::isfinite(key.time) || key.time < 0.0f || key.time > 1.0f)
            problem = "time must be within 0..1 (normalised clip time)";
        else if (k > 0 && !(key.time > track.keys[k - 1].time))
            problem = "times must increase from key to key";
        else if ((track.rotates && !finite(key.rotation)) || (track.moves && !finite(key.position)))
            problem = "rotation and position must be finite numbers";
        if (problem) {
            log::warning(cat(at, "key [", k, "] at time ", exactText(key.time), ": ", problem, "; the track is ignored"));
            return false;
        }
    }
    bone = &target->transform();
    return true;
}

void PoseAnimator::rebuild() {
    m_built = true;
    m_posed = false;
    m_clips.clear();
    m_clipOfPlayerClip.clear();
    m_playerClipNames.clear();
    m_mappedClips = nullptr;
    // Rest poses survive a rebuild; only bones no track names any more are forgotten.
    std::vector<Bone> known = std::move(m_bones);
    m_bones.clear();
    const AnimationPlayer* p = followed();
    m_warnedNoPlayer = false;
    if (!p) {
        log::warning(cat("PoseAnimator on \"", object().name(),
                         "\": field player: not set and no AnimationPlayer on the object; the model stays at rest"));
        m_warnedNoPlayer = true;
    }
    const PoseAnimator* shared = clipsFrom.get();
    const bool borrowed = shared && shared != this;
    const std::vector<PoseClip>& sources = borrowed ? shared->clips : clips;
    const std::string field = borrowed ? cat("clipsFrom (the clips of \"", shared->object().name(), "\")") : "clips";
    for (const PoseClip& source : sources) {
        if (p && !p->hasClip(source.clip)) {
            log::warning(cat("PoseAnimator on \"", object().name(), "\": field ", field, ": clip \"", source.clip,
                             "\": the animation player on \"", p->object().name(), "\" has no such clip; its tracks never play"));
            continue;
        }
        Clip compiled;
        compiled.name = source.clip;
        for (std::size_t i = 0; i < source.tracks.size(); ++i) {
            const PoseTrack& t = source.tracks[i];
            Transform* bone = nullptr;
            if (!checkTrack(field, source, t, i, bone)) continue;
            Track track;
            track.bone = boneFor(*bone, known);
            track.interpolation = t.interpolation;
            track.rotates = t.rotates;
            track.moves = t.moves;
            m_bones[track.bone].rotated |= t.rotates;
            m_bones[track.bone].moved |= t.moves;
            for (const PoseKey& k : t.keys) {
                track.times.push_back(k.time);
                if (t.rotates) track.rotations.push_back(Quat::fromEuler(k.rotation));
                if (t.moves) track.positions.push_back(k.position);
            }
            compiled.tracks.push_back(std::move(track));
        }
        compiled.still = std::all_of(compiled.tracks.begin(), compiled.tracks.end(), [](const Track& t) {
            const auto differ = [](const auto& a, const auto& b) { return !(a == b); };
            return std::adjacent_find(t.rotations.begin(), t.rotations.end(), differ) == t.rotations.end() &&
                   std::adjacent_find(t.positions.begin(), t.positions.end(), differ) == t.positions.end();
        });
        m_clips.push_back(std::move(compiled));
    }
}

Routine PoseAnimator::follow() {
    for (;;) {
        applyPose();
        co_await nextFrame();
    }
}

void PoseAnimator::startFollowing() {
    // Posed now, for a model shown this frame; then in every delayed-call step from this
    // frame's on. A routine started now would first go on in the next frame, so it starts
    // from a call due in this frame's step (unscaled: it must start while the game is paused).
    m_posed = false;
    applyPose();
    Scheduler& scheduler = runtime().scheduler();
    scheduler.stopRoutines(*this);
    const std::uint32_t generation = ++m_generation;
    const Ref<PoseAnimator> self(this);
    scheduler.after(
        0.0f, self,
        [self, generation] {
            PoseAnimator* a = self.get();
            if (a && a->m_generation == generation && a->isActiveAndEnabled()) a->startRoutine(a->follow());
        },
        true);
}

void PoseAnimator::onFirstUpdate() {
    if (!m_built) rebuild();
    startFollowing();
}

void PoseAnimator::onEnable() {
    // The first start waits for the first update, so fields set right after the component was
    // added are read; later ones pose at once.
    if (m_built) startFollowing();
}

void PoseAnimator::onDisable() {
    ++m_generation;
    runtime().scheduler().stopRoutines(*this);
}

// --- sampling ------------------------------------------------------------------------------

int PoseAnimator::clipFor(const AnimationPlayer& p, std::size_t index) {
    // The player's list is mapped by name once, and again when the list itself changes (it
    // moved, or grew or shrank); names edited in place need rebuild().
    if (p.clips.data() != m_mappedClips || p.clips.size() != m_playerClipNames.size()) {
        m_mappedClips = p.clips.data();
        m_playerClipNames.clear();
        m_clipOfPlayerClip.clear();
        for (const AnimationClip& c : p.clips) {
            m_playerClipNames.push_back(c.name);
            auto it = std::find_if(m_clips.begin(), m_clips.end(), [&](const Clip& k) { return k.name == c.name; });
            m_clipOfPlayerClip.push_back(it == m_clips.end() ? -1 : static_cast<int>(it - m_clips.begin()));
        }
    }
    return m_clipOfPlayerClip[index];
}

void PoseAnimator::accumulate(const Clip& clip, float u, bool loops, float weight) {
    for (const Track& t : clip.tracks) {
        const std::size_t n = t.times.size();
        // Find the two keys around u and the fraction between them; a looping clip's last
        // stretch runs from the last key round to the first.
        std::size_t a = 0;
        std::size_t b = 0;
        float f = 0.0f;
        const float first = t.times.front();
        const float last = t.times.back();
        if (n > 1 && (u < first || u > last)) {
            if (loops) {
                const float span = first + 1.0f - last;
                a = n - 1;
                b = 0;
                f = span > 0.0f ? (u > last ? u - last : u + 1.0f - last) / span : 0.0f;
            } else {
                a = b = u < first ? 0 : n - 1;
            }
        } else if (n > 1) {
            while (b + 1 < n && t.times[b] <= u) ++b;
            a = b - 1;
            if (t.times[b] <= u) a = b; // u on the last key
            const float gap = t.times[b] - t.times[a];
            f = gap > 0.0f ? (u - t.times[a]) / gap : 0.0f;
        }
        f = std::clamp(f, 0.0f, 1.0f);
        if (t.interpolation == PoseInterpolation::Smooth) f = f * f * (3.0f - 2.0f * f);
        Bone& bone = m_bones[t.bone];
        if (t.rotates) {
            // Left unnormalised: the layer's sum is normalised once in settleLayer, and a blend
            // between neighbouring keys is too close to unit length for its weight to shift.
            Quat q = a == b ? t.rotations[a] : blend(t.rotations[a], t.rotations[b], f);
            // Sum on the same side of the sphere as the pose below, or opposite signs cancel.
            if (dot(q, bone.rotation) < 0.0f) q = {-q.x, -q.y, -q.z, -q.w};
            bone.rotationSum.x += q.x * weight;
            bone.rotationSum.y += q.y * weight;
            bone.rotationSum.z += q.z * weight;
            bone.rotationSum.w += q.w * weight;
            bone.rotationWeight += weight;
        }
        if (t.moves) {
            const Vec3 p = a == b ? t.positions[a] : lerp(t.positions[a], t.positions[b], f);
            bone.positionSum += p * weight;
            bone.positionWeight += weight;
        }
    }
}

void PoseAnimator::settleLayer() {
    // A layer at full weight replaces what lies below it; at part weight it blends over it.
    for (Bone& b : m_bones) {
        if (b.rotationWeight > 0.0f) {
            const Vec4& s = b.rotationSum;
            const Quat mean = unit(Quat{s.x, s.y, s.z, s.w});
            b.rotation = b.rotationWeight >= 1.0f ? mean : nlerp(b.rotation, mean, b.rotationWeight);
        }
        if (b.positionWeight > 0.0f) {
            const Vec3 mean = b.positionSum / b.positionWeight;
            b.position = b.positionWeight >= 1.0f ? mean : lerp(b.position, mean, b.positionWeight);
        }
        b.rotationSum = {};
        b.positionSum = {};
        b.rotationWeight = b.positionWeight = 0.0f;
    }
}

void PoseAnimator::applyPose() {
    if (m_bones.empty()) return;
    std::array<Blend, kMaxBlendedClips> blends;
    std::size_t count = 0;
    const AnimationPlayer* p = followed();
    if (p) {
        for (const ClipPose& pose : p->pose()) {
            if (count == blends.size() || !(pose.weight > 0.0f) || !(pose.clip->length > 0.0f)) continue;
            const int c = clipFor(*p, static_cast<std::size_t>(pose.clip - p->clips.data()));
            if (c < 0) continue;
            const float u = std::clamp(pose.sampleTime / pose.clip->length, 0.0f, 1.0f);
            if (!std::isfinite(u)) continue;
            // A clip that holds one pose looks the same at any time: only its weight counts.
            const bool still = m_clips[static_cast<std::size_t>(c)].still;
            blends[count++] = {pose.clip->layer, c, still ? 0.0f : u, pose.clip->wrap == WrapMode::Loop, std::min(pose.weight, 1.0f)};
        }
    } else if (!m_warnedNoPlayer) {
        m_warnedNoPlayer = true;
        log::warning(cat("PoseAnimator on \"", object().name(), "\": field player: the animation player is gone; the model goes back to rest"));
    }
    // The same clips at the same times and weights give the same pose: a soldier holding his
    // aim, standing at rest or paused costs no sampling at all.
    if (m_posed && count == m_lastCount && std::equal(blends.begin(), blends.begin() + static_cast<std::ptrdiff_t>(count), m_last.begin()))
        return;
    m_posed = true;
    m_lastCount = count;
    std::copy(blends.begin(), blends.begin() + static_cast<std::ptrdiff_t>(count), m_last.begin());

    for (Bone& b : m_bones) {
        b.rotation = b.restRotation;
        b.position = b.restPosition;
    }
    // Lower layers first; within a layer, clip order.
    std::stable_sort(blends.begin(), blends.begin() + static_cast<std::ptrdiff_t>(count),
                     [](const Blend& x, const Blend& y) { return x.layer < y.layer; });
    for (std::size_t i = 0; i < count; ++i) {
        const Blend& e = blends[i];
        accumulate(m_clips[static_cast<std::size_t>(e.clip)], e.u, e.loops, e.weight);
        if (i + 1 == count || blends[i + 1].layer != e.layer) settleLayer();
    }
    for (Bone& b : m_bones) {
        Transform* t = b.transform.get();
        if (!t) continue;
        bool wrote = false;
        if (b.rotated && !sameRotation(b.rotation, t->localRotation())) {
            t->setLocalRotation(b.rotation);
            wrote = true;
        }
        if (b.moved && (b.position - t->localPosition()).sqrLength() > kPositionTolerance) {
            t->setLocalPosition(b.position);
            wrote = true;
        }
        if (wrote) ++m_writes;
    }
}

} // namespace engine
