/*
 * Fires, bolts, reloads and scopes one rifle, and moves its model and HUD to match. Shoot spawns
 * bullets at once; what follows is held in gunState, which onFrame advances through stepState by
 * at most one transition per frame, timed by the game clock and by how far the bolt or reload
 * animation has played. The rifle and FPSController meet in shared fields: sensitivity, sway and
 * kick are written here, while rotationDif and direction are read back to swing the model.
 * onCreate has to record the rest pose before the physics step or SetActive uses it, and
 * onFirstUpdate has to collect the panels before showPanel can switch them.
 */
#include "game/weapon/Gun.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/AssetFields.h"
#include "engine/ui/Gui.h"
#include "engine/ui/UiSystem.h"
#include "game/core/CaseEjection.h"
#include "game/core/SceneNames.h"
#include "game/mission/GameScript.h"
#include "game/weapon/CharacterMotor.h"
#include "game/weapon/FPSController.h"
#include "game/weapon/FPSInputController.h"

#include <cmath>

namespace game::weapon {

namespace {

constexpr float kCrossFade = 0.5f;
/// Scope steps of ZoomToggle before it unscopes again.
constexpr int kZoomSteps = 5;
/// Normalised times at which the bolt and the reload count as done.
constexpr float kBoltDone = 0.9f;
// The magazine is filled at this point of the clip, not at its end, so the last fifth of the
// reload animation overlaps the ready state.
constexpr float kReloadDone = 0.8f;
constexpr float kShellLife = 5.0f;
/// Slow motion never takes the rifle's sounds below half pitch.
constexpr float kLowestShotPitch = 0.5f;

// Scope and bolt kicks of the view: camera roll in degrees and a small upward jolt.
constexpr engine::Vec3 kBoltStartRoll{0.0f, 0.0f, 20.0f};
constexpr float kBoltStartKick = 0.2f;
// Rolls against the start of the bolt stroke: 20 degrees one way when the bolt opens, then 5 the
// other way as the case leaves. FPSController eases both back to zero.
constexpr engine::Vec3 kCaseOutRoll{0.0f, 0.0f, -5.0f};
constexpr float kCaseOutKick = 0.1f;

/// The panels under the HUD canvas, by child position.
constexpr std::size_t kPanelNormal = 0;
constexpr std::size_t kPanelUnscoped = 1;
constexpr std::size_t kPanelScoped = 2;
constexpr std::size_t kPanelBulletTime = 3;
// Used only in showPanel's report. The bounds check there goes by the real number of children, so
// a shorter canvas loses just its missing panels.
constexpr std::size_t kPanelCount = 4;

// Applied per axis, so one broken value drops only its own part of the lag and the other axes
// still move the rifle.
float finiteLagOrZero(float v) { return std::isfinite(v) ? v : 0.0f; }

/// Eases the camera a tenth of the way to `target` (per frame, not per second). A broken target
/// leaves the camera where it is rather than poisoning its field of view.
void easeFieldOfView(engine::Camera& camera, float target) {
    // Going from 60 to 10, the first frames give 55 and then 50.5: the steps shrink with the gap
    // that is left.
    const float next = camera.fieldOfView + (target - camera.fieldOfView) / 10.0f;
    if (std::isfinite(next)) camera.fieldOfView = next;
}

} // namespace

// The strings are the registered names and do not follow a C++ rename. Running state such as
// gunState and timefire is registered beside the settings, so it can arrive with values the code
// never sets itself; stepState's default branch handles that for gunState.
void Gun::describe(engine::TypeBuilder<Gun>& type) {
    type.field("Active", &Gun::Active)
        .field("Bullets", &Gun::Bullets)
        .field("LifeTimeBullet", &Gun::LifeTimeBullet)
        .field("Shell", &Gun::Shell)
        .field("ShellSpawn", &Gun::ShellSpawn)
        .field("NormalCamera", &Gun::NormalCamera)
        .field("FireRate", &Gun::FireRate)
        .field("KickPower", &Gun::KickPower)
        .field("ZoomFOVValue", &Gun::ZoomFOVValue)
        .field("IndexZoom", &Gun::IndexZoom)
        .field("Offset", &Gun::Offset)
        .field("CooldownTime", &Gun::CooldownTime)
        .field("BoltTime", &Gun::BoltTime)
        .field("CrosshairImg", &Gun::CrosshairImg)
        .field("CrosshairImg2", &Gun::CrosshairImg2)
        .field("CrosshairZoom", &Gun::CrosshairZoom)
        .field("HideGunWhileZooming", &Gun::HideGunWhileZooming)
        .field("SoundGunFire", &Gun::SoundGunFire)
        .field("SoundBoltEnd", &Gun::SoundBoltEnd)
        .field("SoundBoltStart", &Gun::SoundBoltStart)
        .field("SoundReloadStart", &Gun::SoundReloadStart)
        .field("SoundReloadEnd", &Gun::SoundReloadEnd)
        .field("MouseSensitive", &Gun::MouseSensitive)
        .field("Zooming", &Gun::Zooming)
        .field("SemiAuto", &Gun::SemiAuto)
        .field("InfinityAmmo", &Gun::InfinityAmmo)
        .field("BulletNum", &Gun::BulletNum)
        .field("Spread", &Gun::Spread)
        .field("Clip", &Gun::Clip)
        .field("ClipSize", &Gun::ClipSize)
        .field("AmmoIn", &Gun::AmmoIn)
        .field("AmmoPack", &Gun::AmmoPack)
        .field("AmmoPackMax", &Gun::AmmoPackMax)
        .field("MouseSensitiveZoom", &Gun::MouseSensitiveZoom)
        .field("boltout", &Gun::boltout)
        .field("timefire", &Gun::timefire)
        .field("gunState", &Gun::gunState)
        .field("audiosource", &Gun::audiosource)
        .field("fovTemp", &Gun::fovTemp)
        .field("cooldowntime", &Gun::cooldowntime)
        .field("rotationTemp", &Gun::rotationTemp)
        .field("positionTemp", &Gun::positionTemp)
        .field("IdlePose", &Gun::IdlePose)
        .field("ShootPose", &Gun::ShootPose)
        .field("ReloadPose", &Gun::ReloadPose)
        .field("BoltPose", &Gun::BoltPose)
        .field("panels", &Gun::panels)
        .field("canvas", &Gun::canvas)
        .field("FPSmotor", &Gun::FPSmotor)
        .operation("Shoot", &Gun::Shoot)
        .operation("Reload", &Gun::Reload)
        .operation("Zoom", &Gun::Zoom)
        .operation("ZoomToggle", &Gun::ZoomToggle)
        .operation("ZoomDelta", &Gun::ZoomDelta)
        .operation("setZooming", &Gun::setZooming)
        .operation("SetActive", &Gun::SetActive);
}

// --- operations ------------------------------------------------------------------------------

void Gun::Shoot() {
    // FireRate is the shortest gap between shots, not shots per second: after a shot at 10 with
    // FireRate 0.5, presses up to and including 10.5 are refused. A press outside kReady is
    // dropped, so nothing is queued during a bolt stroke or a reload.
    const float t = now();
    if (!Active || !(t > timefire + FireRate) || gunState != kReady) return;
    if (AmmoIn >= 1) {
        if (FPSController* look = FPSmotor.get()) look->stunY = KickPower;
        playSound(SoundGunFire);
        if (const engine::Camera* camera = NormalCamera.get()) fireBullets(*camera);
        // boltCycle throws a case only while this is false. Clearing it per shot allows one case
        // in the next bolt stroke; once that is out, further strokes throw none until another
        // shot.
        boltout = false;
        if (auto* anim = object().getComponent<engine::AnimationPlayer>()) {
            anim->stop();
            anim->play(ShootPose, engine::PlayMode::StopAll);
        }
        // FPSInputController compares timefire before and after asking for a shot to decide
        // whether the pad rumbles, so it may change only when a round really goes off.
        timefire = t;
        cooldowntime = t;
        // A bolt rifle pays from AmmoIn and waits out the cooldown, after which stepState finds it
        // empty and works the bolt. A semi-automatic keeps AmmoIn, pays from Clip and stays ready,
        // limited by FireRate alone. The check after this block has the last word: with Clip at 0,
        // kCooldown is replaced by the reload request.
        if (!SemiAuto) {
            gunState = kCooldown;
            AmmoIn -= 1;
        } else {
            ejectCase();
            if (Clip < 1)
                gunState = kReloadRequested;
            else
                Clip -= 1;
        }
    }
    // An empty magazine asks for a reload whether or not this press fired.
    if (Clip <= 0) gunState = kReloadRequested;
}

// Leaving kReady at once makes repeated calls harmless while the reload runs, which matters
// because a held reload button calls every frame. With AmmoIn at 0 as well, the refilled rifle
// goes through the bolt cycle on its next ready frame.
void Gun::Reload() {
    if (gunState != kReady) return;
    // The cartridges left in the magazine are thrown away with it.
    AmmoIn = 0;
    Clip = 0;
    gunState = kReloadRequested;
}

// A fire request still waiting is dropped, so changing the view does not also let off a shot.
void Gun::Zoom() {
    Zooming = !Zooming;
    clearFireRequest();
}

// Calls one to five scope in and raise IndexZoom from 1 to 5; the sixth sets it back to 0 and
// unscopes.
void Gun::ZoomToggle() {
    Zooming = true;
    if (IndexZoom < kZoomSteps) {
        ++IndexZoom;
    } else {
        IndexZoom = 0;
        Zooming = false;
    }
}

// Anything below 1, zero included, steps down, and the index stops at 0. There is no upper stop
// here; ZoomToggle resets an index of 5 or more.
void Gun::ZoomDelta(int plus) {
    if (!Active) return;
    if (plus >= 1)
        ++IndexZoom;
    else if (IndexZoom > 0)
        --IndexZoom;
}

// Sets the scope state directly and, unlike Zoom, leaves a waiting fire request alone.
void Gun::setZooming(bool isPress) { Zooming = isPress; }

// Adds up over calls without a limit. fireBullets scales the sum by kAimUnit together with the
// random spread, so both are in the same unit.
void Gun::OffsetAdjust(engine::Vec2 adj) { Offset += adj; }

// Resets the view on putting away as well as on taking up, so no scope state or narrowed view
// carries over to the next rifle. It relies on positionTemp from onCreate and fovTemp from
// onFirstUpdate.
void Gun::SetActive(bool active) {
    Active = active;
    object().setActive(active);
    Zooming = false;
    clearFireRequest();
    IndexZoom = 0;
    // Drawn up into place again by the sway, so a rifle taken in hand rises into view.
    transform().setLocalPosition(positionTemp - engine::Vec3::up());
    if (engine::Camera* camera = NormalCamera.get()) camera->fieldOfView = fovTemp;
}

// --- lifecycle -------------------------------------------------------------------------------

void Gun::onCreate() {
    // Both rest values have to be read before the model is lowered below; otherwise the lowered
    // place would become the one onPhysicsStep eases towards.
    rotationTemp = transform().localRotation();
    positionTemp = transform().localPosition();
    transform().setLocalPosition(positionTemp - engine::Vec3::up());
}

void Gun::onFirstUpdate() {
    // Filled in child order, which is what the kPanel indices count on. This must come before the
    // showPanel calls further down, which would otherwise find an empty list.
    panels.clear();
    if (const engine::Transform* hud = canvas.get())
        for (engine::Transform* child : hud->children()) panels.emplace_back(&child->object());
    // Bolt and reload end by animation time, so the clips have to keep advancing while the rifle
    // is not drawn.
    if (auto* anim = object().getComponent<engine::AnimationPlayer>()) anim->animateOffScreen = true;
    // The search starts at the root object and goes down, since the controller need not sit on the
    // rifle. If none is found, a reference that was already set stays.
    if (FPSController* look = transform().root().object().getComponentInChildren<FPSController>()) FPSmotor = look;
    Zooming = false;
    clearFireRequest();
    showPanel(kPanelScoped, false);
    showPanel(kPanelUnscoped, true);
    if (auto* source = object().getComponent<engine::AudioSource>()) audiosource = source;
    // Taken before any scoping has narrowed the camera; this is the width that unscoping and
    // SetActive return to.
    if (const engine::Camera* camera = NormalCamera.get()) fovTemp = camera->fieldOfView;
}

void Gun::onFrame() {
    // HideGun's argument means visible, so passing !Zooming shows the rifle camera unscoped and
    // hides it in the scope. Nothing is switched while the view camera is off.
    const engine::Camera* camera = NormalCamera.get();
    if (FPSController* look = FPSmotor.get(); look && HideGunWhileZooming && camera && camera->enabled())
        look->HideGun(!Zooming);

    // The firing state runs on this player's clips. Without one, the whole rest of the frame is
    // skipped: state, sensitivity, zoom, panels and pitch.
    auto* anim = object().getComponent<engine::AnimationPlayer>();
    if (!anim || !Active) return;

    stepState(*anim);

    if (FPSController* look = FPSmotor.get()) {
        const float mult = Zooming ? MouseSensitiveZoom : MouseSensitive;
        look->sensitivityXMult = mult;
        look->sensitivityYMult = mult;
        look->Noise = Zooming;
    }
    updateZoom();
    switchPanels();
    if (engine::AudioSource* source = audiosource.get()) {
        // A time scale of 0.8 plays at pitch 0.8, while 0.2 or a stopped clock gives 0.5.
        const float scale = time().timeScale();
        source->pitch = scale < kLowestShotPitch ? kLowestShotPitch : scale;
    }
}

void Gun::onPhysicsStep() {
    const FPSController* look = FPSmotor.get();
    if (!look || !Active) return;

    // The motor's own controller is preferred; one on the look object is the fallback. With
    // neither, the speed counts as 0 and the rifle is held as if standing.
    const engine::CharacterController* body = nullptr;
    if (const CharacterMotor* mover = look->motor.get()) body = mover->controller.get();
    if (!body) body = look->object().getComponent<engine::CharacterController>();
    const float speed = body ? body->velocity().length() : 0.0f;
    // Half the speed picks the bob: a speed of 3 gives 1.5 and the middle setting, 5 gives 2.5 and
    // the fast one, and exactly 4 gives 2, which is still the middle.
    const float s = engine::clamp(0.5f * speed, 0.0f, 10.0f);

    // Walking makes the rifle bob faster and wider; standing it only breathes.
    float frequency = 0.0f;
    float amplitude = 0.05f;
    if (s > 2.0f) {
        frequency = 1.4f;
        amplitude = 0.2f;
    } else if (s >= 1.0f) {
        frequency = 1.0f;
        amplitude = 0.1f;
    }

    // Kept in double until after the sine, because a float loses the fine steps of a long-running
    // clock and the bob would turn jerky.
    const double t = time().gameTime();
    const float step = time().delta();
    // Up and down runs at twice the sideways rate, which draws a figure of eight. At the fast
    // setting the reach is 0.04 sideways and 0.06 upwards. With frequency 0 the sine is 0 and the
    // cosine 1, leaving a steady 0.015 upwards.
    const engine::Vec3 bob{amplitude * 0.2f * static_cast<float>(std::sin(frequency * 5.0 * t)),
                           amplitude * 0.3f * static_cast<float>(std::cos(frequency * 10.0 * t)), 0.0f};
    // The same easing lifts a rifle that onCreate or SetActive lowered by one unit. With a step of
    // 0.02 it covers 8 % of the remaining way each time.
    transform().setLocalPosition(engine::lerp(transform().localPosition(), positionTemp + bob, step * 4.0f));

    // The model lags behind camera turns and leans into sideways walking.
    const engine::Vec3 lag{finiteLagOrZero(look->rotationDif.x), finiteLagOrZero(look->rotationDif.y),
                           finiteLagOrZero(look->direction.x) * 7.0f};
    // Built from the recorded rest rotation, not the current one, so the lag never adds up. Full
    // sideways input of 1 leans the model 7 degrees.
    const engine::Quat wanted = engine::Quat::fromEuler(rotationTemp.euler() + lag);
    const engine::Quat next = engine::lerp(transform().localRotation(), wanted, step * 3.0f);
    // A broken result is dropped and the last good rotation stays, as the next step starts from
    // it.
    if (next.isFinite()) transform().setLocalRotation(next);
}

void Gun::onGui() {
    // Paused or over, a panel lies under the GUI pass: no crosshair over its buttons.
    if (!Active || Zooming || !CrosshairImg || paused()) return;
    const engine::Camera* camera = NormalCamera.get();
    if (!camera || !camera->enabled()) return;
    engine::ui::UiSystem* ui = engine::ui::UiSystem::find(runtime());
    if (!ui) return;
    engine::ui::Gui& gui = ui->gui();
    const engine::Vec2 screen = gui.screenSize();
    const auto width = static_cast<float>(CrosshairImg->width());
    const auto height = static_cast<float>(CrosshairImg->height());
    gui.color = {1.0f, 1.0f, 1.0f, 0.8f};
    // Centred by taking off half the image: 64 pixels wide on a 1920 screen starts at 928.
    gui.drawTexture({screen.x * 0.5f - width * 0.5f, screen.y * 0.5f - height * 0.5f, width, height},
                    CrosshairImg.get());
    // The tint stays set on the shared Gui, so it is put back or later drawing would come out at
    // 80 % opacity.
    gui.color = engine::Color::white();
}

// --- firing state ----------------------------------------------------------------------------

void Gun::stepState(engine::AnimationPlayer& anim) {
    // One case runs per call, so each change of state takes effect on the next frame. After a bolt
    // rifle's shot with rounds left in Clip, the order is kCooldown, kReady, kBoltCycle and kReady
    // again.
    switch (gunState) {
    case kReady:
        if (AmmoIn >= 1) break;
        if (Clip < 1) {
            gunState = kReloadRequested;
            break;
        }
        // boltCycle restarts whatever the default clip is when it finds it stopped, so the default
        // has to be the bolt here.
        anim.setDefaultClip(BoltPose);
        anim.crossFade(BoltPose, kCrossFade, engine::PlayMode::StopAll);
        gunState = kBoltCycle;
        // The camera is jolted only through the scope; unscoped, the animation alone shows the
        // stroke.
        if (FPSController* look = FPSmotor.get(); look && Zooming) {
            look->localCameraRotationOffset = kBoltStartRoll;
            look->stunY = kBoltStartKick;
        }
        playSound(SoundBoltStart);
        Clip -= 1;
        break;
    case kCooldown:
        // Counted from the shot itself, not from the frame that entered this state.
        if (now() >= cooldowntime + CooldownTime) gunState = kReady;
        break;
    case kBoltCycle:
        boltCycle(anim);
        break;
    case kReloadRequested:
        // One spare cartridge is enough to start; refill copes with a part-filled magazine.
        if (anim.hasClip(ReloadPose) && (AmmoPack >= 1 || InfinityAmmo)) {
            anim.setDefaultClip(ReloadPose);
            anim.crossFade(ReloadPose, kCrossFade, engine::PlayMode::StopAll);
            gunState = kReloading;
            Zooming = false;
            clearFireRequest();
            // While paused the HUD is left as it is, the same rule switchPanels follows.
            if (!paused()) {
                showPanel(kPanelUnscoped, true);
                showPanel(kPanelScoped, false);
            }
            playSound(SoundReloadStart);
        } else {
            // Nothing to load from, or no clip to play. If AmmoIn and Clip are both empty, the
            // next ready frame asks again, so the reload starts by itself once AmmoPack rises.
            gunState = kReady;
        }
        break;
    case kReloading:
        reloading(anim);
        break;
    default:
        // Only a scene file can put another number here; left alone the rifle would never fire.
        reportOnce("gunState", engine::cat("is ", gunState, ", not a firing state 0..4; the rifle is made ready"));
        gunState = kReady;
        break;
    }
}

void Gun::boltCycle(engine::AnimationPlayer& anim) {
    // Stands for a finished clip: without the animation this passes the kBoltDone test below in
    // the same call.
    float t = 1.0f;
    if (anim.hasClip(BoltPose)) {
        if (!anim.isPlaying(anim.defaultClip)) anim.play();
        t = anim.normalizedTime(BoltPose);
    } else {
        // Without the animation the cycle could never end and the rifle would stay locked.
        reportOnce("BoltPose", engine::cat("no animation \"", BoltPose, "\" on the rifle; the bolt is worked at once"));
    }
    // Tested before the end of the stroke, so a long frame cannot lose the case: with BoltTime
    // 0.3, a jump from 0.25 to 0.95 still throws it and then finishes.
    if (t > BoltTime && Shell && ShellSpawn && !boltout) {
        ejectCase();
        boltout = true;
        if (FPSController* look = FPSmotor.get(); look && Zooming) {
            look->localCameraRotationOffset = kCaseOutRoll;
            look->stunY = kCaseOutKick;
        }
    }
    if (t > kBoltDone) {
        gunState = kReady;
        anim.crossFade(IdlePose);
        playSound(SoundBoltEnd);
    }
}

void Gun::reloading(engine::AnimationPlayer& anim) {
    // The clip can be gone by now although the request checked for it. The rifle is freed without
    // a refill, since its progress can no longer be read.
    if (!anim.hasClip(ReloadPose)) {
        gunState = kReady;
        return;
    }
    // Something else took over the player: bring the reload back.
    if (anim.defaultClip != ReloadPose) {
        anim.setDefaultClip(ReloadPose);
        anim.crossFade(ReloadPose, kCrossFade, engine::PlayMode::StopAll);
    }
    if (anim.normalizedTime(ReloadPose) > kReloadDone) {
        gunState = kReady;
        refill();
        if (Clip >= 1) {
            anim.crossFade(IdlePose, kCrossFade, engine::PlayMode::StopAll);
            playSound(SoundReloadEnd);
        }
    }
}

// Clip is overwritten, not added to. With ClipSize 5 and AmmoPack 7, the first reload gives 5 and
// leaves 2; the second gives 2 and leaves 0. InfinityAmmo does not touch AmmoPack.
void Gun::refill() {
    if (InfinityAmmo) {
        Clip = ClipSize;
    } else if (AmmoPack >= ClipSize) {
        Clip = ClipSize;
        AmmoPack -= ClipSize;
    } else {
        Clip = AmmoPack;
        AmmoPack = 0;
    }
}

// --- bullets and cases -----------------------------------------------------------------------

void Gun::fireBullets(const engine::Camera& camera) {
    const engine::Vec2 screen = camera.screenSize();
    // Halved as whole numbers to land on a pixel: 1921 by 1080 gives 960 and 540.
    const engine::Vec3 centre{static_cast<float>(engine::truncToInt(screen.x) / 2),
                              static_cast<float>(engine::truncToInt(screen.y) / 2), 0.0f};
    const engine::Vec3 origin = camera.screenToWorldPoint(centre);
    const engine::Quat rotation = camera.transform().rotation();
    const engine::Vec3 forward = camera.transform().forward();
    for (int i = 0; i < BulletNum; ++i) {
        const engine::SceneObject* source = Bullets.get();
        if (!source) return;
        engine::SceneObject& bullet = scene().instantiate(*source, origin, rotation);
        // Drawn anew for each bullet, so several from one shot spread out. A Spread of 0 leaves
        // only Offset.
        const auto rx = static_cast<float>(random().range(-Spread, Spread));
        const auto ry = static_cast<float>(random().range(-Spread, Spread));
        const auto rz = static_cast<float>(random().range(-Spread, Spread));
        bullet.transform().setForward(forward + engine::Vec3{rx + Offset.x, ry + Offset.y, rz} * kAimUnit);
        // Every bullet gets its removal booked as it is made, so one that hits nothing does not
        // stay in the scene.
        scene().destroy(bullet, LifeTimeBullet);
    }
}

void Gun::ejectCase() {
    const engine::SceneObject* shell = Shell.get();
    const engine::Transform* spawn = ShellSpawn.get();
    if (!shell || !spawn) return;
    // Reported once, because a faulty template would otherwise fill the log with a line per shot.
    if (!core::throwCase(*this, *shell, *spawn, kShellLife))
        reportOnce("Shell",
                   engine::cat("template \"", shell->name(), "\" has no Rigidbody; spent cases are not thrown"));
}

// --- view and HUD ----------------------------------------------------------------------------

void Gun::updateZoom() {
    engine::Camera* camera = NormalCamera.get();
    // Returns before the sensitivity is worked out, so MouseSensitiveZoom keeps its last scoped
    // value until the scope is used again.
    if (!Zooming) {
        if (camera) easeFieldOfView(*camera, fovTemp);
        return;
    }
    // A narrower view turns slower, so the scoped aim stays steady at high magnification. The
    // look controller gets this value next frame.
    MouseSensitiveZoom = ZoomFOVValue * (MouseSensitive * 0.16f / 10.0f);
    if (camera) easeFieldOfView(*camera, ZoomFOVValue);
}

void Gun::switchPanels() {
    const mission::GameScript* game = controller();
    // When paused, or without a GameScript or action camera object, the panels stay as they were
    // last set.
    if (!game || game->isPause) return;
    const engine::SceneObject* action = m_actionCamera.find(scene());
    if (!action) return;
    const auto* actionCamera = action->getComponent<engine::Camera>();
    const bool bulletTime = actionCamera && actionCamera->isActiveAndEnabled();
    // Bullet time has a HUD of its own; the normal panels come back with the normal view. The
    // other view's panel always goes: left up, the unscoped stick and buttons would sit behind
    // the scope, and the hold-breath button on the walk stick.
    showPanel(Zooming ? kPanelUnscoped : kPanelScoped, false);
    showPanel(Zooming ? kPanelScoped : kPanelUnscoped, !bulletTime);
    showPanel(kPanelNormal, !bulletTime);
    showPanel(kPanelBulletTime, bulletTime);
}

void Gun::showPanel(std::size_t index, bool show) {
    // A rifle without a canvas is allowed and stays silent; a canvas with too few children is
    // reported.
    if (!canvas) return;
    if (index >= panels.size()) {
        reportOnce("canvas", engine::cat("has ", panels.size(), " children, the HUD needs ", kPanelCount,
                                         "; the missing panels are not switched"));
        return;
    }
    if (engine::SceneObject* panel = panels[index].get()) panel->setActive(show);
}

// --- helpers ---------------------------------------------------------------------------------

void Gun::playSound(const engine::AudioClipRef& sound) {
    if (!sound) return;
    if (engine::AudioSource* source = audiosource.get()) source->playOneShot(sound);
}

void Gun::clearFireRequest() {
    // Clears the flag at its source, the same one FPSInputController reads in its onFrame.
    if (FPSInputController* flags = inputFlags()) flags->fire = false;
}

FPSInputController* Gun::inputFlags() const {
    // The rifle's own root is tried first; the scene-wide player lookup serves a rifle whose root
    // carries no input controller.
    if (auto* flags = transform().root().object().getComponent<FPSInputController>()) return flags;
    if (const engine::SceneObject* player = m_player.find(scene())) return player->getComponent<FPSInputController>();
    return nullptr;
}

mission::GameScript* Gun::controller() const {
    engine::SceneObject* game = m_game.find(scene());
    return game ? game->getComponent<mission::GameScript>() : nullptr;
}

bool Gun::paused() const {
    const mission::GameScript* game = controller();
    // Without a GameScript the game counts as running.
    return game && game->isPause;
}

// timefire and cooldowntime are stored from this float, so comparisons against them use equally
// rounded values.
float Gun::now() const { return static_cast<float>(time().gameTime()); }

} // namespace game::weapon
