#pragma once

#include "engine/anim/PoseTrack.h"
#include "engine/core/Quat.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Routine.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class AnimationPlayer;
struct AnimationClip;

/// Poses a model's parts (its bones: child objects, or the object itself) from the clips an
/// animation player is playing. For every playing clip with tracks here it samples each track
/// at the clip's normalised time, blends the clips of a layer by their weights (a cross-fade
/// moves smoothly from one pose to the next), lays each higher layer over the ones below, and
/// starts from the rest pose: the bones' local pose when the animator started. A bone no
/// playing clip moves goes back to rest. Only the channels some track animates are written
/// (a bone only turned keeps its position), and only when the sampled pose differs from the
/// bone's by more than a tiny tolerance, so a model holding still costs no transform change;
/// the same clips at the same times and weights as last frame (or clips holding one pose at
/// the same weights) are not even sampled. The animated channels are the animator's: code that
/// moves them too is overridden at the next change of pose.
///
/// Timing: it samples in the frame's delayed-call step (docs/frame-order.md step 6), by a
/// routine that waits one frame at a time. That step comes after every frame callback, so the
/// pose always shows the player's clip times of this very frame and any clip the game started
/// or faded to during its frame callbacks, whatever order the components went live in; and
/// it comes before drawing. A model that just became active is posed at once as well.
///
/// Bad data (a bone path that leads nowhere, keys out of 0..1, out of order or not finite, a
/// clip the player lacks, no player to follow) is reported once, in one log line naming the
/// object, the component and the field, when the animator starts; that track or clip is left
/// out and the rest plays. Fields are read when it starts; call rebuild() after changing them.
/// Main thread only.
class PoseAnimator : public Component {
public:
    static void describe(TypeBuilder<PoseAnimator>& type);

    // --- fields ---------------------------------------------------------------------------
    /// The player whose clips pose the model; unset: the animation player on this object.
    Ref<AnimationPlayer> player;
    /// Tracks per clip name.
    std::vector<PoseClip> clips;
    /// When set, the tracks of that animator (a template's, say) are played instead of
    /// `clips`, so many models of one kind share one copy in the scene file; the bones are
    /// still found under this animator's own object. Its own `clipsFrom` is not followed.
    Ref<PoseAnimator> clipsFrom;

    // --- operations -----------------------------------------------------------------------
    /// Re-reads the fields: finds the bones again and checks the tracks. Bones it already
    /// knew keep their rest pose; new ones take their present pose as rest.
    void rebuild();
    /// Samples the player now and poses the bones (the routine does this every frame).
    void applyPose();
    /// The bones the tracks move, once started.
    std::size_t boneCount() const { return m_bones.size(); }
    /// Transform writes made since the animator was created (each write of a bone counts once).
    std::size_t writeCount() const { return m_writes; }

    void onFirstUpdate() override;
    void onEnable() override;
    void onDisable() override;

private:
    struct Bone {
        Ref<Transform> transform;
        Quat restRotation;
        Vec3 restPosition;
        bool rotated = false;
        bool moved = false;
        // Scratch for one sample: the pose built so far and one layer's weighted sums.
        Quat rotation;
        Vec3 position;
        Vec4 rotationSum;
        Vec3 positionSum;
        float rotationWeight = 0.0f;
        float positionWeight = 0.0f;
    };
    struct Track {
        std::size_t bone = 0;
        PoseInterpolation interpolation = PoseInterpolation::Linear;
        bool rotates = false;
        bool moves = false;
        std::vector<float> times;
        std::vector<Quat> rotations;
        std::vector<Vec3> positions;
    };
    struct Clip {
        std::string name;
        std::vector<Track> tracks;
        /// Every track holds one pose: the clip's time does not matter.
        bool still = false;
    };
    /// One playing clip as sampled: what decides the pose it gives.
    struct Blend {
        int layer = 0;
        int clip = 0;
        float u = 0.0f;
        bool loops = false;
        float weight = 0.0f;
        bool operator==(const Blend&) const = default;
    };
    static constexpr std::size_t kMaxBlendedClips = 16;

    Routine follow();
    AnimationPlayer* followed();
    void startFollowing();
    std::size_t boneFor(Transform& t, const std::vector<Bone>& known);
    bool checkTrack(const std::string& field, const PoseClip& clip, const PoseTrack& track, std::size_t index,
                    Transform*& bone) const;
    /// The compiled clip for the player clip at `index`, or -1; rebuilt when the player's list changes.
    int clipFor(const AnimationPlayer& p, std::size_t index);
    void accumulate(const Clip& clip, float normalizedTime, bool loops, float weight);
    void settleLayer();

    std::vector<Bone> m_bones;
    std::vector<Clip> m_clips;
    // Player clip index to compiled clip index (-1: no tracks), with the names it was made for.
    std::vector<int> m_clipOfPlayerClip;
    std::vector<std::string> m_playerClipNames;
    const AnimationClip* m_mappedClips = nullptr;
    Ref<AnimationPlayer> m_ownPlayer;
    bool m_built = false;
    bool m_warnedNoPlayer = false;
    std::size_t m_writes = 0;
    // What the last pose was made of; the same again needs no sampling.
    std::array<Blend, kMaxBlendedClips> m_last{};
    std::size_t m_lastCount = 0;
    bool m_posed = false;
    // Tells a pending start of the routine whether it is still wanted.
    std::uint32_t m_generation = 0;
};

} // namespace engine
