// The menu scene's language content: the language manager and the ad manager made first, the
// translating components on the canvases and panels, English for every fixed Chinese label a
// player overseas can see, and the screens that differ by market.
#include "game/localisation/LanguageConfig.h"
#include "tools/menugen/MenuLanguage.h"
#include "tools/menugen/MenuScene.h"

#include <gtest/gtest.h>

#include <map>

namespace menu_language_test {

using missiongen::Json;

// Looks at raw UTF-8 bytes. Continuation bytes lie in 0x80 to 0xBF and cannot be mistaken for
// these lead bytes: 武 is E6 AD A6, and E6 is the match. The loop variable is unsigned because a
// signed char would make such bytes negative and never match.
bool hasChinese(const std::string& text) {
    for (unsigned char c : text)
        if (c >= 0xE3 && c <= 0xE9) return true; // lead bytes of U+3000..U+9FFF
    return false;
}

// Looks at the object's own components only, not at those of its children.
bool has(const Json& object, const std::string& type) {
    if (object.contains("components"))
        for (const Json& c : object["components"])
            if (c["type"] == type) return true;
    return false;
}

/// Every fixed Chinese label outside the domestic-only parts has an ItemTransalte with English.
void checkLabels(const Json& object, int& fixed) {
    // Returning here leaves out the children too, so the whole domestic part is neither checked
    // nor counted.
    if (has(object, "guoneishow")) return;
    std::string text;
    if (object.contains("components"))
        for (const Json& c : object["components"])
            if (c["type"] == "Label" && c.contains("fields") && c["fields"].contains("text"))
                text = c["fields"]["text"].get<std::string>();
    if (hasChinese(text)) {
        // Counted so that the caller can tell a scene whose labels all passed from a walk that
        // found no labels.
        ++fixed;
        std::string english;
        for (const Json& c : object["components"])
            if (c["type"] == "ItemTransalte") english = c["fields"]["transstr"].get<std::string>();
        // Either source is enough: an ItemTransalte on the object itself or a row for the text in
        // the LanguageConfig table.
        const bool inTable = game::localisation::LanguageConfig::findRow(text, 1) >= 0;
        EXPECT_TRUE(!english.empty() || inTable) << object["name"] << ": \"" << text << "\" has no English";
        EXPECT_FALSE(hasChinese(english)) << object["name"] << ": " << english;
    }
    if (object.contains("children"))
        for (const Json& child : object["children"]) checkLabels(child, fixed);
}

// Maps each object's path from its root, such as "Canvas/LevelPanel/Header", to the object. Of two
// objects with the same path the later one wins. The pointers lead into the scene, which must
// outlive the map and stay unchanged.
void collect(const Json& object, std::map<std::string, const Json*>& byName, const std::string& path) {
    const std::string here = path.empty() ? object.value("name", "") : path + "/" + object.value("name", "");
    byName[here] = &object;
    if (object.contains("children"))
        for (const Json& child : object["children"]) collect(child, byName, here);
}

TEST(MenuLanguage, managersComeFirstAndEveryFixedChineseLabelHasItsEnglish) {
    const Json scene = menugen::menuScene();
    // The order of the roots matters to the checks below, which find the two managers by index and
    // not by name.
    const Json& objects = scene["objects"];
    ASSERT_GE(objects.size(), 2u);
    EXPECT_EQ(objects[0]["name"], "LanguageManager");
    EXPECT_EQ(objects[0]["components"][0]["fields"]["isChinese"], true);
    EXPECT_EQ(objects[1]["name"], "ADManager") << "made before the texts the code writes at creation";
    int fixed = 0;
    std::map<std::string, const Json*> byName;
    for (const Json& object : objects) {
        checkLabels(object, fixed);
        collect(object, byName, "");
    }
    // A lower bound, so labels can be added freely, while a walk that stops reaching them fails.
    EXPECT_GT(fixed, 6);
    for (const char* canvas : {"Canvas", "AdNoticeCanvas"}) {
        // Asked with count first, because operator[] on a missing path would insert a null pointer
        // that the next line dereferences.
        ASSERT_TRUE(byName.count(canvas)) << canvas;
        EXPECT_TRUE(has(*byName[canvas], "TranslateObject")) << canvas;
    }
    for (const char* label :
         {"Canvas/LevelPanel/Header", "Canvas/StorePanel/Header", "AdNoticeCanvas/NoticePanel/Text"}) {
        ASSERT_TRUE(byName.count(label)) << label;
        EXPECT_TRUE(has(*byName[label], "TranslateObject_enable")) << label;
    }
}

TEST(MenuLanguage, thePrivacyButtonAndTheHealthNoticeAreDomestic) {
    const Json scene = menugen::menuScene();
    std::map<std::string, const Json*> byName;
    for (const Json& object : scene["objects"]) collect(object, byName, "");
    // A missing path yields a null pointer here, which the assertion catches before it is used.
    const Json* privacy = byName["Canvas/MainPanel/PrivacyButton"];
    ASSERT_NE(privacy, nullptr);
    bool shownAtHome = false;
    // Stays false when the button has no Chinese_show at all, so a missing component fails as well
    // as a wrong value.
    for (const Json& c : (*privacy)["components"])
        if (c["type"] == "Chinese_show") shownAtHome = c["fields"]["chinaShow"] == 0;
    EXPECT_TRUE(shownAtHome);

    const Json* notice = byName["Canvas/LoadingPanel/DomesticNotice"];
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(has(*notice, "guoneishow"));
    const Json* advice = byName["Canvas/LoadingPanel/DomesticNotice/HealthNotice"];
    ASSERT_NE(advice, nullptr);
    EXPECT_EQ((*advice)["active"], false) << "revealed by the guoneishow, once a run";
    // The reference is read from the notice's last component, so a component added after it in the
    // scene would break this check.
    EXPECT_EQ((*advice)["id"], (*notice)["components"].back()["fields"]["loading"]["object"]);
}

TEST(MenuLanguage, theEnglishOfTheMenuIsNotTheTextTables) {
    // A null result means that the menu has no English for the text, as the two checks below
    // expect for the health notice and for an unknown text.
    EXPECT_STREQ(menugen::menuEnglish("武器商店"), "Rifle Store");
    EXPECT_EQ(menugen::menuEnglish(menugen::kHealthNotice), nullptr) << "never shown overseas";
    EXPECT_EQ(menugen::menuEnglish("不在这里"), nullptr);
}

} // namespace menu_language_test
