#include "game/mission/PickUpHpScript.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/SceneNames.h"
#include "game/mission/playerDamageControl.h"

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
    packetHP += random().range(kSpreadMin, kSpreadMaxExclusive);
    if (engine::ui::Label* caption = txtHP.get()) caption->text = std::to_string(packetHP) + std::string(kCaptionSuffix);
}

void PickUpHpScript::onTriggerEnter(engine::Collider& other) {
    if (m_taken) return;
    if (!other.object().compareTag(core::kTagPlayer) && !other.object().compareTag(core::kTagSoldierWalk)) return;
    m_taken = true;

    if (auto* health = other.object().getComponent<playerDamageControl>()) health->playerHP += packetHP;

    scene().destroy(transform().root().object());

    if (engine::SceneObject* sound = scene().findByName(kPickupSound))
        if (auto* source = sound->getComponent<engine::AudioSource>()) source->play();
}

} // namespace game::mission
