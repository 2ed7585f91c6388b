#include "tests/engine/scene/Recorder.h"
#include "tests/support/Headless.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class Lifecycle : public testing::Test {
protected:
    void SetUp() override {
        test::registerTestComponents();
        test::journal().clear();
        headless.load([](engine::Scene&) {});
    }
    test::Recorder& recorderOn(engine::SceneObject& o, const std::string& label) {
        const bool was = o.activeSelf();
        o.setActive(false);
        auto* r = o.addComponent<test::Recorder>();
        r->label = label;
        o.setActive(was);
        return *r;
    }
    engine::Scene& scene() { return headless.scene(); }
    test::Headless headless;
};

TEST_F(Lifecycle, ActivationFollowsTheWholeParentChain) {
    engine::SceneObject& parent = scene().createObject("Parent");
    engine::SceneObject& child = scene().createObject("Child", &parent);
    recorderOn(child, "c");
    test::journal().clear();

    parent.setActive(false);
    EXPECT_FALSE(child.activeInScene());
    EXPECT_TRUE(child.activeSelf());
    child.setActive(false);
    parent.setActive(true); // the child's own flag still holds it back
    EXPECT_FALSE(child.activeInScene());
    child.setActive(true);
    EXPECT_TRUE(child.activeInScene());
    // on-create runs once; enable and disable follow every change of the effective state.
    EXPECT_THAT(test::journal(), ElementsAre("c:disable", "c:enable"));
}

TEST_F(Lifecycle, ComponentsOnInactiveObjectsWaitForTheirFirstActivation) {
    engine::SceneObject& o = scene().createObject("Sleeper");
    o.setActive(false);
    auto* r = o.addComponent<test::Recorder>();
    r->label = "s";
    headless.frames(2);
    EXPECT_THAT(test::journal(), IsEmpty());
    o.setActive(true);
    headless.frames(1);
    EXPECT_THAT(test::entries("s:"), ElementsAre("s:create", "s:enable", "s:first", "s:physics", "s:frame", "s:gui"));
}

TEST_F(Lifecycle, DisabledComponentsGetNoTicksButStillStartOnceWhenEnabled) {
    auto& r = recorderOn(scene().createObject("O"), "d");
    r.setEnabled(false);
    headless.frames(2);
    EXPECT_THAT(test::journal(), ElementsAre("d:create", "d:enable", "d:disable"));
    test::journal().clear();
    r.setEnabled(true);
    headless.frames(1);
    r.setEnabled(false);
    r.setEnabled(true);
    headless.frames(1);
    EXPECT_THAT(test::journal(), ElementsAre("d:enable", "d:first", "d:physics", "d:frame", "d:gui", "d:disable",
                                             "d:enable", "d:physics", "d:frame", "d:gui"));
}

TEST_F(Lifecycle, DestroyWaitsForTheEndOfTheFrame) {
    engine::SceneObject& victim = scene().createObject("Victim");
    recorderOn(victim, "v");
    engine::Ref<engine::SceneObject> ref = victim;
    struct Killer : engine::Component {
        engine::Ref<engine::SceneObject> target;
        bool sawTargetAfterDestroy = false;
        void onFrame() override {
            if (!target) return;
            scene().destroy(*target);
            sawTargetAfterDestroy = static_cast<bool>(target);
        }
    };
    auto* killer = scene().createObject("Killer").addComponent<Killer>();
    killer->target = ref;
    headless.frames(1);
    EXPECT_TRUE(killer->sawTargetAfterDestroy);
    EXPECT_FALSE(ref);
    EXPECT_EQ(scene().findByName("Victim"), nullptr);
    // The victim's own callbacks for the frame still ran; disable and destroy come at the end.
    const auto v = test::entries("v:");
    ASSERT_GE(v.size(), 2u);
    EXPECT_EQ(v[v.size() - 2], "v:disable");
    EXPECT_EQ(v.back(), "v:destroy");
}

TEST_F(Lifecycle, DestroyNowEmptiesReferencesAtOnceAndDestroyAfterSecondsCountsGameTime) {
    engine::SceneObject& a = scene().createObject("A");
    engine::SceneObject& child = scene().createObject("AChild", &a);
    recorderOn(child, "ac");
    engine::Ref<engine::SceneObject> childRef = child;
    engine::Ref<test::Recorder> compRef = child.getComponent<test::Recorder>();
    scene().destroyNow(a);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(compRef);
    EXPECT_THAT(test::entries("ac:"), ElementsAre("ac:create", "ac:enable", "ac:disable", "ac:destroy"));

    engine::SceneObject& b = scene().createObject("B");
    engine::Ref<engine::SceneObject> bRef = b;
    scene().destroy(b, 0.1f);
    headless.frames(4); // 0.08 s
    EXPECT_TRUE(bRef);
    headless.runtime().clock().setTimeScale(0.0f);
    headless.frames(10);
    EXPECT_TRUE(bRef) << "a frozen clock must not run the destroy";
    headless.runtime().clock().setTimeScale(1.0f);
    headless.frames(1);
    EXPECT_FALSE(bRef);
}

TEST_F(Lifecycle, StaleHandlesNeverResolveToANewObjectInTheSameSlot) {
    std::vector<engine::Ref<engine::SceneObject>> old;
    for (int i = 0; i < 50; ++i) old.emplace_back(&scene().createObject("old"));
    for (auto& r : old) scene().destroyNow(*r);
    headless.frames(1);
    for (int i = 0; i < 50; ++i) scene().createObject("new");
    for (auto& r : old) EXPECT_FALSE(r);
}

TEST_F(Lifecycle, DestroyingAComponentLeavesItsObject) {
    engine::SceneObject& o = scene().createObject("O");
    auto& r = recorderOn(o, "x");
    engine::Ref<test::Recorder> ref = &r;
    scene().destroy(r);
    EXPECT_EQ(o.getComponent<test::Recorder>(), &r) << "still there until the end of the frame";
    headless.frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(o.getComponent<test::Recorder>(), nullptr);
    EXPECT_TRUE(o.activeInScene());
}

} // namespace
