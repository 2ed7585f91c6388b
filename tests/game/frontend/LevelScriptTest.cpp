// The level selection driven through its scene: which buttons open, the page shown, choosing a
// level, locked levels, page turning and unlock flags it cannot read.
#include "engine/core/Settings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/core/SettingsKeys.h"
#include "game/core/StoredValues.h"
#include "tests/game/frontend/MenuScene.h"

#include <gtest/gtest.h>

namespace {

using game::frontend::menuState;
using menutest::MenuScene;

// Builds the full set of 36 flags with the first count of them true, so firstOpen(7) opens indexes
// 0 to 6. count must lie in 0 to 36, because the writes are not bounds checked.
std::vector<bool> firstOpen(int count) {
    std::vector<bool> flags(36, false);
    for (int i = 0; i < count; ++i) flags[static_cast<std::size_t>(i)] = true;
    return flags;
}

// Indexes are zero based and split nine to a page: index 35 is page 3, slot 8. The scene builder
// does not fill buttonObj, so m.start() has to run first.
engine::SceneObject& levelButton(MenuScene& m, int index) {
    return *m.levels().buttonObj[static_cast<std::size_t>(index / 9)][static_cast<std::size_t>(index % 9)].get();
}

// Compares sprite identity, not pictures. Slot 1 of openCloseSprite is the open look and slot 0
// the locked one; the scene gives each its own sprite object so the two can be told apart.
bool looksOpen(MenuScene& m, int index) {
    return levelButton(m, index).getComponent<engine::ui::Image>()->sprite == m.levels().openCloseSprite[1];
}

TEST(LevelScript, FirstRunOpensLevelOneStoresItAndShowsPageOne) {
    MenuScene m;
    m.start();
    // Pinned as literal text instead of going through encodeBoolArray, so a change in the stored
    // format fails here even if encoding and decoding still agree with each other.
    EXPECT_EQ(m.h.settings().getString(game::core::kLevelControl), "AiQAAAABAAAAAA==");
    for (int i = 0; i < 36; ++i) EXPECT_EQ(looksOpen(m, i), i == 0) << "level " << i + 1;
    EXPECT_EQ(m.pages().shownPage(), 0);
    EXPECT_TRUE(levelButton(m, 0).parent()->activeSelf());
}

// Seven open levels put the border between indexes 6 and 7, so those two captions show both looks
// side by side.
TEST(LevelScript, ButtonsShowTheirNumberAndOpenOrLockedLook) {
    MenuScene m;
    m.h.settings().setString(game::core::kLevelControl, game::core::encodeBoolArray(firstOpen(7)));
    m.start();
    // The caption is the button's only child, the "Text" label the scene builder puts under each
    // level button.
    const auto caption = [&](int i) -> engine::SceneObject& { return *levelButton(m, i).child(0); };
    EXPECT_EQ(caption(6).getComponent<engine::ui::Label>()->text, "7. 关卡");
    EXPECT_EQ(caption(35).getComponent<engine::ui::Label>()->text, "36. 关卡");
    const engine::Color black{0, 0, 0, 1}, white{1, 1, 1, 1};
    EXPECT_EQ(caption(6).getComponent<engine::ui::Label>()->color, black);
    EXPECT_EQ(caption(7).getComponent<engine::ui::Label>()->color, white);
    auto* openPlace = caption(6).getComponent<engine::ui::RectTransform>();
    auto* lockedPlace = caption(7).getComponent<engine::ui::RectTransform>();
    // These anchors are the ones the scene sets on TextOpen, and the locked caption's lower edge
    // at 0.5 comes from TextHold, so the captions must have taken their placing from those two
    // objects.
    EXPECT_EQ(openPlace->anchorMin(), (engine::Vec2{0, 0.1f}));
    EXPECT_EQ(openPlace->anchorMax(), (engine::Vec2{1, 0.9f}));
    EXPECT_EQ(lockedPlace->anchorMin(), (engine::Vec2{0, 0.5f}));
    EXPECT_EQ(lockedPlace->offsetMin(), (engine::Vec2{0, 0}));
    EXPECT_EQ(lockedPlace->offsetMax(), (engine::Vec2{0, 0}));
    EXPECT_FALSE(looksOpen(m, 7));
    EXPECT_EQ(levelButton(m, 7).getComponent<engine::ui::Image>()->sprite, m.levels().openCloseSprite[0]);
}

// With n levels open the first locked index is n, and its page is n / 9: 9 open gives page 1, 35
// open gives page 3. With all 36 open there is no locked level, and both levelCount and the page
// fall back to 0.
TEST(LevelScript, ThePageOfTheFirstLockedLevelIsShown) {
    const struct {
        int open;
        int page;
    } cases[] = {{1, 0}, {9, 1}, {10, 1}, {18, 2}, {35, 3}, {36, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.open);
        MenuScene m;
        m.h.settings().setString(game::core::kLevelControl, game::core::encodeBoolArray(firstOpen(c.open)));
        m.start();
        EXPECT_EQ(m.pages().shownPage(), c.page);
        EXPECT_EQ(m.levels().levelCount, c.open == 36 ? 0 : c.open);
        for (int p = 0; p < 4; ++p)
            EXPECT_EQ(levelButton(m, p * 9).parent()->activeSelf(), p == c.page) << "page " << p;
    }
}

// Index 11 is level 12, the last open one. The stored level counts from 1 and LoadingLevel from 0,
// so the same choice reads 12 in the settings and 11 in the menu.
TEST(LevelScript, ChoosingAnOpenLevelStoresItAndLoadsIt) {
    MenuScene m;
    m.h.settings().setString(game::core::kLevelControl, game::core::encodeBoolArray(firstOpen(12)));
    m.start();
    m.menu().changePanel(1);
    m.frames(1);
    m.clickLevel(11);
    EXPECT_EQ(m.h.settings().getInt(game::core::kLevel), 12);
    EXPECT_EQ(m.menu().LoadingLevel, 11);
    EXPECT_EQ(m.menu().state(), menuState::loadingMenu);
    // The state changes within the click itself, while the loading text and the visible panel are
    // checked only after another frame has run.
    m.frames(1);
    EXPECT_EQ(m.label("LoadingLevel").text, "12");
    EXPECT_EQ(m.panelsShown(), "loading");
}

TEST(LevelScript, ALockedLevelChangesNothing) {
    MenuScene m;
    m.h.settings().setString(game::core::kLevelControl, game::core::encodeBoolArray(firstOpen(2)));
    m.start();
    m.menu().changePanel(1);
    m.frames(1);
    // Taken after start-up and the panel change, so anything those steps store is already in it
    // and a difference can only come from the click or the frames after it.
    const std::string before = m.storeSnapshot();
    // Index 2 is level 3, the first locked one when two are open.
    m.clickLevel(2);
    EXPECT_EQ(m.notice(), "关卡未解锁");
    m.frames(2);
    EXPECT_EQ(m.storeSnapshot(), before);
    EXPECT_EQ(m.menu().state(), menuState::levelMenu);
    m.frames(80); // 1.6 s
    EXPECT_EQ(m.notice(), "") << "the notice goes after a moment";
}

TEST(LevelScript, PageButtonsReachEveryPageAndWrapRound) {
    MenuScene m;
    m.start();
    m.menu().changePanel(1);
    m.frames(1);
    auto& pages = m.pages();
    std::vector<int> seen;
    // Each round records the page before turning, so the fifth entry is the page reached by the
    // fourth turn and shows the wrap from 3 to 0.
    for (int i = 0; i < 5; ++i) {
        seen.push_back(pages.shownPage());
        pages.nextPage();
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 0}));
    // Five turns from page 0 end on page 1. Two steps back go to 0 and then wrap to 3, which the
    // label, counting from 1, shows as "4 / 4".
    pages.previousPage();
    pages.previousPage();
    EXPECT_EQ(pages.shownPage(), 3);
    m.frames(1);
    EXPECT_EQ(m.label("PageText").text, "4 / 4");
    // The last page's buttons can be pressed once it shows.
    m.h.log().clear();
    m.clickLevel(35);
    EXPECT_FALSE(m.h.settings().hasKey(game::core::kLevel)) << "level 36 is locked: nothing stored";
}

// Whatever cannot be read is logged once and replaced by the same text a first run stores, leaving
// level 1 open and the rest locked.
TEST(LevelScript, UnlockFlagsThatCannotBeReadCountAsAbsent) {
    const struct {
        const char* name;
        void (*store)(engine::Settings&);
        const char* logged;
    } cases[] = {
        {"not Base64", [](engine::Settings& s) { s.setString(game::core::kLevelControl, "**"); },
         "Corrupt preference file for levelControl"},
        {"wrong type byte", [](engine::Settings& s) { s.setString(game::core::kLevelControl, "ASQAAAD/AQAAAA=="); },
         "levelControl is not a boolean array"},
        {"empty", [](engine::Settings& s) { s.setString(game::core::kLevelControl, ""); },
         "Corrupt preference file for levelControl"},
        {"a float", [](engine::Settings& s) { s.setFloat(game::core::kLevelControl, 3.0f); },
         "Corrupt preference file for levelControl"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MenuScene m;
        // Gives the final comparison real progress to protect; without these values it would
        // mostly compare absent keys.
        m.h.settings().setInt(game::core::kPoints, 4321);
        m.h.settings().setInt(game::core::kCurrentSniper, 2);
        c.store(m.h.settings());
        const std::string before = m.storeSnapshot();
        m.start();
        EXPECT_EQ(m.h.log().count(c.logged), 1);
        EXPECT_EQ(m.h.settings().getString(game::core::kLevelControl), "AiQAAAABAAAAAA==");
        EXPECT_TRUE(looksOpen(m, 0));
        EXPECT_FALSE(looksOpen(m, 1));
        // Start-up rewrites the level flags, so the flag lines are taken out of both snapshots
        // before they are compared.
        EXPECT_EQ(menutest::withoutFlags(m.storeSnapshot()), menutest::withoutFlags(before))
            << "no other progress touched";
    }
}

// Three flags serve 36 buttons: index 2 is the last one stored, and index 3, past the end, counts
// as locked. The first locked level is then index 3, on page 3 / 9 = 0, and the array stays three
// long instead of being padded.
TEST(LevelScript, ShortStoredArrayOpensWhatItHoldsAndLocksTheRest) {
    MenuScene m;
    m.h.settings().setString(game::core::kLevelControl, game::core::encodeBoolArray({true, true, true}));
    m.start();
    EXPECT_TRUE(looksOpen(m, 2));
    EXPECT_FALSE(looksOpen(m, 3));
    EXPECT_EQ(m.pages().shownPage(), 0);
    EXPECT_EQ(m.h.settings().getString(game::core::kLevelControl), game::core::encodeBoolArray({true, true, true}))
        << "nothing to force, so nothing rewritten";
}

} // namespace
