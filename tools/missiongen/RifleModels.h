#pragma once

#include "tools/missiongen/SceneJson.h"

#include <span>

namespace missiongen {

/// How one rifle of the catalogue looks. Lengths in metres along the rifle (+z forward).
struct RifleLook {
    const char* name;
    float barrel;  // in front of the receiver
    float stock;   // behind it
    float bulk;    // receiver thickness; every part scales with it
    Json body, metal;
    bool magazine; // a box magazine under the receiver
};

/// Rifle model `index` on the rifle camera's layer, inactive (the rifle set-up switches the
/// chosen one on): butt, stock with cheek rest and pistol grip, receiver, fore-end, barrel and
/// brake, a scope on two rings with its turret, the bolt on a pivot ("Bolt"), the magazine
/// ("Magazine") where it has one, and the two gloved hands in sleeves ("HandRight" on the grip,
/// "HandLeft" under the fore-end). At the muzzle "Flash" (id "rifleFlash<index>"), its renderers
/// off until a shot lights them.
Node rifleModel(const RifleLook& look, int index);

/// The pose clips of the rifle in hand for the rifle's own animation player, posing the child
/// "Rig" that holds the models: "Shoot" kicks it back and up; "Bolt" rolls it, the right hand
/// lifts the bolt, draws it, pushes it home and turns it down; "Reload" tilts it while the left
/// hand pulls the magazine and seats a new one (or, without one, feeds the rounds from above).
Json riflePoseClips(std::span<const RifleLook> looks);

/// A puff of gun smoke left at the muzzle (`SmokePuff`), on the rifle camera's layer.
Node gunSmokeTemplate();

} // namespace missiongen
