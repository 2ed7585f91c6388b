// The mission's Chinese screens as each market reads them: overseas no label shown carries a
// Chinese character; at home the screens read exactly as authored.
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Utf8.h"
#include "game/ads/ADManager.h"
#include "game/core/SceneNames.h"
#include "game/localisation/LanguageManager.h"
#include "tests/app/MissionHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Text is decoded to code points first, because the ranges compare whole characters and not UTF-8
// bytes. They also take in full-width punctuation, so a label with only "：" (U+FF1A) counts as
// Chinese.
bool hasChinese(const std::string& text) {
    for (char32_t c : engine::ui::decodeUtf8(text))
        if ((c >= 0x3000 && c <= 0x9FFF) || (c >= 0xFF00 && c <= 0xFFEF)) return true;
    return false;
}

/// Every label text on screen after the briefing started, and after the pause panel is shown.
std::vector<std::string> shownTexts(game::ads::gnhw market, int level) {
    // Set before the session opens and the scene loads, so that whatever reads the market during
    // start-up already finds it.
    game::ads::ADManager::startMarket = market;
    test::MissionSession session;
    session.open(level);
    EXPECT_TRUE(session.host && session.rt().loadSceneNow(game::core::kMissionScene));
    if (!session.host) return {};
    session.seconds(1.0f);
    std::vector<std::string> texts;
    const auto collect = [&] {
        for (auto* label : session.rt().scene().findComponents<engine::ui::Label>())
            if (label->object().activeInScene()) texts.push_back(label->object().name() + ": " + label->text);
    };
    // A label active in both passes is listed twice, so the result counts entries and not distinct
    // labels.
    collect();
    engine::SceneObject* pause = nullptr;
    for (engine::SceneObject* o : session.rt().scene().allObjects(true))
        if (o->name() == "PausePanel") pause = o;
    EXPECT_NE(pause, nullptr);
    if (pause) {
        pause->setActive(true);
        // The panel gets two frames after it is switched on, so its components can run before
        // their texts are read.
        session.host->run(2);
        collect();
    }
    game::ads::ADManager::startMarket.reset();
    return texts;
}

TEST(LanguageScene, overseasNoLabelShownCarriesChinese) {
    for (int level : {1, 2, 4}) {
        SCOPED_TRACE("level " + std::to_string(level));
        const auto texts = shownTexts(game::ads::gnhw::EN, level);
        ASSERT_FALSE(texts.empty());
        // Each entry is "name: text", so a Chinese object name would fail this check too.
        for (const std::string& text : texts) EXPECT_FALSE(hasChinese(text)) << text;
    }
}

TEST(LanguageScene, atHomeTheScreensReadAsAuthored) {
    const auto texts = shownTexts(game::ads::gnhw::CN, 1);
    int chinese = 0;
    // Each true adds 1, so this counts the entries with at least one Chinese character.
    for (const std::string& text : texts) chinese += hasChinese(text);
    EXPECT_GT(chinese, 5);
    bool briefing = false, pause = false;
    for (const std::string& text : texts) {
        // The briefing sentence may stand inside a longer text, while the pause title must match
        // as a whole entry, object name included.
        briefing |= text.find("你必须击中至少50米外的目标") != std::string::npos;
        pause |= text == "Title: 暂停";
    }
    EXPECT_TRUE(briefing);
    EXPECT_TRUE(pause);
}

} // namespace
