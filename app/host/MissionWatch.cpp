/*
 * Follows the mission controller's end flags and turns them into one log line and one result per
 * mission. sceneStarted() finds the controller and clears the state kept per scene; endFrame()
 * then checks the flags until one is set. The last result and the count carry over from scene to
 * scene.
 */
#include "app/host/MissionWatch.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/mission/GameScript.h"

namespace app {

std::string describe(MissionResult result) {
    switch (result) {
    case MissionResult::Complete: return "complete";
    case MissionResult::Failed: return "failed";
    case MissionResult::OutOfTime: return "out of time";
    }
    return "?";
}

void MissionWatch::sceneStarted(engine::Runtime&, engine::Scene& scene) {
    m_game = scene.findComponent<game::mission::GameScript>();
    m_reported = false;
    // A quit still pending from the scene before is dropped.
    m_quitNext = false;
    if (const game::mission::GameScript* gs = m_game.get())
        engine::log::info(engine::cat("mission ", gs->level, " started: objective ", gs->killTotalEnemy, ", ",
                                      gs->gameTime, " s on the clock"));
}

void MissionWatch::endFrame(engine::Runtime& runtime) {
    // Tested before anything else: a mission that ends in frame 900 sets the flag there, and the
    // quit is asked for at the end of frame 901.
    if (m_quitNext) {
        runtime.requestQuit();
        return;
    }
    const game::mission::GameScript* gs = m_game.get();
    if (!gs || m_reported) return;
    // Failure is decided before success within a frame, and so it is reported first here.
    std::optional<MissionResult> result;
    if (gs->isGameFailed) result = MissionResult::Failed;
    else if (gs->isOutOfTime) result = MissionResult::OutOfTime;
    else if (gs->isGameFinish) result = MissionResult::Complete;
    if (!result) return;
    // The end flags can stay set in later frames; this keeps the same end from being counted
    // again.
    m_reported = true;
    m_result = result;
    ++m_ended;
    engine::log::info(engine::cat("mission ", gs->level, " ", describe(*result), " after ",
                                  runtime.clock().gameTime(), " s; health ", gs->playerHP, ", ", gs->gameTime,
                                  " s left"));
    // The controller stores the unlocked level in the frame after the end: let that frame run.
    m_quitNext = m_quitAtEnd;
}

} // namespace app
