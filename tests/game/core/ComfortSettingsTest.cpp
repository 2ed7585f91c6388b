#include "engine/core/Log.h"
#include "engine/platform/SettingsStore.h"
#include "game/core/ComfortSettings.h"
#include "game/core/SettingsKeys.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

namespace {

using game::core::ComfortSettings;
using game::core::readComfort;
using game::core::storeComfort;

class ComfortStore : public ::testing::Test {
protected:
    test::TempDir folder;
    std::unique_ptr<engine::platform::SettingsStore> store =
        engine::platform::SettingsStore::open(folder.path() / "s.db");
};

// Choosing the defaults stores nothing, so a store that never met the settings screen stays
// exactly as it was; a changed option comes back from the file.
TEST_F(ComfortStore, storeOnlyWhatDiffersFromTheDefaultsAndReadItBack) {
    storeComfort(*store, ComfortSettings{});
    for (std::string_view key : {game::core::kLookSensitivity, game::core::kScopeSensitivity, game::core::kInvertLook,
                                 game::core::kKillCamera, game::core::kMasterVolume, game::core::kHudScale,
                                 game::core::kColourBlindHealth, game::core::kFrameRate})
        EXPECT_FALSE(store->hasKey(key)) << key;

    ComfortSettings changed;
    changed.scopeSensitivity = 0.4f;
    changed.invertLook = true;
    changed.killCamera = game::core::KillCamera::LastKill;
    changed.hudScale = 1.25f;
    changed.frameRate = game::core::FrameRate::Unlimited;
    storeComfort(*store, changed);
    EXPECT_FALSE(store->hasKey(game::core::kLookSensitivity));
    store.reset();
    store = engine::platform::SettingsStore::open(folder.path() / "s.db");
    EXPECT_EQ(readComfort(*store), changed);

    // Back to a default: the key now exists, so it holds the default rather than the old value.
    storeComfort(*store, ComfortSettings{});
    EXPECT_EQ(store->getInt(game::core::kInvertLook, 7), 0);
    EXPECT_EQ(readComfort(*store), ComfortSettings{});
}

struct BadValue {
    const char* what;
    std::string_view key;
    std::function<void(engine::Settings&)> write;
    const char* logged;
};

// A value the options cannot use reads as the default, with one line naming the key and what
// it held, however many scenes read it; the value itself is left in the store.
TEST_F(ComfortStore, readAnUnusableValueAsItsDefaultWithOneLogLine) {
    const BadValue cases[] = {
        {"text for a float", game::core::kLookSensitivity,
         [](auto& s) { s.setString(game::core::kLookSensitivity, "fast"); }, "the text \"fast\""},
        {"below the range", game::core::kScopeSensitivity,
         [](auto& s) { s.setFloat(game::core::kScopeSensitivity, 0.05f); }, "the float 0.05"},
        {"not a number", game::core::kMasterVolume,
         [](auto& s) { s.setFloat(game::core::kMasterVolume, std::numeric_limits<float>::quiet_NaN()); }, "the float"},
        {"above the range", game::core::kHudScale, [](auto& s) { s.setFloat(game::core::kHudScale, 3.0f); },
         "the float 3"},
        {"an unknown choice", game::core::kKillCamera, [](auto& s) { s.setInt(game::core::kKillCamera, 7); },
         "the int 7"},
        {"a float for a switch", game::core::kInvertLook, [](auto& s) { s.setFloat(game::core::kInvertLook, 1.0f); },
         "the float 1"},
        {"a negative choice", game::core::kFrameRate, [](auto& s) { s.setInt(game::core::kFrameRate, -1); },
         "the int -1"},
    };
    for (const BadValue& c : cases) {
        SCOPED_TRACE(c.what);
        auto bad = engine::platform::SettingsStore::open(folder.path() / (std::string(c.key) + ".db"));
        c.write(*bad);
        engine::log::Capture log;
        EXPECT_EQ(readComfort(*bad), ComfortSettings{});
        EXPECT_EQ(readComfort(*bad), ComfortSettings{}) << "a second scene start";
        EXPECT_EQ(log.count(c.key), 1);
        EXPECT_EQ(log.count(c.logged), 1) << (log.lines().empty() ? "" : log.lines().front().text);
        EXPECT_TRUE(bad->hasKey(c.key)) << "nothing the player stored is lost";
    }
}

// The screen's steps add up to values inside the ranges, and the ends of the ranges are read.
TEST_F(ComfortStore, readTheEndsOfEveryRange) {
    store->setFloat(game::core::kLookSensitivity, game::core::kSensitivityMax);
    store->setFloat(game::core::kScopeSensitivity, game::core::kSensitivityMin);
    store->setFloat(game::core::kMasterVolume, 0.0f);
    store->setFloat(game::core::kHudScale, game::core::kHudScaleMin);
    engine::log::Capture log;
    const ComfortSettings c = readComfort(*store);
    EXPECT_FLOAT_EQ(c.lookSensitivity, 3.0f);
    EXPECT_FLOAT_EQ(c.scopeSensitivity, 0.2f);
    EXPECT_FLOAT_EQ(c.masterVolume, 0.0f);
    EXPECT_FLOAT_EQ(c.hudScale, 0.75f);
    EXPECT_TRUE(log.lines().empty());
}

} // namespace
