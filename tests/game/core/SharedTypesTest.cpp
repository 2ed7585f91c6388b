/*
 * Pins down two shared rules: how a mission number selects its kind, and which layers the bullet
 * ray mask contains.
 */
#include "game/core/MissionKind.h"
#include "game/core/SceneNames.h"

#include <gtest/gtest.h>

namespace {

using game::core::MissionKind;

TEST(SharedTypes, MissionKindFollowsTheMissionNumber) {
    struct Case {
        int level;
        MissionKind kind;
    };
    // Kinds repeat every four missions: 33 leaves remainder 1, like mission 1. The cycle also runs
    // on below 1, so -1 counts as 3, although C++ gives -1 % 4 as -1.
    const Case cases[] = {{1, MissionKind::Distance}, {2, MissionKind::Leader}, {3, MissionKind::Squad},
                          {4, MissionKind::Tanker},   {33, MissionKind::Distance}, {36, MissionKind::Tanker},
                          {0, MissionKind::Tanker},   {-1, MissionKind::Squad}};
    for (const Case& c : cases) EXPECT_EQ(game::core::missionKind(c.level), c.kind) << "level " << c.level;
}

TEST(SharedTypes, TheBulletMaskLeavesOutExactlyItsFiveLayers) {
    for (int layer = 0; layer < 32; ++layer) {
        const bool seen = (game::core::kBulletRayMask >> layer) & 1u;
        const bool excluded = layer == 2 || layer == 4 || layer == 26 || layer == 27 || layer == 29;
        EXPECT_EQ(seen, !excluded) << "layer " << layer;
    }
}

} // namespace
