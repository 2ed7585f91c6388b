// Ten thousand random clicks and key presses over the generated menu in one process: nothing
// breaks and nothing stored leaves its domain.
#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/platform/InputSink.h"
#include "engine/scene/Scene.h"
#include "game/core/SceneNames.h"
#include "game/core/SettingsKeys.h"
#include "game/core/StoredValues.h"
#include "game/frontend/MenuScript.h"
#include "tests/app/MissionHost.h"

#include <gtest/gtest.h>

namespace menu_fuzz_test {

using engine::platform::Key;
using engine::platform::PointerButton;

/// What may be stored after any play: a level to play, unlock and owned flags of the right
/// length with level 1 and rifle 0 in them, a rifle index, points never below where they started.
void expectSoundStore(const engine::Settings& s, int startPoints, int action) {
    SCOPED_TRACE(testing::Message() << "after action " << action);
    const int level = s.getInt(game::core::kLevel, 1);
    EXPECT_GE(level, 1);
    EXPECT_LE(level, 36);
    const int rifle = s.getInt(game::core::kCurrentSniper, 0);
    EXPECT_GE(rifle, 0);
    EXPECT_LE(rifle, 4);
    const int points = s.getInt(game::core::kPoints, 0);
    EXPECT_GE(points, 0);
    EXPECT_LE(points, startPoints);
    const auto levels = game::core::getBoolArray(s, game::core::kLevelControl, false, 36);
    ASSERT_EQ(levels.size(), 36u);
    EXPECT_TRUE(levels[0]);
    const auto rifles = game::core::getBoolArray(s, game::core::kSniperBought, false, 5);
    ASSERT_EQ(rifles.size(), 5u);
    EXPECT_TRUE(rifles[0]);
    EXPECT_TRUE(rifles[static_cast<std::size_t>(rifle)]) << "the rifle in use is owned";
}

TEST(MenuFuzz, TenThousandRandomClicksAndKeysBreakNothing) {
    test::TempDir folder;
    auto settings = test::settingsAtLevel(folder.path(), 1);
    // Enough points to buy now and then, so purchases are part of the mix.
    const int startPoints = 9000;
    settings->setInt(game::core::kPoints, startPoints);
    auto host = test::missionHost(*settings);
    ASSERT_TRUE(host);
    engine::Runtime& rt = host->runtime();
    ASSERT_TRUE(rt.loadSceneNow(game::core::kMenuScene));
    app::InputBridge& input = host->inputBridge();
    engine::Random random(20261230);
    const Key keys[] = {Key::Escape, Key::Escape, Key::Enter, Key::Space, Key::Left, Key::Right};
    int missions = 0, exits = 0;
    for (int action = 0; action < 10000; ++action) {
        const int kind = random.range(0, 10);
        if (kind < 8) {
            const engine::Vec2 at{random.range(0.0f, 1280.0f), random.range(0.0f, 720.0f)};
            input.pointerDown(PointerButton::Left, at);
            rt.step();
            // Now and then the finger slides off before it lifts.
            const engine::Vec2 up = random.range(0, 6) == 0 ? engine::Vec2{random.range(0.0f, 1280.0f), at.y} : at;
            input.pointerUp(PointerButton::Left, up);
        } else {
            const Key key = keys[random.range(0, 6)];
            input.keyDown(key, false);
            rt.step();
            input.keyUp(key);
        }
        for (int f = random.range(1, 4); f > 0; --f) rt.step();
        ASSERT_FALSE(rt.sceneLoadFailed());
        // A level chosen or the exit asked for: the player comes back to a fresh menu (the loading
        // bar is the menu's own; the mission's road is tested elsewhere).
        const auto* menu = rt.scene().findComponent<game::frontend::MenuScript>();
        ASSERT_NE(menu, nullptr);
        const bool loading = menu->state() == game::frontend::menuState::loadingMenu;
        const bool exiting = menu->exitRequested();
        missions += loading ? 1 : 0;
        exits += exiting ? 1 : 0;
        if (loading || exiting) {
            ASSERT_TRUE(rt.loadSceneNow(game::core::kMenuScene));
        }
        if (action % 500 == 0) expectSoundStore(*settings, startPoints, action);
    }
    expectSoundStore(*settings, startPoints, 10000);
    // The random player reached the end states too, or the test proved little.
    EXPECT_GT(missions, 0);
    EXPECT_GT(exits, 0);
    EXPECT_TRUE(rt.quitRequested());
}

} // namespace menu_fuzz_test
