/*
 * Builds a headless menu scene by hand and gives tests short ways to drive and read it. The
 * constructor only registers two scene builders, the menu as scene 0 and a bare mission as scene
 * 1; nothing exists until start() loads scene 0 and runs a frame. Stored progress that the scripts
 * read at start-up must therefore be written between construction and start(). The accessors then
 * look objects up by name in the live scene, so the names given in the builder are what they
 * depend on. The snapshot functions turn the saved settings into text that can be compared before
 * and after an action.
 */
#include "tests/game/frontend/MenuScene.h"

#include "engine/core/Settings.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/ads/myadmanager.h"
#include "game/core/SettingsKeys.h"

#include <gtest/gtest.h>

namespace menutest {

using engine::SceneObject;
using game::frontend::LevelScript;
using game::frontend::MenuScript;
using game::frontend::StoreScript;

namespace {

// The order is the panel index used throughout: 1 is the level panel, 2 the store and 3 the
// loading panel. kPanelWords runs parallel to this list, so a change to one needs the same change
// to the other.
const std::vector<std::string> kPanelNames{"MainPanel", "LevelPanel", "StorePanel", "LoadingPanel"};
const std::vector<std::string> kPanelWords{"main", "levels", "store", "loading"};

} // namespace

MenuScene::MenuScene(test::HeadlessOptions options) : h(options) {
    // The runtime owns the input system; input is only a borrowed pointer, kept so that
    // pressBack() can feed it keys.
    input = &h.runtime().addSystem(std::make_unique<engine::Input>());
    // Runs each time scene 1 is built, so missionBuilds counts the loads. The lambda holds this,
    // so the MenuScene must stay at its address while the runtime can still build the mission.
    h.runtime().setSceneBuilder(1, "mission", [this](engine::Scene& s) {
        ++missionBuilds;
        s.createObject("Game");
    });
    h.runtime().setSceneBuilder(0, "menu", [](engine::Scene& s) {
        auto ui = [&](const char* name, SceneObject* parent, bool shown = true) -> SceneObject& {
            SceneObject& o = s.createObject(name, parent);
            o.addComponent<engine::ui::RectTransform>();
            o.setActive(shown);
            return o;
        };
        auto text = [&](const char* name, SceneObject* parent) -> engine::ui::Label& {
            return *ui(name, parent).addComponent<engine::ui::Label>();
        };
        // The Image matters as well as the Button: the level buttons show open or locked through
        // its sprite.
        auto button = [&](const char* name, SceneObject* parent, bool shown = true) -> engine::ui::Button& {
            SceneObject& o = ui(name, parent, shown);
            o.addComponent<engine::ui::Image>();
            return *o.addComponent<engine::ui::Button>();
        };

        SceneObject& soldier = s.createObject("Soldier");
        SceneObject& rifle = s.createObject("Rifle", &soldier);
        std::vector<engine::Ref<SceneObject>> bodies, tops;
        // The numbered names Body0 to Body4 and Top0 to Top4 are what riflesShown() searches for.
        for (int i = 0; i < 5; ++i) bodies.emplace_back(&s.createObject("Body" + std::to_string(i), &rifle));
        for (int i = 0; i < 5; ++i) tops.emplace_back(&s.createObject("Top" + std::to_string(i), &rifle));
        SceneObject& mainSpot = s.createObject("MainSpot");
        SceneObject& levelSpot = s.createObject("LevelSpot");
        SceneObject& storeSpot = s.createObject("StoreSpot");
        // The level and store spots differ in both place and facing, so arriving at one cannot be
        // mistaken for arriving at the other.
        levelSpot.transform().setPosition({-3, 0, 0});
        levelSpot.transform().setEulerAngles({0, 90, 0});
        storeSpot.transform().setPosition({0, 0, 4});
        storeSpot.transform().setEulerAngles({0, 180, 0});
        SceneObject& table = s.createObject("Turntable");
        table.setActive(false);

        SceneObject& canvas = ui("Canvas", nullptr);
        std::vector<engine::Ref<SceneObject>> panels;
        // Only the main panel starts active. The panels are made in kPanelNames order, which is
        // what makes panels[1], [2] and [3] below the right ones.
        for (const std::string& name : kPanelNames)
            panels.emplace_back(&ui(name.c_str(), &canvas, name == "MainPanel"));
        SceneObject& box = ui("PointsBox", &canvas);
        engine::ui::Label& points = text("Points", &box);

        SceneObject& levelPanel = *panels[1].get();
        SceneObject& grid = ui("Levels", &levelPanel);
        for (int p = 0; p < LevelScript::kPages; ++p) {
            // All four pages start hidden, so a page that shows after start() was turned on by the
            // scripts.
            SceneObject& page = ui("Panel", &grid, false);
            for (int j = 0; j < LevelScript::kButtonsPerPage; ++j) {
                // Names count from 1 across pages: p = 3 and j = 8 give 3 * 9 + 8 + 1 = 36,
                // "Level36". The 9 has to agree with kButtonsPerPage.
                engine::ui::Button& b = button(("Level" + std::to_string(p * 9 + j + 1)).c_str(), &page);
                text("Text", &b.object());
            }
        }
        // TextOpen and TextHold are hidden and serve only as patterns for caption placing: an open
        // caption spans 0.1 to 0.9 of the button's height, a locked one its upper half.
        SceneObject& open = ui("TextOpen", &grid, false);
        open.getComponent<engine::ui::RectTransform>()->setAnchorMin({0, 0.1f});
        open.getComponent<engine::ui::RectTransform>()->setAnchorMax({1, 0.9f});
        SceneObject& hold = ui("TextHold", &grid, false);
        hold.getComponent<engine::ui::RectTransform>()->setAnchorMin({0, 0.5f});
        hold.getComponent<engine::ui::RectTransform>()->setAnchorMax({1, 1});
        // The component sits on LevelPanel, where pages() looks for it, but its levelPanel field
        // is the inner grid that holds the pages.
        auto* turner = levelPanel.addComponent<game::frontend::LevelPages>();
        turner->levelPanel = &grid;
        turner->pageLabel = &text("PageText", &levelPanel);

        SceneObject& storePanel = *panels[2].get();
        engine::ui::Button& left = button("LeftButton", &storePanel);
        engine::ui::Button& right = button("RightButton", &storePanel);
        SceneObject& buy = ui("BuyPanel", &storePanel);
        engine::ui::Button& buyButton = button("BuyButton", &buy);
        text("Price", &ui("PriceBox", &buy));
        // Starts hidden while BuyPanel starts shown, so a visible select button is the store
        // script's doing.
        engine::ui::Button& select = button("SelectButton", &storePanel, false);

        SceneObject& loading = *panels[3].get();
        SceneObject& bar = ui("LoadingBar", &loading);
        auto* slider = bar.addComponent<engine::ui::Slider>();
        slider->setMaxValue(2);

        // The ad helper and its notice, as the generated menu has them.
        SceneObject& notices = ui("AdNoticeCanvas", nullptr);
        SceneObject& noticePanel = ui("NoticePanel", &notices, false);
        text("NoticeText", &noticePanel);
        // The helper sits on the canvas, which stays active, and not on the notice panel it shows
        // and hides; notice() reads that panel.
        notices.addComponent<game::ads::myadmanager>()->tishi = &noticePanel;

        // The three scripts share one object, so a single binding target serves every store button
        // and menu(), store() and levels() can each find theirs by type.
        SceneObject& menuObject = s.createObject("Menu");
        auto* menu = menuObject.addComponent<MenuScript>();
        auto* levels = menuObject.addComponent<LevelScript>();
        auto* store = menuObject.addComponent<StoreScript>();
        menu->panel = panels;
        menu->totalPoints = &points;
        menu->soldier = &soldier.transform();
        menu->mainTransform = &mainSpot.transform();
        menu->levelTransform = &levelSpot.transform();
        menu->storeTransform = &storeSpot.transform();
        menu->soldierSniper = bodies;
        menu->soldierSniper2 = tops;
        menu->loadingLevelText = &text("LoadingLevel", &loading);
        menu->loadingSlider = slider;

        levels->levelPanel = &grid;
        levels->textOpen = open.getComponent<engine::ui::RectTransform>();
        levels->textHold = hold.getComponent<engine::ui::RectTransform>();
        // Two separate empty sprites: slot 0 is locked, slot 1 open. Sharing one object between
        // the slots would make every level look open to a test.
        levels->openCloseSprite = {std::make_shared<engine::Sprite>(), std::make_shared<engine::Sprite>()};

        store->_textSniperName = &text("RifleName", &storePanel);
        store->_textSniperFeature = &text("RifleZoom", &storePanel);
        store->_textSniperFeature2 = &text("RifleClip", &storePanel);
        store->_textSniperFeature3 = &text("RifleReload", &storePanel);
        store->buyPanel = &buy;
        store->selectButton = &select.object();
        store->parentTransform = &table.transform();

        // The store's buttons as the generated menu binds them.
        auto bind = [&](engine::ui::Button& b, const char* operation, engine::Value argument = {}) {
            b.onClick.bindings.push_back({engine::Ref<SceneObject>(&menuObject), "", operation, std::move(argument)});
        };
        // Both arrows call the same operation, and the argument alone gives the direction: false
        // for left, true for right.
        bind(left, "buttonRLClick", engine::Value(false));
        bind(right, "buttonRLClick", engine::Value(true));
        bind(buyButton, "buyButton");
        bind(select, "selectButtonClick");
    });
}

// The single frame lets the scripts start up before a test looks at them. A failed load ends only
// this function, not the test that called it, as is usual for ASSERT macros in a helper.
void MenuScene::start() {
    ASSERT_TRUE(h.runtime().loadSceneNow(0));
    h.frames(1);
}

// Looked up afresh on each call, so no pointer is kept from a scene that has since been replaced.
game::frontend::MenuScript& MenuScene::menu() { return *find("Menu").getComponent<MenuScript>(); }
game::frontend::StoreScript& MenuScene::store() { return *find("Menu").getComponent<StoreScript>(); }
game::frontend::LevelScript& MenuScene::levels() { return *find("Menu").getComponent<LevelScript>(); }
game::frontend::LevelPages& MenuScene::pages() {
    return *find("LevelPanel").getComponent<game::frontend::LevelPages>();
}

// Inactive objects are searched too, which is how hidden panels are found. Where names repeat, as
// with the four "Panel" pages, the first match wins. A missing name records a failure and returns
// the first root, so the caller still gets a valid reference; the scene needs at least one root
// for that.
SceneObject& MenuScene::find(std::string_view name) {
    for (SceneObject* o : h.scene().allObjects(true))
        if (o->name() == name) return *o;
    ADD_FAILURE() << "no object named " << name;
    return *h.scene().roots().front();
}

engine::ui::Label& MenuScene::label(std::string_view objectName) {
    auto* l = find(objectName).getComponent<engine::ui::Label>();
    EXPECT_NE(l, nullptr) << objectName;
    return *l;
}

// Calls the button directly instead of simulating a pointer, so position and overlap on screen
// play no part.
void MenuScene::click(std::string_view objectName) {
    auto* b = find(objectName).getComponent<engine::ui::Button>();
    ASSERT_NE(b, nullptr) << objectName;
    b->click();
}

// Takes a zero-based index and goes through buttonObj, not the object name: index 11 is page 1,
// slot 2, the button named "Level12".
void MenuScene::clickLevel(int index) {
    SceneObject* b = levels().buttonObj[static_cast<std::size_t>(index / 9)][static_cast<std::size_t>(index % 9)].get();
    ASSERT_NE(b, nullptr);
    b->getComponent<engine::ui::Button>()->click();
}

// A hidden panel gives an empty string whatever its label still holds, so text left from an
// earlier notice is not reported.
std::string MenuScene::notice() {
    SceneObject& panel = find("NoticePanel");
    return panel.activeSelf() ? panel.getComponentInChildren<engine::ui::Label>(true)->text : std::string();
}

float MenuScene::insertdelay() { return find("AdNoticeCanvas").getComponent<game::ads::myadmanager>()->insertdelay; }

// Lists each active panel in panel order with spaces between, so two showing at once read as "main
// loading" and fail a comparison with a single word.
std::string MenuScene::panelsShown() {
    std::string out;
    for (std::size_t i = 0; i < kPanelNames.size(); ++i)
        if (find(kPanelNames[i]).activeSelf()) out += (out.empty() ? "" : " ") + kPanelWords[i];
    return out;
}

// Bodies come before tops, so rifle 2 shown in both sets reads "Body 2 Top 2".
std::string MenuScene::riflesShown() {
    std::string out;
    for (const char* set : {"Body", "Top"})
        for (int i = 0; i < 5; ++i)
            if (find(set + std::to_string(i)).activeSelf())
                out += (out.empty() ? "" : " ") + std::string(set) + " " + std::to_string(i);
    return out;
}

// The key is down for exactly one frame. Its release is fed in afterwards, so the scripts can see
// it only when the test runs another frame.
void MenuScene::pressBack() {
    input->keyDown(engine::Key::Back);
    h.frames(1);
    input->keyUp(engine::Key::Back);
}

// Writes one line per key with its value read both as a string and as an int, where -7 stands in
// for a missing int. "absent" keeps a key that was never stored apart from one holding a blank or
// zero.
std::string MenuScene::storeSnapshot() {
    std::string out;
    for (std::string_view key :
         {game::core::kLevel, game::core::kLevelControl, game::core::kPoints, game::core::kBestDistance,
          game::core::kGameSound, game::core::kCurrentSniper, game::core::kSniperBought})
        out +=
            std::string(key) + "=" +
            (h.settings().hasKey(key) ? h.settings().getString(key) + "/" + std::to_string(h.settings().getInt(key, -7))
                                      : "absent") +
            "\n";
    return out;
}

// Expects every line to end in a newline, as storeSnapshot() writes them, and keeps that newline
// on the lines it copies.
std::string withoutFlags(const std::string& snapshot) {
    std::string out;
    std::size_t at = 0;
    while (at < snapshot.size()) {
        const std::size_t end = snapshot.find('\n', at);
        const std::string line = snapshot.substr(at, end - at + 1);
        // rfind with position 0 tests only the start of the line. The added "=" stops a longer key
        // that begins with the same letters from being dropped too.
        if (line.rfind(std::string(game::core::kLevelControl) + "=", 0) != 0 &&
            line.rfind(std::string(game::core::kSniperBought) + "=", 0) != 0)
            out += line;
        // Steps past the newline: for "ab\ncd\n" the first line ends at 2 and the next begins at
        // 3. With no newline left, it jumps to the end so the loop stops.
        at = end == std::string::npos ? snapshot.size() : end + 1;
    }
    return out;
}

} // namespace menutest
