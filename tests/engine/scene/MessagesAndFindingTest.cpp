/*
 * Checks how messages travel through an object tree, how objects and components are looked up, and
 * what changing a parent does to pose and activity. The tests share one small tree with an active
 * and an inactive branch, and nearly every lookup is judged by whether it sees the inactive one.
 * Each object carries a recorder labelled with the object's name, so the journal shows which
 * objects a message reached and in what order.
 */
#include "tests/engine/scene/Recorder.h"
#include "tests/support/Headless.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class MessagesAndFinding : public testing::Test {
protected:
    void SetUp() override {
        test::registerTestComponents();
        // The tree is Root > AUDIO > PickupHp and Root > Hidden > PickupHp, with Hidden switched
        // off. The name PickupHp and the tag Player each occur once in the active part and once in
        // the inactive part, so a lookup that ignores activity can be told from one that respects
        // it.
        headless.load([this](engine::Scene& s) {
            root = &s.createObject("Root");
            root->setTag("Player");
            mid = &s.createObject("AUDIO", root);
            leaf = &s.createObject("PickupHp", mid);
            hidden = &s.createObject("Hidden", root);
            hidden->setActive(false);
            hiddenChild = &s.createObject("PickupHp", hidden);
            hiddenChild->setTag("Player");
            for (auto* o : {root, mid, leaf, hidden, hiddenChild}) o->addComponent<test::Recorder>()->label = o->name();
            leaf->addComponent<test::Holder>();
        });
        // Loading has already written create and enable entries, which the exact lists in the
        // tests must not contain.
        test::journal().clear();
    }
    test::Headless headless;
    // Plain pointers into the loaded scene; they are good only as long as that scene and the
    // object itself exist.
    engine::SceneObject *root{}, *mid{}, *leaf{}, *hidden{}, *hiddenChild{};
};

TEST_F(MessagesAndFinding, MessagesReachEveryHandlerUpwardsAndNeedNoReceiver) {
    leaf->sendMessageUpwards("say", engine::Value{std::string("hi")});
    EXPECT_THAT(test::journal(), ElementsAre("PickupHp:say hi", "AUDIO:say hi", "Root:say hi"));
    test::journal().clear();

    // A message without a handler is dropped silently: the log check below counts one undelivered
    // message, and that one is the string sent to "add".
    leaf->sendMessage("nobodyListens");
    leaf->sendMessage("add", engine::Value{2}); // an int reaches a float operation
    EXPECT_FLOAT_EQ(leaf->getComponent<test::Holder>()->speed, 3.5f);
    // Text cannot be turned into the float that the operation takes, so the call is skipped with a
    // log line and the speed stays at 1.5 + 2 = 3.5.
    leaf->sendMessage("add", engine::Value{std::string("x")});
    EXPECT_EQ(headless.log().count("not delivered"), 1);
    EXPECT_FLOAT_EQ(leaf->getComponent<test::Holder>()->speed, 3.5f);

    // This object's own flag is on; its inactive parent is what shuts it out.
    hiddenChild->sendMessage("ping");
    EXPECT_THAT(test::journal(), IsEmpty()) << "inactive objects receive nothing";
    // A disabled component still receives messages, as long as its object is active.
    leaf->getComponent<test::Recorder>()->setEnabled(false);
    // Disabling the recorder has just written a "disable" entry.
    test::journal().clear();
    leaf->sendMessage("ping");
    EXPECT_THAT(test::journal(), ElementsAre("PickupHp:ping"));
}

// Deactivates its object when it hears "ping"; the components after it must hear nothing.
struct Switcher : engine::Component {
    // Messages are matched by the operation name given here, so without this entry "ping" would
    // not reach the method.
    static void describe(engine::TypeBuilder<Switcher>& type) { type.operation("ping", &Switcher::ping); }
    void ping() { object().setActive(false); }
};

TEST_F(MessagesAndFinding, AHandlerThatDeactivatesItsObjectEndsTheDelivery) {
    engine::Registry::global().add<Switcher>("test::Switcher");
    engine::SceneObject& o = headless.scene().createObject("Switch");
    o.addComponent<Switcher>();
    // Must be added after the switcher, since the test is about components later in the delivery
    // order.
    o.addComponent<test::Recorder>()->label = "after";
    test::journal().clear();
    o.sendMessage("ping");
    // Filters for the ping alone, because switching the object off also writes this recorder's
    // "disable" entry.
    EXPECT_THAT(test::entries("after:ping"), IsEmpty());
    EXPECT_FALSE(o.activeInScene());
}

TEST_F(MessagesAndFinding, FindingSkipsInactiveObjectsUnlessAskedAndPathsSeeThemAll) {
    auto& s = headless.scene();
    EXPECT_EQ(s.findByName("PickupHp"), leaf);
    EXPECT_EQ(s.findByName("Root/AUDIO/PickupHp"), leaf);
    // A full path from the scene still ends at nothing when it leads through an inactive object,
    // unlike the child path below.
    EXPECT_EQ(s.findByName("Root/Hidden/PickupHp"), nullptr);
    EXPECT_EQ(root->findChild("Hidden/PickupHp"), hiddenChild) << "child paths include inactive objects";
    EXPECT_EQ(root->findChild("AUDIO/Nope"), nullptr);
    EXPECT_EQ(s.findWithTag("Player"), root);
    EXPECT_THAT(s.findAllWithTag("Player"), ElementsAre(root));
    // Root, AUDIO and the first PickupHp count as active; passing true adds Hidden and its child.
    EXPECT_EQ(s.findComponents<test::Recorder>().size(), 3u);
    EXPECT_EQ(s.findComponents<test::Recorder>(true).size(), 5u);
    EXPECT_EQ(root->getComponentsInChildren<test::Recorder>().size(), 3u);
    EXPECT_EQ(root->getComponentInChildren<test::Holder>(), leaf->getComponent<test::Holder>());
    // The upward search begins at the object itself, so the leaf finds its own recorder before
    // that of its parent.
    EXPECT_EQ(leaf->getComponentInParent<test::Recorder>(), leaf->getComponent<test::Recorder>());
    EXPECT_EQ(hiddenChild->parent(), hidden);
    EXPECT_THAT(root->children(), ElementsAre(mid, hidden));
}

TEST_F(MessagesAndFinding, ReparentingKeepsTheWorldPoseAndRefusesCycles) {
    mid->transform().setLocalPosition({1, 0, 0});
    leaf->transform().setLocalPosition({0, 2, 0});
    // A quarter turn of the root swings AUDIO's x offset onto the z axis, so the leaf's world
    // position differs from its local one. Detaching that merely kept the local values would move
    // it, and the checks below would notice.
    root->transform().setLocalEulerAngles({0, 90, 0});
    const engine::Vec3 before = leaf->transform().position();
    EXPECT_TRUE(leaf->setParent(nullptr));
    const engine::Vec3 after = leaf->transform().position();
    EXPECT_NEAR(before.x, after.x, 1e-5f);
    EXPECT_NEAR(before.y, after.y, 1e-5f);
    EXPECT_NEAR(before.z, after.z, 1e-5f);
    // AUDIO is a child of Root, so this would close a loop; the call reports false and leaves the
    // parent as it was.
    EXPECT_FALSE(root->setParent(mid));
    EXPECT_EQ(root->parent(), nullptr);
    // Moving under an inactive parent deactivates.
    EXPECT_TRUE(leaf->setParent(hidden));
    EXPECT_FALSE(leaf->activeInScene());
}

} // namespace
