#pragma once

#include "engine/scene/System.h"

#include <functional>
#include <set>
#include <string>

namespace app {

/// Holds every scene the game plays to the game's rules, the first time each is started in a
/// run: the first scene, and the mission scene the menu leads to later. A scene that breaks them
/// (a level without its start point, no game script, no player) is named in the log as
/// reportSceneRules does and the run stops, instead of playing a mission that could never end.
/// Later starts of the same scene are its own description built again and are not checked again.
class SceneRulesGate : public engine::System {
public:
    /// `fileOf` names the file of a scene by its build index, for the log.
    explicit SceneRulesGate(std::function<std::string(int buildIndex)> fileOf) : m_fileOf(std::move(fileOf)) {}

    void sceneStarted(engine::Runtime& runtime, engine::Scene& scene) override;
    /// A scene broke the rules; the run was asked to stop.
    bool failed() const { return m_failed; }

private:
    std::function<std::string(int)> m_fileOf;
    std::set<int> m_checked;
    bool m_failed = false;
};

} // namespace app
