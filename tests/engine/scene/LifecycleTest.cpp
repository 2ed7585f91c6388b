/*
 * Checks when components are created, enabled, disabled and destroyed, and what references read
 * afterwards. Most tests build objects in an already running, empty scene, change flags or destroy
 * things, and then compare the journal entries of a labelled recorder with an exact list. Others
 * plant hooks that change the scene from inside a callback, while the engine is still activating
 * or destroying objects. Deferred destruction needs a frame to take effect, so those tests look
 * once before and once after stepping.
 */
#include "tests/engine/scene/Recorder.h"
#include "tests/support/Headless.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class Lifecycle : public testing::Test {
protected:
    void SetUp() override {
        test::registerTestComponents();
        test::journal().clear();
        // An empty scene is started here so that objects made by the tests join a running scene,
        // where activation calls back at once without waiting for a load to finish.
        headless.load([](engine::Scene&) {});
    }
    // Adds a recorder whose very first callback already carries the right label. The object is
    // switched off while the label is set, then put back as it was: an active object wakes the
    // recorder on the last step, while an inactive one stays inactive and the recorder stays
    // silent.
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
    // The effective state is already false because of the parent, so neither this call nor the
    // parent's return may write an entry. Only the child's own return brings the enable.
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
    // Setting the label after adding is early enough here, since the inactive object holds back
    // every callback.
    r->label = "s";
    headless.frames(2);
    EXPECT_THAT(test::journal(), IsEmpty());
    o.setActive(true);
    headless.frames(1);
    EXPECT_THAT(test::entries("s:"), ElementsAre("s:create", "s:enable", "s:first", "s:physics", "s:frame", "s:gui"));
}

TEST_F(Lifecycle, DisabledComponentsGetNoTicksButStillStartOnceWhenEnabled) {
    auto& r = recorderOn(scene().createObject("O"), "d");
    // Create and enable have already run, but no frame has passed, so the first update is still
    // owed and must wait for the component to be enabled again.
    r.setEnabled(false);
    headless.frames(2);
    EXPECT_THAT(test::journal(), ElementsAre("d:create", "d:enable", "d:disable"));
    test::journal().clear();
    r.setEnabled(true);
    headless.frames(1);
    // Off and on between two frames gives a disable and an enable, but the following frame must
    // not repeat the first update.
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
            // The reference empties once the victim is gone, and this object lives on, so the
            // check keeps a later frame from dereferencing nothing.
            if (!target) return;
            scene().destroy(*target);
            // Read straight after the call: destruction is only queued, so the reference must
            // still resolve here.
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
    // Stops the test before the index below, which would wrap around on a journal with fewer than
    // two entries.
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
    // Only the parent is named, yet the child and its recorder go with it before the call returns;
    // no frame is stepped before the checks.
    scene().destroyNow(a);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(compRef);
    EXPECT_THAT(test::entries("ac:"), ElementsAre("ac:create", "ac:enable", "ac:disable", "ac:destroy"));

    engine::SceneObject& b = scene().createObject("B");
    engine::Ref<engine::SceneObject> bRef = b;
    // Frames are 0.02 s of game time here. Four of them reach 0.08 s, the ten frozen ones add
    // nothing, and the one after that reaches 0.1 s and runs the destroy.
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

// If new objects take over the storage of the old ones, a reference that remembered only its slot
// would come back to life and point at a stranger. The frame in between lets any end-of-frame
// clean-up finish before the new objects are made.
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
    // As with whole objects, this form waits for the end of the frame, so the lookup on the next
    // line must still find the component.
    scene().destroy(r);
    EXPECT_EQ(o.getComponent<test::Recorder>(), &r) << "still there until the end of the frame";
    headless.frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(o.getComponent<test::Recorder>(), nullptr);
    EXPECT_TRUE(o.activeInScene());
}

/// Runs a hook from one of its callbacks; the hooks stand in for game code that changes the
/// scene while the engine walks it.
struct Hook : engine::Component {
    std::function<void(Hook&)> whenEnabled;
    std::function<void(Hook&)> whenDestroyed;
    void onEnable() override {
        // Calling an empty std::function throws, and most hooks set only one of the two.
        if (whenEnabled) whenEnabled(*this);
    }
    void onDestroy() override {
        if (whenDestroyed) whenDestroyed(*this);
    }
};

TEST_F(Lifecycle, AComponentDestroyedDuringActivationDoesNotCutOffTheOthers) {
    engine::SceneObject& o = scene().createObject("O");
    o.setActive(false);
    auto* first = o.addComponent<Hook>();
    auto* doomed = o.addComponent<Hook>();
    recorderOn(o, "last");
    // The first component's enable removes the second while the object is still waking its
    // components. The walk must cope with the missing entry and still reach the recorder added
    // last.
    first->whenEnabled = [&](Hook& self) { self.scene().destroyNow(*doomed); };
    o.setActive(true);
    EXPECT_THAT(test::entries("last:"), ElementsAre("last:create", "last:enable"));
    test::journal().clear();
    headless.frames(1);
    EXPECT_THAT(test::entries("last:"), ElementsAre("last:first", "last:physics", "last:frame", "last:gui"));
}

TEST_F(Lifecycle, AComponentSwitchedOnByASiblingIsCreatedBeforeItIsEnabled) {
    // A controller that switches on a part the level left off, as its object wakes up.
    engine::SceneObject& o = scene().createObject("O");
    o.setActive(false);
    auto* controller = o.addComponent<Hook>();
    auto& part = recorderOn(o, "part");
    // The object is inactive, so this changes the flag without any callback; the part has not even
    // been created yet.
    part.setEnabled(false);
    // Runs while the object is waking up. Enabling the part here must create it first, and the
    // rest of the activation must not enable it a second time; the exact list catches both
    // mistakes.
    controller->whenEnabled = [&](Hook&) { part.setEnabled(true); };
    o.setActive(true);
    EXPECT_THAT(test::entries("part:"), ElementsAre("part:create", "part:enable"));
}

TEST_F(Lifecycle, ReferencesIntoASceneFreedWithItsObjectsReadEmpty) {
    // Declared outside the block so that both references outlive the scene they point into.
    engine::Ref<engine::SceneObject> object;
    engine::Ref<test::Holder> component;
    // Taken before the scene exists; the same count afterwards shows that the scene gave back
    // every handle it took.
    const auto live = engine::HandleTable::liveCount();
    {
        engine::Scene loose(headless.runtime(), 7, "loose");
        engine::SceneObject& o = loose.createObject("O");
        object = &o;
        component = o.addComponent<test::Holder>();
        ASSERT_TRUE(component);
    }
    EXPECT_FALSE(object);
    EXPECT_FALSE(component);
    EXPECT_EQ(engine::HandleTable::liveCount(), live);
}

TEST_F(Lifecycle, ObjectsInADestroyedTreeCannotBeMovedOutOfIt) {
    // A dying shell detaches its trail so it may linger; the trail goes with the tree anyway,
    // and must not be left behind in the scene's root list or under a live object.
    struct Case {
        const char* label;
        bool underLiveObject;
    };
    for (const Case& c : {Case{"to a root", false}, Case{"under a live object", true}}) {
        SCOPED_TRACE(c.label);
        engine::SceneObject& keep = scene().createObject("Keep");
        engine::SceneObject& shell = scene().createObject("Shell");
        engine::SceneObject& trail = scene().createObject("Trail", &shell);
        auto* hook = trail.addComponent<Hook>();
        // Called from within destroyNow below, so the captured locals of this loop pass are still
        // alive. The move must be refused with false, both to the root list and under the living
        // object.
        hook->whenDestroyed = [&keep, &c](Hook& self) {
            EXPECT_FALSE(self.object().setParent(c.underLiveObject ? &keep : nullptr));
        };
        scene().destroyNow(shell);
        // A frame is run with the tree gone, so that anything left behind would be walked by the
        // engine before the checks look for it.
        headless.frames(1);
        EXPECT_EQ(scene().findByName("Trail"), nullptr);
        EXPECT_EQ(keep.childCount(), 0);
        // The fixture's scene starts empty, so any root other than Keep is a piece of the
        // destroyed tree.
        for (engine::SceneObject* r : scene().roots()) EXPECT_EQ(r->name(), "Keep");
        // Clears the scene for the second case, which creates objects with the same names.
        scene().destroyNow(keep);
    }
}

} // namespace
