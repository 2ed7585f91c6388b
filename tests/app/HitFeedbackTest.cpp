// What the player sees and hears of a hit, in the generated mission scene through the whole game:
// a red glow on the side the shot came from with a hit sound, and at low health every edge
// pulsing with the heartbeat.
#include "engine/audio/AudioSource.h"
#include "game/enemies/soldier/Enemy.h"
#include "game/mission/HitFeedback.h"
#include "game/mission/playerDamageControl.h"
#include "tests/app/MissionPlay.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using game::enemies::soldier::Enemy;
using game::mission::HitFeedback;

class HitFeel : public test::MissionPlay {
protected:
    engine::SceneObject& player() { return *rt().scene().findWithTag(game::core::kTagPlayer); }
    HitFeedback& feel() { return *player().getComponent<HitFeedback>(); }
    int health() { return player().getComponent<game::mission::playerDamageControl>()->playerHP; }
};

TEST_F(HitFeel, AShotFromTheLeftGlowsOnTheLeftEdgeWithAHitSoundAndFades) {
    start(3);
    Enemy* soldier = nullptr;
    const engine::Vec3 at = player().transform().position();
    for (Enemy* e : rt().scene().findComponents<Enemy>())
        if (!soldier || distance(e->transform().position(), at) < distance(soldier->transform().position(), at))
            soldier = e;
    ASSERT_NE(soldier, nullptr);
    // He alone may shoot: his comrades would join in from every side.
    for (Enemy* e : rt().scene().findComponents<Enemy>())
        if (e != soldier) e->setEnabled(false);
    // Six metres in front of him, looking a quarter turn to the right of him.
    const engine::Transform& t = soldier->transform();
    engine::Vec3 spot = t.position() + t.forward() * 6.0f;
    spot.y = at.y;
    player().transform().setPosition(spot);
    seconds(0.1f);
    const engine::Vec3 eye = mainCamera().transform().position();
    const engine::Vec3 toHim = t.position() - eye;
    const float yaw = std::atan2(toHim.x, toHim.z) + 1.5707963f;
    aimAt(eye + engine::Vec3{std::sin(yaw), 0, std::cos(yaw)} * 10.0f);
    EXPECT_EQ(feel().edgeAlpha(HitFeedback::kLeft), 0.0f) << "nothing glows before a hit";

    const int full = health();
    auto* source = find("Canvas/HitFlash")->getComponent<engine::AudioSource>();
    runUntil([&] { return health() < full; }, 20.0f);
    ASSERT_LT(health(), full) << "he shot the player";
    host->run(1);
    EXPECT_GT(feel().edgeAlpha(HitFeedback::kLeft), 0.5f);
    EXPECT_EQ(feel().edgeAlpha(HitFeedback::kRight), 0.0f);
    EXPECT_LT(feel().edgeAlpha(HitFeedback::kFront), 0.3f);
    EXPECT_GE(source->oneShotCount(), 1) << "the hit sound plays";

    // With nobody firing any more, the glow is gone within a second.
    for (Enemy* e : rt().scene().findComponents<Enemy>()) e->setEnabled(false);
    seconds(1.0f);
    for (std::size_t edge = 0; edge < HitFeedback::kEdgeCount; ++edge) EXPECT_EQ(feel().edgeAlpha(edge), 0.0f);
}

TEST_F(HitFeel, AtLowHealthEveryEdgePulsesWithTheHeartbeat) {
    start(1);
    for (std::size_t edge = 0; edge < HitFeedback::kEdgeCount; ++edge) EXPECT_EQ(feel().edgeAlpha(edge), 0.0f);
    controller->playerHP = 20.0f;
    float lowest = 1.0f, highest = 0.0f;
    for (int frame = 0; frame < 90; ++frame) {
        rt().step();
        lowest = std::min(lowest, feel().edgeAlpha(HitFeedback::kBack));
        highest = std::max(highest, feel().edgeAlpha(HitFeedback::kBack));
        EXPECT_GT(feel().edgeAlpha(HitFeedback::kLeft), 0.0f);
    }
    EXPECT_GT(highest, 0.35f);
    EXPECT_LT(lowest, 0.6f * highest) << "it pulses";
    EXPECT_NE(find("Canvas/GamePanel/HPSlider/CriticalAudio"), nullptr) << "the heartbeat plays";

    // Over, the pulse stops with the health bar's warning.
    controller->gameTime = 0.05f;
    seconds(0.5f);
    for (std::size_t edge = 0; edge < HitFeedback::kEdgeCount; ++edge) EXPECT_EQ(feel().edgeAlpha(edge), 0.0f);
}

} // namespace
