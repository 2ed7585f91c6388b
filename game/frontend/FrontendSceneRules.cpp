/*
 * Collects faults in the front end's scene data as lines of text, changing nothing in the scene.
 * The menu's rules run first, then each PanelControl is checked for its controller, its three
 * single panels and its in-game list. Both stages append to the caller's vector, so lines already
 * in it stay.
 */
#include "game/frontend/FrontendSceneRules.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneIndex.h"
#include "engine/scene/SceneObject.h"
#include "game/frontend/MenuSceneRules.h"
#include "game/frontend/PanelControl.h"
#include "game/mission/GameScript.h"
#include "game/mission/MissionSceneRules.h"

namespace game::frontend {

namespace {

constexpr std::size_t kInGamePanels = 3;

// `shownWhen` ends the sentence, telling the reader of the line what the player would miss.
void checkPanel(const std::string& at, const char* field, const engine::Ref<engine::SceneObject>& panel,
                const char* shownWhen, std::vector<std::string>& problems) {
    if (!panel) problems.push_back(engine::cat(at, "field ", field, ": not set; nothing is shown ", shownWhen));
}

} // namespace

// The index is a temporary that lives until the inner call returns; callers with several rule sets
// can build one index and share it.
void checkFrontendScene(const engine::Scene& scene, std::vector<std::string>& problems) {
    checkFrontendScene(engine::SceneIndex(scene), problems);
}

void checkFrontendScene(const engine::SceneIndex& scene, std::vector<std::string>& problems) {
    checkMenuScene(scene, problems);
    for (const PanelControl* control : scene.placed().components<PanelControl>()) {
        const std::string at = mission::componentPlace(*control);
        if (!control->object().getComponent<mission::GameScript>())
            problems.push_back(at +
                               "no GameScript on the same object; nothing asks this panel control to switch panels");
        checkPanel(at, "levelFailedPanel", control->levelFailedPanel, "when a mission fails", problems);
        checkPanel(at, "levelCompletePanel", control->levelCompletePanel, "when a mission is complete", problems);
        checkPanel(at, "levelPausePanel", control->levelPausePanel, "while paused", problems);
        // Length and entries are judged separately: a list of two with one unset gives two lines.
        const auto& panels = control->oyunPanelleri;
        if (panels.size() != kInGamePanels)
            problems.push_back(engine::cat(at, "field oyunPanelleri: ", panels.size(), " entries, ", kInGamePanels,
                                           " expected (always shown, scope down, scope raised)"));
        for (std::size_t i = 0; i < panels.size(); ++i)
            if (!panels[i]) problems.push_back(engine::cat(at, "field oyunPanelleri: entry ", i, " is not set"));
    }
}

} // namespace game::frontend
