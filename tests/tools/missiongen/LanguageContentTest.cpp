// The mission scene's language content: the language manager and the ad manager made first, a
// TranslateObject on the HUD canvas, and English for every fixed Chinese label.
#include "game/localisation/LanguageConfig.h"
#include "tools/missiongen/LanguageContent.h"
#include "tools/missiongen/LevelTable.h"
#include "tools/missiongen/MissionScene.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using missiongen::Json;

// Scans bytes without decoding UTF-8: continuation bytes are 0x80..0xBF, so none can pass for a
// lead byte in this range. The loop variable must be unsigned, as a signed char would hold 0xE3 as
// a negative number and match nothing.
bool hasChinese(const std::string& text) {
    for (unsigned char c : text)
        if (c >= 0xE3 && c <= 0xE9) return true; // lead bytes of U+3000..U+9FFF
    return false;
}

// Walks the object and its children depth first, adding to one `fixed` count. A Chinese label must
// get its English from exactly one place: an ItemTransalte on the same object or a row of
// LanguageConfig.
void checkLabels(const Json& object, int& fixed) {
    if (object.contains("components")) {
        bool translated = false;
        std::string text;
        for (const Json& c : object["components"]) {
            if (c["type"] == "ItemTransalte") translated = true;
            if (c["type"] == "Label" && c.contains("fields") && c["fields"].contains("text"))
                text = c["fields"]["text"].get<std::string>();
        }
        // Judged only once all components are read, since the ItemTransalte may stand before or
        // after the Label.
        if (hasChinese(text)) {
            ++fixed;
            const bool inTable = game::localisation::LanguageConfig::findRow(text, 1) >= 0;
            EXPECT_TRUE(translated || inTable) << object["name"] << ": \"" << text << "\" has no English";
            EXPECT_FALSE(translated && inTable) << object["name"] << ": the table already has \"" << text << "\"";
        }
    }
    if (object.contains("children"))
        for (const Json& child : object["children"]) checkLabels(child, fixed);
}

TEST(LanguageContent, everyFixedChineseLabelOfTheMissionHasItsEnglish) {
    std::ifstream in(SNIPER_LEVEL_TABLE);
    std::stringstream text;
    text << in.rdbuf();
    const auto table = missiongen::parseLevelTable(text.str(), "levels.tsv");
    ASSERT_TRUE(table.errors.empty());
    const Json scene = missiongen::missionScene(table.rows);
    const Json& objects = scene["objects"];
    // The lines below index objects 0 and 1, so a shorter scene has to stop here.
    ASSERT_GE(objects.size(), 2u);
    EXPECT_EQ(objects[0]["name"], "LanguageManager");
    EXPECT_EQ(objects[0]["components"][0]["type"], "LanguageManager");
    EXPECT_EQ(objects[0]["components"][0]["fields"]["isChinese"], true);
    EXPECT_EQ(objects[1]["name"], "ADManager") << "made before the texts the code writes at creation";
    int canvases = 0, fixed = 0;
    for (const Json& object : objects) {
        if (object["name"] == "Canvas")
            for (const Json& c : object["components"]) canvases += c["type"] == "TranslateObject";
        checkLabels(object, fixed);
    }
    EXPECT_EQ(canvases, 1);
    // checkLabels() expects nothing of objects without Chinese text, so this floor keeps the test
    // from passing on a scene it found no labels in.
    EXPECT_GT(fixed, 15);
}

TEST(LanguageContent, theTableLeftToTheTextTableIsNotRepeated) {
    EXPECT_EQ(missiongen::englishLabel("暂停"), nullptr);
    // Compared by characters, not by pointer.
    EXPECT_STREQ(missiongen::englishLabel("任务完成"), "MISSION COMPLETE");
    EXPECT_EQ(missiongen::englishLabel("不在这里"), nullptr);
}

} // namespace
