/*
 * Moves whatever the gate accepts to one of two fixed points, chosen by isRoof. The screen is
 * blacked out before the position changes, within the same call. The fade is optional: without a
 * SceneFadeInOut in the scene the move still happens, only in plain view.
 */
#include "game/mission/GateScript.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "game/core/SceneNames.h"
#include "game/mission/SceneFadeInOut.h"

#include <string>

namespace game::mission {

void GateScript::describe(engine::TypeBuilder<GateScript>& type) {
    type.field("isRoof", &GateScript::isRoof).field("roof", &GateScript::roof).field("down", &GateScript::down);
}

void GateScript::onTriggerEnter(engine::Collider& other) {
    const std::string& tag = other.tag();
    if (tag != core::kTagPlayer && tag != core::kTagSoldierWalk) return;

    // The jump is hidden behind black; the scene's fade then clears it.
    if (auto* fade = scene().findComponent<SceneFadeInOut>()) {
        fade->sceneStarting = true;
        if (engine::SceneObject* panel = fade->panel.get()) {
            panel->setActive(true);
            if (auto* image = panel->getComponent<engine::ui::Image>()) image->color = engine::Color::black();
        }
    }

    // With the chosen destination unset nobody is moved, though the screen has already gone black.
    if (engine::Transform* destination = (isRoof ? roof : down).get())
        other.object().transform().setPosition(destination->position());
}

} // namespace game::mission
