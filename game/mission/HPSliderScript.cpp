#include "game/mission/HPSliderScript.h"

#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ComfortSettings.h"
#include "game/mission/GameScript.h"

namespace game::mission {

void HPSliderScript::describe(engine::TypeBuilder<HPSliderScript>& type) {
    type.field("criticalAudio", &HPSliderScript::criticalAudio).field("_sliderHP", &HPSliderScript::_sliderHP);
}

GameScript* HPSliderScript::controller() {
    // The bar sits beside the controller; a scene that put it elsewhere still finds the one
    // controller of the scene, searched for once and kept while its object stays in the scene.
    if (auto* beside = object().getComponent<GameScript>()) return beside;
    if (GameScript* kept = m_found.get(); kept && kept->object().activeInScene()) return kept;
    m_found = scene().findComponent<GameScript>();
    return m_found.get();
}

bool HPSliderScript::colourBlindSafe() {
    // Read as the scene starts and again whenever the player changes an option.
    if (m_comfortRevision != core::comfortRevision()) {
        m_comfortRevision = core::comfortRevision();
        m_safeColours = runtime().hasSettings() && core::readComfort(settings()).colourBlindHealth;
    }
    return m_safeColours;
}

void HPSliderScript::onFirstUpdate() {
    engine::ui::Slider* bar = _sliderHP.get();
    const GameScript* game = controller();
    if (bar && game) bar->setMaxValue(game->playerStartHp);
}

void HPSliderScript::onFrame() {
    engine::ui::Slider* bar = _sliderHP.get();
    const GameScript* game = controller();
    if (!bar || !game) return;

    bar->setValue(game->playerHP);
    // The bands read the bar's own value, clamped to its range, so health above the maximum
    // shows a full green bar and health below 0 an empty red one.
    const float value = bar->value();
    const float max = bar->maxValue();
    bool warn = false;
    engine::Color colour = kHealthy;
    const bool safe = colourBlindSafe();
    if (value >= 0.5f * max) {
        colour = safe ? kHealthySafe : kHealthy;
    } else if (value > 0.25f * max) {
        colour = safe ? kWoundedSafe : kWounded;
    } else {
        colour = safe ? kCriticalSafe : kCritical;
        warn = true;
    }

    if (engine::SceneObject* sound = criticalAudio.get()) sound->setActive(warn);
    if (engine::ui::RectTransform* fill = bar->fillRect.get())
        if (auto* image = fill->object().getComponent<engine::ui::Image>()) image->color = colour;
}

} // namespace game::mission
