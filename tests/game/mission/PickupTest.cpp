/*
 * Exercises health packets from the first draw of their amount to their removal, with real
 * physics, a loopback audio device and the mission controller in one scene. PickupScene builds the
 * objects and runs one frame; a test then moves a body onto a packet, runs two frames and looks at
 * the packet, the body's health, the sound and the controller. Health lives in two places, the
 * body's playerDamageControl and the controller's copy, and several tests depend on the two
 * differing until a hit is applied.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundSynth.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/mission/GameScript.h"
#include "game/mission/PickUpHpScript.h"
#include "game/mission/playerDamageControl.h"
#include "tests/game/mission/ControllerScene.h"
#include "tests/support/Headless.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using game::mission::GameScript;
using game::mission::PickUpHpScript;
using game::mission::playerDamageControl;

// Health packets lying along the x axis, 10 m apart, a body standing well away from them, the
// pick-up sound at "AUDIO/PickupHp" on the loopback device and the mission controller.
struct Walker {
    std::string tag;
    bool hasHealth;
};
const Walker kPlayer{"Player", true};

// The constructor loads the scene and runs the first frame, so amounts are drawn and captions
// written before a test goes on. Packets and bodies are held through Ref, which turns null when
// the object is destroyed; the component pointers do not, so they may be used only while their
// object exists.
class PickupScene {
public:
    /// `inLevel`: the packets are placed in the level root, as the mission scene places them.
    explicit PickupScene(std::vector<Walker> walkers = {kPlayer}, int packets = 1, bool inLevel = false) {
        engine::registerPhysicsComponents(engine::Registry::global());
        h.runtime().addSystem(std::make_unique<engine::PhysicsWorld>());
        engine::AudioOptions audio;
        audio.device = engine::AudioDeviceChoice::Loopback;
        h.runtime().addSystem(std::make_unique<engine::AudioSystem>(audio));
        h.load([&](engine::Scene& s) {
            // The controller comes first because packets placed in a level need its levelTransform
            // to find their parent.
            game = &healthtest::addController(s);
            for (int i = 0; i < packets; ++i) {
                // The packet's top-level object holds the model; the trigger is a child.
                engine::SceneObject* level = inLevel ? &game->levelTransform->child(0)->object() : nullptr;
                engine::SceneObject& root = s.createObject("HpPacket " + std::to_string(i), level);
                // A world position, so packet p lies at x = 10 * p whether or not it has a level
                // above it; walkInto relies on the same formula.
                root.transform().setPosition({10.0f * static_cast<float>(i), 1, 0});
                packetRoots.emplace_back(&root);
                engine::SceneObject& trigger = s.createObject("Pickup", &root);
                auto* box = trigger.addComponent<engine::BoxCollider>();
                box->isTrigger = true;
                auto* packet = trigger.addComponent<PickUpHpScript>();
                packet->txtHP = s.createObject("Caption", &root).addComponent<engine::ui::Label>();
                packets_.push_back(packet);
            }
            for (std::size_t i = 0; i < walkers.size(); ++i) {
                engine::SceneObject& body = s.createObject("Body " + std::to_string(i));
                body.setTag(walkers[i].tag);
                // Bodies wait at z -20, -25 and so on, clear of the packets on z 0, so nothing is
                // taken before a test moves one.
                body.transform().setPosition({0, 1, -20.0f - 5.0f * static_cast<float>(i)});
                body.addComponent<engine::CapsuleCollider>();
                auto* rb = body.addComponent<engine::Rigidbody>();
                // Kinematic and free of gravity, the body stays exactly where the test puts it.
                rb->isKinematic = true;
                rb->useGravity = false;
                // A null entry keeps healths in step with bodies, so one index serves both lists.
                healths.push_back(walkers[i].hasHealth ? body.addComponent<playerDamageControl>() : nullptr);
                bodies.emplace_back(&body);
            }
            engine::SceneObject& audioRoot = s.createObject("AUDIO");
            sound = s.createObject("PickupHp", &audioRoot).addComponent<engine::AudioSource>();
            // With no automatic start, a playing source means that a packet was taken.
            sound->playOnAwake = false;
            engine::ToneSpec tone;
            // Long enough to be still playing when a test looks, two frames after the pick-up.
            tone.seconds = 0.5f;
            sound->clip = engine::synthTone(tone, "pickup");
        });
        h.frames(1);
    }

    /// Puts body `i` onto packet `p`; the trigger hears it in the next physics step.
    void walkInto(std::size_t i, int p) {
        bodies[i]->transform().setPosition({10.0f * static_cast<float>(p), 1, 0});
    }
    // Watches the packet's top object and not the trigger, so removing only the trigger child
    // would still count as there.
    bool packetThere(int p) const { return packetRoots[static_cast<std::size_t>(p)].get() != nullptr; }
    // Read the amount before walking into the packet; afterwards the component is gone.
    PickUpHpScript& packet(int p) { return *packets_[static_cast<std::size_t>(p)]; }

    test::Headless h;
    GameScript* game = nullptr;
    std::vector<engine::Ref<engine::SceneObject>> packetRoots;
    std::vector<engine::Ref<engine::SceneObject>> bodies;
    std::vector<playerDamageControl*> healths;
    engine::AudioSource* sound = nullptr;

private:
    std::vector<PickUpHpScript*> packets_;
};

TEST(HealthPickup, APacketGivesFifteenToTwentyFourAndSaysSo) {
    // The spread 15 to 24 holds ten values. With even draws, the chance that 200 packets miss one
    // of them is about 10 * 0.9^200, less than one in a hundred million.
    PickupScene scene({}, 200);
    std::set<int> seen;
    for (int p = 0; p < 200; ++p) {
        const int gives = scene.packet(p).packetHP;
        ASSERT_GE(gives, 15);
        ASSERT_LE(gives, 24);
        seen.insert(gives);
        EXPECT_EQ(scene.packet(p).txtHP->text, std::to_string(gives) + "+ HP Packet");
    }
    EXPECT_EQ(seen.size(), 10u) << "both ends of the spread turn up";
    const int drawn = scene.packet(0).packetHP;
    scene.h.frames(5);
    EXPECT_EQ(scene.packet(0).packetHP, drawn) << "drawn once, at the start";
}

TEST(HealthPickup, APacketPlacedInALevelGoesAloneAndTheLevelStays) {
    PickupScene scene({kPlayer}, 2, true);
    // Held through a Ref so that the checks below can tell whether the level was destroyed along
    // with its packet.
    engine::Ref<engine::SceneObject> level(&scene.game->levelTransform->child(0)->object());
    ASSERT_TRUE(level->activeInScene()) << "the controller switched the stored level on";
    scene.walkInto(0, 0);
    scene.h.frames(2);
    EXPECT_FALSE(scene.packetThere(0));
    EXPECT_TRUE(scene.packetThere(1));
    ASSERT_TRUE(level);
    // The packet's object is a child here, so removal has to stop at the packet; going up to the
    // topmost parent would take the level and its start point too.
    EXPECT_NE(level->findChild("StartPoint"), nullptr);
}

TEST(HealthPickup, OnlyThePlayerAndWalkingSoldiersTakeAPacket) {
    struct Case {
        const char* tag;
        bool hasHealth;
        bool takes;
    };
    const Case cases[] = {
        {"Player", true, true},     {"Soldier_walk", true, true}, {"Enemy", true, false},
        {"Untagged", true, false},  {"Player", false, true}, // taken, and nobody gains
    };
    // Each row gets a new scene, since a taken packet cannot be offered again.
    for (const Case& c : cases) {
        PickupScene scene({{c.tag, c.hasHealth}});
        const int gives = scene.packet(0).packetHP;
        scene.walkInto(0, 0);
        scene.h.frames(2);
        EXPECT_EQ(scene.packetThere(0), !c.takes) << c.tag;
        EXPECT_EQ(scene.sound->isPlaying(), c.takes) << c.tag;
        if (c.hasHealth) {
            // The amount is added to the starting 100, so a packet of 17 leaves 117; a body that
            // may not take it stays at 100.
            EXPECT_EQ(scene.healths[0]->playerHP, c.takes ? 100 + gives : 100) << c.tag;
        }
        EXPECT_EQ(scene.game->playerHP, 100.0f) << "the controller's copy waits for the next hit";
    }
}

TEST(HealthPickup, TwoPacketsBothAddAndHealthMayPassTheStart) {
    PickupScene scene({kPlayer}, 2);
    const int first = scene.packet(0).packetHP;
    const int second = scene.packet(1).packetHP;
    scene.walkInto(0, 0);
    scene.h.frames(2);
    scene.walkInto(0, 1);
    scene.h.frames(2);
    EXPECT_FALSE(scene.packetThere(0));
    EXPECT_FALSE(scene.packetThere(1));
    EXPECT_EQ(scene.healths[0]->playerHP, 100 + first + second);
    // A hit passes the body's health on to the controller. Two packets add at least 30, which
    // keeps the value above 100 even after this hit.
    scene.healths[0]->ApplyDamage();
    EXPECT_GT(scene.game->playerHP, 100.0f) << "the next hit reports the raised value";
}

TEST(HealthPickup, TwoBodiesArrivingTogetherShareOnePacket) {
    PickupScene scene({{"Player", true}, {"Soldier_walk", true}});
    const int gives = scene.packet(0).packetHP;
    scene.walkInto(0, 0);
    scene.walkInto(1, 0);
    scene.h.frames(2);
    EXPECT_FALSE(scene.packetThere(0));
    // Which body wins is left open; only the sum counts. A packet of 18 must give 218, while
    // paying both would give 236.
    EXPECT_EQ(scene.healths[0]->playerHP + scene.healths[1]->playerHP, 200 + gives);
}

TEST(HealthPickup, ThePlayerWalkingOnItsCharacterControllerTakesIt) {
    // The standard body is untagged, has no health and stays away, so only the player created
    // below can take the packet.
    PickupScene scene({{"Untagged", false}});
    playerDamageControl* health = nullptr;
    engine::CharacterController* walker = nullptr;
    engine::SceneObject& player = scene.h.scene().createObject("Walking player");
    player.setTag("Player");
    player.transform().setPosition({0, 1, -3});
    walker = player.addComponent<engine::CharacterController>();
    health = player.addComponent<playerDamageControl>();
    const int gives = scene.packet(0).packetHP;
    // Steps of 0.1 m cover the 3 m to the packet's centre in 30 frames. The limit of 60 ends the
    // loop if the packet is never taken, and the checks below then fail.
    for (int i = 0; i < 60 && scene.packetThere(0); ++i) {
        walker->move({0, 0, 0.1f});
        scene.h.frames(1);
    }
    EXPECT_FALSE(scene.packetThere(0));
    EXPECT_EQ(health->playerHP, 100 + gives);
}

TEST(HealthPickup, APacketAfterDeathDoesNotRevive) {
    PickupScene scene;
    // Setting the health to zero does not end the game by itself; the hit that follows carries it
    // to the controller.
    scene.healths[0]->playerHP = 0;
    scene.healths[0]->ApplyDamage();
    scene.h.frames(1);
    ASSERT_TRUE(scene.game->isGameFailed);
    scene.walkInto(0, 0);
    scene.h.frames(2);
    // The packet still raises the body's own health, but the controller keeps its failed state and
    // its copy of zero.
    EXPECT_GT(scene.healths[0]->playerHP, 0);
    EXPECT_TRUE(scene.game->isGameFailed);
    EXPECT_EQ(scene.game->playerHP, 0.0f);
}

TEST(HealthPickup, WithoutTheSoundObjectThePacketIsStillTaken) {
    PickupScene scene;
    scene.h.scene().destroy(*scene.h.scene().findByName("AUDIO"));
    // This frame lets the removal of the sound object finish before the packet is touched.
    scene.h.frames(1);
    scene.walkInto(0, 0);
    scene.h.frames(2);
    EXPECT_FALSE(scene.packetThere(0));
    EXPECT_GT(scene.healths[0]->playerHP, 100);
}

} // namespace
