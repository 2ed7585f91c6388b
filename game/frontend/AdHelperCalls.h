#pragma once

namespace engine {
class Scene;
}

/// The menu's calls into the scene's ad helper (`myadmanager`): the two short notices and the
/// delayed interstitial. The helper is found by its class name and reached through its declared
/// operations and fields, so the menu runs (without notices or adverts) in a scene that has
/// none; a scene the player sees always has one, which the scene checker makes sure of.
namespace game::frontend::adhelper {

/// The class name under which the ad helper is registered.
inline constexpr const char* kClassName = "myadmanager";

/// "积分不足" for a moment (text1). False when the scene has no helper.
bool notEnoughPoints(engine::Scene& scene);
/// "关卡未解锁" for a moment (text2). False when the scene has no helper.
bool levelLocked(engine::Scene& scene);
/// Asks for an interstitial `seconds` of game time from now (insertdelay). False when the scene
/// has no helper or its helper lacks the field.
bool requestInterstitial(engine::Scene& scene, float seconds);
/// Whether the scene holds an ad helper, active or not.
bool present(const engine::Scene& scene);

} // namespace game::frontend::adhelper
