#include "engine/scene/Registry.h"
#include "tests/support/Headless.h"

#include <gtest/gtest.h>

// Two modules may each have a class of the same short name that nobody registers by hand;
// adding either one to an object must still work.
namespace weapons {
struct Scope : engine::Component {
    int zoom = 4;
};
} // namespace weapons
namespace ui {
struct Scope : engine::Component {
    int zoom = 1;
};
} // namespace ui

namespace {

TEST(Registry, ClassesWithTheSameShortNameBothGetATypeOfTheirOwn) {
    test::Headless h;
    h.load([](engine::Scene&) {});
    engine::SceneObject& o = h.scene().createObject("Rifle");
    auto* a = o.addComponent<weapons::Scope>();
    auto* b = o.addComponent<ui::Scope>();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->zoom, 4);
    EXPECT_EQ(b->zoom, 1);
    EXPECT_NE(&a->type(), &b->type());
    EXPECT_NE(a->type().name(), b->type().name());
    EXPECT_EQ(o.getComponent<ui::Scope>(), b);
}

} // namespace
