/*
 * Picks a hint by the stored level number and writes it to the label on the same object each time
 * the component is enabled. The choice is plain arithmetic on the level, so the same level gives
 * the same hint.
 */
#include "game/frontend/LoadingTip.h"

#include "engine/core/Settings.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/core/SettingsKeys.h"
#include "game/core/ShownText.h"

#include <array>

namespace game::frontend {

namespace {

// Each has its English in the code-set text table.
constexpr std::array<std::string_view, 8> kTips = {
    "按住屏息键，瞄准镜就不再晃动。", "爆头一枪毙命，得分是普通击杀的五倍。", "射程越远，击杀得分越高。",
    "子弹从士兵身边飞过会惊动他们。", "打爆油桶，周围的敌人会被一起炸倒。",   "用积分在商店里购买更好的狙击步枪。",
    "拾取医疗包可以恢复生命值。",     "拖动滑块调节瞄准镜的倍率。",
};

} // namespace

void LoadingTip::describe(engine::TypeBuilder<LoadingTip>&) {}

std::size_t LoadingTip::tipCount() { return kTips.size(); }

// Wraps round, so an index past the end is valid; the view points at constant text and does not
// expire.
std::string_view LoadingTip::tip(std::size_t index) { return kTips[index % kTips.size()]; }

// Levels count from 1: level 1 gives hint 0, and level 9 gives index 8, which wraps to hint 0
// again. Zero and negative levels also get hint 0, as the test comes before the unsigned cast.
std::string LoadingTip::tipFor(int level) {
    const std::size_t index = level > 0 ? static_cast<std::size_t>(level - 1) : 0;
    return core::shownText(tip(index));
}

void LoadingTip::onEnable() {
    auto* label = object().getComponent<engine::ui::Label>();
    if (!label) {
        reportOnce("", "no Label on the same object; no hint is shown");
        return;
    }
    label->text = tipFor(settings().getInt(core::kLevel, core::kLevelDefault));
}

} // namespace game::frontend
