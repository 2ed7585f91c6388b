/*
 * Drives the mission's small presentation components through headless scenes and checks what a
 * player would notice: which objects are active, which clip plays and when a notice goes away. A
 * typical test builds its objects in the load callback, keeps pointers to them, runs some frames
 * and then looks at the objects and the log. Time is counted in frames of 0.02 s, so 50 frames
 * make one second, and a deadline is tested from a few frames before it to a few frames after it.
 * The last test reads the components from a scene file instead and checks their fields before the
 * first frame, because running frames changes some of them.
 */
#include "engine/anim/AnimComponents.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/audio/AudioComponents.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiComponents.h"
#include "game/mission/HPSliderScript.h"
#include "game/mission/MeshFalse.h"
#include "game/mission/MissionComponents.h"
#include "game/mission/MisMeshCloses.h"
#include "game/mission/MissionMeshClose.h"
#include "game/mission/PickUpHpScript.h"
#include "game/mission/TextTyping.h"
#include "game/mission/killEnemyTextScript.h"
#include "game/mission/loadingEnable.h"
#include "game/mission/missionAnimContro.h"
#include "game/mission/playerDamageControl.h"
#include "game/mission/startAnimation.h"
#include "tests/support/Headless.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace game::mission;

// The tests only ask which clip is playing, so a name and a length are enough. The default 0.5 s
// lasts 25 frames, which the idle test relies on when it waits for a clip to end.
engine::AnimationClip clip(const std::string& name, float length = 0.5f) {
    engine::AnimationClip c;
    c.name = name;
    c.length = length;
    return c;
}

// A player that starts nothing by itself, so every clip heard was asked for.
engine::AnimationPlayer& quietPlayer(engine::SceneObject& o, std::vector<std::string> names) {
    auto* player = o.addComponent<engine::AnimationPlayer>();
    player->playAutomatically = false;
    // Adding clips picks no default one; a test whose component plays the default clip has to set
    // defaultClip itself.
    for (const std::string& n : names) player->addClip(clip(n));
    return *player;
}

// Objects are numbered from 0 and returned in creation order, so one index serves the object, its
// list entry and its place in a state string. The scene owns the objects; the returned pointers
// only look at them.
std::vector<engine::SceneObject*> makeObjects(engine::Scene& s, const std::string& prefix, int count) {
    std::vector<engine::SceneObject*> out;
    for (int i = 0; i < count; ++i) out.push_back(&s.createObject(prefix + std::to_string(i)));
    return out;
}

TEST(SlidingButton, EachPressPlaysTheOtherClip) {
    test::Headless h;
    missionAnimContro* button = nullptr;
    engine::AnimationPlayer* player = nullptr;
    h.load([&](engine::Scene& s) {
        engine::SceneObject& o = s.createObject("MissionButton");
        player = &quietPlayer(o, {"buttonHide", "buttonShow"});
        button = o.addComponent<missionAnimContro>();
    });
    h.frames(1);
    const char* expected[] = {"buttonHide", "buttonShow", "buttonHide"};
    for (int press = 0; press < 3; ++press) {
        button->missionShowHide();
        // The first press plays buttonHide and leaves isShow true, the second plays buttonShow and
        // leaves it false, and the third repeats the first. Checking that the other clip is silent
        // shows that the new clip replaced the old one instead of joining it.
        const char* other = press % 2 == 0 ? "buttonShow" : "buttonHide";
        EXPECT_EQ(button->isShow, press % 2 == 0) << "press " << press + 1;
        EXPECT_TRUE(player->isPlaying(expected[press])) << "press " << press + 1;
        EXPECT_FALSE(player->isPlaying(other)) << "press " << press + 1;
    }

    // Clip names come from the scene; a button without a player only toggles.
    button->missionShowHide(); // shown again
    // The name is changed after the component has already run, so the clip name must be read at
    // the press and not remembered from the start. The press before left isShow false, which makes
    // the next one use the hide name.
    button->buttonHide = "slideOut";
    player->addClip(clip("slideOut"));
    button->missionShowHide();
    EXPECT_TRUE(player->isPlaying("slideOut"));
    // The press before left isShow true, so false after the next press shows that the flag still
    // flips with no player on the object.
    h.scene().destroyNow(*player);
    button->missionShowHide();
    EXPECT_FALSE(button->isShow);
}

TEST(ViewSwitch, EachOperationSetsItsObjects) {
    // Order: mesh, gun, back1..back6; 'k' keeps the state the objects started in.
    struct Case {
        const char* operation;
        const char* after;
    };
    // Read by position, "01111110" means mesh off, gun and back1 to back5 on, back6 off. The two
    // Logo operations write back6 alone.
    const Case cases[] = {
        {"False", "01111110"},
        {"True", "10000001"},
        {"LogoFalse", "kkkkkkk0"},
        {"LogoTrue", "kkkkkkk1"},
    };
    // Starting from all off and from all on catches a missed write: an object that False should
    // switch on would look right from "11111111" but fail from "00000000".
    for (const char* start : {"00000000", "11111111"}) {
        for (const Case& c : cases) {
            test::Headless h;
            MeshFalse* view = nullptr;
            std::vector<engine::SceneObject*> objects;
            h.load([&](engine::Scene& s) {
                objects = makeObjects(s, "part", 8);
                view = s.createObject("Switch").addComponent<MeshFalse>();
                // The order of these fields must match the order of the state strings, since
                // position i in a string is checked against object i.
                engine::Ref<engine::SceneObject>* fields[] = {&view->mesh,  &view->gun,   &view->back1, &view->back2,
                                                              &view->back3, &view->back4, &view->back5, &view->back6};
                for (int i = 0; i < 8; ++i) *fields[i] = objects[static_cast<std::size_t>(i)];
            });
            for (int i = 0; i < 8; ++i) objects[static_cast<std::size_t>(i)]->setActive(start[i] == '1');
            // Bound by name, as buttons and animation events call them.
            view->object().sendMessage(c.operation);
            std::string states;
            for (int i = 0; i < 8; ++i) {
                // Works out the wanted state, then adds a dot for a match and an X for a miss, so
                // a failure shows which object is wrong. LogoFalse from "11111111" wants
                // "11111110"; if the gun had gone off as well, the result would read ".X......".
                const char want = c.after[i] == 'k' ? start[i] : c.after[i];
                states += want == (objects[static_cast<std::size_t>(i)]->activeSelf() ? '1' : '0') ? '.' : 'X';
            }
            EXPECT_EQ(states, "........") << c.operation << " from " << start;
        }
    }
}

TEST(ViewSwitch, MissingObjectsAreSkipped) {
    test::Headless h;
    MeshFalse* view = nullptr;
    engine::SceneObject* gun = nullptr;
    h.load([&](engine::Scene& s) {
        gun = &s.createObject("Gun");
        view = s.createObject("Switch").addComponent<MeshFalse>();
        view->gun = gun;
    });
    // Only gun is assigned, so each call meets empty references and must still handle the one that
    // is set. LogoTrue comes last because it must leave the gun as False left it.
    view->True();
    EXPECT_FALSE(gun->activeSelf());
    view->False();
    view->LogoTrue();
    EXPECT_TRUE(gun->activeSelf());
}

TEST(LevelDecoration, TheFirstSixteenAreClosedAtTheStart) {
    struct Case {
        int count;
        int closed;
        bool reported;
    };
    // The component closes the first sixteen entries. With 18, entries 16 and 17 stay on; with 10,
    // the ten present are still handled and the short list is reported.
    const Case cases[] = {{18, 16, false}, {16, 16, false}, {10, 10, true}};
    for (const Case& c : cases) {
        test::Headless h;
        std::vector<engine::SceneObject*> meshes;
        h.load([&](engine::Scene& s) {
            meshes = makeObjects(s, "mesh", c.count);
            auto* closer = s.createObject("Closer").addComponent<MisMeshCloses>();
            for (engine::SceneObject* m : meshes) closer->MissMesh.emplace_back(m);
            if (c.count > 3) closer->MissMesh[3].reset(); // an entry the scene left empty
        });
        h.frames(1);
        // Entry 3 was emptied in the list, so its object stays on although its index is below the
        // limit. The empty entry alone causes no report: the lists of 18 and 16 have one too and
        // log nothing.
        for (int i = 0; i < c.count; ++i)
            EXPECT_EQ(meshes[static_cast<std::size_t>(i)]->activeSelf(), i >= c.closed || i == 3)
                << "entry " << i << " of " << c.count;
        EXPECT_EQ(h.log().count("field MissMesh"), c.reported ? 1 : 0) << c.count << " entries";
    }
}

TEST(LevelDecoration, AnActiveLevelBringsItsMeshAndNothingTakesItAway) {
    test::Headless h;
    std::vector<engine::SceneObject*> levels;
    std::vector<engine::SceneObject*> meshes;
    engine::SceneObject* levelParent = nullptr;
    h.load([&](engine::Scene& s) {
        levelParent = &s.createObject("Levels");
        // One pair more than the component watches, so that index 32 can show where the watching
        // ends.
        for (int i = 0; i < 33; ++i) {
            levels.push_back(&s.createObject("Level " + std::to_string(i + 1), levelParent));
            levels.back()->setActive(false);
            meshes.push_back(&s.createObject("LvlMesh " + std::to_string(i + 1)));
            meshes.back()->setActive(false);
        }
        auto* opener = s.createObject("Opener").addComponent<MissionMeshClose>();
        for (int i = 0; i < 33; ++i) {
            opener->Levels.emplace_back(levels[static_cast<std::size_t>(i)]);
            opener->LvlMesh.emplace_back(meshes[static_cast<std::size_t>(i)]);
        }
    });
    auto activeMeshes = [&] {
        std::string out;
        for (engine::SceneObject* m : meshes) out += m->activeSelf() ? '1' : '0';
        return out;
    };
    const std::string none(33, '0');
    std::string fifth = none;
    // Index 5 is the object named "Level 6", because the names count from 1 while the string and
    // the lists count from 0.
    fifth[5] = '1';

    h.frames(2);
    EXPECT_EQ(activeMeshes(), none);
    levels[5]->setActive(true);
    levels[32]->setActive(true); // past the thirty-two pairs watched
    h.frames(1);
    EXPECT_EQ(activeMeshes(), fifth);
    levels[5]->setActive(false);
    h.frames(2);
    EXPECT_EQ(activeMeshes(), fifth) << "the mesh stays on";

    // A level switched on under an inactive parent is not active in the scene.
    levelParent->setActive(false);
    levels[7]->setActive(true);
    h.frames(1);
    EXPECT_EQ(activeMeshes(), fifth);
    // Neither the surplus pair nor the level under an inactive parent counts as an error.
    EXPECT_EQ(h.log().count(engine::log::Level::Error), 0);
}

TEST(LevelDecoration, ShortArraysAreReportedOnceAndTheirPairsStillWork) {
    test::Headless h;
    engine::SceneObject* mesh = nullptr;
    h.load([&](engine::Scene& s) {
        engine::SceneObject& level = s.createObject("Level 1");
        mesh = &s.createObject("LvlMesh 1");
        mesh->setActive(false);
        auto* opener = s.createObject("Opener").addComponent<MissionMeshClose>();
        // Two levels against one mesh: pair 0 is complete and must work, while the second level is
        // empty and has no partner. Five frames follow so that a report made per frame would be
        // counted five times.
        opener->Levels = {&level, nullptr};
        opener->LvlMesh = {mesh};
    });
    h.frames(5);
    EXPECT_TRUE(mesh->activeSelf());
    EXPECT_EQ(h.log().count("Opener: component MissionMeshClose: fields Levels and LvlMesh hold"), 1);
}

TEST(IdleAnimation, IdlePlaysWheneverNothingElseDoes) {
    test::Headless h;
    engine::AnimationPlayer* player = nullptr;
    h.load([&](engine::Scene& s) {
        engine::SceneObject& model = s.createObject("Soldier model");
        player = &quietPlayer(model, {"idle", "wave"});
        // The player sits on another object, which the component reaches through pref. The second
        // component has no pref and has to get through the same frames without one.
        s.createObject("Idler").addComponent<startAnimation>()->pref = &model;
        s.createObject("Idler without target").addComponent<startAnimation>();
    });
    h.frames(1);
    EXPECT_TRUE(player->isPlaying("idle"));
    player->stop();
    h.frames(1);
    EXPECT_TRUE(player->isPlaying("idle")) << "started again";
    player->play("wave");
    h.frames(1);
    EXPECT_TRUE(player->isPlaying("wave"));
    EXPECT_FALSE(player->isPlaying("idle")) << "another clip is left alone";
    // The wave has already run for one frame and lasts 25, so 30 more frames take it past its end
    // and leave a few for idle to start.
    h.frames(30); // the wave (0.5 s) ends, idle comes back
    EXPECT_TRUE(player->isPlaying("idle"));
}

TEST(LoadingNotice, HidesItselfAfterTwoSeconds) {
    test::Headless h;
    engine::SceneObject* notice = nullptr;
    h.load([&](engine::Scene& s) {
        notice = &s.createObject("Loading");
        notice->addComponent<loadingEnable>();
    });
    // The two checks lie five frames either side of the deadline: frame 95 is 1.9 s and frame 105
    // is 2.1 s.
    h.frames(95); // 1.9 s
    EXPECT_TRUE(notice->activeSelf());
    h.frames(10);
    EXPECT_FALSE(notice->activeSelf());
}

TEST(KillNotice, PlaysItsAnimationAndRemovesItselfAfterItsLifetime) {
    for (float lifeTime : {3.0f, 0.5f}) {
        test::Headless h;
        // A Ref turns false once its object is destroyed, so it can be tested after the removal,
        // when a plain pointer would dangle.
        engine::Ref<engine::SceneObject> notice;
        engine::AnimationPlayer* player = nullptr;
        h.load([&](engine::Scene& s) {
            engine::SceneObject& o = s.createObject("killText(Clone)");
            notice = &o;
            player = &quietPlayer(o, {"float"});
            // The player does not start its default clip by itself here, so hearing "float" after
            // one frame means the script asked for it.
            player->defaultClip = "float";
            o.addComponent<killEnemyTextScript>()->lifeTime = lifeTime;
        });
        h.frames(1);
        EXPECT_TRUE(player->isPlaying("float")) << lifeTime;
        // The half added before the cut to int rounds to the nearest frame, since the float
        // division may land just under a whole number. A lifetime of 3 s gives 150 frames and 0.5
        // s gives 25.
        const int framesLeft = static_cast<int>(lifeTime / 0.02f + 0.5f);
        // One frame has already run, so for 3 s this check falls on frame 145 (2.9 s) and the next
        // on frame 155 (3.1 s). For 0.5 s they fall on frames 20 and 30.
        h.frames(framesLeft - 6);
        EXPECT_TRUE(notice) << lifeTime;
        h.frames(10);
        EXPECT_FALSE(notice) << lifeTime;
    }
}

} // namespace

namespace {

// Every class read from a scene file under its scene name, with the fields the scene sets.
TEST(MissionSceneFile, HealthBriefingAndPresentationComponentsLoadTheirFields) {
    // The classes must be registered before the fixture is loaded, because the scene file names
    // its components and the loader needs the registry to create them.
    auto& registry = engine::Registry::global();
    engine::registerUiComponents(registry);
    engine::registerAudioComponents(registry);
    engine::registerAnimComponents(registry);
    game::mission::registerComponents(registry);

    test::Headless h;
    engine::Scene& s = h.loadFixture("mission/health_and_briefing.json");
    EXPECT_EQ(h.log().count(engine::log::Level::Error), 0);

    auto* bar = s.findByName("Game")->getComponent<HPSliderScript>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->criticalAudio.get(), s.findByName("CriticalSound"));
    EXPECT_EQ(bar->_sliderHP.get(), s.findByName("Canvas/HP")->getComponent<engine::ui::Slider>());
    EXPECT_EQ(s.findByName("Player")->getComponent<playerDamageControl>()->playerHP, 60);
    auto* packet = s.findByName("HpPacket")->getComponent<PickUpHpScript>();
    // This is the value from the file. It has to be read before the first frame, which replaces it
    // with a varied one.
    EXPECT_EQ(packet->packetHP, 40);
    EXPECT_EQ(packet->txtHP.get(), s.findByName("HpPacket/Caption")->getComponent<engine::ui::Label>());
    auto* typer = s.findByName("Canvas/Briefing/Text")->getComponent<TextTyping>();
    EXPECT_TRUE(typer->isMissionDesc);
    EXPECT_EQ(typer->rootObj.get(), s.findByName("Canvas/Briefing"));
    ASSERT_EQ(typer->finishObj.size(), 1u);
    EXPECT_EQ(s.findByName("Canvas/MissionButton")->getComponent<missionAnimContro>()->buttonHide, "out");
    EXPECT_EQ(s.findByName("Switch")->getComponent<MeshFalse>()->back6.get(), s.findByName("Logo"));
    EXPECT_EQ(s.findByName("Decoration")->getComponent<MisMeshCloses>()->MissMesh.size(), 16u);
    EXPECT_EQ(s.findByName("killText")->getComponent<killEnemyTextScript>()->lifeTime, 1.5f);

    // Found by name while still active; some of them switch off below.
    engine::SceneObject* decoration = s.findByName("Decoration");
    engine::SceneObject* waiting = s.findByName("Canvas/Continue");
    engine::SceneObject* button = s.findByName("Canvas/MissionButton");
    engine::Ref<engine::SceneObject> loading = s.findByName("Canvas/Loading");
    engine::Ref<engine::SceneObject> notice = s.findByName("killText");
    ASSERT_TRUE(decoration && waiting && button && loading && notice);

    h.frames(1);
    EXPECT_GE(packet->packetHP, 35);
    // The first frame moves the file's 40 by between -5 and +4. The exact result is not fixed, so
    // the caption is compared with whatever value came out: 37 must read "37+ HP Packet".
    EXPECT_LE(packet->packetHP, 44);
    EXPECT_EQ(packet->txtHP->text, std::to_string(packet->packetHP) + "+ HP Packet");
    EXPECT_FALSE(decoration->activeSelf()) << "closed by its own list";
    EXPECT_FALSE(waiting->activeSelf()) << "waits for the briefing";
    button->sendMessage("missionShowHide");
    EXPECT_TRUE(button->getComponent<engine::AnimationPlayer>()->isPlaying("out"));
    EXPECT_EQ(h.log().count(engine::log::Level::Error), 1) << "only the empty pair lists of MissionMeshClose";
    EXPECT_EQ(h.log().count("Idle: component MissionMeshClose: fields Levels and LvlMesh hold"), 1);

    // With the frame before, this makes 81 frames or 1.62 s, just past the 1.5 s lifetime read
    // from the file.
    h.frames(80); // 1.6 s
    EXPECT_FALSE(notice) << "removed after its lifetime";
    EXPECT_TRUE(waiting->activeSelf());
    h.frames(25); // 2.1 s
    // Checks first that the object still exists: the loading notice is only switched off, while
    // the kill notice above is destroyed.
    ASSERT_TRUE(loading);
    EXPECT_FALSE(loading->activeSelf());
}

} // namespace
