#pragma once

#include "app/bot/BotProfile.h"
#include "app/bot/Takedowns.h"
#include "engine/core/Random.h"
#include "engine/core/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Handle.h"

#include <optional>
#include <string>
#include <vector>

namespace game::mission {
class GameScript;
class PickUpHpScript;
} // namespace game::mission
namespace game::weapon {
class CNcontrol;
class FPSController;
class Gun;
} // namespace game::weapon
namespace engine {
class Camera;
}

namespace app {

/// Plays a mission the way a player does: it drags the look pad (the look axes), and presses the
/// scope, hold-breath and fire buttons through the same on-screen handlers a finger reaches. It
/// picks what the mission asks for (a soldier beyond the objective distance, the leader, the
/// squad, the tanker), turns onto it unscoped, raises the scope, holds its breath, leads a moving
/// target and allows for the bullet's drop, and fires only when the bullet's path meets the aim
/// point. Soldiers shooting at the player come first, whatever the objective; among the others it
/// prefers shots whose line passes no other soldier, so that it does not alert the squad. With nothing in
/// sight it walks towards the nearest target until one comes into view, and low on health it
/// fetches the nearest health packet.
/// It reads the world as a player sees it (positions, line of sight); it never moves the view or
/// the player itself.
class AutoplayBot : public engine::Component {
public:
    static void describe(engine::TypeBuilder<AutoplayBot>& type);

    /// Seconds between two progress lines in the log; 0 for none.
    float reportEvery = 10.0f;
    /// Shots fired so far, and what went down: soldiers, tankers and barrels (for the progress
    /// lines and tests).
    int shots = 0;
    int kills = 0;
    const Takedowns& takedowns() const { return m_takedowns; }

    /// How it plays; set before its first frame (the quick profile unless told otherwise).
    void setProfile(const BotProfile& profile) { m_profile = profile; }
    const BotProfile& profile() const { return m_profile; }

    void onFirstUpdate() override;
    void onFrame() override;

private:
    struct Target {
        engine::Ref<engine::SceneObject> root;
        /// The collider a shot must meet (a head zone, or the prop itself).
        engine::Ref<engine::SceneObject> aim;
        engine::Vec3 lastPosition;
        engine::Vec3 velocity;
        bool seen = false;
        /// Not what the mission asks for, only a soldier shooting at the player.
        bool threatOnly = false;
        /// An explosive barrel: worth a shot when its blast (`reach` metres) would catch soldiers.
        bool barrel = false;
        float reach = 0.0f;
        /// Height of a prop's middle above its root, metres.
        float middle = 0.0f;
    };
    enum class Phase { Looking, Firing, Recovering };

    bool ready() const;
    game::weapon::Gun* rifleInHand() const;
    void gatherTargets();
    /// Where the target is seen and struck: the head zone, or the middle of a prop, unled.
    static engine::Vec3 sightPoint(const Target& target);
    /// The point to aim at for the chosen target, led and raised for the flight; false if it is gone.
    bool aimPoint(const Target& target, engine::Vec3& point) const;
    bool inSight(const Target& target, engine::Vec3 point) const;
    bool inSightFrom(engine::Vec3 eye, const Target& target, engine::Vec3 point) const;
    /// A spot a few steps aside from which targets are in sight, while none is from here.
    std::optional<engine::Vec3> lookout();
    int chooseTarget();
    /// Soldiers the mission asks for (or shooting at the player) that a barrel's blast would catch.
    int caughtBy(const Target& barrel) const;
    /// Soldiers other than `target` close enough to the shot's line (through the target and on
    /// beyond it: a bullet flies on after a kill) to be alerted by it.
    int bystanders(const Target& target, engine::Vec3 eye, engine::Vec3 point) const;
    /// Drives the look axes towards `direction`; returns the remaining error in degrees.
    float steer(engine::Vec3 direction);
    /// The nearest health packet when health runs low, else null.
    engine::SceneObject* packetToFetch() const;
    /// Walks towards `point` on the walk stick; with `face` it also turns the view that way.
    void walkTowards(engine::Vec3 point, bool face);
    void stopWalking();
    void press(void (game::weapon::CNcontrol::*handler)(bool), bool& held, bool down);
    void report(const char* what);

    // One frame's phases, in the order onFrame() runs them.
    static bool missionOver(const game::mission::GameScript& gs);
    /// Lets go of every control and writes the last line, once the mission has ended.
    void finish(const game::mission::GameScript& gs);
    /// Counts what went down since the last frame, whoever brought it down.
    void countTakedowns();
    void reportProgress();
    /// Follows each target's velocity, for leading it.
    void trackTargets(float dt);
    /// Releases the fire button after a shot and waits for the rifle; true once it may look again.
    bool shotDone();
    /// Gathers and judges the targets again when it is time, or when the chosen one is gone.
    void pickTarget(float dt);
    /// On the way to a packet with nobody in sight: scope down, breath out.
    void lowerRifle(const game::weapon::Gun& gun);
    /// Nobody in sight: waits a moment, then steps aside for a line of sight or closes in.
    void search(const game::weapon::Gun& gun, float dt);
    void closeIn();
    /// Aims at the chosen target and fires once the view has settled on it.
    void engage(game::weapon::Gun& gun, const game::mission::GameScript& gs, float dt);
    /// Turns onto `point`, raising and lowering the scope and holding breath; the error in degrees.
    float aim(const game::weapon::Gun& gun, engine::Vec3 point);
    /// Drops a target held too long and takes the next.
    void giveUp();
    bool onTarget(const game::weapon::Gun& gun, const Target& target, engine::Vec3 point, float error) const;
    /// True while a shot that would alert others waits for a clearer line.
    bool holdFire(const Target& target, const game::mission::GameScript& gs, float dt);
    void pullTrigger(const game::weapon::Gun& gun);
    /// A new target: the profile's reaction and settling time, and a fresh aim error.
    void takeNewTarget();
    /// A fresh aim error and lead for the next shot (a player's hand is never the same twice).
    void drawAimError();
    /// Where a player aims on `target`: the head, or the chest when his error at this distance
    /// is wider than the head.
    engine::Vec3 aimedPart(const Target& target, engine::Vec3 eye) const;
    /// The aim error's offset at `point`, metres.
    engine::Vec3 slip(engine::Vec3 point) const;
    /// One draw of a normal distribution, cut at three deviations.
    float gaussian();

    engine::Ref<game::mission::GameScript> m_game;
    engine::Ref<game::weapon::FPSController> m_look;
    engine::Ref<game::weapon::CNcontrol> m_controls;
    engine::Ref<engine::Camera> m_camera;
    std::vector<Target> m_targets;
    mutable engine::Ref<game::weapon::Gun> m_rifle;
    std::vector<engine::Ref<game::mission::PickUpHpScript>> m_packets;
    /// Every soldier of the level (alive), for judging who a shot's line would alert.
    std::vector<engine::Ref<engine::SceneObject>> m_soldiers;
    int m_current = -1;
    /// Soldiers the chosen shot would alert, and how long the bot has held it for a clearer line.
    int m_alerting = 0;
    float m_heldFor = 0.0f;
    Phase m_phase = Phase::Looking;
    int m_frame = 0;
    float m_nextScan = 0.0f;
    float m_nextReport = 0.0f;
    float m_unseenFor = 0.0f;
    float m_phaseTime = 0.0f;
    /// The rifle's time of its last shot when fire was pressed: a new one means it fired.
    float m_fireTime = 0.0f;
    engine::Vec3 m_lastPlayer;
    std::optional<engine::Vec3> m_lookout;
    float m_lookoutFor = 0.0f;
    float m_stuckFor = 0.0f;
    float m_sideStep = 0.0f;
    bool m_fireHeld = false;
    bool m_scopeHeld = false;
    bool m_breathHeld = false;
    bool m_walking = false;
    bool m_done = false;

    /// The last barrel judged would catch a soldier shooting at the player.
    mutable bool m_caughtShooter = false;
    BotProfile m_profile;
    Takedowns m_takedowns;
    /// The bot's own draws, seeded from the game's generator, so that a seed replays.
    engine::Random m_random;
    float m_reactLeft = 0.0f;
    /// Seconds the scoped view has stayed on the target, and how long it must before a shot.
    float m_onTargetFor = 0.0f;
    float m_settleNeeded = 0.0f;
    /// This shot's aim error (degrees right and up) and the share of the lead it takes.
    float m_slipRight = 0.0f;
    float m_slipUp = 0.0f;
    float m_lead = 1.0f;
};

} // namespace app
