/*
 * Tests the player's health and the bar that shows it, both tied to the mission controller. A hit
 * lowers the player's own whole-number health and copies it to the controller as a float; the
 * controller decides on failure in its next frame, and the bar reads the controller's copy, not
 * the player's. PlayerScene covers the first half of this path and BarScene the second, where
 * tests write the copy directly. Both run one frame while being built, so a test starts with the
 * first updates done.
 */
#include "engine/core/Vec.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/mission/GameScript.h"
#include "game/mission/HPSliderScript.h"
#include "game/mission/playerDamageControl.h"
#include "tests/game/mission/ControllerScene.h"
#include "tests/support/Headless.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using game::mission::GameScript;
using game::mission::HPSliderScript;
using game::mission::playerDamageControl;

// The controller on "Game" and the player tagged "Player" with its health, after the first frame.
struct PlayerScene {
    // The seed goes to the headless runtime; a test that depends on the spread of random damage
    // passes its own.
    explicit PlayerScene(std::uint64_t seed = 7) : h(test::HeadlessOptions{.seed = seed}) {
        h.load([&](engine::Scene& s) {
            game = &healthtest::addController(s);
            engine::SceneObject& player = s.createObject("Player");
            player.setTag("Player");
            health = player.addComponent<playerDamageControl>();
            // A child below the player, from which a message can be sent up to the health
            // component.
            s.createObject("Rifle", &player);
        });
        h.frames(1);
    }

    test::Headless h;
    GameScript* game = nullptr;
    playerDamageControl* health = nullptr;
};

TEST(PlayerHealth, EachShotTakesOneToNinePointsWithBothEndsDrawn) {
    PlayerScene scene(12345);
    ASSERT_EQ(scene.health->gscript.get(), scene.game) << "the first update finds the controller";
    // 2000 hits of at most 9 take no more than 18,000 points, so health stays far above 0, where
    // hits would stop counting. The value is also small enough for a float to hold exactly, which
    // the equality check on the controller's copy relies on.
    scene.health->playerHP = 1'000'000;
    std::map<int, int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int before = scene.health->playerHP;
        scene.health->ApplyDamage();
        const int damage = before - scene.health->playerHP;
        ASSERT_GE(damage, 1);
        ASSERT_LE(damage, 9);
        ++seen[damage];
        ASSERT_EQ(scene.game->playerHP, static_cast<float>(scene.health->playerHP)) << "every hit reports the value";
    }
    // Nine different amounts, all checked to lie within 1 to 9, mean that each of them was drawn.
    EXPECT_EQ(seen.size(), 9u) << "every amount from 1 to 9 turns up";
}

TEST(PlayerHealth, AHitDependsOnWhetherThePlayerIsStillAlive) {
    struct Case {
        int start;
        int lowest, highest; // health after one hit
        bool clearsFailure;
    };
    // The bounds are start - 9 and start - 1 while the player is alive: from 4 that gives -5 to 3,
    // with no stop at 0. At 0 or below a hit takes nothing, but it clears the failure flag.
    const Case cases[] = {
        {100, 91, 99, false}, {10, 1, 9, false}, {9, 0, 8, false},
        {4, -5, 3, false}, // may fall below 0
        {1, -8, 0, false},  {0, 0, 0, true},   {-5, -5, -5, true},
    };
    for (const Case& c : cases) {
        PlayerScene scene;
        scene.health->playerHP = c.start;
        // Raised by hand so that clearing it can be seen. No frame runs before the checks, since
        // the controller would raise it again for a dead player.
        scene.game->isGameFailed = true;
        scene.health->ApplyDamage();
        EXPECT_GE(scene.health->playerHP, c.lowest) << "from " << c.start;
        EXPECT_LE(scene.health->playerHP, c.highest) << "from " << c.start;
        EXPECT_EQ(scene.game->playerHP, static_cast<float>(scene.health->playerHP)) << "from " << c.start;
        EXPECT_EQ(scene.game->isGameFailed, !c.clearsFailure) << "from " << c.start;
    }
}

TEST(PlayerHealth, DeathFailsTheMissionNextFrameAndAHitAfterDeathOnlyDelaysIt) {
    PlayerScene scene;
    int hits = 0;
    while (scene.health->playerHP > 0) {
        scene.health->ApplyDamage();
        // Each hit takes at least one point, so 100 points cannot outlast 100 hits; the limit only
        // stops a loop in which damage has no effect.
        ASSERT_LE(++hits, 100);
    }
    // Eleven hits of 9 take 99 and leave 1 point, so a twelfth is needed. That last hit lands on
    // at least 1 point, hence the lowest possible end of 1 - 9 = -8.
    EXPECT_GE(hits, 12) << "100 points last at least twelve shots of at most 9";
    EXPECT_GE(scene.health->playerHP, -8);
    EXPECT_FALSE(scene.game->isGameFailed) << "the controller notices in its own frame";
    scene.h.frames(1);
    EXPECT_TRUE(scene.game->isGameFailed);

    const int dead = scene.health->playerHP;
    // The flag drops at once, but health and the controller's copy stay as they were, so the next
    // frame fails the mission again.
    scene.health->ApplyDamage();
    EXPECT_EQ(scene.health->playerHP, dead);
    EXPECT_FALSE(scene.game->isGameFailed);
    scene.h.frames(1);
    EXPECT_TRUE(scene.game->isGameFailed) << "the controller's copy is still at or below 0";
}

TEST(PlayerHealth, ABlastMessageCountsAsOneShotWhateverItsAmount) {
    PlayerScene scene;
    // Sent from the rifle, the message climbs to the parent that holds the health. Had the 40 been
    // used, health would be 60, outside the range of 91 to 99 checked below.
    scene.h.scene().findByName("Player/Rifle")->sendMessageUpwards("ApplyDamage", 40.0f);
    EXPECT_GE(scene.health->playerHP, 91);
    EXPECT_LE(scene.health->playerHP, 99);
    EXPECT_EQ(scene.h.log().count(engine::log::Level::Error), 0);
}

TEST(PlayerHealth, WithoutAControllerHitsStillCount) {
    test::Headless h;
    playerDamageControl* health = nullptr;
    h.load([&](engine::Scene& s) { health = s.createObject("Player").addComponent<playerDamageControl>(); });
    h.frames(1);
    // Health 0 and then 50 take a hit through both branches, for a dead and a living player; each
    // of them otherwise writes to the controller, which does not exist here.
    health->playerHP = 0;
    health->ApplyDamage();
    health->playerHP = 50;
    health->ApplyDamage();
    EXPECT_LT(health->playerHP, 50);
}

// The bar on "Game" beside the controller, its fill image under it, and the warning sound.
struct BarScene {
    explicit BarScene(float startHp = 100.0f) {
        h.load([&](engine::Scene& s) {
            game = &healthtest::addController(s);
            // Current and starting health are both set before the first frame, so the bar takes
            // its maximum from startHp and begins full.
            game->playerHP = startHp;
            game->playerStartHp = startHp;
            engine::SceneObject& canvas = s.createObject("Canvas");
            canvas.addComponent<engine::ui::RectTransform>();
            engine::SceneObject& barObject = s.createObject("HP", &canvas);
            barObject.addComponent<engine::ui::RectTransform>();
            bar = barObject.addComponent<engine::ui::Slider>();
            engine::SceneObject& area = s.createObject("Fill Area", &barObject);
            area.addComponent<engine::ui::RectTransform>();
            engine::SceneObject& fill = s.createObject("Fill", &area);
            bar->fillRect = fill.addComponent<engine::ui::RectTransform>();
            fillImage = fill.addComponent<engine::ui::Image>();
            warning = &s.createObject("CriticalSound");
            // The script sits on the controller's own object, while the slider and the sound
            // object are handed to it directly.
            auto* script = game->object().addComponent<HPSliderScript>();
            script->_sliderHP = bar;
            script->criticalAudio = warning;
        });
        h.frames(1);
    }

    test::Headless h;
    GameScript* game = nullptr;
    engine::ui::Slider* bar = nullptr;
    engine::ui::Image* fillImage = nullptr;
    engine::SceneObject* warning = nullptr;
};

TEST(HealthBar, ShowsTheControllersCopyInThreeBands) {
    struct Case {
        float hp;
        float shown;
        engine::Color colour;
        bool warning;
    };
    // With 100 as the start, 50 and above is healthy, 26 to 49 wounded and 25 or less critical.
    // The rows at 50, 49, 26 and 25 fix both edges. 150 and -5 show that the bar stays within 0 to
    // 100 while the colour still follows the health.
    const Case cases[] = {
        {100, 100, HPSliderScript::kHealthy, false}, {150, 100, HPSliderScript::kHealthy, false},
        {50, 50, HPSliderScript::kHealthy, false},   {49, 49, HPSliderScript::kWounded, false},
        {26, 26, HPSliderScript::kWounded, false},   {25, 25, HPSliderScript::kCritical, true},
        {1, 1, HPSliderScript::kCritical, true},     {-5, 0, HPSliderScript::kCritical, true},
    };
    // One scene serves all rows, so each frame has to replace the colour and warning state left by
    // the row before.
    BarScene scene;
    EXPECT_EQ(scene.bar->maxValue(), 100.0f);
    for (const Case& c : cases) {
        scene.game->playerHP = c.hp;
        scene.h.frames(1);
        EXPECT_EQ(scene.bar->value(), c.shown) << "at " << c.hp;
        EXPECT_EQ(scene.fillImage->color, c.colour) << "at " << c.hp;
        EXPECT_EQ(scene.warning->activeSelf(), c.warning) << "at " << c.hp;
    }
    // Back up from red: the warning goes off again.
    scene.game->playerHP = 80;
    scene.h.frames(1);
    EXPECT_FALSE(scene.warning->activeSelf());
    EXPECT_EQ(scene.fillImage->color, HPSliderScript::kHealthy);
}

TEST(HealthBar, BandsFollowTheStartingHealth) {
    BarScene scene(200.0f);
    EXPECT_EQ(scene.bar->maxValue(), 200.0f);
    // The limits are shares of the starting health: half of 200 is 100 and a quarter is 50. With
    // fixed limits of 50 and 25, the 99 here would still count as healthy.
    const std::pair<float, engine::Color> cases[] = {
        {100, HPSliderScript::kHealthy}, {99, HPSliderScript::kWounded}, {51, HPSliderScript::kWounded},
        {50, HPSliderScript::kCritical}};
    for (const auto& [hp, colour] : cases) {
        scene.game->playerHP = hp;
        scene.h.frames(1);
        EXPECT_EQ(scene.fillImage->color, colour) << "at " << hp << " of 200";
    }
}

TEST(HealthBar, MissingPartsAreSkipped) {
    test::Headless h;
    h.load([&](engine::Scene& s) {
        GameScript& game = healthtest::addController(s);
        // Two incomplete set-ups: this one has a controller but no bar or sound; the second has a
        // bar without a fill image, on an object that holds no controller.
        game.object().addComponent<HPSliderScript>(); // no bar, no sound
        engine::SceneObject& other = s.createObject("Bar without fill");
        auto* bar = other.addComponent<engine::ui::Slider>();
        other.addComponent<HPSliderScript>()->_sliderHP = bar;
    });
    h.frames(3);
    EXPECT_EQ(h.log().count(engine::log::Level::Error), 0);
}

} // namespace
