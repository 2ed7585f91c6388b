// The score keeper's pop-ups in the generated mission scene, laid out by the real HUD.
#include "engine/scene/Runtime.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/core/SceneNames.h"
#include "game/mission/ScoreManager.h"
#include "tests/app/MissionHost.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <array>

namespace {

struct ScreenBox {
    float left, bottom, right, top;
    bool overlaps(const ScreenBox& o) const {
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
    bool contains(engine::Vec2 p) const { return p.x >= left && p.x <= right && p.y >= bottom && p.y <= top; }
};

/// Where the label of a pop-up shows on screen, in pixels from the bottom left.
ScreenBox boxOf(engine::SceneObject& popUp) {
    auto* label = popUp.getComponentInChildren<engine::ui::Label>();
    const std::array<engine::Vec2, 4> c = label->object().getComponent<engine::ui::RectTransform>()->worldCorners();
    return {std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y)};
}

// A kill that is also the best distance yet shows both pop-ups at once: they must be read apart,
// and neither may sit on the middle of the screen, where the player aims the next shot.
TEST(ScorePopUps, APointsAndANewBestPopUpShowApartAndOffTheAimPoint) {
    test::MissionSession m;
    m.open(3);
    ASSERT_TRUE(m.host);
    ASSERT_TRUE(m.rt().loadSceneNow(game::core::kMissionScene));
    m.seconds(0.5f);
    auto* keeper = m.rt().scene().findComponent<game::mission::ScoreManager>();
    ASSERT_NE(keeper, nullptr);
    keeper->AddScore(10, 120.0f);
    m.host->run(2);
    engine::SceneObject* points = m.find("PointsPopUp(Clone)");
    engine::SceneObject* best = m.find("BestDistancePopUp(Clone)");
    ASSERT_NE(points, nullptr);
    ASSERT_NE(best, nullptr);
    const ScreenBox a = boxOf(*points), b = boxOf(*best);
    EXPECT_FALSE(a.overlaps(b)) << "points " << a.left << "," << a.bottom << " - " << a.right << "," << a.top
                                << "; best " << b.left << "," << b.bottom << " - " << b.right << "," << b.top;
    const engine::Vec2 middle = engine::ui::UiSystem::find(m.rt())->screenSize() * 0.5f;
    EXPECT_FALSE(a.contains(middle));
    EXPECT_FALSE(b.contains(middle));
}

} // namespace
