#include "engine/scene/Lookup.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/Headless.h"

#include <gtest/gtest.h>

namespace {

// A kept lookup must give what a fresh search would give whenever the kept object stops
// qualifying: destroyed, deactivated, renamed or retagged.
TEST(Lookup, AKeptObjectIsSearchedForAgainOnceItNoLongerQualifies) {
    test::Headless h;
    engine::SceneObject *first = nullptr, *second = nullptr;
    h.load([&](engine::Scene& s) {
        first = &s.createObject("Game", &s.createObject("Root"));
        second = &s.createObject("Game");
        first->setTag("Player");
        second->setTag("Player");
    });
    engine::Scene& scene = h.scene();
    engine::NamedObject game("Game");
    engine::TaggedObject player("Player");
    ASSERT_EQ(game.find(scene), scene.findByName("Game"));
    EXPECT_EQ(game.find(scene), first);
    EXPECT_EQ(player.find(scene), first);

    first->setActive(false);
    EXPECT_EQ(game.find(scene), second);
    EXPECT_EQ(player.find(scene), second);

    second->setName("Other");
    second->setTag("Untagged");
    EXPECT_EQ(game.find(scene), nullptr);
    EXPECT_EQ(player.find(scene), nullptr);

    first->setActive(true);
    EXPECT_EQ(game.find(scene), first);
    EXPECT_EQ(player.find(scene), first);
    scene.destroyNow(*first);
    EXPECT_EQ(game.find(scene), nullptr);
    EXPECT_EQ(player.find(scene), nullptr);

    // Found once it appears, even after reads that found nothing.
    engine::SceneObject& late = scene.createObject("Game");
    EXPECT_EQ(game.find(scene), &late);
}

} // namespace
