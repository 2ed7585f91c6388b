/*
 * Checks that a SceneIndex gives the same answers, in the same order, as the searches of the scene
 * it was built from. The fixture loads a small tree with base and derived components, a
 * switched-off branch, a destroyed object and a template. Each test makes its last changes to that
 * tree first and builds its own index afterwards, then compares the index with the scene's finders
 * or with the fixture's saved pointers.
 */
#include "engine/scene/Scene.h"
#include "engine/scene/SceneIndex.h"
#include "tests/engine/scene/Recorder.h"
#include "tests/support/Headless.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// A base class with a derived one: the index must merge both kinds back into scene order.
struct Shape : engine::Component {
    static void describe(engine::TypeBuilder<Shape>&) {}
};
struct Ball : Shape {
    static void describe(engine::TypeBuilder<Ball>&) {}
};

class SceneIndexing : public testing::Test {
protected:
    void SetUp() override {
        test::registerTestComponents();
        auto& registry = engine::Registry::global();
        // The lookup by type name in the first test depends on this exact string.
        registry.add<Shape>("test::Shape");
        registry.add<Ball>("test::Ball");
        headless.load([this](engine::Scene& s) {
            // Root ─┬─ A (Shape)           Level (off) ─┬─ B (Ball) ── Game (Shape)
            //       └─ Game (Ball, tag)                 └─ Gone (destroyed, Shape)
            engine::SceneObject& root = s.createObject("Root");
            a = &s.createObject("A", &root);
            a->addComponent<Shape>();
            game = &s.createObject("Game", &root);
            game->addComponent<Ball>();
            game->setTag("Player");
            level = &s.createObject("Level");
            b = &s.createObject("B", level);
            b->addComponent<Ball>();
            hiddenGame = &s.createObject("Game", b);
            hiddenGame->addComponent<Shape>();
            gone = &s.createObject("Gone", level);
            gone->addComponent<Shape>();
            // The Ball sits on the child and the Holder on the root, so the template queries must
            // cover both levels. Neither component may turn up among the placed objects.
            engine::SceneObject& pattern = s.createTemplate("Pattern");
            s.createTemplate("Part", &pattern).addComponent<Ball>();
            pattern.addComponent<test::Holder>();
        });
        // Only Level's own flag is cleared; B and the Game below it become inactive through their
        // parent.
        level->setActive(false);
        // From here on the gone pointer must not be read; the tests look for the object by name
        // instead.
        headless.scene().destroyNow(*gone);
    }

    template <class T>
    static std::vector<std::string> owners(const std::vector<T*>& found) {
        // Two objects are called Game, so the parent's name is appended to tell them apart:
        // "Game<Root" and "Game<B". An object without a parent gives its bare name.
        std::vector<std::string> names;
        for (const T* t : found)
            names.push_back(t->object().name() + (t->object().parent() ? "<" + t->object().parent()->name() : ""));
        return names;
    }

    test::Headless headless;
    engine::SceneObject *a{}, *game{}, *level{}, *b{}, *hiddenGame{}, *gone{};
};

TEST_F(SceneIndexing, AnswersAsTheScenesOwnFindersDoInTheirOrder) {
    const engine::Scene& scene = headless.scene();
    const engine::SceneIndex index(scene);
    const engine::SceneTree& placed = index.placed();

    EXPECT_EQ(placed.components<Shape>(), scene.findComponents<Shape>(true));
    EXPECT_THAT(owners(placed.components<Shape>()), ElementsAre("A<Root", "Game<Root", "B<Level", "Game<B"))
        << "derived kinds merge into scene order; the destroyed object is left out";
    EXPECT_EQ(placed.components<Ball>(), scene.findComponents<Ball>(true));
    // The flags run opposite ways: true limits the index to active components, while false makes
    // the scene leave out inactive ones.
    EXPECT_EQ(placed.components<Shape>(true), scene.findComponents<Shape>(false));
    EXPECT_THAT(placed.components<test::Recorder>(), IsEmpty());
    EXPECT_THAT(placed.componentsOfType("test::Shape"),
                ElementsAre(a->getComponent<Shape>(), hiddenGame->getComponent<Shape>()))
        << "by registered name: that type only";

    EXPECT_EQ(placed.findActive("Game"), scene.findByName("Game"));
    EXPECT_EQ(placed.findActive("B"), nullptr) << "switched off through its level";
    // Unlike findActive, this also returns the Game under the switched-off level.
    EXPECT_THAT(placed.objectsNamed("Game"), ElementsAre(game, hiddenGame));
    EXPECT_THAT(placed.objectsNamed("Gone"), IsEmpty());
    EXPECT_TRUE(placed.anyTagged("Player"));
    EXPECT_FALSE(placed.anyTagged("Enemy"));

    ASSERT_EQ(index.templates().size(), scene.templates().size());
    const engine::SceneObject& pattern = *scene.templates().front();
    EXPECT_EQ(index.templates().front().components<Shape>(), pattern.getComponentsInChildren<Shape>(true));
    EXPECT_EQ(index.templates().front().components<test::Holder>().size(), 1u);
}

TEST_F(SceneIndexing, TellsEachComponentTheOutermostSwitchedOffObjectAboveIt) {
    b->setActive(false); // nested inside the switched-off level: the level still counts
    const engine::SceneIndex index(headless.scene());
    std::vector<std::pair<std::string, const engine::SceneObject*>> seen;
    index.placed().forEachComponent<Shape>([&](const Shape& shape, const engine::SceneObject* offRoot) {
        seen.emplace_back(
            shape.object().name() + (shape.object().parent() ? "<" + shape.object().parent()->name() : ""), offRoot);
    });
    // Sorting makes the check independent of visiting order. The labels are all different, so the
    // pointers never decide a tie.
    std::sort(seen.begin(), seen.end());
    using Seen = std::pair<std::string, const engine::SceneObject*>;
    // Game<B has two switched-off objects above it, B and Level, and must report Level. B is off
    // itself and still reports Level.
    EXPECT_THAT(seen, ElementsAre(Seen{"A<Root", nullptr}, Seen{"B<Level", level}, Seen{"Game<B", level},
                                  Seen{"Game<Root", nullptr}));
}

} // namespace
