/*
 * Drives the application loop over a headless runtime with a null renderer and counts, through a
 * component, how many frames really ran before a limit or a quit request ended it. The Screen
 * tests need no runtime: they set values on a bare Screen and check how bad input is replaced, how
 * changes are counted, and how target, vsync and host override combine into the pacing.
 */
#include "engine/platform/AppLoop.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/Headless.h"

#include <gtest/gtest.h>

namespace {

class QuitAfter : public engine::Component {
public:
    int frames = 0;
    int limit = 3;
    void onFrame() override {
        // Counts before comparing, so the frame that asks to quit is itself counted.
        if (++frames >= limit) runtime().requestQuit();
    }
};

TEST(AppLoop, HeadlessRunsFramesUntilTheLimitOrAQuit) {
    test::Headless run;
    auto& renderer = run.runtime().addSystem(engine::RenderSystem::createNull(640, 480));
    auto& screen = run.runtime().addSystem(std::make_unique<engine::platform::Screen>());
    QuitAfter* quitter = nullptr;
    run.load([&](engine::Scene& scene) { quitter = scene.createObject("Quitter").addComponent<QuitAfter>(); });
    quitter->limit = 1000;

    engine::platform::AppLoop loop(run.runtime(), nullptr);
    EXPECT_EQ(screen.width(), 640);
    EXPECT_EQ(screen.height(), 480);
    EXPECT_EQ(loop.run(5), 5);
    EXPECT_EQ(quitter->frames, 5);

    // The count stands at 5, so the limit of 8 is reached after three more frames. Passing 0 sets
    // no frame limit, which leaves the quit request to end the run.
    quitter->limit = 8;
    EXPECT_EQ(loop.run(0), 3); // the frame that asks to quit is the last one
    EXPECT_EQ(quitter->frames, 8);
    EXPECT_TRUE(loop.stopping());
    EXPECT_FALSE(loop.frame());
    EXPECT_EQ(quitter->frames, 8);
    EXPECT_EQ(renderer.width(), 640);
}

TEST(Screen, KeepsSettingsAndBumpsTheRevision) {
    engine::platform::Screen screen;
    const unsigned r0 = screen.revision();
    screen.setOrientation(static_cast<engine::platform::ScreenOrientation>(42)); // bad value
    EXPECT_EQ(screen.orientation(), engine::platform::ScreenOrientation::AutoRotation);
    screen.setSleepTimeout(engine::platform::Screen::kNeverSleep);
    screen.setTargetFrameRate(60);
    // Three setter calls, three steps of the revision: the call with the out-of-range orientation
    // is included.
    EXPECT_EQ(screen.revision(), r0 + 3);
    EXPECT_EQ(screen.targetFrameRate(), 60);
    screen.setSize(0, -5);
    EXPECT_EQ(screen.width(), 1);
    EXPECT_EQ(screen.height(), 1);
}

// What the loop paces to: the game's target, the display's refresh or nothing; the host's
// --max-fps ceiling over all of them while set.
TEST(Screen, PacesToTheTargetOrTheDisplayUnlessTheHostOverrides) {
    // An override of -1 means the host has set none, 0 removes every cap and a positive value is a
    // ceiling. A paced rate of 0 means no waiting for a target; the display's refresh paces only
    // when pacedVsync is true.
    struct Case {
        int target;
        bool vsync;
        int override;
        int paced;
        bool pacedVsync;
    };
    const Case cases[] = {
        {60, true, -1, 60, false}, // a target is held by waiting
        {0, true, -1, 0, true},    // the display's refresh
        {0, false, -1, 0, false},  // unlimited
        {60, true, 0, 0, false},   // the host lifts every cap
        {0, true, 240, 240, false},
    };
    for (const Case& c : cases) {
        engine::platform::Screen screen;
        screen.setTargetFrameRate(c.target);
        screen.setVsync(c.vsync);
        screen.setFrameRateOverride(c.override);
        EXPECT_EQ(screen.pacedFrameRate(), c.paced) << c.target << " " << c.vsync << " " << c.override;
        EXPECT_EQ(screen.pacedVsync(), c.pacedVsync) << c.target << " " << c.vsync << " " << c.override;
    }
}

} // namespace
