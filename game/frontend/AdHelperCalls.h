#pragma once

namespace engine {
class Scene;
}

/// The menu's calls into the ad helper (`myadmanager._instance`): the two short notices and the
/// delayed interstitial. Without a registered helper they do nothing, so the menu runs (without
/// notices or adverts) in a scene that has none; the scene checker makes sure the menu the player
/// sees has one.
namespace game::frontend::adhelper {

/// "积分不足" for a moment (text1). False when no helper is registered.
bool notEnoughPoints();
/// "关卡未解锁" for a moment (text2). False when no helper is registered.
bool levelLocked();
/// Asks for an interstitial `seconds` of game time from now (insertdelay). False when no helper
/// is registered.
bool requestInterstitial(float seconds);
/// Whether the scene holds an ad helper, active or not.
bool present(const engine::Scene& scene);

} // namespace game::frontend::adhelper
