#pragma once

#include "tools/missiongen/SceneJson.h"

#include <string>
#include <vector>

/// Explosive props and what they leave behind: barrels (tag "barrel") whose prop damage leaves a
/// blast that kills and throws the soldiers round it and sets off the barrels near it, the blast
/// with its flying debris, the tanker wreck's own blast, and the ricochet heard where a bullet
/// strikes the ground or cover.
namespace missiongen {

/// Metres a barrel's blast reaches. A soldier with both hit zones inside it takes at least
/// 2 x kBlastLeast, which kills every difficulty (320 hit points at most).
inline constexpr int kBarrelBlastRadius = 6;
inline constexpr float kBlastLeast = 170.0f, kBlastMost = 260.0f;
/// Metres the tanker wreck's blast reaches.
inline constexpr int kWreckBlastRadius = 10;
/// Two barrels of a pair stand this far apart, metres: one blast always sets off the other.
inline constexpr float kBarrelPairGap = 1.2f;

/// An explosive barrel standing at (x, z): a red drum on the props layer, tagged "barrel", with
/// its fire (its first child, shown when a blast reaches it) and the prop damage that leaves the
/// "BarrelBlast" at the first hit.
Node explosiveBarrel(const std::string& id, float x, float z, float yaw);

/// Templates: "BarrelBlast" (a barrel's blast: fireball, debris, the boom; it removes itself
/// when the boom ends) and "Debris" (a charred piece it throws).
std::vector<Node> blastTemplates();

/// Gives the tanker's wreck (the "TankerWreck" template) its own blast and debris: the guards
/// standing round a tanker die with it.
void addWreckBlast(Node& wreck);

/// A ricochet's whine, a child of the impact effect that removes itself when it has played.
Node ricochet();

} // namespace missiongen
