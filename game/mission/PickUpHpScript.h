#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Label.h"

namespace game::mission {

/// A health packet lying in the level, on the object with the packet's trigger volume. The
/// player (or an object tagged "Soldier_walk") walking into it gains `packetHP`; the packet's
/// top-level object is then removed and the pick-up sound at "AUDIO/PickupHp" plays.
class PickUpHpScript : public engine::Component {
public:
    static void describe(engine::TypeBuilder<PickUpHpScript>& type);

    /// The floating caption, "<packetHP>+ HP Packet".
    engine::Ref<engine::ui::Label> txtHP;
    /// Health the packet gives; moved by -5..+4 once at the first update.
    int packetHP = 20;

    void onFirstUpdate() override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    /// What a pickup removes: the packet's top-level object, or for a packet placed in a level,
    /// its top-level object under the level root.
    engine::SceneObject& packetRoot();

    // A packet is removed at the end of the frame that takes it; until then a second body
    // entering must not be paid from it again.
    bool m_taken = false;
};

} // namespace game::mission
