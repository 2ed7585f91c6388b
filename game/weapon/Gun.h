#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Quat.h"
#include "engine/core/Vec.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Lookup.h"
#include "game/core/RifleFields.h"
#include "game/core/SceneNames.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class AnimationPlayer;
}

namespace game::mission {
class GameScript;
}

namespace game::weapon {

class FPSController;
class FPSInputController;

/// The scoped bolt-action rifle: the firing state machine (ready, cooldown, bolt cycle, reload),
/// bullets spawned from the camera, spent cases, the scope zoom of the main camera, kick, sway
/// and sensitivity fed to the look controller, the HUD panels of the unscoped, scoped and
/// bullet-time views, and the unscoped crosshair. Only the rifle in hand (`Active`) acts.
class Gun : public core::RifleFields {
public:
    /// Spread and aim offset (`Offset`) are counted in thousandths of the forward vector: a
    /// bullet leaves along forward + (offset + spread) * kAimUnit. Whoever aims for the rifle
    /// (the autoplay bot) takes the offset out with the same unit.
    static constexpr float kAimUnit = 0.001f;

    static void describe(engine::TypeBuilder<Gun>& type);

    /// The firing states.
    enum State { kReady = 0, kCooldown = 1, kBoltCycle = 2, kReloadRequested = 3, kReloading = 4 };

    bool Active = true;
    /// Template of the bullet spawned per shot.
    engine::Ref<engine::SceneObject> Bullets;
    /// Seconds a spawned bullet lives.
    float LifeTimeBullet = 5.0f;
    /// Template of a spent case (with a rigid body), and where cases appear.
    engine::Ref<engine::SceneObject> Shell;
    engine::Ref<engine::Transform> ShellSpawn;
    /// The main camera: bullets start from it, the scope zooms it. Set by the holder.
    engine::Ref<engine::Camera> NormalCamera;
    /// Upward view kick per shot, degrees.
    float KickPower = 10.0f;
    /// Field of view the camera eases to while scoped, degrees; written live by the zoom slider.
    float ZoomFOVValue = 25.0f;
    int IndexZoom = 0;
    /// Aim offset added to the spread, thousandths of the forward vector.
    engine::Vec2 Offset;
    /// Normalised time of the bolt animation at which the case flies out.
    float BoltTime = 0.35f;
    bool HideGunWhileZooming = true;
    engine::AudioClipRef SoundGunFire;
    engine::AudioClipRef SoundBoltEnd;
    engine::AudioClipRef SoundBoltStart;
    engine::AudioClipRef SoundReloadStart;
    engine::AudioClipRef SoundReloadEnd;
    /// No bolt cycle: the case flies out at once and the magazine counts directly.
    bool SemiAuto = false;
    bool InfinityAmmo = true;
    int BulletNum = 1;
    /// Random deviation per axis, thousandths.
    int Spread = 0;
    int ClipSize = 30;
    int AmmoPack = 90;
    int AmmoPackMax = 90;
    /// Look sensitivity while scoped, recomputed every scoped frame from the zoom.
    float MouseSensitiveZoom = 0.5f;
    bool boltout = false;
    /// Game time of the last shot, seconds.
    float timefire = 0.0f;
    int gunState = kReady;
    engine::Ref<engine::AudioSource> audiosource;
    /// Unscoped field of view to return to, degrees.
    float fovTemp = 60.0f;
    float cooldowntime = 0.0f;
    engine::Quat rotationTemp;
    engine::Vec3 positionTemp;
    std::string IdlePose = "Idle";
    std::string ShootPose = "Shoot";
    std::string ReloadPose = "Reload";
    std::string BoltPose = "Bolt";
    /// The children of `canvas`: 0 normal and scoped, 1 unscoped, 2 scoped, 3 bullet time.
    std::vector<engine::Ref<engine::SceneObject>> panels;
    engine::Ref<engine::Transform> canvas;
    engine::Ref<FPSController> FPSmotor;

    void Shoot();
    void Reload();
    void Zoom();
    void ZoomToggle();
    void ZoomDelta(int plus);
    void setZooming(bool isPress);
    void OffsetAdjust(engine::Vec2 adj);
    void SetActive(bool active);

    void onCreate() override;
    void onFirstUpdate() override;
    void onFrame() override;
    void onPhysicsStep() override;
    void onGui() override;

private:
    void stepState(engine::AnimationPlayer& anim);
    void boltCycle(engine::AnimationPlayer& anim);
    void reloading(engine::AnimationPlayer& anim);
    void refill();
    void fireBullets(const engine::Camera& camera);
    void ejectCase();
    void updateZoom();
    void switchPanels();
    void showPanel(std::size_t index, bool show);
    void playSound(const engine::AudioClipRef& sound);
    void clearFireRequest();
    /// The input flags on the player root: the rifle's root ancestor, else the object tagged "Player".
    FPSInputController* inputFlags() const;
    /// The mission controller on the object named "Game", or null.
    mission::GameScript* controller() const;
    bool paused() const;
    /// Game time as the rifle's float timers keep it, seconds.
    float now() const;

    // Objects the rifle reads every frame, found once and kept while they stay.
    mutable engine::NamedObject m_game{core::kGameObject};
    mutable engine::TaggedObject m_player{core::kTagPlayer};
    engine::NamedObject m_actionCamera{core::kActionCamera};
};

} // namespace game::weapon
