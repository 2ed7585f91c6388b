// The generated menu as each market reads it, walked by a player through every screen: overseas
// no label shown carries a Chinese character and the texts the code writes read in English; at
// home everything reads exactly as written, the privacy policy is offered and the health notice
// shows on the first loading of a run.
#include "engine/core/Settings.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Utf8.h"
#include "game/ads/ADManager.h"
#include "game/core/SceneNames.h"
#include "game/core/SettingsKeys.h"
#include "game/core/StoredValues.h"
#include "game/frontend/LevelPages.h"
#include "game/frontend/LevelScript.h"
#include "game/frontend/MenuScript.h"
#include "game/frontend/StoreScript.h"
#include "game/localisation/guoneishow.h"
#include "tests/app/MenuDriver.h"
#include "tests/app/MissionHost.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace menu_language_test {

using game::ads::gnhw;
using game::frontend::MenuScript;

bool hasChinese(const std::string& text) {
    for (char32_t c : engine::ui::decodeUtf8(text))
        if ((c >= 0x3000 && c <= 0x9FFF) || (c >= 0xFF00 && c <= 0xFFEF)) return true;
    return false;
}

/// A player at the menu in one market, with 1250 points and levels 1 to 10 open.
struct MenuVisit {
    explicit MenuVisit(gnhw market) {
        game::ads::ADManager::startMarket = market;
        game::localisation::guoneishow::hasshow = false;
        settings = test::settingsAtLevel(folder.path(), 1);
        settings->setInt(game::core::kPoints, 1250);
        std::vector<bool> open(game::core::kLevelCount, false);
        for (int i = 0; i < 10; ++i) open[static_cast<std::size_t>(i)] = true;
        game::core::setBoolArray(*settings, game::core::kLevelControl, open);
        host = test::missionHost(*settings);
        driver = std::make_unique<test::MenuDriver>(*host);
    }
    ~MenuVisit() { game::ads::ADManager::startMarket.reset(); }

    bool open() {
        if (!host || !host->runtime().loadSceneNow(game::core::kMenuScene)) return false;
        // The publisher's start logo covers the menu for its first 2.5 s.
        host->run(60 * 3);
        return driver->menu() != nullptr;
    }
    engine::SceneObject* find(std::string_view path) { return host->runtime().scene().findByName(path); }
    bool shown(std::string_view path) {
        engine::SceneObject* o = find(path);
        return o && o->activeInScene();
    }
    /// Every label on screen now, as "name: text".
    void look() {
        for (auto* label : host->runtime().scene().findComponents<engine::ui::Label>())
            if (label->object().activeInScene() && !label->text.empty())
                seen.insert(label->object().name() + ": " + label->text);
    }
    /// The main menu, every page of the level selection and a locked level's notice, every rifle
    /// of the store and the notice of a purchase out of reach, and the loading of level 1.
    void walkEveryScreen() {
        look();
        driver->press("changePanel", engine::Value(MenuScript::kLevelPanel));
        auto* pages = host->runtime().scene().findComponent<game::frontend::LevelPages>();
        ASSERT_NE(pages, nullptr);
        for (int p = 0; p < 4; ++p) {
            look();
            if (pages->shownPage() == 1) {
                engine::SceneObject* locked = driver->levels()->buttonObj[1][5].get();
                ASSERT_NE(locked, nullptr);
                driver->click(*locked->getComponent<engine::ui::Button>());
                look();
            }
            driver->press("nextPage");
        }
        driver->press("changePanel", engine::Value(MenuScript::kMainPanel));
        driver->press("changePanel", engine::Value(MenuScript::kStorePanel));
        for (int rifle = 0; rifle < 5; ++rifle) {
            look();
            if (rifle == 4) {
                driver->press("buyButton");
                look();
            }
            driver->press("buttonRLClick", engine::Value(true));
        }
        driver->press("changePanel", engine::Value(MenuScript::kMainPanel));
        driver->press("changePanel", engine::Value(MenuScript::kLevelPanel));
        while (pages->shownPage() != 0) driver->press("previousPage");
        driver->chooseLevel(0);
        look();
    }
    bool saw(const std::string& entry) const { return seen.count(entry) > 0; }

    test::TempDir folder;
    std::unique_ptr<engine::platform::SettingsStore> settings;
    std::unique_ptr<app::GameHost> host;
    std::unique_ptr<test::MenuDriver> driver;
    std::set<std::string> seen;
};

TEST(MenuLanguage, overseasNoMenuScreenShowsChineseAndTheCodesTextsReadInEnglish) {
    MenuVisit v(gnhw::EN);
    ASSERT_TRUE(v.open());
    v.walkEveryScreen();
    ASSERT_GT(v.seen.size(), 30u);
    for (const std::string& text : v.seen) EXPECT_FALSE(hasChinese(text)) << text;
    for (const char* entry :
         {"Text_points: 1250 points", "Text: Level 7", "Text: Level 36", "Text: 2500 points", "Name: Sniper Rifle",
          "Name: Barrett M82", "Feature1:  10x zoom", "Feature2:  5 rounds per clip", "Feature3:  Reload 0.6 s",
          "Text: Level locked", "Text: Not enough points", "Caption: Level"})
        EXPECT_TRUE(v.saw(entry)) << entry;
    EXPECT_FALSE(v.shown("Canvas/MainPanel/PrivacyButton"));
    EXPECT_FALSE(v.shown("Canvas/LoadingPanel/DomesticNotice"));
}

TEST(MenuLanguage, atHomeTheMenuReadsExactlyAsWritten) {
    MenuVisit v(gnhw::CN);
    ASSERT_TRUE(v.open());
    EXPECT_TRUE(v.shown("Canvas/MainPanel/PrivacyButton"));
    v.walkEveryScreen();
    for (const char* entry :
         {"Text_points: 1250 积分", "Text: 7. 关卡", "Text: 36. 关卡", "Text: 2500积分", "Name: 轻狙", "Name: 狙击步枪",
          "Name: 巴雷特M82", "Feature1:  10x 聚焦", "Feature2:  5 弹夹容量", "Feature3:  装填速度 0.6sn",
          "Text: 关卡未解锁", "Text: 积分不足", "Caption: 关卡", "Loading: 正在载入…"})
        EXPECT_TRUE(v.saw(entry)) << entry;
    for (const std::string& text : v.seen) EXPECT_EQ(text.find(" points"), std::string::npos) << text;
}

TEST(MenuLanguage, theHealthNoticeShowsOnTheFirstLoadingOfADomesticRunOnly) {
    MenuVisit v(gnhw::CN);
    ASSERT_TRUE(v.open());
    v.driver->press("changePanel", engine::Value(MenuScript::kLevelPanel));
    v.driver->chooseLevel(0);
    EXPECT_TRUE(v.shown("Canvas/LoadingPanel/DomesticNotice/HealthNotice"));
    // Back at the menu later in the run (every return from a mission loads it again).
    ASSERT_TRUE(v.open());
    v.driver->press("changePanel", engine::Value(MenuScript::kLevelPanel));
    v.driver->chooseLevel(0);
    EXPECT_TRUE(v.shown("Canvas/LoadingPanel/DomesticNotice"));
    EXPECT_FALSE(v.shown("Canvas/LoadingPanel/DomesticNotice/HealthNotice"));
}

/// The pictures with words on the main menu and the store: the title's picture, and a button's
/// face and pressed picture.
struct WordPictures {
    std::shared_ptr<engine::Sprite> title, face, pressed, buyFace;
};

WordPictures wordPicturesShown(gnhw market) {
    MenuVisit v(market);
    EXPECT_TRUE(v.open());
    WordPictures shown;
    if (auto* title = v.find("Canvas/MainPanel/Title")) shown.title = title->getComponent<engine::ui::Image>()->sprite;
    if (auto* play = v.find("Canvas/MainPanel/LevelsButton")) {
        shown.face = play->child(0)->getComponent<engine::ui::Image>()->sprite;
        shown.pressed = play->getComponent<engine::ui::Button>()->spriteState().pressedSprite;
    }
    v.driver->press("changePanel", engine::Value(MenuScript::kStorePanel));
    v.driver->press("buttonRLClick", engine::Value(true));
    if (auto* buy = v.find("Canvas/StorePanel/BuyPanel/BuyButton/Face"))
        shown.buyFace = buy->getComponent<engine::ui::Image>()->sprite;
    return shown;
}

TEST(MenuLanguage, theTitleAndTheButtonsShowTheirWordsInThePlayersLanguage) {
    const WordPictures english = wordPicturesShown(gnhw::EN);
    const WordPictures chinese = wordPicturesShown(gnhw::CN);
    for (const auto& [en, zh, what] :
         {std::tuple{english.title, chinese.title, "title"}, std::tuple{english.face, chinese.face, "play button"},
          std::tuple{english.pressed, chinese.pressed, "play button pressed"},
          std::tuple{english.buyFace, chinese.buyFace, "buy button"}}) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(en && zh && en->texture && zh->texture);
        EXPECT_FALSE(en->texture->placeholder);
        EXPECT_FALSE(zh->texture->placeholder);
        EXPECT_EQ(en->width, zh->width);
        EXPECT_EQ(en->height, zh->height);
        EXPECT_NE(en->texture->pixels(), zh->texture->pixels()) << "the same picture in both languages";
    }
    EXPECT_EQ(english.title->name, "title_banner");
    EXPECT_EQ(chinese.title->name, "title_banner") << "a plain picture's Chinese version has its name";
    EXPECT_EQ(english.pressed->name, "button_play_down");
    EXPECT_EQ(chinese.pressed->name, "button_play_down_360_74") << "a state picture's, its name and size";
}

} // namespace menu_language_test
