// The mission played over a store whose every game key holds the wrong kind of value, a huge
// text or a number far out of range, as a hand-edited or damaged file might: the game falls
// back, says so in valid single lines, and plays on.
#include "engine/core/Log.h"
#include "game/core/SceneNames.h"
#include "game/core/SettingsKeys.h"
#include "tests/app/MissionHost.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

namespace {

namespace keys = game::core;

const std::string_view kGameKeys[] = {keys::kLevel,        keys::kLevelControl,      keys::kPoints,
                                      keys::kBestDistance, keys::kGameSound,         keys::kCurrentSniper,
                                      keys::kSniperBought, keys::kMissionStartCount, keys::kGameHubDay};

TEST(HandEditedStore, EveryGameKeyWithAWrongValueStillPlays) {
    const struct {
        const char* what;
        std::function<void(engine::Settings&, std::string_view)> write;
    } cases[] = {
        {"huge texts with bytes that are no UTF-8",
         [](engine::Settings& s, std::string_view key) { s.setString(key, std::string(300'000, '9') + "\xff\n"); }},
        {"floats out of every range",
         [](engine::Settings& s, std::string_view key) { s.setFloat(key, std::numeric_limits<float>::infinity()); }},
        {"the largest and smallest numbers",
         [](engine::Settings& s, std::string_view key) {
             s.setInt(key, key.size() % 2 ? std::numeric_limits<std::int32_t>::min()
                                          : std::numeric_limits<std::int32_t>::max());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::MissionSession session;
        session.open(1);
        ASSERT_TRUE(session.host);
        for (const std::string_view key : kGameKeys) c.write(*session.settings, key);
        engine::log::Capture log;
        ASSERT_TRUE(session.rt().loadSceneNow(game::core::kMissionScene));
        session.seconds(3.0f);
        EXPECT_FALSE(session.rt().sceneLoadFailed());
        for (const engine::log::Line& line : log.lines()) EXPECT_EQ(line.text.find('\n'), std::string::npos);
    }
}

} // namespace
