/*
 * Checks how the runtime swaps one scene for another: when a requested load takes effect, what
 * survives it, and what happens when the load fails or the dying scene goes on creating and
 * destroying objects. The fixture registers two builders, index 0 for "menu" and 1 for "mission",
 * and each test begins by loading scene 0 at once with loadSceneNow. A later loadScene is only a
 * request, so a step has to run before its result can be checked. The order of events is read from
 * a journal that components and system share, which is why it is cleared just before the part
 * under test.
 */
#include "tests/engine/scene/Recorder.h"
#include "tests/support/Headless.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

using testing::ElementsAre;

namespace {

class SceneLoad : public testing::Test {
protected:
    void SetUp() override {
        test::registerTestComponents();
        test::journal().clear();
        auto& rt = headless.runtime();
        rt.addSystem(std::make_unique<test::RecordingSystem>());
        rt.setSceneBuilder(0, "menu", [](engine::Scene& s) {
            s.createObject("MenuThing").addComponent<test::Recorder>()->label = "menu";
        });
        rt.setSceneBuilder(1, "mission", [](engine::Scene& s) {
            s.createObject("MissionThing").addComponent<test::Recorder>()->label = "mission";
        });
    }
    test::Headless headless;
};

/// Asks for a scene load from inside its frame callback, once.
struct Loader : engine::Component {
    int target = 1;
    bool asked = false;
    // Outlives the loader, which goes with the old scene.
    static inline bool sawOldSceneAfterAsking = false;
    void onFrame() override {
        if (asked) return;
        asked = true;
        runtime().loadScene(target);
        // The request must leave the running scene alone, so MenuThing is still found right after
        // it. A load carried out inside the call would destroy this component while its own
        // callback is running.
        sawOldSceneAfterAsking = scene().findByName("MenuThing") != nullptr;
    }
};

TEST_F(SceneLoad, ALoadHappensAtTheEndOfTheFrameThatAsksForIt) {
    auto& rt = headless.runtime();
    ASSERT_TRUE(rt.loadSceneNow(0));
    rt.scene().createObject("Loader").addComponent<Loader>();
    // The flag is static and keeps its value between uses, so it is reset before the step that
    // sets it.
    Loader::sawOldSceneAfterAsking = false;
    test::journal().clear();
    rt.step();
    EXPECT_TRUE(Loader::sawOldSceneAfterAsking);
    EXPECT_EQ(rt.scene().buildIndex(), 1);
    EXPECT_EQ(rt.scene().name(), "mission");
    const auto& j = test::journal();
    const auto end = std::find(j.begin(), j.end(), "sys:end");
    const auto ending = std::find(j.begin(), j.end(), "sys:ending menu");
    ASSERT_NE(end, j.end());
    EXPECT_LT(end, ending) << "the load follows the frame's end hooks";
    // Starting at the ending entry leaves the frame's own callbacks out of the comparison. The
    // system hears of the ending while the old objects still live, and of the start only after the
    // new ones are created and enabled. A missing ending entry would give an empty range and fail
    // here.
    EXPECT_THAT(std::vector<std::string>(ending, j.end()),
                ElementsAre("sys:ending menu", "menu:disable", "menu:destroy", "mission:create", "mission:enable",
                            "sys:started mission"));
}

TEST_F(SceneLoad, ObjectsKeptAcrossLoadsMoveOnWithTheirState) {
    auto& rt = headless.runtime();
    ASSERT_TRUE(rt.loadSceneNow(0));
    engine::SceneObject& keeper = rt.scene().createObject("Keeper");
    engine::SceneObject& child = rt.scene().createObject("KeeperChild", &keeper);
    auto* holder = child.addComponent<test::Holder>();
    holder->count = 7;
    keeper.addComponent<test::Recorder>()->label = "keep";
    keeper.keepAcrossLoads();
    // A Ref turns false once its object is gone, so survival can be tested without touching a
    // reference that may dangle.
    engine::Ref<engine::SceneObject> ref = keeper;
    rt.step();
    test::journal().clear();

    rt.loadScene(1);
    rt.step();
    ASSERT_TRUE(ref);
    EXPECT_EQ(&ref->scene(), &rt.scene());
    // Finding the same child address under the same path shows that the tree was moved, not
    // rebuilt, and that its parent link held.
    EXPECT_EQ(rt.scene().findByName("Keeper/KeeperChild"), &child);
    EXPECT_EQ(holder->count, 7);
    EXPECT_EQ(rt.scene().findByName("MenuThing"), nullptr);
    // The kept object neither restarts nor misses a beat: its frame callbacks go on.
    test::journal().clear();
    rt.step();
    EXPECT_THAT(test::entries("keep:"), ElementsAre("keep:physics", "keep:frame", "keep:gui"));

    rt.reloadScene();
    rt.step();
    EXPECT_TRUE(ref);
    // One recorder belongs to the rebuilt MissionThing and one to the keeper. Three would mean
    // that the old MissionThing outlived the reload or that the keeper was doubled.
    EXPECT_EQ(rt.scene().findComponents<test::Recorder>().size(), 2u);
}

TEST_F(SceneLoad, ABrokenOrUnknownSceneIsRefusedAndTheRunningSceneStays) {
    auto& rt = headless.runtime();
    ASSERT_TRUE(rt.loadSceneNow(0));
    const auto broken = headless.folder() / "broken.json";
    // This is well-formed JSON whose only object has a number for a name, so it is refused for its
    // content. Index 9, tried below, was never registered at all.
    std::ofstream(broken) << R"({"format": "sniper-scene", "version": 1, "objects": [{"name": 3}]})";
    rt.setSceneFile(2, broken);

    EXPECT_FALSE(rt.loadSceneNow(2));
    EXPECT_FALSE(rt.loadSceneNow(9));
    EXPECT_EQ(rt.scene().name(), "menu");
    EXPECT_NE(rt.scene().findByName("MenuThing"), nullptr);
    EXPECT_TRUE(headless.log().contains("broken.json: object [0]: \"name\" must be a string"));
    EXPECT_TRUE(headless.log().contains("scene 9 is not in the build"));

    // The two refusals above were reported by return value and leave this flag down. It goes up
    // only for the requested load, whose outcome is not known until the step has run.
    EXPECT_FALSE(rt.sceneLoadFailed());
    rt.loadScene(2);
    rt.step();
    EXPECT_TRUE(rt.sceneLoadFailed());
    EXPECT_EQ(rt.scene().name(), "menu");
}

/// Reads the runtime's current scene while its own scene is torn down, as a component that
/// unregisters itself from a scene-wide list does.
struct SceneWatcher : engine::Component {
    static inline std::vector<std::string> seen;
    void onDisable() override { seen.push_back("disable in " + runtime().scene().name()); }
    void onDestroy() override { seen.push_back("destroy in " + runtime().scene().name()); }
};

TEST_F(SceneLoad, TheCurrentSceneStaysReadableWhileTheOldOneIsTornDown) {
    auto& rt = headless.runtime();
    ASSERT_TRUE(rt.loadSceneNow(0));
    rt.scene().createObject("Watcher").addComponent<SceneWatcher>();
    // The destroy is deferred: Doomed's callbacks have not run when the list is cleared on the
    // next line, so both watchers contribute their two entries during the step.
    rt.scene().destroy(rt.scene().createObject("Doomed").addComponent<SceneWatcher>()->object());
    SceneWatcher::seen.clear();
    rt.loadScene(1);
    rt.step();
    EXPECT_EQ(rt.scene().name(), "mission");
    EXPECT_THAT(SceneWatcher::seen,
                ElementsAre("disable in menu", "destroy in menu", "disable in menu", "destroy in menu"));
}

/// Leaves an heir behind whenever it is destroyed, without end.
struct Phoenix : engine::Component {
    // The heir is born into the scene being torn down and leaves one of its own in turn, so a
    // teardown that went on until nothing was left would never finish.
    void onDestroy() override { scene().createObject("Phoenix").addComponent<Phoenix>(); }
};

TEST_F(SceneLoad, ObjectsBornWhileTheOldSceneDiesForeverStayBehind) {
    auto& rt = headless.runtime();
    ASSERT_TRUE(rt.loadSceneNow(0));
    rt.scene().createObject("Phoenix").addComponent<Phoenix>();
    rt.loadScene(1);
    rt.step();
    EXPECT_EQ(rt.scene().name(), "mission");
    EXPECT_EQ(rt.scene().findByName("Phoenix"), nullptr);
    EXPECT_EQ(rt.scene().findComponent<Phoenix>(), nullptr);
    EXPECT_EQ(headless.log().count("dropped without their callbacks"), 1);
}

/// Asks, as it goes, for the end of another object.
struct TakesAlong : engine::Component {
    engine::Ref<engine::SceneObject> other;
    void onDestroy() override {
        // destroy takes a reference, so the Ref has to be tested before it is dereferenced.
        if (other) scene().destroy(*other);
    }
};

TEST_F(SceneLoad, ADestroyAskedForWhileTheOldSceneDiesStillReachesAKeptObject) {
    auto& rt = headless.runtime();
    ASSERT_TRUE(rt.loadSceneNow(0));
    engine::SceneObject& kept = rt.scene().createObject("Escort");
    kept.keepAcrossLoads();
    engine::Ref<engine::SceneObject> ref = kept;
    rt.scene().createObject("Convoy").addComponent<TakesAlong>()->other = ref;
    rt.loadScene(1);
    rt.step();
    EXPECT_EQ(rt.scene().name(), "mission");
    // The Convoy dies with the menu scene and asks for the end of an object that is moving to the
    // next one. This step gives the request time to be carried out there; a request lost with the
    // old scene would leave the Ref set.
    rt.step();
    EXPECT_FALSE(ref);
}

} // namespace
