/*
 * Runs a health packet that pays out once. The first update varies the amount and writes the
 * caption; a trigger entry is filtered by tag, marks the packet as taken, pays the health,
 * destroys the packet's root object and plays a sound.
 */
#include "game/mission/PickUpHpScript.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/SceneNames.h"
#include "game/mission/GameScript.h"
#include "game/mission/playerDamageControl.h"

#include <algorithm>
#include <string>

namespace game::mission {

namespace {
constexpr int kSpreadMin = -5;
constexpr int kSpreadMaxExclusive = 5;
constexpr std::string_view kCaptionSuffix = "+ HP Packet";
constexpr std::string_view kPickupSound = "AUDIO/PickupHp";
} // namespace

void PickUpHpScript::describe(engine::TypeBuilder<PickUpHpScript>& type) {
    type.field("txtHP", &PickUpHpScript::txtHP).field("packetHP", &PickUpHpScript::packetHP);
}

void PickUpHpScript::onFirstUpdate() {
    // The upper bound is exclusive, so the default of 20 ends up between 15 and 24. The caption is
    // written afterwards and therefore shows the final amount.
    packetHP += random().range(kSpreadMin, kSpreadMaxExclusive);
    if (engine::ui::Label* caption = txtHP.get()) caption->text = std::to_string(packetHP) + std::string(kCaptionSuffix);
}

engine::SceneObject& PickUpHpScript::packetRoot() {
    // A packet placed in a level counts its top-level object from its level root: the level
    // itself must never go with the packet.
    const GameScript* controller = nullptr;
    if (const engine::SceneObject* game = scene().findByName(core::kGameObject)) controller = game->getComponent<GameScript>();
    engine::Transform* top = &transform();
    // The test looks at the parent, so the climb stops one step below the level root: for
    // Level/Props/Packet the result is Props. Without a controller it goes on to the topmost
    // object.
    while (engine::Transform* parent = top->parent()) {
        if (controller && std::any_of(controller->levels.begin(), controller->levels.end(),
                                      [&](const engine::Ref<engine::SceneObject>& level) { return level.get() == &parent->object(); }))
            break;
        top = parent;
    }
    return top->object();
}

void PickUpHpScript::onTriggerEnter(engine::Collider& other) {
    if (m_taken) return;
    if (!other.object().compareTag(core::kTagPlayer) && !other.object().compareTag(core::kTagSoldierWalk)) return;
    m_taken = true;

    // A body with an accepted tag but no playerDamageControl still uses up the packet and gains
    // nothing. No upper limit is applied to the health here.
    if (auto* health = other.object().getComponent<playerDamageControl>()) health->playerHP += packetHP;

    scene().destroy(packetRoot());

    if (engine::SceneObject* sound = scene().findByName(kPickupSound))
        if (auto* source = sound->getComponent<engine::AudioSource>()) source->play();
}

} // namespace game::mission
