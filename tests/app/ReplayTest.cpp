// A recorded session replayed twice into the real mission scene gives the same game.
#include "app/host/GameHost.h"
#include "engine/core/Clock.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecording.h"
#include "engine/scene/Registry.h"
#include "game/core/SceneNames.h"
#include "game/core/SettingsKeys.h"
#include "game/weapon/FPSController.h"
#include "game/weapon/Gun.h"
#include "tests/app/MissionHost.h"
#include "tests/support/Headless.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Holds plain copies, because the host and the scene the numbers come from are gone once play
// returns.
struct Outcome {
    engine::Vec3 position;
    float yaw = 0, pitch = 0, fieldOfView = 0;
    int ammo = 0, state = 0;
    bool scoped = false;
    double gameTime = 0;
};

// Each call builds its own folder, settings store and host, so apart from the global component
// registry the second run inherits nothing from the first. The locals are destroyed in reverse
// order: the host goes before the store it was given, and the folder last.
Outcome play(const engine::InputRecording& recording, int frames) {
    app::registerAllComponents(engine::Registry::global());
    test::TempDir folder;
    auto settings = engine::platform::SettingsStore::open(folder / "settings.db");
    settings->setInt(game::core::kLevel, 3);
    app::HostOptions options = test::missionHostOptions(*settings);
    // Both runs need the same seed, as a different one could change whatever the game draws at
    // random.
    options.seed = 7;
    auto host = app::GameHost::create(options);
    engine::Runtime& rt = host->runtime();
    test::useMissionScenes(rt, options);
    EXPECT_TRUE(rt.loadSceneNow(game::core::kMissionScene));
    rt.system<engine::Input>()->replay(recording);
    host->run(frames);
    const auto* gun = rt.scene().findComponent<game::weapon::Gun>();
    const auto* look = rt.scene().findComponent<game::weapon::FPSController>();
    Outcome o;
    o.position = rt.scene().findWithTag(game::core::kTagPlayer)->transform().position();
    // The look's rotationX is read as yaw and rotationY as pitch; the check for a turn to the
    // right relies on this pairing.
    o.yaw = look->rotationX;
    o.pitch = look->rotationY;
    o.fieldOfView = rt.scene().findByName("Player/Gun/Main Camera")->getComponent<engine::Camera>()->fieldOfView;
    o.ammo = gun->AmmoIn;
    o.state = gun->gunState;
    o.scoped = gun->Zooming;
    o.gameTime = rt.clock().gameTime();
    return o;
}

TEST(Replay, ARecordedSessionPlaysTheSameTwice) {
    auto recording = engine::InputRecording::load(SNIPER_SOURCE_DIR "/docs/replays/scoped-shot.json");
    ASSERT_TRUE(recording);
    // Walk a little as well, so the mover and the physics take part.
    recording->frames.insert(recording->frames.begin(),
                             {5, {engine::InputEvent{.type = engine::InputEvent::Type::Axis, .name = "Vertical", .value = 1}}});
    // The previous insert moved the session back by one entry, so this lands between the two: 5,
    // then 25, then the recorded frames. It sets the axis back to 0.
    recording->frames.insert(recording->frames.begin() + 1,
                             {25, {engine::InputEvent{.type = engine::InputEvent::Type::Axis, .name = "Vertical", .value = 0}}});
    const Outcome a = play(*recording, 480);
    const Outcome b = play(*recording, 480);
    // Shows that the session really did something; two runs in which nothing happened would also
    // compare equal.
    EXPECT_TRUE(a.scoped) << "the session scoped";
    EXPECT_EQ(a.ammo, 0) << "and fired its one cartridge";
    EXPECT_GT(a.yaw, 5.0f) << "after turning right";
    // The comparisons are exact, with no tolerance, so the smallest drift between the runs fails.
    EXPECT_EQ(a.position, b.position);
    EXPECT_EQ(a.yaw, b.yaw);
    EXPECT_EQ(a.pitch, b.pitch);
    EXPECT_EQ(a.fieldOfView, b.fieldOfView);
    EXPECT_EQ(a.ammo, b.ammo);
    EXPECT_EQ(a.state, b.state);
    EXPECT_EQ(a.gameTime, b.gameTime);
}

} // namespace
