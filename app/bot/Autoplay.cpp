/*
 * Gives a starting scene that holds a GameScript its AutoplayBot, and passes the profile at once
 * because the bot's first update reads it.
 */
#include "app/bot/Autoplay.h"

#include "app/bot/AutoplayBot.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/mission/GameScript.h"

namespace app {

void Autoplay::sceneStarted(engine::Runtime&, engine::Scene& scene) {
    if (!scene.findComponent<game::mission::GameScript>()) return;
    scene.createObject("Autoplay").addComponent<AutoplayBot>()->setProfile(m_profile);
}

} // namespace app
