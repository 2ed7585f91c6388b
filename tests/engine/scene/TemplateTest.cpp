/*
 * Checks what instantiate makes of a template or of a live object. References into the source's
 * own tree must lead to the matching parts of the copy, references to anything else must stay as
 * they were, and field values must be in place before onCreate runs. Each test registers its
 * component types first, builds a small tree in a headless scene, copies it, and compares
 * pointers, names and object counts.
 */
#include "tests/engine/scene/Recorder.h"
#include "tests/support/Headless.h"

#include <gtest/gtest.h>

namespace {

TEST(Templates, CopiesRemapReferencesIntoTheCopiedTreeAndKeepOthers) {
    test::registerTestComponents();
    test::Headless h;
    engine::SceneObject* outside = nullptr;
    engine::SceneObject* soldier = nullptr;
    h.load([&](engine::Scene& s) {
        outside = &s.createObject("Player");
        soldier = &s.createTemplate("Soldier");
        engine::SceneObject& muzzle = s.createTemplate("Muzzle", soldier);
        muzzle.transform().setLocalPosition({0, 1.5f, 0.5f});
        muzzle.setTag("Gun");
        auto* rec = muzzle.addComponent<test::Recorder>();
        rec->label = "muzzle";
        auto* h1 = soldier->addComponent<test::Holder>();
        h1->target = &muzzle;
        h1->anchor = &muzzle.transform();
        h1->recorder = rec;
        // The list holds one case of each kind: a part of the template, an object outside it and
        // an empty entry. In the copy these become the copy's own muzzle, the same Player and an
        // entry that is still empty.
        h1->targets = {&muzzle, outside, nullptr};
        h1->count = 4;
        h1->numbers = {1, 2, 3};
    });
    ASSERT_FALSE(soldier->activeInScene());
    EXPECT_EQ(h.scene().findByName("Soldier"), nullptr) << "templates are not in the scene";

    engine::SceneObject& copy = h.scene().instantiate(*soldier, engine::Vec3{10, 0, 0});
    EXPECT_EQ(copy.name(), "Soldier(Clone)");
    EXPECT_TRUE(copy.activeInScene());
    ASSERT_EQ(copy.childCount(), 1);
    engine::SceneObject* copyMuzzle = copy.child(0);
    EXPECT_EQ(copyMuzzle->name(), "Muzzle");
    EXPECT_EQ(copyMuzzle->tag(), "Gun");
    // The position given to instantiate applies to the root. The muzzle keeps its local offset of
    // (0, 1.5, 0.5), which puts it at x 10 and y 1.5 in the world.
    EXPECT_FLOAT_EQ(copyMuzzle->transform().position().x, 10.0f);
    EXPECT_FLOAT_EQ(copyMuzzle->transform().position().y, 1.5f);

    auto* holder = copy.getComponent<test::Holder>();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->target.get(), copyMuzzle);
    EXPECT_EQ(holder->anchor.get(), &copyMuzzle->transform());
    EXPECT_EQ(holder->recorder.get(), copyMuzzle->getComponent<test::Recorder>());
    ASSERT_EQ(holder->targets.size(), 3u);
    EXPECT_EQ(holder->targets[0].get(), copyMuzzle);
    EXPECT_EQ(holder->targets[1].get(), outside);
    EXPECT_FALSE(holder->targets[2]);
    EXPECT_EQ(holder->count, 4);
    EXPECT_EQ(holder->numbers, (std::vector<int>{1, 2, 3}));

    // A copy of a copy is named like a copy of the copy, and points at its own parts.
    engine::SceneObject& second = h.scene().instantiate(copy);
    EXPECT_EQ(second.name(), "Soldier(Clone)(Clone)");
    // The first copy's target was already remapped to its own muzzle, so that muzzle is now the
    // inner part to be remapped. A reference left over from the first round would still point into
    // the first copy.
    EXPECT_EQ(second.getComponent<test::Holder>()->target.get(), second.child(0));
}

TEST(Templates, EveryFieldIsSetBeforeTheCopyIsCreated) {
    struct Checker : engine::Component {
        int count = 0;
        // Stays at -1 until onCreate runs. A copy created before its fields were set would record
        // the default 0 here, not 5.
        int seenAtCreate = -1;
        static void describe(engine::TypeBuilder<Checker>& t) { t.field("count", &Checker::count); }
        void onCreate() override { seenAtCreate = count; }
    };
    engine::Registry::global().add<Checker>("test::Checker");
    test::Headless h;
    engine::SceneObject* tpl = nullptr;
    h.load([&](engine::Scene& s) {
        tpl = &s.createTemplate("T");
        tpl->addComponent<Checker>()->count = 5;
    });
    engine::SceneObject& copy = h.scene().instantiate(*tpl);
    EXPECT_EQ(copy.getComponent<Checker>()->seenAtCreate, 5);
    // An inactive template root gives an inactive copy that starts when activated.
    tpl->setActive(false);
    // Copying the inactive root must not run onCreate, so seenAtCreate is still -1 afterwards.
    engine::SceneObject& sleeping = h.scene().instantiate(*tpl);
    EXPECT_FALSE(sleeping.activeInScene());
    EXPECT_EQ(sleeping.getComponent<Checker>()->seenAtCreate, -1);
}

TEST(Templates, ACopyPlacedInsideItsOwnSourceCopiesTheSourceOnlyOnce) {
    // A splitting target spawns its halves under itself or under one of its own parts.
    test::registerTestComponents();
    test::Headless h;
    h.load([](engine::Scene&) {});
    for (const char* under : {"Target", "Target/Core"}) {
        SCOPED_TRACE(under);
        engine::SceneObject& target = h.scene().createObject("Target");
        engine::SceneObject& core = h.scene().createObject("Core", &target);
        h.scene().createObject("Shell", &core);
        // The first round finds the source itself, the second its Core child.
        engine::SceneObject* parent = h.scene().findByName(under);
        const std::size_t before = h.scene().objectCount();
        engine::SceneObject& copy = h.scene().instantiate(target, std::nullopt, std::nullopt, parent);
        // Three objects are added: Target, Core and Shell. The copy hangs inside the tree it is
        // made from, so a walk that read the children as it went would meet the new clone and copy
        // that as well.
        EXPECT_EQ(h.scene().objectCount(), before + 3);
        EXPECT_EQ(copy.parent(), parent);
        EXPECT_NE(copy.findChild("Core/Shell"), nullptr);
        EXPECT_EQ(copy.findChild("Core/Target(Clone)"), nullptr);
        // Takes the copy along, since it sits under the target, and does so at once. The next
        // round's lookup by name then finds only its own objects.
        h.scene().destroyNow(target);
    }
}

} // namespace
