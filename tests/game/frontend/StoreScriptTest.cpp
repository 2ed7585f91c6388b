// The rifle store driven through its scene: the first visit, flipping, buying by the strict
// points rule, selecting, the turntable, and stores it cannot read.
#include "engine/core/Settings.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Label.h"
#include "game/core/SettingsKeys.h"
#include "game/core/StoredValues.h"
#include "tests/game/frontend/MenuScene.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

using game::frontend::menuState;
using menutest::MenuScene;

/// The menu with the store open (and its first update run).
void openStore(MenuScene& m) {
    m.start();
    m.menu().changePanel(2);
    m.frames(2);
}

/// Flips right until `index` is on display.
void flipTo(MenuScene& m, int index) {
    // Five clicks go once round the five rifles, so an index outside the catalogue ends the loop
    // instead of hanging the test.
    for (int i = 0; i < 5 && m.store().showSniper != index; ++i) m.click("RightButton");
}

// Decodes the stored flags into one bool per rifle, indexed by rifle number.
std::vector<bool> owned(MenuScene& m) {
    return game::core::getBoolArray(m.h.settings(), game::core::kSniperBought, false, 5);
}

// Nothing is stored beforehand, so opening the store must itself write the owned flags. The blanks
// at the start of some captions are part of the text and are compared too.
TEST(StoreScript, FirstVisitOwnsRifleZeroAndOffersItsSelectButton) {
    MenuScene m;
    openStore(m);
    EXPECT_EQ(m.h.settings().getString(game::core::kSniperBought), "AgUAAAAB");
    EXPECT_TRUE(m.find("SelectButton").activeSelf());
    EXPECT_FALSE(m.find("BuyPanel").activeSelf());
    EXPECT_EQ(m.label("RifleName").text, "轻狙");
    EXPECT_EQ(m.label("RifleZoom").text, " 5x 聚焦");
    EXPECT_EQ(m.label("RifleClip").text, " 1 弹夹容量");
    EXPECT_EQ(m.label("RifleReload").text, " 装填速度 1.2sn");
}

TEST(StoreScript, FlippingWrapsShowsPricesAndStoresNothing) {
    MenuScene m;
    m.h.settings().setInt(game::core::kPoints, 10000);
    openStore(m);
    // Taken after the store has opened, because the first visit writes the owned flags and would
    // make the snapshots differ without a single flip.
    const std::string before = m.storeSnapshot();
    // false flips left and true flips right, wrapping at both ends: 0 to 4, then 4 back to 0. Two
    // more to the right reach rifle 2, priced 2500. The labels are read without running a frame,
    // so the flip itself has to refresh them.
    m.store().buttonRLClick(false);
    EXPECT_EQ(m.store().showSniper, 4) << "left from rifle 0";
    EXPECT_EQ(m.label("RifleName").text, "巴雷特M82");
    EXPECT_EQ(m.label("RifleReload").text, " 装填速度 0.2sn");
    EXPECT_EQ(m.label("Price").text, "5000积分");
    EXPECT_TRUE(m.find("BuyPanel").activeSelf());
    EXPECT_FALSE(m.find("SelectButton").activeSelf());
    m.store().buttonRLClick(true);
    EXPECT_EQ(m.store().showSniper, 0) << "right from rifle 4";
    EXPECT_TRUE(m.find("SelectButton").activeSelf());
    m.store().buttonRLClick(true);
    m.store().buttonRLClick(true);
    EXPECT_EQ(m.label("Price").text, "2500积分");
    EXPECT_EQ(m.label("RifleClip").text, " 5 弹夹容量");
    EXPECT_EQ(m.storeSnapshot(), before);
}

// The comparison is strict: 2500 points do not buy rifle 2 at 2500, while 2501 do and leave 1.
// Negative balances are refused and stay as they are, and the INT_MAX and INT_MIN rows take the
// rule to the ends of the int range.
TEST(StoreScript, BuyingNeedsMorePointsThanThePrice) {
    const struct {
        int points, rifle;
        bool bought;
        int left;
    } cases[] = {
        {2500, 2, false, 2500},
        {2501, 2, true, 1},
        {5000, 1, true, 4000},
        {1000, 1, false, 1000},
        {0, 1, false, 0},
        {-300, 1, false, -300},
        {INT_MAX, 4, true, INT_MAX - 5000},
        {INT_MIN, 3, false, INT_MIN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.points << " points, rifle " << c.rifle);
        MenuScene m;
        m.h.settings().setInt(game::core::kPoints, c.points);
        openStore(m);
        flipTo(m, c.rifle);
        // Opening and flipping are done by now, so a difference from this snapshot can come only
        // from the click on BuyButton.
        const std::string before = m.storeSnapshot();
        m.click("BuyButton");
        EXPECT_EQ(m.h.settings().getInt(game::core::kPoints), c.left);
        if (c.bought) {
            EXPECT_EQ(m.notice(), "");
            // A purchase also puts the rifle in use at once, without a press on SelectButton.
            EXPECT_EQ(m.h.settings().getInt(game::core::kCurrentSniper), c.rifle);
            EXPECT_TRUE(owned(m)[static_cast<std::size_t>(c.rifle)]);
            EXPECT_TRUE(m.find("SelectButton").activeSelf());
            EXPECT_FALSE(m.find("BuyPanel").activeSelf());
            EXPECT_EQ(m.menu().state(), menuState::storeMenu) << "buying does not leave the store";
        } else {
            EXPECT_EQ(m.storeSnapshot(), before) << "a refused purchase stores nothing";
            EXPECT_TRUE(m.find("BuyPanel").activeSelf());
            EXPECT_EQ(m.notice(), "积分不足");
        }
    }
}

TEST(StoreScript, SelectingAnOwnedRifleUsesItAndReturnsToTheMainMenu) {
    MenuScene m;
    // Rifles 0 and 3 are owned from the start, so rifle 3 offers SelectButton and needs no
    // purchase.
    m.h.settings().setString(game::core::kSniperBought, game::core::encodeBoolArray({true, false, false, true, false}));
    openStore(m);
    flipTo(m, 3);
    ASSERT_TRUE(m.find("SelectButton").activeSelf());
    m.click("SelectButton");
    EXPECT_EQ(m.h.settings().getInt(game::core::kCurrentSniper), 3);
    EXPECT_EQ(m.menu().state(), menuState::mainMenu);
    m.frames(1);
    EXPECT_EQ(m.riflesShown(), "Body 3 Top 3");
}

TEST(StoreScript, TurntableTurnsWhileTheStoreIsOpenAndHidesAfter) {
    MenuScene m;
    m.start();
    m.frames(1);
    EXPECT_FALSE(m.find("Turntable").activeSelf()) << "the main menu switches the store off";
    m.menu().changePanel(2);
    m.frames(2);
    ASSERT_TRUE(m.find("Turntable").activeSelf());
    const float before = m.find("Turntable").transform().localEulerAngles().y;
    m.frames(50); // 1 s
    float turned = m.find("Turntable").transform().localEulerAngles().y - before;
    // The angle starts again at 360, so a turn from 350 to 10 reads as -340; adding 360 gives the
    // true 20 degrees.
    if (turned < 0) turned += 360;
    // One 0.02 s step turns about 0.4 degrees, so the tolerance of 0.5 allows for one step more or
    // less.
    EXPECT_NEAR(turned, 20.0f, 0.5f);
    m.pressBack();
    m.frames(1);
    EXPECT_FALSE(m.find("Turntable").activeSelf());
}

TEST(StoreScript, OwnedFlagsThatCannotBeReadCountAsAbsent) {
    const struct {
        const char* name;
        void (*store)(engine::Settings&);
        const char* logged;
    } cases[] = {
        {"not Base64", [](engine::Settings& s) { s.setString(game::core::kSniperBought, "%%%not base64"); },
         "Corrupt preference file for sniperAlinmismi"},
        {"wrong type byte", [](engine::Settings& s) { s.setString(game::core::kSniperBought, "AwUAAAAB"); },
         "sniperAlinmismi is not a boolean array"},
        {"empty", [](engine::Settings& s) { s.setString(game::core::kSniperBought, ""); },
         "Corrupt preference file for sniperAlinmismi"},
        {"an int", [](engine::Settings& s) { s.setInt(game::core::kSniperBought, 31); },
         "Corrupt preference file for sniperAlinmismi"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MenuScene m;
        // Points, level and unlock flags get values of their own, so a store that reset more than
        // the owned flags would be caught.
        m.h.settings().setInt(game::core::kPoints, 1234);
        m.h.settings().setInt(game::core::kLevel, 9);
        m.h.settings().setString(game::core::kLevelControl, "AiQAAAD/AQAAAA==");
        c.store(m.h.settings());
        const std::string before = m.storeSnapshot();
        openStore(m);
        EXPECT_EQ(m.h.log().count(c.logged), 1);
        EXPECT_EQ(m.h.settings().getString(game::core::kSniperBought), "AgUAAAAB") << "a sound array, rifle 0 owned";
        EXPECT_TRUE(m.find("SelectButton").activeSelf());
        EXPECT_EQ(menutest::withoutFlags(m.storeSnapshot()), menutest::withoutFlags(before))
            << "no other progress touched";
        // withoutFlags drops the unlock flags' line too, so the comparison above cannot see them
        // and they are checked here by themselves.
        EXPECT_EQ(m.h.settings().getString(game::core::kLevelControl), "AiQAAAD/AQAAAA==");
    }
}

TEST(StoreScript, ShortOwnedArrayKeepsItsFlagsAndGrowsWhenARifleIsBought) {
    MenuScene m;
    // Two flags for five rifles: rifle 1 reads as owned, while rifle 2, past the end of the array,
    // counts as not owned and is for sale.
    m.h.settings().setString(game::core::kSniperBought, game::core::encodeBoolArray({true, true}));
    m.h.settings().setInt(game::core::kPoints, 3000);
    openStore(m);
    flipTo(m, 1);
    EXPECT_TRUE(m.find("SelectButton").activeSelf());
    flipTo(m, 2);
    EXPECT_TRUE(m.find("BuyPanel").activeSelf());
    m.click("BuyButton");
    // Buying rifle 2 turns index 2 true and leaves 3 and 4 false, with the first two flags kept.
    // The price of 2500 out of 3000 points leaves 500.
    EXPECT_EQ(owned(m), (std::vector<bool>{true, true, true, false, false}));
    EXPECT_EQ(m.h.settings().getInt(game::core::kPoints), 500);
}

} // namespace
