/*
 * Plays one random clip, then removes its own object. The first update starts a routine that sets
 * the pitch and clip before playing, then sleeps until the removal. Without a source or clips the
 * object still waits out its time and goes.
 */
#include "game/enemies/props/RandomSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace game::enemies::props {

void RandomSound::describe(engine::TypeBuilder<RandomSound>& type) {
    type.field("bulletSounds", &RandomSound::bulletSounds)
        .field("audioRicochetteLength", &RandomSound::audioRicochetteLength);
}

void RandomSound::onFirstUpdate() { startRoutine(playAndGo()); }

engine::Routine RandomSound::playAndGo() {
    engine::Random& dice = random();
    if (engine::AudioSource* source = object().getComponent<engine::AudioSource>()) {
        source->pitch = dice.range(0.9f, 1.1f);
        if (!bulletSounds.empty()) {
            // The integer draw leaves out its upper bound, so three clips give index 0, 1 or 2.
            source->clip = bulletSounds[static_cast<std::size_t>(dice.range(0, static_cast<int>(bulletSounds.size())))];
            source->play();
        }
    } else {
        reportOnce({}, "no AudioSource on its object; silent");
    }
    co_await engine::waitSeconds(audioRicochetteLength);
    scene().destroy(object());
}

} // namespace game::enemies::props
