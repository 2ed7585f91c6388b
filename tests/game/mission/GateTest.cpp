/*
 * Checks the gate that sends a walker to a roof or ground point behind a black screen, and the
 * fade that clears this screen again. GateScene builds the physics world, gate, panel, fader and
 * walker; walkIn pushes the walker into the trigger and runs frames until its position changes,
 * after which the tests read walker, panel and fade. The SceneFade tests need only a panel and a
 * fader. Everything runs at a fixed 1/60 s per frame, because the expected alphas and frame counts
 * follow from that step.
 */
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/mission/GateScript.h"
#include "game/mission/SceneFadeInOut.h"
#include "tests/support/Headless.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using game::mission::GateScript;
using game::mission::SceneFadeInOut;

constexpr float k60Fps = 1.0f / 60.0f;
// Both destinations lie outside the gate's volume, which spans -2 to 2 m in X and Z and -1 to 3 m
// in Y, so an arriving walker does not stand in the gate again.
const engine::Vec3 kRoof{0, 20, 0};
const engine::Vec3 kDown{30, 0.5f, 5};
// Ten metres from the gate along X, so the 10 m move in walkIn ends exactly at the volume's
// centre, (0, 1, 0).
const engine::Vec3 kWalkerStart{-10, 1, 0};

test::HeadlessOptions at60Fps() {
    test::HeadlessOptions options;
    options.frameTime = k60Fps;
    return options;
}

// A gate volume at the origin with its two destinations, the scene's black screen (idle), and a
// walker with a character controller 10 m away.
class GateScene {
public:
    GateScene(bool isRoof, const std::string& walkerTag) : h(at60Fps()) {
        world = &h.runtime().addSystem(std::make_unique<engine::PhysicsWorld>());
        h.load([&](engine::Scene& s) {
            engine::SceneObject& roof = s.createObject("RoofPoint");
            roof.transform().setPosition(kRoof);
            engine::SceneObject& down = s.createObject("DownPoint");
            down.transform().setPosition(kDown);

            engine::SceneObject& gate = s.createObject("Gate");
            gate.transform().setPosition({0, 1, 0});
            auto* volume = gate.addComponent<engine::BoxCollider>();
            volume->size = {4, 4, 4};
            // As a trigger the box reports the walker without blocking it; a solid box would stop
            // the move at its face.
            volume->isTrigger = true;
            auto* script = gate.addComponent<GateScript>();
            script->isRoof = isRoof;
            script->roof = &roof.transform();
            script->down = &down.transform();

            engine::SceneObject& panel = s.createObject("Black");
            panel.addComponent<engine::ui::Image>()->color = engine::Color::clear();
            // The panel starts clear and inactive, so a test that later finds it active knows the
            // gate turned it on.
            panel.setActive(false);
            m_panel = &panel;
            m_fade = s.createObject("Fader").addComponent<SceneFadeInOut>();
            m_fade->panel = &panel;
            // sceneStarting is true by default, so without this line the opening fade would run
            // and mix with the one the gate starts.
            m_fade->sceneStarting = false;

            engine::SceneObject& walker = s.createObject("Walker");
            walker.setTag(walkerTag);
            walker.transform().setPosition(kWalkerStart);
            // A turned walker makes a lost rotation visible: a teleport that reset it would leave
            // 0 instead of 90 degrees.
            walker.transform().setEulerAngles({0, 90, 0});
            walker.addComponent<engine::CharacterController>();
            m_walker = &walker;
        });
    }

    engine::SceneObject& walker() { return *m_walker; }
    engine::SceneObject& panel() { return *m_panel; }
    SceneFadeInOut& fade() { return *m_fade; }
    engine::Color panelColor() { return m_panel->getComponent<engine::ui::Image>()->color; }

    /// Walks into the gate; the frame in which something happened to the walker, or 0.
    int walkIn(int maxFrames = 10) {
        // The move is made between frames, so the position read next is the one inside the gate,
        // before the gate has had a frame to act on it.
        walker().getComponent<engine::CharacterController>()->move({10, 0, 0});
        const engine::Vec3 inside = walker().transform().position();
        for (int frame = 1; frame <= maxFrames; ++frame) {
            h.frames(1);
            // An exact comparison is enough, since the gate is the only thing in this scene meant
            // to move the walker once the walk is over. Frames count from 1, which leaves 0 free
            // to mean that nothing happened.
            if (!(walker().transform().position() == inside)) return frame;
        }
        return 0;
    }

    // h holds the runtime and the scene; world and the private pointers only borrow from it and
    // are valid as long as it lives.
    test::Headless h;
    engine::PhysicsWorld* world = nullptr;

private:
    engine::SceneObject* m_walker = nullptr;
    engine::SceneObject* m_panel = nullptr;
    SceneFadeInOut* m_fade = nullptr;
};

void expectNear(engine::Vec3 actual, engine::Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(Gate, ThePlayerOrAWalkingSoldierIsSentToTheGatesDestinationBehindBlack) {
    struct Case {
        const char* label;
        bool isRoof;
        const char* tag;
        engine::Vec3 destination;
    };
    const Case cases[] = {
        {"player up to the roof", true, "Player", kRoof},
        {"walking soldier up to the roof", true, "Soldier_walk", kRoof},
        {"player back down", false, "Player", kDown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        GateScene scene(c.isRoof, c.tag);
        // Lets the scene start and physics step with the walker still outside, so the walk is a
        // real entry into the volume.
        scene.h.frames(2);
        // Stops the row here, because the checks below mean nothing for a walker that was never
        // moved.
        ASSERT_GT(scene.walkIn(), 0) << "the gate never moved the walker";
        expectNear(scene.walker().transform().position(), c.destination);
        EXPECT_NEAR(scene.walker().transform().eulerAngles().y, 90.0f, 1e-3f) << "rotation unchanged";

        // The screen went black in the gate's frame and has faded by one frame's blend since.
        EXPECT_TRUE(scene.panel().activeSelf());
        EXPECT_TRUE(scene.fade().sceneStarting);
        const engine::Color shown = scene.panelColor();
        EXPECT_EQ(shown.r + shown.g + shown.b, 0.0f);
        // One blend at speed 1.5 takes 1.5 / 60 = 0.025 off the full alpha, leaving 0.975.
        EXPECT_NEAR(shown.a, 1.0f - 1.5f * k60Fps, 1e-5f);

        // From the next physics step on the physics world has the capsule where the transform
        // put it: a ray finds it there and the next walk starts from the destination.
        scene.h.frames(2);
        // The ray starts 10 m above the destination and reaches 10 m below it, for the roof from y
        // = 30 down to y = 10, so it crosses the capsule if physics has it there.
        const auto hit = scene.world->raycast(c.destination + engine::Vec3{0, 10, 0}, {0, -1, 0}, 20.0f);
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(&hit->collider->object(), &scene.walker());
        // A controller that still held its old position would carry the walker back towards the
        // gate instead of one metre on from the destination.
        scene.walker().getComponent<engine::CharacterController>()->move({0, 0, 1});
        expectNear(scene.walker().transform().position(), c.destination + engine::Vec3{0, 0, 1});
    }
}

TEST(Gate, OtherTagsPassThroughWithoutEffect) {
    // The lower-case "player" shows that the tag comparison is case-sensitive.
    for (const char* tag : {"Enemy", "Untagged", "Bullet", "player"}) {
        SCOPED_TRACE(tag);
        GateScene scene(true, tag);
        scene.h.frames(2);
        EXPECT_EQ(scene.walkIn(), 0);
        // The walker stays where the walk took it, at x = -10 + 10 = 0, in the middle of the gate.
        expectNear(scene.walker().transform().position(), kWalkerStart + engine::Vec3{10, 0, 0});
        EXPECT_FALSE(scene.panel().activeSelf());
        EXPECT_FALSE(scene.fade().sceneStarting);
        EXPECT_EQ(scene.panelColor(), engine::Color::clear());
    }
}

TEST(Gate, TheBlackScreenIsClearAgainAfterAboutTwoSecondsAt60Fps) {
    GateScene scene(true, "Player");
    scene.h.frames(2);
    ASSERT_GT(scene.walkIn(), 0);
    // alpha = 0.975^n after n frames (the gate's own frame counted), first at or below 0.05 at
    // n = 119: 1.98 s.
    int frames = 1;
    // The count starts at 1 because the last frame inside walkIn already blended once. The limit
    // of 300 ends the loop if the fade never finishes.
    while (scene.panel().activeSelf() && frames < 300) {
        EXPECT_GT(scene.panelColor().a, 0.05f);
        scene.h.frames(1);
        ++frames;
    }
    // After 118 frames alpha is about 0.0504, still above the limit; the 119th brings it to about
    // 0.0492.
    EXPECT_EQ(frames, 119);
    EXPECT_FALSE(scene.fade().sceneStarting);
    EXPECT_EQ(scene.panelColor(), engine::Color::clear());
}

// Every scene that holds the black screen opens with the fade from the panel's own colour:
// colour and alpha blend toward transparent black by fadeSpeed x frame time per frame.
TEST(SceneFade, EveryScenesOpeningFadeEndsWithThePanelOff) {
    struct Case {
        const char* label;
        float fadeSpeed;
        engine::Color start;
        int framesToClear; // first n with (1 - fadeSpeed / 60)^n <= 0.05
    };
    // The starting alpha shifts the count: the grey panel begins at 0.6, and 0.6 x 0.975^98 is
    // about 0.0502 while 0.6 x 0.975^99 is about 0.0489, hence 99 frames instead of 119.
    const Case cases[] = {
        {"default speed from black", 1.5f, engine::Color::black(), 119},
        {"twice as fast from white", 3.0f, engine::Color::white(), 59},
        {"half-transparent grey", 1.5f, {0.5f, 0.5f, 0.5f, 0.6f}, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        test::Headless h(at60Fps());
        SceneFadeInOut* fade = nullptr;
        engine::SceneObject* panel = nullptr;
        h.load([&](engine::Scene& s) {
            panel = &s.createObject("Black");
            panel->addComponent<engine::ui::Image>()->color = c.start;
            fade = s.createObject("Fader").addComponent<SceneFadeInOut>();
            fade->panel = panel;
            fade->fadeSpeed = c.fadeSpeed;
        });
        ASSERT_TRUE(fade->sceneStarting) << "a fade runs from the start";
        // The reference stays valid to the end of the row because the finished fade deactivates
        // the panel and does not destroy it.
        auto& image = *panel->getComponent<engine::ui::Image>();
        h.frames(1);
        const float keep = 1.0f - c.fadeSpeed * k60Fps;
        EXPECT_NEAR(image.color.r, c.start.r * keep, 1e-5f);
        EXPECT_NEAR(image.color.a, c.start.a * keep, 1e-5f);
        // With the frame already run this stops one frame short of the end: for 119 it makes 1 +
        // 117 = 118, where the panel must still be on.
        h.frames(c.framesToClear - 2);
        EXPECT_TRUE(panel->activeSelf());
        EXPECT_GT(image.color.a, 0.05f);
        h.frames(1);
        EXPECT_FALSE(panel->activeSelf());
        EXPECT_FALSE(fade->sceneStarting);
        // The comparison is exact: the last frame sets the colour to clear rather than leaving the
        // blended alpha of just under 0.05.
        EXPECT_EQ(image.color, engine::Color::clear());
        h.frames(5);
        EXPECT_FALSE(panel->activeSelf()) << "nothing more once the fade is done";
    }
}

// Bullet time or the end-of-mission freeze leaves the fade as quick as ever, so the black never
// stays over the end panel's buttons.
TEST(SceneFade, ASlowedOrFrozenClockDoesNotSlowTheFade) {
    for (float scale : {0.1f, 0.001f, 0.0f}) {
        SCOPED_TRACE(scale);
        test::Headless h(at60Fps());
        engine::SceneObject* panel = nullptr;
        h.load([&](engine::Scene& s) {
            panel = &s.createObject("Black");
            panel->addComponent<engine::ui::Image>()->color = engine::Color::black();
            s.createObject("Fader").addComponent<SceneFadeInOut>()->panel = panel;
        });
        // Set before the first frame, so the whole fade runs under the changed clock.
        h.runtime().clock().setTimeScale(scale);
        // The same 119 frames as at normal speed. Blending by scaled time at 0.1 would leave alpha
        // near 0.74 by now, and at 0 it would not fall at all.
        h.frames(119);
        EXPECT_FALSE(panel->activeSelf());
    }
}

} // namespace
