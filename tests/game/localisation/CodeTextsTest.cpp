/*
 * Checks the texts that game code holds in Chinese with an English partner, and the lookup that
 * picks one side by the player's market. The first two tests inspect the list itself: unique keys,
 * matching placeholders, an English side for briefings and loading hints, and no overlap with the
 * interface table. The others load scenes and compare what shownText and the ad helper's label
 * show. The English reader is state shared by the whole process, so the fixture clears it after
 * each test.
 */
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/ads/myadmanager.h"
#include "game/core/CodeTexts.h"
#include "game/core/ShownText.h"
#include "game/frontend/LoadingTip.h"
#include "game/localisation/LanguageConfig.h"
#include "game/mission/gameDesc.h"
#include "tests/game/localisation/LocalisationRig.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using game::ads::gnhw;
using game::core::shownText;
using langtest::LangRig;

class CodeTexts : public ::testing::Test {
protected:
    // A reader still set here would answer for the next test, and
    // stayChineseWithoutALanguageManagerOrAnAdManager expects Chinese before it has loaded any
    // scene.
    void TearDown() override { game::core::setEnglishReader(nullptr); }
};

TEST_F(CodeTexts, coverEveryBriefingAndEachTextOnce) {
    std::set<std::string_view> seen;
    for (const auto& text : game::core::codeTexts()) {
        SCOPED_TRACE(std::string(text.chinese));
        // The views compare by content, so two entries with the same characters clash even if
        // their literals are stored apart.
        EXPECT_TRUE(seen.insert(text.chinese).second) << "listed twice";
        EXPECT_FALSE(text.english.empty());
        const bool pattern = text.chinese.find("{}") != std::string_view::npos;
        EXPECT_EQ(pattern, text.english.find("{}") != std::string_view::npos) << "both sides hold the number";
        // Taken as unsigned char because a signed char would turn bytes from 0x80 up negative, and
        // they would pass the comparison.
        for (unsigned char c : text.english) EXPECT_LT(c, 0x80) << "English is plain ASCII";
    }
    for (int level = 1; level <= game::mission::gameDesc::kLevels; ++level) {
        // Levels count from 1 and the array from 0, so level 1 reads index 0.
        const std::string& briefing = game::mission::gameDesc::levelDesc()[static_cast<std::size_t>(level - 1)];
        EXPECT_TRUE(game::core::englishFor(briefing)) << "level " << level << " has no English briefing";
    }
    for (std::size_t tip = 0; tip < game::frontend::LoadingTip::tipCount(); ++tip)
        EXPECT_TRUE(game::core::englishFor(game::frontend::LoadingTip::tip(tip))) << "loading hint " << tip;
}

TEST_F(CodeTexts, leaveTheInterfaceTableAsItIs) {
    // The code's texts never stand in the interface table, so neither lookup shadows the other.
    for (const auto& text : game::core::codeTexts())
        EXPECT_EQ(game::localisation::LanguageConfig::findRow(text.chinese, 1), -1) << text.chinese;
}

struct MarketCase {
    gnhw area;
    bool english;
};

TEST_F(CodeTexts, readInEnglishOverseasAndExactlyAsWrittenAtHome) {
    for (const MarketCase& c :
         {MarketCase{gnhw::EN, true}, MarketCase{gnhw::CN, false}, MarketCase{gnhw::APP, false}}) {
        SCOPED_TRACE(static_cast<int>(c.area));
        LangRig rig;
        rig.start(c.area, true);
        EXPECT_EQ(game::core::readsEnglish(), c.english);
        for (const auto& text : game::core::codeTexts()) {
            // The number goes to every text. A text with "{}" takes it, so "{}. 关卡" gives "12.
            // 关卡"; one without must ignore it and come back whole.
            const std::string shown = shownText(text.chinese, "12");
            std::string expected(c.english ? text.english : text.chinese);
            if (auto at = expected.find("{}"); at != std::string::npos) expected.replace(at, 2, "12");
            EXPECT_EQ(shown, expected);
        }
        EXPECT_EQ(shownText("不在表里"), "不在表里") << "a text with no English stays";
    }
}

TEST_F(CodeTexts, stayChineseWithoutALanguageManagerOrAnAdManager) {
    EXPECT_EQ(shownText("积分不足"), "积分不足");
    EXPECT_EQ(shownText("{}. 关卡", "3"), "3. 关卡");
    LangRig rig;
    // A language manager alone is not enough: with no ad manager to give a market, the texts stay
    // Chinese.
    rig.h.load([](engine::Scene& s) {
        s.createObject("LanguageManager").addComponent<game::localisation::LanguageManager>();
    });
    EXPECT_FALSE(game::core::readsEnglish());
    EXPECT_EQ(shownText("积分不足"), "积分不足");
}

TEST_F(CodeTexts, theNoticesOfTheAdHelperFollowTheMarket) {
    for (const MarketCase& c : {MarketCase{gnhw::EN, true}, MarketCase{gnhw::CN, false}}) {
        LangRig rig;
        engine::ui::Label* label = nullptr;
        game::ads::myadmanager* helper = nullptr;
        rig.start(c.area, true, [&](engine::Scene& s) {
            engine::SceneObject& panel = s.createObject("tishi");
            label = s.createObject("text", &panel).addComponent<engine::ui::Label>();
            panel.setActive(false);
            helper = s.createObject("helper").addComponent<game::ads::myadmanager>();
            // The helper is handed only the panel, so its notices have to reach the label beneath
            // it.
            helper->tishi = panel.ref();
        });
        rig.h.frames(1);
        helper->text1();
        EXPECT_EQ(label->text, c.english ? "Not enough points" : "积分不足");
        helper->text2();
        EXPECT_EQ(label->text, c.english ? "Level locked" : "关卡未解锁");
    }
}

} // namespace
