#pragma once

#include "tools/missiongen/SceneJson.h"

#include <string_view>

namespace menugen {

/// The menu's screens are authored in Chinese; this makes them readable in English and fits them
/// to the market: the language manager and the ad manager made first, a TranslateObject on each
/// canvas, a TranslateObject_enable on the panel headers and on the notice, an ItemTransalte with
/// its English on every fixed Chinese label, the privacy-policy button for the domestic market
/// only (Chinese_show) and the domestic health notice on the first loading of a run (guoneishow).
/// Labels whose text the code sets are left to the code.
void addMenuLanguage(missiongen::Json& scene);

/// The English of a fixed Chinese label of the menu's screens, or null.
const char* menuEnglish(std::string_view chinese);

/// The domestic health notice every game in that market shows as it starts, word for word, in
/// its usual two lines.
inline constexpr const char* kHealthNotice =
    "抵制不良游戏，拒绝盗版游戏。注意自我保护，谨防受骗上当。\n适度游戏益脑，沉迷游戏伤身。合理安排时间，享受健康生活。";

} // namespace menugen
