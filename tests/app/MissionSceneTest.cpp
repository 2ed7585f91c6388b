// Plays the generated mission scene through the whole host, as the game does.
#include "app/host/GameHost.h"
#include "engine/core/Clock.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/core/SceneNames.h"
#include "game/core/SettingsKeys.h"
#include "game/core/StoredValues.h"
#include "game/mission/GameScript.h"
#include "game/mission/gameDesc.h"
#include "game/mission/playerDamageControl.h"
#include "tests/app/MissionHost.h"
#include "tests/support/Headless.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using game::mission::GameScript;

// Pads a level below ten with a zero, because the scene's names have two digits: 4 gives
// "Levels/Level04" and 36 gives "Levels/Level36".
std::string levelPath(int level) { return "Levels/Level" + std::string(level < 10 ? "0" : "") + std::to_string(level); }

/// A session on one level with the mission's own reads and presses.
class MissionGame : public test::MissionSession {
public:
    // Opens the settings and the host but loads no scene; the test does that. The host may be
    // null, and rt() must not be called then.
    explicit MissionGame(int level) { open(level); }

    // Searches the current scene on each call, and needs a GameScript in it. After Retry or Next,
    // call it again: a reference taken before the press belonged to the earlier scene.
    GameScript& game() { return *rt().scene().findComponent<GameScript>(); }
    // A missing or hidden object gives a marker with its path, so the comparison fails with a
    // readable message instead of dereferencing null. An object that is found must have a Label.
    std::string text(std::string_view path) {
        engine::SceneObject* o = find(path);
        return o ? o->getComponent<engine::ui::Label>()->text : "<" + std::string(path) + " not shown>";
    }
    /// Shows an end panel as the panel control will, and presses one of its buttons.
    void press(std::string_view panel, std::string_view button) {
        engine::SceneObject* p = nullptr;
        // find() passes over inactive objects and an end panel may still be hidden, so the whole
        // list is searched by name. If two objects share the name, the last one is taken.
        for (engine::SceneObject* o : rt().scene().allObjects(true))
            if (o->name() == panel) p = o;
        ASSERT_NE(p, nullptr) << panel;
        p->setActive(true);
        // Looked up only after setActive(true), because a button under a hidden panel is not found
        // by its path.
        engine::SceneObject* b = rt().scene().findByName("Canvas/" + std::string(panel) + "/" + std::string(button));
        ASSERT_NE(b, nullptr) << button;
        b->getComponent<engine::ui::Button>()->click();
        // One frame lets the scene change asked for by the click happen before the caller reads
        // the new state.
        host->run(1);
    }
};

TEST(MissionScene, EachOfTheFirstFourLevelsSetsUpBriefsAndEnds) {
    // `counter` is what killTotalEnemy holds right after loading, and `objective` is the exact
    // label text, leading spaces included.
    const struct {
        int level;
        int counter;
        const char* objective;
    } cases[] = {{1, 50, "50 m 瞄准"}, {2, 1, "  打败他"}, {3, 5, "x 5打败"}, {4, 1, "x 1 摧毁油轮"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // Each level gets a session with a folder of its own, so the level and flags stored by one
        // case do not reach the next.
        MissionGame m(c.level);
        ASSERT_TRUE(m.host);
        ASSERT_TRUE(m.rt().loadSceneNow(game::core::kMissionScene));
        GameScript& gs = m.game();
        EXPECT_EQ(gs.level, c.level);
        EXPECT_EQ(gs.killTotalEnemy, c.counter);
        const engine::SceneObject* start = m.find(levelPath(c.level) + "/StartPoint");
        ASSERT_NE(start, nullptr);
        for (int other = 1; other <= 36; ++other) {
            if (other == c.level) continue;
            EXPECT_EQ(m.find(levelPath(other)), nullptr) << "only the chosen level is active";
        }
        EXPECT_LT((m.find("Player")->transform().position() - start->transform().position()).length(), 0.01f);

        // Thirty frames: the clock stands at 119.5 s, shown as 01:59, and about 15 characters of
        // the briefing are out, so the typing is caught part way.
        m.seconds(0.5f);
        EXPECT_EQ(m.text("Canvas/GamePanel/MissionButton/Text_mission"), c.objective);
        EXPECT_EQ(m.find("Canvas/GamePanel/MissionButton/LeaderPicture") != nullptr, c.level == 2);
        EXPECT_EQ(m.text("Canvas/GamePanel/TimePanel/Text_time"), "01:59") << "120 s, half a second gone";
        EXPECT_EQ(m.text("Canvas/GamePanel/PointsPanel/Text_points"), "0");
        EXPECT_EQ(m.text("Canvas/LevelDescPanel/Text_game_level"), std::to_string(c.level) + ". 关卡");
        EXPECT_EQ(m.find("Canvas/GamePanel/HPSlider/Fill Area/Fill")->getComponent<engine::ui::Image>()->color,
                  engine::Color(0, 1, 0, 1));

        // The briefing types out (one character every second frame), then closes 4 s later.
        const std::string& briefing = game::mission::gameDesc::levelDesc()[static_cast<std::size_t>(c.level - 1)];
        const std::string typed = m.text("Canvas/LevelDescPanel/Text_levelDesc");
        EXPECT_FALSE(typed.empty());
        EXPECT_LT(typed.size(), briefing.size());
        EXPECT_EQ(briefing.compare(0, typed.size(), typed), 0) << "typed so far is a prefix of the briefing";
        m.seconds(2.0f);
        EXPECT_EQ(m.text("Canvas/LevelDescPanel/Text_levelDesc"), briefing);
        EXPECT_NE(m.find("Canvas/LevelDescPanel/Hint"), nullptr);
        EXPECT_EQ(m.find("Canvas/FadePanel"), nullptr) << "the opening fade has cleared";
        // Typing ended between 0.5 s and 2.5 s after the start, so the panel closes between 4.5 s
        // and 6.5 s. This step reaches 7 s, past both.
        m.seconds(4.5f);
        EXPECT_EQ(m.find("Canvas/LevelDescPanel"), nullptr);
        EXPECT_NE(m.text("Canvas/GamePanel/TimePanel/Text_time"), "02:00");

        // No shots are fired here: each level is brought to its own ending by changing the state
        // the script watches, then running a few frames so that it reacts.
        switch (c.level) {
        case 1: // complete, then next
            gs.killTotalEnemy = -1;
            m.seconds(0.1f);
            EXPECT_TRUE(gs.isGameFinish);
            // The array counts from zero, so index 1 is the flag of level 2.
            EXPECT_TRUE(game::core::getBoolArray(*m.settings, game::core::kLevelControl, false, 36)[1]);
            m.press("CompletePanel", "NextButton");
            EXPECT_EQ(m.settings->getInt(game::core::kLevel), 2);
            EXPECT_EQ(m.game().level, 2);
            break;
        case 2: { // shot down, then retry
            // Hits are given until the health runs out, so the test does not depend on how much
            // one hit takes.
            auto* health = m.find("Player")->getComponent<game::mission::playerDamageControl>();
            while (health->playerHP > 0) health->ApplyDamage();
            m.seconds(0.1f);
            EXPECT_TRUE(gs.isGameFailed);
            // The failed panel takes the screen; the playing panels go, the health bar with them.
            EXPECT_NE(m.find("Canvas/FailedPanel"), nullptr);
            EXPECT_EQ(m.find("Canvas/GamePanel"), nullptr);
            m.press("FailedPanel", "RetryButton");
            EXPECT_EQ(m.game().level, 2);
            EXPECT_FALSE(m.game().isGameFailed);
            break;
        }
        case 3: // out of time, then the menu
            // Three frames of time are left and twelve are run, so the clock runs out within this
            // step.
            gs.gameTime = 0.05f;
            m.seconds(0.2f);
            EXPECT_TRUE(gs.isOutOfTime);
            m.press("FailedPanel", "MenuButton");
            EXPECT_NE(m.find("Canvas/MainPanel"), nullptr) << "the menu scene is up, on its main panel";
            break;
        case 4: // complete; the next level's flag is stored
            gs.killTotalEnemy = 0;
            m.seconds(0.1f);
            EXPECT_TRUE(gs.isGameFinish);
            EXPECT_TRUE(game::core::getBoolArray(*m.settings, game::core::kLevelControl, false, 36)[4]);
            break;
        }
    }
}

TEST(MissionScene, ARoofGateTakesThePlayerUpBehindTheFade) {
    MissionGame m(1);
    ASSERT_TRUE(m.rt().loadSceneNow(game::core::kMissionScene));
    // The opening fade must be gone first, or the FadePanel check below would pass on it instead
    // of on the gate's own fade.
    m.seconds(3.0f);
    engine::SceneObject* gate = m.find("Levels/Level01/Buildings/RoofBuilding/RoofGate");
    ASSERT_NE(gate, nullptr);
    engine::SceneObject* player = m.find("Player");
    player->transform().setPosition(gate->transform().position() - engine::Vec3{0, 1.05f, 0});
    m.seconds(0.2f);
    const float roofTop = m.find("Levels/Level01/Buildings/RoofBuilding/RoofPoint")->transform().position().y;
    EXPECT_GT(player->transform().position().y, roofTop - 1.0f) << "on the roof";
    EXPECT_NE(m.find("Canvas/FadePanel"), nullptr) << "behind black";
    m.seconds(2.5f);
    EXPECT_EQ(m.find("Canvas/FadePanel"), nullptr);
}

} // namespace

namespace {

TEST(MissionScene, RetryAndNextRebuildFromTheDescriptionReadOnce) {
    MissionGame m(5);
    const auto copy = m.folder / "mission.json";
    std::filesystem::copy_file(SNIPER_TEST_MISSION_SCENE, copy);
    m.rt().setSceneFile(game::core::kMissionScene, copy);
    ASSERT_TRUE(m.rt().loadSceneNow(game::core::kMissionScene));
    // With the file gone, a retry or next that read it again would fail to load; both must build
    // the scene from what the first load kept in memory.
    std::filesystem::remove(copy);
    m.seconds(0.1f);
    m.game().retryButton();
    m.seconds(0.1f);
    EXPECT_EQ(m.game().level, 5);
    m.game().gameNextButton();
    m.seconds(0.1f);
    EXPECT_EQ(m.game().level, 6);
    EXPECT_FALSE(m.rt().sceneLoadFailed());
}

} // namespace
