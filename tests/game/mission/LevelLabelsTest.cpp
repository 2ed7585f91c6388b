/*
 * Checks that loading a scene with a LevelGameScript puts the stored level's briefing and number
 * into the matching leaf labels under the canvas, and that an unusable stored level falls back to
 * level one. start prepares the types and the setting and then loads the fixture; the other
 * helpers find objects by root name and path, so the tests can compare both the texts shown and
 * the lists of objects the script collected.
 */
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiComponents.h"
#include "game/mission/LevelGameScript.h"
#include "game/mission/gameDesc.h"
#include "tests/support/Headless.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using game::mission::LevelGameScript;

// Loads the fixture's interface tree: labels on an active and on a hidden panel, a container
// sharing a label's name, a label object without a text component and one outside the canvas.
void start(test::Headless& h, std::optional<int> storedLevel) {
    // The types are registered and the level is stored before the fixture loads, because the texts
    // are filled in before the first frame; a level stored later would come too late.
    engine::registerUiComponents(engine::Registry::global());
    engine::Registry::global().add<LevelGameScript>("LevelGameScript");
    // An empty optional leaves the setting absent, which is a different case from a stored 0: only
    // the latter is reported as an error.
    if (storedLevel) h.settings().setInt("level", *storedLevel);
    h.loadFixture("mission/level_labels.json");
}

// A root by name and a path below it, inactive objects included.
engine::SceneObject* at(test::Headless& h, const std::string& rootName, const std::string& path = {}) {
    // The first root with the name decides. Root and path together tell the root Text_levelDesc
    // apart from the canvas child of the same name.
    for (engine::SceneObject* root : h.scene().roots())
        if (root->name() == rootName) return path.empty() ? root : root->findChild(path);
    return nullptr;
}

std::string text(test::Headless& h, const std::string& rootName, const std::string& path = {}) {
    engine::SceneObject* o = at(h, rootName, path);
    auto* label = o ? o->getComponent<engine::ui::Label>() : nullptr;
    // A missing object and an object without a label give the same marker text, so a wrong path
    // shows up as a failed comparison instead of a null access.
    return label ? label->text : "(no label)";
}

// Needs a root named Game that carries the script; neither lookup is checked.
LevelGameScript& setup(test::Headless& h) { return *at(h, "Game")->getComponent<LevelGameScript>(); }

// Turns the references into plain pointers in the same order, so the lists can be compared by
// object identity and by order.
std::vector<engine::SceneObject*> targets(const std::vector<engine::Ref<engine::SceneObject>>& list) {
    std::vector<engine::SceneObject*> out;
    for (const auto& ref : list) out.push_back(ref.get());
    return out;
}

TEST(LevelLabels, Level12FillsEveryLeafLabelHiddenOnesIncludedBeforeAnyFrame) {
    test::Headless h;
    start(h, 12);
    // No frame has run yet: the texts are in place before any first update can read them.
    const std::string briefing = game::mission::gameDesc::levelDesc()[11];
    // Briefings are indexed from zero, so level 12 is entry 11, while the label shows the number
    // 12 itself.
    EXPECT_EQ(setup(h).Desc, briefing);
    EXPECT_EQ(text(h, "Canvas", "Briefing/Text_levelDesc"), briefing);
    EXPECT_EQ(text(h, "Canvas", "Briefing/Text_game_level"), "12. 关卡");
    EXPECT_EQ(text(h, "Canvas", "EndPanel/Inner/Text_levelDesc"), briefing) << "inactive label on a hidden panel";
    EXPECT_EQ(text(h, "Canvas", "EndPanel/Inner/Text_game_level"), "12. 关卡");

    EXPECT_EQ(text(h, "Canvas", "Text_levelDesc"), "container") << "a same-named object with children is no label";
    EXPECT_EQ(text(h, "Canvas", "Text_levelDesc/Shadow"), "shadow");
    EXPECT_EQ(text(h, "Text_levelDesc"), "outside") << "only the canvas tree is searched";

    EXPECT_EQ(targets(setup(h).levelDesc),
              (std::vector<engine::SceneObject*>{at(h, "Canvas", "Briefing/Text_levelDesc"),
                                                 at(h, "Canvas", "EndPanel/Inner/Text_levelDesc")}))
        << "depth first, children in order";
    EXPECT_EQ(targets(setup(h).levelName),
              (std::vector<engine::SceneObject*>{at(h, "Canvas", "Briefing/Text_game_level"),
                                                 at(h, "Canvas", "EndPanel/Inner/Text_game_level"),
                                                 at(h, "Canvas", "Text_game_level")}))
        << "a matching leaf without a label is still listed";
    EXPECT_EQ(h.log().count(engine::log::Level::Error), 0);
}

TEST(LevelLabels, StoredLevelOutsideTheMissionsShowsLevelOneAndSaysSoOnce) {
    struct Case {
        const char* label;
        std::optional<int> stored;
        int shown;
        bool error;
    };
    const Case cases[] = {
        {"nothing stored", std::nullopt, 1, false},
        {"last level", 36, 36, false},
        {"zero", 0, 1, true},
        {"past the last", 37, 1, true},
        {"negative", -5, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        test::Headless h;
        start(h, c.stored);
        // Several frames are run so that an error repeated at each update would push the count
        // above one.
        h.frames(3);
        // shown is the level after the fallback: a stored 36 reads entry 35, while a stored 37
        // shows level 1 and reads entry 0.
        EXPECT_EQ(setup(h).Desc, game::mission::gameDesc::levelDesc()[static_cast<std::size_t>(c.shown - 1)]);
        EXPECT_EQ(text(h, "Canvas", "Briefing/Text_game_level"), std::to_string(c.shown) + ". 关卡");
        EXPECT_EQ(text(h, "Canvas", "EndPanel/Inner/Text_levelDesc"), setup(h).Desc);
        EXPECT_EQ(h.log().count(engine::log::Level::Error), c.error ? 1 : 0);
        // The rows that expect an error all have a stored value, so the optional can be read here.
        if (c.error) {
            // The message has to quote the value as stored, such as 37 or -5, and not the level
            // shown in its place.
            EXPECT_EQ(h.log().count("Game: component LevelGameScript: field level: stored \"level\" is " +
                                    std::to_string(*c.stored)),
                      1);
        }
    }
}

} // namespace
