/*
 * Checks how a kill's score grows with distance and how the result is stored and shown. The gain
 * is tested alone through the static gainFor, while ScoreFixture seeds the settings, builds a HUD
 * with pop-up templates and runs one frame before each test. AddScore then has to update the
 * stored balance, the best distance and the copied pop-ups, which popUps() reads back from the
 * HUD's children.
 */
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Label.h"
#include "game/core/SettingsKeys.h"
#include "game/mission/ScoreManager.h"
#include "tests/support/Headless.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using game::mission::ScoreManager;

// The finite rows fit score x (1 + whole tens of metres), times 2 above 500 m, 5 above 1000 m and
// 10 above 1500 m. For 620 m that is 10 x 63 x 2 = 1260. Exactly 500, 1000 and 1500 still belong
// to the lower band. Results too large for an int stop at the maximum, and a NaN distance yields
// the bare score.
TEST(ScoreManager, GainGrowsWithTheDistance) {
    constexpr int kMax = std::numeric_limits<int>::max();
    const struct {
        int score;
        float distance;
        int gain;
    } cases[] = {
        {10, 57.8f, 60},     {10, 620, 1260},      {50, 1200, 30250}, {10, 500, 510},   {10, 500.1f, 1020},
        {10, 1000, 2020},    {10, 1500, 7550},     {10, 1500.5f, 15100}, {10, 0, 10},
        {kMax, 10, kMax},    {1000000, 1e9f, kMax}, {10, std::numeric_limits<float>::infinity(), kMax},
        {10, std::numeric_limits<float>::quiet_NaN(), 10}, {-10, 57.8f, -60},
    };
    for (const auto& c : cases) EXPECT_EQ(ScoreManager::gainFor(c.score, c.distance), c.gain) << c.score << " at " << c.distance;
}

class ScoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Both settings are stored before the scene loads, because the score keeper takes its
        // starting balance and best distance from them.
        h.settings().setInt(game::core::kPoints, 100);
        h.settings().setFloat(game::core::kBestDistance, 57.8f);
        h.load([this](engine::Scene& s) {
            engine::SceneObject& hud = s.createObject("HUD");
            engine::SceneObject& anchor = s.createObject("BestDistance", &hud);
            engine::SceneObject& popUp = s.createTemplate("PointsPopUp");
            popUp.addComponent<engine::ui::Label>();
            engine::SceneObject& best = s.createTemplate("BestPopUp");
            // This label sits on a child of the template, unlike the points pop-up's, so popUps()
            // has to search the children as well.
            s.createTemplate("Caption", &best).addComponent<engine::ui::Label>();
            engine::SceneObject& keeper = s.createObject("Score");
            // Three different coordinates let a test recognise a pop-up placed at the keeper.
            keeper.transform().setPosition({3, 4, 5});
            score = keeper.addComponent<ScoreManager>();
            score->bestDistanceTextObj = &anchor;
            score->showDistanceObj = &popUp;
            score->bestDistanceTextPrefab = &best;
            score->bestText = anchor.addComponent<engine::ui::Label>();
        });
        h.frames(1);
    }

    // Looks at direct children of HUD only and expects a label in each match; one without a label
    // would be a null dereference.
    std::vector<std::string> popUps(std::string_view name) {
        std::vector<std::string> texts;
        for (engine::Transform* t : h.scene().findByName("HUD")->transform().children())
            if (t->object().name() == name) texts.push_back(t->object().getComponentInChildren<engine::ui::Label>()->text);
        return texts;
    }

    test::Headless h;
    ScoreManager* score = nullptr;
};

TEST_F(ScoreFixture, AKillIsStoredAndShownOnce) {
    EXPECT_EQ(score->Score, 100);
    // The metres are cut, not rounded: 57.8 reads 57.
    EXPECT_EQ(h.scene().findByName("HUD/BestDistance")->getComponent<engine::ui::Label>()->text, "57 M.");
    // 57.8 m gives 10 x 6 = 60, so the balance goes from 100 to 160.
    score->AddScore(10, 57.8f);
    EXPECT_EQ(h.settings().getInt(game::core::kPoints), 160);
    EXPECT_EQ(score->scorePlus, 60);
    // A second frame would reveal a pop-up that is created again every frame.
    h.frames(2);
    EXPECT_EQ(popUps("PointsPopUp(Clone)"), std::vector<std::string>{"+ 60\n57 M."});
    EXPECT_TRUE(popUps("BestPopUp(Clone)").empty()) << "an equal distance is no new best";
    EXPECT_FLOAT_EQ(h.settings().getFloat(game::core::kBestDistance), 57.8f);
    const engine::SceneObject* copy = h.scene().findByName("HUD/PointsPopUp(Clone)");
    EXPECT_FLOAT_EQ(copy->transform().position().y, 4.0f) << "placed at the score keeper";
}

TEST_F(ScoreFixture, ALongerKillIsANewBest) {
    score->AddScore(10, 620.4f);
    // Read before any frame runs, so AddScore itself must create this pop-up.
    EXPECT_EQ(popUps("BestPopUp(Clone)"), std::vector<std::string>{"New best Distance\nbest distance : 620 M."});
    // The setting keeps the fraction that the text drops.
    EXPECT_FLOAT_EQ(h.settings().getFloat(game::core::kBestDistance), 620.4f);
    h.frames(1);
    EXPECT_EQ(h.scene().findByName("HUD/BestDistance")->getComponent<engine::ui::Label>()->text, "620 M.");
    EXPECT_EQ(popUps("PointsPopUp(Clone)"), std::vector<std::string>{"+ 1260\n620 M."});
}

TEST_F(ScoreFixture, TheBalanceSaturatesInsteadOfWrapping) {
    h.settings().setInt(game::core::kPoints, std::numeric_limits<int>::max() - 5);
    // The keeper already loaded 100 in SetUp, so its field is changed along with the setting. A
    // gain of 60 then meets room for only 5.
    score->Score = std::numeric_limits<int>::max() - 5;
    score->AddScore(10, 57.8f);
    EXPECT_EQ(score->Score, std::numeric_limits<int>::max());
    EXPECT_EQ(h.settings().getInt(game::core::kPoints), std::numeric_limits<int>::max());
}

} // namespace
