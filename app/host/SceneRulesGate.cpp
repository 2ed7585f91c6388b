/*
 * Runs the scene check once per build index and keeps the failure in a flag, which the caller
 * reads after the run has stopped.
 */
#include "app/host/SceneRulesGate.h"

#include "app/host/SceneRules.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

namespace app {

void SceneRulesGate::sceneStarted(engine::Runtime& runtime, engine::Scene& scene) {
    if (!m_checked.insert(scene.buildIndex()).second) return;
    if (reportSceneRules(scene, m_fileOf(scene.buildIndex())) == 0) return;
    m_failed = true;
    runtime.requestQuit();
}

} // namespace app
